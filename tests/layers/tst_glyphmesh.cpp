/*
 * Tests GlyphMesh's sphere, cylinder and prism builders: vertex and triangle counts, chosen
 * vertices, unit normals and winding. Positions and normals are read as packed xyz triples of
 * doubles, and indices as packed triples per triangle. checkWinding is the shared check. Each
 * triangle must be non-degenerate, agree with its vertex normals, and face the direction an
 * outward callback gives for its centroid. Triangles from a given index on are expected to face
 * the other way.
 */
#include "glyphmesh.h"
#include "testregistry.h"

#include <QTest>
#include <QVector3D>

#include <cmath>
#include <functional>

namespace {

QVector3D vertex(const GlyphMesh &mesh, int index)
{
    // Three doubles per vertex; the size_t cast keeps the offset product out of int arithmetic.
    const double *p = mesh.positions.data() + 3 * size_t(index);
    return QVector3D(float(p[0]), float(p[1]), float(p[2]));
}

QVector3D normal(const GlyphMesh &mesh, int index)
{
    const double *n = mesh.normals.data() + 3 * size_t(index);
    return QVector3D(float(n[0]), float(n[1]), float(n[2]));
}

// The triangle's winding normal, not normalised.
QVector3D faceNormal(const GlyphMesh &mesh, int triangle)
{
    const int *t = mesh.indices.data() + 3 * size_t(triangle);
    const QVector3D a = vertex(mesh, t[0]);
    // (b − a) × (c − a) points toward a viewer who sees a, b, c counter-clockwise; its length is
    // twice the triangle's area.
    return QVector3D::crossProduct(vertex(mesh, t[1]) - a, vertex(mesh, t[2]) - a);
}

QVector3D centroid(const GlyphMesh &mesh, int triangle)
{
    const int *t = mesh.indices.data() + 3 * size_t(triangle);
    return (vertex(mesh, t[0]) + vertex(mesh, t[1]) + vertex(mesh, t[2])) / 3.0f;
}

using Outward = std::function<QVector3D(const QVector3D &)>;

// Every normal of unit length, every triangle running counter-clockwise seen from the
// side its vertex normals point to, and from outside where outward says where that is
// (a null direction: no side to face).
void checkWinding(const GlyphMesh &mesh, const Outward &outward, int facingInwardFrom = -1)
{
    for (int v = 0; v < mesh.vertexCount(); ++v)
        QVERIFY(qAbs(normal(mesh, v).length() - 1.0f) < 1e-6f);
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        const int *i = mesh.indices.data() + 3 * size_t(t);
        const QVector3D face = faceNormal(mesh, t);
        QVERIFY2(face.length() > 1e-6f, qPrintable(QString::number(t)));
        const QVector3D normals = normal(mesh, i[0]) + normal(mesh, i[1]) + normal(mesh, i[2]);
        QVERIFY2(QVector3D::dotProduct(face, normals) > 0.0f, qPrintable(QString::number(t)));
        const QVector3D out = outward(centroid(mesh, t));
        if (out.isNull())
            continue;
        // With the default -1 no triangle is expected inward; otherwise triangles from that index
        // on must face against outward, which the != reverses.
        const bool inward = facingInwardFrom >= 0 && t >= facingInwardFrom;
        QVERIFY2((QVector3D::dotProduct(face, out) > 0.0f) != inward,
                 qPrintable(QString::number(t)));
    }
}

} // namespace

class TestGlyphMesh : public QObject
{
    Q_OBJECT

private slots:
    void sphere_data();
    void sphere();
    void cylinder_data();
    void cylinder();
    void prism();
};

void TestGlyphMesh::sphere_data()
{
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("vertices");
    QTest::addColumn<int>("triangles");
    // The expected counts fit r = divisions/2 − 1 rings (integer division) of divisions + 1
    // vertices each, plus two poles, and 2·divisions·r triangles. For example, 20 gives 9 rings, 2
    // + 9·21 = 191 vertices and 2·20·9 = 360 triangles; 4 and 5 both give one ring.
    QTest::newRow("4: one ring on the equator") << 4 << 7 << 8;
    QTest::newRow("5: the same two bands") << 5 << 8 << 10;
    QTest::newRow("20") << 20 << 191 << 360;
    QTest::newRow("40") << 40 << 781 << 1520;
    QTest::newRow("80") << 80 << 3161 << 6240;
}

