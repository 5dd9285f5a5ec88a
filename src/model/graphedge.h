/*
 * Declares the graph edge as an id plus two node pointers, held without ownership and mirrored by
 * the nodes' edge lists.
 */
#ifndef GRAPHEDGE_H
#define GRAPHEDGE_H

#include <QtGlobal>

class GraphNode;

// A segment of the section graph joining two nodes it does not own.
class GraphEdge
{
public:
    GraphEdge() = default;
    explicit GraphEdge(qint64 id) : m_id(id) {}

    qint64 id() const { return m_id; }
    // Any end other than 0 reads end 1.
    GraphNode *node(int end) const { return m_nodes[end == 0 ? 0 : 1]; }

    void setNodes(GraphNode *first, GraphNode *second);
    void replaceNode(GraphNode *oldNode, GraphNode *newNode);
    GraphNode *otherNode(const GraphNode *node) const;
    GraphNode *sharedNode(const GraphEdge *other) const;
    bool isAdjacent(const GraphEdge *other) const;
    bool operator==(const GraphEdge &other) const;
    bool operator!=(const GraphEdge &other) const { return !(*this == other); }

private:
    bool hasEnd(const GraphNode *node) const;

    qint64 m_id = 0;
    // Each stays null until setNodes or replaceNode sets it.
    GraphNode *m_nodes[2] = {nullptr, nullptr};
};

#endif // GRAPHEDGE_H
