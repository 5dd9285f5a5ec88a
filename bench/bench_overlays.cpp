#include "analysismodel.h"
#include "glwidget.h"
#include "infoboxplacer.h"
#include "layerinfoconfig.h"
#include "modelinfofile.h"
#include "randomgenerator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtGui/qopengl.h>

#include <memory>
#include <vector>

namespace {

constexpr int ItemCount = 200;

// A view that lets the benchmark announce a new size as the toolkit would.
class BenchView : public GLWidget
{
public:
    BenchView() : GLWidget(nullptr, nullptr) {}
    void announceSize(int w, int h)
    {
        makeCurrent();
        resizeGL(w, h);
        doneCurrent();
    }
};

// One layer over a 1 km square with ItemCount automatically placed items in box 1.
std::unique_ptr<AnalysisModel> modelWithItems()
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("bench.dxf"), 0, QString());
    QByteArray settings;
    for (int i = 0; i < ItemCount; ++i)
        settings += "3,Geology,1,Borehole " + QByteArray::number(i)
            + ",DejaVu Sans,10,0,0,0,1,1,0.8,0.9,0,,,0,0,0,0,0,1\n";
    model->modelInfoFile()->load(settings);
    const double corners[4][2] = {{0, 0}, {1000, 0}, {0, 1000}, {1000, 1000}};
    for (int i = 0; i < 4; ++i)
        model->addNode(i + 1, corners[i][0], corners[i][1], 0.0);
    model->createElementLayer(1, QStringLiteral("Geology"), nullptr);
    const int triangles[2][3] = {{1, 2, 4}, {1, 4, 3}};
    model->addElement(1, 203, 1, triangles[0]);
    model->addElement(2, 203, 1, triangles[1]);
    model->finalizeModel();
    return model;
}

} // namespace

// The placement alone: every item placed anew in a 1920 x 1080 view, the
// sides taking turns, each avoiding those placed before it.
static void placeAutomaticItems(benchmark::State &state)
{
    std::vector<LayerInfoConfig> items(ItemCount);
    for (LayerInfoConfig &item : items)
        item.imageRect = QRect(0, 0, 200, 56);
    RandomGenerator random(1);
    QList<LayerInfoConfig *> shown;
    for (auto _ : state) {
        shown.clear();
        int side = 1;
        for (LayerInfoConfig &item : items) {
            InfoBoxPlacer::place(side, &item, QSize(1920, 1080), shown, random);
            side = 3 - side;
            shown << &item;
        }
        benchmark::DoNotOptimize(shown.constLast()->screenX);
    }
}
BENCHMARK(placeAutomaticItems)->Unit(benchmark::kMillisecond);

// The first frame after a resize: the view places every item again, draws
// their leader lines and boxes.
static void frameAfterResize(benchmark::State &state)
{
    BenchView view;
    view.resize(1280, 900);
    view.show();
    std::unique_ptr<AnalysisModel> model = modelWithItems();
    view.addModel(model.get());
    view.setInfoBox(1);
    if (view.infoBoxItems().size() != ItemCount) {
        state.SkipWithError("the items were not shown");
        return;
    }
    for (auto _ : state) {
        view.announceSize(view.width(), view.height());
        view.updateGL();
        view.makeCurrent();
        glFinish();
        view.doneCurrent();
    }
    view.removeModel(model.get(), false);
}
BENCHMARK(frameAfterResize)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
