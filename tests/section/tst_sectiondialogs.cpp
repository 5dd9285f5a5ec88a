/*
 * Drives the main window's cut form and sliding-section dialog through their buttons, synthetic
 * mouse and key events on the GL view, and scripted answers to modal boxes, then checks the
 * models, view modes, labels and settings that follow. Helpers in the anonymous namespaces build
 * small models (a sloping square, a hexahedron), open each dialog through the window's own
 * command, look up controls by object name and turn plan coordinates into view pixels.
 * TestSectionDialogs covers the cut form, TestSlidingSection the sliding dialog, and
 * TestSectionCommands the window commands, rendering and DXF export around both. Every test builds
 * its own window, and a test that reads a QSettings key first sets or removes it.
 */
#include "analysismodel.h"
#include "crosssectionform.h"
#include "crosssectionsweepdialog.h"
#include "dividingline.h"
#include "glwidget.h"
#include "dataviewform.h"
#include "elementgroup2d.h"
#include "elementlayer.h"
#include "enterkey.h"
#include "filebytes.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "temporaryhome.h"
#include "testregistry.h"
#include "waituntil.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cmath>
#include <memory>

namespace {

// A plan square 20 units wide around (x0, y0), rising from z 0 at its south
// edge to z height at its north edge.
AnalysisModel *rampModel(double height, double x0 = 0.0, double y0 = 0.0)
{
    // The three-argument constructor is called with a file name, 0 and an empty string; the box
    // model passes 5 instead of 0.
    auto *model = new AnalysisModel(QStringLiteral("ramp.stl"), 0, QString());
    // Nodes 1 and 2 lie on the south edge at z 0, nodes 3 and 4 on the north edge at z height, so
    // the model's z extent equals height, which initialZOffset checks through the window's
    // bounding box.
    const double corners[4][3] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, height}, {-10, 10, height}};
    for (int i = 0; i < 4; ++i)
        model->addNode(i + 1, x0 + corners[i][0], y0 + corners[i][1], corners[i][2]);
    // Mid grey with full alpha, as four floats in 0..1.
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    model->createElementLayer(1, QStringLiteral("Ramp"), grey);
    // Two triangles sharing the diagonal 1-3 cover the square; element type 203 takes three node
    // ids from these arrays.
    const int first[] = {1, 2, 3};
    const int second[] = {1, 3, 4};
    model->addElement(1, 203, 1, first);
    model->addElement(2, 203, 1, second);
    return model;
}

// One hexahedron over the given box, in real coordinates; with an offset the
// model keeps it instead of its plan centre.
AnalysisModel *boxModel(const BoundingBox &b, const QColor &colour = Qt::red,
                        const QPointF *offset = nullptr)
{
    // The model's own bounding box is kept in coordinates shifted by the offset, so with offset
    // 5000 a real xmin of 5100 reads back as 100 in axisRangesAndStart.
    auto *model = new AnalysisModel(QStringLiteral("box.inp"), 5, QString());
    // Nodes 1-4 are the bottom face and 5-8 the top face in the same order, the layout the
    // eight-node element 308 is given below.
    const double corners[8][3] = {{b.xmin, b.ymin, b.zmin}, {b.xmax, b.ymin, b.zmin}, {b.xmax, b.ymax, b.zmin},
                                  {b.xmin, b.ymax, b.zmin}, {b.xmin, b.ymin, b.zmax}, {b.xmax, b.ymin, b.zmax},
                                  {b.xmax, b.ymax, b.zmax}, {b.xmin, b.ymax, b.zmax}};
    for (int i = 0; i < 8; ++i)
        model->addNode(i + 1, corners[i][0], corners[i][1], corners[i][2]);
    // The colour is reduced to its RGB fractions and alpha is forced to 1, so a translucent QColor
    // still draws opaque.
    const float rgba[4] = {float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1.0f};
    model->createElementLayer(1, QStringLiteral("Box"), rgba);
    const int nodes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    model->addElement(1, 308, 1, nodes);
    // Without an offset the model is centred on its plan centre; stepsMoveEverySection relies on
    // that when it reads shown x as model x plus 200.
    if (offset) {
        model->setOffsetEnabled(true);
        model->setOffset(offset->x(), offset->y());
    }
    return model;
}

// A MainWindow made ready for pixel checks: splash closed, a fixed 900 by 700 size, exposed on
// screen, and optionally one model registered.
class ShownWindow : public MainWindow
{
public:
    // Delegates to the model constructor with a ramp of the given height; 100 by default, the
    // height most form tests assume.
    explicit ShownWindow(double height = 100.0) : ShownWindow(rampModel(height)) {}
    explicit ShownWindow(AnalysisModel *model)
    {
        // Shown windows are exposed before any model is registered, so the view already has its
        // final size when the model is loaded and pixel positions taken later match the frame.
        closeSplash();
        // The pictures checked here want the view beside the layer panel alone.
        dataViewForm()->parentWidget()->hide();
        showNormal();
        resize(900, 700);
        waitForExposed(this);
        // A null model leaves the window empty, with the cut commands disabled as
        // cutCommandReplacesTheSlidingDialog checks on a plain MainWindow.
        if (model)
            registerModel(model, nullptr, QIcon());
    }
};

// The sliding dialog as the window's command opens it.
CrossSectionSweepDialog *openSweep(MainWindow &window)
{
    // Opening through the window's slot, not by constructing the dialog, so the window's
    // bookkeeping of its current dialog is exercised; the getter returns null when the window
    // refused to open one, as with no model.
    window.crossSectionSweep();
    return window.crossSectionSweepDialog();
}

// The form as the window's "Cut" opens it.
CrossSectionForm *openForm(MainWindow &window)
{
    // As openSweep, through the window's command; returns null if the window had nothing to cut.
    window.createCrossSection();
    return window.crossSectionForm();
}

// Finds a child of the given type by object name; when none matches it logs the name before
// returning null, so a renamed control is named in the test output.
template<typename T>
T *control(QWidget *form, const char *name)
{
    T *widget = form->findChild<T *>(QLatin1String(name));
    if (!widget)
        qWarning("No control %s", name);
    return widget;
}

// Uses QAbstractButton::click, which emits clicked and toggles checkable buttons exactly as a user
// click does, without needing the form to be on screen.
void clickButton(QWidget *form, const char *name)
{
    control<QAbstractButton>(form, name)->click();
}

