/*
 * Checks how DividingLine turns a user polyline into a closed ring of CuttingPlanes and how
 * contains() classifies points against that ring. An open line is extended to surroundings 1000
 * units beyond the model box and closed by walking round them, or closed directly beside the
 * model. Self-crossings cut the ring down to the loop, and offsets move the user planes.
 * Cross-section generators are created per plane and per group, chained through previous and
 * first, and destroyed when their plane moves, clears or dies. RecordingGenerator logs each
 * generate call and counts destructions into counters shared by its CutGroup. CutGroup hands these
 * generators out only for non-zero dimensions.
 */
#include "crosssectiongenerator.h"
#include "dividingline.h"
#include "elementgroup.h"
#include "nullelementgroup.h"
#include "graphnode.h"
#include "quietlog.h"
#include "testregistry.h"

#include <QPolygonF>
#include <QRectF>
#include <QTest>

#include <cmath>

namespace {

// The model box of every case; the line's surroundings reach 1000 beyond it.
const BoundingBox ModelBox(0, 0, -5, 100, 100, 5);

QPolygonF points(std::initializer_list<QPointF> list)
{
    // Lets data rows write polygons inline as brace lists.
    return QPolygonF(QVector<QPointF>(list));
}

QList<QPointF> toList(const QPolygonF &polygon)
{
    // setPoints takes a QList and points() returns one, so the fixtures are converted for both.
    return QList<QPointF>(polygon.begin(), polygon.end());
}

BoundingBox boxOf(const QRectF &rect)
{
    // QRectF top is its smaller y, so left/top become the minima and right/bottom the maxima. For
    // example QRectF(-20, 30, 40, 40) gives x -20..20, y 30..70, z -5..5.
    return BoundingBox(rect.left(), rect.top(), -5, rect.right(), rect.bottom(), 5);
}

// The centre and points near the four corners of a box.
QList<QPointF> pointsOf(const QRectF &rect)
{
    // Shrinking by 1% keeps the corner probes strictly inside the box. For QRectF(180, 10, 40, 40)
    // the probes are at 180.4 and 219.6 in x, and 10.4 and 49.6 in y.
    const QRectF inner = rect.adjusted(0.01 * rect.width(), 0.01 * rect.height(),
                                       -0.01 * rect.width(), -0.01 * rect.height());
    return {rect.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(),
            inner.bottomRight()};
}

QString describe(const DividingLine &line)
{
    QStringList planes;
    for (int i = 0; i < line.planeCount(); ++i) {
        const CuttingPlane *plane = line.plane(i);
        // Formats each plane as "(x1,y1)->(x2,y2)" with "e" appended for extension planes, so
        // failure messages show the whole ring.
        planes << QString("(%1,%2)->(%3,%4)%5")
                      .arg(plane->start().x).arg(plane->start().y)
                      .arg(plane->end().x).arg(plane->end().y)
                      .arg(plane->isExtension() ? "e" : "");
    }
    return planes.join(' ');
}

// The arguments of one generate() call, compared with the planes and their generators.
struct GenerateCall
{
    CuttingPlane *plane;
    CrossSectionGenerator *previous;
    CrossSectionGenerator *first;
};

// Records its runs; the start nodes are what a surface generator would have connected.
class RecordingGenerator : public CrossSectionGenerator
{
public:
    RecordingGenerator(ElementGroup *group, QList<GenerateCall> *calls, int *destroyed)
        : CrossSectionGenerator(group), m_calls(calls), m_destroyed(destroyed)
    {
    }
    ~RecordingGenerator() override { ++*m_destroyed; }

    void generate(CuttingPlane *plane, CrossSectionGenerator *previous,
                  CrossSectionGenerator *first) override
    {
        // Clearing here is what makes a new run forget its created nodes and edge nodes, while the
        // group keeps them in sectionNodes().
        clearNodeLists();
        m_calls->append({plane, previous, first});
    }
    // valueRange() reads these nodes. The test sets startNodes directly instead of running a
    // surface cut.
    QList<GraphNode *> connectedStartNodes() const override { return startNodes; }

