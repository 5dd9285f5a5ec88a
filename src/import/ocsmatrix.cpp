/*
 * Keeps three axis vectors as float rows and maps an object point to the world as their weighted
 * sum. The default rows form the identity, so a default matrix maps each point to itself.
 */
#include "ocsmatrix.h"

OcsMatrix::OcsMatrix(const Point3D &ax, const Point3D &ay, const Point3D &az)
{
    const Point3D rows[3] = {ax, ay, az};
    for (int row = 0; row < 3; ++row) {
        m_axes[row][0] = float(rows[row].x);
        m_axes[row][1] = float(rows[row].y);
        m_axes[row][2] = float(rows[row].z);
    }
}

Point3D OcsMatrix::map(double x, double y, double z) const
{
    Point3D world;
    world.x = x * double(m_axes[0][0]) + y * double(m_axes[1][0]) + z * double(m_axes[2][0]);
    world.y = x * double(m_axes[0][1]) + y * double(m_axes[1][1]) + z * double(m_axes[2][1]);
    world.z = x * double(m_axes[0][2]) + y * double(m_axes[1][2]) + z * double(m_axes[2][2]);
    return world;
}

Point3D OcsMatrix::axis(int row) const
{
    // A row outside 0 to 2 returns a default Point3D instead of reading past the array.
    if (row < 0 || row > 2)
        return Point3D();
    return Point3D(double(m_axes[row][0]), double(m_axes[row][1]), double(m_axes[row][2]));
}
