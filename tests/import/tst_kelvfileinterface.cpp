/*
 * Tests the project-archive importer and its password dialog. Each test builds a zip archive under
 * a temporary folder with writeZip and reads it through a MainWindow. It then checks the models
 * created, their paths, the logo, the failure text, and what the window keeps as the archive
 * password. The extraction tests pull single entries out into TempFolder and check where the
 * copies land and what they replace. PasswordTyper polls for modal widgets on a timer, so it must
 * exist before a read opens the dialog it answers.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "glwidget.h"
#include "kelvfileinterface.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "passwordinputdialog.h"
#include "quietlog.h"
#include "swexception.h"
#include "swfailure.h"
#include "tempfolder.h"
#include "testregistry.h"
#include "textcodec.h"
#include "waituntil.h"
#include "zipwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <unistd.h>

namespace {

// Smallest DXF these tests use: one LINE on layer A from (0,0,0) to (1,1,1), given by group codes
// 10/20/30 and 11/21/31. Any entry holding it should become exactly one model.
const QByteArray LineDxf = "  0\nSECTION\n  2\nENTITIES\n"
                           "  0\nLINE\n  8\nA\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n1\n"
                           "  0\nENDSEC\n  0\nEOF\n";

// A single VRML 2.0 triangle; the -1 in coordIndex closes the face. It gives a non-DXF model, so
// tests can check ordering across formats.
const QByteArray TriangleVrml = "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet {\n"
                                "coord Coordinate { point [0 0 0, 1 0 0, 0 1 0] }\n"
                                "coordIndex [0, 1, 2, -1] } }\n";

// Encodes a solid image of the given size as PNG bytes, so a test can tell which of several PNG
// entries became the logo by its size. A zero or negative size gives a null QImage, whose save
// fails and leaves the bytes empty.
QByteArray pngOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Reads the project as the main window's importer would; gives the failure text.
QString readProject(MainWindow *window, const QString &path)
{
    QuietLog quiet;
    KelvFileInterface importer(window);
    // As the comparisons below use it, an empty string means the read ended without failure;
    // otherwise it holds the lines of the failure text.
    return failure([&] { importer.readFile(path); });
}

// Answers the password dialog with the texts in turn (an empty optional
// meaning Cancel) and every message box with OK, recording what it saw.
class PasswordTyper : public QObject
{
public:
    // Polls every 10 ms; the timer is a member, so polling ends when the typer goes out of scope.
    // It has to be built before the read, because the read blocks inside the dialog's own event
    // loop.
    explicit PasswordTyper(const QStringList &answers)
        : m_answers(answers)
    {
        connect(&m_timer, &QTimer::timeout, this, &PasswordTyper::answer);
        m_timer.start(10);
    }

    // Each message box seen, as "title: text".
    QStringList boxes;
    // What the dialog's line edit held when each box appeared; shows whether a rejected text stays
    // in the field.
    QStringList keptTexts;
    // Counts distinct dialog objects, not times answered: in typedPasswordIsKept three answers go
    // to one dialog, so this stays 1.
    int dialogs = 0;
    // Parent and frame geometry of each new dialog, taken when it is first seen, for the placement
    // test.
    QList<QWidget *> parents;
    QList<QRect> places; // on the screen, when first seen

private:
    void answer()
    {
        // Boxes are handled first because a box the dialog opens is modal over it and is then the
        // active modal widget.
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes << box->windowTitle() + QLatin1String(": ") + box->text();
            // m_dialog is a QPointer, so it is null once the dialog is deleted; texts are only
            // recorded while it is alive.
            if (m_dialog)
                keptTexts << m_dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text();
            box->button(QMessageBox::Ok)->click();
            return;
        }
        auto *dialog = qobject_cast<PasswordInputDialog *>(modal);
        if (!dialog)
            return;
        // The same dialog shown again after a box is not counted again; only a new object adds to
        // dialogs, parents and places.
        if (dialog != m_dialog) {
            m_dialog = dialog;
            ++dialogs;
            parents << dialog->parentWidget();
            places << dialog->frameGeometry();
        }
        // Clicked from the event loop: a box the click opens must not run inside this timer.
        const bool cancel = m_answers.isEmpty() || m_answers.first().isNull();
        if (!cancel)
            dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(m_answers.takeFirst());
        const QString button = cancel ? QStringLiteral("cancelButton") : QStringLiteral("okButton");
        QMetaObject::invokeMethod(dialog->findChild<QPushButton *>(button), "click", Qt::QueuedConnection);
    }

    // Answers still to give, consumed front first.
    QStringList m_answers;
    // Last dialog seen, used to tell a new dialog from the same one re-shown.
    QPointer<PasswordInputDialog> m_dialog;
    QTimer m_timer;
};

} // namespace

// Project reading, nesting, settings, failures, passwords and linked-file extraction, each driven
// through a real MainWindow or a bare KelvFileInterface.
class TestKelvFileInterface : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryDataEntryAndTheLogo();
    void nestedProjectKeepsTheOuterPath();
    void nestingStops();
    void consumedSuffixIsSkipped();
    void companionsOfAnEntryAreNotReadAlone();
    void visualizationSettingsGoWithTheirModel_data();
    void visualizationSettingsGoWithTheirModel();
    void unreadableArchives_data();
    void unreadableArchives();
    void brokenEntryKeepsEarlierModels();
    void keptPassword_data();
    void keptPassword();
    void typedPasswordIsKept();
    void passwordDialogStandsOverTheWindow();
    void extractsLinkedFile();
    void extractionPrefersTheWholeName();
    void extractionReplacesTheCopy();
    void extractionStaysInsideTheFolder_data();
    void extractionStaysInsideTheFolder();
    void extractionRemovesPlantedLinks();

private:
    // One temporary folder for the whole object. Each slot uses its own archive names, except that
    // unreadableArchives reuses one path, rewritten per row.
    QTemporaryDir m_folder;
};

// Two DXF entries become models in archive order, including the one below a folder. The other PNG
// and the .ini entry add no model. Every model reports the archive as its project path.
void TestKelvFileInterface::readsEveryDataEntryAndTheLogo()
{
    const QString path = m_folder.filePath(QStringLiteral("two.kelv"));
    QVERIFY(writeZip(path, {{"LOGO.PNG", pngOfSize(7, 5)},
                            {"a.dxf", LineDxf},
                            {"img/logo.png", pngOfSize(3, 3)},
                            {"a.ini", "0,ProjectionMode,1\n"},
                            {"sub/b.dxf", LineDxf}}));
    MainWindow window;
    QCOMPARE(readProject(&window, path), QString());
    QCOMPARE(window.models().size(), 2);
    QCOMPARE(window.models().at(0)->filePath(), QStringLiteral("a.dxf"));
    QCOMPARE(window.models().at(1)->filePath(), QStringLiteral("sub/b.dxf"));
    for (const AnalysisModel *model : window.models())
        QCOMPARE(model->projectPath(), path);
    // 7x5 is the size of the top-level LOGO.PNG, not of img/logo.png (3x3), so only the former set
    // the logo.
    QCOMPARE(window.glWidget()->logoSize(), QSize(7, 5));
}

// An archive stored as an entry is read in place: its models come before the outer top.dxf. They
// carry the outer file as their project path, not the inner entry name.
void TestKelvFileInterface::nestedProjectKeepsTheOuterPath()
{
    const QString inner = m_folder.filePath(QStringLiteral("inner.kelv"));
    QVERIFY(writeZip(inner, {{"deep.dxf", LineDxf}}));
    const QString outer = m_folder.filePath(QStringLiteral("outer.kelv"));
    QVERIFY(writeZip(outer, {{"inner.kelv", readFileBytes(inner)}, {"top.dxf", LineDxf}}));

    MainWindow window;
    QCOMPARE(readProject(&window, outer), QString());
    QCOMPARE(window.models().size(), 2);
    QCOMPARE(window.models().at(0)->filePath(), QStringLiteral("deep.dxf"));
    QCOMPARE(window.models().at(0)->projectPath(), outer);
}

// level0 holds deep.dxf and six wrappings follow, so level6.kelv is seven archives deep.
void TestKelvFileInterface::nestingStops()
{
    QByteArray project;
    QString path = m_folder.filePath(QStringLiteral("level0.kelv"));
    QVERIFY(writeZip(path, {{"deep.dxf", LineDxf}}));
    for (int level = 1; level <= 6; ++level) {
        const QString next = m_folder.filePath(QStringLiteral("level%1.kelv").arg(level));
        QVERIFY(writeZip(next, {{"nested.kelv", readFileBytes(path)}}));
        path = next;
    }
    MainWindow window;
    const QString message = readProject(&window, path);
    // The text has one "Failed in reading the data file" line per level that gave up, five in all,
    // before the final nesting line; no model from any level survives.
    QVERIFY2(message.endsWith(QStringLiteral("\nThe kelv file is nested too deeply.")), qPrintable(message));
    QCOMPARE(message.count(QStringLiteral("Failed in reading the data file in kelv file.")), 5);
    QVERIFY(window.models().isEmpty());
}

// Entry names are written in cp932 so the non-ASCII name round-trips as the importer will decode
// it. Only a.dxf becomes a model, with no failure for either CSV entry.
void TestKelvFileInterface::consumedSuffixIsSkipped()
{
    const QString path = m_folder.filePath(QStringLiteral("borings.kelv"));
    QuaZip::setDefaultFileNameCodec(TextCodec::cp932());
    const bool written = writeZip(path, {{QStringLiteral("BOR_標題.CSV"), "x\n"},
                                         {"x.csv", "1,2,3\n"},
                                         {"a.dxf", LineDxf}});
    // The codec is reset before QVERIFY, since a failing QVERIFY returns at once and would
    // otherwise leave cp932 set for later tests.
    QuaZip::setDefaultFileNameCodec(static_cast<QTextCodec *>(nullptr));
    QVERIFY(written);
    MainWindow window;
    QCOMPARE(readProject(&window, path), QString());
    QCOMPARE(window.models().size(), 1);
}

// A simple form's tables and settings are CSV entries too; read with the form they are
// no models of their own, and the entries after them are read as well.
void TestKelvFileInterface::companionsOfAnEntryAreNotReadAlone()
{
    // KELVA_TEST_DATA is the fixture root. The entries are the fixture files of a simple form,
    // placed between a DXF and a VRML entry to show reading goes on past them.
    const QString fixtures = QStringLiteral(KELVA_TEST_DATA "/import/simple/");
    QList<ZipEntry> entries{{"site.dxf", LineDxf}};
    for (const char *name : {"B1_pt.csv", "B2_sec.csv", "L1_pline.csv", "L1_pt.csv",
                             "simple_form.csv", "simple_vis.csv", "simple_vis.ini"}) {
        entries << ZipEntry{QString::fromLatin1(name), readFileBytes(fixtures + QLatin1String(name))};
    }
    entries << ZipEntry{"scene.wrl", TriangleVrml};
    const QString path = m_folder.filePath(QStringLiteral("simple.kelv"));
    QVERIFY(writeZip(path, entries));

    MainWindow window;
    ModalAnswerer answerer;
    QCOMPARE(readProject(&window, path), QString());
    QVERIFY(answerer.boxes().isEmpty());
    QStringList files;
    for (const AnalysisModel *model : window.models())
        files << model->filePath();
    // Of the seven fixture CSV/INI entries only simple_form.csv is a model; the others are read
    // with it, giving its 3 data sets.
    QCOMPARE(files, (QStringList{"site.dxf", "simple_form.csv", "scene.wrl"}));
    QCOMPARE(window.models().at(1)->dataSetCount(), 3);
}

// Each settings row is "entry name|text"; a text starting with @ names a fixture file to store
// instead. Each expected model is "file path:" followed by its contour layer names joined by
// commas.
void TestKelvFileInterface::visualizationSettingsGoWithTheirModel_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("models");
    const QString dxf = QStringLiteral("site.dxf:");
    const QString ucd = QStringLiteral("mesh.inp:");
    const QString vrml = QStringLiteral("scene.wrl:");
    QTest::newRow("_vis.csv") << QStringList{"hill_vis.csv|41,from csv"}
                              << QStringList{dxf, "hill.csv:from csv", ucd, vrml};
    QTest::newRow("_vis.ini before _vis.csv")
        << QStringList{"hill_vis.csv|41,from csv", "hill_vis.ini|41,from ini"}
        << QStringList{dxf, "hill.csv:from ini", ucd, vrml};
    // A save that kept no layer still writes the _vis.ini, which then wins.
    QTest::newRow("_vis.ini saved without layers")
        << QStringList{"hill_vis.csv|41,from csv", "hill_vis.ini|# saved"}
        << QStringList{dxf, "hill.csv:", ucd, vrml};
    QTest::newRow("name in other case") << QStringList{"HILL_VIS.CSV|41,upper"}
                                        << QStringList{dxf, "hill.csv:upper", ucd, vrml};
    QTest::newRow("each model its own")
        << QStringList{"scene_vis.csv|41,scene", "site_vis.csv|41,site", "hill_vis.csv|41,hill"}
        << QStringList{"site.dxf:site", "hill.csv:hill", ucd, "scene.wrl:scene"};
    // A mesh keeps its layers in its _vis.ini only: a _vis.csv beside it is read neither
    // with it nor as a table.
    QTest::newRow("beside a UCD mesh") << QStringList{"mesh_vis.csv|41,not read"}
                                       << QStringList{dxf, "hill.csv:", ucd, vrml};
    QTest::newRow("beside a UCD mesh with its settings")
        << QStringList{"mesh_vis.csv|41,not read", "mesh_vis.ini|@ucd/beam_vis.ini"}
        << QStringList{dxf, "hill.csv:", ucd, vrml};
    QTest::newRow("without its model") << QStringList{"gone_vis.csv|41,lost"}
                                       << QStringList{dxf, "hill.csv:", ucd, vrml};
    QTest::newRow("a table with settings of its own")
        << QStringList{"levels_vis.csv|@csv/hill.csv", "levels_vis.ini|@csv/hill.ini"}
        << QStringList{dxf, "hill.csv:", "levels_vis.csv:", ucd, vrml};
}

// The settings beside a model are read with it, as beside a file on disk, and are no data
// of their own: no message, and the entries after them are read as well.
void TestKelvFileInterface::visualizationSettingsGoWithTheirModel()
{
    // Each row adds its settings entries between the hill table and the mesh, so a wrongly read
    // entry would show as an extra model or message.
    QFETCH(QStringList, settings);
    QFETCH(QStringList, models);
    const QString fixtures = QStringLiteral(KELVA_TEST_DATA "/import/");
    QList<ZipEntry> entries{{"site.dxf", LineDxf},
                            {"hill.csv", readFileBytes(fixtures + "csv/hill.csv")},
                            {"hill.ini", readFileBytes(fixtures + "csv/hill.ini")}};
    for (const QString &entry : settings) {
        // section('|', 1) keeps everything after the first bar. For "hill_vis.csv|41,from csv" the
        // entry is hill_vis.csv holding "41,from csv,0,0,,2,,,,100,\r\n".
        const QString text = entry.section('|', 1);
        entries << ZipEntry{entry.section('|', 0, 0),
                            text.startsWith('@') ? readFileBytes(fixtures + text.mid(1))
                                                 : text.toUtf8() + ",0,0,,2,,,,100,\r\n"};
    }
    entries << ZipEntry{"mesh.inp", readFileBytes(fixtures + "ucd/beam.inp")}
            << ZipEntry{"scene.wrl", TriangleVrml};
    const QString path = m_folder.filePath(QStringLiteral("settings.kelv"));
    QVERIFY(writeZip(path, entries));

    MainWindow window;
    ModalAnswerer answerer;
    QCOMPARE(readProject(&window, path), QString());
    // No message box of any kind may appear, including ones that would need answering.
    QCOMPARE(answerer.texts(), QStringList());
    QStringList read;
    for (const AnalysisModel *model : window.models()) {
        QStringList contours;
        // Only contour-category layers are listed, so the expected names are exactly the layers
        // the settings entries added.
        for (int number : model->elementLayers()) {
            const ElementLayer *layer = model->elementLayer(number);
            if (layer->displayCategory() == ElementLayer::ContourCategory)
                contours << layer->name();
        }
        read << model->filePath() + QLatin1Char(':') + contours.join(QLatin1Char(','));
    }
    QCOMPARE(read, models);
}

// Each row gives the archive bytes and the whole failure text expected.
void TestKelvFileInterface::unreadableArchives_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("message");

    const QString empty = m_folder.filePath(QStringLiteral("empty.kelv"));
    // A valid zip with no entries opens but yields no data file.
    QVERIFY(writeZip(empty, {}));
    QTest::newRow("no entry") << readFileBytes(empty)
                              << "Failed in reading the data file in kelv file.";
    QTest::newRow("garbage") << QByteArray("not a zip archive at all")
                             << "Failed to open the kelv file.";

    // A nested project declaring more than any entry may hold.
    const QString inner = m_folder.filePath(QStringLiteral("huge.kelv"));
    QVERIFY(writeZip(inner, {{"a.dxf", LineDxf}}));
    const QString outer = m_folder.filePath(QStringLiteral("holds_huge.kelv"));
    QVERIFY(writeZip(outer, {{"huge.kelv", readFileBytes(inner)}}));
    QByteArray huge = readFileBytes(outer);
    // Finds the first central directory record by its ZIP signature. Offset 24 of that record is
    // the uncompressed size; the loop writes 0xF0000000 little-endian, low byte first, the last
    // byte being 0xF0.
    const int record = huge.indexOf(QByteArray("PK\x01\x02", 4));
    QVERIFY(record > 0);
    for (int k = 0; k < 4; ++k)
        huge[record + 24 + k] = char(0xF0000000u >> (8 * k));
    // Two lines: the outer entry fails to read, and the inner archive fails to open.
    QTest::newRow("entry larger than the cap")
        << huge << "Failed in reading the data file in kelv file.\nFailed to open the kelv file.";
}

void TestKelvFileInterface::unreadableArchives()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, message);
    const QString path = m_folder.filePath(QStringLiteral("unreadable.kelv"));
    QVERIFY(writeFileBytes(path, archive));
    MainWindow window;
    QCOMPARE(readProject(&window, path), message);
    QVERIFY(window.models().isEmpty());
}

// Corrupting the second entry makes reading stop there. first.dxf stays loaded and third.dxf is
// never read.
void TestKelvFileInterface::brokenEntryKeepsEarlierModels()
{
    const QString path = m_folder.filePath(QStringLiteral("broken.kelv"));
    QVERIFY(writeZip(path, {{"first.dxf", LineDxf}, {"second.dxf", LineDxf}, {"third.dxf", LineDxf}}));
    // The second entry's checksum in the central directory, 16 bytes into its record.
    QByteArray archive = readFileBytes(path);
    // Searching again from 4 bytes past the first record's signature finds the second record.
    // Offset 16 in a central directory record is the CRC-32, and XOR 0x5a changes it.
    const int second = archive.indexOf(QByteArray("PK\x01\x02", 4), archive.indexOf(QByteArray("PK\x01\x02", 4)) + 4);
    QVERIFY(second > 0);
    archive[second + 16] = char(archive[second + 16] ^ 0x5a);
    QVERIFY(writeFileBytes(path, archive));

    MainWindow window;
    QCOMPARE(readProject(&window, path),
             QStringLiteral("Failed in reading the data file in kelv file.\nCannot open the DXF file."));
    QCOMPARE(window.models().size(), 1);
    QCOMPARE(window.models().first()->filePath(), QStringLiteral("first.dxf"));
}

// kept is the password the window already holds, empty for none. dialogs is how many password
// dialogs open, and message is the expected failure text.
void TestKelvFileInterface::keptPassword_data()
{
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<bool>("emptyFirstEntry");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("message");

    const QString canceled = QStringLiteral("Reading of the kelv file has been canceled.");
    QTest::newRow("fits") << QByteArray("secret") << false << 0 << QString();
    QTest::newRow("does not fit") << QByteArray("wrong") << false << 1 << canceled;
    QTest::newRow("none kept") << QByteArray() << false << 1 << canceled;
    // A zero-length first entry must not count as proof that a wrong kept password fits; the
    // dialog still opens.
    QTest::newRow("empty first entry does not make it fit") << QByteArray("wrong") << true << 1 << canceled;
    QTest::newRow("empty first entry, right one") << QByteArray("secret") << true << 0 << QString();
}

void TestKelvFileInterface::keptPassword()
{
    QFETCH(QByteArray, kept);
    QFETCH(bool, emptyFirstEntry);
    QFETCH(int, dialogs);
    QFETCH(QString, message);

    const QString path = m_folder.filePath(QStringLiteral("locked.kelv"));
    QList<ZipEntry> entries{{"a.dxf", LineDxf}};
    if (emptyFirstEntry)
        entries.prepend({"notes.ini", QByteArray()});
    // Every archive here is encrypted with "secret".
    QVERIFY(writeZip(path, entries, "secret"));

    MainWindow window;
    // An empty kept value is passed as nullptr rather than an empty C string.
    window.setArchivePassword(kept.isEmpty() ? nullptr : kept.constData());
    // One null answer cancels any dialog that opens, so a row needing a dialog ends canceled.
    PasswordTyper typer({QString()});
    QCOMPARE(readProject(&window, path), message);
    QCOMPARE(typer.dialogs, dialogs);
    QCOMPARE(window.models().size(), message.isEmpty() ? 1 : 0);
    // Whether it fitted or was canceled, the window still holds the kept password afterwards.
    QCOMPARE(QByteArray(window.archivePassword()), kept);
}

// Trace: "" gives "Please input password." and the field still holds "". "wrong" gives "Wrong
// password." and the field holds "wrong". The third answer opens the archive, all in one dialog.
void TestKelvFileInterface::typedPasswordIsKept()
{
    const QString path = m_folder.filePath(QStringLiteral("typed.kelv"));
    QVERIFY(writeZip(path, {{"a.dxf", LineDxf}}, "s\xe9same"));
    MainWindow window;
    PasswordTyper typer({QStringLiteral(""), QStringLiteral("wrong"), QString::fromLatin1("s\xe9same")});
    QCOMPARE(readProject(&window, path), QString());
    QCOMPARE(typer.dialogs, 1);
    QCOMPARE(typer.boxes, (QStringList{"KELVA: Please input password.", "KELVA: Wrong password."}));
    QCOMPARE(typer.keptTexts, (QStringList{"", "wrong"}));
    // The accepted text is kept as the Latin-1 bytes the archive was encrypted with, é as a single
    // 0xE9 byte.
    QCOMPARE(QByteArray(window.archivePassword()), QByteArray("s\xe9same"));
    QCOMPARE(window.models().size(), 1);
}

// The dialog belongs to the main window and opens over it, wherever the window stands.
void TestKelvFileInterface::passwordDialogStandsOverTheWindow()
{
    // The splash is closed and the window placed at a known geometry before opening, so the dialog
    // has a definite window to centre on.
    const QString path = m_folder.filePath(QStringLiteral("over.kelv"));
    QVERIFY(writeZip(path, {{"a.dxf", LineDxf}}, "secret"));
    MainWindow window;
    window.closeSplash();
    window.showNormal();
    window.setGeometry(300, 200, 900, 600);
    waitForExposed(&window);
    PasswordTyper typer({QStringLiteral("secret")});
    {
        QuietLog quiet;
        // openFile is the user path; it must give the dialog the window as parent.
        window.openFile(path);
    }
    QCOMPARE(typer.dialogs, 1);
    QCOMPARE(typer.parents.first(), static_cast<QWidget *>(&window));
    // The toolkit leaves room for a title bar it cannot see without a window manager.
    const QPoint offset = typer.places.first().center() - window.frameGeometry().center();
    // Allows up to 20 pixels across and 50 down between the dialog's and the window's centres.
    QVERIFY2(qAbs(offset.x()) <= 20 && qAbs(offset.y()) <= 50,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    QCOMPARE(window.models().size(), 1);
}

// A link with backslashes matches the entry written with a slash. The copy goes under
// TempFolder/<archive file name>/<entry path> and loses owner write and group/other read.
void TestKelvFileInterface::extractsLinkedFile()
{
    const QString path = m_folder.filePath(QStringLiteral("links.kelv"));
    QVERIFY(writeZip(path, {{"a.dxf", LineDxf}, {"docs/a.txt", "hello"}, {"empty.txt", ""}}));
    KelvFileInterface importer(nullptr);
    const QString target = importer.extractLinkedFileFromPath(path, QStringLiteral("docs\\a.txt"));
    QCOMPARE(target, TempFolder::path() + QStringLiteral("/links.kelv/docs/a.txt"));
    QCOMPARE(readFileBytes(target), QByteArray("hello"));
    QCOMPARE(QFile::permissions(target) & (QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
    // Names match case-sensitively, so A.TXT finds nothing and gives an empty path rather than a
    // failure.
    QCOMPARE(importer.extractLinkedFileFromPath(path, QStringLiteral("A.TXT")), QString());
    // A name ends at a folder or is the whole entry name.
    QCOMPARE(importer.extractLinkedFileFromPath(path, QStringLiteral("s/a.txt")), QString());
    QCOMPARE(importer.extractLinkedFileFromPath(path, QStringLiteral("txt")), QString());
    QCOMPARE(importer.extractLinkedFileFromPath(path, QStringLiteral("missing.txt")), QString());
    // A zero-length entry is not extracted either.
    QCOMPARE(importer.extractLinkedFileFromPath(path, QStringLiteral("empty.txt")), QString());

    // From bytes, the given name takes the place of the archive file name as the folder, and a
    // bare a.txt finds docs/a.txt.
    const QString fromData = importer.extractLinkedFileFromData(readFileBytes(path), QStringLiteral("embedded_data.kelv"),
                                                                QStringLiteral("a.txt"));
    QCOMPARE(fromData, TempFolder::path() + QStringLiteral("/embedded_data.kelv/docs/a.txt"));
    // A missing archive is a failure, unlike a missing entry, which only gives an empty path.
    QCOMPARE(failure([&] { importer.extractLinkedFileFromPath(m_folder.filePath("none.kelv"), "a.txt"); }),
             QStringLiteral("Failed to open the kelv file."));
}

// The entry of the whole name wins over one that holds the name below a folder.
void TestKelvFileInterface::extractionPrefersTheWholeName()
{
    const QString path = m_folder.filePath(QStringLiteral("whole.kelv"));
    QVERIFY(writeZip(path, {{"docs/a.txt", "below"}, {"a.txt", "whole"}, {"docs\\b.txt", "written on Windows"}}));
    KelvFileInterface importer(nullptr);
    // Both docs/a.txt and a.txt end in a.txt; the exact name wins even though it comes later in
    // the archive.
    QCOMPARE(readFileBytes(importer.extractLinkedFileFromPath(path, QStringLiteral("a.txt"))),
             QByteArray("whole"));
    QCOMPARE(readFileBytes(importer.extractLinkedFileFromPath(path, QStringLiteral("docs/a.txt"))),
             QByteArray("below"));
    // An entry named with a backslash is still found by its last part.
    QCOMPARE(readFileBytes(importer.extractLinkedFileFromPath(path, QStringLiteral("b.txt"))),
             QByteArray("written on Windows"));
}

// Extracting again overwrites the read-only copy at the same path with the new contents.
void TestKelvFileInterface::extractionReplacesTheCopy()
{
    const QString path = m_folder.filePath(QStringLiteral("again.kelv"));
    KelvFileInterface importer(nullptr);
    QVERIFY(writeZip(path, {{"a.txt", "old"}}));
    const QString first = importer.extractLinkedFileFromPath(path, QStringLiteral("a.txt"));
    QVERIFY(writeZip(path, {{"a.txt", "new"}}));
    QCOMPARE(importer.extractLinkedFileFromPath(path, QStringLiteral("a.txt")), first);
    QCOMPARE(readFileBytes(first), QByteArray("new"));

    // Root ignores the folder permissions set below, so the unwritable case cannot happen.
    if (::geteuid() == 0)
        QSKIP("The super-user removes any copy.");
    const QString folder = QFileInfo(first).absolutePath();
    // With the folder unwritable the old copy cannot be replaced. The same path still comes back,
    // and the copy keeps "new" rather than "newer".
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY(writeZip(path, {{"a.txt", "newer"}}));
    QCOMPARE(importer.extractLinkedFileFromPath(path, QStringLiteral("a.txt")), first);
    // Write permission is restored so later runs and cleanup can change the folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(readFileBytes(first), QByteArray("new"));
}

void TestKelvFileInterface::extractionStaysInsideTheFolder_data()
{
    QTest::addColumn<QString>("link");
    // Each link aims at a place outside the extraction folder. The archive holds entries named to
    // climb out in the same ways.
    QTest::newRow("parent") << "../escape";
    QTest::newRow("absolute") << "/tmp/escape";
    QTest::newRow("drive") << "C:\\escape";
    QTest::newRow("through a folder") << "a/../../escape";
    // A bare name still matches the entries whose names end in it after ../ or a drive.
    QTest::newRow("entry named upwards") << "escape";
}

void TestKelvFileInterface::extractionStaysInsideTheFolder()
{
    QFETCH(QString, link);
    // The process id makes the name unique, so a file left by another run cannot be mistaken for
    // one written now.
    const QString token = QStringLiteral("kelva_escape_%1").arg(::getpid());
    link.replace(QStringLiteral("escape"), token);
    const QString path = m_folder.filePath(QStringLiteral("hostile.kelv"));
    QVERIFY(writeZip(path, {{"../../" + token, "evil"},
                            {"/tmp/" + token, "evil"},
                            {"C:/" + token, "evil"},
                            {"a/../../" + token, "evil"}}));
    // Candidate places an escaping entry could land: the system temp folder, the TempFolder root
    // and this test's folder.
    const QStringList outside = {QDir::tempPath() + "/" + token,
                                 TempFolder::path() + "/" + token,
                                 m_folder.filePath(token)};
    KelvFileInterface importer(nullptr);
    QuietLog quiet;
    const QString target = importer.extractLinkedFileFromPath(path, link);
    // Either nothing is extracted or the copy sits inside this archive's own folder.
    QVERIFY2(target.isEmpty() || target.startsWith(TempFolder::path() + "/hostile.kelv/"), qPrintable(target));
    for (const QString &file : outside)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
}

// Symbolic links are placed in the extraction folder beforehand: b.txt to a file elsewhere and
// docs to a whole folder. Extraction must replace them with a real file and folder and leave the
// targets alone.
void TestKelvFileInterface::extractionRemovesPlantedLinks()
{
    const QString path = m_folder.filePath(QStringLiteral("planted.kelv"));
    QVERIFY(writeZip(path, {{"docs/a.txt", "copy"}, {"b.txt", "copy"}}));
    const QString project = TempFolder::ensure() + QStringLiteral("/planted.kelv");
    // Clearing the folder first keeps copies from earlier runs out of the checks.
    TempFolder::removeTree(project);
    QVERIFY(QDir().mkpath(project));

    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
    QVERIFY(writeFileBytes(victim, "mine"));
    QVERIFY(QFile::link(victim, project + QStringLiteral("/b.txt")));
    QVERIFY(QFile::link(elsewhere.path(), project + QStringLiteral("/docs")));

    KelvFileInterface importer(nullptr);
    const QString file = importer.extractLinkedFileFromPath(path, QStringLiteral("b.txt"));
    QCOMPARE(file, project + QStringLiteral("/b.txt"));
    QVERIFY(!QFileInfo(file).isSymLink());
    QCOMPARE(readFileBytes(file), QByteArray("copy"));
    const QString nested = importer.extractLinkedFileFromPath(path, QStringLiteral("docs/a.txt"));
    QCOMPARE(nested, project + QStringLiteral("/docs/a.txt"));
    QVERIFY(!QFileInfo(project + QStringLiteral("/docs")).isSymLink());
    // The linked file still holds its own text, and nothing was written into the linked folder.
    QCOMPARE(readFileBytes(victim), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(elsewhere.filePath(QStringLiteral("a.txt"))));
}

// The dialog on its own, built without any archive to check the typed text against.
class TestPasswordInputDialog : public QObject
{
    Q_OBJECT

private slots:
    void withoutArchive_data();
    void withoutArchive();
    void cancelRejects();
};

void TestPasswordInputDialog::withoutArchive_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("boxes");

    // Any non-empty text is accepted as typed. An empty one shows a box and keeps the dialog open.
    // 300 characters are cut to 255.
    QTest::newRow("any text") << "anything" << "anything" << QStringList{};
    QTest::newRow("empty") << "" << "" << QStringList{"KELVA: Please input password."};
    QTest::newRow("300 characters") << QString(300, QLatin1Char('p')) << QString(255, QLatin1Char('p'))
                                    << QStringList{};
}

void TestPasswordInputDialog::withoutArchive()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QStringList, boxes);

    PasswordInputDialog dialog(nullptr, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Type the password"));
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QTest::keyClicks(edit, typed);
    // Made after typing and before the click, so it is ready for a box opened inside the click's
    // handling.
    ModalAnswerer answerer(QStringLiteral("OK"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    QStringList seen;
    for (const ModalAnswerer::Box &box : answerer.boxes())
        seen << box.title + QLatin1String(": ") + box.text;
    QCOMPARE(seen, boxes);
    // A dialog that stayed open never set a result; QDialog starts with Rejected.
    QCOMPARE(dialog.result(), boxes.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dialog.isVisible(), !boxes.isEmpty());
    // The password is only given out after acceptance; otherwise it is empty even though the field
    // kept the text.
    QCOMPARE(dialog.password(), boxes.isEmpty() ? kept : QString());
    QCOMPARE(edit->text(), kept);
}

// Cancel closes the dialog rejected and drops the typed "abc"; password() is empty.
void TestPasswordInputDialog::cancelRejects()
{
    PasswordInputDialog dialog(nullptr, nullptr);
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("lineEdit")), QStringLiteral("abc"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.password(), QString());
}

// The generated moc file included after these lines is needed because both Q_OBJECT test classes
// are declared in this .cpp file.
KELVA_TEST(TestKelvFileInterface)
KELVA_TEST(TestPasswordInputDialog)
#include "tst_kelvfileinterface.moc"
