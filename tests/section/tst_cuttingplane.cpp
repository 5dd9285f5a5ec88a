/*
 * Qt Test cases for CuttingPlane, the vertical plane through a plan segment from start to end.
 * They check its equation coefficients and sign convention, how it classifies segments and
 * triangles against the segment (with crossing points, edge indices and sides), its tolerance for
 * points on the line and at the ends, its extensions out to a box, unfolding onto the plane, and
 * translation from its anchors. Every case builds a fresh plane, mostly (0, 0) to (10, 0), and
 * compares its results with hand-worked values. vertex and samePoint turn nine-number tables into
 * points and compare points within 1e-9.
 */
#include "boundingbox.h"
#include "cuttingplane.h"
#include "testregistry.h"

#include <QLineF>
#include <QTest>

#include <cmath>

namespace {

// Three points as nine numbers x, y, z.
using Triangle = QVector<double>;

// Vertex i reads numbers 3i to 3i + 2, so a two-point segment uses only vertices 0 and 1.
Point3D vertex(const Triangle &t, int i)
{
    return Point3D(t[3 * i], t[3 * i + 1], t[3 * i + 2]);
}

bool samePoint(const Point3D &p, const Point3D &q)
{
    // Points within 1e-9 count as the same, which absorbs rounding in interpolated crossings.
    return p.distance(q) < 1e-9;
}

} // namespace

class TestCuttingPlane : public QObject
{
    Q_OBJECT

private slots:
    void equationAndSignConvention_data();
    void equationAndSignConvention();
    void zeroLengthKeepsPreviousState();
    void intersectSegment_data();
    void intersectSegment();
    void endEqualityIsRelative_data();
    void endEqualityIsRelative();
    void crossingsWhateverTheDirections_data();
    void crossingsWhateverTheDirections();
    void classifyTriangle_data();
    void classifyTriangle();
    void roundCoordinatesLieInThePlane_data();
    void roundCoordinatesLieInThePlane();
    void edgeCrossingIsOneForBothDirections();
    void endPointInTriangle();
    void isOnLine_data();
    void isOnLine();
    void crossesBox_data();
    void crossesBox();
    void extensionsReachTheBoxInTheParentsPlane_data();
    void extensionsReachTheBoxInTheParentsPlane();
    void unfold_data();
    void unfold();
    void translateStartsFromTheAnchors();
};

void TestCuttingPlane::equationAndSignConvention_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("d");
    QTest::addColumn<QPointF>("left");

    // In every row, a is -1000 times the rise in y, b is 1000 times the run in x, and d puts the
    // start on the plane. For west at y 2: b is -10000 and d is 10000 * 2 = 20000, so the point
    // (5, 1) gives -10000 + 20000 = 10000, positive on the left of travel.
    QTest::newRow("east") << QPointF(0, 0) << QPointF(10, 0) << 0.0 << 10000.0 << 0.0
                          << QPointF(5, 1);
    QTest::newRow("north") << QPointF(0, 0) << QPointF(0, 10) << -10000.0 << 0.0 << 0.0
                           << QPointF(-1, 5);
    QTest::newRow("west, offset") << QPointF(10, 2) << QPointF(0, 2) << 0.0 << -10000.0
                                  << 20000.0 << QPointF(5, 1);
    QTest::newRow("north-east") << QPointF(1, 1) << QPointF(2, 2) << -1000.0 << 1000.0 << 0.0
                                << QPointF(1, 2);
}

void TestCuttingPlane::equationAndSignConvention()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, d);
    QFETCH(QPointF, left);

    const CuttingPlane plane(start.x(), start.y(), end.x(), end.y());
    QVERIFY(plane.isValid());
    QCOMPARE(plane.a(), a);
    QCOMPARE(plane.b(), b);
    QCOMPARE(plane.c(), 0.0);
    QCOMPARE(plane.d(), d);

    // Positive on the left of travel, negative on the right, by symmetry.
    const Point3D onLeft(left.x(), left.y(), 7.0);
    const QPointF mid((start.x() + end.x()) / 2, (start.y() + end.y()) / 2);
    // The right-hand point mirrors the left one through the segment's midpoint, so its distance
    // must be the exact negative. The different z values, 7 and -3, show that c = 0 leaves height
    // out.
    const Point3D onRight(2 * mid.x() - left.x(), 2 * mid.y() - left.y(), -3.0);
    QVERIFY(plane.distance(onLeft) > 0);
    QCOMPARE(plane.distance(onRight), -plane.distance(onLeft));

    const Point3D n = plane.normal();
    // The normal is a unit vector in plan that points to the positive, left-hand side.
    QVERIFY(std::fabs(n.x * n.x + n.y * n.y - 1.0) < 1e-6);
    QCOMPARE(n.z, 0.0);
    QVERIFY(n.x * (left.x() - mid.x()) + n.y * (left.y() - mid.y()) > 0);
}

