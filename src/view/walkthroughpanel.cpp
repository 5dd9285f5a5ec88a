/*
 * Side panel of walk-through controls on a dark palette. Each button forwards to the view's
 * walk-through methods, and the step buttons then show the value the view reports. The route
 * button stops a running route, opens a route file when none is loaded, or else pops a menu for
 * loading, direction and route choice. Escape anywhere in the window ends walk-through through
 * reject, as the quit button does. The route file folder is kept in QSettings under OpenRoutePath.
 */
#include "walkthroughpanel.h"

#include "dialogstart.h"
#include "glwidget.h"
#include "mainwindow.h"
#include "messageboxes.h"
#include "ui_walkthroughpanel.h"

#include <QFileDialog>
#include <QMenu>
#include <QSettings>
#include <QShortcut>

#include <cmath>

namespace {

const int PanelHeight = 859;
const int PanelWidth = 60;
const double HeightStep = 1.0;
const int MenuGap = 10;

} // namespace

WalkThroughPanel::WalkThroughPanel(GLWidget *view, MainWindow *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::WalkThroughPanel>())
    , m_mainWindow(parent)
    , m_view(view)
{
    m_ui->setupUi(this);
    m_ui->line_2->hide();
    resize(PanelWidth, PanelHeight);
    QPalette panelPalette = palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        panelPalette.setColor(role, Qt::darkGray);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        panelPalette.setColor(role, Qt::black);
    setPalette(panelPalette);
    setAutoFillBackground(true);

    // The panel's buttons take no focus, so Escape seldom reaches the panel itself: take it
    // wherever the focus is in the window while the panel shows. Dialogs, being windows of
    // their own, keep their Escape.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &WalkThroughPanel::reject);
}

WalkThroughPanel::~WalkThroughPanel() = default;

// Escape leaves walk-through, as the quit button does: the dialog's own
// rejection would hide the panel and leave the walk with no way out.
void WalkThroughPanel::reject()
{
    // Escape does nothing while no walk-through runs.
    if (m_view->walkThroughExecuting())
        m_view->walkThrough();
}

void WalkThroughPanel::on_wtQuitButton_clicked()
{
    m_view->walkThrough();
}

void WalkThroughPanel::on_wtLayerButton_clicked()
{
    m_mainWindow->showVisibilityWidget();
}

void WalkThroughPanel::on_routeButton_clicked()
{
    if (m_view->wtAutoRouteExecuting()) {
        m_view->wtStopAutoRoute();
        // Each branch sets the button's check to match whether a route runs, overriding whatever
        // state the click left.
        m_ui->routeButton->setChecked(false);
    } else if (m_view->wtNumberOfRouteFiles() == 0) {
        openRouteFile();
        m_ui->routeButton->setChecked(false);
    } else {
        showRouteMenu();
        // menu.exec is modal, so a Forward or Backward chosen in it has already been acted on when
        // the check is read.
        m_ui->routeButton->setChecked(m_view->wtAutoRouteExecuting());
    }
}

void WalkThroughPanel::showRouteMenu()
{
    QMenu menu(this);
    menu.addAction(tr("Open Route File"), this, &WalkThroughPanel::openRouteFile);
    menu.addSeparator();
    menu.addAction(tr("Forward"), this, &WalkThroughPanel::startForward);
    menu.addAction(tr("Backward"), this, &WalkThroughPanel::startBackward);
    menu.addSeparator();
    // The current route is shown checked; each entry captures its own index and selects that
    // route.
    const int current = m_view->wtGetCurrentRouteIndex();
    for (int i = 0; i < m_view->wtNumberOfRouteFiles(); ++i) {
        QAction *entry = menu.addAction(m_view->wtGetRouteName(i));
        entry->setCheckable(true);
        entry->setChecked(i == current);
        connect(entry, &QAction::triggered, this, [this, i] { setAutoRoute(i); });
    }
    // Opens to the left of the panel.
    QPoint at = m_ui->routeButton->mapToGlobal(QPoint(0, 0));
    // Shifts left by the panel width, the menu width and a 10-pixel gap, measured from the
    // button's top-left corner.
    at.rx() -= width() + menu.sizeHint().width() + MenuGap;
    menu.exec(at);
}

