/*
 * Reads a text grid of x, y, z points into an analysis model as a triangulated surface.
 * readWithModel maps the file, or reads it whole, and passes the bytes to readTable, which runs
 * parseTable and gives its points and faces to CsvSurfaceInterface::buildSurface, emitting an
 * abort or finish signal around it. parseTable makes two passes: the first sizes the grid from the
 * bounds and the first nonzero steps, then checks it against the point count; the second stores
 * the points and notes where each grid place went. Failures travel as SwException up to readFile,
 * which shows them.
 */
#include "txtsurfaceinterface.h"

#include "analysismodel.h"
#include "asciinumber.h"
#include "csvsurfaceinterface.h"
#include "swexception.h"
#include "csvlines.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

const int surfaceModelType = 6;
// A z exactly equal to this marks a hole: the point is not stored, its place stays 0, and no cell
// touching it gets triangles.
const double missingHeight = -9999.0;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The first three fields of the line: fields cut at the separator, empty ones dropped.
bool pointFields(const CsvField &line, bool comma, double xyz[3])
{
    CsvField fields[3];
    int count = 0;
    const char *p = line.begin;
    while (p < line.end && count < 3) {
        const char *start = p;
        if (comma) {
            while (p < line.end && *p != ',')
                ++p;
        } else {
            while (p < line.end && !isBlank(*p))
                ++p;
        }
        if (p > start)
            fields[count++] = {start, p};
        if (p < line.end)
            ++p;
    }
    // Empty fields are dropped, so "1,,2,3" or "1  2\t3" both give three fields; a line with fewer
    // is no point and callers skip it, and fields past the third are ignored.
    if (count < 3)
        return false;
    for (int k = 0; k < 3; ++k)
        xyz[k] = AsciiNumber::toReal(fields[k].begin, fields[k].end);
    return true;
}

// Halves away from zero.
double nearest(double value)
{
    return std::round(value);
}

} // namespace

TxtSurfaceInterface::TxtSurfaceInterface(MainWindow *owner, bool commaSeparated, bool registerModel)
    : SourceInterface(owner)
    , m_commaSeparated(commaSeparated)
    , m_registerModel(registerModel)
{
}

TxtSurfaceInterface::~TxtSurfaceInterface() = default;

int TxtSurfaceInterface::sourceType() const
{
    return 12;
}

// This format is not read from project archives.
void TxtSurfaceInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                          bool)
{
}

// The reader shows its own failures and keeps no model then.
void TxtSurfaceInterface::readFile(const QString &path)
{
    try {
        buildModel(path, surfaceModelType);
    } catch (const SwException &e) {
        showError(e.message());
        return;
    }
    // A failed read has already returned, so only a fully built model is handed over.
    if (m_registerModel)
        handOverModel();
}

void TxtSurfaceInterface::readWithModel(AnalysisModel *model, const QString &path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw SwException(tr("Cannot open the surface file."));
    const qint64 size = file.size();
    if (size > 0) {
        // When mapping fails the whole file is read instead, and a read error gives the same
        // message as a failed open.
        const uchar *mapped = file.map(0, size);
        if (mapped) {
            readTable(model, reinterpret_cast<const char *>(mapped), size);
        } else {
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                throw SwException(tr("Cannot open the surface file."));
            readTable(model, bytes.constData(), bytes.size());
        }
    } else {
        // An empty file still goes through readTable, so parseTable throws the invalid-data error.
        readTable(model, nullptr, 0);
    }
    file.close();
    loadSettingsFiles(model, path);
}

void TxtSurfaceInterface::loadSettingsFiles(AnalysisModel *model, const QString &path)
{
    applyVisualizationFile(model, path);
    loadSettings(model, settingsPath(path));
}

void TxtSurfaceInterface::readTable(AnalysisModel *model, const char *text, qint64 size)
{
    // The range is twice the size: the first pass reports its position, the second reports size
    // plus its position.
    startProgress(tr("Reading the txt surface data..."), 2 * size);
    try {
        std::vector<double> points;
        std::vector<int> faces;
        parseTable(text, size, &points, &faces);
        // Each triangle takes four ints, so this counts triangles, two per complete cell.
        qDebug("Tex Surface element count = %d", int(faces.size() / 4));
        CsvSurfaceInterface::buildSurface(model, points, faces);
    } catch (const SwException &) {
        emit commandAborted(tr("Reading of the csv surface data has been stopped."));
        throw;
    }
    emit commandFinished(tr("Reading of the csv surface data has been completed."));
}