void TestCuttingPlane::zeroLengthKeepsPreviousState()
{
    CuttingPlane plane(0, 0, 10, 0);
    // The distance is a x + b y + d without scaling: one unit north of the east line gives b,
    // which is 10000.
    QCOMPARE(plane.distance(Point3D(5, 1, 0)), 10000.0);
    QCOMPARE(plane.distance(Point3D(5, -1, 0)), -10000.0);

    // Collapsing the segment to a point makes the plane invalid but keeps the coefficients and
    // extent of the last valid segment, so b stays 10000 and (10, 0) still lies within the extent.
    plane.setEnd(0, 0);
    QVERIFY(!plane.isValid());
    QCOMPARE(plane.b(), 10000.0);
    QVERIFY(plane.isWithinExtent(Point3D(10, 0, 0)));

    // A plane that was never valid measures every distance as 0, unfolds (x, y, z) to (x, z), and
    // treats even its own point as off the line.
    const CuttingPlane never(3, 3, 3, 3);
    QVERIFY(!never.isValid());
    QCOMPARE(never.distance(Point3D(1, 2, 3)), 0.0);
    QCOMPARE(never.unfold(4, 5, 6), QPointF(4, 6));
    QVERIFY(!never.isOnLine(3, 3));

    // A NaN end coordinate is also refused.
    const CuttingPlane notANumber(0, 0, std::nan(""), 1);
    QVERIFY(!notANumber.isValid());
}

void TestCuttingPlane::intersectSegment_data()
{
    QTest::addColumn<Triangle>("segment"); // two points: first six numbers
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("side");
    QTest::addColumn<QVector<double>>("crossing");

    // Plane (0, 0) -> (10, 0).
    const QVector<double> none;
    // Only the first six numbers are used. 1 and -1 name the side both ends lie on; an end
    // touching the plane counts as the other end's side, and a segment lying in the plane counts
    // as positive.
    QTest::newRow("both positive") << Triangle{2, 1, 0, 3, 2, 0} << 1 << 0 << none;
    QTest::newRow("both negative") << Triangle{2, -1, 0, 3, -2, 0} << -1 << 0 << none;
    QTest::newRow("touches from above") << Triangle{5, 0, 0, 5, 3, 0} << 1 << 0 << none;
    QTest::newRow("touches from below") << Triangle{5, -3, 0, 5, 0, 0} << -1 << 0 << none;
    QTest::newRow("lies in the plane") << Triangle{2, 0, 0, 4, 0, 0} << 1 << 0 << none;
    // A true crossing returns 2 with the first end's side and an interpolated z. (2, -1, 0) to (4,
    // 1, 10) crosses halfway, at (3, 0, 5); (5, 1, 2) to (5, -3, 6) crosses a quarter of the way
    // along, at z 2 + 4 / 4 = 3.
    QTest::newRow("crosses inside") << Triangle{2, -1, 0, 4, 1, 10} << 2 << -1
                                    << QVector<double>{3, 0, 5};
    QTest::newRow("crosses downwards") << Triangle{5, 1, 2, 5, -3, 6} << 2 << 1
                                       << QVector<double>{5, 0, 3};
    // A crossing on the line but outside x 0..10 returns 3. A crossing exactly at the start
    // returns 7, and one at the end returns 8.
    QTest::newRow("crosses beyond end") << Triangle{12, -1, 0, 12, 1, 0} << 3 << -1
                                        << QVector<double>{12, 0, 0};
    QTest::newRow("crosses before start") << Triangle{-1, -1, 0, -1, 1, 0} << 3 << -1
                                          << QVector<double>{-1, 0, 0};
    QTest::newRow("crosses at start") << Triangle{0, -1, 0, 0, 1, 0} << 7 << -1
                                      << QVector<double>{0, 0, 0};
    QTest::newRow("crosses at end") << Triangle{10, 1, 0, 10, -1, 0} << 8 << 1
                                    << QVector<double>{10, 0, 0};
}

