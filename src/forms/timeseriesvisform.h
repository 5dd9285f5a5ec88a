#ifndef TIMESERIESVISFORM_H
#define TIMESERIESVISFORM_H

#include "viswidgetbase.h"

#include <QColor>
#include <QPointer>

#include <memory>

class QButtonGroup;
class ZelvoTimeSeriesLayer;

namespace Ui {
class TimeSeriesVisForm;
}

// The style form of Zelvo time-series layers: colour by value through the layer's scale
// or one fixed colour, a transparency in percent, and the move of the geometry along
// one axis according to the value.
class TimeSeriesVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    explicit TimeSeriesVisForm(QWidget *parent);
    ~TimeSeriesVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override;
    void resetForm() override {}
    void refreshLayer() override {}

public slots:
    bool applyConfig() override;

private slots:
    void on_colorScaleButton_clicked();
    void on_colorButton_clicked();
    void on_variableColorRadioButton_clicked();
    void on_fixedColorRadioButton_clicked();
    void on_coordXButton_clicked();
    void on_coordYButton_clicked();
    void on_coordZButton_clicked();
    void on_transparencySpinBox_valueChanged(int value);
    void on_transparencySlider_valueChanged(int value);

private:
    void showColorMode();
    void enableColorWidgets();
    void showTransparency();
    void switchTransparency();
    void showRange();
    void showAxis();
    void labelSigns(const QString &axis);

    std::unique_ptr<Ui::TimeSeriesVisForm> m_ui;
    QButtonGroup *m_axisGroup;
    QButtonGroup *m_signGroup;
    QPointer<ZelvoTimeSeriesLayer> m_layer;
    std::unique_ptr<ColorScale> m_workingScale;
    QColor m_workingColor;
    bool m_variableColor = true;
    std::unique_ptr<ColorScale> m_referenceScale;
    QColor m_layerColor;
    bool m_deformEnabled = false;
    int m_deformAxis = 2;
    int m_deformDirection = 1;
    double m_deformScale = 1.0;
    // Percent; 100 = opaque.
    int m_scaleTransparency = 100;
    int m_colorTransparency = 100;
    bool m_showsScaleTransparency = false; // which of the two the slider shows
};

#endif // TIMESERIESVISFORM_H
