#include "analysismodel.h"
#include "benchsupport.h"
#include "glwidget.h"
#include "ucdinterface.h"
#include "ucdnodelayer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGui/qopengl.h>

#include <cstdio>
#include <memory>

namespace {

// 1,000,000 nodes on a 100 x 100 x 100 lattice, 1,000,000 hexahedra around them
// (the last layer wraps, so every cell names existing nodes) and three values a node.
const int side = 100;
const int nodeCount = side * side * side;

QString benchFile()
{
    return QDir::tempPath() + QStringLiteral("/kelva_bench_mesh.inp");
}

int nodeId(int i, int j, int k)
{
    return 1 + (i % side) + side * ((j % side) + side * (k % side));
}

void ensureFile()
{
    if (QFileInfo::exists(benchFile()))
        return;
    QByteArray text;
    text.reserve(160 << 20);
    char line[160];
    text += QByteArray::number(nodeCount) + " " + QByteArray::number(nodeCount) + " 3 0 0\n";
    for (int n = 0; n < nodeCount; ++n)
        text.append(line, std::snprintf(line, sizeof line, "%d %d.5 %d.25 %d\n", n + 1, n % side,
                                        (n / side) % side, n / (side * side)));
    for (int n = 0; n < nodeCount; ++n) {
        const int i = n % side, j = (n / side) % side, k = n / (side * side);
        text.append(line, std::snprintf(line, sizeof line, "%d %d hex %d %d %d %d %d %d %d %d\n",
                                        n + 1, 1 + k % 3, nodeId(i, j, k), nodeId(i + 1, j, k),
                                        nodeId(i + 1, j + 1, k), nodeId(i, j + 1, k),
                                        nodeId(i, j, k + 1), nodeId(i + 1, j, k + 1),
                                        nodeId(i + 1, j + 1, k + 1), nodeId(i, j + 1, k + 1)));
    }
    text += "3 1 1 1\nTemperature, degC\nPressure, Pa\nDisplacement, m\n";
    for (int n = 0; n < nodeCount; ++n)
        text.append(line, std::snprintf(line, sizeof line, "%d %d.5 %d %g\n", n + 1, n % 97,
                                        n % 1013, n * 1e-6));
    QFile file(benchFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(benchFile()));
}

// The file through the reader: mesh, data set and its derived set.
void readMesh(benchmark::State &state)
{
    PeakMemory peak;
    peak.start();
    for (auto _ : state) {
        UcdInterface importer(nullptr, false);
        importer.readFile(benchFile());
        std::unique_ptr<AnalysisModel> model(importer.takeModel());
        state.PauseTiming();
        if (!model || model->elementCount() != unsigned(nodeCount) || model->dataSetCount() != 1)
            state.SkipWithError("wrong mesh");
        model.reset();
        state.ResumeTiming();
    }
    state.counters["file_MiB"] = double(QFileInfo(benchFile()).size()) / (1 << 20);
    state.counters["peak_added_MiB"] = peak.addedMiB();
}

// What registering adds: finalizing builds the surface groups.
void finalizeMesh(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        UcdInterface importer(nullptr, false);
        importer.readFile(benchFile());
        std::unique_ptr<AnalysisModel> model(importer.takeModel());
        state.ResumeTiming();
        model->setOffsetEnabled(true);
        model->finalizeModel();
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

// The display list of the mesh coloured by a node layer: the colour scale goes to the GPU
// once, before the list, whatever the number of compiles.
void compileNodeLayer(benchmark::State &state)
{
    const BenchGlContext context;
    if (!context.isCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    UcdInterface importer(nullptr, false);
    importer.readFile(benchFile());
    std::unique_ptr<AnalysisModel> model(importer.takeModel());
    model->setOffsetEnabled(true);
    model->finalizeModel();
    auto *layer = static_cast<UcdLayer *>(model->createVisualizationLayer(
        model->dataSet(0), UcdNodeLayer::KindCode, QStringLiteral("T"), {}, false));
    GLWidget uploader(nullptr, nullptr);
    for (auto _ : state) {
        model->updateGL();
        model->createDisplayList(&uploader);
        glFinish();
    }
    state.counters["texture_uploads"] = layer->textureUploadCount();
}

} // namespace

BENCHMARK(readMesh)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(finalizeMesh)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(compileNodeLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ensureFile();
    return runBenchmarks(argc, argv);
}
