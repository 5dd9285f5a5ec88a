/*
 * Checks TextureRecord: it keeps its own copies of the arrays it is built from, and between
 * saveOriginal and restoreOriginal it grows its texture-coordinate pairs and four-int triangles,
 * then drops everything added. Indices it hands out and accepts are offset by the bases from
 * setIndexBases. Growth from zero capacity works with or without a save, and restoreOriginal
 * without a save leaves the arrays alone. The section-node table is kept across a restore.
 */
#include "testregistry.h"
#include "texturerecord.h"

#include <QTest>

#include <memory>

namespace {

// Four pairs (i, 10 i) and one triangle of the first three.
std::unique_ptr<TextureRecord> fourPairRecord()
{
    // Pairs are stored flat as s, t, so pair i sits at indices 2i and 2i+1; here pair 3 is (3,
    // 30).
    const double coordinates[8] = {0, 0, 1, 10, 2, 20, 3, 30};
    // Each triangle takes four ints: three texture-coordinate indices and a -1 terminator.
    const int triangles[4] = {0, 1, 2, -1};
    return std::make_unique<TextureRecord>(4, coordinates, 1, triangles, QImage());
}

QVector<double> texCoordsOf(const TextureRecord &record)
{
    // Copies 2 * texCoordCount doubles, because each coordinate is an (s, t) pair; comparing these
    // vectors checks both values of every pair.
    return QVector<double>(record.texCoords(), record.texCoords() + 2 * record.texCoordCount());
}

} // namespace

class TestTextureRecord : public QObject
{
    Q_OBJECT

private slots:
    void copiesItsInput();
    void cutGrowsAndRestores();
    void indicesAreGlobal();
    void growsFromEmptyArrays_data();
    void growsFromEmptyArrays();
    void restoreWithoutSaveKeepsArrays();
    void sectionNodeTable();
};

void TestTextureRecord::copiesItsInput()
{
    double coordinates[4] = {0.25, 0.5, 0.75, 1.0};
    int triangles[4] = {0, 1, 0, -1};
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    TextureRecord record(2, coordinates, 1, triangles, image);
    // Overwriting the caller's arrays after construction must not show through, which proves the
    // record keeps its own copies.
    coordinates[0] = 9.0;
    triangles[0] = 9;

    QCOMPARE(record.texCoordCount(), 2);
    QCOMPARE(record.texCoords()[0], 0.25);
    QCOMPARE(record.triangleCount(), 1);
    QCOMPARE(record.triangles()[0], 0);
    QCOMPARE(record.image().pixelColor(1, 1), QColor(Qt::green));
    QCOMPARE(record.textureName(), 0u);
    // Before any cut the record reports zero capacity and zero base; capacity only appears once
    // saveOriginal runs.
    QCOMPARE(record.texCoordCapacity(), 0);
    QCOMPARE(record.texCoordBase(), 0);
}

void TestTextureRecord::cutGrowsAndRestores()
{
    auto record = fourPairRecord();
    const QVector<double> before = texCoordsOf(*record);

    record->saveOriginal();
    // saveOriginal reserves twice the current counts: 4 pairs give room for 8, and 1 triangle
    // gives room for 2.
    QCOMPARE(record->texCoordCapacity(), 8);
    QCOMPARE(record->triangleCapacity(), 2);
    QCOMPARE(record->addTexCoord(4, 40), 4);
    QCOMPARE(record->texCoordCapacity(), 8);
    for (int i = 5; i < 8; ++i)
        record->addTexCoord(i, 10 * i);
    QCOMPARE(record->texCoordCapacity(), 8);
    // The ninth pair no longer fits in 8, so capacity doubles to 16.
    QCOMPARE(record->addTexCoord(8, 80), 8);
    QCOMPARE(record->texCoordCapacity(), 16);
    QCOMPARE(record->addTriangle(4, 5, 6, -1), 1);
    QCOMPARE(record->addTriangle(6, 7, 8, -1), 2);
    // Two added triangles make three in all, past the 2 reserved; the test expects room for 8.
    QCOMPARE(record->triangleCapacity(), 8);
    QCOMPARE(record->texCoordCount(), 9);
    // Index 17 is the t of pair 8 (2 * 8 + 1), the last one added.
    QCOMPARE(record->texCoords()[17], 80.0);

    record->restoreOriginal();
    QCOMPARE(texCoordsOf(*record), before);
    QCOMPARE(record->triangleCount(), 1);
    // Element 2 is the third index of the one original triangle, so its contents came back, not
    // just its count.
    QCOMPARE(record->triangles()[2], 2);
    QCOMPARE(record->texCoordCapacity(), 0);
    QCOMPARE(record->triangleCapacity(), 0);
    QVERIFY(!record->hasSavedOriginal());
}

