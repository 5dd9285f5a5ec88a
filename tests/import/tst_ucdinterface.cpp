/*
 * Tests the UCD mesh importer on fixture files and inline texts, checking node and cell counts,
 * layers, data sets with their columns and rows, notes logged for files that end early, progress
 * signals, settings files and archive entries. readText passes bytes straight to readUcd, while
 * readAsFile writes them to a temporary file and goes through readFile; both catch what the call
 * reports as text through failure() and keep the model in a Read. Helpers print layers, data sets
 * and columns as strings, so each data-driven row states its expected outcome as plain string
 * lists. Many rows probe how data blocks are told apart from their rows when rows are wrapped,
 * short, cut, padded or mixed with stray lines.
 */
#include "analysismodel.h"
#include "dataset.h"
#include "datasetrows.h"
#include "elementgroup.h"
#include "elementgroup2d.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "messagelog.h"
#include "modelinfofile.h"
#include "quietlog.h"
#include "swexception.h"
#include "swfailure.h"
#include "testregistry.h"
#include "ucddataset.h"
#include "ucdinterface.h"
#include "zipwriter.h"

#include <QDir>
#include <QSet>
#include <QVector>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString fixturePath(const QString &name)
{
    // KELVA_TEST_DATA is a string literal; only the fixture name is added at run time.
    return QStringLiteral(KELVA_TEST_DATA "/import/ucd/") + name;
}

QByteArray fixture(const QString &name)
{
    QFile file(fixturePath(name));
    // A fixture that cannot be opened reads as empty text rather than failing the test at this
    // point.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What one read produced: the model, null when none was handed over, and the text failure() gave
// for the call.
struct Read
{
    std::unique_ptr<AnalysisModel> model;
    QString failure;
};

// The text read as a file, as the window reads it, with what it notes on the way.
Read readAsFile(const QByteArray &text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.inp"));
    Read read;
    // If the bytes cannot be written, no read is made and the failure names the path, so the
    // caller's comparison shows why.
    if (!writeFileBytes(path, text))
        return {nullptr, QStringLiteral("cannot write %1").arg(path)};
    UcdInterface importer(nullptr, false);
    read.failure = failure([&] { importer.readFile(path); });
    // takeModel hands over whatever the importer kept, null when readFile kept none; the temporary
    // directory goes away only when the function returns, after the read.
    read.model.reset(importer.takeModel());
    return read;
}

Read readText(const QByteArray &text)
{
    UcdInterface importer(nullptr, false);
    Read read;
    // read.model stays null when readUcd throws, since the assignment never runs.
    read.failure = failure([&] {
        read.model = importer.readUcd(QStringLiteral("mesh.inp"), text.constData(), text.size(),
                                      QString());
    });
    return read;
}

// "property name" of every layer, in property order.
QStringList layerNames(const AnalysisModel &model)
{
    QStringList names;
    // elementLayers() yields property numbers, each looked up again for its layer name, giving for
    // example "1 Material_1".
    for (int property : model.elementLayers())
        names << QStringLiteral("%1 %2").arg(property).arg(model.elementLayer(property)->getName());
    return names;
}

// "name:components" of every data set, "+" when its derived set was built.
QStringList dataSets(const AnalysisModel &model)
{
    QStringList sets;
    for (int i = 0; i < model.dataSetCount(); ++i) {
        // The cast takes every data set of this model to be a UcdDataSet, which is what offers
        // derivedDataSet().
        auto *data = static_cast<UcdDataSet *>(model.dataSet(i));
        sets << QStringLiteral("%1:%2%3")
                    .arg(data->name())
                    .arg(data->componentCount())
                    .arg(data->derivedDataSet() ? QStringLiteral("+") : QString());
    }
    return sets;
}

// "name|unit" of every column.
QStringList columns(const DataSet &data)
{
    QStringList names;
    // The unit is the label's text after the comma with its leading blank kept: "T, K" gives "T|
    // K", and a label without a comma, "P", gives "P|".
    for (int i = 0; i < data.componentCount(); ++i)
        names << data.componentName(i) + QLatin1Char('|') + data.componentFormat(i);
    return names;
}

// A triangle of three nodes and one cell with the given node and cell data blocks.
QByteArray triangleWithData(const QByteArray &nodeBlock, const QByteArray &cellBlock)
{
    // The header declares three nodes, one cell, and node and cell data; the nodes lie at z = 0
    // and cell 1, of material 1, is a triangle over them. The node block is appended before the
    // cell block.
    return "3 1 1 1 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n1 1 tri 1 2 3\n" + nodeBlock + cellBlock;
}

} // namespace

class TestUcdInterface : public QObject
{
    Q_OBJECT

private slots:
    void fixtures_data();
    void fixtures();
    void mixedMesh();
    void dataBlockLayouts_data();
    void dataBlockLayouts();
    void wrappedDataRows_data();
    void wrappedDataRows();
    void rowsKeepToTheirBlock_data();
    void rowsKeepToTheirBlock();
    void pyramidApexComesFirst();
    void fileEndingEarlySaysWhatItHolds_data();
    void fileEndingEarlySaysWhatItHolds();
    void filesWithoutNodesAreRefused_data();
    void filesWithoutNodesAreRefused();
    void failureClosesProgress();
    void fileWithSettings();
    void projectArchive();
    void prefixesNeverCrash();
};

