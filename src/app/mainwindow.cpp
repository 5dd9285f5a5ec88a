/*
 * Main window of a viewer for analysis models and point clouds: it lays out the GL view, docks and
 * tool bar, reads data files through importers chosen by file, owns every registered model, and
 * routes view, section, walk-through and link actions to the view. A read goes openDxfModel or
 * openPointCloud, then openFile or readPointCloudWith, then readWithImporter; a registerModel call
 * made during that read takes the folder item the read left pending. Models report long work
 * through openOperation, processOperation and closeOperation, which count open operations, disable
 * the window and push wait cursors; closeOperationsLeftOpen unwinds whatever a read left open. The
 * cross-section form and the sweep dialog exclude each other, sit in guarded pointers and are
 * deleted later once they report closing. The archive password lives in one byte array that is
 * zero-filled before each replacement, on close and in the destructor.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "analysismodel.h"
#include "animationcontrolwidget.h"
#include "colorscaleregistry.h"
#include "configform.h"
#include "crosssectionform.h"
#include "crosssectionsweepdialog.h"
#include "dataviewform.h"
#include "dialogstart.h"
#include "dxfinterface.h"
#include "elementlayer.h"
#include "glwidget.h"
#include "heightmagnificationwidget.h"
#include "kelvfileinterface.h"
#include "layerinfoconfig.h"
#include "layerrecord.h"
#include "linkopener.h"
#include "marker.h"
#include "messageboxes.h"
#include "modelinfofile.h"
#include "partialzoomwidget.h"
#include "pointcloudinterface.h"
#include "selectpointcloudformatdialog.h"
#include "sourceinterfacefactory.h"
#include "startup.h"
#include "swexception.h"
#include "tempfolder.h"
#include "visibilitywidget.h"
#include "visibilitywidgetgroupitem.h"
#include "walkthroughpanel.h"
#include "wtsurfacedefineform.h"
#include "zelvointerface.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QTreeWidgetItem>
#include <QDebug>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QSplashScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

namespace {

// How long the splash stays before the timer calls closeSplash, in milliseconds.
const int splashMilliseconds = 2000;
// The most bytes setArchivePassword keeps: qstrnlen stops here when no terminator comes sooner, so
// a 300-byte password is kept as its first 255 bytes.
const int archivePasswordLimit = 255;

} // namespace

// The steps run in a fixed order: the splash first so it shows during setup, the color scales
// before any view exists, and the layer dock and GL view before buildDocks, buildActions,
// buildViewToolBar and connectView, which connect to them and to each other's actions.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_ui(new Ui::MainWindow)
{
    m_ui->setupUi(this);

    m_splash.reset(new QSplashScreen(QPixmap(QStringLiteral(":/Resources/logo_kelva.png")),
                                     Qt::WindowStaysOnTopHint));
    m_splash->show();
    // Lets the splash paint before the slow setup below keeps the event loop busy.
    QCoreApplication::processEvents();
    QTimer::singleShot(splashMilliseconds, this, &MainWindow::closeSplash);

    loadColorScales();

    // Dark gray window and base with black text for the whole window; the view and the tool bar
    // set palettes of their own below.
    QPalette windowPalette = palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        windowPalette.setColor(role, Qt::darkGray);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        windowPalette.setColor(role, Qt::black);
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // The layer tree lives in a right-hand dock that starts hidden; the Layer action toggles it.
    m_visibilityWidget = new VisibilityWidget(this);
    m_layerDock = new QDockWidget(tr("Layer"), this);
    m_layerDock->setWidget(m_visibilityWidget);
    m_layerDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_layerDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, m_layerDock);
    m_layerDock->hide();
    connect(m_layerDock, &QDockWidget::visibilityChanged, this, &MainWindow::updateLayerToolVisibility);
    // qOverload picks the one-argument closeData, which asks the user before closing.
    connect(m_visibilityWidget, &VisibilityWidget::dataCloseRequest, this,
            qOverload<AnalysisModel *>(&MainWindow::closeData));
    connect(m_visibilityWidget, &VisibilityWidget::displayOrderUpdated, this, &MainWindow::displayOrderUpdated);

    m_glWidget = new GLWidget(this, nullptr);
    m_glWidget->setPalette(QPalette(Qt::lightGray));

    // The magnification controls stay disabled until the first model is registered.
    m_heightMagnificationWidget = new HeightMagnificationWidget(m_glWidget, this);
    m_animationControlWidget = new AnimationControlWidget(this);
    m_animationControlWidget->hide();
    m_walkThroughPanel = new WalkThroughPanel(m_glWidget, this);
    m_walkThroughPanel->hide();

    // The row holds the magnification controls, the GL view and the walk-through panel; the
    // animation bar goes beneath the whole row.
    auto *viewRow = new QHBoxLayout;
    viewRow->setSpacing(0);
    viewRow->setContentsMargins(0, 0, 0, 0);
    viewRow->addWidget(m_heightMagnificationWidget);
    viewRow->addWidget(m_glWidget);
    viewRow->addWidget(m_walkThroughPanel);
    auto *centralLayout = new QVBoxLayout;
    centralLayout->setSpacing(0);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->addLayout(viewRow);
    centralLayout->addWidget(m_animationControlWidget);
    auto *central = new QWidget;
    central->setLayout(centralLayout);
    setCentralWidget(central);

    buildDocks();
    buildActions();
    buildViewToolBar();
    connectView();

    // A 0..100 percent bar; openOperation switches it to 0..0, a busy indicator, when no maximum
    // is known.
    m_progressBar = new QProgressBar;
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_ui->statusBar->addPermanentWidget(m_progressBar, 0);

    setTitle();

    // Only the view tool bar stays shown; the status bar appears again only while an operation is
    // open.
    showMaximized();
    m_ui->mainToolBar->hide();
    m_ui->menuBar->hide();
    m_ui->statusBar->hide();
    m_heightMagnificationWidget->setControlsEnabled(false);
    m_viewToolBar->show();
    // The keys start in the view: a text field there first would take Ctrl+A, Ctrl+Z and
    // Ctrl+U as its own.
    m_glWidget->setFocus();
    // Stays-on-top is a window-manager hint; without one the splash would
    // hide behind the window shown after it.
    m_splash->raise();
}

// The section dialogs are closed and deleted and the UI released before the models go; the
// password is wiped last.
MainWindow::~MainWindow()
{
    // A shown dock reports its hiding while the window's base destructor
    // closes it, when this window's slots are gone already.
    m_layerDock->disconnect(this);
    closeAndDelete(m_crossSectionForm);
    closeAndDelete(m_crossSectionSweepDialog);
    m_ui.reset();
    // Detaches the data view from the current model before the models are deleted, so it holds
    // none of them while they go.
    m_dataViewForm->setCurrentModel(nullptr);
    // The window owns each model from registerModel on; they are deleted in registration order.
    while (!m_models.isEmpty())
        delete m_models.takeFirst();
    wipeArchivePassword();
}

// The built-in scales first, then the user's; a broken user file costs neither the start nor
// the built-in scales.
void MainWindow::loadColorScales()
{
    // mkpath creates the folder when it is missing and leaves an existing one as it is.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    const QStringList files{QStringLiteral(":/Resources/systemcolorscale.xml"),
                            folder + QStringLiteral("/colorscale.xml")};
    // The second argument is true only for the first file, the built-in resource one.
    for (int i = 0; i < files.size(); ++i) {
        // Each file has its own try: a failure shows a warning and the loop goes on to the next
        // file.
        try {
            registry->load(files.at(i), i == 0);
        } catch (const SwException &e) {
            showWarning(this, e.message());
        }
    }
}

void MainWindow::buildDocks()
{
    // Later code checks m_subGLWidget for null before every use of it, so the window works without
    // it.
    m_partialViewDock = new QDockWidget(tr("Partial View"), this);
    m_partialViewDock->setWidget(new PartialZoomWidget(m_subGLWidget, this));
    m_partialViewDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_partialViewDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea
                                       | Qt::TopDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_partialViewDock);

    // The data view follows the tree's current model through this connection; registerModel's
    // emitCurrentModel also reaches it.
    m_dataViewForm = new DataViewForm(this);
    connect(m_visibilityWidget, &VisibilityWidget::currentModelChanged,
            m_dataViewForm, &DataViewForm::setCurrentModel);
    m_dataViewDock = new QDockWidget(tr("Data View"), this);
    m_dataViewDock->setWidget(m_dataViewForm);
    m_dataViewDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    m_dataViewDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea
                                    | Qt::TopDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_dataViewDock);
}

// Icons are taken from the resources by file name; an empty name leaves the action without an
// icon.
QAction *MainWindow::createAction(const QString &text, const QString &icon)
{
    auto *action = new QAction(text, this);
    if (!icon.isEmpty())
        action->setIcon(QIcon(QStringLiteral(":/Resources/") + icon));
    return action;
}

// The shortcut text is read as native text because tr() may give a translated key name; auto
// repeat is off, so a held key fires once, and the action is added to the window so the key works
// anywhere in it.
QAction *MainWindow::createKeyAction(const QString &text, const QString &shortcut)
{
    QAction *action = createAction(text, QString());
    action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    action->setAutoRepeat(false);
    addAction(action);
    return action;
}

// connectView connects the view actions created here; section, sweep, export and walk-through
// start disabled until updateActionStates finds a model.
void MainWindow::buildActions()
{
    // Actions are added to the window itself so that their shortcuts work
    // anywhere in it, also those without a button.
    m_modelAction = createKeyAction(tr("Model"), tr("Ctrl+O"));
    m_modelAction->setIcon(QIcon(QStringLiteral(":/Resources/model.png")));
    connect(m_modelAction, &QAction::triggered, this, &MainWindow::openDxfModel);
    m_pointCloudAction = createKeyAction(tr("Point cloud"), tr("Ctrl+Shift+O"));
    m_pointCloudAction->setIcon(QIcon(QStringLiteral(":/Resources/pointcloud.png")));
    connect(m_pointCloudAction, &QAction::triggered, this, &MainWindow::openPointCloud);

    m_autoScaleAction = createKeyAction(tr("Auto Scale"), tr("Ctrl+A"));
    m_redrawAction = createKeyAction(tr("Redraw"), tr("Ctrl+D"));
    m_resetAction = createKeyAction(tr("Reset"), tr("Ctrl+R"));
    m_zoomAction = createKeyAction(tr("Zoom"), tr("Ctrl+Z"));
    // Zoom and unzoom repeat while the key is held, unlike the other key actions.
    m_zoomAction->setAutoRepeat(true);
    m_unzoomAction = createKeyAction(tr("Unzoom"), tr("Ctrl+U"));
    m_unzoomAction->setAutoRepeat(true);
    QAction *screenCopyAction = createKeyAction(tr("Screen Copy"), tr("Ctrl+Shift+C"));
    connect(screenCopyAction, &QAction::triggered, this, &MainWindow::copyScreen);
    // Quit closes the window, so closeEvent's cleanup runs just as for the window's own close
    // button.
    QAction *quitAction = createKeyAction(tr("Quit"), tr("Ctrl+Q"));
    connect(quitAction, &QAction::triggered, this, &QWidget::close);

    m_layerAction = createAction(tr("Layer"), QStringLiteral("layer.png"));
    connect(m_layerAction, &QAction::triggered, this, &MainWindow::showVisibilityWidget);
    m_xyViewAction = createAction(tr("xy view"), QStringLiteral("XYviewpoint.png"));
    m_yzViewAction = createAction(tr("yz view"), QStringLiteral("YZviewpoint.png"));
    m_xzViewAction = createAction(tr("xz view"), QStringLiteral("XZviewpoint.png"));
    m_axisAction = createAction(tr("Axis"), QStringLiteral("Direction.png"));
    // Axis and scale start checked to match connectView's showAxis(true) and showScale(true).
    m_axisAction->setCheckable(true);
    m_axisAction->setChecked(true);
    m_axisAction->setStatusTip(tr("Axis"));
    m_scaleAction = createAction(tr("Scale"), QStringLiteral("scale.png"));
    m_scaleAction->setCheckable(true);
    m_scaleAction->setChecked(true);
    m_scaleAction->setStatusTip(tr("Scale"));

    m_brimtal1Action = createAction(tr("Brimtal 1"), QStringLiteral("brimtal1.png"));
    m_brimtal2Action = createAction(tr("Brimtal 2"), QStringLiteral("brimtal2.png"));
    m_brimtal3Action = createAction(tr("Brimtal 3"), QStringLiteral("brimtal3.png"));
    m_geoinfoAction = createAction(tr("Geoinfo"), QStringLiteral("geoinfo.png"));
    // All four info-box actions are checkable; buildViewToolBar puts them into one exclusive
    // group.
    for (QAction *action : {m_brimtal1Action, m_brimtal2Action, m_brimtal3Action, m_geoinfoAction})
        action->setCheckable(true);
    connect(m_brimtal1Action, &QAction::triggered, this, &MainWindow::showInfoBox1);
    connect(m_brimtal2Action, &QAction::triggered, this, &MainWindow::showInfoBox2);
    connect(m_brimtal3Action, &QAction::triggered, this, &MainWindow::showInfoBox3);
    connect(m_geoinfoAction, &QAction::triggered, this, &MainWindow::showInfoBox4);

    m_measureAction = createAction(tr("Measure"), QStringLiteral("measure.png"));
    connect(m_measureAction, &QAction::triggered, this, &MainWindow::measure);
    m_cutAction = createAction(tr("Cut"), QStringLiteral("cutting.png"));
    connect(m_cutAction, &QAction::triggered, this, &MainWindow::createCrossSection);
    m_slidingSectionAction = createAction(tr("Sliding section"), QStringLiteral("slidesection.png"));
    connect(m_slidingSectionAction, &QAction::triggered, this, &MainWindow::crossSectionSweep);
    m_exportDxfAction = createAction(tr("Export DXF"), QStringLiteral("crossection_output.png"));
    connect(m_exportDxfAction, &QAction::triggered, this, &MainWindow::outputCrossSectionDxf);
    m_walkThroughAction = createAction(tr("Walk Through"), QStringLiteral("car.png"));
    connect(m_walkThroughAction, &QAction::triggered, this, qOverload<>(&MainWindow::startWalkThrough));
    m_configAction = createAction(tr("Set up"), QStringLiteral("setting.png"));
    connect(m_configAction, &QAction::triggered, this, &MainWindow::config);
    // These need an open model; updateActionStates enables them.
    for (QAction *action : {m_cutAction, m_slidingSectionAction, m_exportDxfAction, m_walkThroughAction})
        action->setEnabled(false);
}

// Must run after buildActions, since every action placed here is created there.
void MainWindow::buildViewToolBar()
{
    m_viewToolBar = new QToolBar(tr("View tool"), this);
    m_viewToolBar->setObjectName(QStringLiteral("viewToolBar"));
    QPalette barPalette = m_viewToolBar->palette();
    barPalette.setColor(QPalette::Window, QColor(217, 217, 217));
    barPalette.setColor(QPalette::Base, QColor(217, 217, 217));
    m_viewToolBar->setPalette(barPalette);
    m_viewToolBar->setAutoFillBackground(true);

    m_viewToolBar->addAction(m_modelAction);
    m_viewToolBar->addAction(m_pointCloudAction);
    m_viewToolBar->addSeparator();
    m_viewToolBar->addAction(m_layerAction);
    m_viewToolBar->addSeparator();
    m_viewToolBar->addAction(m_xyViewAction);
    m_viewToolBar->addAction(m_yzViewAction);
    m_viewToolBar->addAction(m_xzViewAction);
    m_viewToolBar->addSeparator();
    m_viewToolBar->addAction(m_axisAction);
    m_viewToolBar->addAction(m_scaleAction);
    m_viewToolBar->addSeparator();

    // In an exclusive group, checking one action unchecks the others, while a click on the checked
    // one leaves it checked; showInfoBox therefore unchecks it itself when the same box is chosen
    // twice.
    auto *infoBoxGroup = new QActionGroup(this);
    infoBoxGroup->setExclusive(true);
    auto *infoBoxMenu = new QMenu(this);
    for (QAction *action : {m_brimtal1Action, m_brimtal2Action, m_brimtal3Action, m_geoinfoAction}) {
        infoBoxGroup->addAction(action);
        infoBoxMenu->addAction(action);
    }
    // The button only pops up the menu; the code never changes its icon, so it shows the geoinfo
    // icon whichever box is chosen.
    m_infoBoxButton = new QToolButton(this);
    m_infoBoxButton->setText(tr("Geoinfo"));
    m_infoBoxButton->setIcon(QIcon(QStringLiteral(":/Resources/geoinfo.png")));
    m_infoBoxButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_infoBoxButton->setCheckable(true);
    m_infoBoxButton->setPopupMode(QToolButton::InstantPopup);
    m_infoBoxButton->setMenu(infoBoxMenu);
    m_viewToolBar->addWidget(m_infoBoxButton);
    m_viewToolBar->addSeparator();

    m_viewToolBar->addAction(m_measureAction);
    m_viewToolBar->addSeparator();
    m_viewToolBar->addAction(m_cutAction);
    m_viewToolBar->addAction(m_slidingSectionAction);
    m_viewToolBar->addSeparator();
    m_viewToolBar->addAction(m_exportDxfAction);
    m_viewToolBar->addSeparator();
    m_viewToolBar->addAction(m_walkThroughAction);
    m_viewToolBar->addSeparator();
    m_viewToolBar->addAction(m_configAction);

    // The bar, with 48-pixel icons, docks on the right edge.
    m_viewToolBar->setIconSize(QSize(48, 48));
    addToolBar(Qt::RightToolBarArea, m_viewToolBar);
}

// applicationTitle keeps the bare name before the version is added; link and operation message
// boxes use it. The version text is split at commas and its first three fields are joined with
// dots: "2,3,1,0" gives "KELVA ver. 2.3.1".
void MainWindow::setTitle()
{
    setWindowTitle(QStringLiteral("KELVA"));
    applicationTitle = windowTitle();
    const QStringList version = QString::fromLatin1(appVersionText).split(QLatin1Char(','));
    setWindowTitle(windowTitle() + QStringLiteral(" ver. ") + version.at(0) + QLatin1Char('.')
                   + version.at(1) + QLatin1Char('.') + version.at(2));
}

// Runs from the timer and from closeEvent; whichever comes first closes the splash, and the other
// finds it null.
void MainWindow::closeSplash()
{
    if (!m_splash)
        return;
    m_splash->close();
    m_splash.reset();
}

// The old password is zero-filled first; a null pointer leaves no password at all.
void MainWindow::setArchivePassword(const char *password)
{
    wipeArchivePassword();
    if (password)
        m_archivePassword = QByteArray(password, int(qstrnlen(password, archivePasswordLimit)));
}

// Points into m_archivePassword's own bytes, so it is valid only until the next setArchivePassword
// or wipe.
const char *MainWindow::archivePassword() const
{
    return m_archivePassword.constData();
}

void MainWindow::wipeArchivePassword()
{
    m_archivePassword.fill('\0');
    m_archivePassword.clear();
}

// The last chosen path is kept in the settings and turned into the dialog's start location; a
// cancelled dialog changes nothing.
void MainWindow::openDxfModel()
{
    QSettings settings;
    const QString startPath =
        DialogStart::fromStoredPath(settings.value(QStringLiteral("OpenModelPath")).toString());
    const QString filter = tr("All available files (*.dxf *wrl *.xml *.kelv *.csv *.inp *.ifc);;")
        + tr("DXF Files (*.dxf);;") + tr("VRML Files (*.wrl);;") + tr("XML Files (*.xml);;")
        + tr("KELVA Files (*.kelv);;") + tr("Simple Forms (simple_form.csv);;")
        + tr("Zelvo Files (zelvo.csv);;") + tr("UCD Files (*.inp);;") + tr("CSV Files (*.csv);;")
        + tr("LandXML Files (*.xml);;") + tr("Single voxel Files (*.svl);;") + tr("All Files (*.*)");
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Please specify the model file to open."), startPath, filter);
    if (path.isEmpty())
        return;
    settings.setValue(QStringLiteral("OpenModelPath"), path);
    // Any open section dialog is closed and deleted before the read, as openPointCloud does too.
    closeAndDelete(m_crossSectionForm);
    closeAndDelete(m_crossSectionSweepDialog);
    openFile(path);
}

// A probe importer answers whether the file needs the format dialog; a cancelled file or format
// dialog leaves the settings and the open data untouched.
void MainWindow::openPointCloud()
{
    QSettings settings;
    const QString startPath =
        DialogStart::fromStoredPath(settings.value(QStringLiteral("OpenPointCloudPath")).toString());
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Please specify the point cloud file to open."), startPath,
        tr("Point cloud data (*.txt *.las);;All files (*.*)"));
    if (path.isEmpty())
        return;
    std::unique_ptr<SourceInterface> probe = importerForFile(path);
    if (!probe)
        return;
    bool chosen = false;
    bool switchXY = false;
    int thinning = 1;
    auto *cloud = qobject_cast<PointCloudInterface *>(probe.get());
    if (cloud && cloud->needsFormatSelection(path)) {
        SelectPointCloudFormatDialog dialog(path, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        chosen = true;
        switchXY = dialog.switchXY();
        thinning = dialog.thinning();
    }
    // The probe goes before the read, which creates a fresh importer for the same file.
    probe.reset();
    settings.setValue(QStringLiteral("OpenPointCloudPath"), path);
    closeAndDelete(m_crossSectionForm);
    closeAndDelete(m_crossSectionSweepDialog);
    // Only answers from the dialog are set on the importer; without the dialog the importer keeps
    // its own settings.
    if (chosen)
        readPointCloud(path, switchXY, thinning);
    else
        readPointCloud(path);
}

// Reads with whatever switch and thinning settings the importer already has.
void MainWindow::readPointCloud(const QString &path, QTreeWidgetItem *folder)
{
    readPointCloudWith(path, folder, false, false, 1);
}

// Reads with the given switch and thinning set on the importer first.
void MainWindow::readPointCloud(const QString &path, bool switchXY, int thinning,
                                QTreeWidgetItem *folder)
{
    readPointCloudWith(path, folder, true, switchXY, thinning);
}

// A file whose importer is not a point-cloud one is read as any data file.
void MainWindow::readPointCloudWith(const QString &path, QTreeWidgetItem *folder,
                                    bool setOptions, bool switchXY, int thinning)
{
    // A null importer has already shown its error in importerForFile.
    std::unique_ptr<SourceInterface> importer = importerForFile(path);
    if (!importer)
        return;
    auto *cloud = qobject_cast<PointCloudInterface *>(importer.get());
    // The fallback releases this importer first; openFile then creates its own for the same path.
    if (!cloud) {
        importer.reset();
        openFile(path, folder);
        return;
    }
    // registerModel uses this folder for a model made during the read; it is cleared afterwards,
    // so a later registration outside a read goes to the top level.
    m_pendingFolderItem = folder;
    if (setOptions) {
        cloud->setSwitchXY(switchXY);
        cloud->setThinning(thinning);
    }
    // The count before the read, so only operations this read opened are closed afterwards.
    const int openBefore = m_openOperations;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = readWithImporter(cloud, path);
    // The importer is released before the cursor is restored, the pending folder cleared and
    // leftover operations closed.
    importer.reset();
    QApplication::restoreOverrideCursor();
    m_pendingFolderItem = nullptr;
    closeOperationsLeftOpen(openBefore);
    if (!failure.isEmpty())
        showErrorMessage(tr("Failed in reading the pointcloud file.") + QLatin1Char('\n') + failure);
}

namespace {

// The modelType values that markVoxelModel treats as voxel models.
const int ZelvoModelType = 8;
const int SingleVoxelModelType = 9;

} // namespace

// The factory chooses the importer by file; on null the error names only the file, not its folder,
// and callers just return.
std::unique_ptr<SourceInterface> MainWindow::importerForFile(const QString &path)
{
    std::unique_ptr<SourceInterface> importer(
        SourceInterfaceFactory::instance()->createSourceInterfaceForFile(this, path));
    if (!importer)
        showErrorMessage(tr("The file \"%1\" is of a kind that cannot be opened.")
                             .arg(QFileInfo(path).fileName()));
    return importer;
}

// Like readPointCloudWith, but with no wait cursor and no options.
void MainWindow::openFile(const QString &path, QTreeWidgetItem *folder)
{
    std::unique_ptr<SourceInterface> importer = importerForFile(path);
    if (!importer)
        return;
    m_pendingFolderItem = folder;
    const int openBefore = m_openOperations;
    const QString failure = readWithImporter(importer.get(), path);
    m_pendingFolderItem = nullptr;
    importer.reset();
    closeOperationsLeftOpen(openBefore);
    // The error box comes after the leftover operations are closed, so the window under it is
    // enabled again.
    if (!failure.isEmpty())
        showErrorMessage(tr("Failed in reading the data file.") + QLatin1Char('\n') + failure);
}

// Turns the two failures a read may throw into a message, with an empty string for success; any
// other exception passes through to the caller.
QString MainWindow::readWithImporter(SourceInterface *importer, const QString &path)
{
    try {
        importer->readFile(path);
    } catch (const SwException &e) {
        return e.message();
    } catch (const std::bad_alloc &) {
        return tr("There is not enough memory to read the data.");
    }
    return QString();
}

void MainWindow::openEmbeddedProject(const QByteArray &bytes)
{
    const int openBefore = m_openOperations;
    QString failure;
    {
        // The block ends the importer's life before the leftover operations are closed and any
        // error is shown.
        KelvFileInterface importer(this);
        try {
            importer.openEmbeddedProject(bytes);
        } catch (const SwException &e) {
            failure = e.message();
        }
    }
    closeOperationsLeftOpen(openBefore);
    if (!failure.isEmpty())
        showErrorMessage(tr("Failed in reading the extra data.") + QLatin1Char('\n') + failure);
}

// A reader that failed before closing its progress must not leave the window disabled
// under a wait cursor.
void MainWindow::closeOperationsLeftOpen(int openBefore)
{
    // Each close with an empty message pops one cursor and one count: with openBefore 0 and a read
    // that opened two operations and closed one, one more close runs.
    while (m_openOperations > openBefore)
        closeOperation(QString());
}

// The window takes ownership of model at once; when finalizing fails it is deleted and shows its
// error, never reaching m_models, the tree or the view.
void MainWindow::registerModel(AnalysisModel *model, QTreeWidgetItem *folder, const QIcon &icon)
{
    // The window owns the model from here on, also when it cannot be finalized.
    std::unique_ptr<AnalysisModel> owned(model);
    // Every model after the first takes the first one's offset, so all share one origin.
    model->setOffsetEnabled(true);
    if (!m_models.isEmpty()) {
        const QPointF offset = m_models.first()->modelOffset();
        model->setOffset(offset.x(), offset.y());
    }
    QStringList contourProblems;
    try {
        contourProblems = model->finalizeModel();
    } catch (const SwException &e) {
        showErrorMessage(e.message());
        return;
    }
    qDebug("model = %s", qUtf8Printable(model->fileName()));
    // From here m_models owns the model; the destructor and closeData delete it from there.
    m_models.append(owned.release());

    // An explicit folder wins; otherwise the read's pending folder is used once and cleared, so a
    // second model from the same read goes to the top level.
    if (!folder && m_pendingFolderItem) {
        folder = m_pendingFolderItem;
        m_pendingFolderItem = nullptr;
    }
    // The visibility records are set before the tree and the view are given the model.
    markVoxelModel(model);
    // The status bar the read hid gives the view its room back: the view takes its size now,
    // while the model is not in it, rather than draw the model again for the new size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    {
        // The view, the panel and the data view each ask for a repaint: one frame shows them.
        const GLWidget::DeferredRepaints deferred(m_glWidget);
        const GLWidget::DeferredRepaints subDeferred(m_subGLWidget);
        {
            // The blocker keeps the tree's signals quiet while the item is added; emitCurrentModel
            // then sends one current-model change while the repaints are still deferred.
            const QSignalBlocker blocker(m_visibilityWidget);
            // A folder item that is not a group is treated as none, and the model goes to the top
            // level.
            const bool isFolder = VisibilityWidgetItem::kindOf(folder) == VisibilityGroupItemType;
            m_visibilityWidget->addModelItem(model, isFolder ? static_cast<VisibilityWidgetGroupItem *>(folder) : nullptr,
                                             icon);
            m_glWidget->addModel(model);
            if (m_subGLWidget)
                m_subGLWidget->addModel(model);
        }
        m_visibilityWidget->emitCurrentModel();
    }

    // Its layers could never be walked on without rows of their own.
    if (m_wtSurfaceDefineForm)
        m_wtSurfaceDefineForm->addModelItem(model);
    // Layer and divide signals keep the tree and the action states in step; the operation signals
    // drive the progress bar.
    connect(model, &AnalysisModel::layerAdded, m_visibilityWidget, &VisibilityWidget::addLayerItem);
    connect(model, &AnalysisModel::layerDeleted, m_visibilityWidget, &VisibilityWidget::deleteLayerItem);
    connect(model, &AnalysisModel::modelDivided, this, &MainWindow::modelDivided);
    connect(model, &AnalysisModel::divideReset, this, &MainWindow::divideReset);
    connect(model, &AnalysisModel::operationOpened, this, &MainWindow::openOperation);
    connect(model, &AnalysisModel::operationProcessed, this, &MainWindow::processOperation);
    connect(model, &AnalysisModel::operationClosed, this, &MainWindow::closeOperation);
    updateActionStates();
    // Only the first model enables the magnification controls, and not during a walk;
    // endWalkThrough enables them when it ends.
    if (m_models.size() == 1 && !isWalkThroughExecuting())
        m_heightMagnificationWidget->setControlsEnabled(true);
    // The model is open; contour layers that could not be traced stay empty.
    if (!contourProblems.isEmpty())
        showWarning(this, contourProblems.join(QLatin1Char('\n')));
}

// Voxel models keep no settings file of their own; a Zelvo model with styled layers
// starts with its plain surface and voxel layers hidden.
void MainWindow::markVoxelModel(AnalysisModel *model)
{
    // A model without a settings file gets no marks at all.
    ModelInfoFile *settings = model->modelInfoFile();
    const int type = model->modelType();
    if (!settings || (type != ZelvoModelType && type != SingleVoxelModelType))
        return;
    settings->setVoxelModel(true);
    // Only a Zelvo model with a visualization layer gets layers hidden; a single-voxel model is
    // only marked.
    if (type != ZelvoModelType || !model->hasVisualizationLayer())
        return;
    // Layers the model lacks are skipped; a missing record is created so the hidden state has
    // somewhere to live.
    for (const QString &name : {ZelvoInterface::surfaceLayerName(), ZelvoInterface::voxelLayerName()}) {
        if (!model->findLayer(name))
            continue;
        LayerRecord *record = settings->layerRecord(name);
        if (!record)
            record = settings->addLayerRecord(name);
        record->visible = false;
    }
}

void MainWindow::setLogoImage(const QImage &image)
{
    m_glWidget->setLogoImage(image);
}

// A null sender is ignored; both overloads forward the link's model and file name.
void MainWindow::openLinkFile(LayerInfoConfig *info)
{
    if (info)
        openLinkFile(info->model, info->linkFile);
}

void MainWindow::openLinkFile(Marker *marker)
{
    if (marker)
        openLinkFile(marker->model(), marker->linkFile());
}

// Resolution may throw when a project cannot be read; that message goes to a box, and no file is
// opened.
void MainWindow::openLinkFile(AnalysisModel *model, QString filename)
{
    if (!model || filename.isEmpty())
        return;
    QString path;
    try {
        path = linkFilePath(model, filename);
    } catch (const SwException &e) {
        // These boxes have no parent, so they are not tied to this window.
        QMessageBox::critical(nullptr, applicationTitle, e.message(), QMessageBox::Ok);
        return;
    }
    // An empty path means no such file, which open reports as Failed just like a desktop that
    // would not open it; Declined, the user refusing a file that may run, shows nothing.
    if (LinkOpener::open(nullptr, path) == LinkOpener::Failed)
        QMessageBox::critical(nullptr, applicationTitle, tr("Can not open the link file."),
                              QMessageBox::Ok);
}

// A relative name of a project's model is first looked for in the project;
// otherwise it is resolved inside the folder of the model's file or project.
QString MainWindow::linkFilePath(AnalysisModel *model, const QString &name)
{
    // projectCopy asks for the archive password through this window when it needs one.
    const QString extracted = LinkOpener::projectCopy(this, model, name);
    if (!extracted.isEmpty())
        return extracted;
    // Empty when the name leaves the folder or names no file.
    return LinkOpener::resolve(model->linkFolder(), name);
}

// Uses the window's full title, version included, unlike the boxes that use applicationTitle.
void MainWindow::showErrorMessage(const QString &text)
{
    showWarning(this, text, windowTitle());
}

void MainWindow::showCautionMessage(const QString &text)
{
    showCaution(this, text, windowTitle());
}

// Each call pushes a wait cursor and adds one to the count; closeOperation pops one of each.
void MainWindow::openOperation(const QString &message, int maxValue)
{
    m_operationMessage = message;
    // A negative maximum counts as zero, an unknown total.
    m_operationMaxValue = qMax(0, maxValue);
    // Only the outermost operation remembers the focus; a nested one runs in the disabled window,
    // where it would find none.
    if (m_openOperations == 0)
        m_focusBeforeOperation = focusWidget();
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_openOperations;
    m_ui->statusBar->show();
    m_ui->statusBar->showMessage(message);
    // A 0..0 range makes the bar a busy indicator; otherwise it shows percent.
    m_progressBar->setRange(0, m_operationMaxValue != 0 ? 100 : 0);
    m_progressBar->setTextVisible(true);
    m_progressBar->setValue(0);
    // Lets the status bar and cursor show before the work goes on.
    QCoreApplication::processEvents();
}

// With maximum 400 and 150 processed the bar shows qRound(37.5), that is 38; counts past the
// maximum stay at 100. Events are processed on every call, also when there is no maximum, so a
// busy bar keeps moving.
void MainWindow::processOperation(int processed)
{
    if (m_operationMaxValue > 0) {
        const double percent = qBound(0.0, double(processed) / m_operationMaxValue * 100.0, 100.0);
        const int value = qRound(percent);
        if (value != m_progressBar->value())
            m_progressBar->setValue(value);
    }
    QCoreApplication::processEvents();
}

void MainWindow::closeOperation(const QString &message, bool showMessageBox, bool abort)
{
    if (message.isEmpty())
        m_ui->statusBar->clearMessage();
    else
        m_ui->statusBar->showMessage(message, 5000);
    m_progressBar->setTextVisible(false);
    m_progressBar->setValue(0);
    m_ui->statusBar->hide();
    // Pop only the cursors this window pushed, so a stray close cannot take
    // away somebody else's.
    if (m_openOperations > 0) {
        QApplication::restoreOverrideCursor();
        --m_openOperations;
    }
    m_operationMessage.clear();
    m_operationMaxValue = 0;
    setEnabled(true);
    // Disabling the window took the keys from their widget; without them given back, the
    // window's first field would take them when it is next activated.
    if (m_openOperations == 0 && m_focusBeforeOperation) {
        m_focusBeforeOperation->setFocus();
        m_focusBeforeOperation.clear();
    }
    // A box comes only with a non-empty message and showMessageBox; abort picks a warning over
    // information.
    if (message.isEmpty() || !showMessageBox)
        return;
    if (abort)
        showWarning(this, message, applicationTitle);
    else
        showInformation(this, message, applicationTitle);
}

namespace {

// Only a cut model of cuttable data has sections to export.
bool isCutForExport(const AnalysisModel *model)
{
    return model->isSectionExportEnabled() && model->isDivided();
}

} // namespace

// United over all models; with none, the default box is returned.
BoundingBox MainWindow::totalBoundingBox() const
{
    BoundingBox box;
    for (const AnalysisModel *model : m_models)
        box = box.united(model->boundingBox());
    return box;
}

// Export needs at least one cut model of exportable data; the overlays are synced only when models
// are open.
void MainWindow::updateActionStates()
{
    const bool modelsOpen = !m_models.isEmpty();
    m_cutAction->setEnabled(modelsOpen);
    m_slidingSectionAction->setEnabled(modelsOpen);
    m_walkThroughAction->setEnabled(modelsOpen);
    const bool cutModelOpen = std::any_of(m_models.cbegin(), m_models.cend(), isCutForExport);
    m_exportDxfAction->setEnabled(cutModelOpen);
    if (!modelsOpen)
        return;

    // A model's settings may have switched the overlays; setChecked does not
    // trigger, so the view is not told back.
    m_axisAction->setChecked(m_glWidget->isAxisVisible());
    m_scaleAction->setChecked(m_glWidget->isScaleVisible());
    // Level 0 or an unknown level gives null, leaving the group's checks as they are.
    if (QAction *shown = infoBoxAction(m_glWidget->infoBox()))
        shown->setChecked(true);
}

// Levels 1 to 4 give the four actions and anything else null; startWalkThrough relies on all four
// being non-null.
QAction *MainWindow::infoBoxAction(int level) const
{
    switch (level) {
    case 1:
        return m_brimtal1Action;
    case 2:
        return m_brimtal2Action;
    case 3:
        return m_brimtal3Action;
    case 4:
        return m_geoinfoAction;
    default:
        return nullptr;
    }
}

// A second choice of the shown box hides it.
void MainWindow::showInfoBox(int level, QAction *action)
{
    // A different box is shown; the exclusive group has already checked the triggered action.
    if (m_glWidget->infoBox() != level) {
        m_glWidget->setInfoBox(level);
        return;
    }
    // The same box chosen again: the view shows none and the action is unchecked.
    m_glWidget->setInfoBox(0);
    action->setChecked(false);
}

void MainWindow::showInfoBox1()
{
    showInfoBox(1, m_brimtal1Action);
}

void MainWindow::showInfoBox2()
{
    showInfoBox(2, m_brimtal2Action);
}

void MainWindow::showInfoBox3()
{
    showInfoBox(3, m_brimtal3Action);
}

void MainWindow::showInfoBox4()
{
    showInfoBox(4, m_geoinfoAction);
}

void MainWindow::clearTemporaryFolder()
{
    // Runs from closeEvent, so leftovers in the temporary folder go when the window closes.
    TempFolder::clearSubfolders(TempFolder::path());
}

// The tree's close request always asks first.
void MainWindow::closeData(AnalysisModel *model)
{
    closeData(model, true);
}

void MainWindow::closeData(AnalysisModel *model, bool confirm)
{
    // A null model with confirmation shows an error; without confirmation it only refreshes the
    // states below.
    if (!model && confirm) {
        showErrorMessage(tr("Please specify the data you want to close."));
        return;
    }
    if (model && confirm) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, windowTitle(), tr("Is it OK if the data \"%0\" is closed?").arg(model->name()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // Only a model this window holds is removed and deleted; any other pointer is left alone.
    if (model && m_models.lastIndexOf(model) >= 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents();
        // Updates are off so the tree and view removals do not each repaint; one updateGL follows
        // the delete.
        m_glWidget->setUpdateEnabled(false);
        m_models.removeOne(model);
        m_visibilityWidget->removeModelItem(model);
        m_glWidget->removeModel(model, false);
        delete model;
        m_glWidget->setUpdateEnabled(true);
        m_glWidget->updateGL();
        QApplication::restoreOverrideCursor();
    }
    updateActionStates();
    // With the last model gone, the section dialogs are deleted and the magnification controls
    // disabled.
    if (m_models.isEmpty()) {
        closeAndDelete(m_crossSectionForm);
        closeAndDelete(m_crossSectionSweepDialog);
        m_heightMagnificationWidget->setControlsEnabled(false);
    }
}

// In the order of registration, without asking.
void MainWindow::closeAllData()
{
    // A copy, because closeData removes each model from m_models while the loop runs.
    QList<AnalysisModel *> pending = m_models;
    while (!pending.isEmpty())
        closeData(pending.takeFirst(), false);
}

void MainWindow::displayOrderUpdated()
{
    // The view draws in the tree's display order.
    m_glWidget->setDisplayOrder(m_visibilityWidget->displayOrder());
}

void MainWindow::showVisibilityWidget()
{
    // Toggles: a hidden dock is shown and a shown one hidden, so the Layer action also reopens a
    // dock closed by its own button.
    m_layerDock->setVisible(m_layerDock->isHidden());
}

void MainWindow::copyScreen()
{
    // Grabs the current frame; RGB32 drops any alpha.
    const QImage image = m_glWidget->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    QApplication::clipboard()->setImage(image, QClipboard::Clipboard);
}

void MainWindow::config()
{
    // Modal: the form works on the view directly and returns when closed.
    ConfigForm form(m_glWidget, this);
    form.exec();
}

void MainWindow::measure()
{
}

void MainWindow::updateLayerToolVisibility(bool visible)
{
    Q_UNUSED(visible);
}

// Null when no form is open, also once it has closed, since the guarded pointer is cleared then.
CrossSectionForm *MainWindow::crossSectionForm() const
{
    return m_crossSectionForm.data();
}

CrossSectionSweepDialog *MainWindow::crossSectionSweepDialog() const
{
    return m_crossSectionSweepDialog.data();
}

// Top right inside the main view.
void MainWindow::placeSectionDialog(QWidget *dialog)
{
    // With a view 800 wide and a dialog 300 wide the corner is (480, 24) in the view, mapped to
    // screen coordinates.
    const QPoint corner(m_glWidget->width() - dialog->width() - 20, 24);
    dialog->move(m_glWidget->mapToGlobal(corner));
}

// Section input while walking would save the walking eye as the normal camera,
// and the view's clicks steer then: the dialogs wait hidden until the walk ends.
void MainWindow::setSectionDialogsVisible(bool visible)
{
    // Dialogs that are not open are null and skipped.
    const QList<QWidget *> dialogs{m_crossSectionForm.data(), m_crossSectionSweepDialog.data()};
    for (QWidget *dialog : dialogs) {
        if (dialog)
            dialog->setVisible(visible);
    }
}

// The form and the sweep dialog exclude each other; a request while the form is open does nothing,
// not even a raise.
void MainWindow::createCrossSection()
{
    if (m_models.isEmpty())
        return;
    if (m_crossSectionSweepDialog)
        m_crossSectionSweepDialog->close();
    if (m_crossSectionForm)
        return;
    // The form's start and cancel drive the view's mouse mode; its close ends in deleteLater.
    m_crossSectionForm = new CrossSectionForm(m_glWidget, this);
    connect(m_crossSectionForm, &CrossSectionForm::startCrossSection, this, &MainWindow::startCrossSection);
    connect(m_crossSectionForm, &CrossSectionForm::cancelCrossSection, this, &MainWindow::cancelCrossSection);
    connect(m_crossSectionForm, &CrossSectionForm::dialogClosed, this, &MainWindow::crossSectionDialogClosed);
    placeSectionDialog(m_crossSectionForm);
    m_crossSectionForm->show();
    m_crossSectionForm->raise();
    m_crossSectionForm->activateWindow();
}

void MainWindow::crossSectionSweep()
{
    if (m_models.isEmpty())
        return;
    if (m_crossSectionForm)
        m_crossSectionForm->close();
    if (m_crossSectionSweepDialog)
        return;
    // The sweep dialog is shown without raise or activation, unlike the form.
    m_crossSectionSweepDialog = new CrossSectionSweepDialog(m_glWidget, this);
    connect(m_crossSectionSweepDialog, &CrossSectionSweepDialog::startCrossSection, this,
            &MainWindow::startCrossSectionSweep);
    connect(m_crossSectionSweepDialog, &CrossSectionSweepDialog::cancelCrossSection, this,
            &MainWindow::cancelCrossSection);
    connect(m_crossSectionSweepDialog, &CrossSectionSweepDialog::dialogClosed, this,
            &MainWindow::crossSectionSweepDialogClosed);
    placeSectionDialog(m_crossSectionSweepDialog);
    m_crossSectionSweepDialog->show();
}

// Clicks in the view now draw the section line.
void MainWindow::startCrossSection()
{
    m_glWidget->setMouseMode(GLWidget::SectionLineMode);
}

// Clicks in the view now draw the sweep line.
void MainWindow::startCrossSectionSweep()
{
    m_glWidget->setMouseMode(GLWidget::SweepLineMode);
}

void MainWindow::cancelCrossSection()
{
    m_glWidget->setMouseMode(GLWidget::NormalMode);
}

void MainWindow::setZoomRectMode(bool toggle)
{
    m_glWidget->setMouseMode(toggle ? GLWidget::ZoomRectMode : GLWidget::NormalMode);
}

namespace {

// The dialog is still inside its close event: it goes from the event loop,
// and the member is null at once.
template<typename Dialog>
void deleteLaterAndClear(QPointer<Dialog> &dialog)
{
    if (Dialog *closing = dialog.data()) {
        // The member is cleared before deleteLater, so no code reaches the dialog through it once
        // it is closing.
        dialog.clear();
        closing->deleteLater();
    }
}

} // namespace

// The uncut models' signals were blocked, so the actions are brought up to date here.
void MainWindow::crossSectionDialogClosed()
{
    // The view drops its cut before the action states are refreshed.
    m_glWidget->clearDivideModel(true);
    updateActionStates();
    deleteLaterAndClear(m_crossSectionForm);
}

void MainWindow::crossSectionSweepDialogClosed()
{
    m_glWidget->clearDivideModel(true);
    updateActionStates();
    deleteLaterAndClear(m_crossSectionSweepDialog);
}

// The section-line input of the form reports its end to the form itself.
void MainWindow::mouseModeChanged()
{
    if (m_glWidget->mouseMode() == GLWidget::SectionLineMode)
        return;
    // The form has priority; the sweep dialog is told only when no form is open, and the two open
    // methods keep them exclusive.
    if (m_crossSectionForm)
        m_crossSectionForm->mouseModeChanged();
    else if (m_crossSectionSweepDialog)
        m_crossSectionSweepDialog->mouseModeChanged();
}

void MainWindow::outputCrossSectionDxf()
{
    QList<AnalysisModel *> cut;
    // Only cut models of exportable data are written; with none the method returns without a word.
    std::copy_if(m_models.cbegin(), m_models.cend(), std::back_inserter(cut), isCutForExport);
    if (cut.isEmpty())
        return;
    QSettings settings;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Please specify the folder to export the dxf file of section."),
        DialogStart::fromStoredPath(settings.value(QStringLiteral("OutputCrossSectionDxfPath")).toString()),
        tr("DXF file (*.dxf);;All files (*.*)"));
    if (path.isEmpty())
        return;
    settings.setValue(QStringLiteral("OutputCrossSectionDxfPath"), path);
    DxfInterface writer(nullptr, false);
    // The cursor is restored on both paths before any box shows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        writer.writeCrossSectionDxf(path, cut);
    } catch (const SwException &e) {
        QApplication::restoreOverrideCursor();
        showWarning(this, e.message(), windowTitle());
        return;
    }
    QApplication::restoreOverrideCursor();
    showInformation(this, tr("Exporting a dxf file of section has been completed."), windowTitle());
}

// The first model in registration order whose file name matches with case ignored; null when none
// does.
AnalysisModel *MainWindow::findModel(const QString &name) const
{
    const auto found = std::find_if(m_models.cbegin(), m_models.cend(), [&name](const AnalysisModel *model) {
        return model->fileName().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found != m_models.cend() ? *found : nullptr;
}

ElementLayer *MainWindow::getCurrentLayer() const
{
    return m_visibilityWidget->currentLayer(false);
}

AnalysisModel *MainWindow::getCurrentModelOnTree() const
{
    return m_visibilityWidget->currentModel(false);
}

void MainWindow::setCurrentLayer(const QString &model, const QString &layer)
{
    // Selects nothing unless both the model and its layer are found.
    AnalysisModel *found = findModel(model);
    ElementLayer *target = found ? found->findLayer(layer) : nullptr;
    if (target)
        m_visibilityWidget->selectLayer(found, target);
}

// A layer of time steps gets the animation bar; any other hides it.
void MainWindow::currentLayerChanged(ElementLayer *layer)
{
    // A null layer hides the bar as well.
    if (layer && layer->hasTimeSeries()) {
        m_animationControlWidget->setLayer(layer);
        m_animationControlWidget->show();
    } else {
        m_animationControlWidget->hide();
    }
}

void MainWindow::currentLayerConfigUpdated()
{
    // A null layer leaves the bar as it is.
    if (ElementLayer *layer = m_visibilityWidget->currentLayer(true))
        currentLayerChanged(layer);
}

bool MainWindow::isViewToolVisible() const
{
    // A bar squeezed to zero maximum width counts as hidden even while visible.
    return m_viewToolBar->isVisible() && m_viewToolBar->maximumWidth() != 0;
}

void MainWindow::showViewTool()
{
    m_viewToolBar->show();
}

void MainWindow::hideViewTool()
{
    m_viewToolBar->hide();
    qDebug("ViewTool width = %d", m_viewToolBar->width());
}

// A walk needs a model: without one the tool bar would hide with no way back.
void MainWindow::startWalkThrough()
{
    if (m_models.isEmpty())
        return;
    // Every info box is turned off and unchecked before the walk.
    m_glWidget->setInfoBox(0);
    for (int level = 1; level <= 4; ++level)
        infoBoxAction(level)->setChecked(false);
    m_heightMagnificationWidget->resetMagnification();
    m_heightMagnificationWidget->setControlsEnabled(false);
    hideViewTool();
    // The section dialogs wait hidden; endWalkThrough shows them again.
    setSectionDialogsVisible(false);
    m_walkThroughPanel->show();
    m_glWidget->walkThrough();
}

void MainWindow::startWalkThrough(const QString &path)
{
    startWalkThrough();
    // The route at path becomes the walk's current route after the walk has started.
    m_glWidget->wtSetCurrentAutoRoute(path);
}

void MainWindow::startWalkThrough(const WTRoutePoint &point)
{
    startWalkThrough();
    // The point is passed to the view by address after the walk has started.
    m_glWidget->wtSetCurrentPoint(&point);
}

void MainWindow::endWalkThrough()
{
    // The controls come back only when a model is still open.
    m_heightMagnificationWidget->setControlsEnabled(!m_models.isEmpty());
    m_walkThroughPanel->hide();
    showViewTool();
    setSectionDialogsVisible(true);
}

bool MainWindow::isWalkThroughExecuting() const
{
    return m_glWidget->walkThroughExecuting();
}

// Without the surface form every layer is a target. With it, the layer's row must be checked and
// no ancestor unchecked; a partly checked folder still passes, so a checked layer in a partly
// checked model counts.
bool MainWindow::isWTTargetLayer(ElementLayer *layer) const
{
    if (!m_wtSurfaceDefineForm)
        return true;
    const QTreeWidgetItem *item = m_wtSurfaceDefineForm->layerItems().value(layer);
    if (!item || item->checkState(0) != Qt::Checked)
        return false;
    for (const QTreeWidgetItem *row = item->parent(); row; row = row->parent()) {
        if (row->checkState(0) == Qt::Unchecked)
            return false;
    }
    return true;
}

// The first call creates the form with the current models and later calls toggle it; registerModel
// adds models opened after that.
void MainWindow::showWTSurfaceForm()
{
    if (m_wtSurfaceDefineForm) {
        m_wtSurfaceDefineForm->setVisible(!m_wtSurfaceDefineForm->isVisible());
        return;
    }
    m_wtSurfaceDefineForm = new WTSurfaceDefineForm(this);
    m_wtSurfaceDefineForm->setModels(m_models);
    m_wtSurfaceDefineForm->show();
}

// A cut changes whether section export is possible.
void MainWindow::modelDivided()
{
    updateActionStates();
}

// Undoing a cut may disable the export action.
void MainWindow::divideReset()
{
    updateActionStates();
}

// The window always accepts closing; the views drop their models and the temporary folder and
// password are cleared first.
void MainWindow::closeEvent(QCloseEvent *event)
{
    closeSplash();
    // The view leaves walk-through while its models are still there.
    if (m_glWidget->walkThroughExecuting())
        m_glWidget->walkThrough();
    if (m_subGLWidget)
        m_subGLWidget->removeAllModels();
    m_glWidget->removeAllModels();
    clearTemporaryFolder();
    wipeArchivePassword();
    event->accept();
}

void MainWindow::connectView()
{
    // The overlays start as the checked axis and scale actions show them, with the marker hidden.
    m_glWidget->showAxis(true);
    m_glWidget->showScale(true);
    m_glWidget->hideMarker();

    connect(m_autoScaleAction, &QAction::triggered, this, &MainWindow::autoScale);
    connect(m_redrawAction, &QAction::triggered, this, &MainWindow::redraw);
    connect(m_resetAction, &QAction::triggered, this, &MainWindow::resetGL);
    connect(m_zoomAction, &QAction::triggered, this, &MainWindow::zoomGL);
    connect(m_unzoomAction, &QAction::triggered, this, &MainWindow::unzoomGL);
    connect(m_xyViewAction, &QAction::triggered, this, &MainWindow::topView);
    connect(m_yzViewAction, &QAction::triggered, this, &MainWindow::rightView);
    connect(m_xzViewAction, &QAction::triggered, this, &MainWindow::frontView);
    connect(m_axisAction, &QAction::triggered, this, &MainWindow::showAxis);
    connect(m_scaleAction, &QAction::triggered, this, &MainWindow::showScale);

    connect(m_glWidget, &GLWidget::mouseModeChanged, this, &MainWindow::mouseModeChanged);
    connect(m_visibilityWidget, &VisibilityWidget::currentLayerChanged, this, &MainWindow::currentLayerChanged);
    connect(m_visibilityWidget, &VisibilityWidget::currentLayerConfigUpdated, this,
            &MainWindow::currentLayerConfigUpdated);
    connect(m_visibilityWidget, &VisibilityWidget::autoScale, this, &MainWindow::autoScale);
    connect(m_visibilityWidget, &VisibilityWidget::showMarker, this, &MainWindow::showMarker);
    connect(m_visibilityWidget, &VisibilityWidget::currentModelChanged,
            m_glWidget, &GLWidget::currentModelChanged);
    // The data view's jump shows the given area in the view.
    connect(m_dataViewForm, QOverload<BoundingBox>::of(&DataViewForm::jump),
            m_glWidget, &GLWidget::showArea);
    // Link clicks in the view, on information boxes or markers, reach openLinkFile.
    connect(m_glWidget, QOverload<LayerInfoConfig *>::of(&GLWidget::openLinkFile), this,
            QOverload<LayerInfoConfig *>::of(&MainWindow::openLinkFile));
    connect(m_glWidget, QOverload<Marker *>::of(&GLWidget::openLinkFile), this,
            QOverload<Marker *>::of(&MainWindow::openLinkFile));
}

void MainWindow::autoScale()
{
    // The partial view, when there is one, scales together with the main view.
    m_glWidget->autoScale();
    if (m_subGLWidget)
        m_subGLWidget->autoScale();
}

void MainWindow::setCenter(double x, double y, double z)
{
    m_glWidget->setCenter(x, y, z);
}

void MainWindow::frontView()
{
    m_glWidget->frontView();
}

void MainWindow::rightView()
{
    m_glWidget->rightView();
}

void MainWindow::topView()
{
    m_glWidget->topView();
}

void MainWindow::resetGL()
{
    m_glWidget->resetGL();
}

void MainWindow::redraw()
{
    m_glWidget->redraw();
}

void MainWindow::zoomGL()
{
    m_glWidget->zoomGL();
}

void MainWindow::unzoomGL()
{
    m_glWidget->unzoomGL();
}

void MainWindow::rotateXPlus()
{
    // Each rotate step turns 5 degrees, positive or negative, about one axis.
    m_glWidget->rotate(5, 1, 0, 0);
}

void MainWindow::rotateXMinus()
{
    m_glWidget->rotate(-5, 1, 0, 0);
}

void MainWindow::rotateYPlus()
{
    m_glWidget->rotate(5, 0, 1, 0);
}

void MainWindow::rotateYMinus()
{
    m_glWidget->rotate(-5, 0, 1, 0);
}

void MainWindow::rotateZPlus()
{
    m_glWidget->rotate(5, 0, 0, 1);
}

void MainWindow::rotateZMinus()
{
    m_glWidget->rotate(-5, 0, 0, 1);
}

void MainWindow::showAxis()
{
    // A triggered checkable action has already toggled, so its checked state is the wanted one.
    m_glWidget->showAxis(m_axisAction->isChecked());
}

void MainWindow::showScale()
{
    m_glWidget->showScale(m_scaleAction->isChecked());
}

void MainWindow::showMarker(bool visible)
{
    // The tree's marker toggle switches the view's marker on or off.
    if (visible)
        m_glWidget->showMarker();
    else
        m_glWidget->hideMarker();
}
