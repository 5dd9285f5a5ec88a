/*
 * A zero-dimensional element group that adds each element's nodes as its points.
 */
#include "pointelementgroup.h"

PointElementGroup::PointElementGroup(AnalysisModel *model, int propertyNumber)
    : ElementGroup(model, propertyNumber)
{
}

PointElementGroup::~PointElementGroup() = default;

void PointElementGroup::addElement(int elementIndex, int typeCode, const int *nodeIndices)
{
    Q_UNUSED(elementIndex);
    // The last two decimal digits give the node count: a code of 101 gives one node and 203 gives
    // three.
    const int nodeCount = typeCode % 100;
    for (int k = 0; k < nodeCount; ++k) {
        appendIndex(nodeIndices[k]);
        extendByNode(nodeIndices[k]);
    }
}
