#include "analysismodel.h"
#include "cuttingplane.h"
#include "dividingline.h"
#include "elementgroup2d.h"
#include "filebytes.h"
#include "glwidget.h"
#include "quietlog.h"
#include "surfacefixture.h"
#include "testregistry.h"

#include <QPolygonF>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// nx by ny by nz hexahedra of the given cell size, from (x0, y0, 0).
SurfaceFixture block(double x0, double y0, int nx, int ny, int nz, double cell)
{
    Points points;
    for (int k = 0; k <= nz; ++k) {
        for (int j = 0; j <= ny; ++j) {
            for (int i = 0; i <= nx; ++i)
                points << Point3D(x0 + i * cell, y0 + j * cell, k * cell);
        }
    }
    const auto n = [nx, ny](int i, int j, int k) { return (k * (ny + 1) + j) * (nx + 1) + i + 1; };
    QVector<Element> hexahedra;
    for (int k = 0; k < nz; ++k) {
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                hexahedra << Element{308, n(i, j, k), n(i + 1, j, k), n(i + 1, j + 1, k),
                                     n(i, j + 1, k), n(i, j, k + 1), n(i + 1, j, k + 1),
                                     n(i + 1, j + 1, k + 1), n(i, j + 1, k + 1)};
            }
        }
    }
    return SurfaceFixture(points, hexahedra);
}

// One hexahedron of the given plan corner and size.
SurfaceFixture cell(double x0, double y0, double width, double depth, double height)
{
    Points points;
    for (int k = 0; k < 8; ++k) {
        points << Point3D(x0 + ((k % 4 == 1 || k % 4 == 2) ? width : 0.0),
                          y0 + (k % 4 >= 2 ? depth : 0.0), k < 4 ? 0.0 : height);
    }
    return SurfaceFixture(points, {Element{308, 1, 2, 3, 4, 5, 6, 7, 8}});
}

// Registered as the window registers models: the first one's plan centre becomes
// the origin of them all.
void addRegistered(GLWidget &view, const std::vector<SurfaceFixture> &models)
{
    QPointF origin;
    for (const SurfaceFixture &fixture : models) {
        AnalysisModel *model = fixture.model.get();
        model->setOffsetEnabled(true);
        if (&fixture != &models.front())
            model->setOffset(origin.x(), origin.y());
        quietly([model] { model->finalizeModel(); });
        origin = models.front().model->modelOffset();
        view.addModel(model);
    }
}

using Box = QVector<double>; // x, y, width, depth, height
using Boxes = QVector<Box>;

// One hexahedron a box, registered in a view as the window registers them.
struct RegisteredCells
{
    explicit RegisteredCells(const Boxes &boxes)
    {
        for (const Box &b : boxes)
            models.push_back(cell(b[0], b[1], b[2], b[3], b[4]));
        addRegistered(view, models);
    }

    std::vector<SurfaceFixture> models;
    GLWidget view{nullptr, nullptr};
};

// The plan points in the coordinates of registered models: less the first one's offset.
QList<QPointF> inModelCoordinates(const std::vector<SurfaceFixture> &models,
                                  const QList<QPointF> &points)
{
    const QPointF origin = models.front().model->modelOffset();
    QList<QPointF> local;
    for (const QPointF &p : points)
        local << p - origin;
    return local;
}

// The area of the rectangle left of the line through a and b, seen from a to b: the
// rectangle clipped by that half-plane.
double areaLeftOf(const QRectF &rect, const QPointF &a, const QPointF &b)
{
    const QPointF along = b - a;
    const auto height = [&](const QPointF &p) {
        return along.x() * (p.y() - a.y()) - along.y() * (p.x() - a.x());
    };
    QPolygonF corners;
    corners << rect.topLeft() << rect.topRight() << rect.bottomRight() << rect.bottomLeft();
    QPolygonF kept;
    for (int i = 0; i < corners.size(); ++i) {
        const QPointF &p = corners[i];
        const QPointF &q = corners[(i + 1) % corners.size()];
        if (height(p) >= 0)
            kept << p;
        if ((height(p) > 0) != (height(q) > 0) && height(p) != 0 && height(q) != 0)
            kept << p + (q - p) * (height(p) / (height(p) - height(q)));
    }
    double twice = 0;
    for (int i = 0; i < kept.size(); ++i) {
        const QPointF &p = kept[i];
        const QPointF &q = kept[(i + 1) % kept.size()];
        twice += p.x() * q.y() - q.x() * p.y();
    }
    return std::fabs(twice) / 2;
}

