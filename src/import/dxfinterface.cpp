/*
 * Reads ASCII DXF drawings into an AnalysisModel, and writes layers or cross sections of models
 * back out as DXF text. Reading runs from readDxf through readSections into one reader per
 * section. In ENTITIES, each entity reader is entered at an entity's name pair and returns with
 * the next one already read. For each layer name it keeps a property number, the node numbers it
 * added, and an offset into them that polyface face records index from. After the sections, names
 * and table colours go onto the model's layers, and a drawing with no nodes is refused. Writing
 * builds the TABLES text, streams the entities to a temporary file as they take handles from a
 * shared counter, then joins header, tables, entities and objects so the header can carry the
 * final handle seed.
 */
#include "dxfinterface.h"

#include "analysismodel.h"
#include "dividingline.h"
#include "dxfoutput.h"
#include "dxfpairstream.h"
#include "elementlayer.h"
#include "mainwindow.h"
#include "modelinfofile.h"
#include "savefile.h"
#include "swexception.h"
#include "tempfolder.h"

#include <QDebug>

#include <cstring>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <QTextStream>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

// Model type given to every AnalysisModel this reader creates.
const int GenericModelType = 0;
// Size of each read, 1 MiB, when the file cannot be memory-mapped.
const qint64 ReadChunkSize = qint64(1) << 20;

using AciTable = std::array<QRgb, 256>;

// Colour of ACI indices 10 to 249, taken from their digits. The tens give the hue in 15-degree
// steps, starting at index 10. The units pick the brightness by pairs and the saturation by
// parity: full when even, half when odd. Example: index 11 gives hue 0, value 255 and saturation
// 0.5, so c = 127.5, m = 127.5 and x = 0, giving (255, 127, 127) after flooring.
QRgb hueColor(int index)
{
    static const double values[5] = {255.0, 204.0, 153.0, 127.0, 76.0};
    const double hue = 15.0 * (index / 10 - 1);
    const double value = values[(index % 10) / 2];
    const double saturation = index % 2 == 0 ? 1.0 : 0.5;
    const double c = value * saturation;
    const double m = value - c;
    const double x = c * (1.0 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1.0));
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    // The hue's 60-degree sector decides which channel takes c and which takes x. Index 249 gives
    // hue 15 × 23 = 345, so int(hue / 60) runs only from 0 to 5, and 5 falls to the default.
    switch (int(hue / 60.0)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    // m lifts every channel to the chosen brightness; flooring turns 127.5 into 127.
    return qRgb(int(std::floor(r + m)), int(std::floor(g + m)), int(std::floor(b + m)));
}

// Built once, on first use. Entries 0 to 9 come from the first list, 10 to 249 from hueColor, and
// 250 to 255 from the second list.
const AciTable &aciTable()
{
    static const AciTable table = [] {
        AciTable colours{};
        const QRgb basic[10] = {0x000000, 0xff0000, 0xffff00, 0x00ff00, 0x00ffff,
                                0x0000ff, 0xff00ff, 0xffffff, 0x808080, 0xc0c0c0};
        const QRgb greys[6] = {0x333333, 0x5b5b5b, 0x848484, 0xadadad, 0xd6d6d6, 0xffffff};
        for (int i = 0; i < 10; ++i)
            colours[size_t(i)] = qRgb(qRed(basic[i]), qGreen(basic[i]), qBlue(basic[i]));
        for (int i = 10; i <= 249; ++i)
            colours[size_t(i)] = hueColor(i);
        for (int i = 250; i <= 255; ++i)
            colours[size_t(i)] = qRgb(qRed(greys[i - 250]), qGreen(greys[i - 250]),
                                      qBlue(greys[i - 250]));
        return colours;
    }();
    return table;
}

double length(const Point3D &v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Cross product a × b; ocsAxes uses it for the second axis of a plane.
Point3D cross(const Point3D &a, const Point3D &b)
{
    return Point3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Also for any other file named ".dxf" that is no text.
[[noreturn]] void throwNotText()
{
    throw SwException(
        DxfInterface::tr("Binary DXF files cannot be read. Please save the drawing as ASCII DXF."));
}

} // namespace

DxfInterface::DxfInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner), m_registerModel(registerModel)
{
}

DxfInterface::~DxfInterface() = default;

// The whole file is parsed from one block of memory: the mapping when mapping works, otherwise a
// buffer filled by chunked reads.
void DxfInterface::readFile(const QString &path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw SwException(tr("Cannot open the DXF file."));
    const qint64 size = file.size();
    // A mapped file is read where it lies, without a copy of its text.
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    std::unique_ptr<char[]> data;
    qint64 filled = size;
    if (!mapped) {
        // At least one byte, so an empty file still gets a buffer. With nothrow, a failed
        // allocation gives the same error as a failed open rather than bad_alloc.
        data.reset(new (std::nothrow) char[size_t(qMax<qint64>(size, 1))]);
        if (!data)
            throw SwException(tr("Cannot open the DXF file."));
        filled = 0;
        // A read of 0 bytes before size ends the loop early. filled, not size, then bounds the
        // stream, so only bytes actually read are parsed.
        while (filled < size) {
            const qint64 got = file.read(data.get() + filled, qMin(ReadChunkSize, size - filled));
            if (got < 0)
                throw SwException(tr("Cannot open the DXF file."));
            if (got == 0)
                break;
            filled += got;
        }
    }

    // The stream reads straight from the mapping or the buffer, so both must outlive readDxf.
    DxfPairStream stream(mapped ? reinterpret_cast<const char *>(mapped) : data.get(), filled);
    // readDxf creates m_model, which every later step needs. If it throws, none of the steps below
    // run, and the buffer is freed by its unique_ptr.
    readDxf(path, stream, QString());
    // Closing the file keeps the mapping: the model is finalized and drawn without the text.
    if (mapped)
        file.unmap(mapped);
    file.close();
    // The text is released before the visualization and settings steps run.
    data.reset();

    // Visualization and settings are applied to the finished model before it is handed over.
    applyVisualizationFile(path);
    loadSettings(settingsPath(path));
    finishRead();
    reportEndedEarly();
}

// The whole entry is read into memory, up to MaxEntrySize bytes; a larger or unreadable entry is
// an error.
void DxfInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                   const QString &projectPath, const char *password,
                                   bool fromEmbeddedProject)
{
    QByteArray data;
    if (!readArchiveEntry(archive, password, &data, MaxEntrySize))
        throw SwException(tr("Cannot open the DXF file."));
    DxfPairStream stream(data.constData(), data.size());
    try {
        readDxf(entryName, stream, projectPath);
    } catch (const SwException &) {
        // In a project, a drawing with nothing to show costs only itself.
        if (!m_nothingToShow)
            throw;
        qDebug("DXF entry %s holds no entities that can be shown: skipped", qPrintable(entryName));
        // readDxf has already deleted m_model and set it to null, so returning here skips the
        // settings and the hand-over.
        return;
    }
    // The entry's text is dropped before the settings are loaded.
    data = QByteArray();

    m_model->setFromEmbeddedProject(fromEmbeddedProject);
    applyVisualizationEntry(archive, password);
    loadSettings(archive, settingsPath(entryName), password);
    finishRead();
    reportEndedEarly();
}

// The archive entries that go with this one are its visualization entries.
QStringList DxfInterface::archiveCompanions(const QString &entryName,
                                            const QStringList &entryNames) const
{
    return visualizationEntries(entryName, entryNames);
}

