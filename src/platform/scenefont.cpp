/*
 * Renders the 256 Latin-1 characters of a fixed-pitch font, without antialiasing, into 1-bit
 * bitmaps, and compiles each bitmap into its own OpenGL display list. font() picks the largest
 * pixel size whose line height fits the cell. buildDisplayLists() passes every code through
 * rasterize(), which paints the glyph into an image and packs its inked pixels bottom-up. A
 * context must be current before buildDisplayLists is called, and the client pixel-store state it
 * changes is restored before it returns.
 */
#include "scenefont.h"

#include <QFontMetrics>
#include <QImage>
#include <QOpenGLContext>
#include <QPainter>
#include <QtGui/qopengl.h>

#include <vector>

namespace {

// One glyph as glBitmap wants it: rows bottom-up, MSB first, byte-aligned.
// A glyph without ink is one clear pixel: some drivers refuse an empty bitmap
// inside a display list.
struct GlyphBitmap
{
    int width = 1;
    int height = 1;
    float xOrigin = 0.0f;
    float yOrigin = 0.0f;
    float advance = 0.0f;
    std::vector<GLubyte> bits{0};
};

GlyphBitmap rasterize(const QFont &font, const QFontMetrics &metrics, QChar ch)
{
    GlyphBitmap glyph;
    if (!ch.isPrint())
        return glyph;
    glyph.advance = float(metrics.horizontalAdvance(ch));

    // The bitmap covers both the ink and the whole cell, from pen origin to advance and from
    // ascent to descent; for example, advance 8 with ink from column 0 to 5 gives width 8.
    const QRect box = metrics.boundingRect(ch);
    const int left = qMin(0, box.left());
    const int right = qMax(int(glyph.advance), box.right() + 1);
    const int top = qMin(-metrics.ascent(), box.top());
    const int bottom = qMax(metrics.descent(), box.bottom() + 1);
    if (right <= left || bottom <= top)
        return glyph;
    glyph.width = right - left;
    glyph.height = bottom - top;
    // glBitmap counts its origin from the bitmap's lower left corner, so the baseline lies bottom
    // rows above the last row and the pen -left columns right of the first.
    glyph.xOrigin = float(-left);
    glyph.yOrigin = float(bottom);

    QImage image(glyph.width, glyph.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Drawing at (-left, -top) puts the pen origin at column -left and the baseline at row
        // -top of the image.
        painter.drawText(QPoint(-left, -top), QString(ch));
    }

    // Rows are padded to whole bytes: width 10 needs 2 bytes per row.
    const int rowBytes = (glyph.width + 7) / 8;
    glyph.bits.assign(size_t(rowBytes) * size_t(glyph.height), 0);
    for (int row = 0; row < glyph.height; ++row) {
        // Output row 0 is the image's last scanline, because glBitmap reads rows bottom-up.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(glyph.height - 1 - row));
        GLubyte *out = glyph.bits.data() + size_t(row) * size_t(rowBytes);
        for (int x = 0; x < glyph.width; ++x) {
            // Alpha of 128 or more counts as ink; pixel x sets bit 7 - x % 8 of byte x / 8, so x =
            // 9 sets 0x40 in byte 1.
            if (qAlpha(line[x]) >= 128)
                out[x / 8] |= GLubyte(0x80u >> (x % 8));
        }
    }
    return glyph;
}

} // namespace

QFont SceneFont::font(const QString &family, int cellHeight, bool bold, bool italic)
{
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(bold);
    font.setItalic(italic);
    // Glyphs become 1-bit bitmaps: grey edges would only be thresholded away.
    font.setStyleStrategy(QFont::NoAntialias);
    // Line height is not proportional to pixel size (hinting, rounded ascent
    // and descent), so one scaling step can overshoot: search down instead.
    const int height = qMax(1, cellHeight);
    // Tries pixel sizes from cellHeight downwards; a cell of 16 tries 16, then 15, and so on, and
    // size 1 is used when nothing down to 2 fits.
    for (int size = height; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= height)
            return font;
    }
    font.setPixelSize(1);
    return font;
}

bool SceneFont::buildDisplayLists(const QString &family, int cellHeight, bool bold, bool italic,
                                  unsigned int base)
{
    if (!QOpenGLContext::currentContext() || cellHeight <= 0)
        return false;
    const QFont glyphFont = font(family, cellHeight, bold, italic);
    const QFontMetrics metrics(glyphFont);

    // Clears errors left by earlier calls, so the check at the end reports only errors raised
    // while building these lists.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The unpack state is set to match tightly packed, byte-aligned, MSB-first rows, and is pushed
    // first so that the caller's pixel-store settings come back afterwards.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    for (int code = 0; code < GlyphCount; ++code) {
        const GlyphBitmap glyph = rasterize(glyphFont, metrics, QChar(ushort(code)));
        // List base + code is compiled, replacing whatever list had that name before.
        glNewList(GLuint(base + unsigned(code)), GL_COMPILE);
        glBitmap(glyph.width, glyph.height, glyph.xOrigin, glyph.yOrigin, glyph.advance, 0.0f,
                 glyph.bits.data());
        glEndList();
    }
    glPopClientAttrib();
    return glGetError() == GL_NO_ERROR;
}
