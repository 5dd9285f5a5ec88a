/*
 * Feeds PointCloudInterface and LasInterface with text and LAS bytes written to temporary files or
 * zip archives, then compares each point as "x y z r g b" text. readCloud writes the data and any
 * files beside it into a fresh folder, reads with the given importer under a QuietLog and takes
 * ownership of the model, returning null with the failure text when no model is made. LasFile
 * builds a LAS file byte by byte from a version, a record format, extra bytes, an optional
 * variable record and a declared count, so header fields can be set or damaged one at a time. The
 * slots cover thinning, the XY switch, settings files beside the data, archives, refusals, short
 * files and reading under a memory cap.
 */
#include "analysismodel.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "lasinterface.h"
#include "modelinfofile.h"
#include "pointcloudinterface.h"
#include "messagelog.h"
#include "quietlog.h"
#include "restrictedchild.h"
#include "swfailure.h"
#include "testregistry.h"
#include "zipwriter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <quazip/quazip.h>

#include <cstring>
#include <memory>
#include <optional>

#include <sys/mman.h>

namespace {

// One point of a model: "x y z r g b" with colours in 1/255 steps.
QString pointText(const AnalysisModel &model, int i)
{
    // Coordinates and colours are both three values per node; the colour floats are scaled back by
    // 255 and rounded, so 128/255 prints as 128.
    const double *p = model.nodeCoordinates() + 3 * i;
    const float *c = model.nodeColors() + 3 * i;
    // QString::arg prints doubles to at most six significant digits, for example 2000.06.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(p[0]).arg(p[1]).arg(p[2])
        .arg(qRound(c[0] * 255.0f)).arg(qRound(c[1] * 255.0f)).arg(qRound(c[2] * 255.0f));
}

QStringList points(const AnalysisModel &model)
{
    QStringList list;
    for (unsigned int i = 0; i < model.nodeCount(); ++i)
        list << pointText(model, int(i));
    return list;
}

// Reads the bytes as a file of that name; the model, or null with the failure's text.
std::unique_ptr<AnalysisModel> readCloud(PointCloudInterface &importer, const QByteArray &bytes,
                                         QString *failure, const QString &name = "cloud.txt",
                                         const QList<ZipEntry> &beside = {})
{
    // The folder and everything written into it are removed when readCloud returns, so every check
    // runs on the model alone.
    QTemporaryDir folder;
    // Files beside the data, such as a settings .ini, are written before the data file.
    for (const ZipEntry &entry : beside)
        writeFileBytes(folder.filePath(entry.name), entry.data);
    const QString path = folder.filePath(name);
    // When the data cannot be written the result is null and failure is left as it was.
    if (!writeFileBytes(path, bytes))
        return nullptr;
    const QuietLog quiet;
    *failure = ::failure([&] { importer.readFile(path); });
    // The unique_ptr owns the model from here on and is null when the importer made none.
    return std::unique_ptr<AnalysisModel>(importer.takeModel());
}

// Each helper copies a value to a byte offset in host byte order; memcpy lets offsets such as 105
// and 107 be unaligned.
void put16(QByteArray &b, int at, quint16 v) { std::memcpy(b.data() + at, &v, 2); }
void put32(QByteArray &b, int at, quint32 v) { std::memcpy(b.data() + at, &v, 4); }
void put64(QByteArray &b, int at, quint64 v) { std::memcpy(b.data() + at, &v, 8); }
void putDouble(QByteArray &b, int at, double v) { std::memcpy(b.data() + at, &v, 8); }

// A small LAS writer: points (X, Y, Z raw, one colour for all three channels),
// scale 0.01 and offset (1000, 2000, 0).
struct LasFile
{
    // Minor version, written with major 1; 2 or less gives a 227-byte header, 3 gives 235 bytes
    // and 4 gives 375.
    int minor = 2;
    // Point record format; formats 0 to 10 take their record length from standard, and any other
    // takes 20.
    int format = 3;
    // Bytes added to each record beyond the length its format gives.
    int extraBytes = 0;
    // Payload size of one variable record; -1 writes none.
    int variableRecordPayload = -1;
    // -1 declares as many records as there are; any other value is written as it is, so the header
    // can claim more or fewer records than it holds.
    qint64 declaredCount = -1;
    QVector<QVector<int>> records; // X, Y, Z, red, green, blue

