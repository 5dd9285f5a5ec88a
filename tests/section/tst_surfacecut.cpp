/*
 * Tests that dividing a triangulated surface group by a plan line or by one cutting plane splits
 * its triangles into pieces, builds section nodes, segments and faces, and can be reset. Fixture
 * builders make a curved terrain, a planar terrain and a block of hexahedra, and Arrays snapshots
 * a group's triangle arrays so that a cut can be checked against them or a reset compared with
 * them. Most tests build a fixture, snapshot it, divide it through a DividingLine, and then check
 * the pieces with verifyCut or the section with measure. Tests that drive a
 * CrossSectionGenerator2D directly call startCut first, so that the group's working arrays exist
 * before generate runs.
 */
#include "crosssectiongenerator2d.h"
#include "cuttingplane.h"
#include "dividingline.h"
#include "graphedge.h"
#include "graphnode.h"
#include "quietlog.h"
#include "surfacefixture.h"
#include "testregistry.h"
#include "texturerecord.h"

#include <QHash>
#include <QTest>

#include <cmath>
#include <map>
#include <vector>

namespace {

using PlanPoints = QList<QPointF>;

// A terrain of n x n unit cells over (0, 0) - (n, n), two triangles a cell
// split along the rising diagonal, its height a curved function of the plan.
SurfaceFixture terrain(int n)
{
    // Points go row by row with the column fastest, so grid point (c, r) has index r * (n + 1) +
    // c. The height is bilinear, so the two triangles of a cell do not lie in one plane.
    Points points;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c)
            points << Point3D(c, r, 0.3 * c + 0.2 * r + 0.1 * c * r);
    }
    QVector<Element> triangles;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Element corners are 1-based: a is the cell's lower left corner and b the corner one
            // row (n + 1) above it. For n = 3 and cell r = 1, c = 2, a = 4 + 2 + 1 = 7 and b = 11,
            // giving triangles 7, 8, 12 and 7, 12, 11.
            const int a = r * (n + 1) + c + 1;
            const int b = a + n + 1;
            // Both triangles share the diagonal from a to b + 1, which runs from (c, r) to (c + 1,
            // r + 1); 203 is the type code the copy test also expects on every copied element.
            triangles << Element{203, a, a + 1, b + 1} << Element{203, a, b + 1, b};
        }
    }
    return SurfaceFixture(points, triangles);
}

// Two by two hexahedra over (0, 0, 0) - (2, 2, 1).
SurfaceFixture block()
{
    // Eighteen nodes in total (3 x 3 x 2), with i fastest, then j, then k, matching the numbering
    // of n below.
    Points points;
    for (int k = 0; k <= 1; ++k) {
        for (int j = 0; j <= 2; ++j) {
            for (int i = 0; i <= 2; ++i)
                points << Point3D(i, j, k);
        }
    }
    // Maps grid indices to the 1-based node number; for example n(1, 1, 1) = 9 + 3 + 1 + 1 = 14.
    const auto n = [](int i, int j, int k) { return k * 9 + j * 3 + i + 1; };
    QVector<Element> hexahedra;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            // Bottom face corners in order around the cell, then the top face corners in the same
            // order.
            hexahedra << Element{308, n(i, j, 0), n(i + 1, j, 0), n(i + 1, j + 1, 0), n(i, j + 1, 0),
                                 n(i, j, 1), n(i + 1, j, 1), n(i + 1, j + 1, 1), n(i, j + 1, 1)};
        }
    }
    return SurfaceFixture(points, hexahedra);
}

// The triangle arrays of a group, to compare before and after a cut.
struct Arrays
{
    // Copies three corner nodes per triangle (verifyCut reads corner j of triangle t at 3 * t +
    // j), plus each triangle's element and face code.
    explicit Arrays(const ElementGroup2D &g)
        : corners(g.cornerNodes(), g.cornerNodes() + g.cornerCount()),
          elements(g.triangleElements(), g.triangleElements() + g.triangleCount()),
          codes(g.triangleFaceCodes(), g.triangleFaceCodes() + g.triangleCount())
    {
        // Six doubles per corner, flat x, y, z then smooth x, y, z, so the smooth normal of corner
        // k of triangle s starts at 18 * s + 6 * k + 3.
        for (unsigned int c = 0; c < g.cornerCount(); ++c) {
            normals << g.flatNormals()[c].x << g.flatNormals()[c].y << g.flatNormals()[c].z;
            normals << g.smoothNormals()[c].x << g.smoothNormals()[c].y << g.smoothNormals()[c].z;
        }
    }
    bool operator==(const Arrays &o) const
    {
        // Exact comparison with no tolerance: a reset must bring back the very same values, not
        // close ones.
        return corners == o.corners && elements == o.elements && codes == o.codes && normals == o.normals;
    }

    QVector<int> corners;
    QVector<int> elements;
    QVector<int> codes;
    QVector<double> normals;
};

