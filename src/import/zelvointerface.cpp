/*
 * Imports a Zelvo table: a comma-separated data file read together with a companion ini beside it.
 * The ini's [Zelvo] keys choose the geometry kind, cell size, cell centring and dip handling, and
 * its [Attributes] lines define extra columns. readFile and readFromArchive both parse the ini
 * through readIni before readTable, which checks the size from the line count, builds a new
 * AnalysisModel with one ZelvoDataSet, and lets readRows turn each line into a record and a point,
 * quad or box element. Visualization settings are then applied, a default prism layer is added
 * when they made none, and the model is handed over.
 */
#include "zelvointerface.h"

#include "analysismodel.h"
#include "asciilines.h"
#include "asciinumber.h"
#include "datapath.h"
#include "elementlayer.h"
#include "physicalmemory.h"
#include "swexception.h"
#include "textcodec.h"
#include "zelvodataset.h"
#include "zelvohexalayer.h"
#include "zelvotime.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

#include <quazip/quazip.h>
#include <quazip/quazipfileinfo.h>

#include <algorithm>
#include <cstring>

namespace {

// The model type code given to every AnalysisModel this importer creates.
const int ZelvoModelType = 8;
// The fields before 10 are the fixed ones that parseRecord reads; attribute values start at field
// 10.
const int FirstAttributeField = 10;

// A surface record is a 4-corner quad, a voxel an 8-corner box, and any other kind a single point.
// addGeometry, the size check and the reservations all rely on these counts.
int nodesPerRecord(int geometryKind)
{
    switch (geometryKind) {
    case ZelvoDataSet::Surface:
        return 4;
    case ZelvoDataSet::Voxel:
        return 8;
    default:
        return 1;
    }
}

// The element type passed to addElement, chosen by the same cases as nodesPerRecord.
int elementType(int geometryKind)
{
    switch (geometryKind) {
    case ZelvoDataSet::Surface:
        return 204;
    case ZelvoDataSet::Voxel:
        return 308;
    default:
        return 1;
    }
}

// An attribute line "name,type,flag": its component type code.
int attributeType(const QStringList &parts)
{
    // A missing or empty type behaves as "1". File codes 1 to 5 map to the listed codes (3 gives
    // 2, for example), and any other number, including text that does not convert because toInt
    // gives 0, gives 9.
    if (parts.size() < 2 || parts.at(1).isEmpty())
        return 1;
    switch (parts.at(1).toInt()) {
    case 1:
        return 1;
    case 2:
        return 0;
    case 3:
        return 2;
    case 4:
        return 6;
    case 5:
        return 8;
    default:
        return 9;
    }
}

bool attributeFlag(const QStringList &parts)
{
    // The flag is on unless a third part is present and reads as zero: "depth,1" and "depth,1,1"
    // give true, "depth,1,0" gives false, and "depth,1,x" also gives false because toInt returns
    // 0.
    return parts.size() < 3 || parts.at(2).isEmpty() || parts.at(2).toInt() != 0;
}

QString readingMessage(int geometryKind)
{
    switch (geometryKind) {
    case ZelvoDataSet::Surface:
        return ZelvoInterface::tr("Reading the Zelvo surface data...");
    case ZelvoDataSet::Voxel:
        return ZelvoInterface::tr("Reading the Zelvo voxel data...");
    default:
        return ZelvoInterface::tr("Reading the Zelvo point data...");
    }
}

QString layerName(int geometryKind)
{
    switch (geometryKind) {
    case ZelvoDataSet::Surface:
        return ZelvoInterface::surfaceLayerName();
    case ZelvoDataSet::Voxel:
        return ZelvoInterface::voxelLayerName();
    default:
        return ZelvoInterface::pointLayerName();
    }
}

// The companion beside path: its last three characters replaced by "ini", the file
// found whatever the case of its name.
QString iniPathOf(const QString &path)
{
    // "data/zelvo.csv" becomes "data/zelvo.ini"; a path shorter than three characters is replaced
    // entirely by "ini". Callers treat an empty result as no companion.
    const QString wanted = path.left(std::max(0, path.size() - 3)) + QLatin1String("ini");
    const QFileInfo info(wanted);
    return DataPath::resolve(info.absolutePath(), info.fileName());
}

} // namespace

ZelvoInterface::ZelvoInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

ZelvoInterface::~ZelvoInterface() = default;

int ZelvoInterface::sourceType() const
{
    return 14;
}

