/*
 * Times how long the visualization panel takes to build and to bind layers to its forms when the
 * data is very wide and long. bindZelvoLayer imports a generated 10,000-record, 1,000-column table
 * once and hands two layers of one kind to that kind's form in turn. bindLayer builds a WideData
 * set in a fresh model and alternates setCurrentVisLayer between two layers. buildPanel constructs
 * and destroys a whole panel on each iteration. In both binding benchmarks each iteration switches
 * to the other layer, so no iteration passes the layer that is already bound.
 */
#include "analysismodel.h"
#include "dataset.h"
#include "simplepointlayer.h"
#include "stepdata.h"
#include "visualizationlayer.h"
#include "visualizationwidget.h"
#include "viswidgetbase.h"
#include "zelvocylinderlayer.h"
#include "zelvodataset.h"
#include "zelvohexalayer.h"
#include "zelvointerface.h"
#include "zelvotimeserieslayer.h"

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
        // One type entry of 1 per component; the same list is passed to every StepData below.
        QList<int> types;
        for (int c = 0; c < ComponentCount; ++c) {
            setComponent(c, QStringLiteral("Item %1").arg(c), 1, false, QString());
            types << 1;
        }
        for (int s = 0; s < StepCount; ++s) {
            // Only step 0 is sized for ComponentCount objects and gets a row. The other 9,999
            // steps are created with 0 and hold nothing, so the step list is long while the stored
            // values stay at one row.
            auto *step = new StepData(s == 0 ? ComponentCount : 0, types, {}, 1);
            if (s == 0) {
                const std::vector<double> values(ComponentCount, 1.0);
                step->addObject(1, values.data());
            }
            // Each step is finished before it is labelled and handed over. addStepData receives
            // the raw pointer and nothing here deletes it.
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

const int ZelvoRecordCount = 10000;

// A Zelvo table of 10,000 records and 1,000 columns of numbers.
std::unique_ptr<AnalysisModel> wideZelvoModel()
{
    // The ini declares the point type and one attribute per column, named c0 to c999.
    QByteArray ini = "[Zelvo]\ntype=point\n[Attributes]\n";
    for (int c = 0; c < ComponentCount; ++c)
        ini += "c" + QByteArray::number(c) + "\n";
    QByteArray table;
    // Each value is written as a comma and at most three digits, because (r + c) % 997 is at most
    // 996, plus about 32 bytes for the leading fields: 10,000 × (4,000 + 32) = 40,320,000 bytes
    // reserved.
    table.reserve(ZelvoRecordCount * (ComponentCount * 4 + 32));
    for (int r = 0; r < ZelvoRecordCount; ++r) {
        // Record 4321, for example, starts "21,43,0,R4321,,,,,0,0" before its 1,000 values.
        table += QByteArray::number(r % 100) + ',' + QByteArray::number(r / 100) + ",0,R"
            + QByteArray::number(r) + ",,,,,0,0";
        for (int c = 0; c < ComponentCount; ++c)
            table += ',' + QByteArray::number((r + c) % 997);
        table += '\n';
    }
    ZelvoInterface importer;
    importer.readIni(ini);
    importer.readTable(QStringLiteral("wide.csv"), table.constData(), table.size(), QString());
    // The importer gives up the model to the unique_ptr before it goes out of scope.
    return std::unique_ptr<AnalysisModel>(importer.takeModel());
}

} // namespace

// Binding a Zelvo layer to its form: the column lists, the working copy, the scales
// and, for the time series, the range over every column.
static void bindZelvoLayer(benchmark::State &state)
{
    const int kind = int(state.range(0));
    // Static, so the table is imported on the first run and reused for all three kind arguments
    // until the program exits.
    static const std::unique_ptr<AnalysisModel> model = wideZelvoModel();
    DataSet *data = model->dataSet(0);
    VisualizationLayer *layers[2];
    for (VisualizationLayer *&layer : layers)
        layer = model->createVisualizationLayer(data, kind, QStringLiteral("bench"), {}, false);
    VisualizationWidget panel(nullptr);
    // The form for this kind is fetched once. The timed loop only calls its setLayer.
    VisWidgetBase *form = panel.formOfKind(kind);
    int next = 0;
    for (auto _ : state) {
        form->setLayer(layers[next]);
        next = 1 - next;
    }
    state.counters["columns"] = ComponentCount;
    state.counters["records"] = ZelvoRecordCount;
}
BENCHMARK(bindZelvoLayer)
    ->Arg(ZelvoTimeSeriesLayer::KindCode)
    ->Arg(ZelvoCylinderLayer::KindCode)
    ->Arg(ZelvoHexaLayer::KindCode)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Making a layer current: the data set's steps into the step combo and the
// layer bound to its form.
static void bindLayer(benchmark::State &state)
{
    AnalysisModel model(QStringLiteral("wide.csv"), 4, QString());
    // The data set is created with new and handed to the model by addDataSet.
    auto *data = new WideData(&model);
    model.addDataSet(data);
    // Both layers share the data set and differ only in property number, 1 versus 2.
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
        // DoNotOptimize keeps the lookup, so each iteration's time is mostly the panel's
        // construction and destruction.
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
