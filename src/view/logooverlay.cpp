/*
 * Holds a logo as RGBA bytes and draws it in the view's top-left corner with fixed-function GL.
 * Lighting and depth testing are turned off for the draw and turned back on only if they were on
 * before. Blending is switched off afterwards.
 */
#include "logooverlay.h"

#include "screenoverlay.h"

#include <QtGui/qopengl.h>

void LogoOverlay::setImage(const QImage &image)
{
    QImage logo = image;
    if (logo.width() > MaxWidth)
        logo = logo.scaledToWidth(MaxWidth, Qt::SmoothTransformation);
    // GL reads pixel rows from the bottom up, so the image is flipped once here rather than on
    // each draw. A null image clears the logo.
    m_pixels = logo.isNull() ? QImage() : logo.convertToFormat(QImage::Format_RGBA8888).mirrored();
}

void LogoOverlay::draw(int width, int height) const
{
    if (m_pixels.isNull() || width <= 0 || height <= 0)
        return;
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT, GL_FILL);
    ScreenOverlay::setPixelProjection(width, height);
    // The raster position is the block's bottom-left corner. For an 800×600 view and a 50 px logo,
    // that is x = Margin - 400 and y = 250 - Margin.
    glRasterPos2i(Margin - width / 2, height / 2 - Margin - m_pixels.height());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Resets the client pixel store so that earlier settings can't skew the rows, and restores it
    // after the draw.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glDrawPixels(m_pixels.width(), m_pixels.height(), GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.constBits());
    glPopClientAttrib();
    glDisable(GL_BLEND);
    if (lighting)
        glEnable(GL_LIGHTING);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
}
