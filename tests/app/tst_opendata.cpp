/*
 * Qt Test cases for how the main window opens data files. They cover the file dialog it asks with,
 * the model each importer registers and where it is placed, the messages shown when a read fails,
 * is cut short or meets refused coordinate settings, and how often the view draws and compiles
 * display lists as a model arrives. Each case builds a ShownWindow and creates a ModalAnswerer
 * before any step that shows a modal box. It then checks the window's models, the view's models
 * and the recorded boxes. It also checks that the window is enabled again with no override cursor
 * left. Helpers in the anonymous namespace locate fixtures, read a fixture into an unregistered
 * model, write files into a temporary folder, and test a pixel for the surface colour.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "glwidget.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "shownwindow.h"
#include "modelinfofile.h"
#include "stlinterface.h"
#include "temporaryhome.h"
#include "testregistry.h"
#include "ucdinterface.h"
#include "waituntil.h"
#include "filebytes.h"
#include "zipwriter.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QRegularExpression>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

QString fixture(const QString &name)
{
    // KELVA_TEST_DATA must be a string literal, since it is joined with "/import/" before
    // QStringLiteral sees it.
    return QStringLiteral(KELVA_TEST_DATA "/import/") + name;
}

// The surface colour #ff55ff under any shading: red and blue alike, green well below.
bool isSurface(const QColor &c)
{
    // Red above 40 rejects dark pixels, red and blue must lie within 12 of each other, and green
    // must stay under 60% of red. For example, half shading of about (128, 42, 128) passes: 128 >
    // 40, difference 0, and 42 < 76.8.
    return c.red() > 40 && qAbs(c.red() - c.blue()) < 12 && c.green() < c.red() * 0.6;
}

// Counts the display lists it compiles.
class CountingModel : public AnalysisModel
{
public:
    // Type 6 and an empty string are the same arguments readFixture uses for an STL model.
    explicit CountingModel(const QString &path) : AnalysisModel(path, 6, QString()) {}

    void createDisplayList(GLWidget *view) override
    {
        // The count rises before delegating, so every call is counted whatever the base
        // implementation does.
        ++compiled;
        AnalysisModel::createDisplayList(view);
    }

    int compiled = 0;
};

// The model read from the fixture, not yet registered.
std::unique_ptr<AnalysisModel> readFixture(const QString &name)
{
    // Only .inp files go through UcdInterface, which builds its own model and hands it over
    // through takeModel. Any other name is read as STL into a model made here.
    if (name.endsWith(QLatin1String(".inp"))) {
        UcdInterface importer(nullptr, false);
        importer.readFile(fixture(name));
        return std::unique_ptr<AnalysisModel>(importer.takeModel());
    }
    auto model = std::make_unique<AnalysisModel>(fixture(name), 6, QString());
    StlInterface importer(nullptr);
    importer.readWithModel(model.get(), fixture(name));
    return model;
}

// The files written into a folder, or into a project of the opened name there, and opened
// in the window; false when they could not be written.
bool openWritten(ShownWindow &window, const QList<ZipEntry> &files, const QString &opened,
                 bool inProject)
{
    // The folder and its files are removed when this function returns, so openFile must finish
    // reading them before it returns.
    QTemporaryDir dir;
    if (inProject) {
        // In project mode all entries go into one zip named after the opened file, and that zip is
        // what gets opened.
        if (!writeZip(dir.filePath(opened), files))
            return false;
    } else {
        for (const ZipEntry &entry : files) {
            if (!writeFileBytes(dir.filePath(entry.name), entry.data))
                return false;
        }
    }
    window.openFile(dir.filePath(opened));
    return true;
}

} // namespace

// The metatype declaration lets QTest::addColumn and QFETCH carry a list of zip entries.
Q_DECLARE_METATYPE(QList<ZipEntry>)

class TestOpenData : public QObject
{
    Q_OBJECT

private slots:
    void modelActionAsksForAFile_data();
    void modelActionAsksForAFile();
    void storedFolderGone_data();
    void storedFolderGone();
    void stlShownCentredInTopView();
    void secondModelKeepsItsPlaceBesideTheFirst();
    void failedReads_data();
    void failedReads();
    void unknownKindChosenInTheDialog();
    void cutFilesOpenWithAWarning_data();
    void cutFilesOpenWithAWarning();
    void cutFileNotesInJapanese_data();
    void cutFileNotesInJapanese();
    void operationLeftOpenIsClosed();
    void refusedCoordinateSettingsKeepTheData_data();
    void refusedCoordinateSettingsKeepTheData();
    void embeddedProjectFailure();
    void repaintCompilesNoDisplayList();
    void openDrawsEachPictureOnce_data();
    void openDrawsEachPictureOnce();
};

void TestOpenData::modelActionAsksForAFile_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("whenActive");
    QTest::newRow("file chosen") << true << false;
    QTest::newRow("file chosen once the dialog is active") << true << true;
    QTest::newRow("cancelled") << false << false;
}

// The dialog starts in the folder of the file chosen last, with that file proposed.
// Once the dialog is active its file-name box has the focus, and a choice made then
// must still be the one opened, not the name proposed.
void TestOpenData::modelActionAsksForAFile()
{
    QFETCH(bool, accept);
    QFETCH(bool, whenActive);
    QTemporaryDir dir;
    // last is stored as the previous choice, and chosen is the other copy that the answerer picks
    // when accept is set.
    const QString last = dir.path() + QStringLiteral("/hill.stl");
    const QString chosen = dir.path() + QStringLiteral("/hill_east.stl");
    QVERIFY(QFile::copy(fixture("hill.stl"), last));
    QVERIFY(QFile::copy(fixture("hill_east.stl"), chosen));
    QSettings().setValue(QStringLiteral("OpenModelPath"), last);

    ShownWindow window;
    std::unique_ptr<ModalAnswerer> answerer;
    // The answerer is made inside a lambda so that, in the whenActive rows, it exists only once
    // the dialog is active and the focus has already been checked.
    const auto startAnswering = [&] {
        answerer = std::make_unique<ModalAnswerer>();
        if (accept)
            answerer->setFilePath(chosen);
    };
    // The window manager activates the dialog at a time of its own; here it is
    // activated at once, before the answer.
    QTimer activation;
    bool nameBoxFocused = false;
    if (whenActive) {
        // The timer polls every 10 ms until a modal widget exists. trigger() below blocks in the
        // dialog's loop, so the timer fires inside it.
        connect(&activation, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            activation.stop();
            QApplication::setActiveWindow(modal);
            nameBoxFocused = qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
            startAnswering();
        });
        activation.start(10);
    } else {
        startAnswering();
    }
    window.modelAction()->trigger();

    QVERIFY(answerer);
    QCOMPARE(nameBoxFocused, whenActive);
    QCOMPARE(answerer->boxes().size(), 1);
    const ModalAnswerer::Box &dialog = answerer->boxes().first();
    QCOMPARE(dialog.title, QStringLiteral("Please specify the model file to open."));
    QCOMPARE(dialog.folder, QDir(dir.path()).absolutePath());
    QCOMPARE(dialog.selected, QStringList{last});
    QCOMPARE(dialog.filters.size(), 12);
    QCOMPARE(dialog.filters.first(),
             QStringLiteral("All available files (*.dxf *wrl *.xml *.kelv *.csv *.inp *.ifc)"));
    QCOMPARE(dialog.filters.last(), QStringLiteral("All Files (*.*)"));
    QCOMPARE(window.models().size(), accept ? 1 : 0);
    // The stored path moves to the chosen file only when a file is accepted; cancelling keeps the
    // previous one.
    QCOMPARE(QSettings().value(QStringLiteral("OpenModelPath")).toString(), accept ? chosen : last);
    if (accept)
        QCOMPARE(window.models().first()->filePath(), chosen);
}

void TestOpenData::storedFolderGone_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("folder");
    QTest::newRow("Model") << "OpenModelPath" << true << "Documents";
    QTest::newRow("Model, no Documents") << "OpenModelPath" << false << "";
    QTest::newRow("Point cloud") << "OpenPointCloudPath" << true << "Documents";
    QTest::newRow("Point cloud, no Documents") << "OpenPointCloudPath" << false << "";
}

// The file chosen last lay in a folder since removed: the dialog opens in Documents,
// else in the home folder, with nothing typed in, and the stored path stays.
void TestOpenData::storedFolderGone()
{
    QFETCH(QString, key);
    QFETCH(bool, documents);
    QFETCH(QString, folder);
    ShownWindow window;
    TemporaryHome home;
    if (documents)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString stored = home.path() + QStringLiteral("/gone/hill.stl");
    QSettings().setValue(key, stored);

    ModalAnswerer cancelling;
    (key == QLatin1String("OpenModelPath") ? window.modelAction() : window.pointCloudAction())->trigger();
    QCOMPARE(cancelling.boxes().size(), 1);
    // cleanPath drops the trailing slash when folder is empty, so "<home>/" compares as the home
    // folder itself.
    QCOMPARE(cancelling.boxes().first().folder, QDir::cleanPath(home.path() + QLatin1Char('/') + folder));
    QCOMPARE(cancelling.boxes().first().selected, QStringList());
    QCOMPARE(QSettings().value(key).toString(), stored);
}

void TestOpenData::stlShownCentredInTopView()
{
    ShownWindow window;
    window.openFile(fixture("hill.stl"));

    QCOMPARE(window.models().size(), 1);
    AnalysisModel *model = window.models().first();
    QCOMPARE(model->modelType(), 6);
    QCOMPARE(model->elementLayer(1)->getName(), QStringLiteral("Iso Surface"));
    QCOMPARE(window.glWidget()->models(), QList<AnalysisModel *>{model});
    // The plan centre of the grid becomes the common origin.
    QCOMPARE(model->modelOffset(), QPointF(512000.0, 4012000.0));
    // Node coordinates are kept relative to that offset, so node 0's x and y read -12000 rather
    // than plan values near 512000 and 4012000.
    QCOMPARE(model->nodeCoordinates()[0], -12000.0);
    QCOMPARE(model->nodeCoordinates()[1], -12000.0);
    QVERIFY(window.isEnabled());
    QVERIFY(!QApplication::overrideCursor());

    const QImage frame = window.glWidget()->grabFramebuffer();
    const QPoint centre(frame.width() / 2, frame.height() / 2);
    QVERIFY2(isSurface(frame.pixelColor(centre)), qPrintable(frame.pixelColor(centre).name()));
    // Along the view's longer side the square grid leaves background.
    const QPoint edge = frame.width() >= frame.height() ? QPoint(2, centre.y()) : QPoint(centre.x(), 2);
    QVERIFY(!isSurface(frame.pixelColor(edge)));
}

void TestOpenData::secondModelKeepsItsPlaceBesideTheFirst()
{
    ShownWindow window;
    window.openFile(fixture("hill.stl"));
    window.openFile(fixture("hill_east.stl"));
    QCOMPARE(window.models().size(), 2);
    AnalysisModel *first = window.models().at(0);
    AnalysisModel *second = window.models().at(1);
    // The second model reuses the first model's offset instead of centring on its own, so its
    // nodes lie 100000 east of the first's in the shared frame.
    QCOMPARE(second->modelOffset(), first->modelOffset());
    QCOMPARE(second->nodeCoordinates()[0] - first->nodeCoordinates()[0], 100000.0);

    // After autoScale fits both models, the centre row is split into halves, and each half must
    // show surface, proving the two lie side by side.
    window.glWidget()->autoScale();
    const QImage frame = window.glWidget()->grabFramebuffer();
    const int row = frame.height() / 2;
    int leftSurface = 0;
    int rightSurface = 0;
    for (int x = 0; x < frame.width(); ++x) {
        if (isSurface(frame.pixelColor(x, row)))
            ++(x < frame.width() / 2 ? leftSurface : rightSurface);
    }
    QVERIFY(leftSurface > 0);
    QVERIFY(rightSurface > 0);
}

void TestOpenData::failedReads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("messages");

    const QByteArray vertices = "   vertex 0 0 0\n   vertex 1 0 0\n   vertex 1 1 0\n";
    // This follows the binary STL layout: an 80-byte header of blanks, then a facet count of 1 as
    // a little-endian 32-bit value at offset 80, then one 50-byte facet record.
    QByteArray binary(84, ' ');
    binary.replace(80, 4, QByteArray("\x01\0\0\0", 4));
    binary += QByteArray(50, '\0');
    // Every reader's refusal comes by the same road, under the same first line.
    const QString failed = QStringLiteral("Failed in reading the data file.\n");
    QTest::newRow("extra vertex lines")
        << "extra.stl" << QByteArray("solid s\n facet normal 0 0 1\n" + vertices + vertices)
        << QStringList{failed + "The facet at line 2 of the stl file does not have three vertices."};
    QTest::newRow("missing vertex parts")
        << "short.stl" << QByteArray("solid s\n facet normal 0 0 1\n   vertex 0 0\n   vertex 1 0 0\n"
                                     "   vertex 1 1 0\n endfacet\n")
        << QStringList{failed + "The vertex at line 3 of the stl file does not have three coordinates."};
    QTest::newRow("binary") << "binary.stl" << binary
        << QStringList{failed + "Binary stl files cannot be read. Please save the data as ASCII stl."};
    QTest::newRow("empty") << "empty.stl" << QByteArray("")
                           << QStringList{failed + "The stl file has no facets."};
    // The explicit length keeps the embedded NUL bytes, which a plain C-string constructor would
    // stop at.
    QTest::newRow("binary DXF")
        << "binary.dxf" << QByteArray("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION", 29)
        << QStringList{failed + "Binary DXF files cannot be read. Please save the drawing as ASCII DXF."};
    // The reader is expected to show none of the INSERT, CIRCLE and LWPOLYLINE entities, so the
    // file counts as holding nothing to show.
    QTest::newRow("DXF of kinds passed over")
        << "blocks.dxf"
        << QByteArray("  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  2\nB\n 10\n0\n 20\n0\n"
                      "  0\nCIRCLE\n 10\n0\n 20\n0\n 40\n5\n  0\nLWPOLYLINE\n 90\n1\n 10\n0\n 20\n0\n"
                      "  0\nENDSEC\n  0\nEOF\n")
        << QStringList{failed + "The DXF file holds no entities that can be shown."};
    QTest::newRow("simple form index cut short")
        << "my_simple_form.csv" << QByteArray("id,x,y\n")
        << QStringList{failed + "Illegal format (simple forms)."};
    QTest::newRow("VRML without shapes")
        << "scene.wrl" << QByteArray("#VRML V2.0 utf8\nWorldInfo { }\n")
        << QStringList{failed + "The vrml file has no shapes that can be shown."};
    // A file no importer takes is named, whatever its bytes.
    const auto unknownKind = [](const char *name) {
        return QStringList{QStringLiteral("The file \"%1\" is of a kind that cannot be opened.")
                               .arg(QLatin1String(name))};
    };
    QTest::newRow("no importer") << "notes.zip" << QByteArray("PK") << unknownKind("notes.zip");
    QTest::newRow("compressed LAS") << "scan.laz" << QByteArray("LASF") << unknownKind("scan.laz");
    QTest::newRow("OBJ") << "part.obj" << QByteArray("v 0 0 0\n") << unknownKind("part.obj");
    // A name with no suffix gets the same unknown-kind message as the other unsupported files.
    QTest::newRow("no suffix") << "README" << QByteArray("text") << unknownKind("README");
}

void TestOpenData::failedReads()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, messages);
    QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/') + name;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    ShownWindow window;
    ModalAnswerer answerer;
    window.openFile(path);

    QStringList shown;
    // Every box must be Critical and carry the window's title. The texts are compared as a whole
    // list, so an extra or missing box fails the row.
    for (const ModalAnswerer::Box &box : answerer.boxes()) {
        shown << box.text;
        QCOMPARE(box.title, window.windowTitle());
        QCOMPARE(box.icon, QMessageBox::Critical);
    }
    QCOMPARE(shown, messages);
    // A failed read registers nothing in the window or the view, and the busy state it set is
    // undone.
    QVERIFY(window.models().isEmpty());
    QVERIFY(window.glWidget()->models().isEmpty());
    QVERIFY(window.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

// Chosen through "All Files": the same message, and nothing is read.
void TestOpenData::unknownKindChosenInTheDialog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.laz"));
    QVERIFY(writeFileBytes(path, QByteArray("LASF")));
    ShownWindow window;
    ModalAnswerer answerer;
    answerer.setFilePath(path);
    window.modelAction()->trigger();
    QCOMPARE(answerer.texts(),
             QStringList{QStringLiteral("The file \"scan.laz\" is of a kind that cannot be opened.")});
    // The file dialog is recorded among the boxes too, so the message box is taken as the last
    // one.
    QCOMPARE(answerer.boxes().last().icon, QMessageBox::Critical);
    QCOMPARE(answerer.boxes().last().title, window.windowTitle());
    QVERIFY(window.models().isEmpty());
    QVERIFY(window.isEnabled());
}

// A conversion the settings ask for but the model cannot make is reported once;
// the data still opens, its nodes where the file puts them, whatever the reader.
void TestOpenData::cutFilesOpenWithAWarning_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    const auto firstLines = [](const QString &name, int count) {
        return readFileBytes(fixture(name)).split('\n').mid(0, count).join('\n') + '\n';
    };
    const QByteArray landXml = readFileBytes(fixture("landxml/two_surfaces.xml"));
    QTest::newRow("DXF") << "site.dxf" << firstLines("site_layers.dxf", 240)
                         << "The DXF file site.dxf ends early: it stops at line 240, without "
                            "its end-of-file marker.";
    // The parser's own text ends in a full stop; the note adds none inside its brackets.
    QTest::newRow("LandXML") << "site.xml" << landXml.left(landXml.indexOf("10 0 5</P>") + 4)
                             << "The LandXML file site.xml ends early: reading stopped at line 23 "
                                "(Premature end of document).";
    QTest::newRow("STL") << "part.stl" << firstLines("two_facets.stl", 15)
                         << "The stl file part.stl ends early: it stops at line 15, before its "
                            "endsolid line.";
    QTest::newRow("VRML") << "scene.wrl" << firstLines("vrml/exporter_style.wrl", 34)
                          << "The VRML file scene.wrl ends early: it stops at line 34, inside a "
                             "node.";
    QTest::newRow("IFC") << "site.ifc" << firstLines("ifc/two_layers.ifc", 14)
                         << "The IFC file site.ifc ends early: it stops at line 14, before the end "
                            "of its data section.";
    // The UCD note names no file. This fixture is already cut short on disk, so it is used whole
    // rather than trimmed here.
    QTest::newRow("UCD") << "mesh.inp" << readFileBytes(fixture("ucd/truncated.inp"))
                         << "The UCD file ends early: it declares 16 nodes and 9 cells, and holds "
                            "16 nodes and 6 cells.";
}

// What a cut file holds is open: the user is warned that it is not all, not told of a failure.
void TestOpenData::cutFilesOpenWithAWarning()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeFileBytes(path, content));

    ShownWindow window;
    ModalAnswerer answerer;
    window.openFile(path);
    // A cut file still yields exactly one model, and the only box shown is a Warning, not a
    // Critical failure.
    QCOMPARE(window.models().size(), 1);
    QCOMPARE(answerer.texts(), QStringList{message});
    QCOMPARE(answerer.boxes().first().icon, QMessageBox::Warning);
    QCOMPARE(answerer.boxes().first().title, window.windowTitle());
    QVERIFY(window.isEnabled());
}

void TestOpenData::cutFileNotesInJapanese_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::newRow("DXF") << "DxfInterface"
                         << "The DXF file %1 ends early: it stops at line %2, without its "
                            "end-of-file marker.";
    QTest::newRow("LandXML") << "LandXMLInterface"
                             << "The LandXML file %1 ends early: reading stopped at line %2 (%3).";
    QTest::newRow("STL") << "StlInterface"
                         << "The stl file %1 ends early: it stops at line %2, before its "
                            "endsolid line.";
    QTest::newRow("VRML") << "VrmlInterface"
                          << "The VRML file %1 ends early: it stops at line %2, inside a node.";
    QTest::newRow("IFC") << "IfcInterface"
                         << "The IFC file %1 ends early: it stops at line %2, before the end of "
                            "its data section.";
    QTest::newRow("UCD counts") << "UcdInterface"
                                << "The UCD file ends early: it declares %1 nodes and %2 cells, and "
                                   "holds %3 nodes and %4 cells.";
    QTest::newRow("UCD node data") << "UcdInterface"
                                   << "The UCD file ends early: it declares data for %1 nodes and "
                                      "holds it for %2.";
    QTest::newRow("UCD cell data") << "UcdInterface"
                                   << "The UCD file ends early: it declares data for %1 cells and "
                                      "holds it for %2.";
    QTest::newRow("LAS") << "LasInterface"
                         << "The LAS file ends early: it declares %1 point records and holds %2.";
}

// Each reader's note of a cut file reads in Japanese, with every value it names.
void TestOpenData::cutFileNotesInJapanese()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    // QTranslator::translate returns an empty string when there is no entry for the context and
    // source. The empty check below therefore proves the entry exists, and the inequality check
    // proves it is actually translated.
    const QString japanese = translator.translate(qPrintable(context), qPrintable(source));
    QVERIFY2(!japanese.isEmpty(), qPrintable(source));
    QVERIFY(japanese != source);
    // Placeholders are gathered and sorted, so the Japanese text may reorder them but must keep
    // each one. For example, the UCD counts source yields %1, %2, %3 and %4.
    const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
    const auto placeholders = [&placeholder](const QString &text) {
        QStringList found;
        for (auto match = placeholder.globalMatch(text); match.hasNext();)
            found << match.next().captured();
        found.sort();
        return found;
    };
    QCOMPARE(placeholders(japanese), placeholders(source));
}

void TestOpenData::refusedCoordinateSettingsKeepTheData_data()
{
    QTest::addColumn<QList<ZipEntry>>("files");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("inProject");

    const auto file = [](const QString &name, const QString &fixtureName) {
        return ZipEntry{name, readFileBytes(fixture(fixtureName))};
    };
    QTest::newRow("DXF") << QList<ZipEntry>{file("line.dxf", "line_subclass.dxf")} << "line.ini"
                         << "line.dxf" << false;
    QTest::newRow("CSV surface")
        << QList<ZipEntry>{file("hill.csv", "csv/hill.csv"), file("hill.ini", "csv/hill.ini")}
        << "hill.ini" << "hill.csv" << false;
    QTest::newRow("CSV voxels")
        << QList<ZipEntry>{file("zyr.csv", "voxel/zyr.csv"), file("zyr.ini", "voxel/zyr.ini")}
        << "zyr.ini" << "zyr.csv" << false;
    QTest::newRow("CSV voxels in a project")
        << QList<ZipEntry>{file("zyr.csv", "voxel/zyr.csv"), file("zyr.ini", "voxel/zyr.ini")}
        << "zyr.ini" << "project.kelv" << true;
    QTest::newRow("boring logs")
        << QList<ZipEntry>{file("a_boring.xml", "geology/a_boring.xml")}
        << QStringLiteral("モデル柱状図.ini") << "a_boring.xml" << false;
}

void TestOpenData::refusedCoordinateSettingsKeepTheData()
{
    QFETCH(QList<ZipEntry>, files);
    QFETCH(QString, settings);
    QFETCH(QString, opened);
    QFETCH(bool, inProject);
    // The nodes as read without the settings.
    std::vector<double> read;
    unsigned int elements = 0;
    {
        ShownWindow plain;
        ModalAnswerer answerer;
        QVERIFY(openWritten(plain, files, opened, inProject));
        QCOMPARE(plain.models().size(), 1);
        QCOMPARE(answerer.boxes().size(), 0);
        const AnalysisModel *model = plain.models().first();
        // Each node holds three doubles, so 3 * nodeCount values cover all coordinates.
        read.assign(model->nodeCoordinates(), model->nodeCoordinates() + 3 * model->nodeCount());
        elements = model->elementCount();
    }

    QList<ZipEntry> refused = files;
    // The OriginalDatum line is appended to the named settings file. The file is added when it is
    // absent from the list, as it is in the DXF and boring-log rows.
    const QByteArray setting = "4,OriginalDatum,99\n";
    auto found = std::find_if(refused.begin(), refused.end(),
                              [&](const ZipEntry &entry) { return entry.name == settings; });
    if (found == refused.end())
        refused << ZipEntry{settings, setting};
    else
        found->data += setting;
    ShownWindow window;
    ModalAnswerer answerer;
    QVERIFY(openWritten(window, refused, opened, inProject));
    QCOMPARE(answerer.boxes().size(), 1);
    QVERIFY2(answerer.boxes().first().text.startsWith(QStringLiteral("Illegal coordinate conversion settings.")),
             qPrintable(answerer.boxes().first().text));
    QCOMPARE(window.models().size(), 1);
    const AnalysisModel *model = window.models().first();
    QCOMPARE(model->elementCount(), elements);
    // The refused settings must leave the nodes exactly as in the first pass, yet the model's info
    // file still keeps the value 99.
    QCOMPARE(std::vector<double>(model->nodeCoordinates(),
                                 model->nodeCoordinates() + 3 * model->nodeCount()),
             read);
    QCOMPARE(model->modelInfoFile()->coordinateSetting(QStringLiteral("OriginalDatum"), 0).toInt(), 99);
}

// A progress display opened during a read and never closed must not outlive the read.
void TestOpenData::operationLeftOpenIsClosed()
{
    // hill.stl reads successfully, while broken.stl holds a facet with only one vertex and is
    // written into a temporary folder so that its read fails.
    for (const QString &name : {QStringLiteral("hill.stl"), QStringLiteral("broken.stl")}) {
        QTemporaryDir dir;
        QString path = fixture(name);
        if (name == QLatin1String("broken.stl")) {
            path = dir.path() + QLatin1Char('/') + name;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("solid s\n facet normal 0 0 1\n   vertex 0 0 0\n endfacet\n");
        }
        ShownWindow window;
        ModalAnswerer answerer;
        bool opened = false;
        // The zero-delay timer fires only if openFile processes events during the read. The opened
        // flag confirms that it did, so the operation is begun mid-read and never closed by this
        // lambda.
        QTimer::singleShot(0, &window, [&] {
            window.openOperation(QStringLiteral("left open"), 0);
            opened = true;
        });
        window.openFile(path);
        QVERIFY(opened);
        // Whether the read succeeds or fails, the window must come back enabled.
        QVERIFY2(window.isEnabled(), qPrintable(name));
        QVERIFY(!QApplication::overrideCursor());
    }
}

void TestOpenData::embeddedProjectFailure()
{
    ShownWindow window;
    ModalAnswerer answerer;
    // Only the four-byte zip local-header signature is passed, with no entry behind it, so reading
    // the embedded project fails.
    window.openEmbeddedProject(QByteArray("PK\x03\x04"));
    QCOMPARE(answerer.boxes().size(), 1);
    QVERIFY(answerer.boxes().first().text.startsWith("Failed in reading the extra data.\n"));
    QCOMPARE(answerer.boxes().first().title, window.windowTitle());
    QVERIFY(window.models().isEmpty());
    QVERIFY(window.isEnabled());
}

void TestOpenData::repaintCompilesNoDisplayList()
{
    ShownWindow window;
    auto *model = new CountingModel(fixture("hill.stl"));
    StlInterface importer(&window);
    importer.readWithModel(model, fixture("hill.stl"));
    window.registerModel(model, nullptr, QIcon());
    // On a loaded machine the zoom skips its slow frames: the list is compiled by the
    // repaint its end asks for.
    waitUntil([model] { return model->compiled >= 1; });

    // After the first compile, three further repaints must reuse the display list, leaving the
    // count unchanged.
    const int compiled = model->compiled;
    for (int i = 0; i < 3; ++i)
        window.glWidget()->updateGL();
    QCOMPARE(model->compiled, compiled);
    const QImage frame = window.glWidget()->grabFramebuffer();
    QVERIFY(isSurface(frame.pixelColor(frame.width() / 2, frame.height() / 2)));
}

void TestOpenData::openDrawsEachPictureOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("frameTime");
    QTest::addColumn<int>("draws");
    // One more than AnimationFrameInterval, so every frame timed by this clock counts as slow.
    const qint64 slow = GLWidget::AnimationFrameInterval + 1;
    // Fast frames: the three in-between frames of the first fit's zoom, then one of its end.
    QTest::newRow("surface") << "hill.stl" << false << qint64(0) << 4;
    QTest::newRow("mesh with data sets") << "ucd/beam.inp" << false << qint64(0) << 4;
    // Slow frames: the zoom's first frame, then its end.
    QTest::newRow("surface, slow frames") << "hill.stl" << false << slow << 2;
    QTest::newRow("mesh with data sets, slow frames") << "ucd/beam.inp" << false << slow << 2;
    // The read's status bar, hidden again, leaves the view its size before the model comes.
    QTest::newRow("surface read by the window") << "hill.stl" << true << qint64(0) << 4;
    // Its empty view was already drawn slowly during the read: the zoom shows only its end.
    QTest::newRow("mesh read by the window, slow frames") << "ucd/beam.inp" << true << slow << 1;
}

// The view's own repaint, the panel's current model and the data view's clearing of a
// selection that does not exist all come with the zoom's end: each picture is drawn once
// and the display list compiled once.
void TestOpenData::openDrawsEachPictureOnce()
{
    QFETCH(QString, file);
    QFETCH(bool, read);
    QFETCH(qint64, frameTime);
    QFETCH(int, draws);
    ShownWindow window;
    GLWidget *view = window.glWidget();
    qint64 now = 0;
    qint64 tick = 0;
    int modelClockReads = 0;
    // Read at the start and the end of every frame; frames of the empty view do not count.
    view->setFrameClock([&] {
        if (!view->models().isEmpty())
            ++modelClockReads;
        return now += tick;
    });
    // The empty view gets its first paint with tick still 0, so that paint is finished before
    // frame timing starts.
    QTest::qWait(50);
    view->updateGL();
    tick = frameTime;

    if (read) {
        window.openFile(fixture(file));
    } else {
        std::unique_ptr<AnalysisModel> model = readFixture(file);
        window.registerModel(model.release(), nullptr, QIcon());
    }
    QCOMPARE(window.models().size(), 1);
    AnalysisModel *opened = window.models().first();
    QCOMPARE(opened->dataSetCount() > 0, file.endsWith(QLatin1String(".inp")));
    // QTRY waits until the count is reached, then a further 50 ms wait confirms that no extra draw
    // follows.
    QTRY_COMPARE(modelClockReads / 2, draws);
    QTest::qWait(50);
    QCOMPARE(modelClockReads / 2, draws);
    QCOMPARE(opened->listCompileCount(), 1);
    // From the new view's half-height of 1 the zoom takes its four steps.
    QVERIFY(std::abs(view->viewHalfHeight() - 1.0) >= 2.0);
    const QImage frame = view->grabFramebuffer();
    QVERIFY(!frame.isNull());
    // Grabbing the framebuffer must not compile the display list a second time.
    QCOMPARE(opened->listCompileCount(), 1);
}

KELVA_TEST(TestOpenData)
#include "tst_opendata.moc"
