/*
 * Benchmarks importing a 1,000,000-point blank-separated text grid and a folder of boring CSV
 * files, with gdalinfo run over an identical grid for reference. ensureFiles writes the inputs
 * into the temp folder once, before any benchmark runs, and skips each set whose key file already
 * exists. readGrid times the full import into a model. parseGrid times only the table parsing,
 * over text loaded into memory beforehand. Both check for the 2 x 999 x 999 triangles a 1000 x
 * 1000 grid yields.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "boringcsvinterface.h"
#include "txtsurfaceinterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// A 1000 x 1000 grid of 2 m cells, blank-separated, x running fastest.
const int side = 1000;
const int boringCount = 10000;

QString benchFile(const char *name)
{
    return QDir::tempPath() + QStringLiteral("/kelva_bench_") + QLatin1String(name);
}

void writeOnce(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed open or a short write ends the program through qFatal.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void ensureFiles()
{
    // Only the .txt is checked; the .xyz is always written together with it.
    if (!QFileInfo::exists(benchFile("txtsurface.txt"))) {
        QByteArray grid;
        // Reserves about 32 bytes per line, close to each line's real length.
        grid.reserve(side * side * 32);
        char line[96];
        for (int j = 0; j < side; ++j) {
            for (int i = 0; i < side; ++i) {
                const double z = 50.0 + 20.0 * std::sin(i * 0.01) * std::cos(j * 0.013);
                // snprintf returns the printed length, so only the written characters are
                // appended. A line is around 30 characters, well inside the 96-byte buffer.
                grid.append(line, std::snprintf(line, sizeof line, "%.3f %.3f %.3f\n",
                                                500000.0 + 2.0 * i, 4000000.0 + 2.0 * j, z));
            }
        }
        writeOnce(benchFile("txtsurface.txt"), grid);
        // The same bytes go under the .xyz name that gdalinfo is given, so both tools read the
        // same grid.
        writeOnce(benchFile("txtsurface.xyz"), grid);
    }
    const QDir folder(benchFile("borings"));
    if (!folder.exists(QStringLiteral("BOR_標題.CSV"))) {
        folder.mkpath(QStringLiteral("."));
        QByteArray title = "ID,Name,X,Y,Z,Length,Inclination,Direction\r\n";
        for (int k = 0; k < boringCount; ++k)
            title += "B" + QByteArray::number(k) + ",\"boring " + QByteArray::number(k) + "\","
                + QByteArray::number(1000 + k % 100) + "," + QByteArray::number(2000 + k / 100)
                + ",12.5,30," + QByteArray::number(k % 90) + "," + QByteArray::number(k % 360)
                + "\r\n";
        writeOnce(folder.filePath(QStringLiteral("BOR_標題.CSV")), title);
        // The two companion files each hold a single line "x".
        writeOnce(folder.filePath(QStringLiteral("BOR_3Dモデリング用.CSV")), "x\r\n");
        writeOnce(folder.filePath(QStringLiteral("BOR_土質岩種区分.CSV")), "x\r\n");
    }
}

// From the file into a fresh model: mapping, both passes, nodes, triangles and layer.
void readGrid(benchmark::State &state)
{
    PeakMemory peak;
    peak.start();
    for (auto _ : state) {
        auto model = std::make_unique<AnalysisModel>(benchFile("txtsurface.txt"), 6, QString());
        TxtSurfaceInterface importer(nullptr, false, false);
        importer.readWithModel(model.get(), benchFile("txtsurface.txt"));
        state.PauseTiming();
        // 2 x 999 x 999 = 1,996,002 triangles.
        if (model->elementCount() != unsigned(2 * (side - 1) * (side - 1)))
            state.SkipWithError("wrong triangle count");
        model.reset();
        state.ResumeTiming();
    }
    state.counters["peak_added_MiB"] = peak.addedMiB();
}

// The two passes over text already in memory, without the model's buffers.
void parseGrid(benchmark::State &state)
{
    QFile file(benchFile("txtsurface.txt"));
    file.open(QIODevice::ReadOnly);
    const QByteArray text = file.readAll();
    for (auto _ : state) {
        TxtSurfaceInterface importer(nullptr, false, false);
        std::vector<double> points;
        std::vector<int> faces;
        importer.parseTable(text.constData(), text.size(), &points, &faces);
        state.PauseTiming();
        // Four ints per triangle, so 8 per cell.
        if (faces.size() != size_t(8 * (side - 1) * (side - 1)))
            state.SkipWithError("wrong triangle count");
        // Assigning empty vectors releases their storage while paused, which clear would not do.
        points = std::vector<double>();
        faces = std::vector<int>();
        state.ResumeTiming();
    }
    state.counters["text_MiB"] = double(text.size()) / (1 << 20);
}

void gdalinfoStats(benchmark::State &state)
{
    const QString executable = QStandardPaths::findExecutable(QStringLiteral("gdalinfo"));
    if (executable.isEmpty()) {
        state.SkipWithError("gdalinfo not installed (Debian gdal-bin)");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.start(executable, {QStringLiteral("-stats"), benchFile("txtsurface.xyz")});
        // Unlike peer in the import benchmark, this one also treats a non-zero exit code as
        // failure.
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("gdalinfo failed");
            return;
        }
    }
    // gdalinfo -stats leaves an .aux.xml beside its input, and it is removed here.
    QFile::remove(benchFile("txtsurface.xyz.aux.xml"));
}

void readBoringFolder(benchmark::State &state)
{
    for (auto _ : state) {
        BoringCsvInterface importer(nullptr, false);
        importer.readFile(benchFile("borings"));
        // The model is taken over by the unique_ptr, which frees it.
        std::unique_ptr<AnalysisModel> model(importer.takeModel());
        state.PauseTiming();
        // A null model also counts as a failure.
        if (!model || model->elementCount() != unsigned(boringCount))
            state.SkipWithError("wrong boring count");
        model.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(readGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(parseGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(gdalinfoStats)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(readBoringFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ensureFiles();
    return runBenchmarks(argc, argv);
}