bool ZelvoInterface::isSupportedFile(const QString &path) const
{
    // Only a file named zelvo.csv, in any letter case and in any folder, is accepted.
    return QFileInfo(path).fileName().compare(QLatin1String("zelvo.csv"), Qt::CaseInsensitive)
        == 0;
}

QStringList ZelvoInterface::sourceFiles(const QString &path)
{
    // The data file comes first, then the ini and the visualization settings when found, each
    // listed once.
    QStringList files{path};
    const QString folder = QFileInfo(path).absolutePath();
    const QString settings = DataPath::fileName(DataPath::visualizationFileOf(path));
    for (const QString &found : {iniPathOf(path), DataPath::resolve(folder, settings)}) {
        if (!found.isEmpty() && !files.contains(found))
            files << found;
    }
    return files;
}

void ZelvoInterface::saveVisualizationSettings(AnalysisModel *model, const QString &path)
{
    writeStyledSettings(model, path, StyledLayers::All);
}

void ZelvoInterface::parseVisualizationSettings(AnalysisModel *model, QTextStream *stream)
{
    parseStyledSettings(model, stream);
}

// Kind 24 is the old code of the cylinder layer.
int ZelvoInterface::styledLayerKind(int code) const
{
    return code == 24 ? 26 : code;
}

void ZelvoInterface::loadVisualizationFromArchive(AnalysisModel *model, QuaZip *archive,
                                                  const char *password)
{
    loadDataVisualizationFromArchive(model, archive, password);
}

void ZelvoInterface::loadVisualizationFile(AnalysisModel *model, const QString &path)
{
    // Without a data set nothing was read, so there is nothing to style.
    if (model->dataSetCount() == 0)
        return;
    const QFileInfo wanted(DataPath::visualizationFileOf(path));
    const QString found = DataPath::resolve(wanted.absolutePath(), wanted.fileName());
    QByteArray bytes;
    if (found.isEmpty() || !readSettingsFile(found, &bytes))
        return;
    QString text = TextCodec::decodeSettings(bytes);
    // The raw bytes are released before parsing, so only the decoded text is held.
    bytes = QByteArray();
    QTextStream stream(&text, QIODevice::ReadOnly);
    parseVisualizationSettings(model, &stream);
}

void ZelvoInterface::readFile(const QString &path)
{
    const QString iniPath = iniPathOf(path);
    QFile iniFile(iniPath);
    // On disk the ini is required. If it is missing, is a folder, cannot be opened or is larger
    // than MaxIniSize, the read stops before the table is opened. It must come first because
    // readTable takes the geometry kind, cell size and attribute columns from it.
    if (iniPath.isEmpty() || QFileInfo(iniPath).isDir() || !iniFile.open(QIODevice::ReadOnly)
        || iniFile.size() > MaxIniSize)
        throw SwException(tr("Cannot open the Zelvo ini file."));
    readIni(iniFile.readAll());
    iniFile.close();

    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw SwException(tr("Cannot open the Zelvo data."));
    const qint64 size = file.size();
    if (size > MaxTableSize)
        throw SwException(tr("The Zelvo table is too large."));
    // The table is memory-mapped and parsed in place; an empty file is passed on as a null pointer
    // with size 0 instead of being mapped.
    const uchar *data = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !data)
        throw SwException(tr("Cannot open the Zelvo data."));
    readTable(path, reinterpret_cast<const char *>(data), size, QString());
    file.close();
    finishRead();
}

void ZelvoInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                     const QString &projectPath, const char *password,
                                     bool fromEmbeddedProject)
{
    // Inside an archive the ini is optional: an entry that is missing, unreadable or empty is
    // passed over, and the defaults in readTable apply. The same buffer is then reused for the
    // table.
    const QString iniEntry = entryName.left(std::max(0, entryName.size() - 3)) + QLatin1String("ini");
    QByteArray bytes;
    if (archive && archive->setCurrentFile(iniEntry, QuaZip::csInsensitive)
        && readArchiveEntry(archive, password, &bytes, MaxIniSize) && !bytes.isEmpty())
        readIni(bytes);

    QuaZipFileInfo64 info;
    if (!archive || !archive->setCurrentFile(entryName, QuaZip::csInsensitive)
        || !archive->getCurrentFileInfo(&info))
        throw SwException(tr("Cannot open the Zelvo data."));
    // The size in the entry's header is checked before anything is decompressed, and
    // readArchiveEntry gets the same limit for the bytes actually read.
    if (info.uncompressedSize > quint64(MaxTableSize))
        throw SwException(tr("The Zelvo table is too large."));
    if (!readArchiveEntry(archive, password, &bytes, MaxTableSize))
        throw SwException(tr("Cannot open the Zelvo data."));
    readTable(entryName, bytes.constData(), bytes.size(), projectPath);
    bytes = QByteArray();
    // From here the archive path mirrors finishRead, but takes its settings from the archive entry
    // instead of a file.
    m_model->setFromEmbeddedProject(fromEmbeddedProject);
    applyVisualizationEntry(archive, password);
    addDefaultLayer();
    handOverModel();
}

