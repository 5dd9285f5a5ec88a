#ifndef TEXTCODEC_H
#define TEXTCODEC_H

class QTextCodec;

// The codec that data files call Shift-JIS or "local": CP932, else Shift-JIS.
namespace TextCodec {
QTextCodec *cp932();
}

#endif // TEXTCODEC_H
