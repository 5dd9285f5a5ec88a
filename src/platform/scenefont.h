#ifndef SCENEFONT_H
#define SCENEFONT_H

#include <QFont>
#include <QString>

// Bitmap fonts for text inside an OpenGL scene: glyphs 0 to 255 of a font,
// rendered once and compiled into 256 display lists, so that drawing a text
// is one list call per byte. Needs a current compatibility context.
class SceneFont
{
public:
    static constexpr int GlyphCount = 256;

    // The font whose character cell (ascent plus descent) is cellHeight pixels.
    static QFont font(const QString &family, int cellHeight, bool bold, bool italic);

    // Compiles list base + b for every byte b: the glyph of Latin-1 character b
    // as a glBitmap that advances the raster position by the glyph's width.
    // False when no context is current or GL reported an error.
    static bool buildDisplayLists(const QString &family, int cellHeight, bool bold, bool italic,
                                  unsigned int base);
};

#endif // SCENEFONT_H
