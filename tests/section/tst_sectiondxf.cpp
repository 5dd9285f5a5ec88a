/*
 * Tests the DXF export of cross sections: each case builds a small element model, cuts it with a
 * polyline through divide, writes sections, bend lines or points as DXF text, and parses that text
 * back to check geometry and handle numbers. cutAndWrite is the shared path, and its two outputs
 * draw on one handle counter. In the parsed output, DXF x is the plan distance along the cutting
 * line from its first point and DXF y is elevation, as the worked cases below show.
 */
#include "analysismodel.h"
#include "cuttingplane.h"
#include "dividingline.h"
#include "dxftext.h"
#include "elementgroup1d.h"
#include "elementlayer.h"
#include "quietlog.h"
#include "surfacefixture.h"
#include "testregistry.h"

#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// The polylines of DXF text: closed flag and vertices (x, y) in order.
struct Polyline
{
    // Set only when group 70 reads exactly "     1" in its six-wide field; any other value or
    // spacing counts as open.
    bool closed;
    QVector<QPointF> vertices;
};

// Each POLYLINE entity starts a new entry, and each later VERTEX adds its group 10 and 20 values
// to the latest one. Vertices before the first POLYLINE are dropped, and every other entity type,
// SEQEND included, is skipped.
QVector<Polyline> polylines(const QString &text)
{
    QVector<Polyline> result;
    for (const DxfEntity &entity : dxfEntities(text)) {
        if (entity.type == QLatin1String("POLYLINE"))
            result.append(Polyline{entity.value(70) == QLatin1String("     1"), {}});
        else if (entity.type == QLatin1String("VERTEX") && !result.isEmpty())
            result.last().vertices << QPointF(entity.value(10).toDouble(),
                                              entity.value(20).toDouble());
    }
    return result;
}

// Compares two vertex lists regardless of order: both copies are sorted by x then y and matched
// pairwise within 1e-9, so a repeated vertex must appear the same number of times in both.
bool sameVertices(QVector<QPointF> a, QVector<QPointF> b)
{
    const auto less = [](const QPointF &p, const QPointF &q) {
        return p.x() < q.x() || (p.x() == q.x() && p.y() < q.y());
    };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].x() - b[i].x()) > 1e-9 || std::abs(a[i].y() - b[i].y()) > 1e-9)
            return false;
    }
    return true;
}

// The two DXF outputs of one cut, kept in separate strings so each can be parsed on its own.
struct SectionText
{
    QString sections;
    QString verticalLines;
};

// Divides with logging silenced, then writes layer 1's sections and then the bend lines with the
// same counter. The second output numbers on from where the first stopped, and *handle ends at the
// last handle used.
SectionText cutAndWrite(SurfaceFixture &f, const QList<QPointF> &points, int *handle)
{
    quietly([&] { f.model->divide(points, false, 0.0); });
    const DividingLine *line = f.model->dividingLine();
    SectionText text;
    QTextStream sections(&text.sections);
    line->outputDxf(f.model->elementLayer(1), QStringLiteral("Rock"), sections, handle, 0x1f,
                    false, 0.0, 0.0);
    // The stream buffers its text; flushing puts all of it into the string before the string is
    // read or returned.
    sections.flush();
    QTextStream vertical(&text.verticalLines);
    line->outputDxfVerticalLines(vertical, QStringLiteral("MidpointVerticalLine"), handle, 0x1f);
    vertical.flush();
    return text;
}

// A tetrahedron that the plane y = 0.5 cuts through all four faces.
SurfaceFixture tetrahedron()
{
    return SurfaceFixture({{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}}, {{304, 1, 2, 3, 4}});
}

} // namespace

