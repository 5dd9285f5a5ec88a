// Reading a generated DXF of 1,000,000 3DFACEs: the read alone, the read with the model's
// finalize pass, and ogrinfo on the same file for comparison, printed side by side.
#include "benchsupport.h"
#include "dxffaces.h"
#include "dxfinterface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using DxfFaces::appendPair;
using DxfFaces::FaceCount;
using DxfFaces::facesFile;
using DxfFaces::header;

const char *const ReadRow = "DXF 1,000,000 3DFACEs read + finalize";
const char *const OgrinfoRow = "ogrinfo -ro -al -so, same file";

// The model read from file, the importer gone.
std::unique_ptr<AnalysisModel> importedModel(const QString &file)
{
    // The importer is created and destroyed inside this call. takeModel hands the model over to
    // the returned pointer.
    DxfInterface importer(nullptr, false);
    importer.readFile(file);
    return std::unique_ptr<AnalysisModel>(importer.takeModel());
}

void reportSizes(benchmark::State &state, size_t modelBytes)
{
    const double fileBytes = double(QFileInfo(facesFile()).size());
    state.counters["file_B_per_face"] = fileBytes / FaceCount;
    state.counters["model_B_per_face"] = double(modelBytes) / FaceCount;
    // kIsIterationInvariantRate multiplies FaceCount by the iteration count and divides by the
    // elapsed time.
    state.counters["faces_per_s"] =
        benchmark::Counter(double(FaceCount), benchmark::Counter::kIsIterationInvariantRate);
}

void readFaces(benchmark::State &state)
{
    const QString file = facesFile();
    size_t modelBytes = 0;
    for (auto _ : state) {
        // The heap difference around the import is taken while paused, and the last iteration's
        // value is the one reported.
        const size_t before = heapBytesInUse();
        std::unique_ptr<AnalysisModel> model = importedModel(file);
        state.PauseTiming();
        modelBytes = heapBytesInUse() - before;
        if (model->elementCount() != unsigned(FaceCount))
            state.SkipWithError("wrong element count");
        model.reset();
        state.ResumeTiming();
    }
    reportSizes(state, modelBytes);
}
BENCHMARK(readFaces)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void readAndFinalizeFaces(benchmark::State &state)
{
    const QString file = facesFile();
    size_t modelBytes = 0;
    double peakMiB = 0.0;
    for (auto _ : state) {
        PeakMemory peak;
        peak.start();
        const size_t before = heapBytesInUse();
        std::unique_ptr<AnalysisModel> model;
        {
            // The timed block covers the read, the offset switch and finalizeModel. ReadRow is
            // also the row name that main prints beside OgrinfoRow.
            const TimedRun timed(ReadRow);
            model = importedModel(file);
            // Must come before finalizeModel, since setOffset stores nothing while the offset is
            // off.
            model->setOffsetEnabled(true);
            model->finalizeModel();
        }
        state.PauseTiming();
        modelBytes = heapBytesInUse() - before;
        peakMiB = peak.addedMiB();
        model.reset();
        state.ResumeTiming();
    }
    reportSizes(state, modelBytes);
    // Peak MiB converted back to bytes per face: an 838.9 MiB peak is 879,623,782 B, about 880 B
    // per face. The goal printed in main is 800.
    state.counters["peak_B_per_face"] = peakMiB * 1024.0 * 1024.0 / FaceCount;
}
BENCHMARK(readAndFinalizeFaces)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// One LINE whose layer name is nameLength characters long, followed by 400 empty
// ENTITIES sections: the name is decoded once, so the time grows with the file's size
// alone (bytes per second stay level from one size to the next).
QString longLayerNameFile(int nameLength)
{
    // The static folder lasts until the program exits, so each size's file is written once and
    // reused across repetitions.
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("layer%1.dxf").arg(nameLength));
    if (QFile::exists(file))
        return file;
    QFile out(file);
    // An empty name is returned if the file cannot be opened.
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text;
    appendPair(text, "  0", "SECTION");
    appendPair(text, "  2", "ENTITIES");
    appendPair(text, "  0", "LINE");
    appendPair(text, "  8", QByteArray(nameLength, 'L').constData());
    // Start and end points are all 1.0.
    for (const char *code : {" 10", " 20", " 30", " 11", " 21", " 31"})
        appendPair(text, code, "1.0");
    appendPair(text, "  0", "ENDSEC");
    for (int section = 0; section < 400; ++section) {
        appendPair(text, "  0", "SECTION");
        appendPair(text, "  2", "ENTITIES");
        appendPair(text, "  0", "ENDSEC");
    }
    appendPair(text, "  0", "EOF");
    out.write(text);
    return file;
}

void readLongLayerName(benchmark::State &state)
{
    const QString file = longLayerNameFile(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<AnalysisModel> model = importedModel(file);
        // A missing model or any count other than one skips the run.
        if (!model || model->elementCount() != 1u)
            state.SkipWithError("wrong element count");
    }
    // The bytes processed turn the timings into a per-byte throughput for each name length.
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(file).size());
}
// Multiplier 4 from 1 << 17 to 1 << 23 gives name lengths of 131,072, 524,288, 2,097,152 and
// 8,388,608.
BENCHMARK(readLongLayerName)
    ->RangeMultiplier(4)
    ->Range(1 << 17, 1 << 23)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// For comparison: GDAL's summary of the same file, which reads every feature to count them.
void ogrinfoSummary(benchmark::State &state)
{
    // Registered under OgrinfoRow so its time is printed beside the read in main.
    runOgrinfo(state, facesFile(), QStringList(), OgrinfoRow);
}
BENCHMARK(ogrinfoSummary)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A drawing of two lines costs what it holds, not the first buffers' reserved room.
void readSmallDrawing(benchmark::State &state)
{
    static QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("lines.dxf"));
    QByteArray text = header();
    for (int line = 0; line < 2; ++line) {
        appendPair(text, "  0", "LINE");
        appendPair(text, "  8", "Surface0");
        // The first line starts at x = 0 and the second at x = 5. Both end at (10, 10, 1).
        appendPair(text, " 10", line == 0 ? "0.0" : "5.0");
        appendPair(text, " 20", "0.0");
        appendPair(text, " 30", "0.0");
        appendPair(text, " 11", "10.0");
        appendPair(text, " 21", "10.0");
        appendPair(text, " 31", "1.0");
    }
    appendPair(text, "  0", "ENDSEC");
    appendPair(text, "  0", "EOF");
    QFile out(file);
    // A short write counts as a failure, and the benchmark is skipped without running.
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        state.SkipWithError("cannot write the drawing");
        return;
    }
    // Closed before the loop so the data is flushed before the importer reads it.
    out.close();
    double addedMiB = 0.0;
    for (auto _ : state) {
        PeakMemory peak;
        peak.start();
        std::unique_ptr<AnalysisModel> model = importedModel(file);
        model->setOffsetEnabled(true);
        model->finalizeModel();
        addedMiB = peak.addedMiB();
        // Two LINEs must give exactly two elements.
        if (model->elementCount() != 2)
            state.SkipWithError("wrong element count");
    }
    state.counters["peak_added_MiB"] = addedMiB;
}
BENCHMARK(readSmallDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int result = runBenchmarks(argc, argv);
    // Printed after every benchmark has run, so the side-by-side table holds both rows.
    std::printf("\n== Side by side (peak goal: 800 B a face)\n");
    SideBySide::instance().print(ReadRow, OgrinfoRow, 0.5);
    return result;
}
