/*
 * Models a vertical plane through a plan segment at z = 0 and sorts points, segments and triangles
 * against it and against the segment's extent. The endpoints set through set, setStart or setEnd
 * are also kept as anchors, and updateEquation derives from them the plane equation a·x + b·y + d
 * = 0, the unit plan normal and the extents. classifyTriangle combines sideOf, edgeCrossing, along
 * and liesWithin to report where the plane cuts a triangle and whether the cut lies on the
 * segment. extendStart and extendEnd build extension planes out to a bounding box. Each plane owns
 * one generator per element group, and translate, clearGenerators and the destructor delete them.
 */
#include "cuttingplane.h"

#include "boundingbox.h"
#include "crosssectiongenerator.h"
#include "elementgroup.h"
#include "graphnode.h"
#include "trianglegeometry.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Relative equality: 0 equals only 0.
bool sameValue(double u, double w)
{
    // Relative tolerance of 1e-12: for u = 1 and w = 1 + 1e-13, the difference scaled is 0.1,
    // which is at most 1, so the two count as equal.
    return std::fabs(u - w) * 1e12 <= std::min(std::fabs(u), std::fabs(w));
}

bool samePlanPoint(const Point3D &p, const Point3D &q)
{
    return sameValue(p.x, q.x) && sameValue(p.y, q.y);
}

double crossZ(double ux, double uy, double vx, double vy)
{
    // The z component of the plan cross product u × v; its sign tells which way v turns from u.
    return ux * vy - uy * vx;
}

int sign(double value)
{
    // Zero maps to -1, so callers must rule out a zero value first.
    return value > 0.0 ? 1 : -1;
}

struct BoxEdge
{
    QPointF from;
    QPointF to;
};

// The four edges in the order in which the line searches them.
void boxEdges(const BoundingBox &box, BoxEdge edges[4])
{
    // The edges run clockwise from the top edge. extendStart and extendEnd stop at the first edge
    // crossed in this order.
    edges[0] = {QPointF(box.xmin, box.ymax), QPointF(box.xmax, box.ymax)};
    edges[1] = {QPointF(box.xmax, box.ymax), QPointF(box.xmax, box.ymin)};
    edges[2] = {QPointF(box.xmax, box.ymin), QPointF(box.xmin, box.ymin)};
    edges[3] = {QPointF(box.xmin, box.ymin), QPointF(box.xmin, box.ymax)};
}

// Factor that takes a point of the line along (dx, dy) beyond the box.
double reachBeyond(const BoundingBox &box, double dx, double dy)
{
    // The x extent is preferred. For a box 100 wide and dx = 10 the factor is 10, which moves x by
    // a full box width. A zero direction gives 0, so the extension collapses to a point.
    if (dx != 0.0)
        return std::fabs((box.xmax - box.xmin) / dx);
    if (dy != 0.0)
        return std::fabs((box.ymax - box.ymin) / dy);
    return 0.0;
}

} // namespace

CuttingPlane::CuttingPlane(double startX, double startY, double endX, double endY, bool extension)
{
    set(startX, startY, endX, endY, extension);
}

CuttingPlane::~CuttingPlane()
{
    // The plane owns its generators and deletes them here.
    clearGenerators();
}

void CuttingPlane::set(double startX, double startY, double endX, double endY, bool extension)
{
    // Every segment point lies at z = 0. The anchors are the base that translate offsets from.
    m_start.set(startX, startY, 0.0);
    m_end.set(endX, endY, 0.0);
    m_anchorStart = m_start;
    m_anchorEnd = m_end;
    m_extension = extension;
    updateEquation();
}

void CuttingPlane::setStart(double x, double y)
{
    m_start.set(x, y, 0.0);
    m_anchorStart = m_start;
    updateEquation();
}

void CuttingPlane::setEnd(double x, double y)
{
    m_end.set(x, y, 0.0);
    m_anchorEnd = m_end;
    updateEquation();
}

