/*
 * Unit tests for ZelvoDataSet. Most cases build a fresh Table, which creates an AnalysisModel and
 * adds a data set with one column per given type code, then add rows as text lists and call
 * finishSummaries before reading anything back. The cases fix how texts turn into values or into
 * no value, how lookups outside the rows and columns answer, how selection and redraw signals
 * behave, and how threshold searchers combine. The last case checks that ZelvoTime::parse accepts
 * and rejects the same texts as QDateTime::fromString with the layout's format.
 */
#include "analysismodel.h"
#include "datasearcher.h"
#include "dataselection.h"
#include "datasummary.h"
#include "testregistry.h"
#include "thresholdsearcher.h"
#include "zelvodataset.h"
#include "zelvofield.h"
#include "zelvotime.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Only the name and position are set; every other ZelvoRecord field keeps its default unless the
// caller overrides it, as add() does for rowNumber.
ZelvoRecord record(const QString &name, double x = 0, double y = 0, double z = 0)
{
    ZelvoRecord r;
    r.name = name;
    r.position.set(x, y, z);
    return r;
}

// A data set of the given column types (type codes) in a model of its own.
struct Table
{
    // model is declared before dataSet, so it is built first and model.get() is valid when the
    // data set is constructed; columns are then named c0, c1, … with their type codes.
    explicit Table(const QList<int> &types)
        : model(new AnalysisModel(QStringLiteral("/data/zelvo.csv"), 8, QString()))
        , dataSet(new ZelvoDataSet(model.get(), types.size()))
    {
        model->addDataSet(dataSet);
        for (int i = 0; i < types.size(); ++i)
            dataSet->setComponent(i, QStringLiteral("c%1").arg(i), types.at(i), true, QString());
    }
    void add(const QString &name, const QStringList &texts)
    {
        ZelvoRecord r = record(name);
        // Row numbers are one-based, because recordCount() is read before the record is added: the
        // first record gets 1 and the second 2. currentValue relies on this numbering.
        r.rowNumber = dataSet->recordCount() + 1;
        dataSet->addRecord(r, texts);
    }

    std::unique_ptr<AnalysisModel> model;
    ZelvoDataSet *dataSet;
};

} // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows for the case of
// the same name.
class TestZelvoDataSet : public QObject
{
    Q_OBJECT

private slots:
    void missingNumbers_data();
    void missingNumbers();
    void columnKindsByTypeCode();
    void dateTimeColumn();
    void outsideRowsAndColumns();
    void currentValueTakesRowNumbers();
    void mergedSummary();
    void selection();
    void searchCombinesConditions_data();
    void searchCombinesConditions();
    void boxOfRecordNodes();
    void timeLayoutsAgreeWithQt_data();
    void timeLayoutsAgreeWithQt();
};

void TestZelvoDataSet::missingNumbers_data()
{
    QTest::addColumn<int>("type");
    // missingNumbers runs once for each column type code, 1 and then 0.
    QTest::newRow("double") << 1;
    QTest::newRow("integer") << 0;
}

// Empty texts and "null" in any case are no value; other texts are present, 0 when no number.
void TestZelvoDataSet::missingNumbers()
{
    QFETCH(int, type);
    Table table({type});
    // The flags in present[] below follow this order: all three spellings of null and the empty
    // text have no value, while "abc" and "7" do.
    for (const char *text : {"null", "NULL", "", "abc", "7", "nUlL"})
        table.add(QStringLiteral("r"), {QString::fromLatin1(text)});
    table.dataSet->finishSummaries();
    const ZelvoField *column = table.dataSet->field(0);

    const bool present[] = {false, false, false, true, true, false};
    for (int row = 0; row < 6; ++row)
        QCOMPARE(column->hasValue(row), present[row]);
    // A row with no value still reads as 0, and so does "abc", which counts as present but holds
    // no number.
    QCOMPARE(column->getNumber(0), 0.0);
    QCOMPARE(column->getNumber(3), 0.0);
    QCOMPARE(column->getNumber(4), 7.0);
    QCOMPARE(column->getText(4), QStringLiteral("7"));
    // Column 0's summary counts 4 rows without a value (null, NULL, empty, nUlL) and 2 values
    // ("abc" read as 0, and 7), so its maximum is 7.
    const DataSummary *summary = table.dataSet->summary(0, 0);
    QCOMPARE(summary->noValueCount(), 4);
    QCOMPARE(summary->count(), 2);
    QCOMPARE(summary->maximum().toDouble(), 7.0);
}