// Enabled states of start, modify, reset, read, save, display method and finish, as "1011011".
QString buttonStates(QWidget *form)
{
    // One character per control in the fixed order below; "1001011" is start, read, display method
    // and finish enabled, with modify, reset and save disabled.
    QString states;
    for (const char *name : {"startCSButton", "modifyButton", "resetButton", "setCSFromFileButton",
                             "saveFileButton", "groupBox_2", "closeButton"})
        states += control<QWidget>(form, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// Button captions change with the form's state, such as "Specify sect." to "Cancel", so tests read
// them to learn which mode the form is in.
QString text(QWidget *form, const char *name)
{
    return control<QAbstractButton>(form, name)->text();
}

// modelToScreen yields a position relative to the view's centre with y pointing up; this shifts it
// to widget pixels with the origin top left and y pointing down. A projected (30, 20) in a 400 by
// 300 view becomes pixel (230, 130).
QPoint pixelOf(const GLWidget &view, double x, double y, double z = 0.0)
{
    Point3D p;
    view.modelToScreen(x, y, z, p);
    return QPoint(view.width() / 2 + int(std::lround(p.x)), view.height() / 2 - int(std::lround(p.y)));
}

// Qt reports no single button for a move, so button is NoButton for MouseMove and LeftButton
// otherwise; buttons is the held set after the event, which is why releases pass NoButton.
void sendMouse(QWidget *view, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, view->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

// A press then a release at one pixel, with no move between, so the view sees a click rather than
// a drag.
void clickView(QWidget *view, const QPoint &pos)
{
    sendMouse(view, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

// A point grabbed by hovering, then dragged with the left button.
void dragPoint(QWidget *view, const QPoint &from, const QPoint &to)
{
    // The hover comes first so the view can pick the point under the cursor before the press grabs
    // it.
    sendMouse(view, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Two clicked points, the second one double-clicked to end the line.
void drawLine(GLWidget *view, const QPointF &a, const QPointF &b)
{
    // The first click places the start point; clicking the end then double-clicking it follows
    // Qt's own order of press, release, double-click, release, which the view takes as the end of
    // input.
    clickView(view, pixelOf(*view, a.x(), a.y()));
    const QPoint end = pixelOf(*view, b.x(), b.y());
    clickView(view, end);
    sendMouse(view, QEvent::MouseButtonDblClick, end, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, end, Qt::NoButton);
}

} // namespace

// Tests of the cut form: its start values, window flags, the enabled-state table across point
// input, modify, re-cut and reset, the display choices, point files and Enter handling.
class TestSectionDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initialZOffset_data();
    void initialZOffset();
    void formStartState();
    void formButtonTable();
    void sideAndOffsetChoices();
    void refusedRecutLeavesModelsUncut();
    void pointFileRoundTrip();
    void pointFileDialogsStartInAFolderThatExists_data();
    void pointFileDialogsStartInAFolderThatExists();
    void unusablePointFiles();
    void closingEmitsDialogClosed();
    void enterInAFieldStartsNothing_data();
    void enterInAFieldStartsNothing();
};

// Each row pairs a ramp height with the z offset the form must propose for it, e.g. 100 gives 60
// and 0 gives 0.
void TestSectionDialogs::initialZOffset_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("offset");
    QTest::newRow("100") << 100.0 << 60.0;
    QTest::newRow("20") << 20.0 << 10.0;
    QTest::newRow("5") << 5.0 << 2.8;
    QTest::newRow("0") << 0.0 << 0.0;
}

void TestSectionDialogs::initialZOffset()
{
    QFETCH(double, height);
    QFETCH(double, offset);
    // The static helper is checked first, then the same value must reach zOffsetSpin once the form
    // opens on a ramp of that height.
    QCOMPARE(CrossSectionForm::initialZOffset(height), offset);
    ShownWindow window(height);
    // Guards the fixture: the proposed offset is taken from the scene's z extent, so the ramp must
    // really span height.
    QCOMPARE(window.totalBoundingBox().zmax - window.totalBoundingBox().zmin, height);
    CrossSectionForm *form = openForm(window);
    QCOMPARE(control<QDoubleSpinBox>(form, "zOffsetSpin")->value(), offset);
}

void TestSectionDialogs::formStartState()
{
    {
        // Scoped so the empty window is gone before the shown one is made; with no model the total
        // bounding box is invalid.
        MainWindow empty;
        QVERIFY(!empty.totalBoundingBox().isValid());
    }
    ShownWindow window;
    // Turned on before the form opens, so the checked showCoordButton seen below reflects the
    // view's state and clicking it is a real change.
    window.glWidget()->showDividingPointsCoord(true);
    CrossSectionForm *form = openForm(window);
    QCOMPARE(form->windowTitle(), QStringLiteral("Cut"));
    // The height grows to what the platform's fonts need.
    QCOMPARE(form->width(), 329);
    QVERIFY(form->height() >= 391);
    QCOMPARE(form->parentWidget(), &window);
    const Qt::WindowFlags flags = form->windowFlags();
    // No close, help or system-menu buttons, so the form is left only through its own Finish
    // button.
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QCOMPARE(form->palette().color(QPalette::WindowText), QColor(Qt::black));

    // Before any cut only start, read, display method and finish are usable.
    QCOMPARE(buttonStates(form), QStringLiteral("1001011"));
    QCOMPARE(text(form, "startCSButton"), QStringLiteral("Specify sect."));
    QVERIFY(control<QAbstractButton>(form, "showWithOffsetButton")->isChecked());
    QVERIFY(control<QAbstractButton>(form, "visibleOneButton")->isChecked());
    // The side buttons only apply when one side is shown, and "with offset" is the starting
    // choice.
    for (const char *side : {"visibleOneButton", "visibleTwoButton", "visibleCSButton"})
        QVERIFY(!control<QWidget>(form, side)->isEnabled());
    QVERIFY(control<QAbstractButton>(form, "showCoordButton")->isChecked());
    // Unchecking the button must hide the view's coordinate labels.
    clickButton(form, "showCoordButton");
    QVERIFY(!window.glWidget()->isDividingPointsCoordVisible());
}

void TestSectionDialogs::formButtonTable()
{
    ShownWindow window;
    GLWidget *view = window.glWidget();
    // The ramp registered by ShownWindow is the only model.
    AnalysisModel *model = window.models().first();
    CrossSectionForm *form = openForm(window);
    QWidget *f = form;

    // "Specify sect." pushes the display choice before the view enters mode 4.
    QCOMPARE(model->sectionDisplayMode(), 0);
    // The form's display choice reaches the model (mode 0 to 1) before the view switches to line
    // input.
    clickButton(f, "startCSButton");
    QCOMPARE(model->sectionDisplayMode(), 1);
    QCOMPARE(view->mouseMode(), GLWidget::SectionLineMode);
    QCOMPARE(text(f, "startCSButton"), QStringLiteral("Cancel"));
    // During point input only the start button, now "Cancel", is enabled.
    QCOMPARE(buttonStates(f), QStringLiteral("1000000"));

    // Cancelling leaves the model uncut and returns the table to its start state.
    clickButton(f, "startCSButton");
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    QCOMPARE(text(f, "startCSButton"), QStringLiteral("Specify sect."));
    QCOMPARE(buttonStates(f), QStringLiteral("1001011"));

    // The end of point input: the view has cut the model.
    clickButton(f, "startCSButton");
    // A diagonal across the ramp's middle; ending the line cuts the model at once with no further
    // button.
    drawLine(view, QPointF(-5, -5), QPointF(5, 5));
    QVERIFY(model->isDivided());
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    // After a cut: modify, reset, save, display method and finish are enabled; start and read are
    // not, until reset.
    QCOMPARE(buttonStates(f), QStringLiteral("0110111"));
    // Kept to compare against after each edit.
    const QList<QPointF> cutPoints = view->dividingPoints();

    // Modify, then Cancel: the points come back, the cut stays.
    clickButton(f, "modifyButton");
    // Modify enters a separate mouse mode in which existing points can be dragged.
    QCOMPARE(view->mouseMode(), GLWidget::ModifySectionMode);
    QCOMPARE(text(f, "startCSButton"), QStringLiteral("Cancel"));
    QCOMPARE(text(f, "modifyButton"), QStringLiteral("Re-cut"));
    QCOMPARE(buttonStates(f), QStringLiteral("1100000"));
    // The first point dragged 30 pixels straight down the screen, which changes its plan position.
    const QPoint first = pixelOf(*view, cutPoints.at(0).x(), cutPoints.at(0).y());
    dragPoint(view, first, first + QPoint(0, 30));
    QVERIFY(view->dividingPoints() != cutPoints);
    // Cancel restores the points saved before the edit and keeps the model cut.
    clickButton(f, "startCSButton");
    QCOMPARE(view->dividingPoints(), cutPoints);
    QVERIFY(model->isDivided());
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    QCOMPARE(buttonStates(f), QStringLiteral("0110111"));
    QCOMPARE(text(f, "modifyButton"), QStringLiteral("Modify"));

    // Modify, then Re-cut: the edited points cut the model.
    clickButton(f, "modifyButton");
    dragPoint(view, first, first + QPoint(0, 30));
    const QList<QPointF> edited = view->dividingPoints();
    // The second click on modify is "Re-cut": the dragged points become the cut line.
    clickButton(f, "modifyButton");
    QCOMPARE(view->dividingPoints(), edited);
    QVERIFY(edited != cutPoints);
    QVERIFY(model->isDivided());
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    QCOMPARE(buttonStates(f), QStringLiteral("0110111"));

    // Reset leaves "Display method" and "Finish" and re-enables the start.
    control<QWidget>(f, "groupBox_2")->setEnabled(false);
    clickButton(f, "resetButton");
    QVERIFY(!model->isDivided());
    QVERIFY(view->dividingPoints().isEmpty());
    // Reset uncuts, clears the points and turns start and read back on; finish stays on.
    QCOMPARE(buttonStates(f), QStringLiteral("1001001"));
}

void TestSectionDialogs::sideAndOffsetChoices()
{
    ShownWindow window;
    // A second ramp, so the loops below check that each choice reaches every registered model.
    window.registerModel(rampModel(100.0), nullptr, QIcon());
    CrossSectionForm *form = openForm(window);
    QWidget *f = form;

    // Showing one side enables the side buttons and disables the z offset, which applies only to
    // the offset display.
    clickButton(f, "showOneSideButton");
    for (const char *side : {"visibleOneButton", "visibleTwoButton", "visibleCSButton"})
        QVERIFY(control<QWidget>(f, side)->isEnabled());
    QVERIFY(!control<QWidget>(f, "zOffsetSpin")->isEnabled());
    // "Second side" sets display mode 2 and side -1 on every model.
    clickButton(f, "visibleTwoButton");
    for (const AnalysisModel *model : window.models()) {
        QCOMPARE(model->sectionDisplayMode(), 2);
        QCOMPARE(model->displaySide(), -1);
    }
    // "Cross-section only" is side 0; the last model is checked as a sample.
    clickButton(f, "visibleCSButton");
    QCOMPARE(window.models().last()->displaySide(), 0);

    clickButton(f, "showWithOffsetButton");
    // Changing the x offset while "with offset" is chosen sets mode 1 and pushes the offset to
    // each model, with z at 60, the value proposed for a height of 100.
    control<QDoubleSpinBox>(f, "xOffsetSpin")->setValue(3.5);
    for (const AnalysisModel *model : window.models()) {
        QCOMPARE(model->sectionDisplayMode(), 1);
        QCOMPARE(model->displayOffset().x, 3.5);
        QCOMPARE(model->displayOffset().z, 60.0);
    }
}

void TestSectionDialogs::refusedRecutLeavesModelsUncut()
{
    ShownWindow window;
    GLWidget *view = window.glWidget();
    AnalysisModel *model = window.models().first();
    CrossSectionForm *form = openForm(window);
    QWidget *f = form;
    clickButton(f, "startCSButton");
    drawLine(view, QPointF(-5, -5), QPointF(5, 5));
    QVERIFY(model->isDivided());

    // The second point dragged onto the first.
    clickButton(f, "modifyButton");
    // The cut points read while in modify mode; dragging the second onto the first leaves two
    // equal points, which span no plane.
    const QList<QPointF> points = view->dividingPoints();
    const QPoint from = pixelOf(*view, points.at(1).x(), points.at(1).y());
    const QPoint to = pixelOf(*view, points.at(0).x(), points.at(0).y());
    dragPoint(view, from, to);

    // Created before the click so it answers the warning box that the re-cut raises.
    ModalAnswerer answerer;
    clickButton(f, "modifyButton");
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().text, QStringLiteral("The specified cutting plane is invalid."));
    // A refused re-cut uncuts the model and puts the form back to its start state, not to its cut
    // state.
    QVERIFY(!model->isDivided());
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    QCOMPARE(text(f, "startCSButton"), QStringLiteral("Specify sect."));
    QCOMPARE(text(f, "modifyButton"), QStringLiteral("Modify"));
    QCOMPARE(buttonStates(f), QStringLiteral("1001011"));
}

void TestSectionDialogs::pointFileRoundTrip()
{
    // The setting points into the temporary folder so the file dialogs open there and the check at
    // the end can tell whether they changed it.
    QTemporaryDir dir;
    const QString path = dir.filePath("line.csv");
    QSettings().setValue(QStringLiteral("OpenModelPath"), dir.filePath("ramp.stl"));
    QList<QPointF> points;
    {
        ShownWindow window;
        CrossSectionForm *form = openForm(window);
        clickButton(form, "startCSButton");
        drawLine(window.glWidget(), QPointF(-5, -5), QPointF(5, 5));
        points = window.glWidget()->dividingPoints();
        ModalAnswerer answerer;
        // The answerer fills the save dialog with this path; one box, the file dialog, is
        // expected.
        answerer.setFilePath(path);
        clickButton(form, "saveFileButton");
        QCOMPARE(answerer.boxes().size(), 1);
        QCOMPARE(answerer.boxes().first().title, QStringLiteral("Please specify the data file to cut."));
        QVERIFY(QFile::exists(path));
    }
    ShownWindow window;
    CrossSectionForm *form = openForm(window);
    // The read dialog gets the same path; loading the file cuts the model at once.
    ModalAnswerer answerer;
    answerer.setFilePath(path);
    clickButton(form, "setCSFromFileButton");
    QCOMPARE(answerer.boxes().size(), 1);
    QVERIFY(window.models().first()->isDivided());
    QCOMPARE(window.glWidget()->dividingPoints().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The file round trip is compared within 0.001 per coordinate, not exactly.
        QVERIFY(std::abs(window.glWidget()->dividingPoints().at(i).x() - points.at(i).x()) < 0.001);
        QVERIFY(std::abs(window.glWidget()->dividingPoints().at(i).y() - points.at(i).y()) < 0.001);
    }
    // Reading a file leaves the form in the same state as drawing a line.
    QCOMPARE(buttonStates(form), QStringLiteral("0110111"));
    // Neither file dialog may overwrite the last model path.
    QVERIFY(QSettings().value(QStringLiteral("OpenModelPath")).toString().endsWith("ramp.stl"));
}

void TestSectionDialogs::pointFileDialogsStartInAFolderThatExists_data()
{
    // Paths below a temporary home; an empty folder is the home itself.
    QTest::addColumn<QString>("lastModel");
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("folder");
    QTest::newRow("last model's folder") << "models/ramp.stl" << true << "models";
    QTest::newRow("last model's folder gone") << "gone/ramp.stl" << true << "Documents";
    QTest::newRow("last model's folder gone, no Documents") << "gone/ramp.stl" << false << "";
    QTest::newRow("no model opened") << "" << true << "Documents";
    QTest::newRow("no model opened, no Documents") << "" << false << "";
}

// Both dialogs open in a folder that exists, with nothing typed in. A missing
// folder opened them in its parent with its name typed in, which Save took.
void TestSectionDialogs::pointFileDialogsStartInAFolderThatExists()
{
    // The models folder always exists; Documents only for rows that ask for it. Rows whose model
    // folder is "gone" point at a folder never made.
    QFETCH(QString, lastModel);
    QFETCH(bool, documents);
    QFETCH(QString, folder);
    ShownWindow window;
    CrossSectionForm *form = openForm(window);
    TemporaryHome home;
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("models")));
    if (documents)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    if (lastModel.isEmpty())
        QSettings().remove(QStringLiteral("OpenModelPath"));
    else
        QSettings().setValue(QStringLiteral("OpenModelPath"), home.path() + QLatin1Char('/') + lastModel);
    // cleanPath drops the trailing slash when folder is empty, giving the home itself.
    const QString expected = QDir::cleanPath(home.path() + QLatin1Char('/') + folder);

    // An answerer without a path cancels each dialog and records it, so the dialog's start folder
    // and typed name can be read.
    const auto opened = [form](const char *button) {
        ModalAnswerer cancelling;
        clickButton(form, button);
        return cancelling.boxes();
    };
    const QList<ModalAnswerer::Box> read = opened("setCSFromFileButton");
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().folder, expected);
    QCOMPARE(read.first().selected, QStringList());

    // Save needs a cut, so a line is drawn first.
    clickButton(form, "startCSButton");
    drawLine(window.glWidget(), QPointF(-5, -5), QPointF(5, 5));
    const QList<ModalAnswerer::Box> save = opened("saveFileButton");
    QCOMPARE(save.size(), 1);
    QCOMPARE(save.first().folder, expected);
    // With no name typed in, Save only enters the folder.
    QCOMPARE(save.first().selected, QStringList{expected});
}

