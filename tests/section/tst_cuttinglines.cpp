#include "analysismodel.h"
#include "crosssectiongenerator1d.h"
#include "dividingline.h"
#include "elementgroup1d.h"
#include "glhelper.h"
#include "graphnode.h"
#include "testregistry.h"

#include <QTest>
#include <QtGui/qopengl.h>

#include <memory>

namespace {

const BoundingBox ModelBox(0, 0, -5, 100, 100, 5);

// A model whose line elements are the given segments (x1 y1 z1 x2 y2 z2 each),
// with one node per distinct end in order of appearance, and a line group of
// all of them.
struct LineModel
{
    explicit LineModel(const QVector<double> &ends)
        : model(QStringLiteral("lines.dxf"), 0, QString()), group(&model, 4)
    {
        QVector<int> numbers;
        for (int i = 0; i + 2 < ends.size(); i += 3) {
            const Point3D p(ends[i], ends[i + 1], ends[i + 2]);
            int index = 0;
            while (index < int(model.nodeCount()) && !samePoint(index, p))
                ++index;
            if (index == int(model.nodeCount()))
                model.addNode(index + 1, p.x, p.y, p.z);
            numbers << index + 1;
        }
        QVector<int> indices;
        for (int e = 0; 2 * e + 1 < numbers.size(); ++e) {
            const int nodes[2] = {numbers[2 * e], numbers[2 * e + 1]};
            indices << int(model.elementCount());
            model.addElement(e + 1, 102, 4, nodes);
        }
        group.setElements(indices.constData(), unsigned(indices.size()));
        group.finalize();
    }

    bool samePoint(int index, const Point3D &p) const
    {
        const double *q = model.nodeCoordinates() + 3 * index;
        return q[0] == p.x && q[1] == p.y && q[2] == p.z;
    }

    // (class, first, second) of every slot of the working list.
    QVector<int> workingSlots() const
    {
        QVector<int> result;
        for (unsigned int s = 0; s < group.referenceCount() / 2; ++s)
            result << group.segmentClasses()[s] << group.segments()[2 * s]
                   << group.segments()[2 * s + 1];
        return result;
    }

    QVector<int> segments() const
    {
        return QVector<int>(group.segments(), group.segments() + group.referenceCount());
    }

    AnalysisModel model;
    ElementGroup1D group;
};

QList<QPointF> polyline(std::initializer_list<QPointF> points)
{
    return QList<QPointF>(points);
}

// (10,30) -> (60,30) -> (60,90): inside is west of x = 60 and north of y = 30.
const QList<QPointF> Bend = polyline({{10, 30}, {60, 30}, {60, 90}});

} // namespace

class TestCuttingLines : public QObject
{
    Q_OBJECT

private slots:
    void splitsAtTheLine_data();
    void splitsAtTheLine();
    void closedLineClassifiesMidpoints();
    void sharedEdgeGetsOneNodePerPlane();
    void copiesOneSideToAnotherModel();
    void dividedDisplay_data();
    void dividedDisplay();
};

void TestCuttingLines::splitsAtTheLine_data()
{
    QTest::addColumn<QVector<double>>("segment");
    QTest::addColumn<QVector<int>>("expectedSlots"); // class, first, second per slot
    QTest::addColumn<QVector<double>>("sectionNodes");
    QTest::addColumn<unsigned int>("capacity");

    QTest::newRow("crossing: two halves of opposite classes")
        << QVector<double>{20, 10, 0, 20, 50, 4}
        << QVector<int>{0, 0, 1, -1, 0, -1, 1, -1, 1} << QVector<double>{20, 30, 2} << 8u;
    QTest::newRow("touching the line at an end stays whole")
        << QVector<double>{20, 30, 0, 20, 50, 0} << QVector<int>{1, 0, 1} << QVector<double>{}
        << 4u;
    QTest::newRow("crossing beyond the plane's extent stays whole")
        << QVector<double>{80, 10, 0, 80, 50, 0} << QVector<int>{-1, 0, 1} << QVector<double>{}
        << 4u;
    // It meets the line at the bend, from outside to outside.
    QTest::newRow("crossing exactly at the bend splits there")
        << QVector<double>{55, 20, 0, 65, 40, 0} << QVector<int>{0, 0, 1, -1, 0, -1, -1, -1, 1}
        << QVector<double>{60, 30, 0} << 8u;
    QTest::newRow("passing through the plane at a node")
        << QVector<double>{20, 10, 0, 20, 30, 1, 20, 30, 1, 20, 50, 0}
        << QVector<int>{-1, 0, 1, 1, 1, 2} << QVector<double>{20, 30, 1} << 8u;
    QTest::newRow("touching the plane at a node")
        << QVector<double>{20, 10, 0, 20, 30, 1, 20, 30, 1, 30, 10, 0}
        << QVector<int>{-1, 0, 1, -1, 1, 2} << QVector<double>{} << 8u;
    QTest::newRow("passing through the bend at a node")
        << QVector<double>{50, 20, 0, 60, 30, 1, 60, 30, 1, 50, 40, 0}
        << QVector<int>{-1, 0, 1, 1, 1, 2} << QVector<double>{60, 30, 1} << 8u;
    // The first plane splits it; the second splits the half that reaches it.
    QTest::newRow("split again by a later plane")
        << QVector<double>{40, 10, 0, 80, 70, 6}
        << QVector<int>{0, 0, 1, -1, 0, -1, 0, -1, 1, 1, -1, -2, -1, -2, 1}
        << QVector<double>{40 + 40.0 / 3, 30, 2, 60, 40, 3} << 16u;
}

