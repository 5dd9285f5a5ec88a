/*
 * Tests the IFC surface importer by feeding it built or fixture IFC bytes and checking the model
 * it yields: the layers, the triangles, the node coordinates, the layer colours, the progress
 * signals and the failure text. The helpers at the top build minimal IFC files and turn a model
 * into lists of strings, so one QCOMPARE checks a whole layer table or triangle list. Each *_data
 * slot fills the rows that the slot of the same name fetches. The later tests cover malformed, cut
 * and random input, and each expects either a model or exactly one failure message.
 */
#include "analysismodel.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "ifcinterface.h"
#include "importrun.h"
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

namespace {

// Compared exactly against the importer's failure text whenever a case yields no triangle at all,
// so it must match that text character for character.
const char *noSurface = "The IFC file has no triangulated surface.";

// Returns an empty array when the fixture cannot be opened, so tests that build on its content
// first verify that it is non-empty.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(KELVA_TEST_DATA "/import/ifc/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file of the given data lines under a header.
QByteArray ifcFile(const QByteArray &data)
{
    // The caller's data goes straight after DATA, so each entity must bring its own semicolon and
    // line break; ifcFile(QByteArray()) gives a file with an empty data section.
    return "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n" + data
        + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// The node numbers of every triangle, "a b c" each.
QStringList triangles(const AnalysisModel &model)
{
    // elementNodes holds 8 ints per element, so element e starts at 8*e, widened to size_t before
    // the multiply; only the first three entries are used, and each is a node index that
    // nodeNumbers maps to the number shown, e.g. "5 6 7" for the Rock triangle of the two-layer
    // file.
    QStringList list;
    for (unsigned int e = 0; e < model.elementCount(); ++e) {
        const int *nodes = model.elementNodes() + 8 * size_t(e);
        list << QStringLiteral("%1 %2 %3")
                    .arg(model.nodeNumbers()[nodes[0]])
                    .arg(model.nodeNumbers()[nodes[1]])
                    .arg(model.nodeNumbers()[nodes[2]]);
    }
    return list;
}

// As layerSummary, for an opened model, whose layers without triangles have no surface group.
QStringList openedLayers(const AnalysisModel &model)
{
    // Each entry reads "property name count", taken in the order elementLayers returns the
    // properties.
    QStringList summary;
    for (int property : model.elementLayers()) {
        const ElementLayer *layer = model.elementLayer(property);
        const ElementGroup *surface = layer->group(ElementLayer::SurfaceSlot);
        summary << QStringLiteral("%1 %2 %3")
                       .arg(property)
                       .arg(layer->getName())
                       .arg(surface ? surface->elementCount() : 0);
    }
    return summary;
}

// Builds a fresh importer for each call, so no state carries over between rows, and always passes
// the same file name.
std::unique_ptr<AnalysisModel> read(const QByteArray &bytes, QString *failure)
{
    IfcInterface importer(nullptr);
    return readBytes(importer, bytes, QStringLiteral("surface.ifc"), failure);
}

// Four corners of a unit square in the z=0 plane; as the first point list in a file they become
// nodes 1 to 4 in file order.
const QByteArray square = "#1=IFCCARTESIANPOINTLIST3D(((0,0,0),(1,0,0),(1,1,0),(0,1,0)));\n";

} // namespace

// QTest runs these private slots, and each *_data slot supplies the table for the slot of the same
// name.
class TestIfcInterface : public QObject
{
    Q_OBJECT

private slots:
    void twoLayers();
    void entities_data();
    void entities();
    void entityOrderDoesNotMatter_data();
    void entityOrderDoesNotMatter();
    void joinedLinesAndPointGroups();
    void entitiesEndAtTheirSemicolon_data();
    void entitiesEndAtTheirSemicolon();
    void pointIndexList_data();
    void pointIndexList();
    void hugeIndexAborts();
    void layersOfOneNameAreEachFinalized();
    void filesWithoutSurface_data();
    void filesWithoutSurface();
    void unopenableFile();
    void damagedFilesNeverCrash();
    void cutFileIsOpenedAndTheUserTold_data();
    void cutFileIsOpenedAndTheUserTold();
};

void TestIfcInterface::twoLayers()
{
    IfcInterface importer(nullptr);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy processed(&importer, &CommandInterface::commandProcessed);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    QString failure;
    // The spies are connected before the read, so every signal emitted during it is recorded.
    const auto model = readBytes(importer, fixture("two_layers.ifc"), "two_layers.ifc", &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QCOMPARE(importer.sourceType(), 16);
    QCOMPARE(layerSummary(*model), (QStringList{"1 Ground 2", "2 Rock 1"}));
    QCOMPARE(model->nodeCount(), 7u);
    QCOMPARE(triangles(*model), (QStringList{"1 2 3", "1 3 4", "5 6 7"}));
    // Coordinates are stored as flat x, y, z triples, so 3*6+2 is the z of the seventh node, the
    // last Rock point at -4.5.
    QCOMPARE(model->nodeCoordinates()[3 * 6 + 2], -4.5);
    QCOMPARE(model->elementLayer(1)->color(), QColor(0, 255, 0));
    QCOMPARE(model->elementLayer(2)->color(), QColor(0, 255, 0));

    // One command covers the whole read: it is started once with a total of 1000, the last
    // progress value reaches that total, and it finishes once.
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Reading the IFC data..."));
    QCOMPARE(started.at(0).at(1).toInt(), 1000);
    QVERIFY(!processed.isEmpty());
    QCOMPARE(processed.last().at(0).toInt(), 1000);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(),
             QStringLiteral("Reading of the ifc surface data has been completed."));
}

void TestIfcInterface::entities_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<QStringList>("triangles");

