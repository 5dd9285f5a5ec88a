/*
 * Test helpers that import a Zelvo table into a model and show layer forms in a
 * VisualizationWidget. ZelvoTable owns the model and keeps its first data set, and add creates
 * layers on it by kind code. ZelvoPanel binds a layer, hands back that kind's form cast to the
 * caller's type, and presses Apply.
 */
#ifndef ZELVOPANEL_H
#define ZELVOPANEL_H

#include "analysismodel.h"
#include "visualizationlayer.h"
#include "visualizationwidget.h"
#include "widgetlookup.h"
#include "zelvodataset.h"
#include "zelvointerface.h"

#include <QByteArray>
#include <QList>
#include <QPushButton>

#include <memory>

// A model read from a Zelvo ini and table rows ("x,y,z,name,time,,,,angle,dip,values...").
struct ZelvoTable
{
    ZelvoTable(const QByteArray &ini, const QList<QByteArray> &rows)
    {
        QByteArray table;
        // Each row gets a newline after it, the last one included.
        for (const QByteArray &row : rows)
            table += row + '\n';
        ZelvoInterface importer;
        importer.readIni(ini);
        importer.readTable(QStringLiteral("/data/zelvo.csv"), table.constData(), table.size(),
                           QString());
        model.reset(importer.takeModel());
        data = static_cast<ZelvoDataSet *>(model->dataSet(0));
    }

    template <typename Layer>
    Layer *add()
    {
        // The cast yields null when the created layer is not a Layer.
        return qobject_cast<Layer *>(model->createVisualizationLayer(
            data, Layer::KindCode, QStringLiteral("layer"), {}, false));
    }

    std::unique_ptr<AnalysisModel> model;
    ZelvoDataSet *data = nullptr;
};

// The visualization panel showing the form of the current layer.
struct ZelvoPanel
{
    template <typename Form>
    Form &show(VisualizationLayer *layer)
    {
        panel.setCurrentVisLayer(layer);
        // The form must exist for the layer's kind and must be a Form, since the result is
        // dereferenced.
        return *qobject_cast<Form *>(panel.formOfKind(layer->kindCode()));
    }

    void apply() { child<QPushButton>(panel, "applyButton")->click(); }

    VisualizationWidget panel{nullptr};
};

#endif // ZELVOPANEL_H
