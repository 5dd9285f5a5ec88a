/*
 * Builds small AnalysisModel instances in code, writes them with DxfInterface's layer and
 * cross-section writers into a temporary folder, and checks what was written. The helpers decode
 * files as CP932, split them into entities with dxfEntities, and pick out sections, the LAYER
 * table and header variables. verifyWellFormed checks line ends, handles and owner references,
 * then runs the ezdxf audit. Round trips read a written file back through DxfInterface::readDxf
 * over a DxfPairStream and compare faces, layers and labels; some cases also read the file with
 * ezdxf from Python, so those tests need the ezdxf command on the path.
 */
#include "analysismodel.h"
#include "dividingline.h"
#include "dxfinterface.h"
#include "dxfpairstream.h"
#include "dxftext.h"
#include "elementgroup2d.h"
#include "elementlayer.h"
#include "quietlog.h"
#include "swexception.h"
#include "swfailure.h"
#include "testregistry.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, and the callers' checks then fail on it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString decoded(const QByteArray &bytes)
{
    // Decoding as CP932 lets names outside ASCII compare directly with the QStrings the models
    // were built from.
    return TextCodec::cp932()->toUnicode(bytes);
}

// The pairs of one section of a written file.
QVector<DxfEntity> sectionEntities(const QString &text, const QString &section)
{
    QVector<DxfEntity> all = dxfEntities(text);
    QVector<DxfEntity> result;
    bool inside = false;
    for (int i = 0; i < all.size(); ++i) {
        // A SECTION entity switches collection on only when its code 2 names the wanted section.
        // The SECTION and ENDSEC entities themselves are never collected.
        if (all[i].type == QLatin1String("SECTION"))
            inside = all[i].value(2) == section;
        else if (all[i].type == QLatin1String("ENDSEC"))
            inside = false;
        else if (inside)
            result << all[i];
    }
    return result;
}

// Name, handle and colour of every LAYER record, and the table's count.
struct LayerTable
{
    // This is the raw code 70 text with its padding, which is why the tests compare it with
    // strings such as "     1".
    QString count;
    QStringList names;
    QStringList handles;
    QStringList colours;
};

LayerTable layerTable(const QString &text)
{
    LayerTable table;
    for (const DxfEntity &entity : sectionEntities(text, QStringLiteral("TABLES"))) {
        // The TABLE entity named LAYER carries the count; the LAYER records follow it in the same
        // section.
        if (entity.type == QLatin1String("TABLE") && entity.value(2) == QLatin1String("LAYER"))
            table.count = entity.value(70);
        if (entity.type != QLatin1String("LAYER"))
            continue;
        table.names << entity.value(2);
        table.handles << entity.value(5);
        // Colours are trimmed because code 62 is written padded.
        table.colours << entity.value(62).trimmed();
    }
    return table;
}

QString headerValue(const QString &text, const QString &variable, int code)
{
    QString normal = text;
    normal.remove(QLatin1Char('\r'));
    const QStringList lines = normal.split(QLatin1Char('\n'));
    // Lines are taken two at a time, as code and value, so each pair before the variable must
    // occupy exactly two lines for line i to be a code line.
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        if (lines[i] != QLatin1String("  9") || lines[i + 1] != variable)
            continue;
        // The scan stops at the next "  9" line, so a code is looked up only among the pairs of
        // this one variable.
        for (int j = i + 2; j + 1 < lines.size() && lines[j] != QLatin1String("  9"); j += 2) {
            // Code lines are compared as numbers after trimming, but the value is returned exactly
            // as written, padding included, for example "      1" for $MEASUREMENT. A missing
            // variable or code gives an empty string.
            if (lines[j].trimmed().toInt() == code)
                return lines[j + 1];
        }
    }
    return QString();
}

// The output of a run to its end, however long a loaded machine takes; the test's own
// time limit is the guard. scripts/test.sh installs ezdxf, so its absence is a failure.
QByteArray runToEnd(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The child's stderr goes to the test's own stderr while stdout is captured and returned.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // Only a failed start or a crash gives empty output; a normal exit with a nonzero code still
    // returns what was printed.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
        qWarning("%s did not run: %s", qPrintable(program), qPrintable(process.errorString()));
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

QString ezdxfCommand()
{
    const QString ezdxf = QStandardPaths::findExecutable(QStringLiteral("ezdxf"));
    if (ezdxf.isEmpty())
        qWarning("ezdxf is not installed: scripts/test.sh installs python3-ezdxf");
    return ezdxf;
}

QByteArray runEzdxf(const QStringList &arguments)
{
    const QString ezdxf = ezdxfCommand();
    return ezdxf.isEmpty() ? QByteArray() : runToEnd(ezdxf, arguments);
}

// The Python beside the ezdxf command is the one it is installed for.
QByteArray runEzdxfPython(const QStringList &arguments)
{
    const QString ezdxf = ezdxfCommand();
    if (ezdxf.isEmpty())
        return QByteArray();
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"),
                                                          {QFileInfo(ezdxf).absolutePath()});
    return python.isEmpty() ? QByteArray() : runToEnd(python, arguments);
}

