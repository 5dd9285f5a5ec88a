/*
 * Tests section points from file to screen: the CSV reader's line rules and refusals, the view's
 * file read with its scene offset, labels and marker ids, refusals that must leave every model
 * uncut with one message box, backup and restore, the sweep view, and pixels of the drawn line,
 * grab ring and labels. Each slot builds its own view, a SquareScene or a RecordingView with
 * square models, and writes fixtures into a QTemporaryDir. A ModalAnswerer is created before the
 * step under test, so the boxes it lists are those that step raised.
 */
#include "filebytes.h"
#include "glhelper.h"
#include "marker.h"
#include "pointerfixture.h"
#include "sectionpointfile.h"
#include "swexception.h"
#include "testregistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace PointerFixture;

namespace {

// A file that cannot be opened gives an empty array, so a missing saved file fails the byte
// comparison instead of throwing.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each of the count lines is a usable point, x = i % 7 and y = i % 5; 10000 lines sit at the
// reader's limit and 10001 pass it.
QByteArray manyPoints(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i % 7) + ',' + QByteArray::number(i % 5) + '\n';
    return bytes;
}

QStringList labelsOf(const GLWidget &view)
{
    QStringList labels;
    for (const Marker *marker : view.dividingPointMarkers())
        labels << marker->text();
    return labels;
}

// The frame with the models and the section-point overlay only.
QImage sceneOnly(GLWidget &view)
{
    // These switches stay off after the grab, so later frames from the same view omit them too.
    view.showAxis(false);
    view.showScale(false);
    view.showLogo(false);
    return view.grabFramebuffer();
}

} // namespace

class TestSectionPoints : public QObject
{
    Q_OBJECT

private slots:
    void fileLines_data();
    void fileLines();
    void fileRefusals();
    void nonFiniteNumbersRefuseTheFile_data();
    void nonFiniteNumbersRefuseTheFile();
    void readAppliesOffsetAndSaveRoundTrips();
    void readWithoutModelChangesNothing();
    void refusedCutLeavesEveryModelUncut_data();
    void refusedCutLeavesEveryModelUncut();
    void unwritableSave();
    void clearDivideModelKeepsPointsOnlyInModifyMode();
    void sweepViewEnteredOnceAndUndone();
    void backupAndRestore();
    void restorePairsPointsAndMarkers();
    void sectionLinePixels();
    void modifyModePixels();
    void labelsOnlyWhenShownInSectionModes_data();
    void labelsOnlyWhenShownInSectionModes();
};

void TestSectionPoints::fileLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QPointF>>("points");

    // Only the first two comma fields count, a line with fewer is skipped, unparsable fields read
    // as 0, and CR LF line ends or a missing final line end are accepted.
    QTest::newRow("two numbers") << QByteArray("112.5,203.25\n") << QList<QPointF>{{112.5, 203.25}};
    QTest::newRow("three numbers") << QByteArray("1,2,3\n") << QList<QPointF>{{1, 2}};
    QTest::newRow("one number") << QByteArray("5\n7,8\n") << QList<QPointF>{{7, 8}};
    QTest::newRow("empty lines") << QByteArray("\n\n1,2\n\n") << QList<QPointF>{{1, 2}};
    QTest::newRow("two words") << QByteArray("a,b\n") << QList<QPointF>{{0, 0}};
    QTest::newRow("empty fields") << QByteArray(",\n") << QList<QPointF>{{0, 0}};
    QTest::newRow("CR LF") << QByteArray("1,2\r\n3,4\r\n") << QList<QPointF>{{1, 2}, {3, 4}};
    QTest::newRow("no last line end") << QByteArray("1,2\n3,4") << QList<QPointF>{{1, 2}, {3, 4}};
    // 3 + 4093 = 4096 characters before the line end are read; at 4097 the line is skipped while
    // later lines are still read.
    QTest::newRow("line at the limit") << QByteArray("1,2" + QByteArray(4093, ' ') + "\n")
                                       << QList<QPointF>{{1, 2}};
    QTest::newRow("over-long line") << QByteArray("1,2" + QByteArray(4094, ' ') + "\n3,4\n")
                                    << QList<QPointF>{{3, 4}};
    // A 10000-character last line is dropped without refusing the file or losing the line before
    // it.
    QTest::newRow("over-long last line") << QByteArray("3,4\n" + QByteArray(10000, '9'))
                                         << QList<QPointF>{{3, 4}};
}

