/*
 * Tests how ElementGroup2D turns a layer's elements into a triangle surface: which element faces
 * become triangles, how faces met twice cancel, how flat and smooth corner normals and feature
 * edges come out, and that finalizing twice repeats every array. Further tests cover shadow
 * colours, heightAt, anchorPoints and traceContours. Most tests build a SurfaceFixture from points
 * and elements and read the group's arrays: three corner node indices per triangle, a source
 * element and face code per triangle, and feature edges as node pairs. hexahedra builds larger
 * solid blocks directly on an AnalysisModel.
 */
#include "glhelper.h"
#include "surfacefixture.h"
#include "testregistry.h"

#include <QSet>
#include <QTest>
#include <QtMath>

#include <cmath>
#include <memory>

namespace {

// Node normals are divided by a single-precision length.
bool near(const Point3D &a, const Point3D &b, double tolerance = 1e-6)
{
    // Compares coordinate by coordinate with an absolute tolerance, 1e-6 by default.
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance
        && std::fabs(a.z - b.z) <= tolerance;
}

Point3D normalized(double x, double y, double z)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    return Point3D(x / length, y / length, z / length);
}

// nx x ny x nz unit hexahedra in layer 1; shared nodes, or eight of its own per
// hexahedron, which then touch their neighbours without sharing a node.
std::unique_ptr<AnalysisModel> hexahedra(int nx, int ny, int nz, bool shareNodes)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("h.inp"), 5, QString());
    // The eight corners in 308 node order: the bottom face at z 0, then the top face above it.
    const int corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                              {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // Numbers grid nodes from 1 with x fastest: (0, 0, 0) is 1, (1, 0, 0) is 2 and (0, 1, 0) is nx
    // + 2.
    const auto shared = [&](int i, int j, int k) { return (k * (ny + 1) + j) * (nx + 1) + i + 1; };
    if (shareNodes) {
        for (int k = 0; k <= nz; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i)
                    model->addNode(shared(i, j, k), i, j, k);
    }
    int element = 0;
    for (int k = 0; k < nz; ++k) {
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                int nodes[8];
                for (int c = 0; c < 8; ++c) {
                    const int x = i + corner[c][0], y = j + corner[c][1], z = k + corner[c][2];
                    if (shareNodes) {
                        nodes[c] = shared(x, y, z);
                    } else {
                        // Without sharing, each hexahedron adds eight new nodes numbered on from
                        // the model's count, so neighbours touch in space but share no node.
                        nodes[c] = int(model->nodeCount()) + 1;
                        model->addNode(nodes[c], x, y, z);
                    }
                }
                // Elements are numbered from 1, all of type 308 in layer 1.
                model->addElement(++element, 308, 1, nodes);
            }
        }
    }
    return model;
}

ElementGroup2D *surfaceOf(AnalysisModel &model, int property)
{
    // The layer's surface slot holds the ElementGroup2D these tests read.
    return static_cast<ElementGroup2D *>(model.elementLayer(property)->group(ElementLayer::SurfaceSlot));
}

} // namespace

// Registered so these types can be QTest data columns.
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Element)
Q_DECLARE_METATYPE(QVector<Element>)
Q_DECLARE_METATYPE(QList<Point3D>)
using Segments = QVector<QPair<Point3D, Point3D>>;
Q_DECLARE_METATYPE(Segments)

class TestSurfaceGroup : public QObject
{
    Q_OBJECT

private slots:
    void facesOfEachElementType_data();
    void facesOfEachElementType();
    void sharedSolidFacesAreInside();
    void repeatedFaces_data();
    void repeatedFaces();
    void facesWithARepeatedNodeAreSkipped_data();
    void facesWithARepeatedNodeAreSkipped();
    void sharpAgainstSmoothEdges_data();
    void sharpAgainstSmoothEdges();
    void singleQuadKeepsItsSmoothNormal();
    void zeroNormalSumIsLoggedAndKept();
    void cubeHasTwelveFeatureEdges();
    void smallLayerOfALargeModel();
    void solidsKeepOnlyTheirOuterFaces_data();
    void solidsKeepOnlyTheirOuterFaces();
    void finalizingTwiceGivesTheSameArrays();
    void emptyGroupBuildsNothing();
    void shadowColors_data();
    void shadowColors();
    void shadowColorsFollowColourAndMode();
    void heightAt_data();
    void heightAt();
    void anchorPoints_data();
    void anchorPoints();
    void traceContours_data();
    void traceContours();
};

