#ifndef DATASEARCHER_H
#define DATASEARCHER_H

#include <QString>

class DataSet;

// A search condition on one component of a data set.
class DataSearcher
{
public:
    explicit DataSearcher(DataSet *owner);
    virtual ~DataSearcher();

    virtual void setCondition(int fieldIndex, int operatorCode, const QString &text) = 0;

protected:
    DataSet *m_owner;
    int m_fieldIndex = -1;
    int m_operatorCode = 0;
};

#endif // DATASEARCHER_H
