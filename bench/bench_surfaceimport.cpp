/*
 * Measures reading a 1,000,000-triangle terrain from IFC and LandXML files, and finalizing the
 * models read from them, with two external command-line tools run over the same files for
 * reference. Each file is generated once into the temp folder through a ".part" file that is
 * renamed when complete, and later runs reuse it. read times the importer alone and checks the
 * triangle count; finalize pauses while reading and times finalizeModel only; peer times whole
 * process runs. Both writers share height and forEachTriangle, so the two files describe the same
 * surface.
 */
#include "analysismodel.h"
#include "benchsupport.h"
#include "ifcinterface.h"
#include "landxmlinterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// 1001 x 501 points, two triangles a cell: 1,000,000 triangles.
const int columns = 1001;
const int rows = 501;
// 2 x 1000 x 500 = 1,000,000 triangles.
const long triangleCount = 2L * (columns - 1) * (rows - 1);

double height(int i, int j)
{
    // Heights stay within 30 .. 70.
    return 50.0 + 20.0 * std::sin(i * 0.01) * std::cos(j * 0.013);
}

template<typename Cell>
void forEachTriangle(Cell cell)
{
    // Loops over cells, so the last row and column of points only close cells and never start one.
    for (int j = 0; j + 1 < rows; ++j) {
        for (int i = 0; i + 1 < columns; ++i) {
            // Indices are one-based, matching the LandXML ids j * columns + i + 1 and the order of
            // points in the IFC list. For j = 0, i = 0, a = 1 and b = 1002, giving (1, 2, 1003)
            // and (1, 1003, 1002).
            const int a = j * columns + i + 1;
            const int b = a + columns;
            cell(a, a + 1, b + 1);
            cell(a, b + 1, b);
        }
    }
}

std::FILE *openPartial(const QString &path)
{
    std::FILE *out = std::fopen(QFile::encodeName(path + QStringLiteral(".part")).constData(), "w");
    // qFatal ends the program, so callers never receive a null handle.
    if (!out)
        qFatal("cannot write %s.part", qPrintable(path));
    return out;
}

void finishPartial(std::FILE *out, const QString &path)
{
    std::fclose(out);
    // The rename comes only after the close, so an interrupted run leaves just the ".part" file,
    // and the exists check never picks up a partial file.
    QFile::rename(path + QStringLiteral(".part"), path);
}

// The point list and the index list each on one long line, as exporters write them.
QString ifcPath()
{
    const QString path = QDir::tempPath() + QStringLiteral("/kelva_bench_surface.ifc");
    // An existing file is reused without checking its content.
    if (QFileInfo::exists(path))
        return path;
    std::FILE *out = openPartial(path);
    std::fprintf(out, "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4X3_ADD2'));\nENDSEC;\nDATA;\n");
    std::fprintf(out, "#10=IFCSHAPEREPRESENTATION(#9,'Terrain','Tessellation',(#12));\n");
    std::fprintf(out, "#11=IFCCARTESIANPOINTLIST3D((");
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i)
            std::fprintf(out, "%s(%.3f,%.3f,%.3f)", i + j ? "," : "", 500000.0 + 2.0 * i,
                         4000000.0 + 2.0 * j, height(i, j));
    }
    // Closes the point list and opens the TIN entity that refers to it through #11.
    std::fprintf(out, "),$);\n#12=IFCTRIANGULATEDIRREGULARNETWORK(#11,$,.F.,(");
    bool first = true;
    forEachTriangle([&](int a, int b, int c) {
        std::fprintf(out, "%s(%d,%d,%d)", first ? "" : ",", a, b, c);
        first = false;
    });
    std::fprintf(out, "),$,(");
    // Writes one 0 per triangle, comma-separated.
    for (long k = 0; k < triangleCount; ++k)
        std::fprintf(out, k ? ",0" : "0");
    std::fprintf(out, "));\nENDSEC;\nEND-ISO-10303-21;\n");
    finishPartial(out, path);
    return path;
}

