/*
 * Tests ListColorScale, which maps exact texts to colours in entry order. The cases cover its
 * defaults, palette filling, building entries from a text summary, lookup and texture coordinates,
 * and edits with their changed signals. They also cover transparency, copying, and two saved
 * forms: a settings line that holds only the name, and an elevations record that holds entries and
 * transparency.
 */
#include "colorscaletestutil.h"
#include "listcolorscale.h"
#include "stringlistdatasummary.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>

class TestListColorScale : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void fillEntriesCyclesPalette();
    void autoScaleFromTexts();
    void colorFor_data();
    void colorFor();
    void textureCoordinateInsideBands();
    void editsKeepPlace();
    void transparency();
    void copyTo();
    void settingsHoldOnlyTheName();
    void elevationsRoundTrip();
    void shortElevations();
};

namespace {

QStringList texts(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("t%1").arg(i);
    return list;
}

} // namespace

void TestListColorScale::defaults()
{
    ListColorScale scale;
    QCOMPARE(scale.scaleType(), 1);
    QCOMPARE(scale.transparency(), 100);
    QVERIFY(!scale.canBlendColor());
    QVERIFY(!scale.canSuppressUnderMinimum());
    QVERIFY(!scale.canSuppressOverMaximum());
    // The scale cannot blend or suppress, so these setters leave the flags false.
    scale.setBlendColor(true);
    scale.setNoColorUnderMinimum(true);
    QVERIFY(!scale.blendColor());
    QVERIFY(!scale.noColorUnderMinimum());
    // With no entries, any text gets Blue at texture coordinate 0.
    QCOMPARE(scale.color(QStringLiteral("x")), Blue);
    QCOMPARE(scale.textureCoordinate(QStringLiteral("x")), 0.0);
}

void TestListColorScale::fillEntriesCyclesPalette()
{
    ListColorScale scale;
    scale.setTransparency(50);
    QSignalSpy spy(&scale, &ColorScale::changed);
    scale.fillEntries(texts(14));
    // Filling emits no changed signal.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(scale.count(), 14);
    QCOMPARE(scale.value(2).toString(), QStringLiteral("t2"));
    QCOMPARE(scale.colorAt(0), QColor(QStringLiteral("#ff55ff")));
    QCOMPARE(scale.colorAt(1), QColor(QStringLiteral("#ffff00")));
    QCOMPARE(scale.colorAt(2), QColor(QStringLiteral("#00ff00")));
    // The palette cycles: index 13 gives index 0's colour again.
    QCOMPARE(scale.colorAt(12), QColor(QStringLiteral("#ff0000")));
    QCOMPARE(scale.colorAt(13), QColor(QStringLiteral("#ff55ff")));
    QCOMPARE(scale.colorAt(13).alpha(), 255); // the transparency is not applied
}

void TestListColorScale::autoScaleFromTexts()
{
    StringListDataSummary summary;
    // The empty text is dropped and the repeated "a" merged, leaving three entries ordered a, b, c
    // with palette colours 0, 1, 2.
    for (const char *text : {"c", "a", "", "b", "a"})
        summary.addValue(QString::fromLatin1(text));
    summary.finish();
    ListColorScale scale;
    scale.setTransparency(50);
    scale.autoScale(&summary, 99);
    QCOMPARE(scale.count(), 3);
    QCOMPARE(scale.value(0).toString(), QStringLiteral("a"));
    QCOMPARE(scale.color(QStringLiteral("a")), QColor(QStringLiteral("#ff55ff")));
    QCOMPARE(scale.color(QStringLiteral("b")), QColor(QStringLiteral("#ffff00")));
    QCOMPARE(scale.color(QStringLiteral("c")), QColor(QStringLiteral("#00ff00")));

    // Summaries of other kinds name no texts.
    std::unique_ptr<DataSummary> numbers = DataSummary::create(1);
    numbers->addValue(QStringLiteral("1"));
    // Neither a numeric summary nor null changes the three entries already there.
    scale.autoScale(numbers.get(), 3);
    scale.autoScale(nullptr, 3);
    QCOMPARE(scale.count(), 3);
}

void TestListColorScale::colorFor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("match") << QStringLiteral("a") << Red;
    // Matching is exact and case-sensitive; unknown and empty texts fall back to Blue.
    QTest::newRow("case matters") << QStringLiteral("A") << Blue;
    QTest::newRow("unknown") << QStringLiteral("zz") << Blue;
    // "b" appears twice, and the first entry's Green wins over the later Red.
    QTest::newRow("repeated text takes the first") << QStringLiteral("b") << Green;
    QTest::newRow("empty text") << QString() << Blue;
}

void TestListColorScale::colorFor()
{
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    ListColorScale scale;
    scale.addEntry(QStringLiteral("a"), Red);
    scale.addEntry(QStringLiteral("b"), Green);
    scale.addEntry(QStringLiteral("b"), Red);
    QCOMPARE(scale.color(text), expected);
    // color and colorFor must agree.
    QCOMPARE(scale.colorFor(text), expected);
}

void TestListColorScale::textureCoordinateInsideBands()
{
    ListColorScale scale;
    scale.fillEntries(texts(4));
    // Each of n entries owns a band of width 1/n and returns its centre, (i + 0.5)/n: t0 of 4
    // gives 0.125 and t3 gives 0.875.
    QCOMPARE(scale.textureCoordinate(QStringLiteral("t0")), 0.125);
    QCOMPARE(scale.textureCoordinate(QStringLiteral("t3")), 0.875);
    // An unknown text gets the first band's centre.
    QCOMPARE(scale.textureCoordinate(QStringLiteral("none")), 0.125);
}