// A file the view cannot open is refused by the view itself (the file dialog
// picks existing files only); a file of one usable point is the dialog's case.
void TestSectionDialogs::unusablePointFiles()
{
    QTemporaryDir dir;
    QFile onePoint(dir.filePath("one.csv"));
    QVERIFY(onePoint.open(QIODevice::WriteOnly));
    onePoint.write("1,2\n");
    onePoint.close();
    ShownWindow window;
    CrossSectionForm *form = openForm(window);
    ModalAnswerer answerer;
    answerer.setFilePath(onePoint.fileName());
    clickButton(form, "setCSFromFileButton");
    QCOMPARE(answerer.texts(), QStringList{QStringLiteral("The specified cutting plane is invalid.")});
    QVERIFY(!window.models().first()->isDivided());
    QCOMPARE(buttonStates(form), QStringLiteral("1001011"));
}

void TestSectionDialogs::closingEmitsDialogClosed()
{
    ShownWindow window;
    CrossSectionForm *form = openForm(window);
    int closed = 0;
    connect(form, &CrossSectionForm::dialogClosed, this, [&closed] { ++closed; });
    clickButton(form, "closeButton");
    QCOMPARE(closed, 1);
}

void TestSectionDialogs::enterInAFieldStartsNothing_data()
{
    QTest::addColumn<bool>("sliding");
    QTest::addColumn<QString>("field");
    for (const char *field : {"xOffsetSpin", "yOffsetSpin", "zOffsetSpin"})
        QTest::addRow("cut, %s", field) << false << field;
    for (const char *field : {"initPosEdit", "doubleSpinBox", "verticalSpinBox"})
        QTest::addRow("sliding, %s", field) << true << field;
}