    QByteArray bytes() const
    {
        // Record length for formats 0 to 10.
        static const int standard[11] = {20, 28, 26, 34, 57, 63, 30, 36, 38, 59, 67};
        // Offset of red within the record for each format, or -1 where the format has no colour;
        // green and blue follow 2 and 4 bytes later.
        static const int colourAt[11] = {-1, -1, 20, 28, -1, 28, -1, 30, 30, -1, 30};
        const int headerSize = minor <= 2 ? 227 : minor == 3 ? 235 : 375;
        QByteArray header(headerSize, '\0');
        std::memcpy(header.data(), "LASF", 4);
        // Byte 24 holds the major version and byte 25 the minor.
        header[24] = 1;
        header[25] = char(minor);
        // Header size, then the start of point data after the header and any variable record, then
        // the number of variable records.
        put16(header, 94, quint16(headerSize));
        const int vlrBytes = variableRecordPayload >= 0 ? 54 + variableRecordPayload : 0;
        // With minor 3 and a 100-byte payload, point data starts at 235 + 154 = 389.
        put32(header, 96, quint32(headerSize + vlrBytes));
        put32(header, 100, variableRecordPayload >= 0 ? 1 : 0);
        header[104] = char(format);
        // Format 3 with no extra bytes gives 34 bytes; format 0 with 65515 extra bytes gives
        // 65535.
        const int length = (format <= 10 ? standard[format] : 20) + extraBytes;
        put16(header, 105, quint16(length));
        const quint64 count = declaredCount >= 0 ? quint64(declaredCount) : quint64(records.size());
        // Version 1.4 writes 0 here and puts the count in the 64-bit field at 247 instead.
        put32(header, 107, minor == 4 ? 0 : quint32(count));
        // Scale 0.01 and offsets 1000, 2000, 0 for X, Y, Z: raw X 100 becomes 1000 + 100 * 0.01 =
        // 1001.
        for (int k = 0; k < 3; ++k) {
            putDouble(header, 131 + 8 * k, 0.01);
            putDouble(header, 155 + 8 * k, k == 0 ? 1000.0 : k == 1 ? 2000.0 : 0.0);
        }
        if (minor == 4)
            put64(header, 247, count);
        QByteArray vlr;
        if (variableRecordPayload >= 0) {
            // 54 bytes of record header filled with 'v', then the payload, with the payload length
            // written at byte 20.
            vlr = QByteArray(54 + variableRecordPayload, 'v');
            put16(vlr, 20, quint16(variableRecordPayload));
        }
        QByteArray data;
        for (const QVector<int> &r : records) {
            // Bytes the writer leaves unset stay 0x7f, so records without colour still carry
            // nonzero bytes after X, Y and Z.
            QByteArray record(length, '\x7f');
            for (int k = 0; k < 3; ++k)
                put32(record, 4 * k, quint32(r[k]));
            if (format <= 10 && colourAt[format] >= 0) {
                for (int c = 0; c < 3; ++c)
                    put16(record, colourAt[format] + 2 * c, quint16(r[3 + c]));
            }
            data += record;
        }
        // Format 3, minor 2 and three records give 227 + 3 * 34 = 329 bytes.
        return header + vlr + data;
    }
};

LasFile threePoints(int format = 3)
{
    LasFile las;
    las.format = format;
    // After scale and offset these read as (1001, 2002, 3) red, (999, 2000, 0.5) half green and
    // (1000, 2000, 0) blue.
    las.records = {{100, 200, 300, 255, 0, 0}, {-100, 0, 50, 0, 128, 0}, {0, 0, 0, 0, 0, 255}};
    return las;
}

} // namespace

class TestPointCloudInterface : public QObject
{
    Q_OBJECT

private slots:
    void textLines_data();
    void textLines();
    void manyLinesGrowTheBuffers();
    void longAndGarbageLines();
    void textWithoutPointsIsRefused_data();
    void textWithoutPointsIsRefused();
    void textOptionsAndSettings();
    void needsFormatSelection_data();
    void needsFormatSelection();
    void textFromArchive();
    void exportedCloudReadsBack();
    void lasFormats_data();
    void lasFormats();
    void lasColourRange();
    void lasThinningAndSwitch();
    void lasRefusals_data();
    void lasRefusals();
    void lasShortFiles();
    void lasLongRecordsUnderAMemoryCap();
};

