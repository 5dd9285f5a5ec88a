/*
 * Exercises SimpleFormInterface as reader and writer of a simple-forms model. That model is an
 * index CSV of objects, a table per object named after the object and its kind, and a
 * visualization settings file beside them. Anonymous helpers read into a test-owned AnalysisModel
 * through readWithModel, or into a MainWindow through readFile. They then flatten layers, steps,
 * data-set kinds, search conditions and layer settings into strings, so a whole result is checked
 * by one QCOMPARE. Cases that write or rename files work on copies in a QTemporaryDir, and saves
 * use a fixed save time so the written text can be compared exactly.
 */
#include "analysismodel.h"
#include "colorscale.h"
#include "datasearcher.h"
#include "dataset.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "mainwindow.h"
#include "messagelog.h"
#include "modalanswerer.h"
#include "modelinfofile.h"
#include "quietlog.h"
#include "savefailure.h"
#include "simpledataset.h"
#include "simpleforminterface.h"
#include "simpleobjdata.h"
#include "simplestepdata.h"
#include "swfailure.h"
#include "testregistry.h"
#include "textcodec.h"
#include "visualizationlayer.h"
#include "zipwriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

namespace {

// Built from the KELVA_TEST_DATA macro at compile time; tests that alter files copy from here into
// a temporary folder and never write to it.
const QString fixtures = QStringLiteral(KELVA_TEST_DATA "/import/simple");

// Whole bytes of one fixture file, used to fill archive entries with the same content a folder
// read sees.
QByteArray fixture(const QString &name)
{
    return readFileBytes(fixtures + QLatin1Char('/') + name);
}

// The fixture files but those left out, into the folder.
bool copyFixtures(const QString &folder, const QStringList &leftOut = QStringList())
{
    // Only plain files are listed, so subfolders are not copied; the loop stops at the first
    // failed copy, and QFile::copy fails when the target already exists.
    for (const QString &name : QDir(fixtures).entryList(QDir::Files)) {
        if (!leftOut.contains(name)
            && !QFile::copy(fixtures + QLatin1Char('/') + name, folder + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

// Files of a folder by name; a null text stands for a folder of that name.
using Files = QMap<QString, QByteArray>;

// The unique_ptr owns the model, so layer and data-set pointers taken from it stay valid only
// while the Read lives; failure is empty when the read reported nothing.
struct Read
{
    std::unique_ptr<AnalysisModel> model;
    QString failure;
};

// The index at path into a model of the test's own; what the reader shows goes to the log.
Read readIndex(const QString &path)
{
    // No window is passed, so the model is reached only through read.model.
    SimpleFormInterface importer(nullptr);
    Read read;
    // The model is made before reading, from the index path and the importer's ModelType, and
    // readWithModel fills it in place.
    read.model = std::make_unique<AnalysisModel>(path, SimpleFormInterface::ModelType, QString());
    // The lambda captures read by reference, so it sees the model pointer set on the line above.
    read.failure = failure([&] { importer.readWithModel(read.model.get(), path); });
    return read;
}

// A layer with no group in the slot counts 0, so a lines-only layer gives "0/2" instead of
// dereferencing null.
int groupCount(const ElementLayer *layer, int slot)
{
    const ElementGroup *group = layer->group(slot);
    return group ? int(group->elementCount()) : 0;
}

// "property name points/lines" of every layer, in property order.
QStringList layerSummary(const AnalysisModel &model)
{
    QStringList summary;
    // elementLayers() yields property numbers, each looked up again for its layer; "1 Borings 3/0"
    // reads as property 1, three points, no lines.
    for (int property : model.elementLayers()) {
        const ElementLayer *layer = model.elementLayer(property);
        summary << QStringLiteral("%1 %2 %3/%4")
                       .arg(property)
                       .arg(layer->getName())
                       .arg(groupCount(layer, ElementLayer::PointSlot))
                       .arg(groupCount(layer, ElementLayer::LineSlot));
    }
    return summary;
}

// "number text label: objects" of every step of the data set, "!" for a step unfinished.
QStringList stepSummary(const DataSet *dataSet)
{
    QStringList summary;
    for (int i = 0; i < dataSet->stepCount(); ++i) {
        // The cast relies on every step of a data set from this importer being a SimpleStepData;
        // an empty step text gives the double space in "2010  Spring".
        const auto *step = static_cast<const SimpleStepData *>(dataSet->stepData(i));
        summary << QStringLiteral("%1 %2 %3: %4%5")
                       .arg(step->stepNumber())
                       .arg(step->stepText(), step->label(),
                            step->getObjNames().join(QLatin1Char(' ')),
                            step->isFinished() ? QString() : QStringLiteral("!"));
    }
    return summary;
}

// Model order follows the index, not the kind: the fixture gives 3, 4, 5 while
// layerLinesFindTheirDataSet gives 4, 3.
QList<int> dataSetKinds(const AnalysisModel &model)
{
    QList<int> kinds;
    for (int i = 0; i < model.dataSetCount(); ++i)
        kinds << model.dataSet(i)->kind();
    return kinds;
}

// qobject_cast drops plain element layers from the index, leaving only styled layers, in property
// order.
QList<VisualizationLayer *> styledLayers(const AnalysisModel &model)
{
    QList<VisualizationLayer *> layers;
    for (int property : model.elementLayers()) {
        if (auto *layer = qobject_cast<VisualizationLayer *>(model.elementLayer(property)))
            layers << layer;
    }
    return layers;
}

// The text is taken by value because QTextStream needs a modifiable QString even when read-only;
// new layers are appended after those the model already has, which recordsInAnyOrder relies on
// when it indexes from layersBefore.
void parse(AnalysisModel *model, QString text)
{
    SimpleFormInterface importer(nullptr);
    QTextStream stream(&text, QIODevice::ReadOnly);
    importer.parseVisualizationSettings(model, &stream);
}

// "field operator value" of every condition, then the mode.
QStringList conditions(const DataSet *dataSet)
{
    QStringList texts;
    // Each condition reads as field, operator and value text; quoted values keep their quotes, as
    // in 0 5 "clay".
    for (int i = 0; i < dataSet->searcherCount(); ++i) {
        const DataSearcher *searcher = dataSet->searcher(i);
        texts << QStringLiteral("%1 %2 %3")
                     .arg(searcher->fieldIndex())
                     .arg(searcher->operatorCode())
                     .arg(searcher->valueText());
    }
    texts << QStringLiteral("mode %1").arg(dataSet->searchMode());
    return texts;
}

// A layer as the settings keep it: kind, name, data-set kind, step, fields 4 to 39, and
// the colour scale's entries.
QString layerState(VisualizationLayer *layer)
{
    // Forty empty slots are made first so writeSettings can set any index up to 39; slots 0 to 3
    // are not used from the list but taken from the layer itself.
    QStringList fields{QString(), QString(), QString(), QString()};
    while (fields.size() < 40)
        fields << QString();
    layer->writeSettings(fields);
    QStringList entries;
    // A layer without a scale leaves the last part empty; each entry is the value's text and the
    // colour's name.
    if (const ColorScale *scale = layer->colorScale()) {
        for (int i = 0; i < scale->count(); ++i)
            entries << scale->value(i).toString() + QLatin1Char(' ') + scale->colorAt(i).name();
    }
    return QStringList{QString::number(layer->kindCode()), layer->getName(),
                       QString::number(layer->dataSet()->kind()),
                       QString::number(layer->currentStep()), fields.mid(4).join(QLatin1Char(',')),
                       entries.join(QLatin1Char(';'))}
        .join(QLatin1Char('|'));
}

// Reads the index through the window as the program does: the failure, if any.
QString openThroughWindow(MainWindow *window, const QString &path)
{
    // With a window the finished model is registered there, which the tests then find through
    // window.models().
    SimpleFormInterface importer(window);
    return failure([&] { importer.readFile(path); });
}

} // namespace

// Each private slot is a QTest case; a slot ending in _data supplies the rows of the slot with the
// same name without that suffix.
class TestSimpleFormInterface : public QObject
{
    Q_OBJECT

private slots:
    void readsFixture();
    void indexFailures_data();
    void indexFailures();
    void emptyIndexGivesModelWithoutObjects();
    void tableFailures_data();
    void tableFailures();
    void repeatedPolylineJoinsItsOwnPoints();
    void settingsOfFixture();
    void settingsFileChoice_data();
    void settingsFileChoice();
    void layerLinesFindTheirDataSet();
    void recordsInAnyOrder();
    void roundTrip();
    void secondSaveCommentsTheFirstOnce();
    void goldenFile();
    void failedSaveKeepsOldFile();
    void archiveGivesSameModel();
    void unreadableArchiveIndexGivesEmptyModel();
    void sourceFiles();
};

void TestSimpleFormInterface::readsFixture()
{
    const QString path = fixtures + QStringLiteral("/simple_form.csv");
    SimpleFormInterface importer(nullptr);
    // The spies must exist before readWithModel, as the signals are emitted while it runs.
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy processed(&importer, &CommandInterface::commandProcessed);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    AnalysisModel model(path, SimpleFormInterface::ModelType, QString());
    // Created before the read, so the completion line logged during it can be counted afterwards.
    const MessageLog log;
    QCOMPARE(failure([&] { importer.readWithModel(&model, path); }), QString());

    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Reading the simple forms file..."));
    // Progress updates are bounded by ProgressSteps whatever the number of objects.
    QVERIFY(processed.size() <= CommandInterface::ProgressSteps);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toString(),
             QStringLiteral("Reading of the simple forms file has been completed."));
    QCOMPARE(log.matching(QStringLiteral("read simple forms model complete!")).size(), 1);

    // Layers in first-use order, two objects in one, "PT" gives no geometry, nothing
    // after ",,," is read.
    QCOMPARE(layerSummary(model).mid(0, 4),
             (QStringList{QStringLiteral("1 Borings 3/0"), QStringLiteral("2 Lines 0/2"),
                          QStringLiteral("3 Others 0/0"),
                          QStringLiteral("4 ") + QString::fromUtf8("地層①") + QStringLiteral(" 1/0")}));
    QCOMPARE(model.nodeCount(), 7u);
    QCOMPARE(model.nodeIndex(99), -1);
    // nodeIndex maps a node number to a position, -1 when absent; coordinates hold three doubles
    // per node, so node number 2 starts at three times its position.
    const double *second = model.nodeCoordinates() + 3 * model.nodeIndex(2);
    QCOMPARE(QList<double>({second[0], second[1], second[2]}), QList<double>({10, 0, 12}));
    // Each element owns MaxElementNodes slots in elementNodes, the first two holding node
    // positions that nodeNumbers maps back to 12 and 13.
    const int segment = model.elementIndex(2);
    QCOMPARE(model.elementTypes()[segment], 102);
    const int *ends = model.elementNodes() + AnalysisModel::MaxElementNodes * segment;
    QCOMPARE(model.nodeNumbers()[ends[0]], 12);
    QCOMPARE(model.nodeNumbers()[ends[1]], 13);

    // Tables in index order: the kind follows the file name ("B2_sec.csv" of a point object).
    QCOMPARE(dataSetKinds(model), QList<int>({3, 4, 5}));
    const DataSet *points = model.dataSet(0);
    // "2011 s2 Step 2011: B1" is step number 2011, step text s2, label "Step 2011", object B1,
    // finished.
    QCOMPARE(stepSummary(points),
             QStringList({QStringLiteral("2010  Spring: B1 L1"), QStringLiteral("2011 s2 Step 2011: B1"),
                          QStringLiteral("2012  Step 2012: B1")}));
    // Step 0's data for L1, which the summary above shows in the first step of the point data set.
    const SimpleObjData *line = static_cast<const SimpleStepData *>(points->stepData(0))
                                    ->getObjData(QStringLiteral("L1"));
    // A '#' line in a table is a row like any other.
    QCOMPARE(line->rowCount(), 2);
    // Row 1, column 0: the key column text and the first value of the second row.
    QCOMPARE(line->getKeyText(1, 0), QStringLiteral("0"));
    QCOMPARE(line->getValue(1, 0), QStringLiteral("8"));
    const DataSet *depths = model.dataSet(1);
    QCOMPARE(stepSummary(depths), QStringList({QStringLiteral("1  Step 1: L1")}));
    // CR LF lines: no CR in the last value.
    QCOMPARE(depths->componentCount(), 2);
    // The value in the last column of a CR LF table compares as "7", so the line end is stripped
    // before splitting.
    QCOMPARE(static_cast<const SimpleStepData *>(depths->stepData(0))
                 ->getObjData(QStringLiteral("L1"))
                 ->getValue(1, 0),
             QStringLiteral("7"));
    QCOMPARE(stepSummary(model.dataSet(2)), QStringList({QStringLiteral("1  Step 1: B2")}));
}

void TestSimpleFormInterface::indexFailures_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QString>("message");
    const QString illegal = QStringLiteral("Illegal format (simple forms).");
    // Each row is an index laid out as object name, layer name, kind, point count, then that many
    // "number,x,y,z" lines, with one rule broken; here the count says 3 but two points follow.
    QTest::newRow("count 3 with two points") << QByteArray("A\nL\npt\n3\n1,0,0,0\n2,0,0,0\n") << illegal;
    QTest::newRow("point without z") << QByteArray("A\nL\npt\n1\n1,0,0\n") << illegal;
    QTest::newRow("polyline of one point") << QByteArray("A\nL\npline\n1\n1,0,0,0\n") << illegal;
    QTest::newRow("count that is no number") << QByteArray("A\nL\npt\nx\n1,0,0,0\n") << illegal;
    QTest::newRow("count 0") << QByteArray("A\nL\npt\n0\n") << illegal;
    // The file ends right after the object name, before its layer, kind and count.
    QTest::newRow("end after an object name") << QByteArray("A\n") << illegal;
    QTest::newRow("empty kind") << QByteArray("A\nL\n,pt\n") << illegal;
    // A null QByteArray writes no file, so the path does not exist at all.
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("Cannot open the simple forms file.");
}

// A failed index registers nothing, closes its progress and leaves the window usable.
void TestSimpleFormInterface::indexFailures()
{
    QFETCH(QByteArray, index);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("simple_form.csv"));
    // Skipped for the missing-file row so that the index path stays absent.
    if (!index.isNull())
        QVERIFY(writeFileBytes(path, index));
    MainWindow window;
    SimpleFormInterface importer(&window);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    QCOMPARE(failure([&] { importer.readFile(path); }), message);
    QVERIFY(!importer.model());
    QVERIFY(window.models().isEmpty());
    QVERIFY(window.isEnabled());
    // Only rows with an index file check the aborted text; the missing-file row checks just the
    // failure message.
    if (!index.isNull())
        QCOMPARE(aborted.at(0).at(0).toString(),
                 QStringLiteral("Failed in reading the simple forms file."));
}

void TestSimpleFormInterface::emptyIndexGivesModelWithoutObjects()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("simple_form.csv"));
    // A comment line and a blank line, CR LF ended: no objects, yet the read succeeds and
    // registers one model.
    QVERIFY(writeFileBytes(path, "# nothing yet\r\n\r\n"));
    MainWindow window;
    QCOMPARE(openThroughWindow(&window, path), QString());
    QCOMPARE(window.models().size(), 1);
    QVERIFY(window.models().first()->elementLayers().isEmpty());
    QCOMPARE(window.models().first()->modelType(), 4);
}

