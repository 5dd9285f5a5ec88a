/*
 * Tests how a 2D cross-section generator turns cut segments into section faces and lines.
 * SectionBench adds section nodes to the group and segments to the generator by hand. The tests
 * then call createCrossSectionElements, connectSections, mergeSectionNodes or
 * removeDuplicateSegments and read the group's corner, normal, element and line arrays back. Faces
 * are unfolded to plan points (x, z) and checked by area and point containment. Separate cases
 * check SectionNodeIndex against a linear scan, and the static loop tests isInsideLoop and
 * diagonalCrossesLoop, directly.
 */
#include "crosssectiongenerator2d.h"
#include "cuttingplane.h"
#include "graphedge.h"
#include "graphnode.h"
#include "quietlog.h"
#include "sectionnodeindex.h"
#include "surfacefixture.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using Plan = QVector<QPointF>;

// A generator run on the plane from (0, 0) to (10, 0), which unfolds a point
// (x, 0, z) to (x, z). Its group holds one triangle (element index 0), so
// faces made with source triangle 0 carry element 0. Section nodes are made
// in the group, segments in the generator, as the cut makes them.
struct SectionBench
{
    // Members are initialised in declaration order, so fixture must be declared before generator,
    // which takes fixture.group.
    SectionBench()
        : fixture({{0, 5, 0}, {1, 5, 0}, {0, 6, 0}}, {{203, 1, 2, 3}}), plane(0, 0, 10, 0),
          generator(fixture.group)
    {
        // The empty run's counts are of no interest here.
        quietly([this] { generator.generate(&plane, nullptr, nullptr); });
    }

    // Arguments are in plan order (x, z), with y last, so node(1, 0, 9e-5) lies off the plane.
    GraphNode *node(double x, double z, double y = 0.0)
    {
        return fixture.group->addSectionNode(Point3D(x, y, z));
    }
    // A closed loop through the plan points (x, z), and its chain.
    EdgeChain loop(const Plan &points, int source = 0)
    {
        QList<GraphNode *> nodes;
        for (const QPointF &p : points)
            nodes << node(p.x(), p.y());
        EdgeChain chain;
        for (int i = 0; i < nodes.size(); ++i)
            chain << generator.addSegment(nodes[i], nodes[(i + 1) % nodes.size()], source);
        return chain;
    }
    // The section faces, unfolded to plan points.
    QVector<Plan> faces() const
    {
        const ElementGroup2D *g = fixture.group;
        QVector<Plan> result;
        // Corners come in threes, one triangle each; c + 2 < count skips an incomplete last
        // triple.
        for (unsigned int c = 0; c + 2 < g->sectionCornerCount(); c += 3) {
            Plan face;
            for (unsigned int j = 0; j < 3; ++j) {
                // Corner ids are negated to look up the section node.
                const Point3D p = g->sectionNode(-g->sectionCornerIds()[c + j])->position();
                face << QPointF(p.x, p.z);
            }
            result << face;
        }
        return result;
    }
    QVector<int> lineIds() const
    {
        const ElementGroup2D *g = fixture.group;
        return QVector<int>(g->sectionLineIds(), g->sectionLineIds() + g->sectionLineIdCount());
    }

    SurfaceFixture fixture;
    CuttingPlane plane;
    CrossSectionGenerator2D generator;
};

// Half the absolute cross product, so orientation does not matter: (0,0), (2,0), (0,2) gives |2·2
// − 0·0| / 2 = 2.
double area(const Plan &t)
{
    return std::fabs((t[1].x() - t[0].x()) * (t[2].y() - t[0].y())
                     - (t[2].x() - t[0].x()) * (t[1].y() - t[0].y()))
        / 2.0;
}

// Counter-clockwise vertices on a circle, starting at (radius, 0).
Plan regularPolygon(int sides, double radius)
{
    Plan points;
    for (int i = 0; i < sides; ++i)
        points << QPointF(radius * std::cos(2 * M_PI * i / sides), radius * std::sin(2 * M_PI * i / sides));
    return points;
}

QPointF centroid(const Plan &t)
{
    return (t[0] + t[1] + t[2]) / 3.0;
}

} // namespace