Point3D minus(const Point3D &a, const Point3D &b)
{
    return Point3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

Point3D cross(const Point3D &a, const Point3D &b)
{
    return Point3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double dot(const Point3D &a, const Point3D &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double area(const Point3D &a, const Point3D &b, const Point3D &c)
{
    const Point3D n = cross(minus(b, a), minus(c, a));
    // Half the length of the cross product of two edge vectors, so the result is never negative
    // and is zero for a degenerate triangle.
    return std::sqrt(dot(n, n)) / 2.0;
}

// p lies in the triangle's plane and within it, to a small tolerance.
bool liesIn(const Point3D &p, const Point3D &a, const Point3D &b, const Point3D &c)
{
    const double whole = area(a, b, c);
    // The three sub-areas add up to the whole only when p is inside the triangle and in its plane;
    // a point outside it or off the plane gives a larger sum.
    const double parts = area(p, b, c) + area(a, p, c) + area(a, b, p);
    // The tolerance is relative for large triangles and becomes an absolute 1e-9 once the area is
    // below 1.
    return std::fabs(parts - whole) <= 1e-9 * std::max(1.0, whole);
}

bool sameVector(const Point3D &a, const Point3D &b)
{
    // Exact equality: the cut is expected to copy normals, not recompute them.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Checks a divided group against the arrays it had before the cut: every
// triangle that remains is a piece of one source triangle (same element and
// face code), lies within it and has its attributes and normals, the pieces
// of each source cover exactly its area, and every piece sits on the side the
// line gives its centroid.
void verifyCut(const SurfaceFixture &f, const Arrays &before, const DividingLine &line)
{
    const ElementGroup2D *g = f.group;
    // Maps each source triangle's (element, face code) pair to its index; if a pair occurred
    // twice, the later index would win.
    std::map<std::pair<int, int>, int> sourceOf;
    for (int t = 0; t < before.elements.size(); ++t)
        sourceOf[{before.elements[t], before.codes[t]}] = t;
    // Plan-independent 3D area gathered from the pieces of each source, compared with the source's
    // own area at the end.
    std::vector<double> covered(size_t(before.elements.size()), 0.0);
    // Looks up a source corner through the group's current vertex positions, so model nodes of the
    // snapshot must still resolve after the cut.
    const auto original = [&](int t, int j) { return g->vertexPosition(before.corners[3 * t + j]); };

    for (unsigned int t = 0; t < g->triangleCount(); ++t) {
        const int state = g->triangleStates()[t];
        // Split source triangles are marked Removed; only their pieces and the unsplit triangles
        // are checked.
        if (state == ElementGroup2D::Removed)
            continue;
        // Every remaining triangle must have been given a side, 1 or -1.
        QVERIFY2(state == 1 || state == -1, qPrintable(QString("triangle %1 state %2").arg(t).arg(state)));
        const auto found = sourceOf.find({g->triangleElements()[t], g->triangleFaceCodes()[t]});
        QVERIFY(found != sourceOf.end());
        const int s = found->second;
        const Point3D a = original(s, 0), b = original(s, 1), c = original(s, 2);
        Point3D p[3];
        // Only the plan centroid is summed, because the dividing line decides sides in x and y.
        double cx = 0, cy = 0;
        for (int j = 0; j < 3; ++j) {
            // A negative corner refers to a section node rather than a model node.
            const int corner = g->cornerNodes()[3 * t + j];
            p[j] = g->vertexPosition(corner);
            cx += p[j].x;
            cy += p[j].y;
            QVERIFY2(liesIn(p[j], a, b, c), qPrintable(QString("triangle %1 corner %2").arg(t).arg(j)));
            const Point3D &flat = g->flatNormals()[3 * t + j];
            // Each piece repeats the flat normal stored at the source's first corner.
            QVERIFY(sameVector(flat, g->flatNormals()[3 * s]));
            // A model node keeps the smooth normal it has in the source.
            Point3D smooth = flat;
            // A piece corner that is one of the source's model nodes takes that corner's smooth
            // normal from the snapshot; a section node, which is never non-negative, keeps the
            // flat normal.
            for (int k = 0; k < 3; ++k) {
                if (corner >= 0 && corner == before.corners[3 * s + k])
                    smooth.set(before.normals[18 * s + 6 * k + 3], before.normals[18 * s + 6 * k + 4],
                               before.normals[18 * s + 6 * k + 5]);
            }
            QVERIFY(sameVector(g->smoothNormals()[3 * t + j], smooth));
        }
        // An unsplit triangle maps to itself, so it adds exactly its own area.
        covered[size_t(s)] += area(p[0], p[1], p[2]);
        // For example, a piece whose plan centroid the line contains must be on side 1.
        QCOMPARE(state, line.contains(cx / 3.0, cy / 3.0) ? 1 : -1);
    }
    // Matching totals rule out both gaps between pieces and overlaps among them.
    for (int s = 0; s < before.elements.size(); ++s) {
        const double whole = area(original(s, 0), original(s, 1), original(s, 2));
        QVERIFY2(std::fabs(covered[size_t(s)] - whole) <= 1e-9 * std::max(1.0, whole),
                 qPrintable(QString("source %1: %2 of %3").arg(s).arg(covered[size_t(s)]).arg(whole)));
    }
}

// Prepares the group's working arrays without any plane.
void startCut(ElementGroup2D *group)
{
    // A null plane only sets up the working arrays, which the generator tests need before
    // constructing a generator.
    group->divide(nullptr);
}

QVector<int> idsOf(const QList<GraphNode *> &nodes)
{
    QVector<int> ids;
    for (const GraphNode *n : nodes)
        ids << int(n->id());
    return ids;
}

int newTriangles(const ElementGroup2D &g, unsigned int before)
{
    // Unsigned subtraction: before must not exceed the current count.
    return int(g.triangleCount() - before);
}

// A plane terrain z = 0.3 x + 0.2 y over n x n unit cells, each cell split
// along its rising or its falling diagonal.
SurfaceFixture planeTerrain(int n, bool rising)
{
    // The height here is linear, so every triangle lies in the same plane z = 0.3 x + 0.2 y.
    Points points;
    for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n; ++c)
            points << Point3D(c, r, 0.3 * c + 0.2 * r);
    }
    QVector<Element> triangles;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int a = r * (n + 1) + c + 1;
            const int b = a + n + 1;
            // Rising cells share the diagonal from (c, r) to (c + 1, r + 1), which lies along the
            // x = y line; falling cells share the diagonal from (c + 1, r) to (c, r + 1), which
            // crosses it.
            if (rising)
                triangles << Element{203, a, a + 1, b + 1} << Element{203, a, b + 1, b};
            else
                triangles << Element{203, a, a + 1, b} << Element{203, a + 1, b + 1, b};
        }
    }
    return SurfaceFixture(points, triangles);
}

// The summed area of the section faces, and the closed and open chains
// every plane of the line made.
struct SectionMeasure
{
    double area = 0.0;
    int closed = 0;
    int open = 0;
};

