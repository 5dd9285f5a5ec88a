/*
 * Tests the Zelvo importer by building ini and CSV text in memory with ZelvoTableWriter, or by
 * reading fixture folders and archives, then checking the AnalysisModel and ZelvoDataSet it
 * produces. The helpers in the anonymous namespace follow the reading order the importer needs:
 * readIni first, then readTable, then takeModel to hand the model over. An SwException is caught
 * and kept as a message rather than escaping. The tests cover round trips, geometry chosen by the
 * type key, voxel height modes, attribute and ini parsing, time formats, dip modes, progress
 * signals, registration through MainWindow and project archives. They also cover cut or hostile
 * input, which must give either a model or one failure message.
 */
#include "analysismodel.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "mainwindow.h"
#include "swexception.h"
#include "testregistry.h"
#include "zelvodataset.h"
#include "zelvofield.h"
#include "zelvointerface.h"
#include "zelvotablewriter.h"
#include "zipwriter.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Root of the fixture folders; KELVA_TEST_DATA is a string macro joined to the literal at compile
// time.
const QString fixtures = QStringLiteral(KELVA_TEST_DATA "/import/zelvo");

// Outcome of one read: a model when reading succeeded, otherwise a null model and the exception's
// message.
struct Result
{
    std::unique_ptr<AnalysisModel> model;
    QString failure;

    ZelvoDataSet *dataSet() const
    {
        // Null without a model; the dynamic_cast also gives null if data set 0 is not a
        // ZelvoDataSet. Most tests dereference the result unchecked, so a failed read crashes them
        // rather than failing a comparison.
        return model ? dynamic_cast<ZelvoDataSet *>(model->dataSet(0)) : nullptr;
    }
};

// The table read into a model without handing it over.
Result readTable(const QByteArray &ini, const QByteArray &table,
                 ZelvoInterface *importer = nullptr)
{
    ZelvoInterface own;
    // A caller passes its own importer when it must watch that importer's signals; otherwise a
    // local one is used.
    ZelvoInterface *reader = importer ? importer : &own;
    Result result;
    try {
        // The ini is read first, so the geometry type and the attribute columns are known before
        // any table row is parsed.
        reader->readIni(ini);
        // The path only names the table; the bytes come straight from the buffer, so no file is
        // touched.
        reader->readTable(QStringLiteral("/data/zelvo.csv"), table.constData(), table.size(),
                          QString());
        // The model's ownership moves into the unique_ptr. If anything above throws, this line is
        // skipped and model stays null.
        result.model.reset(reader->takeModel());
    } catch (const SwException &e) {
        result.failure = e.message();
    }
    return result;
}

Result readTable(const ZelvoTableWriter &writer)
{
    return readTable(writer.iniBytes(), writer.tableBytes());
}

// x y z of the element's nodes.
QList<double> elementNodes(const AnalysisModel &model, int elementNumber)
{
    QList<double> values;
    // Elements are addressed by number in the tests, so the number is mapped to an internal index
    // first.
    const int element = model.elementIndex(elementNumber);
    // Node indices are stored in fixed blocks of MaxElementNodes per element, whatever the
    // element's real node count.
    const int *nodes = model.elementNodes() + AnalysisModel::MaxElementNodes * size_t(element);
    // The element type's last two digits give its node count, e.g. 308 gives 8, 204 gives 4 and 1
    // gives 1.
    for (int k = 0; k < model.elementTypes()[element] % 100; ++k) {
        // Coordinates are packed as three doubles per node, so node n starts at 3 * n.
        const double *p = model.nodeCoordinates() + 3 * size_t(nodes[k]);
        values << p[0] << p[1] << p[2];
    }
    return values;
}

// Through the window, as the program opens the file: the failure, and the model registered.
QString openThroughWindow(MainWindow *window, const QString &path)
{
    // Giving the importer the window makes a successful read register its model there. An empty
    // return means success.
    ZelvoInterface importer(window);
    try {
        importer.readFile(path);
    } catch (const SwException &e) {
        return e.message();
    }
    return QString();
}

