/*
 * Checks how an AnalysisModel makes and numbers visualization layers, where it keeps their
 * settings file, and how it exports point-cloud nodes as text. Layers come from
 * createVisualizationLayer, which returns null for kinds it has no layer for and, when asked,
 * announces a new layer with signals. The settings path depends on the model's file, type and
 * project and on whether a contour layer exists. Export writes a line per node with three-decimal
 * coordinates plus the offset and 0-255 colours, reports progress through the operation signals,
 * and on failure leaves the old file in place.
 */
#include "analysismodel.h"
#include "contourlinelayer.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "modelinfofile.h"
#include "quietlog.h"
#include "savefailure.h"
#include "testregistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <charconv>
#include <vector>

namespace {

// The model type that exportLayerData accepts; a type 0 model exports nothing.
const int PointCloud = 1;

ContourLineLayer *addContour(AnalysisModel &model, bool notify = false)
{
    // The cast relies on the kind code yielding a contour layer; every caller here passes
    // ContourLineLayer::KindCode.
    return static_cast<ContourLineLayer *>(model.createVisualizationLayer(
        nullptr, ContourLineLayer::KindCode, QStringLiteral("c"), {}, notify));
}

} // namespace

class TestVisualizationLayers : public QObject
{
    Q_OBJECT

private slots:
    void numberedAboveHighestLayer();
    void kindsWithoutLayerMakeNothing();
    void notification();
    void styleSurvivesFinalize();
    void buildContourLines();
    void settingsPath_data();
    void settingsPath();
    void zelvoSettingsKeepTheirOwnWriter();
    void exportRows();
    void exportMatchesFixedNotation();
    void exportProgress_data();
    void exportProgress();
    void exportOnlyPointClouds();
    void failedExportKeepsOldFile();
};

void TestVisualizationLayers::numberedAboveHighestLayer()
{
    const QuietLog quiet;
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    for (int number : {1, 2, 7})
        model.createElementLayer(number, QString::number(number), nullptr);
    // Kind 10 makes no layer and returns null.
    QVERIFY(!model.createVisualizationLayer(nullptr, 10, QStringLiteral("x"), {}, false));
    ContourLineLayer *eighth = addContour(model);
    // A new layer takes the number above the highest existing one, 7 + 1 = 8, though 3 to 6 are
    // free.
    QCOMPARE(eighth->propertyNumber(), 8);
    QCOMPARE(model.elementLayer(8), eighth);
    QVERIFY(model.modelInfoFile()->layerRecord(QStringLiteral("c")));

    model.deleteLayer(eighth);
    // Deleting layer 8 frees its number, so the next one is 8 again.
    QCOMPARE(addContour(model)->propertyNumber(), 8);
    model.deleteLayer(model.elementLayer(7));
    model.deleteLayer(model.elementLayer(8));
    // With 7 and 8 gone the highest is 2, so the new layer is 3.
    QCOMPARE(addContour(model)->propertyNumber(), 3);
}

void TestVisualizationLayers::kindsWithoutLayerMakeNothing()
{
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    for (int kind : {0, 1, 9, 10, 12, 32, 40, 42, -41})
        QVERIFY2(!model.createVisualizationLayer(nullptr, kind, QString(), {}, true),
                 qPrintable(QString::number(kind)));
    // The failed calls must leave neither a layer nor a layer record behind.
    QVERIFY(model.elementLayers().isEmpty());
    QCOMPARE(model.modelInfoFile()->layerRecordCount(), 0);
}

void TestVisualizationLayers::notification()
{
    const QuietLog quiet;
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    QStringList events;
    connect(&model, &AnalysisItem::itemChanged, this, [&events] { events << "itemChanged"; });
    connect(&model, &AnalysisModel::layerAdded, this, [&events] { events << "layerAdded"; });

    addContour(model, false);
    // With notify false no signal is emitted at all.
    QVERIFY(events.isEmpty());
    addContour(model, true);
    // With notify true the model signals itemChanged first, then layerAdded.
    QCOMPARE(events, (QStringList{"itemChanged", "layerAdded"}));
}

