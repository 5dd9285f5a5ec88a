/*
 * Checks how UCD visualization settings, the comma-separated "_vis.ini" records beside a mesh, are
 * parsed, read with a mesh file or archive entry, saved and read back. The helpers parse text into
 * a model, save with a fixed time, read a mesh file into an owned model, and describe each UCD
 * layer as one line so models can be compared. Each test builds a two-triangle or fixture mesh,
 * often in a temporary folder, supplies settings records, and checks the resulting layers, colour
 * scales, file text or exact bytes.
 */
#include "analysismodel.h"
#include "colorscale.h"
#include "filebytes.h"
#include "savefailure.h"
#include "swexception.h"
#include "testregistry.h"
#include "textcodec.h"
#include "ucddataset.h"
#include "ucdinterface.h"
#include "ucdlayer.h"
#include "ucdmesh.h"
#include "zipwriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <quazip/quazip.h>

#include <memory>

namespace {

QString fixturePath(const QString &name)
{
    // KELVA_TEST_DATA is joined to the literal at compile time, so it must expand to a string
    // literal.
    return QStringLiteral(KELVA_TEST_DATA "/import/ucd/") + name;
}

// A fixed time makes the "saved at" header predictable, which the byte comparison in goldenFile
// depends on.
const QDateTime SaveTime(QDate(2024, 5, 6), QTime(7, 8, 9));

void parse(AnalysisModel *model, QString text)
{
    QTextStream stream(&text, QIODevice::ReadOnly);
    UcdInterface(nullptr, false).parseVisualizationSettings(model, &stream);
}

void save(AnalysisModel *model, const QString &path, const QDateTime &time = SaveTime)
{
    UcdInterface writer(nullptr, false);
    // The time must be set before saving because the header written by the save uses it.
    writer.setSaveTime(time);
    writer.saveVisualizationSettings(model, path);
}

std::unique_ptr<AnalysisModel> readFile(const QString &path)
{
    UcdInterface importer(nullptr, false);
    importer.readFile(path);
    // The returned unique_ptr owns the model, so it is freed when the test ends.
    return std::unique_ptr<AnalysisModel>(importer.takeModel());
}

QList<UcdLayer *> ucdLayers(const AnalysisModel &model)
{
    QList<UcdLayer *> layers;
    // Only layers that cast to UcdLayer are kept, so a layer of another class, such as the
    // data-less contour record, is skipped.
    for (int number : model.elementLayers()) {
        if (auto *layer = qobject_cast<UcdLayer *>(model.elementLayer(number)))
            layers << layer;
    }
    return layers;
}

// "kind name component first..last/count" of each UCD layer.
QStringList describe(const AnalysisModel &model)
{
    QStringList lines;
    for (UcdLayer *layer : ucdLayers(model)) {
        const ColorScale *scale = layer->colorScale();
        // For "9,Shown,1,0,,2,Shown_CS,100,400,3,...", this gives "9 Shown 1 100..400/4", because
        // three intervals make four scale values.
        lines << QStringLiteral("%1 %2 %3 %4..%5/%6")
                     .arg(layer->kindCode())
                     .arg(layer->getName())
                     .arg(layer->colorField())
                     .arg(scale->value(0).toDouble())
                     .arg(scale->value(scale->count() - 1).toDouble())
                     .arg(scale->count());
    }
    return lines;
}

// The two-triangle mesh as a.inp in the folder.
QString writeMesh(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("a.inp"));
    writeFileBytes(path, twoTrianglesText());
    return path;
}

} // namespace

// Each private slot is run as one test case by the Qt test runner.
class TestUcdSettings : public QObject
{
    Q_OBJECT

private slots:
    void scaleRecordsFollowTheirLayer();
    void readSaveReadKeepsTheLayers();
    void layerOnDerivedDataComesBackOnIt();
    void secondSaveCommentsTheFirstOnce();
    void goldenFile();
    void failedSaveKeepsTheOldFile();
    void settingsBesideAnArchiveEntry();
};

