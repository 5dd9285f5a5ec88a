#include "readaheadfile.h"
#include "testregistry.h"

#include <QTemporaryDir>
#include <QTest>

class TestReadAheadFile : public QObject
{
    Q_OBJECT

private slots:
    void readsMatchTheFile_data();
    void readsMatchTheFile();
};

void TestReadAheadFile::readsMatchTheFile_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<int>("length");
    QTest::newRow("start") << qint64(0) << 46;
    QTest::newRow("across the window end") << qint64(65536 - 10) << 100;
    QTest::newRow("back before the window") << qint64(5) << 3;
    QTest::newRow("large read") << qint64(1000) << 100000;
    QTest::newRow("past the end") << qint64(200000 - 20) << 100;
}

// Any seek and read gives the bytes a plain file gives, also across the
// window's edge and at the end of the file.
void TestReadAheadFile::readsMatchTheFile()
{
    QFETCH(qint64, position);
    QFETCH(int, length);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data.bin"));
    QByteArray bytes(200000, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) >> 3);
    QFile plain(path);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write(bytes);
    plain.close();

    ReadAheadFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.size(), qint64(bytes.size()));
    // A first read elsewhere fills the window before the one checked.
    QVERIFY(file.seek(70000));
    QCOMPARE(file.read(16), bytes.mid(70000, 16));
    QVERIFY(file.seek(position));
    QCOMPARE(file.read(length), bytes.mid(int(position), length));
}

KELVA_TEST(TestReadAheadFile)
#include "tst_readaheadfile.moc"