// Whether two segments cross away from their ends, at an angle.
bool crossInside(const CuttingPlane &first, const CuttingPlane &second)
{
    const QPointF a(first.start().x, first.start().y), b(first.end().x, first.end().y);
    const QPointF c(second.start().x, second.start().y), d(second.end().x, second.end().y);
    const auto side = [](const QPointF &o, const QPointF &p, const QPointF &q) {
        return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
    };
    const QPointF u = b - a, v = d - c;
    if (std::fabs(u.x() * v.y() - u.y() * v.x()) < 1e-9 * std::hypot(u.x(), u.y()) * std::hypot(v.x(), v.y()))
        return false;
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    const QPointF foot = a + t * ab;
    return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

// The section line prolonged far along its first and last legs, and the two
// regions it divides the plan into: the left one, seen along the line, is
// the inside of the line closed by an arc far away that turns left from its
// end back to its start.
class ProlongedLine
{
public:
    explicit ProlongedLine(const QList<QPointF> &points)
    {
        const auto away = [](const QPointF &from, const QPointF &towards) {
            const QPointF d = towards - from;
            return towards + d * (Far / std::hypot(d.x(), d.y()));
        };
        m_line << away(points[1], points[0]);
        for (const QPointF &p : points)
            m_line << p;
        m_line << away(points[points.size() - 2], points.last());

        QPointF centre;
        for (const QPointF &p : points)
            centre += p / points.size();
        const QPointF end = m_line.last() - centre;
        const QPointF start = m_line.first() - centre;
        const double from = std::atan2(end.y(), end.x());
        double to = std::atan2(start.y(), start.x());
        while (to <= from)
            to += 2 * M_PI;
        QPolygonF closed = m_line;
        for (int k = 1; k < 256; ++k) {
            const double angle = from + (to - from) * k / 256;
            closed << centre + 2 * Far * QPointF(std::cos(angle), std::sin(angle));
        }
        m_closed = closed;
    }

    // Within the rounding of a slid line, whose normal is kept in single precision.
    bool onLine(const QPointF &p) const
    {
        for (int i = 0; i + 1 < m_line.size(); ++i) {
            if (distanceToSegment(p, m_line[i], m_line[i + 1]) < 1e-5)
                return true;
        }
        return false;
    }

    bool isLeft(const QPointF &p) const { return m_closed.containsPoint(p, Qt::OddEvenFill); }

private:
    static constexpr double Far = 1e6;
    QPolygonF m_line;
    QPolygonF m_closed;
};

struct Piece
{
    QPointF point; // plan point of the piece, strictly inside it when it has an area
    double area;   // plan area of a level piece at the top, else 0
    int state;
    QList<QPointF> cutCorners; // the corners the cut made
};

QList<Piece> pieces(const ElementGroup2D &group, double top)
{
    QList<Piece> result;
    for (unsigned int t = 0; t < group.triangleCount(); ++t) {
        const int state = group.triangleStates()[t];
        if (state == ElementGroup2D::Removed)
            continue;
        Point3D p[3];
        QList<QPointF> cutCorners;
        for (int k = 0; k < 3; ++k) {
            const int corner = group.cornerNodes()[3 * t + k];
            p[k] = group.vertexPosition(corner);
            if (corner < 0)
                cutCorners.append(QPointF(p[k].x, p[k].y));
        }
        const QPointF middle((p[0].x + p[1].x + p[2].x) / 3, (p[0].y + p[1].y + p[2].y) / 3);
        const bool atTop = p[0].z == top && p[1].z == top && p[2].z == top;
        const double area = std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y)
                                      - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2;
        result.append({middle, atTop ? area : 0.0, state, cutCorners});
    }
    return result;
}