// The model is handed over only when this interface was built with registerModel; otherwise it
// stays in m_model.
void DxfInterface::finishRead()
{
    if (m_model && m_registerModel)
        handOverModel();
}

// Builds a fresh model from the stream. On any failure it deletes that model, leaves m_model null
// and emits commandAborted before rethrowing.
AnalysisModel *DxfInterface::readDxf(const QString &filePath, DxfPairStream &stream,
                                     const QString &projectPath)
{
    // A binary DXF is refused before the previous model is touched.
    if (stream.isBinaryDxf())
        throwNotText();
    // Reset before anything below can throw, so readFromArchive judges only this read.
    m_nothingToShow = false;
    clearEndedEarly();
    startProgress(tr("Reading the DXF file..."), stream.size());
    // Any model left from an earlier read is deleted here; m_model owns the one it points to.
    delete m_model;
    m_model = new AnalysisModel(filePath, GenericModelType, projectPath);
    m_model->setSectionExportEnabled(true);
    try {
        const bool endMarked = readSections(stream);
        nameLayers();
        // Entities of kinds the reader passes over leave nothing to show.
        m_nothingToShow = m_model->nodeCount() == 0;
        // A stream that yielded no nodes and holds binary bytes gets the binary-file message
        // rather than the empty-drawing one.
        if (m_nothingToShow && stream.isBinary())
            throwNotText();
        if (m_nothingToShow)
            throw SwException(tr("The DXF file holds no entities that can be shown."));
        // Without its end-of-file marker a whole drawing still ends with a section's end.
        if (!endMarked && !stream.endsAtSectionEnd()) {
            // Recorded, not thrown: the model read so far is kept, and reportEndedEarly tells of
            // it after the hand-over.
            noteEndedEarly(tr("The DXF file %1 ends early: it stops at line %2, without its "
                              "end-of-file marker.")
                               .arg(QFileInfo(filePath).fileName())
                               .arg(stream.lineCount()));
        }
    } catch (const SwException &) {
        delete m_model;
        m_model = nullptr;
        emit commandAborted(tr("Failed in reading the DXF file."));
        throw;
    } catch (const std::bad_alloc &) {
        delete m_model;
        m_model = nullptr;
        emit commandAborted(tr("Failed in reading the DXF file."));
        throw SwException(tr("Failed in reading the DXF file."));
    }
    emit commandFinished(tr("Reading of the DXF file has been completed."));
    qDebug("read model complete!");
    return m_model;
}

// Returns true only at an EOF pair, and false when the text ends first. Only code-0 pairs are
// looked at, so the pairs of BLOCKS and of sections with no reader here pass by one at a time.
bool DxfInterface::readSections(DxfPairStream &stream)
{
    while (stream.readPair()) {
        if (stream.code() != 0)
            continue;
        if (stream.isEndOfFile())
            return true;
        if (!stream.valueIs("SECTION"))
            continue;
        // The section name must be the very next pair, with code 2; otherwise the section's pairs
        // go through the outer loop.
        if (stream.readPair() && stream.code() == 2) {
            if (stream.valueIs("HEADER"))
                readHeaderSection(stream);
            else if (stream.valueIs("BLOCKS"))
                skipSection(stream);
            else if (stream.valueIs("TABLES"))
                readTablesSection(stream);
            else if (stream.valueIs("ENTITIES"))
                readEntitiesSection(stream);
        }
        advanceProgress(stream.position());
    }
    return false;
}

// Drawings of R2007 (AC1021) and later keep their texts in UTF-8 whatever the code page says.
void DxfInterface::readHeaderSection(DxfPairStream &stream)
{
    while (stream.readPair()) {
        if (stream.code() == 0 && stream.valueIs("ENDSEC"))
            return;
        if (stream.code() != 9 || !stream.valueIs("$ACADVER"))
            continue;
        if (!stream.readPair())
            return;
        // Six-byte version strings compare byte by byte, so "AC1024" sets UTF-8 and "AC1015" does
        // not. A value of another length leaves the setting as it was.
        if (stream.code() == 1 && stream.valueLength() == 6
            && std::memcmp(stream.valueBytes(), "AC1021", 6) >= 0)
            stream.setUtf8(true);
    }
}

// Consumes pairs up to and including the ENDSEC pair.
void DxfInterface::skipSection(DxfPairStream &stream)
{
    while (stream.readPair()) {
        if (stream.code() == 0 && stream.valueIs("ENDSEC"))
            return;
    }
}

// The skips return false when the text ended on the way.

bool DxfInterface::skipToNextEntity(DxfPairStream &stream)
{
    // Leaves the code-0 pair current, so the caller can read the next entity's name.
    while (stream.readPair()) {
        if (stream.code() == 0)
            return true;
    }
    return false;
}

// Leaves the SEQEND pair current; readPolyline's following skip moves past it.
bool DxfInterface::skipToSeqEnd(DxfPairStream &stream)
{
    while (stream.readPair()) {
        if (stream.code() == 0 && stream.valueIs("SEQEND"))
            return true;
    }
    return false;
}

// Only the LAYER table is read; the records of other tables are passed over by the code-0 filter.
// When readLayerTable returns false, ENDSEC was seen or the text ended, so the section is done.
void DxfInterface::readTablesSection(DxfPairStream &stream)
{
    while (stream.readPair()) {
        if (stream.code() != 0)
            continue;
        if (stream.valueIs("ENDSEC"))
            return;
        if (!stream.valueIs("TABLE") || !stream.readPair())
            continue;
        if (stream.code() == 2 && stream.valueIs("LAYER") && !readLayerTable(stream))
            return;
    }
}

// True when the table ended at ENDTAB. An ENDSEC also ends it, and the section with it,
// so that a table without ENDTAB does not swallow the entities.
bool DxfInterface::readLayerTable(DxfPairStream &stream)
{
    QString name;
    int colour = 0;
    bool inRecord = true;
    // Stores a record only if it has a name and a non-zero colour and lies inside a LAYER record.
    // The first LAYER pair stores nothing, because the name is still empty from the table header.
    const auto enter = [&]() {
        if (!name.isEmpty() && colour != 0 && inRecord)
            m_layerColors.insert(name, colour);
    };
    while (stream.readPair()) {
        switch (stream.code()) {
        case 0:
            // A LAYER pair starts a new record: the pending one is stored first, then name and
            // colour are cleared.
            if (stream.valueIs("LAYER")) {
                inRecord = true;
                enter();
                name.clear();
                colour = 0;
            } else if (stream.valueIs("TABLE")) {
                enter();
                name.clear();
                colour = 0;
                inRecord = false;
            } else if (stream.valueIs("ENDTAB") || stream.valueIs("ENDSEC")) {
                enter();
                return stream.valueIs("ENDTAB");
            }
            break;
        case 2:
            if (inRecord)
                name = stream.valueText();
            break;
        case 62:
            // The colour may be negative; nameLayers handles the sign.
            if (inRecord)
                colour = stream.valueToInt();
            break;
        default:
            break;
        }
    }
    return false;
}

void DxfInterface::readEntitiesSection(DxfPairStream &stream)
{
    // The first skip moves to the first entity's name. Each reader returns with the next name
    // current, so the loop tests it without reading; ENDSEC or a false return ends the section.
    bool more = skipToNextEntity(stream);
    while (more && !stream.valueIs("ENDSEC")) {
        if (stream.valueIs("POLYLINE"))
            more = readPolyline(stream);
        else if (stream.valueIs("LINE"))
            more = readLine(stream);
        else if (stream.valueIs("TEXT") || stream.valueIs("MTEXT"))
            more = readText(stream, stream.valueIs("MTEXT"));
        else if (stream.valueIs("3DFACE"))
            more = read3dFace(stream);
        else
            more = skipToNextEntity(stream);
        advanceProgress(stream.position());
    }
}

