#include "visualizationwidget.h"

#include "visibilitywidget.h"

VisualizationWidget::VisualizationWidget(VisibilityWidget *parent)
    : QWidget(parent)
{
}

void VisualizationWidget::setCurrentVisLayer(ElementLayer *layer)
{
    m_layer = layer;
}
