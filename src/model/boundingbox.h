/*
 * Describes an axis-aligned box by six public bounds. A box is valid when no max is below its min,
 * so the default bounds (0 to -1) mark it empty. The first extend() then turns it into a single
 * point.
 */
#ifndef BOUNDINGBOX_H
#define BOUNDINGBOX_H

#include "point3d.h"

#include <algorithm>

// Axis-aligned box; (0, 0, 0, -1, -1, -1) is the empty box.
class BoundingBox
{
public:
    BoundingBox() = default;
    BoundingBox(double xmin, double ymin, double zmin, double xmax, double ymax, double zmax)
        : xmin(xmin), ymin(ymin), zmin(zmin), xmax(xmax), ymax(ymax), zmax(zmax)
    {
    }

    BoundingBox &set(double xmin, double ymin, double zmin,
                     double xmax, double ymax, double zmax, bool order);
    // A single point, with min equal to max on each axis, counts as valid.
    bool isValid() const { return xmax >= xmin && ymax >= ymin && zmax >= zmin; }
    // Inline: it runs once per node and element corner while models are read.
    void extend(double x, double y, double z)
    {
        // An empty box takes the first point as both corners. Extending by (1,2,3) and then
        // (4,0,3) gives x 1..4, y 0..2 and z 3..3.
        if (!isValid()) {
            xmin = xmax = x;
            ymin = ymax = y;
            zmin = zmax = z;
            return;
        }
        xmin = std::min(xmin, x);
        ymin = std::min(ymin, y);
        zmin = std::min(zmin, z);
        xmax = std::max(xmax, x);
        ymax = std::max(ymax, y);
        zmax = std::max(zmax, z);
    }
    void extend(const Point3D &p) { extend(p.x, p.y, p.z); }
    bool containsXY(double x, double y) const;
    bool containsXYClosed(double x, double y) const;
    void grow(double dx, double dy, double dz);
    void scale(double sx, double sy, double sz);
    void translate(double dx, double dy, double dz);
    Point3D center() const;
    bool intersects(const BoundingBox &other) const;
    BoundingBox united(const BoundingBox &other) const;
    void rotate(const double matrix[16]);

    bool operator==(const BoundingBox &o) const
    {
        // The comparison is exact, so bounds that differ only by floating-point rounding are
        // unequal.
        return xmin == o.xmin && ymin == o.ymin && zmin == o.zmin
            && xmax == o.xmax && ymax == o.ymax && zmax == o.zmax;
    }
    bool operator!=(const BoundingBox &o) const { return !(*this == o); }

    double xmin = 0.0;
    double ymin = 0.0;
    double zmin = 0.0;
    double xmax = -1.0;
    double ymax = -1.0;
    double zmax = -1.0;
};

#endif // BOUNDINGBOX_H