// Names each model layer that has a property number with its decoded DXF name, and colours it from
// the LAYER table when that table gave a non-zero colour.
void DxfInterface::nameLayers()
{
    for (auto it = m_layerPropertyNumbers.cbegin(); it != m_layerPropertyNumbers.cend(); ++it) {
        ElementLayer *layer = m_model->elementLayer(it.value());
        if (!layer)
            continue;
        layer->setName(decodeUnicodeEscapes(it.key()));
        const int colour = m_layerColors.value(it.key(), 0);
        if (colour == 0)
            continue;
        layer->setDxfColorNumber(colour);
        // A negative number is a layer switched off; it keeps its colour.
        const qint64 index = qAbs(qint64(colour));
        // qint64 keeps the absolute value of INT_MIN from overflowing. For example, -3 becomes 3,
        // while 300 becomes 0, which aciColor turns into black.
        layer->setColor(aciColor(index > 255 ? 0 : int(index)));
    }
}

// Numbers are given as 1, 2, 3 in order of first use. Names match exactly, so "A" and "a" get
// different numbers.
int DxfInterface::layerPropertyNumber(const QString &layerName)
{
    const auto found = m_layerPropertyNumbers.constFind(layerName);
    if (found != m_layerPropertyNumbers.cend())
        return found.value();
    const int number = m_layerPropertyNumbers.size() + 1;
    m_layerPropertyNumbers.insert(layerName, number);
    return number;
}

// Creates an empty node list the first time a layer name is seen.
QVector<int> &DxfInterface::layerNodeMap(const QString &layerName)
{
    return m_layerNodeMaps[layerName];
}

// The offset is how many nodes the layer had at this point. The next polyface mesh on the layer
// counts its face indices from it.
void DxfInterface::storeNodeOffset(const QString &layerName)
{
    m_layerNodeOffsets.insert(layerName, m_layerNodeMaps.value(layerName).size());
}

// Caches the bytes and text of the last layer value. Consecutive entities on one layer then skip
// the text conversion, and only a different value is converted.
QString DxfInterface::layerName(const DxfPairStream &stream)
{
    if (!stream.valueEquals(m_layerBytes.constData(), m_layerBytes.size())) {
        m_layerBytes = QByteArray(stream.valueBytes(), stream.valueLength());
        m_layerName = stream.valueText();
    }
    return m_layerName;
}

// Node numbers follow on from nodeCount() + 1, so the model's numbering has no gaps. Each number
// is also appended to the layer's node list.
int DxfInterface::addNode(QVector<int> &nodeMap, const Point3D &point)
{
    const int number = int(m_model->nodeCount()) + 1;
    m_model->addNode(number, point.x, point.y, point.z);
    nodeMap.append(number);
    return number;
}

void DxfInterface::addElement(int typeCode, int propertyNumber, const int *nodeNumbers)
{
    m_model->addElement(int(m_model->elementCount()) + 1, typeCode, propertyNumber, nodeNumbers);
}

// Lines between the nodes numbered first + 1 .. the last node, closed back to first + 1.
void DxfInterface::addChain(unsigned int first, bool closed, int propertyNumber)
{
    const unsigned int last = m_model->nodeCount();
    if (last == first)
        return;
    for (unsigned int n = first + 1; n < last; ++n) {
        const int nodes[2] = {int(n), int(n + 1)};
        addElement(102, propertyNumber, nodes);
    }
    if (closed) {
        const int nodes[2] = {int(last), int(first + 1)};
        addElement(102, propertyNumber, nodes);
    }
}

// Each corner becomes a fresh node, shared with no other element. nodes holds four, so cornerCount
// must not exceed four. The offset is stored after the nodes are added.
void DxfInterface::addCornerElement(const QString &layer, int typeCode, int propertyNumber,
                                    const double (*corners)[3], int cornerCount)
{
    QVector<int> &nodeMap = layerNodeMap(layer);
    int nodes[4];
    for (int i = 0; i < cornerCount; ++i)
        nodes[i] = addNode(nodeMap, Point3D(corners[i][0], corners[i][1], corners[i][2]));
    addElement(typeCode, propertyNumber, nodes);
    storeNodeOffset(layer);
}

// Debug log of an entity's layer, with the offset stored for that layer so far (0 if none).
void DxfInterface::logLayerRead(const char *entity, const QString &layer,
                                int propertyNumber) const
{
    qDebug("Read %s Layer : Prop No = %d, Offset = %d", entity, propertyNumber,
           m_layerNodeOffsets.value(layer, 0));
}

// Entity readers are entered after the entity's name pair. They return true with the next
// entity's name pair read, false when the text ended. An entity is complete only at that
// next pair: one cut off by the end of the text adds nothing.
bool DxfInterface::readLine(DxfPairStream &stream)
{
    QString layer;
    while (stream.readPair()) {
        switch (stream.code()) {
        case 0:
            return true;
        case 8:
            layer = layerName(stream);
            break;
        // A code 10 before any subclass marker means the old form without markers. Its value,
        // already consumed, is passed on as the start x.
        case 10:
            return readOldLine(stream, layer, stream.valueToDouble());
        case 100:
            if (stream.valueIs("AcDbLine")) {
                // readLineBody may stop at code 31 with pairs of the entity still unread. In that
                // case the stream is skipped to the next entity.
                if (!readLineBody(stream, layer))
                    return false;
                return stream.code() == 0 || skipToNextEntity(stream);
            }
            // Any other subclass marker skips the whole entity; AcDbEntity lets reading go on.
            if (!stream.valueIs("AcDbEntity"))
                return skipToNextEntity(stream);
            break;
        default:
            break;
        }
    }
    return false;
}

// Complete at code 31. Without it the line ends at the next entity, and is kept when its end
// point was given (a line written without z). Returns false when the text ended first.
bool DxfInterface::readLineBody(DxfPairStream &stream, const QString &layer)
{
    // The property number is taken first, even when no element follows.
    const int propertyNumber = layerPropertyNumber(layer);
    double ends[2][3] = {};
    bool hasEnd = false;
    while (stream.readPair()) {
        const int code = stream.code();
        if (code == 10 || code == 20 || code == 30) {
            // Integer division maps codes to axes: code / 10 − 1 sends 10, 20 and 30 to x, y and
            // z, and 11, 21 and 31 to the same slots. For example, 21 / 10 − 1 = 1.
            ends[0][code / 10 - 1] = stream.valueToDouble();
        } else if (code == 11 || code == 21 || code == 31) {
            ends[1][code / 10 - 1] = stream.valueToDouble();
            hasEnd = true;
        }
        if (code != 31 && code != 0)
            continue;
        // A line with no end point adds nothing, but still ends normally.
        if (!hasEnd)
            return true;
        addCornerElement(layer, 102, propertyNumber, ends, 2);
        return true;
    }
    return false;
}

