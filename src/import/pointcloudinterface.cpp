/*
 * Reads comma-separated point text from a file or an archive entry into a new AnalysisModel whose
 * single element layer shows every node as a point. Both entry points first look up the settings
 * beside the data, which through takeOptions either set the column order and thinning or record
 * the current options in fresh settings. readWithSettings then runs readPoints and, if it
 * succeeds, finishRead attaches those settings and hands the model over when registering. A failed
 * read deletes the model and rethrows, except that an archive entry holding no points is only
 * logged.
 */
#include "pointcloudinterface.h"

#include "analysismodel.h"
#include "datapath.h"
#include "elementlayer.h"
#include "modelinfofile.h"
#include "podbuffer.h"
#include "swexception.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <quazip/quazip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace {

const int PointCloudModelType = 1;
// 8 MiB (8 << 20 = 8,388,608 bytes), the size of each LineReader buffer.
const qint64 BlockSize = qint64(8) << 20;

// Lines of a device read in blocks; a line longer than a block is passed over
// whole, so an endless line costs no more than one block.
class LineReader
{
public:
    explicit LineReader(QIODevice *device)
        : m_device(device), m_buffer(size_t(BlockSize))
    {
    }

    // The next line without its line break; false at the end.
    bool next(const char *&begin, const char *&end)
    {
        // The begin and end handed out point into m_buffer and hold only until the next call,
        // because refill moves the unread bytes to the front.
        for (;;) {
            const char *start = m_buffer.data() + m_pos;
            const char *stop = m_buffer.data() + m_filled;
            // The '\n' is searched for only in the unread bytes [m_pos, m_filled).
            if (const void *found = m_pos < m_filled ? std::memchr(start, '\n', size_t(stop - start)) : nullptr) {
                const char *lineEnd = static_cast<const char *>(found);
                m_pos = size_t(lineEnd - m_buffer.data()) + 1;
                // While skipping, this '\n' closes the over-long line, so its tail is dropped and
                // the search goes on after it.
                if (m_skipping) {
                    m_skipping = false;
                    continue;
                }
                return finish(start, lineEnd, begin, end);
            }
            // At the end of the device, a last line without '\n' is still returned, unless it is
            // the tail of a skipped line or nothing is left.
            if (m_atEnd) {
                if (m_pos == m_filled || m_skipping)
                    return false;
                m_pos = m_filled;
                return finish(start, stop, begin, end);
            }
            refill();
        }
    }

    // The device position runs ahead of the line being parsed by up to one block, so progress
    // taken from it can lead slightly.
    qint64 position() const { return m_device->pos(); }

private:
    static bool finish(const char *start, const char *stop, const char *&begin, const char *&end)
    {
        // One trailing '\r' is cut, so CRLF lines parse like LF lines.
        if (stop > start && stop[-1] == '\r')
            --stop;
        begin = start;
        end = stop;
        return true;
    }

    void refill()
    {
        // The bytes of a line begun but not yet ended. If they fill the whole block, the line is
        // dropped and skipping continues past its '\n'. A 20 MiB line is therefore discarded over
        // three refills and costs no more memory than the block.
        const size_t kept = m_filled - m_pos;
        if (kept == m_buffer.size()) {
            // A line as long as the block: dropped up to its end.
            m_skipping = true;
            m_pos = m_filled = 0;
        } else {
            std::memmove(m_buffer.data(), m_buffer.data() + m_pos, kept);
            m_filled = kept;
            m_pos = 0;
        }
        const qint64 got = m_device->read(m_buffer.data() + m_filled, qint64(m_buffer.size() - m_filled));
        if (got <= 0)
            m_atEnd = true;
        else
            m_filled += size_t(got);
    }

    QIODevice *m_device;
    std::vector<char> m_buffer;
    size_t m_pos = 0;
    size_t m_filled = 0;
    bool m_atEnd = false;
    bool m_skipping = false;
};

bool isBlank(char c)
{
    // '\n' is absent because lines are already split on it.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

void trim(const char *&begin, const char *&end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
}

// As the text conversions read numbers: blanks around them allowed, anything
// else gives 0.
template<typename T>
T number(const char *begin, const char *end)
{
    trim(begin, end);
    // from_chars takes no leading '+', so one is passed over, but not in front of '-', where "+-5"
    // would otherwise read as -5.
    if (end - begin > 1 && *begin == '+' && begin[1] != '-')
        ++begin;
    T value = 0;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    // A number followed by other text, such as "1.5x", gives 0, as do empty fields and integers
    // out of range.
    if (result.ec != std::errc() || result.ptr != end)
        return 0;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan"; they give 0 here.
        if (!std::isfinite(value))
            return 0;
    }
    return value;
}

// The first six comma-separated fields; false with fewer.
bool splitFields(const char *begin, const char *end, const char *fields[7])
{
    // fields[k] is where field k starts, so field k ends one byte before fields[k + 1].
    fields[0] = begin;
    int found = 1;
    for (const char *p = begin; p < end && found < 7; ++p) {
        if (*p == ',')
            fields[found++] = p + 1;
    }
    // Six fields need five commas. With exactly six, the end of the sixth field is taken as
    // fields[6] - 1, which is end. With seven or more, the sixth field ends at the sixth comma and
    // the rest is ignored: "1,2,3,4,5,6,7" gives "6" as the blue field.
    if (found < 6)
        return false;
    if (found == 6)
        fields[6] = end + 1;
    return true;
}

} // namespace

