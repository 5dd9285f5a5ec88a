/*
 * Checks the DataSummary family through its factory. DataSummary::create maps a type code to an
 * int, double, string, string-list or date-style summary, or to none. Values are fed as text or
 * QVariant through addValue, and finish() completes the statistics that text(), shortText(),
 * minimum(), maximum() and average() report. Empty inputs are counted apart as no-values. Further
 * cases cover averaging and rounding, guessing a date or time format from the first text, merging
 * summaries of the same or other kinds, and cloning.
 */
#include "datasummary.h"
#include "datedatasummary.h"
#include "doubledatasummary.h"
#include "intdatasummary.h"
#include "stringlistdatasummary.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

// Builds a summary for typeCode from texts and finishes it unless finish is false, which lets a
// test inspect the state before finish(). The result of create is dereferenced unchecked, so only
// codes that yield a summary may be passed.
std::unique_ptr<DataSummary> summaryOf(int typeCode, const QStringList &texts, bool finish = true)
{
    std::unique_ptr<DataSummary> summary = DataSummary::create(typeCode);
    for (const QString &text : texts)
        summary->addValue(text);
    if (finish)
        summary->finish();
    return summary;
}

} // namespace

class TestDataSummary : public QObject
{
    Q_OBJECT

private slots:
    void createByTypeCode_data();
    void createByTypeCode();
    void doubleSkipsEmptyTexts();
    void intAverageRoundsHalfUp_data();
    void intAverageRoundsHalfUp();
    void intWithoutValues();
    void intSumDoesNotOverflow();
    void variantValues();
    void formatFromFirstText_data();
    void formatFromFirstText();
    void dateRangeUsesChosenFormat();
    void dateKindsWithoutValues();
    void stringListItems();
    void mergeAverages();
    void mergeIgnoresEmptySummaries_data();
    void mergeIgnoresEmptySummaries();
    void mergeTwoEmptySummaries();
    void mergeStringLists();
    void mergeOtherKindIsIgnored();
    void cloneIsIndependent();
};

// kind is the type code the created summary reports, with -1 meaning create returns null. Codes 7
// to 9 reuse the string summary, and 10 and -1 have none. The text column shows the untouched
// start values: the int minimum starts at 2147483647 and the maximum at -2147483647, so any first
// value replaces both.
void TestDataSummary::createByTypeCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("int") << 0 << 0 << "Minimum: 2147483647, Maximum: -2147483647, Average: 0, Count: 0";
    QTest::newRow("double") << 1 << 1 << "Minimum: 1.79769e+308, Maximum: -1.79769e+308, Average: 0, Count: 0";
    QTest::newRow("string") << 2 << 2 << "Count: 0";
    QTest::newRow("string list") << 3 << 3 << "ItemCount: 0, DataCount: 0";
    QTest::newRow("date") << 4 << 4 << "Minimum: --------, Maximum: --------, Count: 0";
    QTest::newRow("time") << 5 << 5 << "Minimum: --------, Maximum: --------, Count: 0";
    QTest::newRow("date-time") << 6 << 6 << "Minimum: --------, Maximum: --------, Count: 0";
    QTest::newRow("file link") << 7 << 2 << "Count: 0";
    QTest::newRow("colour name") << 8 << 2 << "Count: 0";
    QTest::newRow("other text") << 9 << 2 << "Count: 0";
    QTest::newRow("unknown") << 10 << -1 << QString();
    QTest::newRow("negative") << -1 << -1 << QString();
}

void TestDataSummary::createByTypeCode()
{
    QFETCH(int, code);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const std::unique_ptr<DataSummary> summary = DataSummary::create(code);
    if (kind < 0) {
        QVERIFY(!summary);
        return;
    }
    QVERIFY(summary);
    QCOMPARE(summary->typeCode(), kind);
    QCOMPARE(summary->text(), text);
    QCOMPARE(summary->count(), 0);
    QCOMPARE(summary->noValueCount(), 0);
}

