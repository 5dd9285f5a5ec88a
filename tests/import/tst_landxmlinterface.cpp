/*
 * Drives LandXMLInterface over small LandXML documents built in memory and over fixture files,
 * then checks the resulting AnalysisModel through layerSummary and the z of each triangle's
 * corners. The helpers landXml and surface build the text, read gives each case a fresh importer
 * with a null parent, and fixture loads files from the test data folder. Table-driven slots pair a
 * document with the expected layers and heights, or with a failure text. The other slots cover
 * entity handling, truncated and randomly changed input, and a cut file read through
 * checkReadThroughWindow.
 */
#include "analysismodel.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "importrun.h"
#include "landxmlinterface.h"
#include "mainwindow.h"
#include "messagelog.h"
#include "quietlog.h"
#include "randomgenerator.h"
#include "swexception.h"
#include "swfailure.h"
#include "testregistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/resource.h>

namespace {

// Failure text expected whenever no face is read; failures_data, damagedFilesNeverCrash and
// cutFileIsOpenedAndTheUserTold all use it.
const char *noSurface = "The LandXML file has no surface.";

QByteArray fixture(const char *name)
{
    // Yields an empty array when the file cannot be opened, so a missing fixture reads as empty
    // input; damagedFilesNeverCrash checks for that before using it.
    QFile file(QStringLiteral(KELVA_TEST_DATA "/import/landxml/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray landXml(const QByteArray &body)
{
    // Body must already close its own elements; surface ends each one with a line break before the
    // closing root tag.
    return "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\">\n" + body + "</LandXML>\n";
}

QByteArray surface(const QByteArray &name, const QByteArray &points, const QByteArray &faces)
{
    // Empty points or faces give empty Pnts or Faces elements, which several rows use on purpose.
    return "<Surface name=\"" + name + "\"><Definition><Pnts>" + points + "</Pnts><Faces>" + faces
        + "</Faces></Definition></Surface>\n";
}

// Ids 1 to 3 have z 1, 2 and 3, so a face's expected heights repeat its ids: face 3 2 1 reads as
// "3 2 1".
const QByteArray threePoints = "<P id=\"1\">0 0 1</P><P id=\"2\">10 0 2</P><P id=\"3\">0 10 3</P>";

// The z of the corners of every triangle, "z z z" each.
QStringList cornerHeights(const AnalysisModel &model)
{
    QStringList list;
    for (unsigned int e = 0; e < model.elementCount(); ++e) {
        // Element rows are 8 ints wide and only the first three are read as corners; each is a
        // zero-based node index whose z sits at 3 * node + 2 in nodeCoordinates.
        const int *nodes = model.elementNodes() + 8 * size_t(e);
        QStringList heights;
        for (int k = 0; k < 3; ++k)
            heights << QString::number(model.nodeCoordinates()[3 * nodes[k] + 2]);
        list << heights.join(QLatin1Char(' '));
    }
    return list;
}

std::unique_ptr<AnalysisModel> read(const QByteArray &bytes, QString *failure)
{
    // A fresh importer on every call keeps state from leaking between rows; every document is
    // named surface.xml.
    LandXMLInterface importer(nullptr);
    return readBytes(importer, bytes, QStringLiteral("surface.xml"), failure);
}

} // namespace

class TestLandXMLInterface : public QObject
{
    Q_OBJECT

private slots:
    void twoSurfaces();
    void surfaces_data();
    void surfaces();
    void failures_data();
    void failures();
    void entitiesStayBounded();
    void damagedFilesNeverCrash();
    void cutFileIsOpenedAndTheUserTold_data();
    void cutFileIsOpenedAndTheUserTold();
};

void TestLandXMLInterface::twoSurfaces()
{
    LandXMLInterface importer(nullptr);
    // Reading bytes directly must emit neither signal; both counts are checked together at the end
    // as a sum of zero.
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    QString failure;
    // Created before the read so that it records the import's messages, which are counted at the
    // end.
    MessageLog log;
    const auto model = readBytes(importer, fixture("two_surfaces.xml"), "two.xml", &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(importer.sourceType(), 17);
    QCOMPARE(layerSummary(*model), (QStringList{"1 Ground 2", "2 Design 1"}));
    // Points are x, y, z as written.
    QCOMPARE(model->nodeCoordinates()[3], 10.0);
    QCOMPARE(model->nodeCoordinates()[4], 0.0);
    // Ground's two triangles and Design's one, in file order.
    QCOMPARE(cornerHeights(*model), (QStringList{"10 11 12", "10 12 13", "5 5 6"}));
    QCOMPARE(started.count() + finished.count(), 0);
    // Each distinct element name outside the surfaces once.
    QCOMPARE(log.matching("Surfaces").count(), 1);
    QCOMPARE(log.matching("Units").count(), 1);
}

void TestLandXMLInterface::surfaces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<QStringList>("heights");

    // In these rows the last number of each layer entry equals the number of faces expected for
    // that layer.
    QTest::newRow("points and faces")
        << landXml("<Surfaces>" + surface("S", threePoints, "<F>1 2 3</F><F>3 2 1</F>")
                   + "</Surfaces>")
        << QStringList{"1 S 2"} << QStringList{"1 2 3", "3 2 1"};
    // Only the face written with single blanks is taken; the double blank, the line break and the
    // fourth id each drop a face.
    QTest::newRow("double blank, tabs and line breaks are skipped")
        << landXml("<Surfaces>"
                   + surface("S", threePoints + "<P id=\"4\">5  5 5</P><P id=\"5\">5\t5 5</P>",
                             "<F>1 2 3</F><F>1  2 3</F><F>1 2\n3</F><F>1 2 3 4</F>")
                   + "</Surfaces>")
        << QStringList{"1 S 1"} << QStringList{"1 2 3"};
    // Points and faces placed straight under Surfaces form a layer of their own. Later has no
    // points, so its face 2 3 1 uses the earlier points and gives heights 2 3 1.
    QTest::newRow("faces before any surface go to property 0")
        << landXml("<Surfaces><Pnts>" + threePoints + "</Pnts><Faces><F>1 2 3</F></Faces>"
                   + surface("Later", "", "<F>2 3 1</F>") + "</Surfaces>")
        << QStringList{"0 0 1", "2 Later 1"} << QStringList{"1 2 3", "2 3 1"};
    // B's face 1 2 3 gives z 7 8 9 and not A's 1 2 3, so each id is looked up among the points of
    // its own surface.
    QTest::newRow("two surfaces reusing ids each use their own points")
        << landXml("<Surfaces>" + surface("A", threePoints, "<F>1 2 3</F>")
                   + surface("B", "<P id=\"1\">0 0 7</P><P id=\"2\">1 0 8</P><P id=\"3\">0 1 9</P>",
                             "<F>1 2 3</F>")
                   + "</Surfaces>")
        << QStringList{"1 A 1", "2 B 1"} << QStringList{"1 2 3", "7 8 9"};
    // Ground has points but no faces, so its count is 0. The face under DesignCrossSectSurf is
    // dropped, and Cut's face 3 1 2 uses Ground's points.
    QTest::newRow("cross-section surfaces, design ones skipped")
        << landXml("<Surfaces>" + surface("Ground", threePoints, "") + "</Surfaces>"
                   "<CrossSects><CrossSect><DesignCrossSectSurf name=\"D\"><Faces><F>1 2 3</F>"
                   "</Faces></DesignCrossSectSurf><CrossSectSurf name=\"Cut\"><Faces>"
                   "<F>3 1 2</F></Faces></CrossSectSurf></CrossSect></CrossSects>")
        << QStringList{"1 Ground 0", "2 Cut 1"} << QStringList{"3 1 2"};
    // Every element carries the lx prefix bound to the LandXML namespace, and the result matches
    // the unprefixed rows.
    QTest::newRow("names matched without their prefix")
        << QByteArray("<?xml version=\"1.0\"?>\n<lx:LandXML xmlns:lx=\"http://www.landxml.org/schema/"
           "LandXML-1.2\"><lx:Surfaces><lx:Surface name=\"N\"><lx:Pnts>"
           "<lx:P id=\"1\">0 0 1</lx:P><lx:P id=\"2\">1 0 2</lx:P><lx:P id=\"3\">0 1 3</lx:P>"
           "</lx:Pnts><lx:Faces><lx:F>1 2 3</lx:F></lx:Faces></lx:Surface></lx:Surfaces>"
           "</lx:LandXML>\n")
        << QStringList{"1 N 1"} << QStringList{"1 2 3"};
    // The z texts x, nan and inf each come out as 0, so no NaN or infinity reaches the model.
    QTest::newRow("no number, NaN and infinity read as 0")
        << landXml("<Surfaces>"
                   + surface("S", "<P id=\"1\">0 0 x</P><P id=\"2\">1 0 nan</P>"
                                  "<P id=\"3\">0 1 inf</P>", "<F>1 2 3</F>")
                   + "</Surfaces>")
        << QStringList{"1 S 1"} << QStringList{"0 0 0"};
    // The text stops inside B's first point and has no closing tags; A's face is kept and B still
    // appears, with count 0.
    QTest::newRow("truncated file keeps what was read")
        << QByteArray("<?xml version=\"1.0\"?>\n<LandXML><Surfaces>")
               + surface("A", threePoints, "<F>1 2 3</F>")
               + "<Surface name=\"B\"><Definition><Pnts><P id=\"9\">1 1"
        << QStringList{"1 A 1", "2 B 0"} << QStringList{"1 2 3"};
}

void TestLandXMLInterface::surfaces()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, layers);
    QFETCH(QStringList, heights);
    QString failure;
    // Held for the whole read, unlike twoSurfaces, which counts the messages.
    const QuietLog quiet;
    const auto model = read(text, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(layerSummary(*model), layers);
    QCOMPARE(cornerHeights(*model), heights);
}

void TestLandXMLInterface::failures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    // Id 4 is not among the surface's three points, and it gives a different message from a
    // missing surface.
    QTest::newRow("unknown face id")
        << landXml("<Surfaces>" + surface("S", threePoints, "<F>1 2 4</F>") + "</Surfaces>")
        << "Element data is invalid.";
    // Points outside Surfaces do not make a surface, so the result is the same as having none.
    QTest::newRow("points outside the surfaces section")
        << landXml("<Pnts>" + threePoints + "</Pnts>") << noSurface;
    QTest::newRow("no surfaces") << landXml("<Alignments/>") << noSurface;
    // Faces with a leading or trailing blank, or with tabs between ids, are not read; with no face
    // left the points alone do not count as a surface.
    QTest::newRow("points without a face read")
        << landXml("<Surfaces>" + surface("S", threePoints, "<F> 1 2 3 </F><F>1\t2\t3</F>")
                   + "</Surfaces>")
        << noSurface;
    // Empty input and text that is not XML both end in the no-surface message rather than in a
    // parse failure.
    QTest::newRow("empty") << QByteArray() << noSurface;
    QTest::newRow("not XML") << QByteArray("ISO-10303-21;\nDATA;\n") << noSurface;
}

void TestLandXMLInterface::failures()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QString failure;
    const QuietLog quiet;
    // Only the failure text is compared; the returned model is dropped.
    read(text, &failure);
    QCOMPARE(failure, message);
}

