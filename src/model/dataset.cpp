/*
 * Implements the attribute table shared by all data-set kinds. Per-component names, type codes,
 * formats and flags sit in parallel lists indexed by component. The table owns one StepData per
 * time step and tracks the current step as both an index and a pointer, which setCurrent() and
 * addStepData() set together. Selection bits live in the steps, and selection changes redraw the
 * model; search conditions and search results are separate owned lists. The base answers each
 * kind-specific query with an empty result.
 */
#include "dataset.h"

#include "analysismodel.h"
#include "datasearcher.h"
#include "datasearcherdate.h"
#include "datasearcherint.h"
#include "datasearcherreal.h"
#include "datasearcherstring.h"
#include "datasearcherstringlist.h"
#include "dataselection.h"
#include "datasummary.h"
#include "stepdata.h"

#include <QDir>
#include <QSet>

#include <algorithm>

DataSet::DataSet(AnalysisModel *model)
    : m_model(model)
{
}

// Negative counts are clamped to 0, so a component count of -2 with a step count of 3 gives no
// components but three steps.
DataSet::DataSet(AnalysisModel *model, const QString &name, const QString &unit,
                 int componentCount, int stepCount, int objectCapacity)
    : m_model(model)
    , m_name(name)
    , m_unit(unit)
    , m_componentCount(qMax(0, componentCount))
    , m_stepCount(qMax(0, stepCount))
    , m_objectCapacity(qMax(0, objectCapacity))
{
    // Steps are built here, after the component lists, because each StepData is given the lists as
    // they stand at this point.
    initComponents();
}

DataSet::DataSet(AnalysisModel *model, int componentCount, int stepCount, int objectCapacity)
    : DataSet(model, QString(), QString(), componentCount, stepCount, objectCapacity)
{
}

// The searchers were built with this data set and are freed first, while every member still
// exists. The current-step pointer is reset before the steps it points into are freed.
DataSet::~DataSet()
{
    m_selections.clear();
    m_searchers.clear();
    m_currentStepIndex = -1;
    m_currentComponent = 0;
    m_currentStep = nullptr;
    m_steps.clear();
}

int DataSet::objectCount() const
{
    return 0;
}

QString DataSet::objectKey(int index) const
{
    Q_UNUSED(index);
    return QString();
}

int DataSet::rowCount() const
{
    // In the base, rows and objects are the same: row i is object i, labelled by its key.
    return objectCount();
}

QString DataSet::rowLabel(int row) const
{
    return objectKey(row);
}

QVariant DataSet::value(int row, int component) const
{
    Q_UNUSED(row);
    Q_UNUSED(component);
    return QVariant();
}

QList<int> DataSet::layerKinds() const
{
    return QList<int>();
}

QStringList DataSet::layerTypeNames() const
{
    return QStringList();
}

void DataSet::clearSelection(bool update)
{
    // This is checked before the steps are cleared, because clearing would hide whether anything
    // was selected.
    const bool selected = update && hasSelection();
    for (const auto &step : m_steps)
        step->clearSelection();
    if (selected && m_model)
        m_model->updateGL();
}

bool DataSet::hasSelection() const
{
    return std::any_of(m_steps.cbegin(), m_steps.cend(),
                       [](const std::unique_ptr<StepData> &step) { return step->hasSelection(); });
}

void DataSet::select(int step, const QList<int> &rows, bool keep, bool update)
{
    // Whether old bits get removed is recorded first. clearSelection(false) does not redraw, so
    // the single redraw at the end covers both the clearing and the new rows.
    const bool cleared = !keep && hasSelection();
    if (!keep)
        clearSelection(false);
    // A step out of range selects nothing, but the old selection has already been removed.
    if (StepData *selected = stepData(step))
        selected->select(rows);
    // With keep false, nothing selected and rows empty, there is no redraw. The same call with one
    // row redraws, even for an invalid step.
    if (update && (cleared || !rows.isEmpty()) && m_model)
        m_model->updateGL();
}

