/*
 * Tests the CSV voxel importer by feeding table and settings bytes straight to readCsvData.
 * readVoxels binds a ModelInfoFile to a fresh type-7 model, loads the settings, reads, and records
 * the failure and the aborted and finished signal counts. hexahedron, extent and layerCounts
 * reduce elements and layers to strings for comparison. The cases cover ZYR grids, value classes
 * from ValueLayer settings, NIED levels and skipped records, the error messages, oversized grids
 * and damaged input.
 */
#include "analysismodel.h"
#include "csvinterface.h"
#include "csvvoxelinterface.h"
#include "importrun.h"
#include "messagelog.h"
#include "modelinfofile.h"
#include "quietlog.h"
#include "randomgenerator.h"
#include "swexception.h"
#include "testregistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Four records with pitch 10 in x and y and 1 in z, all of value 1: three nodes per axis, 27 nodes
// and four cells.
const QByteArray unitGrid = "0,0,0,1\n10,0,0,1\n0,10,0,1\n0,0,1,1\n";

QString fixturePath(const char *name)
{
    return QStringLiteral(KELVA_TEST_DATA "/import/voxel/") + QLatin1String(name);
}

QByteArray fixture(const char *name)
{
    QFile file(fixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct VoxelRead
{
    std::unique_ptr<AnalysisModel> model = std::make_unique<AnalysisModel>(QStringLiteral("table.csv"), 7, QString());
    QString failure;
    int aborted = 0;
    int finished = 0;
};

VoxelRead readVoxels(const QByteArray &table, const QByteArray &settings)
{
    VoxelRead read;
    // The settings are loaded outside the try, so a settings error escapes to the test instead of
    // landing in failure.
    ModelInfoFile info(read.model.get());
    info.load(settings);
    CsvVoxelInterface importer(nullptr, false);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    try {
        // Reads from bytes directly; no file is opened.
        importer.readCsvData(read.model.get(), table, &info);
    } catch (const SwException &e) {
        read.failure = e.message();
    }
    read.aborted = aborted.count();
    read.finished = finished.count();
    return read;
}

// "number layer: node numbers" of an element.
QString hexahedron(const AnalysisModel &model, int e)
{
    QStringList numbers;
    for (int k = 0; k < 8; ++k)
        numbers << QString::number(model.nodeNumbers()[model.elementNodes()[8 * e + k]]);
    return numbers.join(QLatin1Char(' '));
}

// The extent of an element's nodes, "x0..x1 y0..y1 z0..z1".
QString extent(const AnalysisModel &model, int e)
{
    // The extremes start at ±1e300, so the first node sets both low and high on each axis.
    double low[3] = {1e300, 1e300, 1e300};
    double high[3] = {-1e300, -1e300, -1e300};
    for (int k = 0; k < 8; ++k) {
        const double *p = model.nodeCoordinates() + 3 * model.elementNodes()[8 * e + k];
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], p[axis]);
            high[axis] = std::max(high[axis], p[axis]);
        }
    }
    return QStringLiteral("%1..%2 %3..%4 %5..%6").arg(low[0]).arg(high[0]).arg(low[1]).arg(high[1]).arg(low[2]).arg(high[2]);
}

// "property:elements" per layer in property order.
QStringList layerCounts(const AnalysisModel &model)
{
    QStringList counts;
    for (const QString &entry : layerSummary(model)) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        // For example, "1 Surface 6" becomes "1:6".
        counts << parts.first() + QLatin1Char(':') + parts.last();
    }
    return counts;
}

} // namespace

class TestCsvVoxelInterface : public QObject
{
    Q_OBJECT

private slots:
    void zyrGrid();
    void classes_data();
    void classes();
    void niedLevels();
    void niedCellsOutsideTheGridAreSkipped();
    void fileWithSettingsNamesAndColoursLayers();
    void errors_data();
    void errors();
    void tooLargeGridIsRefusedBeforeReserving();
    void damagedTablesNeverCrash();
};

void TestCsvVoxelInterface::zyrGrid()
{
    // The ValueLayer fields read as value number, property, lower and upper bound, as the class
    // rows show.
    const VoxelRead read = readVoxels(unitGrid, "7,ValueLayer,1,5,0,10\n");
    QCOMPARE(read.failure, QString());
    const AnalysisModel &model = *read.model;
    QCOMPARE(model.nodeCount(), 27u);
    QCOMPARE(model.elementCount(), 4u);
    QCOMPARE(model.elementNumbers()[0], 1);
    QCOMPARE(model.elementTypes()[0], 308);
    QCOMPARE(hexahedron(model, 0), QStringLiteral("1 10 13 4 2 11 14 5"));
    // The record at (0,0,0) spans half a pitch either side in x and y, and one z pitch below its
    // z, giving -5..5 -5..5 -1..0; the record at z 1 spans 0..1.
    QCOMPARE(extent(model, 0), QStringLiteral("-5..5 -5..5 -1..0"));
    QCOMPARE(extent(model, 3), QStringLiteral("-5..5 -5..5 0..1"));
    // A successful read emits finished twice.
    QCOMPARE(read.finished, 2);
}