void TestTextureRecord::indicesAreGlobal()
{
    auto record = fourPairRecord();
    // Texture coordinates are now numbered from 100 and triangles from 50, so every returned index
    // is the local index plus its base.
    record->setIndexBases(100, 50);
    record->saveOriginal();
    // Four pairs already exist, so the new pair is local 4, global 104.
    QCOMPARE(record->addTexCoord(0.5, 0.5), 104);
    QCOMPARE(record->addTriangle(100, 101, 104, -1), 51);

    const int *triangle = record->triangle(51);
    QVERIFY(triangle);
    QCOMPARE(triangle[2], 104);
    double s = -1, t = -1;
    QVERIFY(record->texCoord(triangle[2], &s, &t));
    QCOMPARE(s, 0.5);
    // Global 102 is local pair 2, whose t is 20.
    QVERIFY(record->texCoord(102, &s, &t));
    QCOMPARE(t, 20.0);

    // Indices below the base or past the end name nothing.
    QVERIFY(!record->triangle(49));
    // Only 50 and 51 exist after one triangle is added.
    QVERIFY(!record->triangle(52));
    QVERIFY(!record->texCoord(99, &s, &t));
    // A failed lookup still writes 0 to s, replacing the -1 it held.
    QCOMPARE(s, 0.0);
    // 104 is the last valid index, so 105 is past the end.
    QVERIFY(!record->texCoord(105, &s, &t));
}

void TestTextureRecord::growsFromEmptyArrays_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("empty record saved for a cut") << true;
    QTest::newRow("empty record never saved") << false;
}

void TestTextureRecord::growsFromEmptyArrays()
{
    QFETCH(bool, saved);
    TextureRecord record(0, nullptr, 0, nullptr, QImage());
    // Both rows start with zero capacity; growth must work whether or not a cut was opened.
    if (saved)
        record.saveOriginal();
    QCOMPARE(record.texCoordCapacity(), 0);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(record.addTexCoord(i, -i), i);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(record.addTriangle(i, i, i, -1), i);
    QCOMPARE(record.texCoordCount(), 20);
    QVERIFY(record.texCoordCapacity() >= 20);
    // Pair 19 ends at index 2 * 19 + 1 = 39, holding t = -19.
    QCOMPARE(record.texCoords()[39], -19.0);
    // Triangle 19 starts at 4 * 19 = 76, and its first index is 19.
    QCOMPARE(record.triangles()[76], 19);
}

void TestTextureRecord::restoreWithoutSaveKeepsArrays()
{
    auto record = fourPairRecord();
    const QVector<double> before = texCoordsOf(*record);
    // With no saved original there is nothing to return to, so the arrays stay as built.
    record->restoreOriginal();
    QCOMPARE(texCoordsOf(*record), before);
    QCOMPARE(record->triangleCount(), 1);
}

void TestTextureRecord::sectionNodeTable()
{
    auto record = fourPairRecord();
    // A node with no entry reads -1.
    QCOMPARE(record->sectionNodeTexCoord(3), -1);
    record->saveOriginal();
    // addTexCoord returns the new pair's index, 4, which becomes node 3's entry.
    record->setSectionNodeTexCoord(3, record->addTexCoord(0.5, 0.5));
    QCOMPARE(record->sectionNodeTexCoord(3), 4);
    // The table outlives the cut; the next cut replaces what it creates again.
    record->restoreOriginal();
    QCOMPARE(record->sectionNodeTexCoord(3), 4);
    record->saveOriginal();
    // After the restore the record has 4 pairs again, so this cut hands out 4 and then 5, and the
    // last set wins.
    record->setSectionNodeTexCoord(3, record->addTexCoord(0.1, 0.1));
    record->setSectionNodeTexCoord(3, record->addTexCoord(0.2, 0.2));
    QCOMPARE(record->sectionNodeTexCoord(3), 5);
}

KELVA_TEST(TestTextureRecord)
#include "tst_texturerecord.moc"
