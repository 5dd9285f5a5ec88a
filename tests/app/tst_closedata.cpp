/*
 * Qt tests of closing data in the main window. Each test gets a fresh window, opens two-layer
 * models through the fixture, and answers the modal boxes with ModalAnswerer or DefaultAnswerer.
 * The tests check the confirmation text and title, the effect of each answer, and that a closed
 * model leaves the window's list, the panel's rows, the panel's display order and the GL widget.
 * They also check that updates and the cursor are restored, that close-all deletes models in
 * registration order, that the exaggeration strip is enabled only while models exist, and which
 * offset a newly opened model takes.
 */
#include "glwidget.h"
#include "heightmagnificationwidget.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "modelordertreewidget.h"
#include "modeltreewidget.h"
#include "panelfixture.h"
#include "testregistry.h"
#include "visibilitywidget.h"
#include "visibilitywidgetmodelitem.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Presses Return in the next message box, so that its default button answers.
class DefaultAnswerer : public QObject
{
public:
    // Polls every 10 ms for as long as the answerer lives. Ticks with no active message box do
    // nothing.
    DefaultAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The default button's text is recorded before Return is pressed, since pressing it
            // closes the box.
            m_defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
        });
        m_timer.start(10);
    }
    QString defaultText() const { return m_defaultText; }

private:
    QTimer m_timer;
    QString m_defaultText;
};

} // namespace

class TestCloseData : public QObject
{
    Q_OBJECT

private slots:
    // Registering the type lets QSignalSpy store the AnalysisModel * arguments of
    // currentModelChanged.
    void initTestCase() { qRegisterMetaType<AnalysisModel *>(); }
    void init();
    void cleanup();

    void registeredModelIsListedOnce();
    void closeAsked_data();
    void closeAsked();
    void noIsTheDefault();
    void closeWithoutModel_data();
    void closeWithoutModel();
    void closeAllInRegistrationOrder();
    void panelCloseCommand();
    void exaggerationStripFollowsTheModels();
    void newModelTakesTheOffsetOfTheModelNowFirst();

private:
    AnalysisModel *open(const QString &name);
    bool listed(AnalysisModel *model) const;

    std::unique_ptr<MainWindow> m_window;
};

void TestCloseData::init()
{
    // A new window for each test keeps models and panel state from leaking between tests.
    m_window = std::make_unique<MainWindow>();
    m_window->closeSplash();
}

void TestCloseData::cleanup()
{
    m_window.reset();
}

AnalysisModel *TestCloseData::open(const QString &name)
{
    return PanelFixture::openInWindow(*m_window, name);
}

bool TestCloseData::listed(AnalysisModel *model) const
{
    VisibilityWidget *panel = m_window->visibilityWidget();
    // A closed model must be gone from all five lists: the window, the panel's rows, the panel's
    // order, and the GL widget's models and order.
    return m_window->models().contains(model) || panel->modelItem(model)
        || panel->displayOrder().contains(model) || m_window->glWidget()->models().contains(model)
        || m_window->glWidget()->displayOrder().contains(model);
}

// The panel announces the new model once, after its rows exist; layers the
// model adds later get their rows.
void TestCloseData::registeredModelIsListedOnce()
{
    VisibilityWidget *panel = m_window->visibilityWidget();
    QList<AnalysisModel *> announced;
    connect(panel, &VisibilityWidget::currentModelChanged, this, [&](AnalysisModel *model) {
        // The check runs inside the signal, so it proves the row already exists when the model is
        // announced.
        QVERIFY(panel->modelItem(model));
        announced << model;
    });

    AnalysisModel *model = open("m.dxf");

    QCOMPARE(announced, QList<AnalysisModel *>{model});
    QCOMPARE(panel->modelItem(model)->childCount(), 2);
    QCOMPARE(m_window->glWidget()->models(), QList<AnalysisModel *>{model});
    // The test creates the layer and emits layerAdded itself. The row count then goes from 2 to 3,
    // and deleting the layer brings it back to 2.
    ElementLayer *added = model->createElementLayer(5, "added", nullptr);
    emit model->layerAdded(added);
    QCOMPARE(panel->modelItem(model)->childCount(), 3);
    model->deleteLayer(added);
    QCOMPARE(panel->modelItem(model)->childCount(), 2);
}

void TestCloseData::closeAsked_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("yes") << "&Yes" << true;
    QTest::newRow("no") << "&No" << false;
    // An empty answer closes the box without pressing a button, which is expected to keep the
    // model, as "No" does.
    QTest::newRow("box closed") << "" << false;
}

void TestCloseData::closeAsked()
{
    QFETCH(QString, answer);
    QFETCH(bool, closed);
    AnalysisModel *first = open("first.dxf");
    // QPointer becomes null when the model is deleted, so isNull() tells whether the close
    // happened.
    QPointer<AnalysisModel> second = open("second.dxf");
    ModalAnswerer answerer(answer);

    m_window->closeData(second);

    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().at(0).text, QString("Is it OK if the data \"second.dxf\" is closed?"));
    QCOMPARE(answerer.boxes().at(0).title, m_window->windowTitle());
    QCOMPARE(second.isNull(), closed);
    if (closed) {
        QVERIFY(!listed(second.data()));
        QCOMPARE(m_window->visibilityWidget()->modelTree()->topLevelItemCount(), 1);
    } else {
        QVERIFY(m_window->models().contains(second.data()));
        QVERIFY(m_window->visibilityWidget()->modelItem(second));
    }
    QVERIFY(m_window->models().contains(first));
    QVERIFY(m_window->glWidget()->models().contains(first));
    // For every answer, closing must leave redraws enabled and no override cursor.
    QVERIFY(m_window->glWidget()->isUpdateEnabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestCloseData::noIsTheDefault()
{
    QPointer<AnalysisModel> model = open("m.dxf");
    DefaultAnswerer answerer;

    m_window->closeData(model);

    // Answering with Return shows that "No" is the default button and that it keeps the model.
    QCOMPARE(answerer.defaultText(), QString("&No"));
    QVERIFY(!model.isNull());
}

void TestCloseData::closeWithoutModel_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("boxes");
    QTest::newRow("asked") << true << 1;
    QTest::newRow("not asked") << false << 0;
}

