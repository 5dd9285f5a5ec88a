/*
 * Two data benchmarks. addObjects appends 10,000,000 one-component rows to a fresh StepData and
 * finishes it. deriveElementalValues fills five-component nodal values on a 100 × 100 × 100
 * hexahedron block, then times only the creation of the derived data set.
 */
#include "benchsupport.h"
#include "stepdata.h"
#include "ucdnodaldataset.h"

#include <memory>

// Rows of one real component appended to a step that starts empty.
static void addObjects(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        // A new step on each pass, so appending always starts empty.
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
    const int components = 5;
    const std::unique_ptr<AnalysisModel> model = hexBlockModel(n, n, n);
    const int nodeCount = int(model->nodeCount());
    UcdNodalDataSet data(model.get(), components, 1, nodeCount);
    for (int i = 0; i < nodeCount; ++i) {
        const double values[components] = {double(i), i * 0.5, i * 0.25, -i * 1.0, 1.0};
        // Values are keyed by the model's node number, not by the loop index.
        data.setValue(model->nodeNumbers()[i], values);
    }
    // Summaries are finished before the loop, so only the derivation is timed.
    data.finishSummaries();

    for (auto _ : state) {
        data.createDerivedDataSet();
        benchmark::DoNotOptimize(data.derivedDataSet());
    }
    state.counters["elements"] = double(model->elementCount());
}
BENCHMARK(deriveElementalValues)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
