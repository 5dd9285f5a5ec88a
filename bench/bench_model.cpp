/*
 * Times three ways of filling an AnalysisModel: 10,000,000 single addNode calls, 10,000 setNodes
 * calls of the same 100 points with the last argument true, and 5,000,000 triangles added by
 * addElement onto a strip of nodes built beforehand.
 */
#include "analysismodel.h"

#include <benchmark/benchmark.h>

#include <vector>

static void addNodes(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        AnalysisModel model(QStringLiteral("bench.txt"), 1, QString());
        for (int i = 0; i < count; ++i)
            model.addNode(i + 1, i * 0.5, i * 0.25, i * 0.125);
        benchmark::DoNotOptimize(model.nodeCount());
    }
}
BENCHMARK(addNodes)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void appendNodes(benchmark::State &state)
{
    const int calls = int(state.range(0));
    const unsigned int perCall = 100;
    std::vector<double> points(3 * perCall);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = double(i);
    for (auto _ : state) {
        AnalysisModel model(QStringLiteral("bench.txt"), 1, QString());
        for (int call = 0; call < calls; ++call)
            model.setNodes(perCall, points.data(), nullptr, true);
        benchmark::DoNotOptimize(model.nodeCount());
    }
}
BENCHMARK(appendNodes)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Triangles over a strip of nodes, spread over a few layers; one iteration on one model.
static void addElements(benchmark::State &state)
{
    const int count = int(state.range(0));
    AnalysisModel model(QStringLiteral("bench.inp"), 5, QString());
    // count + 2 nodes let the last triangle, e = count − 1, use nodes count..count + 2.
    for (int i = 0; i < count + 2; ++i)
        model.addNode(i + 1, i, i % 2, 0);
    for (auto _ : state) {
        int triangle[3];
        for (int e = 0; e < count; ++e) {
            triangle[0] = e + 1;
            triangle[1] = e + 2;
            triangle[2] = e + 3;
            // The layer argument cycles through 0..3.
            model.addElement(e + 1, 203, e % 4, triangle);
        }
        benchmark::DoNotOptimize(model.elementCount());
    }
}
BENCHMARK(addElements)->Arg(5000000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