void TestCuttingPlane::intersectSegment()
{
    QFETCH(Triangle, segment);
    QFETCH(int, code);
    QFETCH(int, side);
    QFETCH(QVector<double>, crossing);

    const CuttingPlane plane(0, 0, 10, 0);
    // The outputs start at -99 and 0 so that a crossing left unwritten cannot match by chance.
    Point3D x(-99, -99, -99);
    int reportedSide = 0;
    QCOMPARE(plane.intersectSegment(vertex(segment, 0), vertex(segment, 1), &x, &reportedSide),
             code);
    QCOMPARE(reportedSide, side);
    if (!crossing.isEmpty())
        QVERIFY(samePoint(x, Point3D(crossing[0], crossing[1], crossing[2])));

    // The plan form agrees.
    QPointF planCrossing;
    // The plan overload, given a null side pointer, must return the same code and the same
    // crossing in x and y.
    QCOMPARE(plane.intersectSegment(QPointF(segment[0], segment[1]),
                                    QPointF(segment[3], segment[4]), &planCrossing, nullptr),
             code);
    if (!crossing.isEmpty())
        QCOMPARE(planCrossing, QPointF(crossing[0], crossing[1]));
}

void TestCuttingPlane::endEqualityIsRelative_data()
{
    QTest::addColumn<double>("planeStartX");
    QTest::addColumn<double>("crossingX");
    QTest::addColumn<int>("code");

    // Ends are compared relative to their size. 1000 and 1000 + 1e-10 differ by 1e-13 of 1000,
    // under 1e-12, so the crossing is the start (7). A difference of 1e-6 is 1e-9 relative, so the
    // crossing is inside (2). Zero matches only zero, so a start at -1e-20 is not hit.
    QTest::newRow("zero equals zero") << 0.0 << 0.0 << 7;
    QTest::newRow("zero is not tiny") << -1e-20 << 0.0 << 2;
    QTest::newRow("within 1e-12 relative") << 1000.0 << 1000.0 + 1e-10 << 7;
    QTest::newRow("beyond 1e-12 relative") << 1000.0 << 1000.0 + 1e-6 << 2;
}

void TestCuttingPlane::endEqualityIsRelative()
{
    QFETCH(double, planeStartX);
    QFETCH(double, crossingX);
    QFETCH(int, code);

    const CuttingPlane plane(planeStartX, 0, 2000, 0);
    QCOMPARE(plane.intersectSegment(Point3D(crossingX, -1, 0), Point3D(crossingX, 1, 0), nullptr,
                                    nullptr),
             code);
}

// Exactly vertical and level segments, and those an end's last digit off them as a
// prolongation leaves them, cross a plane where a segment a hair off them does.
void TestCuttingPlane::crossingsWhateverTheDirections_data()
{
    QTest::addColumn<QLineF>("plane");
    QTest::addColumn<QLineF>("segment");
    QTest::addColumn<QPointF>("crossing");

    const QLineF rising(0, 0, 10, 10);
    // justOff4 is the next double above 4, one last-digit step off.
    const double justOff4 = std::nextafter(4.0, 5.0);
    QTest::newRow("vertical") << rising << QLineF(4, 10, 4, -1000) << QPointF(4, 4);
    QTest::newRow("vertical, an end a digit off") << rising << QLineF(4, 10, justOff4, -1000)
                                                  << QPointF(4, 4);
    // A segment 0.001 off vertical crosses slightly away from (4, 4). The exactly vertical and
    // level segments, and their last-digit variants, must give (4, 4) within 1e-9.
    QTest::newRow("a hair off vertical") << rising << QLineF(4, 10, 4.001, -1000)
                                         << QPointF(4.000005940588178, 4.000005940588178);
    QTest::newRow("level") << rising << QLineF(-1000, 4, 10, 4) << QPointF(4, 4);
    QTest::newRow("level, an end a digit off") << rising << QLineF(-1000, justOff4, 10, 4)
                                               << QPointF(4, 4);
    // The plane's own segment an end's digit off vertical or level.
    const double justOff3 = std::nextafter(3.0, 4.0);
    QTest::newRow("plane a digit off vertical") << QLineF(3, 0, justOff3, 10)
                                                << QLineF(0, 4, 10, 4) << QPointF(3, 4);
    QTest::newRow("plane a digit off level") << QLineF(0, 3, 10, justOff3)
                                             << QLineF(4, 0, 4, 10) << QPointF(4, 3);
    // Far from the origin, as a model's coordinates are.
    QTest::newRow("vertical, far from the origin")
        << QLineF(-951.66728902053637, -443.44306108988661, -340.82896114815998, -1866.9579016361524)
        << QLineF(-481.25472858001422, 4051.9448475031904, -481.25472858001427, -46962.651231213575)
        << QPointF(-481.25472858001422, -1539.7057388083674);
}

