#ifndef SIMPLEHEXAHEDRONVISFORM_H
#define SIMPLEHEXAHEDRONVISFORM_H

#include "simpleglyphvisform.h"

#include <memory>

namespace Ui {
class SimpleHexaHedronVisForm;
}

// The style of a hexahedron layer: colour by value through a scale or fixed, size by
// value or fixed.
class SimpleHexaHedronVisForm : public SimpleGlyphVisForm
{
    Q_OBJECT

public:
    explicit SimpleHexaHedronVisForm(QWidget *parent);
    ~SimpleHexaHedronVisForm() override;

private:
    std::unique_ptr<Ui::SimpleHexaHedronVisForm> m_ui;
};

#endif // SIMPLEHEXAHEDRONVISFORM_H
