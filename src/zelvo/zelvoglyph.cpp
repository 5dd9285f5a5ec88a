/*
 * Builds prism meshes and draws them with legacy OpenGL. prism computes the vertices, normals and
 * triangle indices of a many-sided shape between two end points. unitList turns a unit prism into
 * a GlyphList whose drawing sends those triangles, and placing gives the matrix that stretches
 * that unit onto given ends and a radius. Batch keeps alpha blending on while it lives and sets
 * the material only when the colour changes; interrupt draws something else without blending in
 * between.
 */
#include "zelvoglyph.h"

#include "glyphlist.h"
#include "visualizationlayer.h"

#include <QtGui/qopengl.h>

#include <cmath>

namespace {

// Applies the upper-left 3x3 of the row-major 4x4 matrix m to (x, y, z) and adds origin; with a
// default origin this only rotates, which is how normals use it.
void append(std::vector<double> &list, const double *m, double x, double y, double z,
            const Point3D &origin)
{
    list.push_back(origin.x + m[0] * x + m[1] * y + m[2] * z);
    list.push_back(origin.y + m[4] * x + m[5] * y + m[6] * z);
    list.push_back(origin.z + m[8] * x + m[9] * y + m[10] * z);
}

} // namespace

ZelvoGlyph ZelvoGlyph::prism(const Point3D &first, const Point3D &second, double radius, int sides,
                             double startAngle)
{
    double m[16];
    VisualizationLayer::directionRotationMatrix(second, first, m);
    const Point3D none;
    // There are sides+1 angles, so the last one repeats the first plus 360 degrees and closes the
    // ring without wrapping indices. For 4 sides at start 0 the angles are 0, 90, 180, 270 and
    // 360.
    std::vector<double> cosines(size_t(sides) + 1);
    std::vector<double> sines(size_t(sides) + 1);
    for (int k = 0; k <= sides; ++k) {
        const double angle = (k * (360.0 / sides) + startAngle) * M_PI / 180.0;
        cosines[size_t(k)] = std::cos(angle);
        sines[size_t(k)] = std::sin(angle);
    }

    ZelvoGlyph glyph;
    // The ring has 2(sides+1) side vertices and each cap has 1+(sides+1), giving 4·sides+6 in all;
    // 20 sides give 86.
    const size_t vertexCount = 4 * size_t(sides) + 6;
    glyph.vertices.reserve(3 * vertexCount);
    glyph.normals.reserve(3 * vertexCount);
    // Each side quad takes 6 indices and each cap triangle takes 3 on both caps, which gives 12
    // per side.
    glyph.indices.reserve(12 * size_t(sides));
    for (int k = 0; k <= sides; ++k) {
        const double c = cosines[size_t(k)];
        const double s = sines[size_t(k)];
        // Side vertices interleave: even indices lie at the first end and odd ones at the second,
        // and each has the outward radial normal.
        for (const Point3D *end : {&first, &second}) {
            append(glyph.vertices, m, radius * c, radius * s, 0, *end);
            append(glyph.normals, m, c, s, 0, none);
        }
    }
    int centres[2];
    const Point3D *ends[2] = {&first, &second};
    for (int cap = 0; cap < 2; ++cap) {
        // Each cap starts with its centre vertex, whose index is kept for the fan; all cap normals
        // are local +z, on both caps.
        centres[cap] = glyph.vertexCount();
        append(glyph.vertices, m, 0, 0, 0, *ends[cap]);
        append(glyph.normals, m, 0, 0, 1, none);
        for (int k = 0; k <= sides; ++k) {
            append(glyph.vertices, m, radius * cosines[size_t(k)], radius * sines[size_t(k)], 0,
                   *ends[cap]);
            append(glyph.normals, m, 0, 0, 1, none);
        }
    }
    // Quad k uses ring vertices 2k, 2k+1, 2k+3 and 2k+2 as two triangles; k=0 gives (0,1,3) and
    // (0,3,2).
    for (int k = 0; k < sides; ++k)
        glyph.indices.insert(glyph.indices.end(),
                             {2 * k, 2 * k + 1, 2 * k + 3, 2 * k, 2 * k + 3, 2 * k + 2});
    for (int centre : centres) {
        // Each fan runs from the centre over consecutive rim vertices, centre+1 to centre+sides+1.
        for (int j = 0; j < sides; ++j)
            glyph.indices.insert(glyph.indices.end(), {centre, centre + 1 + j, centre + 2 + j});
    }
    return glyph;
}