void WalkThroughPanel::openRouteFile()
{
    QSettings settings;
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Please specify the path file to open."),
        DialogStart::fromStoredPath(settings.value(QStringLiteral("OpenRoutePath")).toString()),
        tr("Path files (*.wtp *.csv);;") + tr("All Files (*.*)"));
    // Cancelling gives an empty path and changes nothing; a chosen path is remembered even if it
    // then fails to load.
    if (path.isEmpty())
        return;
    settings.setValue(QStringLiteral("OpenRoutePath"), path);
    QString reason;
    // A negative result means failure; any reason the view fills in is added to the warning.
    if (m_view->wtOpenAutoDriveFile(path, true, &reason) < 0) {
        QString message = tr("Cannot read the route file.") + QLatin1Char('\n') + path;
        if (!reason.isEmpty())
            message += QLatin1Char('\n') + reason;
        showWarning(this, message);
    }
}

void WalkThroughPanel::setAutoRoute(int index)
{
    // Stopping first keeps a running route from continuing while another is selected.
    m_view->wtStopAutoRoute();
    m_view->wtSetCurrentAutoRoute(index);
}

// Starting replaces a running route.
void WalkThroughPanel::startForward()
{
    m_view->wtStartAutoRoute(WTRoute::Forward);
}

void WalkThroughPanel::startBackward()
{
    m_view->wtStartAutoRoute(WTRoute::Backward);
}

void WalkThroughPanel::stepEyeAngle(int step)
{
    m_view->setWTEyeAngle(m_view->getWTEyeAngle() + step);
    const int angle = m_view->getWTEyeAngle();
    // The label reads the angle back from the view after setting it, with a plus sign for positive
    // values: +3, 0, -2.
    m_ui->angleLabel->setText(angle > 0 ? QStringLiteral("+%1").arg(angle) : QString::number(angle));
}

void WalkThroughPanel::on_angleUpButton_clicked()
{
    stepEyeAngle(1);
}

void WalkThroughPanel::on_angleDownButton_clicked()
{
    stepEyeAngle(-1);
}

void WalkThroughPanel::on_keepZButton_clicked()
{
    // Passes on the check state the click left on the button.
    m_view->setWTKeepZ(m_ui->keepZButton->isChecked());
}

// A whole unit, where the view's own step is a tenth.
void WalkThroughPanel::stepEyeHeight(double step)
{
    // With keep-Z on, the step shifts the view's Z offset; otherwise it moves the eye by step
    // along z.
    if (m_view->isWTKeepZ())
        m_view->shiftWTOffsetZ(step);
    else
        m_view->wtMove(0.0, 0.0, step);
}

void WalkThroughPanel::on_wtUpButton_clicked()
{
    stepEyeHeight(HeightStep);
}

void WalkThroughPanel::on_wtDownButton_clicked()
{
    stepEyeHeight(-HeightStep);
}

void WalkThroughPanel::stepAccelFactor(double step)
{
    // The label reads the factor back from the view after setting it and shows it as a whole
    // number.
    m_view->setWTAccelFactor(m_view->getWTAccelFactor() + step);
    // std::round takes halves away from zero.
    m_ui->accelLabel->setText(QString::number(qint64(std::round(m_view->getWTAccelFactor()))));
}

void WalkThroughPanel::on_accelUpButton_clicked()
{
    stepAccelFactor(1.0);
}

void WalkThroughPanel::on_accelDownButton_clicked()
{
    stepAccelFactor(-1.0);
}

void WalkThroughPanel::on_configButton_clicked()
{
    m_mainWindow->showWTSurfaceForm();
}
