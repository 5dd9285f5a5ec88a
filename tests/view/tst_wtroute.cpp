/*
 * Tests for WTRoute, which reads comma-separated lines of x, y, z and an optional turn angle,
 * subtracts a given offset and gives each point a direction and a heading. They check how
 * directions and heading wrap are derived, which lines and fields are skipped, how the route is
 * named, how next steps through the points in both travel directions, and the limits on line
 * length and point count. Non-finite numbers must throw SwException naming the line and leave the
 * route empty.
 */
#include "filebytes.h"
#include "swexception.h"
#include "testregistry.h"
#include "wtroute.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <random>

namespace {

QList<double> directions(const WTRoute &route)
{
    // The points' direction values, collected in file order.
    QList<double> list;
    for (int i = 0; i < route.pointCount(); ++i)
        list << route.point(i)->direction;
    return list;
}

} // namespace

class TestWTRoute : public QObject
{
    Q_OBJECT

private slots:
    void readsPointsMinusTheOffset();
    void directions_data();
    void directions();
    void headingWraps_data();
    void headingWraps();
    void skippedLinesAndFields();
    void namesAndFailures();
    void nextWrapsBothWays();
    void boundsOnHostileFiles();
    void nonFiniteNumbersRefuseTheFile_data();
    void nonFiniteNumbersRefuseTheFile();
};

void TestWTRoute::readsPointsMinusTheOffset()
{
    QTemporaryDir dir;
    // The comment line and the CRLF endings are skipped; the offset is subtracted, so 1000.5 -
    // 1000 gives 0.5.
    const QString path = writeFixture(dir, "a.wtp", "# route A\r\n1000.5,2000,3.0\r\n1010.5,2000,3.0,90\r\n");
    WTRoute route;
    QVERIFY(route.readFile(path, 1000.0, 2000.0));
    QCOMPARE(route.pointCount(), 2);
    const Point3D &first = route.point(0)->position;
    const Point3D &second = route.point(1)->position;
    QCOMPARE(QList<double>({first.x, first.y, first.z}), QList<double>({0.5, 0.0, 3.0}));
    QCOMPARE(QList<double>({second.x, second.y, second.z}), QList<double>({10.5, 0.0, 3.0}));
    QCOMPARE(route.point(1)->turnAngle, 90.0);
    // Heading is direction plus turn: the first point points along +x, 180 + 0 = 180, and the
    // second copies that direction, 180 + 90 = 270.
    QCOMPARE(route.point(0)->heading(), 180.0);
    QCOMPARE(route.point(1)->heading(), 270.0);
    QCOMPARE(route.currentIndex(), 0);
}

void TestWTRoute::directions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<double>>("expected");
    // The expected values equal 180 minus the atan2 angle of the step to the next point, wrapped
    // into 0 .. 360: +x gives 180, +y 90, -x 0 and (1, 1) gives 135.
    QTest::newRow("same place, +x, +y, last copies")
        << QByteArray("0,0,0\n0,0,0\n10,0,0\n10,10,0\n") << QList<double>{0, 180, 90, 90};
    QTest::newRow("-y then -x") << QByteArray("0,0,0\n0,-5,0\n-3,-5,0\n") << QList<double>{270, 0, 0};
    // A point at the same place as the next keeps the previous direction, while a repeated first
    // point gets 0; the last point copies the direction before it.
    QTest::newRow("same place after a turn") << QByteArray("0,0,0\n0,5,0\n0,5,0\n9,5,0\n")
                                             << QList<double>{90, 90, 180, 180};
    QTest::newRow("diagonal north-east") << QByteArray("0,0,0\n1,1,0\n") << QList<double>{135, 135};
    QTest::newRow("diagonal south-west") << QByteArray("0,0,0\n-1,-1,0\n") << QList<double>{315, 315};
    QTest::newRow("one point") << QByteArray("4,4,4\n") << QList<double>{0};
}

void TestWTRoute::directions()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<double>, expected);
    QTemporaryDir dir;
    WTRoute route;
    QVERIFY(route.readFile(writeFixture(dir, "r.csv", file), 0.0, 0.0));
    const QList<double> actual = ::directions(route);
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(std::abs(actual.at(i) - expected.at(i)) < 1e-9, qPrintable(QString::number(actual.at(i))));
}

void TestWTRoute::headingWraps_data()
{
    QTest::addColumn<double>("direction");
    QTest::addColumn<double>("turn");
    QTest::addColumn<double>("heading");
    // Wrapping keeps the sign: 350 + 30 = 380 becomes 20, while 0 - 400 becomes -40, not 320.
    QTest::newRow("350 + 30") << 350.0 << 30.0 << 20.0;
    QTest::newRow("0 - 400") << 0.0 << -400.0 << -40.0;
    // Results stay within -360 .. 360, and a nonzero multiple of 360 gives plus or minus 360
    // rather than 0.
    QTest::newRow("360 stays") << 270.0 << 90.0 << 360.0;
    QTest::newRow("720 to 360") << 360.0 << 360.0 << 360.0;
    QTest::newRow("-720 to -360") << 0.0 << -720.0 << -360.0;
    QTest::newRow("-360 stays") << 0.0 << -360.0 << -360.0;
    // A huge angle from a file is wrapped at once, not step by step.
    QTest::newRow("huge") << 0.0 << 1e15 + 20.0 << std::fmod(1e15 + 20.0, 360.0);
}