void TestSimpleFormInterface::tableFailures_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("points");

    // Two point objects, B1 and B2, with one point each; every row below varies the index or the
    // tables beside it.
    const QByteArray index("B1\nL\npt\n1\n1,0,0,0\nB2\nL\npt\n1\n2,0,0,0\n");
    const QByteArray table("P,V\nInt,Int\n1,5\n");
    // A null entry in Files is made a folder, so B2_pt.csv cannot be opened while B1's table is
    // read normally.
    QTest::newRow("table that cannot be opened")
        << index << Files{{"B1_pt.csv", table}, {"B2_pt.csv", QByteArray()}}
        << QStringList{"Cannot open the simple forms pt data file."}
        << QStringList{"1  Step 1: B1"};
    // The "STEP," line has no number; the expected summary lists only B1, in steps 1 and 2.
    QTest::newRow("step line without a number")
        << index
        << Files{{"B1_pt.csv", table + "STEP,\n2,6\n"}, {"B2_pt.csv", table}}
        << QStringList{"Step data is illegal."} << QStringList{"1  Step 1: B1", "2  Step 2: B1"};
    // Only a pline object, so no point data set exists, dataSetOfKind(3) is null and the summary
    // is empty.
    QTest::newRow("pline table that cannot be opened")
        << QByteArray("B1\nL\npline\n2\n1,0,0,0\n2,1,0,0\n")
        << Files{{"B1_pline.csv", QByteArray()}}
        << QStringList{"Cannot open the simple forms pline data file."} << QStringList();
    // An object name is one file name: nothing outside the folder is read.
    QTest::newRow("object name leaving the folder")
        << QByteArray("../x\nL\nother\nB1\nL\npt\n1\n1,0,0,0\n")
        << Files{{"../x_pt.csv", table}, {"B1_pt.csv", table}}
        << QStringList() << QStringList{"1  Step 1: B1"};
    // Only a differently cased B1 table is written and no B2 table; B1's data is still found and
    // no message is shown.
    QTest::newRow("table names in other case")
        << index << Files{{"b1_PT.CSV", table}} << QStringList()
        << QStringList{"1  Step 1: B1"};
}

