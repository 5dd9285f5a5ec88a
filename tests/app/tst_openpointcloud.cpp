/*
 * Drives the main window's point-cloud open command from start to end, with a ModalAnswerer
 * supplying the file path and answering any dialog in place of the user. Each test writes a small
 * text or binary file into a temporary directory, sometimes with a settings file beside it, then
 * triggers the action or calls readPointCloud. It then checks the recorded boxes, the number of
 * models the window holds, their plan coordinates and the "OpenPointCloudPath" value in QSettings.
 * The format question is recognised only by its title, so the helpers need nothing from the
 * answerer but its list of boxes.
 */
#include "analysismodel.h"
#include "filebytes.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "shownwindow.h"
#include "modelinfofile.h"
#include "testregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// asked() compares box titles against this exact text, so if the dialog's title changes, every
// asked() check reports false.
const QString FormatTitle = QStringLiteral("Specify format of point cloud");

// Seven points 1..7 along x, y = 10 x.
QByteArray sevenPoints()
{
    // Each line reads "i,10i,0,255,0,0"; for example, i = 4 gives "4,40,0,255,0,0". Seven lines
    // mean an unthinned read yields nodeCount 7.
    QByteArray text;
    for (int i = 1; i <= 7; ++i)
        text += QByteArray::number(i) + "," + QByteArray::number(10 * i) + ",0,255,0,0\n";
    return text;
}

// The model's points in data coordinates, as "x y".
QStringList planPoints(const AnalysisModel &model)
{
    QStringList list;
    // Node coordinates are stored relative to the model offset, so the offset is added back to
    // give the file's values; z, the third of each node's three doubles, is ignored.
    const QPointF offset = model.modelOffset();
    for (unsigned int i = 0; i < model.nodeCount(); ++i) {
        const double *p = model.nodeCoordinates() + 3 * i;
        list << QStringLiteral("%1 %2").arg(p[0] + offset.x()).arg(p[1] + offset.y());
    }
    return list;
}

// The first box is always the file dialog, so the whole recorded list is searched for the format
// question.
bool asked(const ModalAnswerer &answerer)
{
    for (const ModalAnswerer::Box &box : answerer.boxes()) {
        if (box.title == FormatTitle)
            return true;
    }
    return false;
}

// Chooses survey coordinates and every third point.
void surveyEveryThird(QWidget *dialog)
{
    // Survey coordinates swap the two columns, and step 3 keeps the 1st, 4th and 7th points;
    // chosenOptionsAreUsedAndKept expects "10 1", "40 4" and "70 7".
    dialog->findChild<QRadioButton *>("radioYXButton")->setChecked(true);
    dialog->findChild<QCheckBox *>("thinnedCheckBox")->setChecked(true);
    dialog->findChild<QComboBox *>("stepComboBox")->setCurrentText("3");
    // The click is queued, so it arrives from the event loop after this handler has returned, not
    // inside it.
    QMetaObject::invokeMethod(dialog->findChild<QPushButton *>("okButton"), "click",
                              Qt::QueuedConnection);
}

} // namespace

class TestOpenPointCloud : public QObject
{
    Q_OBJECT

private slots:
    void questionOnlyWithoutSettings_data();
    void questionOnlyWithoutSettings();
    void cancelledQuestionReadsNothing();
    void chosenOptionsAreUsedAndKept();
    void failureIsShown();
    void unknownKindIsNamed_data();
    void unknownKindIsNamed();
};

// Each row gives the name of the settings file written beside cloud.txt, if any, and says whether
// the format question should then appear; both spellings are expected to make the question
// unnecessary.
void TestOpenPointCloud::questionOnlyWithoutSettings_data()
{
    QTest::addColumn<QString>("settingsName");
    QTest::addColumn<bool>("asks");
    QTest::newRow("no settings") << QString() << true;
    QTest::newRow("cloud.ini") << "cloud.ini" << false;
    QTest::newRow("CLOUD.INI") << "CLOUD.INI" << false;
}