void TestUcdInterface::fixtures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<QStringList>("dataSets");
    QTest::addColumn<QString>("message");

    // Each row gives the text, node and element counts, layer and data set strings, and the
    // expected failure, empty when the read must succeed.
    const QStringList none;
    const QString broken = QStringLiteral("The UCD file is broken at line %1.");
    QTest::newRow("mixed mesh")
        << fixture("mixed.inp") << 16 << 9
        << QStringList{"1 Material_1", "2 Material_2", "3 Material_3", "4 Material_4"}
        << QStringList{"Nodal Data:1+", "Elemental Data:1+"} << QString();
    QTest::newRow("quad8 adds no element") << fixture("quad8.inp") << 8 << 1
                                           << QStringList{"1 Material_1"} << none << QString();
    QTest::newRow("nodes only") << fixture("nodes_only.inp") << 3 << 0
                                << QStringList{"1 UCD Nodes"} << none << QString();
    const QString noNodes = QStringLiteral("The UCD file holds no nodes.");
    QTest::newRow("comments only") << fixture("comments_only.inp") << 0 << 0 << none << none
                                   << noNodes;
    // A header of all zeros and a header with nothing after it both count as a file without nodes
    // and are refused.
    QTest::newRow("header declaring nothing") << QByteArray("0 0 0 0 0\n") << 0 << 0 << none
                                              << none << noNodes;
    QTest::newRow("cut after the header") << QByteArray("3 1 1 0 0\n") << 0 << 0 << none << none
                                          << noNodes;
    QTest::newRow("4 1 2 0 0 with sizes 2 1 1")
        << fixture("nodal_2_1_1.inp") << 4 << 1 << QStringList{"1 Material_1"}
        << QStringList{"Nodal Data:2+"} << QString();
    // The size line declares two components sized 1 and 3, which make 1 + 3 = 4 value columns.
    QTest::newRow("sizes 2 1 3 are four components")
        << fixture("sizes_213.inp") << 2 << 0 << QStringList{"1 UCD Nodes"}
        << QStringList{"Nodal Data:4+"} << QString();
    // A set whose block ends before every object has a row is kept without a derived set, so its
    // string lacks "+".
    QTest::newRow("block ending early")
        << fixture("block_early.inp") << 4 << 1 << QStringList{"1 Material_1"}
        << QStringList{"Nodal Data:1"} << QString();
    QTest::newRow("truncated between lines")
        << fixture("truncated.inp") << 16 << 6
        << QStringList{"1 Material_1", "2 Material_2", "3 Material_3"} << none << QString();
    // A size line with a component count and no sizes gives no data set, and no failure either.
    QTest::newRow("short size line: no data set")
        << QByteArray("1 0 1 0 0\n1 0 0 0\n1\n") << 1 << 0 << QStringList{"1 UCD Nodes"} << none
        << QString();
    // A cell naming a node the file lacks fails the whole read, and no model is kept.
    QTest::newRow("missing node") << fixture("missing_node.inp") << 0 << 0 << none << none
                                  << "Element data is invalid.";
    QTest::newRow("short node line") << fixture("short_line.inp") << 0 << 0 << none << none
                                     << broken.arg(3);
    QTest::newRow("short header") << QByteArray("#\n3 1 0\n") << 0 << 0 << none << none
                                  << broken.arg(2);
    QTest::newRow("short cell line")
        << QByteArray("3 1 0 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n1 1 tri 1 2\n") << 0 << 0 << none
        << none << broken.arg(5);
    QTest::newRow("sizes adding up to 0")
        << QByteArray("1 0 1 0 0\n1 0 0 0\n1 0\n") << 0 << 0 << none << none << broken.arg(3);
    QTest::newRow("sizes adding up below 0")
        << QByteArray("1 0 1 0 0\n1 0 0 0\n2 3 -4\n") << 0 << 0 << none << none << broken.arg(3);
    // Two billion columns with one label line left is refused at the size line though its sum is
    // positive.
    QTest::newRow("more components than lines")
        << QByteArray("1 0 1 0 0\n1 0 0 0\n1 2000000000\nA\n") << 0 << 0 << none << none
        << broken.arg(3);
    QTest::newRow("garbage") << fixture("garbage.inp") << 0 << 0 << none << none << broken.arg(1);
    // Each short row looks ahead for the end of a wrapped row: the look goes through the
    // block once, not once a row.
    QTest::newRow("many rows far shorter than the block")
        << QByteArray("1 0 1 0 0\n1 0 0 0\n1 200000\nA\n") + QByteArray("1 5\n").repeated(200000)
        << 1 << 0 << QStringList{"1 UCD Nodes"} << QStringList{"Nodal Data:200000"} << QString();
    // Counts of four billion far beyond the text: the read keeps the one node line present and
    // reports no failure.
    QTest::newRow("counts beyond the file")
        << QByteArray("4000000000 4000000000 1 1 0\n1 0 0 0\n") << 1 << 0
        << QStringList{"1 UCD Nodes"} << none << QString();
}

void TestUcdInterface::fixtures()
{
    QFETCH(QByteArray, text);
    QFETCH(int, nodes);
    QFETCH(int, elements);
    QFETCH(QStringList, layers);
    QFETCH(QStringList, dataSets);
    QFETCH(QString, message);
    const QuietLog quiet;
    const Read read = readText(text);
    // A failing read must hand back no model; a passing one is checked on counts, layers and data
    // sets.
    QCOMPARE(read.failure, message);
    if (!message.isEmpty()) {
        QVERIFY(!read.model);
        return;
    }
    QCOMPARE(int(read.model->nodeCount()), nodes);
    QCOMPARE(int(read.model->elementCount()), elements);
    QCOMPARE(layerNames(*read.model), layers);
    QCOMPARE(::dataSets(*read.model), dataSets);
}

void TestUcdInterface::mixedMesh()
{
    const Read read = readText(fixture("mixed.inp"));
    const AnalysisModel &model = *read.model;
    // The mixed fixture must give model type 5, the type codes below in file order, and the ninth
    // element keeping id 9.
    QCOMPARE(model.modelType(), 5);
    QVERIFY(model.isSectionExportEnabled());
    const QList<int> types{1, 102, 203, 204, 304, 305, 306, 308, 308};
    for (int e = 0; e < types.size(); ++e)
        QCOMPARE(model.elementTypes()[e], types.at(e));
    QCOMPARE(model.elementNumbers()[8], 9);
    const DataSet *nodal = model.dataSetOfKind(1);
    QCOMPARE(nodal->componentName(0), QStringLiteral("Temperature"));
    // The unit keeps the blank after the label's comma.
    QCOMPARE(nodal->componentFormat(0), QStringLiteral(" degC"));
    // Data rows are indexed from 0, so 15 is the sixteenth node.
    QCOMPARE(nodal->value(15, 0).toDouble(), 7.5);
    QCOMPARE(model.dataSetOfKind(2)->value(8, 0).toDouble(), 90.0);

    const Read nodes = readText(fixture("nodes_only.inp"));
    // A file of nodes alone has an element count of 0 in fixtures, yet its one layer's point group
    // holds a point for each of its 3 nodes.
    QCOMPARE(nodes.model->elementLayer(1)->group(ElementLayer::PointSlot)->elementCount(), 3u);
}

