// Writing DXF files of large models: a layer of 1,000,000 triangles (with our reader's
// read-back and ogrinfo on the result beside it), the cross section of a 2,000,000-triangle
// grid, and the unfolded section of 1,000,000 segments in one plane.
#include "benchsupport.h"
#include "dividingline.h"
#include "dxfinterface.h"
#include "elementlayer.h"

#include <QApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace {

double terrain(int c, int r)
{
    return 100.0 + 10.0 * std::sin(c * 0.01) * std::cos(r * 0.013);
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString layerFile()
{
    return folder().filePath(QStringLiteral("layer.dxf"));
}

// A grid of columns x rows cells of two triangles, all in the surface layer 1.
std::unique_ptr<AnalysisModel> gridLayerModel(int columns, int rows)
{
    auto model = gridModel(QStringLiteral("grid.dxf"), 0, columns, columns * rows, terrain);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    ElementLayer *layer = model->createElementLayer(1, QStringLiteral("Ground"), grey);
    std::vector<int> indices(model->elementCount());
    std::iota(indices.begin(), indices.end(), 0);
    layer->setElements(2, indices.data(), unsigned(indices.size()));
    model->finalizeModel();
    return model;
}

std::unique_ptr<AnalysisModel> layerModel()
{
    return gridLayerModel(1000, 500);
}

void ensureLayerFile()
{
    if (QFileInfo::exists(layerFile()))
        return;
    auto model = layerModel();
    DxfInterface(nullptr, false)
        .writeLayerDxf(layerFile(), {model->elementLayer(model->elementLayers().first())});
}

void writeLayer(benchmark::State &state)
{
    auto model = layerModel();
    ElementLayer *layer = model->elementLayer(model->elementLayers().first());
    PeakMemory peak;
    double added = 0.0;
    for (auto _ : state) {
        peak.start();
        DxfInterface(nullptr, false).writeLayerDxf(layerFile(), {layer});
        added = peak.addedMiB();
    }
    state.counters["peak_MiB_above_model"] = added;
    state.counters["file_MiB"] = double(QFileInfo(layerFile()).size()) / (1 << 20);
}
BENCHMARK(writeLayer)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Hands the model read back to the benchmark.
class ReadBackImporter : public DxfInterface
{
public:
    ReadBackImporter() : DxfInterface(nullptr, false) {}
    void read(const QString &file) { readFile(file); }
};

void readLayerBack(benchmark::State &state)
{
    ensureLayerFile();
    for (auto _ : state) {
        ReadBackImporter importer;
        importer.read(layerFile());
        if (!importer.model() || importer.model()->elementCount() != 1000000u)
            state.SkipWithError("the read-back model is not the written one");
    }
}
BENCHMARK(readLayerBack)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// For comparison: GDAL's summary of the same file.
void ogrinfoLayer(benchmark::State &state)
{
    ensureLayerFile();
    runOgrinfo(state, layerFile());
}
BENCHMARK(ogrinfoLayer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void writeCrossSection(benchmark::State &state)
{
    // 1000 x 1000 cells, cut by a zig-zag of ten points across the grid.
    auto model = gridLayerModel(1000, 1000);
    QList<QPointF> points;
    for (int i = 0; i < 10; ++i)
        points << QPointF(-10.0 + 113.0 * i, i % 2 == 0 ? 300.5 : 700.5);
    model->divide(points, false, 0.0);
    const QString file = folder().filePath(QStringLiteral("section.dxf"));
    for (auto _ : state)
        DxfInterface(nullptr, false).writeCrossSectionDxf(file, {model.get()});
    state.counters["file_MiB"] = double(QFileInfo(file).size()) / (1 << 20);
}
BENCHMARK(writeCrossSection)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void unfoldOnePlane(benchmark::State &state)
{
    // One row of 500,000 cells cut lengthwise: two section segments a cell.
    auto model = gridLayerModel(500000, 1);
    model->divide({{-10.0, 0.5}, {500010.0, 0.5}}, false, 0.0);
    ElementLayer *layer = model->elementLayer(model->elementLayers().first());
    QFile file(folder().filePath(QStringLiteral("strip.txt")));
    for (auto _ : state) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("no temporary file");
            return;
        }
        QTextStream out(&file);
        int handle = 4491;
        model->dividingLine()->outputDxf(layer, QStringLiteral("Strip"), out, &handle, 31, false,
                                         0.0, 0.0);
        out.flush();
        file.close();
    }
    state.counters["file_MiB"] = double(file.size()) / (1 << 20);
}
BENCHMARK(unfoldOnePlane)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    return runBenchmarks(argc, argv);
}
