/*
 * Checks the main window from construction to close: the initial layout and action states,
 * shortcuts, the info-box menu, the splash screen, translations, the busy-operation protocol,
 * model ownership, importer failures, the archive password, dialog teardown, screen copy, the
 * settings dialog, temp-folder cleanup and colour-scale loading. The anonymous-namespace helpers
 * supply a translator that alters every text, a model carrying the Zelvo layer names plus a
 * visualization layer, and an importer whose reader can throw. ModalAnswerer answers the modal
 * boxes so tests do not block, and lets each test inspect the boxes that appeared. Busy operations
 * are opened and closed in pairs, and nested pairs are allowed. Each test builds its own
 * MainWindow, so the only state shared between tests is the colour-scale registry singleton and
 * the user's colour-scale file.
 */
#include "colorscaleregistry.h"
#include "configform.h"
#include "analysismodel.h"
#include "glwidget.h"
#include "mainwindow.h"
#include "messageboxes.h"
#include "modalanswerer.h"
#include "tempfolder.h"
#include "sourceinterface.h"
#include "swexception.h"
#include "testregistry.h"
#include "waituntil.h"
#include "zelvointerface.h"
#include "elementlayer.h"
#include "layerrecord.h"
#include "modelinfofile.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QFileInfo>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

namespace {

// Translates every text, so a lookup by a translated name finds nothing.
class EveryTextTranslator : public QTranslator
{
public:
    // Nothing is ever loaded into this translator, so it claims content explicitly; the base class
    // would report an unloaded translator as empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        // Prefixing rather than replacing keeps every result non-empty and different from its
        // source, whatever the context or text.
        return QStringLiteral("訳 ") + QString::fromUtf8(sourceText);
    }
};

// An element layer that reports itself as a visualization layer, giving ZelvoModel one layer of
// that kind beside its plain ones.
class VisualizationLayer : public ElementLayer
{
public:
    using ElementLayer::ElementLayer;
    bool isVisualizationLayer() const override { return true; }
};

// A Zelvo model: its plain surface and voxel layers and one visualization layer.
class ZelvoModel : public AnalysisModel
{
public:
    // One node at the origin gives the model content; layers 1 and 2 take the names ZelvoInterface
    // treats specially, layer 3 has a name nothing special applies to, and layer 4 is the
    // visualization layer.
    ZelvoModel() : AnalysisModel(QStringLiteral("/data/v.zel"), 8, QString())
    {
        addNode(1, 0, 0, 0);
        createElementLayer(1, ZelvoInterface::surfaceLayerName(), nullptr);
        createElementLayer(2, ZelvoInterface::voxelLayerName(), nullptr);
        createElementLayer(3, QStringLiteral("Kept"), nullptr);
        // Entered directly rather than created by number, so the model holds the subclass instance
        // and its overridden isVisualizationLayer.
        enterLayer(new VisualizationLayer(this, 4));
    }
};

// Renders a tool bar as one string: separators become "|", actions whose tool button carries a
// drop-down menu become the button text in brackets, and all others their action text, joined by
// ", ". For example, a menu button labelled Geoinfo between two separators gives "|, [Geoinfo],
// |".
QString toolBarLayout(const QToolBar *toolBar)
{
    QStringList entries;
    for (const QAction *action : toolBar->actions()) {
        if (action->isSeparator())
            entries << "|";
        else if (toolBar->widgetForAction(const_cast<QAction *>(action))
                 && qobject_cast<QToolButton *>(toolBar->widgetForAction(const_cast<QAction *>(action)))
                        ->menu())
            entries << "[" + qobject_cast<QToolButton *>(
                                 toolBar->widgetForAction(const_cast<QAction *>(action)))->text() + "]";
        else
            entries << action->text();
    }
    return entries.join(", ");
}

// Returns the first action on the window itself whose shortcut equals the parsed sequence, or
// null. Only window.actions() is searched, so an action that sits only on a tool bar or menu is
// not found.
QAction *windowAction(const MainWindow &window, const QString &shortcut)
{
    for (QAction *action : window.actions()) {
        if (action->shortcut() == QKeySequence(shortcut))
            return action;
    }
    return nullptr;
}