ZelvoTableWriter::Row row(double z, const QString &name = QStringLiteral("r"),
                          const QString &time = QString())
{
    ZelvoTableWriter::Row r;
    r.z = z;
    r.name = name;
    r.time = time;
    return r;
}

} // namespace

// QtTest runs each private slot as a test; each _data slot supplies the rows for the slot of the
// same name without the suffix.
class TestZelvoInterface : public QObject
{
    Q_OBJECT

private slots:
    void everyWrittenValueReadsBack();
    void geometryByType_data();
    void geometryByType();
    void voxelHeightsByCellCentre_data();
    void voxelHeightsByCellCentre();
    void attributeLines();
    void iniLines();
    void shortLinesTakeNoRowNumber();
    void recordTimes();
    void dipMode_data();
    void dipMode();
    void smallFileReportsEveryRow();
    void fixturesThroughTheWindow_data();
    void fixturesThroughTheWindow();
    void missingFiles_data();
    void missingFiles();
    void projectEntries();
    void sourceFilesStayInTheFolder();
    void hostileTables_data();
    void hostileTables();
    void everyPrefixAndGarbage();
};

void TestZelvoInterface::everyWrittenValueReadsBack()
{
    // Six attribute columns use type codes 1, 2, 3, 4, 5 and 9, including non-Latin names, so
    // names and values must survive the UTF-8 round trip.
    ZelvoTableWriter writer;
    writer.setKey(QStringLiteral("TYPE"), QStringLiteral("voxel"));
    writer.setKey(QStringLiteral("DX"), QStringLiteral("0.5"));
    for (const char *column : {"深さ,1", "count,2", "label,3", "when,4", "colour,5", "note,9"})
        writer.addColumn(QString::fromUtf8(column));
    // A fixed seed keeps the forty random rows the same on every run.
    QRandomGenerator random(48);
    QList<ZelvoTableWriter::Row> rows;
    for (int i = 0; i < 40; ++i) {
        ZelvoTableWriter::Row r;
        // Coordinates span very large, fractional and tiny negative magnitudes to stress number
        // formatting and parsing.
        r.x = (random.generateDouble() - 0.5) * 1e6;
        r.y = random.generateDouble() / 3;
        r.z = -random.generateDouble() * 1e-7;
        r.name = QString::fromUtf8("孔%1").arg(i);
        // Times are written in the yyyyMMddTHH:mm:ss form; the month, day and hour cycle with i so
        // each stays in range.
        r.time = QStringLiteral("2024%1%2T%3:07:09")
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(i % 24, 2, 10, QLatin1Char('0'));
        r.angle = random.generateDouble() * 360;
        r.dip = random.generateDouble() * 90;
        r.values = QStringList{ZelvoTableWriter::number(random.generateDouble() * 1e10 - 5e9),
                               QString::number(int(random.generate()) / 2),
                               QString::fromUtf8("砂%1").arg(i % 3),
                               QStringLiteral("20240102 03:04:%1").arg(i % 60, 2, 10, QLatin1Char('0')),
                               QStringLiteral("#0000ff"), QString::fromUtf8("メモ")};
        rows << r;
        writer.addRow(r);
    }

    const Result result = readTable(writer);
    QVERIFY2(result.failure.isEmpty(), qPrintable(result.failure));
    const ZelvoDataSet *dataSet = result.dataSet();
    QCOMPARE(dataSet->recordCount(), rows.size());
    QCOMPARE(dataSet->componentName(0), QString::fromUtf8("深さ"));
    for (int i = 0; i < rows.size(); ++i) {
        const ZelvoTableWriter::Row &r = rows.at(i);
        const ZelvoRecord *record = dataSet->record(i);
        // Row numbers count data rows from 1.
        QCOMPARE(record->rowNumber, i + 1);
        QCOMPARE(record->position.x, r.x);
        QCOMPARE(record->position.y, r.y);
        QCOMPARE(record->position.z, r.z);
        QCOMPARE(record->name, r.name);
        QCOMPARE(record->time, QDateTime::fromString(r.time, QStringLiteral("yyyyMMddTHH:mm:ss")));
        QVERIFY(record->time.isValid());
        QCOMPARE(record->angle, r.angle);
        QCOMPARE(record->dip, r.dip);
        QCOMPARE(dataSet->field(0)->getNumber(i), r.values.at(0).toDouble());
        QCOMPARE(dataSet->value(i, 1).toInt(), r.values.at(1).toInt());
        for (int c = 2; c < 6; ++c)
            QCOMPARE(dataSet->field(c)->getText(i), r.values.at(c));
        QVERIFY(dataSet->value(i, 3).toDateTime().isValid());
    }
    // Expected stored types for codes 1, 2, 3, 4, 5 and 9, in column order: code 1 becomes 1, 2
    // becomes 0, 3 becomes 2, 4 becomes 6, 5 becomes 8 and 9 stays 9.
    const QList<int> types{1, 0, 2, 6, 8, 9};
    for (int c = 0; c < types.size(); ++c)
        QCOMPARE(dataSet->componentType(c), types.at(c));
}

