#ifndef DATASEARCHERDATE_H
#define DATASEARCHERDATE_H

#include "datasearcher.h"

#include <QDateTime>

// A condition on a date, time or date-time component, read and written with
// the component's format. The value keeps the time of day as well, so that
// time components are not reduced to a date.
class DataSearcherDate : public DataSearcher
{
public:
    DataSearcherDate(DataSet *owner, const QString &format);

    void setValueText(const QString &text) override;
    QString valueText() const override;

    QString format() const { return m_format; }
    QDateTime dateValue() const { return m_value; }

private:
    QDateTime m_value;
    QString m_format;
};

#endif // DATASEARCHERDATE_H
