/*
 * Checks TempFolder. path() names a folder per user under the system temp folder. ensure() creates
 * or repairs a folder with mode 0700 and refuses a symlink or a plain file. clearSubfolders()
 * removes every subfolder tree but keeps top-level files and links. Whatever the links point to
 * must stay as it was. mode() uses lstat, so it reads a link's own mode, not its target's.
 */
#include "tempfolder.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, QFile::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    // Permissions are set after writing, so read-only files can still be given content.
    QVERIFY(file.setPermissions(permissions));
}

int mode(const QString &path)
{
    struct stat info;
    // Only the permission bits are kept, e.g. 0700 for a private folder, and -1 means nothing
    // exists at the path.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

class TestTempFolder : public QObject
{
    Q_OBJECT

private slots:
    void pathIsPerUser();
    void ensureCreatesPrivateFolder();
    void ensureRefusesLinksAndFiles();
    void clearingKeepsFilesAndLinkTargets();
};

void TestTempFolder::pathIsPerUser()
{
    // The effective user id in the name keeps users who share one temp folder apart.
    QCOMPARE(TempFolder::path(), QDir::tempPath() + "/KELVA-" + QString::number(::geteuid()));
}

void TestTempFolder::ensureCreatesPrivateFolder()
{
    QTemporaryDir base;
    const QString folder = base.filePath("KELVA-test");
    QCOMPARE(TempFolder::ensure(folder), folder);
    QCOMPARE(mode(folder), 0700);

    // Loosening the mode and calling ensure again must bring it back to 0700 under the same path.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              | QFile::ReadOther | QFile::ExeOther));
    QCOMPARE(TempFolder::ensure(folder), folder);
    QCOMPARE(mode(folder), 0700);
}

void TestTempFolder::ensureRefusesLinksAndFiles()
{
    QTemporaryDir base;
    QVERIFY(QDir(base.path()).mkdir("elsewhere"));
    const int targetMode = mode(base.filePath("elsewhere"));
    // The target must not already be 0700, or the check below could not tell whether ensure
    // changed it through the link.
    QVERIFY(targetMode != 0700);
    QVERIFY(QFile::link(base.filePath("elsewhere"), base.filePath("linked")));
    QVERIFY(TempFolder::ensure(base.filePath("linked")).isEmpty());
    // The link is refused and its target keeps its mode, so ensure did not act through it.
    QCOMPARE(mode(base.filePath("elsewhere")), targetMode);

    writeFile(base.filePath("plain"), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(TempFolder::ensure(base.filePath("plain")).isEmpty());
}

void TestTempFolder::clearingKeepsFilesAndLinkTargets()
{
    QTemporaryDir base;
    const QString outside = base.filePath("outside");
    QVERIFY(QDir().mkpath(outside + "/inner"));
    writeFile(outside + "/precious.txt", QFile::ReadOwner | QFile::WriteOwner);
    writeFile(outside + "/inner/keep.txt", QFile::ReadOwner);

    const QString folder = TempFolder::ensure(base.filePath("KELVA-test"));
    QVERIFY(!folder.isEmpty());
    QVERIFY(QDir().mkpath(folder + "/projectA/images/deep"));
    QVERIFY(QDir().mkpath(folder + "/projectB"));
    writeFile(folder + "/projectA/images/deep/a.png", QFile::ReadOwner);
    writeFile(folder + "/projectA/.hidden", QFile::ReadOwner);
    writeFile(folder + "/projectB/b.txt", QFile::ReadOwner);
    // This folder has no write permission and its file is read-only, yet clearing must still
    // remove them.
    QVERIFY(QFile::setPermissions(folder + "/projectA/images/deep", QFile::ReadOwner | QFile::ExeOwner));
    writeFile(folder + "/loose.txt", QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(QFile::link(outside, folder + "/linkedFolder"));
    QVERIFY(QFile::link(outside, folder + "/projectB/linkInside"));
    QVERIFY(QFile::link(outside + "/precious.txt", folder + "/linkedFile"));

    TempFolder::clearSubfolders(folder);

    QVERIFY(QFileInfo::exists(folder));
    // Only the top-level file and the file link remain; both projects, the hidden file and the
    // folder link are gone.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{"linkedFile", "loose.txt"}));
    QVERIFY(QFile::exists(outside + "/precious.txt"));
    QVERIFY(QFile::exists(outside + "/inner/keep.txt"));
    // The file behind both folder links still exists and keeps mode 0400, so clearing changed
    // nothing through them.
    QCOMPARE(mode(outside + "/inner/keep.txt"), 0400);
}

KELVA_TEST(TestTempFolder)
#include "tst_tempfolder.moc"
