/*
 * Builds a quad surface from a CSV table in one of two layouts, chosen by whether the table starts
 * with '#'. NIED has a header up to #END, then grid counts, then one point per line in row order.
 * ZYR has x,y,z points in any order, which are snapped onto a regular grid found from the data.
 * Both paths collect points as flat x,y,z triples and quads as zero-based node indexes, and
 * buildSurface then adds them to the model with one element layer. Progress goes through
 * startProgress and advanceProgress, and a failed read emits commandAborted before the SwException
 * is passed on.
 */
#include "csvsurfaceinterface.h"

#include "analysismodel.h"
#include "csvlines.h"
#include "elementlayer.h"
#include "modelinfofile.h"
#include "swexception.h"

#include <QColor>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Model type that readFile creates.
const int surfaceModelType = 6;
// A z equal to this marks a missing ZYR grid place.
const double missingHeight = -9999.0;
// Start value of the smallest steps. It stays when every point has the same x (or y), which gives
// one column (or row).
const double noPitch = 99999999.0;
// Steps at or below this count as the same coordinate.
const double samePlace = 1e-6;
// The place array of a ZYR grid is refused above this many places.
const double maxPlaces = 1e8;

int placeIndex(double offset, double pitch, int count)
{
    // Nearest index, clamped to 0..count-1. Offset 25 with pitch 10 rounds 2.5 up to 3; offset 95
    // with count 4 rounds to 10 and is clamped to 3.
    const double nearest = std::round(offset / pitch);
    return int(std::clamp(nearest, 0.0, double(count - 1)));
}

} // namespace

CsvSurfaceInterface::CsvSurfaceInterface(MainWindow *owner, bool registerModel)
    : CsvInterface(owner, registerModel)
{
}

CsvSurfaceInterface::~CsvSurfaceInterface() = default;

int CsvSurfaceInterface::sourceType() const
{
    return 9;
}

// This format is not read from project archives.
void CsvSurfaceInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                          bool)
{
}

void CsvSurfaceInterface::readFile(const QString &path)
{
    readFileAs(path, surfaceModelType);
}

// The settings file is optional here; without one the model keeps its own.
void CsvSurfaceInterface::readWithModel(AnalysisModel *model, const QString &path)
{
    std::unique_ptr<ModelInfoFile> settings = loadSettings(model, path);
    // settings may be null here: readCsvData ignores them, and finishModel attaches them only when
    // present.
    readCsvData(model, readTable(path, tr("Cannot open the surface file.")), settings.get());
    finishModel(model, path, std::move(settings));
}

void CsvSurfaceInterface::readCsvData(AnalysisModel *model, const QByteArray &table,
                                      ModelInfoFile *)
{
    try {
        if (table.startsWith('#'))
            readNied(model, table);
        else
            readZyr(model, table);
    } catch (const SwException &) {
        // Only SwException failures emit commandAborted before being rethrown.
        emit commandAborted(tr("Failed in reading the csv surface data."));
        throw;
    }
    qDebug("read csv surface data complete!");
}

void CsvSurfaceInterface::readNied(AnalysisModel *model, const QByteArray &table)
{
    startProgress(tr("Reading the csv surface data..."), table.size());
    const SwException invalid(tr("Invalid NIED CSV Surface data."));
    CsvLines lines(table);
    CsvField line{};
    CsvField fields[3];
    // Lines up to #END form the header, and a table without #END is invalid. The line after #TITLE
    // needs at least two fields, the first exactly xyz or xyzv.
    for (;;) {
        if (!lines.next(&line))
            throw invalid;
        if (line.startsWith("#END"))
            break;
        if (line.startsWith("#TITLE")) {
            if (!lines.next(&line) || line.split(fields, 1) < 2
                || !(fields[0] == "xyz" || fields[0] == "xyzv"))
                throw invalid;
        }
    }

    qint64 n1 = 0;
    qint64 n2 = 0;
    // The line after #END holds n1 and n2, both whole numbers of at least 1.
    if (!lines.next(&line) || line.split(fields, 2) < 2 || !fields[0].toInteger(&n1)
        || !fields[1].toInteger(&n2) || n1 < 1 || n2 < 1)
        throw invalid;
    // Every point needs a line of its own: the counts are bounded before anything is allocated.
    const qint64 left = lines.linesLeft();
    // For example, n1 = 2 and n2 = 3 need 6 lines, so a table with only 5 lines left is refused.
    if (n1 > left || n2 > left || n1 * n2 > left)
        throw invalid;

    const qint64 count = n1 * n2;
    std::vector<double> points;
    points.reserve(3 * size_t(count));
    for (qint64 k = 0; k < count; ++k) {
        // The count check above means a line exists for each point, so the result of next is not
        // tested.
        lines.next(&line);
        const int found = line.split(fields, 3);
        // Every line needs three fields, but only the first point must have all three non-empty;
        // later empty fields read as 0.
        if (found < 3 || (k == 0 && (fields[0].isEmpty() || fields[1].isEmpty() || fields[2].isEmpty())))
            throw invalid;
        points.insert(points.end(), {fields[0].toReal(), fields[1].toReal(), fields[2].toReal()});
        advanceProgress(lines.position());
    }

    std::vector<int> quads;
    quads.reserve(4 * size_t((n1 - 1) * (n2 - 1)));
    for (int a = 0; a + 1 < n1; ++a) {
        for (int b = 0; b + 1 < n2; ++b) {
            // Points are stored n2 to a row: with n2 = 3, a = 0 and b = 0 give the quad 0, 3, 4,
            // 1. An n1 or n2 of 1 gives no quads.
            const int p = a * int(n2) + b;
            quads.insert(quads.end(), {p, p + int(n2), p + int(n2) + 1, p + 1});
        }
    }
    buildSurface(model, points, quads);
    emit commandFinished(tr("Reading of the csv surface data has been completed."));
}

