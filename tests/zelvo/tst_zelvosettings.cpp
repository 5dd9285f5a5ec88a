/*
 * Checks that the visualization settings of an imported model survive a write and a read. These
 * settings cover layers, colour scales, searchers and highlight flags. Most tests build a model
 * from the fixed ini and table bytes with readModel, create layers by kind code, and compare the
 * 40-field lists that writeSettings fills before and after a save and reload. parse turns a thrown
 * SwException into its message, so an empty result means the text was accepted. Other tests cover
 * a second save over the first, a save that fails, each prefix of a written file fed to the
 * parser, and rendered glyph colours after a reopen.
 */
#include "analysismodel.h"
#include "colorscale.h"
#include "datasearcher.h"
#include "filebytes.h"
#include "litlayerscene.h"
#include "mainwindow.h"
#include "savefailure.h"
#include "datapath.h"
#include "swexception.h"
#include "testregistry.h"
#include "textcodec.h"
#include "zelvocylinderlayer.h"
#include "zelvodataset.h"
#include "zelvoglyph.h"
#include "zelvohexalayer.h"
#include "zelvointerface.h"
#include "zelvotimeserieslayer.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <memory>

namespace {

// Smallest ini the importer is given: a [Zelvo] section naming the type and an [Attributes]
// section of three name,number lines.
const QByteArray ini("[Zelvo]\ntype=voxel\n[Attributes]\nd,1\nn,2\ntext,3\n");
// Two rows of thirteen comma fields. Only the first row fills the time field. The second row sits
// at x 4, which hexahedronGlyphs uses for its selected boundary.
const QByteArray table("0,0,0,a,20240101 10:00:00,,,,0,0,1.5,2,x\n4,0,0,b,,,,,0,0,3,4,y\n");

// Another kind of data set beside the table's.
class OtherDataSet : public DataSet
{
public:
    explicit OtherDataSet(AnalysisModel *model)
        : DataSet(model, QStringLiteral("other"), QString(), 1, 1, 0)
    {
    }
    // Returning 3 is all that sets it apart. Tests reach it as data set 1 to check that its
    // highlight flag is saved and read apart from the table's.
    int kind() const override { return 3; }
};

// Imports without a window and takes ownership of the model, which then holds the table's data set
// at index 0 and an OtherDataSet at index 1. The rows come from the table constant, not from path;
// path only names the table, so later saves and loads derive their file name from it.
std::unique_ptr<AnalysisModel> readModel(const QString &path)
{
    ZelvoInterface importer;
    importer.readIni(ini);
    importer.readTable(path, table.constData(), table.size(), QString());
    std::unique_ptr<AnalysisModel> model(importer.takeModel());
    model->addDataSet(new OtherDataSet(model.get()));
    return model;
}

// Keeps the model's element-layer order and skips entries whose qobject_cast to VisualizationLayer
// yields null.
QList<VisualizationLayer *> styledLayers(const AnalysisModel &model)
{
    QList<VisualizationLayer *> layers;
    for (int number : model.elementLayers()) {
        if (auto *layer = qobject_cast<VisualizationLayer *>(model.elementLayer(number)))
            layers << layer;
    }
    return layers;
}

// Forty blanks, the list length every settings test uses; writes such as colourBy[5] or
// colourBy[23] rely on that length.
QStringList emptyFields()
{
    QStringList fields;
    for (int i = 0; i < 40; ++i)
        fields << QString();
    return fields;
}

// Fields the layer does not write stay empty, so two layers' lists can be compared whole.
QStringList settingsOf(VisualizationLayer *layer)
{
    QStringList fields = emptyFields();
    layer->writeSettings(fields);
    return fields;
}

// QTextStream needs a non-const QString, hence the copy. Only SwException is caught, so any other
// exception still fails the calling test.
QString parse(AnalysisModel *model, const QString &text)
{
    QString copy = text;
    QTextStream stream(&copy, QIODevice::ReadOnly);
    ZelvoInterface reader;
    try {
        reader.parseVisualizationSettings(model, &stream);
    } catch (const SwException &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestZelvoSettings : public QObject
{
    Q_OBJECT

private slots:
    void hexahedronGlyphs();
    void defaultLayer();
    void everythingComesBack();
    void readerCases();
    void secondSaveKeepsTheFirst();
    void failedSaveKeepsTheOldFile();
    void prefixesOfAWrittenFile();
    void reopenedGlyphsKeepTheirColours();
};

void TestZelvoSettings::hexahedronGlyphs()
{
    // Four sides at radius sqrt(0.5) starting at -45 degrees: the first corner lies at
    // (sqrt(0.5)·cos(-45°), sqrt(0.5)·sin(-45°)) = (0.5, -0.5), the next at (0.5, 0.5).
    const ZelvoGlyph glyph = ZelvoGlyph::prism(Point3D(0, 0, 1), Point3D(0, 0, 0), std::sqrt(0.5), 4, -45);
    QCOMPARE(glyph.vertexCount(), 22);
    QCOMPARE(glyph.triangleCount(), 16);
    // Three indices per triangle: 16 × 3 = 48.
    QCOMPARE(int(glyph.indices.size()), 48);
    // Corners at -45 degrees and on: the sides face the axes.
    QVERIFY(std::abs(glyph.vertices[0] - 0.5) < 1e-9 && std::abs(glyph.vertices[1] + 0.5) < 1e-9);
    QVERIFY(std::abs(glyph.vertices[6] - 0.5) < 1e-9 && std::abs(glyph.vertices[7] - 0.5) < 1e-9);

    auto model = readModel(QStringLiteral("/data/zelvo.csv"));
    auto *dataSet = static_cast<ZelvoDataSet *>(model->dataSet(0));
    auto *layer = qobject_cast<ZelvoHexaLayer *>(
        model->createVisualizationLayer(dataSet, 27, QStringLiteral("hx"), {}, false));
    QVERIFY(layer);
    // A fresh kind-27 layer starts with blue as its fixed colour.
    QCOMPARE(layer->fixedColor(), QColor(Qt::blue));
    layer->setWidth(2);
    dataSet->finishSummaries();
    dataSet->select(0, {1}, false, false);
    // With width 2, the selected glyph of row 1, at x 4, reaches 4 − 1 = 3 and 4 + 1 = 5.
    const BoundingBox box = layer->getSelectedBoundary();
    QCOMPARE(box.xmin, 3.0);
    QCOMPARE(box.xmax, 5.0);
    // The division count is no field of the hexahedron.
    QStringList fields = settingsOf(layer);
    const QStringList before = fields;
    QVERIFY(fields.at(26).isEmpty());
    // Planting a value there and reading it back must leave writeSettings' output exactly as
    // before, so readSettings ignores that field for this layer.
    fields[26] = QStringLiteral("7");
    layer->readSettings(fields);
    QCOMPARE(settingsOf(layer), before);
}

void TestZelvoSettings::defaultLayer()
{
    QTemporaryDir dir;
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("zelvo.ini")), ini));
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("zelvo.csv")), table));
    MainWindow window;
    {
        // The importer is scoped so it is gone before the model it added to the window is
        // inspected.
        ZelvoInterface importer(&window);
        importer.readFile(dir.filePath(QStringLiteral("zelvo.csv")));
    }
    AnalysisModel *plain = window.models().last();
    const QList<VisualizationLayer *> layers = styledLayers(*plain);
    // With no visualization file beside the table, the import creates one kind-27 layer, and
    // element layer 1 is hidden.
    QCOMPARE(layers.size(), 1);
    QCOMPARE(layers.first()->kindCode(), 27);
    QCOMPARE(layers.first()->getName(), QStringLiteral("Zelvo(hx)"));
    QVERIFY(!plain->elementLayer(1)->isVisible());

    // A file named after the table with the _vis.ini suffix is picked up by the next import, which
    // then takes its single layer line instead of the default.
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("zelvo_vis.ini")), "26,mine,,,\n"));
    {
        ZelvoInterface importer(&window);
        importer.readFile(dir.filePath(QStringLiteral("zelvo.csv")));
    }
    const QList<VisualizationLayer *> styled = styledLayers(*window.models().last());
    QCOMPARE(styled.size(), 1);
    QCOMPARE(styled.first()->kindCode(), 26);
    QCOMPARE(styled.first()->getName(), QStringLiteral("mine"));
}

