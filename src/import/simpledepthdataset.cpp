/*
 * Depth tables use one key column, named Depth(m) for index 0 and empty for any other index, and
 * offer six layer kinds.
 */
#include "simpledepthdataset.h"

SimpleDepthDataSet::SimpleDepthDataSet(AnalysisModel *model)
    : SimpleDataSet(model, QStringLiteral("Simple Depth"), 1)
{
}

QList<int> SimpleDepthDataSet::layerKinds() const
{
    return {2, 3, 4, 5, 6, 7};
}

QString SimpleDepthDataSet::keyColumnName(int index) const
{
    return index == 0 ? QStringLiteral("Depth(m)") : QString();
}

int SimpleDepthDataSet::keyColumnType(int) const
{
    return 1;
}