// An importer on the standard road whose reader fails when given a failure.
class TestImporter : public SourceInterface
{
public:
    TestImporter(MainWindow *owner, const QString &failure)
        : SourceInterface(owner)
        , m_failure(failure)
    {
    }

    // The test does not depend on this number; it is only passed through the source interface.
    int sourceType() const override { return 2; }
    void readFromArchive(QuaZip *, const QString &, const QString &, const char *, bool) override {}
    // Goes through readFileWithModel rather than building a model itself, so the window's own
    // handling of the model and of failures is what gets exercised.
    void readFile(const QString &path) override { readFileWithModel(path, 0); }
    void readWithModel(AnalysisModel *model, const QString &path) override
    {
        Q_UNUSED(path);
        // Recorded before any throw, so the test can tell through the guarded pointer whether the
        // model survived a failed read.
        built = model;
        if (!m_failure.isEmpty())
            throw SwException(m_failure);
    }

    // A QPointer reads null once its model is deleted; after a failed read the test expects
    // exactly that.
    QPointer<AnalysisModel> built;

private:
    QString m_failure;
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies rows to the slot of
// the same name without the suffix.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void windowShortcuts_data();
    void windowShortcuts();
    void infoBoxChoicesExclusive();
    void splashClosesOnce();
    void japaneseTexts();

    void progressRounding_data();
    void progressRounding();
    void operationRestoresWindow();
    void strayCloseKeepsOtherCursor();
    void closingMessage_data();
    void closingMessage();
    void errorMessageTitledWithWindow();

    void actionStatesWithAndWithoutModels();
    void zelvoLayersHiddenInEveryLanguage();
    void windowOwnsRegisteredModels();
    void failedReadPassesTheErrorOnAndNoModel();

    void archivePasswordBounded();
    void closeAndDeleteDialogs();
    void layerActionTogglesDock();
    void copyScreenPutsViewOnClipboard();
    void setUpRunsSettingsModally();
    void quittingClearsTemporarySubfolders();
    void colorScalesLoadedAtStart();
    void corruptUserScalesWarnAndKeepBuiltIn();
};

// Covers the state right after construction, before any model exists: title, maximised state, dock
// placement and features, tool bar order, hidden bars, and which actions start enabled or checked.
void TestMainWindow::construction()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), QString("KELVA ver. 1.3.5"));
    QCOMPARE(applicationTitle, QString("KELVA"));
    QVERIFY(window.isMaximized() || window.windowState() & Qt::WindowMaximized);

    QVERIFY(window.layerDock()->isHidden());
    QCOMPARE(window.dockWidgetArea(window.layerDock()), Qt::RightDockWidgetArea);
    const QList<QDockWidget *> docks = window.findChildren<QDockWidget *>();
    QStringList leftDocks;
    for (QDockWidget *dock : docks) {
        QVERIFY(!(dock->features() & QDockWidget::DockWidgetFloatable));
        // Only visible left docks are collected; the layer dock sits on the right and starts
        // hidden.
        if (window.dockWidgetArea(dock) == Qt::LeftDockWidgetArea && dock->isVisible())
            leftDocks << dock->windowTitle();
    }
    leftDocks.sort();
    QCOMPARE(leftDocks, (QStringList{"Data View", "Partial View"}));

    QCOMPARE(window.toolBarArea(window.viewToolBar()), Qt::RightToolBarArea);
    QCOMPARE(window.viewToolBar()->windowTitle(), QString("View tool"));
    QCOMPARE(window.viewToolBar()->iconSize(), QSize(48, 48));
    // The brackets around Geoinfo show that it is a tool button carrying a menu, namely the
    // info-box button checked in infoBoxChoicesExclusive.
    QCOMPARE(toolBarLayout(window.viewToolBar()),
             QString("Model, Point cloud, |, Layer, |, xy view, yz view, xz view, |, Axis, Scale, |, "
                     "[Geoinfo], |, Measure, |, Cut, Sliding section, |, Export DXF, |, Walk Through, "
                     "|, Set up"));
    QVERIFY(!window.statusBar()->isVisible());
    QVERIFY(!window.menuBar()->isVisible());
    QVERIFY(window.animationControlWidget() && window.walkThroughPanel());
    QVERIFY(window.subGLWidget() == nullptr);

    QVERIFY(window.axisAction()->isChecked() && window.scaleAction()->isChecked());
    QVERIFY(window.modelAction()->isEnabled() && window.measureAction()->isEnabled());
    QVERIFY(window.pointCloudAction()->isEnabled());
    QVERIFY(window.configAction()->isEnabled());
    // These actions need a model and start disabled; the failure message names the offending
    // action.
    for (const QAction *action : {window.cutAction(),
                                  window.slidingSectionAction(), window.exportDxfAction(),
                                  window.walkThroughAction()})
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(window.infoBoxButton()->isEnabled());

    // The bar always shows a percentage from 0 to 100, whatever maximum an operation declares;
    // progressRounding covers the conversion.
    QCOMPARE(window.progressBar()->minimum(), 0);
    QCOMPARE(window.progressBar()->maximum(), 100);
    QVERIFY(!window.progressBar()->isTextVisible());
}

