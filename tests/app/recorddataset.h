#ifndef RECORDDATASET_H
#define RECORDDATASET_H

#include "analysismodel.h"
#include "datasearcher.h"
#include "dataset.h"
#include "datasummary.h"
#include "stepdata.h"


// A data set of text records per step, searched over its current step; row r
// of a step is at x = r, so its jump box tells which rows were taken.
class RecordDataSet : public DataSet
{
public:
    // types: one component type code per component.
    RecordDataSet(AnalysisModel *model, const QList<int> &types, const QStringList &formats = {})
        : DataSet(model)
        , m_types(types)
        , m_formats(formats)
    {
        setName(QStringLiteral("records"));
        setComponentCount(types.size());
        for (int c = 0; c < types.size(); ++c)
            setComponent(c, QStringLiteral("c%1").arg(c), types.at(c), true, formats.value(c));
    }

    // Appends a step of rows ("key", values...); it becomes the current step.
    void addStep(const QList<QStringList> &rows)
    {
        auto *step = new StepData(componentCount(), m_types, m_formats, rows.size());
        step->setStepInfo(stepCount() + 1, QString(), QString());
        for (const QStringList &row : rows) {
            for (int c = 0; c < componentCount(); ++c) {
                if (DataSummary *summary = step->summary(c))
                    summary->addValue(row.value(c + 1));
            }
        }
        step->finish();
        m_steps.append(rows);
        addStepData(step);
    }

    int kind() const override { return 99; }
    int objectCount() const override { return rowCount(); }
    int rowCount() const override { return currentRows().size(); }
    QString rowLabel(int row) const override { return currentRows().value(row).value(0); }
    QVariant value(int row, int component) const override
    {
        if (row < 0 || row >= rowCount())
            return QVariant();
        return currentRows().at(row).value(component + 1);
    }
    BoundingBox boundingBox(int, const QList<int> &rows) const override
    {
        BoundingBox box;
        for (int row : rows)
            box = box.united(BoundingBox(row, 0, 0, row, 0, 0));
        return box;
    }
    void clearSelection(bool update) override
    {
        DataSet::clearSelection(update);
        selected.clear();
    }
    // Its rows are no objects of the steps: the selection is the one recorded here.
    bool hasSelection() const override { return !selected.isEmpty(); }
    void select(int step, const QList<int> &rows, bool keep, bool update) override
    {
        // The base clears through clearSelection() unless keep is set, and redraws
        // when there was a selection to clear.
        DataSet::select(step, rows, keep, update);
        selectedStep = step;
        selected += rows;
    }
    QList<DataSelection *> search() override
    {
        ++searches;
        clearSelections();
        int step = -1;
        int component = 0;
        currentIndex(step, component);
        for (int r = 0; r < rowCount(); ++r) {
            bool any = false;
            bool all = true;
            for (int i = 0; i < searcherCount(); ++i) {
                const bool matched = searcher(i)->match(value(r, searcher(i)->fieldIndex()));
                any = any || matched;
                all = all && matched;
            }
            if (searchMode() == 1 ? any : all)
                appendSelection(rowLabel(r), step, r);
        }
        return selections();
    }

    int searches = 0;
    int selectedStep = -1;
    QList<int> selected; // the rows selected since the selection was last cleared

private:
    QList<QStringList> currentRows() const
    {
        int step = -1;
        int component = 0;
        currentIndex(step, component);
        return m_steps.value(step);
    }

    QList<int> m_types;
    QStringList m_formats;
    QList<QList<QStringList>> m_steps;
};

#endif // RECORDDATASET_H