void CuttingPlane::updateEquation()
{
    const double dx = m_end.x - m_start.x;
    const double dy = m_end.y - m_start.y;
    const double lengthSquared = dx * dx + dy * dy;
    // Also refuses NaN and infinite ends read from point files.
    if (!(lengthSquared > 0.0) || !std::isfinite(lengthSquared)) {
        m_valid = false;
        return;
    }
    // The extents feed isWithinExtent. A tie in extent picks x.
    m_minX = std::min(m_start.x, m_end.x);
    m_maxX = std::max(m_start.x, m_end.x);
    m_minY = std::min(m_start.y, m_end.y);
    m_maxY = std::max(m_start.y, m_end.y);
    m_alongX = m_maxX - m_minX >= m_maxY - m_minY;

    // (a, b) is the direction (dx, dy) turned a quarter turn counterclockwise and scaled by 1000.
    // For start (0,0) and end (1,0): a = 0, b = 1000, d = 0, so (0,1) has distance 1000 and the
    // left of the direction is the positive side.
    const double a = 1000.0 * (m_start.y - m_end.y);
    const double b = 1000.0 * (m_end.x - m_start.x);
    const double d = -(a * m_start.x + b * m_start.y);
    qDebug("Cutting Plane Equation : (%f, %f, %f, %f)", a, b, 0.0, d);
    if (a == 0.0 && b == 0.0 && d == 0.0) {
        m_valid = false;
        return;
    }
    m_a = a;
    m_b = b;
    m_c = 0.0;
    m_d = d;
    // The normal is stored as a float unit vector. flipNormal can reverse it without touching a, b
    // or d.
    const double norm = std::sqrt(a * a + b * b);
    m_normal[0] = float(a / norm);
    m_normal[1] = float(b / norm);
    m_normal[2] = 0.0f;
    m_valid = true;
}

void CuttingPlane::translate(double dx, double dy)
{
    // The normal is saved first because updateEquation would reset it to the direction of (a, b)
    // and lose any flip. Offsets apply to the anchors, not to the current ends, so translate(1, 0)
    // called twice leaves the segment moved by 1. Generators are cleared because their sections
    // belong to the old position.
    const float normal[3] = {m_normal[0], m_normal[1], m_normal[2]};
    m_start.set(m_anchorStart.x + dx, m_anchorStart.y + dy, 0.0);
    m_end.set(m_anchorEnd.x + dx, m_anchorEnd.y + dy, 0.0);
    updateEquation();
    std::copy(normal, normal + 3, m_normal);
    clearGenerators();
}

void CuttingPlane::flipNormal()
{
    // Only the stored normal changes, so distance, sideOf and every classification keep their
    // signs.
    for (float &component : m_normal)
        component = -component;
}

Point3D CuttingPlane::normal() const
{
    return Point3D(m_normal[0], m_normal[1], m_normal[2]);
}

QPointF CuttingPlane::offsetVector(double t) const
{
    // For normal (0, 1) and t = 2 this gives (0, 2).
    return QPointF(m_normal[0] * t, m_normal[1] * t);
}

Point3D CuttingPlane::midpoint() const
{
    return Point3D((m_start.x + m_end.x) / 2.0, (m_start.y + m_end.y) / 2.0, 0.0);
}

double CuttingPlane::length() const
{
    return std::hypot(m_end.x - m_start.x, m_end.y - m_start.y);
}

// A point of the plane's line lies within the segment when it does along the segment's
// longer extent: across a nearly vertical or level segment, the rounding of a crossing
// would take it out of a span of a few units in the last place.
bool CuttingPlane::isWithinExtent(const Point3D &p) const
{
    if (m_alongX)
        return m_minX <= p.x && p.x <= m_maxX;
    return m_minY <= p.y && p.y <= m_maxY;
}

// Along a level or north-south plane, the coordinate across it is the plane's own; any
// other plane cuts the segment where the distances of its ends part, which holds
// whatever the segment's direction.
Point3D CuttingPlane::crossingPoint(const Point3D &p, const Point3D &q) const
{
    if (m_a == 0.0 || m_b == 0.0) {
        const bool level = m_a == 0.0;
        double x;
        double y;
        if (level) {
            // For start (0,5) and end (10,5): a = 0, b = 10000, d = -50000, so y = 5 exactly. The
            // ends must differ in y, which holds when they lie on opposite sides.
            y = -m_d / m_b;
            x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
        } else {
            x = -m_d / m_a;
            y = p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
        }
        // Level segments, such as all plan segments, need no interpolation.
        double z = p.z;
        if (q.z != p.z)
            z = level ? p.z + (q.z - p.z) * (y - p.y) / (q.y - p.y)
                      : p.z + (q.z - p.z) * (x - p.x) / (q.x - p.x);
        return Point3D(x, y, z);
    }
    // Linear interpolation on signed distance. For dp = 2 and dq = -6, t = 0.25, a quarter of the
    // way from p to q.
    const double fromP = distance(p);
    const double t = fromP / (fromP - distance(q));
    return Point3D(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z));
}

