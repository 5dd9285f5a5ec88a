/*
 * A control panel for cutting the models along a section line drawn in the GL view. Start puts the
 * view into section-line input; modify backs up the dividing points and lets them be edited;
 * re-cut redoes the cut; reset undoes it. The start button's text doubles as state: while it reads
 * Cancel, an input is running, and mouseModeChanged sets the button rows once the view leaves that
 * input. updateDisplay passes the side or offset choice to every model with the model's signals
 * blocked, then repaints once.
 */
#include "crosssectionform.h"

#include "analysismodel.h"
#include "dialogbuttons.h"
#include "dialogstart.h"
#include "glwidget.h"
#include "mainwindow.h"
#include "ui_crosssectionform.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QSettings>
#include <QSignalBlocker>

#include <cmath>

namespace {


// A state of 2 leaves the widget as it is; 1 enables it and any other value disables it.
void apply(QWidget *widget, int state)
{
    if (state != 2)
        widget->setEnabled(state == 1);
}

} // namespace

CrossSectionForm::CrossSectionForm(GLWidget *view, MainWindow *window)
    : QDialog(window), m_ui(std::make_unique<Ui::CrossSectionForm>()), m_view(view), m_window(window)
{
    m_ui->setupUi(this);
    // No OK here: Enter in a field starts nothing.
    DialogButtons::setDefaultButton(this, nullptr);

    // Without any model the box is invalid and the z offset starts from a height of 0.
    m_box = window->totalBoundingBox();
    {
        // The start values are no user choice yet.
        const QSignalBlocker blocker(m_ui->zOffsetSpin);
        m_ui->zOffsetSpin->setValue(initialZOffset(m_box.isValid() ? m_box.zmax - m_box.zmin : 0.0));
    }

    // A dark grey window with black text; the spin boxes need black set on their own Text role,
    // which WindowText does not cover.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(Qt::darkGray));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    for (QDoubleSpinBox *spin : {m_ui->xOffsetSpin, m_ui->yOffsetSpin, m_ui->zOffsetSpin}) {
        QPalette spinPalette = spin->palette();
        spinPalette.setColor(QPalette::Text, Qt::black);
        spin->setPalette(spinPalette);
    }
    setAutoFillBackground(true);

    // Two groups make each set of radio buttons exclusive on its own, so the display mode and the
    // side are chosen independently.
    auto *displayGroup = new QButtonGroup(this);
    displayGroup->addButton(m_ui->showOneSideButton);
    displayGroup->addButton(m_ui->showWithOffsetButton);
    auto *sideGroup = new QButtonGroup(this);
    sideGroup->addButton(m_ui->visibleOneButton);
    sideGroup->addButton(m_ui->visibleTwoButton);
    sideGroup->addButton(m_ui->visibleCSButton);
    m_ui->showWithOffsetButton->setChecked(true);
    m_ui->visibleOneButton->setChecked(true);

    // The side buttons start disabled because the form starts in offset mode, the same state
    // displayModeToggled would give.
    for (QWidget *side : {m_ui->visibleOneButton, m_ui->visibleTwoButton, m_ui->visibleCSButton})
        side->setEnabled(false);
    m_ui->resetButton->setEnabled(false);
    m_ui->modifyButton->setEnabled(false);
    m_ui->saveFileButton->setEnabled(false);
    m_ui->showCoordButton->setChecked(view->isDividingPointsCoordVisible());

    // The title bar loses its close button, help button and system menu; CustomizeWindowHint makes
    // the window system honour the removed hints.
    setWindowFlags((windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint
                                      | Qt::WindowSystemMenuHint))
                   | Qt::CustomizeWindowHint);
    m_ui->startCSButton->setText(tr("Specify sect."));
}

CrossSectionForm::~CrossSectionForm() = default;

// A dz of 100 gives round(5.5) * 10 = 60; a dz of 1 rounds to 0 at that step and falls back to
// round(5.5) / 10 = 0.6.
double CrossSectionForm::initialZOffset(double dz)
{
    // std::round takes halves away from zero.
    double t = std::round(dz * 0.55 / 10.0) * 10.0;
    if (t == 0.0)
        t = std::round(dz * 0.55 * 10.0) / 10.0;
    return t;
}

