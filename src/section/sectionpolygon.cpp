#include "sectionpolygon.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

double orient(const QPointF &a, const QPointF &b, const QPointF &c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

// r in the counter-clockwise triangle a, b, c or on its edges.
bool insideOrOn(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &r)
{
    return orient(a, b, r) >= 0.0 && orient(b, c, r) >= 0.0 && orient(c, a, r) >= 0.0;
}

// Whether the direction from v to m opens into the counter-clockwise
// polygon's inside at v, between p before it and q after it.
bool inCone(const QPointF &p, const QPointF &v, const QPointF &q, const QPointF &m)
{
    if (orient(p, v, q) >= 0.0)
        return orient(p, v, m) > 0.0 && orient(v, q, m) > 0.0;
    return orient(p, v, m) > 0.0 || orient(v, q, m) > 0.0;
}

} // namespace

SectionPolygon::Ring SectionPolygon::ring(const QVector<QPointF> &points, const QVector<int> &ids,
                                          bool counterClockwise)
{
    Ring result;
    double twiceArea = 0.0;
    for (int i = 0; i < points.size(); ++i) {
        result.push_back({points[i], ids.value(i, -1)});
        const QPointF &next = points[(i + 1) % points.size()];
        twiceArea += points[i].x() * next.y() - next.x() * points[i].y();
    }
    if ((twiceArea > 0.0) != counterClockwise)
        std::reverse(result.begin(), result.end());
    return result;
}

void SectionPolygon::setOutline(const QVector<QPointF> &points, const QVector<int> &ids)
{
    m_outline = ring(points, ids, true);
}

void SectionPolygon::addHole(const QVector<QPointF> &points, const QVector<int> &ids)
{
    if (points.size() >= 3)
        m_holes.push_back(ring(points, ids, false));
}

// The vertex of the polygon that the hole's rightmost point m sees: the end
// of the nearest edge to the right of m, unless a vertex inside the triangle
// between m, the edge and that end hides it; then the one of those seen at
// the smallest angle from the ray to the right.
int SectionPolygon::bridgeVertex(const Ring &polygon, const QPointF &m)
{
    const size_t n = polygon.size();
    double nearest = std::numeric_limits<double>::infinity();
    size_t edge = n;
    for (size_t i = 0; i < n; ++i) {
        const QPointF &a = polygon[i].p;
        const QPointF &b = polygon[(i + 1) % n].p;
        if (a.y() == b.y() || m.y() < std::min(a.y(), b.y()) || m.y() > std::max(a.y(), b.y()))
            continue;
        const double x = a.x() + (m.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        if (x >= m.x() && x < nearest) {
            nearest = x;
            edge = i;
        }
    }
    QPointF target;
    if (edge == n) {
        // No edge to the right: the hole is not inside. The nearest vertex.
        double best = std::numeric_limits<double>::infinity();
        for (const Vertex &v : polygon) {
            const double d = std::hypot(v.p.x() - m.x(), v.p.y() - m.y());
            if (d < best) {
                best = d;
                target = v.p;
            }
        }
    } else {
        const QPointF hit(nearest, m.y());
        const QPointF &a = polygon[edge].p;
        const QPointF &b = polygon[(edge + 1) % n].p;
        target = hit == a ? a : hit == b ? b : a.x() > b.x() ? a : b;
        if (target != hit) {
            const bool turn = orient(m, hit, target) > 0.0;
            const QPointF &second = turn ? hit : target;
            const QPointF &third = turn ? target : hit;
            double bestSlope = std::numeric_limits<double>::infinity();
            double bestDistance = std::numeric_limits<double>::infinity();
            QPointF hidden = target;
            for (const Vertex &v : polygon) {
                if (v.p == target || v.p.x() <= m.x() || !insideOrOn(m, second, third, v.p))
                    continue;
                const double slope = std::fabs(v.p.y() - m.y()) / (v.p.x() - m.x());
                const double distance = std::hypot(v.p.x() - m.x(), v.p.y() - m.y());
                if (slope < bestSlope || (slope == bestSlope && distance < bestDistance)) {
                    bestSlope = slope;
                    bestDistance = distance;
                    hidden = v.p;
                }
            }
            target = hidden;
        }
    }
    // A vertex an earlier bridge doubled is taken where its angle opens towards m.
    int first = -1;
    for (size_t i = 0; i < n; ++i) {
        if (polygon[i].p != target)
            continue;
        if (first < 0)
            first = int(i);
        if (inCone(polygon[(i + n - 1) % n].p, target, polygon[(i + 1) % n].p, m))
            return int(i);
    }
    return std::max(first, 0);
}

// polygon: ... b, m, the hole round to m again, b, ...
void SectionPolygon::bridge(Ring *polygon, const Ring &hole)
{
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i) {
        if (hole[i].p.x() > hole[m].p.x())
            m = i;
    }
    const size_t b = size_t(bridgeVertex(*polygon, hole[m].p));
    Ring merged(polygon->begin(), polygon->begin() + long(b) + 1);
    for (size_t k = 0; k <= hole.size(); ++k)
        merged.push_back(hole[(m + k) % hole.size()]);
    merged.insert(merged.end(), polygon->begin() + long(b), polygon->end());
    polygon->swap(merged);
}

