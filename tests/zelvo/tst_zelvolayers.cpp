/*
 * Tests for the Zelvo layers built on a model that ZelvoInterface imports from an ini text and
 * comma-separated rows. In the rows tested here the first three fields are x, y and z and the
 * fourth is the name. The fifth holds a time, the ninth and tenth hold angle and dip, and the
 * values of the columns listed under [Attributes] follow. ZelvoModel makes layers by kind code
 * through the model; tests set them up with setters or readSettings on a field list, then check
 * accessors, node coordinates, prism meshes, rendered pixels or OpenGL feedback. The cases cover
 * time-series steps, surface, voxel and section deformation, and cylinder placement, time steps,
 * boxes and settings.
 */
#include "analysismodel.h"
#include "colorscale.h"
#include "dataselection.h"
#include "glfeedback.h"
#include "glhelper.h"
#include "glyphlist.h"
#include "graphnode.h"
#include "litlayerscene.h"
#include "testregistry.h"
#include "thresholdsearcher.h"
#include "zelvocylinderlayer.h"
#include "zelvodataset.h"
#include "zelvoglyph.h"
#include "zelvohexalayer.h"
#include "zelvointerface.h"
#include "zelvotimeserieslayer.h"

#include <QSet>
#include <QTest>
#include <QtGui/qopengl.h>

#include <cmath>
#include <memory>

namespace {

// Absolute tolerance per coordinate, used by near() and for the placement checks.
const double tolerance = 1e-6;

// A model read from an ini and a table, with its Zelvo data set.
struct ZelvoModel
{
    // The ini is read before the table. takeModel hands the built model to the unique_ptr, and the
    // static_cast relies on data set 0 being a ZelvoDataSet.
    ZelvoModel(const QByteArray &ini, const QByteArray &table)
    {
        ZelvoInterface importer;
        importer.readIni(ini);
        importer.readTable(QStringLiteral("/data/zelvo.csv"), table.constData(), table.size(),
                           QString());
        model.reset(importer.takeModel());
        dataSet = static_cast<ZelvoDataSet *>(model->dataSet(0));
    }

    template <typename Layer>
    Layer *add(int kind)
    {
        // qobject_cast gives null when the model makes no layer, or one of another class; tests
        // check the result with QVERIFY.
        return qobject_cast<Layer *>(
            model->createVisualizationLayer(dataSet, kind, QStringLiteral("layer"), {}, false));
    }

    // z of node k of the record's element.
    double nodeZ(int rowNumber, int k) const { return node(rowNumber, k)[2]; }
    // The record's element is found by its one-based row number. elementNodes holds
    // MaxElementNodes slots per element, so node k of element e is at e * MaxElementNodes + k;
    // nodeCoordinates holds x, y and z for each node, hence 3 * index.
    const double *node(int rowNumber, int k) const
    {
        const int element = model->elementIndex(rowNumber);
        const int index = model->elementNodes()[AnalysisModel::MaxElementNodes * size_t(element) + size_t(k)];
        return model->nodeCoordinates() + 3 * size_t(index);
    }

    std::unique_ptr<AnalysisModel> model;
    ZelvoDataSet *dataSet = nullptr;
};

QByteArray rows(const QList<QByteArray> &lines)
{
    // A newline follows every line, the last one included.
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + '\n';
    return bytes;
}

bool near(const Point3D &p, double x, double y, double z)
{
    // An absolute check on each axis.
    return std::abs(p.x - x) < tolerance && std::abs(p.y - y) < tolerance
        && std::abs(p.z - z) < tolerance;
}

QStringList emptyFields()
{
    // The settings tests index fields up to 26, so forty empty fields leave room.
    QStringList fields;
    for (int i = 0; i < 40; ++i)
        fields << QString();
    return fields;
}

} // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows for the case of
// the same name.
class TestZelvoLayers : public QObject
{
    Q_OBJECT

private slots:
    void layersOfTheBase();
    void timeSeriesSteps();
    void timeSeriesDeformsSurfaces();
    void timeSeriesVoxelFaces_data();
    void timeSeriesVoxelFaces();
    void timeSeriesMovesSectionPoints();
    void timeSeriesSetters();
    void timeSeriesSettings();
    void prismGeometry();
    void cylinderPlacement_data();
    void cylinderPlacement();
    void cylinderTimes();
    void cylinderSelectedBoundary();
    void cylinderSettingsRoundTrip();
    void cylinderObjectColourColumn();
    void cylinderPixels();
    void glyphsPlacedAsTheirTriangles_data();
    void glyphsPlacedAsTheirTriangles();
    void timeSeriesPixels();
};

