/*
 * Runs the GL test widget: render stores the paint callback and grabs the framebuffer. The grab
 * runs paintGL on a frame cleared to black, and the image is kept for pixel reads. withContext
 * makes the context current for GL calls outside painting. The free helpers compare colours
 * channel by channel, count the matching pixels in a rectangle and set up an orthographic
 * projection in pixel units.
 */
#include "glhelper.h"

#include "waituntil.h"

#include <QtGui/qopengl.h>
#include <QTest>

#include <cstdlib>

GlTestWidget::GlTestWidget(int width, int height)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // The tests rely on fixed-function calls such as matrix loads, lights and display lists, which
    // need the compatibility profile; the depth buffer lets hidden faces be removed.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    setFormat(format);
    resize(width, height);
    // The widget must be on screen and exposed before grabFramebuffer has a surface to render
    // into.
    show();
    waitForExposed(this);
}

void GlTestWidget::withContext(const std::function<void()> &fn)
{
    makeCurrent();
    fn();
    doneCurrent();
}

QImage GlTestWidget::render(const std::function<void()> &paint)
{
    m_paint = paint;
    m_frame = grabFramebuffer();
    // Clearing the callback means any later repaint of the widget draws only the black clear.
    m_paint = nullptr;
    return m_frame;
}

QColor GlTestWidget::pixel(int x, int y) const
{
    return m_frame.pixelColor(x, y);
}

void GlTestWidget::initializeGL()
{
}

void GlTestWidget::paintGL()
{
    // The viewport is set in device pixels so it covers the whole framebuffer on high-DPI screens.
    glViewport(0, 0, width() * devicePixelRatio(), height() * devicePixelRatio());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_paint)
        m_paint();
}

bool colorNear(const QColor &a, const QColor &b, int tolerance)
{
    // Alpha is ignored; only the red, green and blue channels are compared.
    return std::abs(a.red() - b.red()) <= tolerance
        && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

int countNear(const QImage &frame, const QRect &area, const QColor &colour, int tolerance)
{
    int count = 0;
    // Clipping to the frame keeps pixelColor in range; an area wholly outside the frame counts 0.
    const QRect inside = area.intersected(frame.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += colorNear(frame.pixelColor(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

void pixelProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel of a 64 x 64 widget, with room from -100 to 100 in depth.
    glOrtho(0, 64, 0, 64, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Groups switch lighting back on when they finish.
    glDisable(GL_LIGHTING);
}
