/*
 * Checks the polar vector layer: the direction math of tip, the clamping of widths and sphere
 * divisions, time steps and history drawing, filtering by records, search results and hidden
 * layers, glyph sizing, sphere alpha, and a full settings and colour-scale round trip. PolarScene
 * builds one table per object and step, with heading read from component 0 and zenith from
 * component 1. glyphFeedback or a GL test widget captures the primitives that draw sends. linesOf
 * then counts line primitives by colour.
 */
#include "colorscaletestutil.h"
#include "glyphlayertest.h"
#include "simplepolarvectorlayer.h"
#include "simplescene.h"
#include "testregistry.h"

#include <QTest>

namespace {

// Point objects with records over several steps: each line of a step is the
// object's table, "" leaves the object out of that step.
struct PolarScene
{
    // Components H, Z, L and C are all real, and each record line starts with a key column, so
    // "0,0,90,1,1" is key 0 with H 0, Z 90, L 1 and C 1. A has two points and B one; the optional
    // L is a line object. Step i is given the name "t" followed by i.
    explicit PolarScene(const QList<QMap<QString, QStringList>> &steps, bool withLine = false)
        : scene(3, QStringLiteral("H,Z,L,C"), QStringLiteral("Double,Double,Double,Double"))
    {
        scene.addObject(QStringLiteral("A"), {{10, 10, 0}, {30, 10, 0}});
        scene.addObject(QStringLiteral("B"), {{50, 50, 0}});
        if (withLine)
            scene.addObject(QStringLiteral("L"), {{0, 0, 0}, {5, 5, 5}}, true);
        for (int i = 0; i < steps.size(); ++i) {
            SimpleStepData *step = scene.data->getStepData(i);
            step->setStepInfo(i, QString::number(i), QStringLiteral("t%1").arg(i));
            // Only objects named in a step's map get a table in that step.
            for (auto object = steps[i].begin(); object != steps[i].end(); ++object) {
                SimpleObjData *table = step->createObjData(object.key());
                for (const QString &line : object.value())
                    table->addRecord(line);
            }
        }
        scene.finish();
        layer = std::make_unique<SimplePolarVectorLayer>(&scene.model, scene.data, 9);
        layer->setHangleField(0);
        layer->setZangleField(1);
    }

    SimpleScene scene;
    std::unique_ptr<SimplePolarVectorLayer> layer;
};

// Lines sent in a colour.
int linesOf(const Feedback &feedback, const QColor &color)
{
    int n = 0;
    for (const FeedbackPrimitive *p : feedback.of(FeedbackPrimitive::Line)) {
        // Only the first vertex colour is compared, on red, green and blue within 0.01; alpha is
        // ignored.
        const QVector4D c = p->colors.first();
        n += qAbs(c.x() - color.redF()) < 0.01 && qAbs(c.y() - color.greenF()) < 0.01
                && qAbs(c.z() - color.blueF()) < 0.01;
    }
    return n;
}

} // namespace

class TestSimplePolarVectorLayer : public QObject
{
    Q_OBJECT

private slots:
    void directions_data();
    void directions();
    void widths();
    void timeSteps();
    void historySegments();
    void recordsWithoutPointsAndOtherLayers();
    void searchResultFiltersEveryStep();
    void lengthSizesTheGlyphs();
    void sphereAlphaAndLineScale();
    void settingsRoundTrip();
};

void TestSimplePolarVectorLayer::directions_data()
{
    QTest::addColumn<double>("horizontal");
    QTest::addColumn<double>("zenith");
    QTest::addColumn<QVector3D>("direction");
    // Zenith is measured from straight up, and heading runs clockwise from north (+y) towards east
    // (+x). For heading 225 and zenith 135: x = sin 225 · sin 135 = -0.5, y = cos 225 · sin 135 =
    // -0.5, z = cos 135 = -0.70711.
    QTest::newRow("zenith 0 is up whatever the heading") << 123.0 << 0.0 << QVector3D(0, 0, 1);
    QTest::newRow("horizontal north") << 0.0 << 90.0 << QVector3D(0, 1, 0);
    QTest::newRow("horizontal east") << 90.0 << 90.0 << QVector3D(1, 0, 0);
    QTest::newRow("straight down") << 45.0 << 180.0 << QVector3D(0, 0, -1);
    QTest::newRow("down south-west") << 225.0 << 135.0 << QVector3D(-0.5f, -0.5f, -0.70711f);
}