int CuttingPlane::intersectSegment(const Point3D &p, const Point3D &q, Point3D *crossing,
                                   int *side) const
{
    // An end with distance 0 counts on the other end's side, so a segment touching the plane only
    // at an end is reported as positive or negative. Both ends at 0 give SegmentPositive.
    const double dp = distance(p);
    const double dq = distance(q);
    if (dp >= 0.0 && dq >= 0.0)
        return SegmentPositive;
    if (dp <= 0.0 && dq <= 0.0)
        return SegmentNegative;
    if (side)
        *side = sign(dp);
    const Point3D x = crossingPoint(p, q);
    if (crossing)
        *crossing = x;
    // The extent is tested before the end matches, so a crossing beyond either end is always
    // SegmentCrossesOutside.
    if (!isWithinExtent(x))
        return SegmentCrossesOutside;
    if (samePlanPoint(x, m_start))
        return SegmentCrossesAtStart;
    if (samePlanPoint(x, m_end))
        return SegmentCrossesAtEnd;
    return SegmentCrosses;
}

int CuttingPlane::intersectSegment(const QPointF &p, const QPointF &q, QPointF *crossing,
                                   int *side) const
{
    Point3D x;
    const int code = intersectSegment(Point3D(p.x(), p.y(), 0.0), Point3D(q.x(), q.y(), 0.0),
                                      &x, side);
    // Only crossing codes write the point. This includes SegmentCrossesOutside, because the
    // Point3D overload fills it before the extent test.
    if (crossing && code != SegmentPositive && code != SegmentNegative)
        *crossing = QPointF(x.x, x.y);
    return code;
}

bool CuttingPlane::isStrictlyInside(const Point3D &s, const Point3D &p0, const Point3D &p1,
                                    const Point3D &p2) const
{
    // For a point strictly inside, all three edge cross products share a sign whatever the
    // winding. A point on an edge or at a vertex gives a zero and returns false.
    const double c0 = crossZ(s.x - p1.x, s.y - p1.y, p1.x - p0.x, p1.y - p0.y);
    const double c1 = crossZ(s.x - p2.x, s.y - p2.y, p2.x - p1.x, p2.y - p1.y);
    const double c2 = crossZ(s.x - p0.x, s.y - p0.y, p0.x - p2.x, p0.y - p2.y);
    return (c0 > 0.0 && c1 > 0.0 && c2 > 0.0) || (c0 < 0.0 && c1 < 0.0 && c2 < 0.0);
}

int CuttingPlane::sideOf(const Point3D &p) const
{
    // With |a·x| + |b·y| + |d| = 10000 the tolerance is 1e-7, so a node whose distance is below
    // that counts as lying in the plane.
    const double ax = m_a * p.x;
    const double by = m_b * p.y;
    const double value = distance(p);
    // Far below the rounding of coordinates typed or computed in decimals,
    // far above that of the sum itself.
    const double tolerance = 1e-11 * (std::fabs(ax) + std::fabs(by) + std::fabs(m_d));
    if (value > tolerance)
        return 1;
    return value < -tolerance ? -1 : 0;
}

double CuttingPlane::endTolerance() const
{
    // Relative to the segment's length and the size of its start. A segment of length 10 starting
    // at (0,0) gets 1e-8.
    return 1e-9 * (length() + std::fabs(m_start.x) + std::fabs(m_start.y));
}

bool CuttingPlane::isAtStart(const Point3D &p) const
{
    return std::hypot(p.x - m_start.x, p.y - m_start.y) <= endTolerance();
}

