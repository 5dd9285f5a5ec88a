// Walk-through: the ground-height search that every steering and route tick
// runs, and the reading of route files.

#include "benchsupport.h"
#include "elementlayer.h"
#include "glwidget.h"
#include "wtroute.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>

namespace {

const int Columns = 1000;

// A rolling terrain of the given number of triangles in one surface layer,
// 1000 units wide.
std::unique_ptr<AnalysisModel> terrainModel(int triangles)
{
    const auto rolling = [](double c, double r) { return 5.0 * std::sin(c * 0.01) * std::cos(r * 0.013); };
    auto model = gridModel(QStringLiteral("bench.dxf"), 0, Columns, triangles / 2, rolling);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    ElementLayer *layer = model->createElementLayer(1, QStringLiteral("terrain"), grey);
    std::vector<int> indices(static_cast<size_t>(triangles));
    std::iota(indices.begin(), indices.end(), 0);
    layer->setElements(2, indices.data(), unsigned(triangles));
    model->finalizeModel();
    return model;
}

std::vector<QPointF> randomPlanPoints(const AnalysisModel &model, int count)
{
    const BoundingBox box = model.boundingBox();
    QRandomGenerator random(7);
    std::vector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(box.xmin + random.bounded(box.xmax - box.xmin),
                            box.ymin + random.bounded(box.ymax - box.ymin));
    return points;
}

void send(QWidget *view, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, view->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

} // namespace

// One height query on a large surface, its plan grid already built.
static void heightQuery(benchmark::State &state)
{
    auto model = terrainModel(int(state.range(0)));
    const ElementLayer *layer = model->elementLayer(1);
    const std::vector<QPointF> points = randomPlanPoints(*model, 4096);
    bool found = false;
    layer->heightAt(points[0].x(), points[0].y(), &found);
    size_t i = 0;
    for (auto _ : state) {
        const QPointF &p = points[i++ % points.size()];
        benchmark::DoNotOptimize(layer->heightAt(p.x(), p.y(), &found));
    }
}
BENCHMARK(heightQuery)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The first query after the nodes moved: the grid is built again.
static void heightGridBuild(benchmark::State &state)
{
    auto model = terrainModel(int(state.range(0)));
    const ElementLayer *layer = model->elementLayer(1);
    bool found = false;
    for (auto _ : state) {
        model->nodesMoved();
        benchmark::DoNotOptimize(layer->heightAt(1.5, 1.5, &found));
    }
}
BENCHMARK(heightGridBuild)->Arg(1000000)->MinTime(2.0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One steering tick of a walk over the large surface; the view is hidden, so the
// tick's own work is timed without a frame.
static void steeringTick(benchmark::State &state)
{
    auto model = terrainModel(int(state.range(0)));
    GLWidget view(nullptr, nullptr);
    view.resize(1280, 900);
    view.addModel(model.get());
    view.walkThrough();
    send(&view, QEvent::MouseButtonPress, QPoint(640, 450), Qt::LeftButton);
    // Slowly forward and to the right: the eye stays over the terrain.
    send(&view, QEvent::MouseMove, QPoint(650, 449), Qt::LeftButton);
    if (!view.isWTSteeringActive()) {
        state.SkipWithError("the view does not steer");
        return;
    }
    const Point3D start = view.wtEyePoint();
    for (auto _ : state)
        view.wtSteering();
    state.counters["moved"] = std::hypot(view.wtEyePoint().x - start.x, view.wtEyePoint().y - start.y);
    send(&view, QEvent::MouseButtonRelease, QPoint(650, 449), Qt::NoButton);
    view.walkThrough();
    view.removeModel(model.get(), false);
}
BENCHMARK(steeringTick)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Reading a route file of the given number of points.
static void readRouteFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("route.wtp"));
    QByteArray text = "# generated\n";
    for (int i = 0; i < state.range(0); ++i)
        text += QByteArray::number(1000.0 + i * 0.5, 'f', 3) + ',' + QByteArray::number(2000.0 + (i % 97) * 0.25, 'f', 3)
            + ",1.5" + (i % 10 == 0 ? ",15\n" : "\n");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        state.SkipWithError("the route file was not written");
        return;
    }
    file.close();
    WTRoute route;
    for (auto _ : state)
        benchmark::DoNotOptimize(route.readFile(path, 1000.0, 2000.0));
    if (route.pointCount() != state.range(0))
        state.SkipWithError("the route was not read whole");
}
BENCHMARK(readRouteFile)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
