/*
 * Drives a sliding cross section through every model in the main window. The user picks an X, Y or
 * Z axis or a free plane, a side to show and step sizes. An axis cut divides every model along a
 * line at the entered position, and the step buttons and sliders then move the cutting plane by
 * its distance from that start. A free plane is handed off through the startCrossSection and
 * cancelCrossSection signals, and mouseModeChanged later puts the dialog into sliding or start
 * state. Shown positions add the model offset for X and Y, while sliders hold tenths of the
 * coordinate without it.
 */
#include "crosssectionsweepdialog.h"

#include "analysismodel.h"
#include "dialogbuttons.h"
#include "glwidget.h"
#include "mainwindow.h"
#include "messageboxes.h"
#include "swexception.h"
#include "ui_crosssectionsweepdialog.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QSettings>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

// QSettings keys for the horizontal and vertical step sizes, read in the constructor and written
// in closeEvent.
const char *const stepKey = "CrossSectionSweepStep";
const char *const verticalStepKey = "CrossSectionVSweepStep";

// Format of every shown position, e.g. 12.345 shows as "12.3".
QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

// Tenths of a unit, halves away from zero.
int tenths(double value)
{
    // Slider values are these tenths, e.g. -1.25 gives -13.
    return int(std::lround(10.0 * value));
}

} // namespace

CrossSectionSweepDialog::CrossSectionSweepDialog(GLWidget *view, MainWindow *window)
    : QDialog(window), m_ui(std::make_unique<Ui::CrossSectionSweepDialog>()), m_view(view), m_window(window)
{
    m_ui->setupUi(this);
    // No OK here: Enter in a field starts nothing.
    DialogButtons::setDefaultButton(this, nullptr);

    // The palette's window colour paints the background only because auto fill is turned on.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(Qt::darkGray));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    // Without the close button and system menu, the dialog leaves only through its own close
    // button or Escape, both reaching closeEvent.
    setWindowFlags((windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint
                                      | Qt::WindowSystemMenuHint))
                   | Qt::CustomizeWindowHint);

    // Two groups make axis and side choices exclusive each on their own; both are owned by the
    // dialog.
    auto *directionGroup = new QButtonGroup(this);
    for (QRadioButton *button : {m_ui->xDirButton, m_ui->yDirButton, m_ui->zDirButton, m_ui->arbPlaneButton})
        directionGroup->addButton(button);
    auto *sideGroup = new QButtonGroup(this);
    for (QRadioButton *button : {m_ui->plusRadioButton, m_ui->minusRadioButton, m_ui->crossSectionRadioButton})
        sideGroup->addButton(button);

    // The box and the first model's offset are read once here and are what every later range and
    // offset uses.
    m_box = window->totalBoundingBox();
    const QList<AnalysisModel *> models = window->models();
    if (!models.isEmpty())
        m_modelOffset = models.first()->modelOffset();

    QSettings settings;
    // The horizontal step defaults to 1.0 and the vertical step to the horizontal one when never
    // saved.
    const double step = settings.value(QLatin1String(stepKey), 1.0).toDouble();
    m_ui->doubleSpinBox->setValue(step);
    m_ui->verticalSpinBox->setValue(settings.value(QLatin1String(verticalStepKey), step).toDouble());

    // Start state: nothing is cut, so reset and sliding are off, and the position edit stays off
    // until an axis is chosen.
    m_ui->resetButton->setEnabled(false);
    setSlidingControlsEnabled(false);
    m_ui->initPosEdit->setEnabled(false);
    m_ui->rangeLabel->hide();
    m_ui->position2GroupBox->hide();
    updateDisplaySide();
    m_ui->startCsButton->setText(tr("Specify sect."));
}

CrossSectionSweepDialog::~CrossSectionSweepDialog() = default;

void CrossSectionSweepDialog::updateDisplaySide()
{
    // Plus is the fallback when neither minus nor section is checked.
    const int side = m_ui->minusRadioButton->isChecked()          ? -1
                     : m_ui->crossSectionRadioButton->isChecked() ? 0
                                                                  : 1;
    for (AnalysisModel *model : m_window->models()) {
        // Each model's signals are blocked while it changes, with one repaint afterwards.
        const QSignalBlocker blocker(model);
        model->setDivideStep(side);
    }
    m_view->updateGL();
}

CrossSectionSweepDialog::Direction CrossSectionSweepDialog::direction() const
{
    if (m_ui->xDirButton->isChecked())
        return AlongX;
    if (m_ui->yDirButton->isChecked())
        return AlongY;
    if (m_ui->zDirButton->isChecked())
        return AlongZ;
    // The free plane button, or no button checked, gives Optional.
    return Optional;
}

QString CrossSectionSweepDialog::startText() const
{
    return direction() == Optional ? tr("Specify sect.") : tr("Start Cutting");
}