bool CuttingPlane::isAtEnd(const Point3D &p) const
{
    return std::hypot(p.x - m_end.x, p.y - m_end.y) <= endTolerance();
}

bool CuttingPlane::liesWithin(const Point3D &p) const
{
    return isWithinExtent(p) || isAtStart(p) || isAtEnd(p);
}

double CuttingPlane::along(const Point3D &p) const
{
    const double dx = m_end.x - m_start.x;
    const double dy = m_end.y - m_start.y;
    // Projection onto the unit direction. For start (0,0), end (10,0) and p (3,4) the result is 3.
    // It is negative before the start and above length() beyond the end.
    return ((p.x - m_start.x) * dx + (p.y - m_start.y) * dy) / length();
}

Point3D CuttingPlane::edgeCrossing(const Point3D &p, const Point3D &q) const
{
    // Ordering the ends lexicographically by x, then y, then z makes both orders of an edge
    // interpolate from the same end, so neighbouring triangles get bit-identical crossings.
    const auto before = [](const Point3D &u, const Point3D &w) {
        return u.x != w.x ? u.x < w.x : u.y != w.y ? u.y < w.y : u.z < w.z;
    };
    Point3D x = before(p, q) ? crossingPoint(p, q) : crossingPoint(q, p);
    // Only x and y snap to the endpoint; the interpolated z is kept.
    if (isAtStart(x)) {
        x.x = m_start.x;
        x.y = m_start.y;
    } else if (isAtEnd(x)) {
        x.x = m_end.x;
        x.y = m_end.y;
    }
    return x;
}

Point3D CuttingPlane::crossingOnEdge(int edge, const Point3D *p) const
{
    // Edge e runs from vertex e to vertex e + 1 mod 3, so edge 0 is p0–p1, edge 1 is p1–p2 and
    // edge 2 is p2–p0.
    return edgeCrossing(p[edge], p[(edge + 1) % 3]);
}

// Whether the part of the plane's line from p to q (both in the plane) and
// the segment share more than a point.
bool CuttingPlane::overlapsExtent(const Point3D &p, const Point3D &q) const
{
    // With both ends on the segment, they overlap unless both sit at the same end, which would be
    // only a touch. Otherwise the chord overlaps when the start (0) or end (length) lies strictly
    // inside it and the chord does not merely end there. For example up = -2, uq = 5 and length 10
    // overlap.
    if (liesWithin(p) && liesWithin(q))
        return !(isAtStart(p) && isAtStart(q)) && !(isAtEnd(p) && isAtEnd(q));
    const double up = along(p);
    const double uq = along(q);
    const auto strictlyBetween = [up, uq](double u) { return std::min(up, uq) < u && u < std::max(up, uq); };
    return (strictlyBetween(0.0) && !isAtStart(p) && !isAtStart(q))
        || (strictlyBetween(length()) && !isAtEnd(p) && !isAtEnd(q));
}

namespace {

// Whether the point at u along the line lies strictly between the chord's
// ends at ua and ub, neither of which lies at that point.
bool strictlyOnChord(double ua, bool aAtPoint, double ub, bool bAtPoint, double u)
{
    // For ua = -1, ub = 3 and u = 0 the comparisons are true and false, which differ, so the point
    // lies on the chord.
    return !aAtPoint && !bAtPoint && (ua < u) != (ub < u);
}

} // namespace