// Lets Plan be used as a QTest data column.
Q_DECLARE_METATYPE(Plan)

class TestSectionFaces : public QObject
{
    Q_OBJECT

private slots:
    void loopsAreFilled_data();
    void loopsAreFilled();
    void nestedLoopsLeaveHoles_data();
    void nestedLoopsLeaveHoles();
    void facesCarryNormalAndElement();
    void loopWithoutSourceUsesTriangleZero();
    void closedLoopGivesFacesOpenLineGivesLines();
    void nearNodesAreMerged_data();
    void nearNodesAreMerged();
    void mergedNodeHandsOverAllItsSegments();
    void duplicateSegmentsLeaveOne();
    void nodeIndexFindsWhatAScanFinds_data();
    void nodeIndexFindsWhatAScanFinds();
    void insideLoop_data();
    void insideLoop();
    void diagonalCrossesLoop_data();
    void diagonalCrossesLoop();
};

void TestSectionFaces::loopsAreFilled_data()
{
    QTest::addColumn<Plan>("loop");
    QTest::addColumn<int>("faces");
    QTest::addColumn<double>("area");

    // A simple loop of n vertices gives n − 2 triangles: 4 → 2, 6 → 4, 8 → 6.
    QTest::newRow("square") << Plan{{0, 0}, {1, 0}, {1, 1}, {0, 1}} << 2 << 1.0;
    QTest::newRow("triangle") << Plan{{0, 0}, {2, 0}, {0, 2}} << 1 << 2.0;
    QTest::newRow("L shape") << Plan{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}} << 4 << 3.0;
    QTest::newRow("L shape, clockwise")
        << Plan{{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}} << 4 << 3.0;
    QTest::newRow("U shape")
        << Plan{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}} << 6 << 5.0;
    QTest::newRow("square with points along its sides")
        << Plan{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}} << 6 << 4.0;
}

// Every face lies inside the loop and together they cover it once.
void TestSectionFaces::loopsAreFilled()
{
    QFETCH(Plan, loop);
    QFETCH(int, faces);
    QFETCH(double, area);
    SectionBench bench;
    bench.generator.createCrossSectionElements(bench.loop(loop), 0);

    const QVector<Plan> made = bench.faces();
    QCOMPARE(made.size(), faces);
    double total = 0.0;
    for (const Plan &face : made) {
        // The fetched local area hides the free function, so it is named with ::.
        total += ::area(face);
        QVERIFY(CrossSectionGenerator2D::isInsideLoop(centroid(face), loop));
    }
    QVERIFY(std::fabs(total - area) < 1e-9);
}

void TestSectionFaces::nestedLoopsLeaveHoles_data()
{
    QTest::addColumn<QVector<Plan>>("loops");
    QTest::addColumn<double>("area");
    QTest::addColumn<Plan>("bare");
    QTest::addColumn<Plan>("covered");

    const Plan square4 = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const Plan hole = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    const Plan holeOtherWay = {{1, 1}, {1, 3}, {3, 3}, {3, 1}};
    // Areas: 16 − 4 = 12. The island case is 36 − 16 + 4 = 24, and the two holes give 18 − 1 − 1 =
    // 16.
    QTest::newRow("square with a square hole")
        << QVector<Plan>{square4, hole} << 12.0 << Plan{{2.1, 1.8}} << Plan{{0.3, 0.7}, {3.6, 2.3}};
    QTest::newRow("hole the other way round, found first")
        << QVector<Plan>{holeOtherWay, square4} << 12.0 << Plan{{2.1, 1.8}} << Plan{{0.4, 3.3}, {2.2, 0.6}};
    QTest::newRow("hole with an island")
        << QVector<Plan>{{{0, 0}, {6, 0}, {6, 6}, {0, 6}}, {{1, 1}, {5, 1}, {5, 5}, {1, 5}},
                         {{2, 2}, {4, 2}, {4, 4}, {2, 4}}}
        << 24.0 << Plan{{1.4, 3.3}, {4.6, 4.4}} << Plan{{3.1, 3.4}, {0.45, 3.1}};
    QTest::newRow("two holes side by side")
        << QVector<Plan>{{{0, 0}, {6, 0}, {6, 3}, {0, 3}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}},
                         {{4, 1}, {5, 1}, {5, 2}, {4, 2}}}
        << 16.0 << Plan{{1.4, 1.6}, {4.6, 1.3}} << Plan{{3.1, 1.6}, {5.6, 1.3}, {1.4, 2.6}};
    // An n-gon of radius r has area (n/2)·r²·sin(2π/n). The ring is therefore 24·sin(2π/48)·(0.8²
    // − 0.4²).
    QTest::newRow("ring of many sides")
        << QVector<Plan>{regularPolygon(48, 0.8), regularPolygon(48, 0.4)}
        << 24 * std::sin(2 * M_PI / 48) * (0.64 - 0.16) << Plan{{0, 0}, {0.3, 0.02}}
        << Plan{{0.61, 0.07}, {-0.05, -0.59}, {-0.42, 0.43}};
    QTest::newRow("loops side by side")
        << QVector<Plan>{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{2, 0}, {3, 0}, {3, 1}, {2, 1}}}
        << 2.0 << Plan{{1.5, 0.5}} << Plan{{0.4, 0.6}, {2.6, 0.3}};
}