void TestMainWindow::windowShortcuts_data()
{
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoRepeat");
    QTest::newRow("model") << "Ctrl+O" << "Model" << false;
    QTest::newRow("point cloud") << "Ctrl+Shift+O" << "Point cloud" << false;
    QTest::newRow("auto scale") << "Ctrl+A" << "Auto Scale" << false;
    QTest::newRow("redraw") << "Ctrl+D" << "Redraw" << false;
    QTest::newRow("reset") << "Ctrl+R" << "Reset" << false;
    // Only zoom and unzoom repeat while their key is held down.
    QTest::newRow("zoom") << "Ctrl+Z" << "Zoom" << true;
    QTest::newRow("unzoom") << "Ctrl+U" << "Unzoom" << true;
    QTest::newRow("screen copy") << "Ctrl+Shift+C" << "Screen Copy" << false;
    QTest::newRow("quit") << "Ctrl+Q" << "Quit" << false;
}

void TestMainWindow::windowShortcuts()
{
    QFETCH(QString, shortcut);
    QFETCH(QString, text);
    QFETCH(bool, autoRepeat);
    MainWindow window;
    // A null result means no window-level action has this shortcut at all.
    const QAction *action = windowAction(window, shortcut);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->autoRepeat(), autoRepeat);
}

void TestMainWindow::infoBoxChoicesExclusive()
{
    MainWindow window;
    const QList<QAction *> menu = window.infoBoxButton()->menu()->actions();
    // The four overlay choices must appear in this order.
    QCOMPARE(menu, (QList<QAction *>{window.brimtal1Action(), window.brimtal2Action(),
                                     window.brimtal3Action(), window.geoinfoAction()}));
    for (const QAction *action : menu)
        QVERIFY(action->isCheckable() && !action->isChecked());
    window.brimtal1Action()->setChecked(true);
    window.brimtal2Action()->setChecked(true);
    // Checking a second choice unchecks the first, so the four behave as an exclusive group.
    QVERIFY(!window.brimtal1Action()->isChecked());
}

// Exactly one splash shows after construction, and it must stay closed once closed, even after a
// second closeSplash call.
void TestMainWindow::splashClosesOnce()
{
    auto visibleSplashes = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<QSplashScreen *>(widget) && widget->isVisible();
        return count;
    };
    MainWindow window;
    QCOMPARE(visibleSplashes(), 1);
    window.closeSplash();
    QCOMPARE(visibleSplashes(), 0);
    window.closeSplash();
    // The wait lets any timers queued during construction fire, so a splash that reappeared late
    // would show up in the final count.
    QTest::qWait(2100);
    QCOMPARE(visibleSplashes(), 0);

    // A splash still showing would keep the program from quitting.
    MainWindow quitting;
    QCOMPARE(visibleSplashes(), 1);
    // Closing the window, without calling closeSplash, must also dismiss its splash.
    quitting.close();
    QCOMPARE(visibleSplashes(), 0);
}

