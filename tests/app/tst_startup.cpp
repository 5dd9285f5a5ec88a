/*
 * Data-driven Qt tests pin down the startup helpers: reading language and input file from the
 * arguments, turning version strings into numbers, stripping quotes, finding a logo-and-project
 * block appended to a program file, migrating settings, the stored-version check and the
 * input-file check. Each *_data slot fills a table, and the matching slot fetches each row with
 * QFETCH and compares it with the function's result. The helpers in the anonymous namespace build
 * the appended block field by field, so a row can truncate or corrupt any one part. Tests that
 * could show a message box create a ModalAnswerer first, then inspect the title, icon, text and
 * buttons of the boxes it recorded.
 */
#include "modalanswerer.h"
#include "startup.h"
#include "testregistry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Serializes with QDataStream's default big-endian byte order, so the result is always exactly 4
// bytes.
QByteArray int32(qint32 value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// Encodes a 4x3 red image as PNG so a row can carry a logo that decodes; the row with four
// arbitrary bytes covers the opposite case.
QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray blockBytes(qint32 logoSize, const QByteArray &logo, qint32 projectSize,
                      const QByteArray &project)
{
    // Lays out the marker, a fixed 4-byte field holding 12345, the logo size, the logo, the
    // project size and the project. Sizes are passed apart from the data so a row can declare more
    // or fewer bytes than actually follow; with an empty logo and project the block is 27 + 12 =
    // 39 bytes.
    return appendedBlockMarker() + int32(12345) + int32(logoSize) + logo + int32(projectSize) + project;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void language_data();
    void language();
    void versionNumber_data();
    void versionNumber();
    void stripQuotes_data();
    void stripQuotes();

    void appendedBlock_data();
    void appendedBlock();
    void programImageHoldsNoMarker();
    void blockReadFromFile();

    void migration_data();
    void migration();
    void versionCheckStoresWithoutAsking_data();
    void versionCheckStoresWithoutAsking();
    void newerVersionAsks_data();
    void newerVersionAsks();
    void settingsWrittenOnlyWithoutBlock();
    void missingInputFileDropped();
};

void TestStartup::language_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("inputFile");

    // lang= counts only directly after the program name. Once a path comes first, lang=ja is
    // ignored and the locale decides, which is why the next two rows differ only in locale and
    // expect different results.
    QTest::newRow("lang=JA x.dxf") << QStringList{"kelva", "lang=JA", "x.dxf"} << "en_US" << true << "x.dxf";
    QTest::newRow("x.dxf lang=ja, English locale")
        << QStringList{"kelva", "x.dxf", "lang=ja"} << "en_US" << false << "x.dxf";
    QTest::newRow("x.dxf lang=ja, Japanese locale")
        << QStringList{"kelva", "x.dxf", "lang=ja"} << "ja_JP" << true << "x.dxf";
    QTest::newRow("lang=en on a Japanese system") << QStringList{"kelva", "lang=en"} << "ja_JP" << false << "";
    // Key and value match without regard to case, and the surrounding quotes are removed from the
    // path.
    QTest::newRow("LANG=Ja, quoted path")
        << QStringList{"kelva", "LANG=Ja", "\"/data/a b.dxf\""} << "C" << true << "/data/a b.dxf";
    QTest::newRow("no arguments, Japanese locale") << QStringList{"kelva"} << "ja_JP" << true << "";
    QTest::newRow("no arguments, other locale") << QStringList{"kelva"} << "de_DE" << false << "";
}

void TestStartup::language()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, locale);
    QFETCH(bool, japanese);
    QFETCH(QString, inputFile);
    const StartupArguments result = parseStartupArguments(arguments, locale);
    QCOMPARE(result.japanese, japanese);
    QCOMPARE(result.inputFile, inputFile);
}

void TestStartup::versionNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // The four parts are weighted 1000000, 10000, 100 and 1, so 1,3,5,0 gives 1000000 + 30000 +
    // 500 + 0 = 1030500. Fewer than four parts give 0, a part that is not a number counts 0, and
    // the sum is clamped to the int maximum.
    QTest::newRow("this build") << "1,3,5,0" << 1030500;
    QTest::newRow("three parts is a first start") << "1,3,5" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("newer") << "1,4,0,0" << 1040000;
    QTest::newRow("not a number counts 0") << "x,3,5,0" << 30500;
    QTest::newRow("extra parts ignored") << "1,3,5,0,7" << 1030500;
    QTest::newRow("empty parts") << ",,," << 0;
    QTest::newRow("huge parts clamp") << "99999,99999,99999,99999" << std::numeric_limits<int>::max();
}