void TestSectionPoints::fileLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QPointF>, points);
    QTemporaryDir dir;
    QCOMPARE(SectionPointFile::read(writeFixture(dir, "points.csv", bytes)), points);
}

void TestSectionPoints::fileRefusals()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.csv");
    try {
        SectionPointFile::read(missing);
        QFAIL("A missing file was read.");
    } catch (const SwException &e) {
        // The refusal gives the path on its own line after the fixed text.
        QCOMPARE(e.message(), "Cannot open the section point file.\n" + missing);
    }

    // Exactly 10000 points are accepted; one more refuses the whole file rather than truncating
    // it.
    QCOMPARE(SectionPointFile::read(writeFixture(dir, "full.csv", manyPoints(10000))).size(), 10000);
    try {
        SectionPointFile::read(writeFixture(dir, "over.csv", manyPoints(10001)));
        QFAIL("An oversized file was read.");
    } catch (const SwException &e) {
        QCOMPARE(e.message(), QStringLiteral("The section point file holds more than 10000 points."));
    }
}

// A number that is not finite would cut along a line to nowhere: the file is
// refused with the line, as other programs write such numbers.
void TestSectionPoints::nonFiniteNumbersRefuseTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::newRow("inf x") << QByteArray("inf,1\n") << 1;
    QTest::newRow("nan y") << QByteArray("1,2\n\n2,nan\n") << 3;
    QTest::newRow("-inf") << QByteArray("1,2\n-inf,3\n") << 2;
    QTest::newRow("NaN") << QByteArray("NaN,3\n") << 1;
    QTest::newRow("-Infinity") << QByteArray("3,-Infinity\r\n") << 1;
    // nan and NaN, inf and -Infinity are all caught, and 1e999, which overflows, is refused like
    // inf.
    QTest::newRow("overflow") << QByteArray("1e999,3\n") << 1;
}

void TestSectionPoints::nonFiniteNumbersRefuseTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QTemporaryDir dir;
    try {
        SectionPointFile::read(writeFixture(dir, "points.csv", bytes));
        QFAIL("The file was read.");
    } catch (const SwException &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("Line %1 of the section point file holds a number that is not finite.").arg(line));
    }
}

void TestSectionPoints::readAppliesOffsetAndSaveRoundTrips()
{
    QTemporaryDir dir;
    const QString path = writeFixture(dir, "line.csv", "112.5,203.25\n120,190\nnorth,east\n");
    SquareScene scene(QPointF(100, 200));
    auto &[model, view] = scene;
    QCOMPARE(view.sceneOffset(), QPointF(100, 200));

    ModalAnswerer answerer;
    QVERIFY(view.readDividingPointsFile(path));
    QVERIFY(answerer.boxes().isEmpty());
    // The scene offset (100, 200) is subtracted: 112.5,203.25 becomes 12.5,3.25, and the
    // unparsable north,east line reads as 0,0 and becomes -100,-200.
    QCOMPARE(view.dividingPoints(), (QList<QPointF>{{12.5, 3.25}, {20, -10}, {-100, -200}}));
    // Labels show file coordinates, point plus offset, with three decimals.
    const QStringList labels{"(112.500, 203.250)", "(120.000, 190.000)", "(0.000, 0.000)"};
    QCOMPARE(labelsOf(view), labels);
    const Marker *second = view.dividingPointMarkers().at(1);
    // Marker ids start at 1, so the second marker has id 2, and it sits at its point with z = 0.
    QCOMPARE(second->id(), 2);
    QVERIFY(closeTo(second->position(), Point3D(20, -10, 0)));
    QVERIFY(!second->image().isNull());
    QVERIFY(model->isDivided());

    const QString saved = dir.filePath("saved.csv");
    QVERIFY(view.saveDividingPointsFile(saved));
    // Saving adds the offset back and writes three decimals, so the unparsable line saves as
    // 0.000,0.000.
    QCOMPARE(readFile(saved), QByteArray("112.500,203.250\n120.000,190.000\n0.000,0.000\n"));

    // A second view with the same offset must read the saved file back to identical points and
    // labels.
    auto other = squareModel(QPointF(100, 200));
    RecordingView secondView;
    secondView.addModel(other.get());
    QVERIFY(secondView.readDividingPointsFile(saved));
    QCOMPARE(secondView.dividingPoints(), view.dividingPoints());
    QCOMPARE(labelsOf(secondView), labels);
    QVERIFY(other->isDivided());
    QVERIFY(answerer.boxes().isEmpty());
}