struct SideCheck
{
    QString fault;     // the first piece out of place, empty when none is
    int leftState = 0; // the side of the line's left region
    double leftArea = 0.0;  // of the level pieces at the top with that side
    double otherArea = 0.0; // of those with the other side
};

// Each piece of the groups lies in the region of the line whose side it has,
// and the cut made corners only on the line.
SideCheck checkSides(const std::vector<const ElementGroup2D *> &groups, double top,
                     const QList<QPointF> &line)
{
    const ProlongedLine prolonged(line);
    SideCheck check;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (const Piece &piece : pieces(*groups[g], top)) {
            for (const QPointF &p : piece.cutCorners) {
                if (!prolonged.onLine(p)) {
                    check.fault = QString("model %1 split at %2 %3").arg(g).arg(p.x()).arg(p.y());
                    return check;
                }
            }
            if (prolonged.onLine(piece.point))
                continue;
            const int expected = prolonged.isLeft(piece.point) ? 1 : -1;
            if (check.leftState == 0)
                check.leftState = expected * piece.state;
            if (piece.state != expected * check.leftState) {
                check.fault = QString("model %1, piece at %2 %3 has side %4")
                                  .arg(g)
                                  .arg(piece.point.x())
                                  .arg(piece.point.y())
                                  .arg(piece.state);
                return check;
            }
            (piece.state == check.leftState ? check.leftArea : check.otherArea) += piece.area;
        }
    }
    return check;
}

// Cuts the models as the "read coord" button does.
bool cutThroughTheView(GLWidget &view, const QList<QPointF> &line)
{
    QTemporaryDir dir;
    QByteArray bytes;
    for (const QPointF &p : line)
        bytes += QByteArray::number(p.x(), 'g', 17) + ',' + QByteArray::number(p.y(), 'g', 17)
            + '\n';
    bool cut = false;
    quietly([&] { cut = view.readDividingPointsFile(writeFixture(dir, "line.csv", bytes)); });
    return cut;
}

// Where the segments a-b and c-d cross away from their ends; false when they don't.
bool crossing(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d, QPointF *at)
{
    const QPointF u = b - a, v = d - c, w = c - a;
    const double denominator = u.x() * v.y() - u.y() * v.x();
    if (denominator == 0)
        return false;
    const double s = (w.x() * v.y() - w.y() * v.x()) / denominator;
    const double t = (w.x() * u.y() - w.y() * u.x()) / denominator;
    if (s <= 0 || s >= 1 || t <= 0 || t >= 1)
        return false;
    *at = a + s * u;
    return true;
}

// The loop a line that crosses itself is cut down to: its legs, the first and the last
// prolonged far, are searched in their order for the first two that cross, and the loop
// runs from that crossing along the legs between them back to it.
QPolygonF firstLoop(const QList<QPointF> &points)
{
    const auto away = [](const QPointF &from, const QPointF &towards) {
        const QPointF d = towards - from;
        return towards + d * (1e6 / std::hypot(d.x(), d.y()));
    };
    QList<QPointF> line;
    line << away(points[1], points[0]) << points << away(points[points.size() - 2], points.last());
    for (int i = 0; i + 1 < line.size(); ++i) {
        for (int j = i + 2; j + 1 < line.size(); ++j) {
            QPointF at;
            if (!crossing(line[i], line[i + 1], line[j], line[j + 1], &at))
                continue;
            QPolygonF loop;
            loop << at;
            for (int k = i + 1; k <= j; ++k)
                loop << line[k];
            return loop;
        }
    }
    return QPolygonF();
}

bool onBoundary(const QPolygonF &loop, const QPointF &p)
{
    for (int i = 0; i < loop.size(); ++i) {
        if (distanceToSegment(p, loop[i], loop[(i + 1) % loop.size()]) < 1e-6)
            return true;
    }
    return false;
}

} // namespace

