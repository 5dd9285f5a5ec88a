#ifndef DATASET_H
#define DATASET_H

#include "boundingbox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class AnalysisModel;
class DataSearcher;
class DataSummary;
struct DataSelection;
class StepData;

// The attribute table of a model: typed components, time steps with a current
// step and component, search conditions and search results. Kinds say how
// objects are keyed, how rows map to objects and how a search runs.
class DataSet
{
public:
    explicit DataSet(AnalysisModel *model);
    DataSet(AnalysisModel *model, const QString &name, const QString &unit, int componentCount,
            int stepCount, int objectCapacity);
    DataSet(AnalysisModel *model, int componentCount, int stepCount, int objectCapacity);
    virtual ~DataSet();

    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    virtual int kind() const = 0;
    // The base answers as a kind without objects; kinds override what they have.
    virtual int objectCount() const;
    virtual QString objectKey(int index) const;
    // An empty name or format keeps the old one; steps keep the summaries they were built with.
    virtual void setComponent(int index, const QString &name, int typeCode, bool flag,
                              const QString &format);
    virtual void finishSummaries();
    // The step's summary of the component, owned by the step. (-1, -1) gives a new
    // summary, owned by the caller, merged from every step and component.
    virtual DataSummary *summary(int step, int component) const;
    virtual DataSummary *currentSummary() const;
    virtual bool hasCurrentValue(int key) const;
    // The current value of the object as a double; no value without a current step.
    virtual QVariant currentValue(int key) const;
    // currentValue() of count keys at once, as doubles.
    virtual void currentValues(const int *keys, std::size_t count, double *values) const;
    virtual int rowCount() const;
    virtual QString rowLabel(int row) const;
    virtual QVariant value(int row, int component) const;
    virtual QList<int> layerKinds() const;
    virtual QStringList layerTypeNames() const;
    // Clears the selection bits of every step; with update the model redraws, unless
    // nothing was selected: its picture then stays as it is.
    virtual void clearSelection(bool update);
    // Whether a row of some step is selected.
    virtual bool hasSelection() const;
    // Selects rows of a step, after clearing the others unless keep is set. With update the
    // model redraws when the selection may have changed.
    virtual void select(int step, const QList<int> &rows, bool keep, bool update);
    virtual BoundingBox boundingBox(int step, const QList<int> &rows) const;
    // Replaces the search results with the rows that meet the conditions;
    // a kind without search finds nothing and keeps the results it has.
    virtual QList<DataSelection *> search();

    // The condition of the kind the component's type asks for; null, and
    // nothing added, for a component outside 0 .. componentCount() - 1.
    DataSearcher *addSearcher(int component, int operatorCode, const QString &valueText);
    // Takes the condition over as the last one.
    DataSearcher *addSearcher(std::unique_ptr<DataSearcher> searcher);
    // Puts a condition of the kind the component's type asks for in place of
    // condition i; null, and nothing changed, for an index or component outside.
    DataSearcher *replaceSearcher(int i, int component, int operatorCode, const QString &valueText);
    DataSearcher *searcher(int i) const;
    void removeSearcher(int i);
    int searcherCount() const { return int(m_searchers.size()); }
    // Takes the step; it becomes the current step. Returns its index.
    int addStepData(StepData *step);
    StepData *stepData(int i) const;
    StepData *currentStep() const { return m_currentStep; }
    void clearSelections();
    QList<DataSelection *> selections() const;
    QList<int> selectedObjects(const QString &key, int step) const;
    QList<int> selectedObjects(int step) const;

    QString componentName(int i) const;
    int componentType(int i) const;
    QString componentFormat(int i) const;
    bool componentFlag(int i) const;
    void setComponentName(int i, const QString &name);
    void setComponentCount(int n);
    void currentIndex(int &step, int &component) const;
    // Returns the step, or -1 (and no current step) when it is out of range.
    int setCurrent(int step, int component);
    QString stepLabel(int i) const;
    // Files named by the pattern beside the model's file, then in its subfolders,
    // then with any extension; paths relative to the model's folder.
    QStringList findRelatedFiles(const QString &name) const;

    AnalysisModel *model() const { return m_model; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString unit() const { return m_unit; }
    int componentCount() const { return m_componentCount; }
    int stepCount() const { return m_stepCount; }
    int objectCapacity() const { return m_objectCapacity; }
    int searchMode() const { return m_searchMode; }
    void setSearchMode(int mode) { m_searchMode = mode; }
    bool highlight() const { return m_highlight; }
    void setHighlight(bool on) { m_highlight = on; }

protected:
    void appendSelection(const QString &key, int step, int row);

private:
    void initComponents();
    QString searcherFormat(int component) const;
    // A condition of the kind the component's type asks for; null for a component outside.
    std::unique_ptr<DataSearcher> createSearcher(int component, int operatorCode,
                                                 const QString &valueText);

    AnalysisModel *m_model;
    QString m_name;
    QString m_unit;
    int m_componentCount = 0;
    int m_stepCount = 0;
    int m_objectCapacity = 0;
    QStringList m_componentNames;
    QList<int> m_componentTypes;
    QStringList m_componentFormats;
    QList<bool> m_componentFlags;
    std::vector<std::unique_ptr<StepData>> m_steps;
    int m_currentStepIndex = -1;
    int m_currentComponent = 0;
    StepData *m_currentStep = nullptr;
    int m_searchMode = 0;
    std::vector<std::unique_ptr<DataSearcher>> m_searchers;
    std::vector<std::unique_ptr<DataSelection>> m_selections;
    bool m_highlight = false;
};

#endif // DATASET_H
