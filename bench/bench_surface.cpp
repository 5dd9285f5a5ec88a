/*
 * Times how long an ElementGroup2D holding a whole model takes to build its geometry, and then to
 * be compiled into an OpenGL display list, for a terrain model and a hexBlockModel. Each benchmark
 * builds its model once, outside the loop. buildGeometry makes a fresh group in every iteration
 * with timing paused, so only the build call is measured, and it records triangles, kept bytes per
 * element and peak added memory. compileDisplayList needs a current GL context and skips itself
 * without one; it builds the geometry once and times list compilation up to glFinish.
 */
#include "benchsupport.h"

#include <QGuiApplication>
#include <QtGui/qopengl.h>

#include <cmath>
#include <memory>

namespace {

// A rolling terrain of columns x rows cells, two triangles per cell.
std::unique_ptr<AnalysisModel> terrain(int columns, int rows)
{
    // Heights stay within -20 .. 20, since the product of sin and cos lies in -1 .. 1.
    const auto height = [](double c, double r) {
        return std::sin(c * 0.05) * std::cos(r * 0.03) * 20;
    };
    return gridModel(QStringLiteral("bench.dxf"), 0, columns, columns * rows, height);
}

std::unique_ptr<AnalysisModel> benchModel(int kind)
{
    // Any kind other than 0 picks the hexBlockModel.
    return kind == 0 ? terrain(1000, 500) : hexBlockModel(100, 100, 20);
}

// What the group keeps after building, from the arrays it holds.
double keptBytesPerElement(const ElementGroup2D &group)
{
    const double corners = group.cornerCount();
    // Each array is counted at a fixed width: 4 bytes per element, 8 per corner, 12 per triangle,
    // one Point3D per normal, and 4 per feature edge node and per feature node.
    const double bytes = 4.0 * group.elementCount() + corners * 8.0
        + group.triangleCount() * 12.0 + group.normalCount() * double(sizeof(Point3D))
        + 4.0 * group.featureEdgeNodeCount()
        + 4.0 * group.featureNodes().size();
    // The division is done in double, so a group with no elements gives infinity or NaN here
    // rather than a crash.
    return bytes / group.elementCount();
}

} // namespace

// Kind 0: 1,000,000 terrain triangles; kind 1: 200,000 hexahedra.
static void buildGeometry(benchmark::State &state)
{
    std::unique_ptr<AnalysisModel> model = benchModel(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The group is created while timing is paused, so the timed span holds buildGeometry
        // alone.
        std::unique_ptr<ElementGroup2D> group = wholeModelGroup(model.get());
        // Started after the group exists, so peakMiB counts only what buildGeometry adds.
        PeakMemory peak;
        peak.start();
        state.ResumeTiming();

        group->buildGeometry();

        state.PauseTiming();
        state.counters["triangles"] = group->triangleCount();
        state.counters["keptBytesPerElement"] = keptBytesPerElement(*group);
        state.counters["peakMiB"] = peak.addedMiB();
        // The group is freed while paused, so its teardown stays out of the figure.
        group.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(buildGeometry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

static void compileDisplayList(benchmark::State &state)
{
    // A context must be current before glGenLists and the draw calls can work.
    const BenchGlContext context;
    if (!context.isCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    std::unique_ptr<AnalysisModel> model = benchModel(int(state.range(0)));
    std::unique_ptr<ElementGroup2D> group = wholeModelGroup(model.get());
    group->buildGeometry();
    for (auto _ : state) {
        // Each iteration compiles into a new list, which is deleted again with timing paused.
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        group->draw();
        glEndList();
        // glFinish makes the timed span wait until the driver has finished the compiled list.
        glFinish();
        state.PauseTiming();
        glDeleteLists(list, 1);
        state.ResumeTiming();
    }
    state.counters["triangles"] = group->triangleCount();
}
// Real time covers the wait inside glFinish, not only this thread's CPU time.
BENCHMARK(compileDisplayList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    // The GUI application object must exist before BenchGlContext or any other Qt GUI class is
    // used.
    QGuiApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