// Loops of one section inside others are holes, loops inside those islands:
// the faces cover what lies inside an odd number of loops, once.
void TestSectionFaces::nestedLoopsLeaveHoles()
{
    QFETCH(QVector<Plan>, loops);
    QFETCH(double, area);
    QFETCH(Plan, bare);
    QFETCH(Plan, covered);
    SectionBench bench;
    // Only segments are added; connectSections must find the loops and their nesting itself.
    for (const Plan &loop : loops)
        bench.loop(loop);
    bench.generator.connectSections();

    const QVector<Plan> made = bench.faces();
    double total = 0.0;
    for (const Plan &face : made)
        total += ::area(face);
    QVERIFY2(std::fabs(total - area) < 1e-9, qPrintable(QString::number(total)));
    // The number of faces containing p: 0 in a hole, 1 where the section is filled.
    const auto cover = [&made](const QPointF &p) {
        int count = 0;
        for (const Plan &face : made)
            count += CrossSectionGenerator2D::isInsideLoop(p, face) ? 1 : 0;
        return count;
    };
    for (const QPointF &p : bare)
        QCOMPARE(cover(p), 0);
    for (const QPointF &p : covered)
        QCOMPARE(cover(p), 1);
}

void TestSectionFaces::facesCarryNormalAndElement()
{
    SectionBench bench;
    bench.generator.createCrossSectionElements(bench.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 0);
    const ElementGroup2D *g = bench.fixture.group;
    // Two triangles, three corners each.
    QCOMPARE(g->sectionCornerCount(), 6u);
    for (unsigned int c = 0; c < 6; ++c) {
        const Point3D &n = g->sectionNormals()[c];
        // The faces lie in the plane y = 0, so every corner's normal is the y axis.
        QCOMPARE(QVector<double>({n.x, n.y, n.z}), QVector<double>({0, 1, 0}));
    }
    QCOMPARE(g->sectionTriangleElements()[0], 0);
    QCOMPARE(g->sectionTriangleElements()[1], 0);
}

void TestSectionFaces::loopWithoutSourceUsesTriangleZero()
{
    SectionBench bench;
    bench.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, -1);
    // The test fails unless exactly this debug line is logged.
    QTest::ignoreMessage(QtDebugMsg, "uuuuuu......");
    bench.generator.connectSections();
    QCOMPARE(bench.faces().size(), 2);
    QCOMPARE(bench.fixture.group->sectionTriangleElements()[0], 0);
}