PointCloudInterface::PointCloudInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner), m_registerModel(registerModel)
{
}

PointCloudInterface::~PointCloudInterface() = default;

int PointCloudInterface::sourceType() const
{
    return 3;
}

void PointCloudInterface::setSwitchXY(bool switchXY)
{
    m_switchXY = switchXY;
}

void PointCloudInterface::setThinning(int n)
{
    // Values below 1 become 1, so 0 and -3 both keep every line.
    m_thinning = qMax(n, 1);
}

bool PointCloudInterface::needsFormatSelection(const QString &path) const
{
    const QFileInfo wanted(settingsPath(path));
    // The settings path is resolved through DataPath, and an empty result means no settings exist.
    return DataPath::resolve(wanted.absolutePath(), wanted.fileName()).isEmpty();
}

QString PointCloudInterface::openFailureText() const
{
    return tr("Cannot open the pointcloud data.");
}

void PointCloudInterface::readFile(const QString &path)
{
    // The options are taken before the read, because settings found beside the data override the
    // switchXY and thinning that were set.
    std::unique_ptr<ModelInfoFile> settings = optionsFromFile(path);
    QFile file(path);
    // A directory is refused before any read is tried.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw SwException(openFailureText());
    readWithSettings(&file, path, QString(), std::move(settings), false);
}

void PointCloudInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                          const QString &projectPath, const char *password,
                                          bool fromEmbeddedProject)
{
    QByteArray bytes;
    // The whole entry, up to MaxEntrySize (1 GiB), is read into memory before parsing.
    if (!readArchiveEntry(archive, password, &bytes, MaxEntrySize))
        throw SwException(openFailureText());
    std::unique_ptr<ModelInfoFile> settings = optionsFromArchive(archive, entryName, password);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        readWithSettings(&buffer, entryName, projectPath, std::move(settings), fromEmbeddedProject);
    } catch (const SwException &) {
        // In a project, an entry without points (a note beside the data) costs only itself.
        if (!m_nothingToShow)
            throw;
        qDebug("Point cloud entry %s holds no points: skipped", qPrintable(entryName));
    }
}

void PointCloudInterface::readWithSettings(QIODevice *device, const QString &path,
                                           const QString &projectPath,
                                           std::unique_ptr<ModelInfoFile> settings,
                                           bool fromEmbeddedProject)
{
    // On any exception the model is deleted and nulled, so no half-read model is left behind.
    try {
        readPoints(device, path, projectPath);
    } catch (...) {
        delete m_model;
        m_model = nullptr;
        throw;
    }
    // The embedded-project flag is set before finishRead, which attaches the settings and may hand
    // the model over.
    m_model->setFromEmbeddedProject(fromEmbeddedProject);
    finishRead(std::move(settings));
}

std::unique_ptr<ModelInfoFile> PointCloudInterface::optionsFromFile(const QString &path)
{
    const QFileInfo wanted(settingsPath(path));
    const QString found = DataPath::resolve(wanted.absolutePath(), wanted.fileName());
    std::unique_ptr<ModelInfoFile> settings;
    // A directory with the settings' name is ignored. A settings file that fails to load is
    // reported and then treated as absent, so takeOptions records the current options instead.
    if (!found.isEmpty() && QFileInfo(found).isFile()) {
        settings = std::make_unique<ModelInfoFile>();
        try {
            settings->load(found);
        } catch (const SwException &e) {
            showError(e.message());
            settings.reset();
        }
    }
    return takeOptions(std::move(settings));
}

std::unique_ptr<ModelInfoFile> PointCloudInterface::optionsFromArchive(QuaZip *archive,
                                                                       const QString &entryName,
                                                                       const char *password)
{
    std::unique_ptr<ModelInfoFile> settings;
    QByteArray bytes;
    if (archive->setCurrentFile(settingsPath(entryName))
        && readArchiveEntry(archive, password, &bytes, MaxSettingsFileSize) && !bytes.isEmpty()) {
        settings = std::make_unique<ModelInfoFile>();
        try {
            settings->load(bytes);
        } catch (const SwException &e) {
            showError(e.message());
            settings.reset();
        }
    }
    // The data entry is made current again, whatever the settings lookup left selected.
    archive->setCurrentFile(entryName);
    return takeOptions(std::move(settings));
}

