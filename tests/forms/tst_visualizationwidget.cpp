/*
 * Tests the panel that hosts one visualisation form per layer kind in a stacked widget, switching
 * page, group title and step list as setCurrentVisLayer binds a layer. PanelFixture owns a
 * HostModel and the panel; layers are added to the model and then bound. Apply and export are
 * pressed through the panel's buttons, with ModalAnswerer answering file and message dialogs and
 * QSettings holding the last export path. Translation is checked by installing the Japanese
 * catalogue around the calls that read texts.
 */
#include "modalanswerer.h"
#include "testregistry.h"
#include "visfixture.h"
#include "visualizationwidget.h"
#include "viswidgetbase.h"
#include "waituntil.h"
#include "widgetlookup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Settings key for the last export path; tests seed and read it through a default QSettings.
const char *const ExportKey = "ExportDxfPath";

// Class name of a stacked page, or an empty string for null, so pages compare as names.
QString formClass(QWidget *widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className()) : QString();
}

// A panel with a model whose layers the test adds.
struct PanelFixture
{
    // A property number one above the model's current maximum gives each added layer a distinct
    // number; the model takes the layer once it is built.
    KindLayer *addLayer(int kind, DataSet *dataSet = nullptr)
    {
        auto *layer = new KindLayer(&model, dataSet, kind, model.maxPropertyNumber() + 1);
        model.takeLayer(layer);
        return layer;
    }

    QStackedWidget *stack() { return child<QStackedWidget>(panel, "stackedWidget"); }
    QGroupBox *groupBox() { return child<QGroupBox>(panel, "groupBox"); }
    QComboBox *steps() { return child<QComboBox>(panel, "stepComboBox"); }
    QPushButton *button(const char *name) { return child<QPushButton>(panel, name); }

    // Declared before panel, and members are destroyed in reverse order, so the panel goes first,
    // before the model its layers belong to.
    HostModel model;
    VisualizationWidget panel{nullptr};
};

} // namespace

class TestVisualizationWidget : public QObject
{
    Q_OBJECT

private slots:
    void builtOnce();
    void formOfKind_data();
    void formOfKind();
    void nullLayerDisablesAndKeepsPage();
    void dataSetAndSteps();
    void stepChoiceWaitsForApply();
    void failedApplyEmitsNothing();
    void exportOffered_data();
    void exportOffered();
    void exportCancelKeepsPath();
    void exportReportsOutcome_data();
    void exportReportsOutcome();
    void closedModelClearsPanel();
    void japanese();
};

// Fifteen pages in a fixed order: two plain QWidget pages, then one form per kind group, with both
// UCD kinds sharing the one UcdVisForm page.
void TestVisualizationWidget::builtOnce()
{
    PanelFixture f;
    QVERIFY(child<QPushButton>(f.panel, "animationButton")->isHidden());
    // The panel's palette is dark grey for window and base, with black text.
    QCOMPARE(f.panel.palette().color(QPalette::Window), QColor(Qt::darkGray));
    QCOMPARE(f.panel.palette().color(QPalette::Base), QColor(Qt::darkGray));
    QCOMPARE(f.panel.palette().color(QPalette::WindowText), QColor(Qt::black));
    QStringList order;
    for (int i = 0; i < f.stack()->count(); ++i)
        order << formClass(f.stack()->widget(i));
    QCOMPARE(order, (QStringList{"QWidget", "QWidget", "SimplePointVisForm", "SimplePolylineVisForm",
                                 "SimpleQuadVisForm", "SimpleCircleVisForm", "SimpleCylinderVisForm",
                                 "SimpleSphereVisForm", "SimpleHexaHedronVisForm",
                                 "SimplePolarVectorVisForm", "UcdVisForm", "ContourLineVisForm",
                                 "TimeSeriesVisForm", "ZelvoCylinderVisForm", "ZelvoHexaVisForm"}));
    // Export stays disabled until a layer that exports is bound.
    QVERIFY(!f.button("exportButton")->isEnabled());
}

// Kind numbers do not follow page order: 6 is the cylinder page, the fifth Simple form, while 5 is
// the sphere; 8 and 9 share the UCD form with different titles.
void TestVisualizationWidget::formOfKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::newRow("point") << 1 << "SimplePointVisForm" << "Set up visualization -- Simple(pt)";
    QTest::newRow("cylinder, the fifth form") << 6 << "SimpleCylinderVisForm"
                                              << "Set up visualization -- Simple(cyl)";
    QTest::newRow("sphere") << 5 << "SimpleSphereVisForm" << "Set up visualization -- Simple(sp)";
    QTest::newRow("UCD elemental") << 8 << "UcdVisForm" << "Set up visualization -- Ucd(elemental)";
    QTest::newRow("UCD nodal") << 9 << "UcdVisForm" << "Set up visualization -- Ucd(nodal)";
    QTest::newRow("polar vector") << 32 << "SimplePolarVectorVisForm"
                                  << "Set up visualization -- Simple(polar vector)";
    QTest::newRow("contour") << 41 << "ContourLineVisForm" << "Set up visualization -- ContourLine";
    QTest::newRow("time series") << 11 << "TimeSeriesVisForm"
                                 << "Set up visualization -- ZelvoTimeSeries_Col";
    QTest::newRow("Zelvo hexahedron") << 27 << "ZelvoHexaVisForm" << "Set up visualization -- Zelvo(hx)";
}