// Table failures are shown; the model is registered with what was read, finished.
void TestSimpleFormInterface::tableFailures()
{
    QFETCH(QByteArray, index);
    QFETCH(Files, files);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, points);
    QTemporaryDir dir;
    // The index goes into a "data" subfolder so a name starting "../" points at the temporary
    // folder itself.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data")));
    const QString folder = dir.filePath(QStringLiteral("data"));
    QVERIFY(writeFileBytes(folder + QStringLiteral("/simple_form.csv"), index));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = folder + QLatin1Char('/') + it.key();
        // A null value asks for a folder of that name, a non-null one for a file with those bytes.
        QVERIFY(it.value().isNull() ? QDir().mkpath(path) : writeFileBytes(path, it.value()));
    }
    MainWindow window;
    // The texts collected by ModalAnswerer during the read are compared with the messages each row
    // expects.
    ModalAnswerer answerer;
    QCOMPARE(openThroughWindow(&window, folder + QStringLiteral("/simple_form.csv")), QString());
    QCOMPARE(answerer.texts(), shown);
    QCOMPARE(window.models().size(), 1);
    const DataSet *dataSet = window.models().first()->dataSetOfKind(3);
    QCOMPARE(dataSet ? stepSummary(dataSet) : QStringList(), points);
    QVERIFY(window.isEnabled());
}

