/*
 * Exercises StepData, a table of rows that each hold a key, a fixed number of double components
 * and optional presence bits, with a DataSummary for each summarised component. Rows are appended
 * with addObject and found by key through row, value, hasValue and the batch values call.
 * Summaries count rows as they arrive, and averages are read after finish. Selection works on row
 * indices. The tests cover capacity growth, key patterns, repeated keys, out-of-range queries,
 * step labels, and selection with and without finish.
 */
#include "datasummary.h"
#include "stepdata.h"
#include "testregistry.h"

#include <QTest>

#include <vector>

class TestStepData : public QObject
{
    Q_OBJECT

private slots:
    void growsByDoubling_data();
    void growsByDoubling();
    void keysOfAnyPattern_data();
    void keysOfAnyPattern();
    void newestRowOfAKeyAnswers();
    void unknownKeysAndComponents();
    void manyValuesAnswerAsOne_data();
    void manyValuesAnswerAsOne();
    void stepInfoLabel_data();
    void stepInfoLabel();
    void selectionAfterFinish();
    void selectionWithoutFinish();
    void absentValuesStayOutOfSummary();
    void componentTypesWithoutRealSummary();
};

void TestStepData::growsByDoubling_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("capacity");
    // Capacity 0 becomes 10000 at the first row and doubles when full, so 10001 rows give 20000. A
    // start of 100 fits 100 rows and becomes 200 at the 101st.
    QTest::newRow("empty, one row") << 0 << 1 << 10000;
    QTest::newRow("empty, 10000 rows") << 0 << 10000 << 10000;
    QTest::newRow("empty, 10001 rows") << 0 << 10001 << 20000;
    QTest::newRow("100, 100 rows") << 100 << 100 << 100;
    QTest::newRow("100, 101 rows") << 100 << 101 << 200;
}

void TestStepData::growsByDoubling()
{
    QFETCH(int, initial);
    QFETCH(int, rows);
    QFETCH(int, capacity);
    StepData step(2, {1, 1}, {}, initial);
    QCOMPARE(step.capacity(), initial);
    QBitArray presence(2);
    presence.setBit(0);
    for (int row = 0; row < rows; ++row) {
        const double values[2] = {row * 0.5, -row * 1.0};
        // Odd rows pass presence with only bit 0 set, and even rows pass nullptr, which marks
        // every component present. Component 1 therefore has a value only on even rows, though its
        // number is stored either way.
        step.addObject(1000 + row, values, row % 2 ? &presence : nullptr);
    }
    QCOMPARE(step.capacity(), capacity);
    QCOMPARE(step.objectCount(), rows);
    // Every row keeps its key, values and presence bits across the growth.
    for (int row = 0; row < rows; ++row) {
        const int key = 1000 + row;
        QCOMPARE(step.key(row), key);
        QCOMPARE(step.row(key), row);
        QCOMPARE(step.value(key, 0), row * 0.5);
        QCOMPARE(step.value(key, 1), -row * 1.0);
        QVERIFY(step.hasValue(key, 0));
        QCOMPARE(step.hasValue(key, 1), row % 2 == 0);
    }
}

void TestStepData::keysOfAnyPattern_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("stride");
    QTest::newRow("consecutive") << 1 << 1;
    QTest::newRow("negative") << -1 << -1;
    QTest::newRow("across zero") << -15000 << 1;
    QTest::newRow("stride 8") << 0 << 8;
    // Keys 3, 65539, 131075 and so on all share their low 16 bits.
    QTest::newRow("stride 2^16") << 3 << (1 << 16);
    // Starting from -2000000000, the last key (row 29999) is 962851235, still inside int.
    QTest::newRow("large odd stride") << -2000000000 << 98765;
}

void TestStepData::keysOfAnyPattern()
{
    QFETCH(int, first);
    QFETCH(int, stride);
    const int rows = 30000;
    StepData step(1, {1}, {}, 0);
    for (int row = 0; row < rows; ++row) {
        const double value = row;
        // Keys are computed in 64 bits so the product cannot overflow before it is narrowed to
        // int.
        step.addObject(int(qint64(first) + qint64(row) * stride), &value);
    }
    for (int row = 0; row < rows; ++row) {
        const int key = int(qint64(first) + qint64(row) * stride);
        QCOMPARE(step.row(key), row);
        QCOMPARE(step.value(key, 0), double(row));
    }
    // The key one stride past the last one is unknown and gives row -1.
    QCOMPARE(step.row(int(qint64(first) + qint64(rows) * stride)), -1);
}

