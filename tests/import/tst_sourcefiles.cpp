/*
 * Tests how SourceInterface::sourceFiles lists a chosen file, its same-named companions and the
 * files that its companion .ini links to. ListingImporter fills in the abstract members with empty
 * bodies so the base listing can run without any reading. The helpers write CP932 text and build
 * two kinds of .ini lines, each carrying a link in its last field. The first test checks which
 * links stay inside the chosen file's folder, how they are normalized and where reading stops; the
 * second checks a chosen file without a suffix.
 */
#include "sourceinterface.h"
#include "testregistry.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

namespace {

// The base listing of files is all this importer is asked for.
class ListingImporter : public SourceInterface
{
public:
    ListingImporter() : SourceInterface(nullptr) {}

    int sourceType() const override { return 2; }
    void readFromArchive(QuaZip *, const QString &, const QString &, const char *, bool) override {}
    void readFile(const QString &) override {}
};

void writeFile(const QString &path, const QString &text = QString())
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written in CP932, so the listing must decode the .ini in that code page to match the
    // Japanese file name.
    file.write(TextCodec::cp932()->fromUnicode(text));
}

QString infoLine(const QString &link)
{
    return QStringLiteral("3,Road,1,T,F,9,0,0,0,1,1,1,1,0,%1\r\n").arg(link);
}

QString markerLine(const QString &link)
{
    return QStringLiteral("6,1,M,,0,0,0,F,8,0,0,0,1,1,1,1,%1\r\n").arg(link);
}

} // namespace

class TestSourceFiles : public QObject
{
    Q_OBJECT

private slots:
    void settingsLinksStayInFolder();
    void pathWithoutSuffix();
};

void TestSourceFiles::settingsLinksStayInFolder()
{
    QTemporaryDir root;
    const QString folder = QDir(root.path()).absoluteFilePath(QStringLiteral("site"));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("site/docs")));
    // outside.txt exists, so the links to it below are dropped for leaving the folder, not for
    // being missing.
    writeFile(root.filePath(QStringLiteral("outside.txt")));
    writeFile(folder + QStringLiteral("/site.dxf"));
    writeFile(folder + QStringLiteral("/docs/a.pdf"));
    writeFile(folder + QStringLiteral("/docs/b.txt"));
    writeFile(folder + QStringLiteral("/docs/地図.txt"));

    // Per link, in order, the expected list keeps docs/a.pdf, drops the .. link above the folder,
    // the absolute path outside, the drive path, the missing file and the empty link, and keeps
    // docs/b.txt once backslashes and . parts are folded.
    writeFile(folder + QStringLiteral("/site.ini"),
              infoLine(QStringLiteral("docs/a.pdf"))
                  + infoLine(QStringLiteral("../outside.txt"))
                  + infoLine(root.filePath(QStringLiteral("outside.txt")))
                  + infoLine(QStringLiteral("C:\\data\\a.pdf"))
                  + infoLine(QStringLiteral("missing.pdf"))
                  + infoLine(QString())
                  + infoLine(QStringLiteral(".\\docs\\.\\b.txt"))
                  + markerLine(QStringLiteral("DOCS/地図.TXT"))
                  + markerLine(QStringLiteral("docs/../docs/a.pdf"))
                  + markerLine(QStringLiteral("docs/a.pdf"))
                  // A bad line ends the reading; what came before it still counts.
                  + QStringLiteral("1,Bad,0,0,0,0,1\r\n")
                  + infoLine(QStringLiteral("docs/b.txt")));

    ListingImporter importer;
    const QStringList expected{folder + QStringLiteral("/site.dxf"),
                               folder + QStringLiteral("/site.ini"),
                               folder + QStringLiteral("/docs/a.pdf"),
                               folder + QStringLiteral("/docs/b.txt"),
                               folder + QStringLiteral("/docs/地図.txt"),
                               folder + QStringLiteral("/docs/a.pdf")};
    QCOMPARE(importer.sourceFiles(folder + QStringLiteral("/site.dxf")), expected);
}

void TestSourceFiles::pathWithoutSuffix()
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath();
    // data.txt and data.ini share the base name but are not listed, because a name without a
    // suffix gets no companions.
    writeFile(folder + QStringLiteral("/data"));
    writeFile(folder + QStringLiteral("/data.txt"));
    writeFile(folder + QStringLiteral("/notes.txt"));
    // The .ini is still read for links even so, which is why notes.txt is listed.
    writeFile(folder + QStringLiteral("/data.ini"), markerLine(QStringLiteral("notes.txt")));

    ListingImporter importer;
    QCOMPARE(importer.sourceFiles(folder + QStringLiteral("/data")),
             (QStringList{folder + QStringLiteral("/data"), folder + QStringLiteral("/notes.txt")}));
}

KELVA_TEST(TestSourceFiles)
#include "tst_sourcefiles.moc"
