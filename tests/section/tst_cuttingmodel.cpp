/*
 * Qt Test cases for how an AnalysisModel is divided along a plan line and put back. Small models
 * come from cutModel (two vertical line elements on layer 1, two point elements on layer 2) or
 * from boxAt (one hexahedron). Each case then calls divide, moveCuttingPlane, the display switches
 * or resetDivide, and reads the results back from node coordinates, bounding boxes, element-group
 * states, QSignalSpy counts and rendered pixels. Every slot builds its own model, so no state is
 * shared between cases. Offsets, margins and one-side display only take effect once a cut exists,
 * and resetDivide or destroying the model must return coordinates, segments and flags to their
 * state before the cut.
 */
#include "analysismodel.h"
#include "dividingline.h"
#include "elementgroup0d.h"
#include "elementgroup1d.h"
#include "elementgroup2d.h"
#include "elementlayer.h"
#include "glhelper.h"
#include "graphnode.h"
#include "quietlog.h"
#include "swexception.h"
#include "testregistry.h"

#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QtGui/qopengl.h>

#include <cmath>
#include <memory>
#include <vector>

// Registering BoundingBox and Point3D as metatypes lets them serve as data-table columns that
// QFETCH reads back.
Q_DECLARE_METATYPE(BoundingBox)
Q_DECLARE_METATYPE(Point3D)

namespace {

// Layer 1: two vertical lines x = 20.5 and x = 40.5 from y = 10 to 54;
// layer 2: points at (50.5, 20.5) and (50.5, 45.5). Drawn in pixel units.
std::unique_ptr<AnalysisModel> cutModel()
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("site.dxf"), 0, QString());
    model->addNode(1, 20.5, 10, 0);
    model->addNode(2, 20.5, 54, 2);
    model->addNode(3, 40.5, 10, 0);
    model->addNode(4, 40.5, 54, 0);
    model->addNode(5, 50.5, 20.5, 1);
    model->addNode(6, 50.5, 45.5, 1);
    const float white[4] = {1, 1, 1, 1};
    model->createElementLayer(1, QStringLiteral("lines"), white);
    model->createElementLayer(2, QStringLiteral("points"), white);
    const int first[2] = {1, 2};
    const int second[2] = {3, 4};
    const int point[1] = {5};
    const int otherPoint[1] = {6};
    // The third argument matches the layer ids created above: the two-node elements 1 and 2 join
    // layer 1, and the one-node elements 3 and 4 join layer 2.
    model->addElement(1, 102, 1, first);
    model->addElement(2, 102, 1, second);
    model->addElement(3, 1, 2, point);
    model->addElement(4, 1, 2, otherPoint);
    model->finalizeModel();
    return model;
}

std::vector<double> coordinates(const AnalysisModel &model)
{
    // Copies the flat node array, three doubles per node in x, y, z order, so a snapshot taken
    // before a cut can be compared with one taken after resetDivide or inside a signal handler.
    return std::vector<double>(model.nodeCoordinates(),
                               model.nodeCoordinates() + 3 * model.nodeCount());
}

ElementGroup1D *lineGroup(const AnalysisModel &model)
{
    // The casts rely on cutModel's layout: layer 1 holds only the line elements, read from group
    // slot 1, and layer 2 only the points, read from group slot 0.
    return static_cast<ElementGroup1D *>(model.elementLayer(1)->group(1));
}

ElementGroup0D *pointGroup(const AnalysisModel &model)
{
    return static_cast<ElementGroup0D *>(model.elementLayer(2)->group(0));
}

// One hexahedron of side 20 centred on the plan point.
std::unique_ptr<AnalysisModel> boxAt(const QPointF &centre)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("box.inp"), 5, QString());
    for (int k = 0; k < 8; ++k) {
        // Corners 0 to 3 go round the bottom anticlockwise and corners 4 to 7 repeat them at z 20.
        // For example, k 0 gives (-10, -10), k 1 gives (10, -10), k 2 gives (10, 10) and k 3 gives
        // (-10, 10), each added to the centre.
        const double dx = (k % 4 == 1 || k % 4 == 2) ? 10 : -10;
        const double dy = k % 4 >= 2 ? 10 : -10;
        model->addNode(k + 1, centre.x() + dx, centre.y() + dy, k < 4 ? 0 : 20);
    }
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    model->createElementLayer(1, QStringLiteral("Box"), grey);
    const int nodes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The eight nodes form one element of type 308 on layer 1, and triangleSides reads its faces
    // from group slot 2.
    model->addElement(1, 308, 1, nodes);
    model->finalizeModel();
    return model;
}