void TestCuttingLines::splitsAtTheLine()
{
    QFETCH(QVector<double>, segment);
    QFETCH(QVector<int>, expectedSlots);
    QFETCH(QVector<double>, sectionNodes);
    QFETCH(unsigned int, capacity);

    LineModel lines(segment);
    const QVector<int> undivided = lines.segments();
    DividingLine line(ModelBox);
    line.setPoints(Bend);
    QVERIFY(line.isValid());

    lines.group.divide(&line);
    QCOMPARE(lines.workingSlots(), expectedSlots);
    QCOMPARE(lines.group.workingCapacity(), capacity);
    QCOMPARE(lines.group.sectionNodes().size(), sectionNodes.size() / 3);
    for (int k = 0; k < lines.group.sectionNodes().size(); ++k) {
        const GraphNode *node = lines.group.sectionNodes().at(k);
        QCOMPARE(node->id(), qint64(k + 1));
        const Point3D expected(sectionNodes[3 * k], sectionNodes[3 * k + 1],
                               sectionNodes[3 * k + 2]);
        QVERIFY2(node->position().distance(expected) < 1e-9, qPrintable(QString::number(k)));
    }
    // Every plane of the line keeps a generator for the group.
    for (int i = 0; i < line.planeCount(); ++i)
        QVERIFY(dynamic_cast<CrossSectionGenerator1D *>(line.plane(i)->generator(&lines.group)));

    lines.group.resetDivide();
    QCOMPARE(lines.segments(), undivided);
    QCOMPARE(lines.group.segmentClasses(), nullptr);
    QCOMPARE(lines.group.workingCapacity(), 0u);
    QVERIFY(lines.group.sectionNodes().isEmpty());

    // A second cut starts again from the undivided list.
    lines.group.divide(&line);
    QCOMPARE(lines.workingSlots(), expectedSlots);
}

void TestCuttingLines::closedLineClassifiesMidpoints()
{
    LineModel lines({40, 40, 0, 60, 60, 0,   // inside
                     95, 5, 0, 99, 5, 0,     // outside, in the line's box
                     50, 80, 0, 50, 95, 0,   // leaves the square through its top
                     -20, 50, 0, -10, 50, 0}); // outside the line's box
    DividingLine line(ModelBox);
    line.setPoints(polyline({{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}}));
    QVERIFY(line.isValid());
    QCOMPARE(line.planeCount(), 4);

    lines.group.divide(&line);
    QCOMPARE(lines.workingSlots(), (QVector<int>{1, 0, 1, -1, 2, 3, 0, 4, 5, -1, 6, 7,
                                          1, 4, -1, -1, -1, 5}));
}

// Two elements over the same nodes, one each way, make one segment and one
// section node; a segment crossing two planes gets one node from each.
void TestCuttingLines::sharedEdgeGetsOneNodePerPlane()
{
    LineModel lines({20, 10, 0, 20, 50, 0, 20, 50, 0, 20, 10, 0});
    QCOMPARE(lines.group.segmentCount(), 1u);
    DividingLine line(ModelBox);
    line.setPoints(Bend);
    lines.group.divide(&line);
    QCOMPARE(lines.group.sectionNodes().size(), 1);

    // Asked again on the same plane, either way round, the edge keeps its node.
    auto *generator = static_cast<CrossSectionGenerator1D *>(
        line.plane(1)->generator(&lines.group));
    QVERIFY(generator);
    const int count = lines.group.sectionNodes().size();
    GraphNode *node = generator->edgeNode(3, -1, Point3D(1, 2, 3));
    QCOMPARE(generator->edgeNode(-1, 3, Point3D(4, 5, 6)), node);
    QCOMPARE(lines.group.sectionNodes().size(), count + 1);
    QCOMPARE(node->id(), qint64(count + 1));
}

