#include "analysismodel.h"
#include "crosssectionform.h"
#include "glwidget.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// A plan square 20 units wide around (x0, y0), rising from z 0 at its south
// edge to z height at its north edge.
AnalysisModel *rampModel(double height, double x0 = 0.0, double y0 = 0.0)
{
    auto *model = new AnalysisModel(QStringLiteral("ramp.stl"), 0, QString());
    const double corners[4][3] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, height}, {-10, 10, height}};
    for (int i = 0; i < 4; ++i)
        model->addNode(i + 1, x0 + corners[i][0], y0 + corners[i][1], corners[i][2]);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    model->createElementLayer(1, QStringLiteral("Ramp"), grey);
    const int first[] = {1, 2, 3};
    const int second[] = {1, 3, 4};
    model->addElement(1, 203, 1, first);
    model->addElement(2, 203, 1, second);
    return model;
}

class ShownWindow : public MainWindow
{
public:
    explicit ShownWindow(double height = 100.0)
    {
        closeSplash();
        showNormal();
        resize(900, 700);
        if (!QTest::qWaitForWindowExposed(this))
            qWarning("The window was not exposed.");
        registerModel(rampModel(height), nullptr, QIcon());
    }
};

// The form as the main window will show it, with the view's mode changes routed to it.
std::unique_ptr<CrossSectionForm> openForm(MainWindow &window)
{
    auto form = std::make_unique<CrossSectionForm>(window.glWidget(), &window);
    QObject::connect(window.glWidget(), &GLWidget::mouseModeChanged, form.get(),
                     &CrossSectionForm::mouseModeChanged);
    form->show();
    return form;
}

template<typename T>
T *control(QWidget *form, const char *name)
{
    T *widget = form->findChild<T *>(QLatin1String(name));
    if (!widget)
        qWarning("No control %s", name);
    return widget;
}

void clickButton(QWidget *form, const char *name)
{
    control<QAbstractButton>(form, name)->click();
}

