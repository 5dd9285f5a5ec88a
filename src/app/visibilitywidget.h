#ifndef VISIBILITYWIDGET_H
#define VISIBILITYWIDGET_H

#include <QWidget>

class AnalysisModel;
class ElementLayer;
class MainWindow;

// The layer panel in the "Layer" dock.
class VisibilityWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VisibilityWidget(MainWindow *window);

signals:
    void dataCloseRequest(AnalysisModel *model);
    void currentModelChanged(AnalysisModel *model);
    void currentLayerChanged(ElementLayer *layer);
    void autoScale();
    void showMarker(bool checked);
    void currentLayerConfigUpdated();
    void displayOrderUpdated();

private:
    MainWindow *m_window;
};

#endif // VISIBILITYWIDGET_H