void TestPointCloudInterface::textLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("thinning");
    QTest::addColumn<bool>("switchXY");
    QTest::addColumn<QStringList>("expected");
    // Seven lines whose x is the line number, so the kept lines can be read off their x.
    const QByteArray ag = "1,0,0,0,0,0\n2,0,0,0,0,0\n3,0,0,0,0,0\n4,0,0,0,0,0\n5,0,0,0,0,0\n"
                          "6,0,0,0,0,0\n7,0,0,0,0,0\n";
    QTest::newRow("every line") << ag << 1 << false
                                << QStringList{"1 0 0 0 0 0", "2 0 0 0 0 0", "3 0 0 0 0 0",
                                               "4 0 0 0 0 0", "5 0 0 0 0 0", "6 0 0 0 0 0",
                                               "7 0 0 0 0 0"};
    // Thinning 3 keeps the first line of each three: 1, 4 and 7.
    QTest::newRow("every third") << ag << 3 << false
                                 << QStringList{"1 0 0 0 0 0", "4 0 0 0 0 0", "7 0 0 0 0 0"};
    QTest::newRow("a short kept line gives its place to the next")
        << QByteArray("1,0,0,0,0\n2,0,0,0,0,0\n3,0,0,0,0,0\n4,0,0,0,0,0\n5,0,0,0,0,0\n") << 3
        << false << QStringList{"2 0 0 0 0 0", "5 0 0 0 0 0"};
    QTest::newRow("empty lines never count")
        << QByteArray("1,0,0,0,0,0\n\n\r\n2,0,0,0,0,0\n\n3,0,0,0,0,0\n") << 2 << false
        << QStringList{"1 0 0 0 0 0", "3 0 0 0 0 0"};
    // With switchXY the fields 10 and 20 come out as x 20 and y 10.
    QTest::newRow("survey coordinates") << QByteArray("10,20,5,255,0,0") << 1 << true
                                        << QStringList{"20 10 5 255 0 0"};
    // Blanks and tabs around fields are allowed, 3e2 reads as 300, fields after the sixth are
    // ignored and the CR before the LF is dropped.
    QTest::newRow("CR LF, blanks and more fields")
        << QByteArray(" 1.5 ,\t-2,3e2, 10 ,20,30,extra,fields\r\n") << 1 << false
        << QStringList{"1.5 -2 300 10 20 30"};
    // The fields x, empty and red read as 0, and the colour 2.5 also ends as 0; the line still
    // counts as a point.
    QTest::newRow("text that is no number reads as 0")
        << QByteArray("x,1,,red,2.5,7\n") << 1 << false << QStringList{"0 1 0 0 0 7"};
    // Thinning 0 keeps both lines, as thinning 1 would.
    QTest::newRow("thinning below 1 counts as 1") << QByteArray("1,0,0,0,0,0\n2,0,0,0,0,0\n") << 0
                                                  << false
                                                  << QStringList{"1 0 0 0 0 0", "2 0 0 0 0 0"};
}

void TestPointCloudInterface::textLines()
{
    QFETCH(QByteArray, text);
    QFETCH(int, thinning);
    QFETCH(bool, switchXY);
    QFETCH(QStringList, expected);
    PointCloudInterface importer(nullptr, false);
    importer.setThinning(thinning);
    importer.setSwitchXY(switchXY);
    QString failure;
    const auto model = readCloud(importer, text, &failure);
    QVERIFY2(model, qPrintable(failure));
    QCOMPARE(points(*model), expected);
    QCOMPARE(model->modelType(), 1);
    const ElementLayer *layer = model->elementLayer(1);
    QCOMPARE(layer->name(), QStringLiteral("PointCloud"));
    // A layer without a point group counts as zero points.
    QCOMPARE(layer->group(ElementLayer::PointSlot) ? layer->group(ElementLayer::PointSlot)->elementCount()
                                                   : 0u,
             unsigned(expected.size()));
}