bool SectionPolygon::isEar(const Ring &polygon, const std::vector<int> &order, size_t at)
{
    const size_t n = order.size();
    const size_t before = (at + n - 1) % n;
    const size_t after = (at + 1) % n;
    const QPointF &p = polygon[size_t(order[before])].p;
    const QPointF &v = polygon[size_t(order[at])].p;
    const QPointF &q = polygon[size_t(order[after])].p;
    if (orient(p, v, q) <= 0.0)
        return false;
    for (size_t k = 0; k < n; ++k) {
        if (k == before || k == at || k == after)
            continue;
        const QPointF &r = polygon[size_t(order[k])].p;
        // The bridges double their ends: a copy of a corner does not hide it.
        if (r == p || r == v || r == q)
            continue;
        if (insideOrOn(p, v, q, r))
            return false;
    }
    return true;
}

QVector<SectionPolygon::Triangle> SectionPolygon::triangulate() const
{
    Ring polygon = m_outline;
    std::vector<Ring> holes = m_holes;
    const auto rightmost = [](const Ring &r) {
        double x = -std::numeric_limits<double>::infinity();
        for (const Vertex &v : r)
            x = std::max(x, v.p.x());
        return x;
    };
    // From the right, so that each bridge sees only the outline and the holes already joined.
    std::stable_sort(holes.begin(), holes.end(),
                     [&](const Ring &a, const Ring &b) { return rightmost(a) > rightmost(b); });
    for (const Ring &hole : holes)
        bridge(&polygon, hole);

    QVector<Triangle> triangles;
    std::vector<int> order(polygon.size());
    std::iota(order.begin(), order.end(), 0);
    size_t at = 0;
    size_t misses = 0;
    while (order.size() > 3) {
        if (misses >= order.size()) {
            // No ear left: a vertex where the outline does not turn (a bridge's
            // turning point, a straight run) goes without a triangle.
            const size_t n = order.size();
            size_t flat = n;
            for (size_t k = 0; k < n && flat == n; ++k) {
                if (orient(polygon[size_t(order[(k + n - 1) % n])].p, polygon[size_t(order[k])].p,
                           polygon[size_t(order[(k + 1) % n])].p)
                    == 0.0)
                    flat = k;
            }
            if (flat == n) {
                qDebug("Fueee..e...");
                return triangles;
            }
            order.erase(order.begin() + long(flat));
            misses = 0;
            continue;
        }
        at %= order.size();
        if (!isEar(polygon, order, at)) {
            ++at;
            ++misses;
            continue;
        }
        const size_t n = order.size();
        triangles.push_back({polygon[size_t(order[(at + n - 1) % n])].id, polygon[size_t(order[at])].id,
                             polygon[size_t(order[(at + 1) % n])].id});
        order.erase(order.begin() + long(at));
        at = at == 0 ? 0 : at - 1;
        misses = 0;
    }
    if (order.size() == 3
        && orient(polygon[size_t(order[0])].p, polygon[size_t(order[1])].p, polygon[size_t(order[2])].p) > 0.0)
        triangles.push_back({polygon[size_t(order[0])].id, polygon[size_t(order[1])].id, polygon[size_t(order[2])].id});
    return triangles;
}
