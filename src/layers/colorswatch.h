#ifndef COLORSWATCH_H
#define COLORSWATCH_H

#include <QColor>
#include <QPixmap>

// The icon of a colour button: an opaque 24 x 24 square at (4, 4) on a
// transparent 32 x 32 image. The colour's transparency never shows.
QPixmap colorSwatchIcon(const QColor &color);

#endif // COLORSWATCH_H
