/*
 * Measures reading one generated point cloud as delimited text, at full density and with thinning
 * 10, and as LAS, with GDAL's ogrinfo on the text file for reference, plus the first frame of the
 * LAS cloud in a shown view. main writes both inputs once into a shared scratch folder before any
 * benchmark runs. Every reader benchmark goes through readCloud, which times import and
 * finalisation and reports kept points and added peak bytes per point.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "glwidget.h"
#include "lascloud.h"
#include "lasinterface.h"
#include "pointcloudinterface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

using LasCloud::PointCount;

QTemporaryDir &scratch()
{
    // Static, so both inputs last for the whole run; the template places the folder under the
    // system temporary folder.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kelva-cloud-XXXXXX"));
    return dir;
}

QString textPath() { return scratch().filePath(QStringLiteral("cloud.txt")); }
QString lasPath() { return scratch().filePath(QStringLiteral("cloud.las")); }

// Survey-like points on a 4000 x 2500 grid with a colour each; about 45 bytes a line.
void writeText()
{
    std::FILE *out = std::fopen(QFile::encodeName(textPath()).constData(), "w");
    if (!out)
        qFatal("cannot write the text cloud");
    // Point i = 4001 is written as 500000.050,4000000.050,50.930,161,59,51: x steps with each
    // point, y every 4000 points, z cycles over 977 values.
    for (long i = 0; i < PointCount; ++i)
        std::fprintf(out, "%.3f,%.3f,%.3f,%ld,%ld,%ld\n", 500000.0 + (i % 4000) * 0.05,
                     4000000.0 + (i / 4000) * 0.05, 50.0 + (i % 977) * 0.01, i % 256,
                     (i / 7) % 256, (i / 13) % 256);
    std::fclose(out);
}

template<typename Importer>
void readCloud(benchmark::State &state, const QString &path, int thinning)
{
    double peakMiB = 0.0;
    unsigned int kept = 0;
    for (auto _ : state) {
        // malloc_trim hands free heap memory back to the system before the peak is started, so
        // each run measures from a trimmed heap.
        malloc_trim(0);
        PeakMemory peak;
        peak.start();
        Importer importer(nullptr, false);
        importer.setThinning(thinning);
        importer.readFile(path);
        std::unique_ptr<AnalysisModel> model(importer.takeModel());
        model->setOffsetEnabled(true);
        model->finalizeModel();
        state.PauseTiming();
        peakMiB = peak.addedMiB();
        kept = model->nodeCount();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["points"] = kept;
    // qMax guards a run that kept no points; 450 MiB added over 10,000,000 points gives about 47.2
    // bytes a point.
    state.counters["peak_B_per_point"] = peakMiB * 1024.0 * 1024.0 / qMax(1u, kept);
}

void textCloud(benchmark::State &state)
{
    // The argument is the thinning: 1 keeps every point, 10 is the second run.
    readCloud<PointCloudInterface>(state, textPath(), int(state.range(0)));
}

void lasCloud(benchmark::State &state)
{
    readCloud<LasInterface>(state, lasPath(), 1);
}

// GDAL reading the same text file, for reference.
void ogrinfoText(benchmark::State &state)
{
    // With HEADERS=NO GDAL names the columns field_1, field_2 and so on; these open options make
    // the first three x, y and z.
    runOgrinfo(state, QStringLiteral("CSV:") + textPath(),
               {QStringLiteral("-oo"), QStringLiteral("HEADERS=NO"), QStringLiteral("-oo"),
                QStringLiteral("X_POSSIBLE_NAMES=field_1"), QStringLiteral("-oo"),
                QStringLiteral("Y_POSSIBLE_NAMES=field_2"), QStringLiteral("-oo"),
                QStringLiteral("Z_POSSIBLE_NAMES=field_3")});
}

// The first frame of the LAS cloud in a shown view: the display list compiled and drawn.
void lasFirstFrame(benchmark::State &state)
{
    LasInterface importer(nullptr, false);
    importer.readFile(lasPath());
    std::unique_ptr<AnalysisModel> model(importer.takeModel());
    model->setOffsetEnabled(true);
    model->finalizeModel();
    GLWidget view(nullptr, nullptr);
    view.resize(1024, 768);
    view.show();
    if (!waitExposed(&view)) {
        state.SkipWithError("the view was not exposed");
        return;
    }
    // With one iteration the single addModel is the timed first frame; the model is removed after
    // timing.
    for (auto _ : state)
        view.addModel(model.get());
    view.removeModel(model.get(), false);
}

} // namespace

BENCHMARK(textCloud)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(lasCloud)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ogrinfoText)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(lasFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QSurfaceFormat format;
    // An OpenGL 2.1 compatibility profile with a 24-bit depth buffer, set before the application
    // object so the views' contexts use it; display lists exist only in compatibility profiles.
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    writeText();
    LasCloud::write(lasPath());
    std::printf("Point clouds: %ld points, text %.0f MB, LAS %.0f MB\n", PointCount,
                QFileInfo(textPath()).size() / 1e6, QFileInfo(lasPath()).size() / 1e6);
    return runBenchmarks(argc, argv);
}
