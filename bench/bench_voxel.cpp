/*
 * Benchmarks the voxel importers and the grid size limit: a generated cell table is read through
 * the CSV voxel importer and through a single-voxel file, then the model is finalized. ReadClock
 * splits the elapsed time at the importer's first commandFinished signal, so the counters separate
 * reading, meshing and finalizing, while PeakMemory and heap differences give the memory added. A
 * third benchmark asks VoxelGrid whether a large grid passes checkSize and reports its byte budget
 * against physical memory.
 */
#include "benchsupport.h"
#include "csvvoxelinterface.h"
#include "modelinfofile.h"
#include "physicalmemory.h"
#include "singlevoxelinterface.h"
#include "voxelgrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// One line per cell of an nx x ny x nz block with unit pitches, then the given values.
QByteArray cellTable(int nx, int ny, int nz, int values)
{
    QByteArray text;
    // Estimates 12 bytes for the indices plus 4 per value on each line; 200 x 200 x 50 cells with
    // one value give 32,000,000 bytes.
    text.reserve(qsizetype(nx) * ny * nz * (12 + 4 * values));
    char line[128];
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            for (int k = 0; k < nz; ++k) {
                int length = std::snprintf(line, sizeof line, "%d,%d,%d", i, j, k);
                for (int v = 0; v < values; ++v)
                    length += std::snprintf(line + length, sizeof line - size_t(length), ",%d", (i + j + k + v) % 7);
                line[length++] = '\n';
                text.append(line, length);
            }
        }
    }
    return text;
}

// Seconds from the start to the first "finished" signal: the end of reading.
class ReadClock : public QObject
{
public:
    explicit ReadClock(CommandInterface *importer)
    {
        m_timer.start();
        // Only the first commandFinished is recorded; later signals leave m_read alone, and read()
        // stays -1 if the signal never arrives.
        connect(importer, &CommandInterface::commandFinished, this, [this] {
            if (m_read < 0)
                m_read = m_timer.nsecsElapsed() / 1e9;
        });
    }
    double read() const { return m_read; }
    double total() const { return m_timer.nsecsElapsed() / 1e9; }

private:
    QElapsedTimer m_timer;
    double m_read = -1;
};

} // namespace

// ZYR table of 200 x 200 x 50 cells, one value and one class: parse, mesh, finalize.
static void zyrTable(benchmark::State &state)
{
    const QByteArray table = cellTable(200, 200, 50, 1);
    const qint64 cells = 200 * 200 * 50;
    for (auto _ : state) {
        auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.csv"), 7, QString());
        ModelInfoFile settings(model.get());
        settings.load(QByteArray("7,ValueCount,1\n7,ValueLayer,1,1,,\n"));
        PeakMemory peak;
        peak.start();
        const size_t heapBefore = heapBytesInUse();
        CsvVoxelInterface importer(nullptr, false);
        ReadClock clock(&importer);
        importer.readCsvData(model.get(), table, &settings);
        // built is taken as soon as readCsvData returns: parse runs up to the first finished
        // signal, mesh is the rest of the read, and finalize is what finalizeModel adds after it.
        const double built = clock.total();
        const size_t keptBytes = heapBytesInUse() - heapBefore;
        const double builtPeak = peak.addedMiB();
        model->finalizeModel();
        state.counters["parse_s"] = clock.read();
        state.counters["mesh_s"] = built - clock.read();
        state.counters["finalize_s"] = clock.total() - built;
        state.counters["peak_read_mesh_MiB"] = builtPeak;
        state.counters["peak_with_finalize_MiB"] = peak.addedMiB();
        // Heap growth across the read divided by the 2,000,000 cells.
        state.counters["B_per_cell_read"] = double(keptBytes) / double(cells);
        state.counters["us_per_cell"] = built * 1e6 / double(cells);
        state.counters["elements"] = model->elementCount();
    }
}
BENCHMARK(zyrTable)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Single-voxel file of 100 x 100 x 100 cells with three values and the data set.
static void singleVoxelFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("block.svl"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(cellTable(100, 100, 100, 3)) < 0) {
        state.SkipWithError("cannot write the file");
        return;
    }
    file.close();
    for (auto _ : state) {
        PeakMemory peak;
        peak.start();
        SingleVoxelInterface importer(nullptr, false);
        ReadClock clock(&importer);
        importer.readFile(path);
        const double built = clock.total();
        const double builtPeak = peak.addedMiB();
        std::unique_ptr<AnalysisModel> model(importer.takeModel());
        model->finalizeModel();
        state.counters["read_s"] = built;
        state.counters["finalize_s"] = clock.total() - built;
        state.counters["peak_read_MiB"] = builtPeak;
        state.counters["peak_with_finalize_MiB"] = peak.addedMiB();
        // Seconds times 1e6 gives microseconds, divided by the 1,000,000 cells written.
        state.counters["us_per_cell"] = built * 1e6 / 1e6;
    }
}
BENCHMARK(singleVoxelFile)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// What the limit says of a 500 x 500 x 200 grid (50.4 M nodes) with 50 M cells.
static void largeGridAdmission(benchmark::State &state)
{
    const double minimum[3] = {0, 0, 0};
    const double maximum[3] = {499, 499, 199};
    const double pitch[3] = {1, 1, 1};
    const VoxelGrid grid(minimum, maximum, pitch);
    bool admitted = true;
    for (auto _ : state) {
        try {
            // checkSize signals refusal by throwing; any exception marks the grid as not admitted.
            grid.checkSize(500LL * 500 * 200);
        } catch (...) {
            admitted = false;
        }
    }
    // One more node than cells along each axis: 501 x 501 x 201 is about 50.45 million.
    const double nodes = 501.0 * 501.0 * 201.0;
    state.counters["nodes_M"] = nodes / 1e6;
    state.counters["admitted"] = admitted ? 1 : 0;
    // The per-node and per-element byte constants times the node count and 50,000,000 elements, in
    // GiB of 2^30 bytes.
    state.counters["budget_GiB"] = (VoxelGrid::BytesPerNode * nodes + VoxelGrid::BytesPerElement * 5e7) / double(1 << 30);
    state.counters["memory_GiB"] = double(physicalMemory()) / double(1 << 30);
}
BENCHMARK(largeGridAdmission)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