// The states of a cut box's remaining triangles by where their middles lie.
QList<QPair<QPointF, int>> triangleSides(const AnalysisModel &model)
{
    // Each remaining triangle is reduced to its plan centroid, the mean of its three corners' x
    // and y, and paired with its state. Triangles in state 0 are left out, so a box the line does
    // not cross yields 12 entries, as a check below expects.
    const auto *group = static_cast<const ElementGroup2D *>(model.elementLayer(1)->group(2));
    QList<QPair<QPointF, int>> sides;
    for (unsigned int t = 0; t < group->triangleCount(); ++t) {
        const int state = group->triangleStates()[t];
        if (state == 0)
            continue;
        QPointF middle;
        for (int k = 0; k < 3; ++k) {
            const Point3D p = group->vertexPosition(group->cornerNodes()[3 * t + k]);
            middle += QPointF(p.x, p.y) / 3.0;
        }
        sides.append(qMakePair(middle, state));
    }
    return sides;
}

// West to east across the model at y = 32: north is the first side.
const QList<QPointF> Across = {{5, 32}, {60, 32}};

} // namespace

// Each private slot is one Qt Test case, and a slot with a _data partner runs once for each row of
// that table.
class TestCuttingModel : public QObject
{
    Q_OBJECT

private slots:
    void divideCutsEveryLayer();
    void refusedLineLeavesTheModel_data();
    void refusedLineLeavesTheModel();
    void rotatedRoundTrip();
    void movingDoesNotAccumulate();
    void destroyingUndoesTheCut();
    void displaySwitches();
    void offsetBoxHoldsBothSides_data();
    void offsetBoxHoldsBothSides();
    void layerCutToggleRedrawsOnce_data();
    void layerCutToggleRedrawsOnce();
    void dividedDrawing_data();
    void dividedDrawing();
    void modelsBesideTheLineTakeTheirSide_data();
    void modelsBesideTheLineTakeTheirSide();
    void modelsBesideABentLineTakeTheSideOfTheirRegion_data();
    void modelsBesideABentLineTakeTheSideOfTheirRegion();
    void sectionBoxHoldsTheModelsAsCut();
};

void TestCuttingModel::divideCutsEveryLayer()
{
    auto model = cutModel();
    // The first four segment ints are copied before any cut, so the check after resetDivide can
    // require that the line group's segments come back unchanged.
    const std::vector<int> segments(lineGroup(*model)->segments(),
                                    lineGroup(*model)->segments() + 4);
    // The spies are attached before divide so that every emission from the cut and from both
    // resets is counted.
    QSignalSpy divided(model.get(), &AnalysisModel::modelDivided);
    QSignalSpy reset(model.get(), &AnalysisModel::divideReset);
    QSignalSpy changed(model.get(), &AnalysisModel::itemChanged);

    model->divide(Across, false, 0.0);
    QCOMPARE(divided.count(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(model->isDivided());
    QVERIFY(model->dividingLine());
    QVERIFY(model->elementLayer(1)->isDivided());
    QVERIFY(model->elementLayer(2)->isDivided());
    QCOMPARE(lineGroup(*model)->sectionNodes().size(), 2);
    QCOMPARE(lineGroup(*model)->sectionNodes().at(0)->position().z, 1.0);
    QCOMPARE(pointGroup(*model)->pointClasses()[0], -1);
    QCOMPARE(pointGroup(*model)->pointClasses()[1], 1);

    model->resetDivide();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!model->isDivided());
    QVERIFY(!model->dividingLine());
    QVERIFY(!model->elementLayer(1)->isDivided());
    QCOMPARE(lineGroup(*model)->referenceCount(), 4u);
    QCOMPARE(std::vector<int>(lineGroup(*model)->segments(), lineGroup(*model)->segments() + 4),
             segments);
    QVERIFY(lineGroup(*model)->sectionNodes().isEmpty());
    QCOMPARE(pointGroup(*model)->pointClasses(), nullptr);

    // Undoing an uncut model still reports it.
    model->resetDivide();
    QCOMPARE(reset.count(), 2);
}

void TestCuttingModel::refusedLineLeavesTheModel_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("rotate");

    // Each row is a line divide must refuse: it has fewer than two points, or all its points are
    // equal. The rotated rows also check that the turn is not applied.
    QTest::newRow("no point") << QList<QPointF>() << false;
    QTest::newRow("one point") << QList<QPointF>{{10, 10}} << false;
    QTest::newRow("one point, rotated") << QList<QPointF>{{10, 10}} << true;
    QTest::newRow("equal points, rotated") << QList<QPointF>{{1, 20}, {1, 20}, {1, 20}} << true;
}