SectionMeasure measure(const ElementGroup2D &g, const DividingLine &line)
{
    SectionMeasure m;
    // Section corner ids are negated before the node lookup, as are section line ids further down.
    const auto node = [&g](unsigned int c) { return g.sectionNode(-g.sectionCornerIds()[c])->position(); };
    // Faces are read three corners at a time; c + 2 < count leaves out any trailing incomplete
    // triple.
    for (unsigned int c = 0; c + 2 < g.sectionCornerCount(); c += 3)
        m.area += area(node(c), node(c + 1), node(c + 2));
    for (int i = 0; i < line.planeCount(); ++i) {
        // Each plane keeps a generator per group; generator() takes a non-const group, hence the
        // cast, and a plane that made none for this group is skipped.
        auto *generator = static_cast<CrossSectionGenerator2D *>(line.plane(i)->generator(const_cast<ElementGroup2D *>(&g)));
        if (!generator)
            continue;
        m.open += generator->openChains().size();
        // Chains that are not open are counted as closed loops.
        m.closed += generator->chains().size() - generator->openChains().size();
    }
    return m;
}

} // namespace

// Needed so QFETCH can carry a list of plan points as a test column.
Q_DECLARE_METATYPE(PlanPoints)

class TestSurfaceCut : public QObject
{
    Q_OBJECT

private slots:
    void cutCoversEverySplitTriangle_data();
    void cutCoversEverySplitTriangle();
    void triangleCodes_data();
    void triangleCodes();
    void cutsThroughCornersAndEdges_data();
    void cutsThroughCornersAndEdges();
    void terrainProfileThroughGridPoints_data();
    void terrainProfileThroughGridPoints();
    void sharedEdgeSharesItsNode();
    void edgeInThePlaneGivesOneSegment();
    void edgeTouchedFromOneSide_data();
    void edgeTouchedFromOneSide();
    void startNodesClosedInPairsByHeight();
    void bendNodeIsConnectedOnce();
    void growthIsLogged();
    void textureCoordinatesFollowTheCut();
    void sectionNodeRecords();
    void shadowColoursCoverTheWorkingCorners();
    void resetOfAnUndividedGroupChangesNothing();
    void copyTakesTheShownSideAndTheFaces();
    void contoursOfADividedGroupAreThoseOfTheWhole();
};

void TestSurfaceCut::cutCoversEverySplitTriangle_data()
{
    // solid picks the hexahedron block over the 3 x 3 terrain; splits says whether any new
    // triangles are expected.
    QTest::addColumn<bool>("solid");
    QTest::addColumn<PlanPoints>("line");
    QTest::addColumn<bool>("splits");

    QTest::newRow("straight across") << false << PlanPoints{{-1, 1.3}, {4, 1.7}} << true;
    QTest::newRow("bend inside a triangle") << false << PlanPoints{{-1, 0.4}, {1.3, 1.6}, {4, 2.2}} << true;
    QTest::newRow("short middle segment inside one triangle")
        << false << PlanPoints{{-1, 0.5}, {1.2, 1.5}, {1.3, 1.55}, {4, 2.5}} << true;
    // The line y = 1 runs along triangle edges, so it passes between triangles without splitting
    // any.
    QTest::newRow("along a grid line") << false << PlanPoints{{-1, 1}, {4, 1}} << false;
    // Runs along the rising diagonals and through the grid points (0, 0) to (3, 3), all of which
    // are triangle edges or corners.
    QTest::newRow("along the diagonals, through vertices")
        << false << PlanPoints{{-0.5, -0.5}, {3.5, 3.5}} << false;
    QTest::newRow("bend on a vertex") << false << PlanPoints{{-1, 0.5}, {1, 1}, {4, 2}} << true;
    // The first point is repeated at the end to close the loop.
    QTest::newRow("closed loop inside the terrain")
        << false << PlanPoints{{0.5, 0.5}, {2.5, 0.6}, {2.4, 2.5}, {0.6, 2.4}, {0.5, 0.5}} << true;
    QTest::newRow("zigzag")
        << false << PlanPoints{{-1, 0.2}, {0.7, 2.6}, {1.6, 0.3}, {2.2, 2.7}, {4, 1.1}} << true;
    QTest::newRow("solid block, straight") << true << PlanPoints{{-1, 0.7}, {3, 1.2}} << true;
    QTest::newRow("solid block, bend inside") << true << PlanPoints{{-1, 0.7}, {0.6, 1.4}, {3, 0.3}} << true;
}

void TestSurfaceCut::cutCoversEverySplitTriangle()
{
    QFETCH(bool, solid);
    QFETCH(PlanPoints, line);
    QFETCH(bool, splits);
    // The curved 3 x 3 terrain has 18 triangles.
    SurfaceFixture f = solid ? block() : terrain(3);
    ElementGroup2D *g = f.group;
    const Arrays before(*g);
    // Heights sampled before the cut must stay the same after division and after reset.
    const QVector<QPointF> samples = {{0.25, 0.7}, {1.5, 1.5}, {2.9, 0.1}, {1.01, 2.99}};
    QVector<double> heights;
    for (const QPointF &p : samples)
        heights << g->heightAt(p.x(), p.y(), nullptr);

    // The dividing line is built from the model's bounding box before its points are set.
    DividingLine dividing(f.model->boundingBox());
    quietly([&] {
        dividing.setPoints(line);
        g->divide(&dividing);
    });
    // divide must leave the group divided, whether or not any triangle was split.
    QVERIFY(g->isDivided());
    // Edges in the plane and corners on it leave the triangles whole.
    QCOMPARE(g->triangleCount() > unsigned(before.elements.size()), splits);
    // Section nodes are expected even for cuts that leave every triangle whole.
    QVERIFY(!g->sectionNodes().isEmpty());
    verifyCut(f, before, dividing);
    for (int i = 0; i < samples.size(); ++i)
        QCOMPARE(g->heightAt(samples[i].x(), samples[i].y(), nullptr), heights[i]);

    // The reset must restore the snapshot exactly and clear every section array and every triangle
    // state.
    g->resetDivide();
    QVERIFY(!g->isDivided());
    QVERIFY(Arrays(*g) == before);
    QVERIFY(g->sectionNodes().isEmpty());
    QCOMPARE(g->sectionCornerCount(), 0u);
    QCOMPARE(g->sectionLineIdCount(), 0u);
    QVERIFY(g->triangleStates().empty());
    for (int i = 0; i < samples.size(); ++i)
        QCOMPARE(g->heightAt(samples[i].x(), samples[i].y(), nullptr), heights[i]);
}

