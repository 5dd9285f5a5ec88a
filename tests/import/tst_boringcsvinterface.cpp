/*
 * Tests BoringCsvInterface, which reads a folder of boring CSV files into a model. Reads go
 * through readFrom, which keeps the model and any failure text; readFolder first writes the given
 * files into a temporary folder. The slots check the fixture's geometry, which files must be
 * present, how paths and file names are matched, CSV splitting, that no settings file lands beside
 * the data, Japanese texts, and that every truncated title file reads without crashing.
 */
#include "analysismodel.h"
#include "boringcsvinterface.h"
#include "elementlayer.h"
#include "swfailure.h"
#include "testregistry.h"
#include "textcodec.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QTranslator>

#include <cmath>
#include <memory>

namespace {

const QString title = QStringLiteral("BOR_標題.CSV");
const QString threeD = QStringLiteral("BOR_3Dモデリング用.CSV");
const QString soil = QStringLiteral("BOR_土質岩種区分.CSV");

QString fixtureFolder()
{
    return QStringLiteral(KELVA_TEST_DATA "/import/boring");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The title header is encoded in cp932, so the Japanese column names reach the importer as bytes
// in that encoding.
const QByteArray header = TextCodec::cp932()->fromUnicode(QStringLiteral("ID,名前,X,Y,Z,長さ\n"));

struct Read
{
    std::unique_ptr<AnalysisModel> model;
    QString failure;
};

Read readFrom(const QString &path)
{
    BoringCsvInterface importer(nullptr, false);
    Read read;
    // failure runs the read and returns the message of any failure, empty on success. The model is
    // taken afterwards either way and is null when the read failed.
    read.failure = failure([&] { importer.readFile(path); });
    read.model.reset(importer.takeModel());
    return read;
}

// A folder of the named files, each holding the given bytes.
Read readFolder(const QList<QPair<QString, QByteArray>> &files)
{
    // The folder and its files are deleted when this function returns, after the read has
    // finished.
    QTemporaryDir dir;
    for (const auto &file : files)
        writeFile(dir.filePath(file.first), file.second);
    return readFrom(dir.path());
}

QVector<double> node(const AnalysisModel &model, int number)
{
    // Coordinates are one flat array of x, y, z triples, so the node's index is multiplied by 3.
    const double *p = model.nodeCoordinates() + 3 * model.nodeIndex(number);
    return {p[0], p[1], p[2]};
}

bool near(const QVector<double> &a, const QVector<double> &b)
{
    for (int k = 0; k < 3; ++k) {
        // Each axis must agree within 1e-9, which absorbs the rounding of sines and cosines.
        if (std::abs(a.at(k) - b.at(k)) > 1e-9)
            return false;
    }
    return true;
}

} // namespace

class TestBoringCsvInterface : public QObject
{
    Q_OBJECT

private slots:
    void fixtureBorings();
    void missingFiles_data();
    void missingFiles();
    void namesAndPaths();
    void splitCsvLine_data();
    void splitCsvLine();
    void noSettingsBesideTheData();
    void japaneseTexts();
    void prefixesNeverCrash();
};

void TestBoringCsvInterface::fixtureBorings()
{
    const Read read = readFrom(fixtureFolder() + QLatin1Char('/') + title);
    QVERIFY2(read.failure.isEmpty(), qPrintable(read.failure));
    const AnalysisModel &model = *read.model;
    QCOMPARE(model.modelType(), 4);
    QCOMPARE(model.name(), QStringLiteral("Boring Data"));
    QCOMPARE(model.elementLayers(), QList<int>{1});
    QCOMPARE(model.elementLayer(1)->getName(), QStringLiteral("geological column"));
    QCOMPARE(model.elementLayer(1)->color(), QColor(Qt::white));
    // Five borings and the one sharing the first one's identifier; the short line is passed over.
    QCOMPARE(model.nodeCount(), 12u);
    QCOMPARE(model.elementCount(), 6u);
    QCOMPARE(model.elementTypes()[5], 102);

    // Boring k becomes nodes 2k+1 (start) and 2k+2 (end). For the first boring, length 20 at 30
    // degrees ends 20 × 0.5 = 10 along +x and 20 × 0.866 ≈ 17.32 below the start height of 10, at
    // about -7.32.
    const double s30 = 0.5, c30 = std::sqrt(3.0) / 2, s45 = std::sqrt(0.5);
    const QList<QPair<QVector<double>, QVector<double>>> lines{
        // 30 degrees towards 90: half the length towards +x.
        {{0, 0, 10}, {20 * s30, 0, 10 - 20 * c30}},
        // Horizontal towards -y.
        {{100, 0, 5}, {100, -10, 5}},
        // An inclination without a direction leans towards +y.
        {{0, 100, 0}, {0, 100 + 10 * s45, -10 * s45}},
        // Inclination 0: vertical whatever the direction.
        {{50, 50, 0}, {50, 50, -10}},
        // The quoted last field reads as 45.
        {{10, 10, 0}, {10, 10 + 10 * s45, -10 * s45}},
        {{5, 5, 5}, {5, 5, 0}}};
    for (int k = 0; k < lines.size(); ++k) {
        QVERIFY2(near(node(model, 2 * k + 1), lines.at(k).first), qPrintable(QString::number(k)));
        QVERIFY2(near(node(model, 2 * k + 2), lines.at(k).second), qPrintable(QString::number(k)));
    }

    BoringCsvInterface importer(nullptr, false);
    QStringList names;
    // sourceFiles lists the folder's recognised files in a fixed order, with the title file last.
    for (const QString &file : importer.sourceFiles(fixtureFolder()))
        names << QFileInfo(file).fileName();
    QCOMPARE(names, (QStringList{threeD, soil, "BOR_孔内水位.CSV", title}));
}

void TestBoringCsvInterface::missingFiles_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArray>("titleText");
    QTest::addColumn<QString>("message");
    // A title line here has six fields, and files other than the title file hold only "x".
    const QByteArray oneBoring = header + "B1,n,0,0,0,10\n";
    QTest::newRow("no title file") << QStringList{threeD, soil} << QByteArray()
                                   << "Title file not found.";
    QTest::newRow("only the title file")
        << QStringList{title} << oneBoring << "3D modelling data file not found.";
    QTest::newRow("no soil file") << QStringList{title, threeD} << oneBoring
                                  << "Soil and Rock data file not found.";
    // A title file holding only five-field lines, or only the header, counts as empty.
    QTest::newRow("five-field lines") << QStringList{title, threeD, soil}
                                      << header + "B1,n,0,0,0\nB2,n,1,1,1\n"
                                      << "The title file is empty.";
    QTest::newRow("header only") << QStringList{title, threeD, soil} << header
                                 << "The title file is empty.";
    QTest::newRow("complete") << QStringList{title, threeD, soil} << oneBoring << QString();
}