void TestOpenPointCloud::questionOnlyWithoutSettings()
{
    QFETCH(QString, settingsName);
    QFETCH(bool, asks);
    QTemporaryDir dir;
    const QString path = dir.filePath("cloud.txt");
    QVERIFY(writeFileBytes(path, sevenPoints()));
    // The same settings line is written in both named rows; only the file name differs.
    if (!settingsName.isEmpty())
        QVERIFY(writeFileBytes(dir.filePath(settingsName), "8,SwitchXY,0\n"));

    ShownWindow window;
    QVERIFY(window.pointCloudAction()->isEnabled());
    ModalAnswerer answerer;
    answerer.setFilePath(path);
    // The handler presses OK without touching any option, so when the question does appear, the
    // read continues with the dialog's own choices.
    answerer.setHandler([](QWidget *dialog) {
        QMetaObject::invokeMethod(dialog->findChild<QPushButton *>("okButton"), "click",
                                  Qt::QueuedConnection);
    });
    window.pointCloudAction()->trigger();
    QCOMPARE(asked(answerer), asks);
    // The file dialog comes first whether or not the format question follows.
    QCOMPARE(answerer.boxes().first().title,
             QStringLiteral("Please specify the point cloud file to open."));
    QCOMPARE(window.models().size(), 1);
    // The value is 7u because nodeCount is unsigned; all seven points are read, since neither row
    // thins the cloud.
    QCOMPARE(window.models().first()->nodeCount(), 7u);
    // After a successful read, the chosen path is remembered for the next opening.
    QCOMPARE(QSettings().value("OpenPointCloudPath").toString(), path);
}

void TestOpenPointCloud::cancelledQuestionReadsNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cloud.txt");
    QVERIFY(writeFileBytes(path, sevenPoints()));
    // An earlier path is stored first, so the test can show that a cancelled question leaves it
    // unchanged.
    QSettings().setValue("OpenPointCloudPath", "/earlier/points.txt");

    ShownWindow window;
    ModalAnswerer answerer;
    answerer.setFilePath(path);
    answerer.setHandler([](QWidget *dialog) {
        QMetaObject::invokeMethod(dialog->findChild<QPushButton *>("cancelButton"), "click",
                                  Qt::QueuedConnection);
    });
    window.pointCloudAction()->trigger();
    QVERIFY(asked(answerer));
    // Cancelling the format question must leave no model behind.
    QVERIFY(window.models().isEmpty());
    QCOMPARE(QSettings().value("OpenPointCloudPath").toString(), QStringLiteral("/earlier/points.txt"));
}

void TestOpenPointCloud::chosenOptionsAreUsedAndKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cloud.txt");
    QVERIFY(writeFileBytes(path, sevenPoints()));

    // The inner block ends the first answerer's life before the second is made for the reopening.
    ShownWindow window;
    {
        ModalAnswerer answerer;
        answerer.setFilePath(path);
        answerer.setHandler(surveyEveryThird);
        window.pointCloudAction()->trigger();
        QVERIFY(asked(answerer));
    }
    QCOMPARE(window.models().size(), 1);
    AnalysisModel *model = window.models().first();
    QCOMPARE(planPoints(*model), (QStringList{"10 1", "40 4", "70 7"}));

    // The options are saved with the settings: the next opening asks nothing.
    ModelInfoFile *settings = model->modelInfoFile();
    // These values differ from the default 0 passed to pointCloudValue below, so reading them back
    // proves they came from the file.
    settings->setPointCloudValue("PointCloudPointSize", 3.5);
    settings->setPointCloudValue("PointCloudAlwaysTop", 1);
    // Saving as cloud.ini beside cloud.txt gives the settings file the name that
    // questionOnlyWithoutSettings shows is found on opening.
    QVERIFY(settings->save(dir.filePath("cloud.ini")));
    ShownWindow again;
    ModalAnswerer answerer;
    answerer.setFilePath(path);
    // No handler is set, since the format question is expected not to appear.
    again.pointCloudAction()->trigger();
    QVERIFY(!asked(answerer));
    QCOMPARE(again.models().size(), 1);
    AnalysisModel *reopened = again.models().first();
    // The reopened cloud has the same three swapped points, so the thinning and swap options came
    // from the saved file.
    QCOMPARE(planPoints(*reopened), (QStringList{"10 1", "40 4", "70 7"}));
    ModelInfoFile *kept = reopened->modelInfoFile();
    QCOMPARE(kept->pointCloudValue("PointCloudPointSize", 0).toDouble(), 3.5);
    QCOMPARE(kept->pointCloudValue("PointCloudAlwaysTop", 0).toInt(), 1);
}

