#ifndef UCDDATASET_H
#define UCDDATASET_H

#include "dataset.h"

// Node or cell data of a UCD mesh: object i is the model's node or element at
// index i, stored in the steps under its node or element number. It can build
// a companion data set of the other object kind by averaging.
class UcdDataSet : public DataSet
{
public:
    UcdDataSet(AnalysisModel *model, int componentCount, int stepCount, int objectCount);
    ~UcdDataSet() override;

    QString objectKey(int index) const override;
    int rowCount() const override { return objectCount(); }
    QString rowLabel(int row) const override { return objectKey(row); }
    QVariant value(int row, int component) const override;
    void currentValues(const int *keys, std::size_t count, double *values) const override;
    // This kind's layer first, then the companion's when it has been built.
    QList<int> layerKinds() const override;
    QStringList layerTypeNames() const override;
    // Takes in every node of the objects at the rows; the step does not matter.
    BoundingBox boundingBox(int step, const QList<int> &rows) const override;

    virtual void createDerivedDataSet() = 0;
    virtual UcdDataSet *derivedDataSet() const { return m_derived.get(); }

    // Appends one row of componentCount values to the current step.
    void setValue(int key, const double *values);

protected:
    // The visualization layer kind and type name that draw this kind of object.
    virtual int layerKind() const = 0;
    virtual QString layerTypeName() const = 0;
    // The model's node or element numbers, by model index.
    virtual const int *objectNumbers() const = 0;
    // The node or element number of model index i; false when i is out of range.
    bool objectNumber(int index, int &number) const;
    // The model indexes of the nodes of element e that lie in the mesh, at most
    // eight, into nodes; returns how many.
    int nodesOf(int element, int *nodes) const;
    // The model indexes of the nodes object index i stands for, at most eight; returns how many.
    virtual int objectNodes(int index, int *nodes) const = 0;
    // Components copied, rows averaged from the sums, summaries finished.
    void adoptDerivedDataSet(std::unique_ptr<UcdDataSet> companion, const std::vector<double> &sums,
                             const std::vector<int> &counts);

private:
    std::unique_ptr<UcdDataSet> m_derived;
};

#endif // UCDDATASET_H
