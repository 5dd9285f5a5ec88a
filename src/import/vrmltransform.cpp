/*
 * Keeps a node's placement as one 4×4 column-major matrix of doubles. translate, rotate and scale
 * each build a matrix and hand it to multiply, which puts it on the right of the current one.
 * setCenter only records a centre, which the next rotate uses once. map then applies the
 * accumulated matrix to arrays of points. A nested node copies its parent's matrix when
 * constructed, so its own operations come after the parent's.
 */
#include "vrmltransform.h"

#include <cmath>

namespace {

using Matrix = std::array<double, 16>;

Matrix identity()
{
    return Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Element of row r, column c in column-major storage.
double &at(Matrix &m, int r, int c)
{
    // Column-major: row r, column c sits at c·4 + r, so the x translation at (0, 3) is index 12.
    return m[size_t(c * 4 + r)];
}

double at(const Matrix &m, int r, int c)
{
    return m[size_t(c * 4 + r)];
}

Matrix translation(double x, double y, double z)
{
    Matrix m = identity();
    at(m, 0, 3) = x;
    at(m, 1, 3) = y;
    at(m, 2, 3) = z;
    return m;
}

} // namespace

VrmlTransform::VrmlTransform()
    : m_matrix(identity())
{
}

VrmlTransform::VrmlTransform(const VrmlTransform *parent)
    : m_matrix(parent ? parent->m_matrix : identity())
{
}

void VrmlTransform::multiply(const Matrix &right)
{
    // The product goes into a separate matrix because m_matrix is still being read while the sums
    // are taken.
    Matrix product{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += at(m_matrix, r, k) * at(right, k, c);
            at(product, r, c) = sum;
        }
    }
    m_matrix = product;
}

void VrmlTransform::translate(double x, double y, double z)
{
    multiply(translation(x, y, z));
}

// A zero axis names no rotation: the node is left as it is.
void VrmlTransform::rotate(double angle, double x, double y, double z)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    // !(length > 0.0) also catches NaN, and an infinite length is refused as well. Either way
    // nothing is multiplied, and a pending centre stays pending.
    if (!(length > 0.0) || !std::isfinite(length))
        return;
    x /= length;
    y /= length;
    z /= length;
    // Degrees to radians: 90 becomes π/2.
    const double radians = angle * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double t = 1.0 - c;
    Matrix rotation = identity();
    // The axis-angle rotation matrix for a unit axis: about (0,0,1) by 90°, c=0 and s=1, so x
    // (1,0,0) turns to (0,1,0).
    at(rotation, 0, 0) = t * x * x + c;
    at(rotation, 0, 1) = t * x * y - s * z;
    at(rotation, 0, 2) = t * x * z + s * y;
    at(rotation, 1, 0) = t * x * y + s * z;
    at(rotation, 1, 1) = t * y * y + c;
    at(rotation, 1, 2) = t * y * z - s * x;
    at(rotation, 2, 0) = t * x * z - s * y;
    at(rotation, 2, 1) = t * y * z + s * x;
    at(rotation, 2, 2) = t * z * z + c;

    // T(centre)·R·T(-centre) turns about the centre: with centre (1,0,0) and 180° about z, (2,0,0)
    // goes to (0,0,0). The centre is cleared afterwards, so a later rotate turns about the origin
    // again.
    if (m_centerPending) {
        multiply(translation(m_center[0], m_center[1], m_center[2]));
        multiply(rotation);
        multiply(translation(-m_center[0], -m_center[1], -m_center[2]));
        m_centerPending = false;
    } else {
        multiply(rotation);
    }
}

void VrmlTransform::scale(double x, double y, double z)
{
    Matrix m = identity();
    at(m, 0, 0) = x;
    at(m, 1, 1) = y;
    at(m, 2, 2) = z;
    multiply(m);
}

void VrmlTransform::setCenter(double x, double y, double z)
{
    m_center[0] = x;
    m_center[1] = y;
    m_center[2] = z;
    m_centerPending = true;
}

void VrmlTransform::map(double *points, size_t count) const
{
    const Matrix &m = m_matrix;
    for (size_t i = 0; i < count; ++i) {
        double *p = points + 3 * i;
        double out[4];
        for (int r = 0; r < 4; ++r)
            out[r] = at(m, r, 0) * p[0] + at(m, r, 1) * p[1] + at(m, r, 2) * p[2] + at(m, r, 3);
        // w is divided out only when it is neither 1 nor 0; translate, rotate and scale all keep
        // the bottom row (0,0,0,1), so w stays 1.
        const double w = out[3] != 1.0 && out[3] != 0.0 ? out[3] : 1.0;
        p[0] = out[0] / w;
        p[1] = out[1] / w;
        p[2] = out[2] / w;
    }
}
