/*
 * Checks SaveFile::write, which replaces a file's contents. On success the new bytes are there and
 * no other file is left in the folder. On failure the old bytes survive and an error text is set.
 * The failing writes run through runRestricted, so its limits apply only to a child.
 */
#include "filebytes.h"
#include "restrictedchild.h"
#include "savefile.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheOldFile();
    void fullDiskKeepsTheOldFile();
    void lockedFolderKeepsTheOldFile();
};

void TestSaveFile::replacesTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QVERIFY(writeFileBytes(path, QByteArray(5000, 'o')));
    QString error;
    QVERIFY(SaveFile::write(path, "new", &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(readFileBytes(path), QByteArray("new"));
    // Any temporary file used while writing must be gone afterwards.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

void TestSaveFile::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    const QByteArray old(100, 'o');
    QVERIFY(writeFileBytes(path, old));
    // 3000 bytes wait in the write buffer until the final flush; 100000 fail at once.
    for (int size : {3000, 100000}) {
        const auto saved = runRestricted({1000, false}, [&] {
            QString error;
            // The result is true if the write reported success or failed without an error text, so
            // only a false return with a message passes.
            return SaveFile::write(path, QByteArray(size, 'n'), &error) || error.isEmpty();
        });
        QVERIFY(saved.has_value());
        QVERIFY2(!*saved, qPrintable(QString::number(size)));
        // The old file is checked after each size, so a failure in one size is not hidden by the
        // other.
        QCOMPARE(readFileBytes(path), old);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.txt")});
}

void TestSaveFile::lockedFolderKeepsTheOldFile()
{
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadOther | QFile::ExeOther));
    const QString folder = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/a.txt");
    const QByteArray old("old contents");
    QVERIFY(writeFileBytes(path, old));
    // The file itself stays writable: only the folder refuses a new entry.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                            | QFile::WriteOther));
    // Without write permission the folder refuses new entries, while the file itself can still be
    // opened for writing.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther));
    const auto saved = runRestricted({-1, true}, [&] {
        QString error;
        return SaveFile::write(path, "new", &error) || error.isEmpty();
    });
    // Write permission comes back before any check, so QTemporaryDir can still delete the folder
    // if a check fails.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(saved.has_value());
    QVERIFY(!*saved);
    QCOMPARE(readFileBytes(path), old);
}

KELVA_TEST(TestSaveFile)
#include "tst_savefile.moc"
