/*
 * Writes 1,000 synthetic boring-log XML documents into a temporary folder once, then times
 * GeologicalColumnInterface reading log0000.xml into a model. It reports the folder's total size,
 * the node and element counts of the result, and the memory peak. main creates the documents
 * before runBenchmarks, so file writing is never timed.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "geologicalcolumninterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

// 1,000 boring logs of about 50 KB: 100 soil records, 50 tests and 2 water levels each.
const int documentCount = 1000;

QString benchFolder()
{
    // The folder is fixed and never removed, so documents written by one run are reused by later
    // ones.
    return QDir::tempPath() + QStringLiteral("/kelva_bench_geology");
}

// The header values depend on k; k = 85 gives 5000, 2000 and 10 + 85 % 7 = 11.
QByteArray boringLog(int k)
{
    QString text = QStringLiteral(
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ボーリング情報 DTD_version=\"4.00\">\n"
                       " <標題情報>\n  <調査基本情報><調査名>bench</調査名></調査基本情報>\n"
                       "  <ローカル座標><座標>%1,%2</座標></ローカル座標>\n"
                       "  <ボーリング基本情報><孔口標高>%3</孔口標高><総掘進長>100</総掘進長>"
                       "</ボーリング基本情報>\n </標題情報>\n <コア情報>\n")
                       .arg(1000.0 * (k % 40))
                       .arg(1000.0 * (k / 40))
                       .arg(10.0 + k % 7);
    // Record r ends at r + 1, so the lower depths run 1 to 100, and the layer label suffix cycles
    // through r % 20.
    for (int r = 0; r < 100; ++r) {
        text += QStringLiteral("  <土質岩種区分>\n   <土質岩種区分_下端深度>%1</土質岩種区分_下端深度>\n"
                               "   <土質岩種区分_土質岩種区分1>地層%2</土質岩種区分_土質岩種区分1>\n"
                               "   <土質岩種区分_土質岩種記号1>記号</土質岩種区分_土質岩種記号1>\n"
                               "   <土質岩種区分_分類コード1>0000</土質岩種区分_分類コード1>\n"
                               "   <土質岩種区分_土質岩種区分2>なし</土質岩種区分_土質岩種区分2>\n"
                               "  </土質岩種区分>\n")
                    .arg(r + 1)
                    .arg(r % 20);
    }
    // Tests start at 2t + 1.15, that is 1.15, 3.15 … 99.15. Their count (7t + k) % 60 stays in
    // 0..59.
    for (int t = 0; t < 50; ++t) {
        text += QStringLiteral("  <標準貫入試験>\n   <標準貫入試験_開始深度>%1</標準貫入試験_開始深度>\n"
                               "   <標準貫入試験_合計打撃回数>%2</標準貫入試験_合計打撃回数>\n"
                               "   <標準貫入試験_合計貫入量>30</標準貫入試験_合計貫入量>\n"
                               "  </標準貫入試験>\n")
                    .arg(2 * t + 1.15)
                    .arg((t * 7 + k) % 60);
    }
    // Two water levels, 3.5 and 4.5.
    for (int w = 0; w < 2; ++w) {
        text += QStringLiteral("  <孔内水位>\n   <孔内水位_孔内水位>%1</孔内水位_孔内水位>\n"
                               "   <孔内水位_測定年月日>2020-01-01</孔内水位_測定年月日>\n"
                               "   <孔内水位_水位種別備考>水位%2</孔内水位_水位種別備考>\n"
                               "  </孔内水位>\n")
                    .arg(3.5 + w)
                    .arg(w);
    }
    text += QStringLiteral(" </コア情報>\n</ボーリング情報>\n");
    return text.toUtf8();
}

void ensureDocuments()
{
    QDir folder(benchFolder());
    // log0999.xml is written last, so its presence is taken to mean all 1,000 exist. An earlier
    // file that is missing while it exists is not rewritten.
    if (folder.exists(QStringLiteral("log0999.xml")))
        return;
    folder.mkpath(QStringLiteral("."));
    for (int k = 0; k < documentCount; ++k) {
        // Names are zero-padded to four digits, e.g. k = 42 gives log0042.xml.
        QFile file(folder.filePath(QStringLiteral("log%1.xml").arg(k, 4, 10, QLatin1Char('0'))));
        const QByteArray bytes = boringLog(k);
        // A failed open or a short write stops the program through qFatal.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

void readFolder(benchmark::State &state)
{
    qint64 bytes = 0;
    for (const QFileInfo &info : QDir(benchFolder()).entryInfoList(QDir::Files))
        bytes += info.size();
    // The peak is started once, so it spans all three iterations.
    PeakMemory peak;
    peak.start();
    unsigned int nodes = 0;
    unsigned int elements = 0;
    for (auto _ : state) {
        GeologicalColumnInterface importer(nullptr, false);
        importer.readFile(benchFolder() + QStringLiteral("/log0000.xml"));
        std::unique_ptr<AnalysisModel> model(importer.takeModel());
        // Reading the counts and destroying the model are kept out of the timing.
        state.PauseTiming();
        nodes = model->nodeCount();
        elements = model->elementCount();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["documents_MiB"] = double(bytes) / (1 << 20);
    state.counters["nodes"] = nodes;
    state.counters["elements"] = elements;
    state.counters["peak_added_MiB"] = peak.addedMiB();
}

} // namespace

BENCHMARK(readFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ensureDocuments();
    return runBenchmarks(argc, argv);
}
