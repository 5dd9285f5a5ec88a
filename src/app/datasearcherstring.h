/*
 * Declares the text condition, which keeps one value string used by the equality and inclusion
 * checks.
 */
#ifndef DATASEARCHERSTRING_H
#define DATASEARCHERSTRING_H

#include "datasearcher.h"

// A condition on a text component; case-sensitive.
class DataSearcherString : public DataSearcher
{
public:
    explicit DataSearcherString(DataSet *owner);

    bool match(const QVariant &value) const override;
    void setValueText(const QString &text) override;
    QString valueText() const override;
    void setValue(const QString &text) override;
    QString value() const override;

    QString stringValue() const { return m_value; }

private:
    // The unquoted value; empty until set.
    QString m_value;
};

#endif // DATASEARCHERSTRING_H