void TestZelvoLayers::layersOfTheBase()
{
    // One surface record with one attribute. Kind codes 26 and 11 both give ZelvoVisLayer objects
    // in display category 4, while element layer 1 stays in category 0.
    ZelvoModel table("[Zelvo]\ntype=surface\n[Attributes]\nv\n", rows({"0,0,0,a,,,,,0,0,1"}));
    for (int kind : {26, 11}) {
        auto *layer = table.add<ZelvoVisLayer>(kind);
        QVERIFY(layer);
        QCOMPARE(layer->displayCategory(), 4);
        QVERIFY(layer->isVisualizationLayer());
    }
    QCOMPARE(table.model->elementLayer(1)->displayCategory(), 0);
    auto *series = table.add<ZelvoTimeSeriesLayer>(11);
    // The time-series layer's selected boundary agrees with the model's box in xmax and zmin.
    QCOMPARE(series->getSelectedBoundary().xmax, table.model->boundingBox().xmax);
    QCOMPARE(series->getSelectedBoundary().zmin, table.model->boundingBox().zmin);

    // With no [Attributes] and no value columns, the layer is still made, but it has no scale and
    // no steps.
    ZelvoModel bare("[Zelvo]\n", rows({"0,0,0,a,,,,,0,0"}));
    auto *empty = bare.add<ZelvoTimeSeriesLayer>(11);
    QVERIFY(empty);
    QVERIFY(!empty->colorScale());
    QVERIFY(!empty->hasTimeSeries());
    QCOMPARE(empty->timeStepCount(), 0);

    // Without a Zelvo data set the model makes no Zelvo layer.
    AnalysisModel other(QStringLiteral("/data/a.dxf"), 0, QString());
    // With a null data set, neither kind code yields a layer.
    QVERIFY(!other.createVisualizationLayer(nullptr, 26, QStringLiteral("x"), {}, false));
    QVERIFY(!other.createVisualizationLayer(nullptr, 11, QStringLiteral("x"), {}, false));
}

void TestZelvoLayers::timeSeriesSteps()
{
    // Three attribute columns give three time steps named after the [Attributes] lines, starting
    // at step 0.
    ZelvoModel table("[Zelvo]\ntype=surface\n[Attributes]\nfirst\nsecond\nthird\n",
                     rows({"0,0,0,a,,,,,0,0,1,2,3"}));
    auto *layer = table.add<ZelvoTimeSeriesLayer>(11);
    QVERIFY(layer->hasTimeSeries());
    QCOMPARE(layer->timeStepCount(), 3);
    QCOMPARE(layer->timeStepName(1), QStringLiteral("second"));
    QCOMPARE(layer->getTimeStep(), 0);
    layer->setTimeStep(2);
    QCOMPARE(layer->getTimeStep(), 2);
    // Step 2 makes the third column current, so currentValue(1) reads row number 1 there and gives
    // 3.
    QCOMPARE(table.dataSet->currentValue(1).toDouble(), 3.0);
    // The initial scale spans every column.
    QVERIFY(layer->colorScale());
    QVERIFY(layer->textureDirty());
}

void TestZelvoLayers::timeSeriesDeformsSurfaces()
{
    // Both records start at z 1. Record a has 5 and then null; record b has null and then 7.
    ZelvoModel table("[Zelvo]\ntype=surface\n[Attributes]\nfirst\nsecond\n",
                     rows({"0,0,1,a,,,,,0,0,5,null", "3,0,1,b,,,,,0,0,null,7"}));
    auto *layer = table.add<ZelvoTimeSeriesLayer>(11);
    // With scale 2 the four nodes of record a's element go to z 10 (5 × 2, not added to the old z
    // 1). Record b has no value in step 0 and keeps z 1.
    layer->setDeformScale(2);
    layer->deform();
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(table.nodeZ(1, k), 10.0);
        QCOMPARE(table.nodeZ(2, k), 1.0);
    }
    // A step change restores the nodes before it moves them.
    layer->setTimeStep(1);
    layer->deform();
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(table.nodeZ(1, k), 1.0);
        QCOMPARE(table.nodeZ(2, k), 14.0);
    }
    // With deformation off, deform() puts the nodes back.
    layer->setDeformEnabled(false);
    layer->deform();
    QCOMPARE(table.nodeZ(2, 0), 1.0);

    // With no type line in the ini, deform() leaves the record's node at z 1.
    ZelvoModel points("[Zelvo]\n[Attributes]\nv\n", rows({"0,0,1,a,,,,,0,0,5"}));
    points.add<ZelvoTimeSeriesLayer>(11)->deform();
    QCOMPARE(points.nodeZ(1, 0), 1.0);
}

void TestZelvoLayers::timeSeriesVoxelFaces_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<int>>("moved");
    // Each row lists which four of the voxel's eight nodes lie on the face that moves along the
    // axis in that direction.
    QTest::newRow("z down: bottom") << 2 << -1 << QList<int>{0, 1, 2, 3};
    QTest::newRow("z up: top") << 2 << 1 << QList<int>{4, 5, 6, 7};
    QTest::newRow("x up") << 0 << 1 << QList<int>{1, 2, 5, 6};
    QTest::newRow("x down") << 0 << -1 << QList<int>{0, 3, 4, 7};
    QTest::newRow("y up") << 1 << 1 << QList<int>{2, 3, 6, 7};
    QTest::newRow("y down") << 1 << -1 << QList<int>{0, 1, 4, 5};
}