void TestSimpleFormInterface::repeatedPolylineJoinsItsOwnPoints()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("simple_form.csv"));
    // Object A appears twice as a pline; the segments expected are 1-2 from the first and 3-4, 4-5
    // from the second, with none from 2 to 3, and element numbers run on from 1 to 3 across both.
    QVERIFY(writeFileBytes(path, "A\nL\npline\n2\n1,0,0,0\n2,1,0,0\n"
                                 "A\nL\npline\n3\n3,2,0,0\n4,3,0,0\n5,4,0,0\n"));
    const Read read = readIndex(path);
    QCOMPARE(read.failure, QString());
    QStringList segments;
    const AnalysisModel &model = *read.model;
    // Elements are walked by position; elementNumbers gives each one's number and the first two
    // node slots its ends.
    for (unsigned e = 0; e < model.elementCount(); ++e) {
        const int *ends = model.elementNodes() + AnalysisModel::MaxElementNodes * e;
        segments << QStringLiteral("%1:%2-%3")
                        .arg(model.elementNumbers()[e])
                        .arg(model.nodeNumbers()[ends[0]])
                        .arg(model.nodeNumbers()[ends[1]]);
    }
    QCOMPARE(segments, QStringList({"1:1-2", "2:3-4", "3:4-5"}));
}

