/*
 * Tests SimpleQuadLayer, which draws a quad per record, sized and coloured from record fields,
 * with an optional axis and labels. These quads are bars from depth or section records on a line,
 * and squares on points. DownLine builds a scene with a vertical three-node line from z 10 down to
 * 0, plus a LabelledQuadLayer that keeps each label's text. Its drawn() renders once and returns
 * the GL feedback, in which each quad appears as two triangles. Settings are checked through a
 * 40-entry list from line() and a write-read-write round trip, and the last test renders real
 * pixels and counts colours.
 */
#include "colorscaletestutil.h"
#include "glfeedback.h"
#include "glhelper.h"
#include "simplequadlayer.h"
#include "simplescene.h"
#include "testregistry.h"

#include <QTest>

namespace {

using FieldMap = QMap<int, QString>;

// Builds 40 entries, empty where fields has no value; unlike the polyline test's helper, entry 0
// is not forced.
QStringList line(const FieldMap &fields)
{
    QStringList list;
    for (int i = 0; i < 40; ++i)
        list << fields.value(i);
    return list;
}

// Counts the labels it draws.
class LabelledQuadLayer : public SimpleQuadLayer
{
public:
    using SimpleQuadLayer::SimpleQuadLayer;
    // Keeps labels from every draw, so counts add up across renders.
    QStringList labels;

protected:
    void drawLabel(GLWidget *, double, double, double, const QByteArray &text, int) override
    {
        labels << QString::fromLatin1(text);
    }
};

// A downward vertical line of 10 from (32, 32, 10) with records as given.
struct DownLine
{
    // Kind 4 records start with one depth, and kind 5 records start with two (from and to), as
    // barsOfDepthAndSectionRecords uses them.
    DownLine(int kind, const QStringList &records)
        : scene(kind, QStringLiteral("V,T"), QStringLiteral("Double,String"))
    {
        // The line is 10 long, so depth d lies at z 10 - d.
        scene.addObject(QStringLiteral("L"), {{32, 32, 10}, {32, 32, 5}, {32, 32, 0}}, true);
        scene.addRecords(QStringLiteral("L"), records);
        scene.finish();
        layer = std::make_unique<LabelledQuadLayer>(&scene.model, scene.data, 9);
    }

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
    std::unique_ptr<LabelledQuadLayer> layer;
};

} // namespace

class TestSimpleQuadLayer : public QObject
{
    Q_OBJECT

private slots:
    void defaultsByDataKind();
    void axisRange_data();
    void axisRange();
    void readSettings_data();
    void readSettings();
    void writeReadWrite();
    void barsOfDepthAndSectionRecords();
    void planeAngleTurnsBars();
    void squaresOnPoints();
    void filteredObjectDrawsNoAxis();
    void pixels();
};

void TestSimpleQuadLayer::defaultsByDataKind()
{
    DownLine points(3, {});
    // Point data (kind 3) defaults to plane 1 with axis and labels off. Depth data (kind 4)
    // defaults to plane 3 with both on, and an axis range of 0..0 while there are no records.
    QCOMPARE(points.layer->drawingPlane(), 1);
    QVERIFY(!points.layer->showAxis() && !points.layer->showLabel());
    DownLine depths(4, {});
    QCOMPARE(depths.layer->drawingPlane(), 3);
    QVERIFY(depths.layer->showAxis() && depths.layer->showLabel());
    QCOMPARE(depths.layer->axisMinimum(), 0.0);
    QCOMPARE(depths.layer->axisMaximum(), 0.0);
}

void TestSimpleQuadLayer::axisRange_data()
{
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    // The range widens outward to whole numbers: 0.3..7.2 becomes 0..8 and -12..-3 becomes
    // -14..-2. Equal values of 2 still get 1..3.
    QTest::newRow("0.3..7.2") << "0.3" << "7.2" << 0.0 << 8.0;
    QTest::newRow("-12..-3") << "-12" << "-3" << -14.0 << -2.0;
    QTest::newRow("-1.5..4") << "-1.5" << "4" << -2.0 << 5.0;
    QTest::newRow("all alike") << "2" << "2" << 1.0 << 3.0;
}

void TestSimpleQuadLayer::axisRange()
{
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    DownLine f(4, {"0," + low + ",a", "1," + high + ",b"});
    // The axis range follows the size field, set here to V.
    f.layer->setSizeField(0);
    QCOMPARE(f.layer->axisMinimum(), minimum);
    QCOMPARE(f.layer->axisMaximum(), maximum);
}