void TestSurfaceGroup::facesOfEachElementType_data()
{
    QTest::addColumn<Element>("element");
    QTest::addColumn<QVector<int>>("faceCodes");
    QTest::addColumn<QVector<int>>("firstTriangle");

    // Node numbers 1 .. 8 are node indices 0 .. 7 of the unit cube.
    QTest::newRow("203 triangle") << Element{203, 1, 2, 3} << QVector<int>{20300}
                                  << QVector<int>{0, 1, 2};
    // Face codes read as element type, face number and triangle within the face, so 30851 is the
    // second triangle of face 5 of a 308. Four-node faces give two triangles, and three-node faces
    // give one.
    QTest::newRow("204 quadrilateral")
        << Element{204, 1, 2, 3, 4} << QVector<int>{20400, 20401} << QVector<int>{0, 1, 2};
    // The tetrahedron's nodes 1, 2, 4, 5 are indices 0, 1, 3, 4, and its first triangle is 0, 1,
    // 3.
    QTest::newRow("304 tetrahedron")
        << Element{304, 1, 2, 4, 5} << QVector<int>{3041 * 10, 3042 * 10, 3043 * 10, 3044 * 10}
        << QVector<int>{0, 1, 3};
    QTest::newRow("305 pyramid")
        << Element{305, 1, 2, 3, 4, 7}
        << QVector<int>{30510, 30511, 30520, 30530, 30540, 30550} << QVector<int>{0, 1, 2};
    QTest::newRow("306 prism")
        << Element{306, 1, 2, 3, 5, 6, 7}
        << QVector<int>{30610, 30620, 30630, 30631, 30640, 30641, 30650, 30651}
        << QVector<int>{0, 1, 2};
    QTest::newRow("308 hexahedron")
        << Element{308, 1, 2, 3, 4, 5, 6, 7, 8}
        << QVector<int>{30810, 30811, 30820, 30821, 30830, 30831,
                        30840, 30841, 30850, 30851, 30860, 30861}
        << QVector<int>{0, 1, 2};
}

void TestSurfaceGroup::facesOfEachElementType()
{
    QFETCH(Element, element);
    QFETCH(QVector<int>, faceCodes);
    QFETCH(QVector<int>, firstTriangle);
    SurfaceFixture f(UnitCube, {element});
    ElementGroup2D *g = f.group;

    QCOMPARE(int(g->triangleCount()), faceCodes.size());
    QCOMPARE(QVector<int>(g->triangleFaceCodes(), g->triangleFaceCodes() + g->triangleCount()),
             faceCodes);
    QCOMPARE(QVector<int>(g->cornerNodes(), g->cornerNodes() + 3), firstTriangle);
    // Every triangle records element index 0, the only element, as its source.
    for (unsigned int t = 0; t < g->triangleCount(); ++t)
        QCOMPARE(g->triangleElements()[t], 0);
}

void TestSurfaceGroup::sharedSolidFacesAreInside()
{
    Points points = UnitCube;
    // Adds nodes 9 to 12 above nodes 5 to 8 at z 2, so a second cube sits on the first and shares
    // its top face.
    for (int i = 4; i < 8; ++i)
        points << Point3D(points[i].x, points[i].y, 2.0);
    SurfaceFixture f(points, {{308, 1, 2, 3, 4, 5, 6, 7, 8}, {308, 5, 6, 7, 8, 9, 10, 11, 12}});
    ElementGroup2D *g = f.group;

    // Twelve faces less the shared pair leave ten outer faces of two triangles each: 20.
    QCOMPARE(g->triangleCount(), 20u);
    // No triangle lies in the shared face z = 1.
    for (unsigned int t = 0; t < g->triangleCount(); ++t) {
        int onShared = 0;
        for (int j = 0; j < 3; ++j)
            onShared += f.model->nodeCoordinates()[3 * g->cornerNodes()[3 * t + j] + 2] == 1.0;
        QVERIFY2(onShared < 3, qPrintable(QString::number(t)));
    }
    // The box's edges, its four upright ones in two pieces each: where the
    // blocks' side faces meet in one plane nothing is sharp, and the shared
    // face gives no edges.
    QCOMPARE(g->featureEdgeNodeCount(), 2u * 16u);
    // featureEdges gives pairs of zero-based node indices.
    for (const auto &edge : f.featureEdges()) {
        const bool ringAtOne = edge.first >= 4 && edge.first < 8 && edge.second >= 4 && edge.second < 8;
        QVERIFY(!ringAtOne);
    }
}