void CrossSectionForm::updateDisplay()
{
    const QList<AnalysisModel *> models = m_window->models();
    if (m_ui->showOneSideButton->isChecked()) {
        // Side two maps to -1, the cross-section to 0 and side one to 1.
        const int side = m_ui->visibleTwoButton->isChecked() ? -1 : m_ui->visibleCSButton->isChecked() ? 0 : 1;
        for (AnalysisModel *model : models) {
            // Each model's signals are blocked while it changes, and the view repaints once at the
            // end.
            const QSignalBlocker blocker(model);
            model->setDivideStep(side);
        }
    } else {
        const double x = m_ui->xOffsetSpin->value();
        const double y = m_ui->yOffsetSpin->value();
        const double z = m_ui->zOffsetSpin->value();
        for (AnalysisModel *model : models) {
            const QSignalBlocker blocker(model);
            model->setCutMargins(x, y, z);
        }
    }
    m_view->updateGL();
}

// The seven states apply in order to start, modify, reset, read from file, save, the display group
// and close.
void CrossSectionForm::setButtons(State start, State modify, State reset, State read, State save,
                                  State display, State finish)
{
    apply(m_ui->startCSButton, start);
    apply(m_ui->modifyButton, modify);
    apply(m_ui->resetButton, reset);
    apply(m_ui->setCSFromFileButton, read);
    apply(m_ui->saveFileButton, save);
    apply(m_ui->groupBox_2, display);
    apply(m_ui->closeButton, finish);
}

void CrossSectionForm::showStartState()
{
    m_ui->startCSButton->setText(tr("Specify sect."));
    m_ui->modifyButton->setText(tr("Modify"));
    // The start row: specifying or reading a section is possible, while modify, reset and save are
    // off.
    setButtons(On, Off, Off, On, Off, On, On);
}

void CrossSectionForm::showCutState()
{
    m_ui->startCSButton->setText(tr("Specify sect."));
    m_ui->modifyButton->setText(tr("Modify"));
    setButtons(Off, On, On, Off, On, On, On);
}

void CrossSectionForm::showResetState()
{
    // The display group and the close button stay as they are.
    setButtons(On, Off, Off, On, Off, Keep, Keep);
}

void CrossSectionForm::on_startCSButton_clicked()
{
    // Any text other than Cancel means no input is running, so this click starts one.
    if (m_ui->startCSButton->text() != tr("Cancel")) {
        updateDisplay();
        m_ui->startCSButton->setText(tr("Cancel"));
        // During input only start (now Cancel) and modify keep their state; close is off, and with
        // it Escape.
        setButtons(Keep, Keep, Off, Off, Off, Off, Off);
        m_view->setMouseMode(GLWidget::SectionLineMode);
        return;
    }
    // The view's mode tells which input is being cancelled.
    switch (m_view->mouseMode()) {
    case GLWidget::SectionLineMode:
        m_ui->startCSButton->setText(tr("Specify sect."));
        m_ui->modifyButton->setText(tr("Modify"));
        setButtons(Keep, Keep, Off, On, Off, On, On);
        m_view->setMouseMode(GLWidget::NormalMode);
        break;
    case GLWidget::ModifySectionMode:
        // Cancelling a modification restores the points backed up when it began; the existing cut
        // stays.
        m_view->restoreDividingPoints();
        showCutState();
        m_view->setMouseMode(GLWidget::NormalMode);
        break;
    default:
        m_ui->startCSButton->setText(tr("Specify sect."));
        m_ui->modifyButton->setText(tr("Modify"));
        m_view->setMouseMode(GLWidget::NormalMode);
        break;
    }
}

void CrossSectionForm::on_modifyButton_clicked()
{
    // The first click enters modify mode; the second, which then reads Re-cut, applies the edited
    // points.
    if (m_ui->modifyButton->text() != tr("Re-cut")) {
        m_ui->startCSButton->setText(tr("Cancel"));
        m_ui->modifyButton->setText(tr("Re-cut"));
        setButtons(On, Keep, Off, Off, Off, Off, Off);
        // The backup is taken before any edit, so that Cancel can restore it.
        m_view->backupDividingPoints();
        m_view->setMouseMode(GLWidget::ModifySectionMode);
        return;
    }
    // Still in the modify mode, so the edited points survive the undoing of the old cut.
    m_view->clearDivideModel(false);
    const bool cut = m_view->divideModel(true);
    m_view->setMouseMode(GLWidget::NormalMode);
    if (cut) {
        showCutState();
    } else {
        // The view has left every model uncut: start again.
        showStartState();
        m_window->updateActionStates();
    }
}