void CsvSurfaceInterface::readZyr(AnalysisModel *model, const QByteArray &table)
{
    const qint64 size = table.size();
    // The total is twice the size because the table is read twice; the second pass reports its
    // progress from size onward.
    startProgress(tr("Reading the csv surface data..."), 2 * size);
    CsvLines lines(table);
    CsvField line{};
    CsvField fields[3];
    // Only the first line must have three fields, and it sets the starting bounds; later short
    // lines are skipped.
    if (!lines.next(&line) || line.isEmpty() || line.split(fields, 3) < 3)
        throw SwException(tr("Invalid ZYR CSV Surface data."));

    // First pass: the bounds and the smallest step between consecutive points.
    double xMin = fields[0].toReal();
    double xMax = xMin;
    double yMin = fields[1].toReal();
    double yMax = yMin;
    double dx = noPitch;
    double dy = noPitch;
    double previousX = xMin;
    double previousY = yMin;
    size_t pointLines = 1;
    while (lines.next(&line)) {
        if (line.split(fields, 3) < 3)
            continue;
        const double x = fields[0].toReal();
        const double y = fields[1].toReal();
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
        // This finds the smallest nonzero step between consecutive lines. For example, x values 0,
        // 10, 30, 0 give steps 10, 20 and 30, so dx is 10.
        const double stepX = std::abs(x - previousX);
        const double stepY = std::abs(y - previousY);
        if (stepX > samePlace && stepX < dx)
            dx = stepX;
        if (stepY > samePlace && stepY < dy)
            dy = stepY;
        previousX = x;
        previousY = y;
        ++pointLines;
        advanceProgress(lines.position());
    }

    // For example, x from 0 to 50 with dx 10 gives 6 columns.
    const double columns = std::round((xMax - xMin) / dx) + 1;
    const double rows = std::round((yMax - yMin) / dy) + 1;
    // The test is written negated so that a NaN product is refused as well. At most 1e8 places
    // keeps nx, ny and their product within int.
    if (!(columns * rows <= maxPlaces))
        throw SwException(tr("The csv surface grid is too large (%1 x %2).")
                              .arg(QString::number(columns, 'f', 0), QString::number(rows, 'f', 0)));
    const int nx = int(columns);
    const int ny = int(rows);

    // Second pass: each place refers to its latest valid point (1-based), 0 for none.
    std::vector<int> places(size_t(nx) * size_t(ny), 0);
    std::vector<double> points;
    points.reserve(3 * pointLines);
    CsvLines again(table);
    while (again.next(&line)) {
        if (line.split(fields, 3) < 3)
            continue;
        const double x = fields[0].toReal();
        const double y = fields[1].toReal();
        const double z = fields[2].toReal();
        const size_t place = size_t(placeIndex(y - yMin, dy, ny)) * size_t(nx)
            + size_t(placeIndex(x - xMin, dx, nx));
        // A missing height empties the place, and a later point at the same place replaces an
        // earlier one. The earlier point stays a node, but no face uses it.
        if (z == missingHeight) {
            places[place] = 0;
        } else {
            points.insert(points.end(), {x, y, z});
            // References are 1-based so that 0 can mean empty: the first stored point gives 3 / 3
            // = 1.
            places[place] = int(points.size() / 3);
        }
        advanceProgress(size + again.position());
    }

    std::vector<int> quads;
    for (int j = 0; j + 1 < ny; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            const size_t low = size_t(j) * size_t(nx) + size_t(i);
            const size_t high = low + size_t(nx);
            // The corners are (i, j), (i + 1, j), (i + 1, j + 1) and (i, j + 1). A face is made
            // only when all four places hold a point, and its references become 0-based node
            // indexes.
            const int corners[4] = {places[low], places[low + 1], places[high + 1], places[high]};
            if (std::all_of(corners, corners + 4, [](int ref) { return ref > 0; })) {
                for (int ref : corners)
                    quads.push_back(ref - 1);
            }
        }
    }
    // The place array is freed before the model is built.
    places = std::vector<int>();
    buildSurface(model, points, quads);
    emit commandFinished(tr("Reading of the csv surface data has been completed."));
}

void CsvSurfaceInterface::buildSurface(AnalysisModel *model, const std::vector<double> &points,
                                       const std::vector<int> &quads)
{
    const auto nodeCount = unsigned(points.size() / 3);
    const auto quadCount = unsigned(quads.size() / 4);
    // Nodes and elements are set only when there are any, but the layer is created even for an
    // empty surface.
    if (nodeCount > 0)
        model->setNodes(nodeCount, points.data(), nullptr, true);
    if (quadCount > 0)
        model->setElements(quadCount, quads.data(), true);
    ElementLayer *layer = model->createElementLayer(1, QStringLiteral("Surface"), nullptr);
    std::vector<int> elements(quadCount);
    // The layer lists element indexes 0 to quadCount - 1.
    std::iota(elements.begin(), elements.end(), 0);
    layer->setElements(ElementLayer::SurfaceSlot, elements.data(), quadCount);
    layer->setColor(QColor(QStringLiteral("#ff55ff")));
}