// The translator is installed before the window is built so the window picks up translated texts.
// The window is scoped so that it is destroyed before the translator is removed.
void TestMainWindow::japaneseTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(":/translations/kelva_jp.qm"));
    QCoreApplication::installTranslator(&translator);
    {
        MainWindow window;
        QCOMPARE(window.modelAction()->text(), QString::fromUtf8("モデル"));
        QCOMPARE(window.viewToolBar()->windowTitle(), QString::fromUtf8("ビューツール"));
        QCOMPARE(QCoreApplication::translate("QObject", "Yes"), QString::fromUtf8("はい"));
        // The %0 placeholder must survive translation so that later argument substitution still
        // works.
        QCOMPARE(QCoreApplication::translate("InputNameDialog", "Please type the %0."),
                 QString::fromUtf8("%0 を入力してください。"));
        QCOMPARE(QCoreApplication::translate("MainWindow", "Failed in reading the data file."),
                 QString::fromUtf8("データファイルの読み込みに失敗しました。"));
    }
    QCoreApplication::removeTranslator(&translator);
}

// The expected value is processed*100/maxValue rounded to nearest, capped at 100. For example, 1
// of 3 gives 33.3 → 33, 2 of 3 gives 66.7 → 67, 1 of 200 gives 0.5 → 1, and 100000 of 3 is capped
// to 100. A maximum of zero or below gives Qt's busy bar, with maximum and value both 0.
void TestMainWindow::progressRounding_data()
{
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("processed");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::newRow("1 of 3") << 3 << 1 << 33 << 100;
    QTest::newRow("2 of 3") << 3 << 2 << 67 << 100;
    QTest::newRow("half rounds up") << 200 << 1 << 1 << 100;
    QTest::newRow("done") << 7 << 7 << 100 << 100;
    QTest::newRow("past the end") << 3 << 100000 << 100 << 100;
    QTest::newRow("maximum 0 is busy") << 0 << 5 << 0 << 0;
    QTest::newRow("negative maximum is busy") << -4 << 1 << 0 << 0;
}

void TestMainWindow::progressRounding()
{
    QFETCH(int, maxValue);
    QFETCH(int, processed);
    QFETCH(int, value);
    QFETCH(int, maximum);
    MainWindow window;
    window.openOperation("Reading...", maxValue);
    window.processOperation(processed);
    QCOMPARE(window.progressBar()->maximum(), maximum);
    QCOMPARE(window.progressBar()->value(), value);
    // Closing with an empty message raises no box and releases the wait cursor before the next row
    // runs.
    window.closeOperation(QString());
}

// While an operation runs, the window is disabled, the status bar shows the message and a wait
// cursor overrides the pointer.
void TestMainWindow::operationRestoresWindow()
{
    MainWindow window;
    window.openOperation("Reading...", 10);
    QVERIFY(!window.isEnabled());
    QVERIFY(window.statusBar()->isVisible());
    QCOMPARE(window.statusBar()->currentMessage(), QString("Reading..."));
    QCOMPARE(window.operationMessage(), QString("Reading..."));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // A nested pair must not restore the window early; only the outer close re-enables it and
    // resets the bar, the stored maximum and the message.
    window.openOperation("Inner", 0);
    window.closeOperation("Inner done");
    window.closeOperation("Read.");
    QVERIFY(window.isEnabled());
    // Qt stacks override cursors, so a null here also shows that the nested pair left no extra
    // override behind.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!window.statusBar()->isVisible());
    QVERIFY(!window.progressBar()->isTextVisible());
    QCOMPARE(window.progressBar()->value(), 0);
    QCOMPARE(window.operationMaxValue(), 0);
    QVERIFY(window.operationMessage().isEmpty());
}

// A close with no matching open must not pop a cursor it never pushed. The busy cursor set here
// survives, and the test pops it itself.
void TestMainWindow::strayCloseKeepsOtherCursor()
{
    MainWindow window;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    window.closeOperation("Finished without a start");
    QVERIFY(window.isEnabled());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QApplication::restoreOverrideCursor();
}

// An icon of -1 means no box is expected. With showMessageBox set, abort selects Critical instead
// of Information; an empty message shows no box even when one is asked for.
void TestMainWindow::closingMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("showMessageBox");
    QTest::addColumn<bool>("abort");
    QTest::addColumn<int>("icon");
    QTest::newRow("information") << "Data export has been completed." << true << false
                                 << int(QMessageBox::Information);
    QTest::newRow("warning") << "Data export failed." << true << true << int(QMessageBox::Critical);
    QTest::newRow("status bar only") << "Read." << false << false << -1;
    QTest::newRow("empty message") << "" << true << true << -1;
}

