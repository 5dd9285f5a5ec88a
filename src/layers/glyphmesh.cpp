/*
 * Builds unit-size triangle meshes for sphere, cylinder and square-prism glyphs and sends them to
 * OpenGL in immediate mode. The helpers append to a GlyphMesh's parallel position and normal
 * arrays, so each new vertex's index is the vertex count before it is added. Cylinder and prism
 * share one ring-of-angles builder and one tube builder and differ only in side count and start
 * angle. A mesh is drawn either as it stands, under the caller's matrix, through send, or
 * stretched between two ends with separate frames through sendBetweenFrames. placementBetween
 * tells when a single matrix is enough to use send instead.
 */
#include "glyphmesh.h"

#include <QtGui/qopengl.h>

#include <cmath>

namespace {

double radians(double degrees)
{
    return degrees / 180.0 * M_PI;
}

// Appends one vertex as three doubles to positions and three to normals, keeping both arrays the
// same length so that one index addresses both.
void addVertex(GlyphMesh &mesh, double x, double y, double z, double nx, double ny, double nz)
{
    mesh.positions.insert(mesh.positions.end(), {x, y, z});
    mesh.normals.insert(mesh.normals.end(), {nx, ny, nz});
}

// A disc of the ring's angles about (0, 0, z), facing +z.
void addDisc(GlyphMesh &mesh, double z, const std::vector<double> &cosines,
             const std::vector<double> &sines)
{
    // The centre's index is the count before it is added, so ring vertex k has index centre + 1 +
    // k.
    const int centre = mesh.vertexCount();
    addVertex(mesh, 0.0, 0.0, z, 0.0, 0.0, 1.0);
    for (size_t k = 0; k < cosines.size(); ++k)
        addVertex(mesh, cosines[k], sines[k], z, 0.0, 0.0, 1.0);
    // A fan of one triangle per pair of neighbouring ring corners; the ring's repeated last corner
    // closes it, so a ring of sides + 1 angles gives sides triangles with no wrap-around index.
    for (int j = 0; j + 1 < int(cosines.size()); ++j)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + j, centre + 2 + j});
}

// A ring of sides + 1 corners (the last repeating the first) at angle k * step + start.
void ringAngles(int sides, double start, std::vector<double> *cosines, std::vector<double> *sines)
{
    // k runs to sides inclusive, so the last angle equals the first plus 360 degrees; for the
    // prism, sides 4 and start -45 give -45, 45, 135, 225 and 315.
    for (int k = 0; k <= sides; ++k) {
        const double a = radians(k * 360.0 / sides + start);
        cosines->push_back(std::cos(a));
        sines->push_back(std::sin(a));
    }
}

// The side of a tube over the ring: corners alternate between z = 0 and z = -1.
GlyphMesh tube(const std::vector<double> &cosines, const std::vector<double> &sines)
{
    GlyphMesh mesh;
    const int sides = int(cosines.size()) - 1;
    // Corner i gives vertex 2i at z = 0 and vertex 2i + 1 at z = -1, both with the radial normal
    // (cos, sin, 0).
    for (int i = 0; i <= sides; ++i) {
        addVertex(mesh, cosines[size_t(i)], sines[size_t(i)], 0.0, cosines[size_t(i)],
                  sines[size_t(i)], 0.0);
        addVertex(mesh, cosines[size_t(i)], sines[size_t(i)], -1.0, cosines[size_t(i)],
                  sines[size_t(i)], 0.0);
    }
    // Side quad j is split into triangles (2j, 2j+1, 2j+3) and (2j, 2j+3, 2j+2); the duplicated
    // last corner lets j + 1 be used without wrapping. For 6 sides this gives 14 side vertices and
    // 12 side triangles, then two discs of 8 vertices and 6 triangles each.
    for (int j = 0; j < sides; ++j)
        mesh.indices.insert(mesh.indices.end(),
                            {2 * j, 2 * j + 1, 2 * j + 3, 2 * j, 2 * j + 3, 2 * j + 2});
    // Disc indices start after the side vertices, because addDisc reads vertexCount when it is
    // called.
    addDisc(mesh, 0.0, cosines, sines);
    addDisc(mesh, -1.0, cosines, sines);
    return mesh;
}

// Applies only the upper-left 3x3 of a 4x4 matrix stored with its rows at offsets 0, 4 and 8, so
// any translation in the matrix is ignored.
void turn(const double *m, double x, double y, double z, double out[3])
{
    out[0] = m[0] * x + m[1] * y + m[2] * z;
    out[1] = m[4] * x + m[5] * y + m[6] * z;
    out[2] = m[8] * x + m[9] * y + m[10] * z;
}

} // namespace

