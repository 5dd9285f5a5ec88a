/*
 * Describes point tables: their display name, the layer kinds they apply to, and one key column,
 * Point_No., of type 0.
 */
#include "simplepointdataset.h"

SimplePointDataSet::SimplePointDataSet(AnalysisModel *model)
    : SimpleDataSet(model, QStringLiteral("Simple Point"), 1)
{
}

QList<int> SimplePointDataSet::layerKinds() const
{
    return {1, 2, 3, 4, 5, 6, 7, 32};
}

QString SimplePointDataSet::keyColumnName(int index) const
{
    return index == 0 ? QStringLiteral("Point_No.") : QString();
}

int SimplePointDataSet::keyColumnType(int) const
{
    return 0;
}