// The section dialogs have no OK: Enter in a field presses none of their buttons.
void TestSectionDialogs::enterInAFieldStartsNothing()
{
    QFETCH(bool, sliding);
    QFETCH(QString, field);
    ShownWindow window;
    // Both dialogs are QDialogs; the cast lets the conditional pick either.
    QDialog *dialog = sliding ? static_cast<QDialog *>(openSweep(window)) : openForm(window);
    waitForExposed(dialog);
    ModalAnswerer answerer;
    // Recorded so any change to the view's mouse mode caused by Enter shows up.
    const GLWidget::MouseMode mode = window.glWidget()->mouseMode();

    // buttonsEnterClicks returns the buttons that Enter in the field would press; an empty list is
    // required.
    QCOMPARE(buttonsEnterClicks(control<QWidget>(dialog, field.toLatin1().constData())), QStringList());

    QVERIFY(dialog->isVisible());
    QCOMPARE(window.glWidget()->mouseMode(), mode);
    // No message box either, such as the empty initial-position warning a start would raise.
    QVERIFY(answerer.boxes().isEmpty());
}

KELVA_TEST(TestSectionDialogs)

namespace {

// Reads a label by object name; positions in the sliding dialog are shown as labels with one
// decimal.
QString labelText(QWidget *dialog, const char *name)
{
    return control<QLabel>(dialog, name)->text();
}

// Enabled states of start, Finish, the four directions, the initial position,
// "－", "＋", "Reset" and the slider of the horizontal group, as "1000010000".
QString sweepStates(QWidget *dialog)
{
    // Eleven characters, split in the tests as seven for the choice controls and four for
    // stepping: minus, plus, position reset and the horizontal slider.
    QString states;
    for (const char *name : {"startCsButton", "resetButton", "xDirButton", "yDirButton", "zDirButton",
                             "arbPlaneButton", "initPosEdit", "sweepMinusButton", "sweepPlusButton",
                             "posResetButton", "horizontalSlider"})
        states += control<QWidget>(dialog, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// Whether every kept triangle of the model's surface lies on the side its
// state says: the first side where its centre's coordinate on the axis
// (0 x, 1 y, 2 the turned model's x) is above the section's c.
bool sidesFollowTheAxis(const AnalysisModel &model, int axis, double c)
{
    // The surface triangles are in group 2 of layer 1; only ElementGroup2D exposes their states,
    // so the group is cast.
    const auto *group = static_cast<const ElementGroup2D *>(model.elementLayer(1)->group(2));
    for (unsigned int t = 0; t < group->triangleCount(); ++t) {
        const int state = group->triangleStates()[t];
        // State 0 is skipped; only triangles with a side of 1 or -1 are checked.
        if (state == 0)
            continue;
        double centre = 0.0;
        // The centre is the mean of the three corners on the chosen coordinate; a y sweep reads y,
        // all other axes read x.
        for (int k = 0; k < 3; ++k) {
            const Point3D p = group->vertexPosition(group->cornerNodes()[3 * t + k]);
            centre += (axis == 1 ? p.y : p.x) / 3.0;
        }
        // Side 1 means the centre lies above c, -1 not above it; a centre at 75 with c at 60 must
        // be 1.
        if (state != (centre > c ? 1 : -1)) {
            qWarning("triangle %u at %g has state %d, section at %g", t, centre, state, c);
            return false;
        }
    }
    return true;
}

// Starts an axis sweep at the dialog's proposed position.
void startAxisSweep(QWidget *dialog, const char *direction)
{
    // Picking a direction fills in the proposed initial position, so the start cuts there.
    clickButton(dialog, direction);
    clickButton(dialog, "startCsButton");
}

} // namespace

// Tests of the sliding-section dialog: start state, axis ranges with and without a model offset,
// the turned view for a vertical sweep, stepping and the slider, side choices, sizing, warnings,
// free lines, stored steps and translated texts.
class TestSlidingSection : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void axisRangesAndStart();
    void verticalSweepTurnsAndFinishTurnsBack();
    void stepsMoveEverySection();
    void sliderSetsThePosition();
    void modelsBesideTheSectionTakeTheirSide_data();
    void modelsBesideTheSectionTakeTheirSide();
    void finishFitsTheDialogToWhatItShows();
    void initialPositionWarnings_data();
    void initialPositionWarnings();
    void optionalSectionCancelAndCut();
    void optionalSectionOnOnePointIsRefused();
    void stepsStoredAtClose();
    void japaneseTexts();
};

void TestSlidingSection::startState()
{
    ShownWindow window;
    // A second, shorter ramp so the side choices are seen on every model.
    window.registerModel(rampModel(10.0), nullptr, QIcon());
    CrossSectionSweepDialog *dialog = openSweep(window);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Sliding section"));
    QCOMPARE(dialog->width(), 523);
    QCOMPARE(dialog->parentWidget(), &window);
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowSystemMenuHint)));
    QCOMPARE(text(dialog, "startCsButton"), QStringLiteral("Specify sect."));
    QCOMPARE(text(dialog, "sweepMinusButton"), QStringLiteral("－"));
    QCOMPARE(text(dialog, "sweepPlusButton"), QStringLiteral("＋"));
    QVERIFY(control<QAbstractButton>(dialog, "arbPlaneButton")->isChecked());
    QVERIFY(control<QAbstractButton>(dialog, "minusRadioButton")->isChecked());
    // At start direction buttons and start are enabled but Finish, initPosEdit and all stepping
    // controls are not.
    QCOMPARE(sweepStates(dialog), QStringLiteral("1011110" "0000"));
    // The vertical position group is hidden until a z sweep starts.
    QVERIFY(control<QWidget>(dialog, "position2GroupBox")->isHidden());
    // Every model shows its second side from the start.
    for (const AnalysisModel *model : window.models()) {
        QCOMPARE(model->sectionDisplayMode(), 2);
        QCOMPARE(model->displaySide(), -1);
    }
    // Each radio button takes effect on the models at once: cross-section only is side 0, plus
    // side is 1.
    clickButton(dialog, "crossSectionRadioButton");
    QCOMPARE(window.models().last()->displaySide(), 0);
    clickButton(dialog, "plusRadioButton");
    QCOMPARE(window.models().first()->displaySide(), 1);
}

// Real x 5100 .. 5300 under a model offset of 5000.
void TestSlidingSection::axisRangesAndStart()
{
    // Real x 5100..5300 becomes model x 100..300 under this offset.
    const QPointF offset(5000.0, 0.0);
    ShownWindow window(boxModel(BoundingBox(5100, -10, 0, 5300, 10, 10), Qt::red, &offset));
    AnalysisModel *model = window.models().first();
    QCOMPARE(model->boundingBox().xmin, 100.0);
    CrossSectionSweepDialog *dialog = openSweep(window);

    clickButton(dialog, "xDirButton");
    // Choosing an axis turns the start caption into "Start Cutting" and shows the range in real
    // coordinates.
    QCOMPARE(text(dialog, "startCsButton"), QStringLiteral("Start Cutting"));
    QCOMPARE(labelText(dialog, "rangeLabel"), QStringLiteral("(5100.0 - 5300.0)"));
    QVERIFY(control<QWidget>(dialog, "rangeLabel")->isVisible());
    // The proposed initial position is the middle of the real range: (5100 + 5300) / 2 = 5200.
    QCOMPARE(control<QLineEdit>(dialog, "initPosEdit")->text(), QStringLiteral("5200.0"));

    clickButton(dialog, "startCsButton");
    QVERIFY(model->isDivided());
    // The dividing line lives in model coordinates: 5200 - 5000 = 200.
    QCOMPARE(model->dividingLine()->points().first().x(), 200.0);
    QVERIFY(!model->isRotated());
    const QSlider *slider = control<QSlider>(dialog, "horizontalSlider");
    // The slider counts tenths of model units, one tick outside the range: 100 and 300 give 999
    // and 3001, the start 200 gives 2000.
    QCOMPARE(slider->minimum(), 999);
    QCOMPARE(slider->maximum(), 3001);
    QCOMPARE(slider->value(), 2000);
    QCOMPARE(labelText(dialog, "posLabel"), QStringLiteral("5200.0"));
    QCOMPARE(text(dialog, "startCsButton"), QStringLiteral("Start Cutting"));
    // Once cut, only Finish and the four stepping controls are enabled.
    QCOMPARE(sweepStates(dialog), QStringLiteral("0100000" "1111"));

    // Finish uncuts, turns the choice controls back on and keeps the last position; the DXF export
    // command is also switched off.
    clickButton(dialog, "resetButton");
    QVERIFY(!model->isDivided());
    QCOMPARE(sweepStates(dialog), QStringLiteral("1011111" "0000"));
    QCOMPARE(labelText(dialog, "posLabel"), QStringLiteral("5200.0"));
    QVERIFY(!window.exportDxfAction()->isEnabled());

    // "Optional section" after an axis: the initial position no longer applies.
    clickButton(dialog, "arbPlaneButton");
    QVERIFY(!control<QWidget>(dialog, "initPosEdit")->isEnabled());
    QVERIFY(control<QWidget>(dialog, "rangeLabel")->isHidden());
}

