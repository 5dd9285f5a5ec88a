#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QByteArray>
#include <QIcon>
#include <QList>
#include "boundingbox.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class AnalysisModel;
class AnimationControlWidget;
class CrossSectionForm;
class CrossSectionSweepDialog;
class DataViewForm;
class ElementLayer;
class GLWidget;
class HeightMagnificationWidget;
class Marker;
struct LayerInfoConfig;
class QAction;
class QDockWidget;
class QProgressBar;
class QSplashScreen;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class SourceInterface;
class VisibilityWidget;
class WalkThroughPanel;
class WTSurfaceDefineForm;
struct WTRoutePoint;

namespace Ui {
class MainWindow;
}

// The program's one top-level window: the scene view, its satellites, the
// docks, the actions and the list of open models, which it owns.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    GLWidget *glWidget() const { return m_glWidget; }
    GLWidget *subGLWidget() const { return m_subGLWidget; }
    VisibilityWidget *visibilityWidget() const { return m_visibilityWidget; }
    QDockWidget *layerDock() const { return m_layerDock; }
    QToolBar *viewToolBar() const { return m_viewToolBar; }
    QProgressBar *progressBar() const { return m_progressBar; }
    DataViewForm *dataViewForm() const { return m_dataViewForm; }
    AnimationControlWidget *animationControlWidget() const { return m_animationControlWidget; }
    WalkThroughPanel *walkThroughPanel() const { return m_walkThroughPanel; }
    HeightMagnificationWidget *heightMagnificationWidget() const { return m_heightMagnificationWidget; }
    WTSurfaceDefineForm *wtSurfaceDefineForm() const { return m_wtSurfaceDefineForm; }
    const QList<AnalysisModel *> &models() const { return m_models; }
    QString operationMessage() const { return m_operationMessage; }
    int operationMaxValue() const { return m_operationMaxValue; }

    QAction *modelAction() const { return m_modelAction; }
    QAction *pointCloudAction() const { return m_pointCloudAction; }
    QAction *axisAction() const { return m_axisAction; }
    QAction *scaleAction() const { return m_scaleAction; }
    QAction *cutAction() const { return m_cutAction; }
    QAction *slidingSectionAction() const { return m_slidingSectionAction; }
    QAction *exportDxfAction() const { return m_exportDxfAction; }
    QAction *brimtal1Action() const { return m_brimtal1Action; }
    QAction *brimtal2Action() const { return m_brimtal2Action; }
    QAction *brimtal3Action() const { return m_brimtal3Action; }
    QAction *geoinfoAction() const { return m_geoinfoAction; }
    QAction *measureAction() const { return m_measureAction; }
    QAction *walkThroughAction() const { return m_walkThroughAction; }
    QAction *configAction() const { return m_configAction; }
    QToolButton *infoBoxButton() const { return m_infoBoxButton; }

    // The last accepted project-archive password, zero-terminated; at most
    // 255 bytes are kept, and the old value is wiped when replaced.
    void setArchivePassword(const char *password);
    const char *archivePassword() const;

    void openFile(const QString &path, QTreeWidgetItem *folder = nullptr);
    // Reads a point cloud with the options of its settings file, or with those given.
    void readPointCloud(const QString &path, QTreeWidgetItem *folder = nullptr);
    void readPointCloud(const QString &path, bool switchXY, int thinning,
                        QTreeWidgetItem *folder = nullptr);
    void openEmbeddedProject(const QByteArray &bytes);
    void registerModel(AnalysisModel *model, QTreeWidgetItem *folder, const QIcon &icon);
    void showErrorMessage(const QString &text);
    // A file that opened only in part: its model is open, and the user is warned.
    void showCautionMessage(const QString &text);
    void setLogoImage(const QImage &image);

    void updateActionStates();
    void clearTemporaryFolder();
    // The union of the open models' boxes; the empty box without models.
    BoundingBox totalBoundingBox() const;
    // The first open model of that file name, letter case ignored.
    AnalysisModel *findModel(const QString &name) const;

    // Closes a dialog whose close event may already delete it, then deletes
    // it only when it is still there.
    template<typename Dialog>
    static void closeAndDelete(QPointer<Dialog> &dialog)
    {
        if (dialog)
            dialog->close();
        delete dialog.data();
        dialog.clear();
    }

    CrossSectionForm *crossSectionForm() const;
    CrossSectionSweepDialog *crossSectionSweepDialog() const;