class TestBentLineSides : public QObject
{
    Q_OBJECT

private slots:
    void blockSidesFollowTheLegs_data();
    void blockSidesFollowTheLegs();
    void everyModelTakesTheSideOfItsRegion_data();
    void everyModelTakesTheSideOfItsRegion();
    void closureKeepsToTheRegions_data();
    void closureKeepsToTheRegions();
    void straightLinesFarFromTheOrigin_data();
    void straightLinesFarFromTheOrigin();
    void selfCrossingLinesKeepTheirLoop_data();
    void selfCrossingLinesKeepTheirLoop();
};

void TestBentLineSides::blockSidesFollowTheLegs_data()
{
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<double>("leftArea"); // of the top skin, left of the line as drawn

    // The lines run north, then turn at 45 degrees or run east and north again.
    QTest::newRow("3 x 3, bend on a cell edge")
        << 3 << 3 << QList<QPointF>{{25, -10}, {25, 10}, {45, 30}}
        << 25.0 * 10 + (25 + 30) / 2.0 * 5 + 30.0 * 15;
    QTest::newRow("3 x 3, drawn backwards")
        << 3 << 3 << QList<QPointF>{{45, 30}, {25, 10}, {25, -10}}
        << 5.0 * 10 + 5.0 * 5 / 2;
    QTest::newRow("3 x 3, turning left on a cell edge")
        << 3 << 3 << QList<QPointF>{{25, -10}, {25, 10}, {5, 30}}
        << 25.0 * 10 + (25 + 5) / 2.0 * 20;
    QTest::newRow("10 x 4, bend on a node")
        << 10 << 4 << QList<QPointF>{{30, -10}, {30, 20}, {50, 40}}
        << 30.0 * 20 + (30 + 50) / 2.0 * 20;
    QTest::newRow("10 x 4, steps on cell edges")
        << 10 << 4 << QList<QPointF>{{35, -10}, {35, 20}, {55, 20}, {55, 60}}
        << 35.0 * 20 + 55.0 * 20;
    QTest::newRow("10 x 4, bend on a cell edge at y 20")
        << 10 << 4 << QList<QPointF>{{35, -10}, {35, 20}, {65, 50}}
        << 35.0 * 20 + (35 + 55) / 2.0 * 20;
    QTest::newRow("10 x 4, bend on a cell edge at y 30")
        << 10 << 4 << QList<QPointF>{{45, -10}, {45, 30}, {75, 60}}
        << 45.0 * 30 + (45 + 55) / 2.0 * 10;
    QTest::newRow("10 x 4, bend inside a cell")
        << 10 << 4 << QList<QPointF>{{35, -10}, {35, 25}, {65, 55}}
        << 35.0 * 25 + (35 + 50) / 2.0 * 15;
}

// Each piece of the skin lies in the region of the line whose side it has,
// and the faces are split only where a leg runs.
void TestBentLineSides::blockSidesFollowTheLegs()
{
    QFETCH(int, nx);
    QFETCH(int, ny);
    QFETCH(QList<QPointF>, line);
    QFETCH(double, leftArea);

    SurfaceFixture fixture = block(0, 0, nx, ny, nx == 3 ? 3 : 4, 10);
    const double top = nx == 3 ? 30 : 40;
    const double topArea = 100.0 * nx * ny;
    GLWidget view(nullptr, nullptr);
    view.addModel(fixture.model.get());
    QVERIFY(cutThroughTheView(view, line));

    const SideCheck check = checkSides({fixture.group}, top, line);
    QVERIFY2(check.fault.isEmpty(), qPrintable(check.fault));
    QVERIFY(std::fabs(check.leftArea - leftArea) < 1e-6);
    QVERIFY(std::fabs(check.otherArea - (topArea - leftArea)) < 1e-6);
    view.clearDivideModel(false);
}

