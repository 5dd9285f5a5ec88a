#include "stlinterface.h"

#include "analysismodel.h"
#include "asciilines.h"
#include "asciinumber.h"
#include "elementlayer.h"
#include "swexception.h"

#include <QColor>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <vector>

namespace {

const int surfaceModelType = 6;
const qint64 binaryHeaderSize = 84;
const qint64 binaryFacetSize = 50;
const qint64 progressReports = 1000;

// Keywords and numbers are ASCII, and the second byte of a Shift-JIS character is never
// a line break or a blank, so lines and the keywords that begin them are found in the
// raw bytes without decoding the text.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

const char *skipBlanks(const char *p, const char *end)
{
    while (p < end && isBlank(*p))
        ++p;
    return p;
}

// The keyword in any letter case, followed by a blank or the line end.
bool startsWithKeyword(const char *p, const char *end, const char *keyword)
{
    const size_t length = std::strlen(keyword);
    if (size_t(end - p) < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if ((p[i] | 0x20) != keyword[i])
            return false;
    }
    return p + length == end || isBlank(p[length]);
}

const char *lineEnd(const char *p, const char *end)
{
    const char *found = AsciiLines::findNewline(p, end);
    return found ? found : end;
}

qint64 lineNumber(const char *begin, const char *p)
{
    return 1 + std::count(begin, p, '\n');
}

// The next blank-separated part as a finite number; false when there is none.
bool readCoordinate(const char *&p, const char *end, double &value)
{
    p = skipBlanks(p, end);
    if (p < end && *p == '+')
        ++p;
    const char *partEnd = p;
    while (partEnd < end && !isBlank(*partEnd))
        ++partEnd;
    if (AsciiNumber::readPlainReal(p, partEnd, &value)) {
        p = partEnd;
        return true;
    }
    const std::from_chars_result result = std::from_chars(p, end, value);
    if (result.ec != std::errc() || (result.ptr < end && !isBlank(*result.ptr))
        || !std::isfinite(value))
        return false;
    p = result.ptr;
    return true;
}

// Binary STL: an 80-byte header, a facet count and 50 bytes per facet.
bool isBinaryStl(const char *data, qint64 size)
{
    if (size < binaryHeaderSize)
        return false;
    quint32 count = 0;
    for (int i = 3; i >= 0; --i)
        count = (count << 8) | quint8(data[80 + i]);
    return size == binaryHeaderSize + binaryFacetSize * qint64(count);
}

// Calls report with the byte offset about a thousand times over a pass.
class PassProgress
{
public:
    PassProgress(const char *begin, qint64 size)
        : m_begin(begin), m_step(std::max<qint64>(size / progressReports, 1)), m_next(m_step)
    {
    }

    template<typename Report>
    void at(const char *p, Report report)
    {
        const qint64 done = p - m_begin;
        if (done < m_next)
            return;
        m_next = done + m_step;
        report(done);
    }

private:
    const char *m_begin;
    qint64 m_step;
    qint64 m_next;
};

template<typename T>
std::unique_ptr<T[]> allocate(size_t count)
{
    std::unique_ptr<T[]> buffer(new (std::nothrow) T[count]);
    if (!buffer)
        throw SwException(StlInterface::tr("The stl file is too large to be read."));
    return buffer;
}

} // namespace

StlInterface::StlInterface(MainWindow *owner)
    : SourceInterface(owner), m_layerName(QStringLiteral("Iso Surface"))
{
}

StlInterface::~StlInterface() = default;

int StlInterface::sourceType() const
{
    return 15;
}

// STL files are not read from project archives.
void StlInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *, bool)
{
}

void StlInterface::readFile(const QString &path)
{
    readFileWithSettings(path, surfaceModelType);
}

void StlInterface::readWithModel(AnalysisModel *model, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SwException(tr("Cannot open the stl file."));
    const qint64 size = file.size();
    // A mapped file is read where it lies, without a copy of its text.
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    std::unique_ptr<char[]> data;
    if (!mapped) {
        data = allocate<char>(size_t(std::max<qint64>(size, 1)));
        if (file.read(data.get(), size) != size)
            throw SwException(tr("Cannot open the stl file."));
    }
    const char *text = mapped ? reinterpret_cast<const char *>(mapped) : data.get();
    if (isBinaryStl(text, size))
        throw SwException(tr("Binary stl files cannot be read. Please save the data as ASCII stl."));

    m_size = size;
    m_text = text;
    m_fileName = QFileInfo(path).fileName();
    startProgress(tr("Reading the stl data..."), 2 * size);
    try {
        const unsigned int facetCount = countFacets();
        std::unique_ptr<double[]> points = allocate<double>(9 * size_t(facetCount));
        readVertices(points.get());
        // The text is no longer needed: the model's buffers take its place.
        m_text = nullptr;
        data.reset();
        // Closing the file would keep the mapping.
        if (mapped)
            file.unmap(mapped);
        fillModel(model, facetCount, points.get());
    } catch (const SwException &e) {
        m_text = nullptr;
        emit commandAborted(e.message());
        throw;
    }
    emit commandFinished(tr("Reading the stl data is finished."));
    qDebug("read stl data complete!");
}

