#include "glyphlist.h"

#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QtGui/qopengl.h>

GlyphList::~GlyphList()
{
    release();
}

bool GlyphList::isUsable() const
{
    QOpenGLContext *current = QOpenGLContext::currentContext();
    return m_list != 0 && current && m_context
        && (current == m_context || QOpenGLContext::areSharing(current, m_context));
}

void GlyphList::build(const std::function<void()> &draw)
{
    release();
    m_list = glGenLists(1);
    if (m_list == 0)
        return;
    m_context = QOpenGLContext::currentContext();
    glNewList(m_list, GL_COMPILE);
    // The placing matrix scales the glyph, and its normals with it.
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_NORMALIZE);
    draw();
    glPopAttrib();
    glEndList();
}

void GlyphList::call(const QMatrix4x4 &matrix) const
{
    if (m_list == 0)
        return;
    glPushMatrix();
    glMultMatrixf(matrix.constData());
    glCallList(m_list);
    glPopMatrix();
}

void GlyphList::release()
{
    if (isUsable())
        glDeleteLists(m_list, 1);
    m_list = 0;
    m_context.clear();
}