void TestCuttingLines::copiesOneSideToAnotherModel()
{
    // The first segment is split at (30, 30); its halves lie on both sides and
    // each copy takes the section node once, numbered from the next number.
    LineModel lines({30, 10, 0, 30, 50, 0, 30, 50, 0, 40, 60, 0});
    DividingLine line(ModelBox);
    line.setPoints(Bend);
    lines.group.divide(&line);

    AnalysisModel target(QStringLiteral("copy.dxf"), 0, QString());
    QHash<int, int> copied;
    int next = 1000;
    lines.group.copyToModel(&target, 1, &copied, &next, 0);
    // Inside: the upper half of the first segment and the whole second one.
    QCOMPARE(target.elementCount(), 2u);
    QCOMPARE(next, 1001);
    QCOMPARE(target.nodeCount(), 3u);
    QVERIFY(target.nodeTable().contains(1000));
    const double *section = target.nodeCoordinates() + 3 * target.nodeTable().value(1000);
    QCOMPARE(section[0], 30.0);
    QCOMPARE(section[1], 30.0);
    QCOMPARE(copied.value(3), target.nodeTable().value(3));

    // The other side adds its own copy of the section node; copied model nodes are not added again.
    lines.group.copyToModel(&target, -1, &copied, &next, 0);
    QCOMPARE(target.elementCount(), 3u);
    QCOMPARE(next, 1002);
    QCOMPARE(target.nodeCount(), 5u);
}

void TestCuttingLines::dividedDisplay_data()
{
    QTest::addColumn<int>("mode"); // 1 offset, 2 one side
    QTest::addColumn<int>("side");
    QTest::addColumn<QVector<int>>("lit");  // pixel x, y (from the bottom)
    QTest::addColumn<QVector<int>>("dark");

    // The segment x = 20.5 from y = 10 to 54 crosses the line y = 32.
    QTest::newRow("first side only") << 2 << 1 << QVector<int>{20, 45, 20, 33}
                                     << QVector<int>{20, 20, 20, 30};
    QTest::newRow("second side only") << 2 << -1 << QVector<int>{20, 20, 20, 30}
                                      << QVector<int>{20, 45, 20, 34};
    QTest::newRow("section nodes only") << 2 << 0 << QVector<int>{20, 32}
                                        << QVector<int>{20, 45, 20, 20};
    QTest::newRow("offset: sides apart") << 1 << 1 << QVector<int>{30, 45, 10, 20}
                                         << QVector<int>{20, 45, 20, 20, 30, 20, 10, 45};
}

void TestCuttingLines::dividedDisplay()
{
    QFETCH(int, mode);
    QFETCH(int, side);
    QFETCH(QVector<int>, lit);
    QFETCH(QVector<int>, dark);

    LineModel lines({20.5, 10, 0, 20.5, 54, 0});
    lines.group.setColor(QColor(0, 255, 128));
    lines.group.setWidth(3.0f);
    DividingLine line(BoundingBox(0, 0, -5, 64, 64, 5));
    line.setPoints(polyline({{5, 32}, {60, 32}}));
    lines.group.divide(&line);
    if (mode == 1)
        lines.group.setDisplayOffset(10, 0, 0);
    else
        lines.group.setDisplaySide(side);

    GlTestWidget widget(64, 64);
    widget.render([&] {
        pixelProjection();
        lines.group.drawDivided(true, true);
        glDisable(GL_LIGHTING);
    });
    const auto pixel = [&widget](int x, int y) { return widget.pixel(x, 63 - y); };
    for (int i = 0; i + 1 < lit.size(); i += 2)
        QVERIFY2(colorNear(pixel(lit[i], lit[i + 1]), QColor(0, 255, 128)),
                 qPrintable(QString("lit %1 %2").arg(lit[i]).arg(lit[i + 1])));
    for (int i = 0; i + 1 < dark.size(); i += 2)
        QVERIFY2(colorNear(pixel(dark[i], dark[i + 1]), Qt::black),
                 qPrintable(QString("dark %1 %2").arg(dark[i]).arg(dark[i + 1])));
}

KELVA_TEST(TestCuttingLines)
#include "tst_cuttinglines.moc"
