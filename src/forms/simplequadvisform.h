#ifndef SIMPLEQUADVISFORM_H
#define SIMPLEQUADVISFORM_H

#include "simpleshapevisform.h"

#include <memory>

namespace Ui {
class SimpleQuadVisForm;
}

class SimpleQuadLayer;

// The style of a rectangle layer: size, plane and colour as the circle form has
// them, and the value axis with its labels.
class SimpleQuadVisForm : public SimpleShapeVisForm
{
    Q_OBJECT

public:
    explicit SimpleQuadVisForm(QWidget *parent);
    ~SimpleQuadVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override;

protected:
    void applyOwnStyle() override;

private slots:
    void on_axisColorButton_clicked();
    void on_showAxisCheckBox_clicked();
    void on_labelColorButton_clicked();
    void on_showLabelCheckBox_clicked();

private:
    SimpleQuadLayer *quadLayer() const;

    std::unique_ptr<Ui::SimpleQuadVisForm> m_ui;
    QColor m_axisColor = Qt::black;
    QColor m_labelColor = Qt::black;
};

#endif // SIMPLEQUADVISFORM_H