void TestListColorScale::editsKeepPlace()
{
    ListColorScale scale;
    // addEntry appends and returns the new index without sorting: "b" stays at 0 ahead of "a".
    QCOMPARE(scale.addEntry(QStringLiteral("b"), Red), 0);
    QCOMPARE(scale.addEntry(QStringLiteral("a"), Green), 1);
    QSignalSpy spy(&scale, &ColorScale::changed);
    QCOMPARE(scale.setValue(0, QStringLiteral("z")), 0);
    QCOMPARE(scale.setEntry(1, QStringLiteral("y"), Blue), 1);
    // Each successful edit emits one changed signal.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(scale.value(0).toString(), QStringLiteral("z"));
    QCOMPARE(scale.color(QStringLiteral("y")), Blue);
    scale.removeEntry(0);
    QCOMPARE(scale.count(), 1);
    // An index past the end returns -1.
    QCOMPARE(scale.setValue(5, QStringLiteral("x")), -1);
}

void TestListColorScale::transparency()
{
    ListColorScale scale;
    scale.fillEntries(texts(2));
    QSignalSpy spy(&scale, &ColorScale::changed);
    scale.setTransparency(50);
    scale.setTransparency(50);
    // Setting the same transparency again emits nothing.
    QCOMPARE(spy.count(), 1);
    // 50 percent turns alpha 255 into 127, and it applies to entries already present.
    QCOMPARE(scale.colorAt(1), QColor(255, 255, 0, 127));
    scale.addEntry(QStringLiteral("c"), Red);
    scale.setColor(0, Green);
    // Entries added or recoloured later also take the alpha.
    QCOMPARE(scale.colorAt(2).alpha(), 127);
    QCOMPARE(scale.colorAt(0), QColor(0, 255, 0, 127));
}

void TestListColorScale::copyTo()
{
    ListColorScale source;
    source.fillEntries(texts(3));
    ListColorScale target;
    target.setName(QStringLiteral("kept"));
    target.setTransparency(40);
    target.addEntry(QStringLiteral("old"), Red);
    QSignalSpy spy(&target, &ColorScale::changed);
    source.copyTo(&target);
    // One changed signal covers the whole copy.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(target.count(), 3);
    QCOMPARE(target.value(2).toString(), QStringLiteral("t2"));
    QCOMPARE(target.colorAt(2), source.colorAt(2));
    // Only entries are copied; the target keeps its own transparency and name.
    QCOMPARE(target.transparency(), 40);
    QCOMPARE(target.name(), QStringLiteral("kept"));
}

void TestListColorScale::settingsHoldOnlyTheName()
{
    ListColorScale scale;
    scale.fillEntries(texts(3));
    QStringList fields = settingsLine({});
    // Writing stores the key as the scale's name and in field 6, and leaves fields 7 to 12 empty.
    scale.writeSettings(QStringLiteral("L_CS"), fields);
    QCOMPARE(scale.name(), QStringLiteral("L_CS"));
    QCOMPARE(fields.at(6), QStringLiteral("L_CS"));
    for (int i = 7; i < 13; ++i)
        QVERIFY(fields.at(i).isEmpty());

    ListColorScale reread;
    reread.readSettings(settingsLine({"L_CS", "0", "10", "5", "2", "0", "1"}));
    QCOMPARE(reread.name(), QStringLiteral("L_CS"));
    // Reading restores only the name; no entries come back.
    QCOMPARE(reread.count(), 0);
}

void TestListColorScale::elevationsRoundTrip()
{
    ListColorScale scale;
    scale.fillEntries({QStringLiteral("sand"), QStringLiteral("clay"), QString()});
    scale.setTransparency(75);
    QStringList record{"90", "S_CS"};
    scale.writeElevations(record);
    QCOMPARE(record.at(3), QStringLiteral("sand"));
    // Entries take four fields each from index 3, so after three entries the transparency lands at
    // 3 + 4·3 = 15.
    QCOMPARE(record.at(3 + 4 * 3), QStringLiteral("75"));

    ListColorScale reread;
    reread.readElevations(record);
    QCOMPARE(reread.name(), QStringLiteral("S_CS"));
    QCOMPARE(reread.transparency(), 75);
    QCOMPARE(reread.count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(reread.value(i), scale.value(i));
        QCOMPARE(reread.colorAt(i), scale.colorAt(i));
    }

    // Colours filled from a summary stay opaque under a transparency.
    ListColorScale opaque;
    opaque.setTransparency(50);
    opaque.fillEntries(texts(2));
    QStringList opaqueRecord{"90", "O_CS"};
    opaque.writeElevations(opaqueRecord);
    reread.readElevations(opaqueRecord);
    // fillEntries after setTransparency leaves the colours opaque, and they must read back
    // unchanged.
    QCOMPARE(reread.colorAt(1), opaque.colorAt(1));
}

void TestListColorScale::shortElevations()
{
    ListColorScale scale;
    // The second entry stops after one field and is dropped. Only "a", read back as Red, remains,
    // and no transparency field is reached, so it stays at 100.
    scale.readElevations({"90", "X_CS", "500", "a", "1", "0", "0", "b", "0"});
    QCOMPARE(scale.count(), 1);
    QCOMPARE(scale.color(QStringLiteral("a")), Red);
    QCOMPARE(scale.transparency(), 100);
}

KELVA_TEST(TestListColorScale)
#include "tst_listcolorscale.moc"