void TestWTRoute::headingWraps()
{
    QFETCH(double, direction);
    QFETCH(double, turn);
    QFETCH(double, heading);
    WTRoutePoint point;
    point.direction = direction;
    point.turnAngle = turn;
    QCOMPARE(point.heading(), heading);
}

void TestWTRoute::skippedLinesAndFields()
{
    QTemporaryDir dir;
    const QString path = writeFixture(dir, "r.csv",
                                    "1,2\n"
                                    "; comment\n"
                                    "\n"
                                    "5,,3\n"
                                    " #7,1,2\n"
                                    "x, 8 ,abc,oops\n"
                                    // CP932: an ideographic space before 2.5, a kanji as the turn.
                                    "9,\x81\x40" "2.5,1,\x93\xb9\n");
    WTRoute route;
    QVERIFY(route.readFile(path, 1.0, 2.0));
    // Four points come from the seven lines: 1,2 has too few fields, and the comment and blank
    // lines are skipped.
    QCOMPARE(route.pointCount(), 4);
    QCOMPARE(route.point(0)->position.x, 4.0);
    // An empty field reads as 0, so y is 0 - 2 = -2.
    QCOMPARE(route.point(0)->position.y, -2.0);
    QCOMPARE(route.point(0)->position.z, 3.0);
    // Only the very first character comments a line out.
    QCOMPARE(route.point(1)->position.y, -1.0);
    QCOMPARE(route.point(1)->position.x, -1.0);
    // Unreadable fields read as 0: x becomes 0 - 1 = -1, y becomes 8 - 2 = 6, and z and the turn
    // become 0.
    QCOMPARE(route.point(2)->position.x, -1.0);
    QCOMPARE(route.point(2)->position.y, 6.0);
    QCOMPARE(route.point(2)->position.z, 0.0);
    QCOMPARE(route.point(2)->turnAngle, 0.0);
    // The ideographic space does not stop the number: 9 - 1 = 8 and 2.5 - 2 = 0.5, while the kanji
    // turn reads as 0.
    QCOMPARE(route.point(3)->position.x, 8.0);
    QCOMPARE(route.point(3)->position.y, 0.5);
    QCOMPARE(route.point(3)->turnAngle, 0.0);

    // Skipped lines, and fields past the fourth, are not read, whatever they hold.
    QVERIFY(route.readFile(writeFixture(dir, "skipped.wtp", "#nan,nan,nan\nnan,inf\n1,2,3,4,nan\n"), 0, 0));
    QCOMPARE(route.pointCount(), 1);
}

void TestWTRoute::namesAndFailures()
{
    QTemporaryDir dir;
    WTRoute route;
    QVERIFY(route.readFile(writeFixture(dir, "road.east.wtp", "0,0,0\n"), 0, 0));
    // The name is the base name up to the first dot; directories are dropped and spaces kept.
    QCOMPARE(route.name(), QStringLiteral("road"));
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QVERIFY(route.readFile(writeFixture(dir, "sub/Route 1.csv", "0,0,0\n"), 0, 0));
    QCOMPARE(route.name(), QStringLiteral("Route 1"));

    // A file with no point lines fails, yet the name is still set from the file.
    QVERIFY(!route.readFile(writeFixture(dir, "comments.wtp", "# a\n;b\n#c,1,2,3\n"), 0, 0));
    QCOMPARE(route.name(), QStringLiteral("comments"));
    QCOMPARE(route.pointCount(), 0);
    QVERIFY(!route.readFile(dir.filePath("missing.wtp"), 0, 0));
    QCOMPARE(route.name(), QStringLiteral("missing"));
}

void TestWTRoute::nextWrapsBothWays()
{
    QTemporaryDir dir;
    WTRoute route;
    QVERIFY(route.readFile(writeFixture(dir, "r.wtp", "0,0,0\n1,0,0\n2,0,0\n"), 0, 0));
    // From index 0, Backward wraps to index 2 and then steps to 1; next returns the point it moves
    // to.
    route.setTravelMode(WTRoute::Backward);
    QCOMPARE(route.next(), route.point(2));
    QCOMPARE(route.next(), route.point(1));
    route.setTravelMode(WTRoute::Forward);
    // Switching to Forward at index 1 steps to 2 and then wraps to 0.
    QCOMPARE(route.next(), route.point(2));
    QCOMPARE(route.next(), route.point(0));
    QCOMPARE(route.currentPoint(), route.point(0));
}