void TestUcdSettings::scaleRecordsFollowTheirLayer()
{
    auto model = readUcdText(twoTrianglesText());
    // The settings are parsed after the mesh exists, so each layer record finds the mesh's data.
    parse(model.get(), QStringLiteral("90,B_CS,2,0,0,0,1,9,1,0,0,100,\n"
                                      "9,A,1,0,,1,A_CS,0,10,10,1,1,1,\n"
                                      "9,B,1,0,,1,B_CS,0,10,10,1,1,1,\n"
                                      "90,A_CS,2,-1,0,0,1,7,1,0,0,100,\n"));
    // Layers follow the record order, so A comes first and B second.
    const QList<UcdLayer *> layers = ucdLayers(*model);
    QCOMPARE(layers.size(), 2);
    const ColorScale *restored = layers.at(0)->colorScale();
    QCOMPARE(restored->count(), 2);
    // A_CS comes after layer A and replaces its scale; the colour fields 0,0,1 after -1 become
    // blue (0,0,255), and 1,0,0 after 7 becomes red.
    QCOMPARE(restored->value(0).toDouble(), -1.0);
    QCOMPARE(restored->colorAt(0), QColor(0, 0, 255));
    QCOMPARE(restored->value(1).toDouble(), 7.0);
    QCOMPARE(restored->colorAt(1), QColor(255, 0, 0));
    // The record before its layer is ignored: B keeps the scale of its line.
    QCOMPARE(layers.at(1)->colorScale()->count(), 11);
}

void TestUcdSettings::readSaveReadKeepsTheLayers()
{
    QTemporaryDir dir;
    const QString path = writeMesh(dir);
    const QString settings = dir.filePath(QStringLiteral("a_vis.ini"));
    QVERIFY(writeFileBytes(settings, "9,Pressure,1,0,,2,Pressure_CS,100,400,3,1,1,1,\n"
                                     "90,Pressure_CS,2,150,0,0,1,350,1,0,0,100,\n"
                                     "8,Cells,2,0,,1,Cells_CS,0,10,5,1,1,1,\n"
                                     "41,Contours,0,0,,0,,,,1,,,,1,0,0,1,\n"));
    auto first = readFile(path);
    // Pressure takes the two values 150 and 350 from its later 90 record. Cells gets 0..10 with 5
    // intervals, which makes 6 values.
    const QStringList expected{"9 Pressure 1 150..350/2", "8 Cells 0 0..10/6"};
    QCOMPARE(describe(*first), expected);

    // The old file is removed so the save writes fresh text, with no earlier lines kept as
    // comments.
    QVERIFY(QFile::remove(settings));
    save(first.get(), settings);
    auto second = readFile(path);
    QCOMPARE(describe(*second), expected);
    // The contour layer without data goes along with data kind 0.
    QVERIFY(TextCodec::decodeSettings(readFileBytes(settings)).contains(QStringLiteral("41,Contours,0,0,")));
    // Comparing all element layers also counts the contour layer, which describe leaves out.
    QCOMPARE(second->elementLayers().size(), first->elementLayers().size());
}

// An element layer on node values is written with the nodal kind, so it does not come
// back on the file's own element values.
void TestUcdSettings::layerOnDerivedDataComesBackOnIt()
{
    QTemporaryDir dir;
    const QString path = writeMesh(dir);
    auto model = readFile(path);
    auto *nodal = static_cast<UcdDataSet *>(model->dataSetOfKind(1));
    // Kind 8 is an element layer, here placed on the nodal data set.
    model->createVisualizationLayer(nodal, 8, QStringLiteral("Averaged"), {}, false);
    const QString settings = dir.filePath(QStringLiteral("a_vis.ini"));
    // The model's own save writes to the settings path it derives from a.inp, which the next check
    // confirms.
    QVERIFY(model->saveVisualizationSettings());
    QVERIFY(QFileInfo::exists(settings));

    auto read = readFile(path);
    const QList<UcdLayer *> layers = ucdLayers(*read);
    QCOMPARE(layers.size(), 1);
    auto *readNodal = static_cast<UcdDataSet *>(read->dataSetOfKind(1));
    // The layer comes back on the nodal set and shows that set's derived data, not the file's
    // element values.
    QCOMPARE(layers.at(0)->ucdDataSet(), readNodal);
    QCOMPARE(layers.at(0)->dataSet(), readNodal->derivedDataSet());
}

