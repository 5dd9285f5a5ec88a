#ifndef SECTIONPOLYGON_H
#define SECTIONPOLYGON_H

#include <QPointF>
#include <QVector>

#include <array>
#include <vector>

// One face of a section in plane coordinates: an outline and the loops that
// lie inside it as holes. Each hole is joined to the outline by a bridge to a
// vertex it can see, and the one polygon this gives is cut into triangles
// ear by ear. Vertices carry the caller's numbers.
class SectionPolygon
{
public:
    using Triangle = std::array<int, 3>;

    // A closed loop, one point per vertex, in either direction.
    void setOutline(const QVector<QPointF> &points, const QVector<int> &ids);
    void addHole(const QVector<QPointF> &points, const QVector<int> &ids);

    // Triangles of vertex numbers covering the outline less the holes; fewer
    // when a loop is too degenerate to finish.
    QVector<Triangle> triangulate() const;

private:
    struct Vertex
    {
        QPointF p;
        int id;
    };
    using Ring = std::vector<Vertex>;

    static Ring ring(const QVector<QPointF> &points, const QVector<int> &ids, bool counterClockwise);
    static void bridge(Ring *polygon, const Ring &hole);
    static int bridgeVertex(const Ring &polygon, const QPointF &m);
    static bool isEar(const Ring &polygon, const std::vector<int> &order, size_t at);

    Ring m_outline;
    std::vector<Ring> m_holes;
};

#endif // SECTIONPOLYGON_H
