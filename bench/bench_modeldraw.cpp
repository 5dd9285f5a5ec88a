#include "benchsupport.h"
#include "elementlayer.h"

#include <QGuiApplication>
#include <QtGui/qopengl.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A terrain grid split into layers of horizontal bands; some layers are transparent.
std::unique_ptr<AnalysisModel> terrainModel(int triangles, int layers)
{
    const auto height = [](double c, double) { return std::sin(c * 0.01) * 20; };
    auto model = gridModel(QStringLiteral("bench.dxf"), 0, 1000, triangles / 2, height, 500000.0,
                           4000000.0);

    const int perLayer = triangles / layers;
    std::vector<int> indices(static_cast<size_t>(perLayer));
    for (int l = 0; l < layers; ++l) {
        const float rgba[4] = {1.0f, 0.5f, 0.25f, l % 10 == 0 ? 0.5f : 1.0f};
        ElementLayer *layer =
            model->createElementLayer(l + 1, QStringLiteral("band %1").arg(l), rgba);
        for (int i = 0; i < perLayer; ++i)
            indices[size_t(i)] = l * perLayer + i;
        layer->setElements(2, indices.data(), unsigned(perLayer));
    }
    return model;
}

} // namespace

// Registration to first picture: finalize, then compile the display list once.
static void finalizeAndFirstList(benchmark::State &state)
{
    const BenchGlContext context;
    if (!context.isCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const int triangles = int(state.range(0));
    const int layers = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AnalysisModel> model = terrainModel(triangles, layers);
        model->setOffsetEnabled(true);
        state.ResumeTiming();

        model->finalizeModel();
        model->createDisplayList(nullptr);
        glFinish();

        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(finalizeAndFirstList)
    ->Args({1000000, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
