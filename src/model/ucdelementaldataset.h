#ifndef UCDELEMENTALDATASET_H
#define UCDELEMENTALDATASET_H

#include "ucddataset.h"

// Values per element (cell) of a UCD mesh.
class UcdElementalDataSet : public UcdDataSet
{
public:
    UcdElementalDataSet(AnalysisModel *model, int componentCount, int stepCount, int objectCount);

    int kind() const override { return 2; }
    int objectCount() const override;
    // Builds "Nodal Data": per node, the mean of the values of the elements using it.
    void createDerivedDataSet() override;

protected:
    int layerKind() const override { return 8; }
    QString layerTypeName() const override { return QStringLiteral("UCD(Elemental)"); }
    const int *objectNumbers() const override;
    int objectNodes(int index, int *nodes) const override;
};

#endif // UCDELEMENTALDATASET_H