// Writers put one label line per component, a size-3 component being one vector; some
// put one per value column.
void TestUcdInterface::dataBlockLayouts_data()
{
    // Each row gives a node block and a cell block for triangleWithData, the column strings both
    // sets must show, their rows, and the rows of the node set's derived set, the cell's values
    // averaged over its three nodes.
    QTest::addColumn<QByteArray>("nodeBlock");
    QTest::addColumn<QByteArray>("cellBlock");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("nodeValues");
    QTest::addColumn<QStringList>("cellValues");
    QTest::addColumn<QStringList>("averagedOverNodes");

    // Averaging gives (1 + 2 + 6) / 3 = 3 for T and (10 + 20 + 30) / 3 = 20 for P, hence "1: 3
    // 20".
    QTest::newRow("scalars only")
        << QByteArray("2 1 1\nT, K\nP, kPa\n1 1 10\n2 2 20\n3 6 30\n")
        << QByteArray("2 1 1\nT, K\nP, kPa\n1 5 50\n")
        << QStringList{"T| K", "P| kPa"} << QStringList{"1: 1 10", "2: 2 20", "3: 6 30"}
        << QStringList{"1: 5 50"} << QStringList{"1: 3 20"};
    const QStringList vector{"1: 1 2 3", "2: 4 5 6", "3: 7 8 10"};
    // One label over a size-3 component makes three columns numbered from 1; 1.000000E+00 and
    // 1.0e1 read as 1 and 10, and the last average, (3 + 6 + 10) / 3, prints as 6.33333.
    QTest::newRow("1 3, one label per component")
        << QByteArray("1 3\nvelocity, m/s\n1  1.000000E+00  2.000000E+00  3.000000E+00\n"
                      "2 4 5 6\n3 7 8 1.0e1\n")
        << QByteArray("1 3\nvelocity, m/s\n1 10 20 30\n")
        << QStringList{"velocity 1| m/s", "velocity 2| m/s", "velocity 3| m/s"} << vector
        << QStringList{"1: 10 20 30"} << QStringList{"1: 4 5 6.33333"};
    // Three labels for the one size-3 component are taken one per column, each keeping its own
    // name.
    QTest::newRow("1 3, one label per column")
        << QByteArray("1 3\nvx, m/s\nvy, m/s\nvz, m/s\n1 1 2 3\n2 4 5 6\n3 7 8 10\n")
        << QByteArray("1 3\nvx, m/s\nvy, m/s\nvz, m/s\n1 10 20 30\n")
        << QStringList{"vx| m/s", "vy| m/s", "vz| m/s"} << vector << QStringList{"1: 10 20 30"}
        << QStringList{"1: 4 5 6.33333"};
    const QStringList mixed{"1: 0.5 1 2 3", "2: 1.5 4 5 6", "3: 4 7 8 10"};
    // Two labels for two components sized 1 and 3: the scalar keeps its plain name, the vector is
    // numbered 1 to 3.
    QTest::newRow("2 1 3, one label per component")
        << QByteArray("2 1 3\npressure, Pa\nvelocity, m/s\n"
                      "1 0.5 1 2 3\n2 1.5 4 5 6\n3 4 7 8 10\n")
        << QByteArray("2 1 3\npressure, Pa\nvelocity, m/s\n1 -1 10 20 30\n")
        << QStringList{"pressure| Pa", "velocity 1| m/s", "velocity 2| m/s", "velocity 3| m/s"}
        << mixed << QStringList{"1: -1 10 20 30"} << QStringList{"1: 2 4 5 6.33333"};
    // Four labels fill the four value columns one each; labels without a comma give empty units.
    QTest::newRow("2 1 3, one label per column")
        << QByteArray("2 1 3\nP\nVx\nVy\nVz\n1 0.5 1 2 3\n2 1.5 4 5 6\n3 4 7 8 10\n")
        << QByteArray("2 1 3\nP\nVx\nVy\nVz\n1 -1 10 20 30\n")
        << QStringList{"P|", "Vx|", "Vy|", "Vz|"} << mixed << QStringList{"1: -1 10 20 30"}
        << QStringList{"1: 2 4 5 6.33333"};
}

void TestUcdInterface::dataBlockLayouts()
{
    QFETCH(QByteArray, nodeBlock);
    QFETCH(QByteArray, cellBlock);
    QFETCH(QStringList, names);
    QFETCH(QStringList, nodeValues);
    QFETCH(QStringList, cellValues);
    QFETCH(QStringList, averagedOverNodes);
    const Read read = readText(triangleWithData(nodeBlock, cellBlock));
    QVERIFY2(read.model, qPrintable(read.failure));
    auto *nodal = static_cast<UcdDataSet *>(read.model->dataSetOfKind(1));
    auto *elemental = static_cast<UcdDataSet *>(read.model->dataSetOfKind(2));
    QVERIFY(nodal && elemental);
    QCOMPARE(columns(*nodal), names);
    QCOMPARE(dataSetRows(*nodal), nodeValues);
    QCOMPARE(columns(*elemental), names);
    QCOMPARE(dataSetRows(*elemental), cellValues);

    // Each block's data on the other object kind: the cell's from its nodes, each node's
    // from its one cell.
    QVERIFY(nodal->derivedDataSet() && elemental->derivedDataSet());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(nodal->derivedDataSet()->componentName(i), names.at(i).section(QLatin1Char('|'), 0, 0));
    QCOMPARE(dataSetRows(*nodal->derivedDataSet()), averagedOverNodes);
    // Dropping the cell id, the leading "1" of "1: 5 50", leaves ": 5 50", which nodes 1 to 3 each
    // take; this holds only while the cell id is one character.
    const QString fromCell = cellValues.first().mid(1);
    QCOMPARE(dataSetRows(*elemental->derivedDataSet()),
             (QStringList{"1" + fromCell, "2" + fromCell, "3" + fromCell}));
}