void TestCsvVoxelInterface::classes_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("layers");
    // Four records of value 0; each row adds a fifth cell at 10,10,1.
    const QByteArray pitches = "0,0,0,0\n10,0,0,0\n0,10,0,0\n0,0,1,0\n";
    // Under ValueType 1 the value 2.6 falls in the class 3..3; under ValueType 0 (next row) it
    // does not.
    QTest::newRow("integer class of equal bounds") << pitches + "10,10,1,2.6\n"
        << QByteArray("7,ValueType,1\n7,ValueLayer,1,4,3,3\n") << QStringList{"4:1"};
    QTest::newRow("real class misses 2.6") << pitches + "10,10,1,2.6\n"
        << QByteArray("7,ValueType,0\n7,ValueLayer,1,4,3,3\n") << QStringList{};
    // The upper bound is exclusive: 3 misses 1..3 and lands in 3..5, while the zeros fit neither
    // class.
    QTest::newRow("a value at a class maximum does not match") << pitches + "10,10,1,3\n"
        << QByteArray("7,ValueLayer,1,4,1,3\n7,ValueLayer,1,6,3,5\n") << QStringList{"6:1"};
    // The value 2 fits both classes and takes the first; the four zeros take 0..5.
    QTest::newRow("the first matching class wins") << pitches + "10,10,1,2\n"
        << QByteArray("7,ValueLayer,1,4,1,3\n7,ValueLayer,1,6,0,5\n") << QStringList{"4:1", "6:4"};
    // A class with property 0 still claims matching values, so 2 gets no layer and only the zeros
    // reach property 6.
    QTest::newRow("layer 0 swallows") << pitches + "10,10,1,2\n"
        << QByteArray("7,ValueLayer,1,0,1,3\n7,ValueLayer,1,6,0,5\n") << QStringList{"6:4"};
    // Empty bounds match every value.
    QTest::newRow("class without bounds takes everything") << pitches
        << QByteArray("7,ValueLayer,1,2,,\n") << QStringList{"2:4"};
    // Value 1 is real, so 0.4 fits 0..0.5 twice and 0.6 does not; value 2 is integer, so 2.6, 3.4
    // and 3 all fit 3..3.
    QTest::newRow("ValueType 0,1 with two values")
        << QByteArray("0,0,0,0.4,2.6\n10,0,0,0.6,3.4\n0,10,0,0.4\n0,0,1,,3\n")
        << QByteArray("7,ValueCount,2\n7,ValueType,0,1\n7,ValueLayer,1,4,0,0.5\n7,ValueLayer,2,8,3,3\n")
        << QStringList{"4:2", "8:3"};
    // Only ten values per record are read: the class on value 10 matches the first record, and the
    // class on value 11 gets nothing.
    QTest::newRow("more than ten values read ten")
        << QByteArray("0,0,0,1,1,1,1,1,1,1,1,1,1,1,1\n10,0,0,0\n0,10,0,0\n0,0,1,0\n")
        << QByteArray("7,ValueCount,12\n7,ValueLayer,10,5,,\n7,ValueLayer,11,6,,\n") << QStringList{"5:1"};
    // A record of three fields adds no cell, so the grid stays the four cells of unitGrid.
    QTest::newRow("a three-field line adds nothing") << unitGrid + "50,50,50\n"
        << QByteArray("7,ValueLayer,1,2,,\n") << QStringList{"2:4"};
    // No record has a second value, so no layer is made.
    QTest::newRow("no class for a value") << unitGrid << QByteArray("7,ValueLayer,2,2,,\n") << QStringList{};
}

void TestCsvVoxelInterface::classes()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, settings);
    const QuietLog quiet;
    const VoxelRead read = readVoxels(table, settings);
    QCOMPARE(read.failure, QString());
    QTEST(layerCounts(*read.model), "layers");
    // The grid of the unit table whatever the classes.
    QCOMPARE(read.model->nodeCount(), 27u);
    for (unsigned e = 0; e < read.model->elementCount(); ++e)
        QCOMPARE(read.model->elementNumbers()[e], int(e + 1));
}

