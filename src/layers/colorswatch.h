#ifndef COLORSWATCH_H
#define COLORSWATCH_H

#include <QColor>
#include <QPixmap>
#include <QSize>

// The icon of a colour button: an opaque square from 4 pixels inside the top
// left corner to 5 pixels inside the bottom right one (24 x 24 at (4, 4) at
// the usual 32 x 32) on a transparent image. The colour's transparency never shows.
QPixmap colorSwatchIcon(const QColor &color, const QSize &size = QSize(32, 32));

#endif // COLORSWATCH_H
