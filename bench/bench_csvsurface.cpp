/*
 * Measures CSV surface imports against GDAL's tools on one 1000 × 1000 grid of 2 m cells.
 * ensureTables writes four text forms of the grid into the temp folder, once per machine. These
 * are a shuffled ZYR table, a sorted space-separated .xyz, a headed point CSV and a NIED file with
 * its own header. readTable parses a table already in memory into a fresh model and checks the
 * quad count, while readAndFinalize reads from the file and finalizes. peer runs gdalinfo or
 * ogrinfo as a child process and skips the benchmark when the tool is missing or fails.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "csvsurfaceinterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

// A 1000 x 1000 grid of 2 m cells near survey coordinates.
const int side = 1000;

double height(int i, int j)
{
    // Heights stay between 30 and 70.
    return 50.0 + 20.0 * std::sin(i * 0.01) * std::cos(j * 0.013);
}

QByteArray pointLine(int i, int j)
{
    char line[96];
    // For (0, 0) the line reads "500000.000,4000000.000,50.000" followed by a newline.
    const int length = std::snprintf(line, sizeof line, "%.3f,%.3f,%.3f\n", 500000.0 + 2.0 * i,
                                     4000000.0 + 2.0 * j, height(i, j));
    return QByteArray(line, length);
}

void writeOnce(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure, and qFatal stops the program.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QString benchFile(const char *name)
{
    return QDir::tempPath() + QStringLiteral("/kelva_bench_") + QLatin1String(name);
}

// The ZYR table shuffled, the same grid sorted as .xyz for gdalinfo, the points as a
// CSV with a header for ogrinfo, and the grid as NIED.
void ensureTables()
{
    // Only the NIED file is checked. If it exists, none of the four files is written again.
    if (QFileInfo::exists(benchFile("surface_nied.csv")))
        return;
    std::vector<int> order(size_t(side) * side);
    std::iota(order.begin(), order.end(), 0);
    QByteArray sorted;
    QByteArray nied = "#bench grid\n#TITLE\nxyz,m\n#END\n" + QByteArray::number(side) + ","
        + QByteArray::number(side) + "\n";
    // order is still 0 to 999,999 here, so the points come row by row: index → column index % side
    // and row index / side.
    for (int index : order) {
        const QByteArray line = pointLine(index % side, index / side);
        sorted += line;
        nied += line;
    }
    // replace works in place, so it is applied to a copy. That leaves sorted with commas for the
    // point CSV.
    writeOnce(benchFile("surface_sorted.xyz"), QByteArray(sorted).replace(',', ' '));
    writeOnce(benchFile("surface_points.csv"), "x,y,z\n" + sorted);
    writeOnce(benchFile("surface_nied.csv"), nied);
    // The fixed seed produces the same shuffled order on every run.
    std::shuffle(order.begin(), order.end(), std::mt19937(46));
    QByteArray shuffled;
    for (int index : order)
        shuffled += pointLine(index % side, index / side);
    writeOnce(benchFile("surface_zyr.csv"), shuffled);
}

QByteArray tableBytes(const char *name)
{
    QFile file(benchFile(name));
    // An empty array comes back if the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The table already in memory into a fresh model: nodes, quads and layer.
void readTable(benchmark::State &state, const char *name)
{
    const QByteArray table = tableBytes(name);
    PeakMemory peak;
    peak.start();
    for (auto _ : state) {
        auto model = std::make_unique<AnalysisModel>(benchFile(name), 6, QString());
        CsvSurfaceInterface importer(nullptr, false);
        importer.readCsvData(model.get(), table, nullptr);
        state.PauseTiming();
        // A 1000 × 1000 point grid forms 999 × 999 = 998,001 quads. The check runs while paused.
        if (model->elementCount() != unsigned((side - 1) * (side - 1)))
            state.SkipWithError("wrong quad count");
        model.reset();
        state.ResumeTiming();
    }
    state.counters["table_MiB"] = double(table.size()) / (1 << 20);
    state.counters["peak_added_MiB"] = peak.addedMiB();
}

// From the file, then finalized: for information.
void readAndFinalize(benchmark::State &state, const char *name)
{
    for (auto _ : state) {
        auto model = std::make_unique<AnalysisModel>(benchFile(name), 6, QString());
        CsvSurfaceInterface importer(nullptr, false);
        importer.readWithModel(model.get(), benchFile(name));
        // Enabled before finalizeModel, since setOffset stores nothing while the offset is off.
        model->setOffsetEnabled(true);
        model->finalizeModel();
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void zyrRead(benchmark::State &state)
{
    readTable(state, "surface_zyr.csv");
}

void niedRead(benchmark::State &state)
{
    readTable(state, "surface_nied.csv");
}

void zyrReadFinalize(benchmark::State &state)
{
    readAndFinalize(state, "surface_zyr.csv");
}

void niedReadFinalize(benchmark::State &state)
{
    readAndFinalize(state, "surface_nied.csv");
}

void peer(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        state.SkipWithError(qPrintable(program + QStringLiteral(" not installed (Debian gdal-bin)")));
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.start(executable, arguments);
        // waitForFinished(-1) waits with no timeout. A failed start, a crash or a non-zero exit
        // all skip the benchmark and stop the loop.
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError(qPrintable(program + QStringLiteral(" failed")));
            return;
        }
    }
}

void gdalinfoStats(benchmark::State &state)
{
    peer(state, QStringLiteral("gdalinfo"),
         {QStringLiteral("-stats"), benchFile("surface_sorted.xyz")});
    // gdalinfo -stats leaves an .aux.xml beside the file. Removing it makes the next run compute
    // the statistics again.
    QFile::remove(benchFile("surface_sorted.xyz.aux.xml"));
}

void ogrinfoSummary(benchmark::State &state)
{
    peer(state, QStringLiteral("ogrinfo"),
         {QStringLiteral("-ro"), QStringLiteral("-al"), QStringLiteral("-so"),
          benchFile("surface_points.csv")});
}

} // namespace

BENCHMARK(zyrRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(niedRead)->Unit(benchmark::kMillisecond)->Iterations(3);
// Real time is needed because the tools run in child processes, whose CPU time this process does
// not see.
BENCHMARK(gdalinfoStats)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(ogrinfoSummary)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(zyrReadFinalize)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(niedReadFinalize)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ensureTables();
    return runBenchmarks(argc, argv);
}