void TestCuttingModel::refusedLineLeavesTheModel()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, rotate);

    auto model = cutModel();
    const std::vector<double> before = coordinates(*model);
    const BoundingBox box = model->boundingBox();
    QSignalSpy divided(model.get(), &AnalysisModel::modelDivided);

    try {
        // The offset 5 and the rotate flag are passed so that a refused line must leave neither a
        // turn nor a shift behind. Coordinates, box and every flag must still match what was read
        // before.
        model->divide(points, rotate, 5.0);
        // QFAIL is reached only if divide returned without throwing.
        QFAIL("the line was accepted");
    } catch (const SwException &e) {
        QCOMPARE(e.message(), QStringLiteral("The specified cutting plane is invalid."));
    }
    QCOMPARE(coordinates(*model), before);
    QCOMPARE(model->boundingBox(), box);
    QVERIFY(!model->isRotated());
    QVERIFY(!model->isDivided());
    QVERIFY(!model->dividingLine());
    QVERIFY(!model->elementLayer(1)->isDivided());
    QCOMPARE(divided.count(), 0);

    // The model still cuts afterwards.
    model->divide(Across, false, 0.0);
    QVERIFY(model->isDivided());
}

void TestCuttingModel::rotatedRoundTrip()
{
    // The odd values -7.25, 0.1 and 1e-17 must all come back as they were after the turn and the
    // turn back, since the whole array is compared with the snapshot at the end.
    AnalysisModel model(QStringLiteral("wall.dxf"), 0, QString());
    model.addNode(1, 1, 2, 3);
    model.addNode(2, -4, 0.1, -7.25);
    model.addNode(3, 0.0, 5, 1e-17);
    const std::vector<double> before = coordinates(model);

    // In the turned model a vertical line x' = 0 is the level z = 0.
    model.divide({{0, -10}, {0, 10}}, true, 0.0);
    QVERIFY(model.isRotated());
    const double *p = model.nodeCoordinates();
    // Under the turn (x, y, z) to (z, y, -x), node 1 at (1, 2, 3) becomes (3, 2, -1). The box
    // covers all three turned nodes: x from -7.25 to 3, y from 0.1 to 5, and z from -1 to 4.
    QCOMPARE(p[0], 3.0);
    QCOMPARE(p[1], 2.0);
    QCOMPARE(p[2], -1.0);
    QCOMPARE(model.boundingBox(), BoundingBox(-7.25, 0.1, -1, 3, 5, 4));

    // A node added while cut was never turned and is left as it is.
    model.addNode(4, 9, 9, 9);
    model.resetDivide();
    QVERIFY(!model.isRotated());
    std::vector<double> expected = before;
    expected.insert(expected.end(), {9, 9, 9});
    QCOMPARE(coordinates(model), expected);
    // The restored box is computed over all four nodes, and node 4 raises every maximum to 9.
    QCOMPARE(model.boundingBox(), BoundingBox(-4, 0.1, -7.25, 9, 9, 9));
}

void TestCuttingModel::destroyingUndoesTheCut()
{
    auto model = cutModel();
    const std::vector<double> before = coordinates(*model);
    // A rotating cut is used so that destruction has both a turn and a division to undo.
    model->divide(Across, true, 0.0);
    QVERIFY(model->isRotated());

    QStringList events;
    std::vector<double> atReset;
    // A raw pointer is kept because std::unique_ptr::reset stores null before it deletes the
    // object, so model.get() would be null inside handlers that run during destruction.
    AnalysisModel *dying = model.get();
    connect(dying, &AnalysisModel::cleared, this, [&] { events << QStringLiteral("cleared"); });
    connect(dying, &AnalysisModel::divideReset, this, [&] {
        events << QStringLiteral("reset");
        atReset = coordinates(*dying);
        // A flag still set when divideReset fires adds "still cut" and breaks the expected event
        // list. atReset must equal the coordinates from before the cut, so the turn is already
        // undone when the signal is sent.
        if (dying->isDivided() || dying->isRotated() || dying->elementLayer(1)->isDivided())
            events << QStringLiteral("still cut");
    });
    model.reset();
    QCOMPARE(events, (QStringList{"cleared", "reset"}));
    QCOMPARE(atReset, before);
}

