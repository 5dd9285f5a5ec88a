/*
 * Makes a DataSearcher whose condition matches values above one limit. The value-text and value
 * accessors all read and write that same limit as a number.
 */
#ifndef THRESHOLDSEARCHER_H
#define THRESHOLDSEARCHER_H

#include "datasearcher.h"

// A search condition that finds numbers above its value.
class ThresholdSearcher : public DataSearcher
{
public:
    ThresholdSearcher(DataSet *owner, int field, double limit)
        : DataSearcher(owner), m_limit(limit)
    {
        setCondition(field, 0, QString::number(limit));
    }
    void setValueText(const QString &text) override { m_limit = text.toDouble(); }
    QString valueText() const override { return QString::number(m_limit); }
    void setValue(const QString &text) override { setValueText(text); }
    QString value() const override { return valueText(); }
    bool match(const QVariant &value) const override
    {
        // The comparison is strictly greater, so a value equal to the limit fails, and an invalid
        // variant never matches.
        return value.isValid() && value.toDouble() > m_limit;
    }

private:
    double m_limit;
};

#endif // THRESHOLDSEARCHER_H