bool DxfInterface::readOldLine(DxfPairStream &stream, const QString &layer, double startX)
{
    // x is known from the caller. The other coordinates stay 0 unless their codes come.
    double ends[2][3] = {{startX, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    while (stream.readPair()) {
        const int code = stream.code();
        if (code == 10 || code == 20 || code == 30) {
            ends[0][code / 10 - 1] = stream.valueToDouble();
        } else if (code == 11 || code == 21 || code == 31) {
            ends[1][code / 10 - 1] = stream.valueToDouble();
        } else if (code == 0) {
            // The element is added only once the next entity begins; a line with no layer adds
            // nothing.
            if (layer.isEmpty())
                return true;
            const int propertyNumber = layerPropertyNumber(layer);
            logLayerRead("Line(old)", layer, propertyNumber);
            addCornerElement(layer, 102, propertyNumber, ends, 2);
            return true;
        }
    }
    return false;
}

// Reads the polyline header until a subclass marker chooses the kind, or until the first code-0
// pair shows the old form without markers.
bool DxfInterface::readPolyline(DxfPairStream &stream)
{
    QString layer;
    while (stream.readPair()) {
        const int code = stream.code();
        if (code == 8) {
            layer = layerName(stream);
        } else if (code == 100) {
            if (stream.valueIs("AcDbEntity"))
                continue;
            if (stream.valueIs("AcDbPolyFaceMesh"))
                readPolyFaceMesh(stream, layer);
            else if (stream.valueIs("AcDb3dPolyline"))
                read3dPolyline(stream, layer);
            else if (stream.valueIs("AcDb2dPolyline"))
                read2dPolyline(stream, layer);
            else
                skipToSeqEnd(stream);
            // The kind readers stop at SEQEND or earlier; this skip moves to the next entity's
            // name.
            return skipToNextEntity(stream);
        } else if (code == 0) {
            // The header ends at the first entity after it: a polyline without vertices
            // leaves that entity to the caller.
            if (stream.valueIs("VERTEX"))
                readOldPolyline(stream, layer);
            else if (!stream.valueIs("SEQEND"))
                return true;
            return skipToNextEntity(stream);
        }
    }
    return false;
}

void DxfInterface::read2dPolyline(DxfPairStream &stream, const QString &layer)
{
    readChainPolyline(stream, layer, true);
}

void DxfInterface::read3dPolyline(DxfPairStream &stream, const QString &layer)
{
    readChainPolyline(stream, layer, false);
}

// 2-D polylines: vertices in object coordinates of the extrusion; 3-D: world coordinates.
void DxfInterface::readChainPolyline(DxfPairStream &stream, const QString &layer,
                                     bool objectCoordinates)
{
    // Each vertex becomes a node on the layer. The lines are added at the end, even when SEQEND
    // never came.
    const int propertyNumber = layerPropertyNumber(layer);
    QVector<int> &nodeMap = layerNodeMap(layer);
    logLayerRead(objectCoordinates ? "2dPolyline" : "3dPolyline", layer, propertyNumber);
    const unsigned int first = m_model->nodeCount();
    bool closed = false;
    OcsMatrix axes;
    double extrusionX = 0.0;
    double extrusionY = 0.0;
    const auto isVertexMarker = [&stream, objectCoordinates]() {
        return stream.code() == 100
            && (stream.valueIs("AcDbVertex")
                || (objectCoordinates ? stream.valueIs("AcDb2dVertex")
                                      : stream.valueIs("AcDb3dPolylineVertex")));
    };

    // pending means a nested reader has already read the pair that starts the next record. The
    // loop must look at that pair rather than read past it.
    bool pending = false;
    while (pending || stream.readPair()) {
        pending = false;
        const int code = stream.code();
        // Bit 1 of code 70 marks a closed polyline. Vertex flags come after vertex markers, are
        // read inside readVertexBody, and never reach this test.
        if (code == 70) {
            if (stream.valueToInt() & 1)
                closed = true;
        } else if (objectCoordinates && code == 210) {
            extrusionX = stream.valueToDouble();
        } else if (objectCoordinates && code == 220) {
            extrusionY = stream.valueToDouble();
        } else if (objectCoordinates && code == 230) {
            // The axes are built when the z component arrives, using the x and y read before it.
            axes = ocsAxes(extrusionX, extrusionY, stream.valueToDouble());
        } else if (code == 0 && stream.valueIs("VERTEX")) {
            // Pairs of the vertex that come before its marker, such as the layer or AcDbEntity,
            // are passed over.
            bool found = false;
            while (stream.readPair()) {
                if (stream.code() == 0 || isVertexMarker()) {
                    found = true;
                    break;
                }
            }
            if (!found)
                break;
            // A vertex with no marker adds no node; its following code-0 pair is handled in the
            // next round.
            if (stream.code() == 0)
                pending = true;
            else if (objectCoordinates)
                pending = readOcsVertex(stream, nodeMap, axes);
            else
                pending = readVertex(stream, nodeMap);
            if (!pending)
                break;
            advanceProgress(stream.position());
        } else if (code == 0 && stream.valueIs("SEQEND")) {
            storeNodeOffset(layer);
            break;
        }
    }
    addChain(first, closed, propertyNumber);
}

// The offset is read once, before this mesh adds vertices. Face index i therefore means position
// offset + i in the layer's node list.
void DxfInterface::readPolyFaceMesh(DxfPairStream &stream, const QString &layer)
{
    const int propertyNumber = layerPropertyNumber(layer);
    QVector<int> &nodeMap = layerNodeMap(layer);
    const int offset = m_layerNodeOffsets.value(layer, 0);
    logLayerRead("PolyFaceMesh", layer, propertyNumber);

    bool pending = false;
    while (pending || stream.readPair()) {
        pending = false;
        if (stream.code() != 0)
            continue;
        if (stream.valueIs("SEQEND")) {
            storeNodeOffset(layer);
            return;
        }
        if (!stream.valueIs("VERTEX"))
            continue;
        advanceProgress(stream.position());
        // Within a VERTEX, the first AcDbVertex or AcDbFaceRecord marker decides what the record
        // is.
        while (stream.readPair()) {
            if (stream.code() == 0) {
                pending = true;
                break;
            }
            if (stream.code() != 100)
                continue;
            if (stream.valueIs("AcDbVertex")) {
                pending = readVertex(stream, nodeMap);
                if (!pending)
                    return;
                break;
            }
            if (stream.valueIs("AcDbFaceRecord")) {
                const RecordEnd end = readFaceRecord(stream, propertyNumber, nodeMap, offset);
                if (end == RecordEnd::EndOfText)
                    return;
                // When a face is Stopped, pending stays false. The outer loop's code-0 filter then
                // passes over the rest of that face record, so only that face is lost.
                pending = end == RecordEnd::NextEntity;
                break;
            }
        }
        if (!pending && stream.atEnd())
            return;
    }
}

// Face indices count from 1 within the mesh; a negative one marks an invisible edge and
// names the same vertex, and 0 names none.
DxfInterface::RecordEnd DxfInterface::readFaceRecord(DxfPairStream &stream, int propertyNumber,
                                                     const QVector<int> &nodeMap, int offset)
{
    // Corner slots follow codes 71 to 74. A slot whose index is missing or 0 stays 0.
    int corners[4] = {0, 0, 0, 0};
    while (stream.readPair()) {
        const int code = stream.code();
        if (code >= 71 && code <= 74) {
            const int index = stream.valueToInt();
            if (index == 0)
                continue;
            // Example: offset 5 and index -3 give key 8, which is nodeMap.at(7). qint64 keeps qAbs
            // of INT_MIN from overflowing.
            const qint64 key = qAbs(qint64(index)) + offset;
            if (key > nodeMap.size()) {
                qDebug("Illegal Node No : Group Prop No = %d, Element No = %d, "
                       "Layer Node No = %lld",
                       propertyNumber, int(m_model->elementCount()) + 1, key);
                return RecordEnd::Stopped;
            }
            corners[code - 71] = nodeMap.at(int(key - 1));
        } else if (code == 0) {
            int nodes[4];
            int count = 0;
            // Zero corners are dropped, and the rest are packed to the front of nodes.
            for (int node : corners) {
                if (node != 0)
                    nodes[count++] = node;
            }
            // A quad whose last two corners are the same becomes a triangle. For example, nodes 4,
            // 7, 9, 9 give type 203 with 4, 7, 9.
            if (count == 4 && corners[2] == corners[3])
                count = 3;
            // With fewer than three corners no element is made, but the record still counts as
            // complete.
            if (count >= 3)
                addElement(200 + count, propertyNumber, nodes);
            return RecordEnd::NextEntity;
        }
    }
    return RecordEnd::EndOfText;
}

// A node appears at each code 30, using the most recent 10 and 20 values. The chain stays open.
void DxfInterface::readOldPolyline(DxfPairStream &stream, const QString &layer)
{
    const int propertyNumber = layerPropertyNumber(layer);
    QVector<int> &nodeMap = layerNodeMap(layer);
    logLayerRead("2dPolyline(old)", layer, propertyNumber);
    const unsigned int first = m_model->nodeCount();
    double x = 0.0;
    double y = 0.0;
    while (stream.readPair()) {
        const int code = stream.code();
        if (code == 10) {
            x = stream.valueToDouble();
        } else if (code == 20) {
            y = stream.valueToDouble();
        } else if (code == 30) {
            addNode(nodeMap, Point3D(x, y, stream.valueToDouble()));
        } else if (code == 0 && stream.valueIs("SEQEND")) {
            storeNodeOffset(layer);
            break;
        } else if (code == 0) {
            advanceProgress(stream.position());
        }
    }
    addChain(first, false, propertyNumber);
}

bool DxfInterface::readVertex(DxfPairStream &stream, QVector<int> &nodeMap)
{
    return readVertexBody(stream, nodeMap, nullptr);
}

bool DxfInterface::readOcsVertex(DxfPairStream &stream, QVector<int> &nodeMap,
                                 const OcsMatrix &axes)
{
    return readVertexBody(stream, nodeMap, &axes);
}

// A node only when exactly the three codes 10, 20 and 30 came among the codes 10 to 30.
bool DxfInterface::readVertexBody(DxfPairStream &stream, QVector<int> &nodeMap,
                                  const OcsMatrix *axes)
{
    double coordinates[3] = {0.0, 0.0, 0.0};
    int counted = 0;
    while (stream.readPair()) {
        const int code = stream.code();
        if (code >= 10 && code <= 30) {
            // Every code from 10 to 30 counts and lands in a slot by integer division. For
            // example, code 15 overwrites x.
            coordinates[code / 10 - 1] = stream.valueToDouble();
            ++counted;
        } else if (code == 0) {
            if (counted == 3) {
                const Point3D point =
                    axes ? axes->map(coordinates[0], coordinates[1], coordinates[2])
                         : Point3D(coordinates[0], coordinates[1], coordinates[2]);
                addNode(nodeMap, point);
            }
            return true;
        }
    }
    return false;
}

// Corners come from codes 10–13, 20–23 and 30–33. The element is added when the next entity
// begins; a face with no layer adds nothing.
bool DxfInterface::read3dFace(DxfPairStream &stream)
{
    double corners[4][3] = {};
    QString layer;
    while (stream.readPair()) {
        const int code = stream.code();
        if (code == 8) {
            layer = layerName(stream);
        } else if (code >= 10 && code <= 33 && code % 10 <= 3) {
            corners[code % 10][code / 10 - 1] = stream.valueToDouble();
        } else if (code == 0) {
            if (layer.isEmpty())
                return true;
            // Always four new nodes and type 204; corners that were never given stay at the
            // origin.
            addCornerElement(layer, 204, layerPropertyNumber(layer), corners, 4);
            return true;
        }
    }
    return false;
}

// TEXT and MTEXT: the code-1 value at the insertion point, its "\U+" escapes decoded.
// A value in the font form "\f<font>;<text>;..." keeps <text>; without a ';' it is kept
// whole. MTEXT writes a backslash, braces and a caret that are text as "\\", "\{", "\}"
// and "^ ".
bool DxfInterface::readText(DxfPairStream &stream, bool mtext)
{
    QString layer;
    QString text;
    double position[3] = {0.0, 0.0, 0.0};
    double extrusionX = 0.0;
    double extrusionY = 0.0;
    OcsMatrix axes;
    bool transformed = false;
    while (stream.readPair()) {
        switch (stream.code()) {
        case 1:
            text = decodeUnicodeEscapes(stream.valueText());
            // Example: "\fMS;Hello;x" becomes "Hello". The font part is stripped before MTEXT
            // escapes are decoded.
            if (text.startsWith(QLatin1String("\\f")) && text.contains(QLatin1Char(';')))
                text = text.mid(2).section(QLatin1Char(';'), 1, 1);
            if (mtext)
                text = decodeMTextEscapes(text);
            break;
        case 8:
            layer = layerName(stream);
            break;
        case 10:
        case 20:
        case 30:
            position[stream.code() / 10 - 1] = stream.valueToDouble();
            break;
        case 210:
            extrusionX = stream.valueToDouble();
            break;
        case 220:
            extrusionY = stream.valueToDouble();
            break;
        case 230:
            // Object coordinates apply only once code 230 has been seen; before that the position
            // is used as given.
            axes = ocsAxes(extrusionX, extrusionY, stream.valueToDouble());
            transformed = true;
            break;
        case 0: {
            if (layer.isEmpty() || text.isEmpty())
                return true;
            const Point3D point = transformed
                ? axes.map(position[0], position[1], position[2])
                : Point3D(position[0], position[1], position[2]);
            const int propertyNumber = layerPropertyNumber(layer);
            // The text becomes one new node on its layer, and a text item on the layer's property
            // that names this node.
            const int node = addNode(layerNodeMap(layer), point);
            storeNodeOffset(layer);
            m_model->addText(propertyNumber, node, text);
            return true;
        }
        default:
            break;
        }
    }
    return false;
}

// Builds the plane axes for a normal. When the normal lies close to the z axis (both |x| and |y|
// below 1/64), the x axis is world Y × N = (z, 0, −x); otherwise it is world Z × N = (−y, x, 0).
// The y axis is N × x-axis. Example: (0, 0, 1) gives the world axes, and (0, 0, −1) gives x = (−1,
// 0, 0) and y = (0, 1, 0).
OcsMatrix DxfInterface::ocsAxes(double x, double y, double z)
{
    const double limit = 1.0 / 64.0;
    const Point3D normal(x, y, z);
    Point3D ax = std::fabs(x) < limit && std::fabs(y) < limit ? Point3D(z, 0.0, -x)
                                                               : Point3D(-y, x, 0.0);
    const double axLength = length(ax);
    // A zero or unbounded direction has no plane: the world axes stand.
    if (!(axLength > 0.0) || !std::isfinite(axLength))
        return OcsMatrix();
    ax.set(ax.x / axLength, ax.y / axLength, ax.z / axLength);
    Point3D ay = cross(normal, ax);
    const double ayLength = length(ay);
    if (!(ayLength > 0.0) || !std::isfinite(ayLength))
        return OcsMatrix();
    ay.set(ay.x / ayLength, ay.y / ayLength, ay.z / ayLength);
    // The normal goes in as given, without being scaled to unit length.
    return OcsMatrix(ax, ay, normal);
}

// Index 0 and anything outside 1 to 255 give black.
QColor DxfInterface::aciColor(int index)
{
    if (index < 1 || index > 255)
        return QColor(0, 0, 0);
    return QColor(aciTable()[size_t(index)]);
}

// Looks for an exact RGB match first. Otherwise it takes the smallest sum of channel differences,
// with ties going to the lower index; 765 is the largest possible sum. The result is always
// between 1 and 255.
int DxfInterface::aciColorIndex(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    const int red = rgb.red();
    const int green = rgb.green();
    const int blue = rgb.blue();
    const AciTable &table = aciTable();
    for (int i = 1; i <= 255; ++i) {
        const QRgb entry = table[size_t(i)];
        if (qRed(entry) == red && qGreen(entry) == green && qBlue(entry) == blue)
            return i;
    }
    int best = 1;
    int bestSum = 765;
    for (int i = 1; i <= 255; ++i) {
        const QRgb entry = table[size_t(i)];
        const int sum = qAbs(qRed(entry) - red) + qAbs(qGreen(entry) - green)
            + qAbs(qBlue(entry) - blue);
        if (sum < bestSum) {
            bestSum = sum;
            best = i;
        }
    }
    return best;
}

// "\U+" matches in either case and is followed by four hex digits. For example, "A\U+0042" becomes
// "AB".
QString DxfInterface::decodeUnicodeEscapes(const QString &text)
{
    const QLatin1String escape("\\U+");
    if (!text.contains(escape, Qt::CaseInsensitive))
        return text;
    QString result;
    result.reserve(text.size());
    int position = 0;
    while (position < text.size()) {
        if (text.midRef(position, 3).compare(escape, Qt::CaseInsensitive) == 0) {
            const QString digits = QLatin1String("0x") + text.mid(position + 3, 4);
            bool ok = false;
            const ushort code = digits.toUShort(&ok, 16);
            // Digits that do not parse give a U+0000 character. Seven characters are consumed
            // either way, even when fewer than four digits follow.
            result.append(QChar(ok ? code : ushort(0)));
            position += 7;
        } else {
            result.append(text.at(position));
            ++position;
        }
    }
    return result;
}

// Example: "a^ b\{c\P" becomes "a^b{c\P"; only backslash, braces and the caret escape are
// unescaped.
QString DxfInterface::decodeMTextEscapes(const QString &text)
{
    if (!text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('^')))
        return text;
    static const QString escaped = QStringLiteral("\\{}");
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('^') && next == QLatin1Char(' ')) {
            result += c;
            ++i;
        } else if (c == QLatin1Char('\\') && !next.isNull()) {
            // The character after a backslash goes with it, so "\\P" is a backslash and P.
            if (!escaped.contains(next))
                result += c;
            result += next;
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// The handle counter of a new file: above every handle of the templates.
const int FirstHandle = 4491;
// The model-space block record owns every entity.
const int ModelSpaceOwner = 0x1f;
// The entities file is read back in pieces of 1 MiB.
const qint64 CopyChunkSize = qint64(1) << 20;

// Copies a template's lines, each ended by "\n"; a missing template adds nothing.
void appendTemplate(QTextStream &out, const QString &resource)
{
    // Lines are rewritten with "\n", so any line-end style in the template is normalized and the
    // last line always gets one.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString line;
    while (in.readLineInto(&line))
        out << line << '\n';
}

// One pass into a buffer sized up front: an append per line costs more than the
// copy on files of a million vertices.
QByteArray withCrLf(const QByteArray &text)
{
    // The size is exact, one extra byte per newline. Example: "a\nb\n" (4 bytes, 2 newlines)
    // becomes the 6 bytes "a\r\nb\r\n".
    QByteArray result(text.size() + text.count('\n'), Qt::Uninitialized);
    char *out = result.data();
    for (const char c : text) {
        if (c == '\n')
            *out++ = '\r';
        *out++ = c;
    }
    return result;
}

// ASCII text with CR LF line ends into out, sized for the worst case; false, with
// nothing written, at the first byte outside ASCII or backslash, which may need escapes.
bool asciiWithCrLf(const char *text, qint64 size, std::vector<char> &out, qint64 *written)
{
    // Twice the size covers the case where every byte is a newline; written gives the length
    // actually used.
    out.resize(size_t(2 * size));
    char *to = out.data();
    for (const char *at = text, *end = text + size; at < end; ++at) {
        const char c = *at;
        if (uchar(c) >= 0x80 || c == '\\')
            return false;
        if (c == '\n')
            *to++ = '\r';
        *to++ = c;
    }
    *written = qint64(to - out.data());
    return true;
}

// The entities wait as UTF-8; almost all of it is ASCII, which CP932 shares, so only
// pieces with other characters are encoded. Pieces end at line ends, never inside a
// character; each is read, checked and converted in place, without copies.
bool copyAsCp932(QIODevice &from, QIODevice &to)
{
    // The temporary file has just been written and sits at its end, so it is rewound first.
    if (!from.seek(0))
        return false;
    QByteArray buffer;
    std::vector<char> converted;
    qint64 pending = 0;
    for (;;) {
        // The buffer grows so that the leftover from the last piece plus a new chunk always fits.
        if (buffer.size() < pending + CopyChunkSize)
            buffer.resize(int(pending + CopyChunkSize));
        const qint64 got = from.read(buffer.data() + pending, CopyChunkSize);
        const bool atEnd = from.atEnd();
        // Zero bytes read before the end counts as a failed read.
        if (got < 0 || (got == 0 && !atEnd))
            return false;
        const qint64 filled = pending + got;
        qint64 cut = filled;
        // Cut back to just after the last '\n', so no UTF-8 character is split; a newline byte
        // never occurs inside one. Example: with nothing pending, 1048576 bytes read and the last
        // '\n' at 1048000, cut is 1048001 and 575 bytes wait.
        if (!atEnd) {
            while (cut > 0 && buffer.at(int(cut - 1)) != '\n')
                --cut;
        }
        qint64 size = 0;
        // The fast path copies pure ASCII. Any other piece goes through QString and
        // DxfOutput::encode as a whole.
        if (asciiWithCrLf(buffer.constData(), cut, converted, &size)) {
            if (to.write(converted.data(), size) != size)
                return false;
        } else if (to.write(withCrLf(DxfOutput::encode(
                       QString::fromUtf8(buffer.constData(), int(cut))))) < 0) {
            return false;
        }
        // A piece with no newline at all writes nothing; it stays pending and grows until a
        // newline or the end arrives.
        pending = filled - cut;
        std::memmove(buffer.data(), buffer.constData() + cut, size_t(pending));
        if (atEnd)
            return true;
    }
}

// The visible layers of one model, in ascending property-number order; numbers with no layer are
// skipped.
QList<ElementLayer *> visibleLayers(const AnalysisModel &model)
{
    QList<ElementLayer *> layers;
    for (int number : model.elementLayers()) {
        ElementLayer *layer = model.elementLayer(number);
        if (layer && layer->isVisible())
            layers << layer;
    }
    std::sort(layers.begin(), layers.end(), [](ElementLayer *a, ElementLayer *b) {
        return a->propertyNumber() < b->propertyNumber();
    });
    return layers;
}

// With several models, the model's file name prefixes each layer name, so equal layer names from
// different models stay apart.
QString sectionLayerName(const QList<AnalysisModel *> &models, const AnalysisModel &model,
                         const ElementLayer &layer)
{
    if (models.size() > 1)
        return model.fileName() + QLatin1Char('-') + layer.getName();
    return layer.getName();
}

// Section files of a divided, turned model are placed where the model stands.
bool isInPlace(const AnalysisModel &model)
{
    return model.isDivided() && model.isRotated();
}

QPointF sectionOffset(const AnalysisModel &model)
{
    return isInPlace(model) ? model.modelOffset() : QPointF();
}

// models must not be empty; the first box also takes part in the union.
BoundingBox unitedBox(const QList<AnalysisModel *> &models)
{
    BoundingBox box = models.first()->boundingBox();
    for (const AnalysisModel *model : models)
        box = box.united(model->boundingBox());
    return box;
}

} // namespace

// Returns the TABLES text: the begin template, a VPORT table with one *Active record centred on
// the view, a LAYER table, then the end template. *handle rises once for each unique layer record.
QString DxfInterface::tablesText(const QString &viewCentreX, double viewCentreY,
                                 double viewHeight, const QList<LayerRecordEntry> &records,
                                 int *handle) const
{
    using DxfOutput::count;
    using DxfOutput::fixed;
    using DxfOutput::writePair;
    QString text;
    QTextStream out(&text);
    appendTemplate(out, QStringLiteral(":/Resources/section_tables_begin.txt"));

    writePair(out, "  0", QStringLiteral("TABLE"));
    writePair(out, "  2", QStringLiteral("VPORT"));
    writePair(out, "  5", QStringLiteral("8"));
    writePair(out, "330", QStringLiteral("0"));
    writePair(out, "100", QStringLiteral("AcDbSymbolTable"));
    writePair(out, " 70", count(1));
    writePair(out, "  0", QStringLiteral("VPORT"));
    writePair(out, "  5", QStringLiteral("29"));
    writePair(out, "330", QStringLiteral("8"));
    writePair(out, "100", QStringLiteral("AcDbSymbolTableRecord"));
    writePair(out, "100", QStringLiteral("AcDbViewportTableRecord"));
    writePair(out, "  2", QStringLiteral("*Active"));
    writePair(out, " 70", count(0));
    writePair(out, " 10", QStringLiteral("0.0"));
    writePair(out, " 20", QStringLiteral("0.0"));
    writePair(out, " 11", QStringLiteral("1.0"));
    writePair(out, " 21", QStringLiteral("1.0"));
    // The centre x arrives already formatted, so each caller chooses its decimals.
    writePair(out, " 12", viewCentreX);
    writePair(out, " 22", fixed(viewCentreY));
    writePair(out, " 40", fixed(viewHeight));
    writePair(out, " 41", fixed(1.7977));
    writePair(out, "  0", QStringLiteral("ENDTAB"));

    // CAD programs refuse a second record of one name, compared ignoring case.
    QSet<QString> written{QStringLiteral("0")};
    // "0" is seeded because layer 0 is always written. A record whose colour is 0 gets 7. Example:
    // "Sand" followed by "SAND" keeps only "Sand".
    QList<LayerRecordEntry> unique;
    for (const LayerRecordEntry &record : records) {
        const QString name = DxfOutput::layerName(record.name);
        if (written.contains(name.toCaseFolded()))
            continue;
        written.insert(name.toCaseFolded());
        unique.append({name, record.colour == 0 ? 7 : record.colour});
    }

    const auto writeLayer = [&](const QString &handleText, const QString &name, int colour) {
        writePair(out, "  0", QStringLiteral("LAYER"));
        writePair(out, "  5", handleText);
        writePair(out, "330", QStringLiteral("2"));
        writePair(out, "100", QStringLiteral("AcDbSymbolTableRecord"));
        writePair(out, "100", QStringLiteral("AcDbLayerTableRecord"));
        writePair(out, "  2", name);
        writePair(out, " 70", count(0));
        writePair(out, " 62", count(colour));
        writePair(out, "  6", QStringLiteral("Continuous"));
        writePair(out, "370", count(-3));
        writePair(out, "390", QStringLiteral("F"));
    };
    writePair(out, "  0", QStringLiteral("TABLE"));
    writePair(out, "  2", QStringLiteral("LAYER"));
    writePair(out, "  5", QStringLiteral("2"));
    writePair(out, "330", QStringLiteral("0"));
    writePair(out, "100", QStringLiteral("AcDbSymbolTable"));
    writePair(out, " 70", count(unique.size()));
    // Layer 0 always has handle "10" and colour 7, ahead of the records from the list.
    writeLayer(QStringLiteral("10"), QStringLiteral("0"), 7);
    for (const LayerRecordEntry &record : unique)
        writeLayer(DxfOutput::hex(++*handle), record.name, record.colour);
    writePair(out, "  0", QStringLiteral("ENDTAB"));

    appendTemplate(out, QStringLiteral(":/Resources/section_tables_end.txt"));
    out.flush();
    return text;
}

// layers must not be empty; the view and the offset come from the first layer's model. The view
// height is 1.05 times the larger of width and depth: for width 200 and depth 100 it is 210.
QString DxfInterface::layerTablesText(const QList<ElementLayer *> &layers, int *handle)
{
    const AnalysisModel *model = layers.first()->model();
    BoundingBox box = model->boundingBox();
    const QPointF offset = model->modelOffset();
    box.translate(offset.x(), offset.y(), 0.0);
    const double width = box.xmax - box.xmin;
    const double depth = box.ymax - box.ymin;

    QList<LayerRecordEntry> records;
    for (const ElementLayer *layer : layers) {
        for (int j = 0; j < layer->dxfLayerCount(); ++j)
            records.append({layer->dxfLayerName(j), aciColorIndex(layer->color(j))});
    }
    return tablesText(DxfOutput::fixed((box.xmin + box.xmax) / 2.0), (box.ymin + box.ymax) / 2.0,
                      1.05 * (depth > width ? depth : width), records, handle);
}

// Across the section, x is the distance along the dividing line and y is z. Only visible models
// and layers give records, followed by one shared MidpointVerticalLine layer.
QString DxfInterface::sectionTablesText(const QList<AnalysisModel *> &models, int *handle)
{
    const AnalysisModel &first = *models.first();
    const QPointF offset = sectionOffset(first);
    const double length = first.dividingLine() ? first.dividingLine()->totalLength() : 0.0;
    const BoundingBox box = unitedBox(models);
    const double height = box.zmax - box.zmin;

    QList<LayerRecordEntry> records;
    for (const AnalysisModel *model : models) {
        if (!model->isVisible())
            continue;
        for (const ElementLayer *layer : visibleLayers(*model))
            records.append({sectionLayerName(models, *model, *layer), layer->dxfColorNumber()});
    }
    records.append({QStringLiteral("MidpointVerticalLine"), 7});

    // In place, z runs along x, mirrored about the model's offset x, and y keeps the plan y plus
    // its offset.
    if (isInPlace(first))
        return tablesText(DxfOutput::fixed(offset.x() - (box.zmin + box.zmax) / 2.0, 8),
                          (box.ymin + box.ymax) / 2.0 + offset.y(), 1.05 * height, records,
                          handle);
    // Example: length 300 and z from −20 to 10 give the centre (150, −5) and a view height of 315.
    return tablesText(DxfOutput::fixed(length / 2.0, 8), (box.zmin + box.zmax) / 2.0,
                      1.05 * (height > length ? height : length), records, handle);
}

// Each layer writes its own entities, each taking handles from *handle, under owner.
void DxfInterface::writeLayerEntities(QTextStream &out, const QList<ElementLayer *> &layers,
                                      int *handle, int owner)
{
    DxfOutput::writePair(out, "  0", QStringLiteral("SECTION"));
    DxfOutput::writePair(out, "  2", QStringLiteral("ENTITIES"));
    for (ElementLayer *layer : layers)
        layer->outputDxf(out, handle, owner);
    DxfOutput::writePair(out, "  0", QStringLiteral("ENDSEC"));
}

void DxfInterface::writeSectionEntities(QTextStream &out, const QList<AnalysisModel *> &models,
                                        int *handle, int owner)
{
    DxfOutput::writePair(out, "  0", QStringLiteral("SECTION"));
    DxfOutput::writePair(out, "  2", QStringLiteral("ENTITIES"));
    const bool inPlace = isInPlace(*models.first());
    const QPointF offset = sectionOffset(*models.first());
    for (const AnalysisModel *model : models) {
        const DividingLine *line = model->dividingLine();
        // Hidden models and models without a dividing line add nothing.
        if (!model->isVisible() || !line)
            continue;
        for (ElementLayer *layer : visibleLayers(*model)) {
            line->outputDxf(layer, sectionLayerName(models, *model, *layer), out, handle, owner,
                            inPlace, offset.x(), offset.y());
        }
        // Each model's midpoint vertical lines go onto the one shared layer named in the tables.
        line->outputDxfVerticalLines(out, QStringLiteral("MidpointVerticalLine"), handle, owner);
    }
    DxfOutput::writePair(out, "  0", QStringLiteral("ENDSEC"));
}

// Builds the same ENTITIES text in memory, for callers that want a string.
QString DxfInterface::layerEntitiesText(const QList<ElementLayer *> &layers, int *handle,
                                        int owner)
{
    QString text;
    QTextStream out(&text);
    writeLayerEntities(out, layers, handle, owner);
    out.flush();
    return text;
}

QString DxfInterface::sectionEntitiesText(const QList<AnalysisModel *> &models, int *handle,
                                          int owner)
{
    QString text;
    QTextStream out(&text);
    writeSectionEntities(out, models, handle, owner);
    out.flush();
    return text;
}

void DxfInterface::throwWriteFailure() const
{
    throw SwException(tr("Failed in writing the DXF file."));
}

// The entities of a large model would not fit in memory as text: they wait in our
// private temporary folder until the file is put together, the handle seed known.
void DxfInterface::writeDxfFile(const QString &path, const QStringList &extents,
                                const QString &tables, const int *handle,
                                const std::function<void(QTextStream &)> &writeEntities)
{
    const QString folder = TempFolder::ensure();
    if (folder.isEmpty())
        throwWriteFailure();
    QTemporaryFile entities(folder + QStringLiteral("/dxf-XXXXXX"));
    if (!entities.open())
        throwWriteFailure();
    QTextStream entityStream(&entities);
    entityStream.setCodec("UTF-8");
    // Writing the entities advances the caller's handle through this lambda. The header below
    // reads *handle afterwards, so this order is needed for the seed to lie above every handle
    // used.
    writeEntities(entityStream);
    entityStream.flush();
    // The stream status catches failed writes to the temporary file, such as a full disk.
    if (entityStream.status() != QTextStream::Ok)
        throwWriteFailure();

    using DxfOutput::writePair;
    QString head;
    QTextStream out(&head);
    writePair(out, "  0", QStringLiteral("SECTION"));
    writePair(out, "  2", QStringLiteral("HEADER"));
    writePair(out, "  9", QStringLiteral("$ACADVER"));
    writePair(out, "  1", QStringLiteral("AC1015"));
    writePair(out, "  9", QStringLiteral("$DWGCODEPAGE"));
    writePair(out, "  3", QStringLiteral("ANSI_932"));
    writePair(out, "  9", QStringLiteral("$MEASUREMENT"));
    writePair(out, " 70", QStringLiteral("      1"));
    const char *codes[3] = {" 10", " 20", " 30"};
    writePair(out, "  9", QStringLiteral("$EXTMIN"));
    for (int i = 0; i < 3; ++i)
        writePair(out, codes[i], extents.value(i));
    writePair(out, "  9", QStringLiteral("$EXTMAX"));
    for (int i = 0; i < 3; ++i)
        writePair(out, codes[i], extents.value(3 + i));
    writePair(out, "  9", QStringLiteral("$HANDSEED"));
    // The handle seed is one above the last handle given out.
    writePair(out, "  5", DxfOutput::hex(*handle + 1));
    writePair(out, "  0", QStringLiteral("ENDSEC"));
    out << tables;
    out.flush();

    QString tail;
    QTextStream objects(&tail);
    appendTemplate(objects, QStringLiteral(":/Resources/section_objects.txt"));
    writePair(objects, "  0", QStringLiteral("EOF"));
    objects.flush();

    // Header, entities and tail are written in order, all with CR LF line ends. The first failure
    // stops the write, and SaveFile::write reports false.
    const bool written = SaveFile::write(path, [&](QIODevice &file) {
        return file.write(withCrLf(DxfOutput::encode(head))) >= 0
            && copyAsCp932(entities, file)
            && file.write(withCrLf(DxfOutput::encode(tail))) >= 0;
    });
    if (!written)
        throwWriteFailure();
}

// With no layers nothing is written. The tables are built before the entities, so layer records
// take their handles first.
void DxfInterface::writeLayerDxf(const QString &path, const QList<ElementLayer *> &layers)
{
    if (layers.isEmpty())
        return;
    int handle = FirstHandle;
    const QString tables = layerTablesText(layers, &handle);

    BoundingBox box = layers.first()->boundingBox();
    for (const ElementLayer *layer : layers)
        box = box.united(layer->boundingBox());
    const QPointF offset = layers.first()->model()->modelOffset();
    // The extents are shifted by the model offset, as the layer tables' view is.
    box.translate(offset.x(), offset.y(), 0.0);
    using DxfOutput::fixed;
    const QStringList extents = {fixed(box.xmin), fixed(box.ymin), fixed(box.zmin),
                                 fixed(box.xmax), fixed(box.ymax), fixed(box.zmax)};
    writeDxfFile(path, extents, tables, &handle, [&](QTextStream &out) {
        writeLayerEntities(out, layers, &handle, ModelSpaceOwner);
    });
}

// Nothing is written when there are no models or the first has no dividing line. The first model
// decides whether the section is drawn in place.
void DxfInterface::writeCrossSectionDxf(const QString &path, const QList<AnalysisModel *> &models)
{
    if (models.isEmpty() || !models.first()->dividingLine())
        return;
    int handle = FirstHandle;
    const QString tables = sectionTablesText(models, &handle);

    const AnalysisModel &first = *models.first();
    const QPointF offset = sectionOffset(first);
    const BoundingBox box = unitedBox(models);
    using DxfOutput::fixed;
    const QString zero = QStringLiteral("0.0");
    // In place, x runs from offset.x − zmax to offset.x − zmin, y is shifted by the offset, and z
    // takes the x range. Otherwise x spans the line length, y spans z, and z is 0.
    const QStringList extents =
        isInPlace(first)
            ? QStringList{fixed(offset.x() - box.zmax), fixed(box.ymin + offset.y()),
                          fixed(box.xmin), fixed(offset.x() - box.zmin),
                          fixed(box.ymax + offset.y()), fixed(box.xmax)}
            : QStringList{zero, fixed(box.zmin), zero,
                          fixed(first.dividingLine()->totalLength()), fixed(box.zmax), zero};
    writeDxfFile(path, extents, tables, &handle, [&](QTextStream &out) {
        writeSectionEntities(out, models, &handle, ModelSpaceOwner);
    });
}