void TestZelvoLayers::timeSeriesVoxelFaces()
{
    QFETCH(int, axis);
    QFETCH(int, direction);
    QFETCH(QList<int>, moved);
    // One voxel with value 4. At scale 0.5 the moved face lands at 4 × 0.5 = 2 along the axis for
    // either direction, and the other nodes keep ±0.5.
    ZelvoModel table("[Zelvo]\ntype=voxel\n[Attributes]\nv\n", rows({"0,0,0,a,,,,,0,0,4"}));
    auto *layer = table.add<ZelvoTimeSeriesLayer>(11);
    layer->setDeformAxis(axis);
    layer->setDeformDirection(direction);
    layer->setDeformScale(0.5);
    layer->deform();
    for (int k = 0; k < 8; ++k) {
        const double value = table.node(1, k)[axis];
        if (moved.contains(k))
            QCOMPARE(value, 2.0);
        else
            QCOMPARE(std::abs(value), 0.5);
    }
}

// A cut voxel moves the section points that lie on its moved face, and only those; a
// column without its value, or deformation turned off, puts them back.
void TestZelvoLayers::timeSeriesMovesSectionPoints()
{
    // A voxel 2 wide on each axis with v = 3, w empty and u = 4.
    ZelvoModel table("[Zelvo]\ntype=voxel\ndx=2\ndy=2\ndz=2\n[Attributes]\nv\nw\nu\n",
                     rows({"0,0,0,a,,,,,0,0,3,,4"}));
    table.model->finalizeModel();
    // The cut follows the plan line x = 0.5 from y -10 to 10 and creates section points on element
    // layer 1.
    table.model->divide({QPointF(0.5, -10), QPointF(0.5, 10)}, false, 0.0);
    QVERIFY(table.model->isDivided());
    const ElementLayer *cut = table.model->elementLayer(1);
    // Distinct heights only, so later comparisons ignore order and repeats.
    const auto sectionHeights = [cut] {
        QSet<double> heights;
        for (int i = 0; i < cut->surfacePointCount(); ++i)
            heights << cut->surfacePoint(i)->position().z;
        return heights;
    };
    // Heights before any deformation; later steps must return to them.
    const QSet<double> uncut = sectionHeights();
    auto *layer = table.add<ZelvoTimeSeriesLayer>(11);
    layer->deform();
    int onTop = 0;
    for (int i = 0; i < cut->surfacePointCount(); ++i) {
        GraphNode *point = cut->surfacePoint(i);
        const double z = point->position().z;
        // Points whose text holds 20 must rise to z 3, the value of v; every other point stays
        // within the voxel's z range of -1 to 1.
        if (cut->surfacePointText(point).contains(20)) {
            ++onTop;
            QCOMPARE(z, 3.0);
        } else {
            QVERIFY(z >= -1.0 && z <= 1.0);
        }
    }
    // Both groups must be non-empty, so the cut really has points on and off the moved face.
    QVERIFY(onTop > 0);
    QVERIFY(cut->surfacePointCount() > onTop);

    // Step 1 is column w, which has no value, so every height returns to the uncut set.
    layer->setTimeStep(1);
    layer->deform();
    QCOMPARE(sectionHeights(), uncut);
    // Step 2 reads u = 4: the top height 1 is replaced by 4 and the other heights stay.
    layer->setTimeStep(2);
    layer->deform();
    QSet<double> raised = uncut;
    raised.remove(1.0);
    QCOMPARE(sectionHeights(), raised << 4.0);
    // Turning deformation off restores the heights at once, without a deform() call.
    layer->setDeformEnabled(false);
    QCOMPARE(sectionHeights(), uncut);
}

void TestZelvoLayers::timeSeriesSetters()
{
    ZelvoModel table("[Zelvo]\n[Attributes]\nv\n", rows({"0,0,0,a,,,,,0,0,1"}));
    auto *layer = table.add<ZelvoTimeSeriesLayer>(11);
    // Axis 5, direction 0 and scale -3 are not kept: they read back as 2, 1 and 1.0.
    layer->setDeformAxis(5);
    layer->setDeformDirection(0);
    layer->setDeformScale(-3);
    QCOMPARE(layer->deformAxis(), 2);
    QCOMPARE(layer->deformDirection(), 1);
    QCOMPARE(layer->deformScale(), 1.0);
    layer->setDeformAxis(0);
    layer->setDeformDirection(-1);
    QCOMPARE(layer->deformAxis(), 0);
    QCOMPARE(layer->deformDirection(), -1);
}