void TestCuttingPlane::crossingsWhateverTheDirections()
{
    QFETCH(QLineF, plane);
    QFETCH(QLineF, segment);
    QFETCH(QPointF, crossing);

    const CuttingPlane cutting(plane.x1(), plane.y1(), plane.x2(), plane.y2());
    // Each segment is tried in both directions. Both must report a crossing at the same point, and
    // that point must lie on the plane's segment.
    for (const QLineF &way : {segment, QLineF(segment.p2(), segment.p1())}) {
        QPointF x;
        QCOMPARE(cutting.intersectSegment(way.p1(), way.p2(), &x, nullptr),
                 int(CuttingPlane::SegmentCrosses));
        QVERIFY2(std::hypot(x.x() - crossing.x(), x.y() - crossing.y()) < 1e-9,
                 qPrintable(QString("%1 %2").arg(x.x(), 0, 'g', 17).arg(x.y(), 0, 'g', 17)));
    }
    QVERIFY(cutting.isOnLine(crossing.x(), crossing.y()));
}

void TestCuttingPlane::classifyTriangle_data()
{
    QTest::addColumn<Triangle>("triangle");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("edgeA");
    QTest::addColumn<int>("edgeB");
    QTest::addColumn<int>("side");
    QTest::addColumn<QVector<double>>("x1");
    QTest::addColumn<QVector<double>>("x2");

    // Plane (0, 0) -> (10, 0); side 0 means "not reported".
    const QVector<double> none;
    // 1 or -1 means the whole triangle is on that side; a triangle in the plane or touching it at
    // a vertex counts as positive. The locals start at 0, so the expected -9 for unreported edges
    // is written by classifyTriangle itself.
    QTest::newRow("above") << Triangle{1, 1, 0, 2, 1, 0, 1, 2, 0} << 1 << -9 << -9 << 0 << none
                           << none;
    QTest::newRow("below") << Triangle{1, -1, 0, 2, -1, 0, 1, -2, 0} << -1 << -9 << -9 << 0
                           << none << none;
    QTest::newRow("in the plane") << Triangle{1, 0, 0, 2, 0, 0, 3, 0, 1} << 1 << -9 << -9 << 0
                                  << none << none;
    QTest::newRow("touches at a vertex") << Triangle{5, 0, 0, 6, 1, 0, 4, 1, 0} << 1 << -9 << -9
                                         << 0 << none << none;
    // Edges are numbered by their first vertex: edge 0 is P0-P1, edge 1 is P1-P2 and edge 2 is
    // P2-P0. An edge on the segment gives 9 when the third vertex is above and -9 when it is
    // below, with that edge as edge A and the third vertex's side.
    QTest::newRow("edge 0 on plane, above") << Triangle{2, 0, 0, 4, 0, 0, 3, 1, 0} << 9 << 0
                                            << -9 << 1 << none << none;
    QTest::newRow("edge 1 on plane, above") << Triangle{3, 1, 0, 2, 0, 0, 4, 0, 0} << 9 << 1
                                            << -9 << 1 << none << none;
    QTest::newRow("edge 2 on plane, below") << Triangle{4, 0, 0, 3, -1, 0, 2, 0, 0} << -9 << 2
                                            << -9 << -1 << none << none;
    // An edge on the line but outside x 0..10 falls back to the third vertex's side as the
    // location and still names the edge, with no side reported. An edge that overlaps the end,
    // from 8 to 14, still gives 9.
    QTest::newRow("edge on plane beyond end") << Triangle{12, 0, 0, 14, 0, 0, 13, 1, 0} << 1
                                              << 0 << -9 << 0 << none << none;
    QTest::newRow("edge on plane beyond start") << Triangle{-4, 0, 0, -2, 0, 0, -3, -1, 0}
                                                << -1 << 0 << -9 << 0 << none << none;
    // A vertex alone on one side gives 2, with the two edges it touches as A and B and its own
    // side. Each of those edges is crossed halfway, at (5.5, 0, 1) and (4.5, 0, 1), and X1 is
    // always the point on edge A.
    QTest::newRow("crossed inside, lone P2")
        << Triangle{4, -1, 0, 6, -1, 0, 5, 1, 2} << 2 << 1 << 2 << 1
        << QVector<double>{5.5, 0, 1} << QVector<double>{4.5, 0, 1};
    QTest::newRow("crossed inside, lone P0")
        << Triangle{5, -1, 0, 6, 1, 2, 4, 1, 2} << 2 << 0 << 2 << -1
        << QVector<double>{5.5, 0, 1} << QVector<double>{4.5, 0, 1};
    QTest::newRow("crossed inside, lone P1")
        << Triangle{4, 1, 2, 5, -1, 0, 6, 1, 2} << 2 << 1 << 0 << -1
        << QVector<double>{5.5, 0, 1} << QVector<double>{4.5, 0, 1};
    // 3 means the triangle straddles the line only beyond the segment's ends.
    QTest::newRow("passes by") << Triangle{14, -1, 0, 16, -1, 0, 15, 1, 0} << 3 << -9 << -9 << 0
                               << none << none;
    // When the start lies inside (4), edge B is -1 and X2 is the start lifted onto the triangle.
    // Edge 1, from (2, -1, 0) to (0, 2, 3), meets y 0 a third of the way along, at (4/3, 0, 1),
    // and the triangle's height at (0, 0) is also 1. When the end lies inside (5), B is -2 and X2
    // is (10, 0, 1).
    QTest::newRow("start inside") << Triangle{-2, -1, 0, 2, -1, 0, 0, 2, 3} << 4 << 1 << -1 << -1
                                  << QVector<double>{4.0 / 3, 0, 1} << QVector<double>{0, 0, 1};
    QTest::newRow("end inside") << Triangle{8, -1, 0, 12, -1, 0, 10, 2, 3} << 5 << 2 << -2 << 1
                                << QVector<double>{26.0 / 3, 0, 1}
                                << QVector<double>{10, 0, 1};
    // 6 means the whole segment lies inside. Edge 2, from (5, 20, 30) to (-10, -10, 0), meets y 0
    // two thirds of the way along, at (-5, 0, 10), which becomes X1.
    QTest::newRow("segment inside") << Triangle{-10, -10, 0, 20, -10, 0, 5, 20, 30} << 6 << 2
                                    << 1 << 1 << QVector<double>{-5, 0, 10}
                                    << QVector<double>{15, 0, 10};
    // Through a corner: edge A is the edge across from it, X2 the corner.
    QTest::newRow("segment inside, vertex on plane")
        << Triangle{-10, 0, 0, 20, -10, 0, 20, 10, 0} << 6 << 1 << -9 << -1
        << QVector<double>{20, 0, 0} << QVector<double>{-10, 0, 0};
    // 7 means the line passes through a vertex, here (5, 0, 0), and crosses the opposite edge 1,
    // at (6, 0, 0). X2 is the vertex.
    QTest::newRow("cut through a vertex") << Triangle{5, 0, 0, 6, -1, 0, 6, 1, 0} << 7 << 1
                                          << -9 << -1 << QVector<double>{6, 0, 0}
                                          << QVector<double>{5, 0, 0};
    QTest::newRow("through a vertex, start inside")
        << Triangle{-4, 0, 0, 3, -2, 0, 3, 2, 4} << 4 << 1 << -1 << -1
        << QVector<double>{3, 0, 2} << QVector<double>{0, 0, 8.0 / 7};
    QTest::newRow("from a vertex, end inside")
        << Triangle{8, 0, 0, 14, -2, 0, 14, 2, 0} << 5 << -9 << -2 << -1
        << QVector<double>{8, 0, 0} << QVector<double>{10, 0, 0};
    QTest::newRow("vertex at the end, crossing inside")
        << Triangle{10, 0, 0, 6, 2, 0, 6, -2, 0} << 7 << 1 << -9 << 1
        << QVector<double>{6, 0, 0} << QVector<double>{10, 0, 0};
    // A crossing that falls exactly at (10, 0) on an edge is an ordinary crossing (2), not an end
    // inside: edge 0 is crossed halfway, at (10, 0, 2).
    QTest::newRow("crossing exactly at the end")
        << Triangle{6, -2, 0, 14, 2, 4, 6, 2, 0} << 2 << 0 << 2 << -1
        << QVector<double>{10, 0, 2} << QVector<double>{6, 0, 0};
    QTest::newRow("edge on plane over the end") << Triangle{8, 0, 0, 14, 0, 0, 11, 1, 0} << 9 << 0
                                                << -9 << 1 << none << none;
    // 0 means the plane's start lies on an edge. Here it is edge 1, from (1, -1) to (-1, 1), which
    // passes through (0, 0). The start is reported as X1, with no X2.
    QTest::newRow("start on an edge") << Triangle{-3, -1, 0, 1, -1, 0, -1, 1, 0} << 0 << 1 << -9
                                      << -1 << QVector<double>{0, 0, 0} << none;
}