void TestZelvoInterface::geometryByType_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("elementType");
    QTest::addColumn<QString>("layer");
    // Kind 1, 2 and 3 pair with element types 308, 204 and 1, and with their layer names.
    QTest::newRow("voxel") << "type" << "voxel" << 1 << 308 << "Zelvo voxel Layer";
    // The key matches regardless of case, as "Type" shows.
    QTest::newRow("surface") << "Type" << "surface" << 2 << 204 << "Zelvo surface Layer";
    QTest::newRow("point") << "type" << "point" << 3 << 1 << "Zelvo point Layer";
    // The value is matched exactly: a capital letter, surrounding blanks or a missing key all fall
    // back to points.
    QTest::newRow("capital value reads points") << "type" << "Voxel" << 3 << 1 << "Zelvo point Layer";
    QTest::newRow("blanks around the sign read points") << "type " << " voxel" << 3 << 1
                                                         << "Zelvo point Layer";
    QTest::newRow("no key reads points") << "kind" << "voxel" << 3 << 1 << "Zelvo point Layer";
}

void TestZelvoInterface::geometryByType()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, kind);
    QFETCH(int, elementType);
    QFETCH(QString, layer);
    ZelvoTableWriter writer;
    writer.setKey(key, value);
    // Cell sizes of 2 by 4 give the ring offsets checked below: half widths of 1 in x and 2 in y.
    writer.setKey(QStringLiteral("dx"), QStringLiteral("2"));
    writer.setKey(QStringLiteral("dy"), QStringLiteral("4"));
    ZelvoTableWriter::Row r = row(10);
    r.x = 100;
    r.y = 200;
    writer.addRow(r);
    // The second record reaches the model as element number 2, checked further down.
    writer.addRow(row(20));

    const Result result = readTable(writer);
    QVERIFY2(result.failure.isEmpty(), qPrintable(result.failure));
    QCOMPARE(result.dataSet()->geometryKind(), kind);
    QCOMPARE(result.model->elementCount(), 2u);
    QCOMPARE(result.model->elementTypes()[0], elementType);
    QCOMPARE(result.model->elementNumbers()[1], 2);
    QCOMPARE(result.model->elementLayer(1)->getName(), layer);
    // Two records times the nodes per element: 16 for voxels, 8 for surfaces and 2 for points.
    QCOMPARE(result.model->nodeCount(), 2u * (elementType % 100));
    // The second record's nodes are numbered on from the first's.
    QCOMPARE(result.model->nodeNumbers()[elementType % 100], elementType % 100 + 1);
    const QList<double> nodes = elementNodes(*result.model, 1);
    if (elementType == 1) {
        QCOMPARE(nodes, QList<double>({100, 200, 10}));
    } else {
        // A voxel of the default height 1 is centred on its record.
        const double z = elementType == 308 ? 9.5 : 10;
        // Around x 100 and y 200 with half widths 1 and 2, the four corners run anticlockwise from
        // (99, 198).
        const QList<double> ring{99, 198, z, 101, 198, z, 101, 202, z, 99, 202, z};
        // The first twelve values are the x, y and z of the first four nodes.
        QCOMPARE(nodes.mid(0, 12), ring);
    }
}