BoundingBox DataSet::boundingBox(int step, const QList<int> &rows) const
{
    Q_UNUSED(step);
    Q_UNUSED(rows);
    return BoundingBox();
}

QList<DataSelection *> DataSet::search()
{
    return QList<DataSelection *>();
}

void DataSet::initComponents()
{
    // Types, formats and flags are filled only when no types exist yet. Each component starts as
    // type 1, which createSearcher() maps to DataSearcherReal.
    if (m_componentTypes.isEmpty()) {
        for (int i = 0; i < m_componentCount; ++i) {
            m_componentTypes.append(1);
            m_componentFormats.append(QString());
            m_componentFlags.append(true);
        }
    }
    // With no steps there is no current step and the index stays -1. Otherwise the first step
    // becomes current.
    if (m_stepCount != 0) {
        m_steps.reserve(std::size_t(m_stepCount));
        for (int i = 0; i < m_stepCount; ++i) {
            m_steps.push_back(std::make_unique<StepData>(m_componentCount, m_componentTypes,
                                                         m_componentFormats, m_objectCapacity));
        }
        m_currentStepIndex = 0;
        m_currentStep = m_steps.front().get();
    }
    // Names are one-based: three components get Component 1 to Component 3.
    for (int i = 0; i < m_componentCount; ++i)
        m_componentNames.append(QStringLiteral("Component %1").arg(i + 1));
}

void DataSet::setComponent(int index, const QString &name, int typeCode, bool flag,
                           const QString &format)
{
    // The index is checked against the type list, and any index outside it is ignored. Type and
    // flag are always overwritten.
    if (index < 0 || index >= m_componentTypes.size())
        return;
    if (!name.isEmpty())
        m_componentNames[index] = name;
    m_componentTypes[index] = typeCode;
    m_componentFlags[index] = flag;
    if (!format.isEmpty())
        m_componentFormats[index] = format;
}

void DataSet::finishSummaries()
{
    for (const auto &step : m_steps)
        step->finish();
}

DataSummary *DataSet::summary(int step, int component) const
{
    // Steps are walked in the outer loop and components in the inner one. The first summary found
    // is cloned and the rest are merged into it, so 2 steps of 3 components merge up to 6
    // summaries. If there are none, null is returned.
    if (step == -1 && component == -1) {
        // Only summaries of the first summary's kind can be merged.
        std::unique_ptr<DataSummary> merged;
        for (const auto &stepData : m_steps) {
            for (int c = 0; c < m_componentCount; ++c) {
                const DataSummary *part = stepData->summary(c);
                if (!part)
                    continue;
                if (merged)
                    merged->merge(*part);
                else
                    merged = part->clone();
            }
        }
        return merged.release();
    }
    // Any other pair with a step out of range, such as (-1, 2), gives null.
    StepData *stepData = DataSet::stepData(step);
    return stepData ? stepData->summary(component) : nullptr;
}

DataSummary *DataSet::currentSummary() const
{
    return m_currentStep ? m_currentStep->summary(m_currentComponent) : nullptr;
}

bool DataSet::hasCurrentValue(int key) const
{
    return m_currentStep && m_currentStep->hasValue(key, m_currentComponent);
}

QVariant DataSet::currentValue(int key) const
{
    if (!m_currentStep)
        return QVariant();
    return m_currentStep->value(key, m_currentComponent);
}

void DataSet::currentValues(const int *keys, std::size_t count, double *values) const
{
    // values must have room for count entries. A key with no value gives 0.0, because an invalid
    // QVariant converts to 0.
    for (std::size_t i = 0; i < count; ++i)
        values[i] = currentValue(keys[i]).toDouble();
}

DataSearcher *DataSet::addSearcher(int component, int operatorCode, const QString &valueText)
{
    // A null from createSearcher() passes into addSearcher(unique_ptr), which then adds nothing.
    return addSearcher(createSearcher(component, operatorCode, valueText));
}