void TestZelvoDataSet::columnKindsByTypeCode()
{
    // Colour names and other texts are text columns that keep their own type code.
    Table table({0, 1, 2, 3, 6, 8, 9});
    // Codes 8 and 9 both read back as kind 2, like code 2 itself, while componentType(5) still
    // returns the declared 8.
    const int kinds[] = {0, 1, 2, 3, 6, 2, 2};
    for (int c = 0; c < 7; ++c)
        QCOMPARE(table.dataSet->field(c)->getType(), kinds[c]);
    QCOMPARE(table.dataSet->componentType(5), 8);
    QCOMPARE(table.dataSet->kind(), 6);
    QCOMPARE(table.dataSet->name(), QStringLiteral("zelvo data"));
    QCOMPARE(table.dataSet->unit(), QStringLiteral("m"));
    QCOMPARE(table.dataSet->layerKinds(), QList<int>({26, 27, 11}));

    // Column 5 keeps the text "red" as its value. The empty text in column 2 has no value, but "x"
    // in column 3 does.
    table.add(QStringLiteral("a"), {"1", "2.5", "", "x", "", "red", "other"});
    QCOMPARE(table.dataSet->value(0, 5), QVariant(QStringLiteral("red")));
    QVERIFY(!table.dataSet->field(2)->hasValue(0));
    QVERIFY(table.dataSet->field(3)->hasValue(0));
}