void TestOpenPointCloud::failureIsShown()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("scan.las");
    // The .las name sends the file to that importer, but its four-byte header is not the expected
    // one, followed by 400 zero bytes.
    QVERIFY(writeFileBytes(path, QByteArray("LASX") + QByteArray(400, '\0')));
    // A settings file is written so that the format question is skipped and the importer itself
    // reports the failure.
    QVERIFY(writeFileBytes(dir.filePath("scan.ini"), "8,SwitchXY,0\n"));

    ShownWindow window;
    ModalAnswerer answerer;
    answerer.setFilePath(path);
    window.pointCloudAction()->trigger();
    QVERIFY(window.models().isEmpty());
    const QStringList texts = answerer.texts();
    QCOMPARE(texts, QStringList{"Failed in reading the pointcloud file.\nIllegal Las data format."});
    // The failure box carries the window's title and a critical icon.
    QCOMPARE(answerer.boxes().last().title, window.windowTitle());
    QCOMPARE(answerer.boxes().last().icon, QMessageBox::Critical);
    // The window must be enabled again and the busy cursor removed, even on the failure path.
    QVERIFY(window.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

// Each row names one way into opening a file: the menu action, the plain readPointCloud call, or
// readPointCloud with extra arguments.
void TestOpenPointCloud::unknownKindIsNamed_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("action") << "action";
    QTest::newRow("read") << "read";
    QTest::newRow("read with options") << "read with options";
}

// A file no importer takes, by any road: one message naming it, and nothing else changes.
void TestOpenPointCloud::unknownKindIsNamed()
{
    QFETCH(QString, road);
    QTemporaryDir dir;
    const QString path = dir.filePath("scan.laz");
    // With a .laz name, the file is expected to be refused by every importer, whatever its bytes.
    QVERIFY(writeFileBytes(path, QByteArray("LASF") + QByteArray(400, '\0')));
    QSettings().setValue("OpenPointCloudPath", "/earlier/points.txt");

    ShownWindow window;
    ModalAnswerer answerer;
    answerer.setFilePath(path);
    if (road == QLatin1String("action"))
        window.pointCloudAction()->trigger();
    else if (road == QLatin1String("read"))
        window.readPointCloud(path);
    else
        window.readPointCloud(path, true, 3);
    // The message names the file by its file name only, not its full path.
    QCOMPARE(answerer.texts(),
             QStringList{QStringLiteral("The file \"scan.laz\" is of a kind that cannot be opened.")});
    QCOMPARE(answerer.boxes().last().title, window.windowTitle());
    QCOMPARE(answerer.boxes().last().icon, QMessageBox::Critical);
    // The refusal comes before any format question is asked.
    QVERIFY(!asked(answerer));
    QVERIFY(window.models().isEmpty());
    // A refused file is not remembered as the last opened path.
    QCOMPARE(QSettings().value("OpenPointCloudPath").toString(), QStringLiteral("/earlier/points.txt"));
    QVERIFY(window.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

KELVA_TEST(TestOpenPointCloud)
#include "tst_openpointcloud.moc"
