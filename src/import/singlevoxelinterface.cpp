/*
 * Reads a single-voxel file into an analysis model. readFile builds the model, applies any
 * visualization file beside it and, when registration was asked for, hands the model to the owner
 * window. readWithModel loads the whole file, parses the cells into m_records and takes the value
 * names from the companion file. It then builds the node grid with one hexahedron per record and,
 * when the records carry values, an elemental data set. m_records, m_grid and m_itemNames carry
 * state from stage to stage, so the stages must run in this order; a failed cell read clears all
 * three.
 */
#include "singlevoxelinterface.h"

#include "analysismodel.h"
#include "datapath.h"
#include "elementlayer.h"
#include "swexception.h"
#include "textcodec.h"
#include "ucdelementaldataset.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

namespace {

// The model type passed to buildModel, the element type of every cell and the layer that holds all
// cells.
const int singleVoxelModelType = 9;
const int hexahedronType = 308;
const int voxelLayer = 1;

} // namespace

SingleVoxelInterface::SingleVoxelInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner)
    , m_registerModel(registerModel)
{
}

SingleVoxelInterface::~SingleVoxelInterface() = default;

int SingleVoxelInterface::sourceType() const
{
    return 18;
}

// This format is not read from project archives.
void SingleVoxelInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                           bool)
{
}

// An exception from buildModel skips the rest. Visualization errors are shown, not thrown. Without
// registration the model stays held by the base class until it is taken or the next read replaces
// it.
void SingleVoxelInterface::readFile(const QString &path)
{
    buildModel(path, singleVoxelModelType);
    applyVisualizationFile(path);
    if (m_registerModel)
        handOverModel();
}

void SingleVoxelInterface::clear()
{
    m_records.clear();
    m_grid.reset();
    m_itemNames.clear();
}

void SingleVoxelInterface::readWithModel(AnalysisModel *model, const QString &path)
{
    QFile file(path);
    // A directory, a file that cannot be opened and a failed read all give the same error.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw SwException(tr("Cannot open the voxel file."));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw SwException(tr("Cannot open the voxel file."));
    file.close();

    readCells(bytes);
    // The raw bytes are released once the cells are parsed, before the mesh is built.
    bytes = QByteArray();
    // Names and a data set are made only when cells carry at least one value; a file with
    // positions alone gives a mesh with no data set.
    if (m_records.valueCount() > 0)
        readItemNames(path);
    buildMesh(model);
    if (m_records.valueCount() > 0)
        buildDataSet(model);

    // Layer 1 is reused when the model already has it. Its initial name is the file name up to the
    // first dot, so "a.b.csv" gives "a".
    ElementLayer *layer = model->elementLayer(voxelLayer);
    if (!layer)
        layer = model->createElementLayer(voxelLayer, QString(), nullptr);
    layer->setInitialName(QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0));
    layer->setColor(model->defaultColor(3));
}

void SingleVoxelInterface::readCells(const QByteArray &bytes)
{
    startProgress(tr("Reading the voxel data..."), bytes.size());
    try {
        double pitch[3] = {0, 0, 0};
        int widest = 0;
        // findPitches fills the three pitches and the largest value count found on a line; if it
        // fails, the data is rejected.
        if (!VoxelRecords::findPitches(bytes, pitch, &widest))
            throw SwException(tr("Invalid Voxel data."));
        // At most VoxelRecords::MaxValues values per cell are kept, and the debug line notes the
        // cut.
        const int valueCount = qMin(widest, VoxelRecords::MaxValues);
        if (valueCount != widest)
            qDebug("%d values per cell: the first %d are read.", widest, valueCount);

        m_records.clear(valueCount);
        m_records.readLines(bytes, 3, this);
        // The grid needs the minimum and maximum of all records, so it is built only after every
        // line is read.
        m_grid.emplace(m_records.minimum(), m_records.maximum(), pitch);
        if (!m_grid->hasCells())
            throw SwException(QStringLiteral("Invalid voxel data(ZYR)."));
        m_grid->checkSize(m_records.size());
    } catch (const SwException &) {
        clear();
        emit commandAborted(tr("Failed in reading the voxel data."));
        throw;
    }
    qDebug("read zyr voxel data complete!");
    emit commandFinished(tr("Reading of the voxel data has been completed."));
    qDebug("read voxel data complete!");
}

// The companion file names the values, one non-empty line each; a missing
// companion is no error.
void SingleVoxelInterface::readItemNames(const QString &path)
{
    // The last three characters of the path are replaced by "ini", so "cells.csv" gives
    // "cells.ini". An empty resolve result means there is no companion.
    const QFileInfo companion(path.left(path.size() - 3) + QLatin1String("ini"));
    const QString found = DataPath::resolve(companion.absolutePath(), companion.fileName());
    const int wanted = m_records.valueCount();
    QFile file(found);
    if (!found.isEmpty() && QFileInfo(found).isFile() && file.open(QIODevice::ReadOnly)) {
        const QStringList lines = TextCodec::cp932()->toUnicode(file.readAll()).split(QLatin1Char('\n'));
        for (QString name : lines) {
            // Lines after the wanted count are ignored, and so are empty lines.
            if (m_itemNames.size() == wanted)
                break;
            if (name.endsWith(QLatin1Char('\r')))
                name.chop(1);
            if (!name.isEmpty())
                m_itemNames << name;
        }
    }
    // Missing names are filled by position: with three values and one named line, the names are
    // that line, "item 2" and "item 3".
    while (m_itemNames.size() < wanted)
        m_itemNames << QStringLiteral("item %1").arg(m_itemNames.size() + 1);
}

void SingleVoxelInterface::buildMesh(AnalysisModel *model)
{
    const qint64 nodeCount = m_grid->nodeCount();
    const qint64 records = m_records.size();
    // Progress counts the nodes first and then one step per record, so its total is nodes plus
    // records.
    startProgress(tr("Creating the voxel mesh..."), nodeCount + records);
    model->reserveNodes(unsigned(nodeCount), false);
    model->reserveElements(unsigned(records));
    qDebug("Number of allocated voxels : %d", int(records * m_records.valueCount()));
    qDebug("Number of nodes : %d", int(nodeCount));
    m_grid->addNodes(model, this);
    for (qint64 r = 0; r < records; ++r) {
        qint64 cell[3];
        // Each record's position gives a cell index and then its eight node numbers. Element
        // numbers start at 1, so record 0 becomes element 1.
        m_grid->cellOf(m_records.position(r), cell);
        int nodes[8];
        m_grid->hexahedron(cell, nodes);
        model->addElement(int(r + 1), hexahedronType, voxelLayer, nodes);
        advanceProgress(nodeCount + r + 1);
    }
    emit commandFinished(tr("Creating of the voxel mesh has been completed."));
}

void SingleVoxelInterface::buildDataSet(AnalysisModel *model)
{
    const int components = m_records.valueCount();
    // One step with a row per record. Values go to element r + 1, matching the element numbers
    // buildMesh gave.
    auto dataSet = std::make_unique<UcdElementalDataSet>(model, components, 1, int(m_records.size()));
    dataSet->setName(QStringLiteral("Single voxel dataset"));
    for (int i = 0; i < components; ++i)
        dataSet->setComponentName(i, m_itemNames.value(i));
    for (qint64 r = 0; r < m_records.size(); ++r)
        dataSet->setValue(int(r + 1), m_records.values(r));
    dataSet->finishSummaries();
    // release() gives up the unique_ptr's hold as the pointer is passed to addDataSet.
    model->addDataSet(dataSet.release());
}
