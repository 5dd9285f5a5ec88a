/*
 * Reads voxel tables into a hexahedron mesh. A table starting with '#' is NIED: a header with the
 * #AREA extent, a line of pitches and levels, then one line per x,y column with one code per
 * level. Any other table is ZYR, point rows whose pitches VoxelRecords works out. Either path
 * fills m_records with positioned values and m_grid with a regular grid. buildMesh then adds the
 * grid's nodes and, for each value index whose settings give classes, an element for each record
 * whose value falls in a class, on that class's layer. A failed read clears the records and the
 * grid, emits commandAborted and rethrows.
 */
#include "csvvoxelinterface.h"

#include "analysismodel.h"
#include "csvlines.h"
#include "elementlayer.h"
#include "modelinfofile.h"
#include "swexception.h"
#include "valuelayerrecord.h"

#include <QDebug>

#include <cmath>
#include <vector>

namespace {

// Element type given to addElement for each voxel hexahedron.
const int hexahedronType = 308;

// "ValueCount": 1 when absent or unreadable, kept within the value slots of a record.
int valueCountSetting(const ModelInfoFile &settings)
{
    // For example, "3" gives 3, "abc" gives 1, and "-2" is logged and kept as 0.
    bool ok = false;
    const int wanted = settings.valueSetting(QStringLiteral("ValueCount"), 1).toString().toInt(&ok);
    const int count = ok ? wanted : 1;
    const int kept = qBound(0, count, VoxelRecords::MaxValues);
    if (kept != count)
        qDebug("ValueCount %d is outside 0 to %d: %d values are read.", count, VoxelRecords::MaxValues, kept);
    return kept;
}

bool matches(const ValueLayerRecord &range, double value, bool integer)
{
    // Real values use the half-open class [lowerBound, upperBound).
    if (!integer)
        return range.lowerBound <= value && value < range.upperBound;
    // Integer values are compared rounded: a class whose rounded bounds are both 3 holds only the
    // value 3, so 2.6 matches it.
    const double n = std::round(value);
    return (range.lowerBoundRounded <= n && n < range.upperBoundRounded)
        || (range.lowerBoundRounded == range.upperBoundRounded && n == range.lowerBoundRounded);
}

// The layer of the first class the value falls in; 0 when none does.
int layerOf(const QList<ValueLayerRecord *> &classes, double value, bool integer)
{
    // Classes are tried in list order, so when classes overlap the earlier one wins.
    for (const ValueLayerRecord *range : classes) {
        if (matches(*range, value, integer))
            return range->layerNumber;
    }
    return 0;
}

} // namespace

CsvVoxelInterface::CsvVoxelInterface(MainWindow *owner, bool registerModel)
    : CsvInterface(owner, registerModel)
{
}

CsvVoxelInterface::~CsvVoxelInterface() = default;

int CsvVoxelInterface::sourceType() const
{
    return 10;
}

void CsvVoxelInterface::clear()
{
    m_records.clear();
    m_grid.reset();
}

void CsvVoxelInterface::readCsvData(AnalysisModel *model, const QByteArray &table,
                                    ModelInfoFile *settings)
{
    // The value count comes from the settings before the table is read.
    const int valueCount = valueCountSetting(*settings);
    startProgress(tr("Reading the voxel data..."), table.size());
    try {
        if (table.startsWith('#'))
            readNied(table);
        else
            readZyr(table, valueCount);
        // The grid's size check is inside the try block, so its failure also clears the data and
        // aborts.
        m_grid->checkSize(m_records.size() * valueCount);
    } catch (const SwException &) {
        clear();
        emit commandAborted(tr("Failed in reading the voxel data."));
        throw;
    }
    emit commandFinished(tr("Reading of the voxel data has been completed."));
    qDebug("read voxel data complete!");

    // buildMesh runs its own progress after the read has reported completion.
    buildMesh(model, *settings, valueCount);
    const QList<int> layers = model->elementLayers();
    // Each layer is named by its number and colored by its position: layers 2 and 5 become "2" and
    // "5", with default colors 0 and 1.
    for (int i = 0; i < layers.size(); ++i) {
        ElementLayer *layer = model->elementLayer(layers.at(i));
        layer->setInitialName(QString::number(layers.at(i)));
        layer->setColor(model->defaultColor(i));
    }
}

