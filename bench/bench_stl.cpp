// Reading generated ASCII STL files of 200,000 and 1,000,000 facets, with assimp's "info"
// on the same files in the same run, printed side by side; and the frames of the read model.
#include "analysismodel.h"
#include "benchsupport.h"
#include "glwidget.h"
#include "stlinterface.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QThread>
#include <QWindow>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Rows of 1000 grid cells of two facets each, near UTM-like coordinates.
const int columns = 1000;
// Both counts divide evenly by 2 * columns: 200,000 facets make 100 rows and 1,000,000 make 500.
const long SmallFacetCount = 200000;
const long LargeFacetCount = 1000000;
// %.6e writes 500006.0 as 5.000060e+05, so every coordinate has the same width.
const char *numberFormat = "%.6e";

// In the folder KELVA_BENCH_STL_DIR names, else the temporary folder; kept between runs.
QString stlPath(long facetCount)
{
    const QByteArray given = qgetenv("KELVA_BENCH_STL_DIR");
    // An empty or unset variable falls back to the system temporary folder.
    const QString folder = given.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(given);
    return folder + QStringLiteral("/kelva_bench_%1.stl").arg(facetCount);
}

std::string readRow(long facetCount)
{
    // This label and the one below name the rows that TimedRun, runPeer and SideBySide share, so
    // each must give the same text for the same count wherever it is used.
    return "ASCII STL " + std::to_string(facetCount) + " facets read + finalize";
}

std::string assimpRow(long facetCount)
{
    return "assimp info, same " + std::to_string(facetCount) + "-facet file";
}

double height(int i, int j)
{
    // Heights stay between 30 and 70, since the product of sine and cosine lies in -1 to 1.
    return 50.0 + 20.0 * std::sin(i * 0.01) * std::cos(j * 0.013);
}

void writeVertex(std::FILE *out, int i, int j)
{
    char x[32];
    char y[32];
    char z[32];
    // Grid index i maps to x = 500000 + 2i and j to y = 4000000 + 2j, so each cell is two units
    // wide.
    std::snprintf(x, sizeof x, numberFormat, 500000.0 + 2.0 * i);
    std::snprintf(y, sizeof y, numberFormat, 4000000.0 + 2.0 * j);
    std::snprintf(z, sizeof z, numberFormat, height(i, j));
    std::fprintf(out, "   vertex %s %s %s\n", x, y, z);
}

void writeFacet(std::FILE *out, const int corners[3][2])
{
    std::fprintf(out, " facet normal 0.000000e+00 0.000000e+00 1.000000e+00\n  outer loop\n");
    for (int c = 0; c < 3; ++c)
        writeVertex(out, corners[c][0], corners[c][1]);
    std::fprintf(out, "  endloop\n endfacet\n");
}

// Written once and kept, so that other readers can be timed on the same bytes.
void ensureStl(long facetCount)
{
    const QString path = stlPath(facetCount);
    const int rows = int(facetCount / (2 * columns));
    // An existing file is reused without checking its contents.
    if (QFileInfo::exists(path))
        return;
    const QString partial = path + QStringLiteral(".part");
    // Writing goes to a .part file that is renamed at the end, so an interrupted run never leaves
    // a file that the exists check above would accept as complete.
    std::FILE *out = std::fopen(QFile::encodeName(partial).constData(), "w");
    if (!out)
        qFatal("cannot write %s", qPrintable(partial));
    std::fprintf(out, "solid bench\n");
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Cell (i, j) is split along its diagonal into two triangles that share the corners
            // (i, j) and (i + 1, j + 1).
            const int lower[3][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}};
            const int upper[3][2] = {{i, j}, {i + 1, j + 1}, {i, j + 1}};
            writeFacet(out, lower);
            writeFacet(out, upper);
        }
    }
    std::fprintf(out, "endsolid bench\n");
    std::fclose(out);
    QFile::rename(partial, path);
}

// Resident and peak resident memory of the process in bytes.
qint64 statusBytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// Counts the display lists it compiles.
class CountingModel : public AnalysisModel
{
public:
    explicit CountingModel(const QString &path) : AnalysisModel(path, 6, QString()) {}

    void createDisplayList(GLWidget *view) override
    {
        // Every call is counted before the base class compiles; stlRepaint compares the count
        // before and after its frames.
        ++compiled;
        AnalysisModel::createDisplayList(view);
    }

    int compiled = 0;
};

std::unique_ptr<CountingModel> readModel(const QString &path)
{
    std::unique_ptr<CountingModel> model(new CountingModel(path));
    StlInterface importer(nullptr);
    // This only reads; finalize is a separate step so the benchmarks can time it on its own.
    importer.readWithModel(model.get(), path);
    return model;
}

void finalize(AnalysisModel *model)
{
    // Offsets are turned on before finalizeModel, and every benchmark here goes through this
    // order.
    model->setOffsetEnabled(true);
    model->finalizeModel();
}