// A layer read from a settings file keeps its colour and width through the model's
// final pass, before it holds any line.
void TestVisualizationLayers::styleSurvivesFinalize()
{
    const QuietLog quiet;
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    QStringList fields;
    for (int i = 0; i < 40; ++i)
        fields << QString();
    // Only fields 0, 13 and 16 are filled; field 0 repeats the kind passed below, and the checks
    // after finalizeModel show what 13 and 16 must yield.
    fields[0] = QStringLiteral("41");
    fields[13] = QStringLiteral("1");
    fields[16] = QStringLiteral("3");
    auto *layer = static_cast<ContourLineLayer *>(
        model.createVisualizationLayer(nullptr, 41, QStringLiteral("c"), fields, false));
    // finalizeModel runs while the layer holds no element, the case its colour and width must
    // outlive.
    model.finalizeModel();
    QCOMPARE(layer->color(), QColor(Qt::red));
    QCOMPARE(layer->lineWidth(), 3);
    QCOMPARE(layer->dimension(), 1);
    // The layer counts as a contour and visualization layer, not a surface layer.
    QVERIFY(!model.hasSurfaceLayer());
    QVERIFY(model.hasContourLineLayer());
    QVERIFY(model.hasVisualizationLayer());
}

void TestVisualizationLayers::buildContourLines()
{
    const QuietLog quiet;
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    model.addNode(1, 0, 0, 0);
    model.addNode(2, 1, 1, 1);
    ContourLineLayer *layer = addContour(model);
    const int line[] = {1, 2};
    // One element on nodes 1 and 2 with the layer's property number gives the layer something to
    // build from.
    model.addElement(1, 102, layer->propertyNumber(), line);
    QList<ElementLayer *> added;
    connect(&model, &AnalysisModel::layerAdded, this,
            [&added](ElementLayer *layer) { added << layer; });

    // The first build announces the layer once and fills its line slot with the one element.
    model.buildContourLines(layer, false);
    QCOMPARE(added, QList<ElementLayer *>{layer});
    QCOMPARE(layer->group(ElementLayer::LineSlot)->elementCount(), 1u);

    // Building again with true adds no second layerAdded and leaves the line slot empty.
    model.buildContourLines(layer, true);
    QCOMPARE(added.size(), 1);
    QCOMPARE(layer->group(ElementLayer::LineSlot)->elementCount(), 0u);
}

void TestVisualizationLayers::settingsPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("contour");
    QTest::addColumn<QString>("expected");
    // For type 4 the file is simple_vis.ini in the data file's folder, whatever the data file is
    // called and with or without a contour layer.
    QTest::newRow("simple form") << "D:/x/SIMPLE_FORM.CSV" << 4 << "" << false
                                 << "D:/x/simple_vis.ini";
    QTest::newRow("simple form, other index name") << "D:/x/my_simple_form.csv" << 4 << "" << true
                                                   << "D:/x/simple_vis.ini";
    // Only the last suffix is removed: a.b.inp gives a.b_vis.ini.
    QTest::newRow("UCD") << "C:/m/a.b.inp" << 5 << "" << false << "C:/m/a.b_vis.ini";
    QTest::newRow("Zelvo with contour lines") << "C:/z/Zelvo.csv" << 8 << "" << true
                                              << "C:/z/Zelvo_vis.ini";
    QTest::newRow("DXF with contour lines") << "C:/d/site.dxf" << 0 << "" << true
                                            << "C:/d/site_vis.ini";
    // A DXF model without a contour layer has no settings path.
    QTest::newRow("DXF without") << "C:/d/site.dxf" << 0 << "" << false << "";
    // The dot in the folder name is not taken as a suffix.
    QTest::newRow("dot in folder") << "C:/d.v2/site" << 6 << "" << true << "C:/d.v2/site_vis.ini";
    // A model read from a project gets no settings path, even with a contour layer.
    QTest::newRow("read from a project") << "data/site.dxf" << 0 << "C:/p.kelv" << true << "";
}