void TestZelvoLayers::timeSeriesSettings()
{
    ZelvoModel table("[Zelvo]\ntype=surface\n[Attributes]\nv\n", rows({"0,0,0,a,,,,,0,0,1", "1,0,0,b,,,,,0,0,9"}));
    auto *layer = table.add<ZelvoTimeSeriesLayer>(11);
    layer->setColor(QColor(255, 0, 0, 128));
    layer->setDeformAxis(1);
    layer->setDeformDirection(-1);
    layer->setDeformScale(0.125);
    // writeSettings fills the list in place. Field 6 reads layer_CS. Axis 1 is written as "2", and
    // reading "2" back gives axis 1.
    QStringList fields = emptyFields();
    layer->writeSettings(fields);
    QCOMPARE(fields.at(6), QStringLiteral("layer_CS"));
    QCOMPARE(fields.mid(17, 3), QStringList({"2", "-1", "0.125"}));

    auto *copy = table.add<ZelvoTimeSeriesLayer>(11);
    copy->readSettings(fields);
    QVERIFY(copy->variableColor());
    QCOMPARE(copy->fixedColor().alpha(), 128);
    QCOMPARE(copy->deformAxis(), 1);
    QCOMPARE(copy->deformDirection(), -1);
    QCOMPARE(copy->deformScale(), 0.125);

    // Deformation off: the direction and scale fields are not read.
    QStringList off = emptyFields();
    // A 0 in field 17 turns deformation off, so fields 18 and 19 are skipped and direction and
    // scale keep 1 and 1.0.
    off[17] = QStringLiteral("0");
    off[18] = QStringLiteral("-1");
    off[19] = QStringLiteral("7");
    auto *plain = table.add<ZelvoTimeSeriesLayer>(11);
    plain->readSettings(off);
    QVERIFY(!plain->deformEnabled());
    QVERIFY(!plain->variableColor());
    QCOMPARE(plain->deformDirection(), 1);
    QCOMPARE(plain->deformScale(), 1.0);
}

void TestZelvoLayers::prismGeometry()
{
    const int n = 6;
    const ZelvoGlyph glyph = ZelvoGlyph::prism(Point3D(1, 2, 5), Point3D(1, 2, 3), 2.0, n, 0.0);
    // With n = 6 there are 2n + 2 = 14 side vertices, the first pair repeated at the end. Each cap
    // has a centre and n + 1 ring vertices, 8 in all, so 14 + 8 + 8 = 30 = 4n + 6. The sides take
    // 2n triangles and each cap n, giving 24.
    QCOMPARE(glyph.vertexCount(), 4 * n + 6);
    QCOMPARE(glyph.triangleCount(), 4 * n);
    const auto vertex = [&glyph](int i) {
        return Point3D(glyph.vertices[3 * i], glyph.vertices[3 * i + 1], glyph.vertices[3 * i + 2]);
    };
    const auto normal = [&glyph](int i) {
        return Point3D(glyph.normals[3 * i], glyph.normals[3 * i + 1], glyph.normals[3 * i + 2]);
    };
    // Sides: pairs of first and second end at angle k * 60, the last pair repeating the first.
    QVERIFY(near(vertex(0), 3, 2, 5));
    QVERIFY(near(vertex(1), 3, 2, 3));
    // Pair k = 1 sits at 60°: vertex 3 is the second end's ring point, and normal 2 is the unit
    // vector pointing sideways at that angle.
    QVERIFY(near(vertex(3), 1 + 2 * std::cos(M_PI / 3), 2 + 2 * std::sin(M_PI / 3), 3));
    // Vertex 2n = 12 starts the closing pair and repeats vertex 0.
    QVERIFY(near(vertex(2 * n), 3, 2, 5));
    QVERIFY(near(normal(2), std::cos(M_PI / 3), std::sin(M_PI / 3), 0));
    // Caps: centre then ring, both facing from the second end to the first.
    const int c1 = 2 * n + 2;
    const int c2 = c1 + n + 2;
    // The cap centres are c1 = 14 at the first end and c2 = 22 at the second; c2 + 1 is the second
    // cap's ring point at angle 0.
    QVERIFY(near(vertex(c1), 1, 2, 5));
    QVERIFY(near(vertex(c2), 1, 2, 3));
    QVERIFY(near(vertex(c2 + 1), 3, 2, 3));
    // Both caps face +z, from the second end at z 3 toward the first at z 5, including the cap at
    // the lower end.
    QVERIFY(near(normal(c2), 0, 0, 1));
    QVERIFY(near(normal(c1 + 3), 0, 0, 1));
    const std::vector<int> firstSide{0, 1, 3, 0, 3, 2};
    // The first side quad splits into triangles (0, 1, 3) and (0, 3, 2). Cap triangles follow the
    // 6n side indices and fan out from each centre.
    QCOMPARE(std::vector<int>(glyph.indices.begin(), glyph.indices.begin() + 6), firstSide);
    const std::vector<int> firstCap{c1, c1 + 1, c1 + 2};
    QCOMPARE(std::vector<int>(glyph.indices.begin() + 6 * n, glyph.indices.begin() + 6 * n + 3),
             firstCap);
    const std::vector<int> lastCap{c2, c2 + n, c2 + n + 1};
    QCOMPARE(std::vector<int>(glyph.indices.end() - 3, glyph.indices.end()), lastCap);
}