// An empty text counts as a no-value and stays out of count and average, so 1.5 and 2.5 average 2.
// Text that does not read as a finite number, including out-of-range values, inf and nan, counts
// as 0. Paired with 4 it gives minimum 0, maximum 4 and average 2.
void TestDataSummary::doubleSkipsEmptyTexts()
{
    const auto summary = summaryOf(1, {"1.5", "", "2.5"});
    QCOMPARE(summary->count(), 2);
    QCOMPARE(summary->noValueCount(), 1);
    QCOMPARE(summary->minimum().toDouble(), 1.5);
    QCOMPARE(summary->maximum().toDouble(), 2.5);
    QCOMPARE(summary->average().toDouble(), 2.0);
    QCOMPARE(summary->text(), QStringLiteral("Minimum: 1.5, Maximum: 2.5, Average: 2, Count: 2"));
    QCOMPARE(summary->shortText(), QStringLiteral("Min: 1.5, Max: 2.5"));

    for (const char *bad : {"abc", "1e400", "-1e400", "inf", "nan"}) {
        const auto unreadable = summaryOf(1, {bad, "4"});
        QCOMPARE(unreadable->count(), 2);
        QCOMPARE(unreadable->minimum().toDouble(), 0.0);
        QCOMPARE(unreadable->maximum().toDouble(), 4.0);
        QCOMPARE(unreadable->average().toDouble(), 2.0);
    }
}

// A .5 average rounds toward positive infinity: 1.5 gives 2 but -1.5 gives -1, and 2.5 gives 3
// while -2.5 gives -2. 4 / 3 rounds down to 1, and non-numeric text counts as 0, so "x" and 4
// average 2.
void TestDataSummary::intAverageRoundsHalfUp_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("average");
    QTest::newRow("1.5 up") << QStringList{"1", "2"} << 2;
    QTest::newRow("-1.5 up") << QStringList{"-1", "-2"} << -1;
    QTest::newRow("2.5 up") << QStringList{"2", "3"} << 3;
    QTest::newRow("-2.5 up") << QStringList{"-2", "-3"} << -2;
    QTest::newRow("1.33 down") << QStringList{"1", "1", "2"} << 1;
    QTest::newRow("not a number is 0") << QStringList{"x", "4"} << 2;
}

void TestDataSummary::intAverageRoundsHalfUp()
{
    QFETCH(QStringList, values);
    QFETCH(int, average);
    const auto summary = summaryOf(0, values);
    QCOMPARE(summary->average(), QVariant(average));
    QCOMPARE(summary->count(), values.size());
}

// Before finish() an int summary with only no-values still holds its start extremes. finish()
// turns them into 0, so the text shows zeros.
void TestDataSummary::intWithoutValues()
{
    const auto summary = summaryOf(0, {"", ""}, false);
    QCOMPARE(summary->minimum(), QVariant(2147483647));
    QCOMPARE(summary->maximum(), QVariant(-2147483647));
    QCOMPARE(summary->noValueCount(), 2);
    summary->finish();
    QCOMPARE(summary->text(), QStringLiteral("Minimum: 0, Maximum: 0, Average: 0, Count: 0"));
    QCOMPARE(summary->shortText(), QStringLiteral("Min: 0, Max: 0"));
}

// The test expects the exact average 2147483647 even though the sum of the four values,
// 8589934588, lies past the int range.
void TestDataSummary::intSumDoesNotOverflow()
{
    IntDataSummary summary;
    for (int i = 0; i < 4; ++i)
        summary.addValue(2147483647);
    summary.finish();
    QCOMPARE(summary.average(), QVariant(2147483647));
}

