/*
 * Checks DxfInterface as a whole: its colour tables, escape decoding and settings path, how
 * sections and end markers steer a read, the command signals, layer tables and encodings, damaged
 * and cut input, archive entries and progress steps. Tests either hand bytes to readDxf through a
 * DxfPairStream, or write a file or zip entry and call readFile or readFromArchive. A refused read
 * is caught with failure(), whose text is compared with the expected refusal, or with an empty
 * string where the read must go through. A refused read always leaves model() null. When a
 * MainWindow is the parent and the second argument is true, the model goes to the window and
 * model() is null afterwards.
 */
#include "analysismodel.h"
#include "dxfinterface.h"
#include "dxfpairstream.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "mainwindow.h"
#include "messagelog.h"
#include "modelinfofile.h"
#include "quietlog.h"
#include "swexception.h"
#include "swfailure.h"
#include "testregistry.h"
#include "textcodec.h"
#include "zipwriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QTimer>

#include <memory>

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(KELVA_TEST_DATA "/import/") + name;
}

// Returns an empty array when the file cannot be opened, so a missing fixture reaches the test as
// empty input.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Reads DXF text through the parser alone.
std::unique_ptr<DxfInterface> parse(const QByteArray &text)
{
    // The stream reads straight from text's buffer, which stays alive for the whole call.
    // "text.dxf" only names the input, and the settings argument is left empty.
    auto importer = std::make_unique<DxfInterface>(nullptr, false);
    DxfPairStream stream(text.constData(), text.size());
    importer->readDxf(QStringLiteral("text.dxf"), stream, QString());
    return importer;
}

// "name #rrggbb number" of every element layer.
QStringList layerColours(const AnalysisModel &model)
{
    QStringList result;
    for (int number : model.elementLayers()) {
        const ElementLayer *layer = model.elementLayer(number);
        // QColor::name() gives lower-case "#rrggbb". dxfColorNumber keeps its sign, so a layer
        // switched off shows a negative number.
        result << QStringLiteral("%1 %2 %3")
                      .arg(layer->getName(), layer->color().name())
                      .arg(layer->dxfColorNumber());
    }
    return result;
}

// A minimal ENTITIES section with one LINE on layer A from (0,0,0) to (1,1,1), ending with ENDSEC
// but no EOF. Tests append EOF, or replace parts of it with QByteArray::replace.
const char LineEntities[] = "  0\nSECTION\n  2\nENTITIES\n"
                            "  0\nLINE\n  8\nA\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n1\n"
                            "  0\nENDSEC\n";

} // namespace

class TestDxfInterface : public QObject
{
    Q_OBJECT

private slots:
    void aciColor_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("colour");

