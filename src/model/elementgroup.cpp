/*
 * Keeps one layer class's element indices in a growable buffer and grows a bounding box from the
 * model's node coordinates as elements arrive. Elements come either as a whole list through
 * setElements or one at a time through addElement. finalize then trims the buffer and calls the
 * kind's buildGeometry. Section nodes made while dividing are stored in a list and named by
 * negative vertex indices. Indices outside the model are skipped for the box and give the origin
 * for positions.
 */
#include "elementgroup.h"

#include "analysismodel.h"
#include "graphnode.h"

#include <algorithm>

namespace {
constexpr int MaxNodes = AnalysisModel::MaxElementNodes;

// The box of many nodes in one tight pass; indices outside the model are passed over.
void extendByNodes(BoundingBox &box, const AnalysisModel &model, const int *indices,
                   unsigned int count)
{
    const unsigned int nodeCount = model.nodeCount();
    const double *coordinates = model.nodeCoordinates();
    unsigned int i = 0;
    // Leading invalid indices are skipped so that the box is seeded from a real node. If none is
    // valid, the box is left unchanged.
    while (i < count && (indices[i] < 0 || unsigned(indices[i]) >= nodeCount))
        ++i;
    if (i == count)
        return;
    const double *first = coordinates + 3 * size_t(indices[i]);
    box.extend(first[0], first[1], first[2]);
    // The box is extended rather than replaced by the first node, so its earlier extent stays in
    // the local bounds the loop tightens.
    double low[3] = {box.xmin, box.ymin, box.zmin};
    double high[3] = {box.xmax, box.ymax, box.zmax};
    for (++i; i < count; ++i) {
        const int node = indices[i];
        if (node < 0 || unsigned(node) >= nodeCount)
            continue;
        const double *p = coordinates + 3 * size_t(node);
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    box = BoundingBox(low[0], low[1], low[2], high[0], high[1], high[2]);
}
} // namespace

ElementGroup::ElementGroup(AnalysisModel *model, int propertyNumber)
    : m_model(model), m_propertyNumber(propertyNumber)
{
}

// The section nodes belong to the kind that made them; only the list goes here.
ElementGroup::~ElementGroup() = default;

void ElementGroup::setElements(const int *indices, unsigned int count)
{
    m_elementIndices.allocate(count);
    std::copy_n(indices, count, m_elementIndices.get());
    m_elementCount = count;
    // Later additions must see a full list, not a stale capacity.
    m_elementCapacity = count;
    // For a group of dimension 0 the indices are read directly as node indices. Otherwise each
    // element's nodes are looked up.
    if (dimension() == 0) {
        extendByNodes(m_boundingBox, *m_model, indices, count);
        return;
    }
    for (unsigned int i = 0; i < count; ++i)
        extendByElement(indices[i]);
}

void ElementGroup::drawSelected(DataSet *, const QColor &) {}

void ElementGroup::drawSelectedDivided(DataSet *, const QColor &, bool, bool) {}

void ElementGroup::drawFeatureEdges() {}

double ElementGroup::heightAt(double, double, bool *found) const
{
    if (found)
        *found = false;
    return NoHeight;
}

void ElementGroup::addElement(int elementIndex, int typeCode, const int *nodeIndices)
{
    appendIndex(elementIndex);
    // A count is capped at the per-element slot count, so 308 gives 8 nodes.
    const int nodes = std::min(nodeCount(typeCode), MaxNodes);
    for (int k = 0; k < nodes; ++k)
        extendByNode(nodeIndices[k]);
}

void ElementGroup::clearElements()
{
    m_elementIndices.reset();
    m_elementCount = 0;
    m_elementCapacity = 0;
}

void ElementGroup::finalize()
{
    // Shrinks the buffer to the count before the geometry is built. An empty group keeps its
    // buffer as it is.
    if (m_elementCount != 0 && m_elementCapacity > m_elementCount && m_elementIndices) {
        m_elementIndices.resize(m_elementCount);
        m_elementCapacity = m_elementCount;
    }
    buildGeometry();
}

void ElementGroup::shiftBoundingBox(const double offset[2])
{
    // An empty group's box is left alone. The offset is subtracted in x and y only.
    if (m_elementCount != 0)
        m_boundingBox.translate(-offset[0], -offset[1], 0.0);
}

void ElementGroup::setDisplayOffset(double dx, double dy, double dz)
{
    m_displayMode = OffsetDisplay;
    m_displayOffset.set(dx, dy, dz);
}

void ElementGroup::setDisplaySide(int side)
{
    m_displayMode = OneSideDisplay;
    m_displaySide = side;
}

GraphNode *ElementGroup::addSectionNode(const Point3D &p)
{
    // Ids start at 1 and follow list order, so id k sits at position k-1, which is where
    // sectionNode looks for vertex index -k.
    auto *node = new GraphNode(m_sectionNodes.size() + 1, p.x, p.y, p.z);
    m_sectionNodes.append(node);
    return node;
}

GraphNode *ElementGroup::sectionNode(int vertexIndex) const
{
    // Only negative indices qualify: -3 returns the third node when at least three exist. Negating
    // as qint64 avoids overflow for the smallest int.
    if (vertexIndex >= 0 || -qint64(vertexIndex) > m_sectionNodes.size())
        return nullptr;
    return m_sectionNodes.at(-vertexIndex - 1);
}

Point3D ElementGroup::vertexPosition(int vertexIndex) const
{
    if (vertexIndex < 0) {
        const GraphNode *node = sectionNode(vertexIndex);
        return node ? node->position() : Point3D();
    }
    if (unsigned(vertexIndex) >= m_model->nodeCount())
        return Point3D();
    const double *p = m_model->nodeCoordinates() + 3 * size_t(vertexIndex);
    return Point3D(p[0], p[1], p[2]);
}

void ElementGroup::appendIndex(int index)
{
    if (m_elementCount == m_elementCapacity) {
        // Capacity starts at FirstCapacity and doubles: 10000, 20000, 40000.
        const unsigned int capacity = m_elementCapacity == 0 ? FirstCapacity : 2 * m_elementCapacity;
        m_elementIndices.resize(capacity);
        m_elementCapacity = capacity;
    }
    m_elementIndices[m_elementCount++] = index;
}

// Indices out of the model's range are left out of the box rather than read.
void ElementGroup::extendByNode(int nodeIndex)
{
    if (nodeIndex < 0 || unsigned(nodeIndex) >= m_model->nodeCount())
        return;
    const double *p = m_model->nodeCoordinates() + 3 * size_t(nodeIndex);
    m_boundingBox.extend(p[0], p[1], p[2]);
}

void ElementGroup::extendByElement(int elementIndex)
{
    if (elementIndex < 0 || unsigned(elementIndex) >= m_model->elementCount())
        return;
    const int typeCode = m_model->elementTypes()[elementIndex];
    // qBound keeps a negative or oversized node count inside one element's slot range.
    const int nodes = qBound(0, nodeCount(typeCode), MaxNodes);
    // Node lists are stored in fixed strides of MaxNodes per element.
    const int *nodeIndices = m_model->elementNodes() + MaxNodes * size_t(elementIndex);
    for (int k = 0; k < nodes; ++k)
        extendByNode(nodeIndices[k]);
}