void TestBoringCsvInterface::missingFiles()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArray, titleText);
    QFETCH(QString, message);
    QList<QPair<QString, QByteArray>> written;
    for (const QString &name : files)
        written.append({name, name == title ? titleText : QByteArray("x\n")});
    const Read read = readFolder(written);
    QCOMPARE(read.failure, message);
    // A failure and a null model always go together; a complete folder yields a model and no
    // message.
    QCOMPARE(read.model == nullptr, !message.isEmpty());
}

void TestBoringCsvInterface::namesAndPaths()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("bor_標題.csv")), header + "B1,n,0,0,0,10\n");
    writeFile(dir.filePath(QStringLiteral("Bor_3Dモデリング用.Csv")), "x");
    writeFile(dir.filePath(soil), "x");
    writeFile(dir.filePath(QStringLiteral("notes.csv")), "x");
    // The prefix and extension match regardless of case. The importer accepts the folder, the
    // folder with a trailing slash, or any file inside it, and each gives the same model, whose
    // path is the folder with one trailing slash.
    for (const QString &path : {dir.path(), dir.path() + QLatin1Char('/'),
                                dir.filePath(QStringLiteral("notes.csv"))}) {
        const Read read = readFrom(path);
        QVERIFY2(read.failure.isEmpty(), qPrintable(path + ": " + read.failure));
        QCOMPARE(read.model->elementCount(), 1u);
        QCOMPARE(read.model->filePath(), dir.path() + QLatin1Char('/'));
    }

    BoringCsvInterface importer(nullptr, false);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    // Reading from an archive, with null arguments here, makes no model and emits no
    // commandStarted.
    importer.readFromArchive(nullptr, title, QStringLiteral("project.kelv"), nullptr, false);
    QVERIFY(!importer.model());
    QCOMPARE(started.size(), 0);
    QVERIFY(importer.isMultiFileSource());
    QCOMPARE(importer.sourceType(), 11);
}