// What every written file must be for a CAD program to open it without repair.
void verifyWellFormed(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    QVERIFY(!bytes.isEmpty());
    // Every line must end in CR LF, the last one included.
    QVERIFY(bytes.endsWith("\r\n"));
    // The count of "\r\n" equals the count of LF, so no bare LF appears; the count of CR equals it
    // too, so no lone CR appears. For example, "A\rB\r\n" has 2 CRs but only 1 LF and fails.
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QCOMPARE(bytes.count('\r'), bytes.count('\n'));

    const QString text = decoded(bytes);
    // $HANDSEED is hexadecimal; a missing or unparseable value gives 0 and fails the next check.
    const uint seed = headerValue(text, QStringLiteral("$HANDSEED"), 5).toUInt(nullptr, 16);
    QVERIFY(seed > 0);
    QSet<uint> handles;
    QStringList owners;
    for (const DxfEntity &entity : dxfEntities(text)) {
        // The header's own pairs, among them the code 5 value of $HANDSEED, would otherwise be
        // taken for handles.
        if (entity.type == QLatin1String("SECTION") && entity.value(2) == QLatin1String("HEADER"))
            continue;
        for (const auto &pair : entity.pairs) {
            if (pair.first == 5 || pair.first == 105) {
                const uint handle = pair.second.toUInt(nullptr, 16);
                // Each handle under code 5 or 105 must be nonzero, unique in the file and below
                // the seed.
                QVERIFY2(handle > 0 && !handles.contains(handle),
                         qPrintable("handle twice: " + pair.second));
                handles.insert(handle);
                QVERIFY(handle < seed);
            } else if (pair.first == 330 && pair.second != QLatin1String("0")) {
                owners << pair.second;
            }
        }
    }
    for (const QString &owner : owners)
        QVERIFY2(handles.contains(owner.toUInt(nullptr, 16)),
                 qPrintable("owner without object: " + owner));

    const QString report = QString::fromUtf8(runEzdxf({QStringLiteral("audit"), path}));
    // If ezdxf is missing the report is empty, so this check fails and the report is printed.
    QVERIFY2(report.contains(QLatin1String("No errors found.")), qPrintable(report));
}

// What ezdxf reads from a file, decoding "\U+" escapes and MTEXT codes as CAD programs
// do: every layer's name, the layers entities name, and each MTEXT's plain text.
struct EzdxfReading
{
    QStringList layers;
    QStringList entityLayers;
    QStringList labels;
};

EzdxfReading readWithEzdxf(const QString &path)
{
    // recover.readfile reads a damaged file where it can. The script prints one JSON object: the
    // names of all layers, the sorted distinct layers of model-space entities, and plain_text of
    // each MTEXT, which removes MTEXT formatting codes.
    static const char script[] = R"(
import json, sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
space = doc.modelspace()
print(json.dumps({
    "layers": [layer.dxf.name for layer in doc.layers],
    "entityLayers": sorted({entity.dxf.layer for entity in space}),
    "labels": [text.plain_text() for text in space.query("MTEXT")]}))
)";
    // Empty or unparseable output gives an empty object, and every list below then comes out
    // empty.
    const QJsonObject read =
        QJsonDocument::fromJson(runEzdxfPython({QStringLiteral("-c"), QLatin1String(script), path}))
            .object();
    const auto list = [&](const char *key) {
        QStringList values;
        for (const QJsonValue &value : read.value(QLatin1String(key)).toArray())
            values << value.toString();
        return values;
    };
    return {list("layers"), list("entityLayers"), list("labels")};
}

// Nodes 1.. at the given points; elements (type, node numbers) all in one layer.
std::unique_ptr<AnalysisModel> modelOf(const QString &fileName, const QVector<Point3D> &points,
                                       const QVector<QVector<int>> &elements, int property = 1)
{
    auto model = std::make_unique<AnalysisModel>(fileName, 0, QString());
    for (int i = 0; i < points.size(); ++i)
        model->addNode(i + 1, points[i].x, points[i].y, points[i].z);
    for (int e = 0; e < elements.size(); ++e)
        model->addElement(e + 1, elements[e][0], property, elements[e].constData() + 1);
    quietly([&] { model->finalizeModel(); });
    return model;
}

