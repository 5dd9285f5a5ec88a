/*
 * Tests contour line layers of an analysis model: the levels a span gives over a value range, and
 * the refusal when there are too many levels. It also checks how a layer's settings are written to
 * and read back from the `_vis.ini` file beside the model, what finalizing and registering a
 * reopened model report for layers that can't be traced, and how traced lines look in rendered
 * frames. Helpers build a cone and a plane with a cover, reopen a saved model by reading its
 * settings without finalizing it, and look for red pixels at plan points. Tests that save use a
 * temporary directory, so `site_vis.ini` sits beside `site.dxf`.
 */
#include "contourfixture.h"
#include "filebytes.h"
#include "glhelper.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "quietlog.h"
#include "surfacescene.h"
#include "swexception.h"
#include "testregistry.h"
#include "txtsurfaceinterface.h"

#include <QTemporaryDir>

#include <cmath>
#include <QTest>

namespace {

// Each value is computed from its index rather than by adding `step` again and again, so no error
// builds up over the 5001 or 10000 values that are compared within 1e-9. For example, `range(-15,
// 5, 7)` gives -15, -10, … 15.
QList<double> range(double first, double step, int count)
{
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values << first + i * step;
    return values;
}

// The contour layer a model read back holds under the name.
ContourLineLayer *contourNamed(const AnalysisModel &model, const QString &name)
{
    return qobject_cast<ContourLineLayer *>(model.findLayer(name));
}

// The slope at the path, with the settings saved beside it read, not finalized.
std::unique_ptr<AnalysisModel> reopen(const QString &path, double top, double base = 0.0)
{
    // The model is not finalized here; callers finalize it themselves, so a test can check the
    // problems that `finalizeModel` returns.
    auto model = std::make_unique<AnalysisModel>(path, 0, QString());
    // The slope is added before the settings are read, so the model read back has the same surface
    // as the one that was saved.
    addSlope(*model, top, base);
    TxtSurfaceInterface reader(nullptr, false, false);
    reader.loadVisualizationFile(model.get(), path);
    return model;
}

// A cone of height 1 over the unit circle about the origin, a fan of
// triangles from the apex, with red contour lines of width 3 every 0.25.
std::unique_ptr<AnalysisModel> ringedCone()
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("cone.dxf"), 0, QString());
    const int segments = 64;
    // Node 1 is the apex at height 1, and nodes 2 to 65 lie on the rim at height 0. Level h
    // therefore lies at radius 1 − h, so the levels 0.25, 0.5 and 0.75 give rings at radii 0.75,
    // 0.5 and 0.25.
    model->addNode(1, 0, 0, 1);
    for (int i = 0; i < segments; ++i) {
        const double angle = 2.0 * M_PI * i / segments;
        model->addNode(i + 2, std::cos(angle), std::sin(angle), 0);
    }
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    model->createElementLayer(1, QStringLiteral("cone"), grey);
    for (int i = 0; i < segments; ++i) {
        // The modulo closes the fan: for i = 63 the triangle is {1, 65, 2}, so the last triangle
        // joins the first rim node.
        const int nodes[3] = {1, i + 2, (i + 1) % segments + 2};
        model->addElement(i + 1, 203, 1, nodes);
    }
    // A span is in hundredths of the step, as the levels cases show, so 25 gives a step of 0.25.
    addContourLayer(*model, QStringLiteral("rings"), 25, Qt::red, 3);
    model->finalizeModel();
    return model;
}

// A plane rising to the north-east, z = (x + y) / 2 over the square -1 .. 1, grey,
// and a blue square lying 0.05 above its level-0.3 contour around (0.5, 0.1), with
// red contour lines of width 3 every 0.3.
std::unique_ptr<AnalysisModel> coveredPlane()
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("plane.dxf"), 0, QString());
    const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
        model->addNode(i + 1, corners[i][0], corners[i][1], (corners[i][0] + corners[i][1]) / 2);
    const double cover[4][2] = {{0.4, -0.1}, {0.8, -0.1}, {0.8, 0.3}, {0.4, 0.3}};
    // The cover is flat at 0.35, which is 0.05 above the level-0.3 contour it hides.
    for (int i = 0; i < 4; ++i)
        model->addNode(i + 5, cover[i][0], cover[i][1], 0.35);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    model->createElementLayer(1, QStringLiteral("plane"), grey);
    model->createElementLayer(2, QStringLiteral("cover"), blue);
    const int elements[4][3] = {{1, 2, 3}, {1, 3, 4}, {5, 6, 7}, {5, 7, 8}};
    for (int e = 0; e < 4; ++e)
        model->addElement(e + 1, 203, e < 2 ? 1 : 2, elements[e]);
    addContourLayer(*model, QStringLiteral("contours"), 30, Qt::red, 3);
    model->finalizeModel();
    return model;
}