QStringList ZelvoInterface::archiveCompanions(const QString &entryName,
                                              const QStringList &entryNames) const
{
    return dataVisualizationEntries(entryName, entryNames);
}

void ZelvoInterface::finishRead()
{
    // Settings are applied before addDefaultLayer, so a settings file that creates a layer keeps
    // the prism layer out.
    applyVisualizationFile(m_model->filePath());
    addDefaultLayer();
    handOverModel();
}

// A table whose settings make no layer shows its records as prisms.
void ZelvoInterface::addDefaultLayer()
{
    // Nothing is added when no data set exists to show; otherwise the layer goes on the first data
    // set.
    if (m_model->hasVisualizationLayer() || m_model->dataSetCount() == 0)
        return;
    m_model->createVisualizationLayer(m_model->dataSet(0), ZelvoHexaLayer::KindCode,
                                      VisualizationLayer::kindName(ZelvoHexaLayer::KindCode),
                                      QStringList(), false);
}

void ZelvoInterface::readIni(const QByteArray &bytes)
{
    enum Section { None, Keys, Attributes };
    Section section = None;
    // The ini is decoded as code page 932 whatever its content; splitting on '\n' and chopping one
    // '\r' handles both line-end styles.
    const QStringList lines = TextCodec::cp932()->toUnicode(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // Section headers match in any letter case. Lines before the first of them are ignored,
        // and any other line keeps the current section.
        if (line.compare(QLatin1String("[Zelvo]"), Qt::CaseInsensitive) == 0) {
            section = Keys;
        } else if (line.compare(QLatin1String("[Attributes]"), Qt::CaseInsensitive) == 0) {
            section = Attributes;
        } else if (section == Keys) {
            // Keys are stored lowercased and looked up the same way by iniValue. The value is the
            // text between the first '=' and any second one, so "dx=2" and "dx=2=3" both give "2",
            // and "dx" alone gives an empty value.
            const QStringList parts = line.split(QLatin1Char('='));
            if (!parts.first().isEmpty())
                m_ini.insert(parts.first().toLower(), parts.value(1));
        } else if (section == Attributes) {
            // The count is checked before a line is added, so at most MaxAttributes lines are
            // kept, and the next one aborts the whole read.
            if (m_attributeLines.size() == MaxAttributes)
                throw SwException(tr("The Zelvo ini file has too many attributes."));
            m_attributeLines << line;
        }
    }
}

QString ZelvoInterface::iniValue(const QString &key, const QString &defaultValue) const
{
    return m_ini.value(key.toLower(), defaultValue);
}

// A cell size: 1 when the key is missing, 0 when it is no finite number.
double ZelvoInterface::iniNumber(const QString &key) const
{
    const QByteArray text = iniValue(key, QStringLiteral("1")).toLatin1();
    return AsciiNumber::toReal(text.constData(), text.constData() + text.size());
}

