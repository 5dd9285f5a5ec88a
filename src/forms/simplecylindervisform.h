#ifndef SIMPLECYLINDERVISFORM_H
#define SIMPLECYLINDERVISFORM_H

#include "simpleglyphvisform.h"

#include <memory>

namespace Ui {
class SimpleCylinderVisForm;
}

// The style of a cylinder layer: colour by value through a scale or fixed, radius by
// value or fixed, and the cylinder's divisions.
class SimpleCylinderVisForm : public SimpleGlyphVisForm
{
    Q_OBJECT

public:
    explicit SimpleCylinderVisForm(QWidget *parent);
    ~SimpleCylinderVisForm() override;

private:
    std::unique_ptr<Ui::SimpleCylinderVisForm> m_ui;
};

#endif // SIMPLECYLINDERVISFORM_H
