#ifndef OVERLAYDRAWING_H
#define OVERLAYDRAWING_H

#include <QtGui/qopengl.h>

class QColor;

// Flat drawing for the corner overlays: lighting, depth test and blending are off
// while it lives and restored as they were found afterwards.
class OverlayDrawing
{
public:
    OverlayDrawing();
    ~OverlayDrawing();
    OverlayDrawing(const OverlayDrawing &) = delete;
    OverlayDrawing &operator=(const OverlayDrawing &) = delete;

    static void setColor(const QColor &color);

private:
    GLboolean m_lighting;
    GLboolean m_depthTest;
    GLboolean m_blending;
};

#endif // OVERLAYDRAWING_H