void ZelvoInterface::readTable(const QString &filePath, const char *data, qint64 size,
                               const QString &projectPath)
{
    const QString type = iniValue(QStringLiteral("type"), QStringLiteral("point"));
    // The type is compared exactly: only lower-case "surface" and "voxel" select those kinds, and
    // anything else, such as "Surface" or a missing key, reads as points.
    m_geometryKind = type == QLatin1String("surface") ? ZelvoDataSet::Surface
        : type == QLatin1String("voxel")              ? ZelvoDataSet::Voxel
                                                      : ZelvoDataSet::Point;
    const qint64 lines = AsciiLines::lineCount(data, data + size);
    // The line count bounds the record count, so the limits are checked before the model exists.
    checkTableSize(lines, m_attributeLines.size(), nodesPerRecord(m_geometryKind));

    // Any previous model is dropped first. If anything below throws, the new one is deleted too
    // and m_model is left null, so no half-read model remains.
    delete m_model;
    m_model = new AnalysisModel(filePath, ZelvoModelType, projectPath);
    try {
        auto *dataSet = new ZelvoDataSet(m_model, m_attributeLines.size());
        m_model->addDataSet(dataSet);
        defineColumns(dataSet);
        dataSet->setGeometryKind(m_geometryKind);
        // Half sizes, because the corners lie at ±half from the record's position: dx 10 puts them
        // 5 to either side in x. A dx that is not a number gives 0 and collapses the cell.
        m_halfX = iniNumber(QStringLiteral("dx")) / 2;
        m_halfY = iniNumber(QStringLiteral("dy")) / 2;
        m_halfZ = iniNumber(QStringLiteral("dz")) / 2;
        m_cellCentre = cellCentreMode(iniValue(QStringLiteral("cellcentor"), QStringLiteral("1")));
        const QString dipMode = iniValue(QStringLiteral("dipmode"), QStringLiteral("0"));
        // Tables without the key keep their dips as written.
        m_convertDip = m_ini.contains(QStringLiteral("dipmode")) && dipMode.toInt() == 0;
        // The reservations use the raw line count, an upper bound because lines with fewer than
        // ten fields are skipped: 1000 voxel lines reserve 8000 nodes.
        m_model->reserveNodes(unsigned(lines * nodesPerRecord(m_geometryKind)), false);
        m_model->reserveElements(unsigned(lines));
        dataSet->reserveRecords(int(lines));

        readRows(dataSet, data, size);

        dataSet->setCellCentreMode(m_cellCentre);
        // Without the key, the stored mode is 0 even though no dips were converted.
        dataSet->setDipMode(dipMode.toInt());
        qDebug("Zelvo Cellcentor = %d", m_cellCentre);
        dataSet->finishSummaries();
    } catch (...) {
        delete m_model;
        m_model = nullptr;
        throw;
    }
}

// "0" sits a voxel on its point and "2" hangs it below; an empty or non-numeric value
// centres it as the default does. Other integers are kept for the glyph layers.
int ZelvoInterface::cellCentreMode(const QString &value)
{
    if (value == QLatin1String("0"))
        return 0;
    if (value == QLatin1String("2"))
        return 2;
    bool ok = false;
    const int mode = value.toInt(&ok);
    return ok && mode != 0 && mode != 2 ? mode : 1;
}

// Refused from the line count alone, before anything is allocated.
void ZelvoInterface::checkTableSize(qint64 lines, int columns, int nodesPerRecord) const
{
    // For example, 1,000,000 voxel lines are estimated at 1,000,000 × (8 × BytesPerNode +
    // BytesPerRecord) bytes. There are three limits: total values (lines × attribute columns),
    // half of physical memory, and node numbers that must fit in an int.
    const qint64 memory = lines * (nodesPerRecord * BytesPerNode + BytesPerRecord);
    if (lines * columns > MaxTableValues || memory > physicalMemory() / 2
        || lines * nodesPerRecord > qint64(INT_MAX))
        throw SwException(tr("The Zelvo table is too large."));
}

void ZelvoInterface::defineColumns(ZelvoDataSet *dataSet) const
{
    for (int i = 0; i < m_attributeLines.size(); ++i) {
        // A line without a comma is a name alone, with the default type and flag.
        const QStringList parts = m_attributeLines.at(i).split(QLatin1Char(','));
        dataSet->setComponent(i, parts.first(), attributeType(parts), attributeFlag(parts),
                              QString());
    }
}

void ZelvoInterface::readRows(ZelvoDataSet *dataSet, const char *data, qint64 size)
{
    // The glyph layers show the records.
    m_model->createElementLayer(1, layerName(m_geometryKind), nullptr)->setVisible(false);
    // Splitting stops at this many fields: with two attributes, 12 fields are taken, the last ends
    // at the next comma, and anything after it is ignored.
    m_wantedFields = FirstAttributeField + dataSet->componentCount();
    startProgress(readingMessage(m_geometryKind), size);
    int nextNode = 1;
    const char *end = data + size;
    try {
        // Lines are found with memchr; a final line without '\n' is still read, and a '\r' before
        // the '\n' is trimmed.
        for (const char *line = data; line < end;) {
            const void *found = std::memchr(line, '\n', size_t(end - line));
            const char *lineEnd = found ? static_cast<const char *>(found) : end;
            const char *next = found ? lineEnd + 1 : end;
            if (lineEnd > line && lineEnd[-1] == '\r')
                --lineEnd;
            // Lines with fewer than ten fields, blank lines included, are skipped without error
            // and take no row number.
            if (splitLine(line, lineEnd)) {
                // The geometry is added before the record is stored, because addRecord takes the
                // record by move.
                ZelvoRecord record = parseRecord(dataSet);
                addGeometry(record, &nextNode);
                QStringList texts;
                // Attribute texts are the fields from 10 on; a line with fewer attributes than
                // defined gives a shorter list.
                texts.reserve(int(m_fields.size()) - FirstAttributeField);
                for (int i = FirstAttributeField; i < int(m_fields.size()); ++i)
                    texts << fieldText(i);
                dataSet->addRecord(std::move(record), texts);
            }
            line = next;
            // Progress is reported in bytes consumed.
            advanceProgress(line - data);
        }
    } catch (const SwException &e) {
        // The abort is announced here, and the exception then goes on to readTable, which deletes
        // the model.
        emit commandAborted(e.message());
        throw;
    }
    emit commandFinished(tr("Reading of the Zelvo data has been completed."));
}

