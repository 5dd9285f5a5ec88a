/*
 * Tests ElementGroup1D, which turns the line and point elements of an AnalysisModel into unique
 * segments, anchor points, DXF polylines and OpenGL lines. LineFixture builds the model and a
 * group over all its elements. The tests read back the segment array, the anchors, the DXF text
 * written and the pixels and GL state left after draw. Each group gets its elements through
 * setElements and then finalize before it is queried or drawn.
 */
#include "analysismodel.h"
#include "elementgroup1d.h"
#include "glhelper.h"
#include "modelinfofile.h"
#include "testregistry.h"

#include <QFile>
#include <QTest>
#include <QTextStream>
#include <QtGui/qopengl.h>

#include <memory>

namespace {

// A model of the given nodes (numbered from 1) and elements given as
// (type, first node number, second node number) triples, and a line group
// listing every element.
struct LineFixture
{
    LineFixture(const QVector<double> &xyz, const QVector<int> &elements)
        : model(QStringLiteral("lines.dxf"), 0, QString()), group(&model, 1)
    {
        // Nodes are numbered from 1, three coordinates each; a trailing incomplete triple is
        // ignored.
        for (int i = 0; i + 2 < xyz.size(); i += 3)
            model.addNode(i / 3 + 1, xyz[i], xyz[i + 1], xyz[i + 2]);
        QVector<int> indices;
        for (int i = 0; i + 2 < elements.size(); i += 3) {
            const int nodes[2] = {elements[i + 1], elements[i + 2]};
            // Read before addElement, so the value is the element's zero-based position in the
            // model, which is what the group is given.
            indices << int(model.elementCount());
            model.addElement(i / 3 + 1, elements[i], 9, nodes);
        }
        group.setElements(indices.constData(), unsigned(indices.size()));
        group.finalize();
    }

    QVector<int> segments() const
    {
        return QVector<int>(group.segments(), group.segments() + group.referenceCount());
    }

    AnalysisModel model;
    ElementGroup1D group;
};

// Nodes 1 to 5 lie on the x axis at x = 0 to 4, so node number n has node index n - 1.
const QVector<double> FiveNodes = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0};

} // namespace

class TestLineGroup : public QObject
{
    Q_OBJECT

private slots:
    void uniqueSegments_data();
    void uniqueSegments();
    void anchorPointTies_data();
    void anchorPointTies();
    void dxfPolylineWithHandles();
    void drawsInColourAndWidth();
    void drawsNothingWithoutSegments();
    void layerOffsetFromTheSettings_data();
    void layerOffsetFromTheSettings();
};

void TestLineGroup::uniqueSegments_data()
{
    QTest::addColumn<QVector<int>>("elements");
    QTest::addColumn<QVector<int>>("segments"); // node indices, two per segment

    // Element node numbers are one above the expected indices. Each pair is stored smaller index
    // first and only its first appearance is kept, so in the third row 3-1, 1-2, 3-2 give 0 2, 0
    // 1, 1 2, and 2-3 is dropped.
    QTest::newRow("reversed duplicate once, smaller index first")
        << QVector<int>{102, 2, 1, 102, 1, 2} << QVector<int>{0, 1};
    QTest::newRow("same direction duplicate once")
        << QVector<int>{102, 4, 5, 102, 4, 5, 102, 4, 5} << QVector<int>{3, 4};
    QTest::newRow("segments sharing a node stay apart, in element order")
        << QVector<int>{102, 3, 1, 102, 1, 2, 102, 3, 2, 102, 2, 3}
        << QVector<int>{0, 2, 0, 1, 1, 2};
    QTest::newRow("point elements make no segment")
        << QVector<int>{101, 1, 0, 102, 5, 4, 101, 3, 0} << QVector<int>{3, 4};
    QTest::newRow("only point elements") << QVector<int>{101, 1, 0, 101, 2, 0} << QVector<int>{};
    // A line from node 2 to itself yields the single segment 1 1.
    QTest::newRow("a line to itself is kept once")
        << QVector<int>{102, 2, 2, 102, 2, 2} << QVector<int>{1, 1};
}

