#ifndef DATASEARCHER_H
#define DATASEARCHER_H

#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

// The comparison a condition makes: 1 ">", 2 ">=", 3 "<=", 4 "<", 5 "==",
// 6 "!=", 7 "incl.", 8 "not-incl."; 0 and any other code never match.
enum SearchOperator {
    NoOperator = 0,
    Greater = 1,
    GreaterOrEqual = 2,
    LessOrEqual = 3,
    Less = 4,
    Equal = 5,
    NotEqual = 6,
    Includes = 7,
    NotIncludes = 8
};

// A search condition on one component of a data set.
class DataSearcher
{
public:
    explicit DataSearcher(DataSet *owner);
    virtual ~DataSearcher();

    DataSearcher(const DataSearcher &) = delete;
    DataSearcher &operator=(const DataSearcher &) = delete;

    // Whether a record value meets the condition.
    virtual bool match(const QVariant &value) const = 0;
    // Sets the value from the text a condition is stored as.
    virtual void setValueText(const QString &text) = 0;
    // The value as a condition stores it.
    virtual QString valueText() const = 0;
    // The value as typed or as the condition dialog writes it.
    virtual void setValue(const QString &text) = 0;
    virtual QString value() const = 0;

    void setCondition(int fieldIndex, int operatorCode, const QString &valueText);
    void getCondition(int &fieldIndex, int &operatorCode, QString &valueText) const;
    QString operatorText() const;
    // "[component] operator value"; empty while no field or operator is set.
    QString conditionText() const;

    DataSet *dataSet() const { return m_owner; }
    int fieldIndex() const { return m_fieldIndex; }
    int operatorCode() const { return m_operatorCode; }

protected:
    // The answer of an ordering operator (1 to 6) for a comparison result
    // below, equal to or above zero; false for every other operator.
    bool orderMatches(int comparison) const;

    DataSet *m_owner;
    int m_fieldIndex = -1;
    int m_operatorCode = NoOperator;
};

// The text forms of condition values: quoted texts and parenthesised lists of quoted texts.
QString quoteText(const QString &text);
QString unquoteText(const QString &text);
QStringList splitListText(const QString &text);
QString joinListText(const QStringList &list);

#endif // DATASEARCHER_H