// A null QVariant is a no-value, and a string QVariant is read as a number, so 7 and "3" average
// 5. The string-list summary stores an int QVariant as its text, "12".
void TestDataSummary::variantValues()
{
    IntDataSummary ints;
    ints.addValue(QVariant(7));
    ints.addValue(QVariant());
    ints.addValue(QVariant(QStringLiteral("3")));
    ints.finish();
    QCOMPARE(ints.count(), 2);
    QCOMPARE(ints.noValueCount(), 1);
    QCOMPARE(ints.average(), QVariant(5));

    const auto texts = DataSummary::create(3);
    texts->addValue(QVariant(12));
    texts->addValue(QVariant());
    QCOMPARE(texts->count(), 1);
    QCOMPARE(texts->noValueCount(), 1);
    QCOMPARE(static_cast<StringListDataSummary *>(texts.get())->getStringList(), QStringList{"12"});
}

// The format follows the separators of the first text: slash, hyphen, dot or none for dates, and
// colon, hyphen, dot or none for times. A date-time takes both parts, or the date part alone when
// no time follows. An empty first text falls back to yyyyMMdd and leaves no valid minimum.
void TestDataSummary::formatFromFirstText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("valid");
    QTest::newRow("date slash") << 4 << "2021/03/04" << "yyyy/MM/dd" << true;
    QTest::newRow("date hyphen") << 4 << "2021-03-04" << "yyyy-MM-dd" << true;
    QTest::newRow("date dot") << 4 << "2021.03.04" << "yyyy.MM.dd" << true;
    QTest::newRow("date digits") << 4 << "20210304" << "yyyyMMdd" << true;
    QTest::newRow("date empty") << 4 << "" << "yyyyMMdd" << false;
    QTest::newRow("time colon") << 5 << "12:34:56" << "hh:mm:ss" << true;
    QTest::newRow("time hyphen") << 5 << "12-34-56" << "hh-mm-ss" << true;
    QTest::newRow("time dot") << 5 << "12.34.56" << "hh.mm.ss" << true;
    QTest::newRow("time digits") << 5 << "123456" << "hhmmss" << true;
    QTest::newRow("date-time slash colon") << 6 << "2021/03/04 12:34:56" << "yyyy/MM/dd hh:mm:ss" << true;
    QTest::newRow("date-time hyphen dot") << 6 << "2021-03-04 12.34.56" << "yyyy-MM-dd hh.mm.ss" << true;
    QTest::newRow("date-time date only") << 6 << "2021/03/04" << "yyyy/MM/dd" << true;
    QTest::newRow("date-time empty") << 6 << "" << "yyyyMMdd" << false;
}

void TestDataSummary::formatFromFirstText()
{
    QFETCH(int, code);
    QFETCH(QString, first);
    QFETCH(QString, format);
    QFETCH(bool, valid);
    const auto summary = summaryOf(code, {first});
    QCOMPARE(summary->format(), format);
    QCOMPARE(summary->count(), first.isEmpty() ? 0 : 1);
    QCOMPARE(summary->noValueCount(), first.isEmpty() ? 1 : 0);
    QCOMPARE(summary->minimum().isValid() && !summary->minimum().isNull(), valid);
    if (valid) {
        // With a single value, minimum and maximum both print back exactly as the first text.
        QCOMPARE(summary->text(),
                 QStringLiteral("Minimum: %1, Maximum: %1, Count: 1").arg(first));
    }

    // A format given at creation is never replaced.
    const auto given = DataSummary::create(code, QStringLiteral("dd|MM|yyyy"));
    given->addValue(first);
    QCOMPARE(given->format(), QStringLiteral("dd|MM|yyyy"));
}