void TestLineGroup::uniqueSegments()
{
    QFETCH(QVector<int>, elements);
    QFETCH(QVector<int>, segments);

    LineFixture fixture(FiveNodes, elements);
    QCOMPARE(fixture.segments(), segments);
    QCOMPARE(fixture.group.segmentCount(), unsigned(segments.size() / 2));
    // The element count includes point elements, which add no segment.
    QCOMPARE(fixture.group.elementCount(), unsigned(elements.size() / 3));
    // Undivided, no working arrays exist.
    QCOMPARE(fixture.group.segmentClasses(), nullptr);
    QCOMPARE(fixture.group.workingCapacity(), 0u);
}

void TestLineGroup::anchorPointTies_data()
{
    QTest::addColumn<QVector<double>>("nodes");
    QTest::addColumn<QVector<int>>("elements");
    QTest::addColumn<QVector<double>>("anchors"); // west, south, east, north

    // 1 (0,5) 2 (0,2) 3 (3,-1) 4 (7,-1) 5 (7,4) 6 (2,9) 7 (1,9)
    const QVector<double> ties = {0, 5, 0, 0, 2, 0, 3, -1, 0, 7, -1, 0, 7, 4, 0, 2, 9, 0, 1, 9, 0};
    // Ties on one coordinate are broken by the other: west takes (0, 2) over (0, 5), south (7, -1)
    // over (3, -1), east (7, 4) over (7, -1), north (1, 9) over (2, 9).
    QTest::newRow("ties go by the other coordinate")
        << ties << QVector<int>{102, 1, 2, 102, 3, 4, 102, 5, 6, 102, 7, 1}
        << QVector<double>{0, 2, 0, 7, -1, 0, 7, 4, 0, 1, 9, 0};
    // With every element reversed the anchors stay the same, so the choice does not depend on
    // element direction.
    QTest::newRow("ties seen in the other order")
        << ties << QVector<int>{102, 2, 1, 102, 4, 3, 102, 6, 5, 102, 1, 7}
        << QVector<double>{0, 2, 0, 7, -1, 0, 7, 4, 0, 1, 9, 0};
    // Both nodes lie at (5, 5). The segment is stored as index 0 then 1, so node 1 with z = 1 is
    // seen first and fills all four anchors, although the element lists node 2 first.
    QTest::newRow("equal plan points: the first scanned wins")
        << QVector<double>{5, 5, 1, 5, 5, 2} << QVector<int>{102, 2, 1}
        << QVector<double>{5, 5, 1, 5, 5, 1, 5, 5, 1, 5, 5, 1};
    QTest::newRow("no segment, no anchor")
        << QVector<double>{5, 5, 1} << QVector<int>{101, 1, 0} << QVector<double>{};
}

void TestLineGroup::anchorPointTies()
{
    QFETCH(QVector<double>, nodes);
    QFETCH(QVector<int>, elements);
    QFETCH(QVector<double>, anchors);

    LineFixture fixture(nodes, elements);
    const QList<Point3D> points = fixture.group.anchorPoints();
    QCOMPARE(points.size(), anchors.size() / 3);
    for (int i = 0; i < points.size(); ++i) {
        const Point3D expected(anchors[3 * i], anchors[3 * i + 1], anchors[3 * i + 2]);
        // Anchors must match exactly; the message prints the actual coordinates of the one that
        // differs.
        QVERIFY2(points[i].distance(expected) == 0.0,
                 qPrintable(QString("anchor %1 at %2 %3 %4")
                                .arg(i).arg(points[i].x).arg(points[i].y).arg(points[i].z)));
    }
}

