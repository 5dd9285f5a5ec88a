/*
 * Checks that a surface group's heightAt answers exactly as a brute-force scan of every triangle
 * does, over a large seeded random mesh and again after the model's nodes move. scannedHeight is
 * the reference. It walks the element table, splits each 204 element into two triangles and keeps
 * the highest finite plane height under the point. randomSurface builds the mesh that the first
 * test queries at thousands of inside, outside and border points.
 */
#include "surfacefixture.h"
#include "testregistry.h"
#include "trianglegeometry.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {

// The answer of testing every triangle of the group, in element order.
double scannedHeight(const SurfaceFixture &f, double x, double y, bool *found)
{
    const AnalysisModel &m = *f.model;
    // Starts at heightAt's miss value, so a point under no triangle compares equal.
    double best = -999999.0;
    *found = false;
    const auto test = [&](int a, int b, int c) {
        const double *pa = m.nodeCoordinates() + 3 * a;
        const double *pb = m.nodeCoordinates() + 3 * b;
        const double *pc = m.nodeCoordinates() + 3 * c;
        if (!pointInPlanTriangle(x, y, pa[0], pa[1], pb[0], pb[1], pc[0], pc[1]))
            return;
        const double z = planeZ(x, y, Point3D(pa[0], pa[1], pa[2]), Point3D(pb[0], pb[1], pb[2]),
                                Point3D(pc[0], pc[1], pc[2]));
        // Near-collinear slivers may give a non-finite height, and such a triangle counts neither
        // as a hit nor as a candidate for the maximum.
        if (!std::isfinite(z))
            return;
        *found = true;
        // Where triangles overlap in plan, the highest answers: planes at z 5 and 8 over one point
        // give 8.
        best = std::max(best, z);
    };
    for (unsigned int e = 0; e < m.elementCount(); ++e) {
        const int *n = m.elementNodes() + AnalysisModel::MaxElementNodes * e;
        test(n[0], n[1], n[2]);
        // A 204 element is also tested as (0, 2, 3), its second half across the 0-2 diagonal.
        if (m.elementTypes()[e] == 204)
            test(n[0], n[2], n[3]);
    }
    return best;
}

// Random triangles and quads of both windings, large and tiny, some of them
// slivers, over a 100 x 60 plan area.
SurfaceFixture randomSurface(QRandomGenerator &random, int elements)
{
    Points points;
    QVector<Element> list;
    for (int e = 0; e < elements; ++e) {
        // Element 0 and every 50th element span 40 units, other multiples of 7 span 0.01, and the
        // rest span 3. Element 350 is large because the 50 test comes first.
        const double size = e % 50 == 0 ? 40.0 : e % 7 == 0 ? 0.01 : 3.0;
        const double cx = random.bounded(100.0), cy = random.bounded(60.0);
        const bool quad = e % 5 == 0;
        const bool sliver = e % 11 == 0;
        Element element{quad ? 204 : 203};
        for (int k = 0; k < (quad ? 4 : 3); ++k) {
            double px = cx + random.bounded(size), py = cy + random.bounded(size);
            // The third node sits at the midpoint of the two before it, 1e-7 off in x, which gives
            // an almost flat triangle.
            if (sliver && k == 2) {
                const Point3D &p0 = points[points.size() - 2], &p1 = points.last();
                px = (p0.x + p1.x) / 2 + 1e-7;
                py = (p0.y + p1.y) / 2;
            }
            points << Point3D(px, py, random.bounded(20.0) - 10.0);
            // Node numbers start at 1, so the size right after appending is the new node's number.
            element << points.size();
        }
        list << element;
    }
    return SurfaceFixture(points, list);
}

} // namespace

class TestPlanTriangleGrid : public QObject
{
    Q_OBJECT

private slots:
    void answersEqualTheLinearScan();
    void followsNodesThatMove();
};

void TestPlanTriangleGrid::answersEqualTheLinearScan()
{
    QRandomGenerator random(20261213);
    const SurfaceFixture f = randomSurface(random, 1500);
    QVector<QPointF> queries;
    // Queries reach ten units past the 100 x 60 area on every side, so many of them miss.
    for (int i = 0; i < 8000; ++i)
        queries << QPointF(random.bounded(120.0) - 10.0, random.bounded(80.0) - 10.0);
    // Corners and edge midpoints sit on the tolerance border of the test.
    const double *c = f.model->nodeCoordinates();
    // For every third node that has a successor, this adds the node itself and the midpoint of
    // nodes n and n + 1.
    for (unsigned int n = 0; n + 1 < f.model->nodeCount(); n += 3) {
        queries << QPointF(c[3 * n], c[3 * n + 1]);
        queries << QPointF((c[3 * n] + c[3 * n + 3]) / 2, (c[3 * n + 1] + c[3 * n + 4]) / 2);
    }
    int hits = 0;
    for (const QPointF &q : queries) {
        // found starts true, the opposite of the reference's start, so a heightAt that never
        // writes it fails the comparison.
        bool expectedFound = false, found = !expectedFound;
        const double expected = scannedHeight(f, q.x(), q.y(), &expectedFound);
        QCOMPARE(f.group->heightAt(q.x(), q.y(), &found), expected);
        QCOMPARE(found, expectedFound);
        hits += found;
    }
    // Guards against passing only because both sides miss.
    QVERIFY(hits > queries.size() / 2);
}

// A sliding section turns the nodes in place, and its reset turns them back.
void TestPlanTriangleGrid::followsNodesThatMove()
{
    // One quad over the plan square (0, 0) - (10, 10) with z = x + y, so the height at (8, 2) is
    // 10.
    SurfaceFixture f({{0, 0, 0}, {10, 0, 10}, {10, 10, 20}, {0, 10, 10}}, {{204, 1, 2, 3, 4}});
    f.model->setVisibleAll(true);
    bool found = false;
    QCOMPARE(f.group->heightAt(8, 2, &found), 10.0);

    // After the divide the nodes have moved, so the expected height is rescanned from them and
    // must differ from 10.
    f.model->divide({QPointF(-1, 5), QPointF(11, 5)}, true, 0.0);
    QVERIFY(f.model->isRotated());
    bool expectedFound = false;
    const double turned = scannedHeight(f, 8, 2, &expectedFound);
    QCOMPARE(f.group->heightAt(8, 2, &found), turned);
    QCOMPARE(found, expectedFound);
    QVERIFY(turned != 10.0);

    // Once the divide is reset, the original height of 10 must come back.
    f.model->resetDivide();
    QCOMPARE(f.group->heightAt(8, 2, &found), 10.0);
    QVERIFY(found);
}

KELVA_TEST(TestPlanTriangleGrid)
#include "tst_plantrianglegrid.moc"