// Some writers wrap a long row: its numbers go on over the next lines. A row joins the
// lines after it only when they end at its last value; a shorter row is passed over.
void TestUcdInterface::wrappedDataRows_data()
{
    QTest::addColumn<QByteArray>("nodeBlock");
    QTest::addColumn<QByteArray>("cellBlock");
    QTest::addColumn<QStringList>("dataSets");
    QTest::addColumn<QStringList>("nodeColumns");
    QTest::addColumn<QStringList>("nodeValues");
    QTest::addColumn<QStringList>("cellValues");
    QTest::addColumn<QString>("message");

    const QStringList both{"Nodal Data:5+", "Elemental Data:5+"};
    const QStringList nodeValues{"1: 1 2 3 4 5", "2: 6 7 8 9 10", "3: 11 12 13 14 15"};
    const QStringList cellValues{"1: -1 -2 -3 -4 -5"};
    // Five size-1 components a to e, one label each.
    const QByteArray scalars = "5 1 1 1 1 1\na\nb\nc\nd\ne\n";
    const QStringList scalarColumns{"a|", "b|", "c|", "d|", "e|"};
    // Two components sized 2 and 3, five columns, one label per component.
    const QByteArray vectors = "2 2 3\nu, m\nv, m/s\n";
    const QStringList vectorColumns{"u 1| m", "u 2| m", "v 1| m/s", "v 2| m/s", "v 3| m/s"};
    const QStringList none;
    // A row that the text ends inside is not kept: an object without values reads as 0.
    const QString unset = QStringLiteral("3: 0 0 0 0 0");
    // The count is the number of objects whose rows were held in full.
    const QString nodeData =
        QStringLiteral("The UCD file ends early: it declares data for 3 nodes and holds it for %1.");
    const QString cellData =
        QStringLiteral("The UCD file ends early: it declares data for 1 cells and holds it for 0.");
    // Each row's five values come as three, then two on the next line, giving the same rows as
    // unwrapped text.
    QTest::newRow("3 + 2, scalars")
        << scalars + "1 1 2 3\n4 5\n2 6 7 8\n9 10\n3 11 12 13\n14 15\n"
        << scalars + "1 -1 -2 -3\n-4 -5\n" << both << scalarColumns << nodeValues << cellValues
        << QString();
    QTest::newRow("1 + 4, vectors")
        << vectors + "1 1\n2 3 4 5\n2 6\n7 8 9 10\n3 11\n12 13 14 15\n"
        << vectors + "1 -1\n-2 -3 -4 -5\n" << both << vectorColumns << nodeValues << cellValues
        << QString();
    QTest::newRow("3 + 2, vectors with a label per column")
        << QByteArray("2 2 3\nux\nuy\nvx\nvy\nvz\n1 1 2 3\n4 5\n2 6 7 8\n9 10\n3 11 12 13\n14 15\n")
        << vectors + "1 -1 -2 -3\n-4 -5\n" << both
        << QStringList{"ux|", "uy|", "vx|", "vy|", "vz|"} << nodeValues << cellValues << QString();
    QTest::newRow("1 + 2 + 2 beside whole rows")
        << vectors + "1 1 2 3 4 5\n2 6\n7 8\n9 10\n3 11 12 13 14 15\n"
        << vectors + "1 -1 -2 -3 -4 -5\n" << both << vectorColumns << nodeValues << cellValues
        << QString();
    QTest::newRow("a row per line")
        << vectors + "1 1 2 3 4 5\n2 6 7 8 9 10\n3 11 12 13 14 15\n"
        << vectors + "1 -1 -2 -3 -4 -5\n" << both << vectorColumns << nodeValues << cellValues
        << QString();
    // Node 3's row holds three of five values when the text ends; it is dropped, so node 3 reads
    // zeros and two nodes count as held.
    QTest::newRow("node data ending inside a row")
        << scalars + "1 1 2 3\n4 5\n2 6 7 8\n9 10\n3 11 12 13\n" << QByteArray()
        << QStringList{"Nodal Data:5"} << scalarColumns
        << QStringList{"1: 1 2 3 4 5", "2: 6 7 8 9 10", unset} << none
        << nodeData.arg(2);
    // The cell size line "2 2 3" declares five values and the text stops after three; the cell
    // reads zeros and only the node set keeps its "+".
    QTest::newRow("cell data ending inside its first row")
        << scalars + "1 1 2 3\n4 5\n2 6 7 8\n9 10\n3 11 12 13\n14 15\n"
        << vectors + "1 -1\n-2 -3\n" << QStringList{"Nodal Data:5+", "Elemental Data:5"}
        << scalarColumns << nodeValues << QStringList{"1: 0 0 0 0 0"} << cellData;

    // Labels that are whole numbers: a lone number is a label, a row holds a value too.
    const QByteArray numericLabels = "1 3\n10\n20\n30\n";
    // "10", "20" and "30" are lone numbers and so labels, one per column; "1 1 2 3" holds values
    // after its id and is a row.
    QTest::newRow("numeric labels, one per column")
        << numericLabels + "1 1 2 3\n2 4 5 6\n3 7 8 9\n" << numericLabels + "1 -1 -2 -3\n"
        << QStringList{"Nodal Data:3+", "Elemental Data:3+"} << QStringList{"10|", "20|", "30|"}
        << QStringList{"1: 1 2 3", "2: 4 5 6", "3: 7 8 9"} << QStringList{"1: -1 -2 -3"} << QString();
    // "7" alone labels the one size-3 component, giving "7 1" to "7 3"; "1 1" holds a value after
    // its id, so it is node 1's row, wrapped onto "2 3".
    QTest::newRow("numeric label, one per component, first row wrapped")
        << QByteArray("1 3\n7\n1 1\n2 3\n2 4 5 6\n3 7\n8 9\n") << QByteArray("1 3\n7\n1 -1 -2 -3\n")
        << QStringList{"Nodal Data:3+", "Elemental Data:3+"} << QStringList{"7 1|", "7 2|", "7 3|"}
        << QStringList{"1: 1 2 3", "2: 4 5 6", "3: 7 8 9"} << QStringList{"1: -1 -2 -3"} << QString();

    // Writers that declare one column more than they write: every row is one value short.
    QTest::newRow("node rows one short, one per line")
        << scalars + "1 1 2 3 4\n2 6 7 8 9\n3 11 12 13 14\n" << QByteArray()
        << QStringList{"Nodal Data:5"} << scalarColumns
        << QStringList{"1: 0 0 0 0 0", "2: 0 0 0 0 0", unset} << none
        << nodeData.arg(0);
    // Node rows are whole while cell row 1 falls one short; only the cell set goes without its
    // rows.
    QTest::newRow("cell rows one short, one per line")
        << scalars + "1 1 2 3 4 5\n2 6 7 8 9 10\n3 11 12 13 14 15\n"
        << scalars + "1 -1 -2 -3 -4\n2 -6 -7 -8 -9\n"
        << QStringList{"Nodal Data:5+", "Elemental Data:5"} << scalarColumns << nodeValues
        << QStringList{"1: 0 0 0 0 0"} << cellData;
    // Row 2 holds four values and the line after would overshoot, so node 2 reads zeros while rows
    // 1 and 3, wrapped 3 + 2, are kept.
    QTest::newRow("a short row between wrapped ones")
        << scalars + "1 1 2 3\n4 5\n2 6 7 8 9\n3 11 12 13\n14 15\n"
        << QByteArray() << QStringList{"Nodal Data:5"} << scalarColumns
        << QStringList{"1: 1 2 3 4 5", "2: 0 0 0 0 0", "3: 11 12 13 14 15"} << none
        << nodeData.arg(2);

    // A cut file padded to its end, as transfers and old editors leave it.
    const QByteArray cutNodeData = scalars + "1 1 2 3\n4 5\n2 6 7 8 9 10\n";
    const QStringList twoRows{"1: 1 2 3 4 5", "2: 6 7 8 9 10", unset};
    QTest::newRow("node data cut, NULs after")
        << cutNodeData + QByteArray(16, '\0') << QByteArray() << QStringList{"Nodal Data:5"}
        << scalarColumns << twoRows << none << nodeData.arg(2);
    QTest::newRow("node data cut, end-of-file mark after")
        << cutNodeData + "\x1a" << QByteArray() << QStringList{"Nodal Data:5"} << scalarColumns
        << twoRows << none << nodeData.arg(2);
    // chopped(1) drops the last newline so the NULs touch the value 10, which must still read as
    // 10.
    QTest::newRow("node data cut, NULs right after the last value")
        << cutNodeData.chopped(1) + QByteArray(3, '\0') + "\x1a" << QByteArray()
        << QStringList{"Nodal Data:5"} << scalarColumns << twoRows << none
        << nodeData.arg(2);
    // The cell size line and labels come, then only the mark: no cell row is held.
    QTest::newRow("cell data cut before its rows, end-of-file mark after")
        << scalars + "1 1 2 3 4 5\n2 6 7 8 9 10\n3 11 12 13 14 15\n" << scalars + "\x1a"
        << QStringList{"Nodal Data:5+", "Elemental Data:5"} << scalarColumns << nodeValues
        << QStringList{"1: 0 0 0 0 0"} << cellData;
    // Padding after a complete file gives no note at all.
    QTest::newRow("whole file, NULs and end-of-file mark after")
        << vectors + "1 1\n2 3 4 5\n2 6\n7 8 9 10\n3 11\n12 13 14 15\n"
        << vectors + "1 -1\n-2 -3 -4 -5\n" + QByteArray(5, '\0') + "\x1a" << both
        << vectorColumns << nodeValues << cellValues << QString();
}