// "0" and "2" sit a voxel on its point or hang it below; any other value centres it.
void TestZelvoInterface::voxelHeightsByCellCentre_data()
{
    QTest::addColumn<QVariant>("mode");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("stored");
    // With dz 2 and z 10, mode 0 spans 10 to 12, mode 2 spans 8 to 10 and centring spans 9 to 11.
    QTest::newRow("0: on the bottom") << QVariant("0") << 10.0 << 12.0 << 0;
    QTest::newRow("2: on the top") << QVariant("2") << 8.0 << 10.0 << 2;
    QTest::newRow("1: centred") << QVariant("1") << 9.0 << 11.0 << 1;
    QTest::newRow("absent: centred") << QVariant() << 9.0 << 11.0 << 1;
    QTest::newRow("empty: centred") << QVariant("") << 9.0 << 11.0 << 1;
    QTest::newRow("not a number: centred") << QVariant("bottom") << 9.0 << 11.0 << 1;
    // Only the exact texts "0" and "2" move the voxel; "2x" and "0.0" are centred.
    QTest::newRow("2 with text after: centred") << QVariant("2x") << 9.0 << 11.0 << 1;
    QTest::newRow("0 as a real: centred") << QVariant("0.0") << 9.0 << 11.0 << 1;
    // The stored mode is the integer read from the text, or 1 when the text is absent or not an
    // integer. So "3" is stored as 3 while "2x" is stored as 1.
    QTest::newRow("3: centred, kept for the glyphs") << QVariant("3") << 9.0 << 11.0 << 3;
}

void TestZelvoInterface::voxelHeightsByCellCentre()
{
    QFETCH(QVariant, mode);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(int, stored);
    ZelvoTableWriter writer;
    writer.setKey(QStringLiteral("type"), QStringLiteral("voxel"));
    writer.setKey(QStringLiteral("dz"), QStringLiteral("2"));
    if (mode.isValid())
        writer.setKey(QStringLiteral("Cellcentor"), mode.toString());
    writer.addRow(row(10));
    const Result result = readTable(writer);
    QVERIFY2(result.failure.isEmpty(), qPrintable(result.failure));
    const QList<double> nodes = elementNodes(*result.model, 1);
    // Nodes 0 to 3 form the bottom ring and nodes 4 to 7 the top ring; the z value sits at offset
    // 2 in each triple.
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(nodes.at(3 * k + 2), bottom);
        QCOMPARE(nodes.at(12 + 3 * k + 2), top);
    }
    QCOMPARE(result.dataSet()->cellCentreMode(), stored);
}

void TestZelvoInterface::attributeLines()
{
    ZelvoTableWriter writer;
    // Each line has a name, an optional type code and an optional flag. Unknown or non-numeric
    // codes become 9, and an empty or absent code gives 1.
    for (const char *line : {"alone", "int,2", "colour,5", "seven,7", "word,abc", "empty,", "off,1,0",
                             "text flag,1,no", "on,1,1", ",3"})
        writer.addColumn(QString::fromLatin1(line));
    const Result result = readTable(writer);
    const ZelvoDataSet *dataSet = result.dataSet();
    QCOMPARE(dataSet->componentCount(), 10);
    const QList<int> types{1, 0, 8, 9, 9, 1, 1, 1, 1, 2};
    // The flag is false only when a third field is present and is not "1"; "0" and "no" both clear
    // it.
    const QList<bool> flags{true, true, true, true, true, true, false, false, true, true};
    for (int c = 0; c < types.size(); ++c) {
        QCOMPARE(dataSet->componentType(c), types.at(c));
        QCOMPARE(dataSet->componentFlag(c), flags.at(c));
    }
    QCOMPARE(dataSet->componentName(7), QStringLiteral("text flag"));
    // A line starting with a comma still makes a column, with an empty name.
    QCOMPARE(dataSet->field(9)->name(), QString());
}