int CuttingPlane::classifyTriangle(const Point3D &p0, const Point3D &p1, const Point3D &p2,
                                   int *edgeA, Point3D *x1, int *edgeB, Point3D *x2,
                                   int *side, int *corner) const
{
    const Point3D p[3] = {p0, p1, p2};
    const int sides[3] = {sideOf(p0), sideOf(p1), sideOf(p2)};
    *edgeA = NoEdge;
    *edgeB = NoEdge;
    if (corner)
        *corner = -1;

    // With no sign change the triangle does not cross the plane. Zero, one or three vertices in
    // the plane return the side at once, and a triangle lying entirely in the plane counts as
    // PositiveSide. Only an edge lying in the plane goes on.
    const bool anyPositive = sides[0] > 0 || sides[1] > 0 || sides[2] > 0;
    const bool anyNegative = sides[0] < 0 || sides[1] < 0 || sides[2] < 0;
    if (!anyPositive || !anyNegative) {
        const int outside = anyNegative ? NegativeSide : PositiveSide;
        const int zeros = int(sides[0] == 0) + int(sides[1] == 0) + int(sides[2] == 0);
        if (zeros != 2)
            return outside;
        // The edge whose ends are the two zero vertices.
        for (int e = 0; e < 3; ++e) {
            // With exactly two zero vertices, exactly one edge has both ends at zero.
            if (sides[e] == 0 && sides[(e + 1) % 3] == 0)
                *edgeA = e;
        }
        if (!overlapsExtent(p[*edgeA], p[(*edgeA + 1) % 3]))
            return outside;
        *side = outside;
        return anyNegative ? OnPlaneNegative : OnPlanePositive;
    }

    // Both signs are present, so at most one vertex can have side 0, and it becomes the corner.
    for (int k = 0; k < 3; ++k) {
        if (sides[k] == 0) {
            if (corner)
                *corner = k;
            return classifyCorner(p, sides, k, edgeA, x1, edgeB, x2, side);
        }
    }

    // The lone vertex, alone on its side, and the crossings of its two edges,
    // the edge ending there first.
    const int lone = sides[0] == sides[1] ? 2 : sides[1] == sides[2] ? 0 : 1;
    const int into = (lone + 2) % 3;
    Point3D a = crossingOnEdge(into, p);
    Point3D b = crossingOnEdge(lone, p);
    const double ua = along(a);
    const double ub = along(b);
    // The segment lies wholly inside the triangle when both its ends fall strictly on the chord
    // between the two crossings.
    const bool startInside = strictlyOnChord(ua, isAtStart(a), ub, isAtStart(b), 0.0);
    const bool endInside = strictlyOnChord(ua, isAtEnd(a), ub, isAtEnd(b), length());

    if (startInside && endInside) {
        int first = into;
        int second = lone;
        // After this, x1 is the crossing nearer the start. A tie swaps.
        if (a.distance2D(m_start.x, m_start.y) >= a.distance2D(m_end.x, m_end.y)) {
            std::swap(a, b);
            std::swap(first, second);
        }
        *edgeA = first;
        *edgeB = second;
        *x1 = a;
        *x2 = b;
        *side = sides[lone];
        return SegmentInside;
    }

    // The two crossings in the order the section generator expects: lone P2 edges 1, 2;
    // lone P0 edges 0, 2; lone P1 edges 1, 0.
    int firstEdge = lone == 0 ? 0 : 1;
    int secondEdge = lone == 1 ? 0 : 2;
    const Point3D &first = firstEdge == into ? a : b;
    const Point3D &second = firstEdge == into ? b : a;
    const bool firstWithin = liesWithin(first);
    const bool secondWithin = liesWithin(second);
    if (firstWithin && secondWithin) {
        *edgeA = firstEdge;
        *edgeB = secondEdge;
        *x1 = first;
        *x2 = second;
        *side = sides[lone];
        return Crossing;
    }
    // Neither crossing lies on the segment, and the segment is not inside the chord, so the
    // plane's cut misses it.
    if (!firstWithin && !secondWithin)
        return PassesBy;

    *edgeA = firstWithin ? firstEdge : secondEdge;
    *x1 = firstWithin ? first : second;
    *side = sides[*edgeA];
    // One crossing counts and the segment ends inside the triangle. edgeB becomes a marker for
    // that end rather than an edge index, and x2 is taken from lifted at that end point.
    if (startInside) {
        *edgeB = StartPointEdge;
        *x2 = lifted(m_start, p0, p1, p2);
        return StartInside;
    }
    if (endInside) {
        *edgeB = EndPointEdge;
        *x2 = lifted(m_end, p0, p1, p2);
        return EndInside;
    }
    // Reached when one crossing counts but neither segment end lies strictly inside the chord.
    return Undecided;
}

