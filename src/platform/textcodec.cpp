#include "textcodec.h"

#include <QTextCodec>

namespace TextCodec {

QTextCodec *cp932()
{
    static QTextCodec *const codec = [] {
        QTextCodec *c = QTextCodec::codecForName("cp932");
        if (!c)
            c = QTextCodec::codecForName("Windows-31J");
        if (!c)
            c = QTextCodec::codecForName("Shift-JIS");
        return c;
    }();
    return codec;
}

} // namespace TextCodec