void TestCsvVoxelInterface::niedLevels()
{
    const VoxelRead read = readVoxels("#AREA\nA,0,0,0,0\n#END\n1,1,10,9,8\n0,0,5,,6\n",
                                      "7,ValueType,1\n7,ValueLayer,1,3,5,6\n7,ValueLayer,1,4,6,7\n");
    QCOMPARE(read.failure, QString());
    const AnalysisModel &model = *read.model;
    // dz 1, z from 9 - 1 up to 11 + 0: four node levels.
    QCOMPARE(model.nodeCount(), 2u * 2u * 4u);
    QCOMPARE(model.nodeCoordinates()[2], 8.0);
    QCOMPARE(model.nodeCoordinates()[3 * 3 + 2], 11.0);
    QCOMPARE(model.elementCount(), 2u);
    QCOMPARE(extent(model, 0), QStringLiteral("-0.5..0.5 -0.5..0.5 10..11"));
    QCOMPARE(extent(model, 1), QStringLiteral("-0.5..0.5 -0.5..0.5 8..9"));
    // ValueType 1 puts one cell in each class.
    QCOMPARE(layerCounts(model), (QStringList{"3:1", "4:1"}));
}

void TestCsvVoxelInterface::niedCellsOutsideTheGridAreSkipped()
{
    // Collects log messages so the skip notice can be checked.
    MessageLog log;
    const VoxelRead read = readVoxels("#AREA\nA,0,0,10,0\n#END\n10,10,2,1\n"
                                      "0,0,1,1\n30,0,1\n10,0,1,1,1\n",
                                      "7,ValueLayer,1,1,,\n");
    QCOMPARE(read.failure, QString());
    QCOMPARE(read.model->elementCount(), 4u);
    QCOMPARE(log.matching("outside the grid"), QStringList{"2 voxel records outside the grid were skipped."});
    // Each kept cell's z range is expected to end in either 1..2 or 2..3.
    for (unsigned e = 0; e < 4; ++e)
        QVERIFY2(extent(*read.model, int(e)).endsWith("2..3") || extent(*read.model, int(e)).endsWith("1..2"),
                 qPrintable(extent(*read.model, int(e))));
}

void TestCsvVoxelInterface::fileWithSettingsNamesAndColoursLayers()
{
    // Each fixture is read through CsvInterface, which finds the .ini beside it.
    for (const char *name : {"zyr.csv", "nied.csv"}) {
        const QuietLog quiet;
        CsvInterface importer(nullptr, false);
        importer.readFile(fixturePath(name));
        // takeModel hands over ownership, so the unique_ptr frees the model.
        std::unique_ptr<AnalysisModel> model(importer.takeModel());
        QVERIFY(model);
        QStringList names;
        for (int property : model->elementLayers()) {
            const ElementLayer *layer = model->elementLayer(property);
            names << layer->getName();
            // Each layer's colour is the model's default colour for its position in elementLayers.
            QCOMPARE(layer->color(0), model->defaultColor(names.size() - 1));
        }
        if (QByteArray(name) == "zyr.csv") {
            QCOMPARE(names, (QStringList{"3", "7", "9"}));
            QCOMPARE(layerCounts(*model), (QStringList{"3:2", "7:2", "9:2"}));
        } else {
            QCOMPARE(names, (QStringList{"3", "7"}));
            QCOMPARE(layerCounts(*model), (QStringList{"3:2", "7:6"}));
        }
    }
}

void TestCsvVoxelInterface::errors_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("message");
    // Each format has two messages: one for a malformed header or level line, and one for a table
    // that gives no usable grid.
    const QString nied = QStringLiteral("Invalid NIED Voxel data.");
    const QString niedSize = QStringLiteral("Invalid voxel data(NIED).");
    const QString zyr = QStringLiteral("Invalid ZYR Voxel data.");
    const QString zyrSize = QStringLiteral("Invalid voxel data(ZYR).");
    QTest::newRow("short area line") << QByteArray("#AREA\nA,0,0,10\n#END\n1,1,2,1\n0,0,1\n") << nied;
    QTest::newRow("short level line") << QByteArray("#AREA\nA,0,0,10,10\n#END\n1,1\n0,0,1\n") << nied;
    QTest::newRow("one level") << QByteArray("#AREA\nA,0,0,10,10\n#END\n1,1,5\n0,0,1\n") << nied;
    QTest::newRow("equal levels") << QByteArray("#AREA\nA,0,0,10,10\n#END\n1,1,5,5\n0,0,1\n") << nied;
    QTest::newRow("dx 0") << QByteArray("#AREA\nA,0,0,10,10\n#END\n0,1,2,1\n0,0,1\n") << nied;
    QTest::newRow("negative dy") << QByteArray("#AREA\nA,0,0,10,10\n#END\n1,-1,2,1\n0,0,1\n") << nied;
    QTest::newRow("no #END") << QByteArray("#AREA\nA,0,0,10,10\n0,0,1\n") << nied;
    // A reversed area, records without a value, or only cells outside the area all give the size
    // message.
    QTest::newRow("reversed area") << QByteArray("#AREA\nA,10,0,0,10\n#END\n1,1,2,1\n0,0,1\n") << niedSize;
    QTest::newRow("no value") << QByteArray("#AREA\nA,0,0,10,10\n#END\n1,1,2,1\n0,0,,\n1,1\n") << niedSize;
    QTest::newRow("every cell outside") << QByteArray("#AREA\nA,0,0,10,10\n#END\n1,1,2,1\n50,0,1\n") << niedSize;
    QTest::newRow("one line") << QByteArray("0,0,0,1\n") << zyr;
    QTest::newRow("empty first line") << QByteArray("\n0,0,0,1\n10,10,10,1\n") << zyr;
    // A ZYR table whose z never changes has no z pitch and is refused.
    QTest::newRow("z never changes") << QByteArray("0,0,0,1\n10,0,0,1\n0,10,0,1\n") << zyr;
    QTest::newRow("no record of four fields") << QByteArray("0,0,0\n10,0,0\n0,10,0\n0,0,1\n") << zyrSize;
}

