/*
 * Checks how a zero-dimensional element group behaves once a DividingLine divides it: each point
 * gets a class, and only the chosen side or the offset sides are drawn. classifiedByContains puts
 * a probe point beside a fixed inside point and reads pointClasses() before and after resetDivide.
 * dividedDisplay renders two 5-pixel points into a 64x64 GL widget and samples pixels that must be
 * lit or black. The projection helper maps one model unit to one pixel, so pixel coordinates can
 * be read straight from node positions.
 */
#include "analysismodel.h"
#include "dividingline.h"
#include "elementgroup0d.h"
#include "glhelper.h"
#include "modelinfofile.h"
#include "testregistry.h"

#include <QTest>
#include <QtGui/qopengl.h>

namespace {

// Nodes numbered from 1 at the centres of the given pixels (x, y from the bottom).
void addPixelNodes(AnalysisModel &model, const QVector<int> &pixels, const float *colors)
{
    // Takes the pixels as x, y pairs; a trailing odd value is ignored. For example {20, 45, 20,
    // 15} gives nodes at (20.5, 45.5, 0) and (20.5, 15.5, 0).
    QVector<double> xyz;
    for (int i = 0; i + 1 < pixels.size(); i += 2)
        xyz << pixels[i] + 0.5 << pixels[i + 1] + 0.5 << 0.0;
    // The node count is the number of xyz triples. colors may be nullptr, and then no per-node
    // colour is set.
    model.setNodes(unsigned(xyz.size() / 3), xyz.constData(), colors, false);
}

void pixelProjection()
{
    // Maps 0..64 in x and y onto the 64x64 widget, so a node at (20.5, 45.5) covers pixel (20,
    // 45). Lighting is turned off so drawn colours reach the framebuffer unshaded for the colour
    // comparisons.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
}

} // namespace

class TestCuttingPoints : public QObject
{
    Q_OBJECT

private slots:
    void classifiedByContains_data();
    void classifiedByContains();
    void dividedDisplay_data();
    void dividedDisplay();
};

void TestCuttingPoints::classifiedByContains_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("pointClass");

    // The line (10,30) -> (60,30) -> (60,90): inside is west of x = 60, north of y = 30.
    QTest::newRow("inside") << QPointF(20, 50) << 1;
    QTest::newRow("south of the line") << QPointF(20, 10) << -1;
    QTest::newRow("east of the bend") << QPointF(80, 50) << -1;
    // A point lying on the line, or on its straight continuation, counts as inside (class 1).
    QTest::newRow("on the line") << QPointF(40, 30) << 1;
    QTest::newRow("on the line's continuation") << QPointF(0, 30) << 1;
    // This point lies far outside the model box (0..100) and the 1000-unit surroundings, and it is
    // classed outside.
    QTest::newRow("beyond the line's box") << QPointF(5000, 50) << -1;
}

void TestCuttingPoints::classifiedByContains()
{
    QFETCH(QPointF, point);
    QFETCH(int, pointClass);

    AnalysisModel model(QStringLiteral("cloud.txt"), 1, QString());
    model.addNode(1, 50, 50, 0);
    // Its z of 7 lies outside the line box's z range of -5..5, yet the expected class depends only
    // on x and y.
    model.addNode(2, point.x(), point.y(), 7);
    ElementGroup0D group(&model, 1);
    const int indices[2] = {1, 0};
    group.setElements(indices, 2);
    group.finalize();

    DividingLine line(BoundingBox(0, 0, -5, 100, 100, 5));
    line.setPoints({{10, 30}, {60, 30}, {60, 90}});
    group.divide(&line);
    QVERIFY(group.pointClasses());
    // Entry 0 must match the probe's expected class. Entry 1 belongs to the node at (50, 50),
    // which is always inside.
    QCOMPARE(group.pointClasses()[0], pointClass);
    QCOMPARE(group.pointClasses()[1], 1);
    // Points have no section generator.
    for (int i = 0; i < line.planeCount(); ++i)
        QVERIFY(line.plane(i)->generators().isEmpty());

    group.resetDivide();
    // resetDivide releases the classes, and pointClasses() goes back to null.
    QCOMPARE(group.pointClasses(), nullptr);
}