    // The representation names the layer Site and lists network #2, which holds three index
    // groups.
    const QByteArray representation = "#9=IFCSHAPEREPRESENTATION(#8,'Site','Tessellation',(#2));\n";
    const QByteArray sixGroups = "((1,2,3),(1,3,4),(2,3,4))";
    // A negative flag drops its group: with (1,-1,0) the second group, (1,3,4), is left out and
    // the first and third remain.
    QTest::newRow("flags 1, -1, 0")
        << square + representation + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.," + sixGroups
            + ",$,(1,-1,0));\n"
        << QStringList{"1 Site 2"} << QStringList{"1 2 3", "2 3 4"};
    // The single flag -1 drops only the first group; groups with no flag are kept.
    QTest::newRow("fewer flags than groups: the rest included")
        << square + representation + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.," + sixGroups
            + ",$,(-1));\n"
        << QStringList{"1 Site 2"} << QStringList{"1 3 4", "2 3 4"};
    QTest::newRow("no flags at all")
        << square + representation + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.," + sixGroups
            + ",$,$);\n"
        << QStringList{"1 Site 3"} << QStringList{"1 2 3", "1 3 4", "2 3 4"};
    // Only groups of exactly three indexes become triangles; the pair and the quadruple add
    // nothing.
    QTest::newRow("groups of two or four are passed over")
        << square + representation
            + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2),(1,2,3,4),(2,3,4)),$,$);\n"
        << QStringList{"1 Site 1"} << QStringList{"2 3 4"};
    // A network that no representation lists goes to property 0, whose name is "0".
    QTest::newRow("unlisted network goes to layer 0")
        << square + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2,3)),$,(0));\n"
        << QStringList{"0 0 1"} << QStringList{"1 2 3"};
    // An empty unlisted network creates no layer at all, so both the layer and triangle lists are
    // empty.
    QTest::newRow("unlisted network adding nothing")
        << square + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,(),$,());\n"
        << QStringList() << QStringList();
    // The network has one argument too few and is dropped, but the representation still makes a
    // Site layer with no triangles.
    QTest::newRow("short network entity is skipped")
        << square + representation + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2,3)),$);\n"
        << QStringList{"1 Site 0"} << QStringList();
    // Here the representation is the short entity; it is dropped and the network falls back to
    // layer 0.
    QTest::newRow("short representation is skipped")
        << square + "#9=IFCSHAPEREPRESENTATION(#8,'Site','Tessellation');\n"
            + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2,3)),$,(0));\n"
        << QStringList{"0 0 1"} << QStringList{"1 2 3"};
    // #7 is no point list, so the indexes are read from base 0 and the triangle keeps the numbers
    // 2 3 4.
    QTest::newRow("unknown point list takes base 0")
        << square + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#7,$,.F.,((2,3,4)),$,(0));\n"
        << QStringList{"0 0 1"} << QStringList{"2 3 4"};
    // The second list's points are numbered after the square's four, so its points 1 to 3 become
    // nodes 5 to 7.
    QTest::newRow("second list continues the numbers")
        << square + "#3=IFCCARTESIANPOINTLIST3D(((5,5,0),(6,5,0),(6,6,0)));\n"
            + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#3,$,.F.,((1,2,3)),$,(0));\n"
        << QStringList{"0 0 1"} << QStringList{"5 6 7"};
    QTest::newRow("blank after the semicolon ends the entity")
        << square + "#9=IFCSHAPEREPRESENTATION(#8,'Site','Tessellation',(#2));  \n"
            + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2,3)),$,(0));\n"
        << QStringList{"1 Site 1"} << QStringList{"1 2 3"};
    // Entity types are matched case-sensitively, so the lowercase network adds nothing and the
    // layer stays empty.
    QTest::newRow("lowercase type is ignored")
        << square + representation + "#2=ifctriangulatedirregularnetwork(#1,$,.F.,((1,2,3)),$,(0));\n"
        << QStringList{"1 Site 0"} << QStringList();
    QTest::newRow("comma and brackets inside the name")
        << square + "#9=IFCSHAPEREPRESENTATION(#8,'Site, north (old)','Tessellation',(#2));\n"
            + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2,3)),$,(0));\n"
        << QStringList{"1 Site, north (old) 1"} << QStringList{"1 2 3"};
    // Doubled apostrophes inside a quoted name are read as single ones.
    QTest::newRow("doubled apostrophe in the name")
        << square + "#9=IFCSHAPEREPRESENTATION(#8,'O''Neill''s pit','Tessellation',(#2));\n"
            + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2,3)),$,(0));\n"
        << QStringList{"1 O'Neill's pit 1"} << QStringList{"1 2 3"};
    QTest::newRow("blanks around the equals sign")
        << square + "#9 = IFCSHAPEREPRESENTATION(#8,'Site','T',(#2));\n"
            + "#2 =  IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2,3)),$,(0));\n"
        << QStringList{"1 Site 1"} << QStringList{"1 2 3"};
}