void TestSectionPoints::readWithoutModelChangesNothing()
{
    QTemporaryDir dir;
    const QString path = writeFixture(dir, "line.csv", "1,2\n3,4\n");
    RecordingView view;
    // With no model, a click in SectionLineMode still records one point; the failed read must
    // leave it and its marker as they were.
    view.setMouseMode(GLWidget::SectionLineMode);
    click(&view, Qt::LeftButton, QPoint(100, 100));
    const QList<QPointF> points = view.dividingPoints();
    QCOMPARE(points.size(), 1);

    QVERIFY(!view.readDividingPointsFile(path));
    QCOMPARE(view.dividingPoints(), points);
    QCOMPARE(view.dividingPointMarkers().size(), 1);
    // Saving also fails without a model and must not create the file.
    QVERIFY(!view.saveDividingPointsFile(dir.filePath("saved.csv")));
    QVERIFY(!QFile::exists(dir.filePath("saved.csv")));
}

void TestSectionPoints::refusedCutLeavesEveryModelUncut_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("points");

    const QString invalid = QStringLiteral("The specified cutting plane is invalid.");
    // Clicking one pixel twice gives coincident points; mode 4 keeps its two points after the
    // refusal, mode 5 keeps none.
    QTest::newRow("coincident, mode 4") << "mode 4" << invalid << 4 << 2;
    QTest::newRow("coincident, mode 5") << "mode 5" << invalid << 5 << 0;
    // Rows with mode 0 refuse a file read; the test appends the fixture path to the missing-file
    // message.
    QTest::newRow("unreadable file") << "missing" << "Cannot open the section point file.\n" << 0 << 0;
    // An empty file or one with a single usable line gives no plane, so the invalid-plane text is
    // reported rather than a file error.
    QTest::newRow("empty file") << "empty" << invalid << 0 << 0;
    QTest::newRow("one usable line") << "one point" << invalid << 0 << 1;
    QTest::newRow("oversized file") << "oversized" << "The section point file holds more than 10000 points." << 0
                                    << 0;
}

void TestSectionPoints::refusedCutLeavesEveryModelUncut()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    QFETCH(int, mode);
    QFETCH(int, points);

    QTemporaryDir dir;
    auto first = squareModel();
    auto second = squareModel();
    RecordingView view;
    view.addModel(first.get());
    view.addModel(second.get());
    QSignalSpy changed(&view, &GLWidget::mouseModeChanged);
    // A file read starts from a cut the failure must undo.
    if (mode == 0) {
        QVERIFY(view.readDividingPointsFile(writeFixture(dir, "good.csv", "-5,0\n5,1\n")));
        QVERIFY(first->isDivided() && second->isDivided());
    }

    ModalAnswerer answerer;
    if (mode != 0) {
        view.setMouseMode(GLWidget::MouseMode(mode));
        const QPoint at = pixelOf(view, 2, 2);
        click(&view, Qt::LeftButton, at);
        click(&view, Qt::LeftButton, at);
        // Mode 4 needs a double-click before the plane is checked; in mode 5 the two clicks alone
        // bring the refusal.
        if (mode == 4)
            send(&view, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    } else {
        QString path = dir.filePath("missing.csv");
        if (how == "empty")
            path = writeFixture(dir, "empty.csv", QByteArray());
        else if (how == "one point")
            path = writeFixture(dir, "one.csv", "1,2\n3\n");
        else if (how == "oversized")
            path = writeFixture(dir, "over.csv", manyPoints(10001));
        if (how == "missing")
            message += path;
        QVERIFY(!view.readDividingPointsFile(path));
    }
    // Every kind of refusal shows exactly one box, titled KELVA.
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().text, message);
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    QVERIFY(!first->isDivided());
    QVERIFY(!second->isDivided());
    QCOMPARE(int(view.mouseMode()), mode);
    // A refused file read leaves zero points, even after the earlier good read had set two.
    QCOMPARE(view.dividingPoints().size(), points);
    QCOMPARE(view.dividingPointMarkers().size(), points);
    // No refusal may change the mouse mode or emit mouseModeChanged.
    QVERIFY(changed.isEmpty());
}

