#ifndef DATASEARCHER_H
#define DATASEARCHER_H

#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

// A search condition on one component of a data set.
class DataSearcher
{
public:
    explicit DataSearcher(DataSet *owner);
    virtual ~DataSearcher();

    DataSearcher(const DataSearcher &) = delete;
    DataSearcher &operator=(const DataSearcher &) = delete;

    // Sets the value from the text a condition is stored as.
    virtual void setValueText(const QString &text) = 0;
    // The value as a condition stores it.
    virtual QString valueText() const = 0;
    // Whether a value meets the condition.
    virtual bool match(const QVariant &value) const;

    void setCondition(int fieldIndex, int operatorCode, const QString &valueText);

    DataSet *dataSet() const { return m_owner; }
    int fieldIndex() const { return m_fieldIndex; }
    int operatorCode() const { return m_operatorCode; }

protected:
    DataSet *m_owner;
    int m_fieldIndex = -1;
    int m_operatorCode = 0;
};

// The text forms of condition values: quoted texts and parenthesised lists of quoted texts.
QString quoteText(const QString &text);
QString unquoteText(const QString &text);
QStringList splitListText(const QString &text);
QString joinListText(const QStringList &list);

#endif // DATASEARCHER_H