void TestStartup::versionNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(::versionNumber(text), number);
}

void TestStartup::stripQuotes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("quoted") << "\"/a b/c.dxf\"" << "/a b/c.dxf";
    QTest::newRow("leading only") << "\"c.dxf" << "c.dxf";
    QTest::newRow("trailing only") << "c.dxf\"" << "c.dxf";
    QTest::newRow("plain") << "c.dxf" << "c.dxf";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("one quote") << "\"" << "";
    // Only the first leading and the last trailing quote are removed, so inner quotes survive; a
    // lone quote is both and leaves an empty string.
    QTest::newRow("only one pair removed") << "\"\"x\"\"" << "\"x\"";
}

void TestStartup::stripQuotes()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(::stripQuotes(text), stripped);
}

void TestStartup::appendedBlock_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("logoSize");
    QTest::addColumn<bool>("logoDecoded");
    QTest::addColumn<QByteArray>("project");

    // The literal is split so the hex escape stops after \x7f instead of absorbing the E that
    // follows.
    const QByteArray image = "\x7f" "ELF program image";
    const QByteArray png = pngBytes();
    const QByteArray zip = "PK\x03\x04 project";
    // Bytes after the project are ignored, and the image bytes before the marker do not disturb
    // the search.
    QTest::newRow("present") << image + blockBytes(png.size(), png, zip.size(), zip) + "trailer"
                             << true << png.size() << true << zip;
    QTest::newRow("absent") << image << false << 0 << false << QByteArray();
    // Zero sizes still count as present, with a null logo and an empty project.
    QTest::newRow("sizes 0") << image + blockBytes(0, {}, 0, {}) << true << 0 << false << QByteArray();
    QTest::newRow("logo does not decode") << blockBytes(4, "abcd", 0, {}) << true << 4 << false << QByteArray();
    // Only two bytes follow the marker, yet the row expects present with nothing read; in the
    // truncated logo and project rows, a declared size larger than the remaining data makes the
    // whole block absent.
    QTest::newRow("truncated after the marker") << image + appendedBlockMarker() + QByteArray(2, 0)
                                                << true << 0 << false << QByteArray();
    // 27 marker bytes, plus the two 4-byte fields, plus 10 of the 100 logo bytes the size
    // announces.
    QTest::newRow("truncated logo") << blockBytes(100, png.left(10), 0, {}).left(27 + 8 + 10)
                                    << false << 0 << false << QByteArray();
    QTest::newRow("truncated project") << blockBytes(0, {}, zip.size(), zip.left(3))
                                       << false << 0 << false << QByteArray();
    // A size near the int maximum and a negative size are both rejected, giving absent rather than
    // a read.
    QTest::newRow("oversized project") << blockBytes(0, {}, 0x7fffffff, zip)
                                       << false << 0 << false << QByteArray();
    QTest::newRow("negative logo size") << blockBytes(-5, png, 0, {}) << false << 0 << false << QByteArray();
    // When two blocks follow each other, the project of the first one is returned.
    QTest::newRow("first marker wins")
        << blockBytes(0, {}, 3, "abc") + blockBytes(0, {}, 3, "xyz") << true << 0 << false << QByteArray("abc");
    // 26 of the 27 marker bytes must not count as a match.
    QTest::newRow("incomplete marker") << image + appendedBlockMarker().left(26) + int32(0)
                                       << false << 0 << false << QByteArray();
}

void TestStartup::appendedBlock()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, present);
    QFETCH(int, logoSize);
    QFETCH(bool, logoDecoded);
    QFETCH(QByteArray, project);

    const AppendedBlock block = findAppendedBlock(bytes);
    QCOMPARE(block.present, present);
    QCOMPARE(block.logoSize, logoSize);
    // A null QImage means the logo is missing or failed to decode; logoSize still reports the
    // stored size, as the row with four undecodable bytes shows.
    QCOMPARE(!block.logo.isNull(), logoDecoded);
    QCOMPARE(block.project, project);
}

