/*
 * Checks the numerical colour scale through its public calls. Factories pick a scale type by code,
 * and lookups find a band by value and can blend across it. Generation, auto-scaling and edits
 * build the entry list that those lookups read. Transparency is a percentage that some operations
 * turn into each entry's alpha while others store the colour as given. The entries are
 * round-tripped through the settings line, the elevations record and XML, and drawn into a 16 by
 * 128 gradient image and into legends whose pixels are sampled.
 */
#include "colorscaletestutil.h"
#include "datasummary.h"
#include "listcolorscale.h"
#include "numericalcolorscale.h"
#include "testregistry.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// Each slot with a _data partner runs once for every row the partner adds, and reads that row's
// columns with QFETCH.
class TestNumericalColorScale : public QObject
{
    Q_OBJECT

private slots:
    void factories_data();
    void factories();
    void newScaleDefaults();
    void applyTransparency_data();
    void applyTransparency();
    void colorFor_data();
    void colorFor();
    void recordOrderUsesLinearRule_data();
    void recordOrderUsesLinearRule();
    void textureCoordinate_data();
    void textureCoordinate();
    void generateRainbow();
    void generateEqualBounds();
    void generateBoundsPartitions_data();
    void generateBoundsPartitions();
    void generateDescending();
    void autoScale_data();
    void autoScale();
    void generateContinuous();
    void editsSortAndReturnIndex();
    void transparencyByOperation_data();
    void transparencyByOperation();
    void setTransparencyKeepsRgb();
    void setterSignals();
    void copyTo();
    void gradientImage_data();
    void gradientImage();
    void settingsFields();
    void settingsKeepSixDigits();
    void settingsOnEmptyScale_data();
    void settingsOnEmptyScale();
    void elevationsRoundTrip();
    void elevationsKeepOwnAlpha();
    void shortElevations_data();
    void shortElevations();
    void xmlRoundTrip();
    void xmlReading();
    void legendBands();
    void legendBlended();
    void legendWithoutSpan_data();
    void legendWithoutSpan();
    void denseLegendKeepsEndLabels();
};

void TestNumericalColorScale::factories_data()
{
    QTest::addColumn<bool>("byField");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("expectedType"); // -1: no scale
    // With byField false the code goes to create, where 0 gives a numerical scale, 1 a list scale
    // and 2 nothing. With byField true it goes to createForFieldType, where codes 0 and 1 both
    // give a numerical scale, 3 a list scale, and 2, 4, 6 and -1 nothing.
    QTest::newRow("create numerical") << false << 0 << 0;
    QTest::newRow("create list") << false << 1 << 1;
    QTest::newRow("create other") << false << 2 << -1;
    QTest::newRow("integer field") << true << 0 << 0;
    QTest::newRow("real field") << true << 1 << 0;
    QTest::newRow("string field") << true << 2 << -1;
    QTest::newRow("text-list field") << true << 3 << 1;
    QTest::newRow("date field") << true << 4 << -1;
    QTest::newRow("date-time field") << true << 6 << -1;
    QTest::newRow("negative field") << true << -1 << -1;
}

void TestNumericalColorScale::factories()
{
    QFETCH(bool, byField);
    QFETCH(int, code);
    QFETCH(int, expectedType);
    // A factory that refuses the code returns null, so the expectedType check below must come
    // before any call through scale.
    std::unique_ptr<ColorScale> scale(byField ? ColorScale::createForFieldType(code)
                                              : ColorScale::create(code));
    if (expectedType < 0) {
        QVERIFY(!scale);
        return;
    }
    QVERIFY(scale);
    QCOMPARE(scale->scaleType(), expectedType);
    // A new scale from either factory starts with no entries.
    QVERIFY(!scale->hasEntries());
    // Exactly one of the two casts succeeds: scaleType 0 matches NumericalColorScale and 1 matches
    // ListColorScale.
    QCOMPARE(bool(qobject_cast<NumericalColorScale *>(scale.get())), expectedType == 0);
    QCOMPARE(bool(qobject_cast<ListColorScale *>(scale.get())), expectedType == 1);
}

void TestNumericalColorScale::newScaleDefaults()
{
    NumericalColorScale scale;
    QCOMPARE(scale.count(), 0);
    QVERIFY(scale.blendColor());
    QVERIFY(!scale.noColorUnderMinimum());
    QVERIFY(!scale.noColorOverMaximum());
    QCOMPARE(scale.transparency(), 100);
    // An empty scale answers Blue for any value and texture coordinate 0, and it has no gradient
    // image until entries exist.
    QCOMPARE(scale.color(42.0), Blue);
    QCOMPARE(scale.textureCoordinate(42.0), 0.0);
    QVERIFY(scale.getPixmap().isNull());
    QVERIFY(scale.name().isEmpty());
}

void TestNumericalColorScale::applyTransparency_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("alpha");
    // Alpha is 255 times percent over 100, truncated and clamped. For example, 75 gives 191.25,
    // kept as 191, and 50 gives 127.5, kept as 127. A value of 150 caps at 255 and -5 floors at 0.
    QTest::newRow("opaque") << 100 << 255;
    QTest::newRow("75 truncates") << 75 << 191;
    QTest::newRow("50 truncates") << 50 << 127;
    QTest::newRow("20 exact") << 20 << 51;
    QTest::newRow("clear") << 0 << 0;
    QTest::newRow("above 100") << 150 << 255;
    QTest::newRow("negative") << -5 << 0;
}

void TestNumericalColorScale::applyTransparency()
{
    QFETCH(int, percent);
    QFETCH(int, alpha);
    QColor color(10, 20, 30);
    // Only the alpha changes; the RGB channels stay 10, 20, 30.
    ColorScale::applyTransparency(color, percent);
    QCOMPARE(color, QColor(10, 20, 30, alpha));
}

