#ifndef VISFIXTURE_H
#define VISFIXTURE_H

#include "analysismodel.h"
#include "dataset.h"
#include "stepdata.h"
#include "swexception.h"
#include "visualizationlayer.h"

#include <QList>
#include <QStringList>

// A model that takes layers built by the test and counts its redraws.
class HostModel : public AnalysisModel
{
public:
    explicit HostModel(const QString &path = QStringLiteral("host.dxf"))
        : AnalysisModel(path, 0, QString())
    {
    }

    void takeLayer(ElementLayer *layer) { enterLayer(layer); }

    void updateGL() override
    {
        ++redraws;
        AnalysisModel::updateGL();
    }

    int redraws = 0;
};

// One real component; step i labelled "t<i>" with one row of value i.
class SteppedData : public DataSet
{
public:
    SteppedData(AnalysisModel *model, const QString &name, int steps, const QList<int> &kinds = {})
        : DataSet(model, name, QString(), 1, 0, 1)
        , m_kinds(kinds)
    {
        setComponent(0, QStringLiteral("depth"), 1, false, QString());
        for (int i = 0; i < steps; ++i) {
            auto *step = new StepData(1, {1}, {}, 1);
            const double value = i;
            step->addObject(1, &value);
            step->finish();
            step->setStepInfo(i, QString::number(i), QStringLiteral("t%1").arg(i));
            addStepData(step);
        }
    }

    int kind() const override { return 3; }
    QList<int> layerKinds() const override { return m_kinds; }

private:
    QList<int> m_kinds;
};

// A visualization layer of any kind code, with an export that records its
// path and throws when told to.
class KindLayer : public VisualizationLayer
{
public:
    KindLayer(AnalysisModel *model, DataSet *dataSet, int kindCode, int propertyNumber)
        : VisualizationLayer(model, dataSet, kindCode, propertyNumber)
    {
    }

    int colorField() const override { return -1; }
    void readSettings(const QStringList &) override {}
    void writeSettings(QStringList &) override {}
    bool canExportDxf() const override { return exportable; }
    void exportDxf(const QString &path) override
    {
        exported << path;
        if (!failure.isEmpty())
            throw SwException(failure);
    }

    bool exportable = false;
    QString failure;
    QStringList exported;
};

#endif // VISFIXTURE_H