void TestCuttingPlane::classifyTriangle()
{
    QFETCH(Triangle, triangle);
    QFETCH(int, location);
    QFETCH(int, edgeA);
    QFETCH(int, edgeB);
    QFETCH(int, side);
    QFETCH(QVector<double>, x1);
    QFETCH(QVector<double>, x2);

    const CuttingPlane plane(0, 0, 10, 0);
    int reportedA = 0;
    int reportedB = 0;
    int reportedSide = 0;
    Point3D reportedX1(-99, -99, -99);
    Point3D reportedX2(-99, -99, -99);
    QCOMPARE(plane.classifyTriangle(vertex(triangle, 0), vertex(triangle, 1), vertex(triangle, 2),
                                    &reportedA, &reportedX1, &reportedB, &reportedX2,
                                    &reportedSide),
             location);
    QCOMPARE(reportedA, edgeA);
    QCOMPARE(reportedB, edgeB);
    QCOMPARE(reportedSide, side);
    if (!x1.isEmpty())
        QVERIFY2(samePoint(reportedX1, Point3D(x1[0], x1[1], x1[2])),
                 qPrintable(QString("X1 = %1 %2 %3").arg(reportedX1.x).arg(reportedX1.y)
                                .arg(reportedX1.z)));
    if (!x2.isEmpty())
        QVERIFY2(samePoint(reportedX2, Point3D(x2[0], x2[1], x2[2])),
                 qPrintable(QString("X2 = %1 %2 %3").arg(reportedX2.x).arg(reportedX2.y)
                                .arg(reportedX2.z)));
}

