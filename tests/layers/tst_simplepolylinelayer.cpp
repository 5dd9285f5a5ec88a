/*
 * Tests SimplePolylineLayer, which draws record values as a graph set off sideways from a
 * polyline, with an optional axis, scale lines and labels. Most tests build an EastLine fixture: a
 * SimpleScene with one three-node line and its depth records, plus a LabelledPolylineLayer that
 * keeps each drawLabel call. Its drawn() helper renders once in a GlTestWidget and returns the GL
 * feedback primitives. Settings go through a 40-entry string list from line(), indexed by field
 * number, and writeSettings followed by readSettings must give the list back unchanged. DXF export
 * is compared with a stored file and is also read back through DxfInterface.
 */
#include "dxfinterface.h"
#include "dxfpairstream.h"
#include "filebytes.h"
#include "glfeedback.h"
#include "glhelper.h"
#include "simplepolylinelayer.h"
#include "simplescene.h"
#include "testregistry.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

using FieldMap = QMap<int, QString>;

// Builds a 40-entry settings list in which each index takes its value from fields, or an empty
// string when absent. Entry 0 is then forced to "2", even if fields held something else there.
QStringList line(const FieldMap &fields)
{
    QStringList list;
    for (int i = 0; i < 40; ++i)
        list << fields.value(i);
    list[0] = QStringLiteral("2");
    return list;
}

// One captured drawLabel call: text and size as passed, colour read from the GL current colour,
// and position narrowed to float.
struct Label
{
    QByteArray text;
    int size;
    QColor color;
    QVector3D at;
};

// Records the labels it draws with the colour in force.
class LabelledPolylineLayer : public SimplePolylineLayer
{
public:
    using SimplePolylineLayer::SimplePolylineLayer;
    // Grows with every draw and is never cleared by the layer, so tests that render twice clear it
    // by hand.
    QList<Label> labels;

protected:
    void drawLabel(GLWidget *, double x, double y, double z, const QByteArray &text,
                   int size) override
    {
        // The colour is queried while the label is drawn, so it is the colour the layer set just
        // before this label. Alpha is dropped.
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        labels.append({text, size, QColor::fromRgbF(c[0], c[1], c[2]),
                       QVector3D(float(x), float(y), float(z))});
    }
};

// Depth records along a line running east on z = 0 from (10, 30) to (50, 30), in two
// segments; values V and the text T.
struct EastLine
{
    // The default records put values 1, 2 and 4 at depths 0, 10 and 40, which gives the automatic
    // scale 1..5 in 4 divisions used by several tests. kind is passed straight to SimpleScene.
    explicit EastLine(const QStringList &records = {"0,1,a", "10,2,b", "40,4,c"},
                      int kind = 4)
        : scene(kind, QStringLiteral("V,T"), QStringLiteral("Double,String"))
    {
        // Nodes at x 10, 30 and 50 form two 20-long segments, so depth d lies at (10 + d, 30, 0)
        // for 0 <= d <= 40.
        scene.addObject(QStringLiteral("L"), {{10, 30, 0}, {30, 30, 0}, {50, 30, 0}}, true);
        scene.addRecords(QStringLiteral("L"), records);
        scene.finish();
        // The layer keeps pointers into scene; scene is declared before layer, so it is destroyed
        // after it.
        layer = std::make_unique<LabelledPolylineLayer>(&scene.model, scene.data, 99);
        layer->setName(QStringLiteral("graph"));
        // Plane 1 and value field 0 (V) are the baseline the tests change; at angle 0 they push an
        // eastward line south.
        layer->setPlane(1);
        layer->setValueField(0);
    }

    // Renders once with a pixel projection and returns only the feedback captured while the layer
    // draws, with no GLWidget passed. Labels still pile up in layer->labels.
    Feedback drawn()
    {
        GlTestWidget widget;
        Feedback feedback;
        widget.render([&] {
            pixelProjection();
            feedback = feedbackOf([&] { layer->draw(nullptr); });
        });
        return feedback;
    }

    SimpleScene scene;
    std::unique_ptr<LabelledPolylineLayer> layer;
};

// A distance tolerance of 1e-4 absorbs float rounding in offsets and label positions.
bool near(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-4f;
}

} // namespace