void TestSurfaceGroup::repeatedFaces_data()
{
    QTest::addColumn<QVector<Element>>("elements");
    QTest::addColumn<int>("triangles");

    QTest::newRow("two triangles of the same nodes are both kept")
        << QVector<Element>{{203, 1, 2, 3}, {203, 1, 2, 3}} << 2;
    // As the rows expect, identical triangles both stay, while a face whose first three nodes
    // match another face's removes both.
    QTest::newRow("two quads of the same first three nodes vanish")
        << QVector<Element>{{204, 1, 2, 3, 4}, {204, 1, 2, 3, 8}} << 0;
    QTest::newRow("a quad on a triangle's nodes is merged into it")
        << QVector<Element>{{203, 1, 2, 3}, {204, 3, 1, 2, 4}} << 0;
}

void TestSurfaceGroup::repeatedFaces()
{
    QFETCH(QVector<Element>, elements);
    QFETCH(int, triangles);
    SurfaceFixture f(UnitCube, elements);
    QCOMPARE(int(f.group->triangleCount()), triangles);
}

void TestSurfaceGroup::facesWithARepeatedNodeAreSkipped_data()
{
    QTest::addColumn<Element>("element");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("triangles");

    // The log prints zero-based node indices and n4 = -1 for a three-node face, so nodes 4, 4, 6
    // appear as 3, 3, 5.
    QTest::newRow("triangle 3, 3, 5") << Element{203, 4, 4, 6}
                                      << "Duplicate Surface Node n1 = 3, n2 = 3, n3 = 5, n4 = -1"
                                      << 0;
    QTest::newRow("quadrilateral with its last node repeated")
        << Element{204, 1, 2, 3, 2} << "Duplicate Surface Node n1 = 0, n2 = 1, n3 = 2, n4 = 1"
        << 0;
    // The repeated node 5 collapses the top. The prism's eight triangles lose the top face's one
    // and a side quad's two, leaving 5.
    QTest::newRow("prism with a collapsed top: its two faces there go")
        << Element{306, 1, 2, 3, 5, 5, 7}
        << "Duplicate Surface Node n1 = 4, n2 = 4, n3 = 6, n4 = -1" << 5;
}

void TestSurfaceGroup::facesWithARepeatedNodeAreSkipped()
{
    QFETCH(Element, element);
    QFETCH(QString, log);
    QFETCH(int, triangles);
    // QTest fails the test if an ignored message is never printed, so the log line is required.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(log));
    SurfaceFixture f(UnitCube, {element});
    QCOMPARE(int(f.group->triangleCount()), triangles);
}

void TestSurfaceGroup::sharpAgainstSmoothEdges_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<bool>("sharp");

    // The sharp threshold lies between 40 and 50 degrees.
    QTest::newRow("coplanar") << 0.0 << false << false;
    QTest::newRow("40 degrees") << 40.0 << false << false;
    QTest::newRow("50 degrees") << 50.0 << false << true;
    QTest::newRow("90 degrees") << 90.0 << false << true;
    // Listing the shared edge in the same order as the first triangle gives the second the
    // opposite winding, yet at 0 degrees the edge still counts as smooth.
    QTest::newRow("coplanar, opposite orientation") << 0.0 << true << false;
}

