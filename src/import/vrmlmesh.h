#ifndef VRMLMESH_H
#define VRMLMESH_H

#include <vector>

// The triangle mesh of a solid being built: points (x, y, z), one texture
// coordinate (u, v) per point, and triangles of four ints (the fourth -1).
// Circles have 41 points, the last repeating the first as a texture seam.
struct VrmlMesh
{
    static constexpr int Columns = 40;
    static constexpr int Rings = 20;

    // Twenty rings shrinking from radius to 0 going from yBase towards yTop,
    // then a ring of points at (0, yTop, 0): a cone's side, or a flat disc
    // when both heights are equal. 861 points, 1560 triangles.
    void addRings(double radius, double yBase, double yTop);
    // The side of a cylinder: a bottom and a top point per column. 82 points,
    // 80 triangles.
    void addTube(double radius, double yBottom, double yTop);

    int pointCount() const { return int(points.size() / 3); }

    std::vector<double> points;
    std::vector<double> texCoords;
    std::vector<int> triangles;

private:
    void addPoint(double x, double y, double z, double u, double v);
    void addTriangle(int a, int b, int c);
};

#endif // VRMLMESH_H
