/*
 * Compiles a unit glyph into one display list per GL context, keyed by the context pointer, and
 * draws it under a placement matrix. prepare() builds the list for the current context. call()
 * uses that list, or draws directly when there is none.
 */
#include "glyphlist.h"

#include <QMatrix4x4>
#include <QOpenGLContext>

GlyphList::GlyphList(std::function<void()> drawUnit)
    : m_drawUnit(std::move(drawUnit))
{
}

// A list of a context that is not current cannot be deleted here; it goes when that
// context does.
GlyphList::~GlyphList()
{
    const GLuint list = currentList();
    if (list != 0)
        glDeleteLists(list, 1);
}

void GlyphList::prepare()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || m_lists.contains(context))
        return;
    GLint compiling = 0;
    // GL_LIST_INDEX is non-zero while a list is being compiled, and starting another list then is
    // a GL error.
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (compiling != 0)
        return;
    const GLuint list = glGenLists(1);
    if (list == 0)
        return;
    glNewList(list, GL_COMPILE);
    m_drawUnit();
    glEndList();
    m_lists.insert(context, list);
    // Drops the context's entry when the context goes, so a later context at the same address does
    // not find a stale list.
    connect(context, &QOpenGLContext::aboutToBeDestroyed, this,
            [this, context] { forget(context); }, Qt::DirectConnection);
}

void GlyphList::forget(QOpenGLContext *context)
{
    const GLuint list = m_lists.take(context);
    if (list != 0 && QOpenGLContext::currentContext() == context)
        glDeleteLists(list, 1);
}

GLuint GlyphList::currentList() const
{
    return m_lists.value(QOpenGLContext::currentContext(), 0);
}

void GlyphList::call(const QMatrix4x4 &placement) const
{
    // Push and pop keep the placement out of the caller's current matrix.
    glPushMatrix();
    glMultMatrixf(placement.constData());
    const GLuint list = currentList();
    if (list != 0)
        glCallList(list);
    else
        m_drawUnit();
    glPopMatrix();
}