// The ".ini" beside the fixture: a layer on the point data at step 1 with its scale,
// two conditions searched, a highlight of a data set without conditions.
void TestSimpleFormInterface::settingsOfFixture()
{
    const Read read = readIndex(fixtures + QStringLiteral("/simple_form.csv"));
    const QList<VisualizationLayer *> layers = styledLayers(*read.model);
    QCOMPARE(layers.size(), 1);
    VisualizationLayer *layer = layers.first();
    QCOMPARE(layer->getName(), QStringLiteral("Values"));
    QCOMPARE(layer->dataSet()->kind(), 3);
    QCOMPARE(layer->currentStep(), 1);
    QVERIFY(layer->colorScale());
    QCOMPARE(layer->colorScale()->count(), 2);
    // The scale's second entry is red, its first unchecked here.
    QCOMPARE(layer->colorScale()->colorAt(1), QColor(Qt::red));

    DataSet *points = read.model->dataSetOfKind(3);
    // Quoted values keep their quotes; the mode comes last.
    QCOMPARE(conditions(points), QStringList({"0 1 2", "1 7 \"c\"", "mode 1"}));
    // Because the conditions were searched, the point data set holds selections.
    QVERIFY(!points->selections().isEmpty());
    QVERIFY(read.model->dataSetOfKind(4)->highlight());
    QVERIFY(!points->highlight());
}

void TestSimpleFormInterface::settingsFileChoice_data()
{
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<QString>("renamedIni");
    QTest::addColumn<QString>("layer");
    // The ini wins when both exist; without it the csv settings give layer FromCsv; with neither
    // there is no styled layer and the name compared is empty.
    QTest::newRow("ini over csv") << QStringList() << QString() << "Values";
    QTest::newRow("csv without ini") << QStringList{"simple_vis.ini"} << QString() << "FromCsv";
    QTest::newRow("ini in capitals") << QStringList() << "SIMPLE_VIS.INI" << "Values";
    QTest::newRow("neither") << QStringList{"simple_vis.ini", "simple_vis.csv"} << QString() << "";
}

// Found beside an index of any name, as the settings are saved there.
void TestSimpleFormInterface::settingsFileChoice()
{
    QFETCH(QStringList, leftOut);
    QFETCH(QString, renamedIni);
    QFETCH(QString, layer);
    QTemporaryDir dir;
    QVERIFY(copyFixtures(dir.path(), leftOut));
    if (!renamedIni.isEmpty())
        QVERIFY(QFile::rename(dir.filePath(QStringLiteral("simple_vis.ini")), dir.filePath(renamedIni)));
    const QString path = dir.filePath(QStringLiteral("my_simple_form.csv"));
    QVERIFY(QFile::rename(dir.filePath(QStringLiteral("simple_form.csv")), path));
    const Read read = readIndex(path);
    // Whichever file was read, the path kept for saving is simple_vis.ini in the index's folder,
    // even when that file was renamed or left out.
    QCOMPARE(read.model->visualizationSettingsPath(), dir.filePath(QStringLiteral("simple_vis.ini")));
    const QList<VisualizationLayer *> layers = styledLayers(*read.model);
    QCOMPARE(layers.isEmpty() ? QString() : layers.first()->getName(), layer);
}

