#ifndef PANELFIXTURE_H
#define PANELFIXTURE_H

#include "analysismodel.h"
#include "elementlayer.h"
#include "layergrouprecord.h"
#include "layerrecord.h"
#include "mainwindow.h"
#include "modelinfofile.h"
#include "visibilitywidgetitem.h"
#include "visualizationlayer.h"

#include <QColor>
#include <QStringList>
#include <QTreeWidgetItem>

// A model that counts the redraws it lets through (updateGL while its updates are on).
class CountingModel : public AnalysisModel
{
public:
    explicit CountingModel(const QString &path, int modelType = 0)
        : AnalysisModel(path, modelType, QString())
    {
    }

    void updateGL() override
    {
        if (updatesEnabled())
            ++redraws;
        AnalysisModel::updateGL();
    }

    // Takes a layer built by the test, as subclasses of the model do.
    void takeLayer(ElementLayer *layer) { enterLayer(layer); }

    int redraws = 0;
};

// A visualization layer of no kind, without a data set or style.
class StyledLayer : public VisualizationLayer
{
public:
    StyledLayer(AnalysisModel *model, int propertyNumber)
        : VisualizationLayer(model, nullptr, 0, propertyNumber)
    {
    }
    int colorField() const override { return -1; }
    void readSettings(const QStringList &) override {}
    void writeSettings(QStringList &) override {}
};

namespace PanelFixture {

// One triangle per named layer, property numbers from 1, each layer in its
// own colour, finalized as an importer leaves a model.
inline void addLayers(AnalysisModel *model, const QStringList &names)
{
    model->addNode(1, 0, 0, 0);
    model->addNode(2, 1, 0, 0);
    model->addNode(3, 0, 1, 0);
    const int nodes[3] = {1, 2, 3};
    for (int i = 0; i < names.size(); ++i) {
        const QColor colour = QColor::fromHsv((i * 67) % 360, 200, 230);
        const float rgba[4] = {float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1.0f};
        model->createElementLayer(i + 1, names.at(i), rgba);
        model->addElement(i + 1, 203, i + 1, nodes);
    }
}

inline LayerGroupRecord *addFolder(AnalysisModel *model, const QString &name, const QStringList &members,
                                   int parentId = 0)
{
    ModelInfoFile *settings = model->modelInfoFile();
    LayerGroupRecord *group = settings->createLayerGroup(name, parentId);
    for (const QString &member : members)
        group->members << settings->layerRecord(member)->id;
    return group;
}

// The rows below an item as text: name(children,...), with "-" for a grey row.
inline QString shape(const QTreeWidgetItem *item)
{
    QString text = item->text(VisibilityWidgetItem::NameColumn);
    if (item->parent() && !(item->flags() & Qt::ItemIsEnabled))
        text += QLatin1Char('-');
    if (item->childCount() == 0)
        return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << shape(item->child(i));
    return text + QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The first row below the item whose name is the text.
inline QTreeWidgetItem *findRow(QTreeWidgetItem *item, const QString &name)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (child->text(VisibilityWidgetItem::NameColumn) == name)
            return child;
        if (QTreeWidgetItem *found = findRow(child, name))
            return found;
    }
    return nullptr;
}

// The three toggles of a row as "cut fill visible", each 1 or 0.
inline QString toggles(const QTreeWidgetItem *item)
{
    QString text;
    for (int column = VisibilityWidgetItem::CutColumn; column <= VisibilityWidgetItem::VisibleColumn; ++column)
        text += item->checkState(column) == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// The layers' own flags as "cut fill visible", each 1 or 0.
inline QString layerFlags(const ElementLayer *layer)
{
    return QString::number(int(layer->isCut())) + QString::number(int(layer->isFill()))
        + QString::number(int(layer->isVisible()));
}

// A model of two layers, registered as an importer hands it over.
inline AnalysisModel *openInWindow(MainWindow &window, const QString &name)
{
    auto *model = new CountingModel(name);
    addLayers(model, {"a", "b"});
    window.registerModel(model, nullptr, QIcon());
    return model;
}

} // namespace PanelFixture

#endif // PANELFIXTURE_H
