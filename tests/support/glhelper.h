#ifndef GLHELPER_H
#define GLHELPER_H

#include <QColor>
#include <QOpenGLWidget>
#include <QImage>

#include <functional>

// A visible compatibility-profile GL widget for drawing tests. The test draws
// in paint(), then reads pixels back from the framebuffer.
class GlTestWidget : public QOpenGLWidget
{
public:
    explicit GlTestWidget(int width = 64, int height = 64);

    // Runs fn with the context current (display lists, textures).
    void withContext(const std::function<void()> &fn);

    // Renders one frame through paint and returns the framebuffer.
    QImage render(const std::function<void()> &paint);

    // Pixel at (x, y) counted from the top-left corner of the last frame.
    QColor pixel(int x, int y) const;

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    std::function<void()> m_paint;
    QImage m_frame;
};

// Pixel (x, y) of a 64 x 64 test widget shows model point (x + 0.5, y + 0.5)
// counted from the bottom-left corner; lighting off.
void pixelProjection();

// True when two colours differ by at most tolerance in each channel.
bool colorNear(const QColor &a, const QColor &b, int tolerance = 3);

// How many pixels of frame inside area are near colour.
int countNear(const QImage &frame, const QRect &area, const QColor &colour, int tolerance = 40);

#endif // GLHELPER_H
