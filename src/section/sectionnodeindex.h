#ifndef SECTIONNODEINDEX_H
#define SECTIONNODEINDEX_H

#include "point3d.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class GraphNode;

// Finds, among the nodes it was given, the first one (in the order they were
// given) closer than 1e-4 to a point: what a scan of the list in that order
// finds, in constant time. Nodes are filed in cells of that size by the
// position they had when they were added.
class SectionNodeIndex
{
public:
    void clear();
    void add(GraphNode *node);
    GraphNode *findNear(const Point3D &p) const;
    int size() const { return int(m_nodes.size()); }

private:
    struct Cell
    {
        long long x, y, z;
        bool operator==(const Cell &o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct CellHash
    {
        std::size_t operator()(const Cell &c) const;
    };
    static bool cellOf(const Point3D &p, Cell *cell);

    std::vector<GraphNode *> m_nodes;
    std::unordered_map<Cell, std::vector<int>, CellHash> m_cells;
};

#endif // SECTIONNODEINDEX_H
