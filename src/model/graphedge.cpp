/*
 * Keeps an edge's two end pointers and mirrors them in each node's edge list, so setNodes and
 * replaceNode change the links on both sides together.
 */
#include "graphedge.h"

#include "graphnode.h"

void GraphEdge::setNodes(GraphNode *first, GraphNode *second)
{
    m_nodes[0] = first;
    m_nodes[1] = second;
    if (first)
        first->addEdge(this);
    if (second)
        second->addEdge(this);
}

void GraphEdge::replaceNode(GraphNode *oldNode, GraphNode *newNode)
{
    // End 0 is checked first; a result of -1 leaves the edge untouched when oldNode is not one of
    // its ends.
    const int end = m_nodes[0] == oldNode ? 0 : m_nodes[1] == oldNode ? 1 : -1;
    if (end < 0)
        return;
    if (oldNode)
        oldNode->removeEdge(this);
    m_nodes[end] = newNode;
    if (newNode)
        newNode->addEdge(this);
}

GraphNode *GraphEdge::otherNode(const GraphNode *node) const
{
    if (node == m_nodes[0])
        return m_nodes[1];
    if (node == m_nodes[1])
        return m_nodes[0];
    return nullptr;
}

bool GraphEdge::hasEnd(const GraphNode *node) const
{
    return node && (node == m_nodes[0] || node == m_nodes[1]);
}

GraphNode *GraphEdge::sharedNode(const GraphEdge *other) const
{
    for (GraphNode *node : m_nodes) {
        // hasEnd rejects null, so an empty end never counts as shared.
        if (other->hasEnd(node))
            return node;
    }
    return nullptr;
}

bool GraphEdge::isAdjacent(const GraphEdge *other) const
{
    return sharedNode(other) != nullptr;
}

bool GraphEdge::operator==(const GraphEdge &other) const
{
    // Ends are compared in either order and ids are ignored, so an edge from A to B equals one
    // from B to A.
    return (m_nodes[0] == other.m_nodes[0] && m_nodes[1] == other.m_nodes[1])
        || (m_nodes[0] == other.m_nodes[1] && m_nodes[1] == other.m_nodes[0]);
}
