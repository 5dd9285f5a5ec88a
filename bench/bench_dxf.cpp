// Reading a generated DXF of 1,000,000 3DFACEs: the read alone, the read with the model's
// finalize pass, and ogrinfo on the same file for comparison.
#include "benchsupport.h"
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

const int FaceCount = 1000000;
const int GridWidth = 1000;
const int LayerCount = 10;

// Hands the model over to the benchmark instead of keeping it.
class ModelReleasingImporter : public DxfInterface
{
public:
    ModelReleasingImporter() : DxfInterface(nullptr, false) {}
    AnalysisModel *releaseModel()
    {
        AnalysisModel *model = m_model;
        m_model = nullptr;
        return model;
    }
};

// The model read from file, the importer gone.
std::unique_ptr<AnalysisModel> importedModel(const QString &file)
{
    ModelReleasingImporter importer;
    importer.readFile(file);
    return std::unique_ptr<AnalysisModel>(importer.releaseModel());
}

void appendPair(QByteArray &out, const char *code, const char *value)
{
    out += code;
    out += '\n';
    out += value;
    out += '\n';
}

void appendFace(QByteArray &out, int i)
{
    const int column = i % GridWidth;
    const int row = i / GridWidth;
    char layer[16];
    std::snprintf(layer, sizeof layer, "Surface%d", (i / 1000) % LayerCount);
    appendPair(out, "  0", "3DFACE");
    appendPair(out, "  8", layer);
    const int dx[4] = {0, 1, 1, 0};
    const int dy[4] = {0, 0, 1, 1};
    for (int corner = 0; corner < 4; ++corner) {
        const int x = column + dx[corner];
        const int y = row + dy[corner];
        char codes[3][4];
        char values[3][32];
        std::snprintf(values[0], sizeof values[0], "%.6f", 500000.0 + 2.5 * x);
        std::snprintf(values[1], sizeof values[1], "%.6f", 4000000.0 + 2.5 * y);
        std::snprintf(values[2], sizeof values[2], "%.6f",
                      100.0 + 10.0 * std::sin(x * 0.01) * std::cos(y * 0.013));
        for (int axis = 0; axis < 3; ++axis) {
            std::snprintf(codes[axis], sizeof codes[axis], "%3d", 10 * (axis + 1) + corner);
            appendPair(out, codes[axis], values[axis]);
        }
    }
}

QByteArray header()
{
    QByteArray out;
    appendPair(out, "  0", "SECTION");
    appendPair(out, "  2", "HEADER");
    appendPair(out, "  9", "$ACADVER");
    appendPair(out, "  1", "AC1009");
    appendPair(out, "  0", "ENDSEC");
    appendPair(out, "  0", "SECTION");
    appendPair(out, "  2", "TABLES");
    appendPair(out, "  0", "TABLE");
    appendPair(out, "  2", "LAYER");
    appendPair(out, " 70", QByteArray::number(LayerCount).constData());
    for (int layer = 0; layer < LayerCount; ++layer) {
        appendPair(out, "  0", "LAYER");
        appendPair(out, "  2", ("Surface" + QByteArray::number(layer)).constData());
        appendPair(out, " 70", "     0");
        appendPair(out, " 62", QByteArray::number(layer + 1).rightJustified(6).constData());
        appendPair(out, "  6", "CONTINUOUS");
    }
    appendPair(out, "  0", "ENDTAB");
    appendPair(out, "  0", "ENDSEC");
    appendPair(out, "  0", "SECTION");
    appendPair(out, "  2", "ENTITIES");
    return out;
}

// Written once per run into a temporary folder that lives until the program ends.
QString facesFile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("faces.dxf"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        out.write(header());
        QByteArray chunk;
        for (int i = 0; i < FaceCount; ++i) {
            appendFace(chunk, i);
            if (chunk.size() > (8 << 20)) {
                out.write(chunk);
                chunk.clear();
            }
        }
        appendPair(chunk, "  0", "ENDSEC");
        appendPair(chunk, "  0", "EOF");
        out.write(chunk);
        return file;
    }();
    return path;
}

void reportSizes(benchmark::State &state, size_t modelBytes)
{
    const double fileBytes = double(QFileInfo(facesFile()).size());
    state.counters["file_B_per_face"] = fileBytes / FaceCount;
    state.counters["model_B_per_face"] = double(modelBytes) / FaceCount;
    state.counters["faces_per_s"] =
        benchmark::Counter(double(FaceCount), benchmark::Counter::kIsIterationInvariantRate);
}

void readFaces(benchmark::State &state)
{
    const QString file = facesFile();
    size_t modelBytes = 0;
    for (auto _ : state) {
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
        std::unique_ptr<AnalysisModel> model = importedModel(file);
        model->setOffsetEnabled(true);
        model->finalizeModel();
        state.PauseTiming();
        modelBytes = heapBytesInUse() - before;
        peakMiB = peak.addedMiB();
        model.reset();
        state.ResumeTiming();
    }
    reportSizes(state, modelBytes);
    state.counters["peak_B_per_face"] = peakMiB * 1024.0 * 1024.0 / FaceCount;
}
BENCHMARK(readAndFinalizeFaces)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// For comparison: GDAL's summary of the same file, which reads every feature to count them.
void ogrinfoSummary(benchmark::State &state)
{
    runOgrinfo(state, facesFile());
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
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        state.SkipWithError("cannot write the drawing");
        return;
    }
    out.close();
    double addedMiB = 0.0;
    for (auto _ : state) {
        PeakMemory peak;
        peak.start();
        std::unique_ptr<AnalysisModel> model = importedModel(file);
        model->setOffsetEnabled(true);
        model->finalizeModel();
        addedMiB = peak.addedMiB();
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
    return runBenchmarks(argc, argv);
}