    QList<GraphNode *> startNodes;

private:
    QList<GenerateCall> *m_calls;
    int *m_destroyed;
};

class CutGroup : public NullElementGroup
{
public:
    explicit CutGroup(int dimension) : NullElementGroup(nullptr, 1, dimension) {}
    // The group owns every node its generators registered in sectionNodes() and deletes them here.
    ~CutGroup() override { qDeleteAll(sectionNodes()); }

    CrossSectionGenerator *createCrossSectionGenerator() override
    {
        // Dimension 0 gets no generator. The line then stores nothing for that group, as
        // generatorsPerPlane checks.
        return dimension() == 0 ? nullptr : new RecordingGenerator(this, &calls, &destroyed);
    }

    // All generators of this group append to the same call list and bump the same destruction
    // counter.
    QList<GenerateCall> calls;
    int destroyed = 0;
};

} // namespace

class TestDividingLine : public QObject
{
    Q_OBJECT

private slots:
    void closedPolygon_data();
    void closedPolygon();
    void withoutUsableSegmentsIsInvalid_data();
    void withoutUsableSegmentsIsInvalid();
    void walkLeavesOutPlanesOfNoLength();
    void selfCrossingKeepsOnlyTheLoop();
    void passedModelsTakeTheSideOfTheirRegion_data();
    void passedModelsTakeTheSideOfTheirRegion();
    void lineSlidPastTheModelLeavesItOnOneSide();
    void containsOnLinesAndVertices_data();
    void containsOnLinesAndVertices();
    void levelRayThroughATopVertex();
    void normalsPointOutPastABendAtTheirLevel();
    void offsetsDoNotAccumulate();
    void generatorsPerPlane();
    void generatorsDieWithTheirPlane();
    void sectionNodesOfGenerators();
    void valueRangeOfSurfaceGenerators();
};

void TestDividingLine::closedPolygon_data()
{
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<QPolygonF>("corners"); // every plane's start, in order
    QTest::addColumn<QPolygonF>("inside");
    QTest::addColumn<QPolygonF>("outside");
    QTest::addColumn<double>("userLength");

    QTest::newRow("west to east: north is inside")
        << points({{10, 50}, {90, 50}})
        << points({{-1000, 50}, {10, 50}, {90, 50}, {1100, 50}, {1100, 1100}, {-1000, 1100}})
        << points({{50, 60}, {5, 99}, {500, 500}})
        << points({{50, 40}, {95, 1}, {50, -500}, {50, 1200}})
        << 80.0;
    QTest::newRow("east to west: north is inside")
        << points({{90, 50}, {10, 50}})
        << points({{1100, 50}, {90, 50}, {10, 50}, {-1000, 50}, {-1000, 1100}, {1100, 1100}})
        << points({{50, 60}, {5, 99}})
        << points({{50, 40}, {95, 1}})
        << 80.0;
    QTest::newRow("south to north: east is inside")
        << points({{50, 10}, {50, 90}})
        << points({{50, -1000}, {50, 10}, {50, 90}, {50, 1100}, {1100, 1100}, {1100, -1000}})
        << points({{60, 50}, {99, 1}})
        << points({{40, 50}, {1, 99}})
        << 80.0;
    QTest::newRow("closed by the user")
        << points({{10, 10}, {90, 10}, {90, 90}, {10.0 + 1e-13, 10}})
        << points({{10, 10}, {90, 10}, {90, 90}})
        << points({{70, 30}, {89, 11}})
        << points({{30, 70}, {5, 5}, {95, 50}})
        << 160.0 + 80.0 * M_SQRT2;
    QTest::newRow("direct closure beside the model")
        << points({{-50, 200}, {50, 150}, {150, 200}})
        << points({{-50, 200}, {50, 150}, {150, 200}})
        << points({{50, 180}, {0, 199}})
        << points({{50, 50}, {-40, 180}, {50, 201}})
        << 2 * std::hypot(100.0, 50.0);
    QTest::newRow("repeated point skipped")
        << points({{10, 50}, {10, 50}, {90, 50}})
        << points({{-1000, 50}, {10, 50}, {90, 50}, {1100, 50}, {1100, 1100}, {-1000, 1100}})
        << points({{50, 60}})
        << points({{50, 40}})
        << 80.0;
}

