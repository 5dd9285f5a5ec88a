#include "analysismodel.h"
#include "dividingline.h"
#include "elementgroup1d.h"

#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