// The first text fixes the format yyyy-MM-dd, so 2020/01/01 cannot be read. It stays out of the
// range but is still counted, giving minimum 2021-01-15 and count 4. Likewise 25:00:00 is not a
// valid time yet still counts.
void TestDataSummary::dateRangeUsesChosenFormat()
{
    const auto summary = summaryOf(4, {"2021-03-04", "2020/01/01", "2022-12-31", "2021-01-15"});
    QCOMPARE(summary->count(), 4);
    QCOMPARE(summary->minimum().toDate(), QDate(2021, 1, 15));
    QCOMPARE(summary->maximum().toDate(), QDate(2022, 12, 31));
    QCOMPARE(summary->text(), QStringLiteral("Minimum: 2021-01-15, Maximum: 2022-12-31, Count: 4"));

    const auto times = summaryOf(5, {"10:00:00", "09:30:00", "23:59:59", "25:00:00"});
    QCOMPARE(times->minimum().toTime(), QTime(9, 30));
    QCOMPARE(times->maximum().toTime(), QTime(23, 59, 59));
    QCOMPARE(times->count(), 4);

    const auto dateTimes = summaryOf(6, {"2021/03/04 12:00:00", "2021/03/04 08:00:00"});
    QCOMPARE(dateTimes->minimum().toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(8, 0)));
    QCOMPARE(dateTimes->maximum().toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(12, 0)));
}

// With no values, the date kinds print dashes for both ends, shortText equals text, and average
// holds no value at all.
void TestDataSummary::dateKindsWithoutValues()
{
    for (int code : {4, 5, 6}) {
        const auto summary = summaryOf(code, {});
        QCOMPARE(summary->text(), QStringLiteral("Minimum: --------, Maximum: --------, Count: 0"));
        QCOMPARE(summary->shortText(), summary->text());
        QVERIFY(!summary->average().isValid());
    }
}

// Distinct non-empty texts are kept in first-seen order until finish(), which sorts them.
// DataCount counts every non-empty text, duplicates included, so b, a, b give ItemCount 2 and
// DataCount 3. A string list has no minimum.
void TestDataSummary::stringListItems()
{
    const auto summary = summaryOf(3, {"b", "a", "b", ""}, false);
    const auto *list = static_cast<StringListDataSummary *>(summary.get());
    QCOMPARE(list->getStringList(), (QStringList{"b", "a"}));
    summary->finish();
    QCOMPARE(list->getStringList(), (QStringList{"a", "b"}));
    QCOMPARE(summary->count(), 3);
    QCOMPARE(summary->noValueCount(), 1);
    QCOMPARE(summary->text(), QStringLiteral("ItemCount: 2, DataCount: 3"));
    QVERIFY(!summary->minimum().isValid());

    // Sorted by code unit: capitals first.
    const auto mixed = summaryOf(3, {"b", "B", "a"});
    QCOMPARE(static_cast<StringListDataSummary *>(mixed.get())->getStringList(),
             (QStringList{"B", "a", "b"}));
}

// Merging weights each average by its count: doubles 0 and 2 (average 1, count 2) with 4 give (1 *
// 2 + 4) / 3 = 2.
void TestDataSummary::mergeAverages()
{
    const auto doubles = summaryOf(1, {"0", "2"});
    doubles->merge(*summaryOf(1, {"4"}));
    QCOMPARE(doubles->count(), 3);
    QCOMPARE(doubles->average().toDouble(), 2.0);
    QCOMPARE(doubles->minimum().toDouble(), 0.0);
    QCOMPARE(doubles->maximum().toDouble(), 4.0);

    // Integer averages are weighted and truncated toward zero.
    const auto ints = summaryOf(0, {"1", "2"});
    ints->merge(*summaryOf(0, {"-9"}));
    QCOMPARE(ints->count(), 3);
    // 1 and 2 first average to 2 after rounding half up, so the merge gives (2 * 2 - 9) / 3 = -5 /
    // 3, which truncates to -1.
    QCOMPARE(ints->average(), QVariant((2 * 2 - 9) / 3));
    QCOMPARE(ints->minimum(), QVariant(-9));
}

// Each row gives two values of a kind that has a range. The empty partner holds only a no-value.
void TestDataSummary::mergeIgnoresEmptySummaries_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("int") << 0 << QStringList{"5", "7"};
    QTest::newRow("double") << 1 << QStringList{"5.5", "7"};
    QTest::newRow("date") << 4 << QStringList{"2021/01/01", "2021/02/01"};
    QTest::newRow("time") << 5 << QStringList{"01:00:00", "02:00:00"};
    QTest::newRow("date-time") << 6 << QStringList{"2021/01/01 01:00:00", "2021/01/01 02:00:00"};
}