// Only what the listed entities say reaches the model; the model is never left in
// a state a later layer colouring could trip over. A file that yields no triangle is refused.
void TestIfcInterface::entities()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, layers);
    QFETCH(QStringList, triangles);
    QString failure;
    std::unique_ptr<AnalysisModel> model;
    // The log is created before the read, so it records the messages the importer writes.
    MessageLog log;
    model = read(ifcFile(data), &failure);
    // Every row expects a model back, even the ones refused for having no triangle, because it is
    // dereferenced below without a check.
    QCOMPARE(failure, triangles.isEmpty() ? QString(noSurface) : QString());
    QCOMPARE(layerSummary(*model), layers);
    QCOMPARE(::triangles(*model), triangles);
    // A layer is green exactly when its surface group holds a triangle; an empty layer must keep
    // some other colour.
    for (int property : model->elementLayers()) {
        const ElementLayer *layer = model->elementLayer(property);
        const bool hasTriangles = layer->group(ElementLayer::SurfaceSlot)->elementCount() > 0;
        QCOMPARE(layer->color() == QColor(0, 255, 0), hasTriangles);
    }
    // Only the rows whose tag starts with "short" expect exactly one "too few arguments" entry in
    // the log.
    if (QByteArray(QTest::currentDataTag()).startsWith("short"))
        QCOMPARE(log.matching("too few arguments").count(), 1);
}

