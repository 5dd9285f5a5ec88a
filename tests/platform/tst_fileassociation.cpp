/*
 * Checks FileAssociation: quoting the executable path for the Exec key, writing the .desktop and
 * MIME package files under a given data folder, refusing paths it cannot write as one line,
 * keeping earlier files when a write fails, and spotting a build tree. The file contents are read
 * back as text and searched for whole lines, so the exact keys and line endings matter.
 */
#include "fileassociation.h"
#include "restrictedchild.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, so the content checks fail instead of
    // stopping the test.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestFileAssociation : public QObject
{
    Q_OBJECT

private slots:
    void execQuoting_data();
    void execQuoting();
    void entriesWritten();
    void unwritablePathRefused();
    void failedWriteKeepsOldEntries();
    void noRegistrationUnderTest();
    void buildTreeDetected();
};

void TestFileAssociation::execQuoting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/opt/kelva/kelva" << "\"/opt/kelva/kelva\" %f";
    QTest::newRow("blank") << "/opt/my apps/kelva" << "\"/opt/my apps/kelva\" %f";
    // Two escaping levels stack here: the quoted argument puts a backslash before a double quote,
    // dollar, backtick or backslash, and that backslash is doubled again, so a"b becomes a\\"b and
    // a backslash becomes four.
    QTest::newRow("double quote") << "/opt/a\"b/kelva" << "\"/opt/a\\\\\"b/kelva\" %f";
    QTest::newRow("dollar and backtick") << "/opt/$x`y/kelva" << "\"/opt/\\\\$x\\\\`y/kelva\" %f";
    QTest::newRow("backslash") << "/opt/a\\b/kelva" << "\"/opt/a\\\\\\\\b/kelva\" %f";
    // Percent starts a field code such as %f in Exec, so a literal one is doubled.
    QTest::newRow("percent") << "/opt/100%/kelva" << "\"/opt/100%%/kelva\" %f";
}

void TestFileAssociation::execQuoting()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(FileAssociation::desktopExec(path), exec);
}

void TestFileAssociation::entriesWritten()
{
    QTemporaryDir home;
    QVERIFY(FileAssociation::writeEntries("/opt/my apps/kelva", home.path()));
    const QString desktop = readText(home.filePath("applications/kelva.desktop"));
    QVERIFY(desktop.startsWith("[Desktop Entry]\n"));
    QVERIFY(desktop.contains("\nExec=\"/opt/my apps/kelva\" %f\n"));
    QVERIFY(desktop.contains("\nMimeType=application/x-kelva-document;\n"));
    const QString mime = readText(home.filePath("mime/packages/kelva.xml"));
    QVERIFY(mime.contains("type=\"application/x-kelva-document\""));
    QVERIFY(mime.contains("<glob pattern=\"*.kelv\"/>"));

    // A second write with another path must replace the Exec line in the existing file.
    QVERIFY(FileAssociation::writeEntries("/usr/bin/kelva", home.path()));
    QVERIFY(readText(home.filePath("applications/kelva.desktop")).contains("Exec=\"/usr/bin/kelva\" %f\n"));
}

void TestFileAssociation::unwritablePathRefused()
{
    QTemporaryDir home;
    // The newline would end the Exec line and start a new key, so this path is refused, as is an
    // empty one, and neither attempt may create anything.
    QVERIFY(!FileAssociation::writeEntries("/opt/evil\nExec=rm -rf ~/kelva", home.path()));
    QVERIFY(!FileAssociation::writeEntries(QString(), home.path()));
    QVERIFY(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestFileAssociation::failedWriteKeepsOldEntries()
{
    QTemporaryDir home;
    QVERIFY(FileAssociation::writeEntries("/usr/bin/kelva", home.path()));
    const QString desktopPath = home.filePath("applications/kelva.desktop");
    const QString mimePath = home.filePath("mime/packages/kelva.xml");
    const QString desktop = readText(desktopPath);
    const QString mime = readText(mimePath);
    // An empty optional would also fail the comparison below, so it passes only if the child ran
    // and writeEntries returned false.
    const auto written = runRestricted({16, false}, [&] {
        return FileAssociation::writeEntries("/opt/other/kelva", home.path());
    });
    QCOMPARE(written, std::optional<bool>(false));
    // Both files must still hold their earlier text, so a failed write may not leave either one
    // half-replaced.
    QCOMPARE(readText(desktopPath), desktop);
    QCOMPARE(readText(mimePath), mime);
}

void TestFileAssociation::noRegistrationUnderTest()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Any leftover entry is removed first, so the check below sees only what this call does.
    QFile::remove(dataHome + "/applications/kelva.desktop");
    registerFileAssociation();
    QVERIFY(!QFile::exists(dataHome + "/applications/kelva.desktop"));
}

void TestFileAssociation::buildTreeDetected()
{
    QTemporaryDir tree;
    // The empty CMakeCache.txt created next is the only change, so its presence alone turns the
    // answer to true.
    QVERIFY(!FileAssociation::isInBuildTree(tree.filePath("kelva")));
    QFile cache(tree.filePath("CMakeCache.txt"));
    QVERIFY(cache.open(QIODevice::WriteOnly));
    cache.close();
    QVERIFY(FileAssociation::isInBuildTree(tree.filePath("kelva")));
}

KELVA_TEST(TestFileAssociation)
#include "tst_fileassociation.moc"