void TestZelvoSettings::everythingComesBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo.csv"));
    auto model = readModel(path);
    auto *dataSet = static_cast<ZelvoDataSet *>(model->dataSet(0));
    dataSet->finishSummaries();
    auto *cylinder = qobject_cast<ZelvoCylinderLayer *>(
        model->createVisualizationLayer(dataSet, 26, QString::fromUtf8("円柱"), {}, false));
    QStringList colourBy = emptyFields();
    // Only field 5 is set. After readSettings the layer must own a colour scale with entries,
    // whose records are compared after reload.
    colourBy[5] = QStringLiteral("1");
    cylinder->readSettings(colourBy);
    cylinder->setTimeField(ZelvoCylinderLayer::DataTimeColumn);
    cylinder->setRadius(0.25);
    cylinder->setLength(2);
    QVERIFY(cylinder->colorScale() && cylinder->colorScale()->hasEntries());
    auto *hexa = qobject_cast<ZelvoHexaLayer *>(
        model->createVisualizationLayer(dataSet, 27, QStringLiteral("a,b"), {}, false));
    hexa->setColor(QColor(10, 200, 30));
    hexa->setWidth(3);
    auto *series = qobject_cast<ZelvoTimeSeriesLayer *>(
        model->createVisualizationLayer(dataSet, 11, QStringLiteral("series"), {}, false));
    series->setDeformDirection(-1);
    dataSet->addSearcher(0, 1, QStringLiteral("1.5"));
    // A quoted list with a comma inside one of its quotes, beside the plain number searched on
    // field 0.
    dataSet->addSearcher(2, 0, QStringLiteral("(\"a\",\"b,c\")"));
    dataSet->setSearchMode(1);
    dataSet->setHighlight(true);
    model->dataSet(1)->setHighlight(true);

    ZelvoInterface writer;
    // A fixed save time makes the header line predictable.
    writer.setSaveTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    writer.saveVisualizationSettings(model.get(), DataPath::visualizationFileOf(path));
    const QString written = TextCodec::decodeSettings(readFileBytes(dir.filePath(QStringLiteral("zelvo_vis.ini"))));
    QVERIFY(written.startsWith(QStringLiteral("#\n# saved at 2024/05/06 07:08:09\n#\n")));

    auto fresh = readModel(path);
    ZelvoInterface reader;
    // loadVisualizationFile takes the table path and finds the settings file from it, as the save
    // did through visualizationFileOf.
    reader.loadVisualizationFile(fresh.get(), path);
    const QList<VisualizationLayer *> before = styledLayers(*model);
    const QList<VisualizationLayer *> after = styledLayers(*fresh);
    QCOMPARE(after.size(), before.size());
    // Layers are compared pairwise in order, so the reload must recreate them in the saved order.
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(after.at(i)->kindCode(), before.at(i)->kindCode());
        QCOMPARE(after.at(i)->getName(), before.at(i)->getName());
        QCOMPARE(settingsOf(after.at(i)), settingsOf(before.at(i)));
        QCOMPARE(bool(after.at(i)->colorScale()), bool(before.at(i)->colorScale()));
        if (before.at(i)->colorScale())
            QCOMPARE(after.at(i)->colorScaleRecords(), before.at(i)->colorScaleRecords());
    }
    DataSet *data = fresh->dataSet(0);
    QCOMPARE(data->searcherCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(data->searcher(i)->fieldIndex(), dataSet->searcher(i)->fieldIndex());
        QCOMPARE(data->searcher(i)->operatorCode(), dataSet->searcher(i)->operatorCode());
        QCOMPARE(data->searcher(i)->valueText(), dataSet->searcher(i)->valueText());
    }
    QCOMPARE(data->searchMode(), 1);
    QVERIFY(data->highlight());
    QVERIFY(fresh->dataSet(1)->highlight());
}