std::unique_ptr<AnalysisModel> lineModel(const QString &name)
{
    // Type 102 with two nodes is a line from (0, 0, 0) to (10, 4, 1); the layer's extents in the
    // tests follow from these two points.
    auto model = modelOf(QStringLiteral("lines.dxf"), {{0, 0, 0}, {10, 4, 1}}, {{102, 1, 2}});
    model->elementLayer(1)->setName(name);
    return model;
}

// A block over (0, 0) - (2, 2) from z -12.5 to top, cut along a line that bends at (1, 0.5).
std::unique_ptr<AnalysisModel> cutBlock(const QString &fileName, const QString &layerName,
                                        double top = 30.0)
{
    QVector<Point3D> points;
    // The bottom four corners are at z -12.5 and the top four at top, joined as the one 308
    // element with nodes 1 to 8.
    for (double z : {-12.5, top})
        points << Point3D(0, 0, z) << Point3D(2, 0, z) << Point3D(2, 2, z) << Point3D(0, 2, z);
    auto model = modelOf(fileName, points, {{308, 1, 2, 3, 4, 5, 6, 7, 8}});
    model->elementLayer(1)->setName(layerName);
    // The cut line runs 6 units from (-5, 0.5) to the bend and then 9.5 units up to (1, 10), 15.5
    // in all, which sets the section widths checked in the tests below.
    quietly([&] { model->divide({{-5, 0.5}, {1, 0.5}, {1, 10}}, false, 0.0); });
    return model;
}

QString writeLayers(const QString &path, const QList<ElementLayer *> &layers)
{
    const QuietLog quiet;
    DxfInterface(nullptr, false).writeLayerDxf(path, layers);
    // If the write fails nothing is read, and the decoded text is empty.
    return decoded(readBytes(path));
}

QString writeSections(const QString &path, const QList<AnalysisModel *> &models)
{
    const QuietLog quiet;
    DxfInterface(nullptr, false).writeCrossSectionDxf(path, models);
    return decoded(readBytes(path));
}

// Reads a written file back with our own reader.
std::unique_ptr<DxfInterface> readBack(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    auto importer = std::make_unique<DxfInterface>(nullptr, false);
    DxfPairStream stream(bytes.constData(), bytes.size());
    // The stream reads from bytes, which stays alive until readDxf has returned.
    quietly([&] { importer->readDxf(path, stream, QString()); });
    return importer;
}

// Each face of a layer's elements as its sorted corners, "x y z" rounded to 1e-6.
QStringList faces(const AnalysisModel &model, int classCode)
{
    QStringList result;
    for (unsigned int e = 0; e < model.elementCount(); ++e) {
        const int type = model.elementTypes()[e];
        // The type encodes class and corner count: 102 is class 1 with 2 corners, 203 and 204 are
        // class 2 with 3 or 4, and 308 is class 3 with 8.
        if (type / 100 != classCode)
            continue;
        QStringList corners;
        for (int k = 0; k < type % 100; ++k) {
            // elementNodes keeps 8 slots per element, so corner k of element e sits at 8 * e + k;
            // the node index times 3 then locates x, y and z.
            const double *p = model.nodeCoordinates() + 3 * model.elementNodes()[8 * e + k];
            corners << QString::asprintf("%.6f %.6f %.6f", p[0], p[1], p[2]);
        }
        corners.sort();
        // Repeated corners count once, so each face is compared by its set of distinct corners.
        corners.removeDuplicates();
        result << corners.join(QLatin1Char('|'));
    }
    // Sorting makes the comparison independent of the order of elements and nodes.
    result.sort();
    return result;
}

} // namespace