void TestZelvoDataSet::dateTimeColumn()
{
    Table table({6});
    // Only the compact text parses. The slashed text in row 1 gives an invalid date-time, yet it
    // keeps its text and still counts as having a value.
    table.add(QStringLiteral("a"), {QStringLiteral("20240102 03:04:05")});
    table.add(QStringLiteral("b"), {QStringLiteral("2024/01/02 03:04:05")});
    table.add(QStringLiteral("c"), {QStringLiteral("20231231 23:59:59")});
    table.dataSet->finishSummaries();

    QCOMPARE(table.dataSet->value(0, 0).toDateTime(),
             QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QVERIFY(!table.dataSet->value(1, 0).toDateTime().isValid());
    QCOMPARE(table.dataSet->field(0)->getText(1), QStringLiteral("2024/01/02 03:04:05"));
    QVERIFY(table.dataSet->field(0)->hasValue(1));
    // The summary takes the values read once, with the same result as reading the texts.
    const DataSummary *summary = table.dataSet->summary(0, 0);
    // The count of 3 includes the slashed row, while the minimum and maximum come from the two
    // texts that parsed.
    QCOMPARE(summary->count(), 3);
    QCOMPARE(summary->minimum().toDateTime(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
    QCOMPARE(summary->maximum().toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
}

void TestZelvoDataSet::outsideRowsAndColumns()
{
    Table empty({});
    // A table with no columns and no rows answers with null summaries and invalid values.
    QVERIFY(!empty.dataSet->summary(-1, -1));
    QVERIFY(!empty.dataSet->currentSummary());
    QVERIFY(!empty.dataSet->currentValue(1).isValid());

    Table table({1, 2});
    // A short row has no values where texts are missing; texts past the columns are dropped.
    table.add(QStringLiteral("short"), {QStringLiteral("1")});
    table.add(QStringLiteral("long"), {"2", "t", "extra"});
    table.dataSet->finishSummaries();
    // Column 1 has one entry per row, 2 in all, even though the short row supplied only one text.
    QCOMPARE(table.dataSet->field(1)->length(), 2);
    QVERIFY(!table.dataSet->field(1)->hasValue(0));
    // objectKey and rowLabel take zero-based rows, so -1 and 2 lie outside the two rows and give
    // empty keys.
    QCOMPARE(table.dataSet->objectKey(-1), QString());
    QCOMPARE(table.dataSet->objectKey(2), QString());
    QCOMPARE(table.dataSet->rowLabel(1), QStringLiteral("long"));
    QVERIFY(!table.dataSet->value(2, 0).isValid());
    QVERIFY(!table.dataSet->value(0, 2).isValid());
    QVERIFY(!table.dataSet->value(-1, 0).isValid());
    QVERIFY(!table.dataSet->field(0)->hasValue(5));
    QCOMPARE(table.dataSet->field(0)->getText(-1), QString());
    // Column 2 is past the two columns; every lookup past either edge answers null, invalid, empty
    // or false.
    QVERIFY(!table.dataSet->summary(0, 2));
    QVERIFY(!table.dataSet->hasCurrentValue(0));
    QVERIFY(!table.dataSet->hasCurrentValue(3));
    QVERIFY(!table.dataSet->isSelected(2));
}

void TestZelvoDataSet::currentValueTakesRowNumbers()
{
    Table table({1, 1});
    table.add(QStringLiteral("first"), {"10", "20"});
    table.add(QStringLiteral("second"), {"11", "null"});
    table.dataSet->finishSummaries();
    // setCurrent(0, 1) uses the same first argument and column as summary(0, 1), and
    // currentSummary then returns that summary.
    table.dataSet->setCurrent(0, 1);

    // currentValue takes one-based row numbers, so 1 is the first record and gives 20; value(0, 1)
    // reads the same cell by its zero-based row. Row number 2 holds null, so hasCurrentValue(2) is
    // false.
    QCOMPARE(table.dataSet->currentValue(1).toDouble(), 20.0);
    QVERIFY(table.dataSet->hasCurrentValue(1));
    QVERIFY(!table.dataSet->hasCurrentValue(2));
    QCOMPARE(table.dataSet->value(0, 1).toDouble(), 20.0);
    QCOMPARE(table.dataSet->currentSummary(), table.dataSet->summary(0, 1));
}

void TestZelvoDataSet::mergedSummary()
{
    Table table({1, 1});
    table.add(QStringLiteral("a"), {"1", "5"});
    table.add(QStringLiteral("b"), {"-2", ""});
    table.dataSet->finishSummaries();
    // summary(-1, -1) builds a new summary across both columns, which this test deletes through
    // the unique_ptr: the values 1, 5 and -2 give a count of 3, and the empty text gives one row
    // without a value.
    const std::unique_ptr<DataSummary> merged(table.dataSet->summary(-1, -1));
    QCOMPARE(merged->count(), 3);
    QCOMPARE(merged->noValueCount(), 1);
    QCOMPARE(merged->minimum().toDouble(), -2.0);
    QCOMPARE(merged->maximum().toDouble(), 5.0);
    // The column's own summary is untouched.
    QCOMPARE(table.dataSet->summary(0, 0)->count(), 2);
}

void TestZelvoDataSet::selection()
{
    Table table({});
    for (int i = 0; i < 4; ++i)
        table.add(QString::number(i), {});
    table.dataSet->finishSummaries();
    // Indices 9 and -1 lie outside the four rows; with false as the third argument, the list
    // replaces the previous selection.
    table.dataSet->select(0, {1, 3, 9, -1}, false, false);
    QVERIFY(table.dataSet->isSelected(1) && table.dataSet->isSelected(3));
    QVERIFY(!table.dataSet->isSelected(0));
    // With true as the third argument, row 0 joins rows 1 and 3 instead of replacing them.
    table.dataSet->select(5, {0}, true, false);
    QVERIFY(table.dataSet->isSelected(0) && table.dataSet->isSelected(1));
    table.dataSet->select(0, {}, false, false);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!table.dataSet->isSelected(i));

    // The model redraws only when the selection may have changed.
    QSignalSpy redraws(table.model.get(), &AnalysisItem::itemChanged);
    // With true as the last argument a change emits itemChanged. Clearing an empty selection and
    // selecting nothing emit nothing; selecting row 2 and then clearing it emit one signal each.
    table.dataSet->clearSelection(true);
    table.dataSet->select(0, {}, false, true);
    QCOMPARE(redraws.count(), 0);
    table.dataSet->select(0, {2}, false, true);
    table.dataSet->clearSelection(true);
    QCOMPARE(redraws.count(), 2);
    QVERIFY(!table.dataSet->hasSelection());
}

void TestZelvoDataSet::searchCombinesConditions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("found");
    // Mode 0 keeps rows that pass both thresholds and mode 1 rows that pass either; results are
    // zero-based rows in table order.
    QTest::newRow("all conditions") << 0 << QList<int>{3};
    QTest::newRow("any condition") << 1 << QList<int>{1, 2, 3};
}

void TestZelvoDataSet::searchCombinesConditions()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, found);
    Table table({1, 0});
    // With a threshold of 5 on each column, row 0 passes neither, row 1 only the first column, row
    // 2 only the second and row 3 both.
    table.add(QStringLiteral("none"), {"1", "1"});
    table.add(QStringLiteral("first"), {"9", "1"});
    table.add(QStringLiteral("second"), {"1", "9"});
    table.add(QStringLiteral("both"), {"9", "9"});
    table.dataSet->finishSummaries();
    // A data set with no searchers finds nothing.
    QVERIFY(table.dataSet->search().isEmpty());

    table.dataSet->addSearcher(std::make_unique<ThresholdSearcher>(table.dataSet, 0, 5));
    table.dataSet->addSearcher(std::make_unique<ThresholdSearcher>(table.dataSet, 1, 5));
    table.dataSet->setSearchMode(mode);
    const QList<DataSelection *> result = table.dataSet->search();
    QList<int> rows;
    for (const DataSelection *selection : result) {
        rows << selection->row;
        // Each result's key is the label of its row.
        QCOMPARE(selection->key, table.dataSet->rowLabel(selection->row));
    }
    QCOMPARE(rows, found);
    // A second search replaces the results.
    QCOMPARE(table.dataSet->search().size(), found.size());
}