void TestCsvVoxelInterface::errors()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, message);
    // One class that takes every value, so any failure comes from the table alone.
    const VoxelRead read = readVoxels(table, "7,ValueLayer,1,1,,\n");
    QCOMPARE(read.failure, message);
    QCOMPARE(read.aborted, 1);
    // A failed read leaves no elements.
    QCOMPARE(read.model->elementCount(), 0u);
}

// Three lines whose 1e-6 pitches span 1,000 m: about 10^27 grid nodes.
void TestCsvVoxelInterface::tooLargeGridIsRefusedBeforeReserving()
{
    for (const QByteArray &table :
         {QByteArray("0,0,0,1\n0.000001,0.000001,0.000001,1\n1000,1000,1000,1\n"),
          QByteArray("#AREA\nA,0,0,1000,1000\n#END\n0.000001,0.000001,2,1\n0,0,1\n")}) {
        // For the NIED table, the 1e-6 dx and dy over a 1000 m area make the grid too large as
        // well.
        const VoxelRead read = readVoxels(table, "7,ValueLayer,1,1,,\n");
        QVERIFY2(read.failure.startsWith("The voxel grid is too large ("), qPrintable(read.failure));
        QVERIFY2(read.failure.endsWith(" nodes)."), qPrintable(read.failure));
        QCOMPARE(read.aborted, 1);
        // Zero capacities show that nothing was reserved before the size check failed.
        QCOMPARE(read.model->nodeCapacity(), 0u);
        QCOMPARE(read.model->elementCapacity(), 0u);
    }
}

// Every prefix of the fixtures and seeded random bytes give a model or one message.
void TestCsvVoxelInterface::damagedTablesNeverCrash()
{
    const QuietLog quiet;
    QList<QPair<QByteArray, QByteArray>> samples;
    for (const char *name : {"zyr", "nied"}) {
        const QByteArray whole = fixture(qPrintable(QString::fromLatin1(name) + ".csv"));
        const QByteArray settings = fixture(qPrintable(QString::fromLatin1(name) + ".ini"));
        QVERIFY(!whole.isEmpty() && !settings.isEmpty());
        // Every prefix byte by byte, each with its own settings.
        for (int size = 0; size < whole.size(); ++size)
            samples.append({whole.left(size), settings});
    }
    // The fixed seed makes the random samples repeatable.
    RandomGenerator random(45);
    const char alphabet[] = "#,\n\r0123456789.-eAREND ";
    for (int n = 0; n < 100; ++n) {
        QByteArray bytes(1 + random.next() % 300, '\0');
        for (char &c : bytes)
            c = n % 2 ? char(random.next() & 0xff) : alphabet[random.next() % (sizeof alphabet - 1)];
        // Random samples share settings of three values and two classes.
        samples.append({bytes, QByteArray("7,ValueCount,3\n7,ValueLayer,1,1,,\n7,ValueLayer,2,2,0,5\n")});
    }
    for (const auto &sample : qAsConst(samples)) {
        const VoxelRead read = readVoxels(sample.first, sample.second);
        // A success may emit finished more than once, so any count above zero counts as the single
        // outcome.
        QCOMPARE(read.aborted + (read.finished > 0 ? 1 : 0), 1);
        QCOMPARE(read.failure.isEmpty(), read.aborted == 0);
        if (!read.failure.isEmpty())
            QCOMPARE(read.model->nodeCount(), 0u);
    }
}

KELVA_TEST(TestCsvVoxelInterface)
#include "tst_csvvoxelinterface.moc"