void TestUcdSettings::secondSaveCommentsTheFirstOnce()
{
    QTemporaryDir dir;
    auto model = readUcdText(twoTrianglesText());
    model->createVisualizationLayer(model->dataSetOfKind(1), 9, QStringLiteral("T"), {}, false);
    const QString path = dir.filePath(QStringLiteral("m_vis.ini"));
    // The existing file has a ";" comment line and an active record, so the test can see how each
    // is carried over.
    QVERIFY(writeFileBytes(path, "; note\n9,Old,1,0,,1,,,,,,,,\n"));
    save(model.get(), path, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    save(model.get(), path, QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    const QString text = TextCodec::decodeSettings(readFileBytes(path));
    // The first save keeps "; note" and prefixes "#" to the Old record. It then adds a "#", "#
    // saved at" and "#" header before the new records. The second save does the same to the first
    // save's output.
    QVERIFY(text.startsWith(QStringLiteral("; note\n#9,Old,1,0,,1,,,,,,,,\n#\n# saved at 2024/01/01 00:00:00\n#\n#9,T,1,0,,1,T_CS,")));
    // Lines that already start with "#" are not prefixed again.
    QCOMPARE(text.count(QStringLiteral("##")), 0);
    QCOMPARE(text.count(QStringLiteral("\n#9,T,1,0,,1,T_CS,")), 1);
    QCOMPARE(text.count(QStringLiteral("\n9,T,1,0,,1,T_CS,")), 1);
    QVERIFY(text.contains(QStringLiteral("# saved at 2024/01/02 00:00:00\n#\n9,T,")));
}

// The settings of the beam fixture as the writer writes them: reading and saving again
// gives the same bytes.
void TestUcdSettings::goldenFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("beam.inp"));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("beam.inp")), path));
    const QByteArray golden = readFileBytes(fixturePath(QStringLiteral("beam_vis.ini")));
    const QString settings = dir.filePath(QStringLiteral("beam_vis.ini"));
    QVERIFY(writeFileBytes(settings, golden));
    auto model = readFile(path);
    QCOMPARE(ucdLayers(*model).size(), 1);
    QVERIFY(QFile::remove(settings));
    save(model.get(), settings);
    // A byte-identical result needs both the fixed save time and the earlier removal of the old
    // file.
    QCOMPARE(readFileBytes(settings), golden);
}

void TestUcdSettings::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString name = nameWithoutRoomForSave(QStringLiteral(".inp"));
    // Four characters, the length of ".inp", are dropped and "_vis.ini" is appended; the check on
    // visualizationSettingsPath confirms the model derives the same path.
    const QString settings =
        dir.filePath(name.left(name.size() - 4) + QLatin1String("_vis.ini"));
    QVERIFY(writeFileBytes(settings, "9,kept,\n"));
    auto model = readUcdText(twoTrianglesText(), dir.filePath(name));
    model->createVisualizationLayer(model->dataSetOfKind(1), 9, QStringLiteral("T"), {}, false);
    QCOMPARE(model->visualizationSettingsPath(), settings);
    QString message;
    // A direct save reports failure by throwing SwException, while the model's own save returns
    // false instead.
    try {
        save(model.get(), settings);
    } catch (const SwException &e) {
        message = e.message();
    }
    QCOMPARE(message, QStringLiteral("Cannot write the visualization file."));
    QVERIFY(!model->saveVisualizationSettings());
    // The old content stays unchanged after both failed saves.
    QCOMPARE(readFileBytes(settings), QByteArray("9,kept,\n"));
}

void TestUcdSettings::settingsBesideAnArchiveEntry()
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("project.kelv"));
    // MESH_VIS.INI sits in the mesh's folder with different letter case, and mesh_vis.ini sits in
    // another folder. The test expects only the first to be used.
    QVERIFY(writeZip(zip, {{QStringLiteral("data/Mesh.inp"), twoTrianglesText()},
                           {QStringLiteral("data/MESH_VIS.INI"),
                            "9,Shown,1,0,,2,Shown_CS,100,400,3,1,1,1,\n"},
                           {QStringLiteral("other/mesh_vis.ini"), "8,Wrong,2,0,,1,,,,,,,,\n"}}));
    QuaZip archive(zip);
    QVERIFY(archive.open(QuaZip::mdUnzip));
    QVERIFY(archive.setCurrentFile(QStringLiteral("data/Mesh.inp")));
    UcdInterface importer(nullptr, false);
    importer.readFromArchive(&archive, QStringLiteral("data/Mesh.inp"), zip, nullptr, false);
    std::unique_ptr<AnalysisModel> model(importer.takeModel());
    // Shown's range 100..400 with 3 intervals gives 4 values, and no "8 Wrong" layer appears.
    QCOMPARE(describe(*model), QStringList{"9 Shown 1 100..400/4"});
}

KELVA_TEST(TestUcdSettings)
#include "tst_ucdsettings.moc"
