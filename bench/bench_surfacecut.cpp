/*
 * Times the surface-cutting work of ElementGroup2D and CrossSectionGenerator2D on synthetic input:
 * dividing a built group along a line, merging loose cut segments into chains, and tracing contour
 * levels. The grid helper writes nodes row by row and two triangles per cell into a model.
 * builtGroup then puts every element of that model into one group and builds its geometry, which
 * is the state divide and traceContours work from. Each benchmark pauses timing around setup,
 * counters and teardown, so only the one call under test is measured. main silences Qt messages
 * before running.
 */
#include "analysismodel.h"
#include "crosssectiongenerator2d.h"
#include "cuttingplane.h"
#include "dividingline.h"
#include "elementgroup2d.h"
#include "graphnode.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// columns x rows unit cells, two triangles a cell, heights from the plan.
std::unique_ptr<AnalysisModel> grid(int columns, int rows, double (*height)(double, double))
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.csv"), 6, QString());
    std::vector<double> points;
    // There are three doubles for each of the (columns + 1) x (rows + 1) corner points.
    points.reserve(3 * size_t(columns + 1) * size_t(rows + 1));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c)
            points.insert(points.end(), {double(c), double(r), height(c, r)});
    }
    // No colours are passed, only positions.
    model->setNodes(unsigned(points.size() / 3), points.data(), nullptr, false);
    std::vector<int> faces;
    // Each cell takes 8 ints: two triangles of three node indices, each followed by a -1.
    faces.reserve(8 * size_t(columns) * size_t(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // a is the cell's lower-left node and b the node above it. For columns = 1000, cell
            // (0, 0) gives a = 0 and b = 1001, so the triangles are (0, 1, 1002) and (0, 1002,
            // 1001).
            const int a = r * (columns + 1) + c;
            const int b = a + columns + 1;
            faces.insert(faces.end(), {a, a + 1, b + 1, -1, a, b + 1, b, -1});
        }
    }
    // Every element takes four ints including its -1, so a 1000 x 1000 grid yields 2,000,000
    // elements.
    model->setElements(unsigned(faces.size() / 4), faces.data(), false);
    return model;
}

double rolling(double x, double y)
{
    // Heights stay within -20 .. 20.
    return 20.0 * std::sin(x * 0.02) * std::cos(y * 0.03);
}

double rising(double x, double y)
{
    // A plane rising along both axes. At the far corner of a 1000 x 500 grid it reaches 0.5 x 1500
    // = 750.
    return 0.5 * (x + y);
}

std::unique_ptr<ElementGroup2D> builtGroup(AnalysisModel *model)
{
    auto group = std::make_unique<ElementGroup2D>(model, 1);
    // The indices run 0 .. n-1, so the group takes every element of the model.
    std::vector<int> indices(model->elementCount());
    std::iota(indices.begin(), indices.end(), 0);
    group->setElements(indices.data(), unsigned(indices.size()));
    group->buildGeometry();
    return group;
}

} // namespace

// Arg 0: a diagonal line across a 1000 x 1000 grid; arg 1: a line along the
// grid line y = 500 (its vertices lie on the plane).
static void divideGrid(benchmark::State &state)
{
    std::unique_ptr<AnalysisModel> model = grid(1000, 1000, rolling);
    std::unique_ptr<ElementGroup2D> group = builtGroup(model.get());
    DividingLine line(model->boundingBox());
    // Both lines start and end 10 units outside the 0 .. 1000 grid, so each one crosses the whole
    // surface.
    if (state.range(0) == 0)
        line.setPoints({{-10.0, -3.0}, {1010.0, 1004.0}});
    else
        line.setPoints({{-10.0, 500.0}, {1010.0, 500.0}});
    for (auto _ : state) {
        group->divide(&line);
        state.PauseTiming();
        state.counters["triangles"] = group->triangleCount();
        state.counters["sectionNodes"] = group->sectionNodes().size();
        state.counters["sectionLineIds"] = group->sectionLineIdCount();
        // Undoing the cut while paused returns the group to its built state for the next
        // iteration.
        group->resetDivide();
        state.ResumeTiming();
    }
}
BENCHMARK(divideGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// 20,000 segments in one plane as the cut leaves them: every segment with
// nodes of its own at each end, to be merged. Arg 0: 50 closed loops of 400
// segments each, filled with faces; arg 1: one open line of 20,000.
static void connectSections(benchmark::State &state)
{
    const bool loops = state.range(0) == 0;
    for (auto _ : state) {
        state.PauseTiming();
        AnalysisModel model(QStringLiteral("bench.inp"), 5, QString());
        ElementGroup2D group(&model, 1);
        CuttingPlane plane(0.0, 0.0, 1000.0, 0.0);
        CrossSectionGenerator2D generator(&group);
        // The plane is set up on an empty model; the cut segments are then fed in by hand below.
        generator.generate(&plane, nullptr, nullptr);
        // Each call adds a new section node, so adjacent segments meet at two distinct nodes in
        // the same place, which are the duplicates connectSections must merge.
        const auto node = [&](double x, double z) { return group.addSectionNode(Point3D(x, 0.0, z)); };
        if (loops) {
            for (int l = 0; l < 50; ++l) {
                // Loop centres lie 20 apart and the radii cycle 5, 6, 7, so even the widest loop,
                // 14 across, never touches its neighbour.
                const double cx = 20.0 * l, radius = 5.0 + (l % 3);
                for (int i = 0; i < 400; ++i) {
                    // At i = 399, b reaches 2π, the same point as angle 0, which closes each loop.
                    const double a = 2.0 * M_PI * i / 400.0, b = 2.0 * M_PI * (i + 1) / 400.0;
                    generator.addSegment(node(cx + radius * std::cos(a), radius * std::sin(a)),
                                         node(cx + radius * std::cos(b), radius * std::sin(b)), i);
                }
            }
        } else {
            // The open line runs x = 0 .. 1000 in steps of 0.05 and wavers as sin(0.01 i).
            for (int i = 0; i < 20000; ++i)
                generator.addSegment(node(0.05 * i, std::sin(i * 0.01)),
                                     node(0.05 * (i + 1), std::sin((i + 1) * 0.01)), i);
        }
        state.ResumeTiming();

        generator.connectSections();

        state.PauseTiming();
        state.counters["chains"] = generator.chains().size();
        // Three section corners make one face.
        state.counters["faces"] = group.sectionCornerCount() / 3;
        state.ResumeTiming();
    }
}
BENCHMARK(connectSections)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000,000 triangles rising from 0 to 750, traced at 1,000 levels 0 .. 999.
static void traceContours(benchmark::State &state)
{
    // The surface only reaches 750, so levels 751 .. 999 cross no triangle.
    QList<double> levels;
    for (int i = 0; i < 1000; ++i)
        levels << double(i);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AnalysisModel> model = grid(1000, 500, rising);
        std::unique_ptr<ElementGroup2D> group = builtGroup(model.get());
        // traceContours adds its segments to the model as elements, so the growth over this count
        // is the number of segments.
        const unsigned int elements = model->elementCount();
        state.ResumeTiming();

        group->traceContours(2, levels);

        state.PauseTiming();
        state.counters["segments"] = model->elementCount() - elements;
        // The group is released before the model it was built on.
        group.reset();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(traceContours)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The cut logs per triangle and per open segment; the figures leave that out.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // main runs the benchmark library directly, after the handler above is installed.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
