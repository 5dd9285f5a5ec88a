/*
 * Reversible percent escaping for settings fields. escape writes ',', '\n' and '\r' as codes, and
 * writes a '%' as %25 only when it begins one of the four recognised codes. Any other '%' is
 * copied unchanged, and unescape, using the same isEscapeAt test, leaves it unchanged too.
 * Example: "a%2Cb" escapes to "a%252Cb" and unescapes back, while "50%" stays "50%" both ways.
 */
#include "fieldescape.h"

namespace {

const QLatin1Char Comma(',');

bool isEscapeAt(const QString &text, int i)
{
    // Needs two characters after the '%'; codes match in either case.
    if (i + 2 >= text.size() || text.at(i) != QLatin1Char('%'))
        return false;
    const QString code = text.mid(i + 1, 2).toUpper();
    return code == QLatin1String("2C") || code == QLatin1String("0A")
        || code == QLatin1String("0D") || code == QLatin1String("25");
}

} // namespace

namespace FieldEscape {

QString escape(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == Comma)
            result += QLatin1String("%2C");
        else if (c == QLatin1Char('\n'))
            result += QLatin1String("%0A");
        else if (c == QLatin1Char('\r'))
            result += QLatin1String("%0D");
        else if (isEscapeAt(text, i))
            result += QLatin1String("%25");
        else
            result += c;
    }
    return result;
}

QString unescape(const QString &text)
{
    // Text without '%' has nothing to decode and is returned as it is.
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (!isEscapeAt(text, i)) {
            result += text.at(i);
            continue;
        }
        const QString code = text.mid(i + 1, 2).toUpper();
        if (code == QLatin1String("2C"))
            result += Comma;
        else if (code == QLatin1String("0A"))
            result += QLatin1Char('\n');
        else if (code == QLatin1String("0D"))
            result += QLatin1Char('\r');
        else
            result += QLatin1Char('%');
        // Skips the two code characters just decoded.
        i += 2;
    }
    return result;
}

} // namespace FieldEscape