void TestUcdInterface::wrappedDataRows()
{
    QFETCH(QByteArray, nodeBlock);
    QFETCH(QByteArray, cellBlock);
    QFETCH(QStringList, dataSets);
    QFETCH(QStringList, nodeColumns);
    QFETCH(QStringList, nodeValues);
    QFETCH(QStringList, cellValues);
    QFETCH(QString, message);
    // MessageLog collects what the read logs; ending early never fails the read, it only adds one
    // note, compared in full.
    const MessageLog log;
    const Read read = readAsFile(triangleWithData(nodeBlock, cellBlock));
    QCOMPARE(read.failure, QString());
    const std::unique_ptr<AnalysisModel> &model = read.model;
    QVERIFY(model);
    QCOMPARE(::dataSets(*model), dataSets);
    QCOMPARE(columns(*model->dataSetOfKind(1)), nodeColumns);
    QCOMPARE(dataSetRows(*model->dataSetOfKind(1)), nodeValues);
    // The cell set is checked only when one was built.
    if (DataSet *elemental = model->dataSetOfKind(2))
        QCOMPARE(dataSetRows(*elemental), cellValues);
    QCOMPARE(log.matching(QStringLiteral("The UCD file ends early")),
             message.isEmpty() ? QStringList() : QStringList{message});
}

