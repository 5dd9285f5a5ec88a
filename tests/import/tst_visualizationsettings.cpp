/*
 * Tests how visualization settings are read from text, found beside a data file or inside a zip
 * project, and written back when a model is saved. The helpers build a model, give a
 * TxtSurfaceInterface reader a stream or a path, and reduce the result to string lists of layer
 * names or settings fields, so each test compares plain lists. Save tests write through
 * AnalysisModel::saveVisualizationSettings and then read the bytes back or load them into a second
 * model. The last test opens real fixtures through MainWindow four times in a row, and each open
 * sees what the save before it left on disk.
 */
#include "analysismodel.h"
#include "contourlinelayer.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "mainwindow.h"
#include "messagelog.h"
#include "modalanswerer.h"
#include "quietlog.h"
#include "savefailure.h"
#include "swexception.h"
#include "testregistry.h"
#include "txtsurfaceinterface.h"
#include "visibilitywidget.h"
#include "zipwriter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>

namespace {

ContourLineLayer *addContour(AnalysisModel &model, const QString &name, int parameter, int width,
                             const QColor &color, int span)
{
    // The layer comes from the model's generic factory and is cast without a check, so the factory
    // must return a ContourLineLayer for KindCode; the four values go straight to setParameters in
    // the order parameter, width, colour, span.
    auto *layer = static_cast<ContourLineLayer *>(
        model.createVisualizationLayer(nullptr, ContourLineLayer::KindCode, name, {}, false));
    layer->setParameters(parameter, width, color, span);
    return layer;
}

// Each visualization layer as "kind|name|its own settings fields".
QStringList describe(const AnalysisModel &model)
{
    QStringList result;
    for (int number : model.elementLayers()) {
        // qobject_cast returns null for element layers that are not visualization layers, such as
        // the plain "ground" layer made with createElementLayer in the round-trip test, so those
        // are left out of the description.
        auto *layer = qobject_cast<VisualizationLayer *>(model.elementLayer(number));
        if (!layer)
            continue;
        QStringList fields;
        // writeSettings fills slots by position, so the list is sized before the call; 40 empty
        // strings give it room.
        for (int i = 0; i < 40; ++i)
            fields << QString();
        layer->writeSettings(fields);
        // Slots 0 to 3 are left out and kind and name are printed on their own, so two layers
        // describe alike when kind, name and every later slot agree.
        result << QStringLiteral("%1|%2|%3")
                      .arg(layer->kindCode())
                      .arg(layer->getName(), fields.mid(4).join(QLatin1Char(',')));
    }
    return result;
}

QStringList parsed(const QString &text)
{
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    TxtSurfaceInterface reader(nullptr, false, false);
    // QTextStream takes a non-const QString pointer, so the const text is copied first; ReadOnly
    // keeps the parse from writing into it.
    QString copy = text;
    QTextStream stream(&copy, QIODevice::ReadOnly);
    quietly([&] { reader.parseVisualizationSettings(&model, &stream); });
    // Names are listed in the order elementLayers returns them, so each row's expected list also
    // checks order.
    QStringList names;
    for (int number : model.elementLayers())
        names << model.elementLayer(number)->name();
    return names;
}

// The layer names a data file beside these files gets.
QStringList loadedBeside(const QString &dataPath)
{
    AnalysisModel model(dataPath, 0, QString());
    TxtSurfaceInterface reader(nullptr, false, false);
    // The reader is given the data file's path, not a settings path; the fileBesideData rows show
    // it finds the "_vis" file from that path itself.
    quietly([&] { reader.loadVisualizationFile(&model, dataPath); });
    QStringList names;
    for (int number : model.elementLayers())
        names << model.elementLayer(number)->name();
    return names;
}

// The contour layers of a model, by name.
QList<ElementLayer *> contourLayers(const AnalysisModel &model)
{
    QList<ElementLayer *> layers;
    for (int number : model.elementLayers()) {
        ElementLayer *layer = model.elementLayer(number);
        // Layers are chosen by display category rather than by type, so any layer shown as a
        // contour counts.
        if (layer->displayCategory() == ElementLayer::ContourCategory)
            layers << layer;
    }
    return layers;
}

QStringList contourNames(const AnalysisModel &model)
{
    QStringList names;
    for (const ElementLayer *layer : contourLayers(model))
        names << layer->name();
    // Sorting makes the comparison independent of the order in which layers were created or
    // loaded.
    names.sort();
    return names;
}

// Opens the file as the user does, in a window of its own, and hands its model to the
// step; the model closes with the window.
void openAnd(const QString &path, const std::function<void(AnalysisModel &, MainWindow &)> &step)
{
    MainWindow window;
    // The answerer's texts are checked empty both before and after the step, so neither the open
    // nor the step may leave anything in them.
    const ModalAnswerer answerer(QStringLiteral("OK"));
    window.openFile(path);
    QCOMPARE(answerer.texts(), QStringList());
    // Exactly one model must be open, so models().first() is the file just opened.
    QCOMPARE(window.models().size(), 1);
    step(*window.models().first(), window);
    QCOMPARE(answerer.texts(), QStringList());
}

} // namespace