void TestBentLineSides::everyModelTakesTheSideOfItsRegion_data()
{
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<bool>("withLarge");

    const QList<QPair<const char *, QList<QPointF>>> lines = {
        {"L", {{0, 20}, {0, 100}, {100, 100}}},
        {"L turning left", {{0, 20}, {0, 100}, {-100, 100}}},
        {"Z of three points", {{-20, 30}, {5, 70}, {30, 180}}},
        {"Z of three points, not round", {{-20, 30}, {5, 70}, {30.342, 180}}},
        {"Z of four points", {{-20, 30}, {5, 70}, {30, 70}, {30, 180}}},
        {"Z of four points, drawn with the mouse",
         {{-20.085, 29.701}, {5.128, 69.872}, {30.342, 69.872}, {30.342, 180.983}}},
        {"Z drawn backwards", {{30.342, 180}, {5, 70}, {-20, 30}}},
        {"left turn", {{-20, 30}, {5, 70}, {-80, 120}}},
    };
    for (const auto &line : lines) {
        QTest::addRow("%s", line.first) << line.second << true;
        QTest::addRow("%s, without the large box", line.first) << line.second << false;
    }
}

// Boxes the line crosses end to end, crosses in part, passes by and reaches
// only with its prolongation: each piece of each of them lies in the region
// of the line whose side it has.
void TestBentLineSides::everyModelTakesTheSideOfItsRegion()
{
    QFETCH(QList<QPointF>, line);
    QFETCH(bool, withLarge);

    std::vector<SurfaceFixture> boxes;
    boxes.push_back(block(-10, 40, 2, 2, 2, 10)); // crossed
    boxes.push_back(block(40, 40, 2, 2, 2, 10));  // east
    boxes.push_back(block(-60, 40, 2, 2, 2, 10)); // west
    boxes.push_back(block(40, 140, 2, 2, 2, 10)); // north-east
    if (withLarge)
        boxes.push_back(block(-150, -70, 30, 30, 2, 10));
    GLWidget view(nullptr, nullptr);
    for (const SurfaceFixture &box : boxes)
        view.addModel(box.model.get());
    QVERIFY(cutThroughTheView(view, line));

    std::vector<const ElementGroup2D *> groups;
    for (const SurfaceFixture &box : boxes)
        groups.push_back(box.group);
    const SideCheck check = checkSides(groups, 20, line);
    QVERIFY2(check.fault.isEmpty(), qPrintable(check.fault));

    // Slid as the sliding section slides it: every segment moves by the first
    // one's normal, which points away from the first side.
    const QPointF along = (line[1] - line[0]) / std::hypot(line[1].x() - line[0].x(),
                                                           line[1].y() - line[0].y());
    const QPointF right(along.y(), -along.x());
    const double distance = 15;
    QList<QPointF> slid;
    for (const QPointF &p : line)
        slid << p + (check.leftState == 1 ? right : -right) * distance;
    for (const SurfaceFixture &box : boxes)
        quietly([&] { box.model->moveCuttingPlane(distance); });
    const SideCheck slidCheck = checkSides(groups, 20, slid);
    QVERIFY2(slidCheck.fault.isEmpty(), qPrintable(slidCheck.fault));
    QCOMPARE(slidCheck.leftState, check.leftState);
    view.clearDivideModel(false);
}

