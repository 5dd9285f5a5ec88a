#include "elementgroup0d.h"

ElementGroup0D::ElementGroup0D(AnalysisModel *model, int propertyNumber)
    : ElementGroup(model, propertyNumber)
{
}

ElementGroup0D::~ElementGroup0D() = default;

void ElementGroup0D::addElement(int elementIndex, int typeCode, const int *nodeIndices)
{
    Q_UNUSED(elementIndex);
    const int nodeCount = typeCode % 100;
    for (int k = 0; k < nodeCount; ++k) {
        appendIndex(nodeIndices[k]);
        extendByNode(nodeIndices[k]);
    }
}