void TestZelvoLayers::cylinderPlacement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("dip");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QList<double>>("ends");
    // Record at (10, 20, 5), base position 1: h = 4.
    QTest::newRow("centred by default") << 1 << 1.0 << 0.0 << 0.0
                                        << QList<double>{10, 20, 4.5, 10, 20, 3.5};
    // Without tilt, mode 1 centres the glyph on z 4 (4.5 to 3.5 for length 1), mode 0 hangs it
    // down from z 4 and mode 2 stands it up on z 4; a negative length in mode 0 or 2 gives the
    // other mode's placement.
    QTest::newRow("mode 0 hangs down") << 0 << 2.0 << 0.0 << 0.0 << QList<double>{10, 20, 4, 10, 20, 2};
    QTest::newRow("mode 0 negative stands up") << 0 << -2.0 << 0.0 << 0.0
                                               << QList<double>{10, 20, 6, 10, 20, 4};
    QTest::newRow("mode 2 stands up") << 2 << 2.0 << 0.0 << 0.0 << QList<double>{10, 20, 6, 10, 20, 4};
    QTest::newRow("mode 2 negative hangs") << 2 << -2.0 << 0.0 << 0.0
                                           << QList<double>{10, 20, 4, 10, 20, 2};
    // Tilted glyphs turn about the record point (10, 20, 5): the upper end stays there.
    QTest::newRow("dip 90 lies along y") << 1 << 2.0 << 90.0 << 0.0
                                         << QList<double>{10, 20, 5, 10, 22, 5};
    // Dip 90 lays the glyph flat with its first end at the record point: at angle 0 it points
    // along +y, at angle 90 along +x.
    QTest::newRow("dip 90 angle 90 along x") << 1 << 2.0 << 90.0 << 90.0
                                             << QList<double>{10, 20, 5, 12, 20, 5};
    // At dip 120 the far end is at (10, 20 + √3, 6), above the record point, so it becomes the
    // first end and the record point the second.
    QTest::newRow("dip 120 exchanges the ends") << 1 << 2.0 << 120.0 << 0.0
                                                << QList<double>{10, 20 + std::sqrt(3.0), 6,
                                                                 10, 20, 5};
}

void TestZelvoLayers::cylinderPlacement()
{
    QFETCH(int, mode);
    QFETCH(double, length);
    QFETCH(double, dip);
    QFETCH(double, angle);
    QFETCH(QList<double>, ends);
    const QByteArray ini = "[Zelvo]\ncellcentor=" + QByteArray::number(mode) + "\n";
    // The ini sets the mode; the row places the record at (10, 20, 5), with angle and then dip in
    // the ninth and tenth fields.
    ZelvoModel table(ini, "10,20,5,a,,,,," + QByteArray::number(angle) + ','
                              + QByteArray::number(dip) + '\n');
    auto *layer = table.add<ZelvoCylinderLayer>(26);
    // A fresh cylinder layer is blue, with radius 1 and 20 divisions.
    QCOMPARE(layer->fixedColor(), QColor(Qt::blue));
    QCOMPARE(layer->radius(), 1.0);
    QCOMPARE(layer->divisionCount(), 20);
    layer->setBasePosition(1);
    layer->setLength(length);
    ZelvoCylinderLayer::Placement glyph;
    QVERIFY(layer->placement(0, &glyph));
    QVERIFY2(near(glyph.first, ends[0], ends[1], ends[2]),
             qPrintable(QStringLiteral("%1 %2 %3").arg(glyph.first.x).arg(glyph.first.y).arg(glyph.first.z)));
    QVERIFY(near(glyph.second, ends[3], ends[4], ends[5]));
    // The first end is never below the second, within the tolerance.
    QVERIFY(glyph.first.z >= glyph.second.z - tolerance);
    QCOMPARE(glyph.size, 1.0);
    // The caps face from the second end to the first: never down.
    const ZelvoGlyph mesh = ZelvoGlyph::prism(glyph.first, glyph.second, 1.0, 20, 0.0);
    // With 20 sides the first cap's centre is vertex 2 · 20 + 2 = 42, so index 3 · 42 + 2 is the z
    // of its normal, which must not point down.
    QVERIFY(mesh.normals[3 * (2 * 20 + 2) + 2] >= -tolerance);
}