class TestVisualizationSettings : public QObject
{
    Q_OBJECT

private slots:
    void layerLines_data();
    void layerLines();
    void otherKindsAreLoggedAndIgnored();
    void layerCountIsBounded();
    void fileBesideData_data();
    void fileBesideData();
    void unopenableFileIsReported();
    void archiveEntryMatchedIgnoringCase();
    void roundTripKeepsStyleAndNames();
    void secondSaveCommentsOutTheFirst();
    void saveWithoutContourLayersKeepsOldLinesOnly();
    void failedSaveKeepsOldFile();
    void contourLayersComeBackAsSaved_data();
    void contourLayersComeBackAsSaved();
};

void TestVisualizationSettings::layerLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    // The first character is a blank, so the line is not taken as a comment even though '#'
    // follows, and it yields no layer.
    QTest::newRow("blank before '#' makes a layer line of kind 0") << " #x\n" << QStringList();
    // A kind with no comma after it still makes one layer, with no name.
    QTest::newRow("kind alone") << "41" << QStringList{QString()};
    // Lines starting with '#' or ';' and empty lines are skipped; fields after the name do not
    // stop the last line from making a layer.
    QTest::newRow("comments and empty lines")
        << "# 41,a\n;41,b\n\n41,c,0,0,\n" << QStringList{"c"};
    QTest::newRow("CR LF") << "41,a\r\n41,b\r\n" << QStringList{"a", "b"};
    // %2C and %0A are percent escapes, decoded to a comma and a newline inside the name.
    QTest::newRow("escaped name") << "41,a%2Cb%0Ac\n" << QStringList{"a,b\nc"};
    // A kind that does not read as a number makes the whole line yield nothing.
    QTest::newRow("kind not a number") << "x41,a\n" << QStringList();
}

void TestVisualizationSettings::layerLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(parsed(text), names);
}

// Styled layers show a data set, which a settings file beside plain data cannot give.
void TestVisualizationSettings::otherKindsAreLoggedAndIgnored()
{
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    TxtSurfaceInterface reader(nullptr, false, false);
    QString text = QStringLiteral("1,x\n10,y\n41,z\n");
    QTextStream stream(&text, QIODevice::ReadOnly);
    const MessageLog log;
    reader.parseVisualizationSettings(&model, &stream);
    // Of the three kinds only 41 makes a layer, and that layer gets number 1.
    QCOMPARE(model.elementLayers(), QList<int>{1});
    QCOMPARE(model.elementLayer(1)->name(), QStringLiteral("z"));
    // The kind 1 and kind 10 lines each leave one log entry containing "ignored".
    QCOMPARE(log.matching(QStringLiteral("ignored")).size(), 2);
}

void TestVisualizationSettings::layerCountIsBounded()
{
    QString text;
    // The loop runs 10001 times, one line past the expected count, so the reader must stop adding
    // layers at 10000.
    for (int i = 0; i <= 10000; ++i)
        text += QStringLiteral("41\n");
    QCOMPARE(parsed(text).size(), 10000);
}

