/*
 * Tests the single-voxel importer by writing comma-separated cell lines, each x, y and z followed
 * by any values, to a temporary file and reading them back. readCells drives every in-memory case:
 * it writes the cells and an optional companion .ini, calls readFile, keeps any thrown message,
 * takes the model and counts commandAborted signals. This lets each test check the model, the data
 * set and the failure path together. Passing cases inspect grid size, layers, element numbers and
 * value columns. Failing cases expect a null model and exactly one abort, and a fuzz test checks
 * that success and failure stay consistent on damaged input.
 */
#include "analysismodel.h"
#include "dataset.h"
#include "filebytes.h"
#include "datasetrows.h"
#include "importrun.h"
#include "quietlog.h"
#include "randomgenerator.h"
#include "singlevoxelinterface.h"
#include "swexception.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Four cells one step apart from the origin along x (50), y (50) and z (1), each with two values;
// cellsWithValues expects 27 nodes from them, three node planes per axis.
const QByteArray fourCells = "0,0,0,1,2\n50,0,0,3,4\n0,50,0,5,6\n0,0,1,7,8\n";

QString fixturePath(const char *name)
{
    // KELVA_TEST_DATA is joined to the literal at compile time, so fixtures are looked up under
    // its /import/voxel/ folder.
    return QStringLiteral(KELVA_TEST_DATA "/import/voxel/") + QLatin1String(name);
}

// What one readCells call leaves behind: the taken model, the thrown message (empty on success)
// and how many commandAborted signals were seen; the tests expect the model to be null whenever
// the message is set.
struct SingleRead
{
    std::unique_ptr<AnalysisModel> model;
    QString failure;
    int aborted = 0;
};

// Reads the cells from a file of that name, with a companion of the given text when not null.
SingleRead readCells(const QByteArray &cells, const char *companion = nullptr,
                     const QString &name = QStringLiteral("cells.svl"))
{
    // Static, so every call writes into one folder that lives until the test binary ends, and
    // files of the same name are overwritten call after call.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Swaps the last three characters for ini, so cells.svl gives cells.ini; this relies on a
    // three-letter suffix.
    const QString companionPath = path.left(path.size() - 3) + QLatin1String("ini");
    // Removed first because the folder is shared: a companion left by an earlier call would
    // otherwise rename this call's value columns.
    QFile::remove(companionPath);
    if (companion)
        writeFileBytes(companionPath, companion);
    writeFileBytes(path, cells);
    SingleRead read;
    SingleVoxelInterface importer(nullptr, false);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    // readFile reports failure by throwing SwException; the message is kept so the test compares
    // it instead of letting the exception escape.
    try {
        importer.readFile(path);
    } catch (const SwException &e) {
        read.failure = e.message();
    }
    // Taken even after a throw, so a failed read shows up as a null model rather than being
    // skipped.
    read.model.reset(importer.takeModel());
    read.aborted = aborted.count();
    return read;
}

// Component names in column order, so a whole header can be checked in one QCOMPARE.
QStringList componentNames(const DataSet &data)
{
    QStringList names;
    for (int i = 0; i < data.componentCount(); ++i)
        names << data.componentName(i);
    return names;
}

} // namespace

class TestSingleVoxelInterface : public QObject
{
    Q_OBJECT

private slots:
    void cellsWithValues();
    void valueCountIsTheWidestLineRead();
    void companionNamesTheValues_data();
    void companionNamesTheValues();
    void coordinatesOnlyGiveNoDataSet();
    void fileNameGivesLayerName();
    void errors_data();
    void errors();
    void missingFile();
    void damagedFilesNeverCrash();
};

