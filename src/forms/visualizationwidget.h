#ifndef VISUALIZATIONWIDGET_H
#define VISUALIZATIONWIDGET_H

#include <QPointer>
#include <QWidget>

class VisibilityWidget;
class VisualizationLayer;

// The visualization panel under the layer tree: the style form of the
// current visualization layer.
class VisualizationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VisualizationWidget(VisibilityWidget *parent);

    // Interim: holds the layer only, without a form.
    void setCurrentVisLayer(VisualizationLayer *layer);
    VisualizationLayer *currentVisLayer() const;

signals:
    void currentLayerConfigUpdated();

private:
    QPointer<VisualizationLayer> m_layer; // cleared when its model deletes it
};

#endif // VISUALIZATIONWIDGET_H