public slots:
    void openDxfModel();
    void openPointCloud();
    void openOperation(const QString &message, int maxValue);
    void processOperation(int processed);
    void closeOperation(const QString &message, bool showMessageBox = false, bool abort = false);
    void closeSplash();

    // Open the file a scene object or table cell links to with the desktop.
    void openLinkFile(LayerInfoConfig *info);
    void openLinkFile(Marker *marker);
    void openLinkFile(AnalysisModel *model, QString filename);

    void closeData(AnalysisModel *model);
    void closeData(AnalysisModel *model, bool confirm);
    void closeAllData();
    void displayOrderUpdated();

    void showVisibilityWidget();
    void showInfoBox1();
    void showInfoBox2();
    void showInfoBox3();
    void showInfoBox4();
    void copyScreen();
    void config();
    void measure();
    void updateLayerToolVisibility(bool visible);

    void createCrossSection();
    void crossSectionSweep();
    void startCrossSection();
    void startCrossSectionSweep();
    void cancelCrossSection();
    void setZoomRectMode(bool toggle);
    void crossSectionDialogClosed();
    void crossSectionSweepDialogClosed();
    void mouseModeChanged();
    void modelDivided();
    void divideReset();
    void outputCrossSectionDxf();

    ElementLayer *getCurrentLayer() const;
    AnalysisModel *getCurrentModelOnTree() const;
    void setCurrentLayer(const QString &model, const QString &layer);
    void currentLayerChanged(ElementLayer *layer);
    void currentLayerConfigUpdated();
    bool isViewToolVisible() const;
    void showViewTool();
    void hideViewTool();

    void startWalkThrough();
    void startWalkThrough(const QString &path);
    void startWalkThrough(const WTRoutePoint &point);
    void endWalkThrough();
    bool isWalkThroughExecuting() const;
    void showWTSurfaceForm();

    // Forwarders to the view.
    void autoScale();
    void setCenter(double x, double y, double z);
    void frontView();
    void rightView();
    void topView();
    void resetGL();
    void redraw();
    void zoomGL();
    void unzoomGL();
    void rotateXPlus();
    void rotateXMinus();
    void rotateYPlus();
    void rotateYMinus();
    void rotateZPlus();
    void rotateZMinus();
    void showAxis();
    void showScale();
    void showMarker(bool visible);

public:
    // Every layer is ground until the walk-surface form exists; then only a
    // checked row under no unchecked row.
    bool isWTTargetLayer(ElementLayer *layer) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void readPointCloudWith(const QString &path, QTreeWidgetItem *folder, bool setOptions,
                            bool switchXY, int thinning);
    // The importer of the file; null, once the user is told that files of its kind
    // cannot be opened, when no importer takes it.
    std::unique_ptr<SourceInterface> importerForFile(const QString &path);
    // Runs the importer's read: the text of its failure, empty when it succeeded.
    static QString readWithImporter(SourceInterface *importer, const QString &path);
    void loadColorScales();
    void buildDocks();
    void buildActions();
    QAction *createAction(const QString &text, const QString &icon);
    QAction *createKeyAction(const QString &text, const QString &shortcut);
    void buildViewToolBar();
    void connectView();
    void setTitle();
    void showInfoBox(int level, QAction *action);
    QAction *infoBoxAction(int level) const;
    void setCommandEnabled(QAction *action, bool enabled);
    void wipeArchivePassword();
    void closeOperationsLeftOpen(int openBefore);
    void markVoxelModel(AnalysisModel *model);
    QString linkFilePath(AnalysisModel *model, const QString &name);
    void placeSectionDialog(QWidget *dialog);
    void setSectionDialogsVisible(bool visible);

    std::unique_ptr<Ui::MainWindow> m_ui;
    GLWidget *m_glWidget = nullptr;
    VisibilityWidget *m_visibilityWidget = nullptr;
    QDockWidget *m_layerDock = nullptr;
    QToolBar *m_viewToolBar = nullptr;
    QProgressBar *m_progressBar = nullptr;
    GLWidget *m_subGLWidget = nullptr;
    QDockWidget *m_partialViewDock = nullptr;
    DataViewForm *m_dataViewForm = nullptr;
    QDockWidget *m_dataViewDock = nullptr;
    AnimationControlWidget *m_animationControlWidget = nullptr;
    WalkThroughPanel *m_walkThroughPanel = nullptr;
    QAction *m_modelAction = nullptr;
    QAction *m_pointCloudAction = nullptr;
    QAction *m_axisAction = nullptr;
    QAction *m_scaleAction = nullptr;
    QList<AnalysisModel *> m_models;
    QAction *m_cutAction = nullptr;
    QAction *m_slidingSectionAction = nullptr;
    QAction *m_exportDxfAction = nullptr;
    QAction *m_brimtal1Action = nullptr;
    QAction *m_brimtal2Action = nullptr;
    QAction *m_brimtal3Action = nullptr;
    QAction *m_geoinfoAction = nullptr;
    QAction *m_measureAction = nullptr;
    QAction *m_walkThroughAction = nullptr;
    QAction *m_configAction = nullptr;
    QToolButton *m_infoBoxButton = nullptr;
    QAction *m_autoScaleAction = nullptr;
    QAction *m_redrawAction = nullptr;
    QAction *m_resetAction = nullptr;
    QAction *m_zoomAction = nullptr;
    QAction *m_unzoomAction = nullptr;
    QAction *m_layerAction = nullptr;
    QAction *m_xyViewAction = nullptr;
    QAction *m_yzViewAction = nullptr;
    QAction *m_xzViewAction = nullptr;
    QPointer<CrossSectionForm> m_crossSectionForm;
    QPointer<CrossSectionSweepDialog> m_crossSectionSweepDialog;
    QString m_operationMessage;
    int m_operationMaxValue = 0;
    int m_openOperations = 0;
    // Where the keys were when the window was disabled for an operation.
    QPointer<QWidget> m_focusBeforeOperation;
    std::unique_ptr<QSplashScreen> m_splash;
    HeightMagnificationWidget *m_heightMagnificationWidget = nullptr;
    QByteArray m_archivePassword;
    QTreeWidgetItem *m_pendingFolderItem = nullptr;
    WTSurfaceDefineForm *m_wtSurfaceDefineForm = nullptr;
};

#endif // MAINWINDOW_H
