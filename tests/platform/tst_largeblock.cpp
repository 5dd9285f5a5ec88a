#include "largeblock.h"
#include "testregistry.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <vector>

Q_DECLARE_METATYPE(std::vector<size_t>)

class TestLargeBlock : public QObject
{
    Q_OBJECT

private slots:
    void resizingKeepsTheEntriesInFront_data();
    void resizingKeepsTheEntriesInFront();
};

void TestLargeBlock::resizingKeepsTheEntriesInFront_data()
{
    QTest::addColumn<std::vector<size_t>>("sizes");
    const size_t mb = size_t(1) << 20;
    // Sizes that are no whole number of pages, across the heap, the mapped
    // blocks and the huge-page advice.
    QTest::newRow("heap only") << std::vector<size_t>{1000, 5000, 300};
    QTest::newRow("heap to mapped and back") << std::vector<size_t>{4000, 3 * mb + 7, 1001};
    QTest::newRow("mapped growing into huge pages")
        << std::vector<size_t>{mb + 3, 24 * mb + 5, 48 * mb + 2, 96 * mb + 1000};
    QTest::newRow("mapped shrinking") << std::vector<size_t>{40 * mb + 9, 17 * mb + 1, 2 * mb + 5};
}

// Every byte written before a resize reads back after it, whatever the road
// the block took, and releasing gives back every mapped byte.
void TestLargeBlock::resizingKeepsTheEntriesInFront()
{
    QFETCH(std::vector<size_t>, sizes);
    const size_t mappedBefore = LargeBlock::mappedBytes();
    const auto pattern = [](size_t i) { return uint8_t((i * 131) >> 3); };
    auto *data = static_cast<uint8_t *>(LargeBlock::allocate(sizes.front()));
    QVERIFY(data);
    size_t size = sizes.front();
    size_t written = size;
    for (size_t i = 0; i < written; ++i)
        data[i] = pattern(i);
    for (size_t k = 1; k < sizes.size(); ++k) {
        data = static_cast<uint8_t *>(LargeBlock::resize(data, size, sizes[k]));
        QVERIFY(data);
        written = std::min(written, sizes[k]);
        for (size_t i = 0; i < written; i += 4093)
            QCOMPARE(data[i], pattern(i));
        QCOMPARE(data[written - 1], pattern(written - 1));
        for (size_t i = written; i < sizes[k]; ++i)
            data[i] = pattern(i);
        written = sizes[k];
        size = sizes[k];
    }
    LargeBlock::release(data, size);
    QCOMPARE(LargeBlock::mappedBytes(), mappedBefore);
}

KELVA_TEST(TestLargeBlock)
#include "tst_largeblock.moc"
