/*
 * Declares the value-graph form. Its colours live in members between setLayer and applyConfig, and
 * the generated Ui is held by a unique_ptr to a forward-declared type, so the destructor is
 * defaulted out of line where that type is complete.
 */
#ifndef SIMPLEPOLYLINEVISFORM_H
#define SIMPLEPOLYLINEVISFORM_H

#include "viswidgetbase.h"

#include <QColor>

#include <memory>

namespace Ui {
class SimplePolylineVisForm;
}

class QPushButton;
class SimplePolylineLayer;

// The style of a value graph: the graphed item, plane, angle, scale factor and line;
// the axes, the scale lines and the labels.
class SimplePolylineVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    explicit SimplePolylineVisForm(QWidget *parent);
    ~SimplePolylineVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override;
    // This form gives resetForm and refreshLayer empty bodies.
    void resetForm() override {}
    void refreshLayer() override {}

public slots:
    bool applyConfig() override;

private slots:
    void on_valueFieldComboBox_currentIndexChanged(int index);
    void on_lineColorButton_clicked();
    void on_axisColorButton_clicked();
    void on_againstDirectionButton_clicked();
    void on_showAxisCheckBox_clicked();
    void on_showScaleCheckBox_clicked();
    void on_autoScaleCheckBox_clicked();
    void on_labelColorButton_clicked();
    void on_scaleColorButton_clicked();
    void on_showLabelCheckBox_clicked();

private:
    std::unique_ptr<Ui::SimplePolylineVisForm> m_ui;
    // Null until setLayer is given a SimplePolylineLayer.
    SimplePolylineLayer *m_layer = nullptr;
    // The line colour starts blue and the other three black; these show on the buttons until a
    // layer is set.
    QColor m_lineColor = Qt::blue;
    QColor m_axisColor = Qt::black;
    QColor m_scaleColor = Qt::black;
    QColor m_labelColor = Qt::black;
};

#endif // SIMPLEPOLYLINEVISFORM_H
