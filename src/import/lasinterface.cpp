/*
 * Reads a LAS point cloud into a new model. readPoints checks the header with readHeader and steps
 * over the variable-length records. It then reads the point records in blocks and adds every
 * m_thinning-th record as a node. Each coordinate is the stored 32-bit integer times the header's
 * scale plus its offset, with x and y swapped when m_switchXY is set. Where the record format has
 * colours, they are gathered raw and then divided by 255 or 65535, chosen by the largest value
 * seen. A file holding fewer records than it declares still yields the points it holds, with a
 * note.
 */
#include "lasinterface.h"

#include "analysismodel.h"
#include "elementlayer.h"
#include "swexception.h"

#include <QDebug>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

const int PointCloudModelType = 1;
// Records are read in blocks of whole records, at least one, of about this size.
const qint64 BlockBytes = qint64(4) << 20;
// Every variable-length record starts with a 54-byte header, and the 16-bit field at byte 20 of
// that header gives the size of the data after it.
const int VariableRecordHeaderSize = 54;

// Where each format keeps its colour, and its least record length.
struct RecordLayout
{
    int colourOffset; // -1 without colour
    int length;
};

// Indexed by record format 0 to 10. readHeader refuses a record length below the entry's length,
// so the three 16-bit colour values at colourOffset stay inside the record; e.g. format 2 keeps
// colour in bytes 20 to 25 of at least 26.
const RecordLayout Layouts[11] = {{-1, 20}, {-1, 28}, {20, 26}, {28, 34}, {-1, 57}, {28, 63},
                                  {-1, 30}, {30, 36}, {30, 38}, {-1, 59}, {30, 67}};

// Bytes of the header fields read by version: up to the bounds, the waveform
// start, and the extended fields.
int headerSizeOf(int minor)
{
    // Minor 1 and 2 share one size, 3 adds 8 bytes, and 4 reaches 375, the size of the buffer
    // readHeader reads into.
    if (minor <= 2)
        return 227;
    if (minor == 3)
        return 235;
    return 375;
}

// Copies the bytes through memcpy, so odd offsets such as 105 need no alignment, and takes them in
// host byte order.
template<typename T>
T little(const char *p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

} // namespace

LasInterface::LasInterface(MainWindow *owner, bool registerModel)
    : PointCloudInterface(owner, registerModel)
{
}

LasInterface::~LasInterface() = default;

int LasInterface::sourceType() const
{
    return 13;
}

QString LasInterface::openFailureText() const
{
    return tr("Cannot open the LAS data.");
}

LasInterface::Header LasInterface::readHeader(QIODevice *device, qint64 size)
{
    // Zeroed so that fields beyond a short read hold zeros; 375 bytes cover the largest header,
    // that of version 1.4.
    char bytes[375] = {};
    const qint64 got = device->read(bytes, qint64(sizeof bytes));
    if (got < 4 || std::memcmp(bytes, "LASF", 4) != 0) {
        qDebug("Illegal LAS Data %s", QByteArray(bytes, int(qMax<qint64>(got, 0)))
                                          .left(4).toHex().constData());
        throw SwException(tr("Illegal Las data format."));
    }
    // The version sits in bytes 24 and 25, so a shorter read cannot carry one.
    if (got < 26)
        throw SwException(tr("Illegal Las data format."));
    Header header;
    header.versionMajor = quint8(bytes[24]);
    header.versionMinor = quint8(bytes[25]);
    // headerSizeOf relies on minor being 1 to 4, which this check guarantees.
    if (header.versionMajor != 1 || header.versionMinor < 1 || header.versionMinor > 4)
        throw SwException(tr("The version of this LAS file is not supported."));

    header.headerEnd = headerSizeOf(header.versionMinor);
    const int declaredSize = little<quint16>(bytes + 94);
    // The header must have been read up to headerEnd and must also declare at least that size;
    // e.g. a 1.2 file declaring 227 passes and one declaring 200 is refused.
    if (got < header.headerEnd || declaredSize < header.headerEnd)
        throw SwException(tr("Illegal Las data format."));
    header.offsetToData = little<quint32>(bytes + 96);
    header.variableRecords = little<quint32>(bytes + 100);
    header.recordFormat = quint8(bytes[104]);
    header.recordLength = little<quint16>(bytes + 105);
    // Version 1.4 keeps a 64-bit count at byte 247, and earlier versions keep a 32-bit count at
    // byte 107.
    header.pointCount = header.versionMinor == 4 ? little<quint64>(bytes + 247)
                                                 : little<quint32>(bytes + 107);
    for (int k = 0; k < 3; ++k) {
        header.scale[k] = little<double>(bytes + 131 + 8 * k);
        header.offset[k] = little<double>(bytes + 155 + 8 * k);
    }
    // A compressed file sets the top bits of the format: above 10 as well.
    if (header.recordFormat > 10)
        throw SwException(tr("The version of this LAS record format is not supported."));
    // The points must start after the header and within the file, and each record must be long
    // enough for its format; readPoints relies on both so that it reads inside each record.
    if (header.offsetToData < quint32(header.headerEnd) || qint64(header.offsetToData) > size
        || header.recordLength < Layouts[header.recordFormat].length)
        throw SwException(tr("Illegal Las data format."));
    return header;
}

