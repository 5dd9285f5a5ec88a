/*
 * Measures contour work on a hill model of 1001 × 1001 nodes and 2,000,000 triangles that
 * hillModel builds. buildContourLines times one build of a layer's lines and reports the number of
 * segments. dialogDefaults times only the OK click of a ContourLineDialog with its defaults,
 * building and freeing each model outside the timing. refuseTooManyLevels asks for a range far too
 * wide for its span on a one-cell grid. It catches the SwException and reports the most heap that
 * any refusal left in use.
 */
#include "benchsupport.h"
#include "contourlinedialog.h"
#include "contourlinelayer.h"
#include "swexception.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const int GridColumns = 1000;

// 1000 x 1000 cells of one surface layer, two triangles each, heights rising
// from 0 to 100 along a diagonal wave so that every level crosses many triangles.
std::unique_ptr<AnalysisModel> hillModel()
{
    const auto height = [](int c, int r) {
        // c + r runs from 0 to 2000, so the sine's argument runs from 0 to 3π and the height stays
        // between 0 and 100. At c + r ≈ 333 the argument is π/2 and the height is 100.
        return 50.0 + 50.0 * std::sin((c + r) * M_PI / (2.0 * GridColumns) * 3.0);
    };
    const int side = GridColumns + 1;
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("hill.dxf"), 0, QString());
    model->reserveNodes(unsigned(side * side), false);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c)
            model->addNode(r * side + c + 1, c, r, height(c, r));
    }
    model->createElementLayer(1, QStringLiteral("hill"), nullptr);
    model->reserveElements(2u * GridColumns * GridColumns);
    int element = 0;
    for (int r = 0; r < GridColumns; ++r) {
        for (int c = 0; c < GridColumns; ++c) {
            // a is a cell's lower-left node and b the node one row above it. Both triangles share
            // the diagonal from a to b + 1.
            const int a = r * side + c + 1;
            const int b = a + side;
            const int first[3] = {a, a + 1, b + 1};
            const int second[3] = {a, b + 1, b};
            // Element numbers run from 1 to 2,000,000.
            model->addElement(++element, 203, 1, first);
            model->addElement(++element, 203, 1, second);
        }
    }
    model->finalizeModel();
    return model;
}

ContourLineLayer *addLayer(AnalysisModel &model, int span)
{
    auto *layer = static_cast<ContourLineLayer *>(
        model.createVisualizationLayer(nullptr, ContourLineLayer::KindCode, QStringLiteral("c"), {}, false));
    layer->setParameters(2, 1, Qt::black, span);
    return layer;
}

} // namespace

// 101 levels through 2,000,000 triangles, the layer finalized.
static void buildContourLines(benchmark::State &state)
{
    std::unique_ptr<AnalysisModel> model = hillModel();
    ContourLineLayer *layer = addLayer(*model, 100);
    for (auto _ : state)
        model->buildContourLines(layer, true);
    state.counters["segments"] = layer->usedElementCount();
}
BENCHMARK(buildContourLines)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The dialog's default index and intermediate layers on the same model.
static void dialogDefaults(benchmark::State &state)
{
    for (auto _ : state) {
        // Building the model and the dialog is left out of the timing, so only the OK click is
        // measured.
        state.PauseTiming();
        std::unique_ptr<AnalysisModel> model = hillModel();
        ContourLineDialog dialog(model.get(), nullptr);
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
        state.ResumeTiming();

        ok->click();

        // Freeing a 2,000,000-triangle model is also kept out of the measured time.
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(dialogDefaults)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A range far too wide for the span is refused without listing a level.
static void refuseTooManyLevels(benchmark::State &state)
{
    std::unique_ptr<AnalysisModel> model = gridModel(QStringLiteral("flat.dxf"), 0, 1, 1,
                                                     [](double, double) { return 0.0; });
    model->finalizeModel();
    ContourLineLayer *layer = addLayer(*model, 1);
    // Heap use before the loop is the baseline for every iteration.
    const size_t before = heapBytesInUse();
    size_t added = 0;
    for (auto _ : state) {
        try {
            layer->generateContours(-1e7, 1e7, {});
        } catch (const SwException &e) {
            benchmark::DoNotOptimize(e.message());
        }
        // std::min keeps the unsigned subtraction from wrapping: with 1000 bytes before and 900
        // now, it yields 900 - 900 = 0.
        added = std::max(added, heapBytesInUse() - std::min(before, heapBytesInUse()));
    }
    state.counters["heapBytesAdded"] = double(added);
}
BENCHMARK(refuseTooManyLevels)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