void TestZelvoLayers::cylinderTimes()
{
    ZelvoModel table("[Zelvo]\n", rows({"0,0,0,late,20240101 11:00:00,,,,0,0",
                                        "0,0,0,a,20240101 10:00:00,,,,0,0",
                                        "0,0,0,none,,,,,0,0",
                                        "0,0,0,b,20240101 10:00:00,,,,0,0"}));
    auto *layer = table.add<ZelvoCylinderLayer>(26);
    QVERIFY(!layer->hasTimeSeries());
    layer->setTimeField(ZelvoCylinderLayer::DataTimeColumn);
    QVERIFY(layer->hasTimeSeries());
    // The four rows give three steps, named in time order: 10:00 first and 11:00 last, although
    // the 11:00 row comes first.
    QCOMPARE(layer->timeStepCount(), 3);
    QCOMPARE(layer->timeStepName(0), QStringLiteral("2024/01/01 10:00:00"));
    QCOMPARE(layer->timeStepName(2), QStringLiteral("2024/01/01 11:00:00"));
    layer->setTimeStep(7);
    // Step 7 is clamped to the last step, 2.
    QCOMPARE(layer->getTimeStep(), 2);
    layer->setTimeField(3);
    // This table has no attribute columns, so column 3 gives no time series and the step goes back
    // to 0.
    QVERIFY(!layer->hasTimeSeries());
    QCOMPARE(layer->getTimeStep(), 0);
}

void TestZelvoLayers::cylinderSelectedBoundary()
{
    ZelvoModel table("[Zelvo]\n", rows({"0,0,10,a,,,,,0,0", "100,0,10,b,,,,,0,0"}));
    table.dataSet->finishSummaries();
    auto *layer = table.add<ZelvoCylinderLayer>(26);
    // With nothing selected, the box is invalid.
    QVERIFY(!layer->getSelectedBoundary().isValid());
    table.dataSet->select(0, {1}, false, false);
    layer->setRadius(2);
    // Record 1 is at (100, 0, 10) with radius 2: x spans 100 ± 2, and z spans 9.5 to 10.5, a
    // length of 1 around the record.
    const BoundingBox box = layer->getSelectedBoundary();
    // The drawn ends, centred on the record, and the radius sideways.
    QCOMPARE(box.xmin, 98.0);
    QCOMPARE(box.xmax, 102.0);
    QCOMPARE(box.zmin, 9.5);
    QCOMPARE(box.zmax, 10.5);
    // The data view's jump takes the glyphs' box over the records' nodes.
    QCOMPARE(table.dataSet->boundingBox(0, {1}).xmin, 98.0);
}

void TestZelvoLayers::cylinderSettingsRoundTrip()
{
    ZelvoModel table("[Zelvo]\n[Attributes]\nd,1\nn,2\nt,3\n",
                     rows({"0,0,0,a,20240101 10:00:00,,,,0,0,1.5,2,x", "0,0,0,b,,,,,0,0,3,4,y"}));
    auto *layer = table.add<ZelvoCylinderLayer>(26);
    layer->setTimeField(ZelvoCylinderLayer::DataTimeColumn);
    layer->setShowHistory(true);
    layer->setColorField(1);
    std::unique_ptr<ColorScale> scale(ColorScale::createForFieldType(0));
    scale->autoScale(table.dataSet->summary(0, 1), 10);
    layer->setColorScale(scale.get());
    layer->setColor(QColor(0, 255, 0));
    layer->setRadiusField(0);
    layer->setRadiusScale(0.5);
    layer->setRadius(3);
    layer->setPositionField(1);
    layer->setPositionScale(2);
    layer->setBasePosition(-1);
    layer->setLengthField(0);
    layer->setLengthScale(4);
    layer->setLength(6);
    layer->setDivisionCount(3);
    // Division counts are clamped to the range 4 to 40: 3 becomes 4 and 100 becomes 40.
    QCOMPARE(layer->divisionCount(), 4);
    layer->setDivisionCount(100);
    QCOMPARE(layer->divisionCount(), 40);
    layer->setDivisionCount(12);
    QStringList fields = emptyFields();
    layer->writeSettings(fields);
    QCOMPARE(fields.at(4), QStringLiteral("-5"));
    // Colour column 1 is written one-based as "2"; field 26 holds the 12 divisions.
    QCOMPARE(fields.at(5), QStringLiteral("2"));
    QCOMPARE(fields.at(26), QStringLiteral("12"));

    auto *copy = table.add<ZelvoCylinderLayer>(26);
    copy->readSettings(fields);
    QStringList again = emptyFields();
    copy->writeSettings(again);
    // Writing the read-back copy reproduces fields 4 to 27 exactly.
    QCOMPARE(again.mid(4, 24), fields.mid(4, 24));
    QCOMPARE(copy->timeStepCount(), 1);
    QVERIFY(copy->colorScale());

    // Columns outside the table are none; divisions are clamped.
    QStringList odd = emptyFields();
    odd[5] = QStringLiteral("9");
    odd[18] = QStringLiteral("-3");
    odd[21] = QStringLiteral("4");
    odd[24] = QStringLiteral("100");
    odd[26] = QStringLiteral("3");
    auto *checked = table.add<ZelvoCylinderLayer>(26);
    // Field 5 = 9 points past the three columns; fields 18, 21 and 24 hold -3, 4 and 100. All four
    // columns read back as none, and 3 divisions is raised to 4.
    checked->readSettings(odd);
    QCOMPARE(checked->colorField(), -1);
    QCOMPARE(checked->radiusField(), -1);
    QCOMPARE(checked->positionField(), -1);
    QCOMPARE(checked->lengthField(), -1);
    QCOMPARE(checked->divisionCount(), 4);
    // A text column has no scale kind: the fixed colour stays.
    QStringList text = emptyFields();
    // One-based 3 names column t.
    text[5] = QStringLiteral("3");
    auto *fixed = table.add<ZelvoCylinderLayer>(26);
    fixed->readSettings(text);
    QVERIFY(!fixed->colorScale());
}