void TestCuttingPlane::roundCoordinatesLieInThePlane_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("side");

    // sideOf returns 0 within a tolerance. 0.1 * 3 is not exactly 0.3 as a double, yet still
    // counts as on the line x = 0.3. (2.3, 2.5) lies beyond the end but still on the line y = x +
    // 0.2.
    QTest::newRow("decimals on a diagonal") << QPointF(0.1, 0.3) << QPointF(0.7, 0.9)
                                            << QPointF(0.4, 0.6) << 0;
    QTest::newRow("decimals, beyond the end") << QPointF(0.1, 0.3) << QPointF(0.7, 0.9)
                                              << QPointF(2.3, 2.5) << 0;
    QTest::newRow("a node computed as 3 x 0.1") << QPointF(0.3, -5) << QPointF(0.3, 40)
                                                << QPointF(0.1 * 3, 7) << 0;
    // A thousandth off gives 1, the left of north-east travel. 1e-6 east of x 5000 gives -1, the
    // right of north travel.
    QTest::newRow("a thousandth off") << QPointF(0.1, 0.3) << QPointF(0.7, 0.9)
                                      << QPointF(0.4, 0.601) << 1;
    QTest::newRow("far out, just off") << QPointF(5000, 0) << QPointF(5000, 10)
                                       << QPointF(5000.000001, 3) << -1;
}

// Coordinates typed and read as decimals lie on the line they were typed for.
void TestCuttingPlane::roundCoordinatesLieInThePlane()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QPointF, point);
    QFETCH(int, side);
    const CuttingPlane plane(start.x(), start.y(), end.x(), end.y());
    QCOMPARE(plane.sideOf(Point3D(point.x(), point.y(), 12.5)), side);
}

// A crossing is the same point whichever way round its edge is given, and one
// within the tolerance of an end lies exactly there.
void TestCuttingPlane::edgeCrossingIsOneForBothDirections()
{
    const CuttingPlane plane(0.1, 0.3, 0.7, 0.9);
    const Point3D p(0.2, 0.9, 1.0 / 3.0), q(0.9, 0.2, 0.7);
    // Swapping the two ends of the edge must give the same crossing.
    const Point3D a = plane.edgeCrossing(p, q);
    const Point3D b = plane.edgeCrossing(q, p);
    QCOMPARE(a.x, b.x);
    QCOMPARE(a.y, b.y);
    QCOMPARE(a.z, b.z);
    // The edge from (0.7, 0.7) to (0.7, 1.1) meets y = x + 0.2 at the plane's own end, (0.7, 0.9).
    // The result must count both as at the end and as within the segment.
    const Point3D atEnd = plane.edgeCrossing(Point3D(0.7, 0.7, 0), Point3D(0.7, 1.1, 4));
    QCOMPARE(atEnd.x, 0.7);
    QCOMPARE(atEnd.y, 0.9);
    QVERIFY(plane.isAtEnd(atEnd));
    QVERIFY(plane.liesWithin(atEnd));
}

