#include "analysismodel.h"
#include "dataset.h"
#include "simplepointlayer.h"
#include "stepdata.h"
#include "visualizationlayer.h"
#include "visualizationwidget.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int StepCount = 10000;
const int ComponentCount = 1000;

// 10,000 labelled steps over 1,000 real components; step 0, whose summaries
// the forms show, holds one row of values.
class WideData : public DataSet
{
public:
    explicit WideData(AnalysisModel *model)
        : DataSet(model, QStringLiteral("Wide"), QString(), ComponentCount, 0, 1)
    {
        QList<int> types;
        for (int c = 0; c < ComponentCount; ++c) {
            setComponent(c, QStringLiteral("Item %1").arg(c), 1, false, QString());
            types << 1;
        }
        for (int s = 0; s < StepCount; ++s) {
            auto *step = new StepData(s == 0 ? ComponentCount : 0, types, {}, 1);
            if (s == 0) {
                const std::vector<double> values(ComponentCount, 1.0);
                step->addObject(1, values.data());
            }
            step->finish();
            step->setStepInfo(s, QString::number(s), QStringLiteral("Step %1").arg(s));
            addStepData(step);
        }
    }

    int kind() const override { return 3; }
};

// A layer of the kind: the point form binds point layers, the others show their
// placeholder.
std::unique_ptr<VisualizationLayer> makeLayer(AnalysisModel *model, DataSet *dataSet, int kindCode,
                                              int propertyNumber)
{
    if (kindCode == SimplePointLayer::KindCode)
        return std::make_unique<SimplePointLayer>(model, dataSet, propertyNumber);
    class OtherLayer : public VisualizationLayer
    {
    public:
        using VisualizationLayer::VisualizationLayer;
        int colorField() const override { return -1; }
        void readSettings(const QStringList &) override {}
        void writeSettings(QStringList &) override {}
    };
    return std::make_unique<OtherLayer>(model, dataSet, kindCode, propertyNumber);
}

} // namespace

// Making a layer current: the data set's steps into the step combo and the
// layer bound to its form.
static void bindLayer(benchmark::State &state)
{
    AnalysisModel model(QStringLiteral("wide.csv"), 4, QString());
    auto *data = new WideData(&model);
    model.addDataSet(data);
    std::unique_ptr<VisualizationLayer> first = makeLayer(&model, data, int(state.range(0)), 1);
    std::unique_ptr<VisualizationLayer> second = makeLayer(&model, data, int(state.range(0)), 2);
    VisualizationWidget panel(nullptr);
    bool useFirst = true;
    for (auto _ : state) {
        panel.setCurrentVisLayer(useFirst ? first.get() : second.get());
        useFirst = !useFirst;
    }
    state.counters["steps"] = StepCount;
    state.counters["components"] = ComponentCount;
}
BENCHMARK(bindLayer)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

// Building the panel with its thirteen forms.
static void buildPanel(benchmark::State &state)
{
    for (auto _ : state) {
        VisualizationWidget panel(nullptr);
        benchmark::DoNotOptimize(panel.formOfKind(1));
    }
}
BENCHMARK(buildPanel)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
