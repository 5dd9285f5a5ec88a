/*
 * Checks ModelInfoFile, the settings file that is read from CP932, LF or BOM-marked UTF-8 text and
 * written back as CRLF lines of comma-separated records whose first field gives the type: 0 view,
 * 1 layer, 2 group, 3 texture model, 4 coordinate, 5 importer, 6 marker, 7 value and 8 point-cloud
 * settings. loadText encodes text as CP932 and turns the SwException that a rejected line throws
 * into its message, so rows can compare an error or an empty string. The describe overloads and
 * snapshot turn records and settings into '|'-joined text, so one QCOMPARE covers a whole record
 * and a reload can be compared with what was held before saving. Further tests cover lookups, id
 * assignment, saving over an old file and how an AnalysisModel takes the settings and passes layer
 * visibility into them.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "layergrouprecord.h"
#include "layerinfoconfig.h"
#include "layerrecord.h"
#include "marker.h"
#include "modelinfofile.h"
#include "restrictedchild.h"
#include "swexception.h"
#include "testregistry.h"
#include "textcodec.h"
#include "valuelayerrecord.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

namespace {

// KELVA_TEST_DATA is a build-time path to the test data folder.
QString fixture(const char *name)
{
    return QStringLiteral(KELVA_TEST_DATA "/model/") + QLatin1String(name);
}

// Load reads bytes, so text is first encoded the way a settings file on disk would be.
QByteArray cp932(const QString &text)
{
    return TextCodec::cp932()->fromUnicode(text);
}

// Loads settings text; returns the load's message, empty when it succeeded.
QString loadText(ModelInfoFile &settings, const QString &text)
{
    // A successful load gives an empty string, which the tests check with isEmpty or by comparing
    // with QString().
    try {
        settings.load(cp932(text));
    } catch (const SwException &e) {
        return e.message();
    }
    return QString();
}

// The open result is not checked; a file that cannot be opened gives empty bytes, and the caller's
// comparison then fails.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Five decimals make colours comparable as text whatever scale they were read in; 128 on the
// 0..255 scale shows as 0.50196.
QString colorText(const float rgba[4])
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(double(rgba[0]), 0, 'f', 5)
        .arg(double(rgba[1]), 0, 'f', 5)
        .arg(double(rgba[2]), 0, 'f', 5)
        .arg(double(rgba[3]), 0, 'f', 5);
}

// Uses the keywords the file itself holds, so expected strings read like the record fields.
QString flagText(bool visible, bool cut, bool fill)
{
    return QString::fromLatin1(visible ? "show" : "hide") + QLatin1Char(' ')
        + (cut ? "cut" : "uncut") + QLatin1Char(' ') + (fill ? "fill" : "unfill");
}

// Name, displayed text, id, RGBA colour and the three flags.
QString describe(const LayerRecord *r)
{
    return QStringList{r->name, r->text, QString::number(r->id), colorText(r->color),
                       flagText(r->visible, r->cut, r->fill)}
        .join(QLatin1Char('|'));
}

// Name, id, parent id, member ids separated by blanks, and the flags.
QString describe(const LayerGroupRecord *g)
{
    QStringList members;
    for (int id : g->members)
        members << QString::number(id);
    return QStringList{g->name, QString::number(g->id), QString::number(g->parentId),
                       members.join(QLatin1Char(' ')), flagText(g->visible, g->cut, g->fill)}
        .join(QLatin1Char('|'));
}

// Every field of a texture model in the order the type 3 line gives them, so one row of data
// covers the whole parse.
QString describe(const LayerInfoConfig *t)
{
    return QStringList{t->name, QString::number(t->level), t->title, t->fontFamily,
                       QString::number(t->fontSize), colorText(t->textColor),
                       colorText(t->boxColor), QString::number(t->icon), t->linkFile, t->linkLabel,
                       QString::number(t->placement), QString::number(t->offsetX),
                       QString::number(t->offsetY), QString::number(t->leader)}
        .join(QLatin1Char('|'));
}

// Everything a reader can ask of the settings, as text lines.
QStringList snapshot(ModelInfoFile &s)
{
    // Each line starts with the record type it came from, so a line that moved to another store
    // changes the snapshot.
    QStringList lines;
    for (int i = 0; i < s.layerRecordCount(); ++i)
        lines << QStringLiteral("1 ") + describe(s.layerRecordAt(i));
    for (int i = 0; i < s.layerGroupCount(); ++i)
        lines << QStringLiteral("2 ") + describe(s.layerGroupAt(i));
    for (int i = 0; i < s.textureModelCount(); ++i)
        lines << QStringLiteral("3 ") + describe(s.textureModelAt(i));
    // The "absent" default turns a missing key into visible text instead of an empty string.
    const QVariant absent(QStringLiteral("absent"));
    for (const char *key : {"ColorAssignOption", "ProjectionMode", "LightDirection"})
        lines << QStringLiteral("0 ") + s.value(QLatin1String(key), absent).toString();
    // name() gives #rrggbb, so only the RGB part of the background colour is compared.
    lines << QStringLiteral("0 ") + s.colorValue(QStringLiteral("BackgroundColor"), Qt::black).name();
    for (const char *key : {"OriginalCoordinate", "OriginalDatum", "OriginalCoordinateNo"})
        lines << QStringLiteral("4 ") + s.coordinateSetting(QLatin1String(key), absent).toString();
    lines << QStringLiteral("5 ") + s.importerValue(QStringLiteral("ColumnWidth"), absent).toString();
    for (const char *key : {"ValueCount", "ValueName"})
        lines << QStringLiteral("7 ") + s.valueSetting(QLatin1String(key), absent).toString();
    // Only value records of group 1 are listed.
    for (const ValueLayerRecord *v : s.valueRecords(1))
        lines << QStringLiteral("7 %1 %2 %3 %4").arg(v->layerNumber).arg(v->lowerBound).arg(v->upperBound).arg(v->hasUpperBound);
    // Only keys that are present: an absent one would be stored.
    for (const char *key : {"PointCloudPointSize", "PointCloudThinning"})
        lines << QStringLiteral("8 ") + s.pointCloudValue(QLatin1String(key), absent).toString();
    return lines;
}

} // namespace

// Needed for Point3D to be a QTest data column in markerRecords_data.
Q_DECLARE_METATYPE(Point3D)

class TestModelInfoFile : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryRecordType();
    void roundTrip_data();
    void roundTrip();
    void savingTwiceReadsNewestBlock();
    void savedLinesEndWithCrLf();
    void acceptsLfAndByteOrderMark();
    void namesWithSeparatorsRoundTrip_data();
    void namesWithSeparatorsRoundTrip();

    void viewSettings_data();
    void viewSettings();
    void layerFields_data();
    void layerFields();
    void groupFields_data();
    void groupFields();
    void textureModelFields_data();
    void textureModelFields();
    void valueSettings();
    void oldPointCloudKeysMove();

    void rejectedLines_data();
    void rejectedLines();
    void loadingBytesAdds();
    void missingFileLeavesSettingsEmpty();

    void colorValue_data();
    void colorValue();
    void pointCloudValueRemembersDefault();
    void layerRecords();
    void unsavedVisibilityRecord();
    void layerGroups();
    void removedGroupKeepsChildren();
    void needsCoordinateConversion_data();
    void needsCoordinateConversion();
    void saveReportsFailure();
    void failedSaveKeepsTheOldFile();
    void savedColoursReadBack_data();
    void savedColoursReadBack();
    void idsStayUniqueAtTheLimit();

    void markerRecords_data();
    void markerRecords();
    void modelTakesSettings();
    void layerVisibilityReachesRecord();
    void iniFilePath_data();
    void iniFilePath();
    void layerGroupVisibility();
};

void TestModelInfoFile::readsEveryRecordType()
{
    ModelInfoFile s;
    // settings_full.ini is the fixture with every record type; roundTrip reuses it.
    s.load(fixture("settings_full.ini"));

    QCOMPARE(s.layerRecordCount(), 3);
    QCOMPARE(describe(s.layerRecordAt(0)),
             QStringLiteral("地表～面|地表－面|1|0.50000 0.25000 1.00000 1.00000|show cut fill"));
    // Text, colour and flags are read from the optional fields after the colour.
    QCOMPARE(describe(s.layerRecord(QStringLiteral("Road"))),
             QStringLiteral("Road|道路|2|1.00000 0.00000 0.00000 0.50000|hide uncut unfill"));
    // A layer line without a text field shows its name as text.
    QCOMPARE(s.layerRecord(QStringLiteral("Plain"))->text, QStringLiteral("Plain"));
    QCOMPARE(s.layerName(2), QStringLiteral("Road"));
    // An id without a record gives a null string, not an empty one.
    QVERIFY(s.layerName(9).isNull());

    QCOMPARE(s.layerGroupCount(), 3);
    QCOMPARE(describe(s.layerGroup(3)), QStringLiteral("下層～|3|2|3|show cut fill"));
    QCOMPARE(describe(s.layerGroup(2)), QStringLiteral("中層|2|1|2|hide uncut unfill"));

    QCOMPARE(s.textureModelCount(), 2);
    // Texture models are found by the name of their layer; the title holds a line break read from
    // the file.
    const QList<LayerInfoConfig *> entries = s.textureModels(QStringLiteral("地表～面"));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(describe(entries.first()),
             QStringLiteral("地表～面|1|一行目\n二行目|メイリオ|10|0.00000 0.00000 0.00000 1.00000|"
                            "1.00000 1.00000 1.00000 0.50000|3|docs/a.pdf|a.pdf|1|4|5|0"));

    // Keys of view, coordinate and importer settings are matched without regard to case.
    QCOMPARE(s.value(QStringLiteral("projectionmode"), -99).toInt(), 1);
    // For a colour key value() returns a QColor built from the stored fractions.
    QCOMPARE(s.value(QStringLiteral("BackgroundColor"), QColor(Qt::black)).value<QColor>(),
             QColor::fromRgbF(0.2, 0.4, 0.6));
    QCOMPARE(s.coordinateSetting(QStringLiteral("ORIGINALCOORDINATENO"), 0).toInt(), 9);
    QCOMPARE(s.importerValue(QStringLiteral("columnwidth"), 0).toInt(), 20);
    QCOMPARE(s.valueSetting(QStringLiteral("ValueName"), QString()).toString(), QStringLiteral("a,b"));
    QCOMPARE(s.pointCloudValue(QStringLiteral("PointCloudThinning"), 0).toInt(), 3);
}

// The same settings once with colours as fractions and once on the 0..255 scale.
void TestModelInfoFile::roundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("fractions") << fixture("settings_full.ini");
    QTest::newRow("0..255") << fixture("settings_full_255.ini");
}

void TestModelInfoFile::roundTrip()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.ini"));
    // Saving writes over the file, so a copy in a temporary folder keeps the fixture intact.
    QVERIFY(QFile::copy(file, path));

    ModelInfoFile original;
    original.load(path);
    // The snapshot taken before saving must match the reloaded one line for line.
    const QStringList before = snapshot(original);
    QVERIFY(original.save(path));

    ModelInfoFile reloaded;
    reloaded.load(path);
    QCOMPARE(snapshot(reloaded), before);
    // The Japanese names are written back as the same CP932 bytes.
    QVERIFY(readBytes(path).contains(cp932(QStringLiteral("\r\n1,地表～面,1,"))));
    // Group flags are written as the keywords show, cut and fill.
    QVERIFY(readBytes(path).contains(cp932(QStringLiteral("\r\n2,下層～,3,2,3,show,cut,fill\r\n"))));
}

void TestModelInfoFile::savingTwiceReadsNewestBlock()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.ini"));
    QVERIFY(QFile::copy(fixture("settings_full.ini"), path));

    ModelInfoFile first;
    first.load(path);
    // The first save adds a block to the copied fixture; the second load reads that newest block.
    QVERIFY(first.save(path));

    ModelInfoFile second;
    second.load(path);
    // These changes go through the second save and must come back on the next load.
    second.layerRecord(QStringLiteral("Road"))->visible = true;
    second.layerGroup(2)->members << 3;
    second.createLayerGroup(QStringLiteral("新規"), 3);
    second.setPointCloudValue(QStringLiteral("PointCloudPointSize"), 5);
    const QStringList expected = snapshot(second);
    QVERIFY(second.save(path));

    ModelInfoFile reloaded;
    reloaded.load(path);
    QCOMPARE(snapshot(reloaded), expected);
    QCOMPARE(reloaded.layerRecordCount(), 3);
    QCOMPARE(reloaded.layerGroupCount(), 4);

    const QString text = TextCodec::cp932()->toUnicode(readBytes(path));
    // Each save adds one timestamp comment line, so two saves leave two.
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\r\n# saved at \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\r\n"))), 2);
    // Lines other than layers, groups and point-cloud settings are kept as they were.
    QCOMPARE(text.count(QStringLiteral("\r\n0,LightDirection,3\r\n")), 1);
    QCOMPARE(text.count(QStringLiteral("\r\n;every record type\r\n")), 1);
    // Layer lines of earlier blocks are kept with a leading '#': the fixture's Road line and the
    // first save's both stay commented, and only the newest is read.
    QCOMPARE(text.count(QStringLiteral("\r\n#1,Road,")), 2);
    QCOMPARE(text.count(QStringLiteral("\r\n1,Road,")), 1);
}

void TestModelInfoFile::savedLinesEndWithCrLf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    ModelInfoFile s;
    s.addLayerRecord(QStringLiteral("A"));
    QVERIFY(s.save(path));
    const QByteArray bytes = readBytes(path);
    // A new layer is written as id 1 in white with its name as text, and the three keyword fields
    // are left empty.
    QVERIFY(bytes.endsWith("\r\n1,A,1,1,1,1,1,A,,,\r\n"));
    // Equal counts mean every line feed in the file follows a carriage return.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
}

void TestModelInfoFile::acceptsLfAndByteOrderMark()
{
    ModelInfoFile lf;
    // Lines ending in LF alone are read, and records keep the order of their lines.
    QVERIFY(loadText(lf, QStringLiteral("1,A,1,0,0,0,1\n1,B,2,0,0,0,1\n")).isEmpty());
    QCOMPARE(lf.layerRecordCount(), 2);
    QCOMPARE(lf.layerRecordAt(1)->name, QStringLiteral("B"));

    ModelInfoFile utf8;
    // EF BB BF is the UTF-8 byte order mark; after it the Japanese name is read as UTF-8 rather
    // than CP932.
    utf8.load(QByteArray("\xEF\xBB\xBF") + QStringLiteral("1,地層,1,0,0,0,1\r\n").toUtf8());
    QVERIFY(utf8.layerRecord(QStringLiteral("地層")));
}

void TestModelInfoFile::namesWithSeparatorsRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    // Commas, line breaks and text that resembles an escaped form must come back exactly, in layer
    // names and texts as well as group names.
    QTest::newRow("comma") << QStringLiteral("Fault, north");
    QTest::newRow("line feed") << QStringLiteral("two\nlines");
    QTest::newRow("carriage return") << QStringLiteral("cr\r\nlf");
    QTest::newRow("percent alone") << QStringLiteral("5% slope");
    QTest::newRow("escape look-alike") << QStringLiteral("a%2Cb%25c%0a");
    QTest::newRow("percent before comma") << QStringLiteral("%,%");
    // Outside CP932: the file is written as UTF-8 instead of losing them to '?'.
    QTest::newRow("wave dash") << QStringLiteral("地表〜面");
    QTest::newRow("minus sign") << QStringLiteral("−5 m");
    QTest::newRow("sharp s") << QStringLiteral("Straße");
    QTest::newRow("e acute") << QStringLiteral("é");
    QTest::newRow("emoji") << QStringLiteral("Layer \U0001F600");
}

void TestModelInfoFile::namesWithSeparatorsRoundTrip()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.ini"));
    ModelInfoFile s;
    // The name is used as layer name, as its text and as group name, and the hidden flag travels
    // with it.
    LayerRecord *layer = s.addLayerRecord(name);
    layer->visible = false;
    s.createLayerGroup(name, 0)->members << layer->id;
    QVERIFY(s.save(path));

    ModelInfoFile reloaded;
    reloaded.load(path);
    QVERIFY(reloaded.layerRecord(name));
    QCOMPARE(reloaded.layerRecord(name)->text, name);
    QCOMPARE(reloaded.layerRecord(name)->visible, false);
    QCOMPARE(reloaded.layerGroupAt(0)->name, name);
    // The layer got id 1, and the group's member list is read back as that id.
    QCOMPARE(reloaded.layerGroupAt(0)->members, QList<int>{1});
}

void TestModelInfoFile::viewSettings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Keys match without regard to case, but a leading blank makes a different key, a later line
    // replaces an earlier one, and only the third field is the value.
    QTest::newRow("key ignores case") << "0,LIGHTDIRECTION,3" << "lightDirection" << "3";
    QTest::newRow("blank makes another key") << "0, LightDirection,3" << "LightDirection" << "none";
    QTest::newRow("later line wins") << "0,RotateMode,1\n0,rotatemode,2" << "RotateMode" << "2";
    QTest::newRow("only field 2 is the value") << "0,InfoBoxWidth,250,300" << "InfoBoxWidth" << "250";
    // An empty value is stored as an empty string, not taken as missing.
    QTest::newRow("empty value") << "0,CameraFocalLength," << "CameraFocalLength" << "";
    // A colour needs three numbers; with two the key stays unset and the QColor default comes
    // back.
    QTest::newRow("colour with 4 fields stores nothing") << "0,XAxisColor,1,0" << "XAxisColor" << "invalid";
    QTest::newRow("colour key") << "0,xaxiscolor,1,0,0" << "XAxisColor" << "#ff0000";
}

void TestModelInfoFile::viewSettings()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    ModelInfoFile s;
    QVERIFY(loadText(s, text).isEmpty());
    const QVariant value = s.value(key, QStringLiteral("none"));
    // Colour keys are compared as #rrggbb names, others as the stored text.
    if (s.isColorKey(key)) {
        const QColor color = s.value(key, QColor()).value<QColor>();
        QCOMPARE(color.isValid() ? color.name() : QStringLiteral("invalid"), expected);
    } else {
        QCOMPARE(value.toString(), expected);
    }
}

void TestModelInfoFile::layerFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Seven fields are the least a layer line needs; an empty eighth field gives an empty text
    // instead of the name.
    QTest::newRow("seven fields") << "1,Road,5,1,0.5,0,1"
                                  << "Road|Road|5|1.00000 0.50000 0.00000 1.00000|show cut fill";
    QTest::newRow("empty text field") << "1,Road,5,1,0.5,0,1,"
                                      << "Road||5|1.00000 0.50000 0.00000 1.00000|show cut fill";
    QTest::newRow("keywords") << "1,Road,5,0,0,0,1,Text,hide,uncut,unfill"
                              << "Road|Text|5|0.00000 0.00000 0.00000 1.00000|hide uncut unfill";
    QTest::newRow("keywords ignore case") << "1,Road,5,0,0,0,1,Text,HIDE,UnCut,UNFILL"
                                          << "Road|Text|5|0.00000 0.00000 0.00000 1.00000|hide uncut unfill";
    // Keywords count only in their own positions, so "uncut" in the visibility field and " unfill"
    // with its blank leave the flags at their defaults.
    QTest::newRow("misplaced keywords") << "1,Road,5,0,0,0,1,Text,uncut,hide, unfill"
                                        << "Road|Text|5|0.00000 0.00000 0.00000 1.00000|show cut fill";
    // Without ColorAssignOption colours are fractions clamped to 0..1, so 128 becomes 1 and -2
    // becomes 0.
    QTest::newRow("fractions clamped") << "1,Road,5,128,0,-2,255"
                                       << "Road|Road|5|1.00000 0.00000 0.00000 1.00000|show cut fill";
    // With ColorAssignOption 1 values are divided by 255: 128 / 255 is 0.50196.
    QTest::newRow("0..255 scale") << "0,ColorAssignOption,1\n1,Road,5,128,0,0,255"
                                  << "Road|Road|5|0.50196 0.00000 0.00000 1.00000|show cut fill";
    // Any option but 0 reads what a save with that option writes.
    QTest::newRow("0..255 by other option") << "0,colorassignoption, 2\n1,Road,5,128,0,0,255"
                                            << "Road|Road|5|0.50196 0.00000 0.00000 1.00000|show cut fill";
    // Blanks around numbers are ignored, and "x" or an empty field reads as 0.
    QTest::newRow("blanks and junk numbers") << "1,Road, 5 , 0.5 ,x,,1"
                                             << "Road|Road|5|0.50000 0.00000 0.00000 1.00000|show cut fill";
}

void TestModelInfoFile::layerFields()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ModelInfoFile s;
    QCOMPARE(loadText(s, text), QString());
    QCOMPARE(s.layerRecordCount(), 1);
    QCOMPARE(describe(s.layerRecordAt(0)), expected);
    // A new layer gets the highest id held plus one: 5 + 1.
    QCOMPARE(s.addLayerRecord(QStringLiteral("next"))->id, 6);
}

void TestModelInfoFile::groupFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // After the id and parent come the member ids, then the show, cut and fill keywords; empty
    // fields and fields that are neither numbers nor keywords are skipped as members.
    QTest::newRow("members then keywords") << "2,G,3,0,5,7,,hide,uncut,fill" << "G|3|0|5 7|hide uncut fill";
    QTest::newRow("one member") << "2,G,3,0,5" << "G|3|0|5|show cut fill";
    QTest::newRow("no members") << "2,G,3,1" << "G|3|1||show cut fill";
    QTest::newRow("trailing empty fields") << "2,G,3,0,5,show,cut,unfill,,," << "G|3|0|5|show cut unfill";
    QTest::newRow("fill alone") << "2,G,3,0,5,unfill" << "G|3|0|5|show cut unfill";
    QTest::newRow("empty fields stand for keywords") << "2,G,3,0,5,,,unfill" << "G|3|0|5|show cut unfill";
    QTest::newRow("zero members skipped") << "2,G,3,0,5,0,x,7" << "G|3|0|5 7|show cut fill";
    QTest::newRow("keywords ignore case") << "2,G,3,0,5,HIDE,UNCUT,UNFILL" << "G|3|0|5|hide uncut unfill";
}

void TestModelInfoFile::groupFields()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ModelInfoFile s;
    QCOMPARE(loadText(s, text), QString());
    QCOMPARE(s.layerGroupCount(), 1);
    QCOMPARE(describe(s.layerGroupAt(0)), expected);
    // The next group id is the highest held, 3, plus one.
    QCOMPARE(s.createLayerGroup(QStringLiteral("new"), 0)->id, 4);
}

void TestModelInfoFile::textureModelFields_data()
{
    // Thirteen fields: type, layer, level, title, font, size, the text colour's red, green and
    // blue, and the box colour's four channels.
    const QString base = QStringLiteral("3,L,2,%1,F,9,0,0.5,1,1,1,1,0.5");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("13 fields") << base.arg("Title")
                               << "L|2|Title|F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|0|||0|0|0|1";
    // Surrounding quotes are dropped and the two characters backslash and n become a line break;
    // the full-width form does the same, and a lone quote leaves an empty title.
    QTest::newRow("quotes and backslash n") << base.arg("\"First line\\nSecond\"")
                                            << "L|2|First line\nSecond|F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|0|||0|0|0|1";
    QTest::newRow("full-width break") << base.arg("上￥￥ｎ下\\n末")
                                      << "L|2|上\n下\n末|F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|0|||0|0|0|1";
    QTest::newRow("lone quote") << base.arg("\"")
                                << "L|2||F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|0|||0|0|0|1";
    QTest::newRow("icon") << base.arg("T") + ",7"
                          << "L|2|T|F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|7|||0|0|0|1";
    // Without its own label a link is labelled by its file name after the last slash or backslash.
    QTest::newRow("link gives its label") << base.arg("T") + ",7,docs\\sub\\a.pdf"
                                          << "L|2|T|F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|7|docs\\sub\\a.pdf|a.pdf|0|0|0|1";
    QTest::newRow("link label") << base.arg("T") + ",7,a.pdf,Open"
                                << "L|2|T|F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|7|a.pdf|Open|0|0|0|1";
    // Placement and its two offsets are read only when all three fields, up to the 19th, are
    // present, and placement 0 sets both offsets to 0.
    QTest::newRow("placement needs 19 fields") << base.arg("T") + ",0,,,3,4"
                                               << "L|2|T|F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|0|||0|0|0|1";
    QTest::newRow("placement") << base.arg("T") + ",0,,,3,4,5"
                               << "L|2|T|F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|0|||3|4|5|1";
    QTest::newRow("automatic placement ignores offsets") << base.arg("T") + ",0,,,0,4,5"
                                                         << "L|2|T|F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|0|||0|0|0|1";
    // The 20th field turns the leader off; without it the leader is 1.
    QTest::newRow("no leader") << base.arg("T") + ",0,,,0,0,0,,,0"
                               << "L|2|T|F|9|0.00000 0.50000 1.00000 1.00000|1.00000 1.00000 1.00000 0.50000|0|||0|0|0|0";
    // On the 0..255 scale 51 becomes 0.2 in both colours.
    QTest::newRow("0..255 colours") << "0,ColorAssignOption,1\n3,L,2,T,F,9,0,51,255,255,255,255,51"
                                    << "L|2|T|F|9|0.00000 0.20000 1.00000 1.00000|1.00000 1.00000 1.00000 0.20000|0|||0|0|0|1";
}

void TestModelInfoFile::textureModelFields()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ModelInfoFile s;
    QCOMPARE(loadText(s, text), QString());
    QCOMPARE(s.textureModelCount(), 1);
    QCOMPARE(describe(s.textureModelAt(0)), expected);
    QCOMPARE(s.textureModels(QStringLiteral("L")).size(), 1);
    // Layer names are matched by case here.
    QVERIFY(s.textureModels(QStringLiteral("l")).isEmpty());
}

void TestModelInfoFile::valueSettings()
{
    ModelInfoFile s;
    // ValueCount keeps only its third field, and a valuetype line keeps everything after its key,
    // trailing empty fields included.
    QCOMPARE(loadText(s, QStringLiteral(
                              "7,ValueCount,2,ignored\n"
                              "7,valuetype,Int,Double,,\n"
                              "7,ValueLayer,1,4\n"
                              "7,ValueLayer,1,4,2.5\n"
                              "7,VALUELAYER,2,5,,-2.5\n"
                              "7,ValueLayer,1,6,-0.5,\n")),
             QString());
    QCOMPARE(s.valueSetting(QStringLiteral("VALUECOUNT"), QString()).toString(), QStringLiteral("2"));
    QCOMPARE(s.valueSetting(QStringLiteral("ValueType"), QString()).toString(), QStringLiteral("Int,Double,,"));
    // ValueLayer lines become value records, not settings.
    QVERIFY(s.valueSetting(QStringLiteral("ValueLayer"), QStringLiteral("none")) == QStringLiteral("none"));

    // The test expects two records for group 1, the first for layer 4 with lower bound 2.5.
    const QList<ValueLayerRecord *> first = s.valueRecords(1);
    QCOMPARE(first.size(), 2);
    QCOMPARE(first[0]->layerNumber, 4);
    QCOMPARE(first[0]->lowerBound, 2.5);
    // 2.5 rounds up to 3, and a missing upper bound becomes the largest double with 2147483647 as
    // its rounded value.
    QCOMPARE(first[0]->lowerBoundRounded, 3);
    QVERIFY(first[0]->hasLowerBound && !first[0]->hasUpperBound);
    QCOMPARE(first[0]->upperBound, std::numeric_limits<double>::max());
    QCOMPARE(first[0]->upperBoundRounded, 2147483647);
    // The second record's -0.5 rounds to 0, and its empty last field gives no upper bound.
    QCOMPARE(first[1]->lowerBoundRounded, 0);
    QVERIFY(!first[1]->hasUpperBound);

    const QList<ValueLayerRecord *> second = s.valueRecords(2);
    QCOMPARE(second.size(), 1);
    QVERIFY(!second[0]->hasLowerBound && second[0]->hasUpperBound);
    // A missing lower bound becomes the lowest double, rounded to -2147483647, while -2.5 as upper
    // bound rounds to -2.
    QCOMPARE(second[0]->lowerBound, std::numeric_limits<double>::lowest());
    QCOMPARE(second[0]->lowerBoundRounded, -2147483647);
    QCOMPARE(second[0]->upperBoundRounded, -2);
}

void TestModelInfoFile::oldPointCloudKeysMove()
{
    ModelInfoFile s;
    QCOMPARE(loadText(s, QStringLiteral(
                              "0,PointCloudPointSize,4\n"
                              "0,PointCloudAlwaysTop,1\n"
                              "8,PointCloudAlwaysTop,0\n"
                              "4,SwitchXY,1\n")),
             QString());
    // PointCloudPointSize from a type 0 line and SwitchXY from a type 4 line are read as
    // point-cloud settings and no longer answer as view or coordinate settings.
    QCOMPARE(s.pointCloudValue(QStringLiteral("PointCloudPointSize"), 0).toInt(), 4);
    // PointCloudAlwaysTop has its own type 8 line, whose 0 is used, and the type 0 value 1 stays a
    // view setting.
    QCOMPARE(s.pointCloudValue(QStringLiteral("PointCloudAlwaysTop"), 9).toInt(), 0);
    QCOMPARE(s.pointCloudValue(QStringLiteral("SwitchXY"), 0).toInt(), 1);
    QVERIFY(!s.value(QStringLiteral("PointCloudPointSize"), QVariant()).isValid());
    QCOMPARE(s.value(QStringLiteral("PointCloudAlwaysTop"), QVariant()).toInt(), 1);
    QVERIFY(!s.coordinateSetting(QStringLiteral("SwitchXY"), QVariant()).isValid());
}

void TestModelInfoFile::rejectedLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("reason");
    // The comment and the blank line count as rows, so the first line after this prefix is row 4.
    const QString kept = QStringLiteral("# comment\n\n1,Kept,1,0,0,0,1\n");
    QTest::newRow("layer id 0") << kept + "1,Bad,0,0,0,0,1" << 4 << "Layer id should be positive number.";
    QTest::newRow("layer id not a number") << kept + "1,Bad,x,0,0,0,1" << 4 << "Layer id should be positive number.";
    QTest::newRow("layer id twice") << kept + "1,Bad,1,0,0,0,1" << 4 << "Layer id shoud be unique.";
    // 2147483647 is the largest int and is refused as a layer id.
    QTest::newRow("layer id at the limit") << kept + "1,Bad,2147483647,0,0,0,1" << 4 << "Layer id is too large.";
    QTest::newRow("group id negative") << kept + "2,G,-1,0" << 4 << "Layer group id should be positive number.";
    QTest::newRow("group id twice") << kept + "2,G,1,0\n2,H,1,0" << 5 << "Layer group id should be unique.";
    QTest::newRow("group is its own parent") << kept + "2,G,4,4" << 4 << "Layer group can not be its own parent.";
    // The cycle is noticed at the line that closes it, row 6.
    QTest::newRow("group parent cycle") << kept + "2,A,1,3\n2,B,2,1\n2,C,3,2" << 6
                                        << "Layer group can not be its own parent.";
    // A line with fewer fields than its type needs is refused with one reason for every type.
    QTest::newRow("short view setting") << kept + "0,Key" << 4 << "Illegal format";
    QTest::newRow("short layer") << kept + "1,Bad,2,0,0,0" << 4 << "Illegal format";
    QTest::newRow("short group") << kept + "2,G,1" << 4 << "Illegal format";
    QTest::newRow("short texture model") << kept + "3,L,1,T,F,9,0,0,0,1,1,1" << 4 << "Illegal format";
    QTest::newRow("short coordinate setting") << kept + "4,Key" << 4 << "Illegal format";
    QTest::newRow("short importer setting") << kept + "5,Key" << 4 << "Illegal format";
    QTest::newRow("short marker") << kept + "6,1,T,,0,0,0,F,8,0,0,0,1,1,1" << 4 << "Illegal format";
    QTest::newRow("short value setting") << kept + "7,ValueLayer" << 4 << "Illegal format";
    QTest::newRow("short point-cloud setting") << kept + "8,SwitchXY" << 4 << "Illegal format";
    // The type field must be a number alone; "8x" is not taken as type 8.
    QTest::newRow("type 8 with suffix") << kept + "8x" << 4 << "Illegal format";
}

void TestModelInfoFile::rejectedLines()
{
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(QString, reason);
    ModelInfoFile s;
    // A good line after the bad one shows that loading stops at the bad line.
    const QString message = loadText(s, text + QStringLiteral("\n1,After,9,0,0,0,1\n"));
    // The message names the row and ends with the reason, while lastError holds the reason alone.
    QCOMPARE(message, QStringLiteral("Internal error : Ini file is wrong (Row = %1)\n").arg(row) + reason);
    QCOMPARE(s.lastError(), reason);
    // Records read before the bad line stay.
    QVERIFY(s.layerRecord(QStringLiteral("Kept")));
    QVERIFY(!s.layerRecord(QStringLiteral("After")));
}

void TestModelInfoFile::loadingBytesAdds()
{
    ModelInfoFile s;
    QVERIFY(loadText(s, QStringLiteral("1,A,1,0,0,0,1\n2,G,1,0\n")).isEmpty());
    // An archive entry adds its records, with ids checked against those held.
    QCOMPARE(loadText(s, QStringLiteral("1,B,2,0,0,0,1\n1,C,1,0,0,0,1\n")),
             QStringLiteral("Internal error : Ini file is wrong (Row = 2)\nLayer id shoud be unique."));
    QCOMPARE(s.layerRecordCount(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1,Z,1,0,0,0,1\r\n");
    file.close();
    // Loading a file replaces what is held: only Z remains, and the group G from the bytes is
    // gone.
    s.load(path);
    QCOMPARE(s.layerRecordCount(), 1);
    QCOMPARE(s.layerRecordAt(0)->name, QStringLiteral("Z"));
    QCOMPARE(s.layerGroupCount(), 0);
}

void TestModelInfoFile::missingFileLeavesSettingsEmpty()
{
    ModelInfoFile s;
    QVERIFY(loadText(s, QStringLiteral("1,A,1,0,0,0,1\n0,RotateMode,2\n")).isEmpty());
    // A path that cannot be read clears the records and the view settings.
    s.load(QStringLiteral("/nonexistent/folder/site.ini"));
    QCOMPARE(s.layerRecordCount(), 0);
    QVERIFY(!s.layerRecord(QStringLiteral("A")));
    QVERIFY(!s.value(QStringLiteral("RotateMode"), QVariant()).isValid());
    // Ids keep growing after a clear.
    QCOMPARE(s.addLayerRecord(QStringLiteral("B"))->id, 2);
}

void TestModelInfoFile::colorValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("defaultColor");
    QTest::addColumn<QColor>("expected");
    // Alpha 100 in the default shows whether alpha is taken from it.
    const QColor grey(128, 128, 128, 100);
    QTest::newRow("absent") << "" << grey << grey;
    QTest::newRow("absent without default") << "" << QColor() << QColor();
    // Only a part of the colour under a suffixed key leaves the default in use.
    QTest::newRow("partly absent") << "0,BackgroundColor2_r,1" << grey << grey;
    // On the 0..255 scale 300 clamps to 255 and alpha comes from the default; a negative value
    // gives an invalid colour.
    QTest::newRow("0..255 clamped") << "0,ColorAssignOption,1\n0,BackgroundColor2,300,20,10" << grey
                                    << QColor(255, 20, 10, 100);
    QTest::newRow("0..255 negative") << "0,ColorAssignOption,1\n0,BackgroundColor2,-1,20,10" << grey << QColor();
    QTest::newRow("fractions") << "0,BackgroundColor2,1,0,0.2" << QColor(Qt::black)
                               << QColor::fromRgbF(1, 0, 0.2);
    // A slightly negative fraction clamps to 0 and 1.5 to 1, while -0.6 gives an invalid colour.
    QTest::newRow("slightly negative clamps") << "0,BackgroundColor2,-0.3,1.5,0" << grey
                                              << QColor(0, 255, 0, 100);
    QTest::newRow("negative is invalid") << "0,BackgroundColor2,-0.6,0,0" << grey << QColor();
    // With an invalid default the alpha is full.
    QTest::newRow("default without colour") << "0,BackgroundColor2,0,1,0" << QColor()
                                            << QColor(0, 255, 0);
}

void TestModelInfoFile::colorValue()
{
    QFETCH(QString, text);
    QFETCH(QColor, defaultColor);
    QFETCH(QColor, expected);
    ModelInfoFile s;
    QVERIFY(loadText(s, text).isEmpty());
    const QColor color = s.colorValue(QStringLiteral("backgroundcolor2"), defaultColor);
    QCOMPARE(color.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(color.rgba(), expected.rgba());
    // value() with a colour default returns the same colour as colorValue.
    QCOMPARE(s.value(QStringLiteral("BackgroundColor2"), defaultColor).value<QColor>(), color);
    // Keys that are not colour keys never give a colour.
    QCOMPARE(s.colorValue(QStringLiteral("RotateMode"), defaultColor), defaultColor);
}

void TestModelInfoFile::pointCloudValueRemembersDefault()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cloud.ini"));
    ModelInfoFile s;
    // The first read of a missing point-cloud key stores its default; the next read returns that
    // 1.5 instead of the new default 3.
    QCOMPARE(s.pointCloudValue(QStringLiteral("PointCloudPointSize"), 1.5).toDouble(), 1.5);
    QCOMPARE(s.pointCloudValue(QStringLiteral("pointcloudpointsize"), 3).toString(), QStringLiteral("1.5"));
    // A known key is stored in its own spelling, SwitchXY, while the unknown OtherKey is not
    // written.
    s.setPointCloudValue(QStringLiteral("SWITCHXY"), 1);
    s.setPointCloudValue(QStringLiteral("OtherKey"), 1);
    QVERIFY(s.save(path));
    const QByteArray bytes = readBytes(path);
    // Point-cloud settings are saved after a bare '#' line at the end of the file.
    QVERIFY(bytes.endsWith("\r\n#\r\n8,SwitchXY,1\r\n8,PointCloudPointSize,1.5\r\n"));
}

void TestModelInfoFile::layerRecords()
{
    ModelInfoFile s;
    QVERIFY(loadText(s, QStringLiteral("1,A,4,0,0,0,1,Shown,hide\n1,B,2,0,0,0,1\n1,A,7,0,0,0,1\n")).isEmpty());
    // The last record of a name is found by it; both stay in the list.
    QCOMPARE(s.layerRecord(QStringLiteral("A"))->id, 7);
    QCOMPARE(s.layerRecordCount(), 3);
    // The A found by name (id 7) is visible though the first A is hidden, and a name without a
    // record counts as visible.
    QVERIFY(s.isLayerVisible(QStringLiteral("A")));
    QVERIFY(s.isLayerVisible(QStringLiteral("none")));
    QVERIFY(!s.layerRecord(QStringLiteral("a")));

    // A new record is white, shows its name as text, takes the highest id plus one (8) and is
    // appended.
    LayerRecord *added = s.addLayerRecord(QStringLiteral("C"));
    QCOMPARE(describe(added), QStringLiteral("C|C|8|1.00000 1.00000 1.00000 1.00000|show cut fill"));
    QCOMPARE(s.layerRecordAt(3), added);
    QCOMPARE(s.layerName(8), QStringLiteral("C"));

    // Renaming by id keeps the text and frees the old name.
    s.renameLayer(4, QStringLiteral("D"));
    QCOMPARE(s.layerRecord(QStringLiteral("D"))->id, 4);
    QCOMPARE(s.layerRecord(QStringLiteral("D"))->text, QStringLiteral("Shown"));
    QVERIFY(!s.layerRecord(QStringLiteral("A")));
    // After id 2 is renamed to C the name finds id 2, while id 8 keeps its name C.
    s.renameLayer(2, QStringLiteral("C"));
    QCOMPARE(s.layerRecord(QStringLiteral("C"))->id, 2);
    QCOMPARE(s.layerName(8), QStringLiteral("C"));
    // An id without a record renames nothing.
    s.renameLayer(99, QStringLiteral("E"));
    QVERIFY(!s.layerRecord(QStringLiteral("E")));
}

void TestModelInfoFile::unsavedVisibilityRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvo.ini"));
    ModelInfoFile s;
    s.addLayerRecord(QStringLiteral("Saved"));
    // For a name with a record, the record's visibility changes and the passed id 50 is not used.
    s.setLayerVisible(50, QStringLiteral("Saved"), false);
    // For an unknown name a record is made that is found by name and id but not counted, does not
    // move the next id (2) and is not saved.
    s.setLayerVisible(60, QStringLiteral("Runtime"), false);
    QVERIFY(!s.isLayerVisible(QStringLiteral("Saved")));
    QCOMPARE(s.layerRecord(QStringLiteral("Runtime"))->id, 60);
    QCOMPARE(s.layerName(60), QStringLiteral("Runtime"));
    QCOMPARE(s.layerRecordCount(), 1);
    QCOMPARE(s.addLayerRecord(QStringLiteral("Next"))->id, 2);

    QVERIFY(s.save(path));
    ModelInfoFile reloaded;
    reloaded.load(path);
    QVERIFY(!reloaded.isLayerVisible(QStringLiteral("Saved")));
    QVERIFY(!reloaded.layerRecord(QStringLiteral("Runtime")));
}

void TestModelInfoFile::layerGroups()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("groups.ini"));
    ModelInfoFile s;
    // Children listed before their parents, and an orphan.
    QVERIFY(loadText(s, QStringLiteral("2,Child,5,4,1\n2,Orphan,6,9\n2,Parent,4,0\n2,Grandchild,7,5\n")).isEmpty());
    QCOMPARE(s.layerGroupAt(0)->name, QStringLiteral("Child"));
    // Index 4 is past the four groups read and gives null.
    QVERIFY(!s.layerGroupAt(4));
    LayerGroupRecord *created = s.createLayerGroup(QStringLiteral("New"), 4);
    // The new group takes the highest id, 7, plus one.
    QCOMPARE(created->id, 8);
    QCOMPARE(s.layerGroup(8), created);
    QVERIFY(s.save(path));

    ModelInfoFile reloaded;
    reloaded.load(path);
    QStringList names;
    for (int i = 0; i < reloaded.layerGroupCount(); ++i)
        names << reloaded.layerGroupAt(i)->name;
    // The reloaded order puts parents before children and places New, created under Parent, just
    // after it; Orphan is not among the reloaded groups.
    QCOMPARE(names, (QStringList{"Parent", "New", "Child", "Grandchild"}));
}

void TestModelInfoFile::removedGroupKeepsChildren()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("groups.ini"));
    ModelInfoFile s;
    QVERIFY(loadText(s, QStringLiteral("2,Top,1,0\n2,Middle,2,1,7\n2,Bottom,3,2\n2,Side,4,2\n")).isEmpty());
    // Removing group 2 gives its children 3 and 4 its parent, 1; removing the unknown id 42
    // changes nothing.
    s.removeLayerGroup(2);
    s.removeLayerGroup(42);
    QVERIFY(!s.layerGroup(2));
    QCOMPARE(s.layerGroupCount(), 3);
    QCOMPARE(s.layerGroup(3)->parentId, 1);
    QCOMPARE(s.layerGroup(4)->parentId, 1);
    QVERIFY(s.save(path));

    ModelInfoFile reloaded;
    reloaded.load(path);
    QCOMPARE(reloaded.layerGroupCount(), 3);
    QCOMPARE(reloaded.layerGroup(3)->parentId, 1);
    // Ids 1, 3 and 4 remain, so a new group gets 5.
    QCOMPARE(reloaded.createLayerGroup(QStringLiteral("again"), 0)->id, 5);
}

void TestModelInfoFile::needsCoordinateConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("needed");
    QTest::newRow("nothing set") << "" << false;
    // Conversion is needed when the original and display settings differ in kind, datum or zone
    // number.
    QTest::newRow("same system") << "4,OriginalCoordinate,2\n4,OriginalDatum,2\n4,OriginalCoordinateNo,9\n"
                                    "4,DisplayCoordinate,2\n4,DisplayDatum,2\n4,DisplayCoordinateNo,9" << false;
    QTest::newRow("other zone") << "4,OriginalCoordinate,2\n4,OriginalCoordinateNo,9\n"
                                   "4,DisplayCoordinate,2\n4,DisplayCoordinateNo,10" << true;
    // A datum given on one side only differs from the unset other side.
    QTest::newRow("other datum") << "4,OriginalDatum,1" << true;
    // The test expects the zone number alone to be ignored while the kind is unset, which the row
    // name takes to be longitude and latitude.
    QTest::newRow("zone of longitude and latitude ignored") << "4,OriginalCoordinateNo,9" << false;
    QTest::newRow("other kind") << "4,DisplayCoordinate,1" << true;
}

void TestModelInfoFile::needsCoordinateConversion()
{
    QFETCH(QString, text);
    QFETCH(bool, needed);
    ModelInfoFile s;
    QVERIFY(loadText(s, text).isEmpty());
    QCOMPARE(s.needsCoordinateConversion(), needed);
}

void TestModelInfoFile::saveReportsFailure()
{
    QTemporaryDir dir;
    ModelInfoFile s;
    s.addLayerRecord(QStringLiteral("A"));
    // Saving fails when the file's folder does not exist.
    QVERIFY(!s.save(dir.filePath(QStringLiteral("missing/site.ini"))));
    // A folder in the file's place cannot be read, so it is left alone.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    QVERIFY(!s.save(dir.filePath(QStringLiteral("folder.ini"))));

    const QString path = dir.filePath(QStringLiteral("voxel.ini"));
    s.setVoxelModel(true);
    // A voxel model's settings are not saved, and no file is created.
    QVERIFY(!s.save(path));
    QVERIFY(!QFile::exists(path));
}

void TestModelInfoFile::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.ini"));
    ModelInfoFile small;
    small.addLayerRecord(QStringLiteral("A"));
    QVERIFY(small.save(path));
    const QByteArray old = readBytes(path);

    ModelInfoFile large;
    // Two hundred and one layers make the new content larger than the old file.
    for (int i = 0; i < 201; ++i)
        large.addLayerRecord(QStringLiteral("Layer %1").arg(i));
    // runRestricted runs the save under settings built from four times the old file's size and
    // gives back its result, so a value of false means save reported failure.
    const auto saved = runRestricted({old.size() * 4, false}, [&] { return large.save(path); });
    QCOMPARE(saved, std::optional<bool>(false));
    // After the failure the file still holds the bytes of the first save.
    QCOMPARE(readBytes(path), old);
}

void TestModelInfoFile::savedColoursReadBack_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("oldFile");
    const QString in255 = QStringLiteral("0,ColorAssignOption,1\n1,Road,5,128,0,255,255\n");
    const QString fractions = QStringLiteral("1,Road,5,0.2,0,1,1\n");
    // The rows mix the scale colours were loaded in with the scale declared by an older file at
    // the same path.
    QTest::newRow("0..255 to a new file") << in255 << QString();
    QTest::newRow("0..255 over a fractions file") << in255 << QStringLiteral("0,LightDirection,3\n");
    QTest::newRow("fractions over a 0..255 file") << fractions << QStringLiteral("0,ColorAssignOption,1\n");
    QTest::newRow("fractions to a new file") << fractions << QString();
}

void TestModelInfoFile::savedColoursReadBack()
{
    QFETCH(QString, loaded);
    QFETCH(QString, oldFile);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.ini"));
    if (!oldFile.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cp932(oldFile));
    }
    ModelInfoFile s;
    QVERIFY(loadText(s, loaded).isEmpty());
    const QString colour = colorText(s.layerRecord(QStringLiteral("Road"))->color);
    QVERIFY(s.save(path));

    ModelInfoFile reloaded;
    reloaded.load(path);
    // Whatever scale the old file declares, the colour read back equals the colour loaded.
    QCOMPARE(colorText(reloaded.layerRecord(QStringLiteral("Road"))->color), colour);
}

void TestModelInfoFile::idsStayUniqueAtTheLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.ini"));
    ModelInfoFile s;
    // 2147483646 is the largest id accepted, and its successor is refused.
    QVERIFY(loadText(s, QStringLiteral("1,Top,2147483646,0,0,0,1\n1,One,1,0,0,0,1\n"
                                       "2,Top,2147483646,0\n2,One,1,0\n")).isEmpty());
    // The next id after the highest would be refused, so new ids fill the lowest free values, 2
    // and 3, for layers and for groups.
    QCOMPARE(s.addLayerRecord(QStringLiteral("A"))->id, 2);
    QCOMPARE(s.addLayerRecord(QStringLiteral("B"))->id, 3);
    QCOMPARE(s.createLayerGroup(QStringLiteral("A"), 0)->id, 2);
    QCOMPARE(s.createLayerGroup(QStringLiteral("B"), 0)->id, 3);
    QVERIFY(s.save(path));

    ModelInfoFile reloaded;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // decodeSettings turns the saved bytes into text, which loadText encodes again as CP932.
    QCOMPARE(loadText(reloaded, TextCodec::decodeSettings(file.readAll())), QString());
    // All four layers and four groups read back without an id error.
    QCOMPARE(reloaded.layerRecordCount(), 4);
    QCOMPARE(reloaded.layerGroupCount(), 4);
}

void TestModelInfoFile::markerRecords_data()
{
    // Sixteen fields: type, id, text, layer, x, y, z, font, size, the text colour's red, green and
    // blue, and the background colour's four channels.
    const QString base = QStringLiteral("6,4,Well 1,Road,10,20,30,Sans,12,1,0.5,0,0,0,1,0.5");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    QTest::addColumn<Point3D>("displacement");
    QTest::newRow("16 fields") << base << "" << Point3D();
    // The 17th field is the link file; the displacement needs fields 19 to 21, so with 20 fields
    // there is none.
    QTest::newRow("17 fields") << base + ",docs/a.txt" << "docs/a.txt" << Point3D();
    QTest::newRow("20 fields") << base + ",docs/a.txt,,1,2" << "docs/a.txt" << Point3D();
    QTest::newRow("21 fields") << base + ",,,1,2,3" << "" << Point3D(1, 2, 3);
    // Fields after the 21st are ignored.
    QTest::newRow("extra fields") << base + ",b.txt,x,-1,0.5,0,more" << "b.txt" << Point3D(-1, 0.5, 0);
}

void TestModelInfoFile::markerRecords()
{
    QFETCH(QString, text);
    QFETCH(QString, link);
    QFETCH(Point3D, displacement);
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    QCOMPARE(loadText(*model.modelInfoFile(), text), QString());
    QCOMPARE(model.markerCount(), 1);
    const Marker *marker = model.marker(0);
    // A marker read through a model's settings belongs to that model.
    QCOMPARE(marker->model(), &model);
    QCOMPARE(marker->id(), 4);
    QCOMPARE(marker->text(), QStringLiteral("Well 1"));
    QCOMPARE(marker->layerName(), QStringLiteral("Road"));
    QCOMPARE(marker->fontFamily(), QStringLiteral("Sans"));
    QCOMPARE(marker->fontSize(), 12);
    QCOMPARE(colorText(marker->textColor()), QStringLiteral("1.00000 0.50000 0.00000 1.00000"));
    QCOMPARE(colorText(marker->backgroundColor()), QStringLiteral("0.00000 0.00000 1.00000 0.50000"));
    QCOMPARE(marker->linkFile(), link);
    const Point3D position = marker->position();
    // The shown position is the data position (10, 20, 30) plus the displacement, while
    // dataPosition keeps the 30 in z.
    QCOMPARE(position.x, 10 + displacement.x);
    QCOMPARE(position.y, 20 + displacement.y);
    QCOMPARE(position.z, 30 + displacement.z);
    QCOMPARE(marker->dataPosition().z, 30.0);
    QVERIFY(marker->image().isNull());
}

void TestModelInfoFile::modelTakesSettings()
{
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    const float white[4] = {1, 1, 1, 1};
    ElementLayer *a = model.createElementLayer(1, QStringLiteral("A"), white);
    ElementLayer *b = model.createElementLayer(2, QStringLiteral("B"), white);
    // Two layers named A test that a record applies to each layer of its name.
    ElementLayer *twin = model.createElementLayer(3, QStringLiteral("A"), white);
    ElementLayer *unrecorded = model.createElementLayer(4, QStringLiteral("C"), white);
    // This layer has no record and is hidden before the settings arrive.
    unrecorded->setVisible(false);

    auto *settings = new ModelInfoFile;
    QVERIFY(loadText(*settings, QStringLiteral("1,A,1,0,0,0,1,A,hide\n1,B,2,0,0,0,1\n"
                                                "3,A,1,T,F,9,0,0,0,1,1,1,1")).isEmpty());
    QSignalSpy updates(a, &ElementLayer::updated);
    // Taking the settings points them and their texture models at the model and sets layer
    // visibility from the records by name.
    model.setModelInfoFile(settings);
    QCOMPARE(model.modelInfoFile(), settings);
    QCOMPARE(settings->model(), &model);
    QCOMPARE(settings->textureModelAt(0)->model, &model);
    QVERIFY(!a->isVisible());
    QVERIFY(!twin->isVisible());
    QVERIFY(b->isVisible());
    // The layer without a record becomes visible again.
    QVERIFY(unrecorded->isVisible());
    // Only the change of visibility on a emits updated, once.
    QCOMPARE(updates.count(), 1);

    // A settings object that has an owner keeps it.
    AnalysisModel other(QStringLiteral("other.dxf"), 0, QString());
    // Settings that already belong to a model keep that model.
    other.modelInfoFile()->setModel(&model);
    QCOMPARE(other.modelInfoFile()->model(), &other);
}

void TestModelInfoFile::layerVisibilityReachesRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.ini"));
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    ElementLayer *named = model.createElementLayer(1, QStringLiteral("Road"), nullptr);
    ElementLayer *unnamed = model.createElementLayer(7, QString(), nullptr);
    // A layer without a name is matched to the record named by its property number, "7".
    model.modelInfoFile()->addLayerRecord(QStringLiteral("7"));
    // A layer made for an element of a new property number has no record.
    model.addText(8, 1, QStringLiteral("label"));
    ElementLayer *unrecorded = model.elementLayer(8);

    QSignalSpy updates(named, &ElementLayer::updated);
    named->setVisible(false);
    unnamed->setVisible(false);
    unrecorded->setVisible(false);
    // Hiding the named layer emits updated once.
    QCOMPARE(updates.count(), 1);
    QVERIFY(!model.modelInfoFile()->isLayerVisible(QStringLiteral("Road")));
    QVERIFY(!model.modelInfoFile()->isLayerVisible(QStringLiteral("7")));
    // The layer made by addText for property 8 gets no record when it is hidden.
    QVERIFY(!model.modelInfoFile()->layerRecord(QStringLiteral("8")));
    QVERIFY(model.modelInfoFile()->save(path));
    // The saved Road line holds id 1, white, its name as text and hide in the visibility field.
    QVERIFY(readBytes(path).contains("\r\n1,Road,1,1,1,1,1,Road,hide,,\r\n"));
}

void TestModelInfoFile::iniFilePath_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("ini");
    // Only a suffix of the file name itself is replaced by "ini"; a dot in a folder name does not
    // count, so a name without a suffix gets "ini" added with no dot.
    QTest::newRow("drive path") << "C:/data/site.dxf" << "C:/data/site.ini";
    QTest::newRow("two suffixes") << "C:/data/archive.tar.gz" << "C:/data/archive.tar.ini";
    QTest::newRow("dot in a folder") << "/data/v1.2/site" << "/data/v1.2/siteini";
    // Backslashes are folder separators too, and a name ending in a dot gets "ini" after it.
    QTest::newRow("backslashes") << "C:\\my.data\\site.csv" << "C:\\my.data\\site.ini";
    QTest::newRow("name ending in a dot") << "/data/site." << "/data/site.ini";
}

void TestModelInfoFile::iniFilePath()
{
    QFETCH(QString, file);
    QFETCH(QString, ini);
    QCOMPARE(AnalysisModel(file, 0, QString()).iniFilePath(), ini);
}

void TestModelInfoFile::layerGroupVisibility()
{
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    ElementLayer *top = model.createElementLayer(1, QStringLiteral("TopLayer"), nullptr);
    ElementLayer *sub = model.createElementLayer(2, QStringLiteral("SubLayer"), nullptr);
    ElementLayer *other = model.createElementLayer(3, QStringLiteral("OtherLayer"), nullptr);
    // Made with the model passed in, and then handed to it with setModelInfoFile.
    auto *loaded = new ModelInfoFile(&model);
    QVERIFY(loadText(*loaded, QStringLiteral(
                                    "1,TopLayer,1,0,0,0,1\n1,SubLayer,2,0,0,0,1\n1,OtherLayer,3,0,0,0,1\n"
                                    "1,Missing,4,0,0,0,1\n"
                                    "2,Top,1,0,1\n2,Sub,2,1,4\n2,SubSub,3,2,2\n2,Other,4,0,3,9\n")).isEmpty());
    model.setModelInfoFile(loaded);
    ModelInfoFile *settings = model.modelInfoFile();
    top->setVisible(false);
    other->setVisible(false);

    // Hidden own layers, but a visible layer two levels down.
    QVERIFY(model.isLayerGroupVisible(1));
    QVERIFY(model.isLayerGroupVisible(2));
    // Group 4's known layer is hidden and id 9 has no record; an unknown group id is not visible.
    QVERIFY(!model.isLayerGroupVisible(4));
    QVERIFY(!model.isLayerGroupVisible(99));
    // With SubLayer hidden no visible layer is left anywhere under group 1.
    sub->setVisible(false);
    QVERIFY(!model.isLayerGroupVisible(1));

    // A cycle made while the program runs ends the search instead of recursing.
    settings->layerGroup(1)->parentId = 3;
    // With group 1 made a child of group 3 the groups form a loop, and the answer is false.
    QVERIFY(!model.isLayerGroupVisible(1));
    sub->setVisible(true);
    // With SubLayer visible again, group 2 is visible again through group 3.
    QVERIFY(model.isLayerGroupVisible(2));
}

KELVA_TEST(TestModelInfoFile)
#include "tst_modelinfofile.moc"