void TestPointCloudInterface::manyLinesGrowTheBuffers()
{
    QByteArray text;
    // About 16 bytes per line are reserved; the lines run from 14 to 19 bytes.
    text.reserve(500001 * 16);
    for (int i = 0; i < 500001; ++i)
        text += QByteArray::number(i) + ",1,2,300,0,0\n";
    PointCloudInterface importer(nullptr, false);
    QString failure;
    const auto model = readCloud(importer, text, &failure);
    QVERIFY(model);
    QCOMPARE(model->nodeCount(), 500001u);
    QCOMPARE(pointText(*model, 0), QStringLiteral("0 1 2 300 0 0"));
    QCOMPARE(pointText(*model, 500000), QStringLiteral("500000 1 2 300 0 0"));
    // Colours above 255 are kept above 1.
    QVERIFY(qAbs(model->nodeColors()[3 * 500000] - 300.0f / 255.0f) < 1e-6f);
    // nodeNumbers counts from 1, so index 500000 carries number 500001.
    QCOMPARE(model->nodeNumbers()[500000], 500001);
}

void TestPointCloudInterface::longAndGarbageLines()
{
    QByteArray text = "1,2,3,4,5,6\n";
    // A 9 MiB run of x before five more fields; the expected result shows that this line gives no
    // point even though it has six fields.
    text += QByteArray(9 << 20, 'x') + ",1,2,3,4,5\n";
    // The explicit length keeps the bytes after the leading NUL, which would otherwise end the
    // literal at once.
    text += QByteArray("\x00\xff\x01,,,\n\xfe", 9) + "\n7,8,9,0,0,0";
    PointCloudInterface importer(nullptr, false);
    QString failure;
    const auto model = readCloud(importer, text, &failure);
    QVERIFY(model);
    QCOMPARE(points(*model), (QStringList{"1 2 3 4 5 6", "7 8 9 0 0 0"}));

    // One endless line without a line break gives no point and no crash.
    PointCloudInterface endless(nullptr, false);
    // 20 MiB of digits with no line break.
    QVERIFY(!readCloud(endless, QByteArray(20 << 20, '1'), &failure));
    QVERIFY(failure.startsWith(QStringLiteral("The point cloud file holds no points.")));
}

void TestPointCloudInterface::textWithoutPointsIsRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    // Blank-separated lines and three-field lines both fail the rule of six comma-separated
    // fields.
    QTest::newRow("x y z with blanks") << QByteArray("1 2 3\n4 5 6\n");
    QTest::newRow("x,y,z without colours") << QByteArray("1,2,3\n4,5,6\n");
    // The length 14 keeps the leading NUL and everything after it.
    QTest::newRow("garbage") << QByteArray("\x00\xff\x01 binary\n\xfe,\n", 14);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("empty lines") << QByteArray("\n\r\n\n");
}

// A text that gives no point is refused with what a line must hold; in a project such
// an entry (a note beside the data) is passed over.
void TestPointCloudInterface::textWithoutPointsIsRefused()
{
    QFETCH(QByteArray, text);
    PointCloudInterface importer(nullptr, false);
    // The refusal must emit commandAborted exactly once.
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    QString failure;
    QVERIFY(!readCloud(importer, text, &failure));
    const QString message = QStringLiteral(
        "The point cloud file holds no points. Each line must hold x, y, z, red, green and blue, "
        "separated by commas.");
    QCOMPARE(failure, message);
    QCOMPARE(aborted.size(), 1);

    // The same text stored as an archive entry must come back with neither a failure nor a model.
    QTemporaryDir folder;
    const QString path = folder.filePath("project.kelv");
    QVERIFY(writeZip(path, {{"readme.txt", text}}));
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(zip.setCurrentFile("readme.txt"));
    const QuietLog quiet;
    PointCloudInterface entry(nullptr, false);
    QCOMPARE(::failure([&] { entry.readFromArchive(&zip, "readme.txt", path, nullptr, false); }),
             QString());
    QVERIFY(!entry.model());
}

