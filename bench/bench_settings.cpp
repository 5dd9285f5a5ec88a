/*
 * Builds one large settings file on first use and times loading it, saving it back over a copy of
 * itself, and looking up each layer's visibility and name. The file lives in a static temporary
 * folder, so every benchmark reads the same bytes, and the folder is removed only at process exit.
 */
#include "layerrecord.h"
#include "modelinfofile.h"
#include "textcodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <benchmark/benchmark.h>

namespace {

const int LayerCount = 50000;

// A settings file as a large DXF import leaves it: one line per layer, some
// folders, Japanese names.
const QString &settingsFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("large.ini"));
        QString text = QStringLiteral("0,ProjectionMode,1\r\n0,BackgroundColor,0.2,0.4,0.6\r\n");
        for (int i = 1; i <= LayerCount; ++i) {
            // Each of the 50,000 layer lines repeats its number in several fields; every third
            // layer, where i % 3 == 0, gets "hide" in the second argument's place, and the others
            // get an empty field.
            text += QStringLiteral("1,地層～%1,%1,0.5,0.25,1,1,地層－%1,%2,,\r\n")
                        .arg(i)
                        .arg(i % 3 == 0 ? QStringLiteral("hide") : QString());
        }
        // 500 folders of 100 members each list layer numbers (g - 1) * 100 + 1 through g * 100,
        // together covering 1 to 50,000 once. The third field is 0 for folders 1 to 10, 1 for
        // folders 11 to 20, and so on.
        for (int g = 1; g <= 500; ++g) {
            text += QStringLiteral("2,Folder %1,%1,%2").arg(g).arg(g > 1 ? (g - 1) / 10 : 0);
            for (int m = 1; m <= 100; ++m)
                text += QLatin1Char(',') + QString::number((g - 1) * 100 + m);
            text += QStringLiteral(",show,cut,fill\r\n");
        }
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        // The text is written in CP932, so loading it includes decoding.
        out.write(TextCodec::cp932()->fromUnicode(text));
        return file;
    }();
    return path;
}

void BM_LoadSettings(benchmark::State &state)
{
    const QString path = settingsFile();
    for (auto _ : state) {
        ModelInfoFile settings;
        settings.load(path);
        benchmark::DoNotOptimize(settings.layerRecordCount());
    }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMillisecond);

void BM_SaveSettings(benchmark::State &state)
{
    ModelInfoFile settings;
    settings.load(settingsFile());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("saved.ini"));
    for (auto _ : state) {
        // The target is restored from the generated file outside the timed span, so each save
        // writes over the same existing file.
        state.PauseTiming();
        QFile::remove(target);
        QFile::copy(settingsFile(), target);
        state.ResumeTiming();
        if (!settings.save(target))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

void BM_LookUpLayers(benchmark::State &state)
{
    ModelInfoFile settings;
    settings.load(settingsFile());
    QStringList names;
    // Names are built before the loop so only the lookups are timed.
    for (int i = 1; i <= LayerCount; ++i)
        names << QStringLiteral("地層～%1").arg(i);
    for (auto _ : state) {
        int visible = 0;
        for (int i = 0; i < LayerCount; ++i) {
            visible += settings.isLayerVisible(names.at(i)) ? 1 : 0;
            benchmark::DoNotOptimize(settings.layerName(i + 1));
        }
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_LookUpLayers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