DataSearcher *DataSet::replaceSearcher(int i, int component, int operatorCode, const QString &valueText)
{
    // The index is checked before a searcher is built. A valid replacement frees the old searcher
    // through move assignment.
    if (i < 0 || i >= searcherCount())
        return nullptr;
    std::unique_ptr<DataSearcher> searcher = createSearcher(component, operatorCode, valueText);
    if (!searcher)
        return nullptr;
    m_searchers[std::size_t(i)] = std::move(searcher);
    return m_searchers[std::size_t(i)].get();
}

// Stored conditions name their field by index: one outside the components is dropped.
std::unique_ptr<DataSearcher> DataSet::createSearcher(int component, int operatorCode,
                                                      const QString &valueText)
{
    if (component < 0 || component >= m_componentCount) {
        // The message names addSearcher even when replaceSearcher() is the caller.
        qDebug("Illegal parameter : DataSet::addSearcher");
        return nullptr;
    }
    std::unique_ptr<DataSearcher> searcher;
    // Code 0 builds DataSearcherInt, 1 DataSearcherReal, 3 DataSearcherStringList and 4 to 6
    // DataSearcherDate. Any other code, 2 included, builds DataSearcherString.
    switch (componentType(component)) {
    case 0:
        searcher = std::make_unique<DataSearcherInt>(this);
        break;
    case 1:
        searcher = std::make_unique<DataSearcherReal>(this);
        break;
    case 3:
        searcher = std::make_unique<DataSearcherStringList>(this);
        break;
    case 4:
    case 5:
    case 6:
        // The date format is fixed here from the current step, so a later setCurrent() does not
        // change this searcher's format.
        searcher = std::make_unique<DataSearcherDate>(this, searcherFormat(component));
        break;
    default:
        searcher = std::make_unique<DataSearcherString>(this);
        break;
    }
    searcher->setCondition(component, operatorCode, valueText);
    return searcher;
}

DataSearcher *DataSet::addSearcher(std::unique_ptr<DataSearcher> searcher)
{
    if (!searcher)
        return nullptr;
    m_searchers.push_back(std::move(searcher));
    return m_searchers.back().get();
}

// The format the current step detected for the component; the component's own
// format when there is no current step or nothing was detected.
QString DataSet::searcherFormat(int component) const
{
    const DataSummary *summary = m_currentStep ? m_currentStep->summary(component) : nullptr;
    if (summary && !summary->format().isEmpty())
        return summary->format();
    return componentFormat(component);
}

DataSearcher *DataSet::searcher(int i) const
{
    if (i < 0 || i >= searcherCount())
        return nullptr;
    return m_searchers[std::size_t(i)].get();
}

void DataSet::removeSearcher(int i)
{
    // Out-of-range indices are ignored. After a removal, later conditions move down one index.
    if (i >= 0 && i < searcherCount())
        m_searchers.erase(m_searchers.begin() + i);
}

int DataSet::addStepData(StepData *step)
{
    // A null step changes nothing and returns the current index, which is -1 when there is no
    // current step.
    if (!step)
        return m_currentStepIndex;
    // The vector's unique_ptr now owns the step, so the caller must not delete it.
    m_steps.emplace_back(step);
    // The count is taken from the vector size: three built steps plus this one give stepCount 4
    // and index 3.
    m_stepCount = int(m_steps.size());
    m_currentStepIndex = m_stepCount - 1;
    m_currentStep = step;
    return m_currentStepIndex;
}

StepData *DataSet::stepData(int i) const
{
    if (i < 0 || i >= int(m_steps.size()))
        return nullptr;
    return m_steps[std::size_t(i)].get();
}

void DataSet::clearSelections()
{
    // Only the search results are removed. The steps' selection bits are cleared by
    // clearSelection().
    m_selections.clear();
}

QList<DataSelection *> DataSet::selections() const
{
    // The data set keeps owning these objects, so the pointers dangle after clearSelections() or
    // destruction.
    QList<DataSelection *> list;
    list.reserve(int(m_selections.size()));
    for (const auto &selection : m_selections)
        list.append(selection.get());
    return list;
}

