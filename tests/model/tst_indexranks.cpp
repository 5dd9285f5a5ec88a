/*
 * Tests that IndexRanks, fed indices through a callback, reports the sorted distinct values with
 * zero-based ranks, checked against a std::set built from the same input.
 */
#include "indexranks.h"
#include "testregistry.h"

#include <QTest>

#include <set>

class TestIndexRanks : public QObject
{
    Q_OBJECT

private slots:
    void valuesAndRanks_data();
    void valuesAndRanks();
};

void TestIndexRanks::valuesAndRanks_data()
{
    QTest::addColumn<std::vector<int>>("indices");
    QTest::newRow("every index once, rising") << std::vector<int>{5, 6, 7, 8};
    QTest::newRow("rising with a gap") << std::vector<int>{1, 3, 4};
    QTest::newRow("a repeat") << std::vector<int>{2, 2, 3};
    QTest::newRow("every index once, falling") << std::vector<int>{8, 7, 6, 5};
    QTest::newRow("scattered") << std::vector<int>{100000, -3, 7, -3};
    QTest::newRow("one") << std::vector<int>{0};
}

// Distinct values ascending, each ranked by its place among them.
void TestIndexRanks::valuesAndRanks()
{
    QFETCH(std::vector<int>, indices);
    // The constructor hands the lambda an adder, and every index is fed in input order, repeats
    // and negatives included.
    const IndexRanks ranks([&](auto add) {
        for (int index : indices)
            add(index);
    });
    const std::set<int> distinct(indices.begin(), indices.end());
    QCOMPARE(ranks.values(), std::vector<int>(distinct.begin(), distinct.end()));
    // For {100000, -3, 7, -3} the values are -3, 7, 100000, and rank(7) is 1.
    int place = 0;
    for (int value : distinct)
        QCOMPARE(ranks.rank(value), place++);
}

KELVA_TEST(TestIndexRanks)
#include "tst_indexranks.moc"
