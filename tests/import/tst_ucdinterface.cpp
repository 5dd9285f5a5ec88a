#include "analysismodel.h"
#include "dataset.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "messagelog.h"
#include "modelinfofile.h"
#include "quietlog.h"
#include "swexception.h"
#include "swfailure.h"
#include "testregistry.h"
#include "ucddataset.h"
#include "ucdinterface.h"
#include "zipwriter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString fixturePath(const QString &name)
{
    return QStringLiteral(KELVA_TEST_DATA "/import/ucd/") + name;
}

QByteArray fixture(const QString &name)
{
    QFile file(fixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Read
{
    std::unique_ptr<AnalysisModel> model;
    QString failure;
};

Read readText(const QByteArray &text)
{
    UcdInterface importer(nullptr, false);
    Read read;
    read.failure = failure([&] {
        read.model = importer.readUcd(QStringLiteral("mesh.inp"), text.constData(), text.size(),
                                      QString());
    });
    return read;
}

// "property name" of every layer, in property order.
QStringList layerNames(const AnalysisModel &model)
{
    QStringList names;
    for (int property : model.elementLayers())
        names << QStringLiteral("%1 %2").arg(property).arg(model.elementLayer(property)->getName());
    return names;
}

// "name:components" of every data set, "+" when its derived set was built.
QStringList dataSets(const AnalysisModel &model)
{
    QStringList sets;
    for (int i = 0; i < model.dataSetCount(); ++i) {
        auto *data = static_cast<UcdDataSet *>(model.dataSet(i));
        sets << QStringLiteral("%1:%2%3")
                    .arg(data->name())
                    .arg(data->componentCount())
                    .arg(data->derivedDataSet() ? QStringLiteral("+") : QString());
    }
    return sets;
}

} // namespace

class TestUcdInterface : public QObject
{
    Q_OBJECT

private slots:
    void fixtures_data();
    void fixtures();
    void mixedMesh();
    void failureClosesProgress();
    void fileWithSettings();
    void projectArchive();
    void prefixesNeverCrash();
};

void TestUcdInterface::fixtures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("elements");
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<QStringList>("dataSets");
    QTest::addColumn<QString>("message");

    const QStringList none;
    const QString broken = QStringLiteral("The UCD file is broken at line %1.");
    QTest::newRow("mixed mesh")
        << fixture("mixed.inp") << 16 << 9
        << QStringList{"1 Material_1", "2 Material_2", "3 Material_3", "4 Material_4"}
        << QStringList{"Nodal Data:1+", "Elemental Data:1+"} << QString();
    QTest::newRow("quad8 adds no element") << fixture("quad8.inp") << 8 << 1
                                           << QStringList{"1 Material_1"} << none << QString();
    QTest::newRow("nodes only") << fixture("nodes_only.inp") << 3 << 0
                                << QStringList{"1 UCD Nodes"} << none << QString();
    QTest::newRow("comments only") << fixture("comments_only.inp") << 0 << 0 << none << none
                                   << QString();
    QTest::newRow("4 1 2 0 0 with sizes 2 1 1")
        << fixture("nodal_2_1_1.inp") << 4 << 1 << QStringList{"1 Material_1"}
        << QStringList{"Nodal Data:2+"} << QString();
    QTest::newRow("sizes 2 1 3 are four components")
        << fixture("sizes_213.inp") << 2 << 0 << QStringList{"1 UCD Nodes"}
        << QStringList{"Nodal Data:4+"} << QString();
    QTest::newRow("block ending early")
        << fixture("block_early.inp") << 4 << 1 << QStringList{"1 Material_1"}
        << QStringList{"Nodal Data:1"} << QString();
    QTest::newRow("truncated between lines")
        << fixture("truncated.inp") << 16 << 6
        << QStringList{"1 Material_1", "2 Material_2", "3 Material_3"} << none << QString();
    QTest::newRow("short size line: no data set")
        << QByteArray("1 0 1 0 0\n1 0 0 0\n1\n") << 1 << 0 << QStringList{"1 UCD Nodes"} << none
        << QString();
    QTest::newRow("missing node") << fixture("missing_node.inp") << 0 << 0 << none << none
                                  << "Element data is invalid.";
    QTest::newRow("short node line") << fixture("short_line.inp") << 0 << 0 << none << none
                                     << broken.arg(3);
    QTest::newRow("short header") << QByteArray("#\n3 1 0\n") << 0 << 0 << none << none
                                  << broken.arg(2);
    QTest::newRow("short cell line")
        << QByteArray("3 1 0 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n1 1 tri 1 2\n") << 0 << 0 << none
        << none << broken.arg(5);
    QTest::newRow("sizes adding up to 0")
        << QByteArray("1 0 1 0 0\n1 0 0 0\n1 0\n") << 0 << 0 << none << none << broken.arg(3);
    QTest::newRow("sizes adding up below 0")
        << QByteArray("1 0 1 0 0\n1 0 0 0\n2 3 -4\n") << 0 << 0 << none << none << broken.arg(3);
    QTest::newRow("more components than lines")
        << QByteArray("1 0 1 0 0\n1 0 0 0\n1 2000000000\nA\n") << 0 << 0 << none << none
        << broken.arg(3);
    QTest::newRow("garbage") << fixture("garbage.inp") << 0 << 0 << none << none << broken.arg(1);
    QTest::newRow("counts beyond the file")
        << QByteArray("4000000000 4000000000 1 1 0\n1 0 0 0\n") << 1 << 0
        << QStringList{"1 UCD Nodes"} << none << QString();
}