bool ZelvoInterface::splitLine(const char *begin, const char *end)
{
    m_fields.clear();
    const char *field = begin;
    while (int(m_fields.size()) < m_wantedFields) {
        const void *comma = std::memchr(field, ',', size_t(end - field));
        const char *fieldEnd = comma ? static_cast<const char *>(comma) : end;
        m_fields.emplace_back(field, fieldEnd);
        if (!comma)
            break;
        field = fieldEnd + 1;
    }
    // "1,2,3,a" gives four fields and false.
    return m_fields.size() >= FirstAttributeField;
}

QString ZelvoInterface::fieldText(int i) const
{
    return TextCodec::decode(m_fields[size_t(i)].first, m_fields[size_t(i)].second);
}

double ZelvoInterface::fieldNumber(int i) const
{
    return AsciiNumber::toReal(m_fields[size_t(i)].first, m_fields[size_t(i)].second);
}

ZelvoRecord ZelvoInterface::parseRecord(ZelvoDataSet *dataSet)
{
    ZelvoRecord record;
    // Row numbers count accepted lines from 1, not file lines, because a skipped line takes no
    // number.
    record.rowNumber = dataSet->recordCount() + 1;
    // Fields 0–2 are x, y, z and field 3 is the name; fields 5 to 7 are not read.
    record.position.set(fieldNumber(0), fieldNumber(1), fieldNumber(2));
    record.name = fieldText(3);
    // An empty time field leaves the record's time as constructed.
    if (m_fields[4].first != m_fields[4].second)
        record.time = ZelvoTime::parseRecordTime(fieldText(4));
    record.angle = fieldNumber(8);
    record.dip = fieldNumber(9);
    if (m_convertDip && m_fields[9].first != m_fields[9].second)
        record.dip = qBound(0.0, 90.0 - record.dip, 180.0);
    return record;
}

// Nodes numbered on from the last record's; the element takes the row number.
void ZelvoInterface::addGeometry(const ZelvoRecord &record, int *nextNode)
{
    const Point3D &p = record.position;
    const int first = *nextNode;
    int nodes[AnalysisModel::MaxElementNodes];
    if (m_geometryKind == ZelvoDataSet::Point) {
        m_model->addNode(first, p.x, p.y, p.z);
        nodes[0] = first;
    } else {
        double heights[2] = {p.z, p.z};
        if (m_geometryKind == ZelvoDataSet::Voxel) {
            const double dz = 2 * m_halfZ;
            // The bottom height depends on the centre mode. With z = 10 and dz = 4, mode 0 gives
            // 10 to 14, mode 2 gives 6 to 10, and mode 1 or any other mode gives 8 to 12.
            heights[0] = m_cellCentre == 0 ? p.z : (m_cellCentre == 2 ? p.z - dz : p.z - m_halfZ);
            heights[1] = heights[0] + dz;
        }
        const int levels = m_geometryKind == ZelvoDataSet::Voxel ? 2 : 1;
        // The corners go round the cell in the order (-x,-y), (+x,-y), (+x,+y), (-x,+y). A voxel
        // writes them at the bottom height as nodes 0–3 and at the top as 4–7; a surface writes a
        // single level at the record's z.
        const double corners[4][2] = {{-m_halfX, -m_halfY}, {m_halfX, -m_halfY},
                                      {m_halfX, m_halfY},   {-m_halfX, m_halfY}};
        int k = 0;
        for (int level = 0; level < levels; ++level) {
            for (const auto &corner : corners) {
                m_model->addNode(first + k, p.x + corner[0], p.y + corner[1], heights[level]);
                nodes[k] = first + k;
                ++k;
            }
        }
    }
    *nextNode += nodesPerRecord(m_geometryKind);
    // The element number is the record's row number, independent of its node numbers.
    m_model->addElement(record.rowNumber, elementType(m_geometryKind), 1, nodes);
}