void TestSingleVoxelInterface::cellsWithValues()
{
    const SingleRead read = readCells(fourCells);
    QCOMPARE(read.failure, QString());
    const AnalysisModel &model = *read.model;
    QCOMPARE(model.modelType(), 9);
    QVERIFY(model.isSectionExportEnabled());
    QCOMPARE(model.nodeCount(), 27u);
    QCOMPARE(model.elementCount(), 4u);
    QCOMPARE(layerSummary(model), QStringList{"1 cells 4"});
    QCOMPARE(model.elementLayer(1)->color(0), model.defaultColor(3));
    // Element numbers are 1-based in file order: the fourth cell line gets 4.
    for (unsigned e = 0; e < 4; ++e)
        QCOMPARE(model.elementNumbers()[e], int(e + 1));
    QCOMPARE(model.dataSetCount(), 1);
    const DataSet &data = *model.dataSet(0);
    QCOMPARE(data.name(), QStringLiteral("Single voxel dataset"));
    QCOMPARE(data.stepCount(), 1);
    // Without a companion file the value columns are named item 1, item 2 and so on.
    QCOMPARE(componentNames(data), (QStringList{"item 1", "item 2"}));
    // Each row is the element number and then its values, in the order of the fourCells lines.
    QCOMPARE(dataSetRows(data), (QStringList{"1: 1 2", "2: 3 4", "3: 5 6", "4: 7 8"}));
}

void TestSingleVoxelInterface::valueCountIsTheWidestLineRead()
{
    const SingleRead read = readCells("0,0,0,1,2,3,4,5\n50,0,0,6,7\n0,50,0,8,9\n0,0,1,10,11\n0,0,2,12,13,14,15,16,17\n");
    QCOMPARE(read.failure, QString());
    const DataSet &data = *read.model->dataSet(0);
    // The sixth value of the last line comes after the test: five components.
    QCOMPARE(data.componentCount(), 5);
    // A line shorter than the widest is padded with zeros: 6 7 becomes 6 7 0 0 0.
    QCOMPARE(dataSetRows(data).at(1), QStringLiteral("2: 6 7 0 0 0"));
    // The last line's six values are cut to the first five.
    QCOMPARE(dataSetRows(data).at(4), QStringLiteral("5: 12 13 14 15 16"));
}

void TestSingleVoxelInterface::companionNamesTheValues_data()
{
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QByteArray>("companion");
    QTest::addColumn<QStringList>("names");
    // Three values per cell, one more column than the first companion row names.
    const QByteArray three = "0,0,0,1,2,3\n50,0,0,1,2,3\n0,50,0,1,2,3\n0,0,1,1,2,3\n";
    // The blank CRLF line names no column, and the unnamed third column falls back to item 3.
    QTest::newRow("two names for three values") << three << QByteArray("depth\r\n\r\nN value\r\n")
                                                << QStringList{"depth", "N value", "item 3"};
    // Names beyond the value count are dropped: c has no column to name.
    QTest::newRow("more names than values") << fourCells << QByteArray("a\nb\nc\n") << QStringList{"a", "b"};
    // The companion bytes are read as CP932, as the row name says, and must give the Unicode names
    // listed below.
    QTest::newRow("CP932 names") << fourCells << QByteArray("\x90\x5b\x82\xb3\nN\x92\x6c\n")
                                 << QStringList{QString::fromUtf8("深さ"), QString::fromUtf8("N値")};
}

void TestSingleVoxelInterface::companionNamesTheValues()
{
    QFETCH(QByteArray, cells);
    QFETCH(QByteArray, companion);
    // Every row supplies companion text, so readCells always writes a companion file here.
    const SingleRead read = readCells(cells, companion.constData());
    QCOMPARE(read.failure, QString());
    QTEST(componentNames(*read.model->dataSet(0)), "names");
}

void TestSingleVoxelInterface::coordinatesOnlyGiveNoDataSet()
{
    // Three coordinates and no values per line: cells are built, but there is nothing to put in a
    // data set.
    const SingleRead read = readCells("0,0,0\n50,0,0\n0,50,0\n0,0,1\n");
    QCOMPARE(read.failure, QString());
    QCOMPARE(read.model->elementCount(), 4u);
    QCOMPARE(read.model->dataSetCount(), 0);
}