std::unique_ptr<ModelInfoFile> PointCloudInterface::takeOptions(
    std::unique_ptr<ModelInfoFile> settings)
{
    if (settings) {
        // Only "1" switches the columns. The thinning goes through setThinning, so a missing or
        // non-numeric value (toInt gives 0) becomes 1.
        m_switchXY = settings->pointCloudValue(QStringLiteral("SwitchXY"), 0).toInt() == 1;
        setThinning(settings->pointCloudValue(QStringLiteral("PointCloudThinning"), 1).toInt());
        return settings;
    }
    // Without settings, the options in use are written into new settings, for example thinning 5
    // as "PointCloudThinning" = "5", so they stay with the model.
    settings = std::make_unique<ModelInfoFile>();
    settings->setPointCloudValue(QStringLiteral("SwitchXY"),
                                 m_switchXY ? QStringLiteral("1") : QStringLiteral("0"));
    settings->setPointCloudValue(QStringLiteral("PointCloudThinning"), QString::number(m_thinning));
    return settings;
}

void PointCloudInterface::finishRead(std::unique_ptr<ModelInfoFile> settings)
{
    // The settings are attached before the model is handed over.
    attachSettings(m_model, std::move(settings));
    if (m_registerModel)
        handOverModel();
    reportEndedEarly();
}

void PointCloudInterface::refuseEmpty(const QString &message)
{
    // The flag lets readFromArchive tell this case from other failures. commandAborted is emitted
    // before the throw.
    m_nothingToShow = true;
    emit commandAborted(message);
    throw SwException(message);
}

// Lines are counted towards the thinning before they are split, so a skipped
// line costs only the search for its end; a kept line with fewer than six
// fields gives its place to the next one.
void PointCloudInterface::readPoints(QIODevice *device, const QString &path,
                                     const QString &projectPath)
{
    const qint64 size = device->size();
    startProgress(tr("Reading the pointcloud data..."), size);
    // Any earlier model is discarded before a new read starts.
    delete m_model;
    m_model = new AnalysisModel(path, PointCloudModelType, projectPath);
    ElementLayer *layer = m_model->createElementLayer(1, QStringLiteral("PointCloud"), nullptr);
    qDebug("thinnedPoints = %d", m_thinning);
    m_model->reserveNodes(AnalysisModel::FirstBufferSize, true);

    // Progress moves in about 100 steps. With size 50 or 0, the step is clamped to 1.
    const qint64 step = qMax<qint64>(size / 100, 1);
    qint64 threshold = step;
    LineReader lines(device);
    const char *begin = nullptr;
    const char *end = nullptr;
    qint64 counted = 0;
    // With switchXY the first field becomes y and the second x.
    const int x = m_switchXY ? 1 : 0;
    const int y = m_switchXY ? 0 : 1;
    while (lines.next(begin, end)) {
        // Empty lines count neither towards the thinning nor as points, but a line of blanks is
        // counted and then fails splitFields.
        if (begin == end)
            continue;
        // With thinning 3, counted runs 0,1,2,3,…, so the 1st, 4th, 7th, … non-empty lines are
        // kept.
        if (counted % m_thinning != 0) {
            ++counted;
            continue;
        }
        const char *fields[7];
        if (!splitFields(begin, end, fields))
            continue;
        // Field k runs from its start to the byte before the next field's start, which is its
        // comma or the line end.
        const auto field = [&fields](int k) {
            return std::make_pair(fields[k], fields[k + 1] - 1);
        };
        const auto real = [&field](int k) { return number<double>(field(k).first, field(k).second); };
        const auto channel = [&field](int k) {
            // Color fields are integers scaled by 1/255: 255 gives 1.0 and 128 about 0.502.
            return float(number<int>(field(k).first, field(k).second)) / 255.0f;
        };
        const unsigned int position = m_model->nodeCount();
        // Node numbers are int(position) + 1, so reading stops before that number would pass the
        // int range.
        if (position == std::numeric_limits<int>::max())
            break;
        m_model->addNode(int(position) + 1, real(x), real(y), real(2));
        // Each node has three color floats at 3 × position, written after addNode has added the
        // node. Node numbers start at 1, color slots at 0.
        float *rgb = m_model->nodeColors() + 3 * size_t(position);
        rgb[0] = channel(3);
        rgb[1] = channel(4);
        rgb[2] = channel(5);
        ++counted;
        // Progress is reported when the device position passes the threshold, and the next
        // threshold is set one step further on.
        if (lines.position() >= threshold) {
            advanceProgress(lines.position());
            threshold = lines.position() + step;
        }
    }
    // Closes the progress at the full size, however the loop ended.
    advanceProgress(size);
    // refuseEmpty throws, so the code after it runs only when points were read.
    if (m_model->nodeCount() == 0)
        refuseEmpty(tr("The point cloud file holds no points. Each line must hold x, y, z, "
                       "red, green and blue, separated by commas."));

    setAllPoints(layer, m_model->nodeCount());
    emit commandFinished(tr("Reading of the pointcloud data has been completed."));
}

// The indices go into a large block: fresh heap pages cost more than the count here.
void PointCloudInterface::setAllPoints(ElementLayer *layer, unsigned int count)
{
    PodBuffer<int> indices;
    // At least one slot is allocated, so count 0 still gives a valid buffer.
    indices.allocate(std::max(count, 1u));
    // Fills 0 … count-1: count 3 gives 0, 1, 2, the node indices of the layer's points.
    std::iota(indices.get(), indices.get() + count, 0);
    layer->setElements(ElementLayer::PointSlot, indices.get(), count);
}