bool isRed(const QColor &c)
{
    // The thresholds are loose so that shaded or blended red still counts as red.
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

// Whether a red pixel lies within a pixel of the plan point.
bool redNear(const QImage &frame, double x, double y)
{
    const QPoint centre = SurfaceScene::pixel(x, y, frame.width());
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (isRed(frame.pixelColor(centre.x() + dx, centre.y() + dy)))
                return true;
        }
    }
    return false;
}

} // namespace

class TestContourLines : public QObject
{
    Q_OBJECT

private slots:
    void levels_data();
    void levels();
    void tooManyLevels_data();
    void tooManyLevels();
    void settingsLine();
    void settingsRead_data();
    void settingsRead();
    void savedAndReadAgainTraces();
    void emptyLayerKeepsStyleUntilItGetsLines();
    void finalizeReportsUntraceableLayers();
    void registeringShowsOneWarning();
    void ringsOnAConeCutWithIt();
    void linesShowWholeOverTheirSurface();
};

void TestContourLines::levels_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("span");
    QTest::addColumn<QList<double>>("expected");
    // A span of 1000 gives a step of 10. The first multiple at or above 12.345 is 20 and the last
    // at or below 47.9 is 40.
    QTest::newRow("inside a range") << 12.345 << 47.9 << 1000 << QList<double>{20, 30, 40};
    QTest::newRow("negative multiples") << -15.0 << 15.0 << 500 << range(-15, 5, 7);
    // A negative span gives the same levels as its magnitude.
    QTest::newRow("negative span") << -15.0 << 15.0 << -500 << range(-15, 5, 7);
    // A step of 0.02 over 0 to 100 gives 100 / 0.02 + 1 = 5001 levels.
    QTest::newRow("5001 levels") << 0.0 << 100.0 << 2 << range(0, 0.02, 5001);
    // 9999 / 1 + 1 = 10000 levels, the most that the refusal cases allow.
    QTest::newRow("exactly 10000") << 0.0 << 9999.0 << 100 << range(0, 1, 10000);
    // Reversed bounds give an empty list rather than an error.
    QTest::newRow("min above max") << 5.0 << 4.0 << 100 << QList<double>();
    // A step of 10 over 0 to 1 leaves only the level 0.
    QTest::newRow("span above range") << 0.0 << 1.0 << 1000 << QList<double>{0};
    QTest::newRow("span 0") << 0.0 << 100.0 << 0 << QList<double>();
}

void TestContourLines::levels()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, span);
    QFETCH(QList<double>, expected);

    const QList<double> found = ContourLineLayer::levels(min, max, span);
    QCOMPARE(found.size(), expected.size());
    // `levelCount` must agree with the size of the list, and it is returned as a `qint64`.
    QCOMPARE(ContourLineLayer::levelCount(min, max, span), qint64(expected.size()));
    for (int i = 0; i < found.size(); ++i)
        QVERIFY2(qAbs(found.at(i) - expected.at(i)) < 1e-9, qPrintable(QString::number(found.at(i))));
}

void TestContourLines::tooManyLevels_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("span");
    QTest::addColumn<QString>("message");
    // A step of 0.01 over 0 to 100 gives 10001 levels, one more than the limit.
    QTest::newRow("10001 levels") << 0.0 << 100.0 << 1
        << "Contour can not be generated because the value range is too large. "
           "(min = 0, max = 100, step = 0.01)";
    // 6e7 / 0.01 gives 6e9 levels, a count that does not fit in an int. The message shows such
    // bounds in exponent form.
    QTest::newRow("far beyond an int") << -3e7 << 3e7 << 1
        << "Contour can not be generated because the value range is too large. "
           "(min = -3e+07, max = 3e+07, step = 0.01)";
}