void TestPointCloudInterface::textOptionsAndSettings()
{
    // Six lines whose x is the line number 1 to 6.
    const QByteArray text = "1,0,0,0,0,0\n2,0,0,0,0,0\n3,0,0,0,0,0\n4,0,0,0,0,0\n5,0,0,0,0,0\n"
                            "6,0,0,0,0,0\n";
    QString failure;
    {
        // The settings beside the data win over the options given.
        PointCloudInterface importer(nullptr, false);
        importer.setThinning(2);
        const auto model = readCloud(importer, text, &failure, "cloud.txt",
                                     {{"cloud.ini", "8,PointCloudThinning,5\n8,SwitchXY,1\n"}});
        QVERIFY(model);
        QCOMPARE(points(*model), (QStringList{"0 1 0 0 0 0", "0 6 0 0 0 0"}));
    }
    {
        // Without settings, the options travel with the model.
        PointCloudInterface importer(nullptr, false);
        importer.setThinning(3);
        importer.setSwitchXY(true);
        const auto model = readCloud(importer, text, &failure);
        QVERIFY(model);
        ModelInfoFile *settings = model->modelInfoFile();
        QVERIFY(settings);
        // The options are stored in the model's ModelInfoFile under the same keys the ini uses.
        QCOMPARE(settings->pointCloudValue("PointCloudThinning", 0).toInt(), 3);
        QCOMPARE(settings->pointCloudValue("SwitchXY", 0).toInt(), 1);
    }
    {
        // An edited settings file with thinning 0 keeps every point.
        PointCloudInterface importer(nullptr, false);
        // The settings name drops only the last suffix of a.b.txt.
        const auto model = readCloud(importer, text, &failure, "a.b.txt",
                                     {{"a.b.ini", "8,PointCloudThinning,0\n"}});
        QVERIFY(model);
        QCOMPARE(model->nodeCount(), 6u);
    }
    PointCloudInterface importer(nullptr, false);
    // A missing file fails with this text and leaves no model.
    QCOMPARE(::failure([&] { importer.readFile("/nowhere/cloud.txt"); }),
             QStringLiteral("Cannot open the pointcloud data."));
    QVERIFY(!importer.model());
}

void TestPointCloudInterface::needsFormatSelection_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("beside");
    QTest::addColumn<bool>("asks");
    // Each row writes one .ini beside the data; the dialog is skipped only when an ini named like
    // the data, minus its last suffix and in any letter case, is present.
    QTest::newRow("no settings") << "cloud.txt" << "other.ini" << true;
    QTest::newRow("settings") << "cloud.txt" << "cloud.ini" << false;
    QTest::newRow("settings in capitals") << "cloud.txt" << "CLOUD.INI" << false;
    QTest::newRow("only the last suffix goes") << "a.b.txt" << "a.b.ini" << false;
    QTest::newRow("not the first one") << "a.b.txt" << "a.ini" << true;
    QTest::newRow("LAS") << "scan.las" << "scan.ini" << false;
}

void TestPointCloudInterface::needsFormatSelection()
{
    QFETCH(QString, data);
    QFETCH(QString, beside);
    QFETCH(bool, asks);
    QTemporaryDir folder;
    QVERIFY(writeFileBytes(folder.filePath(beside), "8,SwitchXY,0\n"));
    // The check is made on a LasInterface even for .txt paths.
    LasInterface importer(nullptr);
    QCOMPARE(importer.needsFormatSelection(folder.filePath(data)), asks);
}

void TestPointCloudInterface::textFromArchive()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("project.kelv");
    // A password-protected archive holding a text cloud, its settings in the same folder, and a
    // LAS file.
    QVERIFY(writeZip(path, {{"clouds/scan.txt", "1,2,3,255,0,0\n4,5,6,0,255,0\n7,8,9,0,0,255\n"},
                            {"clouds/scan.ini", "8,PointCloudThinning,2\n"},
                            {"scan.las", threePoints().bytes()}},
                     "secret"));
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    const QuietLog quiet;

    QVERIFY(zip.setCurrentFile("clouds/scan.txt"));
    PointCloudInterface text(nullptr, false);
    text.readFromArchive(&zip, "clouds/scan.txt", path, "secret", true);
    QVERIFY(text.model());
    QCOMPARE(points(*text.model()), (QStringList{"1 2 3 255 0 0", "7 8 9 0 0 255"}));
    // The model keeps the archive's path as its project path and is marked as coming from an
    // embedded project.
    QCOMPARE(text.model()->projectPath(), path);
    QVERIFY(text.model()->isFromEmbeddedProject());

    QVERIFY(zip.setCurrentFile("scan.las"));
    LasInterface las(nullptr, false);
    las.readFromArchive(&zip, "scan.las", path, "secret", false);
    QVERIFY(las.model());
    QCOMPARE(las.model()->nodeCount(), 3u);

    QVERIFY(zip.setCurrentFile("scan.las"));
    LasInterface wrong(nullptr, false);
    // The same entry read with a wrong password gives this text and no model.
    QCOMPARE(::failure([&] { wrong.readFromArchive(&zip, "scan.las", path, "wrong", false); }),
             QStringLiteral("Cannot open the LAS data."));
    QVERIFY(!wrong.model());
}

