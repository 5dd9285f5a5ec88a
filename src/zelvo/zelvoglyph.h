#ifndef ZELVOGLYPH_H
#define ZELVOGLYPH_H

#include "point3d.h"

#include <QColor>

#include <vector>

// The triangles of one Zelvo glyph: a prism of n sides around the axis from its second
// end to its first, both ends capped. A cylinder is a prism of many sides; the
// hexahedron's square is one of four sides turned by -45 degrees.
struct ZelvoGlyph
{
    // Three doubles a vertex and a normal.
    std::vector<double> vertices;
    std::vector<double> normals;
    std::vector<int> indices;

    // Ring corner k at (radius cos a, radius sin a, 0), a = k * 360 / sides + startAngle
    // degrees, turned onto the axis; the sides' normals point out through the corners and
    // both caps face from the second end to the first.
    static ZelvoGlyph prism(const Point3D &first, const Point3D &second, double radius,
                            int sides, double startAngle);

    int vertexCount() const { return int(vertices.size() / 3); }
    int triangleCount() const { return int(indices.size() / 3); }

    // One triangle batch in the glyph's material, blended.
    void draw(const QColor &color) const;
};

#endif // ZELVOGLYPH_H
