#include "analysismodel.h"
#include "stepdata.h"
#include "ucdnodaldataset.h"

#include <benchmark/benchmark.h>

#include <memory>

// Rows of one real component appended to a step that starts empty.
static void addObjects(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        StepData step(1, {1}, {}, 0);
        for (int i = 0; i < count; ++i) {
            const double value = i * 0.5;
            step.addObject(i + 1, &value);
        }
        step.finish();
        benchmark::DoNotOptimize(step.objectCount());
    }
}
BENCHMARK(addObjects)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A block of n x n x n hexahedra with nodal values of five components.
static void deriveElementalValues(benchmark::State &state)
{
    const int n = int(state.range(0));
    const int side = n + 1;
    const int components = 5;
    AnalysisModel model(QStringLiteral("bench.inp"), 5, QString());
    model.reserveNodes(unsigned(side * side * side), false);
    for (int z = 0; z < side; ++z) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                model.addNode(1 + x + side * (y + side * z), x, y, z);
        }
    }
    const auto node = [side](int x, int y, int z) { return 1 + x + side * (y + side * z); };
    model.reserveElements(unsigned(n * n * n));
    int number = 0;
    for (int z = 0; z < n; ++z) {
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const int nodes[8] = {node(x, y, z),         node(x + 1, y, z),
                                      node(x + 1, y + 1, z), node(x, y + 1, z),
                                      node(x, y, z + 1),     node(x + 1, y, z + 1),
                                      node(x + 1, y + 1, z + 1), node(x, y + 1, z + 1)};
                model.addElement(++number, 308, 1, nodes);
            }
        }
    }
    const int nodeCount = int(model.nodeCount());
    UcdNodalDataSet data(&model, components, 1, nodeCount);
    for (int i = 0; i < nodeCount; ++i) {
        const double values[components] = {double(i), i * 0.5, i * 0.25, -i * 1.0, 1.0};
        data.setValue(model.nodeNumbers()[i], values);
    }
    data.finishSummaries();

    for (auto _ : state) {
        data.createDerivedDataSet();
        benchmark::DoNotOptimize(data.derivedDataSet());
    }
    state.counters["elements"] = double(model.elementCount());
}
BENCHMARK(deriveElementalValues)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