void TestNumericalColorScale::colorFor_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("blend");
    QTest::addColumn<bool>("noUnder");
    QTest::addColumn<bool>("noOver");
    QTest::addColumn<QColor>("expected");

    // Blending between 0 Blue and 10 Red at 5 gives t 0.5, so red and blue are each 127.5, rounded
    // to 128. At 2.5, t is 0.25, so red 63.75 becomes 64 and blue 191.25 becomes 191.
    const Entries blueRed{{0, Blue}, {10, Red}};
    QTest::newRow("blend middle rounds up") << blueRed << 5.0 << true << false << false << QColor(128, 0, 128);
    QTest::newRow("blend quarter") << blueRed << 2.5 << true << false << false << QColor(64, 0, 191);
    QTest::newRow("no blend middle") << blueRed << 5.0 << false << false << false << Blue;
    QTest::newRow("at first") << blueRed << 0.0 << true << false << false << Blue;
    QTest::newRow("at last") << blueRed << 10.0 << true << false << false << Red;
    // Outside the range the end colours extend unless the matching no-colour flag is set. A value
    // equal to the last entry still counts as inside, so noOver leaves 10 Red.
    QTest::newRow("under") << blueRed << -1.0 << true << false << false << Blue;
    QTest::newRow("under, no colour") << blueRed << -1.0 << true << true << false << NoColor;
    QTest::newRow("over") << blueRed << 11.0 << true << false << false << Red;
    QTest::newRow("over, no colour") << blueRed << 11.0 << false << false << true << NoColor;
    QTest::newRow("at last, no colour over") << blueRed << 10.0 << true << false << true << Red;
    QTest::newRow("one entry") << Entries{{3, Green}} << 3.0 << true << false << false << Green;

    // Equal values: the band starts after the last of them.
    const Entries repeated{{0, Blue}, {5, Green}, {5, Red}, {10, Blue}};
    // Value 5 lands in the band that begins at the second 5, so it takes Red with or without
    // blending. Value 4 is still in the 0 to 5 band and stays Blue. Value 7.5 blends Red to Blue
    // at t 0.5.
    QTest::newRow("repeated value, blend") << repeated << 5.0 << true << false << false << Red;
    QTest::newRow("repeated value, no blend") << repeated << 5.0 << false << false << false << Red;
    QTest::newRow("below repeated value") << repeated << 4.0 << false << false << false << Blue;
    QTest::newRow("after repeated value") << repeated << 7.5 << true << false << false << QColor(128, 0, 128);

    // Entry i has colour (i, 0, 255 - i), so a lookup between entries shows which neighbour was
    // used. Without blending, 17.5 gives entry 17's colour. With blending, red 17.5 rounds to 18
    // and blue 237.5 rounds to 238.
    Entries many;
    for (int i = 0; i <= 255; ++i)
        many << qMakePair(double(i), QColor(i, 0, 255 - i));
    QTest::newRow("256 entries, exact") << many << 200.0 << false << false << false << QColor(200, 0, 55);
    QTest::newRow("256 entries, between") << many << 17.5 << false << false << false << QColor(17, 0, 238);
    QTest::newRow("256 entries, blended") << many << 17.5 << true << false << false << QColor(18, 0, 238);
}

void TestNumericalColorScale::colorFor()
{
    QFETCH(Entries, entries);
    QFETCH(double, value);
    QFETCH(bool, blend);
    QFETCH(bool, noUnder);
    QFETCH(bool, noOver);
    QFETCH(QColor, expected);
    auto scale = makeScale(entries, blend);
    scale->setNoColorUnderMinimum(noUnder);
    scale->setNoColorOverMaximum(noOver);
    // The lookup with an explicit blend argument and color, which reads the scale's own flag, must
    // agree, since makeScale received the same blend value.
    QCOMPARE(scale->colorFor(value, blend), expected);
    QCOMPARE(scale->color(value), expected);
}

// Entries kept in record order: first and last are the record's, and the
// band is found by walking from the second entry.
void TestNumericalColorScale::recordOrderUsesLinearRule_data()
{
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<double>("value");
    QTest::addColumn<QColor>("expected");

    // 0 blue, 20 green, 10 red: first 0, last 10.
    const QStringList unsorted{"90", "A_CS", "3", "0", "0", "0", "1", "20", "0", "1", "0",
                               "10", "1", "0", "0", "100"};
    // At 5 the walk finds the band from 0 Blue to 20 Green, so t is 0.25: green 63.75 rounds to 64
    // and blue 191.25 to 191. At 10 the value is neither below the first value 0 nor above the
    // last value 10. The same band then gives t 0.5, hence (0, 128, 128) rather than Red.
    QTest::newRow("blend towards second entry") << unsorted << 5.0 << QColor(0, 64, 191);
    // 15 is above the last value 10, so it takes that entry's Red even though 20 Green comes
    // earlier in the record.
    QTest::newRow("above last entry") << unsorted << 15.0 << Red;
    QTest::newRow("below first entry") << unsorted << -1.0 << Blue;
    QTest::newRow("at last entry") << unsorted << 10.0 << QColor(0, 128, 128);

    // 10 blue, 5 green, 0 red, as a descending generation gives.
    const QStringList descending{"90", "D_CS", "3", "10", "0", "0", "1", "5", "0", "1", "0",
                                 "0", "1", "0", "0", "100"};
    // In the descending record, 5 is below the first value 10 and gets Blue. 12 is not below 10
    // but is above the last value 0, so it gets Red.
    QTest::newRow("descending, inside") << descending << 5.0 << Blue;
    QTest::newRow("descending, above first") << descending << 12.0 << Red;
}

