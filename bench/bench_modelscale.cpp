// The model core at volume scale: node numbering, and adding and finalizing
// quadrilaterals and solids, with the bytes the model keeps and the peak it needs.
#include "benchsupport.h"
#include "elementlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Ten million nodes for both numbering benchmarks.
const unsigned int ManyNodes = 10000000;

double seconds(const QElapsedTimer &timer)
{
    // Nanoseconds converted to seconds.
    return double(timer.nsecsElapsed()) / 1e9;
}

std::vector<double> nodeLine(unsigned int count)
{
    std::vector<double> points(3 * size_t(count));
    for (size_t i = 0; i < count; ++i) {
        // x cycles 0..4095, y rises every 4,096 nodes, and z = 0.001 × (i % 977) stays below
        // 0.977.
        points[3 * i] = double(i % 4096);
        points[3 * i + 1] = double(i / 4096);
        points[3 * i + 2] = 0.001 * double(i % 977);
    }
    return points;
}

// Bytes the model holds over the heap of before, per item.
void reportKept(benchmark::State &state, const char *name, size_t heapBefore, double items)
{
    // Heap growth since heapBefore, divided by items; e.g. 400,000,000 bytes over 10,000,000 nodes
    // gives 40 B per node.
    state.counters[name] = double(heapBytesInUse() - heapBefore) / items;
}

void nodesNumberedInOrder(benchmark::State &state)
{
    // Argument 0 runs without colours; argument 1 adds three floats per node.
    const bool colored = state.range(0) != 0;
    const std::vector<double> points = nodeLine(ManyNodes);
    // An empty vector when uncoloured, and nullptr is then passed instead of its data.
    const std::vector<float> colors(colored ? 3 * size_t(ManyNodes) : 0, 0.5f);
    for (auto _ : state) {
        const size_t before = heapBytesInUse();
        AnalysisModel model(QStringLiteral("bench.txt"), 1, QString());
        model.setNodes(ManyNodes, points.data(), colored ? colors.data() : nullptr, false);
        state.PauseTiming();
        reportKept(state, "B_per_node", before, ManyNodes);
        // Nodes set in one block are numbered in order, so number N must sit at index N − 1; the
        // last node is checked.
        if (model.nodeIndex(int(ManyNodes)) != int(ManyNodes) - 1)
            state.SkipWithError("wrong node look-up");
        state.ResumeTiming();
    }
}
BENCHMARK(nodesNumberedInOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void nodesNumberedAtRandom(benchmark::State &state)
{
    std::vector<int> numbers(ManyNodes);
    // Numbers 11, 14, 17, … are distinct and sparse. The fixed seed shuffles them into the same
    // order on every run.
    for (unsigned int i = 0; i < ManyNodes; ++i)
        numbers[i] = int(3 * i + 11);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(20261213));
    for (auto _ : state) {
        const size_t before = heapBytesInUse();
        AnalysisModel model(QStringLiteral("bench.txt"), 1, QString());
        for (unsigned int i = 0; i < ManyNodes; ++i)
            model.addNode(numbers[i], double(i % 4096), double(i / 4096), 0.0);
        state.PauseTiming();
        reportKept(state, "B_per_node", before, ManyNodes);
        // numbers[12345] was the 12,346th node added, so its index must be 12345.
        if (model.nodeIndex(numbers[12345]) != 12345)
            state.SkipWithError("wrong node look-up");
        state.ResumeTiming();
    }
}
BENCHMARK(nodesNumberedAtRandom)->Unit(benchmark::kMillisecond)->Iterations(1);

// A grid of columns x rows quadrilaterals in one layer, added by node number.
std::unique_ptr<AnalysisModel> quadGridModel(int columns, int rows)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.dxf"), 0, QString());
    // Node numbers are 1-based, row by row, with columns + 1 per row; for 1,000 columns, c = 0 and
    // r = 1 gives 1002.
    const auto number = [columns](int c, int r) { return r * (columns + 1) + c + 1; };
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c)
            model->addNode(number(c, r), c, r, 0.01 * ((c * 7 + r * 3) % 50));
    }
    int element = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Corners go around the cell: lower-left, lower-right, upper-right, upper-left.
            const int nodes[4] = {number(c, r), number(c + 1, r), number(c + 1, r + 1),
                                  number(c, r + 1)};
            model->addElement(++element, 204, 1, nodes);
        }
    }
    return model;
}

// Hexahedra of eight nodes of their own each, in an nx x ny x nz arrangement
// with gaps between them, as voxel tables list them.
std::unique_ptr<AnalysisModel> separateHexahedraModel(int nx, int ny, int nz)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.csv"), 8, QString());
    // The first four corners form the bottom face at z offset 0, and the next four repeat them at
    // z offset 1.
    const int corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                              {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    int node = 0;
    int element = 0;
    for (int k = 0; k < nz; ++k) {
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                int nodes[8];
                for (int c = 0; c < 8; ++c) {
                    nodes[c] = ++node;
                    // A spacing of 1.5 for unit cubes leaves 0.5 between neighbours. 100 × 100 ×
                    // 50 gives 500,000 hexahedra and 4,000,000 nodes.
                    model->addNode(node, 1.5 * i + corner[c][0], 1.5 * j + corner[c][1],
                                   1.5 * k + corner[c][2]);
                }
                model->addElement(++element, 308, 1, nodes);
            }
        }
    }
    return model;
}

// Adds the model (timed), then finalizes it (timed), with the bytes kept after
// each step and the peak of both.
template <typename Make>
void addAndFinalize(benchmark::State &state, Make make)
{
    for (auto _ : state) {
        // A new PeakMemory per iteration, so peak_MiB covers both the add and the finalize of this
        // model.
        PeakMemory peak;
        peak.start();
        const size_t before = heapBytesInUse();
        QElapsedTimer timer;
        timer.start();
        // The add time includes everything make() does, node and element insertion alike.
        std::unique_ptr<AnalysisModel> model = make();
        const double added = seconds(timer);
        state.PauseTiming();
        const double elements = model->elementCount();
        // The bytes kept after adding, per element, are measured before finalize changes them.
        reportKept(state, "B_per_element_read", before, elements);
        state.ResumeTiming();

        timer.restart();
        // The offset is enabled inside the timed finalize step, so the node shift counts toward
        // finalize_s.
        model->setOffsetEnabled(true);
        model->finalizeModel();
        const double finalized = seconds(timer);

        state.PauseTiming();
        reportKept(state, "B_per_element_final", before, elements);
        state.counters["add_s"] = added;
        state.counters["finalize_s"] = finalized;
        state.counters["peak_MiB"] = peak.addedMiB();
        // Layer 1's surface slot may be empty; then the triangles counter is 0.
        const auto *surface = static_cast<const ElementGroup2D *>(
            model->elementLayer(1)->group(ElementLayer::SurfaceSlot));
        state.counters["triangles"] = surface ? surface->triangleCount() : 0;
        model.reset();
        state.ResumeTiming();
    }
}

void quadGrid(benchmark::State &state)
{
    // 1,000 × 1,000 gives 1,000,000 quadrilaterals on 1,002,001 nodes.
    addAndFinalize(state, [] { return quadGridModel(1000, 1000); });
}
BENCHMARK(quadGrid)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void hexahedronBlock(benchmark::State &state)
{
    addAndFinalize(state, [] { return hexBlockModel(100, 100, 100); });
}
BENCHMARK(hexahedronBlock)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void separateHexahedra(benchmark::State &state)
{
    addAndFinalize(state, [] { return separateHexahedraModel(100, 100, 50); });
}
BENCHMARK(separateHexahedra)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
