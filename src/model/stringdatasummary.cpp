/*
 * A summary of text values that only counts them and ignores their content.
 */
#include "stringdatasummary.h"

StringDataSummary::StringDataSummary()
    : DataSummary(2)
{
}

std::unique_ptr<DataSummary> StringDataSummary::clone() const
{
    return std::make_unique<StringDataSummary>(*this);
}

void StringDataSummary::addValue(const QString &text)
{
    countEntry(text);
}

void StringDataSummary::merge(const DataSummary &other)
{
    // Only another text-count summary is merged; a summary of any other kind is ignored.
    if (dynamic_cast<const StringDataSummary *>(&other))
        addCounts(other);
}

QString StringDataSummary::text() const
{
    return tr("Count: %1").arg(m_count);
}
