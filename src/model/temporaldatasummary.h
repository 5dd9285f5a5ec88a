#ifndef TEMPORALDATASUMMARY_H
#define TEMPORALDATASUMMARY_H

#include "datasummary.h"

// Range of dates, times or date-times read with one text format; the format is taken
// from the first text when none is given. Kind is the derived summary: it gives the
// format detection, and its translation context keeps the texts of each kind apart.
template <typename Value, typename Kind>
class TemporalDataSummary : public DataSummary
{
public:
    using DataSummary::addValue;

    std::unique_ptr<DataSummary> clone() const override
    {
        return std::make_unique<Kind>(static_cast<const Kind &>(*this));
    }

    // Every detected format is non-empty, so the empty one makes the text read here.
    void addValue(const QString &text) override { addParsedValue(text, Value(), QString()); }

    // As addValue, taking the value already read from the text with the given format
    // when that is the summary's format too.
    void addParsedValue(const QString &text, const Value &parsed, const QString &parsedFormat)
    {
        countEntry(text);
        if (m_format.isEmpty())
            m_format = Kind::formatFor(text);
        const Value value = m_format == parsedFormat ? parsed : Value::fromString(text, m_format);
        if (value.isValid())
            extendRange(value, value);
    }

    void merge(const DataSummary &other) override
    {
        const auto *o = dynamic_cast<const Kind *>(&other);
        if (!o)
            return;
        addCounts(*o);
        // A summary without a valid value has no range to contribute.
        if (o->m_minimum.isValid())
            extendRange(o->m_minimum, o->m_maximum);
        if (m_format.isEmpty())
            m_format = o->m_format;
    }

    QVariant minimum() const override { return m_minimum; }
    QVariant maximum() const override { return m_maximum; }

    QString text() const override
    {
        if (m_count == 0)
            return Kind::tr("Minimum: --------, Maximum: --------, Count: %1").arg(m_count);
        return Kind::tr("Minimum: %1, Maximum: %2, Count: %3")
            .arg(m_minimum.toString(m_format), m_maximum.toString(m_format),
                 QString::number(m_count));
    }

    QString format() const override { return m_format; }

protected:
    TemporalDataSummary(int typeCode, const QString &format)
        : DataSummary(typeCode)
        , m_format(format)
    {
    }

private:
    void extendRange(const Value &low, const Value &high)
    {
        if (!m_minimum.isValid() || low < m_minimum)
            m_minimum = low;
        if (!m_maximum.isValid() || high > m_maximum)
            m_maximum = high;
    }

    Value m_minimum;
    Value m_maximum;
    QString m_format;
};

#endif // TEMPORALDATASUMMARY_H
