#ifndef ZELVOHEXAVISFORM_H
#define ZELVOHEXAVISFORM_H

#include "zelvoglyphvisform.h"

#include <memory>

namespace Ui {
class ZelvoHexaVisForm;
}

// The style form of Zelvo hexahedron layers: time series, colour, position, length
// and width.
class ZelvoHexaVisForm : public ZelvoGlyphVisForm
{
    Q_OBJECT

public:
    explicit ZelvoHexaVisForm(QWidget *parent);
    ~ZelvoHexaVisForm() override;

private slots:
    void on_widthFieldCombo_currentIndexChanged(int index);
    void on_variableWidthRadioButton_clicked();
    void on_fixedWidthRadioButton_clicked();

private:
    std::unique_ptr<Ui::ZelvoHexaVisForm> m_ui;
};

#endif // ZELVOHEXAVISFORM_H
