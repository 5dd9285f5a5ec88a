#ifndef LOGOOVERLAY_H
#define LOGOOVERLAY_H

#include <QImage>
#include <QSize>

// The logo in the top-left corner of the view.
class LogoOverlay
{
public:
    static constexpr int MaxWidth = 300;
    static constexpr int Margin = 10;

    // A copy, scaled down to MaxWidth pixels wide when wider.
    void setImage(const QImage &image);
    QSize size() const { return m_pixels.size(); }
    // RGBA bytes, rows bottom-up, as glDrawPixels reads them.
    const QImage &pixels() const { return m_pixels; }

    // Its top-left corner Margin pixels from the left and top edges.
    void draw(int width, int height) const;

private:
    QImage m_pixels;
};

#endif // LOGOOVERLAY_H
