#ifndef ZELVOGLYPH_H
#define ZELVOGLYPH_H

#include "point3d.h"

#include <QColor>
#include <QMatrix4x4>

#include <functional>
#include <memory>
#include <vector>

class GlyphList;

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

    // One triangle batch, each corner its normal then its vertex.
    void sendTriangles() const;

    // The unit prism, radius 1 from (0, 0, 0) up to (0, 0, 1), as a glyph list whose
    // normals are renormalised under the placing matrix's stretch.
    static std::unique_ptr<GlyphList> unitList(int sides, double startAngle);
    // Turns and stretches the unit prism into prism(first, second, radius, ...).
    static QMatrix4x4 placing(const Point3D &first, const Point3D &second, double radius);

    // Draws placed unit glyphs in the glyph material, blended. A list records every call,
    // so state is set only where it changes: blending once for the batch, a material
    // where the colour differs from the glyph before.
    class Batch
    {
    public:
        explicit Batch(const GlyphList &unit);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

        void draw(const QMatrix4x4 &placing, const QColor &color);
        // Runs a drawing of its own between glyphs, unblended, its material unknown.
        void interrupt(const std::function<void()> &draw);

    private:
        void setMaterial(const QColor &color);

        const GlyphList &m_unit;
        QColor m_color;
    };
};

#endif // ZELVOGLYPH_H