void TestCloseData::closeWithoutModel()
{
    QFETCH(bool, confirm);
    QFETCH(int, boxes);
    open("m.dxf");
    ModalAnswerer answerer;

    // A null model brings up a critical box only when confirmation is asked for. Either way, the
    // one open model stays.
    m_window->closeData(nullptr, confirm);

    QCOMPARE(answerer.boxes().size(), boxes);
    if (boxes) {
        QCOMPARE(answerer.boxes().at(0).text, QString("Please specify the data you want to close."));
        QCOMPARE(answerer.boxes().at(0).icon, QMessageBox::Critical);
        QCOMPARE(answerer.boxes().at(0).title, m_window->windowTitle());
    }
    QCOMPARE(m_window->models().size(), 1);
}

void TestCloseData::closeAllInRegistrationOrder()
{
    QStringList deleted;
    // Each name is captured by value, so the destroyed handler records the right file after the
    // loop has ended.
    for (const QString name : {"a.dxf", "b.dxf", "c.dxf"}) {
        AnalysisModel *model = open(name);
        connect(model, &QObject::destroyed, this, [&deleted, name] { deleted << name; });
    }
    ModalAnswerer answerer;

    m_window->closeAllData();

    // Closing all data asks nothing, and it empties both panel trees and the GL widget.
    QCOMPARE(answerer.boxes().size(), 0);
    QCOMPARE(deleted, QStringList({"a.dxf", "b.dxf", "c.dxf"}));
    QVERIFY(m_window->models().isEmpty());
    QVERIFY(m_window->glWidget()->models().isEmpty());
    QCOMPARE(m_window->visibilityWidget()->modelTree()->topLevelItemCount(), 0);
    QCOMPARE(m_window->visibilityWidget()->orderTree()->topLevelItemCount(), 0);
}

// "Close the data" asks for the model of the current row, also from a layer row.
void TestCloseData::panelCloseCommand()
{
    AnalysisModel *first = open("first.dxf");
    QPointer<AnalysisModel> second = open("second.dxf");
    VisibilityWidget *panel = m_window->visibilityWidget();
    // The current row is a layer row, so the command has to find that row's model.
    panel->selectLayer(second, second->findLayer("b"));
    QSignalSpy models(panel, &VisibilityWidget::currentModelChanged);
    ModalAnswerer answerer("&Yes");

    panel->toolAction(VisibilityWidget::CloseDataAction)->trigger();

    QVERIFY(second.isNull());
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(panel->displayOrder(), QList<AnalysisModel *>{first});
    QVERIFY(!models.isEmpty());
}

// The strip's controls are on from the first registration until the last model is closed.
void TestCloseData::exaggerationStripFollowsTheModels()
{
    QWidget *strip = m_window->heightMagnificationWidget();
    const QList<QWidget *> controls{strip->findChild<QWidget *>("doubleSpinBox"),
                                    strip->findChild<QWidget *>("verticalSlider"),
                                    strip->findChild<QWidget *>("toolButton")};
    QVERIFY(!controls.contains(nullptr));
    // Passes only when all three controls and the strip itself are in the expected state.
    const auto controlsEnabled = [&](bool enabled) {
        for (QWidget *control : controls) {
            if (control->isEnabled() != enabled)
                return false;
        }
        return strip->isEnabled();
    };
    QVERIFY(controlsEnabled(false));
    AnalysisModel *first = open("first.dxf");
    QVERIFY(controlsEnabled(true));
    AnalysisModel *second = open("second.dxf");
    m_window->closeData(first, false);
    QVERIFY(controlsEnabled(true));
    m_window->closeData(second, false);
    QVERIFY(controlsEnabled(false));
    open("again.dxf");
    QVERIFY(controlsEnabled(true));
}

void TestCloseData::newModelTakesTheOffsetOfTheModelNowFirst()
{
    const QString folder = QStringLiteral(KELVA_TEST_DATA "/import/");
    ModalAnswerer answerer;
    m_window->openFile(folder + "hill_east.stl");
    // hill_east.stl opened alone gives the offset it takes for itself.
    const QPointF ownOffset = m_window->models().first()->modelOffset();
    m_window->closeData(m_window->models().first(), false);

    m_window->openFile(folder + "hill.stl");
    m_window->openFile(folder + "hill_east.stl");
    AnalysisModel *first = m_window->models().at(0);
    AnalysisModel *second = m_window->models().at(1);
    // Opened after hill.stl, the same file takes a different offset.
    QVERIFY(second->modelOffset() != ownOffset);
    m_window->closeData(first, false);

    // With the first model closed, a new hill_east.stl takes the offset of the model that is now
    // first.
    m_window->openFile(folder + "hill_east.stl");
    QCOMPARE(m_window->models().size(), 2);
    QCOMPARE(m_window->models().at(1)->modelOffset(), second->modelOffset());
    QVERIFY(answerer.boxes().isEmpty());
}

KELVA_TEST(TestCloseData)
#include "tst_closedata.moc"