void TestNumericalColorScale::recordOrderUsesLinearRule()
{
    QFETCH(QStringList, record);
    QFETCH(double, value);
    QFETCH(QColor, expected);
    NumericalColorScale scale;
    scale.readElevations(record);
    QCOMPARE(scale.color(value), expected);
}

void TestNumericalColorScale::textureCoordinate_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<bool>("blend");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    // top is 255/256 and d is 1/128. Blended coordinates for values inside the range stay between
    // d and 1 - d, while values outside give exactly 0 or 1.
    const double top = 255.0 / 256.0;
    const double d = 1.0 / 128.0;
    const Entries three{{0, Blue}, {10, Green}, {40, Red}};
    QTest::newRow("one entry, no blend") << Entries{{5, Red}} << false << 1.0 << top;
    QTest::newRow("one entry, blend") << Entries{{5, Red}} << true << 1.0 << 1.0 - d;
    // Without blending each band maps to a fixed coordinate: 5 in the first band and -5 below it
    // both give 0.125, 20 in the second band gives 0.625, and the last value itself gives top.
    QTest::newRow("no blend, first band") << three << false << 5.0 << 0.125;
    QTest::newRow("no blend, under") << three << false << -5.0 << 0.125;
    QTest::newRow("no blend, second band") << three << false << 20.0 << 0.625;
    QTest::newRow("no blend, at last") << three << false << 40.0 << top;
    QTest::newRow("blend, under") << three << true << -1.0 << 0.0;
    QTest::newRow("blend, over") << three << true << 41.0 << 1.0;
    QTest::newRow("blend, at first clamps") << three << true << 0.0 << d;
    QTest::newRow("blend, at last clamps") << three << true << 40.0 << 1.0 - d;
    // Inside the range the blended coordinate is linear over the first to last value: 10 over a
    // span of 0 to 40 gives 10/40 = 0.25.
    QTest::newRow("blend, inside") << three << true << 10.0 << 0.25;
    const Entries equal{{5, Blue}, {5, Red}};
    // Equal first and last values leave a zero span, and the rows still expect finite results: 1 -
    // d with blending, and 0.5 or top without.
    QTest::newRow("equal ends, blend") << equal << true << 5.0 << 1.0 - d;
    QTest::newRow("equal ends, no blend, under") << equal << false << 4.0 << 0.5;
    QTest::newRow("equal ends, no blend, at") << equal << false << 5.0 << top;
}

void TestNumericalColorScale::textureCoordinate()
{
    QFETCH(Entries, entries);
    QFETCH(bool, blend);
    QFETCH(double, value);
    QFETCH(double, expected);
    auto scale = makeScale(entries, blend);
    const double t = scale->textureCoordinate(value);
    // The finiteness check catches a division by a zero span before the exact comparison runs.
    QVERIFY(std::isfinite(t));
    QCOMPARE(t, expected);
}

void TestNumericalColorScale::generateRainbow()
{
    NumericalColorScale scale;
    // Transparency 50 is set before generating, so each generated colour carries alpha 127.
    scale.setTransparency(50);
    QSignalSpy spy(&scale, &ColorScale::changed);
    // Four partitions over 0 to 100 give five entries 25 apart, coloured blue, cyan, green, yellow
    // and red, with a single changed signal for the whole rebuild.
    scale.generate(0, 100, 4, -1);
    QCOMPARE(spy.count(), 1);
    const Entries expected{{0, QColor(0, 0, 255, 127)},
                           {25, QColor(0, 255, 255, 127)},
                           {50, QColor(0, 255, 0, 127)},
                           {75, QColor(255, 255, 0, 127)},
                           {100, QColor(255, 0, 0, 127)}};
    QCOMPARE(entriesOf(scale), expected);
    // Generation also builds the gradient image.
    QVERIFY(!scale.getPixmap().isNull());
}

void TestNumericalColorScale::generateEqualBounds()
{
    NumericalColorScale scale;
    // Equal bounds with three partitions still give partitions + 1 = 4 entries, all at 5 and all
    // Red.
    scale.generate(5, 5, 3, -1);
    QCOMPARE(entriesOf(scale), (Entries{{5, Red}, {5, Red}, {5, Red}, {5, Red}}));
    // Nothing divides by the empty span.
    QCOMPARE(scale.textureCoordinate(5.0), 1.0 - 1.0 / 128);
    scale.setBlendColor(false);
    // Without blending, a value below the single position reads coordinate 0.5, and row 64 of the
    // image shows Red.
    QCOMPARE(scale.textureCoordinate(4.0), 0.5);
    QCOMPARE(scale.getPixmap().toImage().pixelColor(0, 64), Red);
}

void TestNumericalColorScale::generateBoundsPartitions_data()
{
    QTest::addColumn<int>("partitions");
    QTest::addColumn<int>("expectedCount");
    // Partition counts below 1 act as 1, giving two entries. Counts above MaxPartitions are
    // capped, giving MaxPartitions + 1 entries.
    QTest::newRow("none becomes one") << 0 << 2;
    QTest::newRow("negative becomes one") << -3 << 2;
    QTest::newRow("huge is capped") << 1000000000 << NumericalColorScale::MaxPartitions + 1;
}

void TestNumericalColorScale::generateBoundsPartitions()
{
    QFETCH(int, partitions);
    QFETCH(int, expectedCount);
    NumericalColorScale scale;
    scale.generate(0, 10, partitions, -1);
    QCOMPARE(scale.count(), expectedCount);
    // Whatever the count, the ends are exactly the bounds and no step is NaN or infinite.
    QCOMPARE(scale.value(0).toDouble(), 0.0);
    QCOMPARE(scale.value(expectedCount - 1).toDouble(), 10.0);
    for (int i = 0; i < scale.count(); ++i)
        QVERIFY(std::isfinite(scale.value(i).toDouble()));
}