void TestBentLineSides::closureKeepsToTheRegions_data()
{
    QTest::addColumn<QVector<Box>>("boxes");
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<QVector<int>>("cut"); // the boxes the line or its prolongation parts

    // Both prolongations of a straight line run on one line, apart: they never cross.
    QTest::newRow("straight line through a cell, far from the origin")
        << QVector<Box>{{-579.94536563205884, 438.24748575198748, 1.7216139157747583,
                         4.6278572806638465, 2.1578319679485962},
                        {-591.61083753803939, 440.74348922954556, 2.1041250267782381,
                         4.5486836928581607, 2.2712593541541941},
                        {-589.21638686076142, 440.87936110464591, 4.5427498198204264,
                         1.3992822160685061, 1.6034118218284057}}
        << QList<QPointF>{{-587.20573003020002, 441.38932768653518},
                          {-588.08113839172029, 441.87322627950249}}
        << QVector<int>{2};
    // The last leg ends outside every box; its prolongation runs between them.
    QTest::newRow("a prolongation between two boxes")
        << QVector<Box>{{0, 0, 10, 10, 5}, {100, -100, 10, 10, 5}}
        << QList<QPointF>{{101, -95}, {20, 30}, {22, 20}} << QVector<int>{1};
    // Closures that once crossed a leg: a walk up from an end west of the boxes, and a
    // direct one below them.
    QTest::newRow("walk from an end in the west band")
        << QVector<Box>{{-44.328702406683632, -20.24653946427658, 13.531451251212701,
                         20.706910894883251, 3.5417552121529936},
                        {-16.260383835271092, 33.607876904439109, 13.783543798849301,
                         16.399315145767027, 3.4365061799472141},
                        {30.091075268554462, -2.6391959754140473, 28.10261753809182,
                         6.2105233281256407, 3.8714654635400185}}
        << QList<QPointF>{{35.301224258477774, 28.620725414921679},
                          {5.9797165223715183, 13.123166622218534},
                          {-63.054782952299405, 41.378499304677121},
                          {-50.186824863234328, -4.2239323476455439}}
        << QVector<int>{};
    QTest::newRow("direct closure below the boxes")
        << QVector<Box>{{1.376628527573672, 7.772631274946562, 31.32044194707845,
                         7.7993931286599256, 3.1030271528508373},
                        {11.632180701218275, -16.322769771931981, 16.808470162405442,
                         21.218043403793828, 1.8216810383157291},
                        {23.413921858983713, -9.0572480994349664, 11.807105540390886,
                         22.804291801249704, 2.8822942112044534}}
        << QList<QPointF>{{67.77084983244697, -34.873837611967986},
                          {13.560710945905541, -14.439143418461924},
                          {18.979287609892452, -73.076250735849825},
                          {-67.136012496649812, -33.791742470232208}}
        << QVector<int>{1};
    QTest::newRow("a prolongation through a box")
        << QVector<Box>{{0, 0, 10, 10, 5}, {20, 0, 10, 10, 5}}
        << QList<QPointF>{{5.1234, 5.4321}, {15.111, 40.222}, {22.012, 12.345}}
        << QVector<int>{0, 1};
    // The line reaches far beyond the surroundings of the box, and its closure must go
    // round all of it.
    const QList<QPointF> farNorth{{0.3, 0.5}, {0.3, 200}, {0.8, 200}, {0.8, 150}};
    QTest::newRow("a line reaching far beyond the box")
        << QVector<Box>{{0, 0, 1, 1, 1}} << farNorth << QVector<int>{0};
    QTest::newRow("a line reaching far beyond the box, reversed")
        << QVector<Box>{{0, 0, 1, 1, 1}}
        << QList<QPointF>{farNorth[3], farNorth[2], farNorth[1], farNorth[0]} << QVector<int>{0};
}

// Each piece of each box lies in the region of the prolonged line whose side it
// has, and the boxes the line or its prolongation runs through are parted.
void TestBentLineSides::closureKeepsToTheRegions()
{
    QFETCH(QVector<Box>, boxes);
    QFETCH(QList<QPointF>, line);
    QFETCH(QVector<int>, cut);

    RegisteredCells scene(boxes);
    const std::vector<SurfaceFixture> &models = scene.models;
    QVERIFY(cutThroughTheView(scene.view, line));

    const AnalysisModel &first = *models.front().model;
    const QList<QPointF> local = inModelCoordinates(models, line);
    std::vector<const ElementGroup2D *> groups;
    for (const SurfaceFixture &model : models)
        groups.push_back(model.group);
    const SideCheck check = checkSides(groups, 0, local);
    QVERIFY2(check.fault.isEmpty(), qPrintable(check.fault));
    // The closure goes round, never across the line.
    const DividingLine &dividing = *first.dividingLine();
    for (int i = 0; i < dividing.planeCount(); ++i) {
        for (int j = i + 2; j < dividing.planeCount(); ++j) {
            if (i != 0 || j != dividing.planeCount() - 1)
                QVERIFY2(!crossInside(*dividing.plane(i), *dividing.plane(j)),
                         qPrintable(QString("planes %1 and %2 cross").arg(i).arg(j)));
        }
    }
    for (int b : cut) {
        QSet<int> states;
        for (const Piece &piece : pieces(*models[size_t(b)].group, 0))
            states << piece.state;
        QVERIFY2(states.contains(1) && states.contains(-1), qPrintable(QString("box %1").arg(b)));
    }
    scene.view.clearDivideModel(false);
}