void TestSimplePolarVectorLayer::directions()
{
    QFETCH(double, horizontal);
    QFETCH(double, zenith);
    QFETCH(QVector3D, direction);
    // tip returns the point plus length times the direction. With length 2, the offset from (1, 2,
    // 3) is twice the unit direction.
    const Point3D t = SimplePolarVectorLayer::tip(Point3D(1, 2, 3), horizontal, zenith, 2);
    QVERIFY(near(QVector3D(float(t.x - 1), float(t.y - 2), float(t.z - 3)), 2 * direction, 1e-5f));
}

// Fixed widths are truncated into 1 to 10; widths by value only clamped. Divisions
// stay within 4 to 80.
void TestSimplePolarVectorLayer::widths()
{
    PolarScene f({{{"A", {"0,0,90,1,1", "1,0,90,1,1"}}}});
    SimplePolarVectorLayer &layer = *f.layer;
    // For both the vector and the line width, 3.7 truncates to 3, 0.5 and -2 rise to 1, and 25
    // falls to 10.
    const QList<QPair<double, int>> fixed{{3.7, 3}, {0.5, 1}, {25, 10}, {-2, 1}};
    for (const auto &w : fixed) {
        layer.setVectorWidth(w.first);
        layer.setLineWidth(w.first);
        QCOMPARE(layer.fixedVectorWidth(), w.second);
        QCOMPARE(layer.fixedLineWidth(), w.second);
    }
    layer.setSphereDivisionCount(2);
    QCOMPARE(layer.sphereDivisionCount(), 4);
    layer.setSphereDivisionCount(100);
    QCOMPARE(layer.sphereDivisionCount(), 80);

    // A width taken from a record is the product of its two arguments, clamped to 1 to 10 without
    // truncation: 1 × 3.7 stays 3.7, 25 × 1 becomes 10, and 0.5 × 1 becomes 1.
    QCOMPARE(SimplePolarVectorLayer::recordWidth(1, 3.7), 3.7f);
    QCOMPARE(SimplePolarVectorLayer::recordWidth(25, 1), 10.0f);
    QCOMPARE(SimplePolarVectorLayer::recordWidth(0.5, 1), 1.0f);

    // Drawing leaves the line width as it found it.
    layer.setVectorWidthField(2);
    layer.setVectorWidthScale(3.7);
    GlTestWidget widget;
    GLfloat width = 0;
    widget.render([&] {
        pixelProjection();
        // A width other than the layer's own is set before draw so that the check afterwards shows
        // draw put it back.
        glLineWidth(2.0f);
        layer.draw(nullptr);
        glGetFloatv(GL_LINE_WIDTH, &width);
    });
    QCOMPARE(width, 2.0f);
}

void TestSimplePolarVectorLayer::timeSteps()
{
    PolarScene one({{{"A", {"0,0,0,1,1"}}}});
    // A single step is not a time series, so the count is 0 and step 0 has an empty name.
    QVERIFY(!one.layer->hasTimeSeries());
    QCOMPARE(one.layer->timeStepCount(), 0);
    QCOMPARE(one.layer->timeStepName(0), QString());

    PolarScene three({{{"A", {"0,0,0,1,1"}}}, {{"A", {"0,0,0,1,1"}}}, {{"A", {"0,0,0,1,1"}}}});
    QVERIFY(three.layer->hasTimeSeries());
    QCOMPARE(three.layer->timeStepCount(), 3);
    QCOMPARE(three.layer->timeStepName(2), QStringLiteral("t2"));
    // Names come from setStepInfo's third argument, and an index past the last step gives an empty
    // name.
    QCOMPARE(three.layer->timeStepName(3), QString());
    three.layer->setTimeStep(2);
    QCOMPARE(three.layer->getTimeStep(), 2);
    QCOMPARE(three.layer->currentStep(), 2);
}