// A minimum above the maximum gives descending entries, kept as they are.
void TestNumericalColorScale::generateDescending()
{
    NumericalColorScale scale;
    // Minimum 10, maximum 0 and two partitions step by -5.
    scale.generate(10, 0, 2, -1);
    QCOMPARE(entriesOf(scale), (Entries{{10, Blue}, {5, Green}, {0, Red}}));
    // 5 and -1 are below the first value 10 and get Blue; 12 is above the last value 0 and gets
    // Red.
    QCOMPARE(scale.color(5.0), Blue);
    QCOMPARE(scale.color(12.0), Red);
    QCOMPARE(scale.color(-1.0), Blue);
}

void TestNumericalColorScale::autoScale_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    // The empty string is not counted, so the reals span -1.5 to 2.5. A summary holding only an
    // empty value gives bounds 0 and 0.
    QTest::newRow("reals") << 1 << QStringList{"2.5", "", "-1.5", "0.5"} << -1.5 << 2.5;
    QTest::newRow("integers") << 0 << QStringList{"7", "3"} << 3.0 << 7.0;
    QTest::newRow("no values") << 1 << QStringList{""} << 0.0 << 0.0;
}

void TestNumericalColorScale::autoScale()
{
    QFETCH(int, typeCode);
    QFETCH(QStringList, values);
    QFETCH(double, first);
    QFETCH(double, last);
    // The summary is finished after every value is added and before autoScale reads it.
    std::unique_ptr<DataSummary> summary = DataSummary::create(typeCode);
    for (const QString &value : values)
        summary->addValue(value);
    summary->finish();
    NumericalColorScale scale;
    // Four partitions give five entries from the summary's minimum to its maximum, the top one
    // Red.
    scale.autoScale(summary.get(), 4);
    QCOMPARE(scale.count(), 5);
    QCOMPARE(scale.value(0).toDouble(), first);
    QCOMPARE(scale.value(4).toDouble(), last);
    QCOMPARE(scale.colorAt(4), Red);

    // A null summary leaves the existing five entries in place.
    scale.autoScale(nullptr, 2);
    QCOMPARE(scale.count(), 5);
}

void TestNumericalColorScale::generateContinuous()
{
    NumericalColorScale scale;
    scale.setTransparency(50); // not applied to a ramp
    // The ramp runs from black at alpha 0.0 to white at alpha 1.0 over two partitions. The middle
    // entry at 5 therefore has every channel at 127.5, rounded to 128.
    scale.generateContinuous(0, 10, 2, Qt::black, Qt::white, 0.0, 1.0);
    QCOMPARE(scale.count(), 3);
    QCOMPARE(scale.value(1).toDouble(), 5.0);
    QCOMPARE(scale.colorAt(0), QColor(0, 0, 0, 0));
    QCOMPARE(scale.colorAt(1), QColor(128, 128, 128, 128));
    QCOMPARE(scale.colorAt(2), QColor(255, 255, 255, 255));
}

void TestNumericalColorScale::editsSortAndReturnIndex()
{
    auto scale = makeScale({{0, Blue}, {10, Red}});
    // addEntry returns the sorted position of the new entry: 5 goes between 0 and 10, and -5 goes
    // to the front.
    QCOMPARE(scale->addEntry(5.0, Green), 1);
    QCOMPARE(scale->addEntry(-5.0, Green), 0);
    // setValue re-sorts, so moving entry 0 (value -5) to 20 puts it last, at index 3.
    QCOMPARE(scale->setValue(0, 20.0), 3);
    QCOMPARE(entriesOf(*scale), (Entries{{0, Blue}, {5, Green}, {10, Red}, {20, Green}}));
    // setEntry replaces 20 Green with 1 Red, which sorts to index 1 after 0 Blue.
    QCOMPARE(scale->setEntry(3, 1.0, Red), 1);
    QCOMPARE(scale->value(1).toDouble(), 1.0);
    // Removing 0 Blue leaves 1 Red, 5 Green and 10 Red, so a lookup at 1 without blending gives
    // Red.
    scale->removeEntry(0);
    QCOMPARE(scale->count(), 3);
    QCOMPARE(scale->colorFor(1.0, false), Red);
    // Out-of-range indexes change nothing.
    QCOMPARE(scale->setValue(7, 1.0), -1);
    scale->removeEntry(-1);
    QCOMPARE(scale->count(), 3);
}

// Selects which call transparencyByOperation runs on a scale whose transparency is 50.
enum class Operation { AddEntry, SetColor, Generate, ReadElevations, SetEntry, CopyTo, ReadXml, GenerateContinuous };
// Registers Operation with the meta-type system so that QTest can hold it in a data column.
Q_DECLARE_METATYPE(Operation)

void TestNumericalColorScale::transparencyByOperation_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("alpha");
    // Rows expecting 127 fold the scale's transparency 50 into the stored alpha. Rows expecting
    // 255 keep the colour's own alpha unchanged.
    QTest::newRow("addEntry applies") << Operation::AddEntry << 127;
    QTest::newRow("setColor applies") << Operation::SetColor << 127;
    QTest::newRow("generate applies") << Operation::Generate << 127;
    QTest::newRow("readElevations applies") << Operation::ReadElevations << 127;
    QTest::newRow("setEntry stores as given") << Operation::SetEntry << 255;
    QTest::newRow("copyTo stores as given") << Operation::CopyTo << 255;
    QTest::newRow("readXml stores as given") << Operation::ReadXml << 255;
    QTest::newRow("generateContinuous stores as given") << Operation::GenerateContinuous << 255;
}

