/*
 * Tests the text-grid surface importer by feeding it byte texts, mostly built from one 3 by 2 grid
 * fixture, and checking the model it returns. Small helpers load fixtures, run TxtSurfaceInterface
 * through readBytes with or without the comma flag, and print triangles as node index strings for
 * list comparison. Data-driven slots pair accepted texts with node and triangle counts, and
 * refused texts with the exact message. Further slots check progress signals over two reads on one
 * importer, file reads that pick up a settings file, and that every prefix of a fixture reads
 * without crashing.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "importrun.h"
#include "modelinfofile.h"
#include "quietlog.h"
#include "swexception.h"
#include "testregistry.h"
#include "txtsurfaceinterface.h"

#include <QColor>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// These are the importer's messages word for word; refusedTables and progressTexts compare against
// them exactly, so a reworded message must be changed here as well.
const char *invalid = "Invalid TXT Surface data.";
const char *wrongCondition = "This txt surface file is wrong condition.";
const char *stopped = "Reading of the csv surface data has been stopped.";

QString fixturePath(const char *name)
{
    // KELVA_TEST_DATA is a string literal joined to the subfolder at compile time; only the file
    // name is added at run time.
    return QStringLiteral(KELVA_TEST_DATA "/import/txtsurface/") + QLatin1String(name);
}

QByteArray fixture(const char *name)
{
    QFile file(fixturePath(name));
    // A fixture that cannot be opened gives an empty array instead of failing, so a missing file
    // reads as empty text, which the importer refuses as invalid data.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<AnalysisModel> readText(const QByteArray &text, bool comma, QString *failure)
{
    // The second constructor argument carries the comma flag. readBytes reads the bytes under the
    // name "surface.txt", fills failure with any reported message and returns the model;
    // refusedTables shows a model comes back even when the table is refused.
    TxtSurfaceInterface importer(nullptr, comma, false);
    return readBytes(importer, text, QStringLiteral("surface.txt"), failure);
}

// Each triangle as its node indexes "a b c".
QStringList triangles(const AnalysisModel &model)
{
    QStringList list;
    for (unsigned int e = 0; e < model.elementCount(); ++e) {
        // Element node lists sit eight slots apart in elementNodes(), so element e starts at 8 * e
        // and only its first three slots are read; the size_t cast keeps the product out of
        // unsigned int.
        const int *nodes = model.elementNodes() + 8 * size_t(e);
        list << QStringLiteral("%1 %2 %3").arg(nodes[0]).arg(nodes[1]).arg(nodes[2]);
    }
    return list;
}

} // namespace

class TestTxtSurfaceInterface : public QObject
{
    Q_OBJECT

private slots:
    void grids_data();
    void grids();
    void refusedTables_data();
    void refusedTables();
    void progressTexts();
    void fileReadWithSettings();
    void prefixesNeverCrash();
};

void TestTxtSurfaceInterface::grids_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<QStringList>("triangles");

    // The grid's six points give node indexes 0 to 5: the bottom row 0 1 2, the top row 3 4 5.
    const QByteArray grid = fixture("grid.txt");
    // Each cell is split along the diagonal from its lower left to its upper right corner: the
    // cell on nodes 0, 1, 3 and 4 gives "0 1 4" and "0 4 3".
    const QStringList gridTriangles{"0 1 4", "0 4 3", "1 2 5", "1 5 4"};
    QTest::newRow("3 x 2") << grid << false << 6 << gridTriangles;
    QTest::newRow("runs of blanks and tabs")
        << QByteArray(grid).replace(" ", "  \t ").replace("\n", "  \n") << false << 6
        << gridTriangles;
    QTest::newRow("commas with the flag") << QByteArray(grid).replace(' ', ',') << true << 6
                                          << gridTriangles;
    // Each blank becomes ",," and so leaves an empty field between two commas; the same grid is
    // expected, so empty fields are not read as values.
    QTest::newRow("empty comma fields dropped")
        << QByteArray(grid).replace(" ", ",,") << true << 6 << gridTriangles;
    // The trailing line "7 7" has no height; the grid stays at six nodes.
    QTest::newRow("last line of two fields skipped") << grid + "7 7\n" << false << 6
                                                     << gridTriangles;
    QTest::newRow("CR LF and a hole") << fixture("holes.csv") << true << 5 << QStringList();
    // Builds the nine points of a 3 by 3 grid at height 1, except the centre (1, 1) at -9999. The
    // row expects that point left out, eight nodes, and no triangle, since each of the four cells
    // has the centre as a corner.
    QByteArray centre;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            centre += QByteArray::number(x) + " " + QByteArray::number(y) + " "
                + (x == 1 && y == 1 ? "-9999" : "1") + "\n";
    }
    QTest::newRow("3 x 3 without its centre") << centre << false << 8 << QStringList();
    // Each field that is not a number reads as 0: the points become (0, 0, 1), (1, 0, 2), (0, 1,
    // 0) and (1, 1, 4), a 2 by 2 grid whose one cell gives "0 1 3" and "0 3 2".
    QTest::newRow("no number reads as 0")
        << QByteArray("nan 0 1\n1 inf 2\n0 1 x\n1 1 4\n") << false << 4
        << QStringList{"0 1 3", "0 3 2"};
}

void TestTxtSurfaceInterface::grids()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, comma);
    QFETCH(int, nodes);
    QFETCH(QStringList, triangles);
    QString failure;
    const auto model = readText(text, comma, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(int(model->nodeCount()), nodes);
    QCOMPARE(::triangles(*model), triangles);
    // The whole surface must land in property 1 as a single layer "Surface" holding one element
    // per triangle, coloured #ff55ff; the type code is checked only when a triangle exists.
    QCOMPARE(layerSummary(*model), QStringList{QStringLiteral("1 Surface %1").arg(triangles.size())});
    QCOMPARE(model->elementLayer(1)->color(), QColor(QStringLiteral("#ff55ff")));
    if (!triangles.isEmpty())
        QCOMPARE(model->elementTypes()[0], 203);
}

void TestTxtSurfaceInterface::refusedTables_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("message");

    const QByteArray grid = fixture("grid.txt");
    QTest::newRow("a seventh point") << grid + "3 1 7\n" << false << wrongCondition;
    // Cutting at the last line that starts with "2 1" leaves five of the six points; like the
    // seventh point above, a wrong point count gives wrongCondition, while text that cannot be
    // parsed as a grid gives invalid.
    QTest::newRow("no sixth point") << grid.left(grid.lastIndexOf("2 1")) << false
                                    << wrongCondition;
    QTest::newRow("commas without the flag") << QByteArray(grid).replace(' ', ',') << false
                                             << invalid;
    QTest::newRow("empty file") << QByteArray() << false << invalid;
    QTest::newRow("empty first line") << "\n" + grid << false << invalid;
    // A grid needs at least two distinct values on each axis; a single column or row of points is
    // refused.
    QTest::newRow("x never changes") << QByteArray("0 0 1\n0 1 1\n0 2 1\n") << false << invalid;
    QTest::newRow("y never changes") << QByteArray("0 0 1\n1 0 1\n2 0 1\n") << false << invalid;
    // A step of 0.000001 across a range of 1000000 would need 10^12 places along x; the grid is
    // refused rather than built.
    QTest::newRow("a step giving 10^12 places")
        << QByteArray("0 0 1\n0.000001 0 1\n1000000 1 1\n0 1 1\n") << false << wrongCondition;
    // 1e300 over a step of 1e-300 gives 1e600, beyond the double range; it is refused with the
    // same message.
    QTest::newRow("a step beyond every range")
        << QByteArray("0 0 1\n1e-300 0 1\n1e300 1 1\n0 1 1\n") << false << wrongCondition;
}

void TestTxtSurfaceInterface::refusedTables()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, comma);
    QFETCH(QString, message);
    QString failure;
    const auto model = readText(text, comma, &failure);
    QCOMPARE(failure, message);
    // The model is dereferenced here, so readBytes must return one for every refused row, holding
    // no elements.
    QCOMPARE(model->elementCount(), 0u);
}

void TestTxtSurfaceInterface::progressTexts()
{
    const QuietLog quiet;
    TxtSurfaceInterface importer(nullptr, false, false);
    // One importer reads twice, so the spies keep counting across both reads.
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    AnalysisModel model(QStringLiteral("grid.txt"), 6, QString());
    const QByteArray grid = fixture("grid.txt");
    importer.readTable(&model, grid.constData(), grid.size());
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Reading the txt surface data..."));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toString(),
             QStringLiteral("Reading of the csv surface data has been completed."));

    // A seventh point makes readTable throw SwException; the read must add one aborted signal with
    // the stopped message while the finished count stays at 1.
    const QByteArray longer = grid + "3 1 7\n";
    AnalysisModel second(QStringLiteral("grid.txt"), 6, QString());
    QVERIFY_EXCEPTION_THROWN(importer.readTable(&second, longer.constData(), longer.size()),
                             SwException);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(aborted.size(), 1);
    QCOMPARE(aborted.at(0).at(0).toString(), QString(stopped));
}

void TestTxtSurfaceInterface::fileReadWithSettings()
{
    const QuietLog quiet;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ground.txt"));
    // The settings file differs from the surface file in the case of both its base name and its
    // suffix, "Ground.txt" against "ground.INI", yet its DataKind value of 2 must reach the model.
    QVERIFY(QFile::copy(fixturePath("grid.txt"), path));
    {
        QFile settings(dir.filePath(QStringLiteral("ground.INI")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("7,DataKind,2\n");
    }
    TxtSurfaceInterface importer(nullptr, false, false);
    importer.readFile(path);
    // takeModel hands the model over to the unique_ptr.
    std::unique_ptr<AnalysisModel> model(importer.takeModel());
    QVERIFY(model);
    QCOMPARE(model->modelType(), 6);
    QVERIFY(model->isSectionExportEnabled());
    QCOMPARE(model->modelInfoFile()->valueSetting(QStringLiteral("DataKind"), 0).toInt(), 2);

    // A settings file the parser refuses is shown; the surface stays.
    QFile broken(dir.filePath(QStringLiteral("ground.INI")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("1,x\n");
    broken.close();
    // A fresh importer reads the same surface with the refused settings file; all four triangles
    // must still be there.
    TxtSurfaceInterface again(nullptr, false, false);
    again.readFile(path);
    std::unique_ptr<AnalysisModel> kept(again.takeModel());
    QVERIFY(kept);
    QCOMPARE(kept->elementCount(), 4u);

    // A failed read keeps no model.
    TxtSurfaceInterface missing(nullptr, false, false);
    // readFile must not throw for a missing file, and model() must stay null.
    missing.readFile(dir.filePath(QStringLiteral("none.txt")));
    QVERIFY(!missing.model());
}

void TestTxtSurfaceInterface::prefixesNeverCrash()
{
    const QuietLog quiet;
    // Every prefix of each fixture, from empty to whole, is read with the comma flag on; each must
    // give a model and none more than the four triangles of the full grid, while failures are
    // allowed.
    for (const char *name : {"grid.txt", "holes.csv"}) {
        const QByteArray whole = fixture(name);
        for (int size = 0; size <= whole.size(); ++size) {
            QString failure;
            const auto model = readText(whole.left(size), true, &failure);
            QVERIFY(model);
            QVERIFY(model->elementCount() <= 4u);
        }
    }
}

KELVA_TEST(TestTxtSurfaceInterface)
#include "tst_txtsurfaceinterface.moc"