void TestDividingLine::closedPolygon()
{
    QFETCH(QPolygonF, points);
    QFETCH(QPolygonF, corners);
    QFETCH(QPolygonF, inside);
    QFETCH(QPolygonF, outside);
    QFETCH(double, userLength);

    DividingLine line(ModelBox);
    line.setPoints(toList(points));
    QVERIFY(line.isValid());
    QCOMPARE(line.planeCount(), corners.size());
    for (int i = 0; i < line.planeCount(); ++i) {
        const CuttingPlane *plane = line.plane(i);
        // The index wraps, so the last plane is compared with the first.
        const CuttingPlane *next = line.plane((i + 1) % line.planeCount());
        QVERIFY2(std::hypot(plane->start().x - corners[i].x(), plane->start().y - corners[i].y())
                     < 1e-9,
                 qPrintable(describe(line)));
        // Closed: each plane ends where the next one starts.
        QVERIFY2(std::hypot(plane->end().x - next->start().x, plane->end().y - next->start().y)
                     < 1e-9,
                 qPrintable(describe(line)));
        // Normals point out of the polygon.
        const Point3D mid = plane->midpoint();
        const Point3D n = plane->normal();
        // A point one normal length past each plane's midpoint must be outside, and one length
        // back inside. The normal is therefore outward for every plane, extensions included.
        QVERIFY2(!line.contains(mid.x + n.x, mid.y + n.y), qPrintable(QString::number(i)));
        QVERIFY2(line.contains(mid.x - n.x, mid.y - n.y), qPrintable(QString::number(i)));
    }
    for (const QPointF &p : inside)
        QVERIFY2(line.contains(p.x(), p.y()), qPrintable(QString("%1 %2").arg(p.x()).arg(p.y())));
    for (const QPointF &p : outside)
        QVERIFY2(!line.contains(p.x(), p.y()), qPrintable(QString("%1 %2").arg(p.x()).arg(p.y())));
    // totalLength sums only the user's own segments, as the closure rows show.
    QVERIFY(std::fabs(line.totalLength() - userLength) < 1e-9);
    // points() returns the user's input unchanged, including repeated and near-closing points.
    QCOMPARE(line.points(), toList(points));
}

void TestDividingLine::withoutUsableSegmentsIsInvalid_data()
{
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<int>("planes");

    QTest::newRow("no point") << QPolygonF() << 0;
    QTest::newRow("one point") << points({{10, 10}}) << 0;
    QTest::newRow("three equal points") << points({{10, 10}, {10, 10}, {10, 10}}) << 0;
}

void TestDividingLine::withoutUsableSegmentsIsInvalid()
{
    QFETCH(QPolygonF, points);
    QFETCH(int, planes);

    DividingLine line(ModelBox);
    line.setPoints(toList(points));
    QCOMPARE(line.planeCount(), planes);
    QVERIFY(!line.isValid());
    if (planes == 0) {
        // With no planes the line box is invalid, nothing is inside and the length is zero.
        QVERIFY(!line.lineBox().isValid());
        QVERIFY(!line.contains(10, 10));
        QCOMPARE(line.totalLength(), 0.0);
    }
}

// The line ends on the top edge of the surroundings, so the walk round the
// model reaches the top-right corner with its first plane.
void TestDividingLine::walkLeavesOutPlanesOfNoLength()
{
    DividingLine line(ModelBox);
    line.setPoints({{-1, 10}, {50, 10}, {50, 90}});
    QVERIFY2(line.isValid(), qPrintable(describe(line)));
    const QPolygonF corners = points({{-1, 10}, {50, 10}, {50, 90}, {50, 1100}, {1100, 1100},
                                      {-1, 1100}});
    QCOMPARE(line.planeCount(), corners.size());
    for (int i = 0; i < line.planeCount(); ++i) {
        const CuttingPlane *plane = line.plane(i);
        const CuttingPlane *next = line.plane((i + 1) % line.planeCount());
        QVERIFY2(plane->start().distance(Point3D(corners[i].x(), corners[i].y(), 0)) < 1e-9,
                 qPrintable(describe(line)));
        QVERIFY(plane->end().distance(next->start()) < 1e-9);
        // No plane may collapse to zero length where the extension end (50, 1100) meets the
        // surroundings' top edge.
        QVERIFY(plane->length() > 0.0);
    }
    QVERIFY(line.contains(20, 50));
    QVERIFY(line.contains(49, 95));
    QVERIFY(!line.contains(60, 50));
    QVERIFY(!line.contains(20, 5));

    CutGroup group(1);
    line.createCrossSectionGenerators(&group);
    // Each plane produces exactly one generate call, so no degenerate plane is silently skipped.
    QCOMPARE(group.calls.size(), line.planeCount());
}

