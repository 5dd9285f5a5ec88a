/*
 * Measures what it costs to step an animation over a shown GL view that holds a flat
 * 1,000,000-triangle model with a 100-step time-series layer. StepModel counts the display lists
 * it compiles and StepLayer counts its updates. The benchmarks can therefore report how many of
 * each a single step causes. animationStep drives the control bar's proceedToNext slot one step at
 * a time. listRebuildAndFrame times the bare minimum, a model update and a frame. playOneSecond
 * presses play and lets the event loop run for a second. Every timed pass ends with
 * AnimationScene::finish, so GPU work is counted as well.
 */
#include "animationcontrolwidget.h"
#include "benchsupport.h"
#include "elementlayer.h"
#include "glwidget.h"
#include "visualizationlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>
#include <QtGui/qopengl.h>

#include <memory>
#include <vector>

namespace {

// A model that counts the display lists it compiles and takes layers built here.
class StepModel : public AnalysisModel
{
public:
    using AnalysisModel::AnalysisModel;
    void createDisplayList(GLWidget *view) override
    {
        ++builds;
        AnalysisModel::createDisplayList(view);
    }
    // Forwards to enterLayer so the scene can hand the model a layer it built itself.
    void takeLayer(ElementLayer *layer) { enterLayer(layer); }
    int builds = 0;
};

// A time series of 100 steps whose update drops its model's display list.
class StepLayer : public VisualizationLayer
{
public:
    explicit StepLayer(AnalysisModel *model) : VisualizationLayer(model, nullptr, 0, 2) {}
    int colorField() const override { return -1; }
    void readSettings(const QStringList &) override {}
    void writeSettings(QStringList &) override {}
    bool hasTimeSeries() const override { return true; }
    int timeStepCount() const override { return 100; }
    QString timeStepName(int step) const override { return QString::number(step); }
    void setTimeStep(int step) override { m_step = step; }
    int getTimeStep() const override { return m_step; }
    void update() override
    {
        // Counted before the base work so that updatesPerStep can be set against buildsPerStep.
        ++updates;
        VisualizationLayer::update();
    }
    int updates = 0;

private:
    int m_step = 0;
};

// A shown view of a flat 1,000,000-triangle model and its time-series layer.
struct AnimationScene
{
    AnimationScene() : view(nullptr, nullptr), bar(nullptr)
    {
        const int triangles = 1000000;
        const auto flat = [](double, double) { return 0.0; };
        // The count argument is half the triangle count, 500,000.
        model = gridModel<decltype(flat), StepModel>(QStringLiteral("bench.dxf"), 0, 1000, triangles / 2, flat);
        const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        ElementLayer *terrain = model->createElementLayer(1, QStringLiteral("terrain"), grey);
        // Element indices 0 to 999,999, one for each triangle, all placed in the single terrain
        // layer.
        std::vector<int> indices(static_cast<size_t>(triangles));
        for (int i = 0; i < triangles; ++i)
            indices[size_t(i)] = i;
        terrain->setElements(2, indices.data(), unsigned(triangles));
        model->finalizeModel();
        layer = new StepLayer(model.get());
        model->takeLayer(layer);

        // The view is shown and given the model, then drawn and finished here. That way the first
        // display list is compiled during construction rather than in the first timed iteration.
        view.resize(1280, 900);
        view.show();
        view.addModel(model.get());
        view.updateGL();
        bar.setLayer(layer);
        finish();
    }
    // The destructor body runs before any member is destroyed, so the model is removed from the
    // view while both still exist.
    ~AnimationScene() { view.removeModel(model.get(), false); }

    // glFinish blocks until every queued GL command has completed, which makes the timings include
    // the GPU's work and not just the submission.
    void finish()
    {
        view.makeCurrent();
        glFinish();
        view.doneCurrent();
    }

    // Members are destroyed in reverse order: bar, then view, then model. The model therefore
    // outlives both the view and the bar that refer to it.
    std::unique_ptr<StepModel> model;
    StepLayer *layer = nullptr;
    GLWidget view;
    AnimationControlWidget bar;
};

} // namespace

// One step of the bar: one layer update, one list rebuild and one frame.
static void animationStep(benchmark::State &state)
{
    AnimationScene scene;
    // Counts taken after construction keep the scene's own first build and update out of the
    // per-step averages.
    const int buildsBefore = scene.model->builds;
    const int updatesBefore = scene.layer->updates;
    for (auto _ : state) {
        // Invoked through its name on an object in this thread, so the slot runs before the call
        // returns.
        QMetaObject::invokeMethod(&scene.bar, "proceedToNext");
        scene.finish();
    }
    const double steps = double(state.iterations());
    // Per-step averages: 100 iterations that cause 100 updates give updatesPerStep = 1.0.
    state.counters["updatesPerStep"] = (scene.layer->updates - updatesBefore) / steps;
    state.counters["buildsPerStep"] = (scene.model->builds - buildsBefore) / steps;
}
BENCHMARK(animationStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

// What a step costs at the least: the model's list dropped, rebuilt and drawn once.
static void listRebuildAndFrame(benchmark::State &state)
{
    AnimationScene scene;
    for (auto _ : state) {
        scene.model->updateGL();
        scene.finish();
    }
}
BENCHMARK(listRebuildAndFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

// One second of playing through the event loop; the 50 ms timer allows 20 steps.
static void playOneSecond(benchmark::State &state)
{
    AnimationScene scene;
    for (auto _ : state) {
        const int before = scene.layer->updates;
        // Found by object name. The first click starts playing and the second one stops it.
        auto *play = scene.bar.findChild<QToolButton *>(QStringLiteral("playButton"));
        play->click();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        play->click();
        // The number of layer updates the timer caused during the second.
        state.counters["stepsInOneSecond"] = scene.layer->updates - before;
    }
}
BENCHMARK(playOneSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
