/*
 * Tests three parts of the importer base: how sourceFiles picks companion files from a folder,
 * what happens to the model when a reader throws, and how CommandInterface scales progress
 * reports. FailingImporter goes through readFileWithModel and records the model and path its
 * readWithModel is handed before throwing. That lets a test check both what the base prepared and
 * what it cleaned up afterwards. The progress tests watch commandStarted and commandProcessed with
 * QSignalSpy to see the range and each reported step.
 */
#include "analysismodel.h"
#include "mainwindow.h"
#include "sourceinterface.h"
#include "swexception.h"
#include "testregistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// An importer on the standard road whose reader fails with the given text.
class FailingImporter : public SourceInterface
{
public:
    FailingImporter(MainWindow *owner, const QString &failure)
        : SourceInterface(owner), m_failure(failure)
    {
    }

    int sourceType() const override { return 99; }
    void readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                         bool) override
    {
    }
    // Type 6 goes to the base's read path, which builds the model and then calls readWithModel
    // with it.
    void readFile(const QString &path) override { readFileWithModel(path, 6); }
    void readWithModel(AnalysisModel *model, const QString &path) override
    {
        seen = model;
        seenType = model->modelType();
        seenSectionExport = model->isSectionExportEnabled();
        seenPath = path;
        throw SwException(m_failure);
    }

    // A QPointer, so the test can see the model was deleted after the throw: it reads null instead
    // of dangling.
    QPointer<AnalysisModel> seen;
    int seenType = -1;
    bool seenSectionExport = false;
    QString seenPath;

private:
    QString m_failure;
};

void createEntries(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        // A trailing slash marks a folder to create; any other name becomes an empty file.
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(folder).mkdir(name));
        } else {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
}

} // namespace

class TestSourceInterface : public QObject
{
    Q_OBJECT

private slots:
    void sourceFiles_data();
    void sourceFiles();
    void failedReadDropsModel();
    void progressOverLargeTotals();
    void progressWithoutTotal();
};

void TestSourceInterface::sourceFiles_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("listed");
    // Names that share or nearly share the a. prefix, plus a folder, a hidden file and suffixes
    // that differ only in case.
    const QStringList example{"a.b.dxf", "a.ini", "a.b.ini", "a.txt", "a.DXF", "b.ini",
                              "ab.ini", ".a.ini", "a.sub/"};
    // Companions start with the chosen name up to its first dot plus that dot: a.b.dxf gives a.,
    // so b.ini, ab.ini and .a.ini are out and the folder a.sub is in; a.b.ini coming before a.DXF
    // shows the order is not a case-sensitive sort.
    QTest::newRow("companions by first dot")
        << example << "a.b.dxf" << QStringList({"a.b.ini", "a.DXF", "a.ini", "a.sub", "a.txt"});
    // a.DXF and a.b.dxf each list the other; only the chosen file itself is left out.
    QTest::newRow("suffix compared with case")
        << example << "a.DXF" << QStringList({"a.b.dxf", "a.b.ini", "a.ini", "a.sub", "a.txt"});
    // A name without a dot gets no companions.
    QTest::newRow("no suffix") << QStringList({"a", "a.ini", "a.txt"}) << "a" << QStringList();
    // Brackets are matched literally: p1.ini would match if [1] were taken as a character class.
    QTest::newRow("brackets are no pattern")
        << QStringList({"p[1].dxf", "p1.ini", "p[1].ini"}) << "p[1].dxf"
        << QStringList({"p[1].ini"});
}

void TestSourceInterface::sourceFiles()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, file);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createEntries(dir.path(), entries);

    const QString path = dir.path() + QLatin1Char('/') + file;
    // The chosen path always leads, followed by companions under the folder's absolute path.
    QStringList expected{path};
    for (const QString &name : listed)
        expected << QDir(dir.path()).absolutePath() + QLatin1Char('/') + name;
    // An empty failure text, since sourceFiles never calls the reader.
    FailingImporter importer(nullptr, QString());
    QCOMPARE(importer.sourceFiles(path), expected);
}

// The failure goes to the caller, which shows every read error the same way.
void TestSourceInterface::failedReadDropsModel()
{
    // A real window, so the test can check that the failed model never reached its model list.
    MainWindow window;
    FailingImporter importer(&window, QStringLiteral("broken line 3"));
    QString failure;
    try {
        importer.readFile(QStringLiteral("/nowhere/s.xml"));
    } catch (const SwException &e) {
        failure = e.message();
    }
    QCOMPARE(failure, QStringLiteral("broken line 3"));
    QVERIFY(window.models().isEmpty());
    // The base deleted the model it built once the reader threw, and kept nothing as model().
    QVERIFY(importer.seen.isNull());
    QVERIFY(!importer.model());
    // Type 6 and section export are what readFileWithModel set on the model before handing it
    // over.
    QCOMPARE(importer.seenType, 6);
    QVERIFY(importer.seenSectionExport);
    QCOMPARE(importer.seenPath, QStringLiteral("/nowhere/s.xml"));
}

void TestSourceInterface::progressOverLargeTotals()
{
    CommandInterface command;
    QSignalSpy started(&command, &CommandInterface::commandStarted);
    QSignalSpy processed(&command, &CommandInterface::commandProcessed);
    // Larger than a 32-bit int, so progress is sent on a 0 to 1000 scale instead of raw counts.
    const qint64 total = Q_INT64_C(5000000000);
    command.startProgress(QStringLiteral("Reading"), total);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(1).toInt(), 1000);

    // Half the total is 500 per mille; total / 2 + 10 still comes to 500 and sends nothing, since
    // an unchanged step is not reported again.
    command.advanceProgress(total / 2);
    command.advanceProgress(total / 2 + 10);
    // A third gives 333, lower than the last report but still sent; twice the total is clamped to
    // 1000, making three reports.
    command.advanceProgress(total / 3);
    command.advanceProgress(2 * total);
    QCOMPARE(processed.count(), 3);
    QCOMPARE(processed.at(0).at(0).toInt(), 500);
    QCOMPARE(processed.at(1).at(0).toInt(), 333);
    QCOMPARE(processed.at(2).at(0).toInt(), 1000);
}

void TestSourceInterface::progressWithoutTotal()
{
    CommandInterface command;
    QSignalSpy started(&command, &CommandInterface::commandStarted);
    QSignalSpy processed(&command, &CommandInterface::commandProcessed);
    // A zero total starts with range 0, and later advances send no step reports.
    command.startProgress(QStringLiteral("Busy"), 0);
    command.advanceProgress(10);
    QCOMPARE(started.at(0).at(1).toInt(), 0);
    QCOMPARE(processed.count(), 0);
}

KELVA_TEST(TestSourceInterface)
#include "tst_sourceinterface.moc"
