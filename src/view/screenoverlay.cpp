/*
 * Sets up a pixel-unit projection centred on the view, and uploads and draws the overlays'
 * textures in it. bindTexture returns a new texture name that the caller keeps, and drawTexture
 * enables texturing only for the one quad it draws.
 */
#include "screenoverlay.h"

#include <QImage>
#include <QtGui/qopengl.h>

void ScreenOverlay::setPixelProjection(int width, int height)
{
    // Integer halves: an odd width of 801 gives -400 to 400, spanning 800 units across 801 pixels.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, -400.0, 400.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

unsigned int ScreenOverlay::bindTexture(const QImage &image, bool rowsBottomUp)
{
    if (image.isNull())
        return 0;
    QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // An image larger than the GL limit on either side is shrunk to fit a maxSize square, keeping
    // its aspect; a reported limit of 0 skips the check.
    if (maxSize > 0 && (rgba.width() > maxSize || rgba.height() > maxSize))
        rgba = rgba.scaled(maxSize, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!rowsBottomUp)
        rgba = rgba.mirrored();

    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    // Pushing the client pixel-store state lets the upload set known unpacking values without
    // disturbing the caller's settings; 4-byte alignment suits the 32-bit pixels.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.constBits());
    glPopClientAttrib();
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

void ScreenOverlay::drawTexture(unsigned int texture, double left, double bottom, double width,
                                double height)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const double right = left + width;
    const double top = bottom + height;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2d(left, bottom);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2d(right, bottom);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2d(right, top);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2d(left, top);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}