void TestBentLineSides::straightLinesFarFromTheOrigin_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QList<QPointF>>("line");

    // Lines that end inside the box, through its middle and off it.
    const QRectF box(512345.678, 4123456.789, 30, 20);
    const QPointF middle = box.center();
    const auto through = [middle](double dx, double dy) {
        return QList<QPointF>{middle - QPointF(dx, dy), middle + QPointF(dx, dy)};
    };
    QTest::newRow("east") << box << through(7.31, 0);
    QTest::newRow("north-east, shallow") << box << through(6.123456789, 0.987654321);
    QTest::newRow("south-west, steep") << box << through(-0.4567891, -8.7654321);
    QTest::newRow("off the middle")
        << box << QList<QPointF>{{512350.987654, 4123461.789}, {512370.123456, 4123470.1234}};
    // Lines whose prolongations the rounding of their distances once closed into a sliver.
    QTest::newRow("nearly north")
        << QRectF(512496.03685621422, 4124115.9762227847, 5.8230063756566857, 16.410894392717871)
        << QList<QPointF>{{512497.43004104705, 4124125.1003646217}, {512497.19894981146, 4124130.2067396091}};
    QTest::newRow("nearly south")
        << QRectF(513251.17631174705, 4123485.3442941015, 14.573871115296628, 11.40533367696079)
        << QList<QPointF>{{513263.46427262115, 4123494.7666554423}, {513264.69853919855, 4123489.3471962665}};
    QTest::newRow("north-east")
        << QRectF(513286.97233040776, 4124286.4241944333, 27.215092711399624, 16.679829696128373)
        << QList<QPointF>{{513302.67375836731, 4124292.5935302004}, {513307.43019621744, 4124298.8442048505}};
}

// A straight line through one box parts it into the two half-planes on either side
// of the line, however its coordinates round.
void TestBentLineSides::straightLinesFarFromTheOrigin()
{
    QFETCH(QRectF, box);
    QFETCH(QList<QPointF>, line);

    RegisteredCells scene({{box.x(), box.y(), box.width(), box.height(), 7.5}});
    const std::vector<SurfaceFixture> &models = scene.models;
    QVERIFY(cutThroughTheView(scene.view, line));

    const QList<QPointF> local = inModelCoordinates(models, line);
    const QRectF localBox = box.translated(-models.front().model->modelOffset());
    const double leftArea = areaLeftOf(localBox, local.first(), local.last());
    const SideCheck check = checkSides({models.front().group}, 7.5, local);
    QVERIFY2(check.fault.isEmpty(), qPrintable(check.fault));
    QVERIFY2(std::fabs(check.leftArea - leftArea) < 1e-6,
             qPrintable(QString("%1 against %2").arg(check.leftArea).arg(leftArea)));
    QVERIFY2(std::fabs(check.otherArea - (box.width() * box.height() - leftArea)) < 1e-6,
             qPrintable(QString::number(check.otherArea)));
    scene.view.clearDivideModel(false);
}

