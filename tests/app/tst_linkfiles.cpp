/*
 * Checks how the main window opens files linked from models: names are resolved against the
 * model's folder or its project archive, files that may run are confirmed first, and failures end
 * in a message box. UrlRecorder collects the URLs that would be opened, and ModalAnswerer records
 * each message box and answers it. One MainWindow serves all tests, while init() builds fresh
 * temporary folders and a model for each test and cleanup() removes them, model first. The
 * related-file dialog and its Japanese texts are checked last.
 */
#include "analysismodel.h"
#include "glwidget.h"
#include "layerinfoconfig.h"
#include "mainwindow.h"
#include "marker.h"
#include "modalanswerer.h"
#include "selectfiledialog.h"
#include "testregistry.h"
#include "urlrecorder.h"
#include "widgetlookup.h"
#include "zipwriter.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

#include <unistd.h>

namespace {

// Writes one byte and, only when extra permissions are asked for, adds them to the file's own; it
// fails if the file cannot be opened or written.
bool touch(const QString &path, QFileDevice::Permissions extra = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
        return false;
    file.close();
    return !extra || file.setPermissions(file.permissions() | extra);
}

} // namespace

class TestLinkFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_window = std::make_unique<MainWindow>(); }
    void cleanupTestCase() { m_window.reset(); }
    void init();
    void cleanup();
    void opensResolvedFiles_data();
    void opensResolvedFiles();
    void refusesWhatIsNotInsideOrMissing_data();
    void refusesWhatIsNotInsideOrMissing();
    void asksBeforeOpeningWhatMayRun_data();
    void asksBeforeOpeningWhatMayRun();
    void sceneObjectsOpenTheirLinks();
    void projectModelOpensTheExtractedCopy();
    void selectFileDialogOpensAndStays();
    void linkTextsInJapanese();

private:
    QString path(const QString &name) const { return m_folder->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QTemporaryDir> m_outside;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<AnalysisModel> m_model;
};

void TestLinkFiles::init()
{
    // m_folder is the model's folder, holding photo.jpg and docs/report.pdf; m_outside holds a
    // file that lies beyond it.
    m_folder = std::make_unique<QTemporaryDir>();
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("docs")));
    QVERIFY(touch(path("photo.jpg")));
    QVERIFY(touch(path("docs/report.pdf")));
    QVERIFY(touch(m_outside->filePath("outside.txt")));
    // The model names model.csv in that folder, though that file is never written.
    m_model = std::make_unique<AnalysisModel>(path("model.csv"), 4, QString());
}

void TestLinkFiles::cleanup()
{
    // The model is released before the folders its path points into.
    m_model.reset();
    m_outside.reset();
    m_folder.reset();
}

void TestLinkFiles::opensResolvedFiles_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    // Each link is resolved against the model's folder: case is ignored, backslashes act as
    // separators and a leading ./ is dropped, so DOCS\report.pdf opens docs/report.pdf.
    QTest::newRow("relative") << "photo.jpg" << "photo.jpg";
    QTest::newRow("other case") << "PHOTO.JPG" << "photo.jpg";
    QTest::newRow("backslash folder") << "DOCS\\report.pdf" << "docs/report.pdf";
    QTest::newRow("dot folder") << "./photo.jpg" << "photo.jpg";
}

void TestLinkFiles::opensResolvedFiles()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    UrlRecorder recorder;
    ModalAnswerer answerer;
    m_window->openLinkFile(m_model.get(), link);
    // A link that resolves opens without any message box.
    QVERIFY(answerer.boxes().isEmpty());
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(path(opened))});

    // An existing absolute name is taken as it is, whatever the model.
    recorder.urls.clear();
    m_window->openLinkFile(m_model.get(), m_outside->filePath("outside.txt"));
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(m_outside->filePath("outside.txt"))});
}

void TestLinkFiles::refusesWhatIsNotInsideOrMissing_data()
{
    QTest::addColumn<QString>("link");
    // The model here sits in docs, so ../photo.jpg names the real photo and ../docs/report.pdf
    // even leads back into docs, yet both are refused.
    QTest::newRow("parent folder") << "../photo.jpg";
    QTest::newRow("back in through the parent") << "../docs/report.pdf";
    QTest::newRow("drive letter") << "C:\\photo.jpg";
    QTest::newRow("absent") << "missing.jpg";
    // An absolute name that does not exist, a drive letter and a folder are refused the same way.
    QTest::newRow("absent absolute") << "/nonexistent/kelva/photo.jpg";
    QTest::newRow("a folder") << ".";
}

