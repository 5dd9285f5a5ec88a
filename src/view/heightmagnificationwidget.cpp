/*
 * Keeps a vertical slider and a spin box in step with the view's scale on axis 2, and pushes every
 * change to the view. Each change handler blocks the other control's signals while copying the
 * value across, so one user change makes one setAxisScale call and never loops back. The
 * constructor loads the view's current factor with both controls blocked, so opening the strip
 * writes nothing back.
 */
#include "heightmagnificationwidget.h"

#include "glwidget.h"
#include "mainwindow.h"
#include "ui_heightmagnificationwidget.h"

namespace {

// Slider position p stands for the factor (p + 1) / 10.
int sliderPosition(double factor)
{
    // Inverse of (p + 1) / 10, rounded to the nearest step: a factor of 2.5 gives qRound(25) - 1 =
    // 24, and 0.1 gives position 0.
    return qRound(factor * 10) - 1;
}

} // namespace

HeightMagnificationWidget::HeightMagnificationWidget(GLWidget *view, MainWindow *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::HeightMagnificationWidget>())
    , m_view(view)
{
    m_ui->setupUi(this);
    const double factor = m_view->axisScale(2);
    const QSignalBlocker spinBlocker(m_ui->doubleSpinBox);
    const QSignalBlocker sliderBlocker(m_ui->verticalSlider);
    m_ui->doubleSpinBox->setValue(factor);
    m_ui->verticalSlider->setValue(sliderPosition(factor));
}

HeightMagnificationWidget::~HeightMagnificationWidget() = default;

void HeightMagnificationWidget::on_verticalSlider_valueChanged(int value)
{
    // Position 24 gives (24 + 1) / 10 = 2.5; dividing by 10.0 keeps the result fractional.
    const double factor = (value + 1) / 10.0;
    {
        const QSignalBlocker blocker(m_ui->doubleSpinBox);
        m_ui->doubleSpinBox->setValue(factor);
    }
    m_view->setAxisScale(2, factor);
}

void HeightMagnificationWidget::on_doubleSpinBox_valueChanged(double arg1)
{
    {
        const QSignalBlocker blocker(m_ui->verticalSlider);
        m_ui->verticalSlider->setValue(sliderPosition(arg1));
    }
    m_view->setAxisScale(2, arg1);
}

void HeightMagnificationWidget::on_toolButton_clicked()
{
    resetMagnification();
}

void HeightMagnificationWidget::resetMagnification()
{
    {
        const QSignalBlocker spinBlocker(m_ui->doubleSpinBox);
        const QSignalBlocker sliderBlocker(m_ui->verticalSlider);
        m_ui->doubleSpinBox->setValue(1.0);
        // Position 9 is the slider's own form of 1.0, since (9 + 1) / 10 = 1.0.
        m_ui->verticalSlider->setValue(9);
    }
    m_view->setAxisScale(2, 1.0);
}

void HeightMagnificationWidget::setControlsEnabled(bool enabled)
{
    m_ui->doubleSpinBox->setEnabled(enabled);
    m_ui->verticalSlider->setEnabled(enabled);
    m_ui->toolButton->setEnabled(enabled);
}

// The strip lives beside the view, not as a window of its own: Escape, the
// dialog's rejection, would hide it with nothing to show it again.
void HeightMagnificationWidget::reject()
{
}
