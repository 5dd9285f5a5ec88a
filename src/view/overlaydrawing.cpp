/*
 * Records whether lighting, depth test and blending are on, turns all three off, and on
 * destruction re-enables only those that were on, so an object on the stack scopes a stretch of
 * flat overlay drawing.
 */
#include "overlaydrawing.h"

#include <QColor>

OverlayDrawing::OverlayDrawing()
    : m_lighting(glIsEnabled(GL_LIGHTING))
    , m_depthTest(glIsEnabled(GL_DEPTH_TEST))
    , m_blending(glIsEnabled(GL_BLEND))
{
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

OverlayDrawing::~OverlayDrawing()
{
    if (m_lighting)
        glEnable(GL_LIGHTING);
    if (m_depthTest)
        glEnable(GL_DEPTH_TEST);
    if (m_blending)
        glEnable(GL_BLEND);
}

void OverlayDrawing::setColor(const QColor &color)
{
    glColor4d(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}
