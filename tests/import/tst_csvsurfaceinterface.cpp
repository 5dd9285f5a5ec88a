/*
 * Tests the CSV surface importer, and the general CSV importer that picks its reader from a
 * settings file beside the table. Most cases pass table bytes through readTable or readBytes,
 * which return a model and the failure message. The tests then check node and element counts,
 * layer summaries and the started, finished and aborted signals. Whole grids are compared by
 * flattening each quad into "x y" corner strings. Archive cases write a zip and expect the same
 * model as the loose files on disk.
 */
#include "analysismodel.h"
#include "csvinterface.h"
#include "csvsurfaceinterface.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "importrun.h"
#include "modelinfofile.h"
#include "quietlog.h"
#include "randomgenerator.h"
#include "swexception.h"
#include "testregistry.h"
#include "zipwriter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Failure messages the importers are expected to raise; rows and tests compare them verbatim
// against the caught message.
const char *invalidNied = "Invalid NIED CSV Surface data.";
const char *invalidZyr = "Invalid ZYR CSV Surface data.";
const char *cannotOpen = "Cannot open the voxel file.";

QString fixturePath(const char *name)
{
    // KELVA_TEST_DATA is a string literal, so the fixture folder path is joined at compile time.
    return QStringLiteral(KELVA_TEST_DATA "/import/csv/") + QLatin1String(name);
}

QByteArray fixture(const char *name)
{
    QFile file(fixturePath(name));
    // An unreadable fixture yields an empty array instead of failing here; damagedTablesNeverCrash
    // checks for that, and other tests fail in later comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Succeeds only when the file opens and every byte is written, so a short write also fails the
    // QVERIFY around it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each quad as its corners "x y" in stored order, "x y|x y|x y|x y".
QStringList quads(const AnalysisModel &model)
{
    QStringList list;
    for (unsigned int e = 0; e < model.elementCount(); ++e) {
        // Element node lists have a stride of 8 per element; only the first four entries are read
        // as the quad's corners.
        const int *nodes = model.elementNodes() + 8 * size_t(e);
        QStringList corners;
        for (int k = 0; k < 4; ++k) {
            // Coordinates have a stride of 3; z is dropped, so quads compare by plan position
            // only.
            const double *p = model.nodeCoordinates() + 3 * size_t(nodes[k]);
            // QString::arg(double) uses the shortest general format, which is why a row expects
            // 1e-07 rather than 0.0000001.
            corners << QStringLiteral("%1 %2").arg(p[0]).arg(p[1]);
        }
        list << corners.join(QLatin1Char('|'));
    }
    return list;
}

// Reads the table text with the surface reader; the message of a failure in *failure.
std::unique_ptr<AnalysisModel> readTable(const QByteArray &text, QString *failure)
{
    // A fresh importer per read keeps one read's signals and state apart from the next.
    CsvSurfaceInterface importer(nullptr, false);
    return readBytes(importer, text, QStringLiteral("table.csv"), failure);
}

// Appends lines "k,0,k%3" after the header and counts; for example, 4 lines give "0,0,0", "1,0,1",
// "2,0,2" and "3,0,0", which are the four points that counts 2,2 call for.
QByteArray niedText(const QByteArray &header, const QByteArray &counts, int lines)
{
    QByteArray text = header + counts;
    for (int k = 0; k < lines; ++k)
        text += QByteArray::number(k) + ",0," + QByteArray::number(k % 3) + "\n";
    return text;
}

// A table beside its settings in a folder of its own.
struct TableFiles
{
    // QTemporaryDir deletes the folder when the struct dies, so the table and its settings file go
    // together.
    QTemporaryDir dir;
    QString table() const { return dir.filePath(QStringLiteral("survey.csv")); }
};

} // namespace

class TestCsvSurfaceInterface : public QObject
{
    Q_OBJECT

private slots:
    void niedGrid();
    void zyrGrids_data();
    void zyrGrids();
    void rejectedTables_data();
    void rejectedTables();
    void settingsChooseTheReader_data();
    void settingsChooseTheReader();
    void modelTypeByImporter();
    void archiveEntryReadsAsTheFiles();
    void archiveWithoutSettings_data();
    void archiveWithoutSettings();
    void damagedTablesNeverCrash();
};