void CrossSectionSweepDialog::axisRange(double *min, double *max) const
{
    switch (direction()) {
    case AlongX:
        *min = m_box.xmin;
        *max = m_box.xmax;
        break;
    case AlongY:
        *min = m_box.ymin;
        *max = m_box.ymax;
        break;
    // Covers AlongZ and also Optional; callers use the range only for axis directions.
    default:
        *min = m_box.zmin;
        *max = m_box.zmax;
        break;
    }
}

void CrossSectionSweepDialog::directionChosen()
{
    const Direction chosen = direction();
    m_ui->startCsButton->setText(startText());
    if (chosen == Optional) {
        m_ui->initPosEdit->setEnabled(false);
        m_ui->rangeLabel->hide();
        // A zero offset makes the horizontal slider map tenths straight to the free plane's
        // position.
        m_axisOffset = 0.0;
        return;
    }
    double min = 0.0;
    double max = 0.0;
    axisRange(&min, &max);
    // Z takes no offset. E.g. an x range of 0 to 10 with offset 100 shows "(100.0 - 110.0)" and
    // starts at "105.0".
    m_axisOffset = chosen == AlongX ? m_modelOffset.x() : chosen == AlongY ? m_modelOffset.y() : 0.0;
    if (chosen == AlongZ) {
        m_ui->vertMinLabel->setText(oneDecimal(min));
        m_ui->vertMaxLabel->setText(oneDecimal(max));
    }
    m_ui->rangeLabel->setText(
        QStringLiteral("(%0 - %1)").arg(oneDecimal(min + m_axisOffset), oneDecimal(max + m_axisOffset)));
    m_ui->initPosEdit->setText(oneDecimal((min + max) / 2.0 + m_axisOffset));
    m_ui->initPosEdit->setEnabled(true);
    m_ui->rangeLabel->show();
}

void CrossSectionSweepDialog::on_xDirButton_clicked()
{
    directionChosen();
}

void CrossSectionSweepDialog::on_yDirButton_clicked()
{
    directionChosen();
}

void CrossSectionSweepDialog::on_zDirButton_clicked()
{
    directionChosen();
}

void CrossSectionSweepDialog::on_arbPlaneButton_clicked()
{
    directionChosen();
}

void CrossSectionSweepDialog::on_startCsButton_clicked()
{
    if (direction() == Optional)
        startOptionalSection();
    else
        startAxisCut();
}

// Cuts every model along the line; a refusal leaves every model uncut.
bool CrossSectionSweepDialog::divideModels(const QList<QPointF> &points, bool rotate)
{
    const QList<AnalysisModel *> models = m_window->models();
    // One section box for all models, so every model is cut against the same bounds.
    const BoundingBox box = AnalysisModel::sectionBox(models, rotate);
    try {
        for (AnalysisModel *model : models) {
            const QSignalBlocker blocker(model);
            model->divide(points, rotate, 0.0, box);
        }
    } catch (const SwException &e) {
        m_view->clearDivideModel(true);
        // Actions are refreshed because the models changed with their signals blocked.
        m_window->updateActionStates();
        showWarning(this, e.message());
        return false;
    }
    return true;
}

void CrossSectionSweepDialog::setSliderValue(QSlider *slider, int value)
{
    // Blocking valueChanged keeps a programmatic move from calling setPosition again and moving
    // the plane twice.
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
}

void CrossSectionSweepDialog::startAxisCut()
{
    const QString text = m_ui->initPosEdit->text();
    // Empty, unparsable or infinite text is refused before any state changes.
    if (text.isEmpty()) {
        showWarning(this, tr("Please specify the initial position."), tr("Sliding section"));
        return;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        showWarning(this, tr("Please specify the initial position correctly."), tr("Sliding section"));
        return;
    }
    m_initialPosition = m_currentPosition = value;
    // The coordinate in the box's frame, e.g. 105.0 typed with offset 100 gives 5.0.
    const double c = value - m_axisOffset;
    m_ui->startCsButton->setText(tr("Cancel"));

    const Direction chosen = direction();
    double min = 0.0;
    double max = 0.0;
    axisRange(&min, &max);
    // The first side, "+ side", is that of the larger coordinate.
    const QList<QPointF> points = chosen == AlongY
        ? QList<QPointF>{QPointF(m_box.xmin - 1.0, c), QPointF(m_box.xmax + 1.0, c)}
        : QList<QPointF>{QPointF(c, m_box.ymin - 1.0), QPointF(c, m_box.ymax + 1.0)};
    // The line reaches one unit past the box: Y cuts run along x at y = c, X and Z cuts along y at
    // x = c, Z with the models turned; Z slides on the vertical slider.
    QSlider *slider = chosen == AlongZ ? m_ui->verticalSlider : m_ui->horizontalSlider;
    (chosen == AlongZ ? m_ui->vertPosLabel : m_ui->posLabel)->setText(oneDecimal(value));
    {
        const QSignalBlocker blocker(slider);
        // Range in tenths, one tick wider on each side; int truncates toward zero, so min -0.35
        // gives -4. Blocked, so nothing moves before the cut.
        slider->setRange(int(10.0 * min) - 1, int(10.0 * max) + 1);
        slider->setValue(tenths(c));
    }
    // A failed divide puts back the start text and skips the view and state changes below.
    if (!divideModels(points, chosen == AlongZ)) {
        m_ui->startCsButton->setText(startText());
        return;
    }
    if (chosen == AlongZ) {
        // The turned models look as before in the turned view.
        m_view->enterSectionSweepView();
        m_ui->positionGroupBox->hide();
        m_ui->position2GroupBox->show();
        fitHeight();
    }
    // The models' signals were blocked: "Export DXF" follows the cut here.
    m_window->updateActionStates();
    m_view->updateGL();
    // With the button showing Cancel and the models divided, this switches to the sliding state.
    mouseModeChanged();
}