void TestZelvoInterface::iniLines()
{
    ZelvoInterface importer;
    // Before the first header, a line stays with no section; "[zelvo]" and "[ZELVO]" both open the
    // section despite the case or CRLF ending.
    importer.readIni("dx=9\n[zelvo]\r\n;dy=7\n#dz=7\n\nDX=2=3\n=5\nflag\nDX\t=4\n"
                     "[Other]\ndy=8\n[attributes]\n a , 2\n[ZELVO]\ndz=6\n");
    // "DX=2=3" yields "2": keys ignore case and the value stops at a second '='.
    QCOMPARE(importer.iniValue(QStringLiteral("dx"), QString()), QStringLiteral("2"));
    // Keys are not trimmed, so "DX\t" is a separate key from "DX".
    QCOMPARE(importer.iniValue(QStringLiteral("dx\t"), QString()), QStringLiteral("4"));
    // A line without '=' still defines its key, with an empty value rather than the default.
    QCOMPARE(importer.iniValue(QStringLiteral("FLAG"), QStringLiteral("x")), QString());
    QCOMPARE(importer.iniValue(QStringLiteral("dz"), QString()), QStringLiteral("6"));
    // "[Other]" is no header: its lines stay in the section before.
    QCOMPARE(importer.iniValue(QStringLiteral("[other]"), QStringLiteral("x")), QString());
    // The dy in "[Other]" counts as a Zelvo key, so it is found as 8.
    QCOMPARE(importer.iniValue(QStringLiteral("dy"), QStringLiteral("none")), QStringLiteral("8"));
    // Attribute lines are kept raw, blanks included.
    QCOMPARE(importer.attributeLines(), QStringList{QStringLiteral(" a , 2")});
}

void TestZelvoInterface::shortLinesTakeNoRowNumber()
{
    ZelvoTableWriter writer;
    writer.addColumn(QStringLiteral("v"));
    // A line with only nine fields is skipped, like the empty line, and takes no row number.
    writer.addRawLine("1,2,3,short,,,,,0");
    writer.addRawLine("");
    ZelvoTableWriter::Row first = row(1, QStringLiteral("first"));
    // The value past the single column is ignored, while "5" fills the column.
    first.values = QStringList{QStringLiteral("5"), QStringLiteral("past the columns")};
    writer.addRow(first);
    writer.addRawLine("1,2,3,short,,,,,0");
    writer.addRow(row(2, QStringLiteral("second")));

    const Result result = readTable(writer);
    const ZelvoDataSet *dataSet = result.dataSet();
    QCOMPARE(dataSet->recordCount(), 2);
    QCOMPARE(dataSet->record(1)->name, QStringLiteral("second"));
    // The skipped lines did not advance the count, so the second kept record is row 2 and element
    // 2.
    QCOMPARE(dataSet->record(1)->rowNumber, 2);
    QCOMPARE(result.model->elementNumbers()[1], 2);
    QCOMPARE(dataSet->field(0)->getNumber(0), 5.0);
    // A record without a text for a column has no value there.
    QVERIFY(!dataSet->field(0)->hasValue(1));
}

void TestZelvoInterface::recordTimes()
{
    ZelvoTableWriter writer;
    // The first four layouts all parse to the same time. A day-first date is not read, and an
    // empty text gives an invalid time.
    for (const char *time : {"20240102T03:04:05", "2024-01-02 03:04:05", "2024/01/02 03:04:05",
                             "20240102 03:04:05", "02/01/2024 03:04:05", ""})
        writer.addRow(row(0, QStringLiteral("t"), QString::fromLatin1(time)));
    const Result result = readTable(writer);
    const QDateTime expected(QDate(2024, 1, 2), QTime(3, 4, 5));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(result.dataSet()->record(i)->time, expected);
    QVERIFY(!result.dataSet()->record(4)->time.isValid());
    QVERIFY(!result.dataSet()->record(5)->time.isValid());
}