QString landXmlPath()
{
    const QString path = QDir::tempPath() + QStringLiteral("/kelva_bench_surface.xml");
    if (QFileInfo::exists(path))
        return path;
    std::FILE *out = openPartial(path);
    std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\">\n"
                      "<Surfaces>\n<Surface name=\"Terrain\">\n<Definition surfType=\"TIN\">\n"
                      "<Pnts>\n");
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i)
            std::fprintf(out, "<P id=\"%d\">%.3f %.3f %.3f</P>\n", j * columns + i + 1,
                         500000.0 + 2.0 * i, 4000000.0 + 2.0 * j, height(i, j));
    }
    std::fprintf(out, "</Pnts>\n<Faces>\n");
    forEachTriangle([out](int a, int b, int c) { std::fprintf(out, "<F>%d %d %d</F>\n", a, b, c); });
    std::fprintf(out, "</Faces>\n</Definition>\n</Surface>\n</Surfaces>\n</LandXML>\n");
    finishPartial(out, path);
    return path;
}

template<typename Importer>
std::unique_ptr<AnalysisModel> readModel(const QString &path)
{
    auto model = std::make_unique<AnalysisModel>(path, 6, QString());
    Importer importer(nullptr);
    importer.readWithModel(model.get(), path);
    return model;
}

template<typename Importer>
void read(benchmark::State &state, const QString &path)
{
    // Started before the loop, so the peak spans every iteration.
    PeakMemory peak;
    peak.start();
    for (auto _ : state) {
        std::unique_ptr<AnalysisModel> model = readModel<Importer>(path);
        // Keeps the read from being optimized away before the check.
        benchmark::DoNotOptimize(model->elementCount());
        state.PauseTiming();
        // The check compares against the 1,000,000 the generator wrote; a mismatch is reported as
        // an error on this benchmark.
        if (model->elementCount() != triangleCount)
            state.SkipWithError("wrong triangle count");
        model.reset();
        state.ResumeTiming();
    }
    // Bytes divided by 1 << 20 = 1,048,576 gives MiB.
    state.counters["file_MiB"] = double(QFileInfo(path).size()) / (1 << 20);
    // The model and one line or token at a time: never a second copy of the file.
    state.counters["peak_added_MiB"] = peak.addedMiB();
}

template<typename Importer>
void finalize(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<AnalysisModel> model = readModel<Importer>(path);
        // The offset is switched on before finalizing, with timing still paused.
        model->setOffsetEnabled(true);
        state.ResumeTiming();
        model->finalizeModel();
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void ifcRead(benchmark::State &state)
{
    read<IfcInterface>(state, ifcPath());
}

void ifcFinalize(benchmark::State &state)
{
    finalize<IfcInterface>(state, ifcPath());
}

void landXmlRead(benchmark::State &state)
{
    read<LandXMLInterface>(state, landXmlPath());
}

void landXmlFinalize(benchmark::State &state)
{
    finalize<LandXMLInterface>(state, landXmlPath());
}

// A peer tool run over the same file, for reference.
void peer(benchmark::State &state, const QString &program, const char *package,
          const QStringList &arguments)
{
    // Searches PATH; an empty result means the tool is absent.
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty()) {
        state.SkipWithError(qPrintable(program + QStringLiteral(" not installed (Debian ")
                                       + QLatin1String(package) + QStringLiteral(")")));
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.start(executable, arguments);
        // waitForFinished(-1) waits with no timeout. A crash or failed start ends the benchmark at
        // once, while the exit code is not looked at.
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
            state.SkipWithError(qPrintable(program + QStringLiteral(" failed")));
            return;
        }
    }
}

// Assimp parses the STEP file but builds nothing from these entities: a parse-only figure.
void assimpInfo(benchmark::State &state)
{
    peer(state, QStringLiteral("assimp"), "assimp-utils", {QStringLiteral("info"), ifcPath()});
}

void xmllintStream(benchmark::State &state)
{
    // --stream reads with the streaming parser and --noout suppresses output, so only parsing is
    // timed.
    peer(state, QStringLiteral("xmllint"), "libxml2-utils",
         {QStringLiteral("--stream"), QStringLiteral("--noout"), landXmlPath()});
}

} // namespace

BENCHMARK(ifcRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ifcFinalize)->Unit(benchmark::kMillisecond)->Iterations(3);
// Real time is used because the work runs in a child process, not in this thread.
BENCHMARK(assimpInfo)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(landXmlRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(landXmlFinalize)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(xmllintStream)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Prints 1000000 triangles on 501501 points.
    std::printf("%ld triangles on %d points\n", triangleCount, columns * rows);
    return runBenchmarks(argc, argv);
}
