/*
 * Counts draw calls by defining glDrawElements, glDrawArrays and glBegin in the executable, where
 * symbol lookup finds them before the GL library. Each wrapper forwards to the library's version,
 * found with dlsym(RTLD_NEXT). The first benchmark builds a 1D group from a chain containing
 * reversed duplicate lines and checks the segment count. The second compiles the display list of a
 * 20,000,000-point coloured cloud and checks that exactly one counted call drew it.
 */
#include "analysismodel.h"
#include "elementgroup0d.h"
#include "elementgroup1d.h"
#include "elementlayer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QtGui/qopengl.h>

#include <dlfcn.h>

#include <memory>
#include <vector>

// Every primitive the groups issue passes through these, so a benchmark can
// count draw calls; each forwards to the driver's own entry point.
namespace {
long long g_drawCalls = 0;

template <typename Function>
Function driverEntry(const char *name)
{
    // RTLD_NEXT resolves the name in objects loaded after this one, which skips these wrappers.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" {
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void *indices)
{
    // The real entry point is looked up once, on the first call, and kept in a static.
    static const auto real =
        driverEntry<void (*)(GLenum, GLsizei, GLenum, const void *)>("glDrawElements");
    ++g_drawCalls;
    real(mode, count, type, indices);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static const auto real = driverEntry<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    ++g_drawCalls;
    real(mode, first, count);
}

void glBegin(GLenum mode)
{
    static const auto real = driverEntry<void (*)(GLenum)>("glBegin");
    ++g_drawCalls;
    real(mode);
}
}

// A chain of 2,000,000 segments from 2,200,000 line elements: every tenth
// element repeats its predecessor the other way round.
static void buildLineGeometry(benchmark::State &state)
{
    const int segments = int(state.range(0));
    AnalysisModel model(QStringLiteral("chain.dxf"), 0, QString());
    // Nodes lie on a grid 1,000 wide; z is left at the vector's zero.
    std::vector<double> xyz(3 * size_t(segments + 1));
    for (int i = 0; i <= segments; ++i) {
        xyz[3 * size_t(i)] = i % 1000;
        xyz[3 * size_t(i) + 1] = i / 1000;
    }
    model.setNodes(unsigned(segments + 1), xyz.data(), nullptr, false);
    // Room for segments + segments / 10 elements, that is 2,200,000 for the default argument.
    model.reserveElements(unsigned(segments + segments / 10));
    std::vector<int> indices;
    for (int i = 0; i < segments; ++i) {
        const int nodes[2] = {i + 1, i + 2};
        // Each element's index is recorded before it is added. Its number is the running count, so
        // the first element has index 0 and number 1.
        indices.push_back(int(model.elementCount()));
        model.addElement(int(indices.size()), 102, 1, nodes);
        // Every tenth step (i = 9, 19, …) adds the same two nodes reversed, which makes 200,000
        // duplicates.
        if (i % 10 == 9) {
            const int reversed[2] = {i + 2, i + 1};
            indices.push_back(int(model.elementCount()));
            model.addElement(int(indices.size()), 102, 1, reversed);
        }
    }

    for (auto _ : state) {
        ElementGroup1D group(&model, 1);
        group.setElements(indices.data(), unsigned(indices.size()));
        group.finalize();
        state.counters["segments"] = group.segmentCount();
        // The group must merge each reversed copy with its original, leaving exactly one segment
        // per chain link.
        if (group.segmentCount() != unsigned(segments))
            state.SkipWithError("duplicates were not removed");
    }
}
BENCHMARK(buildLineGeometry)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A point cloud with per-node colours compiled into the model's display list.
static void compilePointCloudList(benchmark::State &state)
{
    const int count = int(state.range(0));
    QOffscreenSurface surface;
    QSurfaceFormat format;
    // The compatibility profile keeps legacy calls such as glBegin available.
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    surface.setFormat(format);
    surface.create();
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create() || !context.makeCurrent(&surface)) {
        state.SkipWithError("no OpenGL context");
        return;
    }

    auto model = std::make_unique<AnalysisModel>(QStringLiteral("cloud.txt"), 1, QString());
    {
        std::vector<double> xyz(3 * size_t(count));
        std::vector<float> rgb(3 * size_t(count));
        for (size_t i = 0; i < size_t(count); ++i) {
            xyz[3 * i] = double(i % 4000);
            xyz[3 * i + 1] = double(i / 4000);
            xyz[3 * i + 2] = double(i % 7);
            rgb[3 * i] = float(i % 256) / 255.0f;
            rgb[3 * i + 1] = 0.5f;
            rgb[3 * i + 2] = 1.0f;
        }
        model->setNodes(unsigned(count), xyz.data(), rgb.data(), false);
    }
    ElementLayer *layer = model->createElementLayer(1, QStringLiteral("cloud"), nullptr);
    {
        std::vector<int> indices(static_cast<size_t>(count));
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = int(i);
        layer->setElements(0, indices.data(), unsigned(count));
    }
    model->finalizeModel();

    for (auto _ : state) {
        // updateGL runs before the counter is reset, so only calls made while compiling the list
        // are counted.
        model->updateGL();
        g_drawCalls = 0;
        model->createDisplayList(nullptr);
        // glFinish blocks until the driver has finished the queued work, so the timing includes
        // it.
        glFinish();
        state.counters["drawCalls"] = double(g_drawCalls);
        if (g_drawCalls != 1)
            state.SkipWithError("the points took more than one draw call");
    }
    // The model is destroyed before doneCurrent, while the context is still current.
    model.reset();
    context.doneCurrent();
}
BENCHMARK(compilePointCloudList)->Arg(20000000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
