/*
 * DataSet whose queries go to the current step, cast to SimpleStepData; each query answers empty
 * or 0 when there is no such step. Components are defined once, from a table's name and type lines
 * with the key columns removed, and getStepData appends steps that carry those component types and
 * formats. search tests every row of every object table in the current step against the searchers
 * and records matches by their global row (the table's firstRow plus the local row).
 */
#include "simpledataset.h"

#include "analysismodel.h"
#include "datasearcher.h"
#include "dataselection.h"
#include "elementlayer.h"
#include "simpleobjdata.h"
#include "simplestepdata.h"
#include "visualizationlayer.h"

SimpleDataSet::SimpleDataSet(AnalysisModel *model, const QString &name, int keyColumnCount)
    : DataSet(model)
    , m_keyColumnCount(keyColumnCount)
{
    setName(name);
}

SimpleDataSet::~SimpleDataSet() = default;

SimpleStepData *SimpleDataSet::currentSimpleStep() const
{
    // Null when there is no current step or it is not a SimpleStepData.
    return dynamic_cast<SimpleStepData *>(currentStep());
}

int SimpleDataSet::objectCount() const
{
    const SimpleStepData *step = currentSimpleStep();
    return step ? step->getObjCount() : 0;
}

QString SimpleDataSet::objectKey(int index) const
{
    const SimpleStepData *step = currentSimpleStep();
    return step ? step->getObjName(index) : QString();
}

bool SimpleDataSet::hasCurrentValue(int) const
{
    return false;
}

QVariant SimpleDataSet::currentValue(int) const
{
    return QVariant();
}

int SimpleDataSet::rowCount() const
{
    const SimpleStepData *step = currentSimpleStep();
    return step ? step->rowCount() : 0;
}

QString SimpleDataSet::rowLabel(int row) const
{
    const SimpleStepData *step = currentSimpleStep();
    return step ? step->getObjNameOfRow(row) : QString();
}

QVariant SimpleDataSet::value(int row, int component) const
{
    const SimpleStepData *step = currentSimpleStep();
    int localRow = 0;
    // objDataOfRow maps the global row to its owning table and sets the row within that table.
    const SimpleObjData *table = step ? step->objDataOfRow(row, &localRow) : nullptr;
    if (!table)
        return QVariant();
    return QVariant(table->getValue(localRow, component));
}

QStringList SimpleDataSet::layerTypeNames() const
{
    QStringList names;
    for (int kind : layerKinds())
        names.append(VisualizationLayer::kindName(kind));
    return names;
}

// The records the simple layers show selected; without any, the rows' object layers.
BoundingBox SimpleDataSet::boundingBox(int, const QList<int> &rows) const
{
    BoundingBox box;
    if (!model())
        return box;
    // Unites the selected boundaries of every visualization layer in the simple category.
    for (int number : model()->elementLayers()) {
        const auto *layer = qobject_cast<const VisualizationLayer *>(model()->elementLayer(number));
        if (layer && layer->displayCategory() == ElementLayer::SimpleCategory)
            box = box.united(layer->getSelectedBoundary());
    }
    if (box.isValid())
        return box;
    // Fallback: for each row, the layer named after the row's object. Rows without an object name
    // are skipped.
    for (int row : rows) {
        const QString name = rowLabel(row);
        if (name.isEmpty())
            continue;
        if (const ElementLayer *layer = model()->findLayer(name))
            box = box.united(layer->boundingBox());
    }
    return box;
}

QList<DataSelection *> SimpleDataSet::search()
{
    // Earlier selections are cleared first, so with no searcher or no step the result is empty.
    clearSelections();
    int stepIndex = -1;
    int component = 0;
    // currentIndex supplies the step index that tags each selection.
    currentIndex(stepIndex, component);
    const SimpleStepData *step = currentSimpleStep();
    if (searcherCount() == 0 || !step)
        return QList<DataSelection *>();

    for (const QString &name : step->getObjNames()) {
        const SimpleObjData *table = step->getObjData(name);
        for (int r = 0; r < table->rowCount(); ++r) {
            if (rowMatches(*table, r))
                appendSelection(name, stepIndex, table->firstRow() + r);
        }
    }
    return selections();
}