        // Indexes 1 to 9 take the basic colours in order, so basic[i - 1] belongs to index i.
        const char *basic[] = {"#ff0000", "#ffff00", "#00ff00", "#00ffff", "#0000ff",
                               "#ff00ff", "#ffffff", "#808080", "#c0c0c0"};
        for (int i = 1; i <= 9; ++i)
            QTest::addRow("%d", i) << i << QString::fromLatin1(basic[i - 1]);
        // A sample of the hue range 10 to 249; index 10 gives the same pure red as index 1.
        const QList<QPair<int, const char *>> hues = {
            {10, "#ff0000"}, {11, "#ff7f7f"}, {21, "#ff9f7f"}, {23, "#cc7f66"},
            {45, "#99854c"}, {50, "#ffff00"}, {63, "#b2cc66"}, {90, "#00ff00"},
            {130, "#00ffff"}, {147, "#3f6f7f"}, {170, "#0000ff"}, {201, "#df7fff"},
            {210, "#ff00ff"}, {249, "#4c262f"}};
        for (const auto &hue : hues)
            QTest::addRow("%d", hue.first) << hue.first << QString::fromLatin1(hue.second);
        const char *greys[] = {"#333333", "#5b5b5b", "#848484", "#adadad", "#d6d6d6",
                               "#ffffff"};
        for (int i = 250; i <= 255; ++i)
            QTest::addRow("%d", i) << i << QString::fromLatin1(greys[i - 250]);
        // Zero, negative indexes and indexes above 255 all give black.
        for (int i : {0, -1, -3, 256, 1000})
            QTest::addRow("%d", i) << i << QStringLiteral("#000000");
    }

    void aciColor()
    {
        QFETCH(int, index);
        QFETCH(QString, colour);
        QCOMPARE(DxfInterface::aciColor(index).name(), colour);
    }

    void aciColorIndex_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("index");

        // Where two entries hold the nearest colour, the lower index wins: pure red is both 1 and
        // 10, and white is both 7 and 255.
        QTest::newRow("red is 1, not 10") << QColor("#ff0000") << 1;
        QTest::newRow("red 254 is nearest to 1") << QColor(254, 1, 1) << 1;
        QTest::newRow("black goes to the first dark entry") << QColor("#000000") << 18;
        QTest::newRow("grey") << QColor("#808080") << 8;
        QTest::newRow("white is 7, not 255") << QColor("#ffffff") << 7;
        // Only red, green and blue are compared, so a nearly transparent pure green still gives 3.
        QTest::newRow("alpha is left out") << QColor(0, 255, 0, 10) << 3;
    }

    void aciColorIndex()
    {
        QFETCH(QColor, colour);
        QFETCH(int, index);
        QCOMPARE(DxfInterface::aciColorIndex(colour), index);
    }

    // For every index the nearest index returned is at or below it and has the same colour, so
    // each duplicate colour resolves to its first entry: aciColorIndex(aciColor(10)) is 1.
    void aciColorIndex_roundTrips()
    {
        for (int i = 1; i <= 255; ++i) {
            const int index = DxfInterface::aciColorIndex(DxfInterface::aciColor(i));
            QVERIFY2(index <= i, qPrintable(QString::number(i)));
            QCOMPARE(DxfInterface::aciColor(index), DxfInterface::aciColor(i));
        }
    }

    void decodeUnicodeEscapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");

        QTest::newRow("none") << "Walls" << "Walls";
        QTest::newRow("upper case") << "A\\U+0042C" << "ABC";
        QTest::newRow("lower case") << "A\\u+0042C" << "ABC";
        QTest::newRow("Japanese") << "\\U+5730\\U+5C64" << QString::fromUtf8("地層");
        QTest::newRow("two digits at the end") << "AB\\U+00" << QStringLiteral("AB") + QChar(0);
        QTest::newRow("not hexadecimal") << "\\U+XYZWrest" << QString(QChar(0)) + "rest";
        QTest::newRow("backslash alone") << "a\\b" << "a\\b";
    }

    void decodeUnicodeEscapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(DxfInterface::decodeUnicodeEscapes(text), decoded);
    }

    void settingsPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("settings");

        // The last suffix of the file name is replaced by "ini": "site.v2.dxf" becomes
        // "site.v2.ini" and "plan.DXF" becomes "plan.ini". A name without a dot gets "ini"
        // appended without a dot, even when the folder has one: "/data.d/model" becomes
        // "/data.d/modelini".
        QTest::newRow("suffix") << "/data/site.dxf" << "/data/site.ini";
        QTest::newRow("two dots") << "/data/site.v2.dxf" << "/data/site.v2.ini";
        QTest::newRow("no suffix") << "/data/model" << "/data/modelini";
        QTest::newRow("dot in the folder only") << "/data.d/model" << "/data.d/modelini";
        QTest::newRow("archive entry") << "site/plan.DXF" << "site/plan.ini";
    }

    void settingsPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, settings);
        QCOMPARE(DxfInterface::settingsPath(path), settings);
    }

    void sections_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The element count expected; 0 means the read must be refused as having nothing to show.
        QTest::addColumn<int>("elements");

        const QByteArray entities(LineEntities);
        QTest::newRow("with EOF") << entities + "  0\nEOF\n" << 1;
        QTest::newRow("without EOF") << entities << 1;
        // An EOF pair under code 0 stops reading before the section that follows. It is matched in
        // any case, with blanks around it and with an end-of-file mark after it.
        QTest::newRow("EOF ends the read") << "  0\nEOF\n" + entities << 0;
        QTest::newRow("lower-case eof ends the read") << "  0\neof\n" + entities << 0;
        QTest::newRow("EOF with blanks ends the read") << "  0\n EOF \n" + entities << 0;
        QTest::newRow("EOF with an end-of-file mark ends the read")
            << "  0\nEOF\x1a\n" + entities << 0;
        // Under any other code EOF is just a value, so the section after it is still read.
        QTest::newRow("EOF as the value of another code is no end")
            << "  1\nEOF\n" + entities << 1;
        // A section name with a trailing blank is not SECTION, so the LINE lies outside any
        // section and is not read.
        QTest::newRow("SECTION with a blank is no section")
            << QByteArray(LineEntities).replace("SECTION", "SECTION ") << 0;
        QTest::newRow("CR LF") << QByteArray(LineEntities).replace("\n", "\r\n") << 1;
        QTest::newRow("entities in OBJECTS are passed over")
            << QByteArray(LineEntities).replace("ENTITIES", "OBJECTS") << 0;
        // The LINE inside BLOCKS is not counted, so only the ENTITIES section's LINE gives the one
        // element.
        QTest::newRow("HEADER and BLOCKS are skipped whole")
            << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
               "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n"
               "  0\nLINE\n  8\nX\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n1\n"
               "  0\nENDBLK\n  0\nENDSEC\n" + entities << 1;
    }

    // A text whose sections give no element is refused as having nothing to show.
    void sections()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, elements);
        if (elements == 0) {
            QCOMPARE(failure([&] { parse(text); }),
                     QStringLiteral("The DXF file holds no entities that can be shown."));
            return;
        }
        // Parsed a second time here because the row expects a model; refused rows were only parsed
        // inside failure().
        const auto importer = parse(text);
        QCOMPARE(int(importer->model()->elementCount()), elements);
    }

    void oneLine_givesModelAndCompletion()
    {
        DxfInterface importer(nullptr, false);
        QSignalSpy started(&importer, &CommandInterface::commandStarted);
        QSignalSpy finished(&importer, &CommandInterface::commandFinished);
        QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
        const QByteArray text(LineEntities);
        DxfPairStream stream(text.constData(), text.size());
        // readDxf returns the model it keeps, so the result and model() are the same pointer.
        AnalysisModel *model = importer.readDxf(QStringLiteral("only.dxf"), stream, QString());
        QVERIFY(model);
        QCOMPARE(model, importer.model());
        QCOMPARE(model->modelType(), 0);
        QVERIFY(model->isSectionExportEnabled());
        // The only layer, A, is numbered 1.
        QCOMPARE(model->elementLayers(), QList<int>{1});
        QCOMPARE(started.count(), 1);
        // The first argument of commandStarted is the message shown; one start, one finish and no
        // abort come from a successful read.
        QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Reading the DXF file..."));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toString(),
                 QStringLiteral("Reading of the DXF file has been completed."));
        QCOMPARE(aborted.count(), 0);
    }

    void layerTable_coloursAndNames()
    {
        DxfInterface importer(nullptr, false);
        importer.readFile(fixture(QStringLiteral("layer_colors.dxf")));
        // Walls 3; Off -3 (switched off) keeps the colour of 3; Plain has no 62; Twice is
        // listed twice; the escaped name is decoded; NotListed is not in the table.
        QCOMPARE(layerColours(*importer.model()),
                 (QStringList{"Walls #00ff00 3", "Off #00ff00 -3", "Plain #ffffff 0",
                              "Twice #0000ff 5", "ABC #00ffff 4", "NotListed #ffffff 0"}));
    }

    void layerNames_cp932()
    {
        DxfInterface importer(nullptr, false);
        importer.readFile(fixture(QStringLiteral("japanese.dxf")));
        const AnalysisModel *model = importer.model();
        // Layer names and a label written in code page 932 come out as Unicode text.
        QCOMPARE(layerColours(*model),
                 (QStringList{QString::fromUtf8("地層 #00ff00 3"),
                              QString::fromUtf8("表示 #ffffff 0")}));
        // The label of layer 2 sits at node 5.
        QCOMPARE(model->elementLayer(2)->labelTexts().value(5), QString::fromUtf8("標高"));
    }

    void layerNames_utf8FromR2007()
    {
        DxfInterface importer(nullptr, false);
        importer.readFile(fixture(QStringLiteral("japanese_utf8.dxf")));
        QCOMPARE(layerColours(*importer.model()),
                 QStringList{QString::fromUtf8("地層 #00ff00 3")});
        QCOMPARE(importer.model()->elementCount(), 1u);
    }

    void mixedSite_layersKeepTheirElements()
    {
        DxfInterface importer(nullptr, false);
        importer.readFile(fixture(QStringLiteral("site_layers.dxf")));
        const AnalysisModel *model = importer.model();
        QCOMPARE(layerColours(*model),
                 (QStringList{"Water #0000ff 5", "Ground #00ff00 3", "Roads #ff0000 1",
                              "Contours #ff00ff 6", "Labels #ffffff 7"}));
        const auto count = [model](int layer, int slot) {
            return int(model->elementLayer(layer)->group(slot)->elementCount());
        };
        QCOMPARE(count(1, 2), 6);
        QCOMPARE(count(2, 2), 58);
        QCOMPARE(count(3, 1), 4);
        QCOMPARE(count(4, 1), 8);
        QCOMPARE(model->elementLayer(5)->labelTexts().size(), 1);
        // 64 slot-2 elements of four nodes (6 + 58), four two-node elements in layer 3, nine nodes
        // for the eight elements of layer 4 and one for the label: 256 + 8 + 9 + 1 = 274.
        QCOMPARE(int(model->nodeCount()), 64 * 4 + 4 * 2 + 9 + 1);
    }

    void brokenFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<int>("elements");
        QTest::addColumn<QStringList>("layers");

        const QStringList plain{"A #ffffff 0", "B #ffffff 0"};
        // Each damaged file still gives what was read before the damage: here two elements and
        // four nodes on plain layers A and B.
        QTest::newRow("cut inside the last entity") << "broken_truncated.dxf" << 4 << 2 << plain;
        QTest::newRow("no EOF, no ENDSEC")
            << "broken_no_eof.dxf" << 4 << 2 << QStringList{"A #ff0000 1", "B #ffffff 0"};
        QTest::newRow("code without its value at the end")
            << "broken_no_value.dxf" << 4 << 2 << plain;
        // Three lines of garbage put the pairs out of step: the rest reads as unknown names.
        QTest::newRow("garbage between entities")
            << "broken_garbage.dxf" << 2 << 1 << QStringList{"A #ffffff 0"};
        QTest::newRow("LAYER table without ENDTAB")
            << "broken_no_endtab.dxf" << 4 << 2 << QStringList{"A #ff0000 1", "B #ffffff 0"};
        // Without SEQEND, the vertices that follow are still taken into the polyline, which gives
        // three elements.
        QTest::newRow("polyline without SEQEND takes the later vertices")
            << "broken_no_seqend.dxf" << 4 << 3 << QStringList{"P #ffffff 0"};
    }

    void brokenFiles()
    {
        QFETCH(QString, file);
        DxfInterface importer(nullptr, false);
        importer.readFile(fixture(file));
        const AnalysisModel *model = importer.model();
        QVERIFY(model);
        QFETCH(int, nodes);
        QCOMPARE(int(model->nodeCount()), nodes);
        QFETCH(int, elements);
        QCOMPARE(int(model->elementCount()), elements);
        QFETCH(QStringList, layers);
        QCOMPARE(layerColours(*model), layers);
    }

    // Every fixture cut at many places, and with bytes overwritten, reads without a fault:
    // a model, or the refusal of a text with nothing to show and no model.
    void damagedFixtures_neverFail()
    {
        QuietLog quiet;
        // The fixed seed makes the overwritten bytes the same on every run.
        QRandomGenerator random(1234);
        const QStringList files = QDir(fixture(QString())).entryList({"*.dxf"}, QDir::Files);
        // Guards against a wrong fixture folder, which would leave the loop with nothing to check.
        QVERIFY(files.size() >= 10);
        for (const QString &file : files) {
            const QByteArray whole = readBytes(fixture(file));
            QList<QByteArray> variants;
            // Prefixes start with the empty text and step by 1 + size / 10: a 500-byte file is cut
            // at 0, 51, 102 and on up to 459, ten prefixes.
            for (int cut = 0; cut < whole.size(); cut += 1 + whole.size() / 10)
                variants << whole.left(cut);
            for (int i = 0; i < 5; ++i) {
                QByteArray damaged = whole;
                // Each of the five damaged copies has eight bytes overwritten at random positions
                // with random values.
                for (int k = 0; k < 8; ++k)
                    damaged[random.bounded(damaged.size())] = char(random.bounded(256));
                variants << damaged;
            }
            for (const QByteArray &variant : qAsConst(variants)) {
                DxfInterface importer(nullptr, false);
                DxfPairStream stream(variant.constData(), variant.size());
                const QString refusal = failure([&] {
                    importer.readDxf(QStringLiteral("damaged.dxf"), stream, QString());
                });
                // A read that goes through must give a model with at least one node; a refused one
                // must leave no model.
                if (refusal.isEmpty())
                    QVERIFY(importer.model() && importer.model()->nodeCount() > 0);
                else
                    QVERIFY(!importer.model());
            }
        }
    }

    void cutFiles_openWhatWasReadAndSaySo_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("elements");
        QTest::addColumn<QString>("message");

        // 76 elements in five layers, CR LF line ends, ENDSEC and EOF at its end.
        const QByteArray whole = readBytes(fixture(QStringLiteral("site_layers.dxf")));
        // Lines keep their CR, since the file is split on LF only; firstLines(n) joins the first n
        // lines and ends with LF.
        const QList<QByteArray> lines = whole.split('\n');
        const auto firstLines = [&lines](int count) {
            return lines.mid(0, count).join('\n') + '\n';
        };
        const QString cut = QStringLiteral("The DXF file site.dxf ends early: it stops at line %1, "
                                           "without its end-of-file marker.");

        // elements -1 means a refusal is expected. An empty message means no "ends early" line may
        // be logged.
        QTest::newRow("whole") << whole << 76 << QString();
        // The second 3DFACE is cut inside its x value: the first is read.
        QTest::newRow("inside an entity") << firstLines(180) + " 1" << 1 << cut.arg(181);
        // Three faces, the fourth's name read.
        QTest::newRow("inside the entities section, at a line end")
            << firstLines(240) << 3 << cut.arg(240);
        QTest::newRow("after a code line, its value missing")
            << firstLines(239) << 2 << cut.arg(239);
        // Cut inside the tables, the file is refused and no "ends early" line is logged.
        QTest::newRow("inside the tables: nothing to show") << firstLines(100) << -1 << QString();

        // Whole files as writers leave them.
        QByteArray lf = whole;
        lf.replace("\r\n", "\n");
        QTest::newRow("LF line ends") << lf << 76 << QString();
        // Drops the final CR LF after EOF.
        QTest::newRow("no final line break") << whole.left(whole.size() - 2) << 76 << QString();
        QTest::newRow("blank lines after EOF") << whole + "\r\n\r\n" << 76 << QString();
        QTest::newRow("padding and an end-of-file mark")
            << whole + QByteArray(5, '\0') + "\x1a" << 76 << QString();
        QTest::newRow("lower-case eof") << QByteArray(whole).replace("\nEOF", "\neof") << 76
                                        << QString();
        QTest::newRow("EOF with blanks") << QByteArray(whole).replace("\nEOF", "\n EOF ") << 76
                                         << QString();
        // The split leaves an empty last element after the final LF, so dropping three removes it,
        // "EOF" and its "  0" code line, and the text ends at ENDSEC.
        QTest::newRow("ENDSEC without EOF") << firstLines(lines.size() - 3) << 76 << QString();
        QTest::newRow("text after EOF") << whole + "  0\nLINE\n" << 76 << QString();
        QTest::newRow("text after a lower-case eof")
            << QByteArray(whole).replace("\nEOF", "\neof") + "  0\nLINE\n" << 76 << QString();
        QTest::newRow("text after EOF with blanks")
            << QByteArray(whole).replace("\nEOF", "\n EOF ") + "  0\nLINE\n  8\n" << 76
            << QString();
        QTest::newRow("NULs and an end-of-file mark on the EOF line")
            << whole.left(whole.size() - 2) + QByteArray(3, '\0') + "\x1a" << 76 << QString();
    }

    // What a cut file holds is opened, and the user is told that the file ends early.
    void cutFiles_openWhatWasReadAndSaySo()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, elements);
        QFETCH(QString, message);
        QTemporaryDir folder;
        // The file is always named site.dxf, so the message names that file.
        const QString path = folder.filePath(QStringLiteral("site.dxf"));
        QVERIFY(writeBytes(path, text));
        // The log is created before the read, so it gathers the message the read sends; matching
        // picks the lines that contain "ends early".
        const MessageLog log;
        DxfInterface importer(nullptr, false);
        const QString refusal = failure([&] { importer.readFile(path); });
        if (elements < 0) {
            QCOMPARE(refusal, QStringLiteral("The DXF file holds no entities that can be shown."));
            QVERIFY(!importer.model());
        } else {
            QCOMPARE(refusal, QString());
            QCOMPARE(int(importer.model()->elementCount()), elements);
        }
        QCOMPARE(log.matching(QStringLiteral("ends early")),
                 message.isEmpty() ? QStringList() : QStringList{message});
    }

    // In a project the message names the entry, and comes once its model is open.
    void cutEntryInAProject_isOpenedAndNamed()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("project.kelv");
        // The second line is cut before its end point.
        const QByteArray cut =
            QByteArray(LineEntities).replace("  0\nENDSEC\n", "") + "  0\nLINE\n  8\nB\n 10\n0\n";
        QVERIFY(writeZip(path, {{"site/plan.dxf", cut}}));
        QuaZip zip(path);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        QVERIFY(zip.setCurrentFile("site/plan.dxf"));

        MainWindow window;
        QStringList told;
        int modelsWhenTold = -1;
        QTimer answer;
        // Every 10 ms the timer looks for a modal message box, records its text and how many
        // models the window then holds, and closes it with Escape. modelsWhenTold being 1 shows
        // the message came after the model was handed over.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            told << box->text();
            modelsWhenTold = window.models().size();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        answer.start(10);
        auto importer = std::make_unique<DxfInterface>(&window, true);
        importer->readFromArchive(&zip, "site/plan.dxf", path, nullptr, false);
        importer.reset();
        QCOMPARE(window.models().size(), 1);
        QCOMPARE(window.models().first()->elementCount(), 1u);
        QCOMPARE(told, QStringList{"The DXF file plan.dxf ends early: it stops at line 26, without "
                                   "its end-of-file marker."});
        QCOMPARE(modelsWhenTold, 1);
    }

    void progress_atMostAThousandReports()
    {
        QByteArray text("  0\nSECTION\n  2\nENTITIES\n");
        for (int i = 0; i < 20000; ++i) {
            text += "  0\n3DFACE\n  8\nF\n";
            // Each corner i writes codes 10 + i, 20 + i and 30 + i, for example 10/20/30 for the
            // first and 13/23/33 for the fourth, with value i + corner for each axis.
            for (int corner = 0; corner < 4; ++corner) {
                for (int axis = 1; axis <= 3; ++axis)
                    text += QByteArray::number(10 * axis + corner) + '\n'
                        + QByteArray::number(i + corner, 'f', 6) + '\n';
            }
        }
        text += "  0\nENDSEC\n  0\nEOF\n";

        DxfInterface importer(nullptr, false);
        QSignalSpy started(&importer, &CommandInterface::commandStarted);
        QSignalSpy processed(&importer, &CommandInterface::commandProcessed);
        DxfPairStream stream(text.constData(), text.size());
        importer.readDxf(QStringLiteral("faces.dxf"), stream, QString());
        QCOMPARE(importer.model()->elementCount(), 20000u);

        QCOMPARE(started.count(), 1);
        // The second argument of commandStarted is the step total, which must equal ProgressSteps.
        const int total = started.at(0).at(1).toInt();
        QCOMPARE(total, CommandInterface::ProgressSteps);
        // More than 100 reports, never more than the total, each above the last, and the last
        // within 10 of the total.
        QVERIFY(processed.count() > 100);
        QVERIFY(processed.count() <= total);
        int previous = 0;
        for (const auto &signal : qAsConst(processed)) {
            const int step = signal.at(0).toInt();
            QVERIFY(step > previous);
            previous = step;
        }
        QVERIFY(previous >= total - 10);
    }

    void unopenableFile_throwsBeforeAnyProgress_data()
    {
        QTest::addColumn<QString>("path");
        // A missing file and a folder both fail with the same message, before commandStarted.
        QTest::newRow("missing") << fixture(QStringLiteral("no_such_file.dxf"));
        QTest::newRow("folder") << fixture(QString());
    }

    void unopenableFile_throwsBeforeAnyProgress()
    {
        QFETCH(QString, path);
        DxfInterface importer(nullptr, true);
        QSignalSpy started(&importer, &CommandInterface::commandStarted);
        QCOMPARE(failure([&] { importer.readFile(path); }),
                 QStringLiteral("Cannot open the DXF file."));
        QVERIFY(!importer.model());
        QCOMPARE(started.count(), 0);
    }

    void readFile_handsTheModelToTheWindow()
    {
        MainWindow window;
        auto importer = std::make_unique<DxfInterface>(&window, true);
        QSignalSpy finished(importer.get(), &CommandInterface::commandFinished);
        importer->readFile(fixture(QStringLiteral("line_subclass.dxf")));
        QCOMPARE(finished.count(), 1);
        // Once handed to the window, the model is no longer held by the importer.
        QVERIFY(!importer->model());
        importer.reset();
        QCOMPARE(window.models().size(), 1);
        QCOMPARE(window.models().first()->elementCount(), 1u);
        QCOMPARE(window.models().first()->elementLayer(1)->getName(), QStringLiteral("A"));
    }

    void takenModelOutlivesTheImporter()
    {
        std::unique_ptr<AnalysisModel> model;
        {
            DxfInterface importer(nullptr, false);
            importer.readFile(fixture(QStringLiteral("line_subclass.dxf")));
            // takeModel releases the model to the caller and leaves model() null, so the model
            // lives on after the importer is destroyed.
            model.reset(importer.takeModel());
            QVERIFY(!importer.model());
        }
        QVERIFY(model);
        QCOMPARE(model->elementCount(), 1u);
        QCOMPARE(model->elementLayer(1)->getName(), QStringLiteral("A"));
    }

    void nothingToShowGivesNoModel_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        const QString nothing = QStringLiteral("The DXF file holds no entities that can be shown.");
        // Only a LINE inside BLOCKS, an INSERT and a CIRCLE: none of them gives an element.
        QTest::newRow("kinds passed over")
            << QByteArray("  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n  0\nLINE\n  8\nA\n"
                          " 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDBLK\n  0\nENDSEC\n"
                          "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  2\nB\n 10\n0\n 20\n0\n"
                          "  0\nCIRCLE\n 10\n0\n 20\n0\n 40\n5\n  0\nENDSEC\n  0\nEOF\n")
            << nothing;
        QTest::newRow("no sections") << QByteArray("  0\nEOF\n") << nothing;
        QTest::newRow("empty") << QByteArray() << nothing;
        // The full 29-byte sentinel with its NUL marks a binary DXF file.
        QTest::newRow("binary")
            << QByteArray("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION", 29)
            << QStringLiteral("Binary DXF files cannot be read. Please save the drawing as ASCII DXF.");
        // Only the whole sentinel marks a binary file.
        QTest::newRow("sentinel without its NUL")
            << QByteArray("AutoCAD Binary DXF\r\n\x1a") << nothing;
        // Other files named ".dxf" that are no text are no DXF text files either.
        const QString notText =
            QStringLiteral("Binary DXF files cannot be read. Please save the drawing as ASCII DXF.");
        // Non-text bytes such as these also get the binary refusal, while plain text with a tab
        // and a form feed gets the nothing-to-show refusal.
        QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20)
                                 << notText;
        QTest::newRow("DWG drawing") << QByteArray("AC1015\0\0\0\0\0\x0f\x01\0\0\0", 16)
                                     << notText;
        QTest::newRow("plain text") << QByteArray("a list of points\r\n1\t2\t3\f\n") << nothing;
    }

    void nothingToShowGivesNoModel()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        DxfInterface importer(nullptr, true);
        QSignalSpy started(&importer, &CommandInterface::commandStarted);
        QSignalSpy aborted(&importer, &CommandInterface::commandAborted);
        DxfPairStream stream(text.constData(), text.size());
        QCOMPARE(failure([&] { importer.readDxf(QStringLiteral("a.dxf"), stream, QString()); }),
                 message);
        QVERIFY(!importer.model());
        // Whether or not a command started, every start is matched by an abort.
        QCOMPARE(aborted.count(), started.count());
    }

    void readFile_loadsTheSettingsBeside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("settingsName");
        QTest::newRow("suffix") << "site.dxf" << "site.ini";
        QTest::newRow("no suffix") << "model" << "modelini";
    }

    void readFile_loadsTheSettingsBeside()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QByteArray dxf = readBytes(fixture(QStringLiteral("line_subclass.dxf")));
        QVERIFY(writeBytes(folder.filePath(name), dxf));
        QFETCH(QString, settingsName);
        // The settings file sits beside the DXF under the name settingsPath gives, and is read
        // back under the lower-case key.
        QVERIFY(writeBytes(folder.filePath(settingsName), "0,ProjectionMode,1\n"));

        DxfInterface importer(nullptr, false);
        importer.readFile(folder.filePath(name));
        const ModelInfoFile *settings = importer.model()->modelInfoFile();
        QVERIFY(settings);
        QCOMPARE(settings->value(QStringLiteral("projectionmode"), 0).toInt(), 1);
    }

    void readFile_rejectedSettingsLeaveTheModel()
    {
        QTemporaryDir folder;
        QVERIFY(writeBytes(folder.filePath("site.dxf"),
                           readBytes(fixture(QStringLiteral("line_subclass.dxf")))));
        // The second line is rejected, and with it the whole settings file: ProjectionMode reads
        // 0, not the 1 of the valid first line. The model itself is kept.
        QVERIFY(writeBytes(folder.filePath("site.ini"), "0,ProjectionMode,1\n1,Bad,0,1,1,1,1,Bad\n"));

        DxfInterface importer(nullptr, false);
        importer.readFile(folder.filePath("site.dxf"));
        const AnalysisModel *model = importer.model();
        QVERIFY(model);
        QCOMPARE(model->elementCount(), 1u);
        QCOMPARE(model->modelInfoFile()->value(QStringLiteral("projectionmode"), 0).toInt(), 0);
    }

    void readFromArchive_readsEntryAndSettings()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("project.kelv");
        // The settings entry beside the DXF entry is found inside the same archive under
        // "site/plan.ini".
        QVERIFY(writeZip(path, {{"site/plan.dxf", readBytes(fixture("polyline_2d.dxf"))},
                                {"site/plan.ini", "0,ProjectionMode,1\n"}}));
        QuaZip zip(path);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        QVERIFY(zip.setCurrentFile("site/plan.dxf"));

        DxfInterface importer(nullptr, false);
        importer.readFromArchive(&zip, "site/plan.dxf", path, nullptr, true);
        const AnalysisModel *model = importer.model();
        QVERIFY(model);
        // polyline_2d.dxf gives eight elements, as in the entity tests; the model keeps the entry
        // path and the project path apart.
        QCOMPARE(model->elementCount(), 8u);
        QCOMPARE(model->filePath(), QStringLiteral("site/plan.dxf"));
        QCOMPARE(model->projectPath(), path);
        QVERIFY(model->isFromEmbeddedProject());
        QCOMPARE(model->modelInfoFile()->value(QStringLiteral("projectionmode"), 0).toInt(), 1);
    }

    void readFromArchive_entryWithNothingToShowIsSkipped()
    {
        const QuietLog quiet;
        QTemporaryDir folder;
        const QString path = folder.filePath("project.kelv");
        QVERIFY(writeZip(path, {{"circles.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\n0\n"
                                                 " 10\n0\n 20\n0\n 40\n1\n  0\nENDSEC\n  0\nEOF\n"}}));
        QuaZip zip(path);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        QVERIFY(zip.setCurrentFile("circles.dxf"));

        DxfInterface importer(nullptr, true);
        // An archive entry with nothing to show gives no refusal text, unlike readDxf on the same
        // content, and still leaves no model.
        QCOMPARE(failure([&] { importer.readFromArchive(&zip, "circles.dxf", path, nullptr, false); }),
                 QString());
        QVERIFY(!importer.model());
    }

    void readFromArchive_unreadableEntryGivesNoModel_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("sizes");
        QTest::newRow("wrong password") << QByteArray("wrong") << "as written";
        QTest::newRow("no password") << QByteArray() << "as written";
        QTest::newRow("declared size over the cap") << QByteArray("secret") << "over the cap";
        QTest::newRow("declared size past the data") << QByteArray("secret") << "past the data";
    }

    void readFromArchive_unreadableEntryGivesNoModel()
    {
        QFETCH(QByteArray, password);
        QFETCH(QString, sizes);
        QTemporaryDir folder;
        const QString path = folder.filePath("project.kelv");
        // The zip is written with the password "secret", so only that password opens the entry.
        QVERIFY(writeZip(path, {{"plan.dxf", readBytes(fixture("line_subclass.dxf"))}},
                         "secret"));
        QByteArray zipBytes = readBytes(path);
        // The uncompressed size stands 24 bytes into the central directory's record
        // and 22 bytes into the local header.
        const auto declare = [&zipBytes](const char *signature, int offset, quint32 size) {
            const int record = zipBytes.indexOf(QByteArray(signature, 4));
            QVERIFY(record >= 0);
            // Writes the size little-endian: 0xF0000000 becomes the bytes 00 00 00 F0.
            for (int k = 0; k < 4; ++k)
                zipBytes[record + offset + k] = char((size >> (8 * k)) & 0xff);
        };
        if (sizes == QLatin1String("over the cap")) {
            // Only the central directory claims the large size.
            declare("PK\x01\x02", 24, 0xF0000000u);
        } else if (sizes == QLatin1String("past the data")) {
            // A stream that ends before the declared size is never checked against its checksum.
            const quint32 whole = quint32(readBytes(fixture("line_subclass.dxf")).size()) + 100;
            declare("PK\x01\x02", 24, whole);
            declare("PK\x03\x04", 22, whole);
        }
        QVERIFY(writeBytes(path, zipBytes));
        QuaZip zip(path);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        QVERIFY(zip.setCurrentFile("plan.dxf"));

        DxfInterface importer(nullptr, true);
        QSignalSpy started(&importer, &CommandInterface::commandStarted);
        // An empty password is passed as nullptr, not as an empty string.
        const char *typed = password.isEmpty() ? nullptr : password.constData();
        QCOMPARE(failure([&] { importer.readFromArchive(&zip, "plan.dxf", path, typed, false); }),
                 QStringLiteral("Cannot open the DXF file."));
        QVERIFY(!importer.model());
        // Each unreadable entry fails with the open message before any progress starts.
        QCOMPARE(started.count(), 0);
    }
};

KELVA_TEST(TestDxfInterface)
#include "tst_dxfinterface.moc"
