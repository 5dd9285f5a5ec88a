/*
 * Measures the per-layer finalize pass and the full finalizeModel on 2,000 layers of 1,000
 * triangles that share no nodes. It reports wall time and extra peak resident memory read from
 * Linux /proc files. Each model is built while timing is paused. resetPeak runs just before the
 * baseline reading, so the later VmHWM reflects only the timed pass.
 */
#include "analysismodel.h"
#include "elementlayer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include <memory>
#include <vector>

namespace {

// Resident and peak resident memory of this process in kB, from /proc/self/status.
long statusKb(const char *key)
{
    // Returns -1 when the file can't be opened or no line starts with the key.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix(key);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Lowers the recorded peak to the present resident size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // If the file can't be opened nothing is written and the peak stays where it was.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Every triangle has three nodes of its own, so the layers never share a node.
void buildModel(AnalysisModel &model, int layers, int trianglesPerLayer)
{
    // Counts are computed in size_t: 2,000 × 1,000 = 2,000,000 triangles need 6,000,000 nodes and
    // 18,000,000 doubles.
    const size_t triangles = size_t(layers) * size_t(trianglesPerLayer);
    std::vector<double> points(9 * triangles);
    for (size_t t = 0; t < triangles; ++t) {
        // x cycles through 0..2999 and y rises by one every 3,000 triangles.
        const double x = double(t % 3000);
        const double y = double(t / 3000);
        const double z = double(t % 17);
        const double corners[9] = {x, y, z, x + 1, y, z, x, y + 1, z + 1};
        std::copy_n(corners, 9, points.data() + 9 * t);
    }
    model.setNodes(unsigned(3 * triangles), points.data(), nullptr, false);
    // Assigning an empty vector frees the local coordinate buffer before the face array is
    // allocated.
    points = std::vector<double>();

    std::vector<int> faces(4 * triangles);
    for (size_t t = 0; t < triangles; ++t) {
        // Indices are zero-based: triangle t uses nodes 3t, 3t + 1 and 3t + 2, followed by -1.
        const int first = int(3 * t);
        const int face[4] = {first, first + 1, first + 2, -1};
        std::copy_n(face, 4, faces.data() + 4 * t);
    }
    model.setElements(unsigned(triangles), faces.data(), false);
    faces = std::vector<int>();

    // One index buffer is reused for every layer.
    std::vector<int> indices(static_cast<size_t>(trianglesPerLayer));
    for (int l = 0; l < layers; ++l) {
        ElementLayer *layer =
            model.createElementLayer(l + 1, QStringLiteral("layer %1").arg(l), nullptr);
        for (int i = 0; i < trianglesPerLayer; ++i)
            indices[size_t(i)] = l * trianglesPerLayer + i;
        layer->setElements(2, indices.data(), unsigned(trianglesPerLayer));
    }
}

} // namespace

// Each layer's finalize pass, as the model runs it after reading.
static void finalizeLayers(benchmark::State &state)
{
    const int layers = int(state.range(0));
    const int trianglesPerLayer = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.dxf"), 0, QString());
        buildModel(*model, layers, trianglesPerLayer);
        // The peak is lowered immediately before the baseline, so model building doesn't count
        // toward extra_peak_MB.
        resetPeak();
        const long before = statusKb("VmRSS:");
        state.ResumeTiming();

        // Each layer number from elementLayers is looked up and finalized against the model's info
        // file.
        for (int number : model->elementLayers())
            model->elementLayer(number)->finalize(model->modelInfoFile());

        state.PauseTiming();
        state.counters["nodes"] = double(model->nodeCount());
        // Both values are in kB, so the difference divided by 1024 gives MB.
        state.counters["extra_peak_MB"] = double(statusKb("VmHWM:") - before) / 1024.0;
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(finalizeLayers)
    ->Args({2000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The registration road: the offset shift of every node, then the same layer passes.
static void finalizeModel(benchmark::State &state)
{
    const int layers = int(state.range(0));
    const int trianglesPerLayer = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.dxf"), 0, QString());
        buildModel(*model, layers, trianglesPerLayer);
        // With offset enabled, finalizeModel also applies the offset shift to every node.
        model->setOffsetEnabled(true);
        resetPeak();
        const long before = statusKb("VmRSS:");
        state.ResumeTiming();

        model->finalizeModel();

        state.PauseTiming();
        state.counters["extra_peak_MB"] = double(statusKb("VmHWM:") - before) / 1024.0;
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(finalizeModel)
    ->Args({2000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK_MAIN();