class TestDxfWriter : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function; every file written goes into this one temporary folder.
    void init() { QVERIFY(m_folder.isValid()); }

    void oneLineLayer()
    {
        auto model = lineModel(QStringLiteral("Walls"));
        const QString path = m_folder.filePath(QStringLiteral("line.dxf"));
        const QString text = writeLayers(path, {model->elementLayer(1)});

        const LayerTable table = layerTable(text);
        // Code 70 counts one record although two are listed: layer 0 is not included in the count.
        QCOMPARE(table.count, QStringLiteral("     1"));
        QCOMPARE(table.names, QStringList({"0", "Walls"}));
        // Handles are hexadecimal and continue from the layer's 0x118c. SEQEND gets its handle
        // before the two vertices, and $HANDSEED is one past the last handle, 0x1190 + 1 = 0x1191.
        QCOMPARE(table.handles, QStringList({"10", "118c"}));
        const QVector<DxfEntity> entities = sectionEntities(text, QStringLiteral("ENTITIES"));
        QStringList handles;
        for (const DxfEntity &entity : entities)
            handles << entity.type + QLatin1Char(' ') + entity.value(5);
        QCOMPARE(handles,
                 QStringList({"POLYLINE 118d", "VERTEX 118f", "VERTEX 1190", "SEQEND 118e"}));
        QCOMPARE(headerValue(text, QStringLiteral("$HANDSEED"), 5), QStringLiteral("1191"));
        QCOMPARE(headerValue(text, QStringLiteral("$ACADVER"), 1), QStringLiteral("AC1015"));
        QCOMPARE(headerValue(text, QStringLiteral("$DWGCODEPAGE"), 3), QStringLiteral("ANSI_932"));
        QCOMPARE(headerValue(text, QStringLiteral("$MEASUREMENT"), 70), QStringLiteral("      1"));
        // The extents follow the model's largest coordinates: x 10 from the line's far end and z
        // 1.
        QCOMPARE(headerValue(text, QStringLiteral("$EXTMAX"), 10), QStringLiteral("10.00000000000"));
        QCOMPARE(headerValue(text, QStringLiteral("$EXTMAX"), 30), QStringLiteral("1.00000000000"));
        verifyWellFormed(path);
    }

    void viewFollowsTheModelBox()
    {
        auto model = lineModel(QStringLiteral("Walls"));
        int handle = 4491;
        const QString text =
            DxfInterface(nullptr, false).layerTablesText({model->elementLayer(1)}, &handle);
        const DxfEntity viewport = dxfEntitiesOfType(text, QStringLiteral("VPORT")).first();
        QCOMPARE(viewport.value(5), QStringLiteral("29"));
        // The view centre is the middle of the line's box: x 0 to 10 gives 5 and y 0 to 4 gives 2.
        QCOMPARE(viewport.value(12), QStringLiteral("5.00000000000"));
        QCOMPARE(viewport.value(22), QStringLiteral("2.00000000000"));
        QCOMPARE(viewport.value(40), QStringLiteral("10.50000000000"));
        QCOMPARE(viewport.value(41), QStringLiteral("1.79770000000"));
        QCOMPARE(layerTable(text).count, QStringLiteral("     1"));
        QCOMPARE(handle, 4492);
    }

    void layerNamesAndColours_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QColor>>("colours");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("recordColours");
        // (254, 1, 1) maps to the nearest index colour, the same 1 as pure red.
        QTest::newRow("exact and nearest colour")
            << QStringList({"Red", "Nearly red"})
            << QList<QColor>({QColor("#ff0000"), QColor(254, 1, 1)})
            << QStringList({"Red", "Nearly red"}) << QStringList({"1", "1"});
        QTest::newRow("refused characters")
            << QStringList({"Wal/ls", "a<b>c\\d\"e:f;g?h*i|j=k`l", "two\r\nlines"})
            << QList<QColor>({Qt::red, Qt::red, Qt::red})
            << QStringList({"Wal_ls", "a_b_c_d_e_f_g_h_i_j_k_l", "two__lines"})
            << QStringList({"1", "1", "1"});
        QTest::newRow("one record per name, ignoring case")
            << QStringList({"Walls", "WALLS", "0"}) << QList<QColor>({Qt::red, Qt::blue, Qt::blue})
            << QStringList({"Walls"}) << QStringList({"1"});
    }

    void layerNamesAndColours()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<QColor>, colours);
        QFETCH(QStringList, records);
        QFETCH(QStringList, recordColours);
        std::vector<std::unique_ptr<AnalysisModel>> models;
        QList<ElementLayer *> layers;
        for (int i = 0; i < names.size(); ++i) {
            models.push_back(lineModel(names[i]));
            models.back()->elementLayer(1)->setColor(colours[i]);
            layers << models.back()->elementLayer(1);
        }
        const QString path = m_folder.filePath(QStringLiteral("names.dxf"));
        const QString text = writeLayers(path, layers);

        const LayerTable table = layerTable(text);
        // Layer 0 always comes first, with colour 7, ahead of the expected records.
        QCOMPARE(table.names, QStringList("0") + records);
        QCOMPARE(table.colours, QStringList("7") + recordColours);
        QCOMPARE(table.count.trimmed().toInt(), records.size());
        QSet<QString> entityLayers;
        for (const DxfEntity &entity : sectionEntities(text, QStringLiteral("ENTITIES")))
            entityLayers.insert(entity.value(8));
        for (const QString &name : entityLayers)
            QVERIFY2(table.names.contains(name, Qt::CaseInsensitive), qPrintable(name));
        verifyWellFormed(path);
    }

    void layerFileRoundTrip()
    {
        // Triangles, a quadrilateral, a unit-cube solid, a line and a label in one layer.
        auto model = modelOf(QStringLiteral("site.dxf"),
                             {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                              {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1},
                              {3, 0, 0.125}, {4, 0, 0.25}, {4, 1, 0.5}, {3, 1, 0.375},
                              {5, 5, -2.5}, {6, 7, 8.75}},
                             {{308, 1, 2, 3, 4, 5, 6, 7, 8},
                              {203, 9, 10, 11},
                              {203, 9, 11, 12},
                              {204, 10, 11, 12, 9},
                              {102, 13, 14}});
        model->setOffsetEnabled(true);
        // With the offset enabled, output x and y are shifted by (1000.5, -2000.25), which the
        // corner lambda below adds to each expected point.
        model->setOffset(1000.5, -2000.25);
        model->addText(1, 14, QStringLiteral("坑口"));
        ElementLayer *layer = model->elementLayer(1);
        layer->setName(QStringLiteral("地層"));
        layer->setColor(QColor(0, 0, 255));

        const QString path = m_folder.filePath(QStringLiteral("site.dxf"));
        writeLayers(path, {layer});
        verifyWellFormed(path);

        const auto importer = readBack(path);
        const AnalysisModel *read = importer->model();
        QVERIFY(read);
        QCOMPARE(read->elementLayers().size(), 1);
        const ElementLayer *readLayer = read->elementLayer(read->elementLayers().first());
        QCOMPARE(readLayer->getName(), QStringLiteral("地層"));
        // Pure blue comes back as index colour 5.
        QCOMPARE(readLayer->dxfColorNumber(), 5);

        // The solid comes back as its twelve outer triangles.
        QStringList expected;
        const auto corner = [&](double x, double y, double z) {
            return QString::asprintf("%.6f %.6f %.6f", x + 1000.5, y - 2000.25, z);
        };
        const auto *group = static_cast<const ElementGroup2D *>(layer->group(2));
        // The triangles of the layer's 2D group that belong to the 308 solid are its outer faces:
        // 6 sides of 2 triangles each, 12 in all.
        for (unsigned int t = 0; t < group->triangleCount(); ++t) {
            if (model->elementTypes()[group->triangleElements()[t]] != 308)
                continue;
            QStringList corners;
            for (int k = 0; k < 3; ++k) {
                const double *p = model->nodeCoordinates() + 3 * group->cornerNodes()[3 * t + k];
                corners << corner(p[0], p[1], p[2]);
            }
            corners.sort();
            expected << corners.join(QLatin1Char('|'));
        }
        QCOMPARE(expected.size(), 12);
        QStringList sheet = {corner(3, 0, 0.125), corner(4, 0, 0.25), corner(4, 1, 0.5)};
        sheet.sort();
        expected << sheet.join(QLatin1Char('|'));
        sheet = QStringList({corner(3, 0, 0.125), corner(4, 1, 0.5), corner(3, 1, 0.375)});
        sheet.sort();
        expected << sheet.join(QLatin1Char('|'));
        // Adding the fourth corner to the second sheet gives the corner set of the 204
        // quadrilateral, whose face is expected alongside the two triangles.
        sheet << corner(4, 0, 0.25);
        sheet.sort();
        expected << sheet.join(QLatin1Char('|'));
        expected.sort();
        QCOMPARE(faces(*read, 2), expected);
        QCOMPARE(faces(*read, 1),
                 QStringList(corner(5, 5, -2.5) + QLatin1Char('|') + corner(6, 7, 8.75)));

        // Coordinates come back to 1e-9.
        bool found = false;
        for (unsigned int n = 0; n < read->nodeCount(); ++n) {
            const double *p = read->nodeCoordinates() + 3 * n;
            // Node 14 at (6, 7, 8.75) must come back shifted by the offset to (1006.5, -1993.25,
            // 8.75).
            if (std::abs(p[0] - 1006.5) < 1e-9 && std::abs(p[1] + 1993.25) < 1e-9
                && std::abs(p[2] - 8.75) < 1e-9)
                found = true;
        }
        QVERIFY(found);
        QCOMPARE(QStringList(readLayer->labelTexts().values()), QStringList(QStringLiteral("坑口")));
    }

    // Several megabytes of entities go through the copy in pieces: lines cut at a
    // piece's end and names outside ASCII come out whole.
    void largeFileRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ASCII") << QStringLiteral("Walls");
        QTest::newRow("CP932") << QStringLiteral("地層");
    }

    void largeFileRoundTrip()
    {
        QFETCH(QString, name);
        const int segments = 12000;
        QVector<Point3D> points;
        QVector<QVector<int>> elements;
        for (int i = 0; i <= segments; ++i)
            points << Point3D(i * 0.125, (i % 7) * 1.5, -0.25 * (i % 3));
        for (int i = 1; i <= segments; ++i)
            elements << QVector<int>{102, i, i + 1};
        auto model = modelOf(QStringLiteral("long.dxf"), points, elements);
        model->elementLayer(1)->setName(name);
        const QString path = m_folder.filePath(QStringLiteral("long.dxf"));
        writeLayers(path, {model->elementLayer(1)});
        // 12000 segments make a file over 2 MiB, large enough that reading and writing go through
        // the copy in several pieces.
        QVERIFY(QFileInfo(path).size() > 2 * (1 << 20));
        verifyWellFormed(path);

        const auto importer = readBack(path);
        const AnalysisModel *read = importer->model();
        QVERIFY(read);
        QCOMPARE(read->elementLayer(read->elementLayers().first())->getName(), name);
        QStringList expected;
        for (int i = 0; i < segments; ++i) {
            QStringList ends;
            for (const Point3D &p : {points[i], points[i + 1]})
                ends << QString::asprintf("%.6f %.6f %.6f", p.x, p.y, p.z);
            ends.sort();
            expected << ends.join(QLatin1Char('|'));
        }
        expected.sort();
        QCOMPARE(faces(*read, 1), expected);
    }

    // Characters CP932 lacks are written as "\U+" escapes of their UTF-16 code units, a
    // character beyond the BMP as its two surrogates; an MTEXT shows its text as typed.
    void namesAndLabelsOutsideCp932_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("Latin letters") << QStringLiteral("Café") << QStringLiteral("Straße")
                                       << QStringList{"Caf\\U+00E9", "Stra\\U+00DFe"};
        QTest::newRow("wave dash and minus sign")
            << QStringLiteral("\u301Cwave") << QStringLiteral("\u2212" "12.5 m")
            << QStringList{"\\U+301Cwave", "\\U+2212" "12.5 m"};
        QTest::newRow("beyond the BMP")
            << QStringLiteral("Face \U0001F600") << QStringLiteral("\U0001F600 smile")
            << QStringList{"Face \\U+D83D\\U+DE00", "\\U+D83D\\U+DE00 smile"};
        QTest::newRow("CP932 as it is") << QStringLiteral("地層^1") << QStringLiteral("坑口")
                                        << QStringList{"地層^1", "坑口"};
        QTest::newRow("MTEXT codes as text")
            << QStringLiteral("Walls") << QStringLiteral("a\\b {c} \\P x^2 ^J")
            << QStringList{"a\\\\b \\{c\\} \\\\P x^ 2 ^ J"};
        QTest::newRow("backslash before U+")
            << QStringLiteral("Walls") << QStringLiteral("C:\\U+0041 \\u+0042")
            << QStringList{"C:\\\\U+005CU+0041 \\\\U+005Cu+0042"};
        QTest::newRow("font prefix typed") << QStringLiteral("Walls")
                                           << QStringLiteral("\\fArial;x;y") << QStringList();
    }

    void namesAndLabelsOutsideCp932()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QStringList, written);
        auto model = lineModel(name);
        model->addText(1, 2, label);
        const QString path = m_folder.filePath(QStringLiteral("names.dxf"));
        const QString text = writeLayers(path, {model->elementLayer(1)});
        for (const QString &piece : written)
            QVERIFY2(text.contains(piece), qPrintable(piece));
        // A '?' anywhere would show a character that the encoder could not map.
        QVERIFY(!text.contains(QLatin1Char('?')));
        verifyWellFormed(path);

        const auto importer = readBack(path);
        const AnalysisModel *read = importer->model();
        QVERIFY(read);
        QCOMPARE(read->elementLayers().size(), 1);
        const ElementLayer *layer = read->elementLayer(read->elementLayers().first());
        QCOMPARE(layer->getName(), name);
        // Our own reader must restore both the original name and the label, escapes included.
        QCOMPARE(QStringList(layer->labelTexts().values()), QStringList(label));

        const EzdxfReading ezdxf = readWithEzdxf(path);
        QVERIFY2(ezdxf.layers.contains(name), qPrintable(ezdxf.layers.join(QLatin1Char('|'))));
        QCOMPARE(ezdxf.entityLayers, QStringList(name));
        // ezdxf must agree independently: the layer exists, every entity is on it, and the MTEXT
        // reads as typed.
        QCOMPARE(ezdxf.labels, QStringList(label));
    }

    void sectionLayers_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<bool>>("shown");
        QTest::addColumn<bool>("layersShown");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("one model") << QStringList({"A.dxf"}) << QList<bool>({true}) << true
                                   << QStringList({"0", "Walls", "MidpointVerticalLine"});
        QTest::newRow("two models")
            << QStringList({"A.dxf", "B.dxf"}) << QList<bool>({true, true}) << true
            << QStringList({"0", "A.dxf-Walls", "B.dxf-Walls", "MidpointVerticalLine"});
        QTest::newRow("hidden model")
            << QStringList({"A.dxf", "B.dxf"}) << QList<bool>({true, false}) << true
            << QStringList({"0", "A.dxf-Walls", "MidpointVerticalLine"});
        QTest::newRow("every layer hidden") << QStringList({"A.dxf"}) << QList<bool>({true})
                                            << false
                                            << QStringList({"0", "MidpointVerticalLine"});
    }

    void sectionLayers()
    {
        QFETCH(QStringList, files);
        QFETCH(QList<bool>, shown);
        QFETCH(bool, layersShown);
        QFETCH(QStringList, records);
        std::vector<std::unique_ptr<AnalysisModel>> owned;
        QList<AnalysisModel *> models;
        // The second block is taller: hidden or not, it counts for the extents.
        for (int i = 0; i < files.size(); ++i) {
            owned.push_back(cutBlock(files[i], QStringLiteral("Walls"), i == 0 ? 30.0 : 40.0));
            owned.back()->setVisible(shown[i]);
            owned.back()->elementLayer(1)->setVisible(layersShown);
            models << owned.back().get();
        }
        const QString path = m_folder.filePath(QStringLiteral("section.dxf"));
        const QString text = writeSections(path, models);

        const LayerTable table = layerTable(text);
        QCOMPARE(table.names, records);
        // Both the first real record and MidpointVerticalLine are written with colour 7.
        QCOMPARE(table.colours.last(), QStringLiteral("7"));
        QCOMPARE(table.colours.at(1), QStringLiteral("7"));
        QCOMPARE(table.count.trimmed().toInt(), records.size() - 1);
        QSet<QString> entityLayers;
        for (const DxfEntity &entity : sectionEntities(text, QStringLiteral("ENTITIES")))
            entityLayers.insert(entity.value(8));
        // Every record except 0 is used by some entity, and no entity is placed on layer 0.
        QCOMPARE(entityLayers, QSet<QString>(records.begin() + 1, records.end()));
        // The extents span the whole 15.5-unit cut line in x, not just the block, and run in y
        // from the bottom at -12.5 to the top; the hidden, taller block still sets the top at 40.
        QCOMPARE(headerValue(text, QStringLiteral("$EXTMIN"), 10), QStringLiteral("0.0"));
        QCOMPARE(headerValue(text, QStringLiteral("$EXTMIN"), 20), QStringLiteral("-12.50000000000"));
        QCOMPARE(headerValue(text, QStringLiteral("$EXTMAX"), 10), QStringLiteral("15.50000000000"));
        QCOMPARE(headerValue(text, QStringLiteral("$EXTMAX"), 20),
                 files.size() > 1 ? QStringLiteral("40.00000000000")
                                  : QStringLiteral("30.00000000000"));
        verifyWellFormed(path);
    }

    void sectionFileRoundTrip()
    {
        auto model = cutBlock(QStringLiteral("block.dxf"), QStringLiteral("Rock"));
        model->elementLayer(1)->setDxfColorNumber(3);
        const QString path = m_folder.filePath(QStringLiteral("block-section.dxf"));
        const QString text = writeSections(path, {model.get()});
        // The layer's colour 3 is kept, while layer 0 and MidpointVerticalLine stay 7.
        QCOMPARE(layerTable(text).colours, QStringList({"7", "3", "7"}));

        const auto importer = readBack(path);
        const AnalysisModel *read = importer->model();
        QVERIFY(read);
        const ElementLayer *rock = read->findLayer(QStringLiteral("Rock"));
        const ElementLayer *bends = read->findLayer(QStringLiteral("MidpointVerticalLine"));
        QVERIFY(rock && bends);
        // The bend lies 6 along the cut from (-5, 0.5), so exactly one vertical line stands at x 6
        // from -12.5 to 30.
        QCOMPARE(faces(*read, 1).filter(QStringLiteral("6.000000 -12.500000 0.000000|6.000000 "
                                                       "30.000000 0.000000")).size(),
                 1);
        for (unsigned int n = 0; n < read->nodeCount(); ++n) {
            const double *p = read->nodeCoordinates() + 3 * n;
            // The cut enters the block at x 0, 5 along the line, and leaves at y 2, which is 6 +
            // 1.5 = 7.5, so every section node lies in that range with its elevation as y.
            QVERIFY(p[0] >= 5 - 1e-9 && p[0] <= 7.5 + 1e-9);
            QVERIFY(p[1] >= -12.5 && p[1] <= 30.0);
            QCOMPARE(p[2], 0.0);
        }
    }

    // The section writer names its layers after the models' files and layers.
    void sectionNamesOutsideCp932()
    {
        const QString first = QStringLiteral("Café.dxf");
        const QString layer = QStringLiteral("\u301C\U0001F600");
        std::vector<std::unique_ptr<AnalysisModel>> owned;
        owned.push_back(cutBlock(first, layer));
        owned.push_back(cutBlock(QStringLiteral("B.dxf"), layer, 40.0));
        const QString path = m_folder.filePath(QStringLiteral("sections.dxf"));
        writeSections(path, {owned[0].get(), owned[1].get()});
        verifyWellFormed(path);

        // The names outside CP932 appear both in the file part and in the layer part of each
        // section layer name.
        const QStringList names = {first + QLatin1Char('-') + layer,
                                   QStringLiteral("B.dxf-") + layer,
                                   QStringLiteral("MidpointVerticalLine")};
        const auto importer = readBack(path);
        QVERIFY(importer->model());
        for (const QString &name : names)
            QVERIFY2(importer->model()->findLayer(name), qPrintable(name));
        const QStringList ezdxfLayers = readWithEzdxf(path).layers;
        for (const QString &name : names)
            QVERIFY2(ezdxfLayers.contains(name), qPrintable(ezdxfLayers.join(QLatin1Char('|'))));
    }

    void nothingToWrite()
    {
        const QString path = m_folder.filePath(QStringLiteral("none.dxf"));
        auto uncut = lineModel(QStringLiteral("Walls"));
        DxfInterface writer(nullptr, false);
        // An empty model list, a model that was never divided, and an empty layer list each write
        // nothing, so no file is created.
        writer.writeCrossSectionDxf(path, {});
        writer.writeCrossSectionDxf(path, {uncut.get()});
        writer.writeLayerDxf(path, {});
        QVERIFY(!QFile::exists(path));
    }

    void failedWriteKeepsTheOldFile()
    {
        auto model = lineModel(QStringLiteral("Walls"));
        const QString missingFolder = m_folder.filePath(QStringLiteral("missing/out.dxf"));
        // A missing folder makes the write fail with this message, and no file is left behind.
        QCOMPARE(failure([&] { writeLayers(missingFolder, {model->elementLayer(1)}); }),
                 QStringLiteral("Failed in writing the DXF file."));
        QVERIFY(!QFile::exists(missingFolder));

        // A folder in the file's place cannot be replaced; what it holds stays.
        const QString occupied = m_folder.filePath(QStringLiteral("taken.dxf"));
        QVERIFY(QDir().mkpath(occupied));
        QFile inside(occupied + QStringLiteral("/keep.txt"));
        QVERIFY(inside.open(QIODevice::WriteOnly) && inside.write("old") == 3);
        inside.close();
        auto block = cutBlock(QStringLiteral("block.dxf"), QStringLiteral("Rock"));
        QCOMPARE(failure([&] { writeSections(occupied, {block.get()}); }),
                 QStringLiteral("Failed in writing the DXF file."));
        // After the failed write the directory that stood in the file's place still holds its file
        // unchanged.
        QCOMPARE(readBytes(occupied + QStringLiteral("/keep.txt")), QByteArray("old"));
    }

private:
    // QTemporaryDir replaces the XXXXXX with a unique part and removes the folder with the test
    // object.
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/dxfwriter-XXXXXX")};
};

KELVA_TEST(TestDxfWriter)
#include "tst_dxfwriter.moc"