void TestIfcInterface::entityOrderDoesNotMatter_data()
{
    QTest::addColumn<QByteArray>("data");
    // Ground has four points and two triangles, Rock three points and one triangle; every row
    // holds the same six entities in a different order.
    const QByteArray ground = "#20=IFCSHAPEREPRESENTATION(#10,'Ground','Tessellation',(#22));\n";
    const QByteArray groundPoints =
        "#21=IFCCARTESIANPOINTLIST3D(((0.,0.,10.),(10.,0.,11.),(10.,10.,12.),(0.,10.,13.)),$);\n";
    const QByteArray groundNetwork =
        "#22=IFCTRIANGULATEDIRREGULARNETWORK(#21,$,.F.,((1,2,3),(1,3,4)),$,(0,0));\n";
    const QByteArray rock = "#30=IFCSHAPEREPRESENTATION(#10,'Rock','Tessellation',(#32));\n";
    const QByteArray rockPoints =
        "#31=IFCCARTESIANPOINTLIST3D(((0.,0.,-5.),(10.,0.,-5.),(10.,10.,-4.5)),$);\n";
    const QByteArray rockNetwork = "#32=IFCTRIANGULATEDIRREGULARNETWORK(#31,$,.F.,((1,2,3)),$,(0));\n";
    // Each ordering must give the same layers, triangle numbers and coordinates as the two-layer
    // fixture.
    QTest::newRow("representation, points, network")
        << ground + groundPoints + groundNetwork + rock + rockPoints + rockNetwork;
    QTest::newRow("networks first")
        << groundNetwork + rockNetwork + groundPoints + rockPoints + ground + rock;
    QTest::newRow("network, representation, points")
        << groundNetwork + ground + groundPoints + rockNetwork + rock + rockPoints;
}