// First pass: the facets, each checked to hold exactly three vertices. A text that stops
// before its endsolid line is cut short: a last facet without its endloop or endfacet
// line is left out, and the user is told once the model is open. Padding after the last
// line is no part of it, also where no line break comes first.
unsigned int StlInterface::countFacets()
{
    const char *begin = m_text;
    const char *end = AsciiLines::withoutEndPadding(begin, begin + m_size);
    PassProgress progress(begin, m_size);
    const char *facet = nullptr;
    qint64 facetCount = 0;
    int vertices = 0;
    bool facetClosed = false;
    bool solidClosed = false;
    const auto checkFacet = [&] {
        if (facet && vertices != 3)
            throw SwException(tr("The facet at line %1 of the stl file does not have three "
                                 "vertices.").arg(lineNumber(begin, facet)));
    };

    for (const char *line = begin; line < end;) {
        const char *next = lineEnd(line, end);
        const char *word = skipBlanks(line, next);
        if (startsWithKeyword(word, next, "facet")) {
            checkFacet();
            facet = line;
            vertices = 0;
            facetClosed = false;
            solidClosed = false;
            ++facetCount;
        } else if (startsWithKeyword(word, next, "vertex")) {
            if (!facet)
                throw SwException(tr("The vertex at line %1 of the stl file is not part of a "
                                     "facet.").arg(lineNumber(begin, line)));
            ++vertices;
        } else if (startsWithKeyword(word, next, "endloop")
                   || startsWithKeyword(word, next, "endfacet")) {
            facetClosed = true;
        } else if (startsWithKeyword(word, next, "solid")) {
            solidClosed = false;
        } else if (startsWithKeyword(word, next, "endsolid")) {
            solidClosed = true;
        }
        line = next < end ? next + 1 : end;
        progress.at(line, [this](qint64 done) { advanceProgress(done); });
    }
    m_facetBytes = end - begin;
    const bool cutShort = facetCount > 0 && !solidClosed;
    // A cut leaves a facet fewer vertices, never more.
    if (cutShort && !facetClosed && vertices <= 3) {
        m_facetBytes = facet - begin;
        --facetCount;
    } else {
        checkFacet();
    }
    if (facetCount == 0)
        throw SwException(tr("The stl file has no facets."));
    if (3 * facetCount > std::numeric_limits<int>::max())
        throw SwException(tr("The stl file is too large to be read."));
    if (cutShort) {
        noteEndedEarly(tr("The stl file %1 ends early: it stops at line %2, before its "
                          "endsolid line.")
                           .arg(m_fileName)
                           .arg(AsciiLines::lineCount(begin, begin + m_size)));
    }
    return unsigned(facetCount);
}

// Second pass: x, y and z of every vertex, in file order.
void StlInterface::readVertices(double *points)
{
    const char *begin = m_text;
    const char *end = begin + m_facetBytes;
    PassProgress progress(begin, m_size);
    double *point = points;
    for (const char *line = begin; line < end;) {
        const char *next = lineEnd(line, end);
        const char *word = skipBlanks(line, next);
        if (startsWithKeyword(word, next, "vertex")) {
            const char *p = word + 6;
            for (int axis = 0; axis < 3; ++axis) {
                if (!readCoordinate(p, next, point[axis]))
                    throw SwException(tr("The vertex at line %1 of the stl file does not have "
                                         "three coordinates.").arg(lineNumber(begin, line)));
            }
            point += 3;
        }
        line = next < end ? next + 1 : end;
        progress.at(line, [this](qint64 done) { advanceProgress(m_size + done); });
    }
}

void StlInterface::fillModel(AnalysisModel *model, unsigned int facetCount, const double *points)
{
    const int firstNode = int(model->nodeCount());
    const int firstElement = int(model->elementCount());
    model->setNodes(3 * facetCount, points, nullptr, true);

    std::unique_ptr<int[]> faces = allocate<int>(4 * size_t(facetCount));
    for (unsigned int k = 0; k < facetCount; ++k) {
        int *face = faces.get() + 4 * size_t(k);
        face[0] = firstNode + 3 * int(k);
        face[1] = face[0] + 1;
        face[2] = face[0] + 2;
        face[3] = -1;
    }
    model->setElements(facetCount, faces.get(), true);
    faces.reset();

    ElementLayer *layer = model->createElementLayer(1, m_layerName, nullptr);
    std::vector<int> elements(facetCount);
    std::iota(elements.begin(), elements.end(), firstElement);
    layer->setElements(ElementLayer::SurfaceSlot, elements.data(), facetCount);
    layer->setColor(QColor(QStringLiteral("#ff55ff")));
}
