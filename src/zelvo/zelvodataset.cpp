/*
 * Holds a Zelvo attribute table in parallel stores: a vector of records, one typed column per
 * component, and one selection flag per record. setComponent must declare the columns in component
 * order before addRecord gives every column one text per record. finishSummaries then sizes the
 * selection flags to the records and closes each column's summary. Current-value reads find their
 * column through currentIndex and take 1-based row numbers, while selection and search use 0-based
 * rows. The selection box first asks the model's Zelvo layers for their selected glyph boundaries.
 */
#include "zelvodataset.h"

#include "analysismodel.h"
#include "datasearcher.h"
#include "datasummary.h"
#include "zelvodatetimefield.h"
#include "zelvodoublefield.h"
#include "zelvointfield.h"
#include "zelvostringfield.h"
#include "zelvostringlistfield.h"
#include "zelvovislayer.h"

#include <algorithm>

namespace {

// Type code 0 makes an int column, 1 a double, 3 a string list and 6 a date-time; any other code,
// such as 2, falls back to a plain string column.
std::unique_ptr<ZelvoField> newField(int index, const QString &name, int typeCode, bool flag)
{
    switch (typeCode) {
    case 0:
        return std::make_unique<ZelvoIntField>(index, name, flag);
    case 1:
        return std::make_unique<ZelvoDoubleField>(index, name, flag);
    case 3:
        return std::make_unique<ZelvoStringListField>(index, name, flag);
    case 6:
        return std::make_unique<ZelvoDateTimeField>(index, name, flag);
    default:
        return std::make_unique<ZelvoStringField>(index, name, flag);
    }
}

} // namespace

ZelvoDataSet::ZelvoDataSet(AnalysisModel *model, int componentCount)
    : DataSet(model, QStringLiteral("zelvo data"), QStringLiteral("m"), componentCount, 1, 0)
{
}

ZelvoDataSet::~ZelvoDataSet() = default;

int ZelvoDataSet::objectCount() const
{
    return recordCount();
}

QString ZelvoDataSet::objectKey(int index) const
{
    const ZelvoRecord *found = record(index);
    return found ? found->name : QString();
}

void ZelvoDataSet::setComponent(int index, const QString &name, int typeCode, bool flag,
                                const QString &format)
{
    // Columns are defined in component order, once each.
    if (index != int(m_fields.size()) || index >= componentCount())
        return;
    DataSet::setComponent(index, name, typeCode, flag, format);
    // Calls out of order are dropped, so m_fields[i] always holds component i; a call for index 2
    // before index 1 does nothing.
    m_fields.push_back(newField(index, name, typeCode, flag));
}

void ZelvoDataSet::finishSummaries()
{
    DataSet::finishSummaries();
    // The flags are sized to the records present at this point, and all of them start unselected.
    m_selected.assign(m_records.size(), false);
    for (const auto &field : m_fields)
        field->finishSummary();
}

DataSummary *ZelvoDataSet::summary(int step, int component) const
{
    if (step == -1 && component == -1) {
        if (m_fields.empty())
            return nullptr;
        // Merging goes into a clone, so the first column's own summary is left untouched; release
        // hands the new summary to the caller.
        std::unique_ptr<DataSummary> merged = m_fields.front()->getSummary()->clone();
        for (std::size_t i = 1; i < m_fields.size(); ++i)
            merged->merge(*m_fields[i]->getSummary());
        return merged.release();
    }
    const ZelvoField *column = field(component);
    return column ? column->getSummary() : nullptr;
}

DataSummary *ZelvoDataSet::currentSummary() const
{
    const ZelvoField *column = currentField();
    return column ? column->getSummary() : nullptr;
}

bool ZelvoDataSet::hasCurrentValue(int rowNumber) const
{
    const ZelvoField *column = currentField();
    // rowNumber is 1-based here: row number 1 reads column row 0.
    return column && column->hasValue(rowNumber - 1);
}

QVariant ZelvoDataSet::currentValue(int rowNumber) const
{
    const ZelvoField *column = currentField();
    return column ? column->getValue(rowNumber - 1) : QVariant();
}

QVariant ZelvoDataSet::value(int row, int component) const
{
    const ZelvoField *column = field(component);
    return column ? column->getValue(row) : QVariant();
}

QList<int> ZelvoDataSet::layerKinds() const
{
    // Same order as layerTypeNames: 26 pairs with ZelvoCylinder, 27 with ZelvoHexaHedron and 11
    // with ZelvoTimeSeries_Col.
    return {26, 27, 11};
}

QStringList ZelvoDataSet::layerTypeNames() const
{
    return {QStringLiteral("ZelvoCylinder"), QStringLiteral("ZelvoHexaHedron"),
            QStringLiteral("ZelvoTimeSeries_Col")};
}

void ZelvoDataSet::clearSelection(bool update)
{
    // This is checked before the fill, because after it there is no way to tell that anything was
    // selected.
    const bool selected = update && hasSelection();
    std::fill(m_selected.begin(), m_selected.end(), false);
    if (selected && model())
        model()->updateGL();
}