void TestSlidingSection::verticalSweepTurnsAndFinishTurnsBack()
{
    // A box whose z extent is neither whole nor centred at zero, to check rounding: -12.34..45.67.
    ShownWindow window(boxModel(BoundingBox(-10, -10, -12.34, 10, 10, 45.67)));
    GLWidget *view = window.glWidget();
    AnalysisModel *model = window.models().first();
    CrossSectionSweepDialog *dialog = openSweep(window);

    clickButton(dialog, "zDirButton");
    QCOMPARE(labelText(dialog, "vertMinLabel"), QStringLiteral("-12.3"));
    QCOMPARE(labelText(dialog, "vertMaxLabel"), QStringLiteral("45.7"));
    // The midpoint (-12.34 + 45.67) / 2 = 16.665 is shown with one decimal as 16.7.
    QCOMPARE(control<QLineEdit>(dialog, "initPosEdit")->text(), QStringLiteral("16.7"));
    clickButton(dialog, "startCsButton");
    const QSlider *slider = control<QSlider>(dialog, "verticalSlider");
    // The vertical slider, also in tenths, encloses -123.4..456.7 as -124..457; the start 16.7 is
    // tick 167.
    QCOMPARE(slider->minimum(), -124);
    QCOMPARE(slider->maximum(), 457);
    QCOMPARE(slider->value(), 167);
    QVERIFY(slider->isEnabled());
    QVERIFY(model->isDivided());
    // A z sweep turns the model and puts the view into its sweep view, swapping the horizontal
    // position group for the vertical one.
    QVERIFY(model->isRotated());
    QVERIFY(view->isSectionSweepView());
    QVERIFY(control<QWidget>(dialog, "positionGroupBox")->isHidden());
    QVERIFY(control<QWidget>(dialog, "position2GroupBox")->isVisible());
    QCOMPARE(labelText(dialog, "vertPosLabel"), QStringLiteral("16.7"));

    control<QDoubleSpinBox>(dialog, "verticalSpinBox")->setValue(3.0);
    clickButton(dialog, "sweepUpButton");
    // A step of 3 up moves 16.7 to 19.7; the line's offset is the start minus the position, 16.7 -
    // 19.7 = -3.
    QCOMPARE(labelText(dialog, "vertPosLabel"), QStringLiteral("19.7"));
    QCOMPARE(model->dividingLine()->offset(), -3.0);
    // The vertical position reset returns to the starting 16.7.
    clickButton(dialog, "vertPosResetButton");
    QCOMPARE(dialog->currentPosition(), 16.7);

    // Finish must turn the model back: its z bounds return exactly and the horizontal group comes
    // back.
    clickButton(dialog, "resetButton");
    QVERIFY(!model->isDivided());
    QVERIFY(!model->isRotated());
    QVERIFY(!view->isSectionSweepView());
    QCOMPARE(model->boundingBox().zmin, -12.34);
    QVERIFY(control<QWidget>(dialog, "positionGroupBox")->isVisible());
    QVERIFY(control<QWidget>(dialog, "position2GroupBox")->isHidden());

    // An x sweep after a z sweep must not leave the model turned, and starts at the plan centre,
    // 0.
    startAxisSweep(dialog, "xDirButton");
    QVERIFY(model->isDivided());
    QVERIFY(!model->isRotated());
    QCOMPARE(model->dividingLine()->points().first().x(), 0.0);
}

// Step 2.5 from 200.0: the section of every model moves 2.5 towards its first side.
void TestSlidingSection::stepsMoveEverySection()
{
    ShownWindow window(boxModel(BoundingBox(100, -10, 0, 300, 10, 10)));
    // The first model's plan centre is the scene's offset: shown x is model x + 200.
    window.registerModel(boxModel(BoundingBox(150, -5, 0, 250, 5, 5)), nullptr, QIcon());
    CrossSectionSweepDialog *dialog = openSweep(window);
    startAxisSweep(dialog, "xDirButton");
    QCOMPARE(labelText(dialog, "posLabel"), QStringLiteral("200.0"));

    control<QDoubleSpinBox>(dialog, "doubleSpinBox")->setValue(2.5);
    clickButton(dialog, "sweepPlusButton");
    // 200.0 + 2.5 = 202.5; the slider is at 25 tenths from the model centre.
    QCOMPARE(labelText(dialog, "posLabel"), QStringLiteral("202.5"));
    QCOMPARE(control<QSlider>(dialog, "horizontalSlider")->value(), 25);
    for (const AnalysisModel *model : window.models()) {
        // Every model's line moves by the same offset, so the kept side now starts just above 2.5.
        QCOMPARE(model->dividingLine()->offset(), -2.5);
        QVERIFY(model->dividingLine()->contains(2.6, 0.0));
        QVERIFY(!model->dividingLine()->contains(2.4, 0.0));
    }
    clickButton(dialog, "sweepMinusButton");
    clickButton(dialog, "sweepMinusButton");
    // Two steps back from 202.5 at 2.5 each give 197.5.
    QCOMPARE(labelText(dialog, "posLabel"), QStringLiteral("197.5"));
    clickButton(dialog, "posResetButton");
    QCOMPARE(labelText(dialog, "posLabel"), QStringLiteral("200.0"));
    // The position reset puts the offset back to 0 for every model; the last is checked.
    QCOMPARE(window.models().last()->dividingLine()->offset(), 0.0);
}

void TestSlidingSection::sliderSetsThePosition()
{
    const QPointF offset(1000.0, 0.0);
    // Model x 0..20, centre 10, shown as 1000..1020.
    ShownWindow window(boxModel(BoundingBox(1000, -10, 0, 1020, 10, 10), Qt::red, &offset));
    CrossSectionSweepDialog *dialog = openSweep(window);
    startAxisSweep(dialog, "xDirButton");
    QSlider *slider = control<QSlider>(dialog, "horizontalSlider");
    int changes = 0;
    connect(slider, &QSlider::valueChanged, this, [&changes] { ++changes; });
    // One programmatic change must trigger one valueChanged and no second change from the dialog
    // writing the slider back.
    slider->setValue(153);
    QCOMPARE(changes, 1);
    QCOMPARE(slider->value(), 153);
    // Tick 153 is model 15.3, shown as 1000 + 15.3 = 1015.3.
    QCOMPARE(labelText(dialog, "posLabel"), QStringLiteral("1015.3"));
    QCOMPARE(dialog->currentPosition(), 1015.3);
    // Offset 10 - 15.3 = -5.3, compared with a tolerance because of the tenths conversion.
    QVERIFY(std::abs(window.models().first()->dividingLine()->offset() + 5.3) < 1e-9);
}

void TestSlidingSection::modelsBesideTheSectionTakeTheirSide_data()
{
    // Each row names a direction button, its plus-step button (up for the vertical sweep) and the
    // axis index given to sidesFollowTheAxis's choice.
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("plus");
    QTest::addColumn<int>("axis");
    QTest::newRow("X") << QStringLiteral("xDirButton") << QStringLiteral("sweepPlusButton") << 0;
    QTest::newRow("Y") << QStringLiteral("yDirButton") << QStringLiteral("sweepPlusButton") << 1;
    QTest::newRow("Z") << QStringLiteral("zDirButton") << QStringLiteral("sweepUpButton") << 2;
}

