#ifndef UCDNODALDATASET_H
#define UCDNODALDATASET_H

#include "ucddataset.h"

// Values per node of a UCD mesh.
class UcdNodalDataSet : public UcdDataSet
{
public:
    UcdNodalDataSet(AnalysisModel *model, int componentCount, int stepCount, int objectCount);

    int kind() const override { return 1; }
    int objectCount() const override;
    // Builds "Elemental Data": per element, the mean of its nodes' values.
    void createDerivedDataSet() override;

protected:
    int layerKind() const override { return 9; }
    QString layerTypeName() const override { return QStringLiteral("UCD(Nodal)"); }
    const int *objectNumbers() const override;
    int objectNodes(int index, int *nodes) const override;
};

#endif // UCDNODALDATASET_H
