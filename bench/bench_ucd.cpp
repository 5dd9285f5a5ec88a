/*
 * Benchmarks the UCD mesh file produced by UcdMeshFile::ensure: reading it into a model,
 * finalizing the read model, and compiling display lists of the mesh coloured by a node layer.
 * main makes a QApplication, ensures the file exists, and then runs every benchmark. readMesh
 * checks the element count and the single data set. compileNodeLayer reports how often the colour
 * scale was uploaded, which shows whether the upload happens once or on every compile.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "glwidget.h"
#include "ucdinterface.h"
#include "ucdmeshfile.h"
#include "ucdnodelayer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGui/qopengl.h>

#include <cstdio>
#include <memory>

namespace {

using UcdMeshFile::NodeCount;

QString benchFile()
{
    return UcdMeshFile::path();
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
        // The element count must equal NodeCount, and exactly one data set must be present.
        if (!model || model->elementCount() != unsigned(NodeCount) || model->dataSetCount() != 1)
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
        // Here the offset switch and finalizeModel both fall inside the timed span.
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
    // The result is cast to UcdLayer, so the layer created for this kind must be one.
    auto *layer = static_cast<UcdLayer *>(model->createVisualizationLayer(
        model->dataSet(0), UcdNodeLayer::KindCode, QStringLiteral("T"), {}, false));
    // A bare GLWidget serves only as the target passed to createDisplayList.
    GLWidget uploader(nullptr, nullptr);
    for (auto _ : state) {
        // Each iteration refreshes GL state and recompiles the list, and glFinish waits for the
        // GPU to finish.
        model->updateGL();
        model->createDisplayList(&uploader);
        glFinish();
    }
    // Read after all iterations, so the counter shows the uploads across every compile.
    state.counters["texture_uploads"] = layer->textureUploadCount();
}

} // namespace

BENCHMARK(readMesh)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(finalizeMesh)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(compileNodeLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    UcdMeshFile::ensure();
    return runBenchmarks(argc, argv);
}