void TestZelvoLayers::cylinderObjectColourColumn()
{
    ZelvoModel table("[Zelvo]\n[Attributes]\ncolour,5\n", rows({"0,0,0,a,,,,,0,0,red"}));
    auto *layer = table.add<ZelvoCylinderLayer>(26);
    QStringList fields = emptyFields();
    fields[5] = QStringLiteral("1");
    // The only column is declared as colour,5; field 5 = 1 makes it the object colour column,
    // leaving colorField at -1 and no scale.
    layer->readSettings(fields);
    QCOMPARE(layer->objectColorField(), 0);
    QCOMPARE(layer->colorField(), -1);
    QVERIFY(!layer->colorScale());
}

namespace {

bool isRed(const QColor &c)
{
    // A loose test for lit red: strong red with weak green and blue.
    return c.red() > 120 && c.green() < 60 && c.blue() < 60;
}

} // namespace

void TestZelvoLayers::cylinderPixels()
{
    ZelvoModel table("[Zelvo]\n[Attributes]\nv\n",
                     rows({"10,10,0,a,,,,,0,0,1", "30,40,0,b,,,,,0,0,2", "50,20,0,c,,,,,0,0,3"}));
    table.dataSet->finishSummaries();
    auto *layer = table.add<ZelvoCylinderLayer>(26);
    layer->setColor(Qt::red);
    layer->setRadius(3);
    GlTestWidget widget;
    renderLitLayer(widget, layer);
    for (const QPoint &centre : {QPoint(10, 10), QPoint(30, 40), QPoint(50, 20)})
        QVERIFY(isRed(widget.pixel(centre.x(), 63 - centre.y())));
    // A point between the records matches the background at corner (1, 1), which is not red.
    QVERIFY(widget.pixel(20, 63 - 30) == widget.pixel(1, 1));
    QVERIFY(!isRed(widget.pixel(1, 1)));

    // Highlighted: the found record alone, none before a search.
    table.dataSet->setHighlight(true);
    // With highlighting on and no search yet, no record is drawn red.
    renderLitLayer(widget, layer);
    QVERIFY(!isRed(widget.pixel(50, 63 - 20)));
    // A threshold of 2.5 on column 0 finds only record c (value 3), which then shows red, while b
    // (value 2) does not.
    table.dataSet->addSearcher(std::make_unique<ThresholdSearcher>(table.dataSet, 0, 2.5));
    table.dataSet->search();
    renderLitLayer(widget, layer);
    QVERIFY(isRed(widget.pixel(50, 63 - 20)));
    QVERIFY(!isRed(widget.pixel(30, 63 - 40)));
}

void TestZelvoLayers::glyphsPlacedAsTheirTriangles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("length");
    QTest::addColumn<QByteArray>("angles");
    // Sizes far from 1 stretch the unit glyph unevenly: its lighting shows whether the
    // normals were renormalised.
    QTest::newRow("upright cylinder") << 26 << 3.0 << 6.0 << QByteArray("0,0");
    QTest::newRow("tilted slim cylinder") << 26 << 0.5 << 9.0 << QByteArray("40,30");
    QTest::newRow("overturned cylinder") << 26 << 2.0 << 4.0 << QByteArray("10,120");
    QTest::newRow("tilted hexahedron") << 27 << 4.0 << 3.0 << QByteArray("-25,60");
}

