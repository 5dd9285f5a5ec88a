#ifndef DATASEARCHERSTRING_H
#define DATASEARCHERSTRING_H

#include "datasearcher.h"

// A condition on a text component.
class DataSearcherString : public DataSearcher
{
public:
    explicit DataSearcherString(DataSet *owner);

    void setValueText(const QString &text) override;
    QString valueText() const override;

    QString stringValue() const { return m_value; }

private:
    QString m_value;
};

#endif // DATASEARCHERSTRING_H
