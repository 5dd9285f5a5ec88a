#ifndef SIMPLECIRCLEVISFORM_H
#define SIMPLECIRCLEVISFORM_H

#include "simpleshapevisform.h"

#include <memory>

namespace Ui {
class SimpleCircleVisForm;
}

// The style of a circle layer: diameter by value or fixed, drawing plane and angle,
// colour by value through a scale or fixed.
class SimpleCircleVisForm : public SimpleShapeVisForm
{
    Q_OBJECT

public:
    explicit SimpleCircleVisForm(QWidget *parent);
    ~SimpleCircleVisForm() override;

private:
    std::unique_ptr<Ui::SimpleCircleVisForm> m_ui;
};

#endif // SIMPLECIRCLEVISFORM_H