void TestZelvoSettings::readerCases()
{
    auto model = readModel(QStringLiteral("/data/zelvo.csv"));
    // A comment line, CRLF endings and unknown or mismatched lines are mixed with valid ones. The
    // result must be two layers: the line starting 24 yields a kind-26 layer named old. The 77
    // line and the scale for label are dropped. Only the first 51 line yields a searcher, and of
    // the 52 lines only data set 0 ends highlighted.
    const QString text = QStringLiteral(
        "; comment\r\n"
        "24,old,,,\r\n"
        "26,,,9,,1,,,,,,,,,,,,,,,,,,,,,,,\n"
        "90,3_CS,2,0,1,0,0,10,0,0,1,100,\n"
        "77,unknown,,,,,,label,\n"
        "90,label_CS,1,0,1,0,0,100,\n"
        "51,,6,,1,2,0,(\"a\",,\"b\"),\n"
        "51,,9,,1,0,0,1\n"
        "51,,6,,0,7,0,1\n"
        "52,,9,,,1\n"
        "52,,6,,,1\n");
    QCOMPARE(parse(model.get(), text), QString());
    const QList<VisualizationLayer *> layers = styledLayers(*model);
    QCOMPARE(layers.size(), 2);
    QCOMPARE(layers.at(0)->kindCode(), 26);
    QCOMPARE(layers.at(0)->getName(), QStringLiteral("old"));
    // An unnamed layer is written under its number and finds its scale by it.
    QCOMPARE(layers.at(1)->getName(), QStringLiteral("3"));
    QCOMPARE(layers.at(1)->currentStep(), 0);
    QVERIFY(layers.at(1)->colorScale());
    QCOMPARE(layers.at(1)->colorScale()->count(), 2);
    DataSet *data = model->dataSet(0);
    QCOMPARE(data->searcherCount(), 1);
    QCOMPARE(data->searcher(0)->fieldIndex(), 2);
    auto scratch = readModel(QStringLiteral("/data/zelvo.csv"));
    // The expected text comes from the same raw value, trailing comma included, passed through
    // addSearcher on a scratch model. The check then holds whatever normalising addSearcher does.
    const DataSearcher *expected =
        scratch->dataSet(0)->addSearcher(2, 0, QStringLiteral("(\"a\",,\"b\"),"));
    QCOMPARE(data->searcher(0)->valueText(), expected->valueText());
    QVERIFY(data->highlight());
    QVERIFY(!model->dataSet(1)->highlight());
}

