#ifndef GLYPHLIST_H
#define GLYPHLIST_H

#include <QPointer>

#include <functional>

class QMatrix4x4;
class QOpenGLContext;

// A glyph drawn once at unit size into a display list of its own and placed per
// use by a matrix, so a model's list holds one call a glyph instead of its
// triangles. Lists cannot nest while compiling: build before the model's list is
// begun (ElementLayer::prepareDraw).
class GlyphList
{
public:
    GlyphList() = default;
    ~GlyphList();
    GlyphList(const GlyphList &) = delete;
    GlyphList &operator=(const GlyphList &) = delete;

    // True when a glyph is built and its list belongs to the current context.
    bool isUsable() const;
    // Records what draw sends as the unit glyph, replacing an earlier one.
    void build(const std::function<void()> &draw);
    // Draws the unit glyph under matrix; normals are renormalised, so a scaled
    // glyph is lit as the drawn size.
    void call(const QMatrix4x4 &matrix) const;
    // Deletes the list when its context is current; else it goes with its context.
    void release();

private:
    unsigned int m_list = 0;
    QPointer<QOpenGLContext> m_context;
};

#endif // GLYPHLIST_H
