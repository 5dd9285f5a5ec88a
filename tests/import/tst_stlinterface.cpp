/*
 * Tests the ASCII STL importer through readBytes, which feeds it bytes under a file name and
 * returns the model together with any failure message. A good file gives three unshared nodes and
 * one triangle element per facet, all in a single layer with one group, and layout variants of the
 * fixture must read the same. Malformed, binary and empty inputs must leave an empty model with a
 * line-numbered message and a closed progress display. An unreadable path must fail before
 * progress starts, and a large file must send bounded, rising progress. Cut files go through
 * checkReadThroughWindow, which checks the facets read and the message shown to the user.
 */
#include "analysismodel.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "importrun.h"
#include "mainwindow.h"
#include "stlinterface.h"
#include "swexception.h"
#include "swfailure.h"
#include "testregistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray twoFacetText()
{
    QFile file(QStringLiteral(KELVA_TEST_DATA "/import/two_facets.stl"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A facet of the given vertex lines.
QByteArray facet(const QByteArray &vertices)
{
    // With three vertex lines a facet is seven lines long, which the line numbers in
    // malformedFiles_data count on.
    return " facet normal 0 0 1\n  outer loop\n" + vertices + "  endloop\n endfacet\n";
}

// Standard binary STL layout: an 80-byte header, a little-endian 32-bit facet count and 50 bytes
// per facet, so binaryStl(2) is 80 + 4 + 100 = 184 bytes.
QByteArray binaryStl(quint32 facets)
{
    // The header starts with solid, as some binary writers do, so detection cannot rest on that
    // word alone.
    QByteArray bytes("solid made by a binary exporter");
    bytes.append(QByteArray(80 - bytes.size(), ' '));
    for (int i = 0; i < 4; ++i)
        bytes.append(char((facets >> (8 * i)) & 0xff));
    // Facet bodies are filler; only their length must agree with the count.
    bytes.append(QByteArray(50 * int(facets), '\x01'));
    return bytes;
}

std::unique_ptr<AnalysisModel> read(const QByteArray &bytes, StlInterface &importer,
                                    QString *failure, const QString &name = "part.stl")
{
    return readBytes(importer, bytes, name, failure);
}

} // namespace

class TestStlInterface : public QObject
{
    Q_OBJECT

private slots:
    void twoFacets();
    void keywordsWhateverTheirLayout_data();
    void keywordsWhateverTheirLayout();
    void malformedFiles_data();
    void malformedFiles();
    void unopenableFile_data();
    void unopenableFile();
    void progressReportsAreBounded();
    void cutFileIsOpenedAndTheUserTold_data();
    void cutFileIsOpenedAndTheUserTold();
};

void TestStlInterface::twoFacets()
{
    StlInterface importer(nullptr);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    QString failure;
    const auto model = read(twoFacetText(), importer, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QCOMPARE(importer.sourceType(), 15);
    QCOMPARE(model->nodeCount(), 6u);
    QCOMPARE(model->elementCount(), 2u);
    // Two facets sharing an edge still bring three nodes each.
    const double expected[18] = {0, 0, 0, 10, 0, 0, 10, 10, 0.5, 0, 0, 0, 10, 10, 0.5, 0, 10, -2.25};
    // Three coordinates per node in file order: node 3 is (0, 0, 0) again, the first corner of the
    // second facet.
    for (int i = 0; i < 18; ++i)
        QCOMPARE(model->nodeCoordinates()[i], expected[i]);
    // Each element has eight node slots and the triangle fills the first three: the second
    // element's corners sit in slots 8 to 10 and hold nodes 3 to 5.
    for (int k = 0; k < 2; ++k) {
        QCOMPARE(model->elementTypes()[k], 203);
        for (int corner = 0; corner < 3; ++corner)
            QCOMPARE(model->elementNodes()[8 * k + corner], 3 * k + corner);
    }

    // All facets go into a single layer numbered 1.
    QCOMPARE(model->elementLayers(), QList<int>{1});
    ElementLayer *layer = model->elementLayer(1);
    QCOMPARE(layer->getName(), QStringLiteral("Iso Surface"));
    QCOMPARE(layer->color(), QColor(QStringLiteral("#ff55ff")));
    // Both elements sit in group 2 of that layer, listed by their zero-based indices.
    ElementGroup *surface = layer->group(2);
    QCOMPARE(surface->elementCount(), 2u);
    QCOMPARE(surface->elementIndices()[0], 0);
    QCOMPARE(surface->elementIndices()[1], 1);

    QCOMPARE(started.count(), 1);
    // One progress display with this title, closed once by commandFinished.
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Reading the stl data..."));
    QCOMPARE(finished.count(), 1);
}

void TestStlInterface::keywordsWhateverTheirLayout_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray original = twoFacetText();
    // Each line with blanks stripped at both ends; when the fixture ends in a line break, the
    // split leaves an empty last piece, so this text ends with one extra blank line.
    QByteArray flush;
    for (const QByteArray &line : original.split('\n'))
        flush += line.trimmed() + '\n';
    QByteArray tabs = original;
    // Tabs in place of the indentation, with an extra blank after vertex.
    tabs.replace("   vertex", "\t\tvertex ").replace(" facet", "\tfacet");
    QByteArray capitals = original;
    capitals.replace("vertex", "VERTEX").replace("facet normal", "FACET NORMAL");
    QByteArray crlf = original;
    crlf.replace("\n", "\r\n");
    QByteArray signs = original;
    // The second node written with signs, a mantissa and exponents; it must still read as 10 0 0.
    signs.replace("vertex 10 0 0", "vertex  +1.0e+01   0.000E0 +0 ");

    QTest::newRow("as written") << original;
    QTest::newRow("no indentation") << flush;
    QTest::newRow("six blanks") << QByteArray(original).replace("   vertex", "      vertex");
    QTest::newRow("tabs") << tabs;
    QTest::newRow("capitals") << capitals;
    QTest::newRow("CR LF") << crlf;
    // Drops the last character, taken to be the final line break.
    QTest::newRow("no final line break") << original.left(original.size() - 1);
    QTest::newRow("signs and exponents") << signs;
}

void TestStlInterface::keywordsWhateverTheirLayout()
{
    QFETCH(QByteArray, text);
    StlInterface importer(nullptr);
    QString failure;
    const auto model = read(text, importer, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(model->nodeCount(), 6u);
    QCOMPARE(model->elementCount(), 2u);
    // Index 3 is the x of the second node, 10 in every variant; index 17 is the z of the last
    // node, -2.25.
    QCOMPARE(model->nodeCoordinates()[3], 10.0);
    QCOMPARE(model->nodeCoordinates()[17], -2.25);
}

void TestStlInterface::malformedFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    const QByteArray good = facet("   vertex 0 0 0\n   vertex 1 0 0\n   vertex 1 1 0\n");
    const QByteArray solid = "solid s\n";

    QTest::newRow("missing vertex")
        << solid + good + facet("   vertex 0 0 0\n   vertex 1 0 0\n") + good
        << "The facet at line 9 of the stl file does not have three vertices.";
    QTest::newRow("missing vertex in the last facet")
        << solid + good + facet("   vertex 0 0 0\n")
        << "The facet at line 9 of the stl file does not have three vertices.";
    // A fourth vertex fails the same check as a missing one.
    QTest::newRow("extra vertex")
        << solid + facet("   vertex 0 0 0\n   vertex 1 0 0\n   vertex 1 1 0\n   vertex 0 1 0\n")
        << "The facet at line 2 of the stl file does not have three vertices.";
    // Without endloop or endfacet the extra vertex is still caught and reported at the facet's
    // first line, 2.
    QTest::newRow("extra vertex in a last facet without its end")
        << solid + " facet normal 0 0 1\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 1 1 0\n"
                   "   vertex 0 1 0\n"
        << "The facet at line 2 of the stl file does not have three vertices.";
    // A vertex before any facet line is reported at its own line.
    QTest::newRow("vertex before any facet")
        << solid + "   vertex 0 0 0\n" + good
        << "The vertex at line 2 of the stl file is not part of a facet.";
    QTest::newRow("two coordinates")
        << solid + good + facet("   vertex 0 0 0\n   vertex 1 0\n   vertex 1 1 0\n")
        << "The vertex at line 12 of the stl file does not have three coordinates.";
    QTest::newRow("word for a coordinate")
        << solid + facet("   vertex 0 0 0\n   vertex 1 zero 0\n   vertex 1 1 0\n")
        << "The vertex at line 5 of the stl file does not have three coordinates.";
    // 0x is rejected, not read as 0 followed by text.
    QTest::newRow("number run into text")
        << solid + facet("   vertex 0 0 0\n   vertex 1 0 0x\n   vertex 1 1 0\n")
        << "The vertex at line 5 of the stl file does not have three coordinates.";
    QTest::newRow("not a finite number")
        << solid + facet("   vertex 0 0 0\n   vertex 1 nan 0\n   vertex 1 inf 0\n")
        << "The vertex at line 5 of the stl file does not have three coordinates.";
    // Binary input gets its own message, even when the count is 0 and no facet bodies follow.
    QTest::newRow("binary") << binaryStl(2)
        << "Binary stl files cannot be read. Please save the data as ASCII stl.";
    QTest::newRow("binary without facets") << binaryStl(0)
        << "Binary stl files cannot be read. Please save the data as ASCII stl.";
    // Empty input, a solid with nothing in it and a stray endfacet all end with no facets.
    QTest::newRow("empty") << QByteArray() << "The stl file has no facets.";
    QTest::newRow("solid without facets") << QByteArray("solid s\nendsolid s\n")
                                          << "The stl file has no facets.";
    QTest::newRow("endfacet only") << QByteArray("solid s\n endfacet\nendsolid s\n")
                                   << "The stl file has no facets.";
}

void TestStlInterface::malformedFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    StlInterface importer(nullptr);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    QString failure;
    const auto model = read(text, importer, &failure);
    QCOMPARE(failure, message);
    // The model is still returned, but empty and without layers.
    QCOMPARE(model->nodeCount(), 0u);
    QCOMPARE(model->elementCount(), 0u);
    QVERIFY(model->elementLayers().isEmpty());
    // A progress display that was opened is always closed.
    QCOMPARE(aborted.count(), started.count());
    // commandFinished is never sent for a failed read.
    QCOMPARE(finished.count(), 0);
}

void TestStlInterface::unopenableFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << QStringLiteral("/nowhere/part.stl");
    // A folder exists but cannot be read as a file, and gets the same message as a missing path.
    QTest::newRow("folder") << QStringLiteral(KELVA_TEST_DATA "/import");
}

