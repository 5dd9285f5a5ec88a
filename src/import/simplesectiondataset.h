#ifndef SIMPLESECTIONDATASET_H
#define SIMPLESECTIONDATASET_H

#include "simpledataset.h"

// Tables keyed by a depth interval along an object's polyline.
class SimpleSectionDataSet : public SimpleDataSet
{
public:
    explicit SimpleSectionDataSet(AnalysisModel *model);

    int kind() const override { return 5; }
    QList<int> layerKinds() const override;
    QString keyColumnName(int index) const override;
    int keyColumnType(int index) const override;
};

#endif // SIMPLESECTIONDATASET_H