void TestCsvSurfaceInterface::niedGrid()
{
    CsvSurfaceInterface importer(nullptr, false);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    // The test builds the model itself, with type 6, and readWithModel fills it in place.
    AnalysisModel model(fixturePath("survey.csv"), 6, QString());
    importer.readWithModel(&model, model.filePath());

    // The surface importer reports source type 9; CsvInterface reports 8 in
    // settingsChooseTheReader.
    QCOMPARE(importer.sourceType(), 9);
    QCOMPARE(model.nodeCount(), 12u);
    QCOMPARE(model.elementCount(), 6u);
    // The corner order 0, 4, 5, 1 of the first quad fixes the winding the reader must keep.
    const int first[4] = {0, 4, 5, 1};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(model.elementNodes()[k], first[k]);
    // Quads carry element type 204; here it is checked on the last of the six elements.
    QCOMPARE(model.elementTypes()[5], 204);
    // The z of the last node, at offset 3 * 11 + 2.
    QCOMPARE(model.nodeCoordinates()[3 * 11 + 2], 5.5);
    QCOMPARE(layerSummary(model), QStringList{"1 Surface 6"});
    QCOMPARE(model.elementLayer(1)->color(), QColor(QStringLiteral("#ff55ff")));
    // The settings beside the table reached the model.
    QCOMPARE(model.modelInfoFile()->valueSetting(QStringLiteral("datakind"), 0).toInt(), 2);
    // Both signals carry their user-facing text as the first argument.
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Reading the csv surface data..."));
    QCOMPARE(finished.at(0).at(0).toString(),
             QStringLiteral("Reading of the csv surface data has been completed."));

    // Without any "#TITLE" block the header is accepted too.
    QString failure;
    // With counts 2,2, the four points of niedText form exactly one quad.
    const auto bare = readTable(niedText("#\n#END\n", "2,2\n", 4), &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(bare->elementCount(), 1u);
}

void TestCsvSurfaceInterface::zyrGrids_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<QStringList>("quads");

    const QByteArray hill = fixture("hill.csv");
    // The lines of hill.csv are out of order, yet the quads come out sorted by row and then by
    // column.
    QTest::newRow("shuffled 3 x 3")
        << hill << 9
        << QStringList{"0 0|10 0|10 10|0 10", "10 0|20 0|20 10|10 10", "0 10|10 10|10 20|0 20",
                       "10 10|20 10|20 20|10 20"};
    // Each of the four quads uses the centre, so marking it -9999 drops that node (9 to 8) and
    // every quad.
    QTest::newRow("missing centre") << QByteArray(hill).replace("10,10,5", "10,10,-9999") << 8
                                    << QStringList();
    // A missing corner drops only the one quad that uses it.
    QTest::newRow("missing corner")
        << QByteArray(hill).replace("20,20,2", "20,20,-9999") << 8
        << QStringList{"0 0|10 0|10 10|0 10", "10 0|20 0|20 10|10 10", "0 10|10 10|10 20|0 20"};
    // CR LF endings and blank lines are accepted, a one-field line is skipped and a fourth field
    // is ignored: four nodes and one quad.
    QTest::newRow("CR LF, blank and short lines")
        << QByteArray("0,0,1\r\n\r\n1,0,1\r\nnote\r\n0,1,1\r\n1,1,1,extra\r\n") << 4
        << QStringList{"0 0|1 0|1 1|0 1"};
    // An x step of 1e-7 still falls in the same column, but the node keeps its own x, as the last
    // corner shows.
    QTest::newRow("steps of 1e-7 are one column")
        << QByteArray("0,0,1\n0.0000001,1,1\n1,0,1\n1.0000001,1,1\n") << 4
        << QStringList{"0 0|1 0|1 1|1e-07 1"};
    // The fifth point counts as a node, yet it takes the place of 0,0 in the quad.
    QTest::newRow("a later point replaces the earlier")
        << QByteArray("0,0,1\n1,0,1\n0,1,1\n1,1,1\n0.1,0.1,7\n") << 5
        << QStringList{"0.1 0.1|1 0|1 1|0 1"};
    // A single point gives one node and no quad, so the summary reads "1 Surface 0".
    QTest::newRow("one point") << QByteArray("5,5,5\n") << 1 << QStringList();
    // Fields that are not finite numbers (x, nan, inf) read as 0, so these lines still make the
    // unit square.
    QTest::newRow("no number reads as 0") << QByteArray("x,0,1\n1,nan,1\n0,1,inf\n1,1,1\n") << 4
                                          << QStringList{"0 0|1 0|1 1|0 1"};
}

