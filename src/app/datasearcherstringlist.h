#ifndef DATASEARCHERSTRINGLIST_H
#define DATASEARCHERSTRINGLIST_H

#include "datasearcher.h"

// A condition on a category component: the record's text against a list of texts.
class DataSearcherStringList : public DataSearcher
{
public:
    explicit DataSearcherStringList(DataSet *owner);

    bool match(const QVariant &value) const override;
    void setValueText(const QString &text) override;
    QString valueText() const override;
    void setValue(const QString &text) override;
    QString value() const override;

    QStringList listValue() const { return m_value; }

private:
    QStringList m_value;
};

#endif // DATASEARCHERSTRINGLIST_H
