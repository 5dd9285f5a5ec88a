#ifndef SIMPLEPOINTDATASET_H
#define SIMPLEPOINTDATASET_H

#include "simpledataset.h"

// Tables keyed by the point number of an object's point.
class SimplePointDataSet : public SimpleDataSet
{
public:
    explicit SimplePointDataSet(AnalysisModel *model);

    int kind() const override { return 3; }
    QList<int> layerKinds() const override;
    QString keyColumnName(int index) const override;
    int keyColumnType(int index) const override;
};

#endif // SIMPLEPOINTDATASET_H
