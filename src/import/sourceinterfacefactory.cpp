/*
 * Chooses and builds the importer for a file path, a project-archive entry or a numeric type code.
 * For a ".xml" name, the start of the file or entry bytes is checked for the LandXML mark. That
 * check first skips the prolog in a peeked 64 KiB and tests the root tag, then falls back to the
 * second line. The answer steers createByName between the geological-column and LandXML importers.
 * createByName maps suffixes and name endings to importers and hands "dxf" and "kelv" to the
 * type-code switch; each importer returned is a new object the caller owns, and null means nothing
 * matched.
 */
#include "sourceinterfacefactory.h"

#include "boringcsvinterface.h"
#include "csvinterface.h"
#include "csvsurfaceinterface.h"
#include "csvvoxelinterface.h"
#include "dxfinterface.h"
#include "geologicalcolumninterface.h"
#include "ifcinterface.h"
#include "kelvfileinterface.h"
#include "landxmlinterface.h"
#include "lasinterface.h"
#include "pointcloudinterface.h"
#include "simpleforminterface.h"
#include "singlevoxelinterface.h"
#include "stlinterface.h"
#include "textcodec.h"
#include "txtsurfaceinterface.h"
#include "ucdinterface.h"
#include "vrmlinterface.h"
#include "zelvointerface.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

namespace {

// lineChunk is the buffer size for skipping the first line piece by piece, so a line of any length
// costs no more memory; secondLineLimit caps how much of the second line is read.
const int lineChunk = 4096;
const int secondLineLimit = 65536;
// The root element is looked for this far into the text.
const qint64 rootSearchLimit = 65536;

// The boring-data title file: "BOR_" and the Japanese word for title, in Shift-JIS.
QString boringTitleName()
{
    // The decoded name is built once, on the first call, and reused for every later path test.
    static const QString name = TextCodec::cp932()->toUnicode(
        QByteArray("\x42\x4F\x52\x5F\x95\x57\x91\xE8\x2E\x43\x53\x56"));
    return name;
}

bool isXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the markup that begins at `at` ends: past a declaration, a processing instruction
// (a stylesheet, say), a comment or a document type with its internal subset; -1 when it
// is none of these or does not end in the text.
int prologItemEnd(const QByteArray &text, int at)
{
    // For example, with "<?xml version='1.0'?><LandXML>" and at 0, "?>" is found at 19 and 21 is
    // returned, where "<LandXML" begins.
    if (text.mid(at, 2) == "<?") {
        const int end = text.indexOf("?>", at + 2);
        return end < 0 ? -1 : end + 2;
    }
    if (text.mid(at, 4) == "<!--") {
        const int end = text.indexOf("-->", at + 4);
        return end < 0 ? -1 : end + 3;
    }
    // This is tested after "<!--", so a comment is never taken for a document type. When a '['
    // comes before the first '>', the end is the first '>' after the first ']'.
    if (text.mid(at, 2) == "<!") {
        int end = text.indexOf('>', at + 2);
        const int subset = text.indexOf('[', at + 2);
        if (subset >= 0 && subset < end) {
            const int subsetEnd = text.indexOf(']', subset);
            end = subsetEnd < 0 ? -1 : text.indexOf('>', subsetEnd);
        }
        return end < 0 ? -1 : end + 1;
    }
    return -1;
}

// The first element of the text, after a byte-order mark and the prolog, opens with the
// LandXML root tag in any case.
bool startsWithLandXmlRoot(const QByteArray &text)
{
    // A UTF-8 byte-order mark is stepped over before the search.
    int at = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Blanks and prolog items are skipped in turn until something that is not a prolog item is
    // reached; the root tag must start there.
    for (;;) {
        while (at < text.size() && isXmlBlank(text.at(at)))
            ++at;
        const int end = prologItemEnd(text, at);
        if (end < 0)
            break;
        at = end;
    }
    static const QByteArray tag("<LandXML");
    // The character after the tag must be the end of the text, a blank, '>' or '/', so "<LandXMLx"
    // is refused.
    if (text.mid(at, tag.size()).compare(tag, Qt::CaseInsensitive) != 0)
        return false;
    const int after = at + tag.size();
    return after == text.size() || isXmlBlank(text.at(after)) || text.at(after) == '>'
        || text.at(after) == '/';
}

} // namespace

SourceInterfaceFactory *SourceInterfaceFactory::instance()
{
    // The factory is created on the first call and lives for the rest of the program.
    static SourceInterfaceFactory *factory = new SourceInterfaceFactory;
    return factory;
}

SourceInterface *SourceInterfaceFactory::createSourceInterfaceForFile(MainWindow *owner,
                                                                     const QString &path) const
{
    bool landXml = false;
    if (QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
        QFile file(path);
        // When the file cannot be opened, landXml stays false and the path goes to the
        // geological-column importer.
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            landXml = hasLandXmlMark(&file);
    }
    return createByName(owner, path, landXml);
}