// Boxes from 0 to 20, 40 to 80 and 100 to 120 along the axis, cut at 60 and
// then at 70: "+ side" shows the one above, the upper part of the middle one,
// "- side" the one below and the lower part, whether or not the section
// crosses the box.
void TestSlidingSection::modelsBesideTheSectionTakeTheirSide()
{
    QFETCH(QString, direction);
    QFETCH(QString, plus);
    QFETCH(int, axis);
    // Builds a 20-wide box whose extent on the chosen axis is replaced by from..to.
    const auto along = [axis](double from, double to) {
        BoundingBox box(-10, -10, -10, 10, 10, 10);
        (axis == 0 ? box.xmin : axis == 1 ? box.ymin : box.zmin) = from;
        (axis == 0 ? box.xmax : axis == 1 ? box.ymax : box.zmax) = to;
        return box;
    };
    ShownWindow window(boxModel(along(0, 20)));
    window.registerModel(boxModel(along(40, 80)), nullptr, QIcon());
    window.registerModel(boxModel(along(100, 120)), nullptr, QIcon());
    CrossSectionSweepDialog *dialog = openSweep(window);
    startAxisSweep(dialog, qPrintable(direction));
    const QList<AnalysisModel *> models = window.models();
    // The section position c is read from the first model's line: y for a y sweep, x otherwise,
    // including the turned z sweep.
    const QPointF first = models.first()->dividingLine()->points().first();
    const double c = axis == 1 ? first.y() : first.x();
    // Every model's line is closed round one box, which holds them all as cut.
    const BoundingBox closedRound = models.first()->dividingLine()->modelBox();
    for (const AnalysisModel *model : models) {
        QVERIFY(sidesFollowTheAxis(*model, axis == 1 ? 1 : 0, c));
        QCOMPARE(model->dividingLine()->modelBox(), closedRound);
        QCOMPARE(closedRound.united(model->boundingBox()), closedRound);
    }
    // The middle box (40..80) is the one the section at 60 runs through, so it must have section
    // corners.
    const auto *crossed = static_cast<const ElementGroup2D *>(models[1]->elementLayer(1)->group(2));
    QVERIFY(crossed->sectionCornerCount() > 0);

    // A 10 step in the spin box matching the sweep's slider.
    control<QDoubleSpinBox>(dialog, axis == 2 ? "verticalSpinBox" : "doubleSpinBox")->setValue(10.0);
    clickButton(dialog, qPrintable(plus));
    // Every model's section moved the same way, to 70.
    const auto at = [axis](double u) { return axis == 1 ? QPointF(0, u) : QPointF(u, 0); };
    for (const AnalysisModel *model : models) {
        QVERIFY(sidesFollowTheAxis(*model, axis == 1 ? 1 : 0, c + 10.0));
        // Each line moves from 60 to 70: 70.1 is on the kept side and 69.9 is not.
        QVERIFY(model->dividingLine()->contains(at(c + 10.1).x(), at(c + 10.1).y()));
        QVERIFY(!model->dividingLine()->contains(at(c + 9.9).x(), at(c + 9.9).y()));
    }
}

// Finish after a Z sweep: the short horizontal group comes back, and the
// dialog is no taller than it needs to be for it.
void TestSlidingSection::finishFitsTheDialogToWhatItShows()
{
    ShownWindow window(boxModel(BoundingBox(-10, -10, -12.34, 10, 10, 45.67)));
    CrossSectionSweepDialog *dialog = openSweep(window);
    startAxisSweep(dialog, "zDirButton");
    // The layout change from the sweep settles only after pending events run.
    QApplication::processEvents();
    const int vertical = dialog->height();
    QVERIFY(dialog->height() >= dialog->minimumSizeHint().height());

    clickButton(dialog, "resetButton");
    QApplication::processEvents();
    QVERIFY(control<QWidget>(dialog, "positionGroupBox")->isVisible());
    // Back in the horizontal state the dialog is exactly as tall as its size hint.
    QCOMPARE(dialog->height(), dialog->sizeHint().height());
    QVERIFY(dialog->height() < vertical);

    startAxisSweep(dialog, "zDirButton");
    QApplication::processEvents();
    // A second z sweep comes back to the height it had the first time.
    QCOMPARE(dialog->height(), vertical);
}

void TestSlidingSection::initialPositionWarnings_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("warning");
    // Each row is an initial-position entry and the warning it must raise: empty, trailing
    // letters, and an infinite number.
    QTest::newRow("empty") << QString() << QStringLiteral("Please specify the initial position.");
    QTest::newRow("not a number") << QStringLiteral("12a") << QStringLiteral("Please specify the initial position correctly.");
    QTest::newRow("infinite") << QStringLiteral("inf") << QStringLiteral("Please specify the initial position correctly.");
}

void TestSlidingSection::initialPositionWarnings()
{
    QFETCH(QString, entry);
    QFETCH(QString, warning);
    ShownWindow window;
    CrossSectionSweepDialog *dialog = openSweep(window);
    clickButton(dialog, "yDirButton");
    control<QLineEdit>(dialog, "initPosEdit")->setText(entry);
    ModalAnswerer answerer;
    clickButton(dialog, "startCsButton");
    QCOMPARE(answerer.texts(), QStringList{warning});
    // The warning carries the dialog's title.
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("Sliding section"));
    QVERIFY(!window.models().first()->isDivided());
    QCOMPARE(text(dialog, "startCsButton"), QStringLiteral("Start Cutting"));
    // The refused start leaves the dialog in its chosen-axis state, with nothing cut.
    QCOMPARE(sweepStates(dialog), QStringLiteral("1011111" "0000"));
}

void TestSlidingSection::optionalSectionCancelAndCut()
{
    ShownWindow window;
    GLWidget *view = window.glWidget();
    AnalysisModel *model = window.models().first();
    CrossSectionSweepDialog *dialog = openSweep(window);

    clickButton(dialog, "startCsButton");
    // With the free-line choice, the start enters the view's sweep-line mode and locks the display
    // group and close button.
    QCOMPARE(view->mouseMode(), GLWidget::SweepLineMode);
    QCOMPARE(text(dialog, "startCsButton"), QStringLiteral("Cancel"));
    QVERIFY(!control<QWidget>(dialog, "groupBox_2")->isEnabled());
    QVERIFY(!control<QWidget>(dialog, "closeButton")->isEnabled());
    // The largest extent of the scene, 100, in tenths.
    QCOMPARE(control<QSlider>(dialog, "horizontalSlider")->maximum(), 1000);
    QCOMPARE(control<QSlider>(dialog, "horizontalSlider")->minimum(), -1000);

    clickButton(dialog, "startCsButton");
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    QVERIFY(!model->isDivided());
    QCOMPARE(text(dialog, "startCsButton"), QStringLiteral("Specify sect."));
    QVERIFY(control<QWidget>(dialog, "groupBox_2")->isEnabled());
    QVERIFY(control<QWidget>(dialog, "closeButton")->isEnabled());

    clickButton(dialog, "startCsButton");
    // Two single clicks, no double-click, end a sweep line.
    clickView(view, pixelOf(*view, 0.0, -5.0));
    clickView(view, pixelOf(*view, 0.0, 5.0));
    QVERIFY(model->isDivided());
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    QCOMPARE(text(dialog, "startCsButton"), QStringLiteral("Specify sect."));
    QCOMPARE(sweepStates(dialog), QStringLiteral("0100000" "1111"));
    control<QDoubleSpinBox>(dialog, "doubleSpinBox")->setValue(1.0);
    clickButton(dialog, "sweepPlusButton");
    QCOMPARE(labelText(dialog, "posLabel"), QStringLiteral("1.0"));
    // A step of 1 from the free line's start shows 1.0 with offset -1, as with axis sweeps.
    QCOMPARE(model->dividingLine()->offset(), -1.0);
}

// Two clicks on one spot make no line: one warning, nothing cut, the input goes on.
void TestSlidingSection::optionalSectionOnOnePointIsRefused()
{
    ShownWindow window;
    GLWidget *view = window.glWidget();
    CrossSectionSweepDialog *dialog = openSweep(window);
    clickButton(dialog, "startCsButton");
    ModalAnswerer answerer;
    // Two clicks on the same pixel give two equal points.
    const QPoint spot = pixelOf(*view, 1.0, 1.0);
    clickView(view, spot);
    clickView(view, spot);
    QCOMPARE(answerer.texts(), QStringList{QStringLiteral("The specified cutting plane is invalid.")});
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    QVERIFY(!window.models().first()->isDivided());
    // After the warning the view stays in line input and the start still reads "Cancel".
    QCOMPARE(view->mouseMode(), GLWidget::SweepLineMode);
    QCOMPARE(text(dialog, "startCsButton"), QStringLiteral("Cancel"));
}