// The records between the header and the points, stepped by their lengths;
// never past the points.
void LasInterface::stepVariableRecords(QIODevice *device, const Header &header)
{
    // The loop stops at a record whose header would reach into the point data, or on a failed seek
    // or short read, so a wrong record count cannot carry it past the points.
    qint64 position = header.headerEnd;
    for (quint32 k = 0; k < header.variableRecords; ++k) {
        if (position + VariableRecordHeaderSize > qint64(header.offsetToData))
            break;
        char recordHeader[VariableRecordHeaderSize];
        if (!device->seek(position) || device->read(recordHeader, VariableRecordHeaderSize)
                                           != VariableRecordHeaderSize)
            break;
        position += VariableRecordHeaderSize + little<quint16>(recordHeader + 20);
    }
    // This only logs the position reached; readPoints seeks to offsetToData itself, so nothing
    // here decides where the points start.
    qDebug("current pos = %lld, offsetToData = %u", qMin<qint64>(position, header.offsetToData),
           header.offsetToData);
}

void LasInterface::readPoints(QIODevice *device, const QString &path, const QString &projectPath)
{
    clearEndedEarly();
    const qint64 size = device->size();
    const Header header = readHeader(device, size);
    stepVariableRecords(device, header);

    // Only whole records count: a cut last record is dropped.
    const quint64 available = quint64(size - header.offsetToData) / quint64(header.recordLength);
    // Records 0, n, 2n and so on are kept, at most ceil(available / n) of them. E.g. with n = 3,
    // pointCount 10 and available 10, declared and ceil are both 4, giving records 0, 3, 6 and 9.
    // The cap one below the int maximum keeps the node ids, kept + 1, within int.
    const quint64 n = quint64(m_thinning);
    const quint64 declared = n == 1 ? header.pointCount : header.pointCount / n + 1;
    const quint64 expected = std::min({declared, (available + n - 1) / n,
                                       quint64(std::numeric_limits<int>::max() - 1)});

    m_model = new AnalysisModel(path, PointCloudModelType, projectPath);
    ElementLayer *layer = m_model->createElementLayer(1, QStringLiteral("LAS PointCloud"), nullptr);
    qDebug("thinnedPoints = %d", m_thinning);
    // At least one node is reserved even when no point is expected.
    m_model->reserveNodes(unsigned(qMax<quint64>(expected, 1)), true);
    startProgress(tr("Reading the las data..."), qint64(expected));
    // stepVariableRecords leaves the device wherever it stopped, so the points are read from the
    // declared offset.
    if (!device->seek(header.offsetToData))
        throw SwException(tr("Illegal Las data format."));

    const RecordLayout layout = Layouts[header.recordFormat];
    const int length = header.recordLength;
    // Progress advances about a hundred times in all; step is 1 for fewer than 200 points.
    const quint64 step = std::max<quint64>(expected / 100, 1);
    // About 4 MiB of whole records per block, at least one and no more than the file holds; e.g.
    // 34-byte records give 123361 per block.
    const quint64 recordsPerBlock =
        std::min(std::max<quint64>(quint64(BlockBytes / length), 1), available);
    std::vector<char> block(size_t(recordsPerBlock) * size_t(length));
    quint64 kept = 0;
    quint64 index = 0;
    quint16 largest = 0;
    const int x = m_switchXY ? 1 : 0;
    const int y = m_switchXY ? 0 : 1;
    // The loop stops when expected points are kept, at the last record, or on a short read, which
    // keeps the points read so far.
    while (kept < expected && index < available) {
        const quint64 records = std::min(recordsPerBlock, available - index);
        const qint64 wanted = qint64(records) * length;
        if (device->read(block.data(), wanted) != wanted)
            break;
        for (quint64 r = 0; r < records && kept < expected; ++r, ++index) {
            // index runs on across blocks, so thinning counts over all records and not within each
            // block.
            if (index % n != 0)
                continue;
            const char *record = block.data() + r * quint64(length);
            double point[3];
            for (int k = 0; k < 3; ++k)
                point[k] = little<qint32>(record + 4 * k) * header.scale[k] + header.offset[k];
            const unsigned int position = unsigned(kept);
            // Node ids run from 1 in the order kept, and a node's colour triple sits at its
            // position, three floats per node.
            m_model->addNode(int(position) + 1, point[x], point[y], point[2]);
            if (layout.colourOffset >= 0) {
                float *rgb = m_model->nodeColors() + 3 * size_t(position);
                for (int c = 0; c < 3; ++c) {
                    const quint16 value = little<quint16>(record + layout.colourOffset + 2 * c);
                    // The largest raw value over all channels and points decides the scale applied
                    // afterwards.
                    largest = std::max(largest, value);
                    rgb[c] = float(value);
                }
            }
            if (++kept % step == 0)
                advanceProgress(qint64(kept));
        }
    }

    // Eight-bit colours written into the sixteen-bit fields: the largest value decides.
    const float scale = largest <= 255 ? 255.0f : 65535.0f;
    if (largest <= 255)
        qDebug("Las Point cloud : Color range <= 255");
    float *colours = m_model->nodeColors();
    // Only the kept nodes' colours are divided; e.g. with largest above 255, a raw 32768 becomes
    // about 0.5, and with largest 200, a raw 200 becomes about 0.78.
    for (size_t i = 0; i < 3 * size_t(kept); ++i)
        colours[i] /= scale;
    // Progress is brought to its end even when fewer points were kept than expected.
    advanceProgress(qint64(expected));
    if (kept != expected)
        qDebug("Current count = %llu, visible count = %llu", expected, kept);
    if (kept == 0)
        refuseEmpty(tr("The LAS file holds no points."));
    // Only a shortfall of whole records against the declared count is noted; a short block read
    // inside the loop shows only in the debug log above.
    if (available < header.pointCount)
        noteEndedEarly(tr("The LAS file ends early: it declares %1 point records and holds %2.")
                           .arg(header.pointCount).arg(available));

    // The layer gets the kept count, not the number reserved.
    setAllPoints(layer, unsigned(kept));
    emit commandFinished(tr("Reading of the LAS data has been completed."));
}
