/*
 * Times the layer panel on a model with thousands of layers in nested folders: listing it,
 * toggling a folder's visibility, hiding and showing all, saving the layer settings and dropping a
 * folder of rows. Each benchmark builds its own model with buildModel, adds it to a
 * VisibilityWidget and drives the panel or its tree directly. Redraws are counted through the
 * model's itemChanged signal, and undo or teardown steps run with the timer paused.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "layergrouprecord.h"
#include "layerrecord.h"
#include "modelinfofile.h"
#include "modeltreewidget.h"
#include "visibilitywidget.h"
#include "visibilitywidgetitem.h"
#include "visibilitywidgetmodelitem.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int LayerCount = 10000;
const int FolderCount = 1000;

// One triangle per layer; the layers sit evenly in the folders, and the
// folders in one folder "All" under the model.
std::unique_ptr<AnalysisModel> buildModel(int layerCount = LayerCount, int folderCount = FolderCount,
                                          const QString &path = QStringLiteral("many_layers.dxf"))
{
    auto model = std::make_unique<AnalysisModel>(path, 0, QString());
    model->addNode(1, 0, 0, 0);
    model->addNode(2, 1, 0, 0);
    model->addNode(3, 0, 1, 0);
    const int nodes[3] = {1, 2, 3};
    for (int i = 0; i < layerCount; ++i) {
        // Colour channels cycle with periods 7, 11 and 13, so neighbouring layers differ; layer i
        // = 20 gets (6/7, 9/11, 7/13, 1).
        const float rgba[4] = {float(i % 7) / 7.0f, float(i % 11) / 11.0f, float(i % 13) / 13.0f, 1.0f};
        // Layer ids start at 1 and names are zero-padded to five digits: i = 42 gives layer id 43,
        // named "Layer 00042", holding element 43.
        model->createElementLayer(i + 1, QStringLiteral("Layer %1").arg(i, 5, 10, QLatin1Char('0')), rgba);
        model->addElement(i + 1, 203, i + 1, nodes);
    }
    ModelInfoFile *settings = model->modelInfoFile();
    // The top folder has parent 0, and every other folder hangs under its id.
    const int allId = settings->createLayerGroup(QStringLiteral("All"), 0)->id;
    // Integer division: 10,000 / 1,000 gives 10 layers a folder and 2,000 / 2 gives 1,000; layers
    // past perFolder * folderCount join no folder.
    const int perFolder = layerCount / folderCount;
    for (int f = 0; f < folderCount; ++f) {
        LayerGroupRecord *group = settings->createLayerGroup(QStringLiteral("Folder %1").arg(f), allId);
        for (int i = f * perFolder; i < (f + 1) * perFolder; ++i) {
            // Built with the same format as the layer names above; an existing record for the name
            // is reused, otherwise one is added.
            const QString name = QStringLiteral("Layer %1").arg(i, 5, 10, QLatin1Char('0'));
            LayerRecord *record = settings->layerRecord(name);
            group->members << (record ? record : settings->addLayerRecord(name))->id;
        }
    }
    model->finalizeModel();
    return model;
}

QTreeWidgetItem *allFolder(VisibilityWidget &panel, AnalysisModel *model)
{
    // Takes the model row's first child, which is "All", the only top-level folder buildModel
    // creates.
    return panel.modelItem(model)->child(0);
}

void listModel(benchmark::State &state)
{
    std::unique_ptr<AnalysisModel> model = buildModel();
    VisibilityWidget panel(nullptr);
    panel.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // Listing and the events it queues are timed; removal runs paused, so each iteration lists
        // the model into an empty panel.
        panel.addModelItem(model.get());
        QApplication::processEvents();
        state.PauseTiming();
        panel.removeModelItem(model.get());
        state.ResumeTiming();
    }
    state.counters["layers"] = LayerCount;
    state.counters["folders"] = FolderCount + 1;
}
BENCHMARK(listModel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Hiding and showing the folder that holds every layer: one redraw each.
void toggleFolderVisible(benchmark::State &state)
{
    std::unique_ptr<AnalysisModel> model = buildModel();
    VisibilityWidget panel(nullptr);
    panel.show();
    panel.addModelItem(model.get());
    QApplication::processEvents();
    int redraws = 0;
    QObject::connect(model.get(), &AnalysisItem::itemChanged, [&redraws] { ++redraws; });
    QTreeWidgetItem *folder = allFolder(panel, model.get());
    bool on = true;
    int toggles = 0;
    for (auto _ : state) {
        // Starts from checked, so the first iteration hides and the tenth shows again.
        on = !on;
        folder->setCheckState(VisibilityWidgetItem::VisibleColumn, on ? Qt::Checked : Qt::Unchecked);
        QApplication::processEvents();
        ++toggles;
    }
    if (redraws != toggles)
        state.SkipWithError("a toggle did not redraw exactly once");
    // Layer id LayerCount is the last layer, in the last folder, so this checks that the change
    // reached the far end of the tree.
    const ElementLayer *last = model->elementLayer(LayerCount);
    if (last->isVisible() != on)
        state.SkipWithError("the layers did not follow the folder");
    state.counters["redraws_per_toggle"] = double(redraws) / toggles;
}
BENCHMARK(toggleFolderVisible)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Hide all" and "Show all" on the folder over 5,000 layers in 500 folders:
// the current row's toggle and one final redraw.
void hideAll(benchmark::State &state)
{
    std::unique_ptr<AnalysisModel> model = buildModel(5000, 500);
    VisibilityWidget panel(nullptr);
    panel.show();
    panel.addModelItem(model.get());
    QApplication::processEvents();
    // hideAll and showAll act on the current row, here the folder above all 5,000 layers.
    panel.modelTree()->setCurrentItem(allFolder(panel, model.get()));
    int redraws = 0;
    QObject::connect(model.get(), &AnalysisItem::itemChanged, [&redraws] { ++redraws; });
    bool hide = true;
    int runs = 0;
    for (auto _ : state) {
        // Alternating makes every call change every layer; no events are processed in this loop.
        if (hide)
            panel.hideAll();
        else
            panel.showAll();
        hide = !hide;
        ++runs;
    }
    state.counters["redraws_per_run"] = double(redraws) / runs;
}
BENCHMARK(hideAll)->Unit(benchmark::kMillisecond)->Iterations(4);

// Saving the layer settings of 10,000 layers in 1,000 folders.
void saveModel(benchmark::State &state)
{
    QTemporaryDir dir;
    // The drawing path lies in the temporary folder; the size of the saved file is read from
    // iniFilePath afterwards.
    std::unique_ptr<AnalysisModel> model = buildModel(LayerCount, FolderCount,
                                                      dir.filePath(QStringLiteral("many_layers.dxf")));
    VisibilityWidget panel(nullptr);
    panel.addModelItem(model.get());
    for (auto _ : state)
        panel.saveModel(model.get(), false);
    state.counters["fileBytes"] = double(QFileInfo(model->iniFilePath()).size());
}
BENCHMARK(saveModel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Dropping a folder of 1,000 layer rows into another folder and back.
void dropFolder(benchmark::State &state)
{
    std::unique_ptr<AnalysisModel> model = buildModel(2000, 2);
    VisibilityWidget panel(nullptr);
    panel.show();
    panel.addModelItem(model.get());
    QApplication::processEvents();
    QTreeWidgetItem *all = allFolder(panel, model.get());
    // Folder 0 and Folder 1, each with 1,000 layer rows.
    QTreeWidgetItem *first = all->child(0);
    QTreeWidgetItem *second = all->child(1);
    ModelTreeWidget *tree = panel.modelTree();
    for (auto _ : state) {
        // Only the move of Folder 0 into Folder 1 is timed; the move back under All runs paused,
        // so each iteration starts from the same tree.
        tree->dropRow(first, second);
        QApplication::processEvents();
        state.PauseTiming();
        tree->dropRow(first, all);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Reports the child count of the first folder's row after the last move back.
    state.counters["rows"] = first->childCount();
}
BENCHMARK(dropFolder)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
