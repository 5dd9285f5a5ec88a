/*
 * Keeps one step's object tables, keyed by object name, and after finish() joins their rows into
 * one global row numbering. createObjData adds tables while data is read. finish() then feeds
 * every column value into the step's summaries, calls the base finish, and records each non-empty
 * table's first global row. ownerIndex searches those first rows, which is how getObjNameOfRow,
 * objDataOfRow and select find a row's table. Before finish() the row count is zero, so every row
 * lies outside and those calls find nothing.
 */
#include "simplestepdata.h"

#include "datasummary.h"
#include "simpledepthobjdata.h"
#include "simplepointobjdata.h"
#include "simplesectionobjdata.h"

#include <algorithm>

SimpleStepData::SimpleStepData(int dataSetKind, int componentCount, const QList<int> &typeCodes,
                               const QStringList &formats)
    : StepData(componentCount, typeCodes, formats, 0)
    , m_dataSetKind(dataSetKind)
{
}

SimpleStepData::~SimpleStepData() = default;

SimpleObjData *SimpleStepData::createObjData(const QString &name)
{
    // A repeated name returns the table already made, so the step never holds two tables under one
    // name.
    auto found = m_tables.find(name);
    if (found != m_tables.end())
        return found->second.get();
    std::unique_ptr<SimpleObjData> table;
    // Only kinds 3, 4 and 5 make tables; any other kind returns null and adds nothing to the map.
    switch (m_dataSetKind) {
    case 3:
        table = std::make_unique<SimplePointObjData>(componentCount());
        break;
    case 4:
        table = std::make_unique<SimpleDepthObjData>(componentCount());
        break;
    case 5:
        table = std::make_unique<SimpleSectionObjData>(componentCount());
        break;
    default:
        return nullptr;
    }
    // The pointer is taken before the move hands ownership to the map; std::map does not relocate
    // its entries, so the pointer stays valid while the entry exists.
    SimpleObjData *created = table.get();
    m_tables.emplace(name, std::move(table));
    return created;
}

SimpleObjData *SimpleStepData::getObjData(const QString &name) const
{
    const auto found = m_tables.find(name);
    return found == m_tables.end() ? nullptr : found->second.get();
}

void SimpleStepData::finish()
{
    // A second run would count every value twice.
    if (m_finished)
        return;
    m_finished = true;

    const int components = componentCount();
    for (const auto &entry : m_tables) {
        SimpleObjData *table = entry.second.get();
        table->clearSelection();
        table->squeeze();
        for (int c = 0; c < components; ++c) {
            // Columns without a summary are skipped; each other summary receives every row's value
            // of every table, table by table in name order.
            DataSummary *columnSummary = summary(c);
            if (!columnSummary)
                continue;
            for (int r = 0; r < table->rowCount(); ++r)
                columnSummary->addValue(table->getValue(r, c));
        }
    }
    // The base class finishes only after every value has reached the summaries.
    StepData::finish();

    // The map keeps its names in ascending order of their character codes.
    m_objNames.clear();
    m_rowOwners.clear();
    m_rowOwnerNames.clear();
    m_rowCount = 0;
    for (const auto &entry : m_tables) {
        SimpleObjData *table = entry.second.get();
        m_objNames.append(entry.first);
        // Every table gets a first row, even an empty one, which receives the count so far.
        // Example: "a" with 3 rows, "b" with 0 and "c" with 2 get 0, 3 and 3; only "a" and "c"
        // become owners, "c" owning rows 3 and 4, and the count ends at 5.
        table->setFirstRow(m_rowCount);
        // Leaving empty tables out means every owner holds at least one row, from its first row up
        // to the next owner's.
        if (table->rowCount() == 0)
            continue;
        m_rowOwners.push_back(table);
        m_rowOwnerNames.push_back(entry.first);
        m_rowCount += table->rowCount();
    }
}

void SimpleStepData::clearSelection()
{
    for (const auto &entry : m_tables)
        entry.second->clearSelection();
}

bool SimpleStepData::hasSelection() const
{
    return std::any_of(m_tables.cbegin(), m_tables.cend(),
                       [](const auto &entry) { return entry.second->hasSelection(); });
}

void SimpleStepData::select(const QList<int> &rows)
{
    // Each global row is mapped to its table and local row; a repeated row is passed on each time
    // it appears.
    for (int row : rows) {
        int localRow = 0;
        if (SimpleObjData *table = objDataOfRow(row, &localRow))
            table->select(localRow);
    }
}

int SimpleStepData::ownerIndex(int row) const
{
    // Any row outside 0 to rowCount - 1 gives -1.
    if (row < 0 || row >= m_rowCount)
        return -1;
    // upper_bound finds the first owner starting after the row, and the one before it owns the
    // row. With owners starting at 0 and 3, row 4 gives the end, index 2, so owner 1.
    const auto after = std::upper_bound(m_rowOwners.begin(), m_rowOwners.end(), row,
                                        [](int r, const SimpleObjData *table) {
                                            return r < table->firstRow();
                                        });
    return int(after - m_rowOwners.begin()) - 1;
}

QString SimpleStepData::getObjNameOfRow(int row) const
{
    const int owner = ownerIndex(row);
    return owner < 0 ? QString() : m_rowOwnerNames[std::size_t(owner)];
}

SimpleObjData *SimpleStepData::objDataOfRow(int row, int *localRow) const
{
    const int owner = ownerIndex(row);
    if (owner < 0)
        return nullptr;
    SimpleObjData *table = m_rowOwners[std::size_t(owner)];
    // localRow is optional; with an owner starting at 3, global row 4 gives local row 1.
    if (localRow)
        *localRow = row - table->firstRow();
    return table;
}
