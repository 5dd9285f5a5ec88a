/*
 * Unit tests for point nearness, the axis-aligned BoundingBox, plane height and the
 * point-in-triangle test. Each slot builds its own values, so no state is shared between slots.
 * Each _data slot feeds rows through QFETCH to the slot of the same name.
 */
#include "boundingbox.h"
#include "point3d.h"
#include "testregistry.h"
#include "trianglegeometry.h"

#include <QTest>

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void nearIsStrict_data();
    void nearIsStrict();
    void emptyBox();
    void setOrdersOnlyWhenAsked();
    void openAndClosedContainment();
    void intersectsInPlanOnly();
    void united();
    void rotate();
    void planeZ_value();
    void pointInTriangle_data();
    void pointInTriangle();
};

// The tolerance is strict: a gap of exactly 0.0001 is not near, while 0.00009 is.
void TestGeometry::nearIsStrict_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<bool>("near");
    QTest::newRow("0.0001 apart") << 0.0001 << false;
    QTest::newRow("0.00009 apart") << 0.00009 << true;
    QTest::newRow("same") << 0.0 << true;
}

void TestGeometry::nearIsStrict()
{
    QFETCH(double, dx);
    QFETCH(bool, near);
    // The same offset is tried in plan along x and in 3D along z, so both checks must use the one
    // threshold.
    const Point3D p;
    QCOMPARE(p.isNear2D(dx, 0.0), near);
    QCOMPARE(p.isNear(Point3D(0.0, 0.0, dx)), near);
}

void TestGeometry::emptyBox()
{
    // An empty box reports a centre of -0.5 on x and z, and each transform below must leave it
    // equal to a fresh empty box.
    BoundingBox box;
    QVERIFY(!box.isValid());
    QCOMPARE(box.center().x, -0.5);
    QCOMPARE(box.center().z, -0.5);

    box.grow(1, 1, 1);
    box.scale(2, 2, 2);
    box.translate(1, 1, 1);
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    box.rotate(identity);
    QCOMPARE(box, BoundingBox());

    // The first extend turns the empty box into a zero-size box at that point. The next widens
    // only the axes it exceeds, here x down to -1 and y up to 5.
    box.extend(1, 2, 3);
    QVERIFY(box.isValid());
    QCOMPARE(box, BoundingBox(1, 2, 3, 1, 2, 3));
    box.extend(-1, 5, 3);
    QCOMPARE(box, BoundingBox(-1, 2, 3, 1, 5, 3));
}

void TestGeometry::setOrdersOnlyWhenAsked()
{
    BoundingBox box;
    // With the last argument true, minimum and maximum are sorted per axis. With false, xmin stays
    // 5 above xmax 1, so the box is invalid.
    box.set(5, 0, 0, 1, 1, 1, true);
    QCOMPARE(box.xmin, 1.0);
    QCOMPARE(box.xmax, 5.0);
    box.set(5, 0, 0, 1, 1, 1, false);
    QVERIFY(!box.isValid());
}

void TestGeometry::openAndClosedContainment()
{
    const BoundingBox box(0, 0, 0, 10, 10, 10);
    // containsXY excludes the boundary, so x = 0 fails here but passes containsXYClosed, which
    // still rejects 10.0001.
    QVERIFY(box.containsXY(5, 5));
    QVERIFY(!box.containsXY(0, 5));
    QVERIFY(box.containsXYClosed(0, 5));
    QVERIFY(box.containsXYClosed(10, 10));
    QVERIFY(!box.containsXYClosed(10.0001, 10));
}

void TestGeometry::intersectsInPlanOnly()
{
    const BoundingBox a(0, 0, 0, 1, 1, 1);
    // Boxes that only touch at x = 1 count as intersecting, and the z ranges 0 to 1 and 100 to 200
    // play no part.
    QVERIFY(a.intersects(BoundingBox(1, 0, 0, 2, 1, 1)));
    QVERIFY(a.intersects(BoundingBox(0.5, 0.5, 100, 2, 2, 200)));
    QVERIFY(!a.intersects(BoundingBox(1.5, 0, 0, 2, 1, 1)));
}

void TestGeometry::united()
{
    const BoundingBox empty;
    const BoundingBox valid(0, 0, 0, 1, 1, 1);
    QCOMPARE(empty.united(valid), valid);
    QCOMPARE(valid.united(empty), valid);
    // Min is above max on every axis, so this box is empty too, and uniting the two empty boxes
    // yields this one.
    const BoundingBox otherEmpty(0, 0, 0, -2, -2, -2);
    QCOMPARE(empty.united(otherEmpty), otherEmpty);
    QCOMPARE(valid.united(BoundingBox(-1, 2, 0, 0, 3, 4)), BoundingBox(-1, 0, 0, 1, 3, 4));
}

void TestGeometry::rotate()
{
    BoundingBox box(0, 0, 0, 2, 1, 1);
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    box.rotate(identity);
    QCOMPARE(box, BoundingBox(0, 0, 0, 2, 1, 1));
    // The expected box bounds the rotated corners: (2, 0) goes to (0, 2) and (0, 1) to (-1, 0),
    // giving x from -1 to 0 and y from 0 to 2.
    const double quarter[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    box.rotate(quarter);
    QCOMPARE(box, BoundingBox(-1, 0, 0, 0, 2, 1));
}

void TestGeometry::planeZ_value()
{
    // The plane through the three points is z = x + 2y, so at (0.5, 0.5) it gives 0.5 + 1.0 = 1.5.
    QCOMPARE(planeZ(0.5, 0.5, Point3D(0, 0, 0), Point3D(1, 0, 1), Point3D(0, 1, 2)), 1.5);
}

void TestGeometry::pointInTriangle_data()
{
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    QTest::addColumn<double>("x3");
    QTest::addColumn<double>("y3");
    QTest::addColumn<double>("px");
    QTest::addColumn<double>("py");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<int>("edge");
    // The first vertex is always the origin. Boundary points and corners count as inside. A
    // clockwise triangle is rejected even for an interior point, and collinear vertices give false
    // with edge -1.
    QTest::newRow("ccw inside") << 1.0 << 0.0 << 0.0 << 1.0 << 0.25 << 0.25 << true << -1;
    QTest::newRow("ccw on hypotenuse") << 1.0 << 0.0 << 0.0 << 1.0 << 0.5 << 0.5 << true << -1;
    QTest::newRow("ccw corner") << 1.0 << 0.0 << 0.0 << 1.0 << 0.0 << 0.0 << true << -1;
    QTest::newRow("ccw outside edge 1") << 1.0 << 0.0 << 0.0 << 1.0 << 1.0 << 1.0 << false << 1;
    QTest::newRow("cw rejects") << 0.0 << 1.0 << 1.0 << 0.0 << 0.25 << 0.25 << false << 0;
    QTest::newRow("degenerate x") << 0.0 << 1.0 << 0.0 << 2.0 << 0.0 << 0.5 << false << -1;
}

void TestGeometry::pointInTriangle()
{
    QFETCH(double, x2);
    QFETCH(double, y2);
    QFETCH(double, x3);
    QFETCH(double, y3);
    QFETCH(double, px);
    QFETCH(double, py);
    QFETCH(bool, inside);
    QFETCH(int, edge);
    int reported = -1;
    QCOMPARE(::pointInTriangle(Point3D(px, py, 0), Point3D(0, 0, 0), Point3D(x2, y2, 0),
                               Point3D(x3, y3, 0), &reported),
             inside);
    QCOMPARE(reported, edge);
}

KELVA_TEST(TestGeometry)
#include "tst_geometry.moc"
