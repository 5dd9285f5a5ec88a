#ifndef DATASEARCHERDATE_H
#define DATASEARCHERDATE_H

#include "datasearcher.h"
#include "datetimereader.h"

#include <QDateTime>

// A condition on a date, time or date-time component, read and written with
// the component's format. Full date-times are compared, so time components
// tell times apart.
class DataSearcherDate : public DataSearcher
{
public:
    DataSearcherDate(DataSet *owner, const QString &format);

    // An empty or unreadable record never matches; an unreadable stored value
    // counts earlier than every readable record.
    bool match(const QVariant &value) const override;
    void setValueText(const QString &text) override;
    QString valueText() const override;
    void setValue(const QString &text) override;
    QString value() const override;

    QString format() const { return m_reader.format(); }
    QDateTime dateValue() const { return m_value; }

private:
    QDateTime m_value;
    DateTimeReader m_reader;
};

#endif // DATASEARCHERDATE_H