void TestVisualizationSettings::fileBesideData_data()
{
    QTest::addColumn<QString>("dataName");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("names");
    // Each file entry is "relative path|content"; the content is written with a trailing newline.
    QTest::newRow("ini") << "site.dxf" << QStringList{"site_vis.ini|41,i"} << QStringList{"i"};
    QTest::newRow("csv when no ini") << "site.dxf" << QStringList{"site_vis.csv|41,c"}
                                     << QStringList{"c"};
    // With both files present only the ini is read.
    QTest::newRow("ini before csv") << "site.dxf"
                                    << QStringList{"site_vis.ini|41,i", "site_vis.csv|41,c"}
                                    << QStringList{"i"};
    QTest::newRow("name in other case") << "site.dxf" << QStringList{"SITE_VIS.INI|41,u"}
                                        << QStringList{"u"};
    // Only the part after the last dot is cut from a.b.dxf, so the stem is a.b and a_vis.ini is
    // never looked at.
    QTest::newRow("last dot only") << "a.b.dxf" << QStringList{"a.b_vis.ini|41,ab", "a_vis.ini|41,a"}
                                   << QStringList{"ab"};
    // v1.2/site has no extension of its own; the dot in the folder name is not taken for one, so
    // v1_vis.ini in the parent folder is passed over.
    QTest::newRow("dot in folder does not count")
        << "v1.2/site" << QStringList{"v1.2/site_vis.ini|41,s", "v1_vis.ini|41,v"}
        << QStringList{"s"};
    QTest::newRow("none") << "site.dxf" << QStringList{"other_vis.ini|41,o"} << QStringList();
}

void TestVisualizationSettings::fileBesideData()
{
    QFETCH(QString, dataName);
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    // The folder is made for every row so the row that writes into v1.2 can put its file there.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("v1.2")));
    for (const QString &file : files)
        QVERIFY(writeFileBytes(dir.filePath(file.section('|', 0, 0)),
                               file.section('|', 1).toUtf8() + "\n"));
    QCOMPARE(loadedBeside(dir.filePath(dataName)), names);
}

void TestVisualizationSettings::unopenableFileIsReported()
{
    QTemporaryDir dir;
    // A directory takes the settings file's name, so the name is found but cannot be opened as a
    // file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("site_vis.ini")));
    AnalysisModel model(dir.filePath(QStringLiteral("site.dxf")), 0, QString());
    TxtSurfaceInterface reader(nullptr, false, false);
    try {
        reader.loadVisualizationFile(&model, model.filePath());
        QFAIL("no exception");
    } catch (const SwException &e) {
        QCOMPARE(e.message(), QStringLiteral("Cannot open the visualization file."));
    }
    // The failed load leaves the model without any layer.
    QVERIFY(model.elementLayers().isEmpty());
}

void TestVisualizationSettings::archiveEntryMatchedIgnoringCase()
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("p.kelv"));
    // The matching entry is in upper case in the data file's own folder, and a lowercase entry of
    // the same name sits at the archive root; only the one beside data/site.dxf may be read.
    QVERIFY(writeZip(project, {{QStringLiteral("data/site.dxf"), "0\nEOF\n"},
                               {QStringLiteral("data/SITE_VIS.INI"), "41,z,0,0,\r\n"},
                               {QStringLiteral("site_vis.ini"), "41,wrong folder\n"}}));
    QuaZip zip(project);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    TxtSurfaceInterface reader(nullptr, false, false);

    // The model's path is the entry path inside the archive and the third argument names the
    // project file.
    AnalysisModel model(QStringLiteral("data/site.dxf"), 0, project);
    reader.loadVisualizationFromArchive(&model, &zip, nullptr);
    QCOMPARE(model.elementLayers().size(), 1);
    QCOMPARE(model.elementLayer(1)->name(), QStringLiteral("z"));

    // No settings entry belongs to other.dxf, so loading adds no layer and raises no exception.
    AnalysisModel withoutEntry(QStringLiteral("data/other.dxf"), 0, project);
    reader.loadVisualizationFromArchive(&withoutEntry, &zip, nullptr);
    QVERIFY(withoutEntry.elementLayers().isEmpty());
}