// Mode 0 needs every condition, mode 1 any; evaluation stops as soon as the answer is known.
bool SimpleDataSet::rowMatches(const SimpleObjData &table, int row) const
{
    // Any mode other than 1 behaves as mode 0. In mode 0 the first failed condition returns false;
    // in mode 1 the first met one returns true. Conditions [true, false, true] give false at the
    // second condition in mode 0 and true at the first in mode 1.
    const bool any = searchMode() == 1;
    for (int i = 0; i < searcherCount(); ++i) {
        const DataSearcher *condition = searcher(i);
        const bool matched = condition->match(QVariant(table.getValue(row, condition->fieldIndex())));
        if (matched == any)
            return any;
    }
    return !any;
}

void SimpleDataSet::setComponents(const QString &nameLine, const QString &typeLine)
{
    // Once components exist, later tables leave them unchanged.
    if (componentCount() != 0)
        return;
    QStringList names = nameLine.split(QLatin1Char(','));
    QStringList types = typeLine.split(QLatin1Char(','));
    // Types are padded with empty texts so every name has one; an empty type gives code 1.
    while (types.size() < names.size())
        types.append(QString());
    // The key columns come off the front of both lists. With one key column, "Depth,A,B" gives
    // components A and B.
    for (int k = 0; k < m_keyColumnCount; ++k) {
        if (!names.isEmpty())
            names.removeFirst();
        if (!types.isEmpty())
            types.removeFirst();
    }
    setComponentCount(names.size());
    for (int i = 0; i < names.size(); ++i) {
        QString format;
        const int type = componentTypeOf(types.at(i), &format);
        setComponent(i, names.at(i), type, true, format);
    }
}

int SimpleDataSet::componentTypeOf(const QString &typeText, QString *format)
{
    struct Word
    {
        const char *text;
        int code;
    };
    // Exact words are checked first, case-insensitively, so a bare "Date" gives 4 with an empty
    // format.
    static const Word exact[] = {{"Int", 0},  {"Integer", 0},  {"String", 2},   {"StringList", 3},
                                 {"Date", 4}, {"Time", 5},     {"DateTime", 6}, {"FileLink", 7}};
    // DateTime is tried before Date, which is a prefix of it. "Date(yyyy/MM/dd)" gives 4 and
    // format "yyyy/MM/dd", because every parenthesis is removed.
    static const Word prefixes[] = {{"DateTime", 6}, {"Date", 4}, {"Time", 5}};

    format->clear();
    for (const Word &word : exact) {
        if (typeText.compare(QLatin1String(word.text), Qt::CaseInsensitive) == 0)
            return word.code;
    }
    for (const Word &word : prefixes) {
        const QLatin1String prefix(word.text);
        if (typeText.startsWith(prefix, Qt::CaseInsensitive)) {
            *format = typeText.mid(prefix.size()).trimmed();
            format->remove(QLatin1Char('('));
            format->remove(QLatin1Char(')'));
            return word.code;
        }
    }
    // Any other text, the empty one included, gives 1.
    return 1;
}

SimpleStepData *SimpleDataSet::getStepData(int index)
{
    if (index == stepCount()) {
        QList<int> types;
        QStringList formats;
        for (int c = 0; c < componentCount(); ++c) {
            types.append(componentType(c));
            formats.append(componentFormat(c));
        }
        auto *step = new SimpleStepData(kind(), componentCount(), types, formats);
        // Steps are numbered from 1, and the count is read before addStepData, so the new step
        // gets count + 1.
        step->setStepInfo(stepCount() + 1, QString(), QString());
        addStepData(step);
        return step;
    }
    // Other indices only look up the step, with null when it is not a SimpleStepData.
    return dynamic_cast<SimpleStepData *>(stepData(index));
}