// The outward normal of the line west to east points south.
void TestCuttingModel::movingDoesNotAccumulate()
{
    auto model = cutModel();
    QSignalSpy changed(model.get(), &AnalysisModel::itemChanged);
    // On an uncut model, moving the plane changes nothing and emits no itemChanged.
    model->moveCuttingPlane(5.0);
    QCOMPARE(changed.count(), 0);

    // The offset 2 moves the plane 2 south of y 32, so the section nodes sit at y 30.
    model->divide(Across, false, 2.0);
    QCOMPARE(lineGroup(*model)->sectionNodes().at(0)->position().y, 30.0);
    QSignalSpy divided(model.get(), &AnalysisModel::modelDivided);
    // Offsets are absolute, not added up: after 5 and then 3, the section nodes sit at 32 - 3 =
    // 29, not 32 - 2 - 5 - 3. No new modelDivided is emitted, and point 5 at y 20.5 stays south.
    model->moveCuttingPlane(5.0);
    model->moveCuttingPlane(3.0);
    QCOMPARE(divided.count(), 0);
    QVERIFY(model->isDivided());
    QVERIFY(model->elementLayer(1)->isDivided());
    QCOMPARE(lineGroup(*model)->sectionNodes().size(), 2);
    QCOMPARE(lineGroup(*model)->sectionNodes().at(0)->position().y, 29.0);
    QCOMPARE(model->dividingLine()->offset(), 3.0);
    QCOMPARE(pointGroup(*model)->pointClasses()[0], -1);
}

void TestCuttingModel::displaySwitches()
{
    auto model = cutModel();
    QSignalSpy changed(model.get(), &AnalysisModel::itemChanged);
    // Uncut, the switches are only kept.
    model->setCutMargins(0, 0, 100);
    model->setCutEnabled(false);
    QCOMPARE(changed.count(), 0);
    // While the model is uncut, the stored margins leave the box equal to the plain model box.
    QCOMPARE(model->boundingBox(), BoundingBox(20.5, 10, 0, 50.5, 54, 2));
    QCOMPARE(lineGroup(*model)->displayMode(), 1u);

    model->divide(Across, false, 0.0);
    changed.clear();
    // The z margin of 100 draws one side 100 up and the other 100 down, so z spans 0 - 100 = -100
    // to 2 + 100 = 102.
    QCOMPARE(model->boundingBox(), BoundingBox(20.5, 10, -100, 50.5, 54, 102));
    // Showing only the second side sets section display mode 2 and drops the margins from the box,
    // which returns to the model box.
    model->setDivideStep(-1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model->sectionDisplayMode(), 2);
    QCOMPARE(model->displaySide(), -1);
    QCOMPARE(pointGroup(*model)->displaySide(), -1);
    QCOMPARE(model->boundingBox(), BoundingBox(20.5, 10, 0, 50.5, 54, 2));
    // setCutEnabled and setFillEnabled each add one itemChanged, giving 3 together with the step
    // change.
    model->setCutEnabled(true);
    model->setFillEnabled(false);
    QCOMPARE(changed.count(), 3);

    // The mode stays when the cut is undone.
    model->resetDivide();
    QCOMPARE(model->sectionDisplayMode(), 2);
}