void CrossSectionSweepDialog::startOptionalSection()
{
    // Cancel shown means point input is under way, and this click ends it.
    if (m_ui->startCsButton->text() == tr("Cancel")) {
        m_ui->startCsButton->setText(tr("Specify sect."));
        m_ui->groupBox_2->setEnabled(true);
        m_ui->closeButton->setEnabled(true);
        emit cancelCrossSection();
        return;
    }
    m_initialPosition = m_currentPosition = 0.0;
    updateDisplaySide();
    m_ui->posLabel->setText(oneDecimal(0.0));
    // The slider spans plus and minus the largest box extent, e.g. extents 4, 6 and 2.5 give -60
    // to 60; an invalid box gives 0 to 0.
    const double extent = m_box.isValid()
        ? std::max({m_box.xmax - m_box.xmin, m_box.ymax - m_box.ymin, m_box.zmax - m_box.zmin})
        : 0.0;
    const int t = tenths(extent);
    {
        const QSignalBlocker blocker(m_ui->horizontalSlider);
        m_ui->horizontalSlider->setRange(-t, t);
        m_ui->horizontalSlider->setValue(0);
    }
    m_ui->startCsButton->setText(tr("Cancel"));
    // Axis choice and closing stay locked during point input, until a cancel or mouseModeChanged
    // frees them.
    m_ui->groupBox_2->setEnabled(false);
    m_ui->closeButton->setEnabled(false);
    emit startCrossSection();
}

void CrossSectionSweepDialog::setDirectionControlsEnabled(bool enabled)
{
    for (QRadioButton *radio : {m_ui->xDirButton, m_ui->yDirButton, m_ui->zDirButton, m_ui->arbPlaneButton})
        radio->setEnabled(enabled);
    // The position edit is only for axis directions.
    m_ui->initPosEdit->setEnabled(enabled && direction() != Optional);
}

void CrossSectionSweepDialog::setSlidingControlsEnabled(bool enabled)
{
    // At most one set is on: vertical for Z, horizontal otherwise, and none when disabled.
    const bool vertical = enabled && direction() == AlongZ;
    const bool horizontal = enabled && !vertical;
    const std::initializer_list<QWidget *> horizontalControls{m_ui->sweepMinusButton, m_ui->sweepPlusButton,
                                                              m_ui->posResetButton, m_ui->horizontalSlider};
    for (QWidget *control : horizontalControls)
        control->setEnabled(horizontal);
    const std::initializer_list<QWidget *> verticalControls{m_ui->sweepUpButton, m_ui->sweepDownButton,
                                                            m_ui->vertPosResetButton, m_ui->verticalSlider};
    for (QWidget *control : verticalControls)
        control->setEnabled(vertical);
}

// The end of point input, or of an axis cut: sliding when the models are cut,
// else back to the start.
void CrossSectionSweepDialog::mouseModeChanged()
{
    // Nothing to do unless a start is pending, or while the view is still taking the sweep line.
    if (m_ui->startCsButton->text() != tr("Cancel") || m_view->mouseMode() == GLWidget::SweepLineMode)
        return;
    const QList<AnalysisModel *> models = m_window->models();
    // The first model stands for all, since divideModels cuts all or none.
    const bool cut = !models.isEmpty() && models.first()->isDivided();
    m_ui->startCsButton->setText(startText());
    m_ui->groupBox_2->setEnabled(true);
    m_ui->closeButton->setEnabled(true);
    // While cut, only reset and sliding are open; the axis and start stay locked until reset.
    setDirectionControlsEnabled(!cut);
    m_ui->startCsButton->setEnabled(!cut);
    m_ui->resetButton->setEnabled(cut);
    setSlidingControlsEnabled(cut);
}