// History on at step 3: steps 0 to 3 drawn, tips joined 0-1, 1-2, 2-3; a record missing
// in step 1 breaks its chain on both sides. History off: one step, no joining line.
void TestSimplePolarVectorLayer::historySegments()
{
    // Headings turn by 10 degrees a step, so that consecutive tips lie apart.
    const auto step = [](int k, bool both) {
        QStringList table{QStringLiteral("0,%1,90,1,1").arg(10 * k)};
        if (both)
            table << QStringLiteral("1,%1,90,1,1").arg(90 + 10 * k);
        return QMap<QString, QStringList>{{"A", table}};
    };
    // Record 0 is present in all four steps, while record 1 is missing from step 1.
    PolarScene f({step(0, true), step(1, false), step(2, true), step(3, true)});
    SimplePolarVectorLayer &layer = *f.layer;
    layer.setTimeStep(3);
    layer.setDrawConnectingLine(true);
    layer.setFixedLineColor(Qt::green);
    Feedback feedback = glyphFeedback(&layer);
    // With history off only step 3 draws: two vectors in the default red and no green connecting
    // line.
    QCOMPARE(linesOf(feedback, Qt::red), 2);
    QCOMPARE(linesOf(feedback, Qt::green), 0);

    layer.setShowHistory(true);
    feedback = glyphFeedback(&layer);
    // With history on, record 0 draws in four steps and record 1 in three, so 4 + 3 = 7 vectors.
    QCOMPARE(linesOf(feedback, Qt::red), 7);
    // Record 0: 0-1, 1-2, 2-3; record 1: only 2-3.
    QCOMPARE(linesOf(feedback, Qt::green), 4);
}

// Records beyond an object's points, hidden object layers and line layers draw nothing.
void TestSimplePolarVectorLayer::recordsWithoutPointsAndOtherLayers()
{
    PolarScene f({{{"A", {"0,0,90,1,1", "1,0,90,1,1", "2,0,90,1,1"}}, {"B", {"0,0,0,1,1"}},
                   {"L", {"0,0,0,1,1"}}}},
                 true);
    // A's third record has no point and L is not a point object, so A draws two vectors and B one.
    QCOMPARE(glyphFeedback(f.layer.get()).lines(), 3);
    // After element layer 1 is hidden only B's vector remains, starting at B's point (50, 50).
    f.scene.model.elementLayer(1)->setVisible(false);
    const Feedback feedback = glyphFeedback(f.layer.get());
    QCOMPARE(feedback.lines(), 1);
    const QVector<QVector3D> &ends = feedback.of(FeedbackPrimitive::Line).first()->positions;
    QVERIFY(near(ends.first(), QVector3D(50, 50, 0.5f)));
}

// The current step's search result filters every step of the history; the object
// without a result draws nothing at all.
void TestSimplePolarVectorLayer::searchResultFiltersEveryStep()
{
    const QStringList a{"0,0,90,1,1", "1,0,90,1,2"};
    PolarScene f({{{"A", a}, {"B", {"0,0,0,1,1"}}}, {{"A", a}, {"B", {"0,0,0,1,1"}}}});
    f.layer->setTimeStep(1);
    f.layer->setShowHistory(true);
    f.scene.data->setCurrent(1, 0);
    // Component 3 is C, and only A's record 1 holds 2, so B has no result.
    showSearchResult(f.scene.data, 3, {"2"});
    // The result is of the current step only.
    QVERIFY(!f.scene.data->selectedObjects(1).isEmpty());
    const Feedback feedback = glyphFeedback(f.layer.get());
    // Record 1's vector is drawn in steps 0 and 1, both at A's second point, x 30.
    QCOMPARE(feedback.lines(), 2);
    for (const FeedbackPrimitive *p : feedback.of(FeedbackPrimitive::Line))
        QVERIFY(qAbs(p->positions.first().x() - 30) < 1e-3f);
}

