#ifndef SIMPLEPOINTVISFORM_H
#define SIMPLEPOINTVISFORM_H

#include "viswidgetbase.h"

#include <QColor>
#include <QPointer>

#include <memory>

class ColorScale;
class DataSet;
class SimplePointLayer;

namespace Ui {
class SimplePointVisForm;
}

// The style form of point layers: colour by an item through a colour scale or
// one fixed colour, size by an item times a factor or one fixed size.
class SimplePointVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    explicit SimplePointVisForm(QWidget *parent);
    ~SimplePointVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override;
    void resetForm() override;
    void refreshLayer() override;
    // The scale Apply hands the layer; null without one.
    ColorScale *workingScale() const { return m_workingScale.get(); }

public slots:
    bool applyConfig() override;

private slots:
    void on_variableColorRadioButton_clicked();
    void on_fixedColorRadioButton_clicked();
    void on_colorFieldCombo_currentIndexChanged(int index);
    void on_colorScaleButton_clicked();
    void on_colorButton_clicked();
    void on_variableSizeRadioButton_clicked();
    void on_fixedSizeRadioButton_clicked();
    void on_sizeFieldComboBox_currentIndexChanged(int index);

private:
    DataSet *dataSet() const;
    void enableColorByValue(bool byValue);
    void enableSizeByValue(bool byValue);
    void makeWorkingScaleIfMissing();
    void showColorMode();
    void showSizeMode();

    std::unique_ptr<Ui::SimplePointVisForm> m_ui;
    QPointer<SimplePointLayer> m_layer;
    QColor m_workingColor;
    std::unique_ptr<ColorScale> m_workingScale;
    int m_colorField = -1;
    QColor m_bindingColor;
    int m_sizeField = -1;
    double m_scaleFactor = 1.0;
    double m_fixedSize = 1.5;
    std::unique_ptr<ColorScale> m_referenceScale;
};

#endif // SIMPLEPOINTVISFORM_H