void TestLinkFiles::refusesWhatIsNotInsideOrMissing()
{
    QFETCH(QString, link);
    // The files named exist, but outside the model's folder.
    AnalysisModel model(path("docs/model.csv"), 4, QString());
    UrlRecorder recorder;
    ModalAnswerer answerer;
    m_window->openLinkFile(&model, link);
    QVERIFY(recorder.urls.isEmpty());
    // Each refusal opens nothing and shows exactly one critical box with the same title and text.
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    QCOMPARE(answerer.boxes().first().text, QStringLiteral("Can not open the link file."));
    QCOMPARE(answerer.boxes().first().icon, QMessageBox::Critical);
}

void TestLinkFiles::asksBeforeOpeningWhatMayRun_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("executableBit");
    // The first three have no executable bit and are caught by their extension alone, in any case;
    // "tool" has no extension and is caught only by its owner-execute bit.
    QTest::newRow("shell script") << "run.sh" << false;
    QTest::newRow("desktop entry") << "app.desktop" << false;
    QTest::newRow("batch file, upper case") << "RUN.BAT" << false;
    QTest::newRow("executable bit") << "tool" << true;
}

void TestLinkFiles::asksBeforeOpeningWhatMayRun()
{
    QFETCH(QString, name);
    QFETCH(bool, executableBit);
    QVERIFY(touch(path(name), executableBit ? QFileDevice::ExeOwner : QFileDevice::Permissions()));
    UrlRecorder recorder;
    // The answerer declines first, so the question is asked but nothing opens; the question names
    // the resolved full path.
    ModalAnswerer answerer(QStringLiteral("&No"));
    m_window->openLinkFile(m_model.get(), name);
    QVERIFY(recorder.urls.isEmpty());
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().text,
             QStringLiteral("Is it OK if the file \"%0\" is opened?").arg(path(name)));

    // Answering yes opens the file, and the second call asks again rather than reusing the first
    // answer.
    answerer.setButtonText(QStringLiteral("&Yes"));
    m_window->openLinkFile(m_model.get(), name);
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(path(name))});
    QCOMPARE(answerer.boxes().size(), 2);
}

void TestLinkFiles::sceneObjectsOpenTheirLinks()
{
    UrlRecorder recorder;
    ModalAnswerer answerer;
    Marker marker(m_model.get(), 1, 0.0, 0.0, 0.0, QStringLiteral("m"));
    // An empty link is ignored silently, with no URL and no box.
    marker.setLinkFile(QString());
    emit m_window->glWidget()->openLinkFile(&marker);
    QVERIFY(recorder.urls.isEmpty());
    QVERIFY(answerer.boxes().isEmpty());

    // Markers and layer infos both resolve their links against their model's folder, and the URLs
    // arrive in the order the signals are sent.
    marker.setLinkFile(QStringLiteral("photo.jpg"));
    emit m_window->glWidget()->openLinkFile(&marker);
    LayerInfoConfig info;
    info.model = m_model.get();
    info.linkFile = QStringLiteral("docs/report.pdf");
    emit m_window->glWidget()->openLinkFile(&info);
    QCOMPARE(recorder.urls, (QList<QUrl>{QUrl::fromLocalFile(path("photo.jpg")),
                                         QUrl::fromLocalFile(path("docs/report.pdf"))}));
    QVERIFY(answerer.boxes().isEmpty());
}