void TestSurfaceCut::triangleCodes_data()
{
    // The plane is given as its plan start and end; code is the location code expected in the
    // debug log, and pieces is the number of triangles added.
    QTest::addColumn<QLineF>("plane");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("startNodes");
    QTest::addColumn<int>("endNodes");

    // On the triangle (0, 0), (10, 0), (0, 10).
    QTest::newRow("2: crossing two edges") << QLineF(-5, 3, 15, 3) << 2 << 3 << 1 << 0 << 0;
    QTest::newRow("4: starting inside") << QLineF(2, 2, 15, 2) << 4 << 4 << 1 << 1 << 0;
    QTest::newRow("5: ending inside") << QLineF(-5, 2, 2, 2) << 5 << 4 << 1 << 0 << 1;
    QTest::newRow("6: wholly inside") << QLineF(2, 2, 4, 2) << 6 << 7 << 3 << 1 << 1;
    // An edge in the plane leaves the triangle whole (no pieces) but still gives one segment.
    QTest::newRow("9: along an edge") << QLineF(-5, 0, 15, 0) << 9 << 0 << 1 << 0 << 0;
    QTest::newRow("3: passing by") << QLineF(12, 3, 20, 3) << 3 << 0 << 0 << 0 << 0;
    QTest::newRow("1: beside") << QLineF(-5, -3, 15, -3) << 1 << 0 << 0 << 0 << 0;
    // The line y = x passes through vertex (0, 0) and the hypotenuse midpoint (5, 5), halving the
    // triangle into 2 pieces.
    QTest::newRow("7: through a vertex") << QLineF(-5, -5, 15, 15) << 7 << 2 << 1 << 0 << 0;
    QTest::newRow("2: ending on an edge") << QLineF(-5, 3, 7, 3) << 2 << 3 << 1 << 0 << 1;
    QTest::newRow("4: through a vertex, starting inside") << QLineF(1, 1, 20, 20) << 4 << 4 << 1 << 1 << 0;
    QTest::newRow("5: from a vertex, ending inside") << QLineF(-5, -5, 2, 2) << 5 << 3 << 1 << 0 << 1;
    QTest::newRow("6: wholly inside, on a line through a vertex")
        << QLineF(2, 2, 3, 3) << 6 << 5 << 1 << 1 << 1;
    QTest::newRow("9: from a vertex along an edge, ending on it")
        << QLineF(-5, 0, 4, 0) << 9 << 0 << 1 << 0 << 1;
}

// One triangle and one plane: the pieces, segments and end nodes each code
// makes, and the pieces cover the triangle.
void TestSurfaceCut::triangleCodes()
{
    QFETCH(QLineF, plane);
    QFETCH(int, code);
    QFETCH(int, pieces);
    QFETCH(int, segments);
    QFETCH(int, startNodes);
    QFETCH(int, endNodes);
    // A single triangle whose corners have different heights, so the section is sloped.
    SurfaceFixture f({{0, 0, 0}, {10, 0, 5}, {0, 10, 10}}, {{203, 1, 2, 3}});
    startCut(f.group);
    CuttingPlane cutting(plane.x1(), plane.y1(), plane.x2(), plane.y2());
    CrossSectionGenerator2D generator(f.group);
    // QTest fails the test if this debug message is not emitted, so the code column is checked
    // through the log.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("ElementLocation count %1 = 1").arg(code)));
    generator.generate(&cutting, nullptr, nullptr);

    // Counts only triangles added after the source, which sits at index 0.
    QCOMPARE(newTriangles(*f.group, 1), pieces);
    // The source's state becomes 0 once it is split, and 2 when it is left whole.
    QCOMPARE(f.group->triangleStates()[0], pieces > 0 ? 0 : 2);
    QCOMPARE(generator.startPointNodes().size(), startNodes);
    QCOMPARE(generator.endPointNodes().size(), endNodes);
    // Each open end of the section is closed only when it has a partner.
    QCOMPARE(generator.segments().size(), segments);
    for (GraphEdge *segment : generator.segments())
        QCOMPARE(generator.segmentSource(segment), 0);

    if (pieces > 0) {
        double total = 0.0;
        // Starts at 1 so that the removed source is left out of the total.
        for (unsigned int t = 1; t < f.group->triangleCount(); ++t) {
            const int *c = f.group->cornerNodes() + 3 * t;
            total += area(f.group->vertexPosition(c[0]), f.group->vertexPosition(c[1]),
                          f.group->vertexPosition(c[2]));
        }
        QVERIFY(std::fabs(total - area({0, 0, 0}, {10, 0, 5}, {0, 10, 10})) < 1e-9);
    }
}