// Triangles (0, 1, 2) and (1, 0, 3) share the edge 0-1 on the x axis; the
// second one's normal is turned by the given angle about that edge.
void TestSurfaceGroup::sharpAgainstSmoothEdges()
{
    QFETCH(double, degrees);
    QFETCH(bool, flipped);
    QFETCH(bool, sharp);
    const double a = qDegreesToRadians(degrees);
    // The fourth point is (0.5, -1, 0) at 0 degrees, in the first triangle's plane, and rises to
    // (0.5, 0, 1) at 90 degrees.
    const Points points = {{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, {0.5, -std::cos(a), std::sin(a)}};
    const Element second = flipped ? Element{203, 1, 2, 4} : Element{203, 2, 1, 4};
    SurfaceFixture f(points, {{203, 1, 2, 3}, second});

    const auto edges = f.featureEdges();
    QCOMPARE(edges.contains(qMakePair(0, 1)), sharp);
    // There are always four boundary edges, plus the shared edge when it is sharp.
    QCOMPARE(edges.size(), sharp ? 5 : 4);
    // Sharp edges are listed before the boundary edges.
    if (sharp)
        QCOMPARE(edges.first(), qMakePair(0, 1));
    // A corner on a sharp edge takes its face's own normal; across a smooth
    // bend it takes the average.
    const ElementGroup2D *g = f.group;
    // At 0 degrees smooth and flat agree anyway, so only a bend is checked for a difference.
    if (sharp)
        QVERIFY(near(g->smoothNormals()[0], g->flatNormals()[0]));
    else if (degrees > 0.0)
        QVERIFY(!near(g->smoothNormals()[0], g->flatNormals()[0]));
}

void TestSurfaceGroup::singleQuadKeepsItsSmoothNormal()
{
    // Tilted about the x axis: normal (0, -1, 1) / sqrt 2.
    SurfaceFixture f({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}}, {{204, 1, 2, 3, 4}});
    const ElementGroup2D *g = f.group;

    // Each edge lists its lower index first, and the boundary runs 0-1, 1-2, 2-3, 0-3.
    QCOMPARE(f.featureEdges(), (QList<QPair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {0, 3}}));
    QCOMPARE(g->featureNodes().size(), 4);
    const Point3D flat = normalized(0, -1, 1);
    // The expected smooth normal is the flat normal plus the unit z vector, normalized: (0,
    // -0.707, 0.707) + (0, 0, 1).
    const Point3D smooth = normalized(0, -1 / std::sqrt(2.0), 1 + 1 / std::sqrt(2.0));
    for (unsigned int c = 0; c < g->cornerCount(); ++c) {
        QVERIFY(near(g->flatNormals()[c], flat));
        QVERIFY(near(g->smoothNormals()[c], smooth));
    }
    // The quad is cut on its 0-2 diagonal, with the second triangle starting at node 2.
    QCOMPARE(QVector<int>(g->cornerNodes(), g->cornerNodes() + 6),
             (QVector<int>{0, 1, 2, 2, 3, 0}));
}

void TestSurfaceGroup::zeroNormalSumIsLoggedAndKept()
{
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtDebugMsg, "normal vector is zero.");
    // Nodes (0, 0), (0, 1), (1, 0) run clockwise seen from +z, so the flat normal points down. The
    // expected smooth normals are zero at all three corners, and one log line is expected for
    // each.
    SurfaceFixture f({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {{203, 1, 2, 3}});
    const ElementGroup2D *g = f.group;
    QVERIFY(near(g->flatNormals()[0], Point3D(0, 0, -1)));
    for (unsigned int c = 0; c < 3; ++c)
        QVERIFY(near(g->smoothNormals()[c], Point3D(0, 0, 0)));
}

void TestSurfaceGroup::cubeHasTwelveFeatureEdges()
{
    // The cube's eight corners are its feature-edge nodes.
    QTest::ignoreMessage(QtDebugMsg, "FeatureEdgeNodes count = 8");
    SurfaceFixture f(UnitCube, {{308, 1, 2, 3, 4, 5, 6, 7, 8}});
    const auto edges = f.featureEdges();
    QCOMPARE(edges.size(), 12);
    // A set of the pairs shows that no edge is listed twice.
    const QSet<QPair<int, int>> distinct(edges.begin(), edges.end());
    QCOMPARE(distinct.size(), 12);
    for (const auto &edge : edges) {
        QVERIFY(edge.first < edge.second);
        const double *a = f.model->nodeCoordinates() + 3 * edge.first;
        const double *b = f.model->nodeCoordinates() + 3 * edge.second;
        // The summed coordinate differences are 1 only for corners one cube edge apart; a face
        // diagonal gives 2 and the body diagonal 3.
        const double length = std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
        QCOMPARE(length, 1.0);
    }
    // Every corner of a cube lies on sharp edges: smooth shading looks flat.
    for (unsigned int c = 0; c < f.group->cornerCount(); ++c)
        QVERIFY(near(f.group->smoothNormals()[c], f.group->flatNormals()[c]));
}