// A block of short rows, or one cut short, runs into the next block: neither its size
// line nor its labels are ever read as a row, and the next block is read as such. A block
// ends early only there: a row shaped like a size line, with a stray line, a note or a
// value the parser refuses after it, is a row of its block.
void TestUcdInterface::rowsKeepToTheirBlock_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("dataSets");
    QTest::addColumn<QStringList>("nodeValues");
    QTest::addColumn<QStringList>("cellValues");
    QTest::addColumn<QStringList>("notes");

    // Three nodes and one triangle, matching headers that declare 3 nodes and 1 cell.
    const QByteArray mesh = "1 0 0 0\n2 1 0 0\n3 0 1 0\n1 1 tri 1 2 3\n";
    const QString nodeData =
        QStringLiteral("The UCD file ends early: it declares data for 3 nodes and holds it for %1.");
    // Node 3's row "3 7 8" holds two of three values; "1 1" next is another block's size line, not
    // part of that row. The header declares no cell data, so only the node set is built.
    QTest::newRow("last node row short, then a block")
        << "3 1 3 0 0\n" + mesh + "1 3\na, u\n1 1 2 3\n2 4 5 6\n3 7 8\n1 1\nb, u\n1 42\n"
        << QStringList{"Nodal Data:3"} << QStringList{"1: 1 2 3", "2: 4 5 6", "3: 0 0 0"}
        << QStringList() << QStringList{nodeData.arg(2)};
    // LaGriT declares three node attributes and writes two, then its cell block.
    QTest::newRow("every node row short, then the cell block")
        << "3 1 3 1 0\n" + mesh
               + "00003 1 1 1\nimt1, integer\nitp1, integer\nisn1, integer\n"
                 "0000001 1 0\n0000002 1 0\n0000003 1 0\n00001 1\nnewmat, integer\n1 7\n"
        << QStringList{"Nodal Data:3", "Elemental Data:1+"}
        << QStringList{"1: 0 0 0", "2: 0 0 0", "3: 0 0 0"} << QStringList{"1: 7"}
        << QStringList{nodeData.arg(0)};
    // Nodes 1 and 2 get rows; "00001 1", leading zeros and all, is the cell block's size line, so
    // node 3 reads 0 and cell 1 gets 5.
    QTest::newRow("one value a row, a node row missing")
        << "3 1 1 1 0\n" + mesh + "1 1\nT, K\n1 10\n2 20\n00001 1\nP, Pa\n1 5\n"
        << QStringList{"Nodal Data:1", "Elemental Data:1+"} << QStringList{"1: 10", "2: 20", "3: 0"}
        << QStringList{"1: 5"} << QStringList{nodeData.arg(2)};
    // Lines holding an id alone give no values: every node reads 0 and the note counts none held.
    QTest::newRow("node rows of ids alone")
        << "3 1 1 1 0\n" + mesh + "1 1\nT, K\n1\n2\n3\n1 1\nP, Pa\n1 5\n"
        << QStringList{"Nodal Data:1", "Elemental Data:1+"} << QStringList{"1: 0", "2: 0", "3: 0"}
        << QStringList{"1: 5"} << QStringList{nodeData.arg(0)};
    // Node 3's row "3 7" would wrap, but a size line and a label come next, so it stops unfilled.
    QTest::newRow("a wrapped row stops at a label")
        << "3 1 3 1 0\n" + mesh + "1 3\na, u\n1 1 2 3\n2 4 5 6\n3 7\n1 1\nb, u\n1 42\n"
        << QStringList{"Nodal Data:3", "Elemental Data:1+"}
        << QStringList{"1: 1 2 3", "2: 4 5 6", "3: 0 0 0"} << QStringList{"1: 42"}
        << QStringList{nodeData.arg(2)};

    // Three nodes and three point cells, one on each node.
    const QByteArray points = "1 0 0 0\n2 1 0 0\n3 0 1 0\n1 1 pt 1\n2 1 pt 2\n3 1 pt 3\n";
    // A cell block giving cells 1 to 3 the values 100, 200 and 300.
    const QByteArray material = "1 1\nmat, integer\n1 100\n2 200\n3 300\n";
    // "1 1" after the label could be a size line for one size-1 component; it stays node 1's row,
    // value 1, and "stray" is passed over.
    QTest::newRow("integer rows with a stray line")
        << "3 3 1 1 0\n" + points + "1 1\nimt1, integer\n1 1\nstray\n2 5\n3 7\n" + material
        << QStringList{"Nodal Data:1+", "Elemental Data:1+"} << QStringList{"1: 1", "2: 5", "3: 7"}
        << QStringList{"1: 100", "2: 200", "3: 300"} << QStringList();
    // The row after the stray line has the first cell's id, and goes on from the row before.
    QTest::newRow("integer rows with a stray line, cells numbered from 2")
        << QByteArray("3 3 1 1 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n2 1 pt 1\n3 1 pt 2\n4 1 pt 3\n"
                      "1 1\nimt1, integer\n1 1\nstray\n2 5\n3 7\n"
                      "1 1\nmat, integer\n2 100\n3 200\n4 300\n")
        << QStringList{"Nodal Data:1+", "Elemental Data:1+"} << QStringList{"1: 1", "2: 5", "3: 7"}
        << QStringList{"1: 100", "2: 200", "3: 300"} << QStringList();
    // "2 5 7" reads as a size line of two components sized 5 and 7, but as node 2's last row with
    // END after it, it stays a row.
    QTest::newRow("last row shaped like a size line, then END")
        << QByteArray("2 0 2 0 0\n1 0 0 0\n2 1 0 0\n1 2\nu, m\n1 1.5 2.5\n2 5 7\nEND\n")
        << QStringList{"Nodal Data:2+"} << QStringList{"1: 1.5 2.5", "2: 5 7"} << QStringList()
        << QStringList();
    // The refused value reads as 0 and the row is kept: "3 1.#QNAN 1" gives "3: 0 1".
    QTest::newRow("a refused value after a row shaped like a size line")
        << "3 1 2 0 0\n" + mesh + "1 2\nu, m\n1 1.5 2.5\n2 5 7\n3 1.#QNAN 1\n"
        << QStringList{"Nodal Data:2+"} << QStringList{"1: 1.5 2.5", "2: 5 7", "3: 0 1"}
        << QStringList() << QStringList();
    // Row 1 wraps 1.5 onto "2.5 3.5", and the stray text after it is passed over before node 2's
    // row.
    QTest::newRow("a wrapped row, then stray text")
        << "3 1 3 0 0\n" + mesh + "1 3\nu, m\n1 1.5\n2.5 3.5\nstray text\n2 4 5 6\n3 7 8 9\n"
        << QStringList{"Nodal Data:3+"} << QStringList{"1: 1.5 2.5 3.5", "2: 4 5 6", "3: 7 8 9"}
        << QStringList() << QStringList();
    // left(24) keeps the three 8-byte node lines such as "1 0 0 0\n"; eight point cells follow,
    // cell id on node 1 + id % 3, so cells 1 to 8 sit on nodes 2, 3, 1, 2, 3, 1, 2, 3.
    QByteArray lagrit = "3 8 1 1 0\n" + points.left(24);
    QStringList elementIds;
    for (int id = 1; id <= 8; ++id) {
        lagrit += QByteArray::number(id) + " 1 pt " + QByteArray::number(1 + id % 3) + "\n";
        elementIds << QStringLiteral("%1: %1").arg(id);
    }
    // Zero-padded node rows give 1, 1 and 2; the idelem block gives cell 1 the value 1, then a
    // stray line, then rows "0000002 2" to "0000008 8", so each cell's value is its id.
    lagrit += "00001 1\nimt1, integer\n0000001 1\n0000002 1\n0000003 2\n00001 1\nidelem, integer\n"
              "0000001 1\nstray\n";
    for (int id = 2; id <= 8; ++id)
        lagrit += QByteArray("000000") + QByteArray::number(id) + " " + QByteArray::number(id) + "\n";
    QTest::newRow("LaGriT cell ids with a stray line")
        << lagrit << QStringList{"Nodal Data:1+", "Elemental Data:1+"}
        << QStringList{"1: 1", "2: 1", "3: 2"} << elementIds << QStringList();
    // In the last block, too, stray text between rows is passed over.
    QTest::newRow("last block with stray text")
        << "3 1 1 0 0\n" + mesh + "1 1\nmat, integer\n1 100\nstray text\n2 200\n3 300\n"
        << QStringList{"Nodal Data:1+"} << QStringList{"1: 100", "2: 200", "3: 300"}
        << QStringList() << QStringList();
    // Between blocks as well as inside them, a line of words is passed over.
    QTest::newRow("a note and END between the blocks")
        << "3 3 1 1 0\n" + points + "1 1\nT, K\n1 10\n2 20\n3 30\n  # cell data\nEND\n"
               + material
        << QStringList{"Nodal Data:1+", "Elemental Data:1+"} << QStringList{"1: 10", "2: 20", "3: 30"}
        << QStringList{"1: 100", "2: 200", "3: 300"} << QStringList();
    // The next block's first row holds a value the parser refuses, or its id alone.
    QTest::newRow("node data cut, then cell rows of odd values")
        << "3 3 1 1 0\n" + points + "1 1\nT, K\n1 10\n1 1\nP, Pa\n1 1.#QNAN\n2 5\n3\n"
        << QStringList{"Nodal Data:1", "Elemental Data:1"} << QStringList{"1: 10", "2: 0", "3: 0"}
        << QStringList{"1: 0", "2: 5", "3: 0"} << QStringList{nodeData.arg(1)};
    // The node block holds node 1 only before "1 1" starts the cell block; cell 1's row is its id
    // alone and reads 0, cells 2 and 3 get 5 and 6, and neither set has its derived set.
    QTest::newRow("node data cut, then a cell row of its id alone")
        << "3 3 1 1 0\n" + points + "1 1\nT, K\n1 10\n1 1\nP, Pa\n1\n2 5\n3 6\n"
        << QStringList{"Nodal Data:1", "Elemental Data:1"} << QStringList{"1: 10", "2: 0", "3: 0"}
        << QStringList{"1: 0", "2: 5", "3: 6"} << QStringList{nodeData.arg(1)};
}

