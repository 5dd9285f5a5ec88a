#ifndef SIMPLESTEPDATA_H
#define SIMPLESTEPDATA_H

#include "stepdata.h"

#include <map>
#include <memory>
#include <vector>

class SimpleObjData;

// One step of a simple-form data set: an object table per object name. Once
// finished, the rows of all tables form one sequence of global rows, objects
// in ascending name order and each object's rows in reading order.
class SimpleStepData : public StepData
{
public:
    SimpleStepData(int dataSetKind, int componentCount, const QList<int> &typeCodes,
                   const QStringList &formats);
    ~SimpleStepData() override;

    // Hands every value to the summaries and numbers the global rows; runs once.
    void finish() override;
    void clearSelection() override;
    bool hasSelection() const override;
    // Global rows outside the step are skipped; nothing is cleared first.
    void select(const QList<int> &rows) override;

    // A new table of the step's kind under the name; an existing table of the
    // name is returned as it is. Null for a kind without tables.
    SimpleObjData *createObjData(const QString &name);
    SimpleObjData *getObjData(const QString &name) const;
    // Ascending; empty before the step is finished.
    QStringList getObjNames() const { return m_objNames; }
    int getObjCount() const { return m_objNames.size(); }
    QString getObjName(int index) const { return m_objNames.value(index); }
    // Empty outside the global rows.
    QString getObjNameOfRow(int row) const;
    // The table owning the global row, and the row within it; null outside.
    SimpleObjData *objDataOfRow(int row, int *localRow = nullptr) const;
    int rowCount() const { return m_rowCount; }
    int dataSetKind() const { return m_dataSetKind; }
    bool isFinished() const { return m_finished; }

private:
    int ownerIndex(int row) const;

    int m_dataSetKind;
    std::map<QString, std::unique_ptr<SimpleObjData>> m_tables;
    QStringList m_objNames;
    // The tables that own rows, in row order, with the name each is kept under.
    std::vector<SimpleObjData *> m_rowOwners;
    std::vector<QString> m_rowOwnerNames;
    int m_rowCount = 0;
    bool m_finished = false;
};

#endif // SIMPLESTEPDATA_H
