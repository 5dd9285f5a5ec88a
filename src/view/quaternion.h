#ifndef QUATERNION_H
#define QUATERNION_H

#include <QMatrix4x4>

// A double-precision rotation (w, x, y, z). The product composes so that the
// right-hand factor acts first under matrix(); every user relies on that pair.
class Quaternion
{
public:
    Quaternion() = default;
    Quaternion(double w, double x, double y, double z) : w(w), x(x), y(y), z(z) {}

    void setToIdentity();
    void fromAxisAndAngle(double angle, double ax, double ay, double az);
    void fromEulerAngles(double a, double b, double c);
    void toEulerAngles(double &a, double &b, double &c) const;

    Quaternion operator*(const Quaternion &q) const;
    Quaternion operator/(double s) const;
    Quaternion operator-(const Quaternion &q) const;
    Quaternion conjugated() const;
    double length() const;
    Quaternion normalized() const;

    // Rotation matrix in OpenGL column-major order (row r, column c at 4c + r).
    void matrix(double m[16]) const;
    QMatrix4x4 toMatrix4x4() const;

    // Vector part of this* (x) (0, v) (x) this, and of this (x) (0, v) (x) this*.
    void inverseRotate(double &vx, double &vy, double &vz) const;
    void rotate(double &vx, double &vy, double &vz) const;

    double w = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

#endif // QUATERNION_H