// Two triangles on the last nodes of a large model: the result is that of the
// same triangles on a small model, shifted by the node offset.
void TestSurfaceGroup::smallLayerOfALargeModel()
{
    const int offset = 200000;
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("big.inp"), 5, QString());
    // 200000 nodes that no element uses come first, so the square's nodes are indices 200000 to
    // 200003.
    for (int i = 0; i < offset; ++i)
        model->addNode(i + 1, i, 0, 0);
    const Points square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 4; ++i)
        model->addNode(offset + i + 1, square[i].x, square[i].y, square[i].z);
    const int first[3] = {offset + 1, offset + 2, offset + 3};
    const int second[3] = {offset + 3, offset + 4, offset + 1};
    model->addElement(1, 203, 1, first);
    model->addElement(2, 203, 1, second);
    // The group in slot 2 is finalized directly, without finalizeModel.
    auto *g = static_cast<ElementGroup2D *>(model->elementLayer(1)->group(2));
    g->finalize();

    SurfaceFixture small(square, {{203, 1, 2, 3}, {203, 3, 4, 1}});
    QCOMPARE(g->cornerCount(), small.group->cornerCount());
    for (unsigned int c = 0; c < g->cornerCount(); ++c) {
        // Corner nodes equal the small model's plus the offset, so index 0 becomes 200000.
        QCOMPARE(g->cornerNodes()[c], small.group->cornerNodes()[c] + offset);
        QVERIFY(near(g->smoothNormals()[c], small.group->smoothNormals()[c]));
    }
    QCOMPARE(g->featureEdgeNodeCount(), small.group->featureEdgeNodeCount());
    for (unsigned int i = 0; i < g->featureEdgeNodeCount(); ++i)
        QCOMPARE(g->featureEdgeNodes()[i], small.group->featureEdgeNodes()[i] + offset);
}

void TestSurfaceGroup::solidsKeepOnlyTheirOuterFaces_data()
{
    QTest::addColumn<int>("nx");
    QTest::addColumn<int>("ny");
    QTest::addColumn<int>("nz");
    QTest::addColumn<bool>("shareNodes");
    QTest::addColumn<int>("outerFaces");
    // A 10 x 10 x 10 block shows 6 x 100 outer faces, and ten hexahedra with their own nodes show
    // all 10 x 6.
    QTest::newRow("block of 10 x 10 x 10") << 10 << 10 << 10 << true << 600;
    QTest::newRow("10 separate hexahedra in a row") << 10 << 1 << 1 << false << 60;
}

// Faces are matched by their nodes: inside a block they cancel in pairs, while
// hexahedra that only touch keep all six faces each.
void TestSurfaceGroup::solidsKeepOnlyTheirOuterFaces()
{
    QFETCH(int, nx);
    QFETCH(int, ny);
    QFETCH(int, nz);
    QFETCH(bool, shareNodes);
    QFETCH(int, outerFaces);
    std::unique_ptr<AnalysisModel> model = hexahedra(nx, ny, nz, shareNodes);
    model->finalizeModel();
    const ElementGroup2D *g = surfaceOf(*model, 1);

    // Each outer face of a hexahedron is two triangles.
    QCOMPARE(int(g->triangleCount()), 2 * outerFaces);
    QSet<QPair<int, int>> faces;
    const double *xyz = model->nodeCoordinates();
    for (unsigned int t = 0; t < g->triangleCount(); ++t) {
        // Dividing the face code by 10 drops the triangle digit, so each (element, face) pair
        // counts once.
        faces.insert(qMakePair(g->triangleElements()[t], g->triangleFaceCodes()[t] / 10));
        if (!shareNodes)
            continue;
        // All three corners on one side of the block.
        const int *c = g->cornerNodes() + 3 * t;
        // With shared nodes, every kept triangle lies in one of the block's six boundary planes,
        // for example with all three corners at x = 0 or at z = nz.
        const double limits[3] = {double(nx), double(ny), double(nz)};
        bool onOneSide = false;
        for (int axis = 0; axis < 3; ++axis) {
            for (double side : {0.0, limits[axis]}) {
                onOneSide = onOneSide
                    || (xyz[3 * c[0] + axis] == side && xyz[3 * c[1] + axis] == side
                        && xyz[3 * c[2] + axis] == side);
            }
        }
        QVERIFY2(onOneSide, qPrintable(QString::number(t)));
    }
    QCOMPARE(faces.size(), outerFaces);
}