void TestDividingLine::selfCrossingKeepsOnlyTheLoop()
{
    DividingLine line(ModelBox);
    // Segments (10,10)->(90,90) and (90,90)->(90,10)->(10,90) meet at (50, 50). Only the triangle
    // (50,50)->(90,90)->(90,10)->(50,50) remains, with no extensions.
    line.setPoints({{10, 10}, {90, 90}, {90, 10}, {10, 90}});
    QVERIFY(line.isValid());
    QCOMPARE(line.planeCount(), 3);
    QVERIFY(line.plane(0)->start().distance(Point3D(50, 50, 0)) < 1e-9);
    QVERIFY(line.plane(2)->end().distance(Point3D(50, 50, 0)) < 1e-9);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!line.plane(i)->isExtension());

    QVERIFY(line.contains(80, 50));
    QVERIFY(!line.contains(20, 50)); // the discarded head
    QVERIFY(!line.contains(50, 80));
    QVERIFY(!line.contains(5, 50));
}

void TestDividingLine::passedModelsTakeTheSideOfTheirRegion_data()
{
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<QRectF>("crossed"); // a model box the line crosses
    QTest::addColumn<QPointF>("probe");  // a point of it in the region
    QTest::addColumn<QRectF>("passed");  // a model box in the same region the line passes by

    // Turning right at (0, 100): the corner is x > 0, y < 100.
    const QPolygonF right = points({{0, 0}, {0, 100}, {100, 100}});
    // The crossed box spans x -20..20 over the first segment at x = 0, so it has points on both
    // sides of the line.
    const QRectF rightCrossed(-20, 30, 40, 40);
    const QPointF rightCorner(10, 50), rightOuter(-10, 50);
    QTest::newRow("right turn, beyond the end, in the corner")
        << right << rightCrossed << rightCorner << QRectF(180, 10, 40, 40);
    QTest::newRow("right turn, beyond the start, in the corner")
        << right << rightCrossed << rightCorner << QRectF(20, -80, 40, 40);
    QTest::newRow("right turn, inside the corner")
        << right << rightCrossed << rightCorner << QRectF(30, 30, 40, 40);
    QTest::newRow("right turn, beyond the start, outside")
        << right << rightCrossed << rightOuter << QRectF(-80, 30, 40, 40);
    QTest::newRow("right turn, beyond the end, outside")
        << right << rightCrossed << rightOuter << QRectF(30, 140, 40, 40);
    QTest::newRow("right turn, outside the corner")
        << right << rightCrossed << rightOuter << QRectF(-80, 140, 40, 40);
    QTest::newRow("right turn drawn backwards, beyond its start, in the corner")
        << points({{100, 100}, {0, 100}, {0, 0}}) << rightCrossed << rightCorner
        << QRectF(180, 10, 40, 40);

    // Turning left at (0, 100): the corner is x < 0, y < 100.
    const QPolygonF left = points({{0, 0}, {0, 100}, {-100, 100}});
    const QPointF leftCorner(-10, 50), leftOuter(10, 50);
    QTest::newRow("left turn, beyond the end, in the corner")
        << left << rightCrossed << leftCorner << QRectF(-220, 10, 40, 40);
    QTest::newRow("left turn, beyond the start, in the corner")
        << left << rightCrossed << leftCorner << QRectF(-60, -80, 40, 40);
    QTest::newRow("left turn, beyond the end, outside")
        << left << rightCrossed << leftOuter << QRectF(-70, 140, 40, 40);
    QTest::newRow("left turn, outside the corner")
        << left << rightCrossed << leftOuter << QRectF(40, 140, 40, 40);

    // A step: left at (100, 0), right at (100, 100); the side above it, U, and the one below.
    const QPolygonF step = points({{0, 0}, {100, 0}, {100, 100}, {200, 100}});
    // The crossed box spans y -20..20 over the first segment at y = 0. stepUpper lies just above
    // that segment and stepLower just below.
    const QRectF stepCrossed(30, -20, 40, 40);
    const QPointF stepUpper(50, 10), stepLower(50, -10);
    QTest::newRow("step, beyond the start, above")
        << step << stepCrossed << stepUpper << QRectF(-80, 20, 40, 40);
    QTest::newRow("step, beyond the start, below")
        << step << stepCrossed << stepLower << QRectF(-80, -60, 40, 40);
    QTest::newRow("step, beyond the end, above")
        << step << stepCrossed << stepUpper << QRectF(240, 140, 40, 40);
    QTest::newRow("step, beyond the end, below")
        << step << stepCrossed << stepLower << QRectF(240, 20, 40, 40);
    QTest::newRow("step, inside the first corner")
        << step << stepCrossed << stepUpper << QRectF(30, 30, 40, 40);
    QTest::newRow("step, outside the first corner")
        << step << stepCrossed << stepLower << QRectF(130, -70, 40, 40);
    QTest::newRow("step, inside the second corner")
        << step << stepCrossed << stepLower << QRectF(130, 30, 40, 40);
    QTest::newRow("step, outside the second corner")
        << step << stepCrossed << stepUpper << QRectF(30, 130, 40, 40);

    // A zigzag with a peak at (50, 100) and a valley at (100, 0).
    const QPolygonF zigzag = points({{0, 0}, {50, 100}, {100, 0}, {150, 100}});
    // The crossed box (x 15..35, y 40..60) straddles the first segment y = 2x. (30, 45) is below
    // it and (20, 55) above it.
    const QRectF zigzagCrossed(15, 40, 20, 20);
    const QPointF zigzagLower(30, 45), zigzagUpper(20, 55);
    QTest::newRow("zigzag, beyond the start, below")
        << zigzag << zigzagCrossed << zigzagLower << QRectF(30, -70, 20, 20);
    QTest::newRow("zigzag, beyond the start, above")
        << zigzag << zigzagCrossed << zigzagUpper << QRectF(-90, 10, 20, 20);
    QTest::newRow("zigzag, beyond the end, below")
        << zigzag << zigzagCrossed << zigzagLower << QRectF(240, 50, 20, 20);
    QTest::newRow("zigzag, beyond the end, above")
        << zigzag << zigzagCrossed << zigzagUpper << QRectF(110, 190, 20, 20);
    QTest::newRow("zigzag, inside the peak")
        << zigzag << zigzagCrossed << zigzagLower << QRectF(40, 30, 20, 20);
    QTest::newRow("zigzag, outside the peak")
        << zigzag << zigzagCrossed << zigzagUpper << QRectF(40, 140, 20, 20);
    QTest::newRow("zigzag, inside the valley")
        << zigzag << zigzagCrossed << zigzagUpper << QRectF(90, 50, 20, 20);
    QTest::newRow("zigzag, outside the valley")
        << zigzag << zigzagCrossed << zigzagLower << QRectF(90, -60, 20, 20);
}