void TestCsvSurfaceInterface::zyrGrids()
{
    QFETCH(QByteArray, text);
    QFETCH(int, nodes);
    QFETCH(QStringList, quads);
    QString failure;
    const auto model = readTable(text, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(int(model->nodeCount()), nodes);
    QCOMPARE(::quads(*model), quads);
    // The summary always has a single surface layer whose count equals the number of quads,
    // including 0.
    QCOMPARE(layerSummary(*model), QStringList{QStringLiteral("1 Surface %1").arg(quads.size())});
}

void TestCsvSurfaceInterface::rejectedTables_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    // A valid header shared by the rows that test the counts line.
    const QByteArray header = "#\n#TITLE\nxyz,m\n#END\n";
    QTest::newRow("kind xyzw") << niedText("#\n#TITLE\nxyzw,m\n#END\n", "2,2\n", 4) << invalidNied;
    QTest::newRow("kind of one field") << niedText("#\n#TITLE\nxyz\n#END\n", "2,2\n", 4)
                                       << invalidNied;
    QTest::newRow("no #END") << QByteArray("#\n#TITLE\nxyz,m\n2,2\n") << invalidNied;
    QTest::newRow("zero count") << niedText(header, "0,2\n", 4) << invalidNied;
    QTest::newRow("negative counts") << niedText(header, "-2,-2\n", 4) << invalidNied;
    QTest::newRow("one count") << niedText(header, "4\n", 4) << invalidNied;
    QTest::newRow("counts not numbers") << niedText(header, "a,b\n", 4) << invalidNied;
    // Counts 3,3 need 9 points, but only 8 lines follow.
    QTest::newRow("more points than lines") << niedText(header, "3,3\n", 8) << invalidNied;
    // 3037000500 squared is about 9.2234e18, just above 2^63 - 1, so the product of the counts
    // overflows a signed 64-bit integer.
    QTest::newRow("counts beyond 64 bits")
        << niedText(header, "3037000500,3037000500\n", 4) << invalidNied;
    QTest::newRow("first point with an empty field")
        << header + "2,2\n1,,1\n1,1,1\n2,2,2\n3,3,3\n" << invalidNied;
    QTest::newRow("later point of two fields")
        << header + "2,2\n1,1,1\n1,1\n2,2,2\n3,3,3\n" << invalidNied;
    // Tables that do not open with '#' expect the ZYR message, even when the first line is empty
    // or the table has no bytes.
    QTest::newRow("empty first line") << QByteArray("\n0,0,1\n1,1,1\n") << invalidZyr;
    QTest::newRow("first line of two fields") << QByteArray("0,0\n0,0,1\n") << invalidZyr;
    QTest::newRow("empty table") << QByteArray() << invalidZyr;
    // A pitch of 0.000002 over a span of 2 gives 1,000,000 steps, so 1,000,001 places per axis and
    // about 10^12 in all, which is refused with both sizes in the message.
    QTest::newRow("grid of 10^12 places")
        << QByteArray("0,0,1\n0.000002,0.000002,1\n2,2,1\n")
        << "The csv surface grid is too large (1000001 x 1000001).";
}

// One message, the progress closed as failed, nothing in the model.
void TestCsvSurfaceInterface::rejectedTables()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    CsvSurfaceInterface importer(nullptr, false);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    QString failure;
    const auto model = readBytes(importer, text, QStringLiteral("bad.csv"), &failure);
    QCOMPARE(failure, message);
    // readBytes still returns a model after a failure; it must be empty.
    QCOMPARE(model->nodeCount(), 0u);
    QCOMPARE(started.count(), 1);
    // A failure closes the progress exactly once, by abort, with its own message.
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(aborted.at(0).at(0).toString(),
             QStringLiteral("Failed in reading the csv surface data."));
}

