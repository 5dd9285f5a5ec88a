/*
 * Checks the DXF that ElementGroup2D::outputDxf and ElementLayer::outputDxf write for a surface.
 * Each mesh is a POLYLINE polyface mesh followed by its vertex and face entities and a SEQEND,
 * with entity handles drawn in turn from a counter the caller passes in. surfaceDxf collects the
 * group's output in a string for dxfEntities to parse by group code. strip builds large meshes for
 * the tests of how the output is split into several meshes.
 */
#include "analysismodel.h"
#include "dxftext.h"
#include "elementgroup2d.h"
#include "elementlayer.h"
#include "messagelog.h"
#include "quietlog.h"
#include "surfacefixture.h"
#include "testregistry.h"

#include <QTest>
#include <QTextStream>

#include <memory>

namespace {

// handle is read and written: each entity written takes the next handle, so 0x2f ends at 0x36
// after seven entities. The last argument comes back as the POLYLINE's owner, group 330.
QString surfaceDxf(ElementGroup2D &group, int *handle)
{
    QString text;
    QTextStream out(&text);
    group.outputDxf(out, QStringLiteral("Ground"), handle, 0x1f);
    // QTextStream buffers its output, and without the flush the string may lack its end.
    out.flush();
    return text;
}

// count triangles along a strip sharing their nodes, or quads of four nodes each.
SurfaceFixture strip(int count, bool distinctQuads)
{
    Points points;
    QVector<Element> elements;
    // Quads get four nodes each, 4 x count in all, so 8200 quads use 32800 nodes.
    if (distinctQuads) {
        for (int i = 0; i < count; ++i) {
            const int n = points.size() + 1;
            points << Point3D(2 * i, 0, 0) << Point3D(2 * i + 1, 0, 0)
                   << Point3D(2 * i + 1, 1, 0) << Point3D(2 * i, 1, 0);
            elements << Element{204, n, n + 1, n + 2, n + 3};
        }
    } else {
        for (int i = 0; i < count / 2 + 2; ++i)
            points << Point3D(i, 0, 0) << Point3D(i, 1, 0);
        for (int i = 0; i < count; ++i) {
            // Triangles pair up on two rows of nodes. Triangle 0 uses nodes 1, 3, 2 and triangle 1
            // uses 2, 3, 4, together filling one unit square. count / 2 + 2 columns leave enough
            // nodes for an odd count.
            const int base = 2 * (i / 2) + 1;
            elements << (i % 2 == 0 ? Element{203, base, base + 2, base + 1}
                                    : Element{203, base + 1, base + 2, base + 3});
        }
    }
    return SurfaceFixture(points, elements);
}

} // namespace

