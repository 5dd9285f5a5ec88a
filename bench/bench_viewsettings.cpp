/*
 * Benchmarks two view-settings paths on a GLWidget. The first is a single axis-scale step over 100
 * small models in a hidden view, where nothing is drawn. The second is applying a ConfigForm with
 * unchanged values on a shown 1,000,000-triangle scene. For the second, the average frame time is
 * measured first and reported together with a goal derived from it, so the apply cost can be
 * weighed against drawing. Models are added to the view and removed again before the benchmark
 * returns.
 */
#include "benchsupport.h"
#include "configform.h"
#include "elementlayer.h"
#include "glwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QtGui/qopengl.h>

#include <memory>
#include <vector>

namespace {

// A unit box model per grid place, nothing drawn: the step's cost is the box walk.
std::vector<std::unique_ptr<AnalysisModel>> boxModels(int count)
{
    std::vector<std::unique_ptr<AnalysisModel>> models;
    for (int i = 0; i < count; ++i) {
        auto model = std::make_unique<AnalysisModel>(QStringLiteral("box%1.dxf").arg(i), 0, QString());
        // Places run 10 to a row, 10 apart. For i = 23 the box spans x 30 .. 35, y 20 .. 25, z 0
        // .. 5.
        const double x = (i % 10) * 10.0;
        const double y = (i / 10) * 10.0;
        model->addNode(1, x, y, 0.0);
        model->addNode(2, x + 5, y + 5, 5.0);
        // Finalized before the view receives it.
        model->finalizeModel();
        models.push_back(std::move(model));
    }
    return models;
}

double frameMs(GLWidget &view)
{
    QElapsedTimer timer;
    timer.start();
    view.updateGL();
    // glFinish needs the view's context current, so the frame counts only once the GPU is done.
    view.makeCurrent();
    glFinish();
    view.doneCurrent();
    // Nanoseconds divided by 1e6 gives milliseconds.
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

// One strip step with 100 open models, without the frame: the view is hidden,
// so its repaint draws nothing.
static void stripStepBesidesFrame(benchmark::State &state)
{
    GLWidget view(nullptr, nullptr);
    auto models = boxModels(100);
    for (auto &model : models)
        view.addModel(model.get());
    int position = 0;
    for (auto _ : state) {
        // The position cycles 0 .. 199, so the scale on axis 2 steps through 0.1 .. 20.0 and keeps
        // changing.
        position = (position + 1) % 200;
        view.setAxisScale(2, (position + 1) / 10.0);
    }
    // The models vector was declared after the view and is destroyed before it, so the view must
    // let go of them first.
    view.removeAllModels();
}
BENCHMARK(stripStepBesidesFrame)->Unit(benchmark::kMicrosecond);

// Apply with unchanged values on a 1,000,000-triangle scene, beside one frame of it.
static void applyUnchanged(benchmark::State &state)
{
    GLWidget view(nullptr, nullptr);
    view.resize(1280, 900);
    // Shown, unlike the hidden view above, so frames really draw the scene.
    view.show();
    // Integer heights cycle 0 .. 6.
    const auto height = [](double c, double r) { return (int(c) + int(r)) % 7; };
    auto model = gridModel(QStringLiteral("bench.dxf"), 0, 1000, 500000, height);
    model->createElementLayer(1, QStringLiteral("all"), nullptr);
    // Indices 0 .. 999999 put every triangle into element layer 1.
    std::vector<int> indices(1000000);
    std::iota(indices.begin(), indices.end(), 0);
    model->elementLayer(1)->setElements(2, indices.data(), unsigned(indices.size()));
    model->finalizeModel();
    view.addModel(model.get());
    // The first frame is thrown away; the next five are averaged.
    frameMs(view);
    double frames = 0;
    for (int i = 0; i < 5; ++i)
        frames += frameMs(view);
    const double frame = frames / 5;

    ConfigForm form(&view, nullptr);
    for (auto _ : state) {
        form.applySettings();
        view.makeCurrent();
        glFinish();
        view.doneCurrent();
    }
    state.counters["frame_ms"] = frame;
    // The goal is three frames plus 1 ms. A 20 ms frame gives 61 ms.
    state.counters["goal_ms"] = 3 * frame + 1;
    view.removeAllModels();
}
// With no Iterations set, the library picks the count.
BENCHMARK(applyUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