void TestNumericalColorScale::transparencyByOperation()
{
    QFETCH(Operation, operation);
    QFETCH(int, alpha);

    NumericalColorScale scale;
    scale.setTransparency(50);
    NumericalColorScale opaqueSource; // transparency 100, alpha 255
    opaqueSource.addEntry(1.0, Red);
    // setTransparency(50) turns the stored alpha to 127; setEntry then stores Red as given. The
    // source thus carries transparency 50 with alpha 255, and any target that reapplied
    // transparency would show 127.
    opaqueSource.setTransparency(50);
    opaqueSource.setEntry(0, 1.0, Red);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    // The source is written before the switch so that the ReadXml row finds it as the first child
    // of root.
    opaqueSource.writeXml(root);

    switch (operation) {
    case Operation::AddEntry:
        scale.addEntry(1.0, Red);
        break;
    case Operation::SetColor:
        scale.addEntry(1.0, Blue);
        scale.setColor(0, Red);
        break;
    case Operation::Generate:
        scale.generate(0, 1, 1, -1);
        break;
    case Operation::ReadElevations:
        // A one-entry record whose trailing transparency is 50; the expected 127 shows that the
        // transparency was applied to the entry it reads.
        scale.readElevations({"90", "A_CS", "1", "1", "1", "0", "0", "50"});
        break;
    case Operation::SetEntry:
        scale.addEntry(1.0, Blue);
        scale.setEntry(0, 1.0, Red);
        break;
    case Operation::CopyTo:
        opaqueSource.copyTo(&scale);
        break;
    case Operation::ReadXml:
        scale.readXml(root.firstChildElement());
        break;
    case Operation::GenerateContinuous:
        scale.generateContinuous(0, 1, 1, Red, Red, 1.0, 1.0);
        break;
    }
    QVERIFY(scale.count() > 0);
    // Only the first entry's alpha is compared, which isolates the transparency rule from the
    // colour itself.
    QCOMPARE(scale.colorAt(0).alpha(), alpha);
}

void TestNumericalColorScale::setTransparencyKeepsRgb()
{
    auto scale = makeScale({{0, QColor(10, 20, 30)}, {1, QColor(40, 50, 60)}});
    QSignalSpy spy(scale.get(), &ColorScale::changed);
    // setTransparency rewrites every entry's alpha and keeps its RGB, so 50 gives 127.
    scale->setTransparency(50);
    QCOMPARE(entriesOf(*scale), (Entries{{0, QColor(10, 20, 30, 127)}, {1, QColor(40, 50, 60, 127)}}));
    // Setting the same percentage again emits no second changed signal.
    scale->setTransparency(50);
    QCOMPARE(spy.count(), 1);
    // Going back to 100 gives alpha 255 again, so the original colour returns exactly.
    scale->setTransparency(100);
    QCOMPARE(scale->colorAt(1), QColor(40, 50, 60));
}

void TestNumericalColorScale::setterSignals()
{
    NumericalColorScale scale;
    QSignalSpy spy(&scale, &ColorScale::changed);
    // These three calls set each flag to its current value and emit nothing. Each real change
    // below emits one signal.
    scale.setBlendColor(true);
    scale.setNoColorUnderMinimum(false);
    scale.setNoColorOverMaximum(false);
    QCOMPARE(spy.count(), 0);
    scale.setBlendColor(false);
    scale.setNoColorUnderMinimum(true);
    scale.setNoColorOverMaximum(true);
    QCOMPARE(spy.count(), 3);
    QVERIFY(!scale.blendColor());
    QVERIFY(scale.noColorUnderMinimum());
    QVERIFY(scale.noColorOverMaximum());
}

void TestNumericalColorScale::copyTo()
{
    // Field codes 0 and 1 both give numerical scales, so this copies between two scales of the
    // same type.
    std::unique_ptr<ColorScale> source(ColorScale::createForFieldType(0));
    std::unique_ptr<ColorScale> target(ColorScale::createForFieldType(1));
    source->setName(QStringLiteral("source"));
    source->addEntry(0.0, Blue);
    source->addEntry(10.0, Red);
    source->setTransparency(75);
    source->setBlendColor(false);
    source->setNoColorUnderMinimum(true);
    target->setName(QStringLiteral("target"));
    target->addEntry(3.0, Green);

    QSignalSpy spy(target.get(), &ColorScale::changed);
    // copyTo replaces the target's entries, transparency and flags with one changed signal. The
    // target keeps its own name and ends up with a gradient image.
    source->copyTo(target.get());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(entriesOf(*target), entriesOf(*source));
    QCOMPARE(target->transparency(), 75);
    QVERIFY(!target->blendColor());
    QVERIFY(target->noColorUnderMinimum());
    QVERIFY(!target->noColorOverMaximum());
    QCOMPARE(target->name(), QStringLiteral("target"));
    QVERIFY(!target->getPixmap().isNull());

    ListColorScale list;
    list.addEntry(QStringLiteral("a"), Green);
    // Copies between a numerical scale and a list scale leave both sides as they were: the list
    // keeps its one entry and the source keeps its two.
    source->copyTo(&list);
    list.copyTo(source.get());
    QCOMPARE(list.count(), 1);
    QCOMPARE(source->count(), 2);
}

