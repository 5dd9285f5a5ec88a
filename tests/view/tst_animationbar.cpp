/*
 * Tests the animation bar against a stub layer whose step count and starting step are given, and
 * which counts every setTimeStep and update call the bar makes. Bar pairs a model with the widget
 * and finds the slider, label and buttons by object name. It runs single timer steps by invoking
 * proceedToNext through the meta-object system. The tests cover the designed layout, wrap-around
 * and jumps, the calls one step costs, and clamping when a new layer has fewer steps. They also
 * check that play stops when the layer changes, and that the bar disables itself for no layer, a
 * layer without steps, or a deleted layer.
 */
#include "analysismodel.h"
#include "animationcontrolwidget.h"
#include "testregistry.h"
#include "visualizationlayer.h"
#include "waituntil.h"

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// A layer of count steps named "step N" that records what the bar asks of it.
class StepLayer : public VisualizationLayer
{
public:
    // count is the number of steps; step is what getTimeStep reports until the bar sets another.
    StepLayer(AnalysisModel *model, int count, int step)
        : VisualizationLayer(model, nullptr, 0, 1), m_count(count), m_step(step)
    {
    }
    int colorField() const override { return -1; }
    void readSettings(const QStringList &) override {}
    void writeSettings(QStringList &) override {}
    // A count of 0 makes a layer without a time series, which noTimeSeriesDisables expects the bar
    // to treat like no layer at all.
    bool hasTimeSeries() const override { return m_count > 0; }
    int timeStepCount() const override { return m_count; }
    QString timeStepName(int step) const override { return QStringLiteral("step %1").arg(step); }
    void setTimeStep(int step) override
    {
        m_step = step;
        // Counts every call, including calls that set the step already held, so the tests can see
        // repeated sets.
        ++sets;
    }
    int getTimeStep() const override { return m_step; }
    void update() override { ++updates; }

    // Tests call this after setLayer so that the counts cover only what follows.
    void resetCounts() { sets = updates = 0; }
    int sets = 0;
    int updates = 0;

private:
    int m_count;
    int m_step;
};

struct Bar
{
    Bar() : model(QStringLiteral("steps.inp"), 5, QString()), widget(nullptr) {}

    QSlider *slider() const { return widget.findChild<QSlider *>(QStringLiteral("horizontalSlider")); }
    QString label() const { return widget.findChild<QLabel *>(QStringLiteral("stepLabel"))->text(); }
    void click(const char *name) { widget.findChild<QToolButton *>(QLatin1String(name))->click(); }
    std::unique_ptr<StepLayer> layer(int count, int step)
    {
        return std::make_unique<StepLayer>(&model, count, step);
    }
    // One timer step, as the play timer runs it.
    void proceed() { QMetaObject::invokeMethod(&widget, "proceedToNext"); }

    // Declared before widget, so the model is built first and destroyed after the widget.
    AnalysisModel model;
    AnimationControlWidget widget;
};

} // namespace

class TestAnimationBar : public QObject
{
    Q_OBJECT

private slots:
    void builtAsDesigned();
    void stepsWrapAndJump();
    void eachStepUpdatesOnce();
    void oneStepNeverUpdates();
    void newLayerPullsTheSliderBack();
    void setLayerStopsPlaying();
    void noTimeSeriesDisables();
    void deletedLayerStopsTheBar();
};

void TestAnimationBar::builtAsDesigned()
{
    Bar bar;
    QCOMPARE(bar.widget.size(), QSize(875, 50));
    QCOMPARE(bar.widget.minimumHeight(), 50);
    QCOMPARE(bar.widget.maximumHeight(), 52);
    QCOMPARE(bar.label(), QStringLiteral("-----"));
    const auto *label = bar.widget.findChild<QLabel *>(QStringLiteral("stepLabel"));
    QVERIFY(label->minimumWidth() >= 200);
    QCOMPARE(label->font().pointSize(), 10);
    QCOMPARE(label->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::black));
    for (const char *name : {"configButton", "toFirstButton", "playButton", "toLastButton"}) {
        const auto *button = bar.widget.findChild<QToolButton *>(QLatin1String(name));
        QVERIFY(button->autoRaise());
        QCOMPARE(button->iconSize(), QSize(32, 32));
        QVERIFY(button->minimumWidth() >= 42 && button->minimumHeight() >= 42);
        QVERIFY(!button->icon().isNull());
    }
    // Once a layer is set the bar becomes enabled, but the config button stays disabled.
    auto layer = bar.layer(3, 0);
    bar.widget.setLayer(layer.get());
    QVERIFY(bar.widget.isEnabled());
    QVERIFY(!bar.widget.findChild<QToolButton *>(QStringLiteral("configButton"))->isEnabled());
}