// Over-long lines are skipped, too many points refuse the file, and bytes of
// no text at all give skipped lines or zero fields.
void TestWTRoute::boundsOnHostileFiles()
{
    QTemporaryDir dir;
    WTRoute route;
    // The line holds maxLineLength + 5 characters before its newline, so it is skipped; only 7,8,9
    // is read.
    const QByteArray longLine = "1,2," + QByteArray(WTRoute::maxLineLength, '5') + "\n";
    QVERIFY(route.readFile(writeFixture(dir, "long.wtp", longLine + "7,8,9\n" + longLine), 0, 0));
    QCOMPARE(route.pointCount(), 1);
    QCOMPARE(route.point(0)->position.x, 7.0);
    // Here 5 + (maxLineLength - 5) is exactly maxLineLength characters before the CRLF, and the
    // line is accepted.
    const QByteArray atLimit = "1,2,3" + QByteArray(WTRoute::maxLineLength - 5, ' ') + "\r\n";
    QVERIFY(route.readFile(writeFixture(dir, "limit.wtp", atLimit), 0, 0));

    QByteArray many;
    // Each line is 6 bytes long.
    many.reserve(6 * (WTRoute::maxPoints + 1));
    for (int i = 0; i <= WTRoute::maxPoints; ++i)
        many += "1,2,3\n";
    // One point too many refuses the whole file and also empties the points read before.
    QVERIFY(!route.readFile(writeFixture(dir, "many.wtp", many), 0, 0));
    QCOMPARE(route.pointCount(), 0);
    many.chop(6);
    QVERIFY(route.readFile(writeFixture(dir, "enough.wtp", many), 0, 0));
    QCOMPARE(route.pointCount(), WTRoute::maxPoints);

    // A fixed seed makes the random bytes the same on every run.
    std::mt19937 random(5);
    QByteArray garbage(200000, '\0');
    for (char &c : garbage)
        c = char(random() & 0xff);
    // Random bytes may either be read or throw SwException, but a throw must leave no points.
    try {
        route.readFile(writeFixture(dir, "garbage.wtp", garbage), 0, 0);
    } catch (const SwException &) {
        QCOMPARE(route.pointCount(), 0);
    }
    // Computing each heading checks that whatever was read can be used.
    for (int i = 0; i < route.pointCount(); ++i)
        route.point(i)->heading();
}

// A point of no finite place would make the heading, and every frame after
// it, NaN: the file is refused with the line, as other programs write them.
void TestWTRoute::nonFiniteNumbersRefuseTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::newRow("nan x") << QByteArray("0,0,0\nnan,0,0\n") << 2;
    QTest::newRow("inf y") << QByteArray("0,0,0\n1, inf ,0\n") << 2;
    QTest::newRow("-inf z") << QByteArray("0,0,0\n1,1,-inf\n") << 2;
    QTest::newRow("nan turn") << QByteArray("# r\n\n0,0,0,nan\n") << 3;
    QTest::newRow("NaN") << QByteArray("0,0,NaN\n") << 1;
    QTest::newRow("Infinity") << QByteArray("Infinity,0,0\n") << 1;
    QTest::newRow("-Infinity") << QByteArray("0,-Infinity,0\n") << 1;
    QTest::newRow("-nan") << QByteArray("0,0,-nan\n") << 1;
    QTest::newRow("nan(ind)") << QByteArray("0,0,-nan(ind)\n") << 1;
    QTest::newRow("1.#INF") << QByteArray("0,1.#INF,0\n") << 1;
    // 1e999 overflows to infinity and is refused like a written inf.
    QTest::newRow("overflow") << QByteArray("0,0,0\n1e999,0,0\n") << 2;
    QTest::newRow("after an over-long line")
        << QByteArray("1,2," + QByteArray(5000, '5') + "\n0,0,inf\r\n") << 2;
    // CP932: an ideographic space before the number.
    QTest::newRow("CP932 line") << QByteArray("0,0,0\n9,\x81\x40nan,1\n") << 2;
}

void TestWTRoute::nonFiniteNumbersRefuseTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QTemporaryDir dir;
    WTRoute route;
    // A good file is read first, so the check at the end shows that a refused file also clears the
    // earlier points.
    QVERIFY(route.readFile(writeFixture(dir, "good.wtp", "1,2,3\n"), 0, 0));
    try {
        route.readFile(writeFixture(dir, "r.wtp", file), 0, 0);
        QFAIL("The file was read.");
    } catch (const SwException &e) {
        QCOMPARE(e.message(), QStringLiteral("Line %1 holds a number that is not finite.").arg(line));
    }
    QCOMPARE(route.pointCount(), 0);
}

KELVA_TEST(TestWTRoute)
#include "tst_wtroute.moc"
