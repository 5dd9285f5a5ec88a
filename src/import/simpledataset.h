#ifndef SIMPLEDATASET_H
#define SIMPLEDATASET_H

#include "dataset.h"

class SimpleObjData;
class SimpleStepData;

// The attribute tables of one key kind of a simple-form model: per step an
// object table per object name, rows keyed by point number, depth or depth
// interval, values kept as the texts that were read.
class SimpleDataSet : public DataSet
{
public:
    ~SimpleDataSet() override;

    int objectCount() const override;
    QString objectKey(int index) const override;
    // The values live in the object tables, not in the step's object rows.
    bool hasCurrentValue(int key) const override;
    QVariant currentValue(int key) const override;
    int rowCount() const override;
    // The name of the object owning the global row of the current step.
    QString rowLabel(int row) const override;
    // The value text; invalid without a current step or an owner of the row.
    QVariant value(int row, int component) const override;
    QStringList layerTypeNames() const override;
    BoundingBox boundingBox(int step, const QList<int> &rows) const override;
    QList<DataSelection *> search() override;

    virtual QString keyColumnName(int index) const = 0;
    virtual int keyColumnType(int index) const = 0;

    // Components from a table's name and type lines; only the first table with
    // a component beside its key columns defines them.
    void setComponents(const QString &nameLine, const QString &typeLine);
    // The step of the index; the index equal to the step count appends a new
    // current step. Appends: readers that only look use stepData().
    SimpleStepData *getStepData(int index);
    SimpleStepData *currentSimpleStep() const;
    int keyColumnCount() const { return m_keyColumnCount; }

    // The component type code of a type text, and the date or time format it carries.
    static int componentTypeOf(const QString &typeText, QString *format);

protected:
    SimpleDataSet(AnalysisModel *model, const QString &name, int keyColumnCount);

private:
    bool rowMatches(const SimpleObjData &table, int row) const;

    int m_keyColumnCount;
};

#endif // SIMPLEDATASET_H