void TestSectionFaces::closedLoopGivesFacesOpenLineGivesLines()
{
    SectionBench bench;
    const EdgeChain square = bench.loop({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // An open line A-B-C-D beside it: the section leaves the model there.
    GraphNode *a = bench.node(5, 0), *b = bench.node(6, 0), *c = bench.node(7, 1), *d = bench.node(8, 1);
    bench.generator.addSegment(a, b, 0);
    bench.generator.addSegment(b, c, 0);
    bench.generator.addSegment(c, d, 0);
    // One unmatched debug line is expected for each of the three open segments.
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtDebugMsg, "Shortest path not found");
    bench.generator.connectSections();

    QCOMPARE(bench.faces().size(), 2);
    const auto id = [](GraphNode *n) { return int(n->id()); };
    // Each open segment is written as its two node ids, in the order added.
    QCOMPARE(bench.lineIds(), (QVector<int>{id(a), id(b), id(b), id(c), id(c), id(d)}));
    // Four chains, the first holding the square's four segments; they are compared as sets because
    // their order is not fixed.
    QCOMPARE(bench.generator.chains().size(), 4);
    QCOMPARE(bench.generator.chains().first().size(), 4);
    QCOMPARE(QSet<GraphEdge *>(bench.generator.chains().first().begin(),
                               bench.generator.chains().first().end()),
             QSet<GraphEdge *>(square.begin(), square.end()));
    QCOMPARE(bench.generator.openChains().size(), 3);
}

void TestSectionFaces::nearNodesAreMerged_data()
{
    QTest::addColumn<double>("gap");
    QTest::addColumn<bool>("merged");
    // The merge distance lies between 9e-5 and 1.1e-4.
    QTest::newRow("9e-5 apart") << 9e-5 << true;
    QTest::newRow("1.1e-4 apart") << 1.1e-4 << false;
    QTest::newRow("9e-5 apart across the plane") << -9e-5 << true;
}

// Two segments cut from neighbouring triangles that do not share their
// nodes: A-B and C-D with C beside B.
void TestSectionFaces::nearNodesAreMerged()
{
    QFETCH(double, gap);
    QFETCH(bool, merged);
    SectionBench bench;
    GraphNode *a = bench.node(0, 0), *b = bench.node(1, 0);
    // A negative gap moves C off the plane in y by the same amount, instead of along x.
    GraphNode *c = gap > 0 ? bench.node(1 + gap, 0) : bench.node(1, 0, -gap);
    GraphNode *d = bench.node(2, 0);
    bench.generator.addSegment(a, b, 0);
    bench.generator.addSegment(c, d, 0);
    bench.generator.connectSections();

    const QVector<int> ids = bench.lineIds();
    QCOMPARE(ids.size(), 4);
    // The second segment's first id is B's only when C was merged into B.
    QCOMPARE(ids[2] == int(b->id()), merged);
    QCOMPARE(c->edgeCount(), merged ? 0 : 1);
    QCOMPARE(b->edgeCount(), merged ? 2 : 1);
}

void TestSectionFaces::mergedNodeHandsOverAllItsSegments()
{
    SectionBench bench;
    GraphNode *kept = bench.node(1, 0);
    // dropped lies 5e-5 from kept in z, within the merge distance.
    GraphNode *dropped = bench.node(1, 0.00005);
    bench.generator.addSegment(bench.node(0, 0), kept, 0);
    for (int i = 0; i < 3; ++i)
        bench.generator.addSegment(dropped, bench.node(2 + i, i), 0);
    bench.generator.mergeSectionNodes();
    QCOMPARE(dropped->edgeCount(), 0);
    QCOMPARE(kept->edgeCount(), 4);
    for (GraphEdge *segment : bench.generator.segments())
        QVERIFY(segment->node(0) != dropped && segment->node(1) != dropped);
}

void TestSectionFaces::duplicateSegmentsLeaveOne()
{
    SectionBench bench;
    GraphNode *a = bench.node(0, 0), *b = bench.node(1, 0);
    GraphEdge *first = bench.generator.addSegment(a, b, 0);
    bench.generator.addSegment(b, a, 0);
    // The reversed segment and the one with source −1 both count as duplicates of the first, which
    // is kept.
    bench.generator.addSegment(a, b, -1);
    bench.generator.removeDuplicateSegments();
    QCOMPARE(bench.generator.segments(), QList<GraphEdge *>({first}));
    QCOMPARE(a->edges(), QList<GraphEdge *>({first}));
    QCOMPARE(b->edges(), QList<GraphEdge *>({first}));
}

void TestSectionFaces::nodeIndexFindsWhatAScanFinds_data()
{
    QTest::addColumn<double>("origin");
    QTest::newRow("near zero, both signs") << 0.0;
    // Large coordinates check that cell lookup still works where doubles are coarse.
    QTest::newRow("map coordinates") << 4.0e6;
    QTest::newRow("negative map coordinates") << -3.5e5;
}

// Clusters of points a few 1e-5 apart straddling cell borders: for every
// probe the index gives the first node in order closer than 1e-4, as a scan
// of the list does.
void TestSectionFaces::nodeIndexFindsWhatAScanFinds()
{
    QFETCH(double, origin);
    // A fixed seed makes every run draw the same points.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> offset(-2.5e-4, 2.5e-4);
    std::vector<std::unique_ptr<GraphNode>> nodes;
    SectionNodeIndex index;
    for (int i = 0; i < 400; ++i) {
        // Seven clusters 1e-3 apart, with offsets of up to ±2.5e-4 that span several merge
        // distances, so points straddle cell borders.
        const double cluster = origin + 1e-3 * (i % 7);
        nodes.push_back(std::make_unique<GraphNode>(i + 1, cluster + offset(random),
                                                    cluster + offset(random), offset(random)));
        index.add(nodes.back().get());
    }
    for (int probe = 0; probe < 2000; ++probe) {
        // Eight probe clusters: probes in the eighth, 7e-3 from the origin, are at least 5e-4 from
        // any node, so both lookups give null.
        const double cluster = origin + 1e-3 * (probe % 8);
        const Point3D p(cluster + offset(random), cluster + offset(random), offset(random));
        GraphNode *scanned = nullptr;
        for (const auto &node : nodes) {
            // The scan keeps the first near node in insertion order; the index must choose the
            // same node among several.
            if (node->position().isNear(p)) {
                scanned = node.get();
                break;
            }
        }
        QCOMPARE(index.findNear(p), scanned);
    }
    // A NaN probe is near nothing.
    QVERIFY(!index.findNear(Point3D(qQNaN(), 0, 0)));
}

void TestSectionFaces::insideLoop_data()
{
    QTest::addColumn<Plan>("loop");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");

    const Plan square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const Plan clockwise = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    const Plan l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    QTest::newRow("square, centre") << square << QPointF(1, 1) << true;
    QTest::newRow("square, beside") << square << QPointF(3, 1) << false;
    QTest::newRow("square, above") << square << QPointF(1, 3) << false;
    QTest::newRow("clockwise square, centre") << clockwise << QPointF(1, 1) << true;
    QTest::newRow("L, in its foot") << l << QPointF(1.5, 0.5) << true;
    QTest::newRow("L, in its notch") << l << QPointF(1.5, 1.5) << false;
    // A loop with no points contains nothing.
    QTest::newRow("no points") << Plan() << QPointF(0, 0) << false;
}

void TestSectionFaces::insideLoop()
{
    QFETCH(Plan, loop);
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    QCOMPARE(CrossSectionGenerator2D::isInsideLoop(point, loop), inside);
}

void TestSectionFaces::diagonalCrossesLoop_data()
{
    QTest::addColumn<Plan>("loop");
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<bool>("crosses");

    const Plan square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const Plan u = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // A diagonal between two corners of a convex loop stays inside it.
    QTest::newRow("square diagonal") << square << QPointF(0, 0) << QPointF(2, 2) << false;
    QTest::newRow("across the U's gap") << u << QPointF(0.5, 1.5) << QPointF(2.5, 1.5) << true;
    QTest::newRow("along the U's floor") << u << QPointF(0.5, 0.5) << QPointF(2.5, 0.5) << false;
    QTest::newRow("no points") << Plan() << QPointF(0, 0) << QPointF(1, 1) << false;
}

void TestSectionFaces::diagonalCrossesLoop()
{
    QFETCH(Plan, loop);
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(bool, crosses);
    QCOMPARE(CrossSectionGenerator2D::diagonalCrossesLoop(a, b, loop), crosses);
}

KELVA_TEST(TestSectionFaces)
#include "tst_sectionfaces.moc"
