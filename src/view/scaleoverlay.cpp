/*
 * Draws two scale bars in an orthographic projection spanning the view's half height: a horizontal
 * bar near the bottom edge and a vertical bar near the left edge. Each bar's length comes from
 * divide() applied to 70 percent of the visible half-width; for the vertical bar that length is
 * first divided by zScale. Pixel offsets become scene units through the height of one pixel, 2h /
 * height.
 */
#include "scaleoverlay.h"

#include "overlaydrawing.h"
#include "scenetext.h"

#include <QFontMetrics>

#include <cmath>

namespace {

constexpr int LabelSize = 16;
constexpr int TickPixels = 10;
constexpr int HorizontalBarPixels = 40; // above the bottom edge
constexpr int VerticalBarPixels = 72; // from the left edge

QByteArray numberText(double value)
{
    return QByteArray::number(value, 'g', 6);
}

} // namespace

ScaleOverlay::Division ScaleOverlay::divide(double target)
{
    Division division;
    // The negated comparison also turns away NaN, which fails every comparison.
    if (!(target > 0.0) || !std::isfinite(target))
        return division;
    const double decade = std::log10(target);
    // Example: target 350 gives decade 2.54, exponent 2 and unit 100. Target 0.035 gives decade
    // -1.46, which int truncates to -1, so exponent -2 and unit 0.01.
    const int exponent = target >= 1.0 ? int(decade) : int(decade) - 1;
    division.unit = std::pow(10.0, exponent);
    if (!(division.unit > 0.0) || !std::isfinite(division.unit))
        return division;
    // 10 only for an exact power of ten below 1, whose decade came out one too low.
    division.digit = qBound(1, int(target / division.unit), 10);
    // Continuing the example, 350 / 100 gives digit 3, three intervals and a bar of 300; a leading
    // 1 is split into ten intervals rather than one.
    division.intervals = division.digit == 1 ? 10 : division.digit;
    division.length = division.digit * division.unit;
    return division;
}

void ScaleOverlay::draw(const SceneText &text) const
{
    const double h = viewHalfHeight;
    if (width <= 0 || height <= 0 || !(h > 0.0) || !std::isfinite(h))
        return;
    const double aspect = double(width) / height;
    const OverlayDrawing drawing;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-h * aspect, h * aspect, -h, h, -40.0 * h, 40.0 * h);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // One pixel in scene units: h = 50 over 500 pixels gives 0.2.
    const double pixel = h * 2.0 / height;
    drawHorizontal(text, pixel);
    drawVertical(text, pixel);
    glPopMatrix();
}

void ScaleOverlay::drawHorizontal(const SceneText &text, double pixel) const
{
    const double h = viewHalfHeight;
    const double aspect = double(width) / height;
    const Division division = divide(0.7 * h * aspect);
    if (!division.isValid())
        return;
    const double length = division.length;
    const double halfHeight = height / 2.0;

    glLoadIdentity();
    // Lowers the origin to 40 pixels above the bottom edge, that is the fraction (halfHeight - 40)
    // / halfHeight of h below the centre.
    glTranslated(0.0, -((halfHeight - HorizontalBarPixels) / halfHeight) * h, 0.0);
    OverlayDrawing::setColor(horizontalColor);
    glBegin(GL_LINES);
    glVertex2d(-length / 2.0, 0.0);
    glVertex2d(length / 2.0, 0.0);
    for (int i = 0; i <= division.intervals; ++i) {
        const double x = i * length / division.intervals - length / 2.0;
        glVertex2d(x, 0.0);
        glVertex2d(x, TickPixels * pixel);
    }
    glEnd();

    const QFontMetrics metrics(textFont);
    // Labels sit one text height plus 4 pixels below the bar, each centred on its bar end by half
    // its advance.
    const double baseline = -(metrics.height() + 4) * pixel;
    const QByteArray zero("0");
    const QByteArray value = numberText(length);
    OverlayDrawing::setColor(horizontalLabelColor);
    text.draw(-length / 2.0 - metrics.horizontalAdvance(QString::fromLatin1(zero)) / 2.0 * pixel,
              baseline, 0.0, zero.constData(), LabelSize);
    text.draw(length / 2.0 - metrics.horizontalAdvance(QString::fromLatin1(value)) / 2.0 * pixel,
              baseline, 0.0, value.constData(), LabelSize);
}

void ScaleOverlay::drawVertical(const SceneText &text, double pixel) const
{
    const double h = viewHalfHeight;
    const double aspect = double(width) / height;
    const Division division = divide(0.7 * h * aspect / zScale);
    if (!division.isValid())
        return;
    // The bar measures z units under the vertical exaggeration.
    const double length = division.length * zScale;
    if (!std::isfinite(length))
        return;
    const double halfWidth = width / 2.0;

    glLoadIdentity();
    // Moves the origin to 72 pixels in from the left edge; x spans h * aspect, so the fraction is
    // scaled by the aspect.
    glTranslated(-((halfWidth - VerticalBarPixels) / halfWidth) * h * aspect, 0.0, 0.0);
    OverlayDrawing::setColor(verticalColor);
    glBegin(GL_LINES);
    glVertex2d(0.0, -length / 2.0);
    glVertex2d(0.0, length / 2.0);
    for (int i = 0; i <= division.intervals; ++i) {
        const double y = i * length / division.intervals - length / 2.0;
        glVertex2d(0.0, y);
        glVertex2d(TickPixels * pixel, y);
    }
    glEnd();

    const QFontMetrics metrics(textFont);
    const double drop = metrics.height() / 2.0 * pixel;
    const QByteArray zero("0");
    // Example: h 50, aspect 1.5 and zScale 2 give a target of 26.25, so the label reads 20 while
    // the bar is drawn 40 long.
    const QByteArray value = numberText(division.length);
    OverlayDrawing::setColor(verticalLabelColor);
    text.draw(-(metrics.horizontalAdvance(QString::fromLatin1(zero)) + 4) * pixel,
              -length / 2.0 - drop, 0.0, zero.constData(), LabelSize);
    text.draw(-(metrics.horizontalAdvance(QString::fromLatin1(value)) + 4) * pixel,
              length / 2.0 - drop, 0.0, value.constData(), LabelSize);
}