void TestCuttingPlane::endPointInTriangle()
{
    const CuttingPlane plane(0, 0, 10, 0);
    Point3D x;
    // The end (10, 0) lies inside this triangle, whose height there is 1, so x becomes (10, 0, 1).
    // In the next call only the start is inside, which does not count.
    QVERIFY(plane.endPointInTriangle(Point3D(8, -1, 0), Point3D(12, -1, 0), Point3D(10, 2, 3), &x));
    QVERIFY(samePoint(x, Point3D(10, 0, 1)));
    QVERIFY(!plane.endPointInTriangle(Point3D(-2, -1, 0), Point3D(2, -1, 0), Point3D(0, 2, 3),
                                      &x));
    // At a vertex is not strictly inside.
    QVERIFY(!plane.endPointInTriangle(Point3D(10, 0, 0), Point3D(12, -1, 0), Point3D(12, 1, 0),
                                      &x));
}

void TestCuttingPlane::isOnLine_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("onLine");

    // Only the segment itself counts, including its ends; its continuation does not, and 1e-9 off
    // the line is already off.
    QTest::newRow("on the segment") << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 0) << true;
    QTest::newRow("at the end") << QPointF(0, 0) << QPointF(10, 0) << QPointF(10, 0) << true;
    QTest::newRow("on the continuation") << QPointF(0, 0) << QPointF(10, 0) << QPointF(-50, 0)
                                         << false;
    QTest::newRow("just off") << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, 1e-9) << false;
    QTest::newRow("vertical") << QPointF(3, 0) << QPointF(3, 10) << QPointF(3, 4) << true;
    QTest::newRow("vertical, beyond the end") << QPointF(3, 0) << QPointF(3, 10) << QPointF(3, 42)
                                              << false;
    QTest::newRow("vertical, off") << QPointF(3, 0) << QPointF(3, 10) << QPointF(3.001, 4)
                                   << false;
    QTest::newRow("oblique") << QPointF(1, 1) << QPointF(3, 5) << QPointF(2, 3) << true;
    QTest::newRow("oblique, beyond the end") << QPointF(1, 1) << QPointF(3, 5) << QPointF(4, 7)
                                             << false;
    QTest::newRow("oblique, before the start") << QPointF(1, 1) << QPointF(3, 5) << QPointF(0, -1)
                                               << false;
}

void TestCuttingPlane::isOnLine()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QPointF, point);
    QFETCH(bool, onLine);

    const CuttingPlane plane(start.x(), start.y(), end.x(), end.y());
    QCOMPARE(plane.isOnLine(point.x(), point.y()), onLine);
}

void TestCuttingPlane::crossesBox_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<bool>("crosses");

    // Box (0, 0) - (10, 10).
    QTest::newRow("inside") << QPointF(2, 2) << QPointF(3, 3) << true;
    // Only the segment counts, not its line: a segment outside the box fails even when its line
    // would cross. A segment running along the box edge y 10 does not count as crossing.
    QTest::newRow("one end inside") << QPointF(5, 5) << QPointF(50, 5) << true;
    QTest::newRow("through") << QPointF(-5, 5) << QPointF(15, 5) << true;
    QTest::newRow("outside, line would cross") << QPointF(-5, 5) << QPointF(-1, 5) << false;
    QTest::newRow("beside") << QPointF(-5, 20) << QPointF(15, 20) << false;
    QTest::newRow("along an edge") << QPointF(-5, 10) << QPointF(15, 10) << false;
}

void TestCuttingPlane::crossesBox()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(bool, crosses);

    const CuttingPlane plane(start.x(), start.y(), end.x(), end.y());
    QCOMPARE(plane.crossesBox(BoundingBox(0, 0, 0, 10, 10, 10)), crosses);
}

void TestCuttingPlane::extensionsReachTheBoxInTheParentsPlane_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPointF>("before");
    QTest::addColumn<QPointF>("after");

    // Box (-100, -50) - (100, 50).
    QTest::newRow("east") << QPointF(0, 0) << QPointF(10, 0) << QPointF(-100, 0)
                          << QPointF(100, 0);
    // Each extension runs along the parent's line, from the box boundary to the parent's start or
    // from its end to the boundary. The north line reaches y ±50, the box's depth. The line (0,
    // 0)-(10, 4) reaches x ±100 first, at y ±40. The steep line (1, 0)-(2, 10) reaches y ±50 at x
    // -4 and 6.
    QTest::newRow("north uses the depth") << QPointF(0, 0) << QPointF(0, 10) << QPointF(0, -50)
                                          << QPointF(0, 50);
    QTest::newRow("oblique") << QPointF(0, 0) << QPointF(10, 4) << QPointF(-100, -40)
                             << QPointF(100, 40);
    QTest::newRow("steep") << QPointF(1, 0) << QPointF(2, 10) << QPointF(-4, -50)
                           << QPointF(6, 50);
}