void TestSectionPoints::unwritableSave()
{
    QTemporaryDir dir;
    SquareScene scene;
    auto &[model, view] = scene;
    QVERIFY(view.readDividingPointsFile(writeFixture(dir, "line.csv", "-5,0\n5,1\n")));
    const QList<QPointF> points = view.dividingPoints();

    ModalAnswerer answerer;
    const QString path = dir.filePath("no/such/folder/line.csv");
    // A path in a missing folder cannot be written; the view reports it once and keeps its points
    // and the cut.
    QVERIFY(!view.saveDividingPointsFile(path));
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().text, "Cannot write the section point file.\n" + path);
    QCOMPARE(view.dividingPoints(), points);
    QVERIFY(model->isDivided());
}

void TestSectionPoints::clearDivideModelKeepsPointsOnlyInModifyMode()
{
    QTemporaryDir dir;
    const QString path = writeFixture(dir, "line.csv", "-5,0\n5,1\n");
    for (const auto mode : {GLWidget::ModifySectionMode, GLWidget::SectionLineMode}) {
        auto model = squareModel();
        RecordingView view;
        view.addModel(model.get());
        if (mode == GLWidget::ModifySectionMode) {
            QVERIFY(view.readDividingPointsFile(path));
            view.setMouseMode(mode);
        } else {
            view.setMouseMode(mode);
            click(&view, Qt::LeftButton, pixelOf(view, -5, 0));
            click(&view, Qt::LeftButton, pixelOf(view, 5, 1));
        }
        QCOMPARE(view.dividingPointMarkers().size(), 2);

        // The model is uncut either way, but points and markers survive only in ModifySectionMode,
        // two against zero.
        view.clearDivideModel(false);
        QVERIFY(!model->isDivided());
        const int kept = mode == GLWidget::ModifySectionMode ? 2 : 0;
        QCOMPARE(view.dividingPoints().size(), kept);
        QCOMPARE(view.dividingPointMarkers().size(), kept);
    }
}

void TestSectionPoints::sweepViewEnteredOnceAndUndone()
{
    SquareScene scene;
    auto &[model, view] = scene;
    view.rotate(30, 1, 0, 0);
    view.setAxisScale(2, 3.0);
    const Quaternion rotation = view.rotation();
    const BoundingBox box = view.sceneBox();

    // Entering saves rotation and scene box, appends a 90° turn about y to the rotation, and swaps
    // the scales of axes 0 and 2: the 3 moves to axis 0 and axis 2 gets 1.
    view.enterSectionSweepView();
    QVERIFY(view.isSectionSweepView());
    QVERIFY(closeTo(view.sweepSavedRotation(), rotation));
    QVERIFY(view.sweepSavedBox() == box);
    QVERIFY(closeTo(view.rotation(), rotation * axisAngle(90, 0, 1, 0)));
    QCOMPARE(view.axisScale(0), 3.0);
    QCOMPARE(view.axisScale(2), 1.0);

    const Quaternion turned = view.rotation();
    // A second entry changes nothing, so the restore below still reaches the first saved rotation.
    view.enterSectionSweepView();
    QVERIFY(closeTo(view.rotation(), turned));
    QCOMPARE(view.axisScale(0), 3.0);

    // With its default argument this leaves the sweep view and restores rotation, both scales and
    // the box.
    view.clearDivideModel();
    QVERIFY(!view.isSectionSweepView());
    QVERIFY(closeTo(view.rotation(), rotation));
    QCOMPARE(view.axisScale(0), 1.0);
    QCOMPARE(view.axisScale(2), 3.0);
    QVERIFY(view.sceneBox() == box);
}