// Field 2 names the data set by kind; 0 or a kind the model lacks takes the first.
void TestSimpleFormInterface::layerLinesFindTheirDataSet()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("simple_form.csv"));
    // Two objects of kind other: D has a pline table and P a pt table, giving data sets of kind 4
    // then 3 in index order.
    QVERIFY(writeFileBytes(path, "D\nL\nother\nP\nL\nother\n"));
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("D_pline.csv")), "Depth,N\nDouble,Int\n1,2\n"));
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("P_pt.csv")), "Point,N\nInt,Int\n1,2\n"));
    const Read read = readIndex(path);
    QCOMPARE(dataSetKinds(*read.model), QList<int>({4, 3}));
    // Field 2 of each record: 3 finds the point set, while 0 and the absent kind 5 both fall to
    // the first data set, kind 4.
    parse(read.model.get(), QStringLiteral("1,A,3,0,\n1,B,0,0,\n1,C,5,0,\n"));
    QStringList placed;
    for (VisualizationLayer *layer : styledLayers(*read.model))
        placed << layer->getName() + QString::number(layer->dataSet()->kind());
    QCOMPARE(placed, QStringList({"A3", "B4", "C4"}));
}

void TestSimpleFormInterface::recordsInAnyOrder()
{
    const Read read = readIndex(fixtures + QStringLiteral("/simple_form.csv"));
    AnalysisModel *model = read.model.get();
    DataSet *sections = model->dataSetOfKind(5);
    const int layersBefore = styledLayers(*model).size();
    // Record 90 makes scale Late_CS before layer Late names it in field 6; record 52 sets the
    // highlight of kind 5; each 51 record holds kind, mode, field, operator and value, as the
    // golden file's lines show.
    parse(model, QStringLiteral(
                     "90,Late_CS,1,-1000,0,0,1,100,\n"
                     "1,Late,3,99,,1,Late_CS,\n"
                     "52,,5,,,1\n"
                     "51,,5,,0,0,5,\"clay\"\n"
                     "51,,5,,1,0,5,\"sand\"\n"
                     "51,,5,,0,9,5,1\n"
                     "51,,7,,0,0,5,1\n"));
    VisualizationLayer *late = styledLayers(*model).at(layersBefore);
    // The step is kept within the steps; the scale record before the layer finds none.
    QCOMPARE(late->currentStep(), 2);
    QVERIFY(late->colorScale());
    QVERIFY(late->colorScale()->value(0).toDouble() != -1000);
    QVERIFY(sections->highlight());
    // A condition on a column the table lacks, or a data set the model lacks, is dropped.
    QCOMPARE(conditions(sections), QStringList({"0 5 \"clay\"", "0 5 \"sand\"", "mode 1"}));
    QCOMPARE(sections->selections().size(), 2);
}

// Read, save, read: the same layers, scales, conditions, modes and highlights.
void TestSimpleFormInterface::roundTrip()
{
    QTemporaryDir dir;
    // Works on copies, since saving writes simple_vis.ini into the same folder the second read
    // uses.
    QVERIFY(copyFixtures(dir.path(), {QStringLiteral("simple_vis.csv")}));
    const QString path = dir.filePath(QStringLiteral("simple_form.csv"));
    const Read first = readIndex(path);
    AnalysisModel *model = first.model.get();
    DataSet *depths = model->dataSetOfKind(4);
    QVERIFY(depths->addSearcher(0, 2, QStringLiteral("1.5")));
    // Values with quotes, commas and parentheses check that saved conditions survive the
    // comma-separated records.
    QVERIFY(depths->addSearcher(1, 7, QStringLiteral("(\"x\",\"y,z\")")));
    DataSet *points = model->dataSetOfKind(3);
    QVERIFY(points->addSearcher(1, 5, QStringLiteral("\"a,,b\"")));
    QVERIFY(model->dataSetOfKind(5)->highlight() == false);
    model->dataSetOfKind(5)->setHighlight(true);
    // A name with a comma and a literal "%2C" must come back unchanged from the saved file.
    const QString kept = QString::fromUtf8("層,名前%2C");
    // createVisualizationLayer returns the new layer, whose step is set to 0 before the save.
    model->createVisualizationLayer(depths, 1, kept, QStringList(), false)->setCurrentStep(0);
    // The model saves to its own settings path, simple_vis.ini beside the index, which the second
    // read then loads.
    QVERIFY(model->saveVisualizationSettings());

    const Read second = readIndex(path);
    QList<QString> before, after;
    // Whole layer states are compared as lists, so the layers must also come back in the same
    // order.
    for (VisualizationLayer *layer : styledLayers(*model))
        before << layerState(layer);
    for (VisualizationLayer *layer : styledLayers(*second.model))
        after << layerState(layer);
    QCOMPARE(after, before);
    QCOMPARE(styledLayers(*second.model).last()->getName(), kept);
    for (int kind : {3, 4, 5}) {
        const DataSet *original = model->dataSetOfKind(kind);
        const DataSet *copy = second.model->dataSetOfKind(kind);
        QCOMPARE(conditions(copy), conditions(original));
        QCOMPARE(copy->highlight(), original->highlight());
    }
}

