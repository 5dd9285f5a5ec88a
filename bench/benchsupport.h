#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

// Set-up shared by the benchmarks: generated models, an OpenGL context, memory
// figures and the run itself. Header-only, so each benchmark stays one source file.

#include "analysismodel.h"
#include "elementgroup2d.h"
#include "largeblock.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QSurfaceFormat>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

// An offscreen compatibility-profile context, current while the object lives.
class BenchGlContext
{
public:
    BenchGlContext()
    {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        m_surface.setFormat(format);
        m_surface.create();
        m_context.setFormat(format);
        m_current = m_context.create() && m_context.makeCurrent(&m_surface);
    }
    ~BenchGlContext()
    {
        if (m_current)
            m_context.doneCurrent();
    }
    BenchGlContext(const BenchGlContext &) = delete;
    BenchGlContext &operator=(const BenchGlContext &) = delete;

    bool isCurrent() const { return m_current; }

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    bool m_current = false;
};

// Two triangles a unit cell, row by row, for the first cellCount cells of a grid
// columns cells wide; node (c, r) stands at (x0 + c, y0 + r, height(c, r)).
// Model may be a subclass of AnalysisModel that watches the model.
template <typename Height, typename Model = AnalysisModel>
std::unique_ptr<Model> gridModel(const QString &fileName, int typeCode, int columns, int cellCount,
                                 Height height, double x0 = 0.0, double y0 = 0.0)
{
    auto model = std::make_unique<Model>(fileName, typeCode, QString());
    const int rows = (cellCount + columns - 1) / columns;
    std::vector<double> points;
    points.reserve(3 * size_t(columns + 1) * size_t(rows + 1));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c)
            points.insert(points.end(), {x0 + c, y0 + r, double(height(c, r))});
    }
    model->setNodes(unsigned(points.size() / 3), points.data(), nullptr, false);

    std::vector<int> faces;
    faces.reserve(8 * size_t(cellCount));
    for (int cell = 0; cell < cellCount; ++cell) {
        const int a = (cell / columns) * (columns + 1) + cell % columns;
        const int b = a + columns + 1;
        faces.insert(faces.end(), {a, a + 1, b + 1, -1, a, b + 1, b, -1});
    }
    model->setElements(unsigned(faces.size() / 4), faces.data(), false);
    return model;
}

// A block of nx x ny x nz unit hexahedra, numbered from 1 along x, then y, then z.
inline std::unique_ptr<AnalysisModel> hexBlockModel(int nx, int ny, int nz)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.inp"), 5, QString());
    const auto number = [&](int i, int j, int k) { return (k * (ny + 1) + j) * (nx + 1) + i + 1; };
    model->reserveNodes(unsigned(nx + 1) * unsigned(ny + 1) * unsigned(nz + 1), false);
    for (int k = 0; k <= nz; ++k) {
        for (int j = 0; j <= ny; ++j) {
            for (int i = 0; i <= nx; ++i)
                model->addNode(number(i, j, k), i, j, k);
        }
    }
    model->reserveElements(unsigned(nx) * unsigned(ny) * unsigned(nz));
    int element = 0;
    for (int k = 0; k < nz; ++k) {
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                const int nodes[8] = {number(i, j, k),         number(i + 1, j, k),
                                      number(i + 1, j + 1, k), number(i, j + 1, k),
                                      number(i, j, k + 1),     number(i + 1, j, k + 1),
                                      number(i + 1, j + 1, k + 1), number(i, j + 1, k + 1)};
                model->addElement(++element, 308, 1, nodes);
            }
        }
    }
    return model;
}

// A surface group of every element of the model, not yet built.
inline std::unique_ptr<ElementGroup2D> wholeModelGroup(AnalysisModel *model)
{
    auto group = std::make_unique<ElementGroup2D>(model, 1);
    std::vector<int> indices(model->elementCount());
    std::iota(indices.begin(), indices.end(), 0);
    group->setElements(indices.data(), unsigned(indices.size()));
    return group;
}

// The peak resident memory a stretch of work adds, from /proc/self.
class PeakMemory
{
public:
    // Lowers the recorded peak to the present resident size and starts from there.
    void start()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_before = statusKiB("VmRSS:");
    }

    double addedMiB() const { return double(statusKiB("VmHWM:") - m_before) / 1024.0; }
    // What the work still holds resident.
    double retainedMiB() const { return double(statusKiB("VmRSS:") - m_before) / 1024.0; }

private:
    static long statusKiB(const char *key)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray prefix(key);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(prefix))
                return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
        }
        return 0;
    }

    long m_before = 0;
};

// Bytes handed out and not taken back: the heap's small blocks and mapped large
// ones, and the large blocks the model maps itself.
inline size_t heapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + LargeBlock::mappedBytes();
}