bool ZelvoDataSet::hasSelection() const
{
    return std::find(m_selected.cbegin(), m_selected.cend(), true) != m_selected.cend();
}

void ZelvoDataSet::select(int, const QList<int> &rows, bool keep, bool update)
{
    // Dropping an old selection must trigger a redraw even when rows is empty; this flag remembers
    // that case.
    const bool cleared = !keep && hasSelection();
    if (!keep)
        clearSelection(false);
    for (int row : rows) {
        // Rows that are negative or past the flags are skipped without notice.
        if (row >= 0 && std::size_t(row) < m_selected.size())
            m_selected[std::size_t(row)] = true;
    }
    if (update && (cleared || !rows.isEmpty()) && model())
        model()->updateGL();
}

// The selected glyphs of the Zelvo layers; without any, the records' own nodes.
BoundingBox ZelvoDataSet::boundingBox(int, const QList<int> &rows) const
{
    BoundingBox box;
    const AnalysisModel *owner = model();
    if (!owner)
        return box;
    for (int number : owner->elementLayers()) {
        const auto *layer = qobject_cast<const ZelvoVisLayer *>(owner->elementLayer(number));
        // Only layers in the Zelvo category add their selected boundary to the union.
        if (!layer || layer->displayCategory() != ElementLayer::ZelvoCategory)
            continue;
        box = box.united(layer->getSelectedBoundary());
    }
    // If the union is not a valid box, the box is built from the mesh nodes of the given rows'
    // records instead.
    return box.isValid() ? box : recordNodeBox(rows);
}

BoundingBox ZelvoDataSet::recordNodeBox(const QList<int> &rows) const
{
    BoundingBox box;
    const AnalysisModel *owner = model();
    if (!owner)
        return box;
    const double *coordinates = owner->nodeCoordinates();
    for (int row : rows) {
        const ZelvoRecord *found = record(row);
        // A record reaches the mesh through its rowNumber; rows without a record or without an
        // element are skipped.
        const int element = found ? owner->elementIndex(found->rowNumber) : -1;
        if (element < 0)
            continue;
        // The node count is the element type modulo 100, so type 308 gives 8 nodes.
        const int nodeCount = owner->elementTypes()[element] % 100;
        // Each element owns a fixed block of MaxElementNodes node slots, and element e starts at
        // slot e times that width.
        const int *nodes = owner->elementNodes() + AnalysisModel::MaxElementNodes * std::size_t(element);
        for (int k = 0; k < nodeCount; ++k) {
            // Coordinates are packed x, y, z per node.
            const double *p = coordinates + 3 * std::size_t(nodes[k]);
            box.extend(p[0], p[1], p[2]);
        }
    }
    return box;
}

QList<DataSelection *> ZelvoDataSet::search()
{
    clearSelections();
    if (searcherCount() == 0)
        return selections();
    int step = 0;
    int component = 0;
    // currentIndex fills step and component; each match is recorded under that step.
    currentIndex(step, component);
    for (int row = 0; row < recordCount(); ++row) {
        if (matches(row))
            appendSelection(rowLabel(row), step, row);
    }
    return selections();
}

// Any condition in OR mode, every condition otherwise.
bool ZelvoDataSet::matches(int row) const
{
    // searchMode 1 means OR.
    const bool any = searchMode() == 1;
    for (int i = 0; i < searcherCount(); ++i) {
        const DataSearcher *condition = searcher(i);
        // In OR mode the first condition that matches returns true; otherwise the first condition
        // that fails returns false. With A matching and B failing, OR returns at A and AND returns
        // false at B.
        if (condition->match(value(row, condition->fieldIndex())) == any)
            return any;
    }
    return !any;
}

void ZelvoDataSet::addRecord(ZelvoRecord record, const QStringList &attributeTexts)
{
    m_records.push_back(std::move(record));
    // Every column gets one row per record, so column lengths keep up with the record count; a
    // missing text becomes an empty QString.
    const int given = attributeTexts.size();
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->addValue(int(i) < given ? attributeTexts.at(int(i)) : QString());
}

void ZelvoDataSet::reserveRecords(int count)
{
    // qMax keeps a negative count from reserving records; the columns ignore counts at or below
    // their capacity.
    m_records.reserve(std::size_t(qMax(0, count)));
    for (const auto &field : m_fields)
        field->reserve(count);
}

bool ZelvoDataSet::isSelected(int record) const
{
    return record >= 0 && std::size_t(record) < m_selected.size() && m_selected[std::size_t(record)];
}

const ZelvoRecord *ZelvoDataSet::record(int index) const
{
    if (index < 0 || std::size_t(index) >= m_records.size())
        return nullptr;
    return &m_records[std::size_t(index)];
}

ZelvoField *ZelvoDataSet::field(int component) const
{
    if (component < 0 || std::size_t(component) >= m_fields.size())
        return nullptr;
    return m_fields[std::size_t(component)].get();
}

ZelvoField *ZelvoDataSet::currentField() const
{
    int step = 0;
    int component = 0;
    currentIndex(step, component);
    // A negative step means there is no current column.
    return step < 0 ? nullptr : field(component);
}