void TestCsvSurfaceInterface::settingsChooseTheReader_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("layers");

    // DataType 1 with DataKind 2 selects the surface reader; hill.csv gives its four quads.
    QTest::newRow("surface") << QByteArray("7,DataType,1\n7,DataKind,2\n") << QString()
                             << "1 Surface 4";
    // Keys match case-insensitively, and CR LF line endings in the settings are accepted.
    QTest::newRow("keys in any case") << QByteArray("7,DATATYPE,1\r\n7,datakind,1\r\n")
                                      << QString() << "1 Surface 4";
    // The voxel reader finds no cell with a value in the surface table.
    QTest::newRow("voxel") << QByteArray("7,DataType,2\n7,DataKind,1\n")
                           << "Invalid voxel data(ZYR)." << QString();
    // Any other type or kind, a missing kind or a type that is not a number is expected to raise
    // "Invalid CSV data."
    QTest::newRow("type 3") << QByteArray("7,DataType,3\n7,DataKind,1\n") << "Invalid CSV data."
                            << QString();
    QTest::newRow("kind 0") << QByteArray("7,DataType,1\n7,DataKind,0\n") << "Invalid CSV data."
                            << QString();
    QTest::newRow("kind missing") << QByteArray("7,DataType,1\n") << "Invalid CSV data."
                                  << QString();
    QTest::newRow("type not a number") << QByteArray("7,DataType,one\n7,DataKind,1\n")
                                       << "Invalid CSV data." << QString();
    // With no settings file beside the table, the read fails with the voxel open message.
    QTest::newRow("no settings file") << QByteArray() << cannotOpen << QString();
    // "*" stands for whatever message the settings loader itself raises; it is resolved below.
    QTest::newRow("malformed settings") << QByteArray("1,Layer,x\n") << "*" << QString();
}

void TestCsvSurfaceInterface::settingsChooseTheReader()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, message);
    QFETCH(QString, layers);
    TableFiles files;
    QVERIFY(writeFile(files.table(), fixture("hill.csv")));
    // An empty settings row writes no settings file at all.
    if (!settings.isEmpty())
        QVERIFY(writeFile(files.dir.filePath(QStringLiteral("SURVEY.ini")), settings));

    CsvInterface importer(nullptr, false);
    AnalysisModel model(files.table(), 7, QString());
    QString failure;
    // The failure stays empty when the read succeeds.
    try {
        importer.readWithModel(&model, files.table());
    } catch (const SwException &e) {
        failure = e.message();
    }
    // "*": the settings loader's own message.
    if (message == QLatin1String("*")) {
        ModelInfoFile loader;
        try {
            // The same bytes must also fail when loaded directly, otherwise the row is wrong and
            // the test stops.
            loader.load(settings);
            QFAIL("the settings were accepted");
        } catch (const SwException &e) {
            message = e.message();
        }
    }
    QCOMPARE(failure, message);
    // Joining the summary makes an empty layer list compare equal to an empty QString.
    QCOMPARE(layerSummary(model).join(QString()), layers);
    // CsvInterface reports source type 8 whichever reader it picked and whether the read
    // succeeded.
    QCOMPARE(importer.sourceType(), 8);
}

void TestCsvSurfaceInterface::modelTypeByImporter()
{
    TableFiles files;
    QVERIFY(writeFile(files.table(), fixture("hill.csv")));
    QVERIFY(writeFile(files.dir.filePath(QStringLiteral("survey.ini")), fixture("hill.ini")));

    // The same files read through CsvInterface give model type 7, and through the surface importer
    // type 6.
    CsvInterface csv(nullptr, false);
    csv.readFile(files.table());
    QVERIFY(csv.model());
    QCOMPARE(csv.model()->modelType(), 7);
    QCOMPARE(csv.model()->elementCount(), 4u);

    CsvSurfaceInterface surface(nullptr, false);
    surface.readFile(files.table());
    QVERIFY(surface.model());
    QCOMPARE(surface.model()->modelType(), 6);

    // A table that cannot be read leaves no model; the failure goes to the caller.
    CsvInterface unread(nullptr, false);
    // A folder named like the table, with a valid settings file beside it, makes the read throw to
    // the caller.
    QVERIFY(QDir(files.dir.path()).mkdir(QStringLiteral("folder.csv")));
    QVERIFY(writeFile(files.dir.filePath(QStringLiteral("folder.ini")), fixture("hill.ini")));
    QVERIFY_EXCEPTION_THROWN(unread.readFile(files.dir.filePath(QStringLiteral("folder.csv"))),
                             SwException);
    QVERIFY(!unread.model());
}

