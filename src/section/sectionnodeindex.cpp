#include "sectionnodeindex.h"

#include "graphnode.h"

#include <cmath>

namespace {

// Point3D::isNear's distance, and so the side of a cell.
constexpr double CellSize = 0.0001;
// Beyond this a cell number no longer fits a 64-bit integer.
constexpr double CellLimit = 9.0e18;

} // namespace

size_t SectionNodeIndex::CellHash::operator()(const Cell &c) const
{
    size_t h = std::hash<long long>()(c.x);
    h = h * 1000003u ^ std::hash<long long>()(c.y);
    return h * 1000003u ^ std::hash<long long>()(c.z);
}

// False for a point that no other point can be near: a coordinate that is
// not finite, or so large that the cell numbers would overflow.
bool SectionNodeIndex::cellOf(const Point3D &p, Cell *cell)
{
    const double x = std::floor(p.x / CellSize);
    const double y = std::floor(p.y / CellSize);
    const double z = std::floor(p.z / CellSize);
    if (!(std::fabs(x) < CellLimit && std::fabs(y) < CellLimit && std::fabs(z) < CellLimit))
        return false;
    *cell = {(long long)x, (long long)y, (long long)z};
    return true;
}

void SectionNodeIndex::clear()
{
    m_nodes.clear();
    m_cells.clear();
}

void SectionNodeIndex::add(GraphNode *node)
{
    const int order = int(m_nodes.size());
    m_nodes.push_back(node);
    Cell cell;
    if (cellOf(node->position(), &cell))
        m_cells[cell].push_back(order);
}

GraphNode *SectionNodeIndex::findNear(const Point3D &p) const
{
    Cell centre;
    if (!cellOf(p, &centre))
        return nullptr;
    int best = -1;
    for (long long dx = -1; dx <= 1; ++dx) {
        for (long long dy = -1; dy <= 1; ++dy) {
            for (long long dz = -1; dz <= 1; ++dz) {
                const auto found = m_cells.find({centre.x + dx, centre.y + dy, centre.z + dz});
                if (found == m_cells.end())
                    continue;
                for (int order : found->second) {
                    if ((best < 0 || order < best) && m_nodes[size_t(order)]->position().isNear(p))
                        best = order;
                }
            }
        }
    }
    return best < 0 ? nullptr : m_nodes[size_t(best)];
}