// Every point of a model box the line passes by has the side a model box the
// line crosses has in the same region of the extended line.
void TestDividingLine::passedModelsTakeTheSideOfTheirRegion()
{
    QFETCH(QPolygonF, points);
    QFETCH(QRectF, crossed);
    QFETCH(QPointF, probe);
    QFETCH(QRectF, passed);

    DividingLine crossing(boxOf(crossed));
    DividingLine passing(boxOf(passed));
    quietly([&] {
        crossing.setPoints(toList(points));
        passing.setPoints(toList(points));
    });
    QVERIFY(passing.isValid());
    // The crossing line fixes which side the probe's region is on. The passing line, built around
    // a different model box, must give every probe in its box that same answer.
    const bool side = crossing.contains(probe.x(), probe.y());
    for (const QPointF &p : pointsOf(passed))
        QVERIFY2(passing.contains(p.x(), p.y()) == side,
                 qPrintable(QString("%1 %2: %3").arg(p.x()).arg(p.y()).arg(describe(passing))));
}

// The sliding section moves a bent line off the model it crossed: all of the
// model then takes the side its part there had.
void TestDividingLine::lineSlidPastTheModelLeavesItOnOneSide()
{
    const QRectF model(-20, 30, 40, 40);
    DividingLine line(boxOf(model));
    quietly([&] { line.setPoints({{0, 0}, {0, 100}, {100, 100}}); });
    // The model box straddles the first segment, so its two halves must differ before the slide.
    const bool corner = line.contains(10, 50);
    QVERIFY(corner != line.contains(-10, 50));
    // The outward normal of the first segment points away from the corner;
    // slid that far, the line's own closure passes the model too.
    const double away = corner ? 150 : -150;
    quietly([&] { line.setOffset(away); });
    QVERIFY(line.isValid());
    for (int i = 0; i < line.planeCount(); ++i) {
        if (!line.plane(i)->isExtension())
            QCOMPARE(line.plane(i)->start().x, -150.0);
    }
    for (const QPointF &p : pointsOf(model))
        QVERIFY2(line.contains(p.x(), p.y()) == corner,
                 qPrintable(QString("%1 %2: %3").arg(p.x()).arg(p.y()).arg(describe(line))));
}

