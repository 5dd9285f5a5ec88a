#include "indexranks.h"
#include "testregistry.h"

#include <QTest>

#include <set>

class TestIndexRanks : public QObject
{
    Q_OBJECT

private slots:
    void ranksMatchSortedDistinctValues_data();
    void ranksMatchSortedDistinctValues();
    void empty();
};

void TestIndexRanks::ranksMatchSortedDistinctValues_data()
{
    QTest::addColumn<QVector<int>>("indices");
    QTest::newRow("whole range, repeated, unordered") << QVector<int>{7, 5, 6, 5, 9, 8, 7};
    QTest::newRow("whole range of one") << QVector<int>{42, 42};
    QTest::newRow("whole range, rising") << QVector<int>{5, 6, 7, 8};
    QTest::newRow("gaps across words") << QVector<int>{3, 200, 64, 63, 65, 127, 128, 3, 0};
    QTest::newRow("negative, close") << QVector<int>{-70, -3, -64, -1, -70};
    QVector<int> scattered{1000000000, -1000000000, 5, 5, 123456789};
    QTest::newRow("scattered") << scattered;
    QVector<int> block;
    for (int i = 0; i < 5000; ++i)
        block << 100000 + (i * 7919) % 5000;
    QTest::newRow("whole block, shuffled") << block;
    block.removeAll(100000 + 4999);
    block.removeAll(100000 + 2500);
    QTest::newRow("block with holes") << block;
}

void TestIndexRanks::ranksMatchSortedDistinctValues()
{
    QFETCH(QVector<int>, indices);
    const IndexRanks ranks([&](auto add) { std::for_each(indices.begin(), indices.end(), add); });
    const std::set<int> distinct(indices.begin(), indices.end());
    QCOMPARE(ranks.size(), distinct.size());
    int rank = 0;
    for (int value : distinct) {
        QCOMPARE(ranks.rank(value), rank);
        QCOMPARE(ranks.value(size_t(rank)), value);
        ++rank;
    }
    IndexRanks again([&](auto add) { std::for_each(indices.begin(), indices.end(), add); });
    QCOMPARE(again.takeValues(), std::vector<int>(distinct.begin(), distinct.end()));
}

void TestIndexRanks::empty()
{
    IndexRanks ranks([](auto) {});
    QCOMPARE(ranks.size(), size_t(0));
    QVERIFY(ranks.takeValues().empty());
}

KELVA_TEST(TestIndexRanks)
#include "tst_indexranks.moc"
