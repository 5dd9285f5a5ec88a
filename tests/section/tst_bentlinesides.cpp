#include "analysismodel.h"
#include "elementgroup2d.h"
#include "filebytes.h"
#include "glwidget.h"
#include "quietlog.h"
#include "surfacefixture.h"
#include "testregistry.h"

#include <QPolygonF>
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

} // namespace

class TestBentLineSides : public QObject
{
    Q_OBJECT

private slots:
    void blockSidesFollowTheLegs_data();
    void blockSidesFollowTheLegs();
    void everyModelTakesTheSideOfItsRegion_data();
    void everyModelTakesTheSideOfItsRegion();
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

KELVA_TEST(TestBentLineSides)
#include "tst_bentlinesides.moc"
