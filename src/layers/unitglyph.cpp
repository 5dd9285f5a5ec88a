/*
 * Keeps one mesh and display list, remade when ensure sees new divisions or an empty mesh. draw
 * and drawBetween send a lit glyph with blending on only around it.
 */
#include "unitglyph.h"

#include "litmaterial.h"

#include <QtGui/qopengl.h>

void UnitGlyph::ensure(int divisions, const std::function<GlyphMesh(int)> &make)
{
    // An empty index list counts as unmade, so an empty mesh is remade on every call.
    if (m_divisions == divisions && !m_mesh.indices.empty())
        return;
    m_mesh = make(divisions);
    m_divisions = divisions;
    m_list = std::make_unique<GlyphList>([this] { m_mesh.send(); });
}

void UnitGlyph::prepare()
{
    if (m_list)
        m_list->prepare();
}

void UnitGlyph::draw(const QMatrix4x4 &placement, const QColor &color) const
{
    glEnable(GL_BLEND);
    LitMaterial::apply(color);
    // m_list is used unchecked, so ensure must have run first.
    m_list->call(placement);
    glDisable(GL_BLEND);
}

void UnitGlyph::drawBetween(const Point3D &first, const double *firstFrame, const Point3D &second,
                            const double *secondFrame, double radius, const QColor &color) const
{
    QMatrix4x4 placement;
    // When no matrix can place the unit mesh, the mesh is sent directly between the two frames.
    if (GlyphMesh::placementBetween(first, firstFrame, second, secondFrame, radius, &placement)) {
        draw(placement, color);
        return;
    }
    glEnable(GL_BLEND);
    LitMaterial::apply(color);
    m_mesh.sendBetweenFrames(first, firstFrame, second, secondFrame, radius);
    glDisable(GL_BLEND);
}