// Everything the groups and layers build comes out the same from a second pass.
void TestSurfaceGroup::finalizingTwiceGivesTheSameArrays()
{
    std::unique_ptr<AnalysisModel> model = hexahedra(3, 2, 2, true);
    const int quad[4] = {1, 2, 6, 5};
    const int triangle[3] = {2, 3, 7};
    const int line[2] = {1, 4};
    // Layer 2 gets a quad, a triangle and a 102 line, so a second layer of mixed types is compared
    // too.
    model->addElement(101, 204, 2, quad);
    model->addElement(102, 203, 2, triangle);
    model->addElement(103, 102, 2, line);

    const auto snapshot = [&model] {
        QVector<double> values;
        for (int property : {1, 2}) {
            const ElementLayer *layer = model->elementLayer(property);
            const ElementGroup2D *g = surfaceOf(*model, property);
            // The markers -1 and -2 separate the sections, so arrays of shifted lengths cannot
            // line up by chance.
            values << -1;
            for (unsigned int c = 0; c < g->cornerCount(); ++c) {
                const Point3D &flat = g->flatNormals()[c];
                const Point3D &smooth = g->smoothNormals()[c];
                values << g->cornerNodes()[c] << flat.x << flat.y << flat.z << smooth.x
                       << smooth.y << smooth.z;
            }
            for (unsigned int t = 0; t < g->triangleCount(); ++t)
                values << g->triangleElements()[t] << g->triangleFaceCodes()[t];
            for (unsigned int i = 0; i < g->featureEdgeNodeCount(); ++i)
                values << g->featureEdgeNodes()[i];
            for (int node : g->featureNodes())
                values << node;
            values << -2;
            for (int i = 0; i < layer->usedNodeCount(); ++i)
                values << layer->usedNodes()[i];
            for (int i = 0; i < layer->usedElementCount(); ++i)
                values << layer->usedElements()[i];
        }
        return values;
    };

    model->finalizeModel();
    const QVector<double> first = snapshot();
    model->finalizeModel();
    QCOMPARE(snapshot(), first);
    // The snapshot must be large enough that two equal snapshots are not both nearly empty.
    QVERIFY(first.size() > 100);
}

void TestSurfaceGroup::emptyGroupBuildsNothing()
{
    AnalysisModel model(QStringLiteral("e.inp"), 5, QString());
    ElementGroup2D group(&model, 1);
    group.finalize();
    QCOMPARE(group.cornerCount(), 0u);
    QCOMPARE(group.featureEdgeNodeCount(), 0u);
    QVERIFY(group.anchorPoints().isEmpty());
    // Shadow mode on a group with no corners yields no colours.
    group.setShadowMode(ElementGroup2D::LightShadow, 30);
    QVERIFY(group.shadowColors().empty());
}

void TestSurfaceGroup::shadowColors_data()
{
    QTest::addColumn<unsigned int>("mode");
    QTest::addColumn<int>("renderingMode");
    QTest::addColumn<QColor>("edgeColor");
    QTest::addColumn<QColor>("innerColor");

    const QColor base(200, 150, 100);
    // Facing down, every corner is 77 darker (darkness 30) whatever its normal.
    QTest::newRow("light angle, smooth") << 2u << 0 << QColor(123, 73, 23) << QColor(123, 73, 23);
    QTest::newRow("light angle, flat") << 2u << 1 << QColor(123, 73, 23) << QColor(123, 73, 23);
    // With typical lines, corners on feature edges take darker(160) of the base colour and the
    // centre corner keeps the base colour.
    QTest::newRow("typical lines") << 1u << 0 << base.darker(160) << base;
}

// A 2 x 2 grid of quads facing down: the centre node is the only one off the
// feature edges.
void TestSurfaceGroup::shadowColors()
{
    QFETCH(unsigned int, mode);
    QFETCH(int, renderingMode);
    QFETCH(QColor, edgeColor);
    QFETCH(QColor, innerColor);
    Points points;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            points << Point3D(x, y, 0);
    }
    QVector<Element> quads;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            // Nodes are numbered y * 3 + x + 1. Each quad runs (x, y), (x, y + 1), (x + 1, y + 1),
            // (x + 1, y), which is clockwise seen from +z, so it faces down. Node index 4 is the
            // centre (1, 1).
            const int n = y * 3 + x + 1;
            quads << Element{204, n, n + 3, n + 4, n + 1};
        }
    }
    SurfaceFixture f(points, quads);
    ElementGroup2D *g = f.group;
    g->setRenderingMode(renderingMode);
    g->setColor(QColor(200, 150, 100));
    g->setShadowMode(mode, 30);

    // Three doubles from 0 to 1 per corner.
    QCOMPARE(g->shadowColors().size(), size_t(3 * g->cornerCount()));
    for (unsigned int c = 0; c < g->cornerCount(); ++c) {
        const double *rgb = g->shadowColors().data() + 3 * c;
        const QColor expected = g->cornerNodes()[c] == 4 ? innerColor : edgeColor;
        // A difference of one step per channel is allowed.
        QVERIFY(colorNear(QColor::fromRgbF(rgb[0], rgb[1], rgb[2]), expected, 1));
    }
}