// A length of 2.5 times 4 is 10: vector, cross and circle reach 10 from the point.
void TestSimplePolarVectorLayer::lengthSizesTheGlyphs()
{
    // Heading 90 with zenith 90 points east, and component 2 holds length 2.5, which the scale of
    // 4 turns into 10, so the tip lies at x 60.
    PolarScene f({{{"B", {"0,90,90,2.5,1"}}}});
    SimplePolarVectorLayer &layer = *f.layer;
    layer.setLengthField(2);
    layer.setLengthScale(4);
    layer.setDrawXYAxis(true);
    layer.setXYAxisColor(Qt::green);
    layer.setDrawHorizontalCircle(true);
    layer.setHorizontalCircleColor(Qt::blue);
    const Feedback feedback = glyphFeedback(&layer);
    // One vector, two lines for the cross, and the circle's segments.
    QCOMPARE(feedback.lines(), 1 + 2 + SimplePolarVectorLayer::CircleSegments);
    const auto lines = feedback.of(FeedbackPrimitive::Line);
    QVERIFY(near(lines.first()->positions.last(), QVector3D(60, 50, 0.5f), 1e-3f));
    QVERIFY(near(Extent(lines.mid(1, 2)).size(), QVector3D(20, 20, 0)));
    // The circle is made of segments, so its extent is checked against 20 by 20 within 0.05.
    QVERIFY(near(Extent(lines.mid(3)).size(), QVector3D(20, 20, 0), 0.05f));
    QCOMPARE(linesOf(feedback, Qt::green), 2);
    QCOMPARE(linesOf(feedback, Qt::blue), SimplePolarVectorLayer::CircleSegments);
}

// A scale's opaque colour reaches the sphere with the layer's alpha; the connecting
// line takes its own scale's colour when it has a field.
void TestSimplePolarVectorLayer::sphereAlphaAndLineScale()
{
    // B holds C = 1 in step 0 and C = 5 in step 1. Both scales have a single colour, so the value
    // does not change the colour.
    PolarScene f({{{"B", {"0,0,90,3,1"}}}, {{"B", {"0,90,90,3,5"}}}});
    SimplePolarVectorLayer &layer = *f.layer;
    layer.setTimeStep(1);
    layer.setShowHistory(true);
    layer.setDrawConnectingLine(true);
    layer.setLineColorField(3);
    layer.setLineColorScale(makeScale({{0.0, Qt::cyan}, {10.0, Qt::cyan}}).get());
    layer.setDrawSphere(true);
    layer.setSphereDivisionCount(4);
    layer.setSphereColorField(3);
    layer.setSphereColorScale(makeScale({{0.0, Qt::yellow}, {10.0, Qt::yellow}}).get());
    GlTestWidget widget;
    Feedback feedback;
    bool blend = true;
    widget.render([&] {
        pixelProjection();
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        feedback = feedbackOf([&] { layer.draw(nullptr); });
        blend = glIsEnabled(GL_BLEND);
    });
    // Drawing leaves blending off. The one connecting line between the two steps takes cyan from
    // its scale rather than the fixed line colour.
    QVERIFY(!blend);
    QCOMPARE(linesOf(feedback, Qt::cyan), 1);
    QCOMPARE(feedback.polygons(), 8);
    // Each sphere polygon carries the layer's sphere alpha, 128 when none is set, in place of the
    // scale colour's opaque alpha.
    for (const FeedbackPrimitive *p : feedback.of(FeedbackPrimitive::Polygon))
        QVERIFY(qAbs(p->colors.first().w() - 128 / 255.0f) < 0.01f);
}

