#ifndef OCSMATRIX_H
#define OCSMATRIX_H

#include "point3d.h"

// The axes of an object coordinate system in world coordinates, kept in single precision.
class OcsMatrix
{
public:
    OcsMatrix() = default;
    OcsMatrix(const Point3D &ax, const Point3D &ay, const Point3D &az);

    // The world point of the object point (x, y, z): x * Ax + y * Ay + z * Az.
    Point3D map(double x, double y, double z) const;
    Point3D axis(int row) const;

private:
    float m_axes[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
};

#endif // OCSMATRIX_H