// The project's own copy wins over a file of that name beside the project.
void TestLinkFiles::projectModelOpensTheExtractedCopy()
{
    const QString project = path(QStringLiteral("links_%1.kelv").arg(::getpid()));
    QVERIFY(writeZip(project, {{"model.csv", "x"}, {"photos/photo.jpg", "inside"}}));
    // The model names its file relative to the archive it came from, and project is that archive's
    // path.
    AnalysisModel model(QStringLiteral("model.csv"), 4, project);
    UrlRecorder recorder;
    ModalAnswerer answerer;
    // The backslash path is found inside the archive and opened from an extracted copy, whose
    // content is the archived "inside".
    m_window->openLinkFile(&model, QStringLiteral("photos\\photo.jpg"));
    QCOMPARE(recorder.urls.size(), 1);
    const QString opened = recorder.urls.first().toLocalFile();
    QVERIFY(opened != path("photo.jpg"));
    QVERIFY(opened.endsWith(QStringLiteral("/photos/photo.jpg")));
    QFile copy(opened);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("inside"));

    // Not in the project: the project's folder is searched.
    m_window->openLinkFile(&model, QStringLiteral("docs/report.pdf"));
    QCOMPARE(recorder.urls.last(), QUrl::fromLocalFile(path("docs/report.pdf")));
    QVERIFY(answerer.boxes().isEmpty());

    // A project that is gone says why.
    QVERIFY(QFile::remove(project));
    // With the archive deleted, no URL is added and the one box reports the project as the
    // failure.
    m_window->openLinkFile(&model, QStringLiteral("photos/photo.jpg"));
    QCOMPARE(recorder.urls.size(), 2);
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    QCOMPARE(answerer.boxes().first().text, QStringLiteral("Failed to open the kelv file."));
}

void TestLinkFiles::selectFileDialogOpensAndStays()
{
    // Names are relative to the folder; gone.txt is listed but does not exist.
    SelectFileDialog dialog(m_folder->path(), {"photo.jpg", "docs/report.pdf", "gone.txt"}, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Related File List"));
    QCOMPARE(dialog.size(), QSize(610, 231));
    dialog.show();
    UrlRecorder recorder;
    ModalAnswerer answerer;
    auto *list = child<QListWidget>(dialog, "listWidget");
    auto *open = child<QPushButton>(dialog, "openButton");

    // Pressing open with no row selected only asks for a selection.
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(answerer.texts(), QStringList{"Please select a file to open."});

    // Both the open button and a double click open the current row, and the dialog stays visible
    // afterwards.
    list->setCurrentRow(1);
    QTest::mouseClick(open, Qt::LeftButton);
    list->setCurrentRow(0);
    emit list->itemDoubleClicked(list->item(0));
    QCOMPARE(recorder.urls, (QList<QUrl>{QUrl::fromLocalFile(path("docs/report.pdf")),
                                         QUrl::fromLocalFile(path("photo.jpg"))}));
    QVERIFY(dialog.isVisible());

    // gone.txt cannot be opened, so a message is shown instead of a URL.
    list->setCurrentRow(2);
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(answerer.texts().last(), QStringLiteral("Can not open the file."));

    QTest::mouseClick(child<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

// The related-file list and the messages of links read in Japanese.
void TestLinkFiles::linkTextsInJapanese()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    QCoreApplication::installTranslator(&translator);
    // The guard removes the translator however the test ends, so later tests see the English texts
    // again.
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    SelectFileDialog dialog(m_folder->path(), {"photo.jpg", "gone.txt"}, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("関連ファイル一覧"));
    auto *open = child<QPushButton>(dialog, "openButton");
    QCOMPARE(open->text(), QStringLiteral("開く"));
    QCOMPARE(child<QPushButton>(dialog, "closeButton")->text(), QStringLiteral("閉じる"));
    dialog.show();
    UrlRecorder recorder;
    ModalAnswerer answerer;
    // The first click has nothing selected and the second opens gone.txt, which is row 1.
    QTest::mouseClick(open, Qt::LeftButton);
    child<QListWidget>(dialog, "listWidget")->setCurrentRow(1);
    QTest::mouseClick(open, Qt::LeftButton);

    Marker marker(m_model.get(), 1, 0.0, 0.0, 0.0, QStringLiteral("m"));
    marker.setLinkFile(QStringLiteral("gone.txt"));
    emit m_window->glWidget()->openLinkFile(&marker);
    // The three recorded messages come, in order, from the empty selection, from the missing
    // gone.txt in the list and from the marker's missing link.
    QCOMPARE(answerer.texts(), (QStringList{QStringLiteral("開くファイルを選択してください。"),
                                            QStringLiteral("ファイルを開けません。"),
                                            QStringLiteral("リンクファイルを開けません。")}));
}

KELVA_TEST(TestLinkFiles)
#include "tst_linkfiles.moc"
