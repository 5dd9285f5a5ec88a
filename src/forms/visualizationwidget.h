#ifndef VISUALIZATIONWIDGET_H
#define VISUALIZATIONWIDGET_H

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <memory>

class QTimer;
class VisibilityWidget;
class VisualizationLayer;
class VisWidgetBase;

namespace Ui {
class VisualizationWidget;
}

// The "Set up visualization" panel under the layer tree: the data set and step
// of the current visualization layer, and the style form of its kind.
class VisualizationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VisualizationWidget(VisibilityWidget *parent);
    ~VisualizationWidget() override;

    VisualizationLayer *currentVisLayer() const;
    // The form bound to the current layer, null without one.
    VisWidgetBase *currentForm() const { return m_form; }
    // The form that styles layers of the kind, null for a kind without one.
    VisWidgetBase *formOfKind(int kindCode) const { return m_formsByKind.value(kindCode); }

signals:
    // The current layer's style was applied.
    void currentLayerConfigUpdated();

public slots:
    void setCurrentVisLayer(VisualizationLayer *layer);

private slots:
    void on_applyButton_clicked();
    void on_exportButton_clicked();
    void on_animationButton_clicked(bool checked);
    void on_animTimer_timeout();
    void on_stepComboBox_activated(int index);

private:
    void addForm(VisWidgetBase *form, std::initializer_list<int> kindCodes);
    void clearCurrentLayer();
    void fillSteps();
    void applyCurrentForm();

    std::unique_ptr<Ui::VisualizationWidget> m_ui;
    QTimer *m_animTimer;
    QPointer<VisualizationLayer> m_layer; // cleared when its model deletes it
    VisWidgetBase *m_form = nullptr;
    QList<VisWidgetBase *> m_forms;
    QHash<int, VisWidgetBase *> m_formsByKind;
    QMetaObject::Connection m_layerDestroyed;
};

#endif // VISUALIZATIONWIDGET_H