void TestDividingLine::containsOnLinesAndVertices_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");

    // A closed line: an L with a pointed vertex at (100, 30) on its right and a
    // notch at x 50..95, y 50..90.
    QTest::newRow("inside") << QPointF(30, 20) << true;
    QTest::newRow("in the notch") << QPointF(70, 70) << false;
    QTest::newRow("outside the line box") << QPointF(50, 95) << false;
    QTest::newRow("right of the pointed vertex") << QPointF(95, 45) << false;
    QTest::newRow("on a segment") << QPointF(70, 10) << true;
    // (85, 60) lies on the straight continuation of (100,30)->(90,50) past (90, 50). Being on a
    // continuation does not make a point inside.
    QTest::newRow("on a continuation in the notch") << QPointF(85, 60) << false;
    // (95, 50) lies on the continuation of the y = 50 segment past (90, 50), and it is outside.
    QTest::newRow("on a continuation beyond a vertex") << QPointF(95, 50) << false;
    QTest::newRow("at a vertex") << QPointF(50, 50) << true;
    // The level ray from (30, 30) passes exactly through the pointed vertex (100, 30), and the
    // point must still come out inside.
    QTest::newRow("ray through the pointed vertex") << QPointF(30, 30) << true;
}

void TestDividingLine::containsOnLinesAndVertices()
{
    QFETCH(QPointF, point);
    QFETCH(bool, inside);

    DividingLine line(ModelBox);
    line.setPoints({{10, 10}, {90, 10}, {100, 30}, {90, 50}, {50, 50}, {50, 90}, {10, 90},
                    {10, 10}});
    QCOMPARE(line.contains(point.x(), point.y()), inside);
}

// The polygon only touches the level of its top vertex there: a level ray
// through that vertex crosses it twice or not at all.
void TestDividingLine::levelRayThroughATopVertex()
{
    DividingLine line(BoundingBox(0, 0, 0, 30, 30, 30));
    line.setPoints({{25, -10}, {25, 10}, {45, 30}});
    // (30, 30) and (26, 30) share the level y = 30 with the vertex (45, 30) but are outside. The
    // vertex itself counts as inside, like other vertices.
    QVERIFY(!line.contains(30, 30));
    QVERIFY(!line.contains(26, 30));
    QVERIFY(line.contains(44, 29));
    QVERIFY(line.contains(45, 30));
}

