/*
 * Parses record times in four fixed layouts. parse first reads the layout's exact shape digit by
 * digit, and only when the text is not of that shape passes it to QDateTime::fromString with the
 * layout's format. parseRecordTime tries CompactT, Compact, Slashed and Dashed in turn, returns
 * the first valid result, and returns an invalid time when none fits.
 */
#include "zelvotime.h"

namespace {

using ZelvoTime::Layout;

// The separator before the clock and between the date parts (0: none).
struct Shape
{
    char dateSeparator;
    char clockSeparator;
};

Shape shapeOf(Layout layout)
{
    switch (layout) {
    case ZelvoTime::CompactT:
        return {0, 'T'};
    case ZelvoTime::Slashed:
        return {'/', ' '};
    case ZelvoTime::Dashed:
        return {'-', ' '};
    case ZelvoTime::Compact:
        break;
    }
    // Compact, and any value outside the cases, has no date separator and a space before the
    // clock.
    return {0, ' '};
}

// Reads count digits at position; false at any other character.
bool readDigits(const QString &text, int position, int count, int *value)
{
    int result = 0;
    for (int i = position; i < position + count; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return false;
        result = 10 * result + (c - '0');
    }
    *value = result;
    return true;
}

bool isAt(const QString &text, int position, char c)
{
    return text.at(position).unicode() == ushort(uchar(c));
}

// The fixed layout digit by digit; false when the text is not of that exact shape, so
// the caller lets Qt judge it.
bool readFixed(const QString &text, Layout layout, QDateTime *result)
{
    const Shape shape = shapeOf(layout);
    // With separators the text is 19 characters: year 0–3, separators at 4 and 7, month 5–6, day
    // 8–9, clock separator 10, hour 11–12, colon 13, minute 14–15, colon 16, second 17–18. Without
    // separators it is 17 characters, and every later position shifts down by 2.
    const int dateLength = shape.dateSeparator ? 10 : 8;
    if (text.size() != dateLength + 9)
        return false;
    int year, month, day, hour, minute, second;
    const int monthAt = shape.dateSeparator ? 5 : 4;
    const int dayAt = shape.dateSeparator ? 8 : 6;
    if (shape.dateSeparator && (!isAt(text, 4, shape.dateSeparator) || !isAt(text, 7, shape.dateSeparator)))
        return false;
    const int clock = dateLength + 1;
    if (!isAt(text, dateLength, shape.clockSeparator) || !isAt(text, clock + 2, ':')
        || !isAt(text, clock + 5, ':'))
        return false;
    if (!readDigits(text, 0, 4, &year) || !readDigits(text, monthAt, 2, &month)
        || !readDigits(text, dayAt, 2, &day) || !readDigits(text, clock, 2, &hour)
        || !readDigits(text, clock + 3, 2, &minute) || !readDigits(text, clock + 6, 2, &second))
        return false;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    *result = date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
    return true;
}

} // namespace

QString ZelvoTime::formatOf(Layout layout)
{
    switch (layout) {
    case CompactT:
        return QStringLiteral("yyyyMMddTHH:mm:ss");
    case Slashed:
        return QStringLiteral("yyyy/MM/dd HH:mm:ss");
    case Dashed:
        return QStringLiteral("yyyy-MM-dd HH:mm:ss");
    case Compact:
        break;
    }
    return QStringLiteral("yyyyMMdd HH:mm:ss");
}

QDateTime ZelvoTime::parse(const QString &text, Layout layout)
{
    QDateTime result;
    if (readFixed(text, layout, &result))
        return result;
    return QDateTime::fromString(text, formatOf(layout));
}

QDateTime ZelvoTime::parseRecordTime(const QString &text)
{
    // The first layout giving a valid time wins, so a text both layouts could read takes the
    // earlier layout.
    for (Layout layout : {CompactT, Compact, Slashed, Dashed}) {
        const QDateTime time = parse(text, layout);
        if (time.isValid())
            return time;
    }
    return QDateTime();
}