void TestMainWindow::closingMessage()
{
    QFETCH(QString, message);
    QFETCH(bool, showMessageBox);
    QFETCH(bool, abort);
    QFETCH(int, icon);
    MainWindow window;
    // Created before the operation so that it catches any box raised by closeOperation.
    ModalAnswerer answerer;
    window.openOperation("Exporting data...", 100);
    window.closeOperation(message, showMessageBox, abort);
    QVERIFY(window.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    if (icon < 0) {
        QVERIFY(answerer.boxes().isEmpty());
        return;
    }
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(int(answerer.boxes().first().icon), icon);
    // Boxes from closeOperation carry the bare application title, unlike showErrorMessage, whose
    // box is titled with the versioned window title.
    QCOMPARE(answerer.boxes().first().title, QString("KELVA"));
    QCOMPARE(answerer.boxes().first().text, message);
}

void TestMainWindow::errorMessageTitledWithWindow()
{
    MainWindow window;
    ModalAnswerer answerer;
    window.showErrorMessage("Cannot open the file.");
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().title, QString("KELVA ver. 1.3.5"));
    QCOMPARE(answerer.boxes().first().icon, QMessageBox::Critical);
    // An error box offers a single button.
    QCOMPARE(answerer.boxes().first().buttons.size(), 1);
}

// Export DXF stays disabled even with a model, while cut, sliding section and walk-through become
// enabled once a model is registered and the states are refreshed.
void TestMainWindow::actionStatesWithAndWithoutModels()
{
    MainWindow window;
    const QList<QAction *> later{window.exportDxfAction()};
    const QList<QAction *> withModels{window.cutAction(), window.slidingSectionAction(),
                                      window.walkThroughAction()};
    window.updateActionStates();
    for (const QAction *action : later + withModels)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));

    // The window takes ownership of registered models (see windowOwnsRegisteredModels), so the
    // test never deletes this one.
    window.registerModel(new AnalysisModel("/data/a.dxf", 0, QString()), nullptr, QIcon());
    window.updateActionStates();
    for (const QAction *action : later)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    for (const QAction *action : withModels)
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
    QVERIFY(window.modelAction()->isEnabled() && window.configAction()->isEnabled());
    QVERIFY(window.axisAction()->isChecked() && window.scaleAction()->isChecked());
}

// Runs once plain and once under a translator that alters every text. The surface and voxel layers
// must be hidden either way, so the hiding has to match the untranslated layer names.
void TestMainWindow::zelvoLayersHiddenInEveryLanguage()
{
    for (const bool translated : {false, true}) {
        EveryTextTranslator translator;
        if (translated)
            QCoreApplication::installTranslator(&translator);
        MainWindow window;
        auto *model = new ZelvoModel;
        window.registerModel(model, nullptr, QIcon());
        // Removed inside the iteration because the translator object is destroyed at the end of
        // each pass.
        QCoreApplication::removeTranslator(&translator);
        const ModelInfoFile *settings = model->modelInfoFile();
        // The Zelvo layers mark the model's settings as a voxel model.
        QVERIFY(settings->isVoxelModel());
        QVERIFY2(!settings->isLayerVisible(ZelvoInterface::surfaceLayerName()), translated ? "translated" : "plain");
        QVERIFY(!settings->isLayerVisible(ZelvoInterface::voxelLayerName()));
        QVERIFY(settings->isLayerVisible(QStringLiteral("Kept")));
    }
}

// Both models must be destroyed together with the window, which the QPointers reveal by turning
// null.
void TestMainWindow::windowOwnsRegisteredModels()
{
    QPointer<AnalysisModel> first = new AnalysisModel("/data/a.dxf", 0, QString());
    QPointer<AnalysisModel> second = new AnalysisModel("/data/b.wrl", 2, QString());
    {
        MainWindow window;
        window.registerModel(first, nullptr, QIcon());
        window.registerModel(second, nullptr, QIcon());
        // Models are listed in their registration order.
        QCOMPARE(window.models(), (QList<AnalysisModel *>{first, second}));
    }
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
}