void TestStlInterface::unopenableFile()
{
    QFETCH(QString, path);
    StlInterface importer(nullptr);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    // readWithModel is called directly with a model the test owns, so the failure can only come
    // from opening the file.
    AnalysisModel model(path, 6, QString());
    try {
        importer.readWithModel(&model, path);
        QFAIL("no exception");
    } catch (const SwException &e) {
        QCOMPARE(e.message(), QStringLiteral("Cannot open the stl file."));
    }
    // Opening fails before any progress display starts.
    QCOMPARE(started.count(), 0);
}

void TestStlInterface::progressReportsAreBounded()
{
    QByteArray text = "solid many\n";
    // 20000 facets; the third vertex of facet i has x = i, so the last node, 59999, has x 19999 at
    // index 3 * 59999.
    for (int i = 0; i < 20000; ++i)
        text += facet(QByteArray("   vertex 0 0 0\n   vertex 1 0 0\n   vertex ")
                      + QByteArray::number(i) + " 1 0\n");
    StlInterface importer(nullptr);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy processed(&importer, &CommandInterface::commandProcessed);
    QString failure;
    const auto model = read(text, importer, &failure, QStringLiteral("many.stl"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(model->elementCount(), 20000u);
    QCOMPARE(model->nodeCoordinates()[3 * 59999], 19999.0);

    const int total = started.at(0).at(1).toInt();
    QVERIFY(total > 0);
    // Reports are thinned to about a thousand whatever the file size, so 20000 facets do not mean
    // 20000 signals.
    QVERIFY(processed.count() <= 1001);
    QVERIFY(processed.count() >= 900);
    int last = 0;
    for (const QList<QVariant> &report : qAsConst(processed)) {
        QVERIFY(report.at(0).toInt() > last);
        last = report.at(0).toInt();
    }
    // The final report ends at or just below the total, never past it.
    QVERIFY(last <= total);
    QVERIFY(last >= total - 2);
}

void TestStlInterface::cutFileIsOpenedAndTheUserTold_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("facets");
    QTest::addColumn<QString>("message");

    // Facets on lines 2 to 8 and 9 to 15, then endsolid.
    const QByteArray whole = twoFacetText();
    const QList<QByteArray> lines = whole.split('\n');
    // The first count lines, each with its break restored: firstLines(8) is solid plus the whole
    // first facet.
    const auto firstLines = [&lines](int count) { return lines.mid(0, count).join('\n') + '\n'; };
    const QString cut = QStringLiteral(
        "The stl file part.stl ends early: it stops at line %1, before its endsolid line.");

    QTest::newRow("whole") << whole << 2 << QString();
    // A last facet without its endloop or endfacet line may hold cut numbers: left out.
    QTest::newRow("inside a vertex") << firstLines(12) + "   vertex 0 1" << 1 << cut.arg(13);
    QTest::newRow("inside a facet, at a line end") << firstLines(12) << 1 << cut.arg(12);
    QTest::newRow("between facets") << firstLines(8) << 1 << cut.arg(8);
    // Fourteen lines reach the second facet's endloop, enough to keep it: two facets.
    QTest::newRow("after the last endloop") << firstLines(14) << 2 << cut.arg(14);
    QTest::newRow("without endsolid") << firstLines(15) << 2 << cut.arg(15);
    // Five lines stop inside the first facet, so nothing is kept and the read fails with no facets
    // and no early-end notice.
    QTest::newRow("inside the only facet") << firstLines(5) << 0 << QString();

    // Whole files as writers leave them.
    QTest::newRow("blank lines after endsolid") << whole + "\n\n" << 2 << QString();
    // Blank lines after endsolid and a bare ENDSOLID in capitals are not cuts.
    QTest::newRow("endsolid without a name, in capitals")
        << QByteArray(whole).replace("endsolid two", "  ENDSOLID") << 2 << QString();
    // A second solid after the first adds its two facets, making four.
    QTest::newRow("two solids")
        << whole + QByteArray(whole).replace("solid two", "solid again") << 4 << QString();
    // Padding that follows the last line at once, as transfers leave it.
    const QByteArray bare = QByteArray(whole).replace("endsolid two\n", "endsolid");
    // NULs or the end-of-file byte directly after endsolid, with no line break between, are
    // padding, not a cut.
    QTest::newRow("bare endsolid, then NULs") << bare + QByteArray(4, '\0') << 2 << QString();
    QTest::newRow("bare endsolid, then an end-of-file mark") << bare + "\x1a" << 2 << QString();
    // left(size - 1) drops only the final break, so the padding follows the endsolid two line
    // directly.
    QTest::newRow("endsolid with its name, then NULs and an end-of-file mark")
        << whole.left(whole.size() - 1) + QByteArray(2, '\0') + "\x1a" << 2 << QString();
    // A cut file keeps its message; the padding, after a line break, counts as a line.
    QTest::newRow("cut after a facet, then NULs")
        << firstLines(8) + QByteArray(4, '\0') << 1 << cut.arg(9);
}

// What a cut file holds is opened, and then the user is told that it ends early.
void TestStlInterface::cutFileIsOpenedAndTheUserTold()
{
    QFETCH(QByteArray, text);
    QFETCH(int, facets);
    QFETCH(QString, message);
    // A zero facet count must also give the no-facets failure, and message is the early-end notice
    // the user should see, empty when there is none.
    checkReadThroughWindow<StlInterface>(
        text, QStringLiteral("part.stl"), facets,
        facets == 0 ? QStringLiteral("The stl file has no facets.") : QString(), message);
}

KELVA_TEST(TestStlInterface)
#include "tst_stlinterface.moc"
