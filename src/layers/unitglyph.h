#ifndef UNITGLYPH_H
#define UNITGLYPH_H

#include "glyphlist.h"
#include "glyphmesh.h"

#include <QColor>
#include <QMatrix4x4>

#include <functional>
#include <memory>

// A layer's unit glyph: its mesh, made again only when the shape's divisions change,
// compiled into a display list before the layer's own list is begun and drawn once
// per glyph under a placing matrix in the glyph's material.
class UnitGlyph
{
public:
    UnitGlyph() = default;
    UnitGlyph(const UnitGlyph &) = delete;
    UnitGlyph &operator=(const UnitGlyph &) = delete;

    // Makes the mesh for these divisions unless it is made already.
    void ensure(int divisions, const std::function<GlyphMesh(int)> &make);
    // Compiles the mesh's list for the current context; outside any list being compiled.
    void prepare();
    const GlyphMesh &mesh() const { return m_mesh; }

    // One glyph of the colour placed by the matrix, blending on for it alone. The
    // matrix may scale: normals need GL_NORMALIZE.
    void draw(const QMatrix4x4 &placement, const QColor &color) const;
    // A cylinder or prism from first to second, each end standing in its own frame.
    void drawBetween(const Point3D &first, const double *firstFrame, const Point3D &second,
                     const double *secondFrame, double radius, const QColor &color) const;

private:
    GlyphMesh m_mesh;
    int m_divisions = -1;
    std::unique_ptr<GlyphList> m_list;
};

#endif // UNITGLYPH_H