void DataSet::appendSelection(const QString &key, int step, int row)
{
    m_selections.push_back(std::make_unique<DataSelection>(DataSelection{key, step, row}));
}

QList<int> DataSet::selectedObjects(const QString &key, int step) const
{
    QList<int> rows;
    // Rows come in the order the results were appended, with duplicates kept.
    for (const auto &selection : m_selections) {
        if (selection->step == step && selection->key == key)
            rows.append(selection->row);
    }
    return rows;
}

QList<int> DataSet::selectedObjects(int step) const
{
    QList<int> rows;
    for (const auto &selection : m_selections) {
        if (selection->step == step)
            rows.append(selection->row);
    }
    return rows;
}

QString DataSet::componentName(int i) const
{
    // QList::value returns a default for an out-of-range index: an empty name or format, type -1
    // or flag false.
    return m_componentNames.value(i);
}

int DataSet::componentType(int i) const
{
    return m_componentTypes.value(i, -1);
}

QString DataSet::componentFormat(int i) const
{
    return m_componentFormats.value(i);
}

bool DataSet::componentFlag(int i) const
{
    return m_componentFlags.value(i, false);
}

void DataSet::setComponentName(int i, const QString &name)
{
    if (i >= 0 && i < m_componentNames.size())
        m_componentNames[i] = name;
}

void DataSet::setComponentCount(int n)
{
    m_componentCount = qMax(0, n);
    // Appends one default entry per component to each list, with names starting at Component 1.
    // Unlike initComponents(), this builds no steps.
    for (int i = 1; i <= m_componentCount; ++i) {
        m_componentNames.append(QStringLiteral("Component %1").arg(i));
        m_componentTypes.append(1);
        m_componentFormats.append(QString());
        m_componentFlags.append(true);
    }
}

void DataSet::currentIndex(int &step, int &component) const
{
    step = m_currentStepIndex;
    component = m_currentComponent;
}

int DataSet::setCurrent(int step, int component)
{
    // The unsigned casts make negative indices count as out of range too, so setCurrent(-1, 0)
    // clears the current step.
    if (unsigned(step) >= unsigned(m_steps.size())) {
        m_currentStepIndex = -1;
        m_currentStep = nullptr;
        m_currentComponent = 0;
        return -1;
    }
    m_currentStepIndex = step;
    m_currentStep = m_steps[std::size_t(step)].get();
    // An out-of-range component falls back to 0: setCurrent(1, 7) with three components selects
    // component 0.
    m_currentComponent = unsigned(component) < unsigned(m_componentCount) ? component : 0;
    return step;
}

QString DataSet::stepLabel(int i) const
{
    const StepData *step = stepData(i);
    return step ? step->label() : QString();
}

QStringList DataSet::findRelatedFiles(const QString &name) const
{
    if (!m_model || name.isEmpty())
        return QStringList();
    // Files are looked up under the model's link folder, one subfolder level deep. Symlinks are
    // skipped, and each listing is sorted by name, ignoring case.
    const QDir folder(m_model->linkFolder());
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    const QDir::Filters files = QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot;
    const QStringList subfolders =
        folder.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, order);

    // A wildcard name such as "doc*" matches its files with either pattern: each is listed once.
    QStringList result;
    QSet<QString> listed;
    const auto append = [&result, &listed](const QString &file) {
        if (!listed.contains(file)) {
            listed.insert(file);
            result.append(file);
        }
    };
    // The exact name is searched before name.*, each first in the folder and then in its
    // subfolders. For doc, the order is doc, sub/doc, doc.pdf, sub/doc.pdf.
    for (const QString &pattern : {name, name + QStringLiteral(".*")}) {
        for (const QString &file : folder.entryList({pattern}, files, order))
            append(file);
        for (const QString &subfolder : subfolders) {
            const QStringList found = QDir(folder.filePath(subfolder)).entryList({pattern}, files, order);
            for (const QString &file : found)
                append(subfolder + QLatin1Char('/') + file);
        }
    }
    return result;
}