void TestCuttingPlane::extensionsReachTheBoxInTheParentsPlane()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QPointF, before);
    QFETCH(QPointF, after);

    const BoundingBox box(-100, -50, 0, 100, 50, 10);
    CuttingPlane parent(start.x(), start.y(), end.x(), end.y());
    // The parent's normal is flipped first, so the checks below show that each extension inherits
    // the flipped orientation along with a, b and d.
    parent.flipNormal();

    const auto head = parent.extendStart(box);
    const auto tail = parent.extendEnd(box);
    // Only the pieces made by extendStart and extendEnd are marked as extensions.
    QVERIFY(head->isExtension());
    QVERIFY(tail->isExtension());
    QVERIFY(!parent.isExtension());
    QVERIFY(std::hypot(head->start().x - before.x(), head->start().y - before.y()) < 1e-9);
    QCOMPARE(QPointF(head->end().x, head->end().y), start);
    QCOMPARE(QPointF(tail->start().x, tail->start().y), end);
    QVERIFY(std::hypot(tail->end().x - after.x(), tail->end().y - after.y()) < 1e-9);

    for (const CuttingPlane *extension : {head.get(), tail.get()}) {
        QVERIFY(extension->isValid());
        QCOMPARE(extension->a(), parent.a());
        QCOMPARE(extension->b(), parent.b());
        QCOMPARE(extension->d(), parent.d());
        QCOMPARE(extension->normal().x, parent.normal().x);
        QCOMPARE(extension->normal().y, parent.normal().y);
    }
}

void TestCuttingPlane::unfold_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("u");

    // In every row the first unfolded coordinate starts at the start's x and changes by the
    // distance travelled along the line, going down when the line heads west. The 3-4-5 line from
    // (3, 4) to (0, 0) ends at 3 - 5 = -2, the north line ends at 4 + 10 = 14, and the 45-degree
    // line ends at 1 + 10√2.
    QTest::newRow("east, start") << QPointF(2, 0) << QPointF(10, 0) << QPointF(2, 0) << 2.0;
    QTest::newRow("east, end") << QPointF(2, 0) << QPointF(10, 0) << QPointF(10, 0) << 10.0;
    QTest::newRow("west, end") << QPointF(10, 3) << QPointF(0, 3) << QPointF(0, 3) << 0.0;
    QTest::newRow("45 degrees, start") << QPointF(1, 1) << QPointF(11, 11) << QPointF(1, 1) << 1.0;
    QTest::newRow("45 degrees, end") << QPointF(1, 1) << QPointF(11, 11) << QPointF(11, 11)
                                     << 1.0 + 10 * M_SQRT2;
    QTest::newRow("45 degrees, middle") << QPointF(1, 1) << QPointF(11, 11) << QPointF(6, 6)
                                        << 1.0 + 5 * M_SQRT2;
    QTest::newRow("north, end") << QPointF(4, 0) << QPointF(4, 10) << QPointF(4, 10) << 14.0;
    QTest::newRow("3-4-5 backwards, end") << QPointF(3, 4) << QPointF(0, 0) << QPointF(0, 0)
                                          << -2.0;
}

void TestCuttingPlane::unfold()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QPointF, point);
    QFETCH(double, u);

    const CuttingPlane plane(start.x(), start.y(), end.x(), end.y());
    // The second unfolded coordinate is the height passed in, -12.5, unchanged.
    const QPointF unfolded = plane.unfold(point.x(), point.y(), -12.5);
    QVERIFY2(std::fabs(unfolded.x() - u) < 1e-9, qPrintable(QString::number(unfolded.x(), 'g', 17)));
    QCOMPARE(unfolded.y(), -12.5);
}

void TestCuttingPlane::translateStartsFromTheAnchors()
{
    CuttingPlane plane(0, 0, 10, 0);
    plane.flipNormal();
    // Each translate starts from the anchors set at construction, so a shift of 5 and then 3
    // leaves the line at y 3, not 8, and the flipped normal stays at y -1.
    plane.translate(0, 5);
    plane.translate(0, 3);
    QCOMPARE(plane.start().y, 3.0);
    QCOMPARE(plane.end().y, 3.0);
    QCOMPARE(plane.d(), -30000.0);
    QCOMPARE(plane.normal().y, -1.0);

    // setStart and setEnd move the anchors too.
    plane.setStart(-5, 0);
    plane.setEnd(5, 0);
    // With the anchors reset to (-5, 0) and (5, 0), a shift of 1 east gives ends at x -4 and 6.
    plane.translate(1, 0);
    QCOMPARE(plane.start().x, -4.0);
    QCOMPARE(plane.end().x, 6.0);
}

KELVA_TEST(TestCuttingPlane)
#include "tst_cuttingplane.moc"