// survey.b.svl: layer "survey", companion survey.b.ini beside it.
void TestSingleVoxelInterface::fileNameGivesLayerName()
{
    const QuietLog quiet;
    SingleVoxelInterface importer(nullptr, false);
    // Read straight from the fixture folder rather than through readCells, so the fixture's own
    // companion file is used.
    importer.readFile(fixturePath("survey.b.svl"));
    std::unique_ptr<AnalysisModel> model(importer.takeModel());
    QVERIFY(model);
    // The layer name is the file name up to its first dot: survey.b.svl gives survey.
    QCOMPARE(model->elementLayer(1)->getName(), QStringLiteral("survey"));
    QCOMPARE(componentNames(*model->dataSet(0)), (QStringList{"depth", "N value"}));
    QCOMPARE(dataSetRows(*model->dataSet(0)).last(), QStringLiteral("4: 4.5 23"));
}

void TestSingleVoxelInterface::errors_data()
{
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QString>("message");
    // Every malformed-layout row shares this message; only the size check has its own.
    const QString invalid = QStringLiteral("Invalid Voxel data.");
    QTest::newRow("one line") << QByteArray("0,0,0,1\n") << invalid;
    QTest::newRow("short first line") << QByteArray("0,0\n50,0,0\n0,50,0\n0,0,1\n") << invalid;
    // Every z is 0, so no step along z can be found.
    QTest::newRow("no z pitch") << QByteArray("0,0,0\n50,0,0\n0,50,0\n") << invalid;
    QTest::newRow("empty file") << QByteArray() << invalid;
    // A step of 0.000001 over an extent of 1000 gives about 1000 / 0.000001 = 1e9 nodes per axis,
    // which is refused, and the count appears as 1e+09.
    QTest::newRow("too large")
        << QByteArray("0,0,0\n0.000001,0.000001,0.000001\n1000,1000,1000\n")
        << QStringLiteral("The voxel grid is too large (1e+09 x 1e+09 x 1e+09 nodes).");
}

void TestSingleVoxelInterface::errors()
{
    QFETCH(QByteArray, cells);
    QFETCH(QString, message);
    const SingleRead read = readCells(cells);
    QCOMPARE(read.failure, message);
    // A failed read leaves no model and closes its progress once through commandAborted.
    QVERIFY(!read.model);
    QCOMPARE(read.aborted, 1);
}

void TestSingleVoxelInterface::missingFile()
{
    SingleVoxelInterface importer(nullptr, false);
    QString failure;
    try {
        // A path in a folder that is not expected to exist, so the read fails at opening.
        importer.readFile(QStringLiteral("/nowhere/cells.svl"));
    } catch (const SwException &e) {
        failure = e.message();
    }
    QCOMPARE(failure, QStringLiteral("Cannot open the voxel file."));
    QVERIFY(!importer.model());
}

void TestSingleVoxelInterface::damagedFilesNeverCrash()
{
    const QuietLog quiet;
    QFile file(fixturePath("survey.b.svl"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    QList<QByteArray> samples;
    // Every proper prefix of the fixture, from the empty file to one byte short, so each possible
    // cut point is tried.
    for (int size = 0; size < whole.size(); ++size)
        samples << whole.left(size);
    // Fixed seed, so a failing sample comes back the same on every run.
    RandomGenerator random(145);
    // Characters that valid files are made of, so the even-numbered samples look nearly well
    // formed.
    const char alphabet[] = ",\n\r0123456789.- ";
    for (int n = 0; n < 100; ++n) {
        // Lengths from 1 to 300 bytes.
        QByteArray bytes(1 + random.next() % 300, '\0');
        for (char &c : bytes)
            c = n % 2 ? char(random.next() & 0xff) : alphabet[random.next() % (sizeof alphabet - 1)];
        samples << bytes;
    }
    for (const QByteArray &sample : qAsConst(samples)) {
        const SingleRead read = readCells(sample);
        // The one rule for every sample: a model exists exactly when no message was thrown, and
        // one abort is sent exactly when one was.
        QCOMPARE(read.failure.isEmpty(), bool(read.model));
        QCOMPARE(read.aborted, read.failure.isEmpty() ? 0 : 1);
    }
}

KELVA_TEST(TestSingleVoxelInterface)
#include "tst_singlevoxelinterface.moc"
