/*
 * Pins RandomGenerator's output: seed 1 must give a fixed first ten values, and two generators
 * seeded alike must agree over 100000 draws.
 */
#include "randomgenerator.h"
#include "testregistry.h"

#include <QTest>

class TestRandomGenerator : public QObject
{
    Q_OBJECT

private slots:
    void knownSequenceFromSeedOne();
    void staysInRangeAndRepeatsPerSeed();
};

// The sequence the placement code was tuned with.
void TestRandomGenerator::knownSequenceFromSeedOne()
{
    RandomGenerator random(1);
    const QList<int> expected{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    QList<int> drawn;
    for (int i = 0; i < expected.size(); ++i)
        drawn << random.next();
    QCOMPARE(drawn, expected);
}

void TestRandomGenerator::staysInRangeAndRepeatsPerSeed()
{
    RandomGenerator a;
    RandomGenerator b;
    a.seed(235959);
    b.seed(235959);
    // The extremes start at opposite ends so the first draw sets both; the draws must reach both 0
    // and Max, so the range includes both ends.
    int low = RandomGenerator::Max;
    int high = 0;
    for (int i = 0; i < 100000; ++i) {
        const int value = a.next();
        QCOMPARE(b.next(), value);
        low = qMin(low, value);
        high = qMax(high, value);
    }
    QCOMPARE(low, 0);
    QCOMPARE(high, RandomGenerator::Max);
}

KELVA_TEST(TestRandomGenerator)
#include "tst_randomgenerator.moc"