class TestSimplePolylineLayer : public QObject
{
    Q_OBJECT

private slots:
    void autoScale_data();
    void autoScale();
    void manualScaleSwitchesAutoOff();
    void offsetDirection_data();
    void offsetDirection();
    void readSettings_data();
    void readSettings();
    void writeReadWrite();
    void drawsGraphAxesScaleLinesAndLabels();
    void labels_data();
    void labels();
    void recordsOffTheLineAndSelection();
    void nothingWithoutField();
    void dxfText();
    void dxfReadBackAndOffset();
};

void TestSimplePolylineLayer::autoScale_data()
{
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("divisions");
    // Each row gives the two record values and the expected automatic range. 3.2..47 widens to
    // 0..50 in 5 steps of 10, and -7.2..3.7 to -10..5 in 3 steps of 5. Equal values 4 and 4 still
    // get the nonzero range 3..5 in 2 steps.
    QTest::newRow("3.2, 47") << "3.2" << "47" << 0.0 << 50.0 << 5;
    QTest::newRow("-7.2, 3.7") << "-7.2" << "3.7" << -10.0 << 5.0 << 3;
    QTest::newRow("0.12, 0.57") << "0.12" << "0.57" << 0.1 << 0.6 << 5;
    QTest::newRow("-7.2, -3.7") << "-7.2" << "-3.7" << -8.0 << -3.0 << 5;
    QTest::newRow("all 4") << "4" << "4" << 3.0 << 5.0 << 2;
}

void TestSimplePolylineLayer::autoScale()
{
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, divisions);
    // Two records at depths 0 and 5; only their values matter here.
    EastLine f({"0," + low + ",a", "5," + high + ",b"});
    QVERIFY(f.layer->autoScale());
    // Checked with a tolerance because bounds such as 0.1 and 0.6 come out of floating-point
    // arithmetic.
    QVERIFY(qAbs(f.layer->scaleMin() - minimum) < 1e-9);
    QVERIFY(qAbs(f.layer->scaleMax() - maximum) < 1e-9);
    QCOMPARE(f.layer->scaleDivisions(), divisions);
}

void TestSimplePolylineLayer::manualScaleSwitchesAutoOff()
{
    EastLine f;
    // Setting the minimum to its current value must not count as a manual change, so automatic
    // scaling stays on.
    f.layer->setScaleMin(f.layer->scaleMin());
    QVERIFY(f.layer->autoScale());
    // A real change of divisions switches automatic scaling off and keeps the new value 7.
    f.layer->setScaleDivisions(7);
    QVERIFY(!f.layer->autoScale());
    QCOMPARE(f.layer->scaleDivisions(), 7);
    // Switching automatic back on recomputes the range, giving 4 divisions again for values 1..5.
    f.layer->setAutoScale(true);
    QCOMPARE(f.layer->scaleDivisions(), 4);
}

void TestSimplePolylineLayer::offsetDirection_data()
{
    QTest::addColumn<int>("plane");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QVector3D>("along");
    QTest::addColumn<QVector3D>("offset");
    // On plane 1 an eastward segment is pushed south at angle 0, down at 90 and north at 180, so
    // the angle turns the offset about the segment. A vertical segment gets the zero vector. The
    // direction passed in need not be unit length, as (0, 0, -2) shows.
    QTest::newRow("east on XY: south") << 1 << 0.0 << QVector3D(1, 0, 0) << QVector3D(0, -1, 0);
    QTest::newRow("east on XY, 90: down") << 1 << 90.0 << QVector3D(1, 0, 0)
                                          << QVector3D(0, 0, -1);
    QTest::newRow("east on XY, 180: north") << 1 << 180.0 << QVector3D(1, 0, 0)
                                            << QVector3D(0, 1, 0);
    QTest::newRow("vertical on XY: none") << 1 << 0.0 << QVector3D(0, 0, -2) << QVector3D();
    QTest::newRow("down on YZ") << 2 << 0.0 << QVector3D(0, 0, -1) << QVector3D(0, -1, 0);
}