void TestVisualizationSettings::roundTripKeepsStyleAndNames()
{
    QTemporaryDir dir;
    const QString dataPath = dir.filePath(QStringLiteral("site.dxf"));
    AnalysisModel saved(dataPath, 0, QString());
    // The plain layer takes property 1, so the three contour layers become 2, 3 and 4 in this
    // model.
    saved.createElementLayer(1, QStringLiteral("ground"), nullptr);
    addContour(saved, QStringLiteral("a,b"), 3, 4, QColor::fromRgbF(0.123456789, 0.5, 1.0), 250);
    addContour(saved, QStringLiteral("等高線～"), 2, 1, Qt::red, 1000);
    // The layer with no name is used to check how a nameless layer is written and read back.
    ContourLineLayer *unnamed = addContour(saved, QString(), 0, 2, Qt::black, 50);
    QCOMPARE(unnamed->propertyNumber(), 4);
    QVERIFY(saved.saveVisualizationSettings());

    const QString settingsPath = dir.filePath(QStringLiteral("site_vis.ini"));
    const QByteArray bytes = readFileBytes(settingsPath);
    // The three bytes are the UTF-8 byte-order mark.
    QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "names that fit CP932 are written in CP932");
    // The expected text starts with a newline, so it cannot be the file's first line; the comma in
    // "a,b" is escaped as %2C and the red component 0.123456789 appears as 0.12346.
    QVERIFY(bytes.contains("\n41,a%2Cb,0,0,,3,,,,250,,,,0.12346"));

    AnalysisModel loaded(dataPath, 0, QString());
    TxtSurfaceInterface reader(nullptr, false, false);
    reader.loadVisualizationFile(&loaded, dataPath);
    // describe skips the plain ground layer, so the saved model's three contour layers are
    // compared with the three loaded ones.
    QCOMPARE(describe(loaded), describe(saved));
    // The loaded model has no plain layer, so the nameless layer is property 3 here instead of 4;
    // its name is the text "4", the number it had when it was saved.
    QCOMPARE(loaded.elementLayer(3)->name(), QStringLiteral("4"));
    auto *first = qobject_cast<ContourLineLayer *>(loaded.elementLayer(1));
    QVERIFY(first);
    QCOMPARE(first->name(), QStringLiteral("a,b"));
    QCOMPARE(first->parameter(), 3);
    QCOMPARE(first->span(), 250);
    QCOMPARE(first->lineWidth(), 4);
}

void TestVisualizationSettings::secondSaveCommentsOutTheFirst()
{
    QTemporaryDir dir;
    AnalysisModel model(dir.filePath(QStringLiteral("site.dxf")), 0, QString());
    addContour(model, QStringLiteral("c"), 2, 1, Qt::blue, 1000);
    QVERIFY(model.saveVisualizationSettings());
    QVERIFY(model.saveVisualizationSettings());

    // Reading as Latin-1 is enough because every name in this test is ASCII.
    const QStringList lines = QString::fromLatin1(readFileBytes(model.visualizationSettingsPath()))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each save writes one "# saved at" line, so two saves leave two.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^# saved at "))).size(), 2);
    // The first save's layer line is kept with '#' in front of it, and the second save's line is
    // the only one left active.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^#41,c,0,0,"))).size(), 1);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^41,c,0,0,"))).size(), 1);
    QVERIFY(lines.last().startsWith(QLatin1String("41,c,")));
    // 40 commas means each saved layer line has 41 fields.
    QCOMPARE(lines.last().count(QLatin1Char(',')), 40);
}

