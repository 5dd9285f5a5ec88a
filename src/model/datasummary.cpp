/*
 * Builds the summary kind that matches a component's type code and keeps the entry counts that
 * every kind shares. Callers get a kind from create, then feed it values with addValue and read
 * its results. The base class only counts. Its finish, minimum, maximum, average and format do
 * nothing or return empty values unless a kind overrides them.
 */
#include "datasummary.h"

#include "datedatasummary.h"
#include "datetimedatasummary.h"
#include "doubledatasummary.h"
#include "intdatasummary.h"
#include "stringdatasummary.h"
#include "stringlistdatasummary.h"
#include "timedatasummary.h"

DataSummary::DataSummary(int typeCode)
    : m_typeCode(typeCode)
{
}

DataSummary::~DataSummary() = default;

std::unique_ptr<DataSummary> DataSummary::create(int typeCode, const QString &format)
{
    // Codes 2, 7, 8 and 9 share the plain text summary. Any code outside 0 to 9 returns null, so
    // the caller must check the result.
    switch (typeCode) {
    case 0:
        return std::make_unique<IntDataSummary>();
    case 1:
        return std::make_unique<DoubleDataSummary>();
    case 2:
    case 7: // file link
    case 8: // colour name
    case 9: // other text
        return std::make_unique<StringDataSummary>();
    case 3:
        return std::make_unique<StringListDataSummary>();
    case 4:
        return std::make_unique<DateDataSummary>(format);
    case 5:
        return std::make_unique<TimeDataSummary>(format);
    case 6:
        return std::make_unique<DateTimeDataSummary>(format);
    default:
        return nullptr;
    }
}

void DataSummary::addValue(const QVariant &value)
{
    // A null variant is counted as missing here. Any other value goes to the kind's text overload
    // as its string form.
    if (value.isNull()) {
        ++m_noValueCount;
        return;
    }
    addValue(value.toString());
}

void DataSummary::finish()
{
}

QVariant DataSummary::minimum() const
{
    return QVariant();
}

QVariant DataSummary::maximum() const
{
    return QVariant();
}

QVariant DataSummary::average() const
{
    return QVariant();
}

QString DataSummary::shortText() const
{
    return text();
}

QString DataSummary::format() const
{
    return QString();
}

bool DataSummary::countEntry(const QString &text)
{
    // Empty text counts as missing and returns false without touching m_count.
    if (text.isEmpty()) {
        ++m_noValueCount;
        return false;
    }
    ++m_count;
    return true;
}

void DataSummary::addCounts(const DataSummary &other)
{
    m_count += other.m_count;
    m_noValueCount += other.m_noValueCount;
}
