#ifndef STEPDATA_H
#define STEPDATA_H

#include "objectkeyindex.h"

#include <QBitArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class DataSummary;
class DoubleDataSummary;

// One time step of a data set: a row of component values per object key,
// a presence bit per value, a summary per component and a selection bit per row.
class StepData
{
    Q_DECLARE_TR_FUNCTIONS(StepData)

public:
    StepData(int componentCount, const QList<int> &typeCodes, const QStringList &formats,
             int capacity);
    virtual ~StepData();

    StepData(const StepData &) = delete;
    StepData &operator=(const StepData &) = delete;

    virtual void finish();
    virtual void clearSelection();
    virtual bool hasSelection() const;
    // Rows outside the step are ignored.
    virtual void select(const QList<int> &rows);

    // values holds componentCount numbers; without presence bits every value is present.
    void addObject(int key, const double *values, const QBitArray *presence = nullptr);
    double value(int key, int component) const;
    bool hasValue(int key, int component) const;
    // Null for a component whose type has no summary kind.
    DataSummary *summary(int component) const;
    void setStepInfo(int number, const QString &stepText, const QString &label);

    int componentCount() const { return m_componentCount; }
    int objectCount() const { return m_objectCount; }
    int capacity() const { return m_capacity; }
    int stepNumber() const { return m_stepNumber; }
    QString stepText() const { return m_stepText; }
    QString label() const { return m_label; }
    int key(int row) const;
    bool isSelected(int row) const;
    // The newest row of the key, or -1.
    int row(int key) const { return m_keyIndex.find(key); }
    double rowValue(int row, int component) const;
    // value() of count keys at once. Rows stored in the keys' order are found by position.
    void values(const int *keys, std::size_t count, int component, double *values) const;

private:
    void checkSize(qint64 rows) const;
    void grow();
    std::size_t valueIndex(int row, int component) const
    {
        return std::size_t(row) * std::size_t(m_componentCount) + std::size_t(component);
    }

    int m_componentCount;
    int m_objectCount = 0;
    int m_capacity;
    int m_stepNumber = 0;
    QString m_stepText;
    QString m_label;
    std::vector<int> m_keys;
    std::vector<double> m_values;
    QBitArray m_presence;
    ObjectKeyIndex m_keyIndex;
    std::vector<std::unique_ptr<DataSummary>> m_summaries;
    // Real-number summaries, to add values without a type test per value.
    std::vector<DoubleDataSummary *> m_doubleSummaries;
    QBitArray m_selection;
};

#endif // STEPDATA_H
