#include "elementgroup.h"

#include "analysismodel.h"

#include <algorithm>

namespace {
const unsigned int FirstCapacity = 10000;
}

ElementGroup::ElementGroup(AnalysisModel *model, int propertyNumber)
    : m_model(model), m_propertyNumber(propertyNumber)
{
}

ElementGroup::~ElementGroup() = default;

void ElementGroup::addElement(int elementIndex, int typeCode, const int *nodeIndices)
{
    appendIndex(elementIndex);
    const int nodeCount = typeCode % 100;
    for (int k = 0; k < nodeCount; ++k)
        extendByNode(nodeIndices[k]);
}

void ElementGroup::appendIndex(int index)
{
    if (m_elementCount == m_elementCapacity) {
        const unsigned int capacity = m_elementCapacity == 0 ? FirstCapacity : 2 * m_elementCapacity;
        std::unique_ptr<int[]> indices(new int[capacity]());
        std::copy_n(m_elementIndices.get(), m_elementCount, indices.get());
        m_elementIndices = std::move(indices);
        m_elementCapacity = capacity;
    }
    m_elementIndices[m_elementCount++] = index;
}

void ElementGroup::extendByNode(int nodeIndex)
{
    const double *p = m_model->nodeCoordinates() + 3 * static_cast<size_t>(nodeIndex);
    m_boundingBox.extend(p[0], p[1], p[2]);
}
