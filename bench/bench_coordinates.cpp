/*
 * Converts a million grid nodes from plane zone 9 to UTM zone 54 by way of geographic coordinates.
 * Two variants run the conversion directly through two CoordinateSystem objects and differ only in
 * the datum argument. The third runs it through a model: a ModelInfoFile names both systems, the
 * nodes are reloaded untimed, and then setCoordinateConversion is timed.
 */
#include "analysismodel.h"
#include "coordinatesystemfactory.h"
#include "modelinfofile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kNodeCount = 1000000;

// A 1000 x 1000 grid of nodes 50 m apart around the origin of plane zone 9.
void fillZone9Grid(std::vector<double> &x, std::vector<double> &y)
{
    x.resize(kNodeCount);
    y.resize(kNodeCount);
    for (int i = 0; i < kNodeCount; ++i) {
        // Column i % 1000 and row i / 1000, 50 m apart. i = 1001 gives (-24950, -24950) and the
        // last node lies at (24950, 24950).
        x[i] = -25000.0 + 50.0 * (i % 1000);
        y[i] = -25000.0 + 50.0 * (i / 1000);
    }
}

void convertZone9ToUtm54(benchmark::State &state, int datum)
{
    const CoordinateSystemFactory factory;
    const auto zone9 = factory.createCoordinateSystem(datum, 2, 9);
    const auto utm54 = factory.createCoordinateSystem(0, 1, 54);
    std::vector<double> x, y;
    fillZone9Grid(x, y);
    std::vector<double> outX(kNodeCount), outY(kNodeCount);

    for (auto _ : state) {
        for (int i = 0; i < kNodeCount; ++i) {
            double lon, lat;
            // Each node goes to longitude and latitude first, then into the UTM output arrays.
            zone9->toGeographic(x[i], y[i], &lon, &lat);
            utm54->toProjected(lon, lat, &outX[i], &outY[i]);
        }
        // The two DoNotOptimize calls and ClobberMemory together make the stores into outX and
        // outY count as used.
        benchmark::DoNotOptimize(outX.data());
        benchmark::DoNotOptimize(outY.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

void BM_MillionNodesZone9ToUtm54(benchmark::State &state)
{
    convertZone9ToUtm54(state, 0);
}

void BM_MillionNodesTokyoZone9ToUtm54(benchmark::State &state)
{
    convertZone9ToUtm54(state, 1);
}

// The whole model road: settings file handed over, nodes converted in place, box rebuilt.
void BM_MillionNodeModelZone9ToUtm54(benchmark::State &state)
{
    std::vector<double> x, y;
    fillZone9Grid(x, y);
    std::vector<double> points(3 * size_t(kNodeCount));
    for (int i = 0; i < kNodeCount; ++i) {
        points[3 * i] = x[i];
        points[3 * i + 1] = y[i];
        // Heights repeat in steps of 0.5 from 0 to 48.
        points[3 * i + 2] = 0.5 * (i % 97);
    }
    AnalysisModel model(QStringLiteral("grid.csv"), 7, QString());
    auto *settings = new ModelInfoFile;
    // The keys carry the same pairs the factory calls use, 2 with 9 and 1 with 54.
    settings->load(QByteArray("4,OriginalCoordinate,2\n4,OriginalCoordinateNo,9\n"
                              "4,DisplayCoordinate,1\n4,DisplayCoordinateNo,54\n"));
    model.setModelInfoFile(settings);

    for (auto _ : state) {
        state.PauseTiming();
        // The nodes are reset while paused because the conversion works in place. Without the
        // reset, the second pass would convert coordinates that were already converted.
        model.setNodes(kNodeCount, points.data(), nullptr, false);
        state.ResumeTiming();
        model.setCoordinateConversion();
        benchmark::DoNotOptimize(model.nodeCoordinates());
    }
    state.SetItemsProcessed(state.iterations() * kNodeCount);
}

} // namespace

BENCHMARK(BM_MillionNodesZone9ToUtm54)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionNodesTokyoZone9ToUtm54)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionNodeModelZone9ToUtm54)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