void TestSurfaceGroup::shadowColorsFollowColourAndMode()
{
    SurfaceFixture f({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{203, 1, 2, 3}});
    ElementGroup2D *g = f.group;
    g->setShadowMode(ElementGroup2D::LineShadow, 0);
    // With darkness 0 the first corner keeps the default colour's red of 255.
    QCOMPARE(qRound(g->shadowColors()[0] * 255), 255);
    // Setting a colour recomputes the shadow colours without another setShadowMode call, so blue
    // gives red 0 and blue 255.
    g->setColor(QColor(0, 0, 255));
    QCOMPARE(qRound(g->shadowColors()[0] * 255), 0);
    QCOMPARE(qRound(g->shadowColors()[2] * 255), 255);
    g->setShadowMode(ElementGroup2D::NoShadow, 0);
    // NoShadow empties the colours.
    QVERIFY(g->shadowColors().empty());
}

void TestSurfaceGroup::heightAt_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<QVector<Element>>("elements");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("height");

    // z = x + y over the plan square (0, 0) - (10, 10).
    const Points slope = {{0, 0, 0}, {10, 0, 10}, {10, 10, 20}, {0, 10, 10}};
    // Triangle 1, 2, 3 covers the half where x >= y, so (2, 8) misses and (8, 2) gives 8 + 2 = 10.
    const QVector<Element> triangle = {{203, 1, 2, 3}};
    const QVector<Element> quad = {{204, 1, 2, 3, 4}};
    QTest::newRow("triangle, inside") << slope << triangle << 8.0 << 2.0 << true << 10.0;
    QTest::newRow("triangle, on an edge") << slope << triangle << 5.0 << 0.0 << true << 5.0;
    QTest::newRow("triangle, at a corner") << slope << triangle << 10.0 << 10.0 << true << 20.0;
    QTest::newRow("triangle, outside") << slope << triangle << 2.0 << 8.0 << false << -999999.0;
    QTest::newRow("quad, first half") << slope << quad << 8.0 << 2.0 << true << 10.0;
    // The quad's second half, over x <= y, answers (2, 7) with 9; on the diagonal (5, 5) both
    // halves give 10.
    QTest::newRow("quad, second half") << slope << quad << 2.0 << 7.0 << true << 9.0;
    QTest::newRow("quad, on its diagonal") << slope << quad << 5.0 << 5.0 << true << 10.0;
    QTest::newRow("quad, outside") << slope << quad << 11.0 << 5.0 << false << -999999.0;

    const Points stacked = {{0, 0, 5}, {10, 0, 5}, {0, 10, 5}, {0, 0, 8}, {10, 0, 8}, {0, 10, 8}};
    // The higher plane at z 8 answers over the one at 5.
    QTest::newRow("overlapping triangles: the higher one")
        << stacked << QVector<Element>{{203, 4, 5, 6}, {203, 1, 2, 3}} << 2.0 << 2.0 << true
        << 8.0;
    // Reversed winding changes neither hits nor misses.
    QTest::newRow("clockwise triangle, inside")
        << slope << QVector<Element>{{203, 1, 3, 2}} << 8.0 << 2.0 << true << 10.0;
    QTest::newRow("clockwise triangle, outside")
        << slope << QVector<Element>{{203, 1, 3, 2}} << 2.0 << 8.0 << false << -999999.0;
}

void TestSurfaceGroup::heightAt()
{
    QFETCH(Points, points);
    QFETCH(QVector<Element>, elements);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, found);
    QFETCH(double, height);
    SurfaceFixture f(points, elements);
    // hit starts opposite to the expected value, so a flag that is never written fails the
    // comparison.
    bool hit = !found;
    QCOMPARE(f.group->heightAt(x, y, &hit), height);
    QCOMPARE(hit, found);
}

void TestSurfaceGroup::anchorPoints_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<QList<Point3D>>("anchors");

    QTest::newRow("horizontal unit square")
        << Points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}
        << QList<Point3D>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Upright in the plane y = 0: every node ties on y, and the two nodes of
    // each side tie on both keys, so each anchor is the middle of a side.
    QTest::newRow("upright square")
        << Points{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}
        << QList<Point3D>{{0, 0, 0.5}, {1, 0, 0.5}, {1, 0, 0.5}, {0, 0, 0.5}};
}