void TestZelvoInterface::dipMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("dips");
    QTest::addColumn<QList<double>>("expected");
    // Splitting the trimmed text on commas gives "30", "-100" and an empty last dip, so three
    // rows.
    const QByteArray dips("30,-100,\n");
    // Mode 0 turns 30 into 60 and -100 into 180; the empty dip stays 0.
    QTest::newRow("mode 0 turns dips") << "0" << dips << QList<double>{60, 180, 0};
    QTest::newRow("mode 1 keeps them") << "1" << dips << QList<double>{30, -100, 0};
    QTest::newRow("no key keeps them") << "" << dips << QList<double>{30, -100, 0};
}

// Dips are measured from the horizontal in mode 0; an empty dip stays 0.
void TestZelvoInterface::dipMode()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, dips);
    QFETCH(QList<double>, expected);
    QByteArray table;
    for (const QByteArray &dip : dips.trimmed().split(','))
        table += "0,0,0,n,,,,,0," + dip + "\n";
    const QByteArray ini = mode.isEmpty() ? QByteArray("[Zelvo]\n")
                                          : "[Zelvo]\ndipmode=" + mode.toLatin1() + "\n";
    const Result result = readTable(ini, table);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(result.dataSet()->record(i)->dip, expected.at(i));
    // Only "1" is stored as mode 1; an absent key stores 0 even though the dips are kept.
    QCOMPARE(result.dataSet()->dipMode(), mode == "1" ? 1 : 0);
}

void TestZelvoInterface::smallFileReportsEveryRow()
{
    ZelvoInterface importer;
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy processed(&importer, &CommandInterface::commandProcessed);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    const QByteArray table("0,0,0,a,,,,,0,0\n0,0,0,b,,,,,0,0\n0,0,0,c,,,,,0,0\n");
    // The table is kept under 100 bytes, and the spy then sees one processed signal for each of
    // the three rows.
    QVERIFY(table.size() < 100);
    const Result result = readTable("[Zelvo]\ntype=surface\n", table, &importer);
    QVERIFY(result.model);
    QCOMPARE(started.size(), 1);
    // The start message names the geometry type read from the ini.
    QCOMPARE(started.first().first().toString(), QStringLiteral("Reading the Zelvo surface data..."));
    QCOMPARE(processed.size(), 3);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(),
             QStringLiteral("Reading of the Zelvo data has been completed."));
}

void TestZelvoInterface::fixturesThroughTheWindow_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("layer");
    QTest::newRow("points") << "points/zelvo.csv" << 3 << "Zelvo point Layer";
    // Table names are matched regardless of case, so ZELVO.CSV reads like zelvo.csv.
    QTest::newRow("capital names") << "surface/ZELVO.CSV" << 2 << "Zelvo surface Layer";
    QTest::newRow("voxels") << "voxels/zelvo.csv" << 2 << "Zelvo voxel Layer";
}

void TestZelvoInterface::fixturesThroughTheWindow()
{
    QFETCH(QString, path);
    QFETCH(int, records);
    QFETCH(QString, layer);
    MainWindow window;
    const QString failure = openThroughWindow(&window, fixtures + QLatin1Char('/') + path);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(window.models().size(), 1);
    AnalysisModel *model = window.models().first();
    // Models from this importer carry model type 8.
    QCOMPARE(model->modelType(), 8);
    QVERIFY(model->findLayer(layer));
    auto *dataSet = dynamic_cast<ZelvoDataSet *>(model->dataSet(0));
    QVERIFY(dataSet);
    QCOMPARE(dataSet->recordCount(), records);
    QCOMPARE(int(model->elementCount()), records);
}