void TestSimpleQuadLayer::readSettings_data()
{
    QTest::addColumn<FieldMap>("fields");
    QTest::addColumn<QString>("expected"); // axis width, labels size, digits
    // Field 29 gives the axis width, where 0 hides the axis and leaves width 1. Field 38 gives the
    // label size, where 0 hides labels and leaves size 12. Field 39 gives digits, which cannot go
    // below 0.
    QTest::newRow("axis 0 hides with width 1") << FieldMap{{29, "0"}} << "no-axis 1 label 12 0";
    QTest::newRow("axis 3") << FieldMap{{29, "3"}} << "axis 3 label 12 0";
    QTest::newRow("labels 0 hide with size 12") << FieldMap{{38, "0"}, {39, "2"}}
                                                << "axis 1 no-label 12 2";
    QTest::newRow("digits clamped") << FieldMap{{38, "20"}, {39, "-4"}} << "axis 1 label 20 0";
}

void TestSimpleQuadLayer::readSettings()
{
    QFETCH(FieldMap, fields);
    QFETCH(QString, expected);
    DownLine f(4, {});
    // Width 5 is set beforehand, so rows without field 29 show that the read replaces it with 1.
    f.layer->setAxisWidth(5);
    f.layer->readSettings(line(fields));
    const SimpleQuadLayer &l = *f.layer;
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(l.showAxis() ? "axis" : "no-axis")
                 .arg(l.axisWidth())
                 .arg(l.showLabel() ? "label" : "no-label")
                 .arg(l.labelSize())
                 .arg(l.labelDigits()),
             expected);
    // An empty colour field reads as black.
    QCOMPARE(l.axisColor(), QColor(Qt::black));
}

void TestSimpleQuadLayer::writeReadWrite()
{
    DownLine f(4, {"0,1,a", "1,5,b"});
    SimpleQuadLayer &l = *f.layer;
    l.setColorField(0);
    l.setColorScale(makeScale({{0.0, Qt::blue}, {10.0, Qt::red}}).get());
    l.setSizeField(0);
    l.setFixedSize(2);
    l.setScaleFactor(0.5);
    l.setDrawingPlane(2);
    l.setPlaneAngle(30);
    l.setShowAxis(false);
    l.setAxisColor(QColor(255, 0, 0));
    l.setAxisWidth(4);
    l.setLabelColor(QColor(0, 255, 0));
    l.setLabelSize(18);
    l.setLabelDigits(3);
    QStringList written = line({});
    l.writeSettings(written);
    // A hidden axis is written as 0 in field 29.
    QCOMPARE(written.at(29), QStringLiteral("0"));
    QCOMPARE(written.at(22), QStringLiteral("1"));

    // A separate layer on the same scene reads the list and must write it back identically.
    SimpleQuadLayer read(&f.scene.model, f.scene.data, 10);
    read.readSettings(written);
    QStringList again = line({});
    read.writeSettings(again);
    QCOMPARE(again, written);
    // Size values 1 and 5 give axis maximum 6, so the size field survived the round trip.
    QCOMPARE(read.axisMaximum(), 6.0);
}

// Five depth records make four bars; five sections make five (one off the line
// here). Two axes and four labels either way. Feedback shows a quad as two triangles.
void TestSimpleQuadLayer::barsOfDepthAndSectionRecords()
{
    DownLine depths(4, {"0,1,a", "2,1,b", "4,1,c", "6,1,d", "8,1,e"});
    Feedback feedback = depths.drawn();
    QCOMPARE(feedback.polygons(), 2 * 4);
    QCOMPARE(feedback.lines(), 2);
    // With no size field set, all four labels read "0".
    QCOMPARE(depths.layer->labels, (QStringList{"0", "0", "0", "0"}));

    // The section 9..10.5 runs past the 10-long line and draws nothing, so there are still four
    // bars.
    DownLine sections(5, {"0,1,1,a", "1,2,1,b", "2,3,1,c", "3,4,1,d", "9,10.5,1,e"});
    sections.layer->setShowAxis(false);
    sections.layer->setShowLabel(false);
    feedback = sections.drawn();
    QCOMPARE(feedback.polygons(), 2 * 4);
    QCOMPARE(feedback.lines(), 0);
    QVERIFY(sections.layer->labels.isEmpty());
}