// Two passes over the text: the grid from the steps between points, then the points
// placed in file order. The point count is checked against the grid before any place
// is allocated, so the grid never outgrows the file.
void TxtSurfaceInterface::parseTable(const char *text, qint64 size, std::vector<double> *points,
                                     std::vector<int> *faces)
{
    CsvLines lines(text, text + size);
    CsvField line{};
    double xyz[3];
    // The first line must be a point; a header line there fails the whole read.
    if (!lines.next(&line) || line.isEmpty() || !pointFields(line, m_commaSeparated, xyz))
        throw SwException(tr("Invalid TXT Surface data."));
    double xMin = xyz[0], xMax = xyz[0], yMin = xyz[1], yMax = xyz[1];
    double previousX = xyz[0], previousY = xyz[1];
    double dx = 0.0, dy = 0.0;
    qint64 pointCount = 1;
    while (lines.next(&line)) {
        if (!pointFields(line, m_commaSeparated, xyz))
            continue;
        ++pointCount;
        xMin = std::min(xMin, xyz[0]);
        xMax = std::max(xMax, xyz[0]);
        yMin = std::min(yMin, xyz[1]);
        yMax = std::max(yMax, xyz[1]);
        // dx is the first nonzero change of x between consecutive points, dy the first change of
        // y, found where a row ends.
        if (dx == 0.0 && xyz[0] != previousX)
            dx = std::abs(xyz[0] - previousX);
        if (dy == 0.0 && xyz[1] != previousY)
            dy = std::abs(xyz[1] - previousY);
        previousX = xyz[0];
        previousY = xyz[1];
        advanceProgress(lines.position());
    }
    // Points that never change in x or in y leave a zero step and are refused; the count must fit
    // an int, since places holds ints.
    if (dx == 0.0 || dy == 0.0 || !std::isfinite(dx) || !std::isfinite(dy)
        || pointCount > std::numeric_limits<int>::max())
        throw SwException(tr("Invalid TXT Surface data."));

    // Example: x in {0, 10, 20} and y in {0, 5} give dx 10 and dy 5, so nx = 20/10 + 1 = 3 and ny
    // = 5/5 + 1 = 2, and exactly 6 points must have been read.
    const double nx = nearest((xMax - xMin) / dx) + 1;
    const double ny = nearest((yMax - yMin) / dy) + 1;
    // Compared as reals first: a grid of more places than lines never reaches 64 bits.
    if (!(nx * ny <= double(pointCount)) || qint64(nx) * qint64(ny) != pointCount)
        stop();
    m_nx = qint64(nx);
    m_ny = qint64(ny);

    // places[i] is the 1-based index of the point stored for grid place i, or 0 for a hole; i
    // counts every point line, holes included, so file order maps to j * nx + k.
    std::vector<int> places(size_t(pointCount), 0);
    points->clear();
    points->reserve(3 * size_t(pointCount));
    CsvLines again(text, text + size);
    size_t place = 0;
    while (again.next(&line)) {
        if (!pointFields(line, m_commaSeparated, xyz))
            continue;
        if (xyz[2] != missingHeight) {
            points->insert(points->end(), {xyz[0], xyz[1], xyz[2]});
            // Right after the insert, size / 3 is the new point's 1-based index.
            places[place] = int(points->size() / 3);
        }
        ++place;
        advanceProgress(size + again.position());
    }

    faces->clear();
    // Eight ints per cell: two triangles of three indices plus the -1 that ends each.
    faces->reserve(8 * size_t(m_nx - 1) * size_t(m_ny - 1));
    for (qint64 j = 0; j + 1 < m_ny; ++j) {
        for (qint64 k = 0; k + 1 < m_nx; ++k) {
            // low is the place (k, j) and high the place above it in the next row, so a, b, c, d
            // go round the cell.
            const size_t low = size_t(j * m_nx + k);
            const size_t high = low + size_t(m_nx);
            const int a = places[low], b = places[low + 1], c = places[high + 1],
                      d = places[high];
            // Example: with nx 3 and no holes, the first cell has a 1, b 2, c 5 and d 4, giving
            // {0, 1, 4, -1, 0, 4, 3, -1}.
            if (a > 0 && b > 0 && c > 0 && d > 0)
                faces->insert(faces->end(), {a - 1, b - 1, c - 1, -1, a - 1, c - 1, d - 1, -1});
        }
    }
}

// The progress is closed by the reader's handler.
void TxtSurfaceInterface::stop()
{
    throw SwException(tr("This txt surface file is wrong condition."));
}