SourceInterface *SourceInterfaceFactory::createSourceInterfaceForEntry(MainWindow *owner,
                                                                      const QString &entryName,
                                                                      const QByteArray &content) const
{
    // The content is copied so that QBuffer can read from a local array it may point at.
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    // Because of the short-circuit, only an entry with an "xml" suffix has its bytes examined.
    const bool landXml =
        QFileInfo(entryName).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0
        && hasLandXmlMark(&buffer);
    return createByName(owner, entryName, landXml);
}

bool SourceInterfaceFactory::hasLandXmlMark(QIODevice *device)
{
    // Exporters put comments or a stylesheet line before the root element.
    if (startsWithLandXmlRoot(device->peek(rootSearchLimit)))
        return true;
    // Line 1 is skipped in chunks, so a file without line breaks is not held whole.
    char chunk[lineChunk];
    qint64 length = 0;
    // The loop reads until a chunk ends in '\n'. A length of 0 or -1 means the text has no second
    // line, so the result is false.
    do {
        length = device->readLine(chunk, sizeof chunk);
    } while (length > 0 && chunk[length - 1] != '\n');
    if (length <= 0)
        return false;
    const QByteArray second = device->readLine(secondLineLimit).trimmed();
    // "<LandXML" has eight characters, so left(8) compares exactly the tag, in any case.
    return second.left(8).compare("<LandXML", Qt::CaseInsensitive) == 0;
}

SourceInterface *SourceInterfaceFactory::createByName(MainWindow *owner, const QString &path,
                                                      bool landXml) const
{
    // The order of tests matters here. An ".xml" file without the mark returns at the
    // geological-column test before the LandXML test below. The special CSV name endings are
    // tested before the general CSV importer.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("dxf"))
        return createSourceInterfaceForType(owner, 2);
    if (suffix == QLatin1String("wrl"))
        return new VrmlInterface(owner);
    // Text files are point clouds; text surfaces are reached only by their type code.
    if (suffix == QLatin1String("txt"))
        return new PointCloudInterface(owner);
    if (suffix == QLatin1String("xml") && !landXml)
        return new GeologicalColumnInterface(owner);
    if (suffix == QLatin1String("kelv"))
        return createSourceInterfaceForType(owner, 1);
    if (suffix == QLatin1String("csv")) {
        // Each name ending is compared without regard to case; the first ending that matches picks
        // the importer.
        if (path.endsWith(QLatin1String("simple_form.csv"), Qt::CaseInsensitive))
            return new SimpleFormInterface(owner);
        if (path.endsWith(boringTitleName(), Qt::CaseInsensitive))
            return new BoringCsvInterface(owner);
        if (path.endsWith(QLatin1String("Zelvo.csv"), Qt::CaseInsensitive))
            return new ZelvoInterface(owner);
        return new CsvInterface(owner, true);
    }
    if (suffix == QLatin1String("inp"))
        return new UcdInterface(owner, true);
    if (suffix == QLatin1String("las"))
        return new LasInterface(owner);
    if (suffix == QLatin1String("stl"))
        return new StlInterface(owner);
    if (suffix == QLatin1String("ifc"))
        return new IfcInterface(owner);
    if (suffix == QLatin1String("xml"))
        return new LandXMLInterface(owner);
    if (suffix == QLatin1String("svl"))
        return new SingleVoxelInterface(owner, true);
    // An unknown suffix, or no suffix at all, gives null.
    return nullptr;
}

SourceInterface *SourceInterfaceFactory::createSourceInterfaceForType(MainWindow *owner,
                                                                     int type) const
{
    // Codes 9, 10 and 12 are reached only through this switch, never by a file's suffix.
    switch (type) {
    case 1:
        return new KelvFileInterface(owner);
    case 2:
        return new DxfInterface(owner, true);
    case 3:
        return new PointCloudInterface(owner);
    case 4:
        return new VrmlInterface(owner);
    case 5:
        return new GeologicalColumnInterface(owner);
    case 6:
        return new SimpleFormInterface(owner);
    case 7:
        return new UcdInterface(owner, true);
    case 8:
        return new CsvInterface(owner, true);
    case 9:
        return new CsvSurfaceInterface(owner, true);
    case 10:
        return new CsvVoxelInterface(owner, true);
    case 11:
        return new BoringCsvInterface(owner);
    case 12:
        return new TxtSurfaceInterface(owner, false, true);
    case 13:
        return new LasInterface(owner);
    case 14:
        return new ZelvoInterface(owner);
    case 15:
        return new StlInterface(owner);
    case 16:
        return new IfcInterface(owner);
    case 17:
        return new LandXMLInterface(owner);
    case 18:
        return new SingleVoxelInterface(owner, true);
    default:
        return nullptr;
    }
}
