/*
 * Finds a Japanese codec once and converts settings text with it. Text is stored as CP932 when it
 * round-trips exactly, and otherwise as UTF-8 with a leading byte-order mark, which decodeSettings
 * looks for.
 */
#include "textcodec.h"

#include <QString>
#include <QTextCodec>

namespace TextCodec {

QTextCodec *cp932()
{
    // The static local performs the three-name lookup only on the first call.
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

QByteArray encodeSettings(const QString &text)
{
    QTextCodec *codec = cp932();
    if (codec->canEncode(text)) {
        const QByteArray bytes = codec->fromUnicode(text);
        // canEncode trusts the codec's replacement count; check the text survives whole.
        if (codec->toUnicode(bytes) == text)
            return bytes;
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QString decodeSettings(const QByteArray &bytes)
{
    // The three-byte mark is dropped before UTF-8 decoding; anything without it is read as CP932.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return cp932()->toUnicode(bytes);
}

QString decode(const char *begin, const char *end)
{
    const int length = int(end - begin);
    // Latin-1 is used only when every byte is below 0x80, where it gives the same text as ASCII.
    for (const char *p = begin; p < end; ++p) {
        if (uchar(*p) >= 0x80)
            return cp932()->toUnicode(begin, length);
    }
    return QString::fromLatin1(begin, length);
}

} // namespace TextCodec
