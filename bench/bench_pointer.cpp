#include "benchsupport.h"
#include "elementlayer.h"
#include "glwidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtGui/qopengl.h>

#include <memory>
#include <vector>

namespace {

// Counts the display lists the view makes the model compile.
class CountingModel : public AnalysisModel
{
public:
    using AnalysisModel::AnalysisModel;
    void createDisplayList(GLWidget *view) override
    {
        ++builds;
        AnalysisModel::createDisplayList(view);
    }
    int builds = 0;
};

// A flat grid of one layer, triangles / 2 unit cells, 1000 cells wide.
std::unique_ptr<CountingModel> terrainModel(int triangles)
{
    const auto flat = [](double, double) { return 0.0; };
    auto model = gridModel<decltype(flat), CountingModel>(QStringLiteral("bench.dxf"), 0, 1000,
                                                          triangles / 2, flat);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    ElementLayer *layer = model->createElementLayer(1, QStringLiteral("terrain"), grey);
    std::vector<int> indices(static_cast<size_t>(triangles));
    for (int i = 0; i < triangles; ++i)
        indices[size_t(i)] = i;
    layer->setElements(2, indices.data(), unsigned(triangles));
    model->finalizeModel();
    return model;
}

void sendMove(QWidget *view, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(QEvent::MouseMove, pos, view->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

void sendClick(QWidget *view, const QPoint &pos)
{
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, pos, view->mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
}

// A zig-zag of count points over the 1000-unit square, in real-world coordinates.
QByteArray sectionPointFile(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        const double x = 1000.0 * i / count;
        const double y = (i % 2 == 0) ? 100.0 : 900.0;
        bytes += QByteArray::number(x, 'f', 3) + ',' + QByteArray::number(y, 'f', 3) + '\n';
    }
    return bytes;
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("points.csv"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A hidden view of a two-triangle model and a section-point file of count points.
struct FileScene
{
    explicit FileScene(int count) : model(terrainModel(2)), view(nullptr, nullptr)
    {
        path = writeFile(dir, sectionPointFile(count));
        view.resize(1280, 900);
        view.addModel(model.get());
    }
    ~FileScene()
    {
        view.clearDivideModel(false);
        view.removeModel(model.get(), false);
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CountingModel> model;
    GLWidget view;
};

} // namespace

// Hovering in the modify mode tests every point of the line for a grab; the view
// is hidden, so no frame is drawn and the hit test is what is timed.
static void modifyModeHover(benchmark::State &state)
{
    FileScene scene(int(state.range(0)));
    if (!scene.view.readDividingPointsFile(scene.path)) {
        state.SkipWithError("the points were not read");
        return;
    }
    scene.view.setMouseMode(GLWidget::ModifySectionMode);
    // A corner far from every point: the whole list is tested.
    const QPoint corner(2, 2);
    for (auto _ : state) {
        sendMove(&scene.view, corner, Qt::NoButton);
        benchmark::DoNotOptimize(scene.view.grabbedDividingPoint());
    }
}
BENCHMARK(modifyModeHover)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One drag step of a grabbed point over a large model: one frame of the
// compiled display list plus the overlay; no list is compiled again.
static void modifyModeDragStep(benchmark::State &state)
{
    GLWidget view(nullptr, nullptr);
    view.resize(1280, 900);
    view.show();
    auto model = terrainModel(int(state.range(0)));
    view.addModel(model.get());
    view.setMouseMode(GLWidget::SectionLineMode);
    sendClick(&view, QPoint(400, 450));
    sendClick(&view, QPoint(900, 450));
    view.setMouseMode(GLWidget::ModifySectionMode);
    sendMove(&view, QPoint(400, 450), Qt::NoButton);
    if (view.grabbedDividingPoint() != 0) {
        state.SkipWithError("no point was grabbed");
        return;
    }
    view.updateGL();
    const int buildsBefore = model->builds;
    int step = 0;
    for (auto _ : state) {
        sendMove(&view, QPoint(400 + (step++ % 2), 450), Qt::LeftButton);
        view.makeCurrent();
        glFinish();
        view.doneCurrent();
    }
    state.counters["listBuilds"] = double(model->builds - buildsBefore);
    view.removeModel(model.get(), false);
}
BENCHMARK(modifyModeDragStep)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading a section-point file into points and their labels; the model of
// this view is two triangles, so the cut adds little (its time is shown apart).
static void readSectionPointFile(benchmark::State &state)
{
    FileScene scene(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view.readDividingPointsFile(scene.path));
    if (scene.view.dividingPointMarkers().size() != state.range(0))
        state.SkipWithError("the points were not read");
}
BENCHMARK(readSectionPointFile)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The cut alone along the same line, for comparison with the read.
static void cutAlongReadLine(benchmark::State &state)
{
    FileScene scene(int(state.range(0)));
    scene.view.readDividingPointsFile(scene.path);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view.divideModel(false));
}
BENCHMARK(cutAlongReadLine)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