void TestStepData::newestRowOfAKeyAnswers()
{
    StepData step(1, {1}, {}, 0);
    const double first = 1.0;
    const double second = 5.0;
    QBitArray absent(1);
    step.addObject(7, &first);
    // absent has no bit set, so this row's component 0 is absent.
    step.addObject(7, &second, &absent);
    // Both rows of key 7 stay in the table, and value and hasValue answer from the newer one. The
    // summary counts every row: one value and one no-value, then two values after the third row.
    QCOMPARE(step.objectCount(), 2);
    QCOMPARE(step.value(7, 0), 5.0);
    QVERIFY(!step.hasValue(7, 0));
    QCOMPARE(step.summary(0)->count(), 1);
    QCOMPARE(step.summary(0)->noValueCount(), 1);
    step.addObject(7, &second);
    QVERIFY(step.hasValue(7, 0));
    QCOMPARE(step.summary(0)->count(), 2);
}

void TestStepData::unknownKeysAndComponents()
{
    StepData step(1, {1}, {}, 4);
    const double value = 3.0;
    step.addObject(1, &value);
    // An unknown key, or a component outside 0 .. count - 1, answers 0.0 and no value. summary
    // returns null there, key of a row past the end gives 0, and row of an unknown key gives -1.
    QVERIFY(!step.hasValue(2, 0));
    QCOMPARE(step.value(2, 0), 0.0);
    QVERIFY(!step.hasValue(1, 1));
    QCOMPARE(step.value(1, -1), 0.0);
    QVERIFY(!step.summary(1));
    QVERIFY(!step.summary(-1));
    QCOMPARE(step.key(5), 0);
    QCOMPARE(step.row(2), -1);

    StepData empty(1, {1}, {}, 0);
    QCOMPARE(empty.capacity(), 0);
    QCOMPARE(empty.value(1, 0), 0.0);
    QVERIFY(!empty.hasValue(1, 0));
}

using KeyList = QVector<int>;
// Registers KeyList so it can be a QTest data column.
Q_DECLARE_METATYPE(KeyList)

void TestStepData::manyValuesAnswerAsOne_data()
{
    QTest::addColumn<KeyList>("stored");
    QTest::addColumn<KeyList>("asked");
    QTest::newRow("rows in the asked order") << KeyList{4, 5, 6} << KeyList{4, 5, 6};
    QTest::newRow("rows shuffled") << KeyList{6, 4, 5} << KeyList{4, 5, 6};
    QTest::newRow("more keys than rows, one unknown") << KeyList{4, 5} << KeyList{4, 5, 9};
    // The first row of 4 stands at 4's position, but the newest row answers.
    QTest::newRow("repeated key") << KeyList{4, 5, 4} << KeyList{4, 5};
    QTest::newRow("no rows") << KeyList{} << KeyList{1, 2};
}

// The batch answers exactly what value() answers key by key.
void TestStepData::manyValuesAnswerAsOne()
{
    QFETCH(KeyList, stored);
    QFETCH(KeyList, asked);
    StepData step(2, {1, 1}, {}, 0);
    for (int row = 0; row < stored.size(); ++row) {
        const double values[2] = {10.0 * row, -1.0 - row};
        step.addObject(stored[row], values);
    }
    for (int component : {0, 1, 2}) {
        // Slots start at 99, so any slot that values leaves unwritten differs from value's answer.
        // Component 2 is past the two stored components, so the out-of-range answer is compared
        // too.
        std::vector<double> values(size_t(asked.size()), 99.0);
        step.values(asked.constData(), values.size(), component, values.data());
        for (int i = 0; i < asked.size(); ++i)
            QCOMPARE(values[size_t(i)], step.value(asked[i], component));
    }
}

void TestStepData::stepInfoLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty label") << QString() << "Step 3";
    QTest::newRow("own label") << "t = 10 s" << "t = 10 s";
}

