#include "visualizationwidget.h"

#include "visibilitywidget.h"
#include "visualizationlayer.h"

VisualizationWidget::VisualizationWidget(VisibilityWidget *parent)
    : QWidget(parent)
{
}

void VisualizationWidget::setCurrentVisLayer(VisualizationLayer *layer)
{
    m_layer = layer;
}

VisualizationLayer *VisualizationWidget::currentVisLayer() const
{
    return m_layer;
}