void CrossSectionSweepDialog::setPosition(double x, QSlider *slider, QLabel *label)
{
    // The move is relative to where the cut was made, with the sign reversed, e.g. start 5.0 and x
    // 6.5 give -1.5.
    const double distance = -(x - m_initialPosition);
    for (AnalysisModel *model : m_window->models()) {
        const QSignalBlocker blocker(model);
        model->moveCuttingPlane(distance);
    }
    m_view->updateGL();
    m_currentPosition = x;
    // The slider gets tenths without the offset, matching its range.
    setSliderValue(slider, tenths(x - m_axisOffset));
    label->setText(oneDecimal(x));
}

void CrossSectionSweepDialog::setSweepPosition(double x)
{
    setPosition(x, m_ui->horizontalSlider, m_ui->posLabel);
}

void CrossSectionSweepDialog::setVerticalPosition(double x)
{
    setPosition(x, m_ui->verticalSlider, m_ui->vertPosLabel);
}

void CrossSectionSweepDialog::on_sweepMinusButton_clicked()
{
    setSweepPosition(m_currentPosition - m_ui->doubleSpinBox->value());
}

void CrossSectionSweepDialog::on_sweepPlusButton_clicked()
{
    setSweepPosition(m_currentPosition + m_ui->doubleSpinBox->value());
}

void CrossSectionSweepDialog::on_posResetButton_clicked()
{
    setSweepPosition(m_initialPosition);
}

void CrossSectionSweepDialog::on_horizontalSlider_valueChanged(int value)
{
    // Ticks to position, e.g. 53 with offset 100 gives 105.3; setPosition's own slider update is
    // blocked, so this does not loop.
    setSweepPosition(value / 10.0 + m_axisOffset);
}

void CrossSectionSweepDialog::on_sweepUpButton_clicked()
{
    // Up adds the vertical step to the current position, down subtracts it.
    setVerticalPosition(m_currentPosition + m_ui->verticalSpinBox->value());
}

void CrossSectionSweepDialog::on_sweepDownButton_clicked()
{
    setVerticalPosition(m_currentPosition - m_ui->verticalSpinBox->value());
}

void CrossSectionSweepDialog::on_vertPosResetButton_clicked()
{
    setVerticalPosition(m_initialPosition);
}

void CrossSectionSweepDialog::on_verticalSlider_valueChanged(int value)
{
    setVerticalPosition(value / 10.0 + m_axisOffset);
}

void CrossSectionSweepDialog::on_plusRadioButton_toggled(bool checked)
{
    // The button turned off toggles too; one update per choice.
    if (checked)
        updateDisplaySide();
}

void CrossSectionSweepDialog::on_minusRadioButton_toggled(bool checked)
{
    if (checked)
        updateDisplaySide();
}

void CrossSectionSweepDialog::on_crossSectionRadioButton_toggled(bool checked)
{
    if (checked)
        updateDisplaySide();
}

void CrossSectionSweepDialog::on_resetButton_clicked()
{
    // Undoes the cut, then brings back the horizontal group and start state whatever axis was cut.
    m_view->clearDivideModel(true);
    m_window->updateActionStates();
    m_currentPosition = m_initialPosition;
    setSliderValue(m_ui->horizontalSlider, tenths(m_currentPosition - m_axisOffset));
    m_ui->posLabel->setText(oneDecimal(m_currentPosition));
    m_ui->startCsButton->setEnabled(true);
    m_ui->resetButton->setEnabled(false);
    setDirectionControlsEnabled(true);
    setSlidingControlsEnabled(false);
    m_ui->positionGroupBox->show();
    m_ui->position2GroupBox->hide();
    fitHeight();
}

// The tall vertical group and the short horizontal one take turns: the
// dialog takes the height of what it shows, keeping its width.
void CrossSectionSweepDialog::fitHeight()
{
    // Activating first lets sizeHint reflect the group just shown or hidden.
    layout()->activate();
    resize(width(), sizeHint().height());
}

void CrossSectionSweepDialog::on_closeButton_clicked()
{
    // Goes through closeEvent, like Escape.
    close();
}

// Escape acts as the close button, so the dialog leaves through its close event
// instead of hiding where nothing shows it again; while the close button is
// off (point input), Escape is off too.
void CrossSectionSweepDialog::reject()
{
    if (m_ui->closeButton->isEnabled())
        close();
}

void CrossSectionSweepDialog::closeEvent(QCloseEvent *event)
{
    QSettings settings;
    // Step sizes are kept for the next dialog, and every close is accepted after dialogClosed is
    // emitted.
    settings.setValue(QLatin1String(stepKey), m_ui->doubleSpinBox->value());
    settings.setValue(QLatin1String(verticalStepKey), m_ui->verticalSpinBox->value());
    emit dialogClosed();
    event->accept();
}
