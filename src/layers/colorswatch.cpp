#include "colorswatch.h"

#include <QImage>
#include <QPainter>

QPixmap colorSwatchIcon(const QColor &color)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    QColor opaque = color;
    opaque.setAlpha(255);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), Qt::transparent);
    painter.setPen(QPen(opaque, 1));
    painter.setBrush(opaque);
    painter.drawRect(4, 4, 24, 24);
    painter.end();
    return QPixmap::fromImage(image);
}