void TestSurfaceCut::cutsThroughCornersAndEdges_data()
{
    // size is the block's width; area is the expected section area and loops the expected closed
    // chains.
    QTest::addColumn<int>("cells");
    QTest::addColumn<double>("size");
    QTest::addColumn<PlanPoints>("line");
    QTest::addColumn<double>("area");
    QTest::addColumn<int>("loops");

    // The cube is 10 wide; the block 30 wide, in cells of 10, its faces split
    // into triangles along one diagonal of each cell.
    QTest::newRow("cube along the rising face diagonal")
        << 1 << 10.0 << PlanPoints{{-5, -5}, {15, 15}} << 100 * M_SQRT2 << 1;
    QTest::newRow("cube along the falling face diagonal")
        << 1 << 10.0 << PlanPoints{{15, -5}, {-5, 15}} << 100 * M_SQRT2 << 1;
    QTest::newRow("cube through a vertical edge")
        << 1 << 10.0 << PlanPoints{{12.5, -5}, {2.5, 15}} << 10 * std::sqrt(125.0) << 1;
    QTest::newRow("block along the rising diagonal")
        << 3 << 30.0 << PlanPoints{{-5, -5}, {35, 35}} << 900 * M_SQRT2 << 1;
    QTest::newRow("block along the falling diagonal")
        << 3 << 30.0 << PlanPoints{{35, -5}, {-5, 35}} << 900 * M_SQRT2 << 1;
    QTest::newRow("block along grid lines through vertical edges")
        << 3 << 30.0 << PlanPoints{{10, -5}, {10, 35}} << 900.0 << 1;
    // A bend on a corner column makes two closed loops, one per plane.
    QTest::newRow("block, bend on a corner column")
        << 3 << 30.0 << PlanPoints{{-5, 10}, {10, 10}, {10, 35}} << 900.0 << 2;
    QTest::newRow("block, bend on a face diagonal")
        << 3 << 30.0 << PlanPoints{{-5, 15}, {15, 15}, {15, 35}} << 900.0 << 2;
    // The closure from (5, 15) back to (-5, 5) grazes the vertical edge at (0, 10).
    QTest::newRow("cube, bend on the top face diagonal, closed past a corner")
        << 1 << 10.0 << PlanPoints{{-5, 5}, {5, 5}, {5, 15}} << 100.0 << 2;
    QTest::newRow("cube, bend on a side face")
        << 1 << 10.0 << PlanPoints{{-5, -4}, {0, 1}, {15, 4}} << 10 * std::sqrt(104.0) << 1;
    QTest::newRow("cube, start where a side face diagonal passes")
        << 1 << 10.0 << PlanPoints{{0, 5}, {15, 7}} << 100 * std::sqrt(229.0) / 15 << 1;
    QTest::newRow("block, bend on a vertical edge of a side face")
        << 3 << 30.0 << PlanPoints{{5, -10}, {10, 0}, {13, 35}} << 900 * std::sqrt(1234.0) / 35 << 1;
    QTest::newRow("block, bend where side face diagonals pass")
        << 3 << 30.0 << PlanPoints{{12, -5}, {15, 0}, {17, 35}} << 900 * std::sqrt(1229.0) / 35 << 1;
    QTest::newRow("block, start on an edge")
        << 3 << 30.0 << PlanPoints{{15, 10}, {15, 35}} << 900.0 << 2;
    QTest::newRow("block, start on a face diagonal")
        << 3 << 30.0 << PlanPoints{{15, 15}, {15, 35}} << 900.0 << 2;
    QTest::newRow("block, end on a corner column")
        << 3 << 30.0 << PlanPoints{{10, -5}, {10, 20}} << 900.0 << 2;
    QTest::newRow("block, along a diagonal to a corner column, then along a grid line")
        << 3 << 30.0 << PlanPoints{{-5, -5}, {10, 10}, {10, 35}} << 300 * M_SQRT2 + 600 << 2;
    QTest::newRow("block in tenths, bend on a corner column")
        << 3 << 0.3 << PlanPoints{{-0.05, 0.1}, {0.1, 0.1}, {0.1, 0.35}} << 0.09 << 2;
    QTest::newRow("block in tenths, along the falling diagonal")
        << 3 << 0.3 << PlanPoints{{0.35, -0.05}, {-0.05, 0.35}} << 0.09 * M_SQRT2 << 1;
}

// Corners and edges in the plane are cut like any other crossing, and ends
// and bends on them close the section: every loop closes, and the faces
// cover the section's area.
void TestSurfaceCut::cutsThroughCornersAndEdges()
{
    QFETCH(int, cells);
    QFETCH(double, size);
    QFETCH(PlanPoints, line);
    QFETCH(double, area);
    QFETCH(int, loops);
    SurfaceFixture f = hexahedronBlock(cells, size);
    const Arrays before(*f.group);
    DividingLine dividing(f.model->boundingBox());
    quietly([&] {
        dividing.setPoints(line);
        f.group->divide(&dividing);
    });
    verifyCut(f, before, dividing);
    const SectionMeasure m = measure(*f.group, dividing);
    // The corner and edge cases must not leave any open chain or loose section line.
    QCOMPARE(m.open, 0);
    QCOMPARE(f.group->sectionLineIdCount(), 0u);
    QCOMPARE(m.closed, loops);
    // A relative tolerance, so the 0.09-sized cases are held to the same precision.
    QVERIFY2(std::fabs(m.area - area) <= 1e-9 * area, qPrintable(QString::number(m.area, 'g', 15)));
}

void TestSurfaceCut::terrainProfileThroughGridPoints_data()
{
    QTest::addColumn<bool>("rising");
    QTest::newRow("cells split along the line") << true;
    QTest::newRow("cells split across the line") << false;
}

// A 10 x 10 terrain cut corner to corner through its grid points: one
// unbroken profile, 1.5 per cell, over every cell on the diagonal.
void TestSurfaceCut::terrainProfileThroughGridPoints()
{
    QFETCH(bool, rising);
    // Ten cells each way; on the diagonal z rises by 0.3 + 0.2 = 0.5 per cell.
    const int n = 10;
    SurfaceFixture f = planeTerrain(n, rising);
    const Arrays before(*f.group);
    DividingLine dividing(f.model->boundingBox());
    quietly([&] {
        // The line extends one unit past each corner so that it spans the whole terrain.
        dividing.setPoints({{-1, -1}, {n + 1, n + 1}});
        f.group->divide(&dividing);
    });
    verifyCut(f, before, dividing);
    const ElementGroup2D *g = f.group;
    // Rising cells give one segment per cell along the shared diagonal (20 ids); falling cells are
    // crossed at their diagonal's midpoint, giving two segments per cell (40 ids).
    QCOMPARE(int(g->sectionLineIdCount()), 2 * (rising ? n : 2 * n));
    QHash<int, int> degree;
    double length = 0.0;
    // Section line ids come in pairs, one pair per segment; the degree of each node counts the
    // segments that meet at it.
    for (unsigned int i = 0; i + 1 < g->sectionLineIdCount(); i += 2) {
        const int a = g->sectionLineIds()[i], b = g->sectionLineIds()[i + 1];
        ++degree[a];
        ++degree[b];
        // Each cell adds sqrt(2 + 0.25) = 1.5: sqrt(2) in plan and 0.5 in height.
        length += g->sectionNode(-a)->position().distance(g->sectionNode(-b)->position());
    }
    QStringList ends;
    for (auto it = degree.cbegin(); it != degree.cend(); ++it) {
        // No node may join more than two segments, so the profile does not branch.
        QVERIFY(it.value() <= 2);
        if (it.value() == 1) {
            const Point3D &p = g->sectionNode(-it.key())->position();
            ends << QString("%1 %2 %3").arg(p.x).arg(p.y).arg(p.z);
        }
    }
    ends.sort();
    // The two ends are the grid corners, with z = 0 at (0, 0) and 3 + 2 = 5 at (10, 10).
    QCOMPARE(ends, (QStringList{"0 0 0", "10 10 5"}));
    QVERIFY(std::fabs(length - 1.5 * n) < 1e-9);
    // Only cells split across the line need new triangles.
    QCOMPARE(g->triangleCount() > unsigned(before.elements.size()), !rising);
}