void TestSimplePolylineLayer::offsetDirection()
{
    QFETCH(int, plane);
    QFETCH(double, angle);
    QFETCH(QVector3D, along);
    QFETCH(QVector3D, offset);
    EastLine f;
    f.layer->setPlane(plane);
    f.layer->setGraphAngle(angle);
    QVERIFY(near(f.layer->offsetDirection(along), offset));
}

void TestSimplePolylineLayer::readSettings_data()
{
    QTest::addColumn<FieldMap>("fields");
    QTest::addColumn<QString>("expected"); // field, auto, axis, scale, label, digits

    // Field 5 holding 1, holding nothing or holding the out-of-range 9 all give value field 0.
    QTest::newRow("empty field 5 graphs the first component")
        << FieldMap{} << "0 auto axis 1 scale 1 label 12 digits 0";
    QTest::newRow("out of range graphs the first")
        << FieldMap{{5, "9"}} << "0 auto axis 1 scale 1 label 12 digits 0";
    // A 0 in field 29, 33 or 38 hides the axis, scale or label and restores width 1 or size 12
    // rather than keeping 0.
    QTest::newRow("hidden axis and labels come back with width 1 and size 12")
        << FieldMap{{5, "1"}, {29, "0"}, {33, "0"}, {38, "0"}}
        << "0 auto no-axis 1 no-scale 1 no-label 12 digits 0";
    // Fields 23, 24 and 25 are minimum, maximum and divisions; only when all three are present
    // does the scale become manual.
    QTest::newRow("widths and a manual scale")
        << FieldMap{{29, "3"}, {33, "2"}, {38, "20"}, {23, "-1"}, {24, "9"}, {25, "5"}}
        << "0 -1..9/5 axis 3 scale 2 label 20 digits 0";
    QTest::newRow("one scale field missing: automatic")
        << FieldMap{{23, "-1"}, {25, "5"}} << "0 auto axis 1 scale 1 label 12 digits 0";
    // 5000000 divisions read back as 1000.
    QTest::newRow("divisions above 1000 read as 1000")
        << FieldMap{{23, "0"}, {24, "1"}, {25, "5000000"}}
        << "0 0..1/1000 axis 1 scale 1 label 12 digits 0";
    // Field 39 holds label digits, which read into the range 0..15: -3 becomes 0 and 99 becomes
    // 15.
    QTest::newRow("digits clamped")
        << FieldMap{{39, "-3"}} << "0 auto axis 1 scale 1 label 12 digits 0";
    QTest::newRow("digits clamped above")
        << FieldMap{{39, "99"}} << "0 auto axis 1 scale 1 label 12 digits 15";
}

void TestSimplePolylineLayer::readSettings()
{
    QFETCH(FieldMap, fields);
    QFETCH(QString, expected);
    EastLine f;
    f.layer->readSettings(line(fields));
    const SimplePolylineLayer &l = *f.layer;
    // The manual scale prints as min..max/divisions, for example "-1..9/5".
    const QString scale = l.autoScale() ? QStringLiteral("auto")
                                        : QStringLiteral("%1..%2/%3")
                                              .arg(l.scaleMin())
                                              .arg(l.scaleMax())
                                              .arg(l.scaleDivisions());
    const QString got = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 digits %9")
                            .arg(l.valueField())
                            .arg(scale)
                            .arg(l.showAxis() ? "axis" : "no-axis")
                            .arg(l.axisWidth())
                            .arg(l.showScale() ? "scale" : "no-scale")
                            .arg(l.scaleWidth())
                            .arg(l.showLabel() ? "label" : "no-label")
                            .arg(l.labelSize())
                            .arg(l.labelDigits());
    QCOMPARE(got, expected);
    // Empty colour fields read as black.
    QCOMPARE(l.lineColor(), QColor(Qt::black));
}

