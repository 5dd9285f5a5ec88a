/*
 * Edits and queries an axis-aligned box. Every edit except set() leaves an empty box untouched,
 * and united() and rotate() build their results from per-axis minima and maxima.
 */
#include "boundingbox.h"

#include <algorithm>
#include <utility>

BoundingBox &BoundingBox::set(double x0, double y0, double z0,
                              double x1, double y1, double z1, bool order)
{
    xmin = x0;
    ymin = y0;
    zmin = z0;
    xmax = x1;
    ymax = y1;
    zmax = z1;
    // With order, each inverted axis is swapped: set(5, 0, 0, 1, 2, 3, true) gives x from 1 to 5.
    // Without order, the same call leaves an invalid box.
    if (order) {
        if (xmin > xmax)
            std::swap(xmin, xmax);
        if (ymin > ymax)
            std::swap(ymin, ymax);
        if (zmin > zmax)
            std::swap(zmin, zmax);
    }
    return *this;
}

bool BoundingBox::containsXY(double x, double y) const
{
    // This is an open test on x and y only. A point on an edge, such as x == xmin, is outside, and
    // z is ignored.
    return xmin < x && x < xmax && ymin < y && y < ymax;
}

bool BoundingBox::containsXYClosed(double x, double y) const
{
    return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
}

void BoundingBox::grow(double dx, double dy, double dz)
{
    if (!isValid())
        return;
    xmin -= dx;
    xmax += dx;
    ymin -= dy;
    ymax += dy;
    zmin -= dz;
    zmax += dz;
}

void BoundingBox::scale(double sx, double sy, double sz)
{
    if (!isValid())
        return;
    xmin *= sx;
    xmax *= sx;
    ymin *= sy;
    ymax *= sy;
    zmin *= sz;
    zmax *= sz;
}

void BoundingBox::translate(double dx, double dy, double dz)
{
    if (!isValid())
        return;
    xmin += dx;
    xmax += dx;
    ymin += dy;
    ymax += dy;
    zmin += dz;
    zmax += dz;
}

Point3D BoundingBox::center() const
{
    return Point3D((xmin + xmax) / 2, (ymin + ymax) / 2, (zmin + zmax) / 2);
}

bool BoundingBox::intersects(const BoundingBox &other) const
{
    // Overlap is tested in plan only, with closed edges. Boxes that just touch at x = 1 intersect,
    // and z is not compared.
    return std::min(xmax, other.xmax) >= std::max(xmin, other.xmin)
        && std::min(ymax, other.ymax) >= std::max(ymin, other.ymin);
}

BoundingBox BoundingBox::united(const BoundingBox &other) const
{
    // If one side is empty, the other box is returned unchanged, so uniting with a default box has
    // no effect.
    if (!isValid())
        return other;
    if (!other.isValid())
        return *this;
    return BoundingBox(std::min(xmin, other.xmin), std::min(ymin, other.ymin),
                       std::min(zmin, other.zmin), std::max(xmax, other.xmax),
                       std::max(ymax, other.ymax), std::max(zmax, other.zmax));
}

void BoundingBox::rotate(const double m[16])
{
    if (!isValid())
        return;
    // All eight corners go through the upper-left 3×3 of a column-major matrix, x' = m0·x + m4·y +
    // m8·z. Translation entries 12 to 14 are not read, and the result bounds the transformed
    // corners.
    const double corners[8][3] = {
        {xmin, ymin, zmin}, {xmax, ymin, zmin}, {xmax, ymax, zmin}, {xmin, ymax, zmin},
        {xmin, ymin, zmax}, {xmax, ymin, zmax}, {xmax, ymax, zmax}, {xmin, ymax, zmax}};
    // The default result is empty, so united() makes the first corner the starting box.
    BoundingBox result;
    for (const auto &c : corners) {
        const double x = m[0] * c[0] + m[4] * c[1] + m[8] * c[2];
        const double y = m[1] * c[0] + m[5] * c[1] + m[9] * c[2];
        const double z = m[2] * c[0] + m[6] * c[1] + m[10] * c[2];
        result = result.united(BoundingBox(x, y, z, x, y, z));
    }
    *this = result;
}