// The plane crosses the triangle from the corner in it to the crossing X on
// the opposite edge. Edge A is that edge with X1 = X when X counts, X2 the
// corner; side is that of the vertex after the corner.
int CuttingPlane::classifyCorner(const Point3D *p, const int *sides, int corner, int *edgeA,
                                 Point3D *x1, int *edgeB, Point3D *x2, int *side) const
{
    // This is the edge that does not touch the corner: corner 0 gives edge 1 (p1–p2).
    const int opposite = (corner + 1) % 3;
    const Point3D &v = p[corner];
    const Point3D x = crossingOnEdge(opposite, p);
    const double uv = along(v);
    const double ux = along(x);
    const bool startInside = strictlyOnChord(uv, isAtStart(v), ux, isAtStart(x), 0.0);
    const bool endInside = strictlyOnChord(uv, isAtEnd(v), ux, isAtEnd(x), length());
    const bool cornerWithin = liesWithin(v);
    const bool crossingWithin = liesWithin(x);
    *side = sides[opposite];
    *x2 = v;
    // CornerCrossing is preferred whenever both ends of the chord lie on the segment.
    // SegmentInside only covers the segment lying strictly inside the chord.
    if ((cornerWithin && crossingWithin) || (startInside && endInside)) {
        *edgeA = opposite;
        *x1 = x;
        return cornerWithin && crossingWithin ? CornerCrossing : SegmentInside;
    }
    if (!cornerWithin && !crossingWithin)
        return PassesBy;
    // From the end of the chord that counts to the segment's end inside.
    if (crossingWithin)
        *edgeA = opposite;
    *x1 = crossingWithin ? x : v;
    if (startInside || endInside) {
        *edgeB = startInside ? StartPointEdge : EndPointEdge;
        *x2 = lifted(startInside ? m_start : m_end, p[0], p[1], p[2]);
        return startInside ? StartInside : EndInside;
    }
    return Undecided;
}

bool CuttingPlane::endPointInTriangle(const Point3D &p0, const Point3D &p1, const Point3D &p2,
                                      Point3D *x) const
{
    // Only the end point is tested. It must lie strictly inside, so a point on an edge or at a
    // vertex gives false.
    if (!isStrictlyInside(m_end, p0, p1, p2))
        return false;
    *x = lifted(m_end, p0, p1, p2);
    return true;
}

// On the segment itself: a point of its line beyond either end lies on one
// side of the section, not on it.
bool CuttingPlane::isOnLine(double x, double y) const
{
    // For start (0,0) and end (10,5) the segment runs along x, and x = 4 expects y = 2.
    const double dx = m_end.x - m_start.x;
    const double dy = m_end.y - m_start.y;
    if (!isWithinExtent(Point3D(x, y, 0.0)))
        return false;
    // Along the longer extent, so that the slope stays at most 1.
    if (m_alongX)
        return sameValue(y, m_start.y + (x - m_start.x) / dx * dy);
    return sameValue(x, m_start.x + (y - m_start.y) / dy * dx);
}

bool CuttingPlane::crossesBox(const BoundingBox &box) const
{
    // Box edges count only on a plain SegmentCrosses. Crossings at the segment's ends or beyond
    // them are not counted here.
    if (box.containsXY(m_start.x, m_start.y) || box.containsXY(m_end.x, m_end.y))
        return true;
    BoxEdge edges[4];
    boxEdges(box, edges);
    for (const BoxEdge &edge : edges) {
        if (intersectSegment(edge.from, edge.to, nullptr, nullptr) == SegmentCrosses)
            return true;
    }
    return false;
}

std::unique_ptr<CuttingPlane> CuttingPlane::extendStart(const BoundingBox &box) const
{
    // The new segment runs from a point far beyond the start back to the start. Its start then
    // moves to the first box edge it crosses, in boxEdges order. Copying this plane's equation at
    // the end keeps the extension on exactly the same plane, with the same normal and side signs,
    // despite rounding in its own endpoints.
    const double dx = m_start.x - m_end.x;
    const double dy = m_start.y - m_end.y;
    const double k = reachBeyond(box, dx, dy);
    auto plane = std::make_unique<CuttingPlane>(m_start.x + k * dx, m_start.y + k * dy,
                                                m_start.x, m_start.y, true);
    BoxEdge edges[4];
    boxEdges(box, edges);
    for (const BoxEdge &edge : edges) {
        QPointF crossing;
        if (plane->intersectSegment(edge.from, edge.to, &crossing, nullptr) == SegmentCrosses) {
            plane->setStart(crossing.x(), crossing.y());
            break;
        }
    }
    plane->updateEquation();
    plane->takeEquationFrom(*this);
    return plane;
}

