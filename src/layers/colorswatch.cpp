/*
 * Draws a colour button's icon: the colour made fully opaque, filled into a square inset from the
 * edges of an otherwise transparent image.
 */
#include "colorswatch.h"

#include <QImage>
#include <QPainter>

QPixmap colorSwatchIcon(const QColor &color, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    QColor opaque = color;
    opaque.setAlpha(255);
    QPainter painter(&image);
    // Source mode writes the transparent fill as it is instead of blending it over the new image's
    // undefined pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), Qt::transparent);
    painter.setPen(QPen(opaque, 1));
    painter.setBrush(opaque);
    painter.drawRect(QRect(QPoint(4, 4), QPoint(size.width() - 5, size.height() - 5)));
    painter.end();
    return QPixmap::fromImage(image);
}
