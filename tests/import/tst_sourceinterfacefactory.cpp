/*
 * Tests SourceInterfaceFactory, which picks an importer for a file path, an archive entry or a
 * numeric type code. Each test asks the singleton for an importer, compares its sourceType() with
 * the expected code, and uses registerFlag to read registersModel() from the importer classes that
 * have it. For file paths the choice rests on the suffix, on name patterns for CSV files and, for
 * XML, on the file's opening lines. For archive entries it rests on the bytes handed in, and for
 * type codes on the number alone.
 */
#include "csvinterface.h"
#include "kelvfileinterface.h"
#include "singlevoxelinterface.h"
#include "sourceinterfacefactory.h"
#include "swexception.h"
#include "testregistry.h"
#include "textcodec.h"
#include "txtsurfaceinterface.h"
#include "ucdinterface.h"
#include "zelvointerface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <memory>

namespace {

// "BOR_" and the Japanese word for title, as the boring-data folders name their title file.
QString boringTitle(const QByteArray &suffix)
{
    return TextCodec::cp932()->toUnicode(QByteArray("BOR_\x95\x57\x91\xE8") + suffix);
}

// The register flag of the importers that have one; -1 for the others.
int registerFlag(SourceInterface *importer)
{
    // The casts are tried in turn and the first class that matches gives its flag as an int; a
    // null importer or one of none of these classes gives -1.
    if (auto *csv = qobject_cast<CsvInterface *>(importer))
        return csv->registersModel();
    if (auto *ucd = qobject_cast<UcdInterface *>(importer))
        return ucd->registersModel();
    if (auto *surface = qobject_cast<TxtSurfaceInterface *>(importer))
        return surface->registersModel();
    if (auto *voxel = dynamic_cast<SingleVoxelInterface *>(importer))
        return voxel->registersModel();
    return -1;
}

} // namespace

class TestSourceInterfaceFactory : public QObject
{
    Q_OBJECT

private slots:
    void forFile_data();
    void forFile();
    void entryIsJudgedByItsOwnBytes();
    void forType_data();
    void forType();
};