// CPU seconds of every thread of this process.
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU seconds of the child processes waited for so far.
inline double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Wall and CPU time of one piece of work, added up over the runs of a benchmark and
// printed beside a peer tool's at the end of the run. On a busy machine the CPU
// figures compare fairer than the wall clock.
class SideBySide
{
public:
    struct Times
    {
        double wall = 0.0;
        double cpu = 0.0;
        int runs = 0;
    };

    static SideBySide &instance()
    {
        static SideBySide rows;
        return rows;
    }

    void add(const std::string &row, double wallSeconds, double cpuSeconds)
    {
        Times &times = m_rows[row];
        times.wall += wallSeconds;
        times.cpu += cpuSeconds;
        ++times.runs;
    }

    // Prints ours beside the peer's means and their ratio; goal is the ratio to stay under,
    // none when 0.
    void print(const std::string &ours, const std::string &peer, double goal) const
    {
        const auto mine = m_rows.find(ours);
        const auto theirs = m_rows.find(peer);
        if (mine == m_rows.end() || theirs == m_rows.end() || theirs->second.wall <= 0.0)
            return;
        const Times a = mean(mine->second);
        const Times b = mean(theirs->second);
        std::printf("%-44s wall %8.3f s  cpu %8.3f s\n", ours.c_str(), a.wall, a.cpu);
        std::printf("%-44s wall %8.3f s  cpu %8.3f s\n", peer.c_str(), b.wall, b.cpu);
        std::printf("%-44s wall %6.2fx    cpu %6.2fx", "  ratio", a.wall / b.wall,
                    b.cpu > 0.0 ? a.cpu / b.cpu : 0.0);
        if (goal > 0.0)
            std::printf("    goal <= %.2fx", goal);
        std::printf("\n");
    }

private:
    static Times mean(const Times &sum)
    {
        const double runs = qMax(1, sum.runs);
        return Times{sum.wall / runs, sum.cpu / runs, sum.runs};
    }

    std::map<std::string, Times> m_rows;
};

// Times the work it wraps, wall clock and this process's CPU, into a side-by-side row.
class TimedRun
{
public:
    explicit TimedRun(std::string row) : m_row(std::move(row)), m_cpu(processCpuSeconds())
    {
        m_wall.start();
    }
    ~TimedRun()
    {
        SideBySide::instance().add(m_row, double(m_wall.nsecsElapsed()) / 1e9,
                                   processCpuSeconds() - m_cpu);
    }
    TimedRun(const TimedRun &) = delete;
    TimedRun &operator=(const TimedRun &) = delete;

private:
    std::string m_row;
    double m_cpu;
    QElapsedTimer m_wall;
};

// Runs a peer tool once per iteration, its time and CPU going to the side-by-side row of
// that name; the tool's standard output of the last run, or a null string when the run was
// skipped (the tool missing: Debian package named by install).
inline QString runPeer(benchmark::State &state, const std::string &row, const QString &program,
                       const QStringList &arguments, const char *install)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        state.SkipWithError((program.toStdString() + " not installed (Debian " + install + ")").c_str());
        return QString();
    }
    QString output;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = childrenCpuSeconds();
        QProcess process;
        process.start(path, arguments);
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            state.SkipWithError((program.toStdString() + " failed").c_str());
            return QString();
        }
        cpuSeconds = childrenCpuSeconds() - cpuBefore;
        SideBySide::instance().add(row, double(wall.nsecsElapsed()) / 1e9, cpuSeconds);
        output = QString::fromLocal8Bit(process.readAllStandardOutput());
    }
    state.counters["peer_cpu_ms"] = cpuSeconds * 1000.0;
    return output;
}

// Runs GDAL's "ogrinfo -ro -al -so" on a file and labels the run with its feature count;
// skipped when gdal-bin is not installed.
inline void runOgrinfo(benchmark::State &state, const QString &file,
                       const QStringList &options = QStringList(),
                       const std::string &row = "ogrinfo -ro -al -so")
{
    const QString summary = runPeer(state, row, QStringLiteral("ogrinfo"),
                                    QStringList{QStringLiteral("-ro"), QStringLiteral("-al"),
                                                QStringLiteral("-so")}
                                        + options + QStringList{file},
                                    "gdal-bin");
    const int at = summary.indexOf(QLatin1String("Feature Count:"));
    if (at >= 0)
        state.SetLabel(summary.mid(at).section(QLatin1Char('\n'), 0, 0).toStdString());
}

// Processes events until the widget's window is exposed, for at most five seconds.
inline bool waitExposed(QWidget *widget)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
        if (widget->windowHandle() && widget->windowHandle()->isExposed())
            return true;
        QThread::msleep(10);
    }
    return false;
}

// Runs the benchmarks the command line selects, once the application object exists.
inline int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#endif // BENCHSUPPORT_H