void TestVisualizationWidget::formOfKind()
{
    QFETCH(int, kind);
    QFETCH(QString, form);
    QFETCH(QString, title);

    PanelFixture f;
    KindLayer *layer = f.addLayer(kind);
    f.panel.setCurrentVisLayer(layer);
    QCOMPARE(f.panel.currentVisLayer(), layer);
    QCOMPARE(formClass(f.stack()->currentWidget()), form);
    // currentForm must be the visible page itself.
    QCOMPARE(f.panel.currentForm(), f.stack()->currentWidget());
    QCOMPARE(f.groupBox()->title(), title);
    QVERIFY(f.groupBox()->isEnabled());
}

// Binding null disables the group and clears the steps and the current form, but leaves the stack
// on the previous page.
void TestVisualizationWidget::nullLayerDisablesAndKeepsPage()
{
    PanelFixture f;
    SteppedData *data = new SteppedData(&f.model, QStringLiteral("Wells"), 3);
    f.model.addDataSet(data);
    f.panel.setCurrentVisLayer(f.addLayer(6, data));
    QWidget *page = f.stack()->currentWidget();

    f.panel.setCurrentVisLayer(nullptr);
    QVERIFY(!f.groupBox()->isEnabled());
    QCOMPARE(f.stack()->currentWidget(), page);
    QCOMPARE(f.steps()->count(), 0);
    QVERIFY(!f.panel.currentForm());
    QVERIFY(!f.button("exportButton")->isEnabled());
}

void TestVisualizationWidget::dataSetAndSteps()
{
    PanelFixture f;
    f.panel.setCurrentVisLayer(f.addLayer(1));
    // Without a data set the title shows dashes and there are no steps.
    QCOMPARE(child<QLabel>(f.panel, "dataTitleLabel")->text(), QStringLiteral("-----"));
    QCOMPARE(f.steps()->count(), 0);

    SteppedData *data = new SteppedData(&f.model, QStringLiteral("Wells"), 5);
    f.model.addDataSet(data);
    KindLayer *layer = f.addLayer(1, data);
    // Step 3 of 5 is set before binding, so the combo must pick it up; its fifth item reads t4.
    layer->setCurrentStep(3);
    f.panel.setCurrentVisLayer(layer);
    QCOMPARE(child<QLabel>(f.panel, "dataTitleLabel")->text(), QStringLiteral("Wells"));
    QCOMPARE(f.steps()->count(), 5);
    QCOMPARE(f.steps()->itemText(4), QStringLiteral("t4"));
    QCOMPARE(f.steps()->currentIndex(), 3);
}

// Key presses need a shown, exposed and focused combo; two Down presses from the first step select
// step 2, which the layer takes at once, yet the model must not redraw.
void TestVisualizationWidget::stepChoiceWaitsForApply()
{
    PanelFixture f;
    SteppedData *data = new SteppedData(&f.model, QStringLiteral("Wells"), 4);
    f.model.addDataSet(data);
    KindLayer *layer = f.addLayer(2, data);
    f.panel.setCurrentVisLayer(layer);
    // Reset after binding so only redraws caused by the key presses would count.
    f.model.redraws = 0;

    f.panel.show();
    waitForExposed(&f.panel);
    f.steps()->setFocus();
    QTest::keyClick(f.steps(), Qt::Key_Down);
    QTest::keyClick(f.steps(), Qt::Key_Down);
    QCOMPARE(layer->currentStep(), 2);
    QCOMPARE(f.model.redraws, 0);
}

// Apply with nothing bound, then with a kind 3 layer, must both leave currentLayerConfigUpdated
// unemitted.
void TestVisualizationWidget::failedApplyEmitsNothing()
{
    PanelFixture f;
    QSignalSpy updates(&f.panel, &VisualizationWidget::currentLayerConfigUpdated);
    f.button("applyButton")->click();
    f.panel.setCurrentVisLayer(f.addLayer(3));
    f.button("applyButton")->click();
    QCOMPARE(updates.count(), 0);
}