// Entities are collected before their references are resolved, so exporters that
// write a network before the representation or point list it refers to read alike.
void TestIfcInterface::entityOrderDoesNotMatter()
{
    QFETCH(QByteArray, data);
    QString failure;
    const auto model = read(ifcFile(data), &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(layerSummary(*model), (QStringList{"1 Ground 2", "2 Rock 1"}));
    QCOMPARE(triangles(*model), (QStringList{"1 2 3", "1 3 4", "5 6 7"}));
    QCOMPARE(model->nodeCoordinates()[3 * 6 + 2], -4.5);
    QCOMPARE(model->elementLayer(1)->color(), QColor(0, 255, 0));
    QCOMPARE(model->elementLayer(2)->color(), QColor(0, 255, 0));
}

void TestIfcInterface::joinedLinesAndPointGroups()
{
    // A line break inside a number joins its digits; a pair adds no node.
    const QByteArray data = "#1=IFCCARTESIANPOINTLIST3D(((1\n2,0,0),(1,2),\n(3,4,5\n6),"
                            "(x,7,1e400)));\n"
                            "#3=IFCCARTESIANPOINTLIST3D(((9,9,9)));\n"
                            "#4=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2,3)),$,(0));\n";
    // The point list holds four groups: the pair is skipped, the non-number x and the out-of-range
    // 1e400 both read as 0, and the second list adds node 4 at (9, 9, 9).
    QString failure;
    const auto model = read(ifcFile(data), &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(model->nodeCount(), 4u);
    // Expected triples: "1\n2" joins to 12, "5\n6" to 56, then (0, 7, 0) from the x and 1e400
    // group, and (9, 9, 9).
    const double expected[12] = {12, 0, 0, 3, 4, 56, 0, 7, 0, 9, 9, 9};
    for (int i = 0; i < 12; ++i)
        QCOMPARE(model->nodeCoordinates()[i], expected[i]);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(model->nodeNumbers()[i], i + 1);
}

void TestIfcInterface::entitiesEndAtTheirSemicolon_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray lines = fixture("two_layers.ifc");
    QVERIFY(!lines.isEmpty());
    QTest::newRow("one entity a line") << lines;
    QByteArray oneLine = lines;
    // Removing every line break leaves each entity delimited only by its semicolon.
    QTest::newRow("all on one line") << oneLine.replace('\n', "");
    QByteArray spread = lines;
    // Each comma becomes followed by CR LF and each opening bracket by a line break and
    // indentation, so numbers and lists are split over lines.
    spread.replace(",", ",\r\n").replace("(", "(\n  ");
    QTest::newRow("each entity over several lines") << spread;
    // Strings and comments hold semicolons, quotes and section keywords.
    QTest::newRow("several entities a line, comments and strings")
        << QByteArray(
               "ISO-10303-21;HEADER;/* HEADER; 'ENDSEC; */FILE_DESCRIPTION(('a;b'),'2;1');\n"
               "FILE_NAME('it''s; ENDSEC;','',(''),(''),'','','');FILE_SCHEMA(('IFC4X3'));"
               "ENDSEC;\n  DATA;\n"
               "#20=IFCSHAPEREPRESENTATION(#10,'Ground','Tessellation',(#22)); "
               "#21=IFCCARTESIANPOINTLIST3D(/* corners; don't */((0.,0.,10.),(10.,0.,11.),\n"
               "(10.,10.,12.),(0.,10.,13.)),$);#22=IFCTRIANGULATEDIRREGULARNETWORK(#21,$,.F.,\n"
               "((1,2,3),(1,3,4)),$,(0,0));/* #23=IFCCARTESIANPOINTLIST3D(((9,9,9))); */\n"
               "\t#30=IFCSHAPEREPRESENTATION(#10,'Rock','Tessellation',(#32));\r\n"
               "#31=IFCCARTESIANPOINTLIST3D(((0.,0.,-5.),(10.,0.,-5.),(10.,10.,-4.5)),$);#32="
               "IFCTRIANGULATEDIRREGULARNETWORK(#31,$,.F.,((1,2,3)),$,(0));ENDSEC;"
               "#40=IFCCARTESIANPOINTLIST3D(((1,1,1)));END-ISO-10303-21;");
}

// Where the line breaks fall does not matter: an entity ends at its semicolon.
void TestIfcInterface::entitiesEndAtTheirSemicolon()
{
    QFETCH(QByteArray, text);
    QString failure;
    const auto model = read(text, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(layerSummary(*model), (QStringList{"1 Ground 2", "2 Rock 1"}));
    QCOMPARE(model->nodeCount(), 7u);
    QCOMPARE(triangles(*model), (QStringList{"1 2 3", "1 3 4", "5 6 7"}));
    // Index 3 is the x of node 2, which must be 10; 3*3+2 is the z of node 4, which must be 13.
    QCOMPARE(model->nodeCoordinates()[3 * 1], 10.0);
    QCOMPARE(model->nodeCoordinates()[3 * 3 + 2], 13.0);
    QCOMPARE(model->nodeCoordinates()[3 * 6 + 2], -4.5);
}

void TestIfcInterface::pointIndexList_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("triangles");
    QTest::addColumn<QString>("message");

    const QByteArray second = "#3=IFCCARTESIANPOINTLIST3D(((5,5,0),(6,5,0),(6,6,0)));\n";
    // Builds a network whose fifth argument is the point index list, with flags (0,0) that keep
    // both groups.
    const auto network = [](const char *list, const char *indexes, const char *pointIndexes) {
        return QByteArray("#2=IFCTRIANGULATEDIRREGULARNETWORK(") + list + ",$,.F.," + indexes
            + "," + pointIndexes + ",(0,0));\n";
    };
    // A triangle index selects an entry of the index list, and that entry selects the point:
    // (1,2,3) with (4,3,2,1) gives 4 3 2.
    QTest::newRow("reversed")
        << square + network("#1", "((1,2,3),(1,3,4))", "(4,3,2,1)")
        << QStringList{"4 3 2", "4 2 1"} << QString();
    QTest::newRow("absent") << square + network("#1", "((1,2,3),(1,3,4))", "$")
                            << QStringList{"1 2 3", "1 3 4"} << QString();
    QTest::newRow("blanks around the list")
        << square + network("#1", "((1,2,3),(1,3,4))", " ( 4 , 3 , 2 , 1 ) ")
        << QStringList{"4 3 2", "4 2 1"} << QString();
    // Entries index only the referenced list #3, so (3,1,2) selects its third, first and second
    // points, which are nodes 7, 5 and 6.
    QTest::newRow("second point list")
        << square + second + network("#3", "((1,2,3))", "(3,1,2)") << QStringList{"7 5 6"}
        << QString();
    // The index list has only two entries, so triangle index 3 has no entry and the file is
    // refused.
    QTest::newRow("index past the list")
        << square + network("#1", "((1,2,3))", "(2,1)") << QStringList()
        << "Element data is invalid.";
    QTest::newRow("index 0")
        << square + network("#1", "((0,1,2))", "(4,3,2,1)") << QStringList()
        << "Element data is invalid.";
    QTest::newRow("entry that is no integer")
        << square + network("#1", "((1,2,3))", "(4,x,2)") << QStringList()
        << "Element data is invalid.";
    // Entry 9 points past the square's four points, so the file is refused.
    QTest::newRow("entry past the point list")
        << square + network("#1", "((1,2,3))", "(1,2,9)") << QStringList()
        << "Element data is invalid.";
}

// The triangles index the point index list, whose entries index the point list.
void TestIfcInterface::pointIndexList()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, triangles);
    QFETCH(QString, message);
    QString failure;
    std::unique_ptr<AnalysisModel> model;
    // The rows that fail are expected to log errors, so the read runs inside quietly.
    quietly([&] { model = read(ifcFile(data), &failure); });
    QCOMPARE(failure, message);
    // A refused file yields no triangles to check.
    if (!message.isEmpty())
        return;
    QCOMPARE(::triangles(*model), triangles);
    if (QByteArray(QTest::currentDataTag()) == "reversed") {
        // The first triangle's corners: points 4, 3 and 2 of the square.
        const int *nodes = model->elementNodes();
        const double *xyz = model->nodeCoordinates();
        const double corners[3][3] = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
        for (int k = 0; k < 3; ++k) {
            for (int c = 0; c < 3; ++c)
                QCOMPARE(xyz[3 * nodes[k] + c], corners[k][c]);
        }
    }
}

