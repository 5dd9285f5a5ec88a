/*
 * Describes section tables: their display name, the layer kinds they apply to, and two key
 * columns, the from and to depths, both of type 1.
 */
#include "simplesectiondataset.h"

SimpleSectionDataSet::SimpleSectionDataSet(AnalysisModel *model)
    : SimpleDataSet(model, QStringLiteral("Simple Section"), 2)
{
}

QList<int> SimpleSectionDataSet::layerKinds() const
{
    return {2, 3, 4, 5, 6, 7};
}

QString SimpleSectionDataSet::keyColumnName(int index) const
{
    switch (index) {
    case 0:
        return QStringLiteral("Section_from(m)");
    case 1:
        return QStringLiteral("Section_to(m)");
    default:
        return QString();
    }
}

int SimpleSectionDataSet::keyColumnType(int) const
{
    return 1;
}