// Without glyph layers the box is that of the records' element nodes.
void TestZelvoDataSet::boxOfRecordNodes()
{
    Table table({});
    const int nodes[] = {1, 2, 3, 4};
    table.model->addNode(1, 0, 0, 0);
    table.model->addNode(2, 2, 0, 0);
    table.model->addNode(3, 2, 3, 1);
    table.model->addNode(4, 0, 3, 1);
    table.model->addNode(5, 50, 50, 50);
    // Elements 1 and 2 both use nodes 1 to 4, and element 3 holds only node 5.
    table.model->addElement(1, 204, 1, nodes);
    table.model->addElement(2, 1, 1, nodes);
    const int point[] = {5};
    table.model->addElement(3, 1, 1, point);
    for (int i = 0; i < 3; ++i)
        table.add(QString::number(i), {});
    table.dataSet->finishSummaries();

    // Record 0's box spans nodes 1 to 4: x from 0 to 2, y up to 3 and z up to 1.
    const BoundingBox box = table.dataSet->boundingBox(0, {0});
    QCOMPARE(box.xmin, 0.0);
    QCOMPARE(box.xmax, 2.0);
    QCOMPARE(box.ymax, 3.0);
    QCOMPARE(box.zmax, 1.0);
    // Adding record 2 brings in node 5 and raises zmax to 50; index 7 lies past the three records.
    const BoundingBox withPoint = table.dataSet->boundingBox(0, {0, 2, 7});
    QCOMPARE(withPoint.zmax, 50.0);
    // An empty list of records gives an invalid box.
    QVERIFY(!table.dataSet->boundingBox(0, {}).isValid());
}

void TestZelvoDataSet::timeLayoutsAgreeWithQt_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("text");
    const int compact = ZelvoTime::Compact;
    const int t = ZelvoTime::CompactT;
    const int slashed = ZelvoTime::Slashed;
    const int dashed = ZelvoTime::Dashed;
    // A text that Qt rejects must fail in parse too, and a text that Qt accepts must give the same
    // date-time.
    QTest::newRow("compact") << compact << "20240102 03:04:05";
    QTest::newRow("compact leap day") << compact << "20240229 23:59:59";
    QTest::newRow("compact no leap day") << compact << "20230229 12:00:00";
    QTest::newRow("compact month 13") << compact << "20241301 12:00:00";
    QTest::newRow("compact hour 24") << compact << "20240101 24:00:00";
    QTest::newRow("compact minute 60") << compact << "20240101 10:60:00";
    QTest::newRow("compact short") << compact << "2024012 03:04:05";
    QTest::newRow("compact letter") << compact << "2024010a 03:04:05";
    QTest::newRow("compact with T") << compact << "20240102T03:04:05";
    QTest::newRow("compact single digits") << compact << "2024-1-2 3:04:05";
    QTest::newRow("T") << t << "20240102T03:04:05";
    QTest::newRow("T given blank") << t << "20240102 03:04:05";
    QTest::newRow("slashed") << slashed << "2024/01/02 03:04:05";
    QTest::newRow("slashed day first") << slashed << "02/01/2024 03:04:05";
    QTest::newRow("slashed one digit month") << slashed << "2024/1/02 03:04:05";
    QTest::newRow("dashed") << dashed << "1999-12-31 00:00:00";
    QTest::newRow("dashed with slashes") << dashed << "1999/12/31 00:00:00";
    QTest::newRow("year zero") << dashed << "0000-01-01 00:00:00";
    QTest::newRow("empty") << compact << "";
    QTest::newRow("wide digits") << compact << QString::fromUtf8("２０２４0102 03:04:05");
}

void TestZelvoDataSet::timeLayoutsAgreeWithQt()
{
    QFETCH(int, layout);
    QFETCH(QString, text);
    // The int stored in the data row is cast back to the Layout enum.
    const auto kind = ZelvoTime::Layout(layout);
    const QDateTime expected = QDateTime::fromString(text, ZelvoTime::formatOf(kind));
    const QDateTime parsed = ZelvoTime::parse(text, kind);
    QCOMPARE(parsed.isValid(), expected.isValid());
    // The date-times are compared only when Qt's parse succeeds; otherwise validity alone must
    // match.
    if (expected.isValid())
        QCOMPARE(parsed, expected);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
KELVA_TEST(TestZelvoDataSet)
#include "tst_zelvodataset.moc"