void TestVisualizationLayers::settingsPath()
{
    QFETCH(QString, path);
    QFETCH(int, type);
    QFETCH(QString, project);
    QFETCH(bool, contour);
    QFETCH(QString, expected);
    const QuietLog quiet;
    AnalysisModel model(path, type, project);
    if (contour)
        addContour(model);
    QCOMPARE(model.visualizationSettingsPath(), expected);
}

// A Zelvo model's file holds its own layers: contour layers never hand it to the
// general writer, which knows only contour lines.
void TestVisualizationLayers::zelvoSettingsKeepTheirOwnWriter()
{
    const QuietLog quiet;
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath(QStringLiteral("Zelvo_vis.ini"));
    // A settings file that already holds one row of its own.
    QVERIFY(writeFileBytes(settingsPath, "26,cylinders,6,0,\n"));
    AnalysisModel model(dir.filePath(QStringLiteral("Zelvo.csv")), 8, QString());
    addContour(model);
    QVERIFY(model.saveVisualizationSettings());
    // The Zelvo writer: the contour layer without the general writer's data-set fields.
    const QList<QByteArray> lines = readFileBytes(settingsPath).split('\n');
    // The earlier row comes back prefixed with #.
    QCOMPARE(lines.first(), QByteArray("#26,cylinders,6,0,"));
    // The file ends in a newline, so the last split item is empty and the contour row is the one
    // before it.
    const QList<QByteArray> contour = lines.at(lines.size() - 2).split(',');
    QCOMPARE(contour.first(), QByteArray("41"));
    QVERIFY(contour.at(2).isEmpty() && contour.at(3).isEmpty());
}

void TestVisualizationLayers::exportRows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cloud.txt"));
    const double points[] = {12, 3.5, -0.25, 0, 0, 0.0005};
    const float colors[] = {1.0f, 0.0f, 0.5f, 0.2f, 0.4f, 0.6f};
    AnalysisModel colored(QStringLiteral("cloud.las"), PointCloud, QString());
    colored.setNodes(2, points, colors, false);
    colored.setOffsetEnabled(true);
    // The offset is added to x and y only: 12 + 100 = 112, 3.5 + 200 = 203.5, and z stays -0.25.
    colored.setOffset(100, 200);
    colored.exportLayerData(path);
    // Colours scale by 255 and round: 0.5 gives 127.5 and becomes 128, while 0.2, 0.4 and 0.6 give
    // 51, 102 and 153; z 0.0005 prints as 0.001 at three decimals.
    QCOMPARE(readFileBytes(path),
             QByteArray("112.000,203.500,-0.250,255,0,128\n100.000,200.000,0.001,51,102,153\n"));

    AnalysisModel plain(QStringLiteral("cloud.txt"), PointCloud, QString());
    // Without colours each row is written white, 255,255,255.
    plain.setNodes(1, points, nullptr, false);
    plain.exportLayerData(path);
    QCOMPARE(readFileBytes(path), QByteArray("12.000,3.500,-0.250,255,255,255\n"));
    const float green[] = {0.0f, 1.0f, 0.0f, 1.0f};
    // Once element layer 1 exists with a colour, rows take that colour instead of white.
    plain.createElementLayer(1, QStringLiteral("points"), green);
    plain.exportLayerData(path);
    QCOMPARE(readFileBytes(path), QByteArray("12.000,3.500,-0.250,0,255,0\n"));
}