void TestSectionPoints::backupAndRestore()
{
    QTemporaryDir dir;
    SquareScene scene(QPointF(100, 200));
    auto &[model, view] = scene;
    QVERIFY(view.readDividingPointsFile(writeFixture(dir, "line.csv", "95,200\n105,201\n")));
    const QList<QPointF> points = view.dividingPoints();
    const QStringList labels = labelsOf(view);

    view.backupDividingPoints();
    view.setMouseMode(GLWidget::ModifySectionMode);
    const QPoint at = pixelOf(view, points.at(1).x(), points.at(1).y());
    // Hovering over the point first grabs it, so the drag moves point 1 by 15 pixels each way.
    move(&view, at);
    drag(&view, Qt::LeftButton, at, at + QPoint(15, 15));
    QVERIFY(view.dividingPoints() != points);
    QVERIFY(labelsOf(view) != labels);
    // The backup is a copy: the drag changes points and labels but not dividingPointsBackup.
    QCOMPARE(view.dividingPointsBackup(), points);

    view.restoreDividingPoints();
    QCOMPARE(view.dividingPoints(), points);
    QCOMPARE(labelsOf(view), labels);
    // The marker goes back too: 105,201 in the file minus the offset 100,200 is 5,1; restoring
    // empties the backup.
    QVERIFY(closeTo(view.dividingPointMarkers().at(1)->position(), Point3D(5, 1, 0)));
    QVERIFY(view.dividingPointsBackup().isEmpty());
}

void TestSectionPoints::restorePairsPointsAndMarkers()
{
    SquareScene scene;
    auto &[model, view] = scene;
    clickSectionPoints(view, {{-5, 0}, {0, 5}});
    view.backupDividingPoints();
    const QList<QPointF> points = view.dividingPoints();
    // A third click after the backup adds a marker that restore must remove along with its point.
    click(&view, Qt::LeftButton, pixelOf(view, 5, 0));
    QCOMPARE(view.dividingPointMarkers().size(), 3);

    view.restoreDividingPoints();
    QCOMPARE(view.dividingPoints(), points);
    QCOMPARE(view.dividingPointMarkers().size(), 2);
}

void TestSectionPoints::sectionLinePixels()
{
    SquareScene scene;
    auto &[model, view] = scene;
    clickSectionPoints(view, {{-6, 0}, {6, 0}});
    // With the cursor at (6, 8) a line from the last point at (6, 0) is drawn, so (6, 4) is black
    // while (0, ±4), off both lines, stays clear.
    move(&view, pixelOf(view, 6, 8));
    const QImage frame = sceneOnly(view);

    const auto blackNear = [&frame](const QPoint &p) {
        // A 3×3 box counts if any pixel in it is near black within tolerance 60.
        return countNear(frame, QRect(p - QPoint(1, 1), QSize(3, 3)), Qt::black, 60) > 0;
    };
    QVERIFY(blackNear(pixelOf(view, 0, 0)));
    QVERIFY(blackNear(pixelOf(view, -3, 0)));
    QVERIFY(blackNear(pixelOf(view, 6, 4)));
    QVERIFY(!blackNear(pixelOf(view, 0, 4)));
    QVERIFY(!blackNear(pixelOf(view, 0, -4)));

    // Leaving the mode hides the line.
    view.setMouseMode(GLWidget::NormalMode);
    // Out of the mode and back in top view, no black pixel may remain anywhere in the frame.
    view.topView();
    const QImage normal = sceneOnly(view);
    QCOMPARE(countNear(normal, normal.rect(), Qt::black, 60), 0);
}

