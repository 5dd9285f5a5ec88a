#include "dividingline.h"

#include "crosssectiongenerator2d.h"
#include "dxfoutput.h"
#include "elementlayer.h"
#include "graphedge.h"
#include "graphnode.h"

#include <QDebug>
#include <QHash>
#include <QPolygonF>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Ten times the box's width and depth on each side in plan.
BoundingBox tenfoldSurroundings(const BoundingBox &box)
{
    BoundingBox grown = box;
    grown.grow(10.0 * (box.xmax - box.xmin), 10.0 * (box.ymax - box.ymin), 0.0);
    return grown;
}

int bandClass(double value, double low, double high)
{
    if (value >= high)
        return 1;
    if (value <= low)
        return -1;
    return 0;
}

// The part of the segment in the box's closed plan rectangle, as parameters from 0 at
// its start to 1 at its end; false when it misses the rectangle.
bool clipToBox(const CuttingPlane &plane, const BoundingBox &box, double *from, double *to)
{
    const Point3D &a = plane.start();
    const double dx = plane.end().x - a.x;
    const double dy = plane.end().y - a.y;
    *from = 0.0;
    *to = 1.0;
    // Clips the segment's parameter range to one side of the rectangle.
    const auto clip = [from, to](double towards, double room) {
        if (towards == 0.0)
            return room >= 0.0;
        const double at = room / towards;
        if (towards < 0.0)
            *from = std::max(*from, at);
        else
            *to = std::min(*to, at);
        return *from <= *to;
    };
    return clip(-dx, a.x - box.xmin) && clip(dx, box.xmax - a.x) && clip(-dy, a.y - box.ymin)
        && clip(dy, box.ymax - a.y);
}

bool meetsBox(const CuttingPlane &plane, const BoundingBox &box)
{
    double from = 0.0;
    double to = 1.0;
    return clipToBox(plane, box, &from, &to);
}

// Whether the segment runs through the inside of the box's plan rectangle,
// more than touching its edges or corners; a box flat in plan has no inside
// and is met anywhere.
bool runsThrough(const CuttingPlane &plane, const BoundingBox &box)
{
    const Point3D &a = plane.start();
    const double dx = plane.end().x - a.x;
    const double dy = plane.end().y - a.y;
    double from = 0.0;
    double to = 1.0;
    if (!clipToBox(plane, box, &from, &to))
        return false;
    if (box.xmax <= box.xmin || box.ymax <= box.ymin)
        return true;
    if (to - from <= 1e-12)
        return false;
    // The part in the closed rectangle lies along an edge when its middle does.
    const double middle = (from + to) / 2.0;
    return box.containsXY(a.x + middle * dx, a.y + middle * dy);
}

QPointF planPoint(const Point3D &p)
{
    return QPointF(p.x, p.y);
}