void TestCsvSurfaceInterface::archiveEntryReadsAsTheFiles()
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("project.kelv"));
    // The table and its settings are stored under data/ in the zip, with the settings name in
    // upper case.
    QVERIFY(writeZip(project, {{"data/survey.csv", fixture("survey.csv")},
                               {"data/SURVEY.INI", fixture("survey.ini")}}));
    QuaZip zip(project);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(zip.setCurrentFile(QStringLiteral("data/survey.csv")));
    CsvInterface importer(nullptr, false);
    importer.readFromArchive(&zip, QStringLiteral("data/survey.csv"), project, nullptr, true);
    const AnalysisModel *model = importer.model();
    QVERIFY(model);
    QCOMPARE(model->modelType(), 7);
    // The model records the archive path as its project path and is not marked as coming from an
    // embedded project.
    QCOMPARE(model->projectPath(), project);
    QVERIFY(!model->isFromEmbeddedProject());

    TableFiles files;
    QVERIFY(writeFile(files.table(), fixture("survey.csv")));
    QVERIFY(writeFile(files.dir.filePath(QStringLiteral("survey.ini")), fixture("survey.ini")));
    CsvInterface fromDisk(nullptr, false);
    fromDisk.readFile(files.table());
    QVERIFY(fromDisk.model());
    // Quads and layers must match those of the same two files read from disk.
    QCOMPARE(quads(*model), quads(*fromDisk.model()));
    QCOMPARE(layerSummary(*model), layerSummary(*fromDisk.model()));
}

void TestCsvSurfaceInterface::archiveWithoutSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    // A null array omits the settings entry, while "" adds an empty one; the isNull check below
    // tells the two apart.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
}

void TestCsvSurfaceInterface::archiveWithoutSettings()
{
    QFETCH(QByteArray, settings);
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("project.kelv"));
    QList<ZipEntry> entries{{"data/survey.csv", fixture("survey.csv")}};
    if (!settings.isNull())
        entries.append({"data/survey.ini", settings});
    QVERIFY(writeZip(project, entries));
    QuaZip zip(project);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    CsvInterface importer(nullptr, true);
    QString failure;
    try {
        importer.readFromArchive(&zip, QStringLiteral("data/survey.csv"), project, nullptr, false);
    } catch (const SwException &e) {
        failure = e.message();
    }
    // Both cases fail with the open message and leave no model.
    QCOMPARE(failure, QLatin1String(cannotOpen));
    QVERIFY(!importer.model());
}

// Every prefix of the fixtures and seeded random bytes give a model or one message.
void TestCsvSurfaceInterface::damagedTablesNeverCrash()
{
    const QuietLog quiet;
    QList<QByteArray> samples;
    for (const char *name : {"survey.csv", "hill.csv"}) {
        const QByteArray whole = fixture(name);
        QVERIFY(!whole.isEmpty());
        // Every prefix in 3-byte steps, starting with the empty table.
        for (int size = 0; size < whole.size(); size += 3)
            samples << whole.left(size);
    }
    // The fixed seed makes the random samples the same on every run.
    RandomGenerator random(46);
    // Characters of the table syntax; sizeof - 1 leaves out the terminating NUL.
    const char alphabet[] = "#,\n\r0123456789.-eTITLEND ";
    for (int n = 0; n < 100; ++n) {
        // Sample lengths run from 1 to 300 bytes.
        QByteArray bytes(1 + random.next() % 300, '\0');
        for (char &c : bytes)
            c = n % 2 ? char(random.next() & 0xff) : alphabet[random.next() % (sizeof alphabet - 1)];
        samples << bytes;
    }
    for (const QByteArray &sample : qAsConst(samples)) {
        QString failure;
        CsvSurfaceInterface importer(nullptr, false);
        QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
        QSignalSpy finished(&importer, &CommandInterface::commandFinished);
        const auto model = readBytes(importer, sample, QStringLiteral("damaged.csv"), &failure);
        QVERIFY(model);
        // Each read ends with exactly one signal: finished with no message, or aborted with one.
        QCOMPARE(aborted.count() + finished.count(), 1);
        QCOMPARE(failure.isEmpty(), finished.count() == 1);
    }
}

KELVA_TEST(TestCsvSurfaceInterface)
#include "tst_csvsurfaceinterface.moc"