void TestUcdInterface::rowsKeepToTheirBlock()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, dataSets);
    QFETCH(QStringList, nodeValues);
    QFETCH(QStringList, cellValues);
    QFETCH(QStringList, notes);
    const MessageLog log;
    const Read read = readAsFile(text);
    QCOMPARE(read.failure, QString());
    const std::unique_ptr<AnalysisModel> &model = read.model;
    QVERIFY(model);
    QCOMPARE(::dataSets(*model), dataSets);
    QCOMPARE(dataSetRows(*model->dataSetOfKind(1)), nodeValues);
    if (DataSet *elemental = model->dataSetOfKind(2))
        QCOMPARE(dataSetRows(*elemental), cellValues);
    // Notes are compared as a whole list, so a row expecting none fails on any "ends early" note.
    QCOMPARE(log.matching(QStringLiteral("The UCD file ends early")), notes);
}

// The apex of a pyramid is written first; its base is the quadrilateral face.
void TestUcdInterface::pyramidApexComesFirst()
{
    // Node 1 at (0.5, 0.5, 1) is the apex and comes first; nodes 2 to 5 form the square base at z
    // = 0.
    const Read read = readText("5 1 0 0 0\n"
                               "1 0.5 0.5 1\n2 0 0 0\n3 1 0 0\n4 1 1 0\n5 0 1 0\n"
                               "1 1 pyr 1 2 3 4 5\n");
    QVERIFY2(read.model, qPrintable(read.failure));
    AnalysisModel &model = *read.model;
    // Ids 1 to 5 become indexes 0 to 4; the stored order 1, 2, 3, 4, 0 puts the base corners first
    // and the apex, index 0, last.
    QCOMPARE(QVector<int>(model.elementNodes(), model.elementNodes() + 5),
             (QVector<int>{1, 2, 3, 4, 0}));

    auto *surface = static_cast<ElementGroup2D *>(model.elementLayer(1)->group(ElementLayer::SurfaceSlot));
    // finalize() is called before the triangle count and corners are read.
    surface->finalize();
    // Four side faces, one triangle each, plus two for the square base.
    QCOMPARE(surface->triangleCount(), 6u);
    int baseTriangles = 0;
    for (unsigned int t = 0; t < surface->triangleCount(); ++t) {
        // The tens digit is taken as the face number, e.g. 215 / 10 % 10 = 1; face 1 must be the
        // base, avoiding index 0, and every other face must touch it.
        const int face = surface->triangleFaceCodes()[t] / 10 % 10;
        QSet<int> corners;
        for (int k = 0; k < 3; ++k)
            corners << surface->cornerNodes()[3 * t + k];
        if (face == 1) {
            ++baseTriangles;
            QVERIFY2(!corners.contains(0), qPrintable(QString::number(t)));
        } else {
            QVERIFY2(corners.contains(0), qPrintable(QString::number(t)));
        }
    }
    QCOMPARE(baseTriangles, 2);
}

void TestUcdInterface::fileEndingEarlySaysWhatItHolds_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QString>("message");

    // %1 and %2 are the header's node and cell counts, %3 and %4 what the file holds.
    const QString message = QStringLiteral(
        "The UCD file ends early: it declares %1 nodes and %2 cells, and holds %3 nodes and %4 cells.");
    // Four nodes declared, two node lines present: 2 nodes and no cells are kept.
    QTest::newRow("inside the nodes") << QByteArray("4 1 0 0 0\n1 0 0 0\n2 1 0 0\n") << 2 << 0
                                      << message.arg(4).arg(1).arg(2).arg(0);
    QTest::newRow("inside the cells") << fixture("truncated.inp") << 16 << 6
                                      << message.arg(16).arg(9).arg(16).arg(6);
    // Padding after the cut, as transfers and old editors leave it, is no line of the file.
    QTest::newRow("inside the nodes, NULs after")
        << QByteArray("4 1 0 0 0\n1 0 0 0\n2 1 0 0\n") + QByteArray(8, '\0') << 2 << 0
        << message.arg(4).arg(1).arg(2).arg(0);
    QTest::newRow("inside the cells, end-of-file mark after")
        << fixture("truncated.inp") + "\x1a" << 16 << 6 << message.arg(16).arg(9).arg(16).arg(6);
    // Data blocks come last, so a cut file most often ends inside them.
    const QString nodeData =
        QStringLiteral("The UCD file ends early: it declares data for %1 nodes and holds it for %2.");
    const QString cellData =
        QStringLiteral("The UCD file ends early: it declares data for %1 cells and holds it for %2.");
    const QByteArray header = "3 1 1 1 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n1 1 tri 1 2 3\n";
    // Node data rows for nodes 1 and 2 only: held for 2 of 3.
    QTest::newRow("inside the node data")
        << header + "1 1\nT, K\n1 10\n2 20\n" << 3 << 1 << nodeData.arg(3).arg(2);
    // The header declares node data but the text stops after the cell, so data is held for 0
    // nodes.
    QTest::newRow("before the node data") << header << 3 << 1 << nodeData.arg(3).arg(0);
    // The cell block's size line has no label after it, so no cell holds data.
    QTest::newRow("inside the cell labels")
        << header + "1 1\nT, K\n1 10\n2 20\n3 30\n1 1\n" << 3 << 1
        << cellData.arg(1).arg(0);
    QTest::newRow("data all there")
        << header + "1 1\nT, K\n1 10\n2 20\n3 30\n1 1\nP, Pa\n1 5\n" << 3 << 1 << QString();
    QTest::newRow("nodes only, all there") << fixture("nodes_only.inp") << 3 << 0 << QString();
    QTest::newRow("whole mesh") << fixture("mixed.inp") << 16 << 9 << QString();
}

