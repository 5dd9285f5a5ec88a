#include "numericalcolorscale.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int LookUps = 10000000;

// 256 entries from 0 to 255, either ascending or in the order a record keeps
// them (here the last two swapped, so look-ups walk the list).
std::unique_ptr<NumericalColorScale> makeScale(bool ascending)
{
    auto scale = std::make_unique<NumericalColorScale>();
    if (ascending) {
        scale->generate(0, 255, 255, -1);
        return scale;
    }
    QStringList record{"90", "R_CS", "256"};
    for (int i = 0; i < 256; ++i)
        record << QString::number(i < 254 ? i : 509 - i) << "1" << "0" << "0";
    record << "100";
    scale->readElevations(record);
    return scale;
}

template <typename LookUp>
void run(benchmark::State &state, bool ascending, bool blend, LookUp lookUp)
{
    auto scale = makeScale(ascending);
    scale->setBlendColor(blend);
    for (auto _ : state) {
        double x = -3.0;
        for (int i = 0; i < LookUps; ++i) {
            benchmark::DoNotOptimize(lookUp(*scale, x));
            x += 0.0000261; // sweeps a little beyond both ends
        }
    }
    state.SetItemsProcessed(state.iterations() * LookUps);
}

void colorBlended(benchmark::State &state)
{
    run(state, true, true, [](const ColorScale &s, double x) { return s.color(x); });
}

void colorBands(benchmark::State &state)
{
    run(state, true, false, [](const ColorScale &s, double x) { return s.color(x); });
}

void textureCoordinateBlended(benchmark::State &state)
{
    run(state, true, true, [](const ColorScale &s, double x) { return s.textureCoordinate(x); });
}

void textureCoordinateBands(benchmark::State &state)
{
    run(state, true, false, [](const ColorScale &s, double x) { return s.textureCoordinate(x); });
}

void colorRecordOrder(benchmark::State &state)
{
    run(state, false, true, [](const ColorScale &s, double x) { return s.color(x); });
}

} // namespace

BENCHMARK(colorBlended)->Unit(benchmark::kMillisecond);
BENCHMARK(colorBands)->Unit(benchmark::kMillisecond);
BENCHMARK(textureCoordinateBlended)->Unit(benchmark::kMillisecond);
BENCHMARK(textureCoordinateBands)->Unit(benchmark::kMillisecond);
BENCHMARK(colorRecordOrder)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
