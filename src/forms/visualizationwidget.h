#ifndef VISUALIZATIONWIDGET_H
#define VISUALIZATIONWIDGET_H

#include <QPointer>
#include <QWidget>

#include "elementlayer.h"

class VisibilityWidget;

// The visualization panel under the layer tree: the style form of the
// current visualization layer.
class VisualizationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VisualizationWidget(VisibilityWidget *parent);

    // Holds the layer only, without a form, until the style forms exist.
    void setCurrentVisLayer(ElementLayer *layer);
    ElementLayer *currentVisLayer() const { return m_layer; }

signals:
    void currentLayerConfigUpdated();

private:
    QPointer<ElementLayer> m_layer;
};

#endif // VISUALIZATIONWIDGET_H