void TestSurfaceCut::sharedEdgeSharesItsNode()
{
    // Two triangles sharing the edge (1, 0) - (1, 2); the plane y = 1 crosses both.
    SurfaceFixture f({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {2, 0, 0}}, {{203, 1, 2, 3}, {203, 2, 4, 3}});
    startCut(f.group);
    CuttingPlane cutting(-5, 1, 5, 1);
    CrossSectionGenerator2D generator(f.group);
    quietly([&] { generator.generate(&cutting, nullptr, nullptr); });
    // The plane y = 1 crosses (0, 0) - (1, 2) at x = 0.5, the shared edge at x = 1 and (2, 0) -
    // (1, 2) at x = 1.5: three nodes, the middle one shared.
    QCOMPARE(f.group->sectionNodes().size(), 3);
    QCOMPARE(generator.segments().size(), 2);
    GraphNode *shared = generator.segments()[0]->sharedNode(generator.segments()[1]);
    QVERIFY(shared);
    QCOMPARE(shared->position().x, 1.0);
    QCOMPARE(shared->position().y, 1.0);
    // One open line of two segments.
    QCOMPARE(f.group->sectionLineIdCount(), 4u);
}

void TestSurfaceCut::edgeInThePlaneGivesOneSegment()
{
    // The edge (0, 0) - (2, 0) lies on y = 0, with one triangle above it (node 3 at y = 1) and one
    // below it (node 4 at y = -1).
    SurfaceFixture f({{0, 0, 0}, {2, 0, 1}, {1, 1, 0}, {1, -1, 0}}, {{203, 1, 2, 3}, {203, 2, 1, 4}});
    startCut(f.group);
    CuttingPlane cutting(-5, 0, 5, 0);
    CrossSectionGenerator2D generator(f.group);
    QTest::ignoreMessage(QtDebugMsg, "ElementLocation count 9 = 2");
    generator.generate(&cutting, nullptr, nullptr);
    // The edge shared by both triangles yields one segment, not one per triangle.
    QCOMPARE(generator.segments().size(), 1);
    QCOMPARE(f.group->sectionNodes().size(), 2);
    QCOMPARE(f.group->triangleCount(), 2u);
    // Both triangles stay whole, state 2, and no pieces are added.
    QCOMPARE(f.group->triangleStates()[0], 2);
    QCOMPARE(f.group->triangleStates()[1], 2);
    const GraphEdge *segment = generator.segments()[0];
    // The segment's ends are the edge's ends, x = 0 and x = 2.
    QCOMPARE(segment->node(0)->position().x + segment->node(1)->position().x, 2.0);
}

void TestSurfaceCut::edgeTouchedFromOneSide_data()
{
    QTest::addColumn<QVector<Element>>("triangles");
    QTest::addColumn<int>("segments");

    // The edge (0, 0) - (2, 0) lies in the plane y = 0.
    QTest::newRow("two faces on one side: a grazed corner")
        << QVector<Element>{{203, 1, 2, 3}, {203, 2, 1, 4}} << 0;
    // With one triangle the edge is a border of the surface and does give a segment.
    QTest::newRow("a border of an open surface") << QVector<Element>{{203, 1, 2, 3}} << 1;
}

void TestSurfaceCut::edgeTouchedFromOneSide()
{
    QFETCH(QVector<Element>, triangles);
    QFETCH(int, segments);
    SurfaceFixture f({{0, 0, 0}, {2, 0, 1}, {1, 1, 0}, {1, 2, 1}}, triangles);
    startCut(f.group);
    CuttingPlane cutting(-5, 0, 5, 0);
    CrossSectionGenerator2D generator(f.group);
    quietly([&] { generator.generate(&cutting, nullptr, nullptr); });
    QCOMPARE(generator.segments().size(), segments);
    // Two section line ids per segment.
    QCOMPARE(int(f.group->sectionLineIdCount()), 2 * segments);
    QCOMPARE(f.group->triangleCount(), unsigned(triangles.size()));
}

// Three layers at heights 1, 5 and 9 under the plane's start point.
void TestSurfaceCut::startNodesClosedInPairsByHeight()
{
    Points points;
    QVector<Element> triangles;
    for (int layer = 0; layer < 3; ++layer) {
        // The layers are created in the order 5, 9, 1, so the expected ascending heights show that
        // the start nodes are sorted.
        const double z = layer == 0 ? 5 : layer == 1 ? 9 : 1;
        points << Point3D(0, 0, z) << Point3D(10, 0, z) << Point3D(0, 10, z);
        triangles << Element{203, 3 * layer + 1, 3 * layer + 2, 3 * layer + 3};
    }
    SurfaceFixture f(points, triangles);
    startCut(f.group);
    // The plane starts at (2, 2), inside all three stacked triangles.
    CuttingPlane cutting(2, 2, 15, 2);
    CrossSectionGenerator2D generator(f.group);
    // Three start nodes are an odd count, which is logged.
    QTest::ignoreMessage(QtDebugMsg, "Illegal startPointNode count = 3");
    generator.generate(&cutting, nullptr, nullptr);

    QVector<double> heights;
    for (GraphNode *node : generator.startPointNodes())
        heights << node->position().z;
    QCOMPARE(heights, (QVector<double>{1, 5, 9}));
    // The closing segment is added last, has no source triangle (-1) and joins the two lowest
    // start nodes, leaving the one at height 9 unpaired.
    GraphEdge *closing = generator.segments().last();
    QCOMPARE(generator.segmentSource(closing), -1);
    QCOMPARE(closing->node(0), generator.startPointNodes()[0]);
    QCOMPARE(closing->node(1), generator.startPointNodes()[1]);
}

