#ifndef CUTTINGPLANE_H
#define CUTTINGPLANE_H

#include "point3d.h"

#include <QHash>
#include <QPointF>

#include <memory>

class BoundingBox;
class CrossSectionGenerator;
class ElementGroup;

// One straight segment of a section line and the vertical plane through it.
// All points of the segment lie at z = 0.
class CuttingPlane
{
public:
    // Where a triangle lies with respect to the plane and the segment's extent.
    enum ElementLocation {
        Undecided = 0,
        PositiveSide = 1,
        NegativeSide = -1,
        Crossing = 2,
        PassesBy = 3,
        StartInside = 4,
        EndInside = 5,
        SegmentInside = 6,
        CornerCrossing = 7,
        OnPlanePositive = 9,
        OnPlaneNegative = -9
    };
    // Where a segment lies with respect to the plane and the segment's extent.
    enum SegmentLocation {
        SegmentPositive = 1,
        SegmentNegative = -1,
        SegmentCrosses = 2,
        SegmentCrossesOutside = 3,
        SegmentCrossesAtStart = 7,
        SegmentCrossesAtEnd = 8
    };
    static constexpr int NoEdge = -9;
    static constexpr int StartPointEdge = -1;
    static constexpr int EndPointEdge = -2;

    CuttingPlane(double startX, double startY, double endX, double endY, bool extension = false);
    ~CuttingPlane();
    CuttingPlane(const CuttingPlane &) = delete;
    CuttingPlane &operator=(const CuttingPlane &) = delete;

    void set(double startX, double startY, double endX, double endY, bool extension);
    void setStart(double x, double y);
    void setEnd(double x, double y);
    void updateEquation();
    void translate(double dx, double dy);
    void flipNormal();

    const Point3D &start() const { return m_start; }
    const Point3D &end() const { return m_end; }
    double a() const { return m_a; }
    double b() const { return m_b; }
    double c() const { return m_c; }
    double d() const { return m_d; }
    bool isExtension() const { return m_extension; }
    bool isValid() const { return m_valid; }

    Point3D normal() const;
    QPointF offsetVector(double t) const;
    double distance(const Point3D &p) const { return m_a * p.x + m_b * p.y + m_c * p.z + m_d; }
    Point3D midpoint() const;
    double length() const;
    bool isWithinExtent(const Point3D &p) const;

    Point3D crossingPoint(const Point3D &p, const Point3D &q) const;
    int intersectSegment(const Point3D &p, const Point3D &q, Point3D *crossing, int *side) const;
    int intersectSegment(const QPointF &p, const QPointF &q, QPointF *crossing, int *side) const;
    // corner, when given, receives the vertex lying in the plane of a triangle
    // the plane crosses through that vertex, else -1.
    int classifyTriangle(const Point3D &p0, const Point3D &p1, const Point3D &p2,
                         int *edgeA, Point3D *x1, int *edgeB, Point3D *x2, int *side,
                         int *corner = nullptr) const;

    // The side of a point, 0 in the plane: within a rounding tolerance of the
    // plane's equation, so that round coordinates typed for a line through
    // mesh nodes find the nodes in the plane. A function of the point alone,
    // so every element sharing a node or an edge sees it the same way.
    int sideOf(const Point3D &p) const;
    // The crossing of the edge p-q, whose ends lie on opposite sides: the same
    // point whichever way round the edge is given, placed exactly on the
    // segment's start or end when it lies there within the tolerance.
    Point3D edgeCrossing(const Point3D &p, const Point3D &q) const;
    // Whether a point of the plane lies at the segment's start or end (plan,
    // within a tolerance relative to the segment), or between them.
    bool isAtStart(const Point3D &p) const;
    bool isAtEnd(const Point3D &p) const;
    bool liesWithin(const Point3D &p) const;
    // Plan distance of a point of the plane from the start, along the segment.
    double along(const Point3D &p) const;
    bool endPointInTriangle(const Point3D &p0, const Point3D &p1, const Point3D &p2,
                            Point3D *x) const;
    // Whether the plan point lies on the segment, within its ends.
    bool isOnLine(double x, double y) const;
    bool crossesBox(const BoundingBox &box) const;

    std::unique_ptr<CuttingPlane> extendStart(const BoundingBox &box) const;
    std::unique_ptr<CuttingPlane> extendEnd(const BoundingBox &box) const;

    QPointF unfold(double x, double y, double z) const;
    // Lowest and highest section elevation at the start point; false when none.
    bool valueRange(double *lowest, double *highest) const;

    // Creates and runs the group's generator for this plane and keeps it.
    void createCrossSectionGenerator(ElementGroup *group, const CuttingPlane *previous,
                                     const CuttingPlane *first);

    CrossSectionGenerator *generator(ElementGroup *group) const { return m_generators.value(group); }
    const QHash<ElementGroup *, CrossSectionGenerator *> &generators() const { return m_generators; }
    void clearGenerators();

private:
    bool isStrictlyInside(const Point3D &s, const Point3D &p0, const Point3D &p1,
                          const Point3D &p2) const;
    Point3D crossingOnEdge(int edge, const Point3D *p) const;
    int classifyCorner(const Point3D *p, const int *sides, int corner, int *edgeA, Point3D *x1,
                       int *edgeB, Point3D *x2, int *side) const;
    bool overlapsExtent(const Point3D &p, const Point3D &q) const;
    double endTolerance() const;
    void takeEquationFrom(const CuttingPlane &other);

    Point3D m_start;
    Point3D m_end;
    double m_a = 0.0;
    double m_b = 0.0;
    double m_c = 0.0;
    double m_d = 0.0;
    bool m_extension = false;
    bool m_valid = false;
    Point3D m_anchorStart;
    Point3D m_anchorEnd;
    float m_normal[3] = {0.0f, 0.0f, 0.0f};
    double m_minX = 0.0;
    double m_maxX = 0.0;
    double m_minY = 0.0;
    double m_maxY = 0.0;
    bool m_alongX = true; // the segment's extent in x is at least that in y
    QHash<ElementGroup *, CrossSectionGenerator *> m_generators;
};

#endif // CUTTINGPLANE_H