// A file the user's earlier save wrote is rewritten even when every contour layer is
// gone, so the deleted layers do not come back at the next load.
void TestVisualizationSettings::saveWithoutContourLayersKeepsOldLinesOnly()
{
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath(QStringLiteral("site_vis.ini"));
    // The old file has a ';' comment, a layer line and a blank line, all ending in CR LF.
    QVERIFY(writeFileBytes(settingsPath, "; note\r\n41,old,0,0,\r\n\r\n"));
    AnalysisModel model(dir.filePath(QStringLiteral("site.dxf")), 0, QString());
    model.createElementLayer(1, QStringLiteral("ground"), nullptr);
    // The settings path is derived from the data path as stem plus "_vis.ini".
    QCOMPARE(model.visualizationSettingsPath(), settingsPath);
    QVERIFY(model.saveVisualizationSettings());

    const QStringList lines = QString::fromLatin1(readFileBytes(settingsPath)).split('\n');
    // Splitting text that ends in '\n' leaves an empty last item, so seven items are five lines of
    // text plus two empty ones.
    QCOMPARE(lines.size(), 7);
    // The CR bytes are gone, the comment and blank line stay as they were, and the old layer line
    // is commented out; a block of "#", the timestamp and "#" follows.
    QCOMPARE(lines.mid(0, 4), (QStringList{"; note", "#41,old,0,0,", "", "#"}));
    QVERIFY(QRegularExpression(QStringLiteral("^# saved at \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                .match(lines.at(4)).hasMatch());
    QCOMPARE(lines.mid(5), (QStringList{"#", ""}));
    // The only layer line is now commented out, so loading the file again gives no layers.
    QVERIFY(loadedBeside(model.filePath()).isEmpty());
}

void TestVisualizationSettings::failedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    // With this name the settings file can be created and read, while every save attempt below
    // must fail.
    const QString settingsName = nameWithoutRoomForSave(QStringLiteral("_vis.ini"));
    const QString settingsPath = dir.filePath(settingsName);
    QVERIFY(writeFileBytes(settingsPath, "41,old\n"));
    // chopped(8) removes the eight characters of "_vis.ini", so the data file's derived settings
    // path is the file just written, as the next check confirms.
    const QString dataPath = dir.filePath(settingsName.chopped(8) + QLatin1String(".dxf"));
    AnalysisModel model(dataPath, 0, QString());
    addContour(model, QStringLiteral("new"), 2, 1, Qt::blue, 1000);
    QCOMPARE(model.visualizationSettingsPath(), settingsPath);

    TxtSurfaceInterface writer(nullptr, false, false);
    try {
        // Called directly, the reader's save throws instead of returning false.
        writer.saveVisualizationSettings(&model, settingsPath);
        QFAIL("no exception");
    } catch (const SwException &e) {
        QCOMPARE(e.message(), QStringLiteral("Cannot write the visualization file."));
    }
    const MessageLog log;
    // The model's save catches the same failure, returns false and logs the message once.
    QVERIFY(!model.saveVisualizationSettings());
    QCOMPARE(log.matching(QStringLiteral("Cannot write the visualization file.")).size(), 1);
    // Neither failed attempt changed the old file's bytes.
    QCOMPARE(readFileBytes(settingsPath), QByteArray("41,old\n"));
}

void TestVisualizationSettings::contourLayersComeBackAsSaved_data()
{
    QTest::addColumn<QStringList>("fixtures");
    QTest::addColumn<QByteArray>("visCsv");
    QTest::newRow("LandXML surface") << QStringList{"landxml/two_surfaces.xml"} << QByteArray();
    // For this row a "_vis.csv" is written beside the data, so the first open shows one contour
    // layer named "from csv".
    QTest::newRow("CSV settings, only a _vis.csv beside")
        << QStringList{"csv/hill.csv", "csv/hill.ini"}
        << QByteArray("41,from csv,0,0,,2,,,,100,,,,0,0,1,2,\r\n");
    QTest::newRow("IFC") << QStringList{"ifc/two_layers.ifc"} << QByteArray();
    QTest::newRow("STL") << QStringList{"hill.stl"} << QByteArray();
    QTest::newRow("VRML") << QStringList{"vrml/textured_box_sphere.wrl", "vrml/checker.png"}
                          << QByteArray();
    QTest::newRow("single voxel") << QStringList{"voxel/survey.b.svl", "voxel/survey.b.ini"}
                                  << QByteArray();
    QTest::newRow("geological column")
        << QStringList{"geology/a_boring.xml", QString::fromUtf8("geology/モデル柱状図.ini")}
        << QByteArray();
}

// Through the layer panel's save, as the user saves: what was saved is what the next
// open shows, deleted layers included.
void TestVisualizationSettings::contourLayersComeBackAsSaved()
{
    QFETCH(QStringList, fixtures);
    QFETCH(QByteArray, visCsv);
    const QuietLog quiet;
    QTemporaryDir dir;
    for (const QString &fixture : fixtures) {
        // Fixtures are copied flat into the temporary folder, and the first one is the file that
        // gets opened.
        QVERIFY(QFile::copy(QStringLiteral(KELVA_TEST_DATA "/import/") + fixture,
                            dir.filePath(QFileInfo(fixture).fileName())));
    }
    const QString path = dir.filePath(QFileInfo(fixtures.first()).fileName());
    // The stem is the path up to its last dot, to which "_vis.csv" is added.
    const QString stem = path.left(path.lastIndexOf(QLatin1Char('.')));
    if (!visCsv.isEmpty())
        QVERIFY(writeFileBytes(stem + QLatin1String("_vis.csv"), visCsv));
    const QStringList initial = visCsv.isEmpty() ? QStringList() : QStringList{"from csv"};
    const auto save = [](AnalysisModel &model, MainWindow &window) {
        window.visibilityWidget()->saveModel(&model, false);
    };
    const auto deleteAll = [&](AnalysisModel &model, MainWindow &window) {
        // contourLayers builds its list before the loop, so deleting layers does not change what
        // the loop walks over.
        for (ElementLayer *layer : contourLayers(model))
            model.deleteLayer(layer);
        save(model, window);
    };

    // The four opens run in order, each reading what the save before it wrote.
    openAnd(path, [&](AnalysisModel &model, MainWindow &window) {
        QCOMPARE(contourNames(model), initial);
        deleteAll(model, window);
    });
    openAnd(path, [&](AnalysisModel &model, MainWindow &window) {
        QCOMPARE(contourNames(model), QStringList());
        const BoundingBox box = model.boundingBox();
        auto *layer = static_cast<ContourLineLayer *>(model.createVisualizationLayer(
            nullptr, ContourLineLayer::KindCode, QStringLiteral("Index contour"), {}, false));
        // The span is the model's height range times 25 and never below 1; a range from 0 to 10
        // gives 250.
        layer->setParameters(2, 3, Qt::red, qMax(1, int((box.zmax - box.zmin) * 25)));
        model.buildContourLines(layer, false);
        // A positive count means the new layer found elements to draw contour lines on.
        QVERIFY(layer->usedElementCount() > 0);
        save(model, window);
    });
    openAnd(path, [&](AnalysisModel &model, MainWindow &window) {
        QCOMPARE(contourNames(model), QStringList{"Index contour"});
        const ElementLayer *layer = contourLayers(model).first();
        QCOMPARE(layer->color(), QColor(Qt::red));
        // Lines are found again after reopening, so the settings give back a layer that still
        // draws.
        QVERIFY(layer->usedElementCount() > 0);
        deleteAll(model, window);
    });
    openAnd(path, [&](AnalysisModel &model, MainWindow &) {
        QCOMPARE(contourNames(model), QStringList());
    });
    // The "_vis.csv" exists afterwards only in the row that wrote one, so saves never create it,
    // and in that row the saved state that hides "from csv" lives in another file.
    QCOMPARE(QFileInfo::exists(stem + QLatin1String("_vis.csv")), !visCsv.isEmpty());
}

KELVA_TEST(TestVisualizationSettings)
#include "tst_visualizationsettings.moc"