void TestCuttingModel::offsetBoxHoldsBothSides_data()
{
    QTest::addColumn<Point3D>("offset");
    QTest::addColumn<BoundingBox>("box");

    // The model box is (20.5, 10, 0)-(50.5, 54, 2); the first side is drawn moved
    // by the offset, the second by its opposite.
    QTest::newRow("x -60, z 30") << Point3D(-60, 0, 30) << BoundingBox(-39.5, 10, -30, 110.5, 54, 32);
    // x 40 moves x 20.5..50.5 to 60.5..90.5 and to -19.5..10.5, so the union spans -19.5 to 90.5.
    // The row above works the same way: x -60 gives -39.5 to 110.5, and z 30 gives -30 to 32.
    QTest::newRow("x 40") << Point3D(40, 0, 0) << BoundingBox(-19.5, 10, 0, 90.5, 54, 2);
    // y -25 gives y spans -15..29 and 35..79, and z -10 gives -10..-8 and 10..12, so the box is
    // (20.5, -15, -10)-(50.5, 79, 12).
    QTest::newRow("y -25, z -10") << Point3D(0, -25, -10) << BoundingBox(20.5, -15, -10, 50.5, 79, 12);
    QTest::newRow("z 100") << Point3D(0, 0, 100) << BoundingBox(20.5, 10, -100, 50.5, 54, 102);
}

// The scene box holds the model box moved by the offset and by its opposite,
// whatever the offset's signs.
void TestCuttingModel::offsetBoxHoldsBothSides()
{
    QFETCH(Point3D, offset);
    QFETCH(BoundingBox, box);

    auto model = cutModel();
    model->divide(Across, false, 0.0);
    model->setCutMargins(offset.x, offset.y, offset.z);
    QCOMPARE(model->boundingBox(), box);
    model->resetDivide();
    // After resetDivide the box is the plain model box again, whatever margins were set.
    QCOMPARE(model->boundingBox(), BoundingBox(20.5, 10, 0, 50.5, 54, 2));
}

void TestCuttingModel::layerCutToggleRedrawsOnce_data()
{
    QTest::addColumn<bool>("divided");
    QTest::addColumn<int>("redraws");

    QTest::newRow("uncut") << false << 0;
    QTest::newRow("cut") << true << 1;
}

// The layer panel applies a cut toggle with the model's updates and signals off.
void TestCuttingModel::layerCutToggleRedrawsOnce()
{
    QFETCH(bool, divided);
    QFETCH(int, redraws);

    auto model = cutModel();
    if (divided)
        model->divide(Across, false, 0.0);
    QSignalSpy changed(model.get(), &AnalysisModel::itemChanged);
    // With updates off and signals blocked, neither setCutAll nor setCut emits anything. In the
    // cut row, the single itemChanged comes from the explicit updateGL afterwards, which an uncut
    // model skips.
    model->setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(model.get());
        model->setCutAll(false);
        model->elementLayer(2)->setCut(true);
    }
    model->setUpdatesEnabled(true);
    if (model->isDivided())
        model->updateGL();
    QCOMPARE(changed.count(), redraws);
    // setCutAll(false) leaves layer 1 uncut; only layer 2 is switched back on.
    QVERIFY(!model->elementLayer(1)->isCut());
}

void TestCuttingModel::dividedDrawing_data()
{
    QTest::addColumn<int>("mode"); // 1 offset, 2 one side
    QTest::addColumn<int>("side");
    QTest::addColumn<QVector<int>>("lit"); // pixel x, y from the bottom
    QTest::addColumn<QVector<int>>("dark");

    // The first side is north of y 32, so probes on the lines at y 45 and 40 and on point 6 near
    // (50, 45) are lit, and the matching spots south of the line are dark. The second-side row
    // swaps them.
    QTest::newRow("first side") << 2 << 1 << QVector<int>{20, 45, 40, 40, 50, 45}
                                << QVector<int>{20, 20, 40, 15, 50, 20};
    QTest::newRow("second side") << 2 << -1 << QVector<int>{20, 20, 40, 15, 50, 20}
                                 << QVector<int>{20, 45, 40, 40, 50, 45};
    // The x margin of 6 moves the north side 6 east and the south side 6 west. Line probes at x 20
    // and 40 move to 26 and 46 in the north and to 14 and 34 in the south, points at x 50 move to
    // 56 and 44, and the unmoved spots stay dark.
    QTest::newRow("offset: sides apart")
        << 1 << 1 << QVector<int>{26, 45, 46, 40, 56, 45, 14, 20, 34, 15, 44, 20}
        << QVector<int>{20, 45, 20, 20, 40, 40, 50, 45, 50, 20};
}