void TestSimpleFormInterface::secondSaveCommentsTheFirstOnce()
{
    QTemporaryDir dir;
    QVERIFY(copyFixtures(dir.path(), {QStringLiteral("simple_vis.csv")}));
    const Read read = readIndex(dir.filePath(QStringLiteral("simple_form.csv")));
    const QString path = dir.filePath(QStringLiteral("simple_vis.ini"));
    SimpleFormInterface writer(nullptr);
    // A fixed save time makes the stamp line predictable.
    writer.setSaveTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    writer.saveVisualizationSettings(read.model.get(), path);
    const QString once = TextCodec::decodeSettings(readFileBytes(path));
    writer.setSaveTime(QDateTime(QDate(2026, 1, 3), QTime(3, 4, 5)));
    writer.saveVisualizationSettings(read.model.get(), path);
    const QStringList lines = TextCodec::decodeSettings(readFileBytes(path)).split(QLatin1Char('\n'));
    QCOMPARE(lines.filter(QStringLiteral("# saved at")),
             QStringList({"# saved at 2026/01/02 03:04:05", "# saved at 2026/01/03 03:04:05"}));
    // No line starts with "##", so the second save leaves lines that were already comments as they
    // were.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^##"))), QStringList());
    // The first save's records stay behind one '#'.
    QVERIFY(lines.contains(QStringLiteral("#52,,4,,,1")));
    // Three lines hold the record: the fixture's own line commented by the first save, the first
    // save's line now commented, and the second save's new line.
    QCOMPARE(lines.filter(QStringLiteral("52,,4,,,1")).size(), 3);
    QVERIFY(once.contains(QStringLiteral("\n52,,4,,,1\n")));
}

// The exact text: old lines behind '#', the stamp, the simple layer with its data set
// kind, step and scale record, each data set's conditions and highlight; CP932 bytes.
void TestSimpleFormInterface::goldenFile()
{
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("simple_form.csv"));
    QVERIFY(writeFileBytes(index, "P\nL\npt\n1\n1,0,0,0\n"));
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("P_pt.csv")),
                           "Point,V,Name\nInt,Double,String\n1,2,a\n1,4,b\n"));
    const Read read = readIndex(index);
    AnalysisModel *model = read.model.get();
    DataSet *points = model->dataSetOfKind(3);
    points->setSearchMode(1);
    QVERIFY(points->addSearcher(0, 1, QStringLiteral("3")));
    QVERIFY(points->addSearcher(1, 5, QStringLiteral("\"a,b\"")));
    model->createVisualizationLayer(points, 1, QString::fromUtf8("値"), QStringList(), false);

    const QString path = dir.filePath(QStringLiteral("simple_vis.ini"));
    // An earlier file with a ';' line, one record and a blank line; the expected text keeps the
    // ';' line and the blank, and puts '#' before the record.
    QVERIFY(writeFileBytes(path, "; note\n1,Old,3,0,\n\n"));
    SimpleFormInterface writer(nullptr);
    writer.setSaveTime(QDateTime(QDate(2026, 12, 13), QTime(17, 5, 9)));
    writer.saveVisualizationSettings(model, path);
    // After the old lines come a stamp block framed by lone '#' lines, the layer's 40 fields, both
    // conditions with mode 1 on kind 3, and the highlight record with 0.
    const QString expected =
        QString::fromUtf8("; note\n#1,Old,3,0,\n\n#\n# saved at 2026/12/13 17:05:09\n#\n"
                          "1,値,3,0,,,,,,,,,,0,0,1,1.5,,,1,")
        + QString(20, QLatin1Char(','))
        + QStringLiteral("\n51,,3,,1,0,1,3\n51,,3,,1,1,5,\"a,b\"\n52,,3,,,0\n");
    // Decoding as CP932 and encoding back must give the same bytes, so the non-ASCII layer name is
    // written in that code.
    const QString text = TextCodec::cp932()->toUnicode(readFileBytes(path));
    QCOMPARE(text, expected);
    QCOMPARE(readFileBytes(path), TextCodec::cp932()->fromUnicode(text));
}