void TestSourceInterfaceFactory::forFile_data()
{
    QTest::addColumn<QString>("name");
    // Null: no file is written.
    QTest::addColumn<QByteArray>("content");
    // 0 stands for no importer at all.
    QTest::addColumn<int>("type");
    // -1 where registerFlag knows no flag for the importer.
    QTest::addColumn<int>("registers");

    const QByteArray none;
    const QByteArray landXml = "<?xml version=\"1.0\"?>\n  <landxml version=\"1.2\">\n</landxml>\n";
    // Suffixes match without regard to case: site.DXF still gives 2.
    QTest::newRow("DXF") << "site.DXF" << none << 2 << -1;
    QTest::newRow("VRML") << "scene.wrl" << none << 4 << -1;
    // A .txt file, in either case, goes to type 3.
    QTest::newRow("text is a point cloud") << "surface.txt" << none << 3 << -1;
    QTest::newRow("text in capitals") << "POINTS.TXT" << none << 3 << -1;
    // An XML file is judged by its content: 17 only when its root element is LandXML, in any case,
    // and 5 otherwise.
    QTest::newRow("XML column") << "column.xml" << QByteArray("<?xml?>\n<Borings>\n") << 5 << -1;
    // Indentation before the root tag and a lower-case name still count.
    QTest::newRow("XML mark on line 2 in lower case") << "road.XML" << landXml << 17 << -1;
    QTest::newRow("XML root on line 1")
        << "first.xml" << QByteArray("<LandXML>\n<Surfaces>\n") << 17 << -1;
    // A comment between the declaration and the root is passed over.
    QTest::newRow("XML root after a comment")
        << "commented.xml"
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- exported by a CAD -->\n"
                      "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\">\n")
        << 17 << -1;
    // A byte-order mark, processing instructions, a DOCTYPE with an internal subset and a comment
    // over several lines are all passed over before the root.
    QTest::newRow("XML root after a stylesheet and a document type")
        << "styled.xml"
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
                      "<?xml-stylesheet type=\"text/xsl\" href=\"landxml.xsl\"?>\n"
                      "<!DOCTYPE LandXML [\n<!ENTITY a \"b\">\n]>\n<!--\n  several\n  lines\n-->\n"
                      "<landxml version=\"1.2\">\n")
        << 17 << -1;
    QTest::newRow("XML root on the declaration's line")
        << "oneline.xml" << QByteArray("<?xml version=\"1.0\"?><LandXML version=\"1.2\"/>") << 17
        << -1;
    // A LandXML tag inside a comment does not count; the real root is Borings, so 5.
    QTest::newRow("XML tag inside a comment")
        << "column2.xml" << QByteArray("<?xml version=\"1.0\"?>\n<!--\n<LandXML>\n-->\n<Borings>\n")
        << 5 << -1;
    // The root name must match whole: LandXMLData is not LandXML.
    QTest::newRow("XML root of a longer name")
        << "longer.xml" << QByteArray("<?xml version=\"1.0\"?><LandXMLData>\n") << 5 << -1;
    // With no root element at all the check falls back to 5, as it does for a file that cannot be
    // opened.
    QTest::newRow("XML of one line") << "one.xml" << QByteArray("<?xml?>") << 5 << -1;
    QTest::newRow("XML that cannot be opened") << "missing.xml" << none << 5 << -1;
    QTest::newRow("XML after a long first line")
        << "long.xml" << QByteArray(100000, 'x') + "\n<LandXML>\n" << 17 << -1;
    QTest::newRow("XML with CR LF")
        << "crlf.xml" << QByteArray("<?xml?>\r\n\t<LandXML>\r\n") << 17 << -1;
    // The kelv suffix matches in any case but must be the whole suffix: kelvx gives no importer.
    QTest::newRow("project") << "project.kelv" << none << 1 << -1;
    QTest::newRow("project in capitals") << "PROJECT.KELV" << none << 1 << -1;
    QTest::newRow("suffix that begins with kelv") << "project.kelvx" << none << 0 << -1;
    // CSV files are told apart by name: a base ending in simple_form gives 6, while simple_form_2
    // is a plain CSV of type 8 with the register flag set.
    QTest::newRow("simple form by ending") << "my_simple_form.csv" << none << 6 << -1;
    QTest::newRow("simple form in capitals") << "SIMPLE_FORM.CSV" << none << 6 << -1;
    // The title name matches with its suffix in either case, and in lower case as a whole.
    QTest::newRow("boring title") << boringTitle(".CSV") << none << 11 << -1;
    QTest::newRow("boring title in lower case") << boringTitle(".csv").toLower() << none << 11
                                                << -1;
    QTest::newRow("Zelvo") << "zelvo.CSV" << none << 14 << -1;
    // The same word at the end of a longer base name, in different case, still matches.
    QTest::newRow("Zelvo by ending") << "old_Zelvo.csv" << none << 14 << -1;
    QTest::newRow("plain CSV") << "simple_form_2.csv" << none << 8 << 1;
    QTest::newRow("UCD") << "mesh.inp" << none << 7 << 1;
    QTest::newRow("LAS") << "scan.LAS" << none << 13 << -1;
    QTest::newRow("STL") << "part.stl" << none << 15 << -1;
    QTest::newRow("IFC") << "building.ifc" << none << 16 << -1;
    // UCD, plain CSV and single voxel are the file cases here whose importers have the register
    // flag set.
    QTest::newRow("single voxel") << "cell.svl" << none << 18 << 1;
    // Without a dot there is no suffix, even when the whole name is stl.
    QTest::newRow("no suffix") << "stl" << none << 0 << -1;
    QTest::newRow("unknown suffix") << "archive.zip" << none << 0 << -1;
    // laz is not taken as LAS.
    QTest::newRow("compressed LAS") << "scan.laz" << none << 0 << -1;
    QTest::newRow("OBJ") << "part.obj" << none << 0 << -1;
    // The suffix comes from the file name only; a dot in the folder part is not used.
    QTest::newRow("dot only in the folder") << "part.stl/readme" << none << 0 << -1;
}