// A bar of size 4 in plane 3 stands out along x; the angle 90 turns it to -y. A
// selected bar is outlined along its own corners.
void TestSimpleQuadLayer::planeAngleTurnsBars()
{
    DownLine f(4, {"2,4,a", "4,4,b"});
    f.layer->setShowAxis(false);
    f.layer->setShowLabel(false);
    f.layer->setSizeField(0);
    f.scene.data->select(0, {0}, false, false);
    // For each angle there is one bar, between depths 2 and 4, plus a 4-line outline for the
    // selected record 0.
    for (double angle : {0.0, 90.0}) {
        f.layer->setPlaneAngle(angle);
        const Feedback feedback = f.drawn();
        QCOMPARE(feedback.polygons(), 2);
        QCOMPARE(feedback.lines(), 4);
        QVector3D far;
        for (const FeedbackPrimitive *triangle : feedback.of(FeedbackPrimitive::Polygon)) {
            for (const QVector3D &v : triangle->positions) {
                // Only x and y are compared, by borrowing v's own z. The vertex more than 1 from
                // the line is the bar's outer edge.
                if ((v - QVector3D(32, 32, v.z())).length() > 1)
                    far = v;
            }
        }
        const QVector3D expected = angle == 0.0 ? QVector3D(36, 32, far.z()) : QVector3D(32, 28, far.z());
        QVERIFY2((far - expected).length() < 1e-3,
                 qPrintable(QStringLiteral("%1 %2").arg(far.x()).arg(far.y())));
    }
    // The boundary spans the selected bar along the line: depths 2..4 are z 8..6 at the line's x
    // and y.
    QCOMPARE(f.layer->getSelectedBoundary(), BoundingBox(32, 32, 6, 32, 32, 8));
}

void TestSimpleQuadLayer::squaresOnPoints()
{
    SimpleScene scene(3, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("P"), {{20, 20, 0}});
    scene.addRecords(QStringLiteral("P"), {"1,3", "2,3"});
    scene.finish();
    scene.data->select(0, {0}, false, false);
    SimpleQuadLayer layer(&scene.model, scene.data, 9);
    // Size 10 centres the square on (20, 20) with corners from 15. The outline is 12 wide, so its
    // corners start at 14.
    layer.setFixedSize(10);
    layer.setPlaneAngle(45);
    GlTestWidget widget;
    Feedback feedback;
    widget.render([&] {
        pixelProjection();
        feedback = feedbackOf([&] { layer.draw(nullptr); });
    });
    QCOMPARE(feedback.polygons(), 2);
    QCOMPARE(feedback.lines(), 4);
    // Unturned by the angle; the outline is 1.2 times the square.
    QCOMPARE(feedback.primitives.first().positions.first().toVector2D(), QVector2D(15, 15));
    QCOMPARE(feedback.primitives.at(2).positions.first().toVector2D(), QVector2D(14, 14));
    // A point's selected boundary is the point itself.
    QCOMPARE(layer.getSelectedBoundary(), BoundingBox(20, 20, 0, 20, 20, 0));
}

void TestSimpleQuadLayer::filteredObjectDrawsNoAxis()
{
    DownLine f(4, {"0,1,a", "2,1,b", "4,1,c"});
    // Filtering on the text b leaves one bar plus the axes. A filter that matches nothing removes
    // the axis too, and no primitives are drawn.
    showSearchResult(f.scene.data, 1, {"b"});
    Feedback feedback = f.drawn();
    QCOMPARE(feedback.polygons(), 2);
    QCOMPARE(feedback.lines(), 2);
    showSearchResult(f.scene.data, 1, {"none"});
    feedback = f.drawn();
    QCOMPARE(feedback.primitives.size(), 0);
    // Labels add up over both draws and total 4.
    QVERIFY(f.layer->labels.size() == 4);
}

void TestSimpleQuadLayer::pixels()
{
    // Values 0, 10 and 10 on a scale from blue at 0 to red at 10 give blue and red bars. Record 1
    // is selected, and some magenta pixels are expected.
    DownLine f(4, {"0,0,a", "5,10,b", "10,10,c"});
    f.layer->setDrawingPlane(2);
    f.layer->setShowAxis(false);
    f.layer->setShowLabel(false);
    f.layer->setFixedSize(20);
    f.layer->setColorField(0);
    f.layer->setColorScale(makeScale({{0.0, Qt::blue}, {10.0, Qt::red}}).get());
    f.scene.data->select(0, {1}, false, false);
    GlTestWidget widget;
    // Seen from above the bars stand edge-on: look along x instead.
    const QImage frame = widget.render([&] {
        pixelProjection();
        // Rotating about the vertical axis through x 32 keeps the line in the middle of the frame.
        glTranslated(32, 0, 0);
        glRotated(90, 0, 1, 0);
        glTranslated(-32, 0, 0);
        f.layer->draw(nullptr);
    });
    QVERIFY(countNear(frame, frame.rect(), Qt::blue, 8) > 20);
    QVERIFY(countNear(frame, frame.rect(), Qt::red, 8) > 20);
    QVERIFY(countNear(frame, frame.rect(), Qt::magenta, 8) > 10);
}

KELVA_TEST(TestSimpleQuadLayer)
#include "tst_simplequadlayer.moc"
