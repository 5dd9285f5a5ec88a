/*
 * Keeps a date-time column as its raw texts plus a parallel vector of parsed date-times, and
 * passes each parsed value with its text to the column's date-time summary.
 */
#include "zelvodatetimefield.h"

#include "datetimedatasummary.h"
#include "zelvotime.h"

ZelvoDateTimeField::ZelvoDateTimeField(int index, const QString &name, bool flag)
    : ZelvoStringField(index, name, flag, std::make_unique<DateTimeDataSummary>())
{
}

void ZelvoDateTimeField::addValue(const QString &text)
{
    // The text and its time are appended together, so m_times stays aligned row for row with the
    // texts.
    appendText(text);
    const QDateTime time = ZelvoTime::parse(text, ZelvoTime::Compact);
    m_times.push_back(time);
    // The layout the summary detects in such texts.
    static const QString columnFormat = QStringLiteral("yyyyMMdd hh:mm:ss");
    static_cast<DateTimeDataSummary *>(m_summary.get())->addParsedValue(text, time, columnFormat);
}

QVariant ZelvoDateTimeField::getValue(int row) const
{
    return isRow(row) ? QVariant(m_times[std::size_t(row)]) : QVariant();
}

void ZelvoDateTimeField::reserveValues(int capacity)
{
    ZelvoStringField::reserveValues(capacity);
    m_times.reserve(std::size_t(capacity));
}
