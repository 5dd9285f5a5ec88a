/*
 * Measures how fast element groups are divided by a zigzag DividingLine across a 1000 × 1000 model
 * box. divideLineSegments builds a random-walk polyline of 2,000,000 segments into an
 * ElementGroup1D. It reports the section nodes made by one divide, and resets the group untimed
 * afterwards. dividePoints scatters 10,000,000 random nodes into an ElementGroup0D and counts how
 * many get a positive point class.
 */
#include "analysismodel.h"
#include "dividingline.h"
#include "elementgroup0d.h"
#include "elementgroup1d.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QPointF>

#include <memory>
#include <random>
#include <vector>

namespace {

const BoundingBox ModelBox(0, 0, -50, 1000, 1000, 50);

// Ten points zigzagging across the model.
QList<QPointF> zigzag()
{
    QList<QPointF> points;
    for (int i = 0; i < 10; ++i)
        points << QPointF(50.0 + 100.0 * i, i % 2 == 0 ? 250.0 : 750.0);
    return points;
}

std::vector<double> randomNodes(int count)
{
    // The fixed seed gives the same nodes on every run.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> plan(0.0, 1000.0);
    std::uniform_real_distribution<double> height(-50.0, 50.0);
    std::vector<double> xyz(3 * size_t(count));
    for (size_t i = 0; i < xyz.size(); i += 3) {
        xyz[i] = plan(random);
        xyz[i + 1] = plan(random);
        xyz[i + 2] = height(random);
    }
    return xyz;
}

} // namespace

// 2,000,000 short segments scattered over the model: a polyline of random
// walks, so some of them cross the section line.
static void divideLineSegments(benchmark::State &state)
{
    const int segments = int(state.range(0));
    AnalysisModel model(QStringLiteral("lines.dxf"), 0, QString());
    std::vector<double> xyz = randomNodes(segments + 1);
    for (size_t i = 3; i < xyz.size(); i += 3) {
        // Each node lies within 10 of the one before it.
        xyz[i] = std::min(1000.0, std::max(0.0, xyz[i - 3] + (xyz[i] - 500.0) / 50.0));
        xyz[i + 1] = std::min(1000.0, std::max(0.0, xyz[i - 2] + (xyz[i + 1] - 500.0) / 50.0));
    }
    model.setNodes(unsigned(segments + 1), xyz.data(), nullptr, false);
    model.reserveElements(unsigned(segments));
    std::vector<int> indices(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // Segment i joins nodes i + 1 and i + 2, since node and element numbers start at 1 while
        // the group's indices start at 0.
        const int nodes[2] = {i + 1, i + 2};
        indices[size_t(i)] = i;
        model.addElement(i + 1, 102, 1, nodes);
    }
    ElementGroup1D group(&model, 1);
    group.setElements(indices.data(), unsigned(segments));
    group.finalize();

    DividingLine line(ModelBox);
    line.setPoints(zigzag());
    for (auto _ : state) {
        group.divide(&line);
        state.counters["sectionNodes"] = group.sectionNodes().size();
        state.counters["slots"] = group.referenceCount() / 2;
        state.PauseTiming();
        // Reset while paused so every divide starts from an undivided group.
        group.resetDivide();
        state.ResumeTiming();
    }
}
BENCHMARK(divideLineSegments)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void dividePoints(benchmark::State &state)
{
    const int count = int(state.range(0));
    AnalysisModel model(QStringLiteral("cloud.txt"), 1, QString());
    {
        // The block ends the vector's lifetime, so it does not stay alive through the timed loop.
        const std::vector<double> xyz = randomNodes(count);
        model.setNodes(unsigned(count), xyz.data(), nullptr, false);
    }
    ElementGroup0D group(&model, 1);
    {
        std::vector<int> indices(static_cast<size_t>(count));
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = int(i);
        group.setElements(indices.data(), unsigned(count));
    }
    group.finalize();

    DividingLine line(ModelBox);
    line.setPoints(zigzag());
    for (auto _ : state) {
        group.divide(&line);
        int inside = 0;
        for (int i = 0; i < count; ++i)
            inside += group.pointClasses()[i] > 0 ? 1 : 0;
        state.counters["inside"] = inside;
    }
}
BENCHMARK(dividePoints)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