void CrossSectionForm::on_resetButton_clicked()
{
    showResetState();
    // The whole cut is undone, and the window's actions follow the uncut state.
    m_view->clearDivideModel(true);
    m_window->updateActionStates();
}

void CrossSectionForm::on_closeButton_clicked()
{
    close();
}

void CrossSectionForm::on_showCoordButton_clicked()
{
    m_view->showDividingPointsCoord(m_ui->showCoordButton->isChecked());
}

// The folder of the model opened last while it exists, else Documents or home.
QString CrossSectionForm::pointFileFolder() const
{
    return DialogStart::folderOf(QSettings().value(QStringLiteral("OpenModelPath")).toString());
}

void CrossSectionForm::on_setCSFromFileButton_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Please specify the data file to cut."),
                                                      pointFileFolder(),
                                                      tr("CSV file (*.csv);;All files (*.*)"));
    if (path.isEmpty())
        return;
    // The current display choice reaches the models before the file cuts them.
    updateDisplay();
    // A file that does not open or cuts nothing leaves the buttons as they were.
    if (m_view->readDividingPointsFile(path))
        setButtons(Off, On, On, Off, On, Keep, Keep);
}

void CrossSectionForm::on_saveFileButton_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Please specify the data file to cut."),
                                                      pointFileFolder(),
                                                      tr("CSV file (*.csv);;All files (*.*)"));
    // A cancelled dialog returns an empty path, and nothing is saved.
    if (!path.isEmpty())
        m_view->saveDividingPointsFile(path);
}

void CrossSectionForm::displayModeToggled()
{
    // The side buttons work only in one-side mode and the offset spins only in offset mode.
    const bool oneSide = m_ui->showOneSideButton->isChecked();
    for (QWidget *side : {m_ui->visibleOneButton, m_ui->visibleTwoButton, m_ui->visibleCSButton})
        side->setEnabled(oneSide);
    for (QWidget *spin : {m_ui->xOffsetSpin, m_ui->yOffsetSpin, m_ui->zOffsetSpin})
        spin->setEnabled(!oneSide);
    updateDisplay();
}

void CrossSectionForm::on_showOneSideButton_clicked()
{
    displayModeToggled();
}

void CrossSectionForm::on_showWithOffsetButton_clicked()
{
    displayModeToggled();
}

void CrossSectionForm::on_visibleOneButton_clicked()
{
    updateDisplay();
}

void CrossSectionForm::on_visibleTwoButton_clicked()
{
    updateDisplay();
}

void CrossSectionForm::on_visibleCSButton_clicked()
{
    updateDisplay();
}

void CrossSectionForm::on_xOffsetSpin_valueChanged(double value)
{
    // The value is not needed, because updateDisplay reads all three spins itself.
    Q_UNUSED(value);
    updateDisplay();
}

void CrossSectionForm::on_yOffsetSpin_valueChanged(double value)
{
    Q_UNUSED(value);
    updateDisplay();
}

void CrossSectionForm::on_zOffsetSpin_valueChanged(double value)
{
    Q_UNUSED(value);
    updateDisplay();
}

// The cut row only when the view really cut the models; else the start row.
void CrossSectionForm::mouseModeChanged()
{
    const GLWidget::MouseMode mode = m_view->mouseMode();
    // The rows change only when an input was running, shown by Cancel, and the view has left both
    // input modes.
    if (m_ui->startCSButton->text() != tr("Cancel") || mode == GLWidget::SectionLineMode
        || mode == GLWidget::ModifySectionMode)
        return;
    const QList<AnalysisModel *> models = m_window->models();
    // The first model's divided state stands for every model.
    if (!models.isEmpty() && models.first()->isDivided())
        showCutState();
    else
        showStartState();
}

// Escape acts as the close button, so the dialog leaves through its close event
// instead of hiding where nothing shows it again; while the close button is
// off (point input), Escape is off too.
void CrossSectionForm::reject()
{
    if (m_ui->closeButton->isEnabled())
        close();
}

void CrossSectionForm::closeEvent(QCloseEvent *event)
{
    // dialogClosed is emitted before the close is accepted.
    emit dialogClosed();
    event->accept();
}
