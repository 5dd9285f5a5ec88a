#ifndef SIMPLEDEPTHDATASET_H
#define SIMPLEDEPTHDATASET_H

#include "simpledataset.h"

// Tables keyed by the depth along an object's polyline.
class SimpleDepthDataSet : public SimpleDataSet
{
public:
    explicit SimpleDepthDataSet(AnalysisModel *model);

    int kind() const override { return 4; }
    QList<int> layerKinds() const override;
    QString keyColumnName(int index) const override;
    int keyColumnType(int index) const override;
};

#endif // SIMPLEDEPTHDATASET_H