void TestContourLines::tooManyLevels()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, span);
    QFETCH(QString, message);

    try {
        ContourLineLayer::levels(min, max, span);
        QFAIL("no refusal");
    } catch (const SwException &e) {
        QCOMPARE(e.message(), message);
    }

    // Tracing a layer must also throw, and it must throw before it adds any nodes, so the node
    // count stays the same.
    auto model = slopeModel(max);
    ContourLineLayer *layer = addContourLayer(*model, QStringLiteral("c"), span);
    const unsigned int nodes = model->nodeCount();
    QVERIFY_EXCEPTION_THROWN(layer->generateContours(min, max, {model->elementLayer(1)}), SwException);
    QCOMPARE(model->nodeCount(), nodes);
}

void TestContourLines::settingsLine()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.dxf"));
    auto model = slopeModel(100, path);
    addContourLayer(*model, QStringLiteral("Index contour"), 5000, Qt::black, 3);
    QVERIFY(model->saveVisualizationSettings());

    // The record must match exactly: the name, the span 5000, black as 0,0,0 and the width 3 in
    // their fixed fields, followed by 23 empty fields.
    const QString expected = QStringLiteral("41,Index contour,0,0,,2,,,,5000,,,,0,0,0,3,")
                             + QString(QStringLiteral(",")).repeated(23);
    // Carriage returns are removed so that the way lines end does not matter; the message on
    // failure joins the lines with `|`.
    const QStringList lines = QString::fromLatin1(readFileBytes(dir.filePath(QStringLiteral("site_vis.ini"))))
                                  .remove(QLatin1Char('\r'))
                                  .split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(expected), qPrintable(lines.join(QLatin1Char('|'))));
}

void TestContourLines::settingsRead_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("span");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("traced");
    // Colour components are written as fractions from 0 to 1.
    QTest::newRow("full") << "41,c,0,0,,3,,,,1000,,,,0.123456,0.5,1,4," << 3 << 1000
                          << QColor::fromRgbF(0.123456, 0.5, 1.0) << 4 << true;
    // An empty parameter field is read as 0.
    QTest::newRow("empty parameter") << "41,c,0,0,,,,,,1000,,,,0,0,0,1," << 0 << 1000 << QColor(Qt::black)
                                     << 1 << true;
    // An empty span field is read as 0; the layer gets no lines, and finalizing still reports no
    // problem.
    QTest::newRow("span 0 traces nothing") << "41,c,0,0,,2,,,,,,,,1,0,0,2," << 2 << 0 << QColor(Qt::red)
                                           << 2 << false;
}

