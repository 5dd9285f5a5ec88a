/*
 * Counts category texts and keeps each distinct text once. finish sorts the list, and each merge
 * sorts it again.
 */
#include "stringlistdatasummary.h"

#include <algorithm>

StringListDataSummary::StringListDataSummary()
    : DataSummary(3)
{
}

std::unique_ptr<DataSummary> StringListDataSummary::clone() const
{
    return std::make_unique<StringListDataSummary>(*this);
}

void StringListDataSummary::addValue(const QString &text)
{
    // A text becomes an item only when countEntry returns true.
    if (countEntry(text))
        addItem(text);
}

void StringListDataSummary::addItem(const QString &text)
{
    // The hash set gives a constant-time duplicate test, so the list stays distinct without a
    // linear search.
    if (m_itemSet.contains(text))
        return;
    m_itemSet.insert(text);
    m_items.append(text);
}

void StringListDataSummary::finish()
{
    std::sort(m_items.begin(), m_items.end());
}

void StringListDataSummary::merge(const DataSummary &other)
{
    const auto *o = dynamic_cast<const StringListDataSummary *>(&other);
    if (!o)
        return;
    // The data count is the sum of both counts, not the number of new items.
    addCounts(*o);
    for (const QString &item : o->m_items)
        addItem(item);
    // Merged items are appended unsorted, so the list must be sorted again.
    finish();
}

QString StringListDataSummary::text() const
{
    return tr("ItemCount: %1, DataCount: %2")
        .arg(QString::number(m_items.size()), QString::number(m_count));
}