void TestNumericalColorScale::gradientImage_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<bool>("blend");
    QTest::addColumn<int>("transparency");
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("expected");

    // The image is 16 by 128 with row 0 at the highest value. Blending therefore puts Red at the
    // top and the half-way colour (128, 0, 128) at row 64.
    const Entries blueRed{{0, Blue}, {10, Red}};
    QTest::newRow("blend, top row is the last value") << blueRed << true << 100 << 0 << Red;
    QTest::newRow("blend, middle row") << blueRed << true << 100 << 64 << QColor(128, 0, 128);
    const Entries three{{0, Blue}, {5, Green}, {10, Red}};
    // With bands 0 to 5 Blue and 5 to 10 Green, rows 100 and 127 are Blue and row 30 is Green,
    // while row 0 shows the last entry's Red.
    QTest::newRow("bands, lower band") << three << false << 100 << 100 << Blue;
    QTest::newRow("bands, upper band") << three << false << 100 << 30 << Green;
    QTest::newRow("bands, top row") << three << false << 100 << 0 << Red;
    QTest::newRow("bands, bottom row") << three << false << 100 << 127 << Blue;
    // An empty scale draws Blue, matching its answer from color.
    QTest::newRow("no entries") << Entries{} << true << 100 << 50 << Blue;
    QTest::newRow("one entry, no blend") << Entries{{2, Green}} << false << 100 << 64 << Green;
    // Transparency 50 gives the bands alpha 127, and the image keeps that alpha rather than
    // flattening it.
    QTest::newRow("translucent bands keep their alpha")
        << Entries{{0, Green}, {1, Green}} << false << 50 << 127 << QColor(0, 255, 0, 127);
}

void TestNumericalColorScale::gradientImage()
{
    QFETCH(Entries, entries);
    QFETCH(bool, blend);
    QFETCH(int, transparency);
    QFETCH(int, row);
    QFETCH(QColor, expected);
    auto scale = makeScale(entries, !blend);
    scale->setTransparency(transparency);
    scale->setBlendColor(blend); // a change, so the image is rebuilt
    const QImage image = scale->getPixmap().toImage();
    // Each row is uniform, so the first and last columns must both match.
    QCOMPARE(image.size(), QSize(16, 128));
    QCOMPARE(image.pixelColor(0, row), expected);
    QCOMPARE(image.pixelColor(15, row), expected);
}

void TestNumericalColorScale::settingsFields()
{
    NumericalColorScale scale;
    // The fields start with the name. Then 0, 10 and 5 act as minimum, maximum and partitions,
    // giving six entries 2 apart. The remaining three fields set the flags checked below.
    const QStringList seven{"A_CS", "0", "10", "5", "2", "0", "1"};
    scale.readSettings(settingsLine(seven));
    QCOMPARE(scale.name(), QStringLiteral("A_CS"));
    QCOMPARE(scale.count(), 6);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(scale.value(i).toDouble(), 2.0 * i);
    QVERIFY(!scale.blendColor());
    QVERIFY(scale.noColorUnderMinimum());
    QVERIFY(!scale.noColorOverMaximum());

    // writeSettings fills a 40-field line and writes back the same seven fields it read.
    QStringList written = settingsLine({});
    scale.writeSettings(QStringLiteral("A_CS"), written);
    QCOMPARE(written.size(), 40);
    QCOMPARE(written.mid(6, 7), seven);

    // Empty fields change nothing.
    scale.readSettings(settingsLine({}));
    QCOMPARE(scale.count(), 6);
    QVERIFY(!scale.blendColor());
}

void TestNumericalColorScale::settingsKeepSixDigits()
{
    NumericalColorScale scale;
    // Minimum 1.2345678 is written to field 7 with six significant digits, as 1.23457. Reading it
    // back yields that rounded value, and the elevations record rounds the same way.
    scale.generate(1.2345678, 2, 2, -1);
    QStringList written = settingsLine({});
    scale.writeSettings(QStringLiteral("B_CS"), written);
    QCOMPARE(written.at(7), QStringLiteral("1.23457"));

    NumericalColorScale reread;
    reread.readSettings(written);
    QCOMPARE(reread.value(0).toDouble(), 1.23457);

    QStringList record;
    // The record starts empty here, so index 0 holds the count and index 1 the first value.
    scale.writeElevations(record);
    QCOMPARE(record.at(1), QStringLiteral("1.23457"));
}

void TestNumericalColorScale::settingsOnEmptyScale_data()
{
    QTest::addColumn<QStringList>("fields"); // from field 6
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<int>("count");
    // Fields left empty on an empty scale take defaults. Partitions alone give 0 to 1 with five
    // entries, and a maximum alone gives 0 to 50 with eleven. Partitions of 0 or above
    // MaxPartitions are clamped as in generate.
    QTest::newRow("partitions only") << QStringList{"", "", "", "4"} << 0.0 << 1.0 << 5;
    QTest::newRow("maximum only") << QStringList{"", "", "50"} << 0.0 << 50.0 << 11;
    QTest::newRow("zero partitions") << QStringList{"", "0", "10", "0"} << 0.0 << 10.0 << 2;
    QTest::newRow("huge partitions") << QStringList{"", "0", "10", "99999999"} << 0.0 << 10.0
                                     << NumericalColorScale::MaxPartitions + 1;
}

void TestNumericalColorScale::settingsOnEmptyScale()
{
    QFETCH(QStringList, fields);
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(int, count);
    NumericalColorScale scale;
    scale.readSettings(settingsLine(fields));
    QCOMPARE(scale.count(), count);
    QCOMPARE(scale.value(0).toDouble(), first);
    QCOMPARE(scale.value(count - 1).toDouble(), last);

    // An empty scale leaves minimum, maximum and partitions empty.
    NumericalColorScale empty;
    QStringList written = settingsLine({});
    empty.writeSettings(QStringLiteral("E_CS"), written);
    // A new scale writes its three flags as 1, 1, 1.
    QCOMPARE(written.mid(6, 7), (QStringList{"E_CS", "", "", "", "1", "1", "1"}));
}