void TestSimpleFormInterface::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(copyFixtures(dir.path(), {QStringLiteral("simple_vis.csv")}));
    const Read read = readIndex(dir.filePath(QStringLiteral("simple_form.csv")));
    // The save to this name is expected to fail with the message below and leave the earlier bytes
    // in place.
    const QString path = dir.filePath(nameWithoutRoomForSave(QStringLiteral(".ini")));
    QVERIFY(writeFileBytes(path, "old\n"));
    SimpleFormInterface writer(nullptr);
    QCOMPARE(failure([&] { writer.saveVisualizationSettings(read.model.get(), path); }),
             QStringLiteral("Cannot write the visualization file."));
    QCOMPARE(readFileBytes(path), QByteArray("old\n"));

    // The model's own save says so.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("simple_vis.ini"))));
    // A folder now takes the model's settings path, so the model's own save returns false.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("simple_vis.ini")));
    const QuietLog quiet;
    QVERIFY(!read.model->saveVisualizationSettings());
}

// The fixture zipped with names in other case reads as from its folder.
void TestSimpleFormInterface::archiveGivesSameModel()
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.kelv"));
    QList<ZipEntry> entries;
    for (const QString &name : QDir(fixtures).entryList(QDir::Files)) {
        // Every name but the index is stored upper-cased, so table and settings entries must be
        // matched regardless of case.
        const QString stored = name == QLatin1String("simple_form.csv") ? name : name.toUpper();
        entries << ZipEntry{stored, fixture(name)};
    }
    // An extra settings entry for the index, read back below as the importer value Origin of the
    // model's info file.
    entries << ZipEntry{QStringLiteral("SIMPLE_FORM.INI"), QByteArray("5,Origin,708090\n")};
    QVERIFY(writeZip(project, entries));
    // The archive is opened and placed on the index entry before it is handed to the importer.
    QuaZip zip(project);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(zip.setCurrentFile(QStringLiteral("simple_form.csv")));

    MainWindow window;
    {
        SimpleFormInterface importer(&window);
        importer.readFromArchive(&zip, QStringLiteral("simple_form.csv"), project, nullptr, true);
    }
    QCOMPARE(window.models().size(), 1);
    const AnalysisModel *fromArchive = window.models().first();
    QVERIFY(fromArchive->isFromEmbeddedProject());
    QCOMPARE(fromArchive->projectPath(), project);
    QCOMPARE(fromArchive->modelInfoFile()->importerValue(QStringLiteral("Origin"), 0).toInt(), 708090);

    // The same fixture read from its folder must give the same layers, kinds, steps and
    // conditions.
    const Read fromFiles = readIndex(fixtures + QStringLiteral("/simple_form.csv"));
    QCOMPARE(layerSummary(*fromArchive), layerSummary(*fromFiles.model));
    QCOMPARE(dataSetKinds(*fromArchive), dataSetKinds(*fromFiles.model));
    for (int i = 0; i < fromArchive->dataSetCount(); ++i) {
        QCOMPARE(stepSummary(fromArchive->dataSet(i)), stepSummary(fromFiles.model->dataSet(i)));
        QCOMPARE(conditions(fromArchive->dataSet(i)), conditions(fromFiles.model->dataSet(i)));
    }
}

void TestSimpleFormInterface::unreadableArchiveIndexGivesEmptyModel()
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.kelv"));
    // The index entry is written with a password and read below with a different one, so it cannot
    // be read; one model is still registered, without layers.
    QVERIFY(writeZip(project, {{QStringLiteral("simple_form.csv"), fixture("simple_form.csv")}},
                     "secret"));
    QuaZip zip(project);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(zip.setCurrentFile(QStringLiteral("simple_form.csv")));
    MainWindow window;
    {
        SimpleFormInterface importer(&window);
        importer.readFromArchive(&zip, QStringLiteral("simple_form.csv"), project, "wrong", false);
    }
    QCOMPARE(window.models().size(), 1);
    QVERIFY(window.models().first()->elementLayers().isEmpty());
}

void TestSimpleFormInterface::sourceFiles()
{
    QTemporaryDir dir;
    QVERIFY(copyFixtures(dir.path()));
    // notes.txt is not among the expected names, and neither is simple_vis.csv though it was
    // copied, so the list holds only the index, the ini file and the tables, in this order.
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("notes.txt")), "n\n"));
    SimpleFormInterface importer(nullptr);
    QStringList names;
    for (const QString &file : importer.sourceFiles(dir.filePath(QStringLiteral("simple_form.csv"))))
        names << QFileInfo(file).fileName();
    QCOMPARE(names, QStringList({"simple_form.csv", "simple_vis.ini", "B1_pt.csv", "B2_sec.csv",
                                 "L1_pline.csv", "L1_pt.csv"}));
}

KELVA_TEST(TestSimpleFormInterface)
#include "tst_simpleforminterface.moc"