void TestCuttingModel::dividedDrawing()
{
    QFETCH(int, mode);
    QFETCH(int, side);
    QFETCH(QVector<int>, lit);
    QFETCH(QVector<int>, dark);

    auto model = cutModel();
    // Width 3 makes each line, at x 20.5 or 40.5, cover its probe column with room to spare.
    model->elementLayer(1)->setWidth(3.0f);
    model->divide(Across, false, 0.0);
    if (mode == 1)
        model->setCutMargins(6, 0, 0);
    else
        model->setDivideStep(side);

    // The model is drawn in pixel units on a 64 by 64 widget, so table coordinates are pixel
    // coordinates.
    GlTestWidget widget(64, 64);
    widget.render([&] {
        pixelProjection();
        model->draw(nullptr);
    });
    // A non-zero display list shows that draw built one while dividing.
    QVERIFY(model->displayList() != 0);
    // Table rows count from the bottom, while pixel() counts rows from the top, hence 63 - y.
    for (int i = 0; i + 1 < lit.size(); i += 2)
        QVERIFY2(colorNear(widget.pixel(lit[i], 63 - lit[i + 1]), Qt::white),
                 qPrintable(QString("lit %1 %2").arg(lit[i]).arg(lit[i + 1])));
    for (int i = 0; i + 1 < dark.size(); i += 2)
        QVERIFY2(colorNear(widget.pixel(dark[i], 63 - dark[i + 1]), Qt::black),
                 qPrintable(QString("dark %1 %2").arg(dark[i]).arg(dark[i + 1])));
    // Its display list goes with the model while the context is current.
    widget.withContext([&] { model.reset(); });
}

void TestCuttingModel::modelsBesideTheLineTakeTheirSide_data()
{
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<QPointF>("firstSide"); // the direction to the line's first side

    QTest::newRow("west to east") << QList<QPointF>{{-10, 30}, {70, 30}} << QPointF(0, 1);
    QTest::newRow("south-west to north-east") << QList<QPointF>{{-10, -10}, {70, 70}}
                                              << QPointF(M_SQRT1_2, -M_SQRT1_2);
    QTest::newRow("south to north") << QList<QPointF>{{30, -10}, {30, 70}} << QPointF(1, 0);
}

// A box the line crosses at (30, 30) and one wholly on each side of it,
// 30 away: every part of each lies on the side where it is.
void TestCuttingModel::modelsBesideTheLineTakeTheirSide()
{
    QFETCH(QList<QPointF>, line);
    QFETCH(QPointF, firstSide);
    // Three boxes are tested: one centred on (30, 30), where the line crosses, and one 30 away on
    // each side along firstSide. A box's half width is 10 and its half diagonal about 14.1, so the
    // moved boxes stay wholly clear of the line.
    const QPointF centre(30, 30);
    for (double away : {0.0, 30.0, -30.0}) {
        auto model = boxAt(centre + away * firstSide);
        quietly([&] { model->divide(line, false, 0.0); });
        const auto *group = static_cast<const ElementGroup2D *>(model->elementLayer(1)->group(2));
        // Only the box the line crosses gets section corners.
        QCOMPARE(group->sectionCornerCount() > 0, away == 0.0);
        for (const auto &side : triangleSides(*model)) {
            const QPointF d = side.first - centre;
            // The expected state is 1 when a centroid lies towards firstSide from (30, 30), judged
            // by the sign of the dot product. For west to east with the box at (30, 60), a
            // centroid at y 65 gives d.y 35, a product of 35 and state 1.
            const int expected = d.x() * firstSide.x() + d.y() * firstSide.y() > 0 ? 1 : -1;
            QVERIFY2(side.second == expected,
                     qPrintable(QString("box %1, triangle at %2 %3: %4")
                                    .arg(away).arg(side.first.x()).arg(side.first.y()).arg(side.second)));
        }
    }
}

void TestCuttingModel::modelsBesideABentLineTakeTheSideOfTheirRegion_data()
{
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<bool>("inCorner");

    // (200, 30) lies beyond the second leg's end at x 100 and below y 100, and (40, -60) lies
    // below the start with x > 0, so both are in the corner. (-60, 50) has x < 0 and (50, 160)
    // lies above y 100, so both are outside.
    QTest::newRow("beyond the end, in the corner") << QPointF(200, 30) << true;
    QTest::newRow("beyond the start, in the corner") << QPointF(40, -60) << true;
    QTest::newRow("beyond the start, outside") << QPointF(-60, 50) << false;
    QTest::newRow("beyond the end, outside") << QPointF(50, 160) << false;
}