GlyphMesh GlyphMesh::sphere(int divisions)
{
    // At least 4 segments round, and m bands from pole to pole by integer division: divisions 8
    // gives m = 4 with rings at latitudes 45, 0 and -45, while 5 gives m = 2 and one ring at the
    // equator.
    const int n = qMax(4, divisions);
    const int m = n / 2;
    GlyphMesh mesh;
    // The exact vertex count is m - 1 rings of n + 1 vertices (the last of each ring repeats the
    // first) plus two poles, e.g. 3 * 9 + 2 = 29 for divisions 8.
    mesh.positions.reserve(3 * size_t((m - 1) * (n + 1) + 2));
    mesh.normals.reserve(mesh.positions.capacity());
    addVertex(mesh, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0);
    for (int k = 1; k < m; ++k) {
        const double phi = radians(90.0 - k * 180.0 / m);
        for (int j = 0; j <= n; ++j) {
            const double theta = radians(j * 360.0 / n);
            const double x = std::cos(phi) * std::cos(theta);
            const double y = std::cos(phi) * std::sin(theta);
            const double z = std::sin(phi);
            addVertex(mesh, x, y, z, x, y, z);
        }
    }
    const int south = mesh.vertexCount();
    addVertex(mesh, 0.0, 0.0, -1.0, 0.0, 0.0, -1.0);

    // Grid row 0 is all north pole, row m all south pole.
    const auto grid = [&](int row, int j) {
        if (row == 0)
            return 0;
        // Ring rows start after the north pole at index 1, and each is n + 1 long.
        return row == m ? south : 1 + (row - 1) * (n + 1) + j;
    };
    // This is exact: n triangles in each polar band and 2n in each of the m - 2 others give 3n +
    // 3n + 6n(m - 2) = 6n(m - 1) indices.
    mesh.indices.reserve(6 * size_t(n) * size_t(m - 1));
    for (int b = 0; b < m; ++b) {
        for (int j = 0; j < n; ++j) {
            const int u0 = grid(b, j), u1 = grid(b, j + 1);
            const int l0 = grid(b + 1, j), l1 = grid(b + 1, j + 1);
            // In the top band both upper corners are the north pole, and in the bottom band both
            // lower corners are the south pole, so those quads collapse to one triangle.
            if (u0 == u1) {
                mesh.indices.insert(mesh.indices.end(), {u0, l0, l1});
            } else if (l0 == l1) {
                mesh.indices.insert(mesh.indices.end(), {u0, l0, u1});
            } else {
                mesh.indices.insert(mesh.indices.end(), {u0, l0, l1, u0, l1, u1});
            }
        }
    }
    return mesh;
}

GlyphMesh GlyphMesh::cylinder(int divisions)
{
    std::vector<double> cosines, sines;
    ringAngles(qMax(1, divisions), 0.0, &cosines, &sines);
    return tube(cosines, sines);
}

GlyphMesh GlyphMesh::prism()
{
    std::vector<double> cosines, sines;
    ringAngles(4, -45.0, &cosines, &sines);
    return tube(cosines, sines);
}

void GlyphMesh::send() const
{
    // Positions go out untransformed, so the current matrix places the glyph. The normal is set
    // before each vertex because the vertex takes the current normal.
    glBegin(GL_TRIANGLES);
    for (int index : indices) {
        glNormal3dv(normals.data() + 3 * size_t(index));
        glVertex3dv(positions.data() + 3 * size_t(index));
    }
    glEnd();
}

void GlyphMesh::sendBetweenFrames(const Point3D &first, const double *firstFrame,
                                  const Point3D &second, const double *secondFrame,
                                  double radius) const
{
    glBegin(GL_TRIANGLES);
    for (int index : indices) {
        const double *p = positions.data() + 3 * size_t(index);
        const double *n = normals.data() + 3 * size_t(index);
        // Vertices at z = -1 belong to the second end and those at z = 0 to the first; the 0.5
        // threshold splits them.
        const bool atSecond = p[2] < -0.5;
        const double *frame = atSecond ? secondFrame : firstFrame;
        const Point3D &end = atSecond ? second : first;
        double normal[3], offset[3];
        turn(frame, n[0], n[1], n[2], normal);
        // z is dropped, so each end's cross-section lies in its frame's xy plane through the end
        // point and the tube follows the points rather than the unit length. Disc centres land
        // exactly on the end points. Normals are turned but not scaled.
        turn(frame, radius * p[0], radius * p[1], 0.0, offset);
        glNormal3dv(normal);
        glVertex3d(end.x + offset[0], end.y + offset[1], end.z + offset[2]);
    }
    glEnd();
}

bool GlyphMesh::placementBetween(const Point3D &first, const double *firstFrame,
                                 const Point3D &second, const double *secondFrame,
                                 double radius, QMatrix4x4 *placement)
{
    // Frames are read as 4x4 with rows at offsets 0, 4 and 8. The nine rotation entries must agree
    // within 1e-6, or one matrix cannot place both ends.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        if (std::abs(firstFrame[i] - secondFrame[i]) > 1e-6)
            return false;
    }
    // The unit glyph runs from z = 0 to z = -1: its second end lies down the frame's z axis.
    const double axis[3] = {-firstFrame[2], -firstFrame[6], -firstFrame[10]};
    const double d[3] = {second.x - first.x, second.y - first.y, second.z - first.z};
    // length is the projection of the end-to-end vector on that axis and must be positive, a test
    // that also rejects NaN. With the identity frame, first at the origin and second at (0, 0,
    // -3), the axis is (0, 0, -1) and length is 3.
    const double length = d[0] * axis[0] + d[1] * axis[1] + d[2] * axis[2];
    if (!(length > 0.0))
        return false;
    double across = 0.0;
    for (int i = 0; i < 3; ++i)
        across += (d[i] - length * axis[i]) * (d[i] - length * axis[i]);
    // The part of the vector off the axis may be at most 1e-5 of the length, a relative tolerance.
    if (std::sqrt(across) > 1e-5 * length)
        return false;
    const double *m = firstFrame;
    *placement = QMatrix4x4(float(m[0]), float(m[1]), float(m[2]), float(first.x),
                            float(m[4]), float(m[5]), float(m[6]), float(first.y),
                            float(m[8]), float(m[9]), float(m[10]), float(first.z),
                            0.0f, 0.0f, 0.0f, 1.0f);
    // The rotation comes from the frame and the translation from the first end. The scale is
    // applied in the glyph's own space, so z = -1 reaches the second end at distance length (3 in
    // the example above) and the cross-section gets the radius.
    placement->scale(float(radius), float(radius), float(length));
    return true;
}
