/*
 * Benchmarks reading VRML files through VrmlInterface. main writes four files into a shared
 * temporary directory before any benchmark runs: a 1,000,000-triangle grid mesh, the same mesh as
 * X3D, 10,000 boxes and 20,000 small face sets. Each read benchmark builds a model from one file
 * and reports the file size, the heap the model keeps, the peak during the read and the peak
 * beyond the model per file MiB. The X3D copy is used only to time the external assimp tool.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "vrmlinterface.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <malloc.h>
#include <cstdio>
#include <memory>

namespace {

// 1000 x 500 cells of two triangles each: 1,000,000 triangles, 501,501 points.
const int MeshColumns = 1000;
const int MeshRows = 500;
const int BoxCount = 10000;
const int SmallSetCount = 20000;

QTemporaryDir &scratch()
{
    // Static, so the directory and its files last from main's writing until the program exits.
    static QTemporaryDir dir;
    return dir;
}

QString scratchPath(const char *name)
{
    return scratch().filePath(QString::fromLatin1(name));
}

double height(int c, int r)
{
    return 50.0 + 20.0 * std::sin(c * 0.01) * std::cos(r * 0.013);
}

std::FILE *openForWriting(const QString &path)
{
    std::FILE *out = std::fopen(QFile::encodeName(path).constData(), "w");
    // qFatal ends the program, so callers never receive a null file.
    if (!out)
        qFatal("cannot write %s", qPrintable(path));
    return out;
}

// The grid mesh as one IndexedFaceSet, survey-like coordinates in a Transform.
void writeMesh(const QString &path)
{
    std::FILE *out = openForWriting(path);
    std::fprintf(out, "#VRML V2.0 utf8\nTransform { translation 500000 4000000 0 children [\n"
                      "Shape { geometry IndexedFaceSet {\ncoord Coordinate { point [\n");
    // Points are 2 units apart, so the mesh covers 2,000 by 1,000 units, with heights from
    // height() between 30 and 70.
    for (int r = 0; r <= MeshRows; ++r) {
        for (int c = 0; c <= MeshColumns; ++c)
            std::fprintf(out, "%.3f %.3f %.3f,\n", 2.0 * c, 2.0 * r, height(c, r));
    }
    std::fprintf(out, "] }\ncoordIndex [\n");
    for (int r = 0; r < MeshRows; ++r) {
        for (int c = 0; c < MeshColumns; ++c) {
            // a is the cell's lower-left point and b the point one row above, rows being 1,001
            // points wide; cell (0, 0) gives the triangles 0 1 1002 and 0 1002 1001.
            const int a = r * (MeshColumns + 1) + c;
            const int b = a + MeshColumns + 1;
            std::fprintf(out, "%d %d %d -1 %d %d %d -1\n", a, a + 1, b + 1, a, b + 1, b);
        }
    }
    std::fprintf(out, "] } } ] }\n");
    std::fclose(out);
}

// The same mesh as X3D, for a peer reader.
void writeMeshX3d(const QString &path)
{
    std::FILE *out = openForWriting(path);
    // X3D puts coordIndex before the points, but both are written in the same order as in the VRML
    // file, so the indices match.
    std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<X3D version=\"3.3\">\n<Scene>\n"
                      "<Transform translation=\"500000 4000000 0\">\n<Shape>\n"
                      "<IndexedFaceSet coordIndex=\"");
    for (int r = 0; r < MeshRows; ++r) {
        for (int c = 0; c < MeshColumns; ++c) {
            const int a = r * (MeshColumns + 1) + c;
            const int b = a + MeshColumns + 1;
            std::fprintf(out, "%d %d %d -1 %d %d %d -1 ", a, a + 1, b + 1, a, b + 1, b);
        }
    }
    std::fprintf(out, "\">\n<Coordinate point=\"");
    for (int r = 0; r <= MeshRows; ++r) {
        for (int c = 0; c <= MeshColumns; ++c)
            std::fprintf(out, "%.3f %.3f %.3f, ", 2.0 * c, 2.0 * r, height(c, r));
    }
    std::fprintf(out, "\"/>\n</IndexedFaceSet>\n</Shape>\n</Transform>\n</Scene>\n</X3D>\n");
    std::fclose(out);
}

void writeBoxes(const QString &path)
{
    std::FILE *out = openForWriting(path);
    std::fprintf(out, "#VRML V2.0 utf8\n");
    // Box i stands at (i % 100, i / 100) with height 1 + i % 7, each in its own Transform, filling
    // a 100 x 100 grid.
    for (int i = 0; i < BoxCount; ++i)
        std::fprintf(out, "Transform { translation %d %d 0 children [ Shape { appearance "
                          "Appearance { material Material { diffuseColor 0.5 0.4 0.3 } } "
                          "geometry Box { size 1 1 %d } } ] }\n",
                     i % 100, i / 100, 1 + i % 7);
    std::fclose(out);
}

void writeSmallSets(const QString &path)
{
    std::FILE *out = openForWriting(path);
    std::fprintf(out, "#VRML V2.0 utf8\n");
    for (int i = 0; i < SmallSetCount; ++i) {
        // Each set is one quad of four points split into two triangles, with its far edge raised
        // to z = 1; 200 sets per row over 100 rows.
        const double x = i % 200;
        const double y = i / 200;
        std::fprintf(out, "Shape { geometry IndexedFaceSet { coord Coordinate { point [ "
                          "%g %g 0, %g %g 0, %g %g 1, %g %g 1 ] } coordIndex [ 0 1 2 -1 0 2 3 -1 ] } }\n",
                     x, y, x + 1, y, x + 1, y + 1, x, y + 1);
    }
    std::fclose(out);
}

std::unique_ptr<AnalysisModel> readVrml(const QString &path)
{
    VrmlInterface importer(nullptr, false);
    importer.readFile(path);
    // The model is taken out of the importer, which is destroyed on return.
    return std::unique_ptr<AnalysisModel>(importer.takeModel());
}

void readBench(benchmark::State &state, const QString &path)
{
    const double fileMiB = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    // The baseline is taken once before the loop, so model_MiB is the growth with the last
    // iteration's model still alive.
    const size_t heapBefore = heapBytesInUse();
    double peakMiB = 0.0;
    double modelMiB = 0.0;
    unsigned int elements = 0;
    for (auto _ : state) {
        // Freed pages go back first, so the peak is this read's own.
        malloc_trim(0);
        PeakMemory peak;
        peak.start();
        std::unique_ptr<AnalysisModel> model = readVrml(path);
        state.PauseTiming();
        peakMiB = peak.addedMiB();
        modelMiB = double(heapBytesInUse() - heapBefore) / (1024.0 * 1024.0);
        elements = model->elementCount();
        // The model is freed with the timer paused so its teardown is not counted as reading.
        model.reset();
        state.ResumeTiming();
    }
    state.counters["file_MiB"] = fileMiB;
    state.counters["model_MiB"] = modelMiB;
    state.counters["peak_MiB"] = peakMiB;
    // Below 3 the read keeps its promise of at most 3 x the file beside the model.
    state.counters["peak_over_model_per_file"] = (peakMiB - modelMiB) / fileMiB;
    state.counters["elements"] = elements;
}

void vrmlMillionTriangles(benchmark::State &state)
{
    readBench(state, scratchPath("mesh.wrl"));
}

void vrmlTenThousandBoxes(benchmark::State &state)
{
    readBench(state, scratchPath("boxes.wrl"));
}

void vrmlSmallFaceSets(benchmark::State &state)
{
    readBench(state, scratchPath("small.wrl"));
}

// Debian's assimp has no VRML reader: the same mesh as X3D, for reference only.
void assimpX3dReference(benchmark::State &state)
{
    const QString assimp = QStandardPaths::findExecutable(QStringLiteral("assimp"));
    if (assimp.isEmpty()) {
        state.SkipWithError("assimp not installed (Debian assimp-utils)");
        return;
    }
    QString summary;
    for (auto _ : state) {
        QProcess process;
        process.start(assimp, {QStringLiteral("info"), scratchPath("mesh.x3d")});
        // waitForFinished(-1) waits with no timeout; a failed wait or a non-zero exit code skips
        // the benchmark.
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError("assimp failed on the X3D file");
            return;
        }
        summary = QString::fromLocal8Bit(process.readAllStandardOutput());
    }
    // The label is the line from the first "Faces:" in assimp's output, whitespace collapsed;
    // nothing is set when it is missing.
    const int at = summary.indexOf(QLatin1String("Faces:"));
    if (at >= 0)
        state.SetLabel(summary.mid(at).section(QLatin1Char('\n'), 0, 0).simplified().toStdString());
}

} // namespace

// Three reads for each VRML file; the external reference runs once.
BENCHMARK(vrmlMillionTriangles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(vrmlTenThousandBoxes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(vrmlSmallFaceSets)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(assimpX3dReference)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    writeMesh(scratchPath("mesh.wrl"));
    writeMeshX3d(scratchPath("mesh.x3d"));
    writeBoxes(scratchPath("boxes.wrl"));
    writeSmallSets(scratchPath("small.wrl"));
    // These sizes are in MB of 10^6 bytes, while the counters use MiB.
    std::printf("VRML files: mesh %.1f MB, boxes %.1f MB, small sets %.1f MB\n",
                QFileInfo(scratchPath("mesh.wrl")).size() / 1e6,
                QFileInfo(scratchPath("boxes.wrl")).size() / 1e6,
                QFileInfo(scratchPath("small.wrl")).size() / 1e6);
    return runBenchmarks(argc, argv);
}