void TestSlidingSection::stepsStoredAtClose()
{
    // Both step keys are cleared so the 1.0 defaults are seen.
    QSettings().remove(QStringLiteral("CrossSectionSweepStep"));
    QSettings().remove(QStringLiteral("CrossSectionVSweepStep"));
    ShownWindow window;
    CrossSectionSweepDialog *dialog = openSweep(window);
    QCOMPARE(control<QDoubleSpinBox>(dialog, "doubleSpinBox")->value(), 1.0);
    QCOMPARE(control<QDoubleSpinBox>(dialog, "verticalSpinBox")->value(), 1.0);
    control<QDoubleSpinBox>(dialog, "doubleSpinBox")->setValue(2.5);
    clickButton(dialog, "closeButton");
    QCOMPARE(QSettings().value(QStringLiteral("CrossSectionSweepStep")).toDouble(), 2.5);
    // Only the changed horizontal step differs; the vertical one is still stored at its default,
    // 1.0.
    QCOMPARE(QSettings().value(QStringLiteral("CrossSectionVSweepStep")).toDouble(), 1.0);

    // The vertical step falls back to the horizontal one when never stored.
    QSettings().remove(QStringLiteral("CrossSectionVSweepStep"));
    dialog = openSweep(window);
    QCOMPARE(control<QDoubleSpinBox>(dialog, "doubleSpinBox")->value(), 2.5);
    QCOMPARE(control<QDoubleSpinBox>(dialog, "verticalSpinBox")->value(), 2.5);
    control<QDoubleSpinBox>(dialog, "verticalSpinBox")->setValue(0.7);
    // Closing by QWidget::close also stores the steps.
    dialog->close();
    dialog = openSweep(window);
    QCOMPARE(control<QDoubleSpinBox>(dialog, "verticalSpinBox")->value(), 0.7);
}

void TestSlidingSection::japaneseTexts()
{
    // The translator is local, so it is removed before the comparisons, which may return early,
    // leaving no installed translator past its lifetime.
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    QCoreApplication::installTranslator(&translator);
    ShownWindow window;
    CrossSectionSweepDialog *dialog = openSweep(window);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("スライド断面"));
    QCOMPARE(text(dialog, "startCsButton"), QStringLiteral("断面指定"));
    clickButton(dialog, "xDirButton");
    QCOMPARE(text(dialog, "startCsButton"), QStringLiteral("切断開始"));
    // An empty position raises the translated warning.
    control<QLineEdit>(dialog, "initPosEdit")->clear();
    ModalAnswerer answerer;
    clickButton(dialog, "startCsButton");
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(answerer.texts(), QStringList{QStringLiteral("初期位置を指定してください。")});
}

KELVA_TEST(TestSlidingSection)

namespace {

// Loose thresholds accept a shaded red face but reject the grey background and other colours.
bool isRed(const QColor &c)
{
    return c.red() > 90 && c.green() < 60 && c.blue() < 60;
}

// A red box 20 wide and 10 high around the origin, seen from above.
struct BoxScene
{
    // A top orthographic view so plan points on the box's top face map straight to pixels.
    BoxScene() : window(boxModel(BoundingBox(-10, -10, 0, 10, 10, 10)))
    {
        window.topView();
        window.glWidget()->orthoView();
    }

    // Red on the top face at plan point (x, y)?
    bool redAt(double x, double y)
    {
        GLWidget *view = window.glWidget();
        // The frame is drawn before grabbing so it reflects the latest cut or offset.
        view->updateGL();
        const QImage frame = view->grabFramebuffer();
        // The top face is at z 10; pixelOf gives widget pixels, scaled here by the frame's device
        // pixel ratio.
        const QPoint p = pixelOf(*view, x, y, 10.0) * frame.devicePixelRatio();
        return isRed(frame.pixelColor(p));
    }

    ShownWindow window;
};

} // namespace

// Tests of the window commands around the two dialogs: which dialog is open, closing with the
// model, Escape, rendered halves and offsets, auto scale, and DXF export.
class TestSectionCommands : public QObject
{
    Q_OBJECT

private slots:
    void cutCommandReplacesTheSlidingDialog();
    void closingTheLastModelClosesTheDialog();
    void escapeActsAsTheCloseButton();
    void fileLineShowsOneHalfOrBothApart();
    void autoScaleFitsBothHalvesApart_data();
    void autoScaleFitsBothHalvesApart();
    void stepMovesTheSectionFace();
    void exportSectionDxf();
};

void TestSectionCommands::cutCommandReplacesTheSlidingDialog()
{
    {
        // Without a model both commands are disabled and calling their slots opens nothing.
        MainWindow empty;
        QVERIFY(!empty.cutAction()->isEnabled());
        empty.createCrossSection();
        empty.crossSectionSweep();
        QVERIFY(!empty.crossSectionForm());
        QVERIFY(!empty.crossSectionSweepDialog());
    }
    ShownWindow window;
    GLWidget *view = window.glWidget();
    AnalysisModel *model = window.models().first();
    QVERIFY(window.cutAction()->isEnabled());
    QVERIFY(window.slidingSectionAction()->isEnabled());

    window.slidingSectionAction()->trigger();
    QPointer<CrossSectionSweepDialog> sweep = window.crossSectionSweepDialog();
    QVERIFY(sweep && sweep->isVisible());
    // A sliding cut, so switching to the cut form shows whether the old cut is undone.
    startAxisSweep(sweep, "xDirButton");
    QVERIFY(model->isDivided());

    // The cut command closes the sliding dialog and uncuts the model before opening the form.
    window.cutAction()->trigger();
    QVERIFY(!window.crossSectionSweepDialog());
    QVERIFY(!model->isDivided());
    QPointer<CrossSectionForm> form = window.crossSectionForm();
    QVERIFY(form && form->isVisible());
    // The form opens 20 pixels in from the view's right edge and 24 down from its top.
    QCOMPARE(form->pos(), view->mapToGlobal(QPoint(view->width() - form->width() - 20, 24)));
    // Waits until the closed sliding dialog object is destroyed.
    waitUntil([&] { return !sweep; });

    window.cutAction()->trigger();
    // While the form is open, the command brings back the same form.
    QCOMPARE(window.crossSectionForm(), form.data());

    clickButton(form, "startCSButton");
    drawLine(view, QPointF(-5, -5), QPointF(5, 5));
    QVERIFY(model->isDivided());
    // Finish closes the form, uncuts the model and returns the view to normal mode.
    clickButton(form, "closeButton");
    QVERIFY(!window.crossSectionForm());
    QVERIFY(!model->isDivided());
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    waitUntil([&] { return !form; });

    // A new form after the old one is gone.
    window.cutAction()->trigger();
    QVERIFY(window.crossSectionForm());
}

void TestSectionCommands::closingTheLastModelClosesTheDialog()
{
    ShownWindow window;
    window.crossSectionSweep();
    QPointer<CrossSectionSweepDialog> sweep = window.crossSectionSweepDialog();
    startAxisSweep(sweep, "zDirButton");
    QVERIFY(window.glWidget()->isSectionSweepView());
    // Closing the only model must close the dialog, leave the sweep view and disable the cut
    // command.
    window.closeData(window.models().first(), false);
    QVERIFY(!window.crossSectionSweepDialog());
    QVERIFY(!window.glWidget()->isSectionSweepView());
    QVERIFY(!window.cutAction()->isEnabled());
    waitUntil([&] { return !sweep; });
}

// Escape in either dialog closes it as its close button does, so that the
// command opens it again; while the close button is off, so is Escape.
void TestSectionCommands::escapeActsAsTheCloseButton()
{
    ShownWindow window;
    GLWidget *view = window.glWidget();
    AnalysisModel *model = window.models().first();

    QPointer<CrossSectionForm> form = openForm(window);
    clickButton(form, "startCSButton");
    // During point input Escape is ignored: the form stays and input continues.
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QCOMPARE(view->mouseMode(), GLWidget::SectionLineMode);
    drawLine(view, QPointF(-5, -5), QPointF(5, 5));
    QVERIFY(model->isDivided());
    // After the cut, with the close button enabled, Escape closes the form and uncuts.
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(!window.crossSectionForm());
    QVERIFY(!model->isDivided());
    waitUntil([&form] { return !form; });
    window.cutAction()->trigger();
    QVERIFY(window.crossSectionForm() && window.crossSectionForm()->isVisible());

    QPointer<CrossSectionSweepDialog> sweep = openSweep(window);
    startAxisSweep(sweep, "xDirButton");
    QVERIFY(model->isDivided());
    // The sliding dialog behaves the same after an axis start.
    QTest::keyClick(sweep, Qt::Key_Escape);
    QVERIFY(!window.crossSectionSweepDialog());
    QVERIFY(!model->isDivided());
    waitUntil([&sweep] { return !sweep; });
    window.slidingSectionAction()->trigger();
    QVERIFY(window.crossSectionSweepDialog() && window.crossSectionSweepDialog()->isVisible());
}