void TestNumericalColorScale::elevationsRoundTrip()
{
    auto scale = makeScale({{-2.5, QColor(255, 128, 0)}, {0, Blue}, {7, QColor(1, 2, 3)}});
    scale->setTransparency(75);
    QStringList record{"90", "L_CS"};
    scale->writeElevations(record);
    // The record gains a count, four fields per entry and a trailing transparency: 2 + 1 + 4 * 3 +
    // 1 = 16 fields, with 3 at index 2 and 75 last.
    QCOMPARE(record.size(), 3 + 4 * 3 + 1);
    QCOMPARE(record.at(2), QStringLiteral("3"));
    QCOMPARE(record.last(), QStringLiteral("75"));

    NumericalColorScale reread;
    QSignalSpy spy(&reread, &ColorScale::changed);
    // Reading restores the name, the transparency and every entry with its alpha, and emits
    // changed at least once.
    reread.readElevations(record);
    QVERIFY(spy.count() > 0);
    QCOMPARE(reread.name(), QStringLiteral("L_CS"));
    QCOMPARE(reread.transparency(), 75);
    QCOMPARE(entriesOf(reread), entriesOf(*scale));
    QVERIFY(!reread.getPixmap().isNull());
}

// A ramp's own opacity per entry survives the layer's settings record.
void TestNumericalColorScale::elevationsKeepOwnAlpha()
{
    NumericalColorScale ramp;
    // The ramp's alpha runs from 0.2 to 1.0 across its entries. Reading the record must restore
    // those per-entry alphas rather than one shared transparency.
    ramp.generateContinuous(0, 10, 2, Blue, Red, 0.2, 1.0);
    QStringList record{"90", "R_CS"};
    ramp.writeElevations(record);

    NumericalColorScale reread;
    reread.readElevations(record);
    QCOMPARE(entriesOf(reread), entriesOf(ramp));

    // A line padded with empty fields has no alphas to read.
    QStringList padded{"90", "P_CS"};
    // A single opaque Blue entry is written, then empty fields pad the line to 40. readElevations
    // must not read that padding as alpha 0.
    makeScale({{0, Blue}})->writeElevations(padded);
    while (padded.size() < 40)
        padded << QString();
    reread.readElevations(padded);
    QCOMPARE(reread.colorAt(0), Blue);
}

void TestNumericalColorScale::shortElevations_data()
{
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("transparency");
    // Each record replaces the three-entry scale. A zero, negative or non-numeric count gives no
    // entries, and a trailing transparency of 0 reads as 100. A count larger than the record reads
    // only the entries whose four fields are present, here two.
    QTest::newRow("count 0") << QStringList{"90", "Z", "0"} << 0 << 100;
    QTest::newRow("count 0 with transparency") << QStringList{"90", "Z", "0", "40"} << 0 << 40;
    QTest::newRow("transparency 0 means opaque") << QStringList{"90", "Z", "0", "0"} << 0 << 100;
    QTest::newRow("only the header") << QStringList{"90"} << 0 << 100;
    QTest::newRow("negative count") << QStringList{"90", "Z", "-4", "1"} << 0 << 100;
    QTest::newRow("count beyond the record")
        << QStringList{"90", "Z", "1000000", "1", "0", "0", "1", "2", "1", "0", "0", "3"} << 2 << 100;
    QTest::newRow("non-numeric count") << QStringList{"90", "Z", "x"} << 0 << 100;
}

void TestNumericalColorScale::shortElevations()
{
    QFETCH(QStringList, record);
    QFETCH(int, count);
    QFETCH(int, transparency);
    auto scale = makeScale({{0, Blue}, {1, Red}, {2, Green}});
    scale->readElevations(record);
    QCOMPARE(scale->count(), count);
    QCOMPARE(scale->transparency(), transparency);
    if (count > 0)
        QCOMPARE(scale->colorAt(0), Blue);
}

void TestNumericalColorScale::xmlRoundTrip()
{
    // Blending off and noOver on are the non-default flags, so reading them back shows that both
    // flags travel through XML.
    auto scale = makeScale({{0.5, Blue}, {123.456789, Red}}, false);
    // setEntry stores alpha 40 as given, and the XML must keep it.
    scale->setEntry(0, 0.5, QColor(10, 20, 30, 40));
    scale->setName(QStringLiteral("標準（青→赤）"));
    scale->setNoColorOverMaximum(true);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("PredefinedColorScales"));
    document.appendChild(root);
    scale->writeXml(root);
    const QDomElement element = root.firstChildElement(QStringLiteral("ColorScale"));
    // Flags are written as 0 or 1 attributes, and values with six significant digits, so
    // 123.456789 becomes 123.457.
    QCOMPARE(element.attribute(QStringLiteral("blendColor")), QStringLiteral("0"));
    QCOMPARE(element.firstChildElement().nextSiblingElement().attribute(QStringLiteral("value")),
             QStringLiteral("123.457"));

    NumericalColorScale reread;
    QSignalSpy spy(&reread, &ColorScale::changed);
    // readXml emits no changed signal even though it replaces the entries.
    reread.readXml(element);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(reread.name(), scale->name());
    QVERIFY(!reread.blendColor());
    QVERIFY(!reread.noColorUnderMinimum());
    QVERIFY(reread.noColorOverMaximum());
    QCOMPARE(entriesOf(reread), (Entries{{0.5, QColor(10, 20, 30, 40)}, {123.457, Red}}));
}

