#ifndef SIMPLESPHEREVISFORM_H
#define SIMPLESPHEREVISFORM_H

#include "simpleglyphvisform.h"

#include <memory>

namespace Ui {
class SimpleSphereVisForm;
}

// The style of a sphere layer: colour by value through a scale or fixed, radius by
// value or fixed, and the sphere's divisions.
class SimpleSphereVisForm : public SimpleGlyphVisForm
{
    Q_OBJECT

public:
    explicit SimpleSphereVisForm(QWidget *parent);
    ~SimpleSphereVisForm() override;

private:
    std::unique_ptr<Ui::SimpleSphereVisForm> m_ui;
};

#endif // SIMPLESPHEREVISFORM_H
