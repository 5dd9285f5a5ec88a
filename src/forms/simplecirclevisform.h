#ifndef SIMPLECIRCLEVISFORM_H
#define SIMPLECIRCLEVISFORM_H

#include "viswidgetbase.h"

#include <QColor>

#include <memory>

namespace Ui {
class SimpleCircleVisForm;
}

class ColorScale;
class SimpleCircleLayer;

// The style of a circle layer: diameter by value or fixed, drawing plane and angle,
// colour by value through a scale or fixed.
class SimpleCircleVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    explicit SimpleCircleVisForm(QWidget *parent);
    ~SimpleCircleVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override;
    void resetForm() override {}
    void refreshLayer() override {}

public slots:
    bool applyConfig() override;

private slots:
    void on_variableColorRadioButton_clicked();
    void on_fixedColorRadioButton_clicked();
    void on_colorFieldCombo_currentIndexChanged(int index);
    void on_colorScaleButton_clicked();
    void on_colorButton_clicked();
    void on_valueFieldComboBox_currentIndexChanged(int index);
    void on_againstDirectionButton_clicked();
    void on_variableSizeRadioButton_clicked();
    void on_fixedSizeRadioButton_clicked();

private:
    DataSet *dataSet() const;
    void makeDefaultScale();
    void showColorSwatch(const QColor &color);

    std::unique_ptr<Ui::SimpleCircleVisForm> m_ui;
    SimpleCircleLayer *m_layer = nullptr;
    QColor m_workingColor = Qt::blue;
    std::unique_ptr<ColorScale> m_workingScale;
    int m_colorField = -1;
    QColor m_layerColor = Qt::blue;
    int m_sizeField = -1;
    double m_scaleFactor = 1.0;
    double m_fixedSize = 1.0;
    std::unique_ptr<ColorScale> m_referenceScale;
    int m_drawingPlane = 2;
    double m_planeAngle = 0.0;
};

#endif // SIMPLECIRCLEVISFORM_H