void TestStepData::stepInfoLabel()
{
    QFETCH(QString, label);
    QFETCH(QString, expected);
    StepData step(1, {1}, {}, 0);
    QCOMPARE(step.stepNumber(), 0);
    QVERIFY(step.label().isEmpty());
    step.setStepInfo(3, QStringLiteral("10.0"), label);
    QCOMPARE(step.stepNumber(), 3);
    QCOMPARE(step.stepText(), QStringLiteral("10.0"));
    QCOMPARE(step.label(), expected);
}

void TestStepData::selectionAfterFinish()
{
    StepData step(1, {1}, {}, 0);
    for (int key = 0; key < 5; ++key) {
        const double value = key;
        step.addObject(key, &value);
    }
    step.finish();
    // The values are the keys 0 .. 4, so the average is (0 + 1 + 2 + 3 + 4) / 5 = 2.
    QCOMPARE(step.summary(0)->average().toDouble(), 2.0);
    for (int row = 0; row < 5; ++row)
        QVERIFY(!step.isSelected(row));
    // select takes row indices. 9 and -1 are outside the five rows and are ignored, and later
    // calls add to the selection until clearSelection.
    step.select({0, 2, 9, -1});
    const QList<bool> expected{true, false, true, false, false};
    for (int row = 0; row < 5; ++row)
        QCOMPARE(step.isSelected(row), expected.at(row));
    QVERIFY(!step.isSelected(9));
    step.select({4});
    QVERIFY(step.isSelected(0) && step.isSelected(4));
    step.clearSelection();
    for (int row = 0; row < 5; ++row)
        QVERIFY(!step.isSelected(row));
    step.select({4});
    QVERIFY(step.isSelected(4));
}

void TestStepData::selectionWithoutFinish()
{
    // The data view may select rows of a step that was never finished.
    StepData step(1, {1}, {}, 0);
    const double value = 1.0;
    step.addObject(10, &value);
    step.addObject(11, &value);
    QVERIFY(!step.isSelected(1));
    step.clearSelection();
    // Without finish, row 1 is selected. Rows 2 and 100000 do not exist yet and are ignored, while
    // a row added later can still be selected.
    step.select({1, 2, 100000});
    QVERIFY(!step.isSelected(0));
    QVERIFY(step.isSelected(1));
    QVERIFY(!step.isSelected(2));
    step.addObject(12, &value);
    step.select({2});
    QVERIFY(step.isSelected(1) && step.isSelected(2));
}

void TestStepData::absentValuesStayOutOfSummary()
{
    StepData step(2, {1, 1}, {}, 0);
    QBitArray presence(2);
    presence.setBit(0);
    const double first[2] = {1.0, -100.0};
    const double second[2] = {3.0, 4.0};
    // Key 1 holds -100 for component 1 but marks it absent. Component 1's summary counts it only
    // as no-value, so its minimum and average are key 2's 4.0, and component 0 averages (1 + 3) /
    // 2 = 2.
    step.addObject(1, first, &presence);
    step.addObject(2, second);
    step.finish();
    QVERIFY(step.hasValue(1, 0));
    QVERIFY(!step.hasValue(1, 1));
    QCOMPARE(step.value(1, 1), -100.0);
    const DataSummary *summary = step.summary(1);
    QCOMPARE(summary->count(), 1);
    QCOMPARE(summary->noValueCount(), 1);
    QCOMPARE(summary->minimum().toDouble(), 4.0);
    QCOMPARE(summary->average().toDouble(), 4.0);
    QCOMPARE(step.summary(0)->average().toDouble(), 2.0);
}

void TestStepData::componentTypesWithoutRealSummary()
{
    // An integer column, a column without summary kind and a missing type entry.
    StepData step(3, {0, 11}, {}, 0);
    // Type 0 gives a summary of type code 0, type 11 gives none, and the missing third entry gives
    // a summary of type code 1.
    QCOMPARE(step.summary(0)->typeCode(), 0);
    QVERIFY(!step.summary(1));
    QCOMPARE(step.summary(2)->typeCode(), 1);
    const double values[3] = {2.0, 5.0, 7.5};
    step.addObject(1, values);
    step.finish();
    // The integer-typed summary returns its average as the int 2, and the column without a summary
    // still stores 5.0.
    QCOMPARE(step.summary(0)->average(), QVariant(2));
    QCOMPARE(step.value(1, 1), 5.0);
    QCOMPARE(step.summary(2)->maximum().toDouble(), 7.5);
}

KELVA_TEST(TestStepData)
#include "tst_stepdata.moc"
