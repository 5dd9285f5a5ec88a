/*
 * Declares the integer condition. Its value is a single int, and the stored and typed text forms
 * are identical.
 */
#ifndef DATASEARCHERINT_H
#define DATASEARCHERINT_H

#include "datasearcher.h"

// A condition on an integer component.
class DataSearcherInt : public DataSearcher
{
public:
    explicit DataSearcherInt(DataSet *owner);

    bool match(const QVariant &value) const override;
    void setValueText(const QString &text) override;
    QString valueText() const override;
    void setValue(const QString &text) override;
    QString value() const override;

    int intValue() const { return m_value; }

private:
    // Stays 0 until a value text is set.
    int m_value = 0;
};

#endif // DATASEARCHERINT_H