void TestSimplePolylineLayer::writeReadWrite()
{
    // Every setting is moved off its default, written, read into a second fixture and written
    // again. Equal lists mean no field is lost or changed by a round trip.
    EastLine f;
    SimplePolylineLayer &l = *f.layer;
    l.setValueField(1);
    l.setScaleFactor(2.5);
    l.setPlane(3);
    l.setGraphAngle(45);
    l.setLineColor(QColor(255, 0, 0));
    l.setLineWidth(3);
    l.setShowAxis(false);
    l.setAxisColor(QColor(0, 255, 0));
    l.setAxisWidth(4);
    l.setShowScale(true);
    l.setScaleMin(-2);
    l.setScaleMax(8);
    l.setScaleDivisions(5);
    l.setScaleColor(QColor(0, 0, 255));
    l.setScaleWidth(2);
    l.setShowLabel(true);
    l.setLabelColor(QColor(255, 255, 0));
    l.setLabelSize(16);
    l.setLabelDigits(2);
    // Both lists start from line({}), so entries that writeSettings leaves alone match as well.
    QStringList written = line({});
    l.writeSettings(written);
    QCOMPARE(written.mid(23, 3), (QStringList{"-2", "8", "5"}));
    // A hidden axis is written as 0 in field 29, the same value readSettings reads as hidden.
    QCOMPARE(written.at(29), QStringLiteral("0"));

    EastLine other;
    other.layer->readSettings(written);
    QStringList again = line({});
    other.layer->writeSettings(again);
    QCOMPARE(again, written);
}

// Graph of 3 records: 2 lines; axes: 2; scale lines 1..5 in 4 divisions over two
// segments: 5 x 2; labels: 4, in the label colour and size.
void TestSimplePolylineLayer::drawsGraphAxesScaleLinesAndLabels()
{
    EastLine f;
    f.layer->setLabelColor(QColor(255, 0, 0));
    f.layer->setLabelSize(14);
    // Values 1, 2 and 4 give the automatic scale 1..5 with 4 divisions.
    QCOMPARE(f.layer->scaleMin(), 1.0);
    QCOMPARE(f.layer->scaleMax(), 5.0);
    QCOMPARE(f.layer->scaleDivisions(), 4);
    const Feedback feedback = f.drawn();
    QCOMPARE(feedback.lines(), 2 + 2 + 5 * 2);
    QCOMPARE(f.layer->labels.size(), 4);
    QStringList texts;
    for (const Label &label : f.layer->labels) {
        texts << label.text;
        QCOMPARE(label.size, 14);
        QCOMPARE(label.color, QColor(255, 0, 0));
    }
    // Texts alternate "1" and "5"; with digits 0 they print as whole numbers.
    QCOMPARE(texts, (QStringList{"1", "5", "1", "5"}));
    // The maximum label at the start stands 5 south of the first node.
    QVERIFY(near(f.layer->labels.at(1).at, QVector3D(10, 25, 0)));

    // With axis, scale and labels all off, only the two graph lines remain.
    f.layer->setShowAxis(false);
    f.layer->setShowScale(false);
    f.layer->setShowLabel(false);
    // Cleared by hand because the subclass keeps labels from earlier draws.
    f.layer->labels.clear();
    QCOMPARE(f.drawn().lines(), 2);
    QVERIFY(f.layer->labels.isEmpty());

    // Fewer than one division: no scale lines.
    f.layer->setShowScale(true);
    f.layer->setScaleDivisions(0);
    QCOMPARE(f.drawn().lines(), 2);
}

void TestSimplePolylineLayer::labels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    // Labels round half upward: 2.5 gives 3 and -2.5 gives -2. Negative digits act as 0, and 99
    // digits prints 15 decimals.
    QTest::newRow("2.5 rounds up") << 2.5 << 0 << "3";
    QTest::newRow("-2.5 rounds up") << -2.5 << 0 << "-2";
    QTest::newRow("two digits") << 2.5 << 2 << "2.50";
    QTest::newRow("negative digits") << 2.5 << -3 << "3";
    QTest::newRow("too many digits") << 0.5 << 99 << "0.500000000000000";
}

void TestSimplePolylineLayer::labels()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, text);
    EastLine f;
    // The first captured label shows the scale minimum, which here is the row's value.
    f.layer->setScaleMin(value);
    f.layer->setLabelDigits(digits);
    f.drawn();
    QCOMPARE(QString::fromLatin1(f.layer->labels.at(0).text), text);
}

