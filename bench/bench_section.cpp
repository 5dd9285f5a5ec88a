#include "analysismodel.h"
#include "benchsupport.h"
#include "crosssectionsweepdialog.h"
#include "dividingline.h"
#include "elementgroup1d.h"
#include "elementlayer.h"
#include "mainwindow.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QList>
#include <QPointF>

#include <random>
#include <vector>

// Line elements taken into one group, one at a time, as importers do.
static void addElementsToGroup(benchmark::State &state)
{
    const int count = int(state.range(0));
    AnalysisModel model(QStringLiteral("bench.inp"), 5, QString());
    for (int i = 0; i < 16; ++i)
        model.addNode(i + 1, i, i % 3, i % 5);
    for (auto _ : state) {
        ElementGroup1D group(&model, 1);
        int nodes[2];
        for (int e = 0; e < count; ++e) {
            nodes[0] = e & 15;
            nodes[1] = (e + 1) & 15;
            group.addElement(e, 102, nodes);
        }
        benchmark::DoNotOptimize(group.elementIndices());
    }
}
BENCHMARK(addElementsToGroup)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Inside tests of points spread over the model against a 20-point zigzag line.
static void containsAgainstZigzag(benchmark::State &state)
{
    const int count = int(state.range(0));
    const BoundingBox modelBox(0, 0, -50, 1000, 1000, 50);
    DividingLine line(modelBox);
    QList<QPointF> points;
    for (int i = 0; i < 20; ++i)
        points << QPointF(25.0 + 50.0 * i, i % 2 == 0 ? 300.0 : 700.0);
    line.setPoints(points);

    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-100.0, 1100.0);
    std::vector<double> xy(2 * size_t(count));
    for (double &value : xy)
        value = coordinate(random);

    for (auto _ : state) {
        int inside = 0;
        for (size_t i = 0; i < xy.size(); i += 2)
            inside += line.contains(xy[i], xy[i + 1]) ? 1 : 0;
        benchmark::DoNotOptimize(inside);
        state.counters["inside"] = inside;
    }
}
BENCHMARK(containsAgainstZigzag)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

namespace {

// A gently rolling grid of 1000 x 1000 cells, two triangles each, in one layer.
AnalysisModel *sweepTerrain()
{
    const int cells = 1000 * 1000;
    const auto height = [](int c, int r) { return 0.01 * ((c * 7 + r * 3) % 50); };
    auto model = gridModel(QStringLiteral("bench.dxf"), 0, 1000, cells, height);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    ElementLayer *layer = model->createElementLayer(1, QStringLiteral("terrain"), grey);
    std::vector<int> indices(2 * size_t(cells));
    std::iota(indices.begin(), indices.end(), 0);
    layer->setElements(2, indices.data(), unsigned(indices.size()));
    return model.release();
}

// A hidden window whose sliding dialog cuts the terrain across x at its middle;
// the hidden view paints nothing, so a step is the dialog's work alone.
struct SweepScene
{
    SweepScene()
    {
        window.closeSplash();
        window.registerModel(sweepTerrain(), nullptr, QIcon());
        window.crossSectionSweep();
        dialog = window.crossSectionSweepDialog();
        dialog->findChild<QAbstractButton *>(QStringLiteral("xDirButton"))->click();
        dialog->findChild<QAbstractButton *>(QStringLiteral("startCsButton"))->click();
    }

    AnalysisModel *model() const { return window.models().first(); }

    MainWindow window;
    CrossSectionSweepDialog *dialog = nullptr;
};

} // namespace

// One slider step of the sliding section: every model re-cut once.
static void sweepStep(benchmark::State &state)
{
    SweepScene scene;
    if (!scene.model()->isDivided()) {
        state.SkipWithError("the sweep did not cut");
        return;
    }
    const double start = scene.dialog->initialPosition();
    int step = 0;
    for (auto _ : state)
        scene.dialog->setSweepPosition(start + ((step++ % 2) == 0 ? 0.3 : -0.3));
}
BENCHMARK(sweepStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

// The cut alone that a step makes: the model's own move of its section.
static void moveCuttingPlaneAlone(benchmark::State &state)
{
    SweepScene scene;
    int step = 0;
    for (auto _ : state)
        scene.model()->moveCuttingPlane((step++ % 2) == 0 ? -0.3 : 0.3);
}
BENCHMARK(moveCuttingPlaneAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
