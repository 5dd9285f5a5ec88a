/*
 * Double-precision rotation quaternion. It is built from an axis and an angle in degrees or from
 * three Euler angles, combined with the product, and turned into a GL matrix or applied to
 * vectors. fromEulerAngles composes three axis rotations and normalizes the result; matrix(),
 * rotate() and inverseRotate() read the four components directly. toMatrix4x4 converts matrix()'s
 * column-major array for QMatrix4x4.
 */
#include "quaternion.h"

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;

double toRadians(double degrees)
{
    return degrees / 180.0 * Pi;
}

double toDegrees(double radians)
{
    return radians * 180.0 / Pi;
}

} // namespace

void Quaternion::setToIdentity()
{
    w = 1.0;
    x = y = z = 0.0;
}

void Quaternion::fromAxisAndAngle(double angle, double ax, double ay, double az)
{
    // The axis is divided by its length, so any non-zero length gives the same rotation. The angle
    // is halved because a quaternion carries half the turn: 90 degrees about (0, 0, 2) gives h =
    // pi/4, w ≈ 0.7071, x = y = 0 and z ≈ 0.7071.
    const double n = std::sqrt(ax * ax + ay * ay + az * az);
    const double h = toRadians(angle) * 0.5;
    const double s = std::sin(h);
    w = std::cos(h);
    x = s * (ax / n);
    y = s * (ay / n);
    z = s * (az / n);
}

void Quaternion::fromEulerAngles(double a, double b, double c)
{
    // z is the right-hand factor, so under the header's rule the z rotation acts first, then y,
    // then x; normalizing removes rounding drift.
    Quaternion qx, qy, qz;
    qx.fromAxisAndAngle(a, 1.0, 0.0, 0.0);
    qy.fromAxisAndAngle(b, 0.0, 1.0, 0.0);
    qz.fromAxisAndAngle(c, 0.0, 0.0, 1.0);
    *this = ((qx * qy) * qz).normalized();
}

void Quaternion::toEulerAngles(double &a, double &b, double &c) const
{
    a = toDegrees(std::atan2(2.0 * (w * x + y * z), w * w - x * x - y * y + z * z));
    b = toDegrees(std::asin(-2.0 * (x * z - w * y)));
    c = toDegrees(std::atan2(2.0 * (x * y + w * z), w * w + x * x - y * y - z * z));
}

Quaternion Quaternion::operator*(const Quaternion &q) const
{
    // The cross-product terms carry the opposite signs of Hamilton's product, so a * b here equals
    // b * a in Hamilton's convention.
    return Quaternion(w * q.w - x * q.x - y * q.y - z * q.z,
                      x * q.w + w * q.x - y * q.z + z * q.y,
                      x * q.z + w * q.y + y * q.w - z * q.x,
                      w * q.z - x * q.y + y * q.x + z * q.w);
}

Quaternion Quaternion::operator/(double s) const
{
    return Quaternion(w / s, x / s, y / s, z / s);
}

Quaternion Quaternion::operator-(const Quaternion &q) const
{
    return Quaternion(w - q.w, x - q.x, y - q.y, z - q.z);
}

Quaternion Quaternion::conjugated() const
{
    return Quaternion(w, -x, -y, -z);
}

double Quaternion::length() const
{
    return std::sqrt(w * w + x * x + y * y + z * z);
}

Quaternion Quaternion::normalized() const
{
    return *this / length();
}

void Quaternion::matrix(double m[16]) const
{
    m[0] = 1.0 - 2.0 * (y * y + z * z);
    m[4] = 2.0 * (x * y + w * z);
    m[8] = 2.0 * (x * z - w * y);
    m[1] = 2.0 * (x * y - w * z);
    m[5] = 1.0 - 2.0 * (x * x + z * z);
    m[9] = 2.0 * (y * z + w * x);
    m[2] = 2.0 * (x * z + w * y);
    m[6] = 2.0 * (y * z - w * x);
    m[10] = 1.0 - 2.0 * (x * x + y * y);
    m[3] = m[7] = m[11] = m[12] = m[13] = m[14] = 0.0;
    m[15] = 1.0;
}

QMatrix4x4 Quaternion::toMatrix4x4() const
{
    double m[16];
    matrix(m);
    float f[16];
    for (int i = 0; i < 16; ++i)
        f[i] = float(m[i]);
    // QMatrix4x4 takes its values row by row.
    return QMatrix4x4(f).transposed();
}

void Quaternion::inverseRotate(double &vx, double &vy, double &vz) const
{
    const Quaternion r = conjugated() * Quaternion(0.0, vx, vy, vz) * *this;
    vx = r.x;
    vy = r.y;
    vz = r.z;
}

void Quaternion::rotate(double &vx, double &vy, double &vz) const
{
    const Quaternion r = *this * Quaternion(0.0, vx, vy, vz) * conjugated();
    vx = r.x;
    vy = r.y;
    vz = r.z;
}
