#ifndef TEXTCODEC_H
#define TEXTCODEC_H

#include <QByteArray>

class QString;
class QTextCodec;

// The codec that data files call Shift-JIS or "local": CP932, else Shift-JIS.
namespace TextCodec {
QTextCodec *cp932();
// Settings and table files: CP932 when every character fits it, otherwise UTF-8
// with a byte-order mark, which every reader of ours honours.
QByteArray encodeSettings(const QString &text);
// Bytes written by encodeSettings (or any CP932 file) back to text.
QString decodeSettings(const QByteArray &bytes);
// A CP932 field cut from raw bytes: ASCII as it is, anything else through the codec.
QString decode(const char *begin, const char *end);
}

#endif // TEXTCODEC_H