void TestUcdInterface::fileEndingEarlySaysWhatItHolds()
{
    QFETCH(QByteArray, text);
    QFETCH(int, nodes);
    QFETCH(int, elements);
    QFETCH(QString, message);
    const MessageLog log;
    const Read read = readAsFile(text);
    // A file ending early still reads without failure; what it holds is kept and one note is
    // logged.
    QCOMPARE(read.failure, QString());
    const std::unique_ptr<AnalysisModel> &model = read.model;
    QVERIFY(model);
    QCOMPARE(int(model->nodeCount()), nodes);
    QCOMPARE(int(model->elementCount()), elements);
    QCOMPARE(log.matching(QStringLiteral("The UCD file ends early")),
             message.isEmpty() ? QStringList() : QStringList{message});
}

// A file without a node opens nothing: on its own it is refused, in a project it costs
// only itself.
void TestUcdInterface::filesWithoutNodesAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("comments only") << fixture("comments_only.inp");
    QTest::newRow("CR line ends: one comment line") << fixture("cr_line_ends.inp");
}

void TestUcdInterface::filesWithoutNodesAreRefused()
{
    QFETCH(QByteArray, text);
    const QuietLog quiet;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.inp"));
    QVERIFY(writeFileBytes(path, text));
    UcdInterface importer(nullptr, false);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    // Read on its own, the file fails with the no-nodes message, emits one aborted signal and
    // leaves no model.
    QCOMPARE(failure([&] { importer.readFile(path); }),
             QStringLiteral("The UCD file holds no nodes."));
    QCOMPARE(aborted.size(), 1);
    QVERIFY(!std::unique_ptr<AnalysisModel>(importer.takeModel()));

    // The same bytes as an archive entry: readFromArchive reports no failure, and still keeps no
    // model.
    const QString zip = dir.filePath(QStringLiteral("project.kelv"));
    QVERIFY(writeZip(zip, {{QStringLiteral("data/empty.inp"), text}}));
    QuaZip archive(zip);
    QVERIFY(archive.open(QuaZip::mdUnzip));
    // The entry is made current before readFromArchive is given its name, as in projectArchive.
    QVERIFY(archive.setCurrentFile(QStringLiteral("data/empty.inp")));
    UcdInterface entryImporter(nullptr, false);
    QCOMPARE(failure([&] {
                 entryImporter.readFromArchive(&archive, QStringLiteral("data/empty.inp"), zip,
                                               nullptr, false);
             }),
             QString());
    QVERIFY(!std::unique_ptr<AnalysisModel>(entryImporter.takeModel()));
}

void TestUcdInterface::failureClosesProgress()
{
    const QuietLog quiet;
    UcdInterface importer(nullptr, false);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    const QByteArray text = fixture("missing_node.inp");
    // A cell naming a missing node makes readUcd throw SwException; the progress opened by
    // commandStarted is closed by commandAborted alone, never by commandFinished.
    QVERIFY_EXCEPTION_THROWN(importer.readUcd(QStringLiteral("m.inp"), text.constData(),
                                              text.size(), QString()),
                             SwException);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Reading the UCD file..."));
    QCOMPARE(aborted.size(), 1);
    QCOMPARE(aborted.at(0).at(0).toString(), QStringLiteral("Failed in reading the UCD file."));
    QCOMPARE(finished.size(), 0);

    // A path that cannot be opened fails with its own message.
    QCOMPARE(failure([&] { importer.readFile(QStringLiteral("/nowhere/mesh.inp")); }),
             QStringLiteral("Cannot open the UCD file."));
}

void TestUcdInterface::fileWithSettings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.b.inp"));
    QVERIFY(QFile::copy(fixturePath("mixed.inp"), path));
    // The name "a.b.inp" holds a dot; "a.b.ini" must be found and its Origin value 102030 read.
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("a.b.ini")), "5,Origin,102030\n"));
    // A settings "file" that cannot be opened is shown; the model is read all the same.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a.b_vis.ini")));
    const MessageLog log;
    UcdInterface importer(nullptr, false);
    importer.readFile(path);
    std::unique_ptr<AnalysisModel> model(importer.takeModel());
    QVERIFY(model);
    // Exactly one log line for the settings file that cannot be opened, while the model is still
    // read.
    QCOMPARE(log.matching(QStringLiteral("Cannot open the ucd visualization file.")).size(), 1);
    QCOMPARE(model->modelInfoFile()->importerValue(QStringLiteral("Origin"), 0).toInt(), 102030);

    QDir(dir.path()).rmdir(QStringLiteral("a.b_vis.ini"));
    // With the directory gone, the upper-case "A.B_VIS.INI" must be listed once among the source
    // files.
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("A.B_VIS.INI")), "9,x,1,0,\n"));
    const QStringList files = importer.sourceFiles(path);
    QCOMPARE(files.filter(QStringLiteral("_VIS.INI")).size(), 1);
}

void TestUcdInterface::projectArchive()
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("project.kelv"));
    // The entry "Mixed.inp" and the settings "mixed.INI" differ in case, yet Origin 405060 must be
    // read.
    QVERIFY(writeZip(zip, {{QStringLiteral("data/Mixed.inp"), fixture("mixed.inp")},
                           {QStringLiteral("data/mixed.INI"), "5,Origin,405060\n"}}));
    QuaZip archive(zip);
    QVERIFY(archive.open(QuaZip::mdUnzip));
    QVERIFY(archive.setCurrentFile(QStringLiteral("data/Mixed.inp")));
    UcdInterface importer(nullptr, false);
    importer.readFromArchive(&archive, QStringLiteral("data/Mixed.inp"), zip, nullptr, true);
    std::unique_ptr<AnalysisModel> model(importer.takeModel());
    QCOMPARE(model->nodeCount(), 16u);
    // The model keeps the archive's path and records that it came from an embedded project.
    QCOMPARE(model->projectPath(), zip);
    QVERIFY(model->isFromEmbeddedProject());
    QCOMPARE(model->modelInfoFile()->importerValue(QStringLiteral("Origin"), 0).toInt(), 405060);
}

void TestUcdInterface::prefixesNeverCrash()
{
    const QuietLog quiet;
    // Every prefix of each fixture must give a model or a failure text, never neither, and must
    // not crash.
    for (const char *name : {"mixed.inp", "sizes_213.inp"}) {
        const QByteArray whole = fixture(QLatin1String(name));
        for (int size = 0; size <= whole.size(); ++size) {
            const Read read = readText(whole.left(size));
            QVERIFY(read.model || !read.failure.isEmpty());
        }
    }
}

KELVA_TEST(TestUcdInterface)
#include "tst_ucdinterface.moc"
