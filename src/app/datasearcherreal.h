/*
 * Declares the real-number condition. Its value is kept as a double, and valueText rounds it to
 * six significant digits, so stored text can lose precision.
 */
#ifndef DATASEARCHERREAL_H
#define DATASEARCHERREAL_H

#include "datasearcher.h"

// A condition on a real-number component.
class DataSearcherReal : public DataSearcher
{
public:
    explicit DataSearcherReal(DataSet *owner);

    bool match(const QVariant &value) const override;
    void setValueText(const QString &text) override;
    QString valueText() const override;
    void setValue(const QString &text) override;
    QString value() const override;

    double realValue() const { return m_value; }

private:
    // Stays 0.0 until a value text is set.
    double m_value = 0.0;
};

#endif // DATASEARCHERREAL_H
