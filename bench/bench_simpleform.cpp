/*
 * Writes a large simple-form input once to a temporary folder, then times reading it into a fresh
 * model with SimpleFormInterface. It also counts the commandProcessed signals and the peak memory
 * added while reading. The index file lists each object's points, and each object has its own
 * point table file beside it. After each read the model is checked for the expected node, data set
 * and row counts, and both the checks and the model's teardown are kept out of the timing.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "dataset.h"
#include "simpleforminterface.h"
#include "swexception.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

const int ObjectCount = 1000;
const int PointsPerObject = 1000;
const int RowsPerTable = 1000;
const int Components = 10;

QString benchFolder()
{
    return QDir::tempPath() + QStringLiteral("/kelva_bench_simpleform");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed open or a short write stops the run, since a partial file would be read as input.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// 1,000 "pt" objects of 1,000 points each on ten layers, one point table of 1,000 rows
// and ten components per object; written once and kept.
QString indexPath()
{
    const QString folder = benchFolder();
    const QString index = folder + QStringLiteral("/simple_form.csv");
    // Only the index is checked, and it is written after all the tables, so an interrupted write
    // leaves no index and the next run writes everything again.
    if (QFileInfo::exists(index))
        return index;
    QDir().mkpath(folder);
    QByteArray header("Point");
    QByteArray types("Int");
    for (int c = 0; c < Components; ++c) {
        header += ",v" + QByteArray::number(c);
        types += c % 3 == 2 ? ",String" : ",Double";
    }
    const QByteArray tableHead = header + "\r\n" + types + "\r\n";
    QByteArray bytes;
    bytes.reserve(ObjectCount * PointsPerObject * 32);
    for (int o = 0; o < ObjectCount; ++o) {
        const QByteArray name = "BH" + QByteArray::number(o);
        // Each object starts with its name, a layer from Layer0 to Layer9 chosen by o % 10, the
        // type pt and its point count.
        bytes += name + "\r\nLayer" + QByteArray::number(o % 10) + "\r\npt\r\n"
            + QByteArray::number(PointsPerObject) + "\r\n";
        QByteArray table = tableHead;
        for (int p = 0; p < PointsPerObject; ++p) {
            const int number = o * PointsPerObject + p + 1;
            // Point lines are number, x, y, z: object 2, point 4 gives number 2005, x = 7 + 0.04 =
            // 7.04, y = 1 and z = -0.5.
            bytes += QByteArray::number(number) + ',' + QByteArray::number(o * 3.5 + p * 0.01, 'g', 12)
                + ',' + QByteArray::number(p * 0.25, 'g', 12) + ','
                + QByteArray::number(-p * 0.125, 'g', 12) + "\r\n";
        }
        for (int r = 0; r < RowsPerTable; ++r) {
            // Rows use the same numbers as the object's points, since RowsPerTable equals
            // PointsPerObject. Components 2, 5 and 8 are strings such as s3 for row 20 (20 % 17);
            // the others are r * 0.5 + c.
            table += QByteArray::number(o * PointsPerObject + r + 1);
            for (int c = 0; c < Components; ++c)
                table += ',' + (c % 3 == 2 ? "s" + QByteArray::number(r % 17)
                                           : QByteArray::number(r * 0.5 + c, 'g', 10));
            table += "\r\n";
        }
        writeFile(folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral("_pt.csv"),
                  table);
    }
    writeFile(index, bytes);
    return index;
}

// Counts the progress reports, as the main window would take them.
class ProgressCounter : public QObject
{
public:
    void count() { ++m_reports; }
    int reports() const { return m_reports; }

private:
    int m_reports = 0;
};

void readSimpleForm(benchmark::State &state)
{
    const QString path = indexPath();
    double peakMiB = 0;
    int reports = 0;
    for (auto _ : state) {
        PeakMemory peak;
        peak.start();
        SimpleFormInterface importer(nullptr);
        ProgressCounter counter;
        // Each report is counted through a lambda tied to the counter, so the connection ends when
        // the counter is destroyed.
        QObject::connect(&importer, &CommandInterface::commandProcessed, &counter,
                         [&counter] { counter.count(); });
        auto model = std::make_unique<AnalysisModel>(path, SimpleFormInterface::ModelType, QString());
        try {
            importer.readWithModel(model.get(), path);
        } catch (const SwException &e) {
            state.SkipWithError(qPrintable(e.message()));
            // An exception marks the run as skipped and ends the loop.
            break;
        }
        state.PauseTiming();
        peakMiB = std::max(peakMiB, peak.addedMiB());
        reports = counter.reports();
        // Expects 1,000,000 nodes and one data set of 1,000,000 rows; any other count marks the
        // run as failed.
        if (model->nodeCount() != unsigned(ObjectCount * PointsPerObject)
            || model->dataSetCount() != 1 || model->dataSet(0)->rowCount() != ObjectCount * RowsPerTable)
            state.SkipWithError("wrong model");
        model.reset();
        state.ResumeTiming();
    }
    state.counters["peak_added_MiB"] = peakMiB;
    // The report count comes from the last iteration, while the memory peak is the largest seen
    // over all iterations.
    state.counters["progress_reports"] = reports;
}

} // namespace

BENCHMARK(readSimpleForm)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