// The level through the first segment's middle passes through the bend at
// (25, 25), where the polygon crosses it.
void TestDividingLine::normalsPointOutPastABendAtTheirLevel()
{
    DividingLine line(BoundingBox(0, 0, 0, 30, 30, 30));
    quietly([&] { line.setPoints({{15, 20}, {15, 30}, {25, 25}}); });
    QVERIFY(line.isValid());
    // Plane 1 is the first user segment, (15,20)->(15,30). Its midpoint level y = 25 runs through
    // the end at (25, 25).
    QCOMPARE(line.plane(1)->start().y, 20.0);
    // Its outward normal points west, so (20, 25) east of it is inside and (10, 25) is outside.
    QCOMPARE(line.plane(1)->normal().x, -1.0);
    QVERIFY(line.contains(20, 25));
    QVERIFY(!line.contains(10, 25));
}

void TestDividingLine::offsetsDoNotAccumulate()
{
    DividingLine line(ModelBox);
    line.setPoints({{10, 50}, {90, 50}});
    // The user's segment's outward normal points south.
    QCOMPARE(line.plane(1)->normal().y, -1.0);

    // Each offset is measured from the user's points, not from the last offset. 3 south of y = 50
    // gives 47, not 50 - 5 - 3 = 42.
    line.setOffset(5);
    line.setOffset(3);
    QCOMPARE(line.offset(), 3.0);
    QVERIFY(line.isValid());
    int userPlanes = 0;
    for (int i = 0; i < line.planeCount(); ++i) {
        const CuttingPlane *plane = line.plane(i);
        if (plane->isExtension())
            continue;
        ++userPlanes;
        QCOMPARE(plane->start().x, 10.0);
        QCOMPARE(plane->start().y, 47.0);
        QCOMPARE(plane->end().y, 47.0);
        QCOMPARE(plane->normal().y, -1.0);
    }
    QCOMPARE(userPlanes, 1);
    // After the offset the ring again has six planes, as the unshifted line does.
    QCOMPARE(line.planeCount(), 6);
    QVERIFY(line.contains(50, 48));
    QVERIFY(!line.contains(50, 46));
    QCOMPARE(line.lineBox().ymin, 47.0);

    // clear() drops the planes, the offset and the user's points together.
    line.clear();
    QCOMPARE(line.planeCount(), 0);
    QCOMPARE(line.offset(), 0.0);
    QVERIFY(line.points().isEmpty());
}

void TestDividingLine::generatorsPerPlane()
{
    // The groups outlive the line, whose planes delete the generators.
    CutGroup group(1);
    CutGroup points(0);
    DividingLine line(ModelBox);
    line.setPoints({{10, 50}, {90, 50}});
    const int count = line.planeCount();
    line.createCrossSectionGenerators(&group);

    QCOMPARE(group.calls.size(), count);
    for (int i = 0; i < count; ++i) {
        const GenerateCall &call = group.calls.at(i);
        CrossSectionGenerator *own = line.plane(i)->generator(&group);
        QVERIFY(own);
        QCOMPARE(own->group(), &group);
        QCOMPARE(call.plane, line.plane(i));
        // Generators are made in plane order, each getting the previous plane's generator. The
        // first plane gets null.
        QCOMPARE(call.previous, i == 0 ? nullptr : line.plane(i - 1)->generator(&group));
        // Only the last plane closes the polygon back to the first one's generator.
        QCOMPARE(call.first, i == count - 1 ? line.plane(0)->generator(&group) : nullptr);
    }

    line.createCrossSectionGenerators(&points);
    QVERIFY(points.calls.isEmpty());
    QCOMPARE(line.plane(0)->generator(&points), nullptr);
    // The points group gets no generator, so each plane still holds only the one from the line
    // group.
    QCOMPARE(line.plane(0)->generators().size(), 1);

    // Cutting the same group again replaces its generators.
    line.createCrossSectionGenerators(&group);
    // All count earlier generators of this group are destroyed before the replacements are made.
    QCOMPARE(group.destroyed, count);
    QCOMPARE(line.plane(0)->generators().size(), 1);
}

