#ifndef ZELVOCYLINDERVISFORM_H
#define ZELVOCYLINDERVISFORM_H

#include "zelvoglyphvisform.h"

#include <memory>

namespace Ui {
class ZelvoCylinderVisForm;
}

// The style form of Zelvo cylinder layers: time series, colour, position, length,
// radius and the number of divisions around the cylinder.
class ZelvoCylinderVisForm : public ZelvoGlyphVisForm
{
    Q_OBJECT

public:
    explicit ZelvoCylinderVisForm(QWidget *parent);
    ~ZelvoCylinderVisForm() override;

private slots:
    void on_radiusFieldCombo_currentIndexChanged(int index);
    void on_variableRadiusRadioButton_clicked();
    void on_fixedRadiusRadioButton_clicked();

private:
    std::unique_ptr<Ui::ZelvoCylinderVisForm> m_ui;
};

#endif // ZELVOCYLINDERVISFORM_H