void TestGlyphMesh::sphere()
{
    QFETCH(int, divisions);
    QFETCH(int, vertices);
    QFETCH(int, triangles);
    const GlyphMesh mesh = GlyphMesh::sphere(divisions);
    QCOMPARE(mesh.vertexCount(), vertices);
    QCOMPARE(mesh.triangleCount(), triangles);
    QCOMPARE(vertex(mesh, 0), QVector3D(0, 0, 1));
    QCOMPARE(vertex(mesh, vertices - 1), QVector3D(0, 0, -1));
    for (int v = 0; v < vertices; ++v)
        QVERIFY(qAbs(vertex(mesh, v).length() - 1.0f) < 1e-6f);
    // On a unit sphere the centroid itself points outward.
    checkWinding(mesh, [](const QVector3D &c) { return c; });
}

void TestGlyphMesh::cylinder_data()
{
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("vertices");
    QTest::addColumn<int>("triangles");
    // The counts fit 4n + 6 vertices and 4n triangles. For 20 that is 42 side vertices, then a
    // centre and 21 rim vertices per disc, with 40 side triangles plus 20 per disc.
    QTest::newRow("20") << 20 << 86 << 80;
    QTest::newRow("4") << 4 << 22 << 16;
}

// Sides and the first end's disc face out; the second end's disc carries the same
// normal as the first, so it faces into the cylinder.
void TestGlyphMesh::cylinder()
{
    QFETCH(int, divisions);
    QFETCH(int, vertices);
    QFETCH(int, triangles);
    const GlyphMesh mesh = GlyphMesh::cylinder(divisions);
    QCOMPARE(mesh.vertexCount(), vertices);
    QCOMPARE(mesh.triangleCount(), triangles);
    const int n = divisions;
    // Index 2n + 2 is just past the 2(n + 1) side vertices, at the first disc's centre; 3n + 4 is
    // the second centre, after that disc's n + 1 rim vertices.
    QCOMPARE(vertex(mesh, 2 * n + 2), QVector3D(0, 0, 0));
    QCOMPARE(vertex(mesh, 3 * n + 4), QVector3D(0, 0, -1));
    QCOMPARE(normal(mesh, 3 * n + 4), QVector3D(0, 0, 1));
    // Side vertices alternate between z 0 and z −1, with i = n repeating the seam.
    for (int i = 0; i <= n; ++i) {
        QCOMPARE(vertex(mesh, 2 * i).z(), 0.0f);
        QCOMPARE(vertex(mesh, 2 * i + 1).z(), -1.0f);
    }
    checkWinding(mesh, [](const QVector3D &c) {
        // Centroids on the top plane must face +z and those on the bottom plane −z; side centroids
        // face radially.
        if (c.z() > -1e-6f)
            return QVector3D(0, 0, 1);
        if (c.z() < -1.0f + 1e-6f)
            return QVector3D(0, 0, -1);
        return QVector3D(c.x(), c.y(), 0);
    }, 3 * n);
}

// Corners at -45 degrees and on, so a prism standing upright has its sides along x and y.
void TestGlyphMesh::prism()
{
    const GlyphMesh mesh = GlyphMesh::prism();
    QCOMPARE(mesh.triangleCount(), 16);
    // √0.5 puts the corners on the unit circle at ±45 degrees, so |x| and |y| both equal c.
    const float c = float(std::sqrt(0.5));
    const QVector3D a0 = vertex(mesh, 0);
    QVERIFY(qAbs(a0.x() - c) < 1e-6f && qAbs(a0.y() + c) < 1e-6f && a0.z() == 0.0f);
    for (int v = 0; v < mesh.vertexCount(); ++v) {
        const QVector3D p = vertex(mesh, v);
        QVERIFY(p.toVector2D().isNull() || (qAbs(qAbs(p.x()) - c) < 1e-6f && qAbs(qAbs(p.y()) - c) < 1e-6f));
    }
    checkWinding(mesh, [](const QVector3D &c) {
        if (c.z() > -1e-6f)
            return QVector3D(0, 0, 1);
        if (c.z() < -1.0f + 1e-6f)
            return QVector3D(0, 0, -1);
        return QVector3D(c.x(), c.y(), 0);
    }, 12);
}

KELVA_TEST(TestGlyphMesh)
#include "tst_glyphmesh.moc"
