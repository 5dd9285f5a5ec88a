#ifndef GRAPHNODE_H
#define GRAPHNODE_H

#include "point3d.h"

#include <QList>

class GraphEdge;

// A point of the section graph. It lists the edges ending at it but owns
// neither them nor anything else: whoever builds the graph deletes both.
class GraphNode
{
public:
    explicit GraphNode(qint64 id);
    GraphNode(qint64 id, double x, double y, double z);

    qint64 id() const { return m_id; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const Point3D &position() const { return m_position; }
    void setPosition(const Point3D &position) { m_position = position; }

    void addEdge(GraphEdge *edge);
    void removeEdge(GraphEdge *edge);
    // Null outside 0 .. edgeCount() - 1.
    GraphEdge *edge(int i) const;
    int edgeCount() const { return m_edges.size(); }
    const QList<GraphEdge *> &edges() const { return m_edges; }

private:
    Point3D m_position;
    qint64 m_id;
    int m_tag = 0;
    QList<GraphEdge *> m_edges;
};

#endif // GRAPHNODE_H
