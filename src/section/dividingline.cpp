#include "dividingline.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// Ten times the box's width and depth on each side in plan.
BoundingBox surroundings(const BoundingBox &box)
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
    const BoundingBox &model = m_modelBox;
    const BoundingBox grown = surroundings(model);

    const Point3D &firstStart = m_planes.front()->start();
    const Point3D &lastEnd = m_planes.back()->end();
    if (std::fabs(firstStart.x - lastEnd.x) <= 1e-12 && std::fabs(firstStart.y - lastEnd.y) <= 1e-12) {
        qDebug("Divided Line is closed loop (Start point is same as the end point.).");
        return;
    }

    if (model.containsXYClosed(firstStart.x, firstStart.y))
        m_planes.insert(m_planes.begin(), m_planes.front()->extendStart(grown));
    if (model.containsXYClosed(lastEnd.x, lastEnd.y))
        m_planes.push_back(m_planes.back()->extendEnd(grown));

    if (closeAtSelfCrossing())
        return;

    const Point3D s = m_planes.front()->start();
    const Point3D e = m_planes.back()->end();
    auto closure = std::make_unique<CuttingPlane>(e.x, e.y, s.x, s.y, true);
    if (!closure->crossesBox(model)) {
        m_planes.push_back(std::move(closure));
        qDebug("Divided Line is closed loop using direct ends connection.");
        return;
    }
    walkAroundModel(grown);
}

// Cuts the line down to the loop between the first two planes that cross.
bool DividingLine::closeAtSelfCrossing()
{
    const int count = planeCount();
    if (count <= 2)
        return false;
    for (int i = 0; i < count - 1; ++i) {
        for (int j = i + 2; j < count; ++j) {
            const CuttingPlane &other = *m_planes[size_t(j)];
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

void DividingLine::walkAroundModel(const BoundingBox &grown)
{
    const BoundingBox &model = m_modelBox;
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

void DividingLine::orientNormals()
{
    for (const auto &plane : m_planes) {
        const Point3D mid = plane->midpoint();
        const Point3D normal = plane->normal();
        const QPointF inner(mid.x + normal.x, mid.y + normal.y);
        const QPointF far(m_lineBox.xmax + 1000.0, inner.y());
        int crossings = 0;
        for (const auto &other : m_planes) {
            if (other->intersectSegment(inner, far, nullptr, nullptr) == CuttingPlane::SegmentCrosses)
                ++crossings;
        }
        if (crossings % 2 == 1)
            plane->flipNormal();
    }
}

bool DividingLine::contains(double x, double y) const
{
    if (!m_lineBox.containsXYClosed(x, y))
        return false;
    if (isOnLine(x, y))
        return true;
    const Point3D from(x, y, 0.0);
    const Point3D to(2.0 * m_lineBox.xmax - m_lineBox.xmin, y, 0.0);
    int crossings = 0;
    for (const auto &plane : m_planes) {
        // A crossing of the level ray lies at height y, so beyond a plane's
        // extent in y it can only give code 3.
        if (!plane->spansY(y))
            continue;
        const int code = plane->intersectSegment(from, to, nullptr, nullptr);
        // A crossing at a plane's start counts, at its end not: a shared vertex counts once.
        if (code == CuttingPlane::SegmentCrosses || code == CuttingPlane::SegmentCrossesAtStart)
            ++crossings;
    }
    return crossings % 2 == 1;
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
