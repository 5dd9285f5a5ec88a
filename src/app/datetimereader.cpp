/*
 * Turns texts into UTC date-times for one fixed format. The constructor compiles the format once
 * into a token list when it uses only numeric fields and non-letter literals. read then walks
 * those tokens over the text, and any other format goes to Qt's parser with the text marked as
 * UTC.
 */
#include "datetimereader.h"

namespace {

// Counts equal characters starting at from, e.g. 4 for "yyyy" at position 0.
int runLength(const QString &text, int from)
{
    int end = from;
    while (end < text.size() && text.at(end) == text.at(from))
        ++end;
    return end - from;
}

// Reads between minDigits and maxDigits decimal digits at pos.
bool readNumber(const QString &text, int &pos, int minDigits, int maxDigits, int &number)
{
    int digits = 0;
    number = 0;
    // Stops at maxDigits, so adjacent fields need no separator: "HHmm" on "0930" reads 09, then
    // 30.
    while (digits < maxDigits && pos < text.size()) {
        const ushort c = text.at(pos).unicode();
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        ++digits;
        ++pos;
    }
    // number keeps the digits read even when too few were found.
    return digits >= minDigits;
}

} // namespace

DateTimeReader::DateTimeReader(const QString &format)
    : m_format(format)
{
    m_compiled = compile();
}

bool DateTimeReader::compile()
{
    for (int i = 0; i < m_format.size();) {
        const QChar c = m_format.at(i);
        const int run = runLength(m_format, i);
        Field field = Literal;
        // Only runs of an accepted length compile; "yyy" or "MMM" fall through to the letter check
        // and leave the whole format to Qt.
        if (c == QLatin1Char('y') && (run == 4 || run == 2))
            field = run == 4 ? Year4 : Year2;
        else if (c == QLatin1Char('M') && run <= 2)
            field = Month;
        else if (c == QLatin1Char('d') && run <= 2)
            field = Day;
        else if ((c == QLatin1Char('h') || c == QLatin1Char('H')) && run <= 2)
            field = Hour;
        else if (c == QLatin1Char('m') && run <= 2)
            field = Minute;
        else if (c == QLatin1Char('s') && run <= 2)
            field = Second;
        else if (c == QLatin1Char('z') && (run == 3 || run == 1))
            field = run == 3 ? Millisecond3 : Millisecond;
        else if (c.isLetter() || c == QLatin1Char('\''))
            return false; // names, AM/PM, time zones and quoting are Qt's
        // A literal takes one format character, so "--" gives two literal tokens; a field takes
        // its whole run.
        if (field == Literal) {
            m_tokens.push_back({Literal, c});
            ++i;
        } else {
            m_tokens.push_back({field, QChar()});
            i += run;
        }
    }
    return true;
}

QDateTime DateTimeReader::read(const QString &text) const
{
    return m_compiled ? readCompiled(text) : readByQt(text);
}

QDateTime DateTimeReader::readCompiled(const QString &text) const
{
    // Fields absent from the format keep these defaults, so a time-only format gives year 1900,
    // month 1, day 1.
    int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int pos = 0;
    for (const Token &token : m_tokens) {
        bool ok = true;
        switch (token.field) {
        case Literal:
            // Each literal token must match exactly one text character.
            ok = pos < text.size() && text.at(pos) == token.literal;
            ++pos;
            break;
        case Year4:
            ok = readNumber(text, pos, 4, 4, year);
            break;
        case Year2:
            ok = readNumber(text, pos, 2, 2, year);
            // Two-digit years fall in 1900 to 1999: "87" reads as 1987.
            year += 1900;
            break;
        case Month:
            ok = readNumber(text, pos, 1, 2, month);
            break;
        case Day:
            ok = readNumber(text, pos, 1, 2, day);
            break;
        case Hour:
            ok = readNumber(text, pos, 1, 2, hour);
            break;
        case Minute:
            ok = readNumber(text, pos, 1, 2, minute);
            break;
        case Second:
            ok = readNumber(text, pos, 1, 2, second);
            break;
        case Millisecond3:
            ok = readNumber(text, pos, 3, 3, millisecond);
            break;
        case Millisecond:
            ok = readNumber(text, pos, 1, 3, millisecond);
            break;
        }
        if (!ok)
            return QDateTime();
    }
    // Any text left over makes the whole value invalid.
    if (pos != text.size())
        return QDateTime();
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    // QDate and QTime reject out-of-range parts such as month 13 or minute 60.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

// Qt reads local time, in which a daylight-saving gap is no valid time: the
// text is read as UTC by naming the zone.
QDateTime DateTimeReader::readByQt(const QString &text) const
{
    // A format that already reads a time zone keeps it and only converts to UTC; otherwise the
    // text gets " UTC" and the format " t", so Qt reads the text in that zone.
    if (m_format.contains(QLatin1Char('t')))
        return QDateTime::fromString(text, m_format).toUTC();
    return QDateTime::fromString(text + QStringLiteral(" UTC"), m_format + QStringLiteral(" t"));
}