void CsvVoxelInterface::readNied(const QByteArray &table)
{
    const SwException invalid(tr("Invalid NIED Voxel data."));
    CsvLines lines(table);
    CsvField line{};
    std::vector<CsvField> fields(5);
    double minimum[3] = {0, 0, 0};
    double maximum[3] = {0, 0, 0};
    double pitch[3] = {0, 0, 0};
    // Header lines run to #END. The line after #AREA gives x min, y min, x max and y max in fields
    // 1 to 4; without #AREA those extents stay 0.
    for (;;) {
        if (!lines.next(&line))
            throw invalid;
        if (line.startsWith("#AREA")) {
            if (!lines.next(&line) || line.split(fields.data(), 5) < 5)
                throw invalid;
            minimum[0] = fields[1].toReal();
            minimum[1] = fields[2].toReal();
            maximum[0] = fields[3].toReal();
            maximum[1] = fields[4].toReal();
        } else if (line.startsWith("#END")) {
            break;
        }
    }

    // dx, dy and the levels from the top down; two levels at least give the vertical pitch.
    const int levelFields = lines.next(&line) ? line.split(nullptr, 0) : 0;
    // split with no output array only counts the fields.
    if (levelFields < 4)
        throw invalid;
    fields.resize(size_t(levelFields));
    line.split(fields.data(), levelFields);
    pitch[0] = fields[0].toReal();
    pitch[1] = fields[1].toReal();
    const double top = fields[2].toReal();
    pitch[2] = std::abs(top - fields[3].toReal());
    // Zero, negative or NaN pitches are refused, and so is an infinite vertical pitch.
    if (!(pitch[0] > 0) || !(pitch[1] > 0) || !(pitch[2] > 0) || !std::isfinite(pitch[2]))
        throw invalid;
    // The grid reaches one pitch above both the first and the last level. For example, levels 0,
    // -1, -2, -3 give pitch 1, a top of 1 and a bottom of -2.
    maximum[2] = top + pitch[2];
    minimum[2] = fields[size_t(levelFields) - 1].toReal() + pitch[2];

    m_grid.emplace(minimum, maximum, pitch);
    if (!m_grid->hasCells())
        throw SwException(QStringLiteral("Invalid voxel data(NIED)."));
    m_grid->checkSize(0);

    // Value field k of a line is the cell whose upper face is k - 1 pitches below the top.
    m_records.clear(1);
    qint64 outside = 0;
    while (lines.next(&line)) {
        // The field array grows to the widest line seen, and that line is split again, so no value
        // field is lost.
        const int found = line.split(fields.data(), int(fields.size()));
        // Lines with only x and y carry no value.
        if (found < 3)
            continue;
        if (size_t(found) > fields.size()) {
            fields.resize(size_t(found));
            line.split(fields.data(), found);
        }
        const double x = fields[0].toReal();
        const double y = fields[1].toReal();
        for (int k = 1; k + 1 < found; ++k) {
            const CsvField &field = fields[size_t(k) + 1];
            // An empty field leaves that cell without a record.
            if (field.isEmpty())
                continue;
            const double position[3] = {x, y, maximum[2] - (k - 1) * pitch[2]};
            qint64 cell[3];
            // Positions outside the grid are counted and reported once, after the loop.
            if (!m_grid->cellOf(position, cell)) {
                ++outside;
                continue;
            }
            qint64 code = 0;
            // A field that is not a whole number records the value 0.
            const double value = field.toInteger(&code) ? double(code) : 0.0;
            m_records.append(position[0], position[1], position[2], &value, 1);
        }
        advanceProgress(lines.position());
    }
    if (outside > 0)
        qDebug("%lld voxel records outside the grid were skipped.", outside);
    if (m_records.isEmpty())
        throw SwException(QStringLiteral("Invalid voxel data(NIED)."));
}

void CsvVoxelInterface::readZyr(const QByteArray &table, int valueCount)
{
    double pitch[3] = {0, 0, 0};
    int widest = 0;
    // ZYR pitches come from the table itself, and without them the data is refused.
    if (!VoxelRecords::findPitches(table, pitch, &widest))
        throw SwException(tr("Invalid ZYR Voxel data."));

    m_records.clear(valueCount);
    m_records.readLines(table, 4, this);
    const SwException invalid(QStringLiteral("Invalid voxel data(ZYR)."));
    if (m_records.isEmpty())
        throw invalid;
    // The ZYR grid spans the records' own bounds.
    m_grid.emplace(m_records.minimum(), m_records.maximum(), pitch);
    if (!m_grid->hasCells())
        throw invalid;
    qDebug("read zyr voxel data complete!");
}

void CsvVoxelInterface::buildMesh(AnalysisModel *model, const ModelInfoFile &settings, int valueCount)
{
    const qint64 nodeCount = m_grid->nodeCount();
    const qint64 allocated = m_records.size() * valueCount;
    // Progress first counts the nodes, then one step per element from nodeCount on.
    startProgress(tr("Creating the voxel mesh..."), nodeCount + allocated);
    model->reserveNodes(unsigned(nodeCount), false);
    // NIED cells carry one value: later value indexes add nothing.
    model->reserveElements(unsigned(m_records.size() * qMin(valueCount, m_records.valueCount())));
    qDebug("Number of allocated voxels : %d", int(allocated));
    qDebug("Number of nodes : %d", int(nodeCount));
    m_grid->addNodes(model, this);

    // ValueType is a comma list with one entry per value index. "1" marks integer classes, and any
    // other or missing entry marks real ones; for example, "0,1" makes the second value integer.
    const QStringList types = settings.valueSetting(QStringLiteral("ValueType"), QString()).toString()
                                  .split(QLatin1Char(','));
    int number = 0;
    // Only indexes that are both requested and stored are read. Settings index i + 1 holds the
    // classes of value i, and an index without classes adds no elements.
    for (int i = 0; i < valueCount && i < m_records.valueCount(); ++i) {
        const QList<ValueLayerRecord *> classes = settings.valueRecords(i + 1);
        if (classes.isEmpty())
            continue;
        const bool integer = types.value(i) == QLatin1String("1");
        for (qint64 r = 0; r < m_records.size(); ++r) {
            if (!m_records.isPresent(r, i))
                continue;
            const int layer = layerOf(classes, m_records.values(r)[i], integer);
            qint64 cell[3];
            // Unclassified values and positions outside the grid make no element.
            if (layer == 0 || !m_grid->cellOf(m_records.position(r), cell))
                continue;
            int nodes[8];
            m_grid->hexahedron(cell, nodes);
            // Element numbers run on from 1 across all value indexes, so one cell can get an
            // element for each value index.
            model->addElement(++number, hexahedronType, layer, nodes);
            advanceProgress(nodeCount + number);
        }
    }
    emit commandFinished(tr("Creating of the voxel mesh has been completed."));
}
