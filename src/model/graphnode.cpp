/*
 * Builds nodes and keeps each node's edge list free of duplicates, so removeEdge drops an edge
 * with a single removeOne.
 */
#include "graphnode.h"

GraphNode::GraphNode(qint64 id) : m_id(id) {}

GraphNode::GraphNode(qint64 id, double x, double y, double z) : m_position(x, y, z), m_id(id) {}

void GraphNode::addEdge(GraphEdge *edge)
{
    if (edge && m_edges.lastIndexOf(edge) < 0)
        m_edges.append(edge);
}

void GraphNode::removeEdge(GraphEdge *edge)
{
    m_edges.removeOne(edge);
}

GraphEdge *GraphNode::edge(int i) const
{
    return i >= 0 && i < m_edges.size() ? m_edges.at(i) : nullptr;
}