void TestZelvoSettings::secondSaveKeepsTheFirst()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo_vis.ini"));
    auto model = readModel(dir.filePath(QStringLiteral("zelvo.csv")));
    model->createVisualizationLayer(model->dataSet(0), 27, QStringLiteral("hx"), {}, false);
    ZelvoInterface writer;
    writer.setSaveTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    writer.saveVisualizationSettings(model.get(), path);
    const QString first = TextCodec::decodeSettings(readFileBytes(path));
    writer.setSaveTime(QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    writer.saveVisualizationSettings(model.get(), path);
    const QStringList lines = TextCodec::decodeSettings(readFileBytes(path)).split(QLatin1Char('\n'));
    const QStringList firstLines = first.split(QLatin1Char('\n'));
    // The last piece of the split is skipped; after a trailing newline it is empty. With five
    // lines plus that newline, indices 0 to 4 are compared, "#" must sit at 5 and the new save
    // line at 6.
    for (int i = 0; i + 1 < firstLines.size(); ++i) {
        const QString &old = firstLines.at(i);
        // A second save keeps the old content as comments, adding '#' only to lines that lack one.
        QCOMPARE(lines.at(i), old.startsWith(QLatin1Char('#')) ? old : QLatin1Char('#') + old);
    }
    QCOMPARE(lines.at(firstLines.size() - 1), QStringLiteral("#"));
    QCOMPARE(lines.at(firstLines.size()), QStringLiteral("# saved at 2024/01/02 00:00:00"));
}