// A failing read must pass the error on to the caller without raising a message box, leave no
// model behind and leave the window enabled. A successful read then registers exactly the model
// that was built.
void TestMainWindow::failedReadPassesTheErrorOnAndNoModel()
{
    MainWindow window;
    {
        // The importer passes the failure on; the window's open road shows it.
        ModalAnswerer answerer;
        TestImporter importer(&window, "Cannot open the file.");
        QString failure;
        try {
            importer.readFile("/nowhere/a.dxf");
        } catch (const SwException &e) {
            failure = e.message();
        }
        QCOMPARE(failure, QString("Cannot open the file."));
        QVERIFY(answerer.boxes().isEmpty());
        // The model handed to the reader must be deleted once the read throws.
        QVERIFY(importer.built.isNull());
        QVERIFY(window.models().isEmpty());
        // Any busy state opened during the read must be undone on the failure path too.
        QVERIFY(window.isEnabled());
    }
    // A second answerer, created after the first has left scope, so its record starts empty.
    ModalAnswerer answerer;
    TestImporter importer(&window, QString());
    importer.readFile("/nowhere/b.dxf");
    QVERIFY(answerer.boxes().isEmpty());
    QCOMPARE(window.models(), (QList<AnalysisModel *>{importer.built}));
}

// An unset password reads as empty, a 300-byte password is cut to 255 bytes, null clears the
// password, and closing the window clears it too.
void TestMainWindow::archivePasswordBounded()
{
    MainWindow window;
    QCOMPARE(QByteArray(window.archivePassword()), QByteArray());
    const QByteArray longPassword(300, 'p');
    window.setArchivePassword(longPassword.constData());
    // The literal is unsigned to match the type qstrlen returns, as QCOMPARE needs.
    QCOMPARE(qstrlen(window.archivePassword()), 255u);
    window.setArchivePassword("secret");
    QCOMPARE(QByteArray(window.archivePassword()), QByteArray("secret"));
    window.setArchivePassword(nullptr);
    QCOMPARE(QByteArray(window.archivePassword()), QByteArray());
    window.setArchivePassword("again");
    window.close();
    QCOMPARE(QByteArray(window.archivePassword()), QByteArray());
}

void TestMainWindow::closeAndDeleteDialogs()
{
    QPointer<QWidget> none;
    // A null pointer must be accepted and do nothing.
    MainWindow::closeAndDelete(none);

    QPointer<QWidget> plain = new QDialog;
    plain->show();
    QSignalSpy plainGone(plain.data(), &QObject::destroyed);
    // A plain dialog is destroyed at once, within the call and without any event-loop turn.
    MainWindow::closeAndDelete(plain);
    QCOMPARE(plainGone.count(), 1);
    QVERIFY(plain.isNull());

    // A dialog whose close already schedules its own deletion is deleted
    // once, now, and the pending deletion is dropped with it.
    QPointer<QWidget> selfDeleting = new QDialog;
    selfDeleting->setAttribute(Qt::WA_DeleteOnClose);
    selfDeleting->show();
    QSignalSpy selfGone(selfDeleting.data(), &QObject::destroyed);
    MainWindow::closeAndDelete(selfDeleting);
    // Flushing deferred deletions makes any scheduled second delete happen now, where the
    // destroyed count would catch it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(selfGone.count(), 1);
    QVERIFY(selfDeleting.isNull());
}

void TestMainWindow::layerActionTogglesDock()
{
    MainWindow window;
    // Each call flips the layer dock, which starts hidden.
    window.showVisibilityWidget();
    QVERIFY(window.layerDock()->isVisible());
    window.showVisibilityWidget();
    QVERIFY(window.layerDock()->isHidden());
}

void TestMainWindow::copyScreenPutsViewOnClipboard()
{
    MainWindow window;
    // The window is exposed first so the GL view has a real size to render.
    waitForExposed(&window);
    QApplication::clipboard()->clear();
    window.copyScreen();
    const QImage image = QApplication::clipboard()->image();
    QVERIFY(!image.isNull());
    // The image is measured in device pixels: the widget size times its pixel ratio, so an 800x600
    // view at ratio 2 gives 1600x1200.
    QCOMPARE(image.size(), window.glWidget()->size() * window.glWidget()->devicePixelRatioF());
    QVERIFY(!image.hasAlphaChannel());
}