// Enabled states of start, modify, reset, read, save, display method and finish, as "1011011".
QString buttonStates(QWidget *form)
{
    QString states;
    for (const char *name : {"startCSButton", "modifyButton", "resetButton", "setCSFromFileButton",
                             "saveFileButton", "groupBox_2", "closeButton"})
        states += control<QWidget>(form, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

QString text(QWidget *form, const char *name)
{
    return control<QAbstractButton>(form, name)->text();
}

QPoint pixelOf(const GLWidget &view, double x, double y)
{
    Point3D p;
    view.modelToScreen(x, y, 0.0, p);
    return QPoint(view.width() / 2 + int(std::lround(p.x)), view.height() / 2 - int(std::lround(p.y)));
}

void sendMouse(QWidget *view, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, view->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

void clickView(QWidget *view, const QPoint &pos)
{
    sendMouse(view, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

// A point grabbed by hovering, then dragged with the left button.
void dragPoint(QWidget *view, const QPoint &from, const QPoint &to)
{
    sendMouse(view, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Two clicked points, the second one double-clicked to end the line.
void drawLine(GLWidget *view, const QPointF &a, const QPointF &b)
{
    clickView(view, pixelOf(*view, a.x(), a.y()));
    const QPoint end = pixelOf(*view, b.x(), b.y());
    clickView(view, end);
    sendMouse(view, QEvent::MouseButtonDblClick, end, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, end, Qt::NoButton);
}

// Answers the file dialogs with a path (an empty one cancels) and closes the
// message boxes that follow, keeping their texts.
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(const QString &path) : m_path(path)
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::answer);
        m_timer.start(20);
    }

    QString caption;
    QStringList messages;

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            messages << box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            caption = dialog->windowTitle();
            if (m_path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(m_path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    }

    QString m_path;
    QTimer m_timer;
};

} // namespace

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
    void unusablePointFiles();
    void closingEmitsDialogClosed();
};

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
    QCOMPARE(CrossSectionForm::initialZOffset(height), offset);
    ShownWindow window(height);
    QCOMPARE(window.totalBoundingBox().zmax - window.totalBoundingBox().zmin, height);
    auto form = openForm(window);
    QCOMPARE(control<QDoubleSpinBox>(form.get(), "zOffsetSpin")->value(), offset);
}

void TestSectionDialogs::formStartState()
{
    {
        MainWindow empty;
        QVERIFY(!empty.totalBoundingBox().isValid());
    }
    ShownWindow window;
    window.glWidget()->showDividingPointsCoord(true);
    auto form = openForm(window);
    QCOMPARE(form->windowTitle(), QStringLiteral("Cut"));
    // The height grows to what the platform's fonts need.
    QCOMPARE(form->width(), 329);
    QVERIFY(form->height() >= 391);
    QCOMPARE(form->parentWidget(), &window);
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QCOMPARE(form->palette().color(QPalette::WindowText), QColor(Qt::black));

    QCOMPARE(buttonStates(form.get()), QStringLiteral("1001011"));
    QCOMPARE(text(form.get(), "startCSButton"), QStringLiteral("Specify sect."));
    QVERIFY(control<QAbstractButton>(form.get(), "showWithOffsetButton")->isChecked());
    QVERIFY(control<QAbstractButton>(form.get(), "visibleOneButton")->isChecked());
    for (const char *side : {"visibleOneButton", "visibleTwoButton", "visibleCSButton"})
        QVERIFY(!control<QWidget>(form.get(), side)->isEnabled());
    QVERIFY(control<QAbstractButton>(form.get(), "showCoordButton")->isChecked());
    clickButton(form.get(), "showCoordButton");
    QVERIFY(!window.glWidget()->isDividingPointsCoordVisible());
}

void TestSectionDialogs::formButtonTable()
{
    ShownWindow window;
    GLWidget *view = window.glWidget();
    AnalysisModel *model = window.models().first();
    auto form = openForm(window);
    QWidget *f = form.get();

    // "Specify sect." pushes the display choice before the view enters mode 4.
    QCOMPARE(model->sectionDisplayMode(), 0);
    clickButton(f, "startCSButton");
    QCOMPARE(model->sectionDisplayMode(), 1);
    QCOMPARE(view->mouseMode(), GLWidget::SectionLineMode);
    QCOMPARE(text(f, "startCSButton"), QStringLiteral("Cancel"));
    QCOMPARE(buttonStates(f), QStringLiteral("1000000"));

    clickButton(f, "startCSButton");
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    QCOMPARE(text(f, "startCSButton"), QStringLiteral("Specify sect."));
    QCOMPARE(buttonStates(f), QStringLiteral("1001011"));

    // The end of point input: the view has cut the model.
    clickButton(f, "startCSButton");
    drawLine(view, QPointF(-5, -5), QPointF(5, 5));
    QVERIFY(model->isDivided());
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    QCOMPARE(buttonStates(f), QStringLiteral("0110111"));
    const QList<QPointF> cutPoints = view->dividingPoints();

    // Modify, then Cancel: the points come back, the cut stays.
    clickButton(f, "modifyButton");
    QCOMPARE(view->mouseMode(), GLWidget::ModifySectionMode);
    QCOMPARE(text(f, "startCSButton"), QStringLiteral("Cancel"));
    QCOMPARE(text(f, "modifyButton"), QStringLiteral("Re-cut"));
    QCOMPARE(buttonStates(f), QStringLiteral("1100000"));
    const QPoint first = pixelOf(*view, cutPoints.at(0).x(), cutPoints.at(0).y());
    dragPoint(view, first, first + QPoint(0, 30));
    QVERIFY(view->dividingPoints() != cutPoints);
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
    QCOMPARE(buttonStates(f), QStringLiteral("1001001"));
}

void TestSectionDialogs::sideAndOffsetChoices()
{
    ShownWindow window;
    window.registerModel(rampModel(100.0), nullptr, QIcon());
    auto form = openForm(window);
    QWidget *f = form.get();

    clickButton(f, "showOneSideButton");
    for (const char *side : {"visibleOneButton", "visibleTwoButton", "visibleCSButton"})
        QVERIFY(control<QWidget>(f, side)->isEnabled());
    QVERIFY(!control<QWidget>(f, "zOffsetSpin")->isEnabled());
    clickButton(f, "visibleTwoButton");
    for (const AnalysisModel *model : window.models()) {
        QCOMPARE(model->sectionDisplayMode(), 2);
        QCOMPARE(model->displaySide(), -1);
    }
    clickButton(f, "visibleCSButton");
    QCOMPARE(window.models().last()->displaySide(), 0);

    clickButton(f, "showWithOffsetButton");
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
    auto form = openForm(window);
    QWidget *f = form.get();
    clickButton(f, "startCSButton");
    drawLine(view, QPointF(-5, -5), QPointF(5, 5));
    QVERIFY(model->isDivided());

    // The second point dragged onto the first.
    clickButton(f, "modifyButton");
    const QList<QPointF> points = view->dividingPoints();
    const QPoint from = pixelOf(*view, points.at(1).x(), points.at(1).y());
    const QPoint to = pixelOf(*view, points.at(0).x(), points.at(0).y());
    dragPoint(view, from, to);

    ModalAnswerer answerer;
    clickButton(f, "modifyButton");
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().text, QStringLiteral("The specified cutting plane is invalid."));
    QVERIFY(!model->isDivided());
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    QCOMPARE(text(f, "startCSButton"), QStringLiteral("Specify sect."));
    QCOMPARE(text(f, "modifyButton"), QStringLiteral("Modify"));
    QCOMPARE(buttonStates(f), QStringLiteral("1001011"));
}

void TestSectionDialogs::pointFileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("line.csv");
    QSettings().setValue(QStringLiteral("OpenModelPath"), dir.filePath("ramp.stl"));
    QList<QPointF> points;
    {
        ShownWindow window;
        auto form = openForm(window);
        clickButton(form.get(), "startCSButton");
        drawLine(window.glWidget(), QPointF(-5, -5), QPointF(5, 5));
        points = window.glWidget()->dividingPoints();
        DialogAnswerer answerer(path);
        clickButton(form.get(), "saveFileButton");
        QCOMPARE(answerer.caption, QStringLiteral("Please specify the data file to cut."));
        QVERIFY(answerer.messages.isEmpty());
        QVERIFY(QFile::exists(path));
    }
    ShownWindow window;
    auto form = openForm(window);
    DialogAnswerer answerer(path);
    clickButton(form.get(), "setCSFromFileButton");
    QVERIFY(answerer.messages.isEmpty());
    QVERIFY(window.models().first()->isDivided());
    QCOMPARE(window.glWidget()->dividingPoints().size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(std::abs(window.glWidget()->dividingPoints().at(i).x() - points.at(i).x()) < 0.001);
        QVERIFY(std::abs(window.glWidget()->dividingPoints().at(i).y() - points.at(i).y()) < 0.001);
    }
    QCOMPARE(buttonStates(form.get()), QStringLiteral("0110111"));
    QVERIFY(QSettings().value(QStringLiteral("OpenModelPath")).toString().endsWith("ramp.stl"));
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
    auto form = openForm(window);
    DialogAnswerer answerer(onePoint.fileName());
    clickButton(form.get(), "setCSFromFileButton");
    QCOMPARE(answerer.messages, QStringList{QStringLiteral("The specified cutting plane is invalid.")});
    QVERIFY(!window.models().first()->isDivided());
    QCOMPARE(buttonStates(form.get()), QStringLiteral("1001011"));
}

void TestSectionDialogs::closingEmitsDialogClosed()
{
    ShownWindow window;
    auto form = openForm(window);
    int closed = 0;
    connect(form.get(), &CrossSectionForm::dialogClosed, this, [&closed] { ++closed; });
    clickButton(form.get(), "closeButton");
    QCOMPARE(closed, 1);
    QVERIFY(!form->isVisible());
}

KELVA_TEST(TestSectionDialogs)
#include "tst_sectiondialogs.moc"