void TestContourLines::settingsRead()
{
    QFETCH(QString, line);
    QFETCH(int, parameter);
    QFETCH(int, span);
    QFETCH(QColor, color);
    QFETCH(int, width);
    QFETCH(bool, traced);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.dxf"));
    QFile file(dir.filePath(QStringLiteral("site_vis.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file holds only this one record, followed by a newline.
    file.write(line.toLatin1() + "\n");
    file.close();

    auto model = reopen(path, 100);
    quietly([&] { QVERIFY(model->finalizeModel().isEmpty()); });
    ContourLineLayer *layer = contourNamed(*model, QStringLiteral("c"));
    QVERIFY(layer);
    QCOMPARE(layer->parameter(), parameter);
    QCOMPARE(layer->span(), span);
    // Colours are compared through `rgba()`, so a colour given in fractions is compared after it
    // is rounded to 8 bits per channel.
    QCOMPARE(layer->color().rgba(), color.rgba());
    QCOMPARE(layer->lineWidth(), width);
    QCOMPARE(segmentCount(layer) > 0, traced);
}

void TestContourLines::savedAndReadAgainTraces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.dxf"));
    auto saved = slopeModel(100, path);
    ContourLineLayer *index = addContourLayer(*saved, QStringLiteral("Index contour"), 5000, Qt::blue, 3);
    ContourLineLayer *intermediate = addContourLayer(*saved, QStringLiteral("Intermediate contour"), 1000);
    // The saved layers are traced here so that their segment counts can be compared with those of
    // the layers read back.
    saved->buildContourLines(index, true);
    saved->buildContourLines(intermediate, true);
    QVERIFY(saved->saveVisualizationSettings());

    auto loaded = reopen(path, 100);
    // Finalizing traces the layers that were read back.
    loaded->finalizeModel();
    for (const ContourLineLayer *before : {index, intermediate}) {
        const ContourLineLayer *after = contourNamed(*loaded, before->name());
        QVERIFY(after);
        QCOMPARE(after->span(), before->span());
        QCOMPARE(after->color(), before->color());
        QCOMPARE(after->lineWidth(), before->lineWidth());
        QVERIFY(segmentCount(after) > 0);
        QCOMPARE(segmentCount(after), segmentCount(before));
    }
}

// A span beyond the heights leaves the layer without lines; its colour and
// width must live on through a save, and lines come with a smaller span.
void TestContourLines::emptyLayerKeepsStyleUntilItGetsLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.dxf"));
    // Heights run from 10 to 100. A span of 50000 gives a step of 500, and no multiple of 500 lies
    // in that range.
    auto saved = slopeModel(100, path, 10);
    ContourLineLayer *layer = addContourLayer(*saved, QStringLiteral("sparse"), 50000, Qt::red, 3);
    saved->buildContourLines(layer, true);
    QCOMPARE(segmentCount(layer), 0);
    QVERIFY(saved->saveVisualizationSettings());

    // The same top and base rebuild the same surface.
    auto loaded = reopen(path, 100, 10);
    loaded->finalizeModel();
    ContourLineLayer *reread = contourNamed(*loaded, QStringLiteral("sparse"));
    QVERIFY(reread);
    QCOMPARE(reread->color(), QColor(Qt::red));
    QCOMPARE(reread->lineWidth(), 3);

    // Only the span changes. A step of 25 gives the levels 25, 50, 75 and 100.
    reread->setParameters(reread->parameter(), reread->lineWidth(), reread->color(), 2500);
    loaded->buildContourLines(reread, true);
    QVERIFY(segmentCount(reread) > 0);
    QCOMPARE(reread->color(), QColor(Qt::red));
    QCOMPARE(reread->lineWidth(), 3);
}

void TestContourLines::finalizeReportsUntraceableLayers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.dxf"));
    {
        auto saved = slopeModel(1000, path);
        // A step of 0.01 over 0 to 1000 gives 100001 levels, which is refused.
        addContourLayer(*saved, QStringLiteral("fine"), 1, Qt::green, 2);
        // A step of 100 gives 11 levels, which can be traced.
        addContourLayer(*saved, QStringLiteral("coarse"), 10000);
        QVERIFY(saved->saveVisualizationSettings());
    }
    auto loaded = reopen(path, 1000);
    const QStringList problems = loaded->finalizeModel();
    // Only the refused layer is reported, with one message.
    QCOMPARE(problems, QStringList{ContourLineLayer::tooManyLevelsMessage(0, 1000, 1)});
    QCOMPARE(segmentCount(contourNamed(*loaded, QStringLiteral("fine"))), 0);
    QCOMPARE(contourNamed(*loaded, QStringLiteral("fine"))->color(), QColor(Qt::green));
    QVERIFY(segmentCount(contourNamed(*loaded, QStringLiteral("coarse"))) > 0);
}

void TestContourLines::registeringShowsOneWarning()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.dxf"));
    {
        auto saved = slopeModel(1000, path);
        addContourLayer(*saved, QStringLiteral("fine"), 1);
        // A step of 0.02 over 0 to 1000 gives 50001 levels, which is also refused.
        addContourLayer(*saved, QStringLiteral("finer"), 2);
        QVERIFY(saved->saveVisualizationSettings());
    }
    MainWindow window;
    // The answerer presses OK on each modal box that appears while the model is registered.
    ModalAnswerer answerer(QStringLiteral("OK"));
    window.registerModel(reopen(path, 1000).release(), nullptr, QIcon());
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    // Both refusals appear in the text of that one box.
    QCOMPARE(answerer.texts().first().count(QStringLiteral("Contour can not be generated")), 2);
    // The model is still registered even though it has layers that can't be traced.
    QCOMPARE(window.models().size(), 1);
}

