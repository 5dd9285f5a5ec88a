#ifndef GLYPHLIST_H
#define GLYPHLIST_H

#include <QHash>
#include <QObject>
#include <QtGui/qopengl.h>

#include <functional>

class QMatrix4x4;
class QOpenGLContext;

// A unit glyph (disc, sphere, prism ...) compiled once into a display list of each
// GL context and placed per record by a matrix, so a layer's own list holds one call
// per glyph instead of its whole geometry. A list cannot be compiled while another
// one is being compiled: prepare() belongs in a layer's prepareDraw, which runs
// before the model's list is begun. The list goes with its context.
class GlyphList : public QObject
{
public:
    explicit GlyphList(std::function<void()> drawUnit);
    ~GlyphList() override;

    // Compiles the glyph for the current context if it has none yet; does nothing
    // without a context or while a list is being compiled.
    void prepare();
    // Draws the glyph under placement: through the list when the current context
    // has one, else straight from the draw function.
    void call(const QMatrix4x4 &placement) const;
    // The list of the current context, 0 when there is none.
    GLuint currentList() const;

private:
    void forget(QOpenGLContext *context);

    std::function<void()> m_drawUnit;
    QHash<QOpenGLContext *, GLuint> m_lists;
};

#endif // GLYPHLIST_H