void TestStartup::programImageHoldsNoMarker()
{
    QCOMPARE(appendedBlockMarker().size(), 27);
    QVERIFY(appendedBlockMarker().startsWith("*Z*Y*R*K"));
    // The running test binary must not be mistaken for a program with a block appended.
    QVERIFY(!readAppendedBlock(QCoreApplication::applicationFilePath()).present);
}

void TestStartup::blockReadFromFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kelva-copy");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 100000 filler bytes put the block well past the start of the file.
    file.write(QByteArray(100000, '\x90'));
    file.write(blockBytes(0, {}, 4, "PK12"));
    file.close();

    const AppendedBlock block = readAppendedBlock(path);
    QVERIFY(block.present);
    QCOMPARE(block.project, QByteArray("PK12"));
    // A file that cannot be opened yields a block that is not present.
    QVERIFY(!readAppendedBlock(dir.filePath("missing")).present);
}

void TestStartup::migration_data()
{
    QTest::addColumn<QString>("oldModelDxf");
    QTest::addColumn<QString>("oldModel");
    QTest::addColumn<QString>("oldPointCloud");
    QTest::addColumn<QString>("modelPath");
    QTest::addColumn<QString>("pointCloudPath");

    // OpenModelPath takes OpenModelDxfPath unless the old OpenModelPath is non-empty, in which
    // case that wins; empty old values leave the existing settings untouched.
    QTest::newRow("dxf path only") << "/d/a.dxf" << "" << "" << "/d/a.dxf" << "kept";
    QTest::newRow("model path wins") << "/d/a.dxf" << "/m/b.wrl" << "" << "/m/b.wrl" << "kept";
    QTest::newRow("empty values copy nothing") << "" << "" << "" << "kept" << "kept";
    QTest::newRow("point cloud") << "" << "" << "/p/c.txt" << "kept" << "/p/c.txt";
}

void TestStartup::migration()
{
    QFETCH(QString, oldModelDxf);
    QFETCH(QString, oldModel);
    QFETCH(QString, oldPointCloud);
    QFETCH(QString, modelPath);
    QFETCH(QString, pointCloudPath);

    QTemporaryDir dir;
    QSettings old(dir.filePath("Kalvio.ini"), QSettings::IniFormat);
    old.setValue("OpenModelDxfPath", oldModelDxf);
    old.setValue("OpenModelPath", oldModel);
    old.setValue("OpenPointCloudPath", oldPointCloud);
    old.setValue("OutputCrossSectionDxfPath", "/s/out.dxf");
    old.setValue("Unrelated", "x");
    QSettings settings(dir.filePath("KELVA.conf"), QSettings::IniFormat);
    settings.setValue("OpenModelPath", "kept");
    settings.setValue("OpenPointCloudPath", "kept");

    migrateOldSettings(old, settings);
    QCOMPARE(settings.value("OpenModelPath").toString(), modelPath);
    QCOMPARE(settings.value("OpenPointCloudPath").toString(), pointCloudPath);
    // OutputCrossSectionDxfPath is copied unchanged while unknown keys are not, and the old
    // settings themselves stay as they were.
    QCOMPARE(settings.value("OutputCrossSectionDxfPath").toString(), QString("/s/out.dxf"));
    QVERIFY(!settings.contains("Unrelated"));
    QCOMPARE(old.value("OpenModelDxfPath").toString(), oldModelDxf);
}

void TestStartup::versionCheckStoresWithoutAsking_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("migrated");
    // A missing or three-part stored version counts as 0, like a first start, and triggers
    // migration; an older or equal build stores the current version silently without migrating.
    QTest::newRow("first start") << "" << true;
    QTest::newRow("three parts") << "1,3,5" << true;
    QTest::newRow("older build") << "1,2,9,0" << false;
    QTest::newRow("same build") << "1,3,5,0" << false;
}