void TestBoringCsvInterface::splitCsvLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    // Fields are trimmed, a trailing comma adds no field, quotes keep commas, doubled quotes
    // become one, and an unclosed quote runs to the end of the line; an empty line gives no
    // fields.
    QTest::newRow("plain, trimmed") << " a , b ,c" << QStringList{"a", "b", "c"};
    QTest::newRow("empty fields") << ",a,,b" << QStringList{"", "a", "", "b"};
    QTest::newRow("trailing comma") << "a,b," << QStringList{"a", "b"};
    QTest::newRow("quoted comma") << "\"a,b\",c" << QStringList{"a,b", "c"};
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x" << QStringList{"say \"hi\"", "x"};
    QTest::newRow("quote at the end") << "a,\"45\"" << QStringList{"a", "45"};
    QTest::newRow("unclosed quote") << "a,\"b,c" << QStringList{"a", "b,c"};
    QTest::newRow("empty line") << "" << QStringList();
}

void TestBoringCsvInterface::splitCsvLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(BoringCsvInterface::splitCsvLine(line), fields);
}

// The boring model shares the simple-form type but names a folder: saving its layers
// writes nothing beside a simple form that lives in the same folder.
void TestBoringCsvInterface::noSettingsBesideTheData()
{
    QTemporaryDir dir;
    // simple_form.csv is a copy of the soil file, so the folder holds four files before saving.
    for (const QString &name : {title, threeD, soil, QStringLiteral("simple_form.csv")})
        QVERIFY(QFile::copy(fixtureFolder() + QLatin1Char('/') + (name == QLatin1String("simple_form.csv") ? soil : name),
                            dir.filePath(name)));
    const Read read = readFrom(dir.path());
    // The boring model has no settings path, and saving still reports success while the folder
    // keeps exactly its four files. A model of the same type opened on the csv file itself gets
    // simple_vis.ini beside it as its path.
    QCOMPARE(read.model->visualizationSettingsPath(), QString());
    QVERIFY(read.model->saveVisualizationSettings());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);

    AnalysisModel simpleForm(dir.filePath(QStringLiteral("simple_form.csv")), 4, QString());
    QCOMPARE(simpleForm.visualizationSettingsPath(), dir.filePath(QStringLiteral("simple_vis.ini")));
}

void TestBoringCsvInterface::japaneseTexts()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    QCoreApplication::installTranslator(&translator);
    const Read read = readFrom(fixtureFolder());
    // Both reads run while the translator is installed, so the model name, the layer name and the
    // missing-file message all come out translated.
    const Read missing = readFolder({{title, header + "B1,n,0,0,0,10\n"}});
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(read.model->name(), QStringLiteral("ボーリングデータ"));
    QCOMPARE(read.model->elementLayer(1)->getName(), QStringLiteral("柱状図"));
    QCOMPARE(missing.failure, QStringLiteral("BOR_3Dモデリング用.csv ファイルが見つかりません。"));
}

void TestBoringCsvInterface::prefixesNeverCrash()
{
    QFile file(fixtureFolder() + QLatin1Char('/') + title);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    // Every prefix of the fixture's title file, from empty to whole, is read with the other two
    // files present. Each read must give either a model with at most the fixture's 6 elements or
    // the empty-title failure.
    for (int size = 0; size <= whole.size(); ++size) {
        const Read read = readFolder({{title, whole.left(size)}, {threeD, "x"}, {soil, "x"}});
        QVERIFY(read.model || read.failure == QLatin1String("The title file is empty."));
        if (read.model)
            QVERIFY(read.model->elementCount() <= 6u);
    }
}

KELVA_TEST(TestBoringCsvInterface)
#include "tst_boringcsvinterface.moc"
