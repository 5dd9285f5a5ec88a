/*
 * Computes Euclidean distances from a point to given coordinates, either in space or in plan
 * (ignoring z). The nearness tests compare those distances with a fixed tolerance.
 */
#include "point3d.h"

#include <cmath>

namespace {
// Nearness is strict: a distance of exactly this value does not count as near.
constexpr double NearDistance = 0.0001;
}

double Point3D::distance(double px, double py, double pz) const
{
    const double dx = px - x;
    const double dy = py - y;
    const double dz = pz - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double Point3D::distance2D(double px, double py) const
{
    return std::sqrt(distance2DSquared(px, py));
}

double Point3D::distance2DSquared(double px, double py) const
{
    const double dx = px - x;
    const double dy = py - y;
    return dx * dx + dy * dy;
}

bool Point3D::isNear2D(double px, double py) const
{
    return distance2D(px, py) < NearDistance;
}

bool Point3D::isNear(const Point3D &other) const
{
    return distance(other) < NearDistance;
}
