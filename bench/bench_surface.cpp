#include "analysismodel.h"
#include "elementgroup2d.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QtGui/qopengl.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// A rolling terrain of columns x rows cells, two triangles per cell.
std::unique_ptr<AnalysisModel> terrain(int columns, int rows)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.dxf"), 0, QString());
    std::vector<double> points;
    points.reserve(3 * size_t(columns + 1) * size_t(rows + 1));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c)
            points.insert(points.end(), {double(c), double(r), std::sin(c * 0.05) * std::cos(r * 0.03) * 20});
    }
    model->setNodes(unsigned(points.size() / 3), points.data(), nullptr, false);
    std::vector<int> faces;
    faces.reserve(8 * size_t(columns) * size_t(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int a = r * (columns + 1) + c;
            const int b = a + columns + 1;
            faces.insert(faces.end(), {a, a + 1, b + 1, -1, a, b + 1, b, -1});
        }
    }
    model->setElements(unsigned(faces.size() / 4), faces.data(), false);
    return model;
}

// A block of nx x ny x nz hexahedra.
std::unique_ptr<AnalysisModel> hexBlock(int nx, int ny, int nz)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.inp"), 5, QString());
    const auto number = [&](int i, int j, int k) { return (k * (ny + 1) + j) * (nx + 1) + i + 1; };
    for (int k = 0; k <= nz; ++k) {
        for (int j = 0; j <= ny; ++j) {
            for (int i = 0; i <= nx; ++i)
                model->addNode(number(i, j, k), i, j, k);
        }
    }
    int element = 0;
    for (int k = 0; k < nz; ++k) {
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                const int nodes[8] = {number(i, j, k),         number(i + 1, j, k),
                                      number(i + 1, j + 1, k), number(i, j + 1, k),
                                      number(i, j, k + 1),     number(i + 1, j, k + 1),
                                      number(i + 1, j + 1, k + 1), number(i, j + 1, k + 1)};
                model->addElement(++element, 308, 1, nodes);
            }
        }
    }
    return model;
}

std::unique_ptr<AnalysisModel> benchModel(int kind)
{
    return kind == 0 ? terrain(1000, 500) : hexBlock(100, 100, 20);
}

// A group of every element of the model, not yet built.
std::unique_ptr<ElementGroup2D> groupOf(AnalysisModel *model)
{
    auto group = std::make_unique<ElementGroup2D>(model, 1);
    std::vector<int> indices(model->elementCount());
    std::iota(indices.begin(), indices.end(), 0);
    group->setElements(indices.data(), unsigned(indices.size()));
    return group;
}

// What the group keeps after building, from the arrays it holds.
double keptBytesPerElement(const ElementGroup2D &group)
{
    const double corners = group.cornerCount();
    const double bytes = 4.0 * group.elementCount() + corners * (4 + 2 * sizeof(Point3D))
        + group.triangleCount() * 8.0 + 4.0 * group.featureEdgeNodeCount()
        + 32.0 * group.featureNodes().size();
    return bytes / group.elementCount();
}

long statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    }
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

// Kind 0: 1,000,000 terrain triangles; kind 1: 200,000 hexahedra.
static void buildGeometry(benchmark::State &state)
{
    std::unique_ptr<AnalysisModel> model = benchModel(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ElementGroup2D> group = groupOf(model.get());
        resetPeak();
        const long before = statusKiB("VmRSS:");
        state.ResumeTiming();

        group->buildGeometry();

        state.PauseTiming();
        state.counters["triangles"] = group->triangleCount();
        state.counters["keptBytesPerElement"] = keptBytesPerElement(*group);
        state.counters["peakMiB"] = (statusKiB("VmHWM:") - before) / 1024.0;
        group.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(buildGeometry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

static void compileDisplayList(benchmark::State &state)
{
    QOffscreenSurface surface;
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    surface.setFormat(format);
    surface.create();
    QOpenGLContext context;
    context.setFormat(format);
    if (!context.create() || !context.makeCurrent(&surface)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    std::unique_ptr<AnalysisModel> model = benchModel(int(state.range(0)));
    std::unique_ptr<ElementGroup2D> group = groupOf(model.get());
    group->buildGeometry();
    for (auto _ : state) {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        group->draw();
        glEndList();
        glFinish();
        state.PauseTiming();
        glDeleteLists(list, 1);
        state.ResumeTiming();
    }
    state.counters["triangles"] = group->triangleCount();
    context.doneCurrent();
}
BENCHMARK(compileDisplayList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
