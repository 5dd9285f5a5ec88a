/*
 * Table-driven checks of DataPath's path helpers, plus checks that the CP932 codec is available
 * and that the translation is compiled into the resources. Each _data slot builds a table that its
 * matching slot reads row by row with QFETCH, so the column names and types must agree.
 */
#include "datapath.h"
#include "testregistry.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

class TestDataPath : public QObject
{
    Q_OBJECT

private slots:
    void fileName_data();
    void fileName();
    void safeRelative_data();
    void safeRelative();
    void resolveIgnoresCaseAndStaysInside();
    void codecIsCp932();
    void translationsAreCompiledIn();
};

void TestDataPath::fileName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("unix") << "a/b/c.dxf" << "c.dxf";
    QTest::newRow("windows") << "C:\\data\\c.dxf" << "c.dxf";
    // This path has no slash, so the drive colon alone marks where the file name starts.
    QTest::newRow("drive only") << "D:c.dxf" << "c.dxf";
    QTest::newRow("plain") << "c.dxf" << "c.dxf";
}

void TestDataPath::fileName()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(DataPath::fileName(text), name);
}

void TestDataPath::safeRelative_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("safe");
    QTest::newRow("relative") << "img\\a.png" << true;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:\\a.png" << false;
    // Going up twice from one level deep leaves the base folder, so the path is unsafe even though
    // it is relative.
    QTest::newRow("parent") << "img\\..\\..\\a.png" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDataPath::safeRelative()
{
    QFETCH(QString, text);
    QFETCH(bool, safe);
    QCOMPARE(DataPath::isSafeRelative(text), safe);
}

void TestDataPath::resolveIgnoresCaseAndStaysInside()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Images")));
    QFile file(dir.path() + QStringLiteral("/Images/Photo.PNG"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The request differs from the stored name in case and uses backslashes, and resolve must
    // return the name as it is on disk.
    QCOMPARE(DataPath::resolve(dir.path(), QStringLiteral("images\\photo.png")),
             dir.path() + QStringLiteral("/Images/Photo.PNG"));
    QVERIFY(DataPath::resolve(dir.path(), QStringLiteral("missing.png")).isEmpty());
    // A path that climbs out of the base gives an empty result, the same as a missing file.
    QVERIFY(DataPath::resolve(dir.path(), QStringLiteral("../x")).isEmpty());
}

void TestDataPath::codecIsCp932()
{
    QTextCodec *codec = TextCodec::cp932();
    QVERIFY(codec);
    // U+FF5E (fullwidth tilde) exists in CP932 but not in plain Shift-JIS.
    QCOMPARE(codec->fromUnicode(QString(QChar(0xFF5E))), QByteArray("\x81\x60"));
}

void TestDataPath::translationsAreCompiledIn()
{
    // The ":/" prefix reads Qt resources, so this passes only when the .qm file is built into the
    // binary.
    QVERIFY(QFile::exists(QStringLiteral(":/translations/kelva_jp.qm")));
}

KELVA_TEST(TestDataPath)
#include "tst_datapath.moc"
