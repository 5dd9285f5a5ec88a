/*
 * Hands out the section nodes of one cut. A node on a mesh edge is kept by the edge's two indices,
 * so each triangle at that edge gets the same node. A node at a point is first sought by place
 * among the group's section nodes.
 */
#include "crosssectiongenerator.h"

#include "elementgroup.h"
#include "graphnode.h"

#include <algorithm>

namespace {

// One key for both directions of an edge.
quint64 edgeKey(int i, int j)
{
    // Sorting the pair makes edgeKey(7, 3) equal edgeKey(3, 7): 3 fills the high 32 bits and 7 the
    // low ones.
    const auto low = quint32(std::min(i, j));
    const auto high = quint32(std::max(i, j));
    return (quint64(low) << 32) | high;
}

} // namespace

CrossSectionGenerator::~CrossSectionGenerator() = default;

GraphNode *CrossSectionGenerator::addNode(const Point3D &p)
{
    const QList<GraphNode *> &nodes = m_group->sectionNodes();
    // If the group's list is now shorter than the index, the index is emptied and rebuilt from the
    // list's start.
    if (m_nodeIndex.size() > nodes.size())
        m_nodeIndex.clear();
    for (int i = m_nodeIndex.size(); i < nodes.size(); ++i)
        m_nodeIndex.add(nodes.at(i));
    if (GraphNode *near = m_nodeIndex.findNear(p))
        return near;
    return newNode(p);
}

GraphNode *CrossSectionGenerator::edgeNode(int i, int j, const Point3D &p)
{
    const quint64 key = edgeKey(i, j);
    GraphNode *node = m_edgeNodes.value(key);
    if (!node) {
        node = newNode(p);
        m_edgeNodes.insert(key, node);
    }
    return node;
}

void CrossSectionGenerator::clearNodeLists()
{
    m_edgeNodes.clear();
    m_createdNodes.clear();
    m_nodeIndex.clear();
}

GraphNode *CrossSectionGenerator::newNode(const Point3D &p)
{
    GraphNode *node = m_group->addSectionNode(p);
    m_createdNodes.append(node);
    return node;
}