// What the export writes, this reader reads: points to 3 decimals, colours to 1/255.
void TestPointCloudInterface::exportedCloudReadsBack()
{
    QString failure;
    PointCloudInterface first(nullptr, false);
    // 500000.125 checks that a large coordinate keeps its three decimals through the export.
    const auto model = readCloud(first, "500000.125,4000000.5,12.25,255,128,0\n"
                                        "-1.5,2,3,0,0,7\n", &failure);
    QVERIFY(model);
    QTemporaryDir folder;
    const QString exported = folder.filePath("exported.txt");
    {
        const QuietLog quiet;
        model->exportLayerData(exported);
    }
    PointCloudInterface second(nullptr, false);
    const auto again = readCloud(second, readFileBytes(exported), &failure);
    QVERIFY(again);
    QCOMPARE(again->nodeCount(), model->nodeCount());
    for (unsigned int i = 0; i < 3 * model->nodeCount(); ++i) {
        // 0.0005 is half of the third decimal place, and colours may differ by less than one 1/255
        // step.
        QVERIFY(qAbs(again->nodeCoordinates()[i] - model->nodeCoordinates()[i]) < 0.0005);
        QVERIFY(qAbs(again->nodeColors()[i] - model->nodeColors()[i]) < 1.0f / 255.0f);
    }
}

void TestPointCloudInterface::lasFormats_data()
{
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("extraBytes");
    QTest::addColumn<int>("variableRecord");
    QTest::addColumn<bool>("coloured");
    // Formats 0 to 3 under version 1.2; only 2 and 3 carry colour.
    for (int format = 0; format <= 3; ++format)
        QTest::newRow(qPrintable(QStringLiteral("1.2 format %1").arg(format)))
            << 2 << format << 0 << -1 << (format >= 2);
    QTest::newRow("1.1 format 1") << 1 << 1 << 0 << -1 << false;
    // A 100-byte variable record moves the point data to 235 + 154 = 389.
    QTest::newRow("1.3 format 3 with a variable record") << 3 << 3 << 0 << 100 << true;
    // Format 7 under 1.4 with 4 extra bytes gives 38 + 4 = 42 bytes per record, behind a 10-byte
    // variable record.
    QTest::newRow("1.4 format 7, a record and 4 extra bytes") << 4 << 7 << 4 << 10 << true;
    QTest::newRow("1.4 format 10") << 4 << 10 << 0 << -1 << true;
    // colourAt has no colour for format 9, so its points read as black.
    QTest::newRow("1.4 format 9") << 4 << 9 << 0 << -1 << false;
}

void TestPointCloudInterface::lasFormats()
{
    QFETCH(int, minor);
    QFETCH(int, format);
    QFETCH(int, extraBytes);
    QFETCH(int, variableRecord);
    QFETCH(bool, coloured);
    LasFile las = threePoints(format);
    las.minor = minor;
    las.extraBytes = extraBytes;
    las.variableRecordPayload = variableRecord;
    LasInterface importer(nullptr, false);
    QString failure;
    const auto model = readCloud(importer, las.bytes(), &failure, "scan.las");
    QVERIFY2(model, qPrintable(failure));
    const QStringList expected = coloured
        ? QStringList{"1001 2002 3 255 0 0", "999 2000 0.5 0 128 0", "1000 2000 0 0 0 255"}
        : QStringList{"1001 2002 3 0 0 0", "999 2000 0.5 0 0 0", "1000 2000 0 0 0 0"};
    QCOMPARE(points(*model), expected);
    QCOMPARE(model->elementLayer(1)->name(), QStringLiteral("LAS PointCloud"));
    QCOMPARE(importer.sourceType(), 13);
}

void TestPointCloudInterface::lasColourRange()
{
    LasFile las = threePoints(2);
    QString failure;
    LasInterface eightBit(nullptr, false);
    const auto low = readCloud(eightBit, las.bytes(), &failure, "scan.las");
    QVERIFY(low);
    // While every colour is at most 255 the values are taken as 8-bit, so 255 gives 1.0.
    QCOMPARE(low->nodeColors()[0], 1.0f);

    // One value above 255 makes every colour sixteen-bit.
    las.records[2][5] = 256;
    LasInterface sixteenBit(nullptr, false);
    const auto high = readCloud(sixteenBit, las.bytes(), &failure, "scan.las");
    QVERIFY(high);
    // Red 255 is now scaled by 65535, and index 8, the third point's blue, becomes 256 / 65535.
    QCOMPARE(high->nodeColors()[0], 255.0f / 65535.0f);
    QCOMPARE(high->nodeColors()[8], 256.0f / 65535.0f);
}

