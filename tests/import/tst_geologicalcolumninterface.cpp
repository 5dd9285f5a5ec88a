/*
 * Tests the geological column importer by building boring XML documents from small string helpers,
 * writing them with an optional settings file into a temporary folder, and reading that folder
 * through GeologicalColumnInterface. readFolder is the shared path: it writes the files, calls
 * readFile on a path inside the folder, then takes the model, the failure text and the list of
 * failed documents. Each test then checks the node coordinates, the element node lists and the
 * layer summary of that model, or the failure message. The fixture, archive, permission and
 * translation tests drive the importer directly, to observe its signals, source file list and
 * translated texts.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "geologicalcolumninterface.h"
#include "importrun.h"
#include "messagelog.h"
#include "modelinfofile.h"
#include "quietlog.h"
#include "restrictedchild.h"
#include "swexception.h"
#include "swfailure.h"
#include "testregistry.h"
#include "textcodec.h"
#include "zipwriter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// These English texts are compared with failure messages and signal texts, and tr() takes them as
// source texts, so they must match the importer's strings exactly.
const char *noData = "No geological column data.";
const char *cannotOpen = "Cannot open the geological column xml file.";
const char *failedReading = "Failed in reading the geological column file.";
const char *tooManyNClasses = "The N value classes of the settings file are too many.";
const char *tooManyClasses = "Too many classes in the geological column data.";

QString geologyFolder()
{
    return QStringLiteral(KELVA_TEST_DATA "/import/geology");
}

QString document(const QString &title, const QString &core)
{
    // The core, title and records are raw XML fragments joined without escaping, so names passed
    // to the helpers must not contain markup characters.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ボーリング情報>\n")
        + title + core + QStringLiteral("</ボーリング情報>\n");
}

QString title(const QString &inner)
{
    return QStringLiteral("<標題情報>") + inner + QStringLiteral("</標題情報>\n");
}

QString localInfo(const QString &xy, double collar)
{
    // The xy text goes in unparsed, which lets the positions rows feed three parts, an empty text
    // or blanks and non-numbers.
    return QStringLiteral("<ローカル座標><座標>%1</座標></ローカル座標>"
                          "<ボーリング基本情報><孔口標高>%2</孔口標高></ボーリング基本情報>")
        .arg(xy)
        .arg(collar);
}

QString lonLatInfo(int degrees)
{
    // The same degree value fills both longitude and latitude. With 139 the expected point is 139
    // + 30/60 + 36/3600 = 139.51 in x and 139 + 15/60 = 139.25 in y, since latitude gets no
    // seconds.
    return QStringLiteral("<経度緯度情報><経度_度>%1</経度_度><経度_分>30</経度_分>"
                          "<経度_秒>36</経度_秒><緯度_度>%1</緯度_度><緯度_分>15</緯度_分>"
                          "</経度緯度情報>")
        .arg(degrees);
}

QString localTitle(const QString &xy, double collar)
{
    return title(localInfo(xy, collar));
}

QString core(const QString &records)
{
    return QStringLiteral("<コア情報>") + records + QStringLiteral("</コア情報>\n");
}

QString soil(double depth, const QString &name)
{
    return QStringLiteral("<土質岩種区分><土質岩種区分_下端深度>%1</土質岩種区分_下端深度>"
                          "<土質岩種区分_土質岩種区分1>%2</土質岩種区分_土質岩種区分1></土質岩種区分>")
        .arg(depth)
        .arg(name);
}

QString test(double depth, const QString &blows)
{
    return QStringLiteral("<標準貫入試験><標準貫入試験_開始深度>%1</標準貫入試験_開始深度>"
                          "<標準貫入試験_合計打撃回数>%2</標準貫入試験_合計打撃回数></標準貫入試験>")
        .arg(depth)
        .arg(blows);
}

QString water(double depth, const QString &kind)
{
    return QStringLiteral("<孔内水位><孔内水位_孔内水位>%1</孔内水位_孔内水位>"
                          "<孔内水位_水位種別備考>%2</孔内水位_水位種別備考></孔内水位>")
        .arg(depth)
        .arg(kind);
}

QString settingsText(const QStringList &keyValues)
{
    // A default QString stays null when the list is empty, so readFolder then writes no settings
    // file at all, not an empty one.
    QString text;
    for (const QString &keyValue : keyValues)
        text += QStringLiteral("5,") + keyValue + QLatin1Char('\n');
    return text;
}

// Outcome of one folder read: model is null and failure holds the message when the read fails, as
// classLimits checks.
struct Read
{
    std::unique_ptr<AnalysisModel> model;
    QString failure;
    QStringList failedDocuments;
};

// Reads a folder of the named files; the settings text, when given, as its settings file.
Read readFolder(const QList<QPair<QString, QByteArray>> &files, const QString &settings = QString())
{
    // The folder is deleted when this function returns, which is safe because the model has
    // already been taken from the importer.
    QTemporaryDir dir;
    for (const auto &file : files)
        writeFileBytes(dir.filePath(file.first), file.second);
    if (!settings.isNull())
        writeFileBytes(dir.filePath(GeologicalColumnInterface::settingsFileName()), TextCodec::encodeSettings(settings));
    GeologicalColumnInterface importer(nullptr, false);
    Read read;
    // any.xml is never written: readFile is given a path inside the folder, and the documents
    // found there are read whether or not that name exists.
    read.failure = failure([&] { importer.readFile(dir.filePath(QStringLiteral("any.xml"))); });
    read.model.reset(importer.takeModel());
    read.failedDocuments = importer.failedDocuments();
    return read;
}

Read readOne(const QString &text, const QString &settings = QString())
{
    return readFolder({{QStringLiteral("boring.xml"), text.toUtf8()}}, settings);
}

QList<int> elementNodeNumbers(const AnalysisModel &model, int element)
{
    QList<int> numbers;
    // The last two digits of the element type give the node count, and each element owns a row of
    // 8 slots in elementNodes, of which only the first count are used.
    const int count = model.elementTypes()[element] % 100;
    for (int k = 0; k < count; ++k)
        numbers << model.nodeNumbers()[model.elementNodes()[8 * element + k]];
    return numbers;
}

double nodeCoordinate(const AnalysisModel &model, int number, int axis)
{
    // Coordinates are stored as x, y, z triples by node index, so the node number goes through
    // nodeIndex first.
    return model.nodeCoordinates()[3 * model.nodeIndex(number) + axis];
}

} // namespace

class TestGeologicalColumnInterface : public QObject
{
    Q_OBJECT

private slots:
    void boxAndWaterSquare();
    void penetrationClasses_data();
    void penetrationClasses();
    void footprints_data();
    void footprints();
    void columnDepths();
    void classLimits_data();
    void classLimits();
    void positions_data();
    void positions();
    void fixtureFolder();
    void folderFailures();
    void unreadableDocument();
    void projectArchive();
    void hostileDocuments();
    void japaneseTexts();
};

void TestGeologicalColumnInterface::boxAndWaterSquare()
{
    // Collar elevation 10 with a sand layer down to 2 m and a water level at 1 m, so the soil
    // bottom lies at 10 - 2 = 8 and the water square at 10 - 1 = 9.
    const Read read = readOne(document(localTitle(QStringLiteral("0,0"), 10),
                                       core(soil(2, QStringLiteral("砂"))
                                            + water(1, QStringLiteral("初期水位")))));
    QVERIFY2(read.failure.isEmpty(), qPrintable(read.failure));
    const AnalysisModel &model = *read.model;
    QCOMPARE(model.modelType(), 3);
    QVERIFY(model.isSectionExportEnabled());
    QCOMPARE(model.name(), QStringLiteral("モデル柱状図"));
    // Soil top 1-4, soil bottom 5-8, N top 9-12, water 13-16.
    QCOMPARE(model.nodeCount(), 16u);
    // The soil box takes the first nine elements: two top triangles, two triangles on the C1-C2
    // face, three quads on the other faces and two bottom triangles. The water square adds two
    // triangles. Nodes 9-12 appear in no element because there is no penetration test.
    const QList<QList<int>> expected{{1, 4, 3}, {1, 3, 2}, {1, 2, 5},    {2, 6, 5},
                                     {3, 2, 6, 7}, {4, 3, 7, 8}, {1, 4, 8, 5}, {5, 6, 7},
                                     {5, 7, 8},    {13, 16, 15}, {13, 15, 14}};
    QCOMPARE(int(model.elementCount()), expected.size());
    for (int e = 0; e < expected.size(); ++e) {
        QCOMPARE(model.elementNumbers()[e], e + 1);
        QCOMPARE(elementNodeNumbers(model, e), expected.at(e));
    }
    QCOMPARE(nodeCoordinate(model, 1, 2), 10.0);
    QCOMPARE(nodeCoordinate(model, 5, 2), 8.0);
    QCOMPARE(nodeCoordinate(model, 13, 2), 9.0);
    QCOMPARE(layerSummary(model), (QStringList{"1 砂 9", "201 初期水位 2"}));
}

void TestGeologicalColumnInterface::penetrationClasses_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("blows");
    // 0: not drawn.
    QTest::addColumn<int>("layer");
    QTest::addColumn<QString>("label");

    // An empty list gives no settings file, so these rows show the defaults: blows 1 and 50 fall
    // in layers 101 and 110, ten bands of five from 1 to 50.
    const QStringList defaults;
    const QStringList overMax{"N_OverMax_Enabled,1"};
    QTest::newRow("50 by default") << defaults << "50" << 110 << "46 - 50";
    QTest::newRow("1 by default") << defaults << "1" << 101 << " 1 -  5";
    QTest::newRow("51 by default") << defaults << "51" << 0 << "";
    // With over-max on, a value above the last band gets the next layer, 111, and an open label.
    QTest::newRow("51 over-max") << overMax << "51" << 111 << "51 -   ";
    QTest::newRow("flag 2 is off") << QStringList{"N_OverMax_Enabled,2"} << "51" << 0 << "";
    QTest::newRow("flag 1.0 is off") << QStringList{"N_OverMax_Enabled,1.0"} << "51" << 0 << "";
    // A count too large for an int is still taken as over the maximum, not wrapped into a low
    // class.
    QTest::newRow("beyond the int range") << overMax << "1e300" << 111 << "51 -   ";
    QTest::newRow("0 by default") << defaults << "0" << 0 << "";
    // Under-min places 0, and also a count that is not a number ("no number" row), in layer 100.
    QTest::newRow("0 under-min") << QStringList{"N_UnderMin_Enabled,1"} << "0" << 100
                                 << "   -  0";
    QTest::newRow("no value off") << QStringList{"N_NoValue,10"} << "10" << 0 << "";
    // The no-value count draws only when its enabled flag is on; it then takes layer 902 in place
    // of a band.
    QTest::newRow("no value on") << QStringList{"N_NoValue,10", "N_NoValue_Enabled,1"} << "10"
                                 << 902 << "<No Value>";
    QTest::newRow("no number") << QStringList{"N_UnderMin_Enabled,1"} << "many" << 100
                               << "   -  0";
    // Min 10, max 50, step 10 gives bands 10-19 through 40-49 as layers 101-104 and a last band
    // 50-50 as layer 105.
    const QStringList tens{"N_Min,10", "N_Max,50", "N_Step,10"};
    QTest::newRow("10 in steps of 10") << tens << "10" << 101 << "10 - 19";
    QTest::newRow("19 in steps of 10") << tens << "19" << 101 << "10 - 19";
    QTest::newRow("50 in steps of 10") << tens << "50" << 105 << "50 - 50";
    // From 0 in steps of 5, the bands 0-4 to 45-49 take layers 101-110, so 50-50 moves to 111 and
    // over-max to 112.
    const QStringList fromZero{"N_Min,0", "N_Max,50", "N_Step,5", "N_OverMax_Enabled,1"};
    QTest::newRow("50 from 0") << fromZero << "50" << 111 << "50 - 50";
    QTest::newRow("over-max from 0") << fromZero << "51" << 112 << "51 -   ";
    const QStringList ones{"N_Step,1"};
    // With step 1 the count is rounded before it is banded: 2.45 goes to band 3, 2.44 to band 2.
    QTest::newRow("2.45 rounds up") << ones << "2.45" << 103 << " 3 -  3";
    QTest::newRow("2.44 rounds down") << ones << "2.44" << 102 << " 2 -  2";
    // A zero or negative step gives the same bands as the default.
    QTest::newRow("step 0 is 5") << QStringList{"N_Step,0"} << "50" << 110 << "46 - 50";
    QTest::newRow("step -5 is 5") << QStringList{"N_Step,-5"} << "50" << 110 << "46 - 50";
}

void TestGeologicalColumnInterface::penetrationClasses()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, blows);
    QFETCH(int, layer);
    QFETCH(QString, label);
    // The quiet log absorbs whatever the importer logs for odd settings or counts, so those rows
    // do not clutter the test output.
    const QuietLog quiet;
    const Read read = readOne(document(localTitle(QStringLiteral("0,0"), 0), core(test(1, blows))),
                              settingsText(settings));
    QVERIFY2(read.failure.isEmpty(), qPrintable(read.failure));
    // Layer 0 marks rows where the test record must produce no layer at all.
    if (layer == 0) {
        QCOMPARE(layerSummary(*read.model), QStringList());
        return;
    }
    QCOMPARE(layerSummary(*read.model), QStringList{QStringLiteral("%1 %2 9").arg(layer).arg(label)});
}

void TestGeologicalColumnInterface::footprints_data()
{
    QTest::addColumn<QString>("meshSize");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // The expected footprint shrinks as the mesh size grows: 5 divides it by 2000, 10 by 1000, 50,
    // 100 and 7 by 200, 250 by 40 and 500 by 20. Mesh size 7 gets the same result as 50 and 100.
    QTest::newRow("5") << "5" << 0.125 / 2000 << (1.0 / 12) / 2000;
    QTest::newRow("10") << "10" << 0.125 / 1000 << (1.0 / 12) / 1000;
    QTest::newRow("50") << "50" << 0.125 / 200 << (1.0 / 12) / 200;
    QTest::newRow("100") << "100" << 0.125 / 200 << (1.0 / 12) / 200;
    QTest::newRow("7") << "7" << 0.125 / 200 << (1.0 / 12) / 200;
    QTest::newRow("250") << "250" << 0.125 / 40 << (1.0 / 12) / 40;
    QTest::newRow("500") << "500" << 0.125 / 20 << (1.0 / 12) / 20;
    // MeshSize -1 uses MeshWidth and MeshHeight instead, reduced by 0.00001: 10 gives 9.99999 and
    // 4 gives 3.99999.
    QTest::newRow("-1") << "-1" << 9.99999 << 3.99999;
}

void TestGeologicalColumnInterface::footprints()
{
    QFETCH(QString, meshSize);
    QFETCH(double, width);
    QFETCH(double, height);
    // No core records are given, so only the box nodes around the boring at 100, 50 are checked.
    const Read read =
        readOne(document(localTitle(QStringLiteral("100,50"), 0), QString()),
                settingsText({"MeshSize," + meshSize, "MeshWidth,10", "MeshHeight,4"}));
    const AnalysisModel &model = *read.model;
    // C1 to C4 around the boring, counter-clockwise from the lower left.
    QCOMPARE(nodeCoordinate(model, 1, 0), 100 - width / 2);
    QCOMPARE(nodeCoordinate(model, 1, 1), 50 - height / 2);
    QCOMPARE(nodeCoordinate(model, 2, 0), 100 + width / 2);
    QCOMPARE(nodeCoordinate(model, 3, 1), 50 + height / 2);
    QCOMPARE(nodeCoordinate(model, 4, 0), 100 - width / 2);
    QCOMPARE(nodeCoordinate(model, 4, 1), 50 + height / 2);
}

void TestGeologicalColumnInterface::columnDepths()
{
    // The 3 m test is not drawn: the 4 m box starts at 3 m.
    const Read read = readOne(document(
        localTitle(QStringLiteral("0,0"), 10),
        core(test(1.5, "10") + test(2, "10") + test(3, "99") + test(4, "10")
             + QStringLiteral("<土質岩種区分><土質岩種区分_土質岩種区分1>表土</土質岩種区分_土質岩種区分1>"
                              "</土質岩種区分>"))));
    const AnalysisModel &model = *read.model;
    // Soil 1-8 (the record without a depth ends at the collar), N top 9-12, tests 13-28.
    QCOMPARE(nodeCoordinate(model, 5, 2), 10.0);
    QCOMPARE(model.nodeCount(), 28u);
    QCOMPARE(model.elementCount(), 4u * 9);
    // A box's top is the first node of its first element, and its bottom is the third node of its
    // third element, the C1-C2 face triangle whose third node lies on the bottom.
    const auto boxTopAndBottom = [&](int box) {
        const QList<int> first = elementNodeNumbers(model, 9 * box);
        const QList<int> third = elementNodeNumbers(model, 9 * box + 2);
        return qMakePair(nodeCoordinate(model, first.at(0), 2), nodeCoordinate(model, third.at(2), 2));
    };
    // The test at 1.5 m spans 10 to 8.5, the one at 2 m spans 8.5 to 8.0, and the one at 4 m spans
    // 7.0 to 6.0 after the skipped 3 m record.
    QCOMPARE(boxTopAndBottom(1), qMakePair(10.0, 8.5));
    QCOMPARE(boxTopAndBottom(2), qMakePair(8.5, 8.0));
    QCOMPARE(boxTopAndBottom(3), qMakePair(7.0, 6.0));

    // With no records only the eight soil box nodes remain and no elements are made.
    const Read empty = readOne(document(localTitle(QStringLiteral("0,0"), 0), core(QString())));
    QCOMPARE(empty.model->nodeCount(), 8u);
    QCOMPARE(empty.model->elementCount(), 0u);
}

void TestGeologicalColumnInterface::classLimits_data()
{
    QTest::addColumn<QString>("records");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("message");
    QString soils;
    // Each soil class gets its own name and a deeper bottom, so 99 distinct classes load while a
    // 100th fails.
    for (int k = 0; k < 99; ++k)
        soils += soil(k + 1, QStringLiteral("class %1").arg(k));
    QTest::newRow("99 soil classes") << soils << QStringList() << QString();
    QTest::newRow("100 soil classes")
        << soils + soil(200, QStringLiteral("one more")) << QStringList() << tooManyClasses;
    QString waters;
    // Water kinds all at 1 m but with 702 distinct names exceed the class limit, even though each
    // is a single square.
    for (int k = 0; k < 702; ++k)
        waters += water(1, QStringLiteral("kind %1").arg(k));
    QTest::newRow("702 water kinds") << waters << QStringList() << tooManyClasses;
    // N from 0 to 98 in steps of 1 gives 99 bands, which load; 0 to 1000 in steps of 5 gives 201
    // bands, which fail.
    QTest::newRow("99 N classes")
        << test(1, "50") << QStringList{"N_Min,0", "N_Max,98", "N_Step,1"} << QString();
    QTest::newRow("201 N classes")
        << test(1, "50") << QStringList{"N_Min,0", "N_Max,1000", "N_Step,5"} << tooManyNClasses;
    // The full int range must report too many classes and not overflow the band count.
    QTest::newRow("N range beyond int")
        << test(1, "50") << QStringList{"N_Min,-2147483648", "N_Max,2147483647", "N_Step,1"}
        << tooManyNClasses;
}

void TestGeologicalColumnInterface::classLimits()
{
    QFETCH(QString, records);
    QFETCH(QStringList, settings);
    QFETCH(QString, message);
    const Read read =
        readOne(document(localTitle(QStringLiteral("0,0"), 0), core(records)), settingsText(settings));
    QCOMPARE(read.failure, message);
    // A model exists exactly when no failure message is expected.
    QCOMPARE(read.model == nullptr, !message.isEmpty());
}

void TestGeologicalColumnInterface::positions_data()
{
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("collar");
    // The documents carry no records, so each boring adds only the eight nodes of its soil box.
    const QString noRecords = core(QString());
    const QString local = localTitle(QStringLiteral("10,20"), 5);
    QTest::newRow("local") << QStringList{document(local, noRecords)} << 10.0 << 20.0 << 5.0;
    QTest::newRow("lon lat") << QStringList{document(title(lonLatInfo(139)), noRecords)}
                             << 139.51 << 139.25 << 0.0;
    const QString localInner = localInfo(QStringLiteral("10,20"), 5);
    QTest::newRow("local after lon lat")
        << QStringList{document(title(lonLatInfo(139) + localInner), noRecords)} << 10.0 << 20.0
        << 5.0;
    QTest::newRow("lon lat after local")
        << QStringList{document(title(localInner + lonLatInfo(139)), noRecords)} << 139.51
        << 139.25 << 5.0;
    // Coordinates with three parts, or an empty coordinate text, keep the previous boring's x and
    // y but still take the new collar, 7.
    QTest::newRow("three parts leave the position")
        << QStringList{document(local, noRecords),
                       document(localTitle(QStringLiteral("1,2,3"), 7), noRecords)}
        << 10.0 << 20.0 << 7.0;
    QTest::newRow("empty text leaves the position")
        << QStringList{document(local, noRecords), document(localTitle(QString(), 7), noRecords)}
        << 10.0 << 20.0 << 7.0;
    // A document with no title keeps both the position and the collar of the boring before it.
    QTest::newRow("no title: the previous boring's place")
        << QStringList{document(local, noRecords), document(QString(), noRecords)} << 10.0 << 20.0
        << 5.0;
    // Blanks around a number are ignored, and a part that is not a number reads as 0.
    QTest::newRow("blanks and no number")
        << QStringList{document(localTitle(QStringLiteral(" 1.5 , x"), 0), noRecords)} << 1.5
        << 0.0 << 0.0;
}

// The last boring's top nodes stand at the position left by the documents before it.
void TestGeologicalColumnInterface::positions()
{
    QFETCH(QStringList, documents);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, collar);
    QList<QPair<QString, QByteArray>> files;
    for (int k = 0; k < documents.size(); ++k)
        files.append({QStringLiteral("b%1.xml").arg(k), documents.at(k).toUtf8()});
    // MeshSize -1 with 2.00001 leaves a footprint of 2, so the lower-left corner lies 1 below the
    // boring's x and y; this is why 1 is added back below.
    const Read read = readFolder(files, settingsText({"MeshSize,-1", "MeshWidth,2.00001",
                                                      "MeshHeight,2.00001"}));
    const AnalysisModel &model = *read.model;
    // Each boring here has eight nodes, so the last boring's first node is the node count less 7,
    // counting from 1.
    const int first = int(model.nodeCount()) - 7;
    QCOMPARE(nodeCoordinate(model, first, 0) + 1, x);
    QCOMPARE(nodeCoordinate(model, first, 1) + 1, y);
    QCOMPARE(nodeCoordinate(model, first, 2), collar);
}

void TestGeologicalColumnInterface::fixtureFolder()
{
    const MessageLog log;
    GeologicalColumnInterface importer(nullptr, false);
    // The spies count the started, finished and aborted texts across all documents of the fixture
    // folder.
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    importer.readFile(geologyFolder() + QStringLiteral("/a_boring.xml"));
    const std::unique_ptr<AnalysisModel> model(importer.takeModel());

    QCOMPARE(model->name(), QStringLiteral("現場A"));
    // Five documents start reading, four finish and the broken one aborts with the reading
    // failure.
    QCOMPARE(started.size(), 5);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Reading the geological column xml..."));
    QCOMPARE(finished.size(), 4);
    QCOMPARE(finished.at(0).at(0).toString(),
             QStringLiteral("Reading of the geological column file has been completed."));
    QCOMPARE(aborted.size(), 1);
    QCOMPARE(aborted.at(0).at(0).toString(), QString(failedReading));
    QCOMPARE(importer.failedDocuments(), QStringList{"d_broken.xml"});

    // Clay of both logs shares a layer; the cut record of the broken log is dropped, and
    // its silt comes from the log after it.
    QCOMPARE(layerSummary(*model),
             (QStringList{"1 砂 18", "2 粘土 18", "3 礫 9", "4 シルト 9", "102  6 - 10 9",
                          "104 16 - 20 9", "110 46 - 50 9", "111 51 -    9", "201 初期水位 4"}));
    QCOMPARE(model->nodeCount(), 88u);
    QCOMPARE(model->elementCount(), 94u);
    // The LandXML file adds the top nodes of its two columns where the Shift_JIS log stood.
    const int landXmlTop = 32 + 24 + 1;
    // Half the LandXML footprint, 0.999995 in x and 1.999995 in y, is added back to reach the
    // boring's longitude and latitude.
    QCOMPARE(nodeCoordinate(*model, landXmlTop, 0) + 0.999995, 139 + 30 / 60.0 + 36 / 3600.0);
    QCOMPARE(nodeCoordinate(*model, landXmlTop, 1) + 1.999995, 35.25);
    QCOMPARE(nodeCoordinate(*model, landXmlTop + 4, 2), 20.0);
    // The settings file went to the model after the documents.
    QVERIFY(model->modelInfoFile()->layerRecord(QStringLiteral("砂")));

    // The settings file comes first, followed by every xml document in name order regardless of
    // case, whichever document was asked for.
    const QStringList expectedFiles{
        geologyFolder() + QStringLiteral("/モデル柱状図.ini"), geologyFolder() + "/a_boring.xml",
        geologyFolder() + "/B_boring.xml", geologyFolder() + "/c_landxml.xml",
        geologyFolder() + "/d_broken.xml", geologyFolder() + "/e_boring.xml"};
    QCOMPARE(importer.sourceFiles(geologyFolder() + "/B_boring.xml"), expectedFiles);
}

void TestGeologicalColumnInterface::folderFailures()
{
    const QString oneBoring = document(localTitle(QStringLiteral("0,0"), 0), core(QString()));
    // A folder with no xml file gives no model and the no-data message.
    const Read none = readFolder({{QStringLiteral("notes.txt"), "x"}});
    QCOMPARE(none.failure, QString(noData));
    QVERIFY(!none.model);
    // XML of another kind holds no boring: no empty model, but the same word.
    const Read surface = readFolder({{QStringLiteral("road.xml"),
                                      "<?xml version=\"1.0\"?>\n<!-- exported -->\n"
                                      "<LandXML version=\"1.2\"><Surfaces/></LandXML>\n"}});
    QCOMPARE(surface.failure, QString(noData));
    QVERIFY(!surface.model);

    const Read named = readOne(oneBoring, settingsText({"MeshSize,10"}));
    QCOMPARE(named.model->name(), QStringLiteral("モデル柱状図"));
    // An upper-case .XML extension is still read as a document.
    const Read capitals = readFolder({{QStringLiteral("LOG.XML"), oneBoring.toUtf8()}});
    QCOMPARE(capitals.model->nodeCount(), 8u);

    // A settings line without the expected prefix makes the whole read fail with no model.
    const Read rejected = readOne(oneBoring, QStringLiteral("1,broken\n"));
    QVERIFY(!rejected.failure.isEmpty());
    QVERIFY(!rejected.model);
}

void TestGeologicalColumnInterface::unreadableDocument()
{
    QTemporaryDir dir;
    // The folder stays traversable and readable by others, while the document itself loses all
    // permissions.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther);
    const QString path = dir.filePath(QStringLiteral("locked.xml"));
    writeFileBytes(path, document(QString(), core(QString())).toUtf8());
    QFile::setPermissions(path, QFileDevice::Permissions());
    // The read runs through runRestricted, and the lambda's result is true only when the open
    // failure is reported and no model exists.
    const auto refused = runRestricted({-1, true}, [&] {
        GeologicalColumnInterface importer(nullptr, false);
        const QString message = failure([&] { importer.readFile(path); });
        return message == QLatin1String(cannotOpen) && !importer.model();
    });
    QCOMPARE(refused, std::optional<bool>(true));
}

void TestGeologicalColumnInterface::projectArchive()
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("project.kelv"));
    const QByteArray boring =
        document(localTitle(QStringLiteral("0,0"), 0), core(soil(1, QStringLiteral("砂")))).toUtf8();
    // The archive mixes a nested document, a non-xml file, an encoded settings file under a deep
    // folder with an upper-case extension, a plain UTF-8 settings file elsewhere, and a second
    // document at the root.
    QVERIFY(writeZip(zip, {{QStringLiteral("a/boring1.xml"), boring},
                           {QStringLiteral("notes.txt"), "x"},
                           {QStringLiteral("deep/er/モデル柱状図.INI"),
                            TextCodec::encodeSettings(settingsText({"ModelName,現場B", "MeshSize,-1"}))},
                           {QStringLiteral("other/モデル柱状図.ini"),
                            settingsText({"ModelName,ignored"}).toUtf8()},
                           {QStringLiteral("boring2.XML"), boring}}));
    QuaZip archive(zip);
    QVERIFY(archive.open(QuaZip::mdUnzip));
    GeologicalColumnInterface importer(nullptr, false);
    importer.readFromArchive(&archive, QStringLiteral("a/boring1.xml"), zip, nullptr, true);
    const std::unique_ptr<AnalysisModel> model(importer.takeModel());
    // The name 現場B shows the deep, encoded settings file was used and the other one was not.
    QCOMPARE(model->name(), QStringLiteral("現場B"));
    QCOMPARE(model->projectPath(), zip);
    QVERIFY(model->isFromEmbeddedProject());
    // Both documents in the archive were read: their sand boxes share one layer of 18 elements.
    QCOMPARE(layerSummary(*model), QStringList{"1 砂 18"});
    // MeshSize -1 from the settings gives a footprint 0.00001 less than a whole unit, as in the
    // footprints rows.
    QCOMPARE(nodeCoordinate(*model, 2, 0) - nodeCoordinate(*model, 1, 0), 0.99999);
}

// Damaged documents end in a reader error, never in a crash, a hang or a memory blow-up.
void TestGeologicalColumnInterface::hostileDocuments()
{
    const QuietLog quiet;
    // Nested entity definitions that expand tenfold at each of nine levels; the read must end as a
    // failed document with an empty model and not expand them.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lollollollollollollollollol\">\n"
        " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
        " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
        " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
        " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
        " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
        " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
        " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
        "]>\n<r><コア情報><土質岩種区分><土質岩種区分_土質岩種区分1>&lol9;"
        "</土質岩種区分_土質岩種区分1></土質岩種区分></コア情報></r>\n";
    const Read bomb = readFolder({{QStringLiteral("laughs.xml"), laughs}});
    QCOMPARE(bomb.failedDocuments, QStringList{"laughs.xml"});
    QCOMPARE(bomb.model->elementCount(), 0u);

    QFile file(geologyFolder() + QStringLiteral("/a_boring.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    // Every seventh prefix of a real log, from empty to nearly whole, must either give a model or
    // the no-data message.
    for (int size = 0; size < whole.size(); size += 7) {
        const Read read = readFolder({{QStringLiteral("cut.xml"), whole.left(size)}});
        // Cut before its first boring element, a log is no column at all.
        QVERIFY2(read.model || read.failure == QLatin1String(noData), qPrintable(read.failure));
        if (!read.model)
            continue;
        // A cut log never yields more elements than this bound.
        QVERIFY(read.model->elementCount() <= 47u);
    }
}

void TestGeologicalColumnInterface::japaneseTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    // The translator is installed only around the read and the tr() calls, so the other tests see
    // the English texts.
    QCoreApplication::installTranslator(&translator);
    const Read none = readFolder({});
    const QString reading = GeologicalColumnInterface::tr("Reading the geological column xml...");
    const QString tooMany = GeologicalColumnInterface::tr(tooManyNClasses);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(none.failure, QStringLiteral("柱状図データがありません。"));
    QCOMPARE(reading, QStringLiteral("モデル柱状図xmlファイルを読み込んでいます..."));
    // Only a change of text is checked for this message, not its exact translation.
    QVERIFY(tooMany != QLatin1String(tooManyNClasses));
}

KELVA_TEST(TestGeologicalColumnInterface)
#include "tst_geologicalcolumninterface.moc"