// The bend of a two-segment line inside a triangle: the first plane ends
// there, the second leaves from that node, which it lists once.
void TestSurfaceCut::bendNodeIsConnectedOnce()
{
    SurfaceFixture f = terrain(3);
    DividingLine line(f.model->boundingBox());
    quietly([&] {
        line.setPoints({{-1, 0.4}, {1.3, 1.6}, {4, 2.2}});
        f.group->divide(&line);
    });
    QList<CrossSectionGenerator2D *> user;
    for (int i = 0; i < line.planeCount(); ++i) {
        // Only the planes that are not marked as extensions are collected.
        if (!line.plane(i)->isExtension())
            user << static_cast<CrossSectionGenerator2D *>(line.plane(i)->generator(f.group));
    }
    QCOMPARE(user.size(), 2);
    QCOMPARE(user[0]->endPointNodes().size(), 1);
    GraphNode *bend = user[0]->endPointNodes().first();
    QCOMPARE(bend->position().x, 1.3);
    QCOMPARE(bend->position().y, 1.6);
    // The second plane lists the bend as its only connected start node.
    QCOMPARE(idsOf(user[1]->connectedStartNodes()), QVector<int>{int(bend->id())});
    // The section runs on through the bend: one line over both planes.
    QVERIFY(bend->edgeCount() >= 2);
}

void TestSurfaceCut::growthIsLogged()
{
    SurfaceFixture f({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{203, 1, 2, 3}});
    startCut(f.group);
    // After startCut, the working capacity of a single-triangle group is 6.
    QCOMPARE(f.group->workingCapacity(), 6u);
    CuttingPlane cutting(2, 2, 15, 2);
    CrossSectionGenerator2D generator(f.group);
    // Two growth messages are expected; the capacity goes from 6 to 24, which matches doubling
    // twice.
    QTest::ignoreMessage(QtDebugMsg, "expanded!");
    QTest::ignoreMessage(QtDebugMsg, "expanded!");
    generator.generate(&cutting, nullptr, nullptr);
    // The source plus 4 pieces, as for code 4 (starting inside).
    QCOMPARE(f.group->triangleCount(), 5u);
    QCOMPARE(f.group->workingCapacity(), 24u);
}

