/*
 * Benchmarks drawing and styling on Zelvo models built from generated tables: display-list
 * compiles of glyph layers of two kinds, saving and loading a settings file of 1,000 coloured
 * layers, deforming 500,000 voxels between two time steps, and a time-series layer's draw against
 * a plain layer's draw by value. Every model comes from readTable, which imports the ini and table
 * bytes and finishes data set 0's summaries. Layers are added through colouredLayer. Cases that
 * need OpenGL open a BenchGlContext and skip themselves when it cannot be made current.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "colorscale.h"
#include "datapath.h"
#include "elementlayer.h"
#include "visualizationlayer.h"
#include "zelvodataset.h"
#include "zelvointerface.h"
#include "zelvotimeserieslayer.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int GlyphRecords = 200000;
const int SettingsLayers = 1000;
const int SettingsRecords = 1000;
const int ScaleEntries = 20;
// With 500 x 500 records per z level, 500,000 voxel records fill z 0 and 1.
const int VoxelRecords = 500000;

QString benchFile(const char *name)
{
    return QDir::tempPath() + QStringLiteral("/kelva_bench_zelvolayers_") + QLatin1String(name);
}

// Records on a grid, tilted every way, with one numeric column; voxels also with a
// second column of other values to deform by.
QByteArray tableBytes(int records, bool voxels)
{
    QByteArray bytes;
    // Kept in memory only; each call rebuilds the table.
    bytes.reserve(records * 48);
    for (int i = 0; i < records; ++i) {
        // Record 250501 gives x 1, y 1, z 1, stored as 2, 2, 1.
        const int x = i % 500;
        const int y = (i / 500) % 500;
        const int z = i / 250000;
        bytes += QByteArray::number(x * 2) + ',' + QByteArray::number(y * 2) + ','
            + QByteArray::number(z) + ",R,,,,," + QByteArray::number(i % 360) + ','
            + QByteArray::number(i % 180) + ',' + QByteArray::number(i % 97);
        // The extra voxel column is (i * 7) % 31, so record 5 gets 4.
        if (voxels)
            bytes += ',' + QByteArray::number((i * 7) % 31);
        bytes += '\n';
    }
    return bytes;
}

std::unique_ptr<AnalysisModel> readTable(const QByteArray &ini, const QByteArray &table,
                                         const QString &path)
{
    ZelvoInterface importer;
    importer.readIni(ini);
    importer.readTable(path, table.constData(), table.size(), QString());
    auto model = std::unique_ptr<AnalysisModel>(importer.takeModel());
    // Summaries are finished here because styledModel's autoScale reads summary(0, 0).
    model->dataSet(0)->finishSummaries();
    return model;
}

// A new glyph layer of the kind, coloured through a scale by the table's first column.
VisualizationLayer *colouredLayer(AnalysisModel *model, int kind, const QString &name)
{
    VisualizationLayer *layer =
        model->createVisualizationLayer(model->dataSet(0), kind, name, {}, false);
    // Forty empty fields go out through writeSettings and come back through readSettings with
    // field 5 set to "1"; the other fields are whatever writeSettings left in them.
    QStringList fields;
    for (int i = 0; i < 40; ++i)
        fields << QString();
    layer->writeSettings(fields);
    fields[5] = QStringLiteral("1");
    layer->readSettings(fields);
    return layer;
}

// A point table whose records all show as glyphs of the kind, coloured by their column;
// the table's own layers are hidden.
std::unique_ptr<AnalysisModel> glyphModel(int kind)
{
    // Built once per process and shared by both glyph kinds.
    static const QByteArray table = tableBytes(GlyphRecords, false);
    auto model = readTable("[Zelvo]\n[Attributes]\nv,1\n", table, benchFile("glyphs.csv"));
    // Hides the table's own element layers so only the glyph layer is drawn.
    for (int number : model->elementLayers())
        model->elementLayer(number)->setVisible(false);
    colouredLayer(model.get(), kind, QStringLiteral("glyphs"));
    return model;
}

// Compiles the model's display list, the glyphs' share of the frame's rebuild.
void compileGlyphs(benchmark::State &state, int kind)
{
    BenchGlContext gl;
    if (!gl.isCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto model = glyphModel(kind);
    // The first, untimed compile gives the heap bytes per glyph: 40,000,000 added bytes over
    // 200,000 glyphs give 200.
    const size_t before = heapBytesInUse();
    model->createDisplayList(nullptr);
    // glFinish waits for the GL work to complete, so the driver's share falls inside the
    // measurement.
    glFinish();
    state.counters["list_B_per_glyph"] = double(heapBytesInUse() - before) / GlyphRecords;
    for (auto _ : state) {
        // Each timed pass calls updateGL and then compiles the display list again.
        model->updateGL();
        model->createDisplayList(nullptr);
        glFinish();
    }
    state.counters["glyphs"] = GlyphRecords;
}

void cylinders(benchmark::State &state)
{
    compileGlyphs(state, 26);
}

void hexahedra(benchmark::State &state)
{
    compileGlyphs(state, 27);
}

// 1,000 records styled by 1,000 glyph layers, each with a scale of 20 entries.
std::unique_ptr<AnalysisModel> styledModel(const QString &tablePath)
{
    // A separate static table from glyphModel's, with 1,000 records.
    static const QByteArray table = tableBytes(SettingsRecords, false);
    auto model = readTable("[Zelvo]\n[Attributes]\nv,1\n", table, tablePath);
    for (int i = 0; i < SettingsLayers; ++i) {
        VisualizationLayer *layer =
            colouredLayer(model.get(), i % 2 ? 27 : 26, QStringLiteral("layer %1").arg(i));
        // Needs the summaries readTable finished, and gives each layer a 20-entry scale.
        layer->colorScale()->autoScale(model->dataSet(0)->summary(0, 0), ScaleEntries);
    }
    return model;
}

int visualizationLayerCount(const AnalysisModel &model)
{
    int count = 0;
    for (int number : model.elementLayers())
        count += model.elementLayer(number)->isVisualizationLayer() ? 1 : 0;
    return count;
}

void writeSettings(benchmark::State &state)
{
    const QString tablePath = benchFile("styled.csv");
    const QString settingsPath = DataPath::visualizationFileOf(tablePath);
    // The model is built once; only saving is timed.
    auto model = styledModel(tablePath);
    for (auto _ : state) {
        state.PauseTiming();
        // A second save keeps the first behind comments: start each from no file.
        QFile::remove(settingsPath);
        state.ResumeTiming();
        ZelvoInterface().saveVisualizationSettings(model.get(), settingsPath);
    }
    // Size of the file the last iteration wrote.
    state.counters["file_KiB"] = double(QFile(settingsPath).size()) / 1024.0;
}

void readSettings(benchmark::State &state)
{
    const QString tablePath = benchFile("styled.csv");
    const QString settingsPath = DataPath::visualizationFileOf(tablePath);
    // Removed first for the same reason writeSettings gives: a second save would keep the first
    // behind comments.
    QFile::remove(settingsPath);
    // The styled model lives only for this statement; each timed load starts from a plain table
    // model.
    ZelvoInterface().saveVisualizationSettings(styledModel(tablePath).get(), settingsPath);
    // A function-level static of its own, separate from styledModel's, with the same 1,000
    // records.
    static const QByteArray table = tableBytes(SettingsRecords, false);
    int layers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = readTable("[Zelvo]\n[Attributes]\nv,1\n", table, tablePath);
        state.ResumeTiming();
        // Only the load is timed; the table import and the layer count stay outside.
        ZelvoInterface().loadVisualizationFile(model.get(), tablePath);
        state.PauseTiming();
        layers = visualizationLayerCount(*model);
        model.reset();
        state.ResumeTiming();
    }
    // Only the last iteration's count is checked.
    if (layers != SettingsLayers)
        state.SkipWithError("the settings gave back another number of layers");
    state.counters["layers"] = layers;
}

// Two attributes for the voxel table, v and w.
const QByteArray voxelIni("[Zelvo]\ntype=voxel\ndx=2\ndy=2\ndz=1\n[Attributes]\nv,1\nw,1\n");

// Voxels of 500,000 records raised by their column, the kept nodes put back first.
void deformVoxels(benchmark::State &state)
{
    const QByteArray table = tableBytes(VoxelRecords, true);
    auto model = readTable(voxelIni, table, benchFile("voxels.csv"));
    auto *layer = qobject_cast<ZelvoTimeSeriesLayer *>(model->createVisualizationLayer(
        model->dataSet(0), ZelvoTimeSeriesLayer::KindCode, QStringLiteral("series"), {}, false));
    // The first deform runs before timing starts.
    layer->deform();
    int step = 0;
    for (auto _ : state) {
        // step alternates 1, 0, 1, …, so each timed deform goes to the other time step.
        layer->setTimeStep(step = 1 - step);
        layer->deform();
    }
    state.counters["records"] = VoxelRecords;
}

// The time-series draw of the voxels into a list, beside the plain layer's draw by value.
void voxelListTimeSeries(benchmark::State &state, bool series)
{
    BenchGlContext gl;
    if (!gl.isCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const QByteArray table = tableBytes(VoxelRecords, true);
    auto model = readTable(voxelIni, table, benchFile("voxels.csv"));
    // Finalized before the layer is added here, unlike in deformVoxels.
    model->finalizeModel();
    auto *layer = qobject_cast<ZelvoTimeSeriesLayer *>(model->createVisualizationLayer(
        model->dataSet(0), ZelvoTimeSeriesLayer::KindCode, QStringLiteral("series"), {}, false));
    // The plain layer is the model's first element layer.
    ElementLayer *plain = model->elementLayer(model->elementLayers().first());
    const auto compile = [&] {
        // A fresh list per compile, deleted after glFinish, so lists don't pile up over the runs.
        const unsigned int list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        if (series)
            layer->draw(nullptr);
        else
            plain->drawByValue(nullptr, model->dataSet(0), layer->colorScale());
        glEndList();
        glFinish();
        glDeleteLists(list, 1);
    };
    // Untimed first: whichever runs first would otherwise pay for the heap's growth.
    compile();
    for (auto _ : state)
        compile();
}

void timeSeriesDraw(benchmark::State &state)
{
    voxelListTimeSeries(state, true);
}

void plainDrawByValue(benchmark::State &state)
{
    voxelListTimeSeries(state, false);
}

} // namespace

// CPU time is the whole process's, the GL driver's threads included, beside wall time.
BENCHMARK(cylinders)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(hexahedra)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(writeSettings)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(readSettings)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(deformVoxels)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime()->MeasureProcessCPUTime();
// One timed run each, after the untimed warm-up compile.
BENCHMARK(timeSeriesDraw)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(plainDrawByValue)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    // The QApplication must exist before runBenchmarks.
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
