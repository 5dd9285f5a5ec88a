/*
 * Tests the window commands that find a model by file name, pick a current layer, keep the
 * animation bar in step with that layer, and show or hide the view toolbar. Each test builds its
 * own MainWindow and opens models through PanelFixture or openWithSeries. The series layer reports
 * a time series, which is what lets the animation bar appear. Lookups match the file name without
 * regard to case, and a lookup that finds nothing leaves the current selection as it was.
 */
#include "animationcontrolwidget.h"
#include "elementlayer.h"
#include "mainwindow.h"
#include "modeltreewidget.h"
#include "panelfixture.h"
#include "testregistry.h"
#include "visibilitywidget.h"
#include "waituntil.h"

#include <QTest>
#include <QToolBar>

namespace {

// A layer of count time steps; the bar only asks for steps and updates.
class SeriesLayer : public VisualizationLayer
{
public:
    // The name is set after construction so that findLayer can locate the layer as "series".
    SeriesLayer(AnalysisModel *model, int propertyNumber, const QString &name)
        : VisualizationLayer(model, nullptr, 0, propertyNumber)
    {
        setName(name);
    }
    int colorField() const override { return -1; }
    void readSettings(const QStringList &) override {}
    void writeSettings(QStringList &) override {}
    // Reporting a time series is what makes the window show the animation bar for this layer;
    // timeStepName labels the three steps "0", "1" and "2".
    bool hasTimeSeries() const override { return true; }
    int timeStepCount() const override { return 3; }
    QString timeStepName(int step) const override { return QString::number(step); }
    int getTimeStep() const override { return 0; }
};

// A model of plain layers "a" and "b" and the time-series layer "series".
AnalysisModel *openWithSeries(MainWindow &window, const QString &path)
{
    auto *model = new CountingModel(path);
    PanelFixture::addLayers(model, {QStringLiteral("a"), QStringLiteral("b")});
    model->takeLayer(new SeriesLayer(model, 3, QStringLiteral("series")));
    window.registerModel(model, nullptr, QIcon());
    return model;
}

} // namespace

class TestWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void findModelIgnoresCase();
    void setCurrentLayerByNames();
    void animationBarFollowsTheCurrentLayer();
    void viewToolBar();
};

void TestWindowCommands::findModelIgnoresCase()
{
    MainWindow window;
    // With no model open, the lookup finds nothing.
    QVERIFY(!window.findModel(QStringLiteral("road.dxf")));
    PanelFixture::openInWindow(window, QStringLiteral("/data/first.dxf"));
    AnalysisModel *road = PanelFixture::openInWindow(window, QStringLiteral("/data/Road.DXF"));
    // The match ignores case and the directory, so "road.dxf" finds "/data/Road.DXF" and not the
    // model opened first.
    QCOMPARE(window.findModel(QStringLiteral("road.dxf")), road);
    // Only the whole file name, extension included, matches.
    QVERIFY(!window.findModel(QStringLiteral("road")));
}

void TestWindowCommands::setCurrentLayerByNames()
{
    MainWindow window;
    AnalysisModel *road = PanelFixture::openInWindow(window, QStringLiteral("/data/road.dxf"));
    // Selecting a layer by names ignores case in the model part too, and leaves no model selected
    // on the tree.
    window.setCurrentLayer(QStringLiteral("ROAD.dxf"), QStringLiteral("b"));
    QCOMPARE(window.getCurrentLayer(), road->findLayer(QStringLiteral("b")));
    QVERIFY(!window.getCurrentModelOnTree());
    // An unknown layer name or an unknown model name leaves the current layer unchanged.
    window.setCurrentLayer(QStringLiteral("road.dxf"), QStringLiteral("missing"));
    window.setCurrentLayer(QStringLiteral("other.dxf"), QStringLiteral("a"));
    QCOMPARE(window.getCurrentLayer(), road->findLayer(QStringLiteral("b")));

    // Selecting the model's own top-level row makes the model current and clears the current
    // layer.
    window.visibilityWidget()->modelTree()->setCurrentItem(window.visibilityWidget()->modelTree()->topLevelItem(0));
    QCOMPARE(window.getCurrentModelOnTree(), road);
    QVERIFY(!window.getCurrentLayer());
}

void TestWindowCommands::animationBarFollowsTheCurrentLayer()
{
    MainWindow window;
    AnalysisModel *model = openWithSeries(window, QStringLiteral("/data/steps.inp"));
    AnimationControlWidget *bar = window.animationControlWidget();
    // With no layer current, the bar stays hidden.
    QVERIFY(bar->isHidden());

    window.setCurrentLayer(QStringLiteral("steps.inp"), QStringLiteral("series"));
    QVERIFY(!bar->isHidden());
    QCOMPARE(static_cast<ElementLayer *>(bar->layer()), model->findLayer(QStringLiteral("series")));
    // A layer without a time series hides the bar again.
    window.setCurrentLayer(QStringLiteral("steps.inp"), QStringLiteral("a"));
    QVERIFY(bar->isHidden());

    // Applied settings of the current layer bring the bar back only for a time series.
    window.currentLayerConfigUpdated();
    QVERIFY(bar->isHidden());
    window.setCurrentLayer(QStringLiteral("steps.inp"), QStringLiteral("series"));
    // With the series still current on the tree, a null change hides the bar. The following update
    // re-reads the current layer and shows the bar again.
    window.currentLayerChanged(nullptr);
    QVERIFY(bar->isHidden());
    window.currentLayerConfigUpdated();
    QVERIFY(!bar->isHidden());

    // Without a current layer the bar stays as it is.
    window.visibilityWidget()->modelTree()->setCurrentItem(nullptr);
    QVERIFY(!window.getCurrentLayer());
    // Here the layer is passed directly while the tree has none current.
    window.currentLayerChanged(model->findLayer(QStringLiteral("series")));
    QVERIFY(!bar->isHidden());
    window.currentLayerConfigUpdated();
    QVERIFY(!bar->isHidden());

    // Closing the model deletes the layer under the bar.
    window.closeData(model, false);
    // After the model closes, the bar drops its layer and is disabled rather than hidden.
    QVERIFY(!bar->layer());
    QVERIFY(!bar->isEnabled());
}

void TestWindowCommands::viewToolBar()
{
    MainWindow window;
    // The splash is closed and the window exposed, so the toolbar's visibility reflects real
    // layout.
    window.closeSplash();
    window.show();
    waitForExposed(&window);
    QVERIFY(window.isViewToolVisible());
    window.hideViewTool();
    QVERIFY(!window.isViewToolVisible());
    window.showViewTool();
    QVERIFY(window.isViewToolVisible());
    // The check goes by the toolbar's actual size, so a zero width counts as hidden even though
    // hideViewTool was never called.
    window.viewToolBar()->setMaximumWidth(0);
    QVERIFY(!window.isViewToolVisible());
}

KELVA_TEST(TestWindowCommands)
#include "tst_windowcommands.moc"