double turn(const QPointF &o, const QPointF &a, const QPointF &b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Whether the two segments cross where neither ends.
bool segmentsCross(const CuttingPlane &a, const CuttingPlane &b)
{
    const QPointF p = planPoint(a.start()), q = planPoint(a.end());
    const QPointF r = planPoint(b.start()), t = planPoint(b.end());
    const double d1 = turn(p, q, r), d2 = turn(p, q, t), d3 = turn(r, t, p), d4 = turn(r, t, q);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether the two segments meet, touching included.
bool segmentsMeet(const CuttingPlane &a, const CuttingPlane &b)
{
    if (segmentsCross(a, b))
        return true;
    const auto touches = [](const CuttingPlane &segment, const Point3D &point) {
        const QPointF from = planPoint(segment.start()), to = planPoint(segment.end());
        const QPointF x = planPoint(point);
        return turn(from, to, x) == 0.0 && std::min(from.x(), to.x()) <= x.x()
            && x.x() <= std::max(from.x(), to.x()) && std::min(from.y(), to.y()) <= x.y()
            && x.y() <= std::max(from.y(), to.y());
    };
    return touches(a, b.start()) || touches(a, b.end()) || touches(b, a.start())
        || touches(b, a.end());
}

// Where a point on the box's edge lies along it, counter-clockwise from the corner
// (xmin, ymin): 0 to 1 the bottom edge, 1 to 2 the right, 2 to 3 the top, 3 to 4 the
// left; -1 off the edge.
double edgePosition(const BoundingBox &box, const QPointF &p)
{
    const double width = box.xmax - box.xmin;
    const double depth = box.ymax - box.ymin;
    const double tolerance = 1e-9 * (width + depth);
    if (!box.containsXYClosed(p.x(), p.y()) || width <= 0.0 || depth <= 0.0)
        return -1.0;
    if (std::fabs(p.y() - box.ymin) <= tolerance)
        return (p.x() - box.xmin) / width;
    if (std::fabs(p.x() - box.xmax) <= tolerance)
        return 1.0 + (p.y() - box.ymin) / depth;
    if (std::fabs(p.y() - box.ymax) <= tolerance)
        return 2.0 + (box.xmax - p.x()) / width;
    if (std::fabs(p.x() - box.xmin) <= tolerance)
        return 3.0 + (box.ymax - p.y()) / depth;
    return -1.0;
}

// The box's edge from one point on it to another, corners in between, one way round.
QPolygonF alongEdge(const BoundingBox &box, const QPointF &from, const QPointF &to,
                    bool counterClockwise)
{
    const QPointF corners[4] = {{box.xmin, box.ymin}, {box.xmax, box.ymin}, {box.xmax, box.ymax},
                                {box.xmin, box.ymax}};
    const double a = edgePosition(box, from);
    const double b = edgePosition(box, to);
    QPolygonF path;
    path << from;
    if (counterClockwise) {
        const double span = b > a ? b - a : b - a + 4.0;
        for (int k = int(std::floor(a)) + 1; k < a + span; ++k)
            path << corners[k % 4];
    } else {
        const double span = a > b ? a - b : a - b + 4.0;
        for (int k = int(std::ceil(a)) - 1; k > a - span; --k)
            path << corners[(k + 4) % 4];
    }
    path << to;
    return path;
}

bool areParallel(const CuttingPlane &a, const CuttingPlane &b)
{
    const double ax = a.end().x - a.start().x;
    const double ay = a.end().y - a.start().y;
    const double bx = b.end().x - b.start().x;
    const double by = b.end().y - b.start().y;
    return std::fabs(ax * by - ay * bx) <= 1e-9 * a.length() * b.length();
}

} // namespace

DividingLine::DividingLine(const BoundingBox &modelBox) : m_modelBox(modelBox) {}

DividingLine::~DividingLine() = default;

void DividingLine::setPoints(const QList<QPointF> &points)
{
    clear();
    if (points.size() < 2)
        return;
    m_points = points;
    QPointF previous = points.first();
    for (int i = 1; i < points.size(); ++i) {
        auto plane = std::make_unique<CuttingPlane>(previous.x(), previous.y(), points[i].x(),
                                                    points[i].y(), false);
        if (!plane->isValid())
            continue;
        m_planes.push_back(std::move(plane));
        previous = points[i];
    }
    if (m_planes.empty())
        return;
    extendToBoundary();
    updateBoundary();
    orientNormals();
}

void DividingLine::clear()
{
    m_planes.clear();
    m_lineBox = BoundingBox();
    m_points.clear();
    m_offset = 0.0;
}

bool DividingLine::isValid() const
{
    return !m_planes.empty()
        && std::all_of(m_planes.begin(), m_planes.end(),
                       [](const std::unique_ptr<CuttingPlane> &plane) { return plane->isValid(); });
}

// A plane of no length would make the whole line invalid; where the walk
// meets a corner it has already reached, the plane is left out.
void DividingLine::appendPlane(double startX, double startY, double endX, double endY)
{
    if (startX == endX && startY == endY)
        return;
    m_planes.push_back(std::make_unique<CuttingPlane>(startX, startY, endX, endY, true));
}

void DividingLine::extendToBoundary()
{
    if (m_planes.empty())
        return;
    const Point3D &firstStart = m_planes.front()->start();
    const Point3D &lastEnd = m_planes.back()->end();
    if (std::fabs(firstStart.x - lastEnd.x) <= 1e-12 && std::fabs(firstStart.y - lastEnd.y) <= 1e-12) {
        qDebug("Divided Line is closed loop (Start point is same as the end point.).");
        return;
    }
    // A model the line passes by lies wholly on one side of the extended
    // line: it takes the side that region has in a model the line crosses
    // from end to end. Closed over the model's own box, a line may enclose
    // nothing (a straight one) or leave out the part of that region beyond
    // its closure.
    if (passesModelBy() && !modelClosureKeepsSide()) {
        closeAroundLineAndModel();
        return;
    }
    if (closeAround(m_modelBox, false))
        return;
    // A straight line through the model whose way back along itself only
    // meets the model's box at corners.
    closeAround(lineAndModelBox(), true);
}

// Whether the line neither ends in the model's box nor runs through it.
bool DividingLine::passesModelBy() const
{
    const Point3D &firstStart = m_planes.front()->start();
    const Point3D &lastEnd = m_planes.back()->end();
    return !m_modelBox.containsXYClosed(firstStart.x, firstStart.y)
        && !m_modelBox.containsXYClosed(lastEnd.x, lastEnd.y) && !runsThroughModel();
}

bool DividingLine::runsThroughModel() const
{
    return std::any_of(m_planes.begin(), m_planes.end(),
                       [this](const std::unique_ptr<CuttingPlane> &plane) {
                           return runsThrough(*plane, m_modelBox);
                       });
}

// Closed as a model the line crosses from end to end would have it: round a
// box holding the line and the model.
void DividingLine::closeAroundLineAndModel()
{
    const BoundingBox box = lineAndModelBox();
    if (!closeAround(box, false))
        closeAround(box, true);
}

// Tries both closures on copies of the user's planes: the one over the
// model's own box is kept where it gives the model the side the one round the
// line and the model gives it, and neither runs through the model. Neither
// meets the model's inside then, so its centre tells the side of all of it.
bool DividingLine::modelClosureKeepsSide() const
{
    DividingLine overModel(m_modelBox);
    DividingLine aroundBoth(m_modelBox);
    for (const auto &plane : m_planes) {
        for (DividingLine *trial : {&overModel, &aroundBoth}) {
            trial->m_planes.push_back(std::make_unique<CuttingPlane>(
                plane->start().x, plane->start().y, plane->end().x, plane->end().y, false));
        }
    }
    if (!overModel.closeAround(m_modelBox, false))
        return false;
    aroundBoth.closeAroundLineAndModel();
    if (overModel.runsThroughModel() || aroundBoth.runsThroughModel())
        return false;
    const double x = (m_modelBox.xmin + m_modelBox.xmax) / 2.0;
    const double y = (m_modelBox.ymin + m_modelBox.ymax) / 2.0;
    return overModel.encloses(x, y) == aroundBoth.encloses(x, y);
}

// Even-odd test of a point off the polygon's edges. A plane counts when its
// ends lie on either side of the level through the point, an end at that
// level counting as below: a vertex the level ray passes through counts once
// where the polygon crosses the level there and not at all, or twice, where
// it only touches it.
bool DividingLine::encloses(double x, double y) const
{
    bool inside = false;
    for (const auto &plane : m_planes) {
        const Point3D &a = plane->start();
        const Point3D &b = plane->end();
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// Extends the line to the surroundings of the box and closes it. False, with
// the extensions taken back, when the direct closure would enclose nothing;
// walk: round the box in any case.
bool DividingLine::closeAround(const BoundingBox &model, bool walk)
{
    const BoundingBox grown = surroundingsHoldingLine(model);
    // An end leg is prolonged where it ends in the box or where its prolongation runs
    // into it: the box is then parted as the line prolonged without end parts the plan.
    std::unique_ptr<CuttingPlane> start = m_planes.front()->extendStart(grown);
    std::unique_ptr<CuttingPlane> end = m_planes.back()->extendEnd(grown);
    const bool prolongStart = model.containsXYClosed(start->end().x, start->end().y)
        || runsThrough(*start, model);
    const bool prolongEnd = model.containsXYClosed(end->start().x, end->start().y)
        || runsThrough(*end, model);
    if (prolongStart)
        m_planes.insert(m_planes.begin(), std::move(start));
    if (prolongEnd)
        m_planes.push_back(std::move(end));

    if (closeAtSelfCrossing())
        return true;

    const Point3D s = m_planes.front()->start();
    const Point3D e = m_planes.back()->end();
    auto closure = std::make_unique<CuttingPlane>(e.x, e.y, s.x, s.y, true);
    if (!walk && !closure->crossesBox(model)) {
        if (!enclosesArea()) {
            m_planes.erase(std::remove_if(m_planes.begin(), m_planes.end(),
                                          [](const std::unique_ptr<CuttingPlane> &plane) {
                                              return plane->isExtension();
                                          }),
                           m_planes.end());
            return false;
        }
        const size_t closureStart = m_planes.size();
        m_planes.push_back(std::move(closure));
        qDebug("Divided Line is closed loop using direct ends connection.");
        keepClosureOffTheLine(model, grown, closureStart);
        return true;
    }
    const size_t closureStart = m_planes.size();
    walkAroundModel(model, grown);
    keepClosureOffTheLine(model, grown, closureStart);
    return true;
}

bool DividingLine::closureCrossesLine(size_t closureStart) const
{
    for (size_t c = closureStart; c < m_planes.size(); ++c) {
        for (size_t i = 0; i < closureStart; ++i) {
            if (segmentsCross(*m_planes[c], *m_planes[i]))
                return true;
        }
    }
    return false;
}

// The prolongation that takes a free end of the line to the surroundings' edge without
// meeting the model or the line; none where the end is on the edge already. False where
// no such prolongation exists.
bool DividingLine::clearProlongation(bool atStart, const BoundingBox &model,
                                     const BoundingBox &grown, size_t closureStart,
                                     std::unique_ptr<CuttingPlane> *prolongation) const
{
    const CuttingPlane &leg = atStart ? *m_planes.front() : *m_planes[closureStart - 1];
    if (edgePosition(grown, planPoint(atStart ? leg.start() : leg.end())) >= 0.0)
        return true;
    std::unique_ptr<CuttingPlane> way = atStart ? leg.extendStart(grown) : leg.extendEnd(grown);
    if (edgePosition(grown, planPoint(atStart ? way->start() : way->end())) < 0.0
        || meetsBox(*way, model))
        return false;
    for (size_t i = 0; i < closureStart; ++i) {
        if (m_planes[i].get() != &leg && segmentsMeet(*way, *m_planes[i]))
            return false;
    }
    *prolongation = std::move(way);
    return true;
}

// A closure that crosses the line is taken round the surroundings' edge instead, with
// the free ends prolonged to it, so that the line never crosses itself; of the two
// ways round, the one that leaves the model on the side the closure gave it.
void DividingLine::keepClosureOffTheLine(const BoundingBox &model, const BoundingBox &grown,
                                         size_t closureStart)
{
    if (!closureCrossesLine(closureStart))
        return;
    std::unique_ptr<CuttingPlane> start;
    std::unique_ptr<CuttingPlane> end;
    if (!clearProlongation(true, model, grown, closureStart, &start)
        || !clearProlongation(false, model, grown, closureStart, &end)
        || (start && end && segmentsMeet(*start, *end)))
        return;

    QPolygonF closure;
    closure << planPoint(m_planes[closureStart]->start());
    for (size_t c = closureStart; c < m_planes.size(); ++c)
        closure << planPoint(m_planes[c]->end());
    const QPointF from = end ? planPoint(end->end()) : closure.first();
    const QPointF to = start ? planPoint(start->start()) : closure.last();
    const QPointF centre((model.xmin + model.xmax) / 2.0, (model.ymin + model.ymax) / 2.0);
    QPolygonF way = alongEdge(grown, from, to, true);
    // The way round and the closure back enclose the model when they leave it on
    // different sides.
    QPolygonF loop = way;
    for (int k = closure.size() - 1; k >= 0; --k)
        loop << closure[k];
    if (loop.containsPoint(centre, Qt::OddEvenFill))
        way = alongEdge(grown, from, to, false);

    m_planes.erase(m_planes.begin() + long(closureStart), m_planes.end());
    if (end)
        m_planes.push_back(std::move(end));
    for (int k = 0; k + 1 < way.size(); ++k)
        appendPlane(way[k].x(), way[k].y(), way[k + 1].x(), way[k + 1].y());
    if (start)
        m_planes.insert(m_planes.begin(), std::move(start));
    qDebug("Divided Line is closed round the edge of its surroundings.");
}

// The tenfold surroundings of the box, grown to hold the whole line where it reaches
// further, so that every prolongation ends on their edge.
BoundingBox DividingLine::surroundingsHoldingLine(const BoundingBox &model) const
{
    BoundingBox grown = tenfoldSurroundings(model);
    for (const auto &plane : m_planes) {
        if (!grown.containsXYClosed(plane->start().x, plane->start().y)
            || !grown.containsXYClosed(plane->end().x, plane->end().y))
            return grown.united(lineAndModelBox());
    }
    return grown;
}

// The model box and the line, with the line inside, off the edges.
BoundingBox DividingLine::lineAndModelBox() const
{
    BoundingBox box = m_modelBox;
    for (const auto &plane : m_planes) {
        box.extend(plane->start().x, plane->start().y, box.isValid() ? box.zmin : 0.0);
        box.extend(plane->end().x, plane->end().y, box.zmin);
    }
    const double margin = 0.01 * std::max(box.xmax - box.xmin, box.ymax - box.ymin);
    box.grow(margin, margin, 0.0);
    return box;
}

// Whether the planes closed by the line from the last end to the first start
// enclose an area: false for a straight line, however many points it has.
bool DividingLine::enclosesArea() const
{
    double twiceArea = 0.0;
    double length = 0.0;
    const Point3D &origin = m_planes.front()->start();
    for (const auto &plane : m_planes) {
        const double ax = plane->start().x - origin.x, ay = plane->start().y - origin.y;
        const double bx = plane->end().x - origin.x, by = plane->end().y - origin.y;
        twiceArea += ax * by - ay * bx;
        length += plane->length();
    }
    return std::fabs(twiceArea) > 1e-9 * length * length;
}

// Cuts the line down to the loop between the first two planes that cross. Planes
// that run the same way never cross: the two prolongations of a straight line lie on
// one line, and the rounding of their distances must not close it into a sliver.
bool DividingLine::closeAtSelfCrossing()
{
    const int count = planeCount();
    if (count <= 2)
        return false;
    for (int i = 0; i < count - 1; ++i) {
        for (int j = i + 2; j < count; ++j) {
            const CuttingPlane &other = *m_planes[size_t(j)];
            if (areParallel(*m_planes[size_t(i)], other))
                continue;
            QPointF crossing;
            const int code = m_planes[size_t(i)]->intersectSegment(
                QPointF(other.start().x, other.start().y), QPointF(other.end().x, other.end().y),
                &crossing, nullptr);
            if (code != CuttingPlane::SegmentCrosses)
                continue;
            m_planes[size_t(i)]->setStart(crossing.x(), crossing.y());
            m_planes[size_t(j)]->setEnd(crossing.x(), crossing.y());
            m_planes.erase(m_planes.begin() + j + 1, m_planes.end());
            m_planes.erase(m_planes.begin(), m_planes.begin() + i);
            qDebug("Divided Line is closed loop.");
            return true;
        }
    }
    return false;
}

void DividingLine::walkAroundModel(const BoundingBox &model, const BoundingBox &grown)
{
    const Point3D s = m_planes.front()->start();
    const Point3D e = m_planes.back()->end();
    const auto inLeftBand = [&model](const Point3D &p) {
        return bandClass(p.x, model.xmin, model.xmax) == -1
            && bandClass(p.y, model.ymin, model.ymax) == 0;
    };

    if (inLeftBand(s)) {
        appendPlane(e.x, e.y, grown.xmax, e.y);
        appendPlane(grown.xmax, e.y, grown.xmax, grown.ymax);
        appendPlane(grown.xmax, grown.ymax, s.x, grown.ymax);
        appendPlane(s.x, grown.ymax, s.x, s.y);
    } else if (inLeftBand(e)) {
        appendPlane(e.x, e.y, e.x, grown.ymax);
        appendPlane(e.x, grown.ymax, grown.xmax, grown.ymax);
        appendPlane(grown.xmax, grown.ymax, grown.xmax, s.y);
        appendPlane(grown.xmax, s.y, s.x, s.y);
    } else {
        appendPlane(e.x, e.y, grown.xmax, e.y);
        appendPlane(grown.xmax, e.y, grown.xmax, s.y);
        appendPlane(grown.xmax, s.y, s.x, s.y);
    }
}

void DividingLine::updateBoundary()
{
    m_lineBox = BoundingBox();
    for (const auto &plane : m_planes)
        m_lineBox.extend(plane->start().x, plane->start().y, 0.0);
    qDebug("Divide Lines line count = %d", planeCount());
    qDebug("Divide Lines Boundary minX = %f, maxX = %f, minY = %f, maxY = %f", m_lineBox.xmin,
           m_lineBox.xmax, m_lineBox.ymin, m_lineBox.ymax);
}

// A normal pointing into the polygon, one unit off its plane's middle, is turned round.
void DividingLine::orientNormals()
{
    for (const auto &plane : m_planes) {
        const Point3D mid = plane->midpoint();
        const Point3D normal = plane->normal();
        if (encloses(mid.x + normal.x, mid.y + normal.y))
            plane->flipNormal();
    }
}

bool DividingLine::contains(double x, double y) const
{
    if (!m_lineBox.containsXYClosed(x, y))
        return false;
    if (isOnLine(x, y))
        return true;
    return encloses(x, y);
}

bool DividingLine::isOnLine(double x, double y) const
{
    return std::any_of(m_planes.begin(), m_planes.end(),
                       [x, y](const std::unique_ptr<CuttingPlane> &plane) {
                           return plane->isOnLine(x, y);
                       });
}

double DividingLine::totalLength() const
{
    double total = 0.0;
    for (const auto &plane : m_planes) {
        if (!plane->isExtension())
            total += plane->length();
    }
    return total;
}

void DividingLine::setOffset(double distance)
{
    const auto first = std::find_if(m_planes.begin(), m_planes.end(),
                                    [](const std::unique_ptr<CuttingPlane> &plane) {
                                        return !plane->isExtension();
                                    });
    if (first == m_planes.end()) {
        m_offset = distance;
        return;
    }
    // Every user segment moves by the first one's vector: the polyline is shifted.
    const QPointF shift = (*first)->offsetVector(distance);
    m_planes.erase(std::remove_if(m_planes.begin(), m_planes.end(),
                                  [](const std::unique_ptr<CuttingPlane> &plane) {
                                      return plane->isExtension();
                                  }),
                   m_planes.end());
    for (const auto &plane : m_planes)
        plane->translate(shift.x(), shift.y());
    extendToBoundary();
    updateBoundary();
    m_offset = distance;
}

void DividingLine::createCrossSectionGenerators(ElementGroup *group)
{
    const int count = planeCount();
    for (int i = 0; i < count; ++i) {
        plane(i)->createCrossSectionGenerator(group, i > 0 ? plane(i - 1) : nullptr,
                                              i == count - 1 ? plane(0) : nullptr);
    }
}

// ---------------------------------------------------------------------------
// DXF output

namespace {

using NodeChain = std::vector<int>;
// A chain while it grows at both ends: what is put before its start is kept
// reversed in head, so both ends grow by appending.
struct GrowingChain
{
    std::vector<int> head;
    std::vector<int> tail;

    explicit GrowingChain(NodeChain &&start) : tail(std::move(start)) {}
    int front() const { return head.empty() ? tail.front() : head.back(); }
    int back() const { return tail.back(); }
    size_t size() const { return head.size() + tail.size(); }
    NodeChain take()
    {
        NodeChain chain(head.rbegin(), head.rend());
        chain.insert(chain.end(), tail.begin(), tail.end());
        return chain;
    }
};

Point3D unfoldedPoint(const CuttingPlane &plane, double running, const Point3D &p, bool rotated,
                      double c, double d)
{
    if (rotated)
        return Point3D(c - p.z, d + p.y, p.x);
    return Point3D(running + std::hypot(p.x - plane.start().x, p.y - plane.start().y), p.z, 0.0);
}

quint64 segmentKey(int a, int b)
{
    return (quint64(quint32(std::min(a, b))) << 32) | quint32(std::max(a, b));
}

template<typename Chain>
bool isClosedChain(const Chain &chain)
{
    return chain.size() >= 4 && chain.front() == chain.back();
}

// Turns the generator's segments into runs of node indices; a segment that does
// not meet the run so far starts a new one.
template<typename IndexOf>
void appendNodeChains(const EdgeChain &edges, IndexOf indexOf, std::vector<NodeChain> *chains)
{
    NodeChain chain;
    for (int i = 0; i < edges.size(); ++i) {
        GraphNode *first = edges[i]->node(0);
        GraphNode *second = edges[i]->node(1);
        if (!first || !second)
            continue;
        if (chain.empty()) {
            if (i + 1 < edges.size() && edges[i]->sharedNode(edges[i + 1]) == first)
                std::swap(first, second);
            chain = {indexOf(first), indexOf(second)};
        } else if (indexOf(first) == chain.back()) {
            chain.push_back(indexOf(second));
        } else if (indexOf(second) == chain.back()) {
            chain.push_back(indexOf(first));
        } else {
            chains->push_back(std::move(chain));
            chain.clear();
            --i;
        }
    }
    if (!chain.empty())
        chains->push_back(std::move(chain));
}

// Takes out every segment in the set; a chain cut in its middle goes on as a new
// chain at the end of the list.
void removeSegments(const QSet<quint64> &removed, std::vector<NodeChain> *chains)
{
    if (removed.isEmpty())
        return;
    for (size_t i = 0; i < chains->size(); ++i) {
        for (size_t k = 0; k + 1 < (*chains)[i].size(); ++k) {
            NodeChain &chain = (*chains)[i];
            if (!removed.contains(segmentKey(chain[k], chain[k + 1])))
                continue;
            if (k == 0) {
                chain.erase(chain.begin());
                k = size_t(-1);
            } else if (k + 2 == chain.size()) {
                chain.pop_back();
            } else {
                NodeChain rest(chain.begin() + long(k) + 1, chain.end());
                chain.erase(chain.begin() + long(k) + 1, chain.end());
                chains->push_back(std::move(rest));
                break;
            }
        }
    }
}

void joinOnto(GrowingChain &chain, const NodeChain &other)
{
    if (other.front() == chain.back())
        chain.tail.insert(chain.tail.end(), other.begin() + 1, other.end());
    else if (other.back() == chain.back())
        chain.tail.insert(chain.tail.end(), other.rbegin() + 1, other.rend());
    else if (other.back() == chain.front())
        chain.head.insert(chain.head.end(), other.rbegin() + 1, other.rend());
    else
        chain.head.insert(chain.head.end(), other.begin() + 1, other.end());
}

// Each chain taken from the front grows by the first later chain that shares an
// end with it until it closes or nothing touches it. The chains at each node are
// listed in list order, so the first one not yet taken is found by moving on.
void joinChains(std::vector<NodeChain> &chains, size_t nodeCount,
                std::vector<NodeChain> *closed, std::vector<NodeChain> *open)
{
    std::vector<size_t> firstListed(nodeCount + 1, 0);
    const auto forEachEnd = [&](size_t i, auto visit) {
        const NodeChain &chain = chains[i];
        if (chain.size() < 2)
            return;
        visit(size_t(chain.front()));
        if (chain.back() != chain.front())
            visit(size_t(chain.back()));
    };
    for (size_t i = 0; i < chains.size(); ++i)
        forEachEnd(i, [&](size_t node) { ++firstListed[node + 1]; });
    for (size_t node = 0; node < nodeCount; ++node)
        firstListed[node + 1] += firstListed[node];
    std::vector<size_t> listed(firstListed[nodeCount]);
    std::vector<size_t> cursor(firstListed.begin(), firstListed.end() - 1);
    for (size_t i = 0; i < chains.size(); ++i)
        forEachEnd(i, [&](size_t node) { listed[cursor[node]++] = i; });
    cursor.assign(firstListed.begin(), firstListed.end() - 1);

    std::vector<bool> taken(chains.size(), false);
    const auto firstAt = [&](int node) {
        size_t &at = cursor[size_t(node)];
        while (at < firstListed[size_t(node) + 1] && taken[listed[at]])
            ++at;
        return at < firstListed[size_t(node) + 1] ? listed[at] : chains.size();
    };
    for (size_t i = 0; i < chains.size(); ++i) {
        if (taken[i] || chains[i].size() < 2)
            continue;
        taken[i] = true;
        // A chain that meets no other goes out as it is, uncopied.
        const bool alone = isClosedChain(chains[i])
                || (firstAt(chains[i].front()) == chains.size()
                    && firstAt(chains[i].back()) == chains.size());
        if (alone) {
            (isClosedChain(chains[i]) ? closed : open)->push_back(std::move(chains[i]));
            continue;
        }
        GrowingChain chain(std::move(chains[i]));
        NodeChain().swap(chains[i]);
        while (!isClosedChain(chain)) {
            const size_t next = std::min(firstAt(chain.front()), firstAt(chain.back()));
            if (next == chains.size())
                break;
            taken[next] = true;
            joinOnto(chain, chains[next]);
            NodeChain().swap(chains[next]);
        }
        (isClosedChain(chain) ? closed : open)->push_back(chain.take());
    }
}

} // namespace

void DividingLine::outputDxf(ElementLayer *layer, const QString &layerName, QTextStream &out,
                             int *handle, int ownerHandle, bool rotated, double c,
                             double d) const
{
    if (!layer || !handle)
        return;
    const QString name = DxfOutput::layerName(layerName);
    if (ElementGroup *lines = layer->group(ElementLayer::LineSlot))
        outputDxfPoints(out, name, handle, ownerHandle, lines, rotated, c, d);
    if (ElementGroup *surfaces = layer->group(ElementLayer::SurfaceSlot))
        outputDxfSections(surfaces, name, out, handle, ownerHandle, rotated, c, d);
}

void DividingLine::outputDxfPoints(QTextStream &out, const QString &layerName, int *handle,
                                   int ownerHandle, ElementGroup *lineGroup, bool rotated,
                                   double c, double d) const
{
    using DxfOutput::fixed;
    using DxfOutput::writePair;
    const QString name = DxfOutput::layerName(layerName);
    double running = 0.0;
    for (const auto &plane : m_planes) {
        if (plane->isExtension())
            continue;
        if (CrossSectionGenerator *generator = plane->generator(lineGroup)) {
            for (const GraphNode *node : generator->createdNodes()) {
                const Point3D p = unfoldedPoint(*plane, running, node->position(), rotated, c, d);
                DxfOutput::writeEntityStart(out, "POINT", ++*handle, ownerHandle, name);
                writePair(out, "100", QStringLiteral("AcDbPoint"));
                writePair(out, " 10", fixed(p.x));
                writePair(out, " 20", fixed(p.y));
                writePair(out, " 30", fixed(p.z));
            }
        }
        // Every user segment moves the distance on, cut or not.
        running += plane->length();
    }
}

void DividingLine::outputDxfSections(ElementGroup *surfaceGroup, const QString &layerName,
                                     QTextStream &out, int *handle, int ownerHandle,
                                     bool rotated, double c, double d) const
{
    std::vector<Point3D> positions;
    QHash<qint64, int> unfoldedOfNode;
    std::vector<NodeChain> chains;
    std::vector<CrossSectionGenerator *> cutPlanes;

    double running = 0.0;
    for (const auto &plane : m_planes) {
        if (plane->isExtension())
            continue;
        auto *generator = static_cast<CrossSectionGenerator2D *>(plane->generator(surfaceGroup));
        if (generator) {
            cutPlanes.push_back(generator);
            // A bend node keeps the place the first plane that met it gave it.
            const auto indexOf = [&](const GraphNode *node) {
                const auto found = unfoldedOfNode.constFind(node->id());
                if (found != unfoldedOfNode.constEnd())
                    return found.value();
                positions.push_back(
                    unfoldedPoint(*plane, running, node->position(), rotated, c, d));
                unfoldedOfNode.insert(node->id(), int(positions.size()) - 1);
                return int(positions.size()) - 1;
            };
            // The open chains are among these too.
            for (const EdgeChain &chain : generator->chains())
                appendNodeChains(chain, indexOf, &chains);
        }
        running += plane->length();
    }

    // The closing segments at the bends are drawn as the vertical lines instead.
    QSet<quint64> bendSegments;
    for (size_t i = 1; i < cutPlanes.size(); ++i) {
        const QList<GraphNode *> bendNodes = cutPlanes[i]->connectedStartNodes();
        for (int k = 0; k + 1 < bendNodes.size(); k += 2) {
            const int a = unfoldedOfNode.value(bendNodes[k]->id(), -1);
            const int b = unfoldedOfNode.value(bendNodes[k + 1]->id(), -1);
            if (a >= 0 && b >= 0)
                bendSegments.insert(segmentKey(a, b));
        }
    }
    removeSegments(bendSegments, &chains);

    std::vector<NodeChain> closed;
    std::vector<NodeChain> open;
    joinChains(chains, positions.size(), &closed, &open);
    for (const NodeChain &chain : closed)
        outputDxfPolylines(out, layerName, handle, ownerHandle, chain, positions, true);
    for (const NodeChain &chain : open)
        outputDxfPolylines(out, layerName, handle, ownerHandle, chain, positions, false);
}

// A closed chain is written from its second node round to its first.
void DividingLine::outputDxfPolylines(QTextStream &out, const QString &layerName, int *handle,
                                      int ownerHandle, const NodeChain &chain,
                                      const std::vector<Point3D> &positions, bool closed)
{
    std::vector<Point3D> vertices;
    vertices.reserve(chain.size());
    for (auto it = chain.begin() + (closed ? 1 : 0); it != chain.end(); ++it)
        vertices.push_back(positions[size_t(*it)]);
    DxfOutput::write3dPolyline(out, layerName, handle, ownerHandle, vertices, closed);
}

void DividingLine::outputDxfVerticalLines(QTextStream &out, const QString &layerName,
                                          int *handle, int ownerHandle) const
{
    if (!handle)
        return;
    const QString name = DxfOutput::layerName(layerName);
    bool first = true;
    double distance = 0.0;
    std::vector<Point3D> ends(2);
    for (const auto &plane : m_planes) {
        if (plane->isExtension())
            continue;
        double lowest = 0.0;
        double highest = 0.0;
        if (!first && plane->valueRange(&lowest, &highest)) {
            ends[0].set(distance, lowest, 0.0);
            ends[1].set(distance, highest, 0.0);
            DxfOutput::write3dPolyline(out, name, handle, ownerHandle, ends, false);
        }
        first = false;
        distance += plane->length();
    }
}