void TestSourceInterfaceFactory::forFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, type);
    QFETCH(int, registers);
    QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/') + name;
    // Only rows with content write a file; the rest are judged by name, and missing.xml shows the
    // XML check falling back to 5 when nothing can be read.
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::unique_ptr<SourceInterface> importer(
        SourceInterfaceFactory::instance()->createSourceInterfaceForFile(nullptr, path));
    // A null importer is compared as type 0.
    QCOMPARE(importer ? importer->sourceType() : 0, type);
    QCOMPARE(registerFlag(importer.get()), registers);
}

void TestSourceInterfaceFactory::entryIsJudgedByItsOwnBytes()
{
    // A file of the entry's name in the working folder says LandXML; the entry does not.
    QTemporaryDir dir;
    // The working folder is changed so a relative entry name would reach the decoy if the factory
    // opened it, and it is restored before any QCOMPARE so a failed comparison does not leave the
    // process inside the temporary folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QFile decoy(QStringLiteral("surface.xml"));
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.write("<?xml?>\n<LandXML>\n");
    decoy.close();

    SourceInterfaceFactory *factory = SourceInterfaceFactory::instance();
    // The entry bytes have Borings as root, so 5 is expected even though the decoy of the same
    // relative name says LandXML.
    std::unique_ptr<SourceInterface> column(factory->createSourceInterfaceForEntry(
        nullptr, QStringLiteral("surface.xml"), QByteArray("<?xml?>\n<Borings>\n")));
    std::unique_ptr<SourceInterface> land(factory->createSourceInterfaceForEntry(
        nullptr, QStringLiteral("sub/road.xml"), QByteArray("<?xml?>\n <LandXML>\n")));
    // No bytes at all: the .stl suffix alone decides.
    std::unique_ptr<SourceInterface> drawing(factory->createSourceInterfaceForEntry(
        nullptr, QStringLiteral("sub/part.stl"), QByteArray()));
    QVERIFY(QDir::setCurrent(previous));

    QCOMPARE(column->sourceType(), 5);
    QCOMPARE(land->sourceType(), 17);
    QCOMPARE(drawing->sourceType(), 15);
}

void TestSourceInterfaceFactory::forType_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("registers");
    QTest::newRow("0") << 0 << -1;
    // Every code from 1 to 18 must give an importer reporting that code; only these six are
    // expected to give one of registerFlag's classes with the flag set.
    for (int code = 1; code <= 18; ++code) {
        const bool flagged = code == 7 || code == 8 || code == 9 || code == 10 || code == 12
            || code == 18;
        QTest::newRow(qPrintable(QString::number(code))) << code << (flagged ? 1 : -1);
    }
    // Codes just past the range, and negative ones, give no importer.
    QTest::newRow("19") << 19 << -1;
    QTest::newRow("-1") << -1 << -1;
}

void TestSourceInterfaceFactory::forType()
{
    QFETCH(int, code);
    QFETCH(int, registers);
    std::unique_ptr<SourceInterface> importer(
        SourceInterfaceFactory::instance()->createSourceInterfaceForType(nullptr, code));
    const bool known = code >= 1 && code <= 18;
    QCOMPARE(importer != nullptr, known);
    if (importer)
        QCOMPARE(importer->sourceType(), code);
    QCOMPARE(registerFlag(importer.get()), registers);
}

KELVA_TEST(TestSourceInterfaceFactory)
#include "tst_sourceinterfacefactory.moc"