void TestBentLineSides::selfCrossingLinesKeepTheirLoop_data()
{
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<QVector<int>>("cut"); // the boxes the loop parts

    // The last leg runs exactly south; its prolongation crosses the first leg.
    const Boxes scattered{{159.73370207368055, 520.82671803193091, 89.628187567201508,
                           125.64632343253318, 18.406646391267063},
                          {-339.27182902845703, 4635.5947272513877, 112.65121767602433,
                           103.47057357385364, 62.963085345610857},
                          {-767.38266984452673, 91.968332435184294, 68.39096511715718,
                           66.37067998761043, 64.691534281264836}};
    const QList<QPointF> southLeg{{-747.11949316325502, 140.20681865831085},
                                  {-136.28116529087868, -1283.308021887955},
                                  {-276.70693272273292, 8372.0710404287547},
                                  {-276.70693272273292, 4635.5947272513877}};
    QTest::newRow("a vertical last leg") << scattered << southLeg << QVector<int>{1};
    QList<QPointF> hairOff = southLeg;
    hairOff[2].rx() += 0.001;
    QTest::newRow("the last leg a hair off vertical") << scattered << hairOff << QVector<int>{1};
    QTest::newRow("a vertical first leg")
        << scattered << QList<QPointF>{southLeg[3], southLeg[2], southLeg[1], southLeg[0]}
        << QVector<int>{1};

    // Round coordinates: of three boxes, one lies in the loop, one outside it and one is
    // parted by it.
    const Boxes eastOfSouthLeg{{0, 0, 10, 10, 5}, {35, 0, 10, 10, 5}, {25, 20, 10, 10, 5}};
    QTest::newRow("a vertical last leg's prolongation crosses the first leg")
        << eastOfSouthLeg << QList<QPointF>{{5, 5}, {60, -20}, {30, 60}, {30, 40}}
        << QVector<int>{2};
    QTest::newRow("a vertical first leg's prolongation crosses the last leg")
        << eastOfSouthLeg << QList<QPointF>{{30, 40}, {30, 60}, {60, -20}, {5, 5}}
        << QVector<int>{2};
    QTest::newRow("a level last leg's prolongation crosses the first leg")
        << Boxes{{0, 0, 10, 10, 5}, {0, 35, 10, 10, 5}, {20, 25, 10, 10, 5}}
        << QList<QPointF>{{5, 5}, {-20, 60}, {60, 30}, {40, 30}} << QVector<int>{2};
    QTest::newRow("a vertical first leg, a level last leg crossing it")
        << Boxes{{0, 0, 10, 10, 5}, {20, 10, 10, 10, 5}, {60, 10, 10, 10, 5}}
        << QList<QPointF>{{2, 2}, {2, 30}, {45, 30}, {45, 5}, {-5, 5}} << QVector<int>{0};
    QTest::newRow("a level first leg, a vertical last leg crossing it")
        << Boxes{{0, 0, 10, 10, 5}, {20, 8, 10, 10, 5}, {60, 0, 10, 10, 5}}
        << QList<QPointF>{{2, 2}, {45, 2}, {45, 25}, {8, 25}, {8, -5}} << QVector<int>{0};
}

// A line that crosses itself is cut down to its first loop: each piece of each box has
// the first side inside the loop and the second outside it, the boxes the loop parts are
// parted, and the others stay whole.
void TestBentLineSides::selfCrossingLinesKeepTheirLoop()
{
    QFETCH(Boxes, boxes);
    QFETCH(QList<QPointF>, line);
    QFETCH(QVector<int>, cut);

    RegisteredCells scene(boxes);
    const std::vector<SurfaceFixture> &models = scene.models;
    QVERIFY(cutThroughTheView(scene.view, line));

    const QPolygonF loop = firstLoop(inModelCoordinates(models, line));
    QVERIFY(!loop.isEmpty());
    for (size_t b = 0; b < models.size(); ++b) {
        QSet<int> states;
        bool whole = true;
        for (const Piece &piece : pieces(*models[b].group, boxes[int(b)][4])) {
            whole = whole && piece.cutCorners.isEmpty();
            states << piece.state;
            if (onBoundary(loop, piece.point))
                continue;
            const int expected = loop.containsPoint(piece.point, Qt::OddEvenFill) ? 1 : -1;
            QVERIFY2(piece.state == expected,
                     qPrintable(QString("box %1, piece at %2 %3 has side %4")
                                    .arg(b).arg(piece.point.x()).arg(piece.point.y()).arg(piece.state)));
        }
        if (cut.contains(int(b)))
            QVERIFY2(states.contains(1) && states.contains(-1), qPrintable(QString("box %1").arg(b)));
        else
            QVERIFY2(whole, qPrintable(QString("box %1 is cut").arg(b)));
    }
    scene.view.clearDivideModel(false);
}

KELVA_TEST(TestBentLineSides)
#include "tst_bentlinesides.moc"
