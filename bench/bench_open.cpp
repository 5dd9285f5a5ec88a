// Whole opens through the main window, as the "Model" action opens a file, of a
// 10,000,000-point LAS cloud, a 1,000,000-hexahedron UCD mesh with node data and a
// 1,000,000-face DXF: the time until the model is on screen, the full draws of the open
// and the display lists compiled, beside the same open with the window hidden (nothing
// drawn).
#include "analysismodel.h"
#include "benchsupport.h"
#include "dxffaces.h"
#include "glwidget.h"
#include "lascloud.h"
#include "mainwindow.h"
#include "ucdmeshfile.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGui/qopengl.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

enum Input { LasInput, UcdInput, DxfInput };
const int Inputs[] = {LasInput, UcdInput, DxfInput};

QString lasPath()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("cloud.las"));
}

QString inputPath(int input)
{
    switch (input) {
    case LasInput:
        return lasPath();
    case UcdInput:
        return UcdMeshFile::path();
    default:
        return DxfFaces::facesFile();
    }
}

std::string row(int input, bool shown)
{
    static const char *const names[] = {"LAS 10,000,000 points", "UCD 1,000,000 hexahedra, node data",
                                        "DXF 1,000,000 3DFACEs"};
    return std::string(names[input]) + (shown ? ", window shown" : ", window hidden");
}

// Counts the frames that draw a model: the view reads its clock as each frame starts and
// as it ends.
class DrawCounter
{
public:
    explicit DrawCounter(GLWidget *view) : m_view(view)
    {
        view->setFrameClock([this] {
            if (!m_view->models().isEmpty())
                ++m_reads;
            return qint64(m_clock.elapsed());
        });
        m_clock.start();
    }
    int draws() const { return m_reads / 2; }

private:
    GLWidget *m_view;
    QElapsedTimer m_clock;
    int m_reads = 0;
};

// Lets the window paint what the open asked for, to the end of the drawing.
void settle(GLWidget *view)
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (view->isVisible() && view->context()) {
        view->makeCurrent();
        glFinish();
        view->doneCurrent();
    }
}

void wholeOpen(benchmark::State &state)
{
    const int input = int(state.range(0));
    const bool shown = state.range(1) != 0;
    const QString path = inputPath(input);
    int frames = 0;
    int draws = 0;
    int compiles = 0;
    double peakMiB = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<MainWindow>();
        window->closeSplash();
        if (!shown)
            window->hide();
        else if (!waitExposed(window.get()))
            state.SkipWithError("the window was not exposed");
        GLWidget *view = window->glWidget();
        settle(view);
        const DrawCounter counter(view);
        const int framesBefore = view->frameCount();
        PeakMemory peak;
        peak.start();
        state.ResumeTiming();
        {
            const TimedRun timed(row(input, shown));
            window->openFile(path);
            settle(view);
        }
        state.PauseTiming();
        peakMiB = peak.addedMiB();
        // Frames a slower event loop would paint still count.
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        frames = view->frameCount() - framesBefore;
        draws = counter.draws();
        compiles = 0;
        for (AnalysisModel *model : window->models())
            compiles += model->listCompileCount();
        if (window->models().size() != 1)
            state.SkipWithError("the file was not opened");
        window.reset();
        state.ResumeTiming();
    }
    state.SetLabel(row(input, shown));
    // Frames of the empty view while the window is disabled for the read cost little.
    state.counters["frames"] = frames;
    state.counters["full_draws"] = draws;
    state.counters["list_compiles"] = compiles;
    state.counters["peak_added_MiB"] = peakMiB;
}

} // namespace

BENCHMARK(wholeOpen)
    ->ArgsProduct({{LasInput, UcdInput, DxfInput}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    LasCloud::write(lasPath());
    UcdMeshFile::ensure();
    DxfFaces::facesFile();
    const int result = runBenchmarks(argc, argv);
    std::printf("\n== Whole open beside the same open with the window hidden "
                "(goals: full draws <= 2, one list compile)\n");
    for (const int input : Inputs)
        SideBySide::instance().print(row(input, true), row(input, false), 0.0);
    return result;
}
