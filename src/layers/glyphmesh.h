#ifndef GLYPHMESH_H
#define GLYPHMESH_H

#include "point3d.h"

#include <QMatrix4x4>

#include <vector>

// The triangles of a lit glyph of unit size, built once and placed per glyph by a
// matrix: every vertex with its unit normal, three indices a triangle, each running
// counter-clockwise seen from the side its normal points to.
struct GlyphMesh
{
    // Three doubles a vertex and a normal.
    std::vector<double> positions;
    std::vector<double> normals;
    std::vector<int> indices;

    int vertexCount() const { return int(positions.size() / 3); }
    int triangleCount() const { return int(indices.size() / 3); }

    // Radius 1 about the origin: the north pole, m - 1 rings of n + 1 vertices from north
    // to south (m = n / 2 bands), the south pole.
    static GlyphMesh sphere(int divisions);
    // Radius 1: the first end's ring at z = 0, the second's at z = -1, side vertices
    // alternating between them, then a disc at each end; both discs face +z.
    static GlyphMesh cylinder(int divisions);
    // A square prism whose corners lie 1 from its axis at -45, 45, 135 and 225 degrees,
    // its ends at z = 0 and z = -1 as the cylinder's, both caps facing +z.
    static GlyphMesh prism();

    // The triangles in one batch, as they stand.
    void send() const;
    // Each vertex of an end (z = 0 the first, z = -1 the second) turned by its own
    // frame about its end point, the cross-section scaled by radius: for glyphs whose
    // two ends stand at different angles, which no single matrix places.
    void sendBetweenFrames(const Point3D &first, const double *firstFrame, const Point3D &second,
                           const double *secondFrame, double radius) const;

    // The matrix that places a unit cylinder or prism between two ends standing in
    // their frames; false when none does: the second end off the first frame's axis
    // reversed, or the second frame turned otherwise.
    static bool placementBetween(const Point3D &first, const double *firstFrame,
                                 const Point3D &second, const double *secondFrame,
                                 double radius, QMatrix4x4 *placement);
};

#endif // GLYPHMESH_H