void TestZelvoInterface::missingFiles_data()
{
    QTest::addColumn<bool>("withIni");
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<QString>("message");
    QTest::newRow("no ini") << false << true << "Cannot open the Zelvo ini file.";
    // A missing ini is an error even when the table exists, and the ini is checked first.
    QTest::newRow("no table") << true << false << "Cannot open the Zelvo data.";
}

void TestZelvoInterface::missingFiles()
{
    QFETCH(bool, withIni);
    QFETCH(bool, withTable);
    QFETCH(QString, message);
    QTemporaryDir dir;
    if (withIni)
        QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("zelvo.ini")), "[Zelvo]\n"));
    if (withTable)
        QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("zelvo.csv")), "0,0,0,a,,,,,0,0\n"));
    MainWindow window;
    QCOMPARE(openThroughWindow(&window, dir.filePath(QStringLiteral("zelvo.csv"))), message);
    // A failed read leaves no model in the window.
    QVERIFY(window.models().isEmpty());
}

void TestZelvoInterface::projectEntries()
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.kelv"));
    const QByteArray table("0,0,0,a,,,,,0,0,4\n");
    // The ini entry's path differs in case from the table's folder, yet it is still paired with
    // the table.
    QVERIFY(writeZip(project, {{QStringLiteral("set/zelvo.csv"), table},
                               {QStringLiteral("SET/ZELVO.INI"), "[Zelvo]\ntype=voxel\n[Attributes]\nv\n"},
                               {QStringLiteral("bare/zelvo.csv"), table}}));
    QuaZip zip(project);
    QVERIFY(zip.open(QuaZip::mdUnzip));

    MainWindow window;
    {
        ZelvoInterface importer(&window);
        importer.readFromArchive(&zip, QStringLiteral("set/zelvo.csv"), project, nullptr, true);
    }
    {
        // Without an ini entry the table reads as points without columns.
        ZelvoInterface importer(&window);
        importer.readFromArchive(&zip, QStringLiteral("bare/zelvo.csv"), project, nullptr, false);
    }
    QString failure;
    try {
        ZelvoInterface importer(&window);
        // An entry that is not in the archive throws, and no third model is added.
        importer.readFromArchive(&zip, QStringLiteral("none/zelvo.csv"), project, nullptr, false);
    } catch (const SwException &e) {
        failure = e.message();
    }
    QCOMPARE(failure, QStringLiteral("Cannot open the Zelvo data."));

    QCOMPARE(window.models().size(), 2);
    const AnalysisModel *withIni = window.models().at(0);
    QVERIFY(withIni->isFromEmbeddedProject());
    QCOMPARE(withIni->projectPath(), project);
    // The paired ini made this a voxel model, and its single attribute line gives one component.
    QCOMPARE(withIni->elementTypes()[0], 308);
    QCOMPARE(withIni->dataSet(0)->componentCount(), 1);
    const AnalysisModel *bare = window.models().at(1);
    QCOMPARE(bare->elementTypes()[0], 1);
    QCOMPARE(bare->dataSet(0)->componentCount(), 0);
}