void TestStartup::versionCheckStoresWithoutAsking()
{
    QFETCH(QString, stored);
    QFETCH(bool, migrated);

    QTemporaryDir dir;
    QSettings old(dir.filePath("Kalvio.ini"), QSettings::IniFormat);
    old.setValue("OpenModelPath", "/old/a.dxf");
    QSettings settings(dir.filePath("KELVA.conf"), QSettings::IniFormat);
    // Leaving the key absent, rather than storing an empty value, is what exercises the
    // first-start path.
    if (!stored.isEmpty())
        settings.setValue("LastAppVersion", stored);

    ModalAnswerer answerer;
    // The current build is 1,3,5,0, as the value stored after the call shows.
    QVERIFY(checkAppVersion(settings, old, "KELVA", "/opt/kelva/kelva"));
    QVERIFY(answerer.boxes().isEmpty());
    QCOMPARE(settings.value("LastAppVersion").toString(), QString("1,3,5,0"));
    QCOMPARE(settings.value("LastAppPath").toString(), QString("/opt/kelva/kelva"));
    QCOMPARE(settings.value("OpenModelPath").toString(), migrated ? QString("/old/a.dxf") : QString());
}

void TestStartup::newerVersionAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("starts");
    QTest::newRow("no") << "No" << false;
    QTest::newRow("yes") << "Yes" << true;
}

void TestStartup::newerVersionAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, starts);

    QTemporaryDir dir;
    QSettings old(dir.filePath("Kalvio.ini"), QSettings::IniFormat);
    old.setValue("OpenModelPath", "/old/a.dxf");
    QSettings settings(dir.filePath("KELVA.conf"), QSettings::IniFormat);
    // A stored 1,4,0,0, which is 1040000, is above this build's 1030500, and that is what brings
    // up the question.
    settings.setValue("LastAppVersion", "1,4,0,0");
    settings.setValue("LastAppPath", "/newer/kelva");

    ModalAnswerer answerer(answer);
    // The result says whether startup continues: Yes continues and No stops. With either answer
    // the newer version and path stay stored and no migration happens.
    QCOMPARE(checkAppVersion(settings, old, "KELVA", "/opt/kelva/kelva"), starts);
    QCOMPARE(answerer.boxes().size(), 1);
    const ModalAnswerer::Box box = answerer.boxes().first();
    QCOMPARE(box.title, QString("KELVA"));
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.text, QString("Newer KELVA program exists in this computer.\n(/newer/kelva)\n\n"
                               "Do you use this old KELVA Program?"));
    QCOMPARE(box.buttons, (QStringList{"Yes", "No"}));
    QCOMPARE(settings.value("LastAppVersion").toString(), QString("1,4,0,0"));
    QCOMPARE(settings.value("LastAppPath").toString(), QString("/newer/kelva"));
    QVERIFY(!settings.contains("OpenModelPath"));
}

void TestStartup::settingsWrittenOnlyWithoutBlock()
{
    // A default QSettings is located by the organization and application names, so the test sets
    // them to see what checkStartupSettings writes and restores them at the end.
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName("ZYR");
    QCoreApplication::setApplicationName("KELVA");
    QSettings settings;
    // Clearing first keeps the LastAppVersion checks independent of earlier runs.
    settings.clear();

    AppendedBlock block;
    block.present = true;
    // With a block present the call still succeeds but writes no version.
    QVERIFY(checkStartupSettings(block));
    // sync writes pending changes and reloads values stored through other QSettings objects for
    // the same store.
    settings.sync();
    QVERIFY(!settings.contains("LastAppVersion"));

    block.present = false;
    QVERIFY(checkStartupSettings(block));
    settings.sync();
    QCOMPARE(settings.value("LastAppVersion").toString(), QString("1,3,5,0"));
    settings.clear();

    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
}

void TestStartup::missingInputFileDropped()
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("a b.dxf");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    ModalAnswerer answerer;
    // An existing path, even one containing a space, and an empty path both pass through unchanged
    // without a message box.
    QCOMPARE(checkInputFile(existing), existing);
    QCOMPARE(checkInputFile(QString()), QString());
    QVERIFY(answerer.boxes().isEmpty());
    // A missing file returns an empty string and raises exactly one critical box.
    QVERIFY(checkInputFile(dir.filePath("missing.dxf")).isEmpty());
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().text, QString("Cannot find the specified input file."));
    QCOMPARE(answerer.boxes().first().title, QString("KELVA"));
    QCOMPARE(answerer.boxes().first().icon, QMessageBox::Critical);
}

KELVA_TEST(TestStartup)
#include "tst_startup.moc"