// Seen from above: red rings at radii 0.25, 0.5 and 0.75, the grey cone
// between them; cut along x = 0, only the east half keeps its rings.
void TestContourLines::ringsOnAConeCutWithIt()
{
    auto model = ringedCone();
    GlTestWidget widget(128, 128);
    const auto draw = [&] {
        return widget.render([&] {
            SurfaceScene::setUp(false);
            // As the view draws: surfaces give way to the lines on them.
            glEnable(GL_POLYGON_OFFSET_FILL);
            model->draw(nullptr);
        });
    };
    QImage frame = draw();
    // Each ring is checked to the east, to the west and to the north.
    for (double radius : {0.25, 0.5, 0.75}) {
        QVERIFY2(redNear(frame, radius, 0.0), qPrintable(QString::number(radius)));
        QVERIFY2(redNear(frame, -radius, 0.0), qPrintable(QString::number(radius)));
        QVERIFY2(redNear(frame, 0.0, radius), qPrintable(QString::number(radius)));
    }
    // Between the rings, at the midpoints 0.375 and 0.625, there must be no red.
    for (double radius : {0.375, 0.625})
        QVERIFY2(!redNear(frame, radius, 0.0), qPrintable(QString::number(radius)));

    // The cutting line runs along x = 0, well past the cone's extent in y.
    quietly([&] { model->divide({{0, -5}, {0, 5}}, false, 0.0); });
    model->setDivideStep(1);
    frame = draw();
    QVERIFY(redNear(frame, 0.5, 0.0));
    QVERIFY(!redNear(frame, -0.5, 0.0));
    // The model is destroyed while the widget's context is current and before the widget goes out
    // of scope.
    widget.withContext([&] { model.reset(); });
}

// Lines lying on their surface are not lost to it pixel by pixel, yet a surface in
// front of them still hides them; the faces' offset is not left to what follows.
void TestContourLines::linesShowWholeOverTheirSurface()
{
    auto model = coveredPlane();
    GlTestWidget widget(128, 128);
    // The offsets start at -1, so a reading of 0 shows that `glGetFloatv` wrote them.
    GLfloat offset[2] = {-1.0f, -1.0f};
    const QImage frame = widget.render([&] {
        SurfaceScene::setUp(true);
        glEnable(GL_POLYGON_OFFSET_FILL);
        model->draw(nullptr);
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &offset[0]);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &offset[1]);
    });
    // The factor and the units must both be 0 after drawing.
    QCOMPARE(offset[0], 0.0f);
    QCOMPARE(offset[1], 0.0f);
    // Level 0.3 runs from (-0.4, 1) to (1, -0.4), under the square from x 0.4 to 0.7.
    QStringList broken;
    // The samples run along x + y = 0.6. The cover lies under this line where x is between 0.4 and
    // 0.7, because its y range of -0.1 to 0.3 allows only those x values.
    for (int i = 1; i < 100; ++i) {
        const double x = -0.4 + 1.4 * i / 100.0;
        const double y = 0.6 - x;
        // Samples within 0.03 of the cover's edges are skipped, since the pixel there may fall on
        // either side of the edge.
        if (std::abs(x - 0.4) < 0.03 || std::abs(x - 0.7) < 0.03)
            continue;
        const bool covered = x > 0.4 && x < 0.7;
        const QPoint p = SurfaceScene::pixel(x, y, frame.width());
        const QColor c = frame.pixelColor(p);
        // A covered sample must show the blue cover; any other sample must show the red line.
        if (covered ? !(c.blue() > 150 && c.red() < 90) : !isRed(c))
            broken << QStringLiteral("(%1, %2)").arg(x).arg(y);
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char(' '))));
    // The model is destroyed while the widget's context is current, just as at the end of the cone
    // test.
    widget.withContext([&] { model.reset(); });
}

KELVA_TEST(TestContourLines)
#include "tst_contourlines.moc"