void TestCuttingPoints::dividedDisplay_data()
{
    QTest::addColumn<int>("mode"); // 1 offset, 2 one side
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("nodeColors");
    QTest::addColumn<QVector<int>>("lit"); // pixel x, y and which colour: 0 north, 1 south
    QTest::addColumn<QVector<int>>("dark");

    // North point at (20, 45), south point at (20, 15); the line is y = 32.
    QTest::newRow("first side") << 2 << 1 << false << QVector<int>{20, 45, 0, 22, 47, 0}
                                << QVector<int>{20, 15, 24, 45};
    QTest::newRow("second side") << 2 << -1 << false << QVector<int>{20, 15, 1, 18, 13, 1}
                                 << QVector<int>{20, 45};
    // Side 0 draws neither point.
    QTest::newRow("section slice: no point") << 2 << 0 << false << QVector<int>{}
                                             << QVector<int>{20, 45, 20, 15};
    // The offset of 10 moves the north point to x 30 and the south point to x 10, in opposite
    // directions. Both are still drawn at full point size.
    QTest::newRow("offset: both apart, both sized") << 1 << 1 << false
                                                    << QVector<int>{30, 45, 0, 32, 47, 0,
                                                                    10, 15, 1, 8, 13, 1}
                                                    << QVector<int>{20, 45, 20, 15};
    QTest::newRow("node colours over the group colour") << 2 << -1 << true
                                                        << QVector<int>{20, 15, 1}
                                                        << QVector<int>{20, 45};
}

void TestCuttingPoints::dividedDisplay()
{
    QFETCH(int, mode);
    QFETCH(int, side);
    QFETCH(bool, nodeColors);
    QFETCH(QVector<int>, lit);
    QFETCH(QVector<int>, dark);

    AnalysisModel model(QStringLiteral("cloud.txt"), 1, QString());
    // Sets the point size to 5 pixels, which the lit/dark pixel lists depend on.
    model.modelInfoFile()->setPointCloudValue(QStringLiteral("PointCloudPointSize"), 5);
    const float colors[6] = {1, 0, 0, 0, 1, 0};
    // With nodeColors the north node is red and the south node green. Otherwise no node colours
    // are set and the white group colour applies.
    addPixelNodes(model, {20, 45, 20, 15}, nodeColors ? colors : nullptr);
    ElementGroup0D group(&model, 1);
    group.setColor(Qt::white);
    const int indices[2] = {0, 1};
    group.setElements(indices, 2);
    group.finalize();

    DividingLine line(BoundingBox(0, 0, -5, 64, 64, 5));
    // A horizontal line at y = 32 lies between the two points and puts the north point (y 45.5) on
    // side 1.
    line.setPoints({{5, 32}, {60, 32}});
    group.divide(&line);
    if (mode == 1)
        group.setDisplayOffset(10, 0, 0);
    else
        group.setDisplaySide(side);

    GlTestWidget widget(64, 64);
    widget.render([&] {
        pixelProjection();
        group.drawDivided(true, true);
    });
    // The colour index in the lit triples picks from this array: 0 for north and 1 for south.
    const QColor expected[2] = {nodeColors ? QColor(Qt::red) : QColor(Qt::white),
                                nodeColors ? QColor(Qt::green) : QColor(Qt::white)};
    for (int i = 0; i + 2 < lit.size(); i += 3) {
        // Widget rows count down from the top, while GL y counts up, so row = 63 - y.
        const QColor found = widget.pixel(lit[i], 63 - lit[i + 1]);
        QVERIFY2(colorNear(found, expected[lit[i + 2]]),
                 qPrintable(QString("lit %1 %2: %3").arg(lit[i]).arg(lit[i + 1]).arg(found.name())));
    }
    for (int i = 0; i + 1 < dark.size(); i += 2)
        QVERIFY2(colorNear(widget.pixel(dark[i], 63 - dark[i + 1]), Qt::black),
                 qPrintable(QString("dark %1 %2").arg(dark[i]).arg(dark[i + 1])));
}

KELVA_TEST(TestCuttingPoints)
#include "tst_cuttingpoints.moc"
