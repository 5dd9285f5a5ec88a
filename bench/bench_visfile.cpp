/*
 * Benchmarks writing a 10,000,000-point coloured point cloud to a text file, and parsing 10,000
 * contour-line setting records from an in-memory stream. Both report items processed, so the
 * results read as rates per point and per record. The cloud has an offset set on it before it is
 * exported. main silences Qt's message output before running.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "txtsurfaceinterface.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

namespace {

const int ExportedPoints = 10000000;
const int ContourLayers = 10000;

// A point cloud of n coloured points spread over a 1 km square.
std::unique_ptr<AnalysisModel> pointCloud(int n)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("cloud.txt"), 1, QString());
    std::vector<double> points(3 * size_t(n));
    std::vector<float> colors(3 * size_t(n));
    for (size_t i = 0; i < size_t(n); ++i) {
        // x repeats every 1000 points, y steps once per 1000 and wraps at 1000, and z repeats
        // every 977 points up to 9.76.
        points[3 * i] = double(i % 1000) + 0.125;
        points[3 * i + 1] = double(i / 1000 % 1000) + 0.5;
        points[3 * i + 2] = double(i % 977) * 0.01;
        // Red ramps 0 .. 1 every 256 points, while green and blue stay fixed.
        colors[3 * i] = float(i % 256) / 255.0f;
        colors[3 * i + 1] = 0.5f;
        colors[3 * i + 2] = 1.0f;
    }
    model->setNodes(unsigned(n), points.data(), colors.data(), false);
    model->setOffsetEnabled(true);
    // The offset is set after it has been enabled.
    model->setOffset(-54000.0, 120000.0);
    return model;
}

void BM_ExportPointCloud(benchmark::State &state)
{
    const auto model = pointCloud(ExportedPoints);
    QTemporaryDir dir;
    // The QTemporaryDir removes the folder when it goes out of scope, so each iteration overwrites
    // the same file.
    const QString path = dir.filePath(QStringLiteral("cloud.txt"));
    for (auto _ : state)
        model->exportLayerData(path);
    state.SetItemsProcessed(state.iterations() * ExportedPoints);
}
BENCHMARK(BM_ExportPointCloud)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadContourLines(benchmark::State &state)
{
    QString text = QStringLiteral("#\n# saved at 2026/01/01 00:00:00\n#\n");
    for (int i = 0; i < ContourLayers; ++i)
        text += QStringLiteral("41,等高線%1,0,0,,2,,,,%2,,,,0.5,0.25,1,2,%3\n")
                    .arg(i)
                    .arg(100 * (i % 10 + 1))
                    .arg(QString(23, QLatin1Char(',')));
    // The reader is reused across iterations, while every iteration parses into a fresh model.
    TxtSurfaceInterface reader(nullptr, false, false);
    for (auto _ : state) {
        AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
        QTextStream stream(&text, QIODevice::ReadOnly);
        reader.parseVisualizationSettings(&model, &stream);
        // Keeps the parse from being optimized away.
        benchmark::DoNotOptimize(model.maxPropertyNumber());
    }
    state.SetItemsProcessed(state.iterations() * ContourLayers);
}
BENCHMARK(BM_LoadContourLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return runBenchmarks(argc, argv);
}