std::unique_ptr<CuttingPlane> CuttingPlane::extendEnd(const BoundingBox &box) const
{
    // This mirrors extendStart: it runs from the end outward, and its end moves to the first box
    // edge crossed.
    const double dx = m_end.x - m_start.x;
    const double dy = m_end.y - m_start.y;
    const double k = reachBeyond(box, dx, dy);
    auto plane = std::make_unique<CuttingPlane>(m_end.x, m_end.y, m_end.x + k * dx,
                                                m_end.y + k * dy, true);
    BoxEdge edges[4];
    boxEdges(box, edges);
    for (const BoxEdge &edge : edges) {
        QPointF crossing;
        if (plane->intersectSegment(edge.from, edge.to, &crossing, nullptr) == SegmentCrosses) {
            plane->setEnd(crossing.x(), crossing.y());
            break;
        }
    }
    plane->updateEquation();
    plane->takeEquationFrom(*this);
    return plane;
}

void CuttingPlane::takeEquationFrom(const CuttingPlane &other)
{
    // Only the equation, normal and validity are copied. The endpoints, extents, anchors and
    // generators stay this plane's own.
    m_a = other.m_a;
    m_b = other.m_b;
    m_c = other.m_c;
    m_d = other.m_d;
    std::copy(other.m_normal, other.m_normal + 3, m_normal);
    m_valid = other.m_valid;
}

QPointF CuttingPlane::unfold(double x, double y, double z) const
{
    // A level plane (a = 0) maps straight to (x, z).
    if (m_a == 0.0)
        return QPointF(x, z);
    // Since -a/b equals dy/dx, e is the angle of the segment's line. The horizontal coordinate is
    // start.x plus the signed distance along that line. For start (0,0) and end (3,4), cos e = 0.6
    // and sin e = 0.8, so the point (3,4) maps to 0 + 1.8 + 3.2 = 5.
    const double e = m_b == 0.0 ? M_PI / 2.0 : std::atan(-m_a / m_b);
    if (e == 0.0)
        return QPointF(x, z);
    return QPointF(m_start.x + std::cos(e) * (x - m_start.x) + std::sin(e) * (y - m_start.y), z);
}

// Only generators of groups with dimension 2 are scanned. When none yields a node, the result is
// false and the outputs are left at the extreme starting values.
bool CuttingPlane::valueRange(double *lowest, double *highest) const
{
    *lowest = std::numeric_limits<double>::max();
    *highest = std::numeric_limits<double>::lowest();
    bool seen = false;
    for (auto it = m_generators.cbegin(); it != m_generators.cend(); ++it) {
        if (it.key()->dimension() != 2)
            continue;
        for (const GraphNode *node : it.value()->connectedStartNodes()) {
            *lowest = std::min(*lowest, node->position().z);
            *highest = std::max(*highest, node->position().z);
            seen = true;
        }
    }
    return seen;
}

void CuttingPlane::createCrossSectionGenerator(ElementGroup *group, const CuttingPlane *previous,
                                               const CuttingPlane *first)
{
    // A group without a generator leaves this plane unchanged. The first plane's generator is
    // passed only when a previous generator exists.
    std::unique_ptr<CrossSectionGenerator> generator(group->createCrossSectionGenerator());
    if (!generator)
        return;
    CrossSectionGenerator *previousGenerator = previous ? previous->generator(group) : nullptr;
    CrossSectionGenerator *firstGenerator =
        previousGenerator && first ? first->generator(group) : nullptr;
    // Generation runs before insertion, so a generator this plane already holds for the group is
    // still stored while the new one runs.
    generator->generate(this, previousGenerator, firstGenerator);
    // A group cut again by the same plane replaces its earlier generator.
    delete m_generators.take(group);
    m_generators.insert(group, generator.release());
}

void CuttingPlane::clearGenerators()
{
    // Deletes every owned generator before the hash is emptied, so no pointer remains to freed
    // memory.
    qDeleteAll(m_generators);
    m_generators.clear();
}