class TestSurfaceDxf : public QObject
{
    Q_OBJECT

private slots:
    void quadAtOffset()
    {
        SurfaceFixture fixture({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                               {{204, 1, 2, 3, 4}});
        // The offset is added to written coordinates, so node (0, 0) comes out at (100, 200).
        fixture.model->setOffsetEnabled(true);
        fixture.model->setOffset(100, 200);
        int handle = 0x2f;
        MessageLog log;
        const QVector<DxfEntity> entities = dxfEntities(surfaceDxf(*fixture.group, &handle));

        // Polyline, four vertices, one face and SEQEND make seven entities, with handles 0x30 to
        // 0x36.
        QCOMPARE(handle, 0x36);
        QCOMPARE(entities.size(), 7);
        const DxfEntity &polyline = entities[0];
        QCOMPARE(polyline.type, QStringLiteral("POLYLINE"));
        QCOMPARE(polyline.value(5), QStringLiteral("30"));
        QCOMPARE(polyline.value(330), QStringLiteral("1f"));
        QCOMPARE(polyline.values(100), QStringList({"AcDbEntity", "AcDbPolyFaceMesh"}));
        // Group 70 flags are written right-aligned in six characters, and 64 marks a polyface
        // mesh. Groups 71 and 72 give its four vertices and one face.
        QCOMPARE(polyline.value(70), QStringLiteral("    64"));
        QCOMPARE(polyline.value(71), QStringLiteral("4"));
        QCOMPARE(polyline.value(72), QStringLiteral("1"));
        for (int v = 1; v <= 4; ++v) {
            // Vertices follow with handles 31 to 34 in lowercase hex, owned by polyline 30 and
            // flagged 192.
            QCOMPARE(entities[v].value(5), QString::number(0x30 + v, 16));
            QCOMPARE(entities[v].value(330), QStringLiteral("30"));
            QCOMPARE(entities[v].value(70), QStringLiteral("   192"));
        }
        QCOMPARE(entities[1].value(10), QStringLiteral("100.00000000000"));
        QCOMPARE(entities[1].value(20), QStringLiteral("200.00000000000"));
        QCOMPARE(entities[3].value(10), QStringLiteral("101.00000000000"));
        const DxfEntity &face = entities[5];
        QCOMPARE(face.value(5), QStringLiteral("35"));
        QVERIFY(face.values(100).contains(QStringLiteral("AcDbFaceRecord")));
        QCOMPARE(face.value(70), QStringLiteral("   128"));
        // The quad stays one face, with vertex indices 1 to 4 counted from 1.
        QCOMPARE(QStringList({face.value(71), face.value(72), face.value(73), face.value(74)}),
                 QStringList({"1", "2", "3", "4"}));
        QCOMPARE(entities[6].type, QStringLiteral("SEQEND"));
        QCOMPARE(entities[6].value(5), QStringLiteral("36"));
        QCOMPARE(entities[6].value(330), QStringLiteral("30"));
        // The group logs one summary line of layer, node and element counts.
        QCOMPARE(log.matching("ElementGroup2D::outputDxf"),
                 QStringList("ElementGroup2D::outputDxf Layer : 1, Node : 4, Element : 1"));
    }

    void meshesStayWithinDxfCounts_data()
    {
        QTest::addColumn<int>("elements");
        QTest::addColumn<bool>("distinctQuads");
        QTest::addColumn<int>("meshes");
        // An empty group writes no mesh. 10001 triangles need a second mesh where 10000 fit in
        // one, and 8200 quads need two for their 32800 vertices, past the 32767 checked per mesh.
        QTest::newRow("empty group") << 0 << false << 0;
        QTest::newRow("10000 triangles") << 10000 << false << 1;
        QTest::newRow("10001 triangles") << 10001 << false << 2;
        QTest::newRow("8200 quads of 32800 nodes") << 8200 << true << 2;
    }

    void meshesStayWithinDxfCounts()
    {
        QFETCH(int, elements);
        QFETCH(bool, distinctQuads);
        QFETCH(int, meshes);
        const QuietLog quiet;
        // Rows with no elements write from this group of an empty model.
        AnalysisModel emptyModel(QStringLiteral("empty.inp"), 5, QString());
        ElementGroup2D emptyGroup(&emptyModel, 1);
        std::unique_ptr<SurfaceFixture> fixture;
        if (elements > 0)
            fixture = std::make_unique<SurfaceFixture>(strip(elements, distinctQuads));
        int handle = 100;
        const QVector<DxfEntity> entities =
            dxfEntities(surfaceDxf(fixture ? *fixture->group : emptyGroup, &handle));

        // Every mesh declares its own vertices and faces, and its faces use only those.
        int meshCount = 0;
        int faces = 0;
        int declaredVertices = 0;
        int vertices = 0;
        int meshFaces = 0;
        const auto closeMesh = [&] {
            QCOMPARE(vertices, declaredVertices);
            QVERIFY(vertices <= 32767);
            QVERIFY(meshFaces <= 32767);
        };
        // Entities are sorted by type and flag. POLYLINE opens a mesh, 192 is a vertex, 128 is a
        // face whose four indices must lie within the open mesh, and SEQEND closes the mesh.
        for (const DxfEntity &entity : entities) {
            if (entity.type == QLatin1String("POLYLINE")) {
                ++meshCount;
                declaredVertices = entity.value(71).toInt();
                QVERIFY(entity.value(72).toInt() > 0);
                vertices = 0;
                meshFaces = 0;
            } else if (entity.value(70) == QLatin1String("   192")) {
                ++vertices;
            } else if (entity.value(70) == QLatin1String("   128")) {
                ++faces;
                ++meshFaces;
                for (int code : {71, 72, 73, 74}) {
                    const int v = entity.value(code).toInt();
                    QVERIFY(v >= 1 && v <= declaredVertices);
                }
            } else if (entity.type == QLatin1String("SEQEND")) {
                closeMesh();
            }
        }
        QCOMPARE(meshCount, meshes);
        QCOMPARE(faces, elements);
        // Handles advance by exactly one per entity written.
        QCOMPARE(handle, 100 + entities.size());
    }

    void solidAsItsOuterTriangles()
    {
        SurfaceFixture fixture(UnitCube, {{308, 1, 2, 3, 4, 5, 6, 7, 8}});
        int handle = 0;
        const QString text = surfaceDxf(*fixture.group, &handle);
        const QVector<DxfEntity> entities = dxfEntities(text);
        // A hexahedron's mesh declares its eight corner vertices.
        QCOMPARE(dxfEntitiesOfType(text, QStringLiteral("POLYLINE")).first().value(71),
                 QStringLiteral("8"));
        int triangles = 0;
        for (const DxfEntity &entity : entities) {
            if (entity.value(70) != QLatin1String("   128"))
                continue;
            ++triangles;
            // Its twelve triangles are written as faces whose fourth index repeats the third.
            QCOMPARE(entity.value(74), entity.value(73));
        }
        QCOMPARE(triangles, 12);
    }

    void tableAndEntitiesShareTheSanitisedName()
    {
        SurfaceFixture fixture({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{203, 1, 2, 3}});
        ElementLayer *layer = fixture.model->elementLayer(1);
        // Slash, newline and colon each become an underscore, giving Wal_ls_B_c in every entity's
        // layer, group 8.
        layer->setName(QStringLiteral("Wal/ls\nB:c"));
        QString text;
        QTextStream out(&text);
        int handle = 0;
        layer->outputDxf(out, &handle, 0x1f);
        out.flush();
        for (const DxfEntity &entity : dxfEntities(text))
            QCOMPARE(entity.value(8), QStringLiteral("Wal_ls_B_c"));
    }
};

KELVA_TEST(TestSurfaceDxf)
#include "tst_surfacedxf.moc"