class TestSectionDxf : public QObject
{
    Q_OBJECT

private slots:
    void closedLoopOnAStraightLine()
    {
        SurfaceFixture f = tetrahedron();
        int handle = 0x100;
        const SectionText text = cutAndWrite(f, {{-5, 0.5}, {5, 0.5}}, &handle);

        // x is the plan distance from the line's first point.
        const QVector<Polyline> lines = polylines(text.sections);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].closed);
        // Worked case: edge (0,0,0)-(0,1,1) is crossed at (0,0.5,0.5), which lies 5 along the line
        // from (-5,0.5) at height 0.5, giving (5,0.5). Edge (1,0,1)-(1,1,0) gives (6,0.5), and the
        // edges to (1,1,0) and from (1,0,1) give the two points at 5.5.
        QVERIFY(sameVertices(lines[0].vertices, {{5, 0.5}, {5.5, 0}, {5.5, 1}, {6, 0.5}}));
        // A straight line has no bend, so no vertical line is written.
        QVERIFY(text.verticalLines.isEmpty());

        // POLYLINE H, SEQEND H + 1, vertices H + 2 ... H + n + 1.
        const QVector<DxfEntity> entities = dxfEntities(text.sections);
        // One POLYLINE, four VERTEX and one SEQEND entity, in that order.
        QCOMPARE(entities.size(), 6);
        // The counter starts at 0x100 and is raised before each use, so the POLYLINE gets 0x101.
        // SEQEND's 0x102 is taken before the vertices' 0x103 to 0x106, although SEQEND is written
        // last. Group 330 ties each vertex to the polyline.
        QCOMPARE(entities[0].value(5), QStringLiteral("101"));
        for (int v = 1; v <= 4; ++v) {
            QCOMPARE(entities[v].value(5), QString::number(0x103 + v - 1, 16));
            QCOMPARE(entities[v].value(330), QStringLiteral("101"));
        }
        QCOMPARE(entities[5].type, QStringLiteral("SEQEND"));
        QCOMPARE(entities[5].value(5), QStringLiteral("102"));
        QCOMPARE(handle, 0x106);
    }

    void openChainOfASheet()
    {
        // Two sloping quadrilaterals side by side; the plane crosses all four triangles.
        SurfaceFixture f({{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {0, 1, 0}, {1, 1, 1}, {2, 1, 2}},
                         {{204, 1, 2, 5, 4}, {204, 2, 3, 6, 5}});
        int handle = 0;
        const SectionText text = cutAndWrite(f, {{-5, 0.5}, {5, 0.5}}, &handle);
        const QVector<Polyline> lines = polylines(text.sections);
        QCOMPARE(lines.size(), 1);
        // The sheet has free edges, so the section is a chain, not a loop.
        QVERIFY(!lines[0].closed);
        // Five crossings: the edges at x = 0, 1 and 2, and one diagonal in each quadrilateral.
        QCOMPARE(lines[0].vertices.size(), 5);
        // On the sheet z = x, so DXF y is the plan distance less 5. The chain may run either way,
        // so its ends are compared as a set: x = 0 gives (5, 0) and x = 2 gives (7, 2).
        QCOMPARE(lines[0].vertices.first().y(), lines[0].vertices.first().x() - 5);
        QVERIFY(sameVertices({lines[0].vertices.first(), lines[0].vertices.last()},
                             {{5, 0}, {7, 2}}));
    }

    void bendIsAVerticalLineNotASection()
    {
        // A block over the bend, from z -12.5 to 30; the bend is 6 along the line.
        Points box;
        for (double z : {-12.5, 30.0}) {
            box << Point3D(0, 0, z) << Point3D(2, 0, z) << Point3D(2, 2, z) << Point3D(0, 2, z);
        }
        SurfaceFixture f(box, {{308, 1, 2, 3, 4, 5, 6, 7, 8}});
        int handle = 0;
        // The bend at (1, 0.5) lies 6 along the line from (-5, 0.5).
        const SectionText text = cutAndWrite(f, {{-5, 0.5}, {1, 0.5}, {1, 10}}, &handle);

        const QVector<Polyline> vertical = polylines(text.verticalLines);
        QCOMPARE(vertical.size(), 1);
        QVERIFY(!vertical[0].closed);
        // The bend line spans the block's z range at the bend's plan distance.
        QCOMPARE(vertical[0].vertices, QVector<QPointF>({{6, -12.5}, {6, 30}}));

        // The two planes' loops lose their common closing segment and become one outline.
        const QVector<Polyline> sections = polylines(text.sections);
        QCOMPARE(sections.size(), 1);
        QVERIFY(sections[0].closed);
        const QVector<QPointF> &outline = sections[0].vertices;
        for (int i = 0; i < outline.size(); ++i) {
            const QPointF &a = outline[i];
            const QPointF &b = outline[(i + 1) % outline.size()];
            // The modulo index also checks the pair that closes the loop. Two consecutive vertices
            // at x = 6 would be the closing segment that the two planes share.
            QVERIFY2(!(a.x() == 6 && b.x() == 6), "the bend's closing segment stayed");
        }
        // The first plane cuts the block from x = 0 to 1, which is 5 to 6 along the line. The
        // second plane, at x = 1, runs from y = 0.5 to 2, which is 6 to 7.5.
        for (const QPointF &p : outline)
            QVERIFY(p.x() >= 5 - 1e-9 && p.x() <= 7.5 + 1e-9);
        QVERIFY(outline.contains(QPointF(5, 30)) && outline.contains(QPointF(7.5, -12.5)));
    }

    void bendOnAnEdgeOrACorner_data()
    {
        QTest::addColumn<QList<QPointF>>("line");
        QTest::addColumn<double>("bend");
        // The 30 wide block in cells of 10: the bend on a node of the top and
        // bottom grids, or on the diagonal of a cell there.
        QTest::newRow("on a corner column") << QList<QPointF>{{-5, 10}, {10, 10}, {10, 35}} << 15.0;
        QTest::newRow("on a face diagonal") << QList<QPointF>{{-5, 15}, {15, 15}, {15, 35}} << 20.0;
    }

    // One closed outline round both planes' sections, and the vertical line at the bend.
    void bendOnAnEdgeOrACorner()
    {
        QFETCH(QList<QPointF>, line);
        QFETCH(double, bend);
        SurfaceFixture f = hexahedronBlock(3, 30.0);
        int handle = 0;
        const SectionText text = cutAndWrite(f, line, &handle);

        const QVector<Polyline> vertical = polylines(text.verticalLines);
        QCOMPARE(vertical.size(), 1);
        QCOMPARE(vertical[0].vertices, QVector<QPointF>({{bend, 0}, {bend, 30}}));
        const QVector<Polyline> sections = polylines(text.sections);
        QCOMPARE(sections.size(), 1);
        QVERIFY(sections[0].closed);
        const QVector<QPointF> &outline = sections[0].vertices;
        double twiceArea = 0.0;
        for (int i = 0; i < outline.size(); ++i) {
            const QPointF &a = outline[i];
            const QPointF &b = outline[(i + 1) % outline.size()];
            QVERIFY2(!(a.x() == bend && b.x() == bend), "the bend's closing segment stayed");
            QVERIFY(a.x() >= 5 && a.x() <= 35);
            twiceArea += a.x() * b.y() - b.x() * a.y();
        }
        // Shoelace area. In both rows the first plane spans from the block's edge to the bend and
        // the second from the bend to the far edge: 5 to 35 along the line and 0 to 30 high,
        // giving 30 × 30 = 900.
        QCOMPARE(std::fabs(twiceArea) / 2, 900.0);
    }

    void pointsCountEveryUserPlane()
    {
        // A vertical line element at x = 3 crossed only by the second user plane.
        AnalysisModel model(QStringLiteral("wells.dxf"), 0, QString());
        model.addNode(1, 3, 0, 2);
        model.addNode(2, 3, 20, 2);
        const int nodes[2] = {1, 2};
        model.addElement(1, 102, 1, nodes);
        model.finalizeModel();
        ElementGroup *wells = model.elementLayer(1)->group(ElementLayer::LineSlot);
        // The first plane, x = 0 from y 2 to 5, is 3 long. The second, y = 5, meets the element at
        // (3,5,2), 3 further on, so DXF x is 6 and y is the elevation 2.
        quietly([&] { model.divide({{0, 2}, {0, 5}, {10, 5}}, false, 0.0); });
        const DividingLine &line = *model.dividingLine();
        // With the first user plane's generators cleared, its length must still count towards the
        // distance.
        for (int i = 0; i < line.planeCount(); ++i) {
            if (!line.plane(i)->isExtension()) {
                line.plane(i)->clearGenerators();
                break;
            }
        }

        QString text;
        QTextStream out(&text);
        int handle = 9;
        line.outputDxfPoints(out, QStringLiteral("Wells"), &handle, 0x1f, wells, false, 0, 0);
        out.flush();
        const QVector<DxfEntity> points = dxfEntitiesOfType(text, QStringLiteral("POINT"));
        QCOMPARE(points.size(), 1);
        // The counter at 9 is raised to 0xa before use and written as lowercase hex.
        QCOMPARE(points[0].value(5), QStringLiteral("a"));
        QCOMPARE(points[0].value(10), QStringLiteral("6.00000000000"));
        QCOMPARE(points[0].value(20), QStringLiteral("2.00000000000"));
        QCOMPARE(points[0].value(30), QStringLiteral("0.00000000000"));

        // Rotated, a point is the turned model's point turned back.
        QString rotated;
        QTextStream rotatedOut(&rotated);
        // The same counter continues from the first call; the rotation flag and 100, 200 are
        // expected to give (98, 205, 3).
        line.outputDxfPoints(rotatedOut, QStringLiteral("Wells"), &handle, 0x1f, wells, true, 100,
                             200);
        rotatedOut.flush();
        const DxfEntity turned = dxfEntitiesOfType(rotated, QStringLiteral("POINT")).first();
        QCOMPARE(QStringList({turned.value(10), turned.value(20), turned.value(30)}),
                 QStringList({"98.00000000000", "205.00000000000", "3.00000000000"}));
    }
};

KELVA_TEST(TestSectionDxf)
#include "tst_sectiondxf.moc"