void stlRead(benchmark::State &state)
{
    const long facetCount = long(state.range(0));
    const QString path = stlPath(facetCount);
    const qint64 fileSize = QFileInfo(path).size();
    const qint64 residentBefore = statusBytes("VmRSS:");
    const qint64 heapBefore = qint64(heapBytesInUse());
    qint64 modelBytes = 0;
    for (auto _ : state) {
        std::unique_ptr<AnalysisModel> model = readModel(path);
        // Heap growth is taken while the model is still alive, and the counter keeps the last
        // iteration's value.
        modelBytes = qint64(heapBytesInUse()) - heapBefore;
        benchmark::DoNotOptimize(model->nodeCount());
        // Freeing the model is paused out of the timing.
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["file_B_per_facet"] = double(fileSize) / facetCount;
    state.counters["model_B_per_facet"] = double(modelBytes) / facetCount;
    // The first read of the process sets the peak: the file and the vertex array together,
    // then the vertex array beside the model's node buffers.
    state.counters["peak_B_per_facet"] =
        double(statusBytes("VmHWM:") - residentBefore) / facetCount;
}

void stlFinalize(benchmark::State &state)
{
    const QString path = stlPath(long(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AnalysisModel> model = readModel(path);
        state.ResumeTiming();
        // Only finalize is timed; reading and freeing are paused.
        finalize(model.get());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void stlReadFinalize(benchmark::State &state)
{
    const long facetCount = long(state.range(0));
    const QString path = stlPath(facetCount);
    const qint64 heapBefore = qint64(heapBytesInUse());
    qint64 modelBytes = 0;
    double peakMiB = 0.0;
    for (auto _ : state) {
        PeakMemory peak;
        peak.start();
        std::unique_ptr<AnalysisModel> model;
        {
            // The scope lets TimedRun record the read and finalize under the row name that main
            // prints side by side.
            const TimedRun timed(readRow(facetCount));
            model = readModel(path);
            finalize(model.get());
        }
        state.PauseTiming();
        modelBytes = qint64(heapBytesInUse()) - heapBefore;
        peakMiB = peak.addedMiB();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["finalized_B_per_facet"] = double(modelBytes) / facetCount;
    // Converts MiB back to bytes per facet: 700 MiB over 1,000,000 facets is 734,003,200 /
    // 1,000,000 ≈ 734 B.
    state.counters["peak_B_per_facet"] = peakMiB * 1024.0 * 1024.0 / facetCount;
}

// For comparison: assimp's import of the same file with its default post-processing.
void assimpInfo(benchmark::State &state)
{
    const long facetCount = long(state.range(0));
    // Runs the assimp tool on the same file under the row name that pairs it with the
    // read-and-finalize row.
    const QString report = runPeer(state, assimpRow(facetCount), QStringLiteral("assimp"),
                                   {QStringLiteral("info"), stlPath(facetCount)}, "assimp-utils");
    const int at = report.indexOf(QLatin1String("Faces:"));
    // The label is the line from Faces: to its end, with spaces collapsed; with no such line the
    // label stays unset.
    if (at >= 0)
        state.SetLabel(report.mid(at).section(QLatin1Char('\n'), 0, 0).simplified().toStdString());
}

// Frames of the finalized scene in a shown 1024 x 768 view; the first frame, which
// compiles the display list, is timed apart.
void stlRepaint(benchmark::State &state)
{
    std::unique_ptr<CountingModel> model = readModel(stlPath(LargeFacetCount));
    finalize(model.get());
    GLWidget view(nullptr, nullptr);
    view.resize(1024, 768);
    view.show();
    // Without exposure there is no surface to paint on, so the run is skipped.
    if (!waitExposed(&view)) {
        state.SkipWithError("the view was not exposed");
        return;
    }
    QElapsedTimer first;
    first.start();
    // The timing covers addModel, which draws the first frame and compiles the display list.
    view.addModel(model.get());
    const double firstFrame = double(first.nsecsElapsed()) / 1e6;
    // The count after the first frame is the baseline; any later compile means a repaint rebuilt
    // the list.
    const int compiled = model->compiled;
    for (auto _ : state)
        view.updateGL();
    if (model->compiled != compiled)
        state.SkipWithError("a repaint compiled a display list");
    state.counters["lists_compiled"] = model->compiled - compiled;
    state.counters["first_frame_ms"] = firstFrame;
    // Detaches the model from the view before either is destroyed.
    view.removeModel(model.get(), false);
}

} // namespace

BENCHMARK(stlRead)->Arg(SmallFacetCount)->Arg(LargeFacetCount)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(stlFinalize)->Arg(SmallFacetCount)->Arg(LargeFacetCount)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(stlReadFinalize)
    ->Arg(SmallFacetCount)
    ->Arg(LargeFacetCount)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(assimpInfo)
    ->Arg(SmallFacetCount)
    ->Arg(LargeFacetCount)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(stlRepaint)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    // The default format is set before QApplication is constructed, so that it takes effect on
    // every platform Qt supports.
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    for (const long facetCount : {SmallFacetCount, LargeFacetCount}) {
        // Files are made before any benchmark runs, so writing them is never timed.
        ensureStl(facetCount);
        std::printf("STL file: %s, %ld facets, numbers written as \"%s\"\n",
                    qPrintable(stlPath(facetCount)), facetCount, numberFormat);
    }
    const int result = runBenchmarks(argc, argv);
    std::printf("\n== Side by side (peak goal: 700 B a facet)\n");
    for (const long facetCount : {SmallFacetCount, LargeFacetCount})
        SideBySide::instance().print(readRow(facetCount), assimpRow(facetCount), 0.7);
    return result;
}