// A crossing a quarter of the way along an edge gets the texture coordinate
// a quarter of the way between the edge's ends; the pieces are textured, and
// the reset brings back the record's arrays.
void TestSurfaceCut::textureCoordinatesFollowTheCut()
{
    SurfaceFixture f({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, {{203, 1, 2, 3}});
    // Texture coordinates per node: (0, 0), (1, 0) and (0, 1).
    const double coordinates[6] = {0, 0, 1, 0, 0, 1};
    const int triangles[4] = {0, 1, 2, -1};
    TextureRecord *texture = f.model->addTexture(3, coordinates, 1, triangles, QImage());
    const int textured = 0;
    f.group->setSurfaceTexture(texture, &textured);

    DividingLine line(f.model->boundingBox());
    quietly([&] {
        // The line x = 1 crosses the bottom edge (0, 0) - (4, 0) a quarter of the way along, where
        // s = 0.25 and t = 0.
        line.setPoints({{1, -5}, {1, 5}});
        f.group->divide(&line);
    });
    GraphNode *onEdge = nullptr;
    // The crossing on the bottom edge is the section node with y = 0.
    for (GraphNode *node : f.group->sectionNodes()) {
        if (node->position().y == 0.0)
            onEdge = node;
    }
    QVERIFY(onEdge);
    double s = -1, t = -1;
    QVERIFY(texture->texCoord(texture->sectionNodeTexCoord(int(onEdge->id())), &s, &t));
    QCOMPARE(s, 0.25);
    QCOMPARE(t, 0.0);
    // One texture triangle entry per group triangle, including the removed source.
    QCOMPARE(f.group->textureTriangles().size(), size_t(f.group->triangleCount()));
    for (unsigned int p = 1; p < f.group->triangleCount(); ++p)
        QVERIFY(texture->triangle(f.group->textureTriangles()[p]));

    f.group->resetDivide();
    // The reset drops the texture coordinates and triangles added for the cut, leaving the
    // record's 3 coordinates and 1 triangle.
    QCOMPARE(texture->texCoordCount(), 3);
    QCOMPARE(texture->triangleCount(), 1);
    QCOMPARE(f.group->textureTriangles(), std::vector<int>{0});
}

// Nodes cut from a hexahedron's faces know their element and every face.
void TestSurfaceCut::sectionNodeRecords()
{
    SurfaceFixture f(UnitCube, {{308, 1, 2, 3, 4, 5, 6, 7, 8}});
    DividingLine line(f.model->boundingBox());
    quietly([&] {
        line.setPoints({{-1, 0.5}, {2, 0.5}});
        f.group->divide(&line);
    });
    QVERIFY(!f.group->sectionNodes().isEmpty());
    bool cornerOfFaces = false;
    for (GraphNode *node : f.group->sectionNodes()) {
        // Nodes reporting a negative element are skipped.
        if (f.group->sectionNodeElement(node) < 0)
            continue;
        QCOMPARE(f.group->sectionNodeElement(node), 0);
        QList<int> faces = f.group->sectionNodeFaces(node);
        std::sort(faces.begin(), faces.end());
        // A node may report a face more than once, so duplicates are removed before comparing.
        faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
        // Face numbers 1 to 6, times 10; the node on the bottom edge at x = 1
        // lies on the bottom (10) and the +x face (40).
        for (int face : faces)
            QVERIFY(face >= 10 && face <= 60 && face % 10 == 0);
        const Point3D &p = node->position();
        if (p.x == 1.0 && p.z == 0.0)
            cornerOfFaces = faces == QList<int>{10, 40};
    }
    // Fails unless the node on the bottom edge at x = 1 was found and had exactly faces 10 and 40.
    QVERIFY(cornerOfFaces);
    // A null node gives element -1 and no faces.
    QCOMPARE(f.group->sectionNodeElement(nullptr), -1);
    QVERIFY(f.group->sectionNodeFaces(nullptr).isEmpty());
    f.group->resetDivide();
    QVERIFY(f.group->sectionNodes().isEmpty());
}

void TestSurfaceCut::shadowColoursCoverTheWorkingCorners()
{
    SurfaceFixture f = terrain(2);
    f.group->setShadowMode(ElementGroup2D::LightShadow, 30);
    // Number of shadow colours before division, which the reset must restore.
    const size_t undivided = f.group->shadowColors().size();
    DividingLine line(f.model->boundingBox());
    quietly([&] {
        line.setPoints({{-1, 0.3}, {3, 1.3}});
        f.group->divide(&line);
    });
    // Three colour values per working corner after division.
    QCOMPARE(f.group->shadowColors().size(), 3 * size_t(f.group->cornerCount()));
    QVERIFY(f.group->shadowColors().size() > undivided);
    // Changing the colour keeps the array sized to the divided corners.
    f.group->setColor(Qt::green);
    QCOMPARE(f.group->shadowColors().size(), 3 * size_t(f.group->cornerCount()));
    f.group->resetDivide();
    QCOMPARE(f.group->shadowColors().size(), undivided);
}

void TestSurfaceCut::resetOfAnUndividedGroupChangesNothing()
{
    SurfaceFixture f = terrain(2);
    const Arrays before(*f.group);
    // Resetting a group that was never divided leaves its arrays as they were.
    f.group->resetDivide();
    QVERIFY(Arrays(*f.group) == before);
    QVERIFY(!f.group->isDivided());
    // A group without triangles is divided without harm.
    AnalysisModel model(QStringLiteral("e.inp"), 5, QString());
    ElementGroup2D empty(&model, 1);
    DividingLine line(BoundingBox(0, 0, 0, 1, 1, 1));
    quietly([&] {
        line.setPoints({{-1, 0.5}, {2, 0.5}});
        empty.divide(&line);
    });
    // A group with no triangles is not marked divided and gains none.
    QVERIFY(!empty.isDivided());
    QCOMPARE(empty.triangleCount(), 0u);
}

// A box cut in two: the first side's triangles and the section faces become
// triangles of another model; section nodes are numbered on from 1000, once
// each, and model nodes keep their numbers.
void TestSurfaceCut::copyTakesTheShownSideAndTheFaces()
{
    SurfaceFixture f(UnitCube, {{308, 1, 2, 3, 4, 5, 6, 7, 8}});
    DividingLine line(f.model->boundingBox());
    quietly([&] {
        // The line x = 0.5 halves the cube; side 1 is then the one shown.
        line.setPoints({{0.5, -1}, {0.5, 2}});
        f.group->divide(&line);
    });
    f.group->setDisplaySide(1);
    int kept = 0;
    QSet<int> sectionIds;
    for (unsigned int t = 0; t < f.group->triangleCount(); ++t) {
        if (f.group->triangleStates()[t] != 1)
            continue;
        ++kept;
        for (int j = 0; j < 3; ++j) {
            // Negative corners are section nodes; their ids are collected as positive numbers.
            if (f.group->cornerNodes()[3 * t + j] < 0)
                sectionIds << -f.group->cornerNodes()[3 * t + j];
        }
    }
    // Section faces are stored as three corners each.
    const int faces = int(f.group->sectionCornerCount() / 3);
    QVERIFY(kept > 0);
    QVERIFY(faces >= 2);
    // The QSet keeps each section node once, however many pieces and faces use it.
    for (unsigned int c = 0; c < f.group->sectionCornerCount(); ++c)
        sectionIds << f.group->sectionCornerIds()[c];

    AnalysisModel target(QStringLiteral("copy.inp"), 5, QString());
    QHash<int, int> copied;
    int next = 1000;
    // Section nodes get new numbers starting at next, and model nodes are recorded in copied.
    f.group->copyToModel(&target, 1, &copied, &next, 0);

    // One target element per kept piece and per section face.
    QCOMPARE(int(target.elementCount()), kept + faces);
    // next has advanced once per distinct section node.
    QCOMPARE(next, 1000 + sectionIds.size());
    for (unsigned int e = 0; e < target.elementCount(); ++e) {
        QCOMPARE(target.elementTypes()[e], 203);
        // Every target element is a triangle, numbered from 1 in order.
        QCOMPARE(target.elementNumbers()[e], int(e) + 1);
    }
    QCOMPARE(int(target.elementLayer(1)->group(2)->elementCount()), kept + faces);
    // East half: model nodes 2, 3, 6 and 7 and the section nodes.
    for (int number : copied.keys())
        QVERIFY(QList<int>({2, 3, 6, 7}).contains(number));
    // Target nodes are the copied model nodes plus one node per section node.
    QCOMPARE(int(target.nodeCount()), copied.size() + sectionIds.size());
}

// Pieces of a cut would trace their lines twice over, and section nodes are
// not model nodes: the triangles of before the cut are traced.
void TestSurfaceCut::contoursOfADividedGroupAreThoseOfTheWhole()
{
    const QList<double> levels = {0.5, 1.0, 1.5, 2.0};
    SurfaceFixture whole = terrain(3);
    // Tracing adds contour elements to the model, so the model's count afterwards is the
    // reference.
    whole.group->traceContours(9, levels);
    const unsigned int expected = whole.model->elementCount();

    SurfaceFixture cut = terrain(3);
    DividingLine line(cut.model->boundingBox());
    quietly([&] {
        line.setPoints({{-1, 1.3}, {4, 1.7}});
        cut.group->divide(&line);
    });
    cut.group->traceContours(9, levels);
    // The divided group must trace exactly as many elements as the whole one.
    QCOMPARE(cut.model->elementCount(), expected);
    // Node coordinates must match one by one, in the same order.
    for (unsigned int n = 0; n < cut.model->nodeCount(); ++n) {
        const double *p = cut.model->nodeCoordinates() + 3 * n;
        const double *q = whole.model->nodeCoordinates() + 3 * n;
        QCOMPARE(QVector<double>({p[0], p[1], p[2]}), QVector<double>({q[0], q[1], q[2]}));
    }
}

KELVA_TEST(TestSurfaceCut)
#include "tst_surfacecut.moc"