// Every member changed and all three scales: the line and the records read back the
// same style.
void TestSimplePolarVectorLayer::settingsRoundTrip()
{
    PolarScene f({{{"B", {"0,0,90,3,1"}}}});
    SimplePolarVectorLayer layer(&f.scene.model, f.scene.data, 9);
    layer.setName(QStringLiteral("polar"));
    layer.setHangleField(1);
    layer.setZangleField(2);
    layer.setLengthField(3);
    layer.setLengthScale(0.25);
    layer.setFixedLength(7.5);
    layer.setShowHistory(true);
    layer.setVectorColorField(0);
    layer.setVectorColorScale(makeScale({{0.0, Qt::blue}, {1.0, Qt::red}}).get());
    layer.setFixedVectorColor(QColor(0, 128, 255));
    layer.setVectorWidthField(2);
    layer.setVectorWidthScale(1.5);
    layer.setVectorWidth(4);
    layer.setOffset(Point3D(1, -2, 3.5));
    layer.setDrawConnectingLine(true);
    layer.setLineColorField(1);
    layer.setLineColorScale(makeScale({{2.0, Qt::green}, {3.0, Qt::magenta}}, false).get());
    layer.setFixedLineColor(QColor(10, 20, 30));
    layer.setLineWidthField(3);
    layer.setLineWidthScale(2.5);
    layer.setLineWidth(6);
    layer.setDrawSphere(true);
    layer.setSphereColorField(3);
    auto sphereScale = makeScale({{5.0, Qt::white}, {6.0, Qt::black}, {7.0, Qt::gray}});
    sphereScale->setNoColorOverMaximum(true);
    layer.setSphereColorScale(sphereScale.get());
    layer.setFixedSphereColor(QColor(40, 50, 60));
    layer.setSphereAlpha(77);
    layer.setSphereDivisionCount(33);
    layer.setDrawXYAxis(true);
    layer.setXYAxisColor(QColor(70, 80, 90));
    layer.setDrawHorizontalCircle(true);
    layer.setHorizontalCircleColor(QColor(100, 110, 120));

    QStringList written = settingsFields({});
    layer.writeSettings(written);
    // One record per scale (vector, line and sphere), named after the layer with "_CS", "_LCS" and
    // "_SCS" appended.
    const QList<QStringList> records = layer.colorScaleRecords();
    QCOMPARE(records.size(), 3);
    QCOMPARE(layer.colorScaleRecordNames(),
             (QStringList{"polar_CS", "polar_LCS", "polar_SCS"}));

    SimplePolarVectorLayer read(&f.scene.model, f.scene.data, 10);
    read.setName(QStringLiteral("polar"));
    read.readSettings(written);
    // The scale records are applied in reverse order and must still end up on the right scales.
    for (int i = records.size() - 1; i >= 0; --i)
        read.readColorScale(records.at(i));
    QStringList again = settingsFields({});
    read.writeSettings(again);
    QCOMPARE(again, written);
    QCOMPARE(read.colorScaleRecords(), records);
    QCOMPARE(read.offset().y, -2.0);
    QCOMPARE(read.fixedLineColor(), QColor(10, 20, 30));
    QVERIFY(read.sphereColorScale()->noColorOverMaximum());
    // The line scale was made with blending off and must read back that way. The sphere scale
    // keeps its no-colour-over-maximum flag.
    QVERIFY(!read.lineColorScale()->blendColor());
    QCOMPARE(entriesOf(*read.lineColorScale()), entriesOf(*layer.lineColorScale()));

    // A layer read from a line of another kind's fields keeps its defaults.
    SimplePolarVectorLayer fresh(&f.scene.model, f.scene.data, 11);
    // An all-empty line changes nothing: fields 20 and 21 still write "0" and "128", and the
    // vector colour stays red.
    fresh.readSettings(settingsFields({}));
    QStringList defaults = settingsFields({});
    fresh.writeSettings(defaults);
    QCOMPARE(defaults.mid(20, 2), (QStringList{"0", "128"}));
    QCOMPARE(fresh.fixedVectorColor(), QColor(Qt::red));
}

KELVA_TEST(TestSimplePolarVectorLayer)
#include "tst_simplepolarvectorlayer.moc"