void TestIfcInterface::hugeIndexAborts()
{
    // The index 2147483647, the largest int, refers to a list whose points come after the square's
    // four.
    const QByteArray data = square + "#3=IFCCARTESIANPOINTLIST3D(((5,5,0),(6,5,0),(6,6,0)));\n"
        + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#3,$,.F.,((1,2,2147483647)),$,(0));\n";
    IfcInterface importer(nullptr);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    QString failure;
    quietly([&] { readBytes(importer, ifcFile(data), "huge.ifc", &failure); });
    // The file is refused with one abort signal carrying the IFC read failure text, and the
    // command never finishes.
    QCOMPARE(failure, QStringLiteral("Element data is invalid."));
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(aborted.at(0).at(0).toString(), QStringLiteral("Failed in reading the IFC file."));
    QCOMPARE(finished.count(), 0);
}

void TestIfcInterface::layersOfOneNameAreEachFinalized()
{
    // Two representations with the same name, each listing its own network of one triangle.
    const QByteArray data = square
        + "#8=IFCSHAPEREPRESENTATION(#7,'Terrain','Tessellation',(#2));\n"
          "#9=IFCSHAPEREPRESENTATION(#7,'Terrain','Tessellation',(#3));\n"
          "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2,3)),$,(0));\n"
          "#3=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,3,4)),$,(0));\n";
    QString failure;
    const auto model = read(ifcFile(data), &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // A shared name still gives two layers, properties 1 and 2.
    QCOMPARE(layerSummary(*model), (QStringList{"1 Terrain 1", "2 Terrain 1"}));
    // After finalizeModel each layer must count the three nodes of its own triangle, so the second
    // layer of that name is finalized too.
    model->finalizeModel();
    QCOMPARE(model->elementLayer(1)->usedNodeCount(), 3);
    QCOMPARE(model->elementLayer(2)->usedNodeCount(), 3);
}

void TestIfcInterface::filesWithoutSurface_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    const QByteArray entities = square + "#2=IFCTRIANGULATEDIRREGULARNETWORK(#1,$,.F.,((1,2,3)),$,(0));\n";

    // Every row must be refused with the no-surface message.
    QTest::newRow("no HEADER: read to the end")
        << "ISO-10303-21;\nDATA;\n" + entities + "ENDSEC;\n" << noSurface;
    // A lowercase "data;" does not start the data section, so the entities after it are not read.
    QTest::newRow("section keywords are compared case-sensitively")
        << "HEADER;\nENDSEC;\ndata;\n" + entities + "ENDSEC;\n" << noSurface;
    // The DATA keyword sits inside a quoted header string, so it does not open a data section
    // either.
    QTest::newRow("section keyword inside a string")
        << "HEADER;\nFILE_NAME('x;\nENDSEC;\nDATA;\n');\n" + entities + "ENDSEC;\n" << noSurface;
    QTest::newRow("lowercase point list")
        << ifcFile("#1=ifccartesianpointlist3d(((0,0,0)));\n") << noSurface;
    QTest::newRow("building of extruded walls") << fixture("building.ifc") << noSurface;
    // Only triangulated irregular networks are read; a triangulated face set over the same points
    // adds nothing.
    QTest::newRow("points whose faces are no network")
        << ifcFile(square + "#2=IFCTRIANGULATEDFACESET(#1,$,$,((1,2,3),(1,3,4)),$);\n")
        << noSurface;
    QTest::newRow("empty") << QByteArray() << noSurface;
    // The entities follow the data section's ENDSEC and are ignored.
    QTest::newRow("entities after the data section")
        << ifcFile(QByteArray()) + entities << noSurface;
}