// An exploding entity is an XML error, an external one is never fetched.
void TestLandXMLInterface::entitiesStayBounded()
{
    QTemporaryDir dir;
    // The file holds a z of 7, which no point written below has, so a 7 in the model could only
    // come from this file.
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("7 7 7");
    secret.close();

    // ru_maxrss is the peak resident size so far, in kilobytes on Linux, and it is sampled around
    // the fixture read.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    QString failure;
    MessageLog log;
    const auto laughs = read(fixture("billion_laughs.xml"), &failure);
    // The read still succeeds with Ground's one element even though the entity is logged as one
    // error.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(layerSummary(*laughs), QStringList{"1 Ground 1"});
    QCOMPARE(log.matching("LandXML error at line").count(), 1);
    // The bound below, 200 * 1024 kilobytes, allows about 200 MiB of rise in the peak.
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // Peak resident memory grows by far less than the expanded text would need (3 GB).
    QVERIFY(after.ru_maxrss - before.ru_maxrss < 200 * 1024);

    // The entity names the file through a file URL and is the whole text of point 1; threePoints
    // then defines ids 1 to 3 again.
    const QByteArray external = "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [\n<!ENTITY xyz SYSTEM \""
        + QUrl::fromLocalFile(secret.fileName()).toEncoded()
        + "\">\n]>\n<LandXML><Surfaces><Surface name=\"S\"><Pnts><P id=\"1\">&xyz;</P>"
        + threePoints + "</Pnts><Faces><F>1 2 3</F></Faces></Surface></Surfaces></LandXML>\n";
    const auto model = read(external, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // No node may have z 7, the value only the entity's file holds.
    for (unsigned int i = 0; i < model->nodeCount(); ++i)
        QVERIFY(model->nodeCoordinates()[3 * i + 2] != 7.0);
}

// Every prefix of the fixture and seeded random mutations end in a model or one message.
void TestLandXMLInterface::damagedFilesNeverCrash()
{
    const QuietLog quiet;
    const QByteArray whole = fixture("two_surfaces.xml");
    // Without this check an empty fixture would make mutated.size() zero, and the modulo below
    // would divide by zero.
    QVERIFY(!whole.isEmpty());
    QList<QByteArray> samples;
    // Forty prefixes of length size * cut / 40, from empty up to just short of the whole file; a
    // 4000-byte file gives 0, 100, ... 3900 bytes.
    for (int cut = 0; cut < 40; ++cut)
        samples << whole.left(whole.size() * cut / 40);
    // Characters that build or break tags, numbers and entities; sizeof alphabet - 1 leaves out
    // the closing NUL, so 15 characters can be drawn.
    const char alphabet[] = "<>/\"= 0123&;PF\n";
    RandomGenerator random(44);
    for (int n = 0; n < 50; ++n) {
        // Each of the 50 samples changes 10 positions in a fresh copy, so changes never pile up
        // from one sample to the next.
        QByteArray mutated = whole;
        for (int i = 0; i < 10; ++i)
            mutated[random.next() % mutated.size()] = alphabet[random.next() % (sizeof alphabet - 1)];
        samples << mutated;
    }
    for (const QByteArray &sample : qAsConst(samples)) {
        QString failure;
        const auto model = read(sample, &failure);
        // A model comes back even when a failure is set, and any failure must be one of the two
        // texts checked in failures.
        QVERIFY(model);
        if (!failure.isEmpty())
            QVERIFY(failure == QLatin1String(noSurface)
                    || failure == QLatin1String("Element data is invalid."));
    }
}

void TestLandXMLInterface::cutFileIsOpenedAndTheUserTold_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QString>("message");

    // Ground: four points and two faces on lines 8 to 15; Design: three points on lines 22
    // to 24 and a face on line 27.
    const QByteArray whole = fixture("two_surfaces.xml");
    // The file cut where it first holds text, keeping part, the start of text.
    const auto cutAt = [&whole](const QByteArray &text, const QByteArray &part) {
        // Keeps the file up to the first occurrence of text plus part.size() bytes; with an empty
        // part the cut falls just before text.
        return whole.left(whole.indexOf(text) + part.size());
    };
    // %1 takes the line where reading stopped and %2 the parser's message.
    const QString stopped = QStringLiteral(
        "The LandXML file site.xml ends early: reading stopped at line %1 (%2).");
    // The parser's own full stop is dropped inside the brackets.
    const QString premature = QStringLiteral("Premature end of document");

    // The whole fixture gives three elements, Ground's two faces and Design's one, and no message.
    QTest::newRow("whole") << whole << 3 << QString();
    QTest::newRow("inside a point") << cutAt("10 0 5</P>", "10 0") << 2
                                    << stopped.arg(23).arg(premature);
    // The text of the face is whole, its end tag is not: the face is not taken.
    QTest::newRow("inside the faces, in a tag") << cutAt("<F>1 3 4</F>", "<F>1 3 4</") << 1
                                                << stopped.arg(15).arg(premature);
    QTest::newRow("between the surfaces, at a line end")
        << cutAt("    <Surface name=\"Design\">", "") << 2 << stopped.arg(19).arg(premature);
    QTest::newRow("tags that do not match")
        << QByteArray(whole).replace("<F>1 2 3</F>\n        </Faces>\n      </Definition>\n    "
                                     "</Surface>\n  </Surfaces>",
                                     "<F>1 2 3</F>\n        </Face>\n      </Definition>\n    "
                                     "</Surface>\n  </Surfaces>")
        << 3 << stopped.arg(28).arg(QStringLiteral("Opening and ending tag mismatch"));
    // Four NUL bytes and one more byte after the closing root tag lose no face and raise no
    // message.
    QTest::newRow("padding after the root element")
        << whole + QByteArray(4, '\0') + "\x1a" << 3 << QString();
    // Cut before Ground's faces, so no face is read; -1 asks for the no-surface failure and there
    // is no stop message.
    QTest::newRow("cut before any face") << cutAt("<Faces>", "") << -1 << QString();
}

// What a cut file holds is opened, and then the user is told where the reading stopped.
void TestLandXMLInterface::cutFileIsOpenedAndTheUserTold()
{
    QFETCH(QByteArray, text);
    QFETCH(int, elements);
    QFETCH(QString, message);
    // A negative element count turns into the expected no-surface failure text; otherwise no
    // failure text is expected.
    checkReadThroughWindow<LandXMLInterface>(
        text, QStringLiteral("site.xml"), elements,
        elements < 0 ? QString::fromLatin1(noSurface) : QString(), message);
}

// Including the generated .moc is needed because the Q_OBJECT class is declared in this .cpp.
KELVA_TEST(TestLandXMLInterface)
#include "tst_landxmlinterface.moc"