// Without any model: the dialog runs modally over the window and is gone afterwards.
void TestMainWindow::setUpRunsSettingsModally()
{
    // Starting from -1, with the handler choosing combo index 0, the test expects 1 afterwards;
    // this shows OK applies the combo choice to the view.
    MainWindow window;
    window.glWidget()->setWheelDirection(-1);
    QVERIFY(window.configAction()->isEnabled());
    ModalAnswerer answerer;
    QString seen;
    answerer.setHandler([&](QWidget *dialog) {
        auto *form = qobject_cast<ConfigForm *>(dialog);
        if (!form)
            return;
        seen = form->windowTitle() + (form->parentWidget() == &window ? " over the window" : "");
        form->findChild<QComboBox *>("wheelDirComboBox")->setCurrentIndex(0);
        // Queued so that the click lands once the dialog's own modal loop is running, rather than
        // inside the handler.
        QMetaObject::invokeMethod(form->findChild<QPushButton *>("okButton"), "click", Qt::QueuedConnection);
    });
    window.configAction()->trigger();
    QCOMPARE(seen, QStringLiteral("Settings over the window"));
    QCOMPARE(window.glWidget()->wheelDirection(), 1);
    // Flushing deferred deletions lets a form removed through deleteLater count as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.findChildren<ConfigForm *>().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

// TMPDIR points at a throwaway folder so that TempFolder::ensure creates its folder there. Closing
// the window must remove subfolders but keep plain files and the folder itself.
void TestMainWindow::quittingClearsTemporarySubfolders()
{
    QTemporaryDir tmp;
    // A null value means TMPDIR was unset, so it is restored by unsetting rather than by setting
    // an empty value.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString folder = TempFolder::ensure();
    QVERIFY(folder.startsWith(tmp.path()));
    QVERIFY(QDir(folder).mkpath("project/images"));
    QFile file(folder + "/project/images/a.png");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QFile direct(folder + "/note.txt");
    QVERIFY(direct.open(QIODevice::WriteOnly));
    direct.close();

    {
        MainWindow window;
        QVERIFY(window.close());
    }
    QVERIFY(!QFile::exists(folder + "/project"));
    QVERIFY(QFile::exists(folder + "/note.txt"));
    QVERIFY(QFile::exists(folder));
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

// Path of the user's colour-scale file in the application data folder. The folder is created so
// that writes to the file succeed; both colour-scale tests share this path.
static QString userScaleFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder + QStringLiteral("/colorscale.xml");
}

void TestMainWindow::colorScalesLoadedAtStart()
{
    // With no user file, only the built-in scales load.
    QFile::remove(userScaleFile());
    MainWindow first;
    // A second window must not register the built-ins again.
    MainWindow second;
    // The built-in scales come first when nothing is registered, and starting again does not
    // list them twice.
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    QCOMPARE(registry->nameAt(0), QString::fromUtf8("標準（青→赤）"));
    // Indices 0 to 6 exist and 7 does not, so exactly seven scales are listed even after two
    // starts.
    QVERIFY(registry->at(6));
    QVERIFY(!registry->at(7));
}

// A truncated XML file must raise exactly one warning, register no user scale and still offer the
// built-in scale first.
void TestMainWindow::corruptUserScalesWarnAndKeepBuiltIn()
{
    const QString path = userScaleFile();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<ColorScales><ColorScale");
    file.close();
    // Removes the test file and any colorscale.xml.bad* files in the same folder, even when a
    // check fails.
    const auto cleanUp = qScopeGuard([&path] {
        QFile::remove(path);
        const QDir folder = QFileInfo(path).absoluteDir();
        for (const QString &kept : folder.entryList({QStringLiteral("colorscale.xml.bad*")}))
            QFile::remove(folder.filePath(kept));
    });
    ModalAnswerer answerer;
    {
        MainWindow window;
        // The warning may appear only after construction returns, so the test polls for it.
        waitUntil([&] { return !answerer.boxes().isEmpty(); });
        QCOMPARE(answerer.boxes().size(), 1);
        QCOMPARE(answerer.boxes().first().text,
                 QStringLiteral("Failed to read color scale definition file."));
        QCOMPARE(ColorScaleRegistry::instance()->registeredCount(), 0);
        QCOMPARE(ColorScaleRegistry::instance()->nameAt(0), QString::fromUtf8("標準（青→赤）"));
    }
}

KELVA_TEST(TestMainWindow)
#include "tst_mainwindow.moc"