void TestUcdInterface::fixtures()
{
    QFETCH(QByteArray, text);
    QFETCH(int, nodes);
    QFETCH(int, elements);
    QFETCH(QStringList, layers);
    QFETCH(QStringList, dataSets);
    QFETCH(QString, message);
    const QuietLog quiet;
    const Read read = readText(text);
    QCOMPARE(read.failure, message);
    if (!message.isEmpty()) {
        QVERIFY(!read.model);
        return;
    }
    QCOMPARE(int(read.model->nodeCount()), nodes);
    QCOMPARE(int(read.model->elementCount()), elements);
    QCOMPARE(layerNames(*read.model), layers);
    QCOMPARE(::dataSets(*read.model), dataSets);
}

void TestUcdInterface::mixedMesh()
{
    const Read read = readText(fixture("mixed.inp"));
    const AnalysisModel &model = *read.model;
    QCOMPARE(model.modelType(), 5);
    QVERIFY(model.isSectionExportEnabled());
    const QList<int> types{1, 102, 203, 204, 304, 305, 306, 308, 308};
    for (int e = 0; e < types.size(); ++e)
        QCOMPARE(model.elementTypes()[e], types.at(e));
    QCOMPARE(model.elementNumbers()[8], 9);
    const DataSet *nodal = model.dataSetOfKind(1);
    QCOMPARE(nodal->componentName(0), QStringLiteral("Temperature"));
    QCOMPARE(nodal->componentFormat(0), QStringLiteral(" degC"));
    QCOMPARE(nodal->value(15, 0).toDouble(), 7.5);
    QCOMPARE(model.dataSetOfKind(2)->value(8, 0).toDouble(), 90.0);

    const Read nodes = readText(fixture("nodes_only.inp"));
    QCOMPARE(nodes.model->elementLayer(1)->group(ElementLayer::PointSlot)->elementCount(), 3u);
}

void TestUcdInterface::failureClosesProgress()
{
    const QuietLog quiet;
    UcdInterface importer(nullptr, false);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    const QByteArray text = fixture("missing_node.inp");
    QVERIFY_EXCEPTION_THROWN(importer.readUcd(QStringLiteral("m.inp"), text.constData(),
                                              text.size(), QString()),
                             SwException);
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Reading the UCD file..."));
    QCOMPARE(aborted.size(), 1);
    QCOMPARE(aborted.at(0).at(0).toString(), QStringLiteral("Failed in reading the UCD file."));
    QCOMPARE(finished.size(), 0);

    QCOMPARE(failure([&] { importer.readFile(QStringLiteral("/nowhere/mesh.inp")); }),
             QStringLiteral("Cannot open the UCD file."));
}

void TestUcdInterface::fileWithSettings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.b.inp"));
    QVERIFY(QFile::copy(fixturePath("mixed.inp"), path));
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("a.b.ini")), "5,Origin,102030\n"));
    // A settings "file" that cannot be opened is shown; the model is read all the same.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a.b_vis.ini")));
    const MessageLog log;
    UcdInterface importer(nullptr, false);
    importer.readFile(path);
    std::unique_ptr<AnalysisModel> model(importer.takeModel());
    QVERIFY(model);
    QCOMPARE(log.matching(QStringLiteral("Cannot open the ucd visualization file.")).size(), 1);
    QCOMPARE(model->modelInfoFile()->importerValue(QStringLiteral("Origin"), 0).toInt(), 102030);

    QDir(dir.path()).rmdir(QStringLiteral("a.b_vis.ini"));
    QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("A.B_VIS.INI")), "9,x,1,0,\n"));
    const QStringList files = importer.sourceFiles(path);
    QCOMPARE(files.filter(QStringLiteral("_VIS.INI")).size(), 1);
}

void TestUcdInterface::projectArchive()
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("project.kelv"));
    QVERIFY(writeZip(zip, {{QStringLiteral("data/Mixed.inp"), fixture("mixed.inp")},
                           {QStringLiteral("data/mixed.INI"), "5,Origin,405060\n"}}));
    QuaZip archive(zip);
    QVERIFY(archive.open(QuaZip::mdUnzip));
    QVERIFY(archive.setCurrentFile(QStringLiteral("data/Mixed.inp")));
    UcdInterface importer(nullptr, false);
    importer.readFromArchive(&archive, QStringLiteral("data/Mixed.inp"), zip, nullptr, true);
    std::unique_ptr<AnalysisModel> model(importer.takeModel());
    QCOMPARE(model->nodeCount(), 16u);
    QCOMPARE(model->projectPath(), zip);
    QVERIFY(model->isFromEmbeddedProject());
    QCOMPARE(model->modelInfoFile()->importerValue(QStringLiteral("Origin"), 0).toInt(), 405060);
}

void TestUcdInterface::prefixesNeverCrash()
{
    const QuietLog quiet;
    for (const char *name : {"mixed.inp", "sizes_213.inp"}) {
        const QByteArray whole = fixture(QLatin1String(name));
        for (int size = 0; size <= whole.size(); ++size) {
            const Read read = readText(whole.left(size));
            QVERIFY(read.model || !read.failure.isEmpty());
        }
    }
}

KELVA_TEST(TestUcdInterface)
#include "tst_ucdinterface.moc"
