#ifndef SIMPLESCENE_H
#define SIMPLESCENE_H

#include "analysismodel.h"
#include "datasearcher.h"
#include "elementlayer.h"
#include "quietlog.h"
#include "simpledataset.h"
#include "simpledepthdataset.h"
#include "simpleobjdata.h"
#include "simplepointdataset.h"
#include "simplesectiondataset.h"
#include "simplestepdata.h"

#include <QPointF>
#include <QVector3D>

#include <memory>

// A simple-form model: object layers of points or polylines, and one data set
// whose step 0 holds a table per object.
class SimpleScene
{
public:
    // kind 3 point data, 4 depth data, 5 section data; components as the type line
    // names them ("Double,String").
    SimpleScene(int kind, const QString &names, const QString &types)
        : model(QStringLiteral("simple.csv"), 4, QString())
    {
        switch (kind) {
        case 3:
            data = new SimplePointDataSet(&model);
            break;
        case 4:
            data = new SimpleDepthDataSet(&model);
            break;
        default:
            data = new SimpleSectionDataSet(&model);
            break;
        }
        model.addDataSet(data);
        QString keyNames = QStringLiteral("Key");
        QString keyTypes = QStringLiteral("Double");
        for (int k = 1; k < data->keyColumnCount(); ++k) {
            keyNames += QStringLiteral(",Key") + QString::number(k);
            keyTypes += QStringLiteral(",Double");
        }
        data->setComponents(keyNames + (names.isEmpty() ? QString() : QLatin1Char(',') + names),
                            keyTypes + (types.isEmpty() ? QString() : QLatin1Char(',') + types));
    }

    // A plain layer of the points, or of the polyline through them.
    ElementLayer *addObject(const QString &name, const QList<QVector3D> &points, bool line = false)
    {
        const int property = model.maxPropertyNumber() + 1;
        ElementLayer *layer = model.createElementLayer(property, name, nullptr);
        const int first = m_nextNode;
        for (const QVector3D &p : points)
            model.addNode(m_nextNode++, p.x(), p.y(), p.z());
        const int count = line ? points.size() - 1 : points.size();
        for (int i = 0; i < count; ++i) {
            const int nodes[] = {first + i, first + i + 1};
            model.addElement(m_nextElement++, line ? 102 : 1, property, nodes);
        }
        return layer;
    }

    // Reuses nodes of earlier objects by their numbers (from 1, in adding order).
    ElementLayer *addObjectOnNodes(const QString &name, const QList<int> &nodeNumbers)
    {
        const int property = model.maxPropertyNumber() + 1;
        ElementLayer *layer = model.createElementLayer(property, name, nullptr);
        for (int number : nodeNumbers) {
            const int nodes[] = {number};
            model.addElement(m_nextElement++, 1, property, nodes);
        }
        return layer;
    }

    // The object's table lines ("key,value,...") in step 0.
    void addRecords(const QString &name, const QStringList &lines)
    {
        SimpleStepData *step = data->stepCount() == 0 ? data->getStepData(0)
                                                      : static_cast<SimpleStepData *>(data->stepData(0));
        SimpleObjData *table = step->createObjData(name);
        for (const QString &line : lines)
            table->addRecord(line);
    }

    // Finalizes the geometry and the data; call after the last object and record.
    void finish()
    {
        const QuietLog quiet;
        model.finalizeModel();
        data->finishSummaries();
        data->setCurrent(0, 0);
    }

    AnalysisModel model;
    SimpleDataSet *data = nullptr;

private:
    int m_nextNode = 1;
    int m_nextElement = 1;
};

// Matches the value texts it is given; makes a search result without the
// condition kinds of the attribute table.
class TextSearcher : public DataSearcher
{
public:
    TextSearcher(DataSet *owner, int component, const QStringList &matching)
        : DataSearcher(owner)
        , m_matching(matching)
    {
        setCondition(component, 0, QString());
    }

    void setValueText(const QString &) override {}
    QString valueText() const override { return QString(); }
    void setValue(const QString &) override {}
    QString value() const override { return QString(); }
    bool match(const QVariant &value) const override { return m_matching.contains(value.toString()); }

private:
    QStringList m_matching;
};

// Turns "show search result only" on with the rows whose component holds one of
// the texts.
inline void showSearchResult(SimpleDataSet *data, int component, const QStringList &matching)
{
    while (data->searcherCount() > 0)
        data->removeSearcher(0);
    data->addSearcher(std::make_unique<TextSearcher>(data, component, matching));
    data->search();
    data->setHighlight(true);
}

#endif // SIMPLESCENE_H