void ZelvoGlyph::sendTriangles() const
{
    glBegin(GL_TRIANGLES);
    for (int index : indices) {
        // One index picks the matching normal and vertex, three doubles each.
        glNormal3dv(normals.data() + 3 * size_t(index));
        glVertex3dv(vertices.data() + 3 * size_t(index));
    }
    glEnd();
}

std::unique_ptr<GlyphList> ZelvoGlyph::unitList(int sides, double startAngle)
{
    // The unit prism runs from the origin to (0,0,1) with radius 1, and placing later scales and
    // moves it.
    const ZelvoGlyph unit = prism(Point3D(0, 0, 1), Point3D(0, 0, 0), 1.0, sides, startAngle);
    // The lambda captures unit by value, so the list keeps its own mesh.
    return std::make_unique<GlyphList>([unit] {
        glPushAttrib(GL_ENABLE_BIT);
        // Placement matrices scale the unit, which would stretch its normals; normalizing is
        // turned on inside a pushed enable state that is popped afterwards.
        glEnable(GL_NORMALIZE);
        unit.sendTriangles();
        glPopAttrib();
    });
}

QMatrix4x4 ZelvoGlyph::placing(const Point3D &first, const Point3D &second, double radius)
{
    double m[16];
    VisualizationLayer::directionRotationMatrix(second, first, m);
    // The x and y columns scale by radius and z by the distance between the ends, matching the
    // unit prism's size of 1.
    const double scales[3] = {radius, radius, first.distance(second)};
    const double origin[3] = {second.x, second.y, second.z};
    // The values are row-major, with the translation in the fourth column, so the unit's origin
    // lands on second.
    float values[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            values[4 * row + column] = float(m[4 * row + column] * scales[column]);
        values[4 * row + 3] = float(origin[row]);
    }
    return QMatrix4x4(values);
}

ZelvoGlyph::Batch::Batch(const GlyphList &unit)
    : m_unit(unit)
{
    // Blending stays on for the batch's whole life; the destructor turns it off again.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

ZelvoGlyph::Batch::~Batch()
{
    glDisable(GL_BLEND);
}

void ZelvoGlyph::Batch::draw(const QMatrix4x4 &placing, const QColor &color)
{
    // The first draw always sets the material, because m_color starts as an invalid colour.
    if (color != m_color)
        setMaterial(color);
    m_unit.call(placing);
}

void ZelvoGlyph::Batch::interrupt(const std::function<void()> &draw)
{
    glDisable(GL_BLEND);
    draw();
    // After foreign drawing the material is unknown, so an invalid colour forces the next draw to
    // set it in full.
    m_color = QColor();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Both faces; specular and emission carry only the alpha of the colour, so they are set
// again only when it changes.
void ZelvoGlyph::Batch::setMaterial(const QColor &color)
{
    const GLfloat alpha = GLfloat(color.alphaF());
    const GLfloat diffuse[4] = {GLfloat(color.redF()), GLfloat(color.greenF()),
                                GLfloat(color.blueF()), alpha};
    const GLfloat ambient[4] = {diffuse[0] / 2, diffuse[1] / 2, diffuse[2] / 2, alpha};
    // An invalid previous colour also counts as a changed alpha.
    const bool alphaChanged = !m_color.isValid() || m_color.alpha() != color.alpha();
    if (alphaChanged) {
        const GLfloat specular[4] = {0.1f, 0.1f, 0.1f, alpha};
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    if (alphaChanged) {
        const GLfloat emission[4] = {0.0f, 0.0f, 0.0f, alpha};
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    }
    m_color = color;
}
