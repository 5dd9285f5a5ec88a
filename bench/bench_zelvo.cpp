/*
 * Benchmarks the Zelvo table importer on one generated 500,000-row table. The cases read it as
 * points and as voxels while tracking peak memory, measure the heap the resulting model keeps per
 * record, time finalizing a voxel model, time a two-condition search, and check that an oversized
 * voxel table is refused. Every model comes from read(), which gives a fresh ZelvoInterface the
 * cached ini text and the table bytes and then takes the model from it.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "datasearcher.h"
#include "dataselection.h"
#include "localzone.h"
#include "swexception.h"
#include "zelvodataset.h"
#include "zelvointerface.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Row count of the generated table, used in every count check; the table file in the temp
// directory is reused as it is, so changing this needs that file deleted.
const int RowCount = 500000;

QString benchFile(const char *name)
{
    return QDir::tempPath() + QStringLiteral("/kelva_bench_zelvo_") + QLatin1String(name);
}

// Builds each ini once and caches it in a function-level static; any type other than "voxel"
// shares the points buffer, which keeps the type it was first built with.
const QByteArray &iniBytes(const char *type)
{
    static QByteArray points;
    static QByteArray voxels;
    QByteArray &ini = QByteArray(type) == "voxel" ? voxels : points;
    if (ini.isEmpty()) {
        // The dx and dy of 2 and dz of 1 match the grid tableBytes writes (x and y step by 2, z by
        // 1); ten attribute lines follow.
        ini = "[Zelvo]\r\ntype=" + QByteArray(type) + "\r\ndx=2\r\ndy=2\r\ndz=1\r\n[Attributes]\r\n";
        for (const char *line : {"d1,1", "d2,1", "d3,1", "d4,1", "i1,2", "i2,2", "i3,2",
                                 "label,3", "when,4", "colour,5"})
            ini += QByteArray(line) + "\r\n";
    }
    return ini;
}

// 500,000 rows of ten attributes on a grid, written once and kept.
QByteArray tableBytes()
{
    const QString path = benchFile("table.csv");
    QFile file(path);
    // An existing file is reused whatever it holds; only the first run generates the table.
    if (!QFileInfo::exists(path)) {
        QByteArray bytes;
        // About 160 bytes per row, so the array grows at most rarely.
        bytes.reserve(RowCount * 160);
        for (int i = 0; i < RowCount; ++i) {
            // x and y cycle through 0..99 and z counts blocks of 10,000 rows, giving 0..49: row
            // 12345 gives x 45, y 23, z 1.
            const int x = i % 100;
            const int y = (i / 100) % 100;
            const int z = i / 10000;
            bytes += QByteArray::number(x * 2.0 + 0.123456789, 'g', 17) + ',' + QByteArray::number(y * 2)
                + ',' + QByteArray::number(z) + ",R" + QByteArray::number(i) + ",20240102T"
                + QByteArray::number(10 + i % 10) + ":00:00,,,," + QByteArray::number(i % 360) + ','
                + QByteArray::number(i % 90) + ',' + QByteArray::number(i * 0.25, 'g', 17) + ','
                + QByteArray::number(i * 1.5) + ",null," + QByteArray::number(-i * 1e-3, 'g', 17) + ','
                + QByteArray::number(i) + ',' + QByteArray::number(i % 7) + ",," + "sand" + QByteArray::number(i % 5)
                + ",20240102 03:04:" + QByteArray::number(10 + i % 50) + ",#ff0000\r\n";
        }
        QFile out(path);
        // A failed open or a short write ends the process.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        // The first run returns the generated bytes without reading them back.
        return bytes;
    }
    // An unreadable file yields an empty array, which read() passes on as the table.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<AnalysisModel> read(const char *type, const QByteArray &table)
{
    ZelvoInterface importer;
    importer.readIni(iniBytes(type));
    // The path only names the table; its contents come from the bytes passed beside it.
    importer.readTable(benchFile("table.csv"), table.constData(), table.size(), QString());
    return std::unique_ptr<AnalysisModel>(importer.takeModel());
}

void readTable(benchmark::State &state, const char *type)
{
    const QByteArray table = tableBytes();
    double peakMiB = 0;
    // Only the last iteration's peak is reported.
    for (auto _ : state) {
        PeakMemory peak;
        peak.start();
        auto model = read(type, table);
        // The /proc parsing, the count check and freeing the model stay untimed; freeing before
        // resuming also lets the next peak start without this model resident.
        state.PauseTiming();
        peakMiB = peak.addedMiB();
        if (model->elementCount() != unsigned(RowCount))
            state.SkipWithError("wrong record count");
        model.reset();
        state.ResumeTiming();
    }
    state.counters["peak_added_MiB"] = peakMiB;
}

void pointTable(benchmark::State &state)
{
    readTable(state, "point");
}

void voxelTable(benchmark::State &state)
{
    readTable(state, "voxel");
}

// The bytes the data set keeps, per record, beside the model's geometry.
void dataSetMemory(benchmark::State &state)
{
    const QByteArray table = tableBytes();
    for (auto _ : state) {
        // Heap change across one read divided by the row count: 100,000,000 added bytes give 200
        // per record.
        const size_t before = heapBytesInUse();
        auto model = read("point", table);
        const size_t withModel = heapBytesInUse();
        // The cast takes data set 0 to be a ZelvoDataSet.
        ZelvoDataSet *dataSet = static_cast<ZelvoDataSet *>(model->dataSet(0));
        state.counters["model_B_per_record"] = double(withModel - before) / RowCount;
        state.counters["records"] = dataSet->recordCount();
    }
}

void finalizeVoxels(benchmark::State &state)
{
    const QByteArray table = tableBytes();
    for (auto _ : state) {
        state.PauseTiming();
        auto model = read("voxel", table);
        // Reading and enabling the offset stay untimed; only finalizeModel is measured.
        model->setOffsetEnabled(true);
        state.ResumeTiming();
        model->finalizeModel();
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

// Index of the first component with that name, or -1 when none matches.
int componentNamed(const DataSet &dataSet, const QString &name)
{
    for (int i = 0; i < dataSet.componentCount(); ++i) {
        if (dataSet.componentName(i) == name)
            return i;
    }
    return -1;
}

// Two conditions on a double and an int column of the point table, all records searched.
void twoConditionSearch(benchmark::State &state)
{
    auto model = read("point", tableBytes());
    DataSet *dataSet = model->dataSet(0);
    dataSet->addSearcher(componentNamed(*dataSet, QStringLiteral("d1")), Greater, QStringLiteral("100"));
    dataSet->addSearcher(componentNamed(*dataSet, QStringLiteral("i1")), Less, QStringLiteral("50000"));
    // Any count other than two marks the case as columns not found.
    if (dataSet->searcherCount() != 2)
        state.SkipWithError("columns not found");
    int found = 0;
    for (auto _ : state) {
        const QList<DataSelection *> selections = dataSet->search();
        // found holds the number of selections the last search returned.
        found = selections.size();
    }
    state.counters["found"] = found;
}

// 500 x 500 x 200 voxels: refused from the line count before anything is allocated.
void refusedFromLineCount(benchmark::State &state)
{
    // 50,000,000 line ends, one per voxel of the 500 x 500 x 200 grid.
    const QByteArray lineEnds(50000000, '\n');
    for (auto _ : state) {
        ZelvoInterface importer;
        importer.readIni(iniBytes("voxel"));
        try {
            importer.readTable(QStringLiteral("zelvo.csv"), lineEnds.constData(), lineEnds.size(),
                               QString());
            // Returning normally marks the case as skipped; only an SwException counts as the
            // refusal, and other exceptions propagate.
            state.SkipWithError("not refused");
        } catch (const SwException &) {
        }
    }
}

} // namespace

BENCHMARK(pointTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(voxelTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(dataSetMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(finalizeVoxels)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(twoConditionSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
// No fixed iteration count, so the library chooses how many runs this case gets.
BENCHMARK(refusedFromLineCount)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Runs before the QApplication and every benchmark.
    LocalZone::cacheZoneFile();
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
