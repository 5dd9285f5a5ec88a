/*
 * Declares the point type, whose public coordinates start at the origin, and its distance queries,
 * which the matching source file implements.
 */
#ifndef POINT3D_H
#define POINT3D_H

// A point or vector in model space.
class Point3D
{
public:
    Point3D() = default;
    Point3D(double x, double y, double z) : x(x), y(y), z(z) {}

    void set(double px, double py, double pz)
    {
        x = px;
        y = py;
        z = pz;
    }

    double distance(double px, double py, double pz) const;
    // Delegates to the coordinate form, so both overloads always give the same result.
    double distance(const Point3D &other) const { return distance(other.x, other.y, other.z); }
    double distance2D(double px, double py) const;
    double distance2DSquared(double px, double py) const;
    bool isNear2D(double px, double py) const;
    bool isNear(const Point3D &other) const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

#endif // POINT3D_H
