#ifndef UCDVISFORM_H
#define UCDVISFORM_H

#include "viswidgetbase.h"

#include <QPointer>

#include <memory>

class ColorScale;
class UcdLayer;

namespace Ui {
class UcdVisForm;
}

// The style form of the UCD layers: which component colours the mesh, and its
// colour scale.
class UcdVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    explicit UcdVisForm(QWidget *parent);
    ~UcdVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    // Shows the layer's component; unapplied scale edits are dropped.
    void updateWidgets() override;
    void resetForm() override {}
    void refreshLayer() override {}
    // The scale Apply hands the layer; null without one.
    ColorScale *workingScale() const { return m_workingScale.get(); }

public slots:
    bool applyConfig() override;

private slots:
    void on_colorScaleButton_clicked();
    void on_comp1ComboBox_currentIndexChanged(int index);

private:
    DataSet *dataSet() const;
    int chosenComponent() const;

    std::unique_ptr<Ui::UcdVisForm> m_ui;
    QPointer<UcdLayer> m_layer;
    std::unique_ptr<ColorScale> m_workingScale;
    int m_currentComponent = -1;
    std::unique_ptr<ColorScale> m_referenceScale;
};

#endif // UCDVISFORM_H