void TestIfcInterface::filesWithoutSurface()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    IfcInterface importer(nullptr);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    QString failure;
    readBytes(importer, text, "nothing.ifc", &failure);
    QCOMPARE(failure, message);
    // Each refusal must emit exactly one abort.
    QCOMPARE(aborted.count(), 1);
}

void TestIfcInterface::unopenableFile()
{
    IfcInterface importer(nullptr);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    AnalysisModel model(QStringLiteral("/nowhere/a.ifc"), 6, QString());
    QString failure;
    try {
        // readWithModel is called directly, so the failure reaches the test as an SwException
        // instead of through readBytes.
        importer.readWithModel(&model, model.fileName());
    } catch (const SwException &e) {
        failure = e.message();
    }
    QCOMPARE(failure, QStringLiteral("Cannot open the IFC file."));
    // The file cannot be opened, so no command is ever started.
    QCOMPARE(started.count(), 0);
}

// Every prefix of the fixture and seeded random bytes end in a model or one message.
void TestIfcInterface::damagedFilesNeverCrash()
{
    const QuietLog quiet;
    const QByteArray whole = fixture("two_layers.ifc");
    QVERIFY(!whole.isEmpty());
    QList<QByteArray> samples;
    // 40 prefixes, from empty up to 39/40 of the fixture; the whole file is never among them.
    for (int cut = 0; cut < 40; ++cut)
        samples << whole.left(whole.size() * cut / 40);
    // Mutations of the fixture that keep its structure, and plain noise.
    const char alphabet[] = "#=(),;'\n01-9eIFC$";
    RandomGenerator random(37);
    // 25 rounds, each adding one mutated fixture with 20 replaced bytes and 2000 bytes of noise;
    // with the prefixes that makes 90 samples.
    for (int n = 0; n < 25; ++n) {
        QByteArray mutated = whole;
        for (int i = 0; i < 20; ++i)
            mutated[random.next() % mutated.size()] = alphabet[random.next() % (sizeof alphabet - 1)];
        QByteArray noise(2000, '\0');
        for (char &c : noise)
            c = char(random.next() & 0xff);
        samples << mutated << noise;
    }
    for (const QByteArray &sample : qAsConst(samples)) {
        QString failure;
        IfcInterface importer(nullptr);
        QSignalSpy started(&importer, &CommandInterface::commandStarted);
        QSignalSpy closed(&importer, &CommandInterface::commandAborted);
        QSignalSpy finished(&importer, &CommandInterface::commandFinished);
        const auto model = readBytes(importer, sample, "damaged.ifc", &failure);
        // Every started command must end in exactly one abort or finish.
        QCOMPARE(closed.count() + finished.count(), started.count());
        // A failure message is set exactly when no finish was signalled.
        QCOMPARE(failure.isEmpty(), finished.count() == 1);
    }
}