void TestSurfaceGroup::anchorPoints()
{
    QFETCH(Points, points);
    QFETCH(QList<Point3D>, anchors);
    SurfaceFixture f(points, {{204, 1, 2, 3, 4}});
    const QList<Point3D> result = f.group->anchorPoints();
    QCOMPARE(result.size(), anchors.size());
    for (int i = 0; i < anchors.size(); ++i)
        QVERIFY2(near(result[i], anchors[i]), qPrintable(QString::number(i)));
}

void TestSurfaceGroup::traceContours_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<QList<double>>("levels");
    QTest::addColumn<Segments>("segments");

    // Heights 0, 20, 10 at (0, 0), (2, 0), (0, 2).
    const Points slope = {{0, 0, 0}, {2, 0, 20}, {0, 2, 10}};
    // Level 10 crosses the 0-20 edge at x 1 and meets node (0, 2). Level 20 only touches the
    // corner (2, 0) and gives a segment from that point to itself.
    QTest::newRow("levels 10 and 20 on heights 0, 10, 20")
        << slope << QList<double>{10, 20}
        << Segments{{{1, 0, 10}, {0, 2, 10}}, {{2, 0, 20}, {2, 0, 20}}};
    QTest::newRow("levels beyond the triangle") << slope << QList<double>{-5, 25} << Segments{};
    // Level 15 cuts the 0-20 edge 15 / 20 of the way along, at (1.5, 0), and the 20-10 edge
    // halfway, at (1, 1).
    QTest::newRow("a level between") << slope << QList<double>{15}
                                     << Segments{{{1.5, 0, 15}, {1, 1, 15}}};
    // A triangle lying wholly on the level gives no segment.
    QTest::newRow("flat triangle on a level")
        << Points{{0, 0, 10}, {2, 0, 10}, {0, 2, 10}} << QList<double>{10} << Segments{};
    // The level runs along the low edge: no division by its zero rise.
    QTest::newRow("level on a flat low edge")
        << Points{{0, 0, 0}, {2, 0, 0}, {0, 2, 10}} << QList<double>{0}
        << Segments{{{0, 0, 0}, {2, 0, 0}}};
    QTest::newRow("level on a flat high edge")
        << Points{{0, 0, 0}, {2, 0, 10}, {0, 2, 10}} << QList<double>{10}
        << Segments{{{2, 0, 10}, {0, 2, 10}}};
}

// Contour lines are line elements of the given layer between new nodes.
void TestSurfaceGroup::traceContours()
{
    QFETCH(Points, points);
    QFETCH(QList<double>, levels);
    QFETCH(Segments, segments);
    SurfaceFixture f(points, {{203, 1, 2, 3}});
    const unsigned int nodes = f.model->nodeCount();
    const unsigned int elements = f.model->elementCount();
    // Lines go to layer 7 as new elements of type 102.
    f.group->traceContours(7, levels);

    QCOMPARE(int(f.model->elementCount() - elements), segments.size());
    // Each segment gets two new nodes of its own, so no end is shared between segments.
    QCOMPARE(int(f.model->nodeCount() - nodes), 2 * segments.size());
    for (int i = 0; i < segments.size(); ++i) {
        const int e = int(elements) + i;
        QCOMPARE(f.model->elementTypes()[e], 102);
        QCOMPARE(f.model->elementNumbers()[e], e + 1);
        for (int end = 0; end < 2; ++end) {
            // Element nodes are read in rows of 8 slots, and the segment's ends are its first two.
            const int node = f.model->elementNodes()[8 * e + end];
            QCOMPARE(node, int(nodes) + 2 * i + end);
            // New nodes and elements are numbered index + 1, continuing the model's numbering.
            QCOMPARE(f.model->nodeNumbers()[node], node + 1);
            const double *p = f.model->nodeCoordinates() + 3 * node;
            const Point3D expected = end == 0 ? segments[i].first : segments[i].second;
            QVERIFY2(near(Point3D(p[0], p[1], p[2]), expected, 1e-12),
                     qPrintable(QString("segment %1 end %2").arg(i).arg(end)));
        }
    }
    if (!segments.isEmpty())
        QCOMPARE(int(f.model->elementLayer(7)->group(1)->elementCount()), segments.size());
}

KELVA_TEST(TestSurfaceGroup)
#include "tst_surfacegroup.moc"