void TestAnimationBar::stepsWrapAndJump()
{
    Bar bar;
    auto layer = bar.layer(5, 4);
    bar.widget.setLayer(layer.get());
    QCOMPARE(bar.slider()->maximum(), 4);
    QCOMPARE(bar.label(), QStringLiteral("step 4"));
    // From the last of five steps, one timer step wraps to step 0 and moves the slider and label
    // with it.
    bar.proceed();
    QCOMPARE(layer->getTimeStep(), 0);
    QCOMPARE(bar.slider()->value(), 0);
    QCOMPARE(bar.label(), QStringLiteral("step 0"));
    bar.click("toLastButton");
    QCOMPARE(layer->getTimeStep(), 4);
    bar.click("toFirstButton");
    QCOMPARE(layer->getTimeStep(), 0);
    // Moving the slider alone sets the layer's step and relabels the bar.
    bar.slider()->setValue(2);
    QCOMPARE(layer->getTimeStep(), 2);
    QCOMPARE(bar.label(), QStringLiteral("step 2"));
}

// A step sets the step twice (slider slot, then the step itself) and updates once.
void TestAnimationBar::eachStepUpdatesOnce()
{
    Bar bar;
    auto layer = bar.layer(10, 0);
    bar.widget.setLayer(layer.get());
    layer->resetCounts();
    for (int i = 0; i < 12; ++i)
        bar.proceed();
    // Twelve steps from 0 over ten steps wrap once: (0 + 12) mod 10 = 2.
    QCOMPARE(layer->getTimeStep(), 2);
    QCOMPARE(layer->updates, 12);
    QCOMPARE(layer->sets, 24);
}

void TestAnimationBar::oneStepNeverUpdates()
{
    Bar bar;
    auto layer = bar.layer(1, 0);
    bar.widget.setLayer(layer.get());
    // A single step gives the slider the range 0..0.
    QCOMPARE(bar.slider()->maximum(), 0);
    layer->resetCounts();
    bar.click("playButton");
    QVERIFY(bar.widget.isPlaying());
    // Each play tick still sets the step, so three sets show that the timer ran, yet the one-step
    // layer is never updated.
    waitUntil([&] { return layer->sets >= 3; });
    QCOMPARE(layer->updates, 0);
    QCOMPARE(layer->getTimeStep(), 0);
    bar.click("playButton");
    QVERIFY(!bar.widget.isPlaying());
}

void TestAnimationBar::newLayerPullsTheSliderBack()
{
    Bar bar;
    auto ten = bar.layer(10, 8);
    bar.widget.setLayer(ten.get());
    QCOMPARE(bar.slider()->value(), 8);
    auto five = bar.layer(5, 1);
    bar.widget.setLayer(five.get());
    // The slider held 8, beyond the new maximum of 4, so it is pulled to 4. The new layer is set
    // to that step instead of its own step 1, while the old layer keeps 8.
    QCOMPARE(bar.slider()->value(), 4);
    QCOMPARE(five->getTimeStep(), 4);
    QVERIFY(five->updates >= 1);
    QCOMPARE(bar.label(), QStringLiteral("step 4"));
    QCOMPARE(ten->getTimeStep(), 8);
}

void TestAnimationBar::setLayerStopsPlaying()
{
    Bar bar;
    auto first = bar.layer(5, 0);
    auto second = bar.layer(3, 2);
    bar.widget.setLayer(first.get());
    bar.click("playButton");
    QVERIFY(bar.widget.isPlaying());
    bar.widget.setLayer(second.get());
    QVERIFY(!bar.widget.isPlaying());
    QCOMPARE(bar.label(), QStringLiteral("step 2"));
    // No set reaches the first layer during the wait after the switch, which shows that its timer
    // stopped.
    const int stepped = first->sets;
    QTest::qWait(120);
    QCOMPARE(first->sets, stepped);
    bar.click("playButton");
    QVERIFY(bar.widget.isPlaying());
}

void TestAnimationBar::noTimeSeriesDisables()
{
    Bar bar;
    auto layer = bar.layer(4, 0);
    auto still = bar.layer(0, 0);
    // Each pass first plays a layer with steps, then switches to one without a time series or to
    // null; both must stop, disable and clear the bar.
    for (ElementLayer *next : {static_cast<ElementLayer *>(still.get()), static_cast<ElementLayer *>(nullptr)}) {
        bar.widget.setLayer(layer.get());
        bar.click("playButton");
        bar.widget.setLayer(next);
        QVERIFY(!bar.widget.isPlaying());
        QVERIFY(!bar.widget.isEnabled());
        QVERIFY(!bar.widget.layer());
    }
}

// A layer deleted while playing: the bar stops without touching it again.
void TestAnimationBar::deletedLayerStopsTheBar()
{
    Bar bar;
    auto layer = bar.layer(5, 0);
    bar.widget.setLayer(layer.get());
    bar.click("playButton");
    // Destroying the layer alone, while the bar is playing, must stop, disable and reset the bar.
    layer.reset();
    QVERIFY(!bar.widget.isPlaying());
    QVERIFY(!bar.widget.isEnabled());
    QCOMPARE(bar.label(), QStringLiteral("-----"));
    // The wait lets any pending tick run and the click asks for a jump, both with the layer gone.
    QTest::qWait(120);
    bar.click("toLastButton");
}

KELVA_TEST(TestAnimationBar)
#include "tst_animationbar.moc"