// A south-north file line through the middle: "First" keeps the east half;
// "Offset indicator" pulls the halves 6 apart each way, into 6 .. 16 and -16 .. -6.
void TestSectionCommands::fileLineShowsOneHalfOrBothApart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("line.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A south-north line through x 0, longer than the 20-wide box.
    file.write("0,-20\n0,20\n");
    file.close();

    BoxScene scene;
    QVERIFY(scene.redAt(-5, 0) && scene.redAt(5, 0));
    CrossSectionForm *form = openForm(scene.window);
    clickButton(form, "showOneSideButton");
    {
        ModalAnswerer answerer;
        answerer.setFilePath(path);
        clickButton(form, "setCSFromFileButton");
        QCOMPARE(answerer.boxes().size(), 1);
    }
    QVERIFY(scene.window.models().first()->isDivided());
    // "First side" keeps the east half, x 0..10, so 5 is red and -5 is not.
    QVERIFY(scene.redAt(5, 0));
    QVERIFY(!scene.redAt(-5, 0));

    clickButton(form, "showWithOffsetButton");
    // z is zeroed so only the x offset moves the halves: east into 6..16, west into -16..-6,
    // leaving the middle bare.
    control<QDoubleSpinBox>(form, "zOffsetSpin")->setValue(0.0);
    control<QDoubleSpinBox>(form, "xOffsetSpin")->setValue(6.0);
    QVERIFY(scene.redAt(8, 0));
    QVERIFY(scene.redAt(-8, 0));
    QVERIFY(!scene.redAt(3, 0));
    QVERIFY(!scene.redAt(-3, 0));

    // Finish uncuts and both halves return in place.
    clickButton(form, "closeButton");
    QVERIFY(!scene.window.models().first()->isDivided());
    QVERIFY(scene.redAt(-5, 0) && scene.redAt(5, 0));
}

void TestSectionCommands::autoScaleFitsBothHalvesApart_data()
{
    // Each row is a set of cut margins; the east half is drawn moved by them and the west by their
    // opposite.
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("dz");

    QTest::newRow("x -60, z 30") << -60.0 << 0.0 << 30.0;
    QTest::newRow("x 40") << 40.0 << 0.0 << 0.0;
    QTest::newRow("y -25, z -10") << 0.0 << -25.0 << -10.0;
}

// Cut south to north through the middle and pulled apart as "Offset indicator" pulls
// them, the east half is drawn moved by the offset and the west half by its opposite:
// Ctrl+A shows both halves whole, clear of the view's edges.
void TestSectionCommands::autoScaleFitsBothHalvesApart()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, dz);
    QTemporaryDir dir;
    BoxScene scene;
    GLWidget *view = scene.window.glWidget();
    // Reading the file through the view cuts without the form.
    QVERIFY(view->readDividingPointsFile(writeFixture(dir, "line.csv", "0,-20\n0,20\n")));
    scene.window.models().first()->setCutMargins(dx, dy, dz);

    scene.window.activateWindow();
    // The shortcut reaches the view only once the window is active and the view has focus.
    QVERIFY(QTest::qWaitForWindowActive(&scene.window));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    view->updateGL();
    const QImage frame = view->grabFramebuffer();

    const QRect inside = view->rect().adjusted(1, 1, -1, -1);
    for (const double side : {1.0, -1.0}) {
        // The east half spans x 0..10, the west -10..0; with dx -60 the east is drawn at -60..-50
        // and the west at 50..60.
        const double xmin = side > 0 ? 0.0 : -10.0;
        const double x = side * dx;
        const double y = side * dy;
        const double z = 10.0 + side * dz;
        // All four plan corners of each moved top face must fall inside the view, one pixel in
        // from every edge.
        for (const double cx : {xmin + x, xmin + 10.0 + x}) {
            for (const double cy : {-10.0 + y, 10.0 + y})
                QVERIFY2(inside.contains(pixelOf(*view, cx, cy, z)),
                         qPrintable(QString("corner %1 %2 %3").arg(cx).arg(cy).arg(z)));
        }
        // The scale overlay may stand over one of the two.
        const auto redAt = [&](double px) {
            return isRed(frame.pixelColor(pixelOf(*view, px, y, z) * frame.devicePixelRatio()));
        };
        // One of two sample points on each half must be red.
        QVERIFY2(redAt(xmin + 2.5 + x) || redAt(xmin + 7.5 + x), qPrintable(QString("side %1").arg(side)));
    }
    // No red on the frame's top or bottom row, i.e. no half runs off those edges.
    for (int i = 0; i < frame.width(); ++i) {
        for (const int j : {0, frame.height() - 1})
            QVERIFY2(!isRed(frame.pixelColor(i, j)), qPrintable(QString("edge %1 %2").arg(i).arg(j)));
    }
    // The same for the left and right columns.
    for (int j = 0; j < frame.height(); ++j) {
        for (const int i : {0, frame.width() - 1})
            QVERIFY2(!isRed(frame.pixelColor(i, j)), qPrintable(QString("edge %1 %2").arg(i).arg(j)));
    }
}

void TestSectionCommands::stepMovesTheSectionFace()
{
    BoxScene scene;
    CrossSectionSweepDialog *dialog = openSweep(scene.window);
    // Plus side chosen before starting, so the kept half is above the section.
    clickButton(dialog, "plusRadioButton");
    startAxisSweep(dialog, "xDirButton");
    // The x sweep starts at 0: red at 2.5, none at -2.5.
    QVERIFY(scene.redAt(2.5, 0));
    QVERIFY(!scene.redAt(-2.5, 0));

    control<QDoubleSpinBox>(dialog, "doubleSpinBox")->setValue(5.0);
    clickButton(dialog, "sweepPlusButton");
    QVERIFY(!scene.redAt(2.5, 0));
    // A step of 5 moves the face to 5, so 2.5 is gone and 7.5 is still red.
    QVERIFY(scene.redAt(7.5, 0));
}

void TestSectionCommands::exportSectionDxf()
{
    AnalysisModel *box = boxModel(BoundingBox(-10, -10, 0, 10, 10, 10));
    // Set on the model before registering.
    box->setSectionExportEnabled(true);
    ShownWindow window(box);
    const QString key = QStringLiteral("OutputCrossSectionDxfPath");
    // A prior value, checked below to show a cancelled export leaves it.
    QSettings().setValue(key, QStringLiteral("/before.dxf"));
    {
        ModalAnswerer answerer;
        // With nothing cut the export asks for nothing.
        window.outputCrossSectionDxf();
        QVERIFY(answerer.boxes().isEmpty());
    }

    // The view's cut and reset switch the command on and off.
    CrossSectionForm *form = openForm(window);
    clickButton(form, "startCSButton");
    drawLine(window.glWidget(), QPointF(0, -5), QPointF(0, 5));
    // The view's cut and the form's reset switch the export command.
    QVERIFY(window.exportDxfAction()->isEnabled());
    clickButton(form, "resetButton");
    QVERIFY(!window.exportDxfAction()->isEnabled());
    clickButton(form, "startCSButton");
    drawLine(window.glWidget(), QPointF(0, -5), QPointF(0, 5));
    QVERIFY(window.exportDxfAction()->isEnabled());

    {
        ModalAnswerer cancelled;
        window.exportDxfAction()->trigger();
        // The only box is the folder dialog, cancelled by this answerer.
        QCOMPARE(cancelled.boxes().size(), 1);
        QCOMPARE(cancelled.boxes().first().title,
                 QStringLiteral("Please specify the folder to export the dxf file of section."));
        QCOMPARE(QSettings().value(key).toString(), QStringLiteral("/before.dxf"));
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("section.dxf");
    {
        ModalAnswerer accepted;
        accepted.setFilePath(path);
        window.exportDxfAction()->trigger();
        QCOMPARE(accepted.texts(), QStringList{QStringLiteral("Exporting a dxf file of section has been completed.")});
        QCOMPARE(accepted.boxes().last().icon, QMessageBox::Information);
        QCOMPARE(QSettings().value(key).toString(), path);
        // A successful export shows an information box, stores the path and restores the cursor.
        QVERIFY(!QApplication::overrideCursor());
    }

    const QString unwritable = dir.filePath("missing/section.dxf");
    {
        ModalAnswerer failed;
        failed.setFilePath(unwritable);
        window.exportDxfAction()->trigger();
        // A folder that does not exist gives the file dialog and a critical box with the window's
        // title; the path is stored all the same.
        QCOMPARE(failed.boxes().size(), 2);
        QCOMPARE(failed.boxes().last().icon, QMessageBox::Critical);
        QCOMPARE(failed.boxes().last().title, window.windowTitle());
        QVERIFY(!failed.boxes().last().text.isEmpty());
        QCOMPARE(QSettings().value(key).toString(), unwritable);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The drawing opens again as a model of the cut's section lines.
    window.openFile(path);
    // The written drawing opens as a second model with elements and a valid bounding box.
    QCOMPARE(window.models().size(), 2);
    QVERIFY(window.models().last()->elementCount() > 0);
    QVERIFY(window.models().last()->boundingBox().isValid());
}

KELVA_TEST(TestSectionCommands)
#include "tst_sectiondialogs.moc"
