#ifndef PLANTRIANGLEGRID_H
#define PLANTRIANGLEGRID_H

#include <cstddef>
#include <vector>

// A uniform plan grid over triangles, so that a point query tests only the
// triangles near the point. Every triangle is entered in the cells its plan
// box touches, widened by the tolerance with which pointInPlanTriangle
// accepts points beside an edge; triangles too wide or too thin for the
// cells are tested on every query instead.
class PlanTriangleGrid
{
public:
    // Node indexes into the coordinate array (x, y, z per node).
    struct Triangle
    {
        int a;
        int b;
        int c;
    };

    // Triangles without plan area are left out: they hold no height.
    PlanTriangleGrid(std::vector<Triangle> triangles, const double *coordinates);

    // Calls visit(triangle) for every triangle that may hold the point.
    template<typename Visit>
    void forEachCandidate(double x, double y, Visit visit) const
    {
        for (int t : m_everywhere)
            visit(m_triangles[std::size_t(t)]);
        if (m_cellsX == 0 || !(x >= m_minX && x <= m_maxX && y >= m_minY && y <= m_maxY))
            return;
        const std::size_t cell = std::size_t(cellY(y)) * std::size_t(m_cellsX) + std::size_t(cellX(x));
        for (unsigned int i = m_cellStart[cell]; i < m_cellStart[cell + 1]; ++i)
            visit(m_triangles[std::size_t(m_cellTriangles[i])]);
    }

    std::size_t triangleCount() const { return m_triangles.size(); }

private:
    int cellX(double x) const;
    int cellY(double y) const;

    std::vector<Triangle> m_triangles;
    std::vector<int> m_everywhere;
    double m_minX = 0.0;
    double m_maxX = 0.0;
    double m_minY = 0.0;
    double m_maxY = 0.0;
    double m_cellsPerX = 0.0;
    double m_cellsPerY = 0.0;
    int m_cellsX = 0;
    int m_cellsY = 0;
    std::vector<unsigned int> m_cellStart;
    std::vector<int> m_cellTriangles;
};

#endif // PLANTRIANGLEGRID_H
