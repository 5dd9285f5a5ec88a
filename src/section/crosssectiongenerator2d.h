#ifndef CROSSSECTIONGENERATOR2D_H
#define CROSSSECTIONGENERATOR2D_H

#include "crosssectiongenerator.h"
#include "edgechain.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QVector>

class CuttingPlane;
class ElementGroup2D;
class GraphEdge;
class Point3D;

// Cuts the triangles of a surface group by one cutting plane: splits every
// triangle the plane's segment crosses into pieces that follow the section,
// records the section segments, closes the section at the segment's ends,
// then chains the segments into loops and open lines and fills the loops
// with section faces. Pieces, faces and lines go into the group's cut arrays.
class CrossSectionGenerator2D : public CrossSectionGenerator
{
public:
    explicit CrossSectionGenerator2D(ElementGroup2D *group);
    ~CrossSectionGenerator2D() override;

    void generate(CuttingPlane *plane, CrossSectionGenerator *previous,
                  CrossSectionGenerator *first) override;
    QList<GraphNode *> connectedStartNodes() const override { return m_connectedStartNodes; }

    // Drops the segments and chains of an earlier run; never the nodes.
    void clear();
    // previousNodes: the bend nodes the previous plane left at this plane's
    // start; firstNodes: those the first plane left at this (last) plane's end.
    void cutTriangles(const QList<GraphNode *> &previousNodes, const QList<GraphNode *> &firstNodes);
    void connectSections();
    void mergeSectionNodes();
    void removeDuplicateSegments();
    void addSectionLine(int id1, int id2);
    void addSectionTriangle(int id1, int id2, int id3, const Point3D &normal, int sourceTriangle);
    // A new section segment, numbered on; sourceTriangle -1 for none.
    GraphEdge *addSegment(GraphNode *a, GraphNode *b, int sourceTriangle);
    // Fills one closed loop with section faces by ear clipping.
    void createCrossSectionElements(const EdgeChain &loop, int sourceTriangle);

    // Plane-coordinate tests of the face filling.
    static bool diagonalCrossesLoop(const QPointF &a, const QPointF &b, const QVector<QPointF> &points);
    static bool isInsideLoop(const QPointF &point, const QVector<QPointF> &points);

    ElementGroup2D *surfaceGroup() const { return m_surface; }
    CuttingPlane *plane() const { return m_plane; }
    const QList<GraphEdge *> &segments() const { return m_segments; }
    const QList<EdgeChain> &chains() const { return m_chains; }
    const QList<EdgeChain> &openChains() const { return m_openChains; }
    // The triangle a segment was cut from; -1 for closing segments.
    int segmentSource(GraphEdge *segment) const { return m_segmentSources.value(segment, -1); }
    const QList<GraphNode *> &connectedEndNodes() const { return m_connectedEndNodes; }
    const QList<GraphNode *> &startPointNodes() const { return m_startPointNodes; }
    const QList<GraphNode *> &endPointNodes() const { return m_endPointNodes; }

private:
    void bendPass(const QList<GraphNode *> &received, QList<GraphNode *> *connected,
                  bool endPointAllowed, unsigned int triangles);
    // Fills closed loops, each with its source triangle, the loops inside
    // others as holes.
    void fillLoops(const QList<QPair<EdgeChain, int>> &loops);
    static QList<GraphNode *> loopVertices(const EdgeChain &loop);
    void cutTriangle(unsigned int t, int counters[10]);
    void cutAroundInnerSegment(unsigned int t, int corner, int side);
    static Point3D pointOnEdge(const Point3D &at, const Point3D &p, const Point3D &q);
    template<typename Make>
    GraphNode *nodeAt(const Point3D &p, Make make, bool listed = true);
    GraphNode *crossingNode(unsigned int t, int i, int j, const Point3D &crossing,
                            bool listed = true);
    GraphNode *cornerNode(unsigned int t, int k, bool listed = true);
    bool isVerticalAtEnd(const Point3D &a, const Point3D &b) const;
    void closeEnd(QList<GraphNode *> *nodes, const char *logText);
    GraphNode *cutEdgeNode(unsigned int t, int i, int j, const Point3D &crossing);
    GraphNode *newNode(unsigned int t, const Point3D &p);
    void addTriangle(unsigned int source, int state, int a, int b, int c);
    GraphEdge *segmentBetween(GraphNode *a, GraphNode *b) const;
    void dropTouchingEdges();
    const int *sourceTextureTriangle(unsigned int t) const;

    ElementGroup2D *m_surface;
    CuttingPlane *m_plane = nullptr;
    QList<GraphEdge *> m_segments;
    QList<EdgeChain> m_chains;
    QList<EdgeChain> m_openChains;
    QHash<GraphEdge *, int> m_segmentSources;
    // The end nodes of the previous plane and the start nodes of the first,
    // while the triangles are cut.
    QList<GraphNode *> m_previousNodes;
    QList<GraphNode *> m_firstNodes;
    QList<GraphNode *> m_connectedStartNodes;
    QList<GraphNode *> m_connectedEndNodes;
    QList<GraphNode *> m_startPointNodes;
    QList<GraphNode *> m_endPointNodes;
    bool m_textured = false;
    // The triangles on each side of every mesh edge lying in the plane.
    struct InPlaneSides
    {
        int positive = 0;
        int negative = 0;
    };
    QHash<GraphEdge *, InPlaneSides> m_inPlaneSides;
};

#endif // CROSSSECTIONGENERATOR2D_H
