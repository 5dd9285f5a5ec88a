#include "colorscalepreview.h"

#include "colorscale.h"

#include <QPixmap>

ColorScalePreview::ColorScalePreview(QWidget *parent)
    : QLabel(parent)
{
    // The legend follows the label's size; without this the picture would
    // keep the label from ever getting smaller.
    setMinimumSize(1, 1);
}

void ColorScalePreview::setColorScale(ColorScale *scale)
{
    if (scale == m_scale)
        return;
    if (m_scale)
        disconnect(m_scale, nullptr, this, nullptr);
    m_scale = scale;
    if (!m_scale)
        return;
    connect(m_scale, &ColorScale::changed, this, &ColorScalePreview::updatePreview);
    updatePreview();
}

void ColorScalePreview::updatePreview()
{
    if (!m_scale || width() <= 0 || height() <= 0)
        return;
    QPixmap pixmap(width(), height());
    pixmap.fill(Qt::white); // a list scale draws no legend
    m_scale->drawLegend(&pixmap);
    setPixmap(pixmap);
}

void ColorScalePreview::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updatePreview();
}