// A record past the end has no point: neither drawn, boxed nor exported.
void TestSimplePolylineLayer::recordsOffTheLineAndSelection()
{
    // Depth 40.0000005 is already past the end of the 40-long line, and 41 further still; only the
    // first two records lie on it.
    EastLine f({"0,1,a", "10,2,b", "40.0000005,4,c", "41,9,d"});
    f.layer->setShowAxis(false);
    f.layer->setShowScale(false);
    QCOMPARE(f.drawn().lines(), 2);
    // Nothing is selected yet, so the boundary is invalid.
    QVERIFY(!f.layer->getSelectedBoundary().isValid());
    f.scene.data->select(0, {1, 3}, false, false);
    // Record 1 is at 20, 30 pushed 2 south; record 3 is off the line.
    QCOMPARE(f.layer->getSelectedBoundary(), BoundingBox(20, 28, 0, 20, 28, 0));
    QCOMPARE(f.drawn().lines(), 2 + 12);
}

void TestSimplePolylineLayer::nothingWithoutField()
{
    // The scene has no fields, so field 5 = 1 finds no component and valueField stays -1. Without
    // a field, DXF output writes nothing and there is no selected boundary.
    SimpleScene scene(4, QString(), QString());
    scene.addObject(QStringLiteral("L"), {{0, 0, 0}, {1, 0, 0}}, true);
    scene.addRecords(QStringLiteral("L"), {"0", "1"});
    scene.finish();
    SimplePolylineLayer layer(&scene.model, scene.data, 99);
    layer.readSettings(line({{5, "1"}}));
    QCOMPARE(layer.valueField(), -1);
    QString text;
    QTextStream out(&text);
    int handle = 10;
    layer.outputDxf(out, &handle, 1);
    QVERIFY(text.isEmpty());
    QVERIFY(!layer.getSelectedBoundary().isValid());
}

void TestSimplePolylineLayer::dxfText()
{
    // The output must match the stored file exactly, read as Latin-1. It depends on the starting
    // handle 0x20, the third argument 0x1f and 1 label digit, so changing any of them needs a new
    // expected file.
    EastLine f;
    f.layer->setLabelDigits(1);
    QString text;
    QTextStream out(&text);
    int handle = 0x20;
    f.layer->outputDxf(out, &handle, 0x1f);
    // QTextStream buffers its writes, so it is flushed before the string is compared.
    out.flush();
    const QByteArray expected =
        readFileBytes(QStringLiteral(KELVA_TEST_DATA "/layers/polyline_graph.dxf"));
    QCOMPARE(text, QString::fromLatin1(expected));
}

void TestSimplePolylineLayer::dxfReadBackAndOffset()
{
    EastLine f;
    f.scene.model.setOffsetEnabled(true);
    // An x offset near four million makes the 1e-6 checks below depend on coordinates being
    // written with enough digits.
    f.scene.model.setOffset(4000000.123, -20.5);
    f.layer->setShowScale(false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.dxf"));
    {
        const QuietLog quiet;
        DxfInterface(nullptr, false).writeLayerDxf(path, {f.layer.get()});
    }
    const QByteArray bytes = readFileBytes(path);
    DxfInterface reader(nullptr, false);
    DxfPairStream stream(bytes.constData(), bytes.size());
    AnalysisModel *read = nullptr;
    quietly([&] { read = reader.readDxf(path, stream, QString()); });
    QVERIFY(read);
    quietly([&] { read->finalizeModel(); });
    // The export produces layers named ValueGraph and Axis; the graph layer holds three nodes, one
    // per record.
    const ElementLayer *graph = read->findLayer(QStringLiteral("ValueGraph"));
    QVERIFY(graph && read->findLayer(QStringLiteral("Axis")));
    QCOMPARE(graph->usedNodeCount(), 3);
    // The first graph point: (10, 30) pushed 1 south, then shifted by the offset.
    const double *p = read->nodeCoordinates() + 3 * size_t(graph->usedNodes()[0]);
    const QPointF shift = read->modelOffset();
    // Read coordinates are relative to the read model's offset. Adding it back gives x 10 +
    // 4000000.123, and y 29 - 20.5, since value 1 pushes y 30 down to 29.
    QVERIFY(std::abs(p[0] + shift.x() - 4000010.123) < 1e-6);
    QVERIFY(std::abs(p[1] + shift.y() - (29.0 - 20.5)) < 1e-6);

}

KELVA_TEST(TestSimplePolylineLayer)
#include "tst_simplepolylinelayer.moc"