// The line turns right at (0, 100): its corner is x > 0, y < 100, where the
// part x > 0 of a box its first leg crosses lies. A box it passes by takes the
// state that part, or the other one, has.
void TestCuttingModel::modelsBesideABentLineTakeTheSideOfTheirRegion()
{
    QFETCH(QPointF, centre);
    QFETCH(bool, inCorner);
    const QList<QPointF> line = {{0, 0}, {0, 100}, {100, 100}};

    // The box at (0, 50) is split by the first leg, x 0. The corner state is taken from its x > 0
    // half and the outer state from its x < 0 half, and the two must be non-zero and opposite.
    auto crossed = boxAt(QPointF(0, 50));
    quietly([&] { crossed->divide(line, false, 0.0); });
    int cornerState = 0, outerState = 0;
    for (const auto &side : triangleSides(*crossed)) {
        // Centroids within 1 of x 0 are too close to the cut to assign to a half, so they are
        // skipped.
        if (std::fabs(side.first.x()) < 1.0)
            continue;
        int &state = side.first.x() > 0 ? cornerState : outerState;
        QVERIFY(state == 0 || state == side.second);
        state = side.second;
    }
    QVERIFY(cornerState != 0 && outerState == -cornerState);

    auto passed = boxAt(centre);
    quietly([&] { passed->divide(line, false, 0.0); });
    const auto *group = static_cast<const ElementGroup2D *>(passed->elementLayer(1)->group(2));
    // These boxes are not crossed, so they have no section corners, and all 12 triangles must take
    // the state of their own region.
    QCOMPARE(group->sectionCornerCount(), 0u);
    const QList<QPair<QPointF, int>> sides = triangleSides(*passed);
    QCOMPARE(sides.size(), 12);
    for (const auto &side : sides)
        QCOMPARE(side.second, inCorner ? cornerState : outerState);
}

// A rotating cut turns (x, y, z) into (z, y, -x); a model still turned by an
// earlier cut is seen upright first.
void TestCuttingModel::sectionBoxHoldsTheModelsAsCut()
{
    auto first = boxAt(QPointF(0, 50));   // x -10..10, y 40..60, z 0..20
    auto second = boxAt(QPointF(100, 0)); // x 90..110, y -10..10
    const QList<AnalysisModel *> models = {first.get(), second.get()};
    // With no models, sectionBox gives the default BoundingBox.
    QCOMPARE(AnalysisModel::sectionBox({}, false), BoundingBox());
    // Unturned, the union of x -10..10, y 40..60 and x 90..110, y -10..10, all at z 0..20, is
    // (-10, -10, 0)-(110, 60, 20). Turned by (z, y, -x), x takes z's range 0..20, y stays -10..60,
    // and z becomes -x's range -110..10.
    QCOMPARE(AnalysisModel::sectionBox(models, false), BoundingBox(-10, -10, 0, 110, 60, 20));
    QCOMPARE(AnalysisModel::sectionBox(models, true), BoundingBox(0, -10, -110, 20, 60, 10));

    // A rotating cut on second must not change either result, because sectionBox sees each model
    // upright.
    second->divide({{5, -20}, {5, 20}}, true, 0.0);
    QVERIFY(second->isRotated());
    QCOMPARE(AnalysisModel::sectionBox(models, false), BoundingBox(-10, -10, 0, 110, 60, 20));
    QCOMPARE(AnalysisModel::sectionBox(models, true), BoundingBox(0, -10, -110, 20, 60, 10));

    // Given one box, both lines close round it.
    const BoundingBox box = AnalysisModel::sectionBox(models, false);
    // The same box passed to both cuts becomes both dividing lines' model box, and this
    // non-rotating cut leaves second upright again.
    for (AnalysisModel *model : models)
        quietly([&] { model->divide({{0, 0}, {0, 100}, {100, 100}}, false, 0.0, box); });
    QCOMPARE(first->dividingLine()->modelBox(), box);
    QCOMPARE(second->dividingLine()->modelBox(), box);
    QVERIFY(!second->isRotated());
}

KELVA_TEST(TestCuttingModel)
#include "tst_cuttingmodel.moc"