void TestPointCloudInterface::lasThinningAndSwitch()
{
    LasFile las;
    // Record i has raw X i and raw Y 2i, so X = 1000 + 0.01 i and Y = 2000 + 0.02 i.
    for (int i = 0; i < 1000; ++i)
        las.records.append({i, 2 * i, 0, 0, 0, 0});
    LasInterface importer(nullptr, false);
    importer.setThinning(3);
    importer.setSwitchXY(true);
    QString failure;
    const auto model = readCloud(importer, las.bytes(), &failure, "scan.las");
    QVERIFY(model);
    // Thinning 3 keeps records 0, 3, ..., 999, which is 999 / 3 + 1 = 334 points.
    QCOMPARE(model->nodeCount(), 334u);
    // Scaled X becomes y, scaled Y becomes x; records 0, 3, ... 999.
    QCOMPARE(pointText(*model, 0), QStringLiteral("2000 1000 0 0 0 0"));
    // Record 3 has X 1000.03 and Y 2000.06, shown swapped.
    QCOMPARE(pointText(*model, 1), QStringLiteral("2000.06 1000.03 0 0 0 0"));
    // Record 999 has X 1009.99 and Y 2019.98.
    QCOMPARE(pointText(*model, 333), QStringLiteral("2019.98 1009.99 0 0 0 0"));
}

void TestPointCloudInterface::lasRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");
    const QString illegal = QStringLiteral("Illegal Las data format.");
    const QString version = QStringLiteral("The version of this LAS file is not supported.");
    const QString format = QStringLiteral("The version of this LAS record format is not supported.");
    const QByteArray good = threePoints().bytes();

    QByteArray signature = good;
    // Byte 3 is the last character of the LASF signature.
    signature[3] = 'X';
    QTest::newRow("LASX") << signature << illegal;
    QByteArray v10 = good;
    // Minor 0 with major 1 is refused as a version, not as illegal data.
    v10[25] = 0;
    QTest::newRow("1.0") << v10 << version;
    QByteArray v20 = good;
    v20[24] = 2;
    v20[25] = 0;
    QTest::newRow("2.0") << v20 << version;
    // bytes() gives format 11 a 20-byte record, so only the format number can cause the refusal.
    QTest::newRow("format 11") << threePoints(11).bytes() << format;
    QByteArray compressed = good;
    compressed[104] = char(0x83);
    QTest::newRow("compressed") << compressed << format;
    QByteArray beyond = good;
    // The good file is 329 bytes, so a data start of 100000 lies past its end.
    put32(beyond, 96, 100000);
    QTest::newRow("offset beyond the file") << beyond << illegal;
    QByteArray inside = good;
    // 100 points inside the 227-byte header.
    put32(inside, 96, 100);
    QTest::newRow("offset inside the header") << inside << illegal;
    QByteArray shortRecord = good;
    // 20 bytes is less than format 3's 34.
    put16(shortRecord, 105, 20);
    QTest::newRow("record shorter than its format") << shortRecord << illegal;
    // 150 bytes end before the 227-byte header does.
    QTest::newRow("header cut short") << good.left(150) << illegal;
    QTest::newRow("empty file") << QByteArray() << illegal;
}

void TestPointCloudInterface::lasRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    LasInterface importer(nullptr, false);
    QString message;
    const auto model = readCloud(importer, bytes, &message, "scan.las");
    QCOMPARE(message, failure);
    // Every refusal also leaves no model.
    QVERIFY(!model);
}

