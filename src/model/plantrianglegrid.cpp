#include "plantrianglegrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// pointInTriangle accepts a point whose edge cross product is off by at most
// this much.
const double EdgeTolerance = 0.000001;
// A triangle whose widened box covers more cells is tested on every query,
// so that a few huge triangles cannot fill memory.
const long long MaxCellsPerTriangle = 1024;
const int MaxCellsPerSide = 4096;

struct PlanBox
{
    double minX;
    double maxX;
    double minY;
    double maxY;
};

double length(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

// The plan box of the region a triangle accepts; false when it accepts no
// point with a height (no plan area, or coordinates that are no numbers).
bool acceptedBox(const PlanTriangleGrid::Triangle &t, const double *coordinates, PlanBox *box)
{
    const double *p[3] = {coordinates + 3 * size_t(t.a), coordinates + 3 * size_t(t.b),
                          coordinates + 3 * size_t(t.c)};
    for (const double *q : p) {
        if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || !std::isfinite(q[2]))
            return false;
    }
    const double twiceArea = std::fabs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1])
                                       - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0]));
    if (!(twiceArea > 0.0))
        return false;
    const double perimeter = length(p[1][0] - p[0][0], p[1][1] - p[0][1])
        + length(p[2][0] - p[1][0], p[2][1] - p[1][1]) + length(p[0][0] - p[2][0], p[0][1] - p[2][1]);
    box->minX = std::min({p[0][0], p[1][0], p[2][0]});
    box->maxX = std::max({p[0][0], p[1][0], p[2][0]});
    box->minY = std::min({p[0][1], p[1][1], p[2][1]});
    box->maxY = std::max({p[0][1], p[1][1], p[2][1]});
    // Each edge line moves out by tolerance / edge length; a corner of angle a
    // by at most (sum of its edges' moves) / sin a, bounded by this. Twice for rounding.
    const double magnitude = std::max({std::fabs(box->minX), std::fabs(box->maxX),
                                       std::fabs(box->minY), std::fabs(box->maxY)});
    const double widening = 2.0 * EdgeTolerance * perimeter / twiceArea + 1e-12 * magnitude;
    box->minX -= widening;
    box->maxX += widening;
    box->minY -= widening;
    box->maxY += widening;
    return std::isfinite(box->minX) && std::isfinite(box->maxX) && std::isfinite(box->minY)
        && std::isfinite(box->maxY);
}

} // namespace

PlanTriangleGrid::PlanTriangleGrid(std::vector<Triangle> triangles, const double *coordinates)
{
    std::vector<PlanBox> boxes(triangles.size());
    PlanBox all{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
    size_t kept = 0;
    for (const Triangle &t : triangles) {
        PlanBox &box = boxes[kept];
        if (!acceptedBox(t, coordinates, &box))
            continue;
        triangles[kept++] = t;
        all.minX = std::min(all.minX, box.minX);
        all.maxX = std::max(all.maxX, box.maxX);
        all.minY = std::min(all.minY, box.minY);
        all.maxY = std::max(all.maxY, box.maxY);
    }
    triangles.resize(kept);
    boxes.resize(kept);
    m_triangles = std::move(triangles);
    if (m_triangles.empty())
        return;

    m_minX = all.minX;
    m_maxX = all.maxX;
    m_minY = all.minY;
    m_maxY = all.maxY;
    const double width = m_maxX - m_minX;
    const double height = m_maxY - m_minY;
    if (!std::isfinite(width) || !std::isfinite(height)) {
        for (size_t i = 0; i < m_triangles.size(); ++i)
            m_everywhere.push_back(int(i));
        return;
    }
    // About one cell per triangle, shaped like the covered area.
    const double n = double(m_triangles.size());
    const double aspect = width > 0.0 && height > 0.0 ? width / height : 1.0;
    m_cellsX = std::clamp(int(std::ceil(std::sqrt(n * aspect))), 1, MaxCellsPerSide);
    m_cellsY = std::clamp(int(std::ceil(n / m_cellsX)), 1, MaxCellsPerSide);
    m_cellsPerX = width > 0.0 ? m_cellsX / width : 0.0;
    m_cellsPerY = height > 0.0 ? m_cellsY / height : 0.0;

    const size_t cellCount = size_t(m_cellsX) * size_t(m_cellsY);
    // Counts go one cell ahead, so that summing them in place gives each cell's start.
    m_cellStart.assign(cellCount + 1, 0);
    std::vector<char> spread(m_triangles.size(), 0);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PlanBox &b = boxes[i];
        const long long covered = (long long)(cellX(b.maxX) - cellX(b.minX) + 1)
            * (cellY(b.maxY) - cellY(b.minY) + 1);
        if (covered > MaxCellsPerTriangle) {
            spread[i] = 1;
            m_everywhere.push_back(int(i));
            continue;
        }
        for (int cy = cellY(b.minY); cy <= cellY(b.maxY); ++cy) {
            for (int cx = cellX(b.minX); cx <= cellX(b.maxX); ++cx)
                ++m_cellStart[size_t(cy) * size_t(m_cellsX) + size_t(cx) + 1];
        }
    }
    std::partial_sum(m_cellStart.begin(), m_cellStart.end(), m_cellStart.begin());
    m_cellTriangles.resize(m_cellStart[cellCount]);
    std::vector<unsigned int> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (spread[i])
            continue;
        const PlanBox &b = boxes[i];
        for (int cy = cellY(b.minY); cy <= cellY(b.maxY); ++cy) {
            for (int cx = cellX(b.minX); cx <= cellX(b.maxX); ++cx)
                m_cellTriangles[next[size_t(cy) * size_t(m_cellsX) + size_t(cx)]++] = int(i);
        }
    }
}

// One monotone mapping for boxes and points alike, so a point inside a box
// always lands in a cell the box was entered in.
int PlanTriangleGrid::cellX(double x) const
{
    return std::clamp(int(std::floor((x - m_minX) * m_cellsPerX)), 0, m_cellsX - 1);
}

int PlanTriangleGrid::cellY(double y) const
{
    return std::clamp(int(std::floor((y - m_minY) * m_cellsPerY)), 0, m_cellsY - 1);
}
