#ifndef VRMLTRANSFORM_H
#define VRMLTRANSFORM_H

#include <array>
#include <cstddef>

// The placement of a Transform node. Each operation multiplies the matrix on
// the right, so fields act in the order they stand in the file. Doubles
// throughout: survey coordinates lose metres in single precision.
class VrmlTransform
{
public:
    VrmlTransform();
    // A nested node starts from its parent's matrix, without its centre.
    explicit VrmlTransform(const VrmlTransform *parent);

    void translate(double x, double y, double z);
    // Angle in degrees about the axis; about the pending centre when one was set.
    void rotate(double angle, double x, double y, double z);
    void scale(double x, double y, double z);
    void setCenter(double x, double y, double z);

    // Places count points of three doubles each, in place.
    void map(double *points, size_t count) const;
    // Column-major, as OpenGL stores matrices.
    const std::array<double, 16> &matrix() const { return m_matrix; }

private:
    void multiply(const std::array<double, 16> &right);

    std::array<double, 16> m_matrix;
    double m_center[3] = {0.0, 0.0, 0.0};
    bool m_centerPending = false;
};

#endif // VRMLTRANSFORM_H