// The model's list places one unit glyph per record; what reaches the pipeline must be
// the triangles of the glyph drawn where it stands, lit the same.
void TestZelvoLayers::glyphsPlacedAsTheirTriangles()
{
    QFETCH(int, kind);
    QFETCH(double, size);
    QFETCH(double, length);
    QFETCH(QByteArray, angles);
    // Two records with the same angles at different places, the second raised to z 5.
    ZelvoModel table("[Zelvo]\n", rows({"20,20,0,a,,,,," + angles, "44,40,5,b,,,,," + angles}));
    auto *layer = table.add<ZelvoCylinderLayer>(kind);
    // Every other element layer is hidden so that the model's draw sends only this layer's
    // triangles.
    for (int number : table.model->elementLayers()) {
        if (table.model->elementLayer(number) != layer)
            table.model->elementLayer(number)->setVisible(false);
    }
    layer->setSize(size);
    layer->setLength(length);
    layer->setDivisionCount(7);
    const QColor colour(200, 80, 40);
    layer->setColor(colour);
    // For the hexa kind the prism has 4 sides with circumradius size · √0.5 and a start angle of
    // -45°, which gives an axis-aligned square of side size; the other kinds use 7 sides of radius
    // size.
    const bool square = kind == ZelvoHexaLayer::KindCode;
    const int sides = square ? 4 : 7;

    GlTestWidget widget;
    // Everything runs inside the widget's GL context, lit by one light whose w of 0 makes it
    // directional.
    widget.withContext([&] {
        pixelProjection();
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat light[4] = {0.3f, -0.5f, 1.0f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        std::vector<std::unique_ptr<GlyphList>> drawn;
        // The expected picture draws each record's own prism, built from its placement, through a
        // GlyphList and a Batch with an identity matrix and the same colour.
        for (int record = 0; record < 2; ++record) {
            ZelvoCylinderLayer::Placement place;
            QVERIFY(layer->placement(record, &place));
            const ZelvoGlyph glyph = ZelvoGlyph::prism(
                place.first, place.second, square ? size * std::sqrt(0.5) : size, sides,
                square ? -45.0 : 0.0);
            drawn.push_back(std::make_unique<GlyphList>([glyph] { glyph.sendTriangles(); }));
        }
        const Feedback expected = feedbackOf([&] {
            for (const auto &list : drawn)
                ZelvoGlyph::Batch(*list).draw(QMatrix4x4(), colour);
        });
        const Feedback placed = feedbackOf([&] { table.model->draw(nullptr); });
        // Both paths must send 2 records × 4n triangles: 2 × 28 = 56 for 7 sides, or 2 × 16 = 32
        // for the square.
        QCOMPARE(expected.polygons(), 2 * 4 * sides);
        QCOMPARE(placed.polygons(), expected.polygons());
        // Triangles are compared in order, corner by corner: positions within 1e-3 and lit colours
        // within 2e-3.
        for (int i = 0; i < placed.primitives.size(); ++i) {
            const FeedbackPrimitive &a = placed.primitives.at(i);
            const FeedbackPrimitive &b = expected.primitives.at(i);
            QCOMPARE(a.positions.size(), b.positions.size());
            for (int v = 0; v < a.positions.size(); ++v) {
                QVERIFY2((a.positions.at(v) - b.positions.at(v)).length() < 1e-3f,
                         qPrintable(QStringLiteral("triangle %1 corner %2").arg(i).arg(v)));
                QVERIFY2((a.colors.at(v) - b.colors.at(v)).length() < 2e-3f,
                         qPrintable(QStringLiteral("lit colour of triangle %1").arg(i)));
            }
        }
        // The rebuild check runs only for the seven-sided rows.
        if (square)
            return;
        // A new division count takes a new unit glyph when the model's list is rebuilt.
        layer->setDivisionCount(5);
        layer->update();
        // After update(), 5 divisions give 2 × 4 × 5 = 40 triangles.
        QCOMPARE(feedbackOf([&] { table.model->draw(nullptr); }).polygons(), 2 * 4 * 5);
    });
}

void TestZelvoLayers::timeSeriesPixels()
{
    // Records at (15, 15) and (45, 45) with values 0 and 10, in a surface model with dx and dy of
    // 20.
    ZelvoModel table("[Zelvo]\ntype=surface\ndx=20\ndy=20\n[Attributes]\nv\n",
                     rows({"15,15,0,a,,,,,0,0,0", "45,45,0,b,,,,,0,0,10"}));
    table.model->finalizeModel();
    auto *layer = table.add<ZelvoTimeSeriesLayer>(11);
    // Deformation is off, so the nodes keep the positions that were read.
    layer->setDeformEnabled(false);
    QVERIFY(layer->colorScale());
    GlTestWidget widget;
    widget.render([layer] {
        pixelProjection();
        layer->draw(nullptr);
    });
    const QColor low = layer->colorScale()->color(QVariant(0.0));
    const QColor high = layer->colorScale()->color(QVariant(10.0));
    // The colours for 0 and 10 must differ by more than 40, so that each pixel lying within 12 of
    // its own colour shows which value was drawn there.
    QVERIFY(!colorNear(low, high, 40));
    QVERIFY(colorNear(widget.pixel(15, 63 - 15), low, 12));
    QVERIFY(colorNear(widget.pixel(45, 63 - 45), high, 12));
}

KELVA_TEST(TestZelvoLayers)
#include "tst_zelvolayers.moc"