void TestDividingLine::generatorsDieWithTheirPlane()
{
    CutGroup group(2);
    {
        DividingLine line(ModelBox);
        line.setPoints({{10, 50}, {90, 50}});
        const int count = line.planeCount();
        line.createCrossSectionGenerators(&group);
        // Moving a plane destroys its generators.
        line.plane(1)->translate(0, 1);
        QCOMPARE(group.destroyed, 1);
        line.plane(2)->clearGenerators();
        QCOMPARE(group.destroyed, 2);
        QVERIFY(line.plane(2)->generators().isEmpty());

        // The offset drops the extensions and moves the user's plane.
        line.setOffset(2);
        // Together with the two already gone, the offset destroys the remaining generators: six in
        // all.
        QCOMPARE(group.destroyed, count);
        line.createCrossSectionGenerators(&group);
    }
    // 6 from before the offset plus 6 made afterwards, destroyed with the line's planes at the end
    // of the scope: 12.
    QCOMPARE(group.destroyed, 12);
}

void TestDividingLine::sectionNodesOfGenerators()
{
    CutGroup group(2);
    QList<GenerateCall> calls;
    int destroyed = 0;
    RecordingGenerator first(&group, &calls, &destroyed);
    RecordingGenerator second(&group, &calls, &destroyed);

    // The edge key is the unordered pair of ids: (17, -3) returns the node made for (-3, 17),
    // keeping its first position (z 3, not 9).
    GraphNode *a = first.edgeNode(-3, 17, Point3D(1, 2, 3));
    // Ids start at 1 and are numbered across the whole group, not per generator.
    QCOMPARE(a->id(), qint64(1));
    QCOMPARE(first.edgeNode(17, -3, Point3D(9, 9, 9)), a);
    QCOMPARE(a->position().z, 3.0);
    GraphNode *b = first.edgeNode(3, 17, Point3D(1, 2, 3));
    QVERIFY(b != a);
    QCOMPARE(b->id(), qint64(2));

    // Near an existing node of the group, whichever generator made it.
    QCOMPARE(second.addNode(Point3D(1, 2, 3.00009)), a);
    GraphNode *c = second.addNode(Point3D(1, 2, 3.0001));
    QCOMPARE(c->id(), qint64(3));
    // Edge nodes are per generator.
    GraphNode *d = second.edgeNode(17, -3, Point3D(5, 5, 5));
    QCOMPARE(d->id(), qint64(4));

    QCOMPARE(group.sectionNodes(), (QList<GraphNode *>{a, b, c, d}));
    QCOMPARE(first.createdNodes(), (QList<GraphNode *>{a, b}));
    QCOMPARE(second.createdNodes(), (QList<GraphNode *>{c, d}));

    // A new run forgets the edges but the group keeps the nodes.
    first.generate(nullptr, nullptr, nullptr);
    QVERIFY(first.createdNodes().isEmpty());
    // The edge cache was cleared, so the same edge now gets a new node with id 5, and the group
    // holds five nodes.
    QCOMPARE(first.edgeNode(-3, 17, Point3D(1, 2, 3))->id(), qint64(5));
    QCOMPARE(group.sectionNodes().size(), 5);
}

void TestDividingLine::valueRangeOfSurfaceGenerators()
{
    CutGroup surface(2);
    CutGroup lines(1);
    DividingLine line(ModelBox);
    line.setPoints({{10, 50}, {90, 50}});
    CuttingPlane *plane = line.plane(1);
    double lowest = 0;
    double highest = 0;

    // With no generators, or with generators that have no start nodes, valueRange reports nothing.
    QVERIFY(!plane->valueRange(&lowest, &highest));

    line.createCrossSectionGenerators(&surface);
    line.createCrossSectionGenerators(&lines);
    QVERIFY(!plane->valueRange(&lowest, &highest));

    GraphNode deep(1, 0, 0, -7.5);
    GraphNode shallow(2, 0, 0, -2.25);
    GraphNode high(3, 0, 0, 50);
    // The casts hold because CutGroup with a non-zero dimension creates only RecordingGenerators.
    static_cast<RecordingGenerator *>(plane->generator(&surface))->startNodes = {&shallow, &deep};
    static_cast<RecordingGenerator *>(plane->generator(&lines))->startNodes = {&high};
    QVERIFY(plane->valueRange(&lowest, &highest));
    // Only the surface (dimension 2) group's start nodes count: their z values give -7.5..-2.25.
    // The line group's node at z 50 is ignored.
    QCOMPARE(lowest, -7.5);
    QCOMPARE(highest, -2.25);
}

KELVA_TEST(TestDividingLine)
#include "tst_dividingline.moc"