// Coordinates near a tie of the fourth decimal, negative zero and huge values are
// written exactly as the standard fixed notation writes them.
void TestVisualizationLayers::exportMatchesFixedNotation()
{
    const std::vector<double> values = {1.0005,  -0.0004, -0.0,  0.0015, 2.0015,  123456.7895,
                                        -7.9995, 1e13 + 0.25, 4e15, 1e300, 0.1 + 0.2, -1234.5675};
    std::vector<double> points;
    QByteArray expected;
    for (double v : values) {
        // Each value becomes a point on the x axis, with y and z at 0.
        points.insert(points.end(), {v, 0.0, 0.0});
        // Room for 1e300 in fixed notation: 301 digits, the point, three decimals and a sign.
        char text[400];
        // The export adds the model offset, which turns -0 into 0.
        const double written = v + 0.0;
        // std::to_chars with fixed format and precision 3 rounds the exact binary value, which is
        // the reference the export must match.
        expected += QByteArray(text, int(std::to_chars(text, text + sizeof text, written,
                                                       std::chars_format::fixed, 3).ptr - text));
        // y and z are 0 and there are no colours, so the rest of each row is the same.
        expected += ",0.000,0.000,255,255,255\n";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cloud.txt"));
    AnalysisModel model(QStringLiteral("cloud.txt"), PointCloud, QString());
    model.setNodes(unsigned(values.size()), points.data(), nullptr, false);
    model.exportLayerData(path);
    QCOMPARE(readFileBytes(path), expected);
}

void TestVisualizationLayers::exportProgress_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("steps");
    // Each row pairs a node count with the expected number of operationProcessed signals; no nodes
    // give none at all.
    QTest::newRow("every 2 rows") << 250 << 125;
    QTest::newRow("every row") << 50 << 50;
    QTest::newRow("no nodes") << 0 << 0;
}

void TestVisualizationLayers::exportProgress()
{
    QFETCH(int, nodes);
    QFETCH(int, steps);
    QTemporaryDir dir;
    std::vector<double> points(3 * size_t(nodes), 1.0);
    AnalysisModel model(QStringLiteral("cloud.txt"), PointCloud, QString());
    model.setNodes(unsigned(nodes), points.data(), nullptr, false);
    QSignalSpy opened(&model, &AnalysisModel::operationOpened);
    QSignalSpy processed(&model, &AnalysisModel::operationProcessed);
    QSignalSpy closed(&model, &AnalysisModel::operationClosed);
    model.exportLayerData(dir.filePath(QStringLiteral("cloud.txt")));

    QCOMPARE(opened.count(), 1);
    // The operation opens once with its label and a range of 100.
    QCOMPARE(opened.at(0), (QVariantList{"Exporting data...", 100}));
    QCOMPARE(processed.count(), steps);
    if (steps > 0)
        QCOMPARE(processed.last().at(0).toInt(), steps);
    QCOMPARE(closed.count(), 1);
    // Success closes with the last flag false; the failure case below differs in the message and
    // in that flag being true.
    QCOMPARE(closed.at(0), (QVariantList{"Data export has been completed.", true, false}));
}

void TestVisualizationLayers::exportOnlyPointClouds()
{
    QTemporaryDir dir;
    const double point[] = {1, 2, 3};
    // Type 0 is not a point cloud, so nothing is written and no operation is opened or closed.
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    model.setNodes(1, point, nullptr, false);
    QSignalSpy opened(&model, &AnalysisModel::operationOpened);
    QSignalSpy closed(&model, &AnalysisModel::operationClosed);
    model.exportLayerData(dir.filePath(QStringLiteral("out.txt")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.txt"))));
    QCOMPARE(opened.count() + closed.count(), 0);
}

void TestVisualizationLayers::failedExportKeepsOldFile()
{
    QTemporaryDir dir;
    // The export to this path is expected to fail; the file is seeded first so its old contents
    // can be checked afterwards.
    const QString path = dir.filePath(nameWithoutRoomForSave(QStringLiteral(".txt")));
    QVERIFY(writeFileBytes(path, "old\n"));
    const double point[] = {1, 2, 3};
    AnalysisModel model(QStringLiteral("cloud.txt"), PointCloud, QString());
    model.setNodes(1, point, nullptr, false);
    QSignalSpy closed(&model, &AnalysisModel::operationClosed);
    model.exportLayerData(path);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0), (QVariantList{"Data export failed.", true, true}));
    // The failed export leaves the earlier contents untouched.
    QCOMPARE(readFileBytes(path), QByteArray("old\n"));
}

KELVA_TEST(TestVisualizationLayers)
#include "tst_visualizationlayers.moc"