void TestPointCloudInterface::lasShortFiles()
{
    QString failure;
    QTemporaryDir folder;
    // More points declared than present: the points present.
    LasFile more = threePoints();
    more.declaredCount = 1000;
    LasInterface first(nullptr, false);
    const auto fewer = readCloud(first, more.bytes(), &failure, "scan.las");
    QVERIFY(fewer);
    QCOMPARE(fewer->nodeCount(), 3u);

    // A cut last record is dropped.
    LasInterface second(nullptr, false);
    // Dropping the last 5 bytes leaves 29 of the third record's 34 bytes, so two points remain.
    const auto cut = readCloud(second, threePoints().bytes().chopped(5), &failure, "scan.las");
    QVERIFY(cut);
    QCOMPARE(cut->nodeCount(), 2u);

    // The points present are said with what the header declares.
    {
        const MessageLog log;
        // Built with true as its second argument and read with readFile directly, outside
        // readCloud, while MessageLog records what is logged.
        LasInterface said(nullptr, true);
        QVERIFY(writeFileBytes(folder.filePath("short.las"), more.bytes()));
        said.readFile(folder.filePath("short.las"));
        QCOMPARE(log.matching(QStringLiteral("The LAS file ends early")),
                 QStringList{"The LAS file ends early: it declares 1000 point records and holds 3."});
    }

    // A header without points is refused.
    LasFile none;
    LasInterface empty(nullptr, false);
    // No records and a declared count of 0.
    QVERIFY(!readCloud(empty, none.bytes(), &failure, "scan.las"));
    QCOMPARE(failure, QStringLiteral("The LAS file holds no points."));
    // Declaring 10 records without holding any gives the same refusal.
    none.declaredCount = 10;
    LasInterface declaredOnly(nullptr, false);
    QVERIFY(!readCloud(declaredOnly, none.bytes(), &failure, "scan.las"));
    QCOMPARE(failure, QStringLiteral("The LAS file holds no points."));

    // A 1.4 count of 2^40 allocates only for the records present.
    LasFile huge = threePoints(7);
    huge.minor = 4;
    // 2^40 goes in the 64-bit count field, while the 32-bit one holds 0 for version 1.4.
    huge.declaredCount = qint64(1) << 40;
    LasInterface third(nullptr, false);
    const auto bounded = readCloud(third, huge.bytes(), &failure, "scan.las");
    QVERIFY2(bounded, qPrintable(failure));
    QCOMPARE(bounded->nodeCount(), 3u);
}

// Records of the largest length a header can give are read a few at a time: the file
// opens with its points in a child that may not take more than a small amount of memory.
void TestPointCloudInterface::lasLongRecordsUnderAMemoryCap()
{
    LasFile las = threePoints(0);
    // Format 0 records are 20 bytes, so 65515 extra bytes make 65535, the largest value the 16-bit
    // length field holds.
    las.extraBytes = 65535 - 20;
    const QByteArray longRecords = las.bytes();
    // 227 + 3 * 65535 = 196832 bytes.
    QCOMPARE(longRecords.size(), 227 + 3 * 65535);
    LasFile header = las;
    header.records.clear();
    // A header that claims 1000 such records, about 65.5 MB, while holding none.
    header.declaredCount = 1000;
    const QByteArray headerOnly = header.bytes();

    ChildRestrictions restrictions;
    // 256 << 20 bytes is 256 MiB.
    restrictions.memoryLimit = qint64(256) << 20;
    // Both reads run in the restricted child, and the lambda's bool comes back as an optional.
    const auto read = runRestricted(restrictions, [&] {
        const QuietLog quiet;
        LasInterface importer(nullptr, false);
        QString failure;
        const auto model = readCloud(importer, longRecords, &failure, "long.las");
        LasInterface second(nullptr, false);
        const bool refused = !readCloud(second, headerOnly, &failure, "header.las")
            && failure == QStringLiteral("The LAS file holds no points.");
        return model && points(*model) == QStringList{"1001 2002 3 0 0 0", "999 2000 0.5 0 0 0",
                                                      "1000 2000 0 0 0 0"}
            && refused;
    });
    // Only an optional holding true passes; an empty one fails as well.
    QCOMPARE(read, std::optional<bool>(true));

    // The cap holds: 4 GiB cannot be mapped under it.
    const auto capped = runRestricted(restrictions, [] {
        const size_t size = size_t(4) << 30;
        // If 4 GiB can be mapped the cap is not in force, and the reads above would show nothing
        // about it.
        void *block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            return true;
        munmap(block, size);
        return false;
    });
    QCOMPARE(capped, std::optional<bool>(true));
}

// Including the generated .moc is needed because the Q_OBJECT class is declared in this .cpp.
KELVA_TEST(TestPointCloudInterface)
#include "tst_pointcloudinterface.moc"
