/*
 * Times the path from a freshly built terrain model to its first picture: finalizeModel, then one
 * display-list compile on an offscreen compatibility context, for 1,000,000 triangles in 100
 * layers. Building and destroying the model happen with timing paused, so only the finalize and
 * the first list are measured.
 */
#include "analysismodel.h"
#include "elementlayer.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QtGui/qopengl.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A terrain grid split into layers of horizontal bands; some layers are transparent.
std::unique_ptr<AnalysisModel> terrainModel(int triangles, int layers)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.dxf"), 0, QString());
    // Two triangles per cell; rows round up: 500,000 cells / 1,000 columns = 500 rows, so 501 ×
    // 1,001 nodes.
    const int cells = triangles / 2;
    const int columns = 1000;
    const int rows = (cells + columns - 1) / columns;
    std::vector<double> points;
    points.reserve(3 * size_t(columns + 1) * size_t(rows + 1));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c)
            points.insert(points.end(), {500000.0 + c, 4000000.0 + r, std::sin(c * 0.01) * 20});
    }
    model->setNodes(unsigned(points.size() / 3), points.data(), nullptr, false);

    std::vector<int> faces;
    faces.reserve(4 * size_t(triangles));
    for (int cell = 0; cell < cells; ++cell) {
        const int r = cell / columns;
        const int c = cell % columns;
        // a is a cell's lower-left node and b the node one row above it; the cell splits into (a,
        // a+1, b+1) and (a, b+1, b).
        const int a = r * (columns + 1) + c;
        const int b = a + columns + 1;
        faces.insert(faces.end(), {a, a + 1, b + 1, -1, a, b + 1, b, -1});
    }
    model->setElements(unsigned(triangles), faces.data(), false);

    // 1,000,000 / 100 gives 10,000 triangles per layer.
    const int perLayer = triangles / layers;
    std::vector<int> indices(static_cast<size_t>(perLayer));
    for (int l = 0; l < layers; ++l) {
        // Alpha is 0.5 on layers 0, 10, …, 90, so 10 of the 100 layers are transparent.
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
    QOffscreenSurface surface;
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    surface.setFormat(format);
    surface.create();
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create() || !context.makeCurrent(&surface)) {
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
        // glFinish waits for the GPU, so compilation the driver defers is still counted.
        glFinish();

        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    context.doneCurrent();
}
BENCHMARK(finalizeAndFirstList)
    ->Args({1000000, 100})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