void TestZelvoInterface::sourceFilesStayInTheFolder()
{
    QTemporaryDir dir;
    for (const char *name : {"zelvo.csv", "ZELVO.INI", "zelvo_vis.ini", "zelvo.bak", "zelvo.private"})
        QVERIFY(writeFileBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    ZelvoInterface importer;
    const QString table = dir.filePath(QStringLiteral("zelvo.csv"));
    // The result is the table, then the ini matched regardless of case, then zelvo_vis.ini. Other
    // files with the same stem are left out.
    QCOMPARE(importer.sourceFiles(table),
             QStringList({table, dir.filePath(QStringLiteral("ZELVO.INI")),
                          dir.filePath(QStringLiteral("zelvo_vis.ini"))}));
}

void TestZelvoInterface::hostileTables_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("message");
    // Exactly 1000 attribute lines are accepted: with them alone, the row below fails only on
    // size.
    QByteArray thousand("[Attributes]\n");
    for (int i = 0; i < 1000; ++i)
        thousand += "a" + QByteArray::number(i) + ",1\n";
    QTest::newRow("1001 attributes") << thousand + "last\n" << QByteArray("0,0,0,a,,,,,0,0\n")
                                     << "The Zelvo ini file has too many attributes.";
    // A billion values from a million line ends: refused before anything is allocated.
    QTest::newRow("a billion values") << thousand << QByteArray(1000000, '\n')
                                      << "The Zelvo table is too large.";
    // The many empty fields after the first four still give a model, with no failure.
    QTest::newRow("a million commas") << QByteArray("[Attributes]\nv\n")
                                      << "1,2,3,n," + QByteArray(1000000, ',') << "";
    // Non-finite and overflowing numbers in both the ini and the table must still give a model.
    QTest::newRow("numbers that are no numbers")
        << QByteArray("[Zelvo]\ntype=voxel\ndx=nan\ndz=1e999\n[Attributes]\nv\n")
        << QByteArray("inf,nan,1e400,n,,,,,-inf,nan,nan\n") << "";
}

void TestZelvoInterface::hostileTables()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, table);
    QFETCH(QString, message);
    const Result result = readTable(ini, table);
    QCOMPARE(result.failure, message);
    // Failure and model are exclusive: a message means no model, and no message means a model.
    QCOMPARE(bool(result.model), message.isEmpty());
    if (!result.model)
        return;
    // Every coordinate of every node, three per node, must be finite even when the input numbers
    // were not.
    const unsigned int values = 3 * result.model->nodeCount();
    for (unsigned int i = 0; i < values; ++i)
        QVERIFY(std::isfinite(result.model->nodeCoordinates()[i]));
    // The hostile rows give an angle of 0, whether that field was empty or "-inf".
    QCOMPARE(result.dataSet()->record(0)->angle, 0.0);
}

// Cut anywhere or filled with noise, a table gives a model or one message.
void TestZelvoInterface::everyPrefixAndGarbage()
{
    for (const char *folder : {"points", "voxels"}) {
        const QString base = fixtures + QLatin1Char('/') + QLatin1String(folder);
        const QByteArray ini = readFileBytes(base + QStringLiteral("/zelvo.ini"));
        const QByteArray table = readFileBytes(base + QStringLiteral("/zelvo.csv"));
        QVERIFY(!ini.isEmpty() && !table.isEmpty());
        // Every prefix, down to the empty one, must still give a model.
        for (int n = 0; n <= ini.size(); ++n)
            QVERIFY(readTable(ini.left(n), table).model);
        for (int n = 0; n <= table.size(); ++n)
            QVERIFY(readTable(ini, table.left(n)).model);
    }
    // A fixed seed makes the 200 random tables repeatable; their lengths run from 0 to 399 bytes.
    QRandomGenerator random(4801);
    for (int round = 0; round < 200; ++round) {
        QByteArray ini("[Zelvo]\ntype=voxel\n[Attributes]\na,1\nb,2\nc,3\nd,4\ne,5\n");
        QByteArray table(int(random.bounded(400)), Qt::Uninitialized);
        // The alphabet weights commas four times, and it adds bytes that are not valid UTF-8.
        const char alphabet[] = "0123456789,,,,\n\r.-e+naNulLT :/\x82\xa0\xff";
        for (char &c : table)
            c = alphabet[random.bounded(int(sizeof(alphabet) - 1))];
        const Result result = readTable(ini, table);
        // Noise may fail, but a failure must come as a message, never as a crash or silence.
        QVERIFY(result.model || !result.failure.isEmpty());
    }
}

// The test class is declared in this source, so its meta-object code comes from the moc file
// included after this line.
KELVA_TEST(TestZelvoInterface)
#include "tst_zelvointerface.moc"
