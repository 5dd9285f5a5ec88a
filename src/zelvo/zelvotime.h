#ifndef ZELVOTIME_H
#define ZELVOTIME_H

#include <QDateTime>
#include <QString>

// Date-times of Zelvo tables. Texts of the exact fixed layout are read digit by digit,
// anything else through QDateTime::fromString, with the same result: a local
// QDateTime constructed from a valid date and time costs far less than a parse.
namespace ZelvoTime {

enum Layout {
    Compact,   // "yyyyMMdd HH:mm:ss"
    CompactT,  // "yyyyMMddTHH:mm:ss"
    Slashed,   // "yyyy/MM/dd HH:mm:ss"
    Dashed,    // "yyyy-MM-dd HH:mm:ss"
};

QString formatOf(Layout layout);
QDateTime parse(const QString &text, Layout layout);
// A record's time: the first layout that gives a valid date-time, in the order
// "T", blank, slashes, dashes; invalid when none does.
QDateTime parseRecordTime(const QString &text);

} // namespace ZelvoTime

#endif // ZELVOTIME_H