void TestNumericalColorScale::xmlReading()
{
    QDomDocument document;
    // Only direct Elevation children count: Other is skipped and the Elevation nested in g is not
    // read, which leaves two entries.
    QVERIFY(document.setContent(QStringLiteral(
        "<r><ColorScale scaleName='x'>"
        "<Elevation value='9' r='300' g='-1' b='7'/><Other/><Elevation value='1' r='1' g='2' b='3' a='255'/>"
        "<g><Elevation value='5'/></g>"
        "</ColorScale><Wrong scaleName='y'/></r>")));
    NumericalColorScale scale;
    scale.readXml(document.documentElement().firstChildElement());
    QVERIFY(!scale.blendColor()); // an absent flag reads as off
    // Sorted; channels clamped; a missing alpha is fully transparent.
    QCOMPARE(entriesOf(scale), (Entries{{1, QColor(1, 2, 3)}, {9, QColor(255, 0, 7, 0)}}));

    // An element not named ColorScale clears the entries but leaves the previous name, x.
    scale.readXml(document.documentElement().firstChildElement(QStringLiteral("Wrong")));
    QCOMPARE(scale.count(), 0);
    QCOMPARE(scale.name(), QStringLiteral("x"));
}

void TestNumericalColorScale::legendBands()
{
    auto scale = makeScale({{0, Blue}, {10, Red}}, false);
    // Legend drawing fills the whole pixmap: a black border at the corners, a white label area on
    // the left and the colour bar on the right.
    QPixmap pixmap(100, 250);
    scale->drawLegend(&pixmap);
    const QImage image = pixmap.toImage();
    // Bar from x 61.7 to 95; the top band is 23 pixels high, from y 10.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(99, 249), QColor(Qt::black));
    QCOMPARE(image.pixelColor(30, 60), QColor(Qt::white));
    // Two entries make one Blue band for 0 to 10, plus the top band in the last entry's Red. y 20
    // lies in that top band and y 40 lies below it.
    QCOMPARE(image.pixelColor(80, 200), Blue);
    QCOMPARE(image.pixelColor(80, 40), Blue);
    QCOMPARE(image.pixelColor(80, 20), Red);
    QCOMPARE(image.pixelColor(97, 120), QColor(Qt::white));
    // Tick of the lowest value at y 240.
    QVERIFY(image.pixelColor(55, 239) == QColor(Qt::black) || image.pixelColor(55, 240) == QColor(Qt::black));
}

void TestNumericalColorScale::legendBlended()
{
    auto scale = makeScale({{0, Blue}, {10, Red}}, true);
    QPixmap pixmap(100, 250);
    scale->drawLegend(&pixmap);
    const QImage image = pixmap.toImage();
    // Samples near the bottom, middle and top of the bar should read near Blue, the half-way mix
    // and Red. The tolerances of 15 and 8 absorb small rounding differences.
    const QColor bottom = image.pixelColor(80, 235);
    const QColor middle = image.pixelColor(80, 125);
    const QColor top = image.pixelColor(80, 15);
    QVERIFY(bottom.blue() > 240 && bottom.red() < 15);
    QVERIFY(qAbs(middle.red() - 128) < 8 && qAbs(middle.blue() - 128) < 8);
    QVERIFY(top.red() > 240 && top.blue() < 15);
}

void TestNumericalColorScale::legendWithoutSpan_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<bool>("blend");
    QTest::newRow("one entry, bands") << Entries{{3, Green}} << false;
    QTest::newRow("one entry, blend") << Entries{{3, Green}} << true;
    QTest::newRow("equal values, bands") << Entries{{3, Green}, {3, Red}} << false;
}

// All entries at one value: the bar still shows the last colour, no NaN.
void TestNumericalColorScale::legendWithoutSpan()
{
    QFETCH(Entries, entries);
    QFETCH(bool, blend);
    auto scale = makeScale(entries, blend);
    QPixmap pixmap(100, 250);
    pixmap.fill(Qt::gray);
    scale->drawLegend(&pixmap);
    // Pixel (80, 20) lies in the bar's top region, which must show the last entry's colour even
    // with no span to divide.
    QCOMPARE(pixmap.toImage().pixelColor(80, 20), entries.last().second);

    QPixmap generated(100, 250);
    generated.fill(Qt::gray);
    // drawGeneratedLegend with a minimum equal to the maximum must still paint white at (80, 120)
    // over the grey fill.
    scale->drawGeneratedLegend(&generated, 5, 5, 4, blend);
    QCOMPARE(generated.toImage().pixelColor(80, 120), QColor(Qt::white));
}

// Scans the inclusive rectangle row by row and returns at the first pixel that is not pure white,
// so any label text in the area counts.
static bool hasInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
        }
    }
    return false;
}

// A thousand entries leave room for few labels: the lowest and the highest
// value keep theirs.
void TestNumericalColorScale::denseLegendKeepsEndLabels()
{
    Entries entries;
    // Values 0 to 999, alternating Red and Blue.
    for (int i = 0; i < 1000; ++i)
        entries.append({i, i % 2 ? Red : Blue});
    auto scale = makeScale(entries, false);
    QPixmap pixmap(100, 250);
    scale->drawLegend(&pixmap);
    const QImage image = pixmap.toImage();
    // band is 10% of the 230-pixel bar height, so 23 pixels. The lowest label is expected near y
    // 240 and the highest near y 10 + 23 = 33.
    const int band = int((250 - 20) * 0.1);
    // Each area is 12 rows centred on a label's expected y, and 40 columns wide from x 5.
    QVERIFY(hasInk(image, QRect(5, 240 - 6, 40, 12)));
    QVERIFY(hasInk(image, QRect(5, 10 + band - 6, 40, 12)));
}

KELVA_TEST(TestNumericalColorScale)
#include "tst_numericalcolorscale.moc"