void TestSectionPoints::modifyModePixels()
{
    SquareScene scene;
    auto &[model, view] = scene;
    clickSectionPoints(view, {{-6, 0}, {6, 0}});
    view.setMouseMode(GLWidget::ModifySectionMode);

    const QPoint first = pixelOf(view, -6, 0);
    const QPoint second = pixelOf(view, 6, 0);
    const QRect ringArea(first + QPoint(-12, -12), QSize(25, 25));
    QImage frame = sceneOnly(view);
    // Each point is a red dot covering at least 9 of the 25 pixels around it.
    QVERIFY(countNear(frame, QRect(second - QPoint(2, 2), QSize(5, 5)), Qt::red, 60) >= 9);
    QVERIFY(countNear(frame, QRect(first - QPoint(2, 2), QSize(5, 5)), Qt::red, 60) >= 9);
    // Red in the 25×25 area before hovering is the baseline the ring is measured against.
    const int redWithoutRing = countNear(frame, ringArea, Qt::red, 60);

    move(&view, first);
    QCOMPARE(view.grabbedDividingPoint(), 0);
    frame = sceneOnly(view);
    // The circle of radius 10 around the grabbed point.
    QVERIFY(countNear(frame, QRect(first + QPoint(9, -1), QSize(3, 3)), Qt::red, 60) > 0);
    QVERIFY(countNear(frame, QRect(first + QPoint(-1, -11), QSize(3, 3)), Qt::red, 60) > 0);
    // A circle of radius 10 is about 63 pixels around, so the ring must add more than 40 red
    // pixels to the area.
    QVERIFY(countNear(frame, ringArea, Qt::red, 60) > redWithoutRing + 40);
}

void TestSectionPoints::labelsOnlyWhenShownInSectionModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("section line") << 4 << true;
    QTest::newRow("sweep line") << 5 << true;
    QTest::newRow("modify") << 11 << true;
    QTest::newRow("normal") << 0 << false;
}

void TestSectionPoints::labelsOnlyWhenShownInSectionModes()
{
    QFETCH(int, mode);
    QFETCH(bool, drawn);
    SquareScene scene;
    auto &[model, view] = scene;
    // Modes 4 and 5 clear the points on entry; the others keep them.
    const bool entersPoints = mode == GLWidget::SectionLineMode || mode == GLWidget::SweepLineMode;
    // Modes 11 and 0 get their point from a click in SectionLineMode, then switch.
    view.setMouseMode(entersPoints ? GLWidget::MouseMode(mode) : GLWidget::SectionLineMode);
    click(&view, Qt::LeftButton, pixelOf(view, -6, -6));
    if (!entersPoints)
        view.setMouseMode(GLWidget::MouseMode(mode));
    QCOMPARE(view.dividingPoints().size(), 1);
    const Marker *marker = view.dividingPointMarkers().first();
    // The label's white box stands 3 pixels right of and above the point.
    const QPoint point = pixelOf(view, -6, -6);
    const QSize size = marker->image().size();
    // The rectangle is the label box inset 2 pixels on each side: an 80×20 image gives 76×16, an
    // area of 1216.
    const QRect label(point.x() + 3 + 2, point.y() - 3 - size.height() + 2, size.width() - 4, size.height() - 4);
    const int area = label.width() * label.height();

    QImage frame = sceneOnly(view);
    // Before the coordinates are shown, under a tenth of the area, 121 of 1216, may be white.
    QVERIFY(countNear(frame, label, Qt::white, 10) < area / 10);

    view.showDividingPointsCoord(true);
    QVERIFY(view.isDividingPointsCoordVisible());
    frame = sceneOnly(view);
    const int white = countNear(frame, label, Qt::white, 10);
    // Once shown, section modes must make over a third white, 405 of 1216, while normal mode stays
    // under a tenth.
    QVERIFY2(drawn ? white > area / 3 : white < area / 10, qPrintable(QString::number(white)));
}

// The moc output included after this line is needed because the Q_OBJECT class is declared in this
// .cpp file.
KELVA_TEST(TestSectionPoints)
#include "tst_sectionpoints.moc"