void TestZelvoSettings::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    // The name comes from nameWithoutRoomForSave, for which the save is expected to throw.
    const QString path = dir.filePath(nameWithoutRoomForSave(QStringLiteral("_vis.ini")));
    QVERIFY(writeFileBytes(path, "26,kept,\n"));
    auto model = readModel(dir.filePath(QStringLiteral("zelvo.csv")));
    model->createVisualizationLayer(model->dataSet(0), 27, QStringLiteral("hx"), {}, false);
    QString message;
    ZelvoInterface writer;
    try {
        writer.saveVisualizationSettings(model.get(), path);
    } catch (const SwException &e) {
        message = e.message();
    }
    QCOMPARE(message, QStringLiteral("Cannot write the visualization file."));
    // The old bytes must be unchanged after the failure.
    QCOMPARE(readFileBytes(path), QByteArray("26,kept,\n"));
}

void TestZelvoSettings::prefixesOfAWrittenFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo_vis.ini"));
    auto model = readModel(dir.filePath(QStringLiteral("zelvo.csv")));
    auto *dataSet = model->dataSet(0);
    static_cast<ZelvoDataSet *>(dataSet)->finishSummaries();
    QStringList colourBy = emptyFields();
    colourBy[5] = QStringLiteral("2");
    // Here the field list is passed at creation instead of through readSettings.
    model->createVisualizationLayer(dataSet, 26, QStringLiteral("c"), colourBy, false);
    model->createVisualizationLayer(dataSet, 11, QStringLiteral("t"), {}, false);
    dataSet->addSearcher(1, 0, QStringLiteral("2"));
    ZelvoInterface writer;
    writer.saveVisualizationSettings(model.get(), path);
    const QString text = TextCodec::decodeSettings(readFileBytes(path));
    // Each prefix, from empty to the whole text, goes to a fresh model so earlier partial reads
    // don't pile up. The returned message is ignored; only a crash or a non-SwException fails the
    // test.
    for (int n = 0; n <= text.size(); ++n) {
        auto fresh = readModel(dir.filePath(QStringLiteral("zelvo.csv")));
        parse(fresh.get(), text.left(n));
    }
}

void TestZelvoSettings::reopenedGlyphsKeepTheirColours()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo.csv"));
    // Rows at (20, 20) and (44, 44) keep the two glyphs apart on screen. The lambda does not
    // append OtherDataSet.
    const QByteArray spread("20,20,0,a,,,,,0,0,1,2,x\n44,44,0,b,,,,,0,0,3,4,y\n");
    const auto read = [&] {
        ZelvoInterface importer;
        importer.readIni(ini);
        importer.readTable(path, spread.constData(), spread.size(), QString());
        return std::unique_ptr<AnalysisModel>(importer.takeModel());
    };
    auto model = read();
    QStringList colourBy = emptyFields();
    colourBy[5] = QStringLiteral("1");
    colourBy[17] = QStringLiteral("8");
    colourBy[23] = QStringLiteral("1");
    auto *layer = model->createVisualizationLayer(model->dataSet(0), 27, QStringLiteral("hx"),
                                                  colourBy, false);
    GlTestWidget widget;
    renderLitLayer(widget, layer);
    // Rows are flipped as 63 − y, so the glyph at (20, 20) is read at pixel (20, 43).
    const QColor first = widget.pixel(20, 63 - 20);
    const QColor second = widget.pixel(44, 63 - 44);
    // The two glyphs must differ by more than the tolerance of 30, or a lost colour scale would go
    // unnoticed after the reopen.
    QVERIFY(!colorNear(first, second, 30));
    ZelvoInterface().saveVisualizationSettings(model.get(), DataPath::visualizationFileOf(path));

    auto reopened = read();
    ZelvoInterface().loadVisualizationFile(reopened.get(), path);
    const QList<VisualizationLayer *> layers = styledLayers(*reopened);
    QCOMPARE(layers.size(), 1);
    renderLitLayer(widget, layers.first());
    // After the round trip each glyph must match its first rendering within 2.
    QVERIFY(colorNear(widget.pixel(20, 63 - 20), first, 2));
    QVERIFY(colorNear(widget.pixel(44, 63 - 44), second, 2));
}

KELVA_TEST(TestZelvoSettings)
#include "tst_zelvosettings.moc"