void TestVisualizationWidget::exportOffered_data()
{
    QTest::addColumn<bool>("exportable");
    QTest::newRow("layer that exports") << true;
    QTest::newRow("layer that does not") << false;
}

void TestVisualizationWidget::exportOffered()
{
    QFETCH(bool, exportable);
    PanelFixture f;
    KindLayer *layer = f.addLayer(2);
    layer->exportable = exportable;
    f.panel.setCurrentVisLayer(layer);
    // The enabled state follows the layer's exportable flag on binding.
    QCOMPARE(f.button("exportButton")->isEnabled(), exportable);
}

// A seeded path must survive a file dialog that ends without a file: nothing is exported and the
// file dialog is the only box shown.
void TestVisualizationWidget::exportCancelKeepsPath()
{
    QSettings().setValue(ExportKey, QStringLiteral("/kept/before.dxf"));
    PanelFixture f;
    KindLayer *layer = f.addLayer(2);
    layer->exportable = true;
    f.panel.setCurrentVisLayer(layer);
    ModalAnswerer answerer;
    f.button("exportButton")->click();
    QCOMPARE(QSettings().value(ExportKey).toString(), QStringLiteral("/kept/before.dxf"));
    QVERIFY(layer->exported.isEmpty());
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("Please specify the DXF file destination."));
}

void TestVisualizationWidget::exportReportsOutcome_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("written") << QString() << "DXF file export has completed."
                             << int(QMessageBox::Information);
    QTest::newRow("refused") << "Failed in writing the DXF file." << "Failed in writing the DXF file."
                             << int(QMessageBox::Critical);
}

// The layer's failure text decides the report: empty gives the completion message with an
// Information icon, otherwise that text with a Critical icon; the path is saved in both cases.
void TestVisualizationWidget::exportReportsOutcome()
{
    QFETCH(QString, failure);
    QFETCH(QString, text);
    QFETCH(int, icon);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.dxf"));
    PanelFixture f;
    KindLayer *layer = f.addLayer(2);
    layer->exportable = true;
    layer->failure = failure;
    f.panel.setCurrentVisLayer(layer);
    // OK answers the result message; setFilePath answers the file dialog.
    ModalAnswerer answerer(QStringLiteral("OK"));
    answerer.setFilePath(path);
    f.button("exportButton")->click();

    QCOMPARE(layer->exported, QStringList{path});
    QCOMPARE(QSettings().value(ExportKey).toString(), path);
    QCOMPARE(answerer.texts(), QStringList{text});
    QCOMPARE(answerer.boxes().last().title, QStringLiteral("KELVA"));
    QCOMPARE(int(answerer.boxes().last().icon), icon);
    // No override cursor may remain once export finishes, whatever the outcome.
    QVERIFY(!QGuiApplication::overrideCursor());
}

// Built without a fixture so the model can be destroyed while the panel lives; destroying it must
// unbind the layer.
void TestVisualizationWidget::closedModelClearsPanel()
{
    VisualizationWidget panel(nullptr);
    auto model = std::make_unique<HostModel>();
    SteppedData *data = new SteppedData(model.get(), QStringLiteral("Wells"), 2);
    model->addDataSet(data);
    auto *layer = new KindLayer(model.get(), data, 2, 1);
    layer->exportable = true;
    model->takeLayer(layer);
    panel.setCurrentVisLayer(layer);

    model.reset();
    QVERIFY(!panel.currentVisLayer());
    QVERIFY(!panel.currentForm());
    QVERIFY(!child<QGroupBox>(panel, "groupBox")->isEnabled());
    QCOMPARE(child<QComboBox>(panel, "stepComboBox")->count(), 0);
    QSignalSpy updates(&panel, &VisualizationWidget::currentLayerConfigUpdated);
    // Apply after the model is gone must emit nothing.
    child<QPushButton>(panel, "applyButton")->click();
    QVERIFY(!child<QPushButton>(panel, "exportButton")->isEnabled());
    QCOMPARE(updates.count(), 0);
}

// All texts, including kindName, are captured before the translator is removed, so the expected
// title uses the same translation as the panel's.
void TestVisualizationWidget::japanese()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    QCoreApplication::installTranslator(&translator);
    PanelFixture f;
    f.panel.setCurrentVisLayer(f.addLayer(1));
    const QString title = f.groupBox()->title();
    const QString exportText = f.button("exportButton")->text();
    const QString applyText = f.button("applyButton")->text();
    const QString kindName = VisualizationLayer::kindName(1);
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(title, QStringLiteral("可視化設定 -- ") + kindName);
    QCOMPARE(exportText, QStringLiteral("エクスポート"));
    QCOMPARE(applyText, QStringLiteral("適用"));
}

KELVA_TEST(TestVisualizationWidget)
#include "tst_visualizationwidget.moc"