// Point elements are no polylines; coordinates get the model offset back.
void TestLineGroup::dxfPolylineWithHandles()
{
    AnalysisModel model(QStringLiteral("wells.dxf"), 0, QString());
    model.setOffsetEnabled(true);
    model.setOffset(1000, 2000);
    model.addNode(1, 0, 0, 0.125);
    model.addNode(2, 1.5, -1.25, -3);
    const int point[1] = {1};
    const int line[2] = {2, 1};
    model.addElement(1, 101, 3, point);
    model.addElement(2, 102, 3, line);
    ElementGroup1D group(&model, 3);
    const int indices[2] = {0, 1};
    group.setElements(indices, 2);
    group.finalize();

    QString text;
    QTextStream out(&text);
    // The counter is passed by pointer and advanced as handles are used; writing this group must
    // consume four, leaving 4495.
    int handle = 4491;
    group.outputDxf(out, QStringLiteral("Wells"), &handle, 0x1f);
    out.flush();
    QCOMPARE(handle, 4495);

    QFile expected(QStringLiteral(KELVA_TEST_DATA "/model/linegroup_polyline.dxf"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // Compared line by line against the stored file, so the written text must match it exactly.
    QCOMPARE(text.split('\n'), QString::fromLatin1(expected.readAll()).split('\n'));
}

void TestLineGroup::drawsInColourAndWidth()
{
    // A horizontal line through pixel row 32 and a vertical one through column 10.
    LineFixture fixture({2, 32.5, 0, 60, 32.5, 0, 10.5, 40, 0, 10.5, 60, 0},
                        {102, 1, 2, 102, 3, 4});
    fixture.group.setColor(QColor(255, 160, 0, 40)); // drawn opaque
    // A 5-pixel width around image row 31 covers rows 29 to 33, so rows 27 and 35 must stay black.
    fixture.group.setWidth(5.0f);

    GlTestWidget widget(64, 64);
    GLfloat widthAfter = 0.0f;
    GLboolean lightingAfter = GL_FALSE;
    widget.render([&] {
        pixelProjection();
        glEnable(GL_LIGHTING);
        // draw must restore this line width and leave lighting enabled, as the checks after render
        // require.
        glLineWidth(2.0f);
        fixture.group.draw();
        glGetFloatv(GL_LINE_WIDTH, &widthAfter);
        lightingAfter = glIsEnabled(GL_LIGHTING);
        glDisable(GL_LIGHTING);
    });
    QCOMPARE(widthAfter, 2.0f);
    QVERIFY(lightingAfter);

    const QColor orange(255, 160, 0);
    // Image rows count from the top: model row 32 is image row 31.
    for (int row : {29, 31, 33})
        QVERIFY2(colorNear(widget.pixel(30, row), orange), qPrintable(QString::number(row)));
    for (int row : {27, 35, 50})
        QVERIFY2(colorNear(widget.pixel(30, row), Qt::black), qPrintable(QString::number(row)));
    // Image row 10 is model row 53, inside the vertical line's span from 40 to 60; column 10 is
    // its centre and column 14 lies past the width.
    for (int column : {8, 10, 12})
        QVERIFY(colorNear(widget.pixel(column, 10), orange));
    QVERIFY(colorNear(widget.pixel(14, 10), Qt::black));
}

void TestLineGroup::drawsNothingWithoutSegments()
{
    LineFixture fixture({32.5, 32.5, 0}, {101, 1, 0});
    fixture.group.setColor(Qt::white);
    fixture.group.setWidth(9.0f);
    // The only element is a point, so the group has no segment array at all.
    QCOMPARE(fixture.group.segments(), nullptr);

    GlTestWidget widget(64, 64);
    widget.render([&] {
        pixelProjection();
        fixture.group.draw();
    });
    // Image pixel (32, 31) is where the point element sits; it stays black, so nothing was drawn.
    QVERIFY(colorNear(widget.pixel(32, 31), Qt::black));
}

void TestLineGroup::layerOffsetFromTheSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<float>("units");

    // Without the setting, or with it false, draw leaves the 7 units set before it. With it true,
    // the units read -18.
    QTest::newRow("not set") << QByteArray() << 7.0f;
    QTest::newRow("off") << QByteArray("0,ModelEnableLayerOffset,false\n") << 7.0f;
    QTest::newRow("on") << QByteArray("0,ModelEnableLayerOffset,true\n") << -18.0f;
}

// The offset pulls layers of higher numbers towards the viewer.
void TestLineGroup::layerOffsetFromTheSettings()
{
    QFETCH(QByteArray, settings);
    QFETCH(float, units);

    LineFixture fixture(FiveNodes, {102, 1, 2});
    if (!settings.isEmpty())
        fixture.model.modelInfoFile()->load(settings);
    // A fresh group, built with 9, is made after the settings are loaded instead of reusing the
    // fixture's group made before.
    ElementGroup1D group(&fixture.model, 9);
    const int element = 0;
    group.setElements(&element, 1);
    group.finalize();

    GlTestWidget widget(16, 16);
    GLfloat drawn = 0.0f;
    widget.render([&] {
        glPolygonOffset(0.0f, 7.0f);
        group.draw();
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &drawn);
    });
    QCOMPARE(drawn, units);
}

KELVA_TEST(TestLineGroup)
#include "tst_linegroup.moc"