// Merging in an empty summary changes only the no-value count. The count stays 2 in both
// directions because the empty text was counted as a no-value only.
void TestDataSummary::mergeIgnoresEmptySummaries()
{
    QFETCH(int, code);
    QFETCH(QStringList, values);
    const auto reference = summaryOf(code, values);
    const auto empty = summaryOf(code, {""});

    const auto filled = summaryOf(code, values);
    filled->merge(*empty);
    QCOMPARE(filled->minimum(), reference->minimum());
    QCOMPARE(filled->maximum(), reference->maximum());
    QCOMPARE(filled->average(), reference->average());
    QCOMPARE(filled->count(), 2);
    QCOMPARE(filled->noValueCount(), 1);

    // An empty summary takes the range of a filled one.
    const auto emptyFirst = summaryOf(code, {""});
    emptyFirst->merge(*reference);
    QCOMPARE(emptyFirst->minimum(), reference->minimum());
    QCOMPARE(emptyFirst->maximum(), reference->maximum());
    QCOMPARE(emptyFirst->average(), reference->average());
    QCOMPARE(emptyFirst->count(), 2);
}

// Two empty int or double summaries merged keep count 0 and an average of 0 rather than the NaN of
// 0 / 0.
void TestDataSummary::mergeTwoEmptySummaries()
{
    for (int code : {0, 1}) {
        const auto summary = summaryOf(code, {});
        summary->merge(*summaryOf(code, {}));
        QCOMPARE(summary->count(), 0);
        QCOMPARE(summary->average().toDouble(), 0.0);
        QVERIFY(!std::isnan(summary->average().toDouble()));
    }
}

// Merging joins the distinct items, sorts them and adds the counts, 3 plus 3 giving 6, with the
// one empty text as a no-value. A string summary also merges one created with code 7, since that
// code builds a string summary too.
void TestDataSummary::mergeStringLists()
{
    const auto summary = summaryOf(3, {"c", "a", "c"});
    summary->merge(*summaryOf(3, {"b", "a", "b", ""}));
    QCOMPARE(static_cast<StringListDataSummary *>(summary.get())->getStringList(),
             (QStringList{"a", "b", "c"}));
    QCOMPARE(summary->count(), 6);
    QCOMPARE(summary->noValueCount(), 1);

    const auto texts = summaryOf(2, {"x", ""});
    texts->merge(*summaryOf(7, {"y", "z"}));
    QCOMPARE(texts->count(), 3);
    QCOMPARE(texts->noValueCount(), 1);
}

// Summaries of another kind are skipped: the int 100 and the text "a" leave count 2 and maximum 3.
void TestDataSummary::mergeOtherKindIsIgnored()
{
    const auto doubles = summaryOf(1, {"1", "3"});
    doubles->merge(*summaryOf(0, {"100"}));
    doubles->merge(*summaryOf(2, {"a"}));
    QCOMPARE(doubles->count(), 2);
    QCOMPARE(doubles->maximum().toDouble(), 3.0);
}

// For each code from 0 to 6 the clone copies type and format, and adding to the clone leaves the
// source's count at 1. The same date-like text goes to every kind, and the non-date kinds still
// count it as one value.
void TestDataSummary::cloneIsIndependent()
{
    for (int code = 0; code <= 6; ++code) {
        const auto summary = summaryOf(code, {"2021/01/01", ""}, false);
        const auto copy = summary->clone();
        QCOMPARE(copy->typeCode(), summary->typeCode());
        QCOMPARE(copy->format(), summary->format());
        copy->addValue(QStringLiteral("2021/02/01"));
        QCOMPARE(summary->count(), 1);
        QCOMPARE(copy->count(), 2);
        QCOMPARE(copy->noValueCount(), 1);
    }
}

KELVA_TEST(TestDataSummary)
#include "tst_datasummary.moc"