void TestIfcInterface::cutFileIsOpenedAndTheUserTold_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<QString>("message");

    // The data section holds lines 8 to 16: Ground's representation, points and network on
    // lines 11 to 13, Rock's on lines 14 to 16. ENDSEC is line 17.
    const QByteArray whole = fixture("two_layers.ifc");
    const QList<QByteArray> lines = whole.split('\n');
    // Joins the first count lines with a line break after each; lines.at(i) is line i+1 of the
    // file.
    const auto firstLines = [&lines](int count) { return lines.mid(0, count).join('\n') + '\n'; };
    const QStringList both{"1 Ground 2", "2 Rock 1"};
    const QStringList groundOnly{"1 Ground 2", "2 Rock 0"};
    const QString cut = QStringLiteral(
        "The IFC file site.ifc ends early: it stops at line %1, before the end of its data "
        "section.");

    QTest::newRow("whole") << whole << both << QString();
    // A cut entity may hold cut numbers: it is left out.
    QTest::newRow("inside an entity")
        << firstLines(15) + lines.at(15).left(50) << groundOnly << cut.arg(16);
    QTest::newRow("before the last entity's semicolon")
        << firstLines(15) + lines.at(15).chopped(1) << groundOnly
        << cut.arg(16);
    QTest::newRow("inside a name")
        << firstLines(13) + "#30=IFCSHAPEREPRESENTATION(#10,'Ro" << QStringList{"1 Ground 2"}
        << cut.arg(14);
    QTest::newRow("inside a comment")
        << firstLines(13) + "/* Rock ;" << QStringList{"1 Ground 2"} << cut.arg(14);
    QTest::newRow("between entities") << firstLines(16).chopped(1) << both << cut.arg(16);
    QTest::newRow("at a line end") << firstLines(15) << groundOnly << cut.arg(15);
    // Ground's network loses its semicolon, so no triangle remains and the file is refused
    // outright.
    QTest::newRow("before the first network's semicolon")
        << firstLines(12) + lines.at(12).chopped(1) << QStringList() << QString(noSurface);
    // A network written before its point list that the cut took away is left out too, not
    // taken to index the points of other lists.
    QTest::newRow("networks first, their points cut")
        << "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n" + lines.at(12) + '\n' + lines.at(15)
            + '\n' + lines.at(10) + '\n' + lines.at(13) + '\n' + lines.at(11) + '\n'
        << groundOnly << cut.arg(9);

    // Whole files as writers leave them.
    QTest::newRow("without END-ISO-10303-21") << firstLines(17) << both << QString();
    QTest::newRow("ENDSEC without its semicolon") << firstLines(16) + "ENDSEC" << both
                                                  << QString();
    QTest::newRow("blank lines and NULs after the end")
        << whole + "\n\r\n" + QByteArray(64, '\0') << both << QString();
    QTest::newRow("without line breaks") << QByteArray(whole).replace('\n', "") << both << QString();
}

// What a cut file holds is opened, and then the user is told that it ends early.
void TestIfcInterface::cutFileIsOpenedAndTheUserTold()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, layers);
    QFETCH(QString, message);
    // The callback receives the window, any refusal text, and the messages shown to the user.
    readThroughWindow<IfcInterface>(
        text, QStringLiteral("site.ifc"),
        [&](const MainWindow &window, const QString &refusal, const QStringList &shown) {
            // An empty layer list marks a refused file: no model is opened and nothing is shown.
            if (layers.isEmpty()) {
                QCOMPARE(refusal, message);
                QVERIFY(window.models().isEmpty());
                QCOMPARE(shown, QStringList());
                return;
            }
            QCOMPARE(refusal, QString());
            QCOMPARE(window.models().size(), 1);
            QCOMPARE(openedLayers(*window.models().first()), layers);
            // An opened file shows either nothing or exactly the cut message.
            QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
        });
}

KELVA_TEST(TestIfcInterface)
#include "tst_ifcinterface.moc"
