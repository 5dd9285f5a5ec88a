/*
 * Tests the VRML importer: how text is split into tokens, which headers are accepted, how
 * transforms place points, which nodes become layers, the elements made from face, line and point
 * sets, text labels and generated solids, textures, damaged and cut files, the settings file
 * beside the scene, progress signals, the list of source files and reading from zip projects. Most
 * tests go through readText, which writes a scene to disk, runs VrmlInterface::readFile and
 * returns the model it took, or null together with the failure message. Results are compared as
 * node coordinates, element strings such as "203:1,2,3", and "property name" strings for layers.
 * Across these tests layers are named after the geometry node and its shape number, as in
 * "Sphere_2".
 */
#include "analysismodel.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "glhelper.h"
#include "glwidget.h"
#include "messagelog.h"
#include "modelinfofile.h"
#include "quietlog.h"
#include "surfacescene.h"
#include "swfailure.h"
#include "testregistry.h"
#include "texturerecord.h"
#include "vrmlinterface.h"
#include "vrmltokenizer.h"
#include "zipwriter.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <quazip/quazip.h>

#include <cmath>
#include <memory>

namespace {

// Every scene built with readScene starts with this line; the header tests build their own first
// line instead.
const QByteArray Header = "#VRML V2.0 utf8\n";

QString fixture(const QString &name)
{
    return QStringLiteral(KELVA_TEST_DATA "/import/vrml/") + name;
}

// Reads the text as a file of that name in the folder; the model read, or null
// with the failure's message in *failure.
std::unique_ptr<AnalysisModel> readText(const QByteArray &text, QString *failure,
                                        const QString &folder = QString(),
                                        const QString &name = QStringLiteral("scene.wrl"))
{
    // The static folder lives for the whole run, so each call without a folder writes scene.wrl to
    // the same place, over the previous scene.
    static QTemporaryDir scratch;
    const QString path = (folder.isEmpty() ? scratch.path() : folder) + QLatin1Char('/') + name;
    // If the file cannot be written, null is returned and *failure is left as it was.
    if (!writeFileBytes(path, text))
        return nullptr;
    const QuietLog quiet;
    VrmlInterface importer(nullptr, false);
    *failure = ::failure([&] { importer.readFile(path); });
    // takeModel hands the model over to the caller, who now owns it; the header test checks it is
    // null exactly when a failure was reported.
    return std::unique_ptr<AnalysisModel>(importer.takeModel());
}

std::unique_ptr<AnalysisModel> readScene(const QByteArray &body)
{
    QString failure;
    std::unique_ptr<AnalysisModel> model = readText(Header + body, &failure);
    // The message is printed but does not fail the test here; the caller's QVERIFY(model) does
    // that.
    if (!failure.isEmpty())
        qWarning("%s", qPrintable(failure));
    return model;
}

QVector<double> node(const AnalysisModel &model, int position)
{
    // Coordinates are three doubles per node, indexed from 0, so position 1 is the second node.
    const double *p = model.nodeCoordinates() + 3 * position;
    return {p[0], p[1], p[2]};
}

bool near(const QVector<double> &a, const QVector<double> &b)
{
    for (int i = 0; i < 3; ++i) {
        // The tolerance is absolute; at the survey row's four million, 1e-9 is only about two
        // steps of a double, so the transform must keep full precision there.
        if (std::fabs(a[i] - b[i]) > 1e-9)
            return false;
    }
    return true;
}

// "property name" of every layer, in property order.
QStringList layerNames(const AnalysisModel &model)
{
    QStringList names;
    for (int property : model.elementLayers())
        names << QStringLiteral("%1 %2").arg(property).arg(model.elementLayer(property)->name());
    return names;
}

// Element type codes with their node numbers, e.g. "203:1,2,3".
QStringList elements(const AnalysisModel &model)
{
    QStringList list;
    for (unsigned int e = 0; e < model.elementCount(); ++e) {
        const int type = model.elementTypes()[e];
        QStringList nodes;
        // type % 100 is the number of corners, 3 for 203 and 2 for 102; each element has 8 slots
        // in elementNodes, and node numbers are printed rather than positions, so positions 0, 1,
        // 2 print as 1,2,3.
        for (int k = 0; k < type % 100; ++k)
            nodes << QString::number(model.nodeNumbers()[model.elementNodes()[8 * e + k]]);
        list << QStringLiteral("%1:%2").arg(type).arg(nodes.join(QLatin1Char(',')));
    }
    return list;
}

QByteArray boxIn(const QByteArray &transformFields)
{
    // The scene is a default Box inside a Transform that carries the given fields.
    return "Transform { " + transformFields + " children [ Shape { geometry Box { } } ] }\n";
}

QByteArray faceSet(const QByteArray &points, const QByteArray &coordIndex,
                   const QByteArray &extra = QByteArray())
{
    return "Shape { " + extra + " geometry IndexedFaceSet { coord Coordinate { point [ " + points
        + " ] } coordIndex [ " + coordIndex + " ] } }\n";
}

// The corners of a unit square in the z = 0 plane, indexed 0 to 3.
const QByteArray FourPoints = "0 0 0, 1 0 0, 1 1 0, 0 1 0";

} // namespace

class TestVrmlInterface : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data();
    void tokens();
    void header_data();
    void header();
    void transforms_data();
    void transforms();
    void deepTransformsAreSkipped();
    void nodesOutsideTransformsAndShapes();
    void fieldsHoldingOneNodeWithoutBrackets_data();
    void fieldsHoldingOneNodeWithoutBrackets();
    void faceSets_data();
    void faceSets();
    void lineSet();
    void lineSetIndexOutOfRange();
    void pointSetColours();
    void texts();
    void solidCounts_data();
    void solidCounts();
    void solidShapes();
    void shapeNumbersCountSolidsWithoutParts();
    void textureMapsTheSameWhereverTheSolidStands();
    void faceSetTextures_data();
    void faceSetTextures();
    void texturedQuadrilateralAsExportersWriteIt();
    void oversizedImageIsRefused();
    void exporterStyleFile();
    void damagedFilesNeverCrash_data();
    void damagedFilesNeverCrash();
    void cutFileIsOpenedAndTheUserTold_data();
    void cutFileIsOpenedAndTheUserTold();
    void settingsBesideTheFile();
    void progressIsBounded();
    void sourceFilesListTextures();
    void archiveEntry();
    void archiveEntryFailures();
};

void TestVrmlInterface::tokens_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");
    // Closing brackets stuck to a value are split off one by one.
    QTest::newRow("closing brackets peeled") << QByteArray("-1]}") << QStringList{"-1", "]", "}"};
    QTest::newRow("brace pair") << QByteArray("{}") << QStringList{"{", "}"};
    QTest::newRow("opening bracket") << QByteArray("[1") << QStringList{"[", "1"};
    QTest::newRow("value then brackets") << QByteArray("0]}") << QStringList{"0", "]", "}"};
    // Commas count as blanks, and runs of blanks, tabs, commas and line breaks make no empty
    // tokens.
    QTest::newRow("commas, tabs and blank runs")
        << QByteArray("1,2 ,\t3,,4\r\n5") << QStringList{"1", "2", "3", "4", "5"};
    // A '#' at the start of a token makes the rest of the line a comment.
    QTest::newRow("comment ends the line")
        << QByteArray("a #b c\nd") << QStringList{"a", "d"};
    QTest::newRow("hash inside a part is text") << QByteArray("x#y") << QStringList{"x#y"};
    QTest::newRow("quoted string is one token")
        << QByteArray("string [\"Hello World\", \"a,b\"]")
        << QStringList{"string", "[", "\"Hello World\"", "\"a,b\"", "]"};
    QTest::newRow("quote keeps its hash")
        << QByteArray("\"#1 pit\" x") << QStringList{"\"#1 pit\"", "x"};
    // A quote that is never closed ends at the line break, keeping its opening quote mark.
    QTest::newRow("unclosed quote ends with its line")
        << QByteArray("\"open ended\nnext") << QStringList{"\"open ended", "next"};
    QTest::newRow("single brackets stay whole") << QByteArray("[ ] { }")
                                              << QStringList{"[", "]", "{", "}"};
}

void TestVrmlInterface::tokens()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    VrmlTokenizer tokenizer(text.constData(), size_t(text.size()));
    QStringList tokens;
    // An empty token marks the end of the input.
    for (std::string_view token = tokenizer.next(); !token.empty(); token = tokenizer.next())
        tokens << QString::fromUtf8(token.data(), int(token.size()));
    QCOMPARE(tokens, expected);
}

void TestVrmlInterface::header_data()
{
    QTest::addColumn<QByteArray>("firstLine");
    QTest::addColumn<QString>("failure");
    const QString illegal = QStringLiteral("Illegal vrml file format.");
    QTest::newRow("plain") << QByteArray("#VRML V2.0 utf8\n") << QString();
    QTest::newRow("CR LF") << QByteArray("#VRML V2.0 utf8\r\n") << QString();
    // The three bytes before '#' are the UTF-8 byte-order mark, which is skipped.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF#VRML V2.0 utf8\n") << QString();
    // Anything after a blank following "utf8" is accepted.
    QTest::newRow("exporter comment")
        << QByteArray("#VRML V2.0 utf8 Produced by X\n") << QString();
    QTest::newRow("tab and comment") << QByteArray("#VRML V2.0 utf8\t# x\n") << QString();
    QTest::newRow("VRML 1.0") << QByteArray("#VRML V1.0 ascii\n") << illegal;
    // "utf8" must be a whole word, so "utf8x" fails.
    QTest::newRow("joined word") << QByteArray("#VRML V2.0 utf8x\n") << illegal;
    // The header must be on the very first line.
    QTest::newRow("header not first") << QByteArray("\n#VRML V2.0 utf8\n") << illegal;
    // The header is matched with its case.
    QTest::newRow("lower case") << QByteArray("#vrml v2.0 utf8\n") << illegal;
}

void TestVrmlInterface::header()
{
    QFETCH(QByteArray, firstLine);
    QFETCH(QString, failure);
    QString message;
    const auto model = readText(firstLine + "Shape { geometry Box { } }\n", &message);
    QCOMPARE(message, failure);
    QCOMPARE(model != nullptr, failure.isEmpty());
}

void TestVrmlInterface::transforms_data()
{
    // Box corner 1 is (1, -1, -1) before placing.
    QTest::addColumn<QByteArray>("scene");
    QTest::addColumn<QVector<double>>("corner");
    // Fields are combined in the order written, each later one reaching the point first: the
    // quarter turn takes (1,-1,-1) to (1,1,-1), then the translation gives (2,1,-1).
    QTest::newRow("translation then rotation")
        << boxIn("translation 1 0 0 rotation 0 0 1 1.5707963267948966")
        << QVector<double>{2, 1, -1};
    // Written the other way the translation comes first, (2,-1,-1), and the quarter turn then
    // gives (1,2,-1).
    QTest::newRow("rotation then translation")
        << boxIn("rotation 0 0 1 1.5707963267948966 translation 1 0 0")
        << QVector<double>{1, 2, -1};
    // With center written first the half turn is about (1,0,0): (1,-1) minus (1,0) is (0,-1),
    // turned is (0,1), plus (1,0) is (1,1).
    QTest::newRow("centre before a half turn")
        << boxIn("center 1 0 0 rotation 0 0 1 3.141592653589793") << QVector<double>{1, 1, -1};
    // Written after the rotation, the center has no effect and the result is the plain half turn
    // about the origin.
    QTest::newRow("centre after a half turn")
        << boxIn("rotation 0 0 1 3.141592653589793 center 1 0 0") << QVector<double>{-1, 1, -1};
    // Each coordinate of (1,-1,-1) is multiplied by its scale factor.
    QTest::newRow("scale") << boxIn("scale 2 3 4") << QVector<double>{2, -3, -4};
    // An axis of length zero makes the rotation do nothing.
    QTest::newRow("zero axis leaves the node") << boxIn("rotation 0 0 0 1")
                                               << QVector<double>{1, -1, -1};
    // The inner quarter turn gives (1,1,-1) and the outer translation then adds 10 to x.
    QTest::newRow("transform in transform, outer last")
        << QByteArray("Transform { translation 10 0 0 children [ Transform { rotation 0 0 1 "
                      "1.5707963267948966 children [ Shape { geometry Box { } } ] } ] }")
        << QVector<double>{11, 1, -1};
    // A box of size 0.2 has its corner at (0.1,-0.1,-0.1), which the translation moves.
    QTest::newRow("survey coordinates stay exact")
        << QByteArray("Transform { translation 1000000 4000000.25 0 children [ Shape { geometry "
                      "Box { size 0.2 0.2 0.2 } } ] }")
        << QVector<double>{1000000.0 + 0.1, 4000000.25 - 0.1, -0.1};
}

void TestVrmlInterface::transforms()
{
    QFETCH(QByteArray, scene);
    QFETCH(QVector<double>, corner);
    const auto model = readScene(scene);
    QVERIFY(model);
    // On failure the message prints the node found, to nine decimals.
    QVERIFY2(near(node(*model, 1), corner),
             qPrintable(QStringLiteral("%1 %2 %3").arg(node(*model, 1)[0], 0, 'f', 9)
                            .arg(node(*model, 1)[1], 0, 'f', 9).arg(node(*model, 1)[2], 0, 'f', 9)));
}

void TestVrmlInterface::deepTransformsAreSkipped()
{
    QByteArray scene;
    // 5000 nested Transforms go past the depth the reader accepts.
    for (int i = 0; i < 5000; ++i)
        scene += "Transform { translation 1 0 0 children [\n";
    scene += "Shape { geometry Box { } }\n";
    for (int i = 0; i < 5000; ++i)
        scene += "] }\n";
    scene += "Shape { geometry Sphere { } }\n";
    const auto model = readScene(scene);
    QVERIFY(model);
    // The Box inside the nesting is neither read nor numbered, so the Sphere after it is shape 1.
    QCOMPARE(layerNames(*model), QStringList{"1 Sphere_1"});
}

void TestVrmlInterface::nodesOutsideTransformsAndShapes()
{
    const auto model = readScene("Shape { geometry Box { } }\n"
                                 "WorldInfo { }\n"
                                 "Group { children [ Shape { geometry Cone { } } ] }\n"
                                 "Shape { geometry Sphere { } }\n");
    QVERIFY(model);
    // The Group's Cone is not read and takes no number, so the Sphere is shape 2, not 3.
    QCOMPARE(layerNames(*model), (QStringList{"1 Box_1", "2 Sphere_2"}));
    // 8 nodes for the box and 762 for the sphere.
    QCOMPARE(model->nodeCount(), 8u + 762u);
}

void TestVrmlInterface::fieldsHoldingOneNodeWithoutBrackets_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QStringList>("layers");

    // A Shape inside a Group is not read, however the Group is written.
    QTest::newRow("children: a Group")
        << QByteArray("Transform { children Group { children [ Shape { geometry Cone { } } ] } }")
        << QStringList{"1 Sphere_1"};
    // Both the child and the Group's own children are single nodes without brackets.
    QTest::newRow("children: a Group with a DEF name")
        << QByteArray("Transform { children DEF G Group { children Shape { geometry Cone { } } } }")
        << QStringList{"1 Sphere_1"};
    QTest::newRow("children: an empty node") << QByteArray("Transform { children WorldInfo { } }")
                                             << QStringList{"1 Sphere_1"};
    QTest::newRow("children: a reference") << QByteArray("Transform { children USE G }")
                                           << QStringList{"1 Sphere_1"};
    // A single Shape given as children is read just as it would be inside brackets.
    QTest::newRow("children: a Shape")
        << QByteArray("Transform { children Shape { geometry Cone { } } }")
        << QStringList{"1 Cone_1", "2 Sphere_2"};
    QTest::newRow("children: a Transform with a DEF name, itself with one child")
        << QByteArray("Transform { children DEF T Transform { translation 1 0 0 "
                      "children Shape { geometry Cone { } } } }")
        << QStringList{"1 Cone_1", "2 Sphere_2"};
    QTest::newRow("appearance: NULL")
        << QByteArray("Shape { appearance NULL geometry Cone { } }")
        << QStringList{"1 Cone_1", "2 Sphere_2"};
    QTest::newRow("material and texture: NULL")
        << QByteArray("Shape { appearance Appearance { material NULL texture NULL } "
                      "geometry Cone { } }")
        << QStringList{"1 Cone_1", "2 Sphere_2"};
    // A NULL geometry makes no layer and takes no shape number.
    QTest::newRow("geometry: NULL") << QByteArray("Shape { geometry NULL }")
                                    << QStringList{"1 Sphere_1"};
    // With coord NULL the PointSet still makes a layer.
    QTest::newRow("coord: NULL")
        << QByteArray("Shape { geometry PointSet { coord NULL color NULL } }")
        << QStringList{"1 PointSet_1", "2 Sphere_2"};
    QTest::newRow("fontStyle: NULL")
        << QByteArray("Shape { geometry Text { fontStyle NULL string \"A\" } }")
        << QStringList{"1 Text_1", "2 Sphere_2"};
}

// The node after the field is read or skipped whole, and the file goes on past it.
void TestVrmlInterface::fieldsHoldingOneNodeWithoutBrackets()
{
    QFETCH(QByteArray, first);
    QFETCH(QStringList, layers);
    const auto model = readScene(first + "\nTransform { translation 5 0 0 children [ "
                                         "Shape { geometry Sphere { radius 2 } } ] }\n");
    QVERIFY(model);
    QCOMPARE(layerNames(*model), layers);
    // The Sphere's nodes, the last read, lie 2 from (5, 0, 0): its own Transform alone places it.
    for (unsigned int i = model->nodeCount() - 762; i < model->nodeCount(); ++i) {
        const QVector<double> p = node(*model, int(i));
        QVERIFY(std::fabs(std::hypot(p[0] - 5.0, p[1], p[2]) - 2.0) < 1e-6);
    }
}

void TestVrmlInterface::faceSets_data()
{
    QTest::addColumn<QByteArray>("coordIndex");
    QTest::addColumn<QStringList>("elements");
    // File indices count from 0 and the element strings show node numbers from 1.
    QTest::newRow("two triangles") << QByteArray("0 1 2 -1 2 1 3 -1")
                                   << QStringList{"203:1,2,3", "203:3,2,4"};
    // Four corners without a closing -1 still make one four-corner element.
    QTest::newRow("quad without -1") << QByteArray("0 1 2 3") << QStringList{"204:1,2,3,4"};
    QTest::newRow("quad with -1, then a triangle")
        << QByteArray("0 1 2 3 -1 3 2 1 -1") << QStringList{"204:1,2,3,4", "203:4,3,2"};
    // Five corners are split into a fan from the first: (0,1,2), (0,2,3), (0,3,4), printed as
    // numbers 1 to 5.
    QTest::newRow("five corners make a fan")
        << QByteArray("0 1 2 3 4 -1") << QStringList{"203:1,2,3", "203:1,3,4", "203:1,4,5"};
    // "0 1", the empty face between two -1 and "4" have fewer than three corners and are dropped;
    // the final "0 1 2" is kept without a closing -1.
    QTest::newRow("short faces are dropped")
        << QByteArray("0 1 -1 -1 4 -1 0 1 2") << QStringList{"203:1,2,3"};
}

void TestVrmlInterface::faceSets()
{
    QFETCH(QByteArray, coordIndex);
    QFETCH(QStringList, elements);
    const auto model = readScene(faceSet(FourPoints + ", 0 0 1", coordIndex));
    QVERIFY(model);
    QCOMPARE(::elements(*model), elements);
    QCOMPARE(layerNames(*model), QStringList{"1 IndexedFaceSet_1"});
    const ElementLayer *layer = model->elementLayer(1);
    QCOMPARE(layer->group(ElementLayer::SurfaceSlot)->elementCount(), unsigned(elements.size()));
    // A shape without an appearance is drawn white.
    QCOMPARE(layer->color(), QColor(Qt::white));

    QString failure;
    // Index 9 is beyond the five points, -2 is negative but not the -1 separator, and 5 is one
    // past the last index 4; each makes the whole read fail.
    for (const QByteArray &bad : {QByteArray("0 1 9"), QByteArray("0 -2 1"), QByteArray("5 1 2")}) {
        QVERIFY(!readText(Header + faceSet(FourPoints + ", 0 0 1", bad), &failure));
        QCOMPARE(failure, QStringLiteral("Element data is invalid."));
    }
}

void TestVrmlInterface::lineSet()
{
    const auto model = readScene(
        "Shape { geometry Box { } }\n"
        "Shape { appearance Appearance { material Material { diffuseColor 0 0 1 } }\n"
        "  geometry IndexedLineSet { coord Coordinate { point [ 0 0 0, 1 0 0, 2 0 0, 3 0 0, "
        "4 0 0 ] }\n"
        "  color Color { color [ 1 0 0, 0 1 0 ] } colorIndex [ 0 1 ] coordIndex [ 0 1 2 -1 3 4 ] } }\n");
    QVERIFY(model);
    // The box gives 8 nodes and 12 triangles, so the line elements start at index 12 on nodes 9 to
    // 13; the run 0 1 2 becomes two segments and 3 4 one more.
    QCOMPARE(elements(*model).mid(12),
             (QStringList{"102:9,10", "102:10,11", "102:12,13"}));
    // Element numbers count from 1, so index 12 is element 13.
    QCOMPARE(model->elementNumbers()[12], 13);
    const ElementLayer *layer = model->elementLayer(2);
    QVERIFY(layer);
    QCOMPARE(layer->group(ElementLayer::LineSlot)->elementCount(), 3u);
    // The first colour, never the material's.
    QCOMPARE(layer->color(), QColor(Qt::red));
}

void TestVrmlInterface::lineSetIndexOutOfRange()
{
    QString failure;
    // Index 5 names a node of the box before it, not of the line set.
    QVERIFY(!readText(Header + "Shape { geometry Box { } }\nShape { geometry IndexedLineSet { coord "
                               "Coordinate { point [ 0 0 0, 1 0 0 ] } coordIndex [ 0 5 ] } }\n",
                      &failure));
    // The read fails as a whole rather than dropping the one segment.
    QCOMPARE(failure, QStringLiteral("Element data is invalid."));
}

void TestVrmlInterface::pointSetColours()
{
    const QByteArray points = "coord Coordinate { point [ 0 0 0, 1 0 0, 2 0 0, 3 0 0, 4 0 0 ] }";
    const auto model = readScene("Shape { geometry Box { } }\nShape { geometry PointSet { " + points
                                 + " color Color { color [ 1 0 0, 0 1 0, 0 0 1, 1 1 0, 0 1 1 ] } } }\n");
    QVERIFY(model);
    const ElementGroup *points0 = model->elementLayer(2)->group(ElementLayer::PointSlot);
    // All five points go into the layer's point group.
    QCOMPARE(points0->elementCount(), 5u);
    // 8 is the position just after the box's eight nodes 0 to 7.
    QCOMPARE(points0->elementIndices()[0], 8);
    QVERIFY(model->nodeColors());
    // Colours are three floats per node; node 10 is the third point (nodes 8, 9, 10), so it
    // carries the third colour, blue.
    const float *blue = model->nodeColors() + 3 * 10;
    QCOMPARE(QVector<float>({blue[0], blue[1], blue[2]}), QVector<float>({0, 0, 1}));
    // Node 12 is the fifth point.
    QVERIFY(near(node(*model, 12), {4, 0, 0}));

    // Two colours for five points: all five points are kept but no node colours at all.
    const auto shortColours = readScene("Shape { geometry PointSet { " + points
                                        + " color Color { color [ 1 0 0, 0 1 0 ] } } }\n");
    QVERIFY(shortColours);
    QCOMPARE(shortColours->nodeCount(), 5u);
    QVERIFY(!shortColours->nodeColors());
}

void TestVrmlInterface::texts()
{
    const auto model = readScene(
        "Transform { translation 5 6 7 children [ Shape {\n"
        "  appearance Appearance { material Material { diffuseColor 1 0 0 transparency 0.25 } }\n"
        "  geometry Text { string [ \"A\" \"B\" ] fontStyle FontStyle { size 2 } } } ] }\n"
        "Shape { geometry Text { string \"Hello World\" } }\n");
    QVERIFY(model);
    // Each Text shape is one node.
    QCOMPARE(model->nodeCount(), 2u);
    // The first Text's node stands at its Transform's translation.
    QVERIFY(near(node(*model, 0), {5, 6, 7}));
    QCOMPARE(layerNames(*model), (QStringList{"1 Text_1", "2 Text_2"}));

    const ElementLayer *first = model->elementLayer(1);
    // The strings of one Text are joined with newlines; label values are keyed by node number, 1
    // for the first text.
    QCOMPARE(first->labelTexts().value(1), QStringLiteral("A\nB"));
    // Font size 2 gives 28 while the default gives 14, so the label size is 14 times the font
    // size.
    QCOMPARE(first->labelSizes().value(1), 28.0f);
    const QColor color = first->labelColors().value(1);
    QCOMPARE(color.red(), 255);
    // Transparency 0.25 becomes alpha 0.75.
    QVERIFY(qAbs(color.alphaF() - 0.75) < 1e-4);

    const ElementLayer *second = model->elementLayer(2);
    QCOMPARE(second->labelTexts().value(2), QStringLiteral("Hello World"));
    QCOMPARE(second->labelSizes().value(2), 14.0f);
    // Without an appearance the label is white.
    QCOMPARE(second->labelColors().value(2), QColor(Qt::white));
}

void TestVrmlInterface::solidCounts_data()
{
    QTest::addColumn<QByteArray>("geometry");
    QTest::addColumn<unsigned int>("points");
    QTest::addColumn<unsigned int>("triangles");
    QTest::newRow("box") << QByteArray("Box { }") << 8u << 12u;
    QTest::newRow("cone") << QByteArray("Cone { }") << 1722u << 3120u;
    // The cone's side and bottom each give 861 points and 1560 triangles, and together they make
    // the 1722 and 3120 of the whole cone.
    QTest::newRow("cone, bottom only") << QByteArray("Cone { side FALSE }") << 861u << 1560u;
    QTest::newRow("cone, side only") << QByteArray("Cone { bottom false }") << 861u << 1560u;
    QTest::newRow("cylinder") << QByteArray("Cylinder { }") << 1804u << 3200u;
    // Leaving out the top removes 861 points and 1560 triangles from 1804 and 3200, so the side
    // alone has 82 points and 80 triangles.
    QTest::newRow("cylinder without top") << QByteArray("Cylinder { top FALSE }") << 943u << 1640u;
    QTest::newRow("sphere") << QByteArray("Sphere { }") << 762u << 1520u;
}

void TestVrmlInterface::solidCounts()
{
    QFETCH(QByteArray, geometry);
    QFETCH(unsigned int, points);
    QFETCH(unsigned int, triangles);
    const auto model = readScene("Shape { geometry " + geometry + " }\n");
    QVERIFY(model);
    QCOMPARE(model->nodeCount(), points);
    QCOMPARE(model->elementCount(), triangles);
    for (unsigned int e = 0; e < triangles; ++e)
        QCOMPARE(model->elementTypes()[e], 203);
}

void TestVrmlInterface::solidShapes()
{
    const auto model = readScene("Shape { geometry Box { size 4 2 1 } }\n"
                                 "Shape { geometry Sphere { radius 3 } }\n"
                                 "Shape { geometry Cone { bottomRadius 2 height 4 } }\n"
                                 "Shape { geometry Cylinder { top FALSE radius 2 height 6 } }\n");
    QVERIFY(model);
    // Box size 4 2 1 puts the corners at plus or minus (2, 1, 0.5); node 0 is the lowest corner
    // and node 6 the highest.
    QVERIFY(near(node(*model, 0), {-2, -1, -0.5}));
    QVERIFY(near(node(*model, 6), {2, 1, 0.5}));
    QCOMPARE(elements(*model).first(), QStringLiteral("203:1,4,2"));
    // The sphere's nodes start at 8 with the pole at z = 3 and end 761 later with the pole at z =
    // -3.
    QVERIFY(near(node(*model, 8), {0, 0, 3}));
    QVERIFY(near(node(*model, 8 + 761), {0, 0, -3}));
    // Cone: the side's first ring at the base, its apex ring at the top.
    const int cone = 8 + 762;
    QVERIFY(near(node(*model, cone), {2, -2, 0}));
    QVERIFY(near(node(*model, cone + 820), {0, 2, 0}));
    QVERIFY(near(node(*model, cone + 861), {2, -2, 0}));
    // Cylinder without top: the bottom disc, then the side's bottom and top points.
    const int cylinder = cone + 1722;
    // The cylinder's bottom disc starts at y = -3, half the height of 6.
    QVERIFY(near(node(*model, cylinder), {2, -3, 0}));
    QVERIFY(near(node(*model, cylinder + 861), {2, -3, 0}));
    QVERIFY(near(node(*model, cylinder + 862), {2, 3, 0}));
    // The cylinder without top adds its 943 nodes after the 1722 of the cone.
    QCOMPARE(model->nodeCount(), unsigned(cylinder + 943));
}

void TestVrmlInterface::shapeNumbersCountSolidsWithoutParts()
{
    const auto model = readScene("Shape { geometry Box { } }\n"
                                 "Shape { geometry Cone { side FALSE bottom FALSE } }\n"
                                 "Shape { geometry Cylinder { side FALSE top FALSE bottom FALSE } }\n"
                                 "Shape { geometry Sphere { } }\n");
    QVERIFY(model);
    // The cone and cylinder with every part switched off make no layer but still take shape
    // numbers 2 and 3, so the sphere is 4.
    QCOMPARE(layerNames(*model), (QStringList{"1 Box_1", "4 Sphere_4"}));
}

void TestVrmlInterface::textureMapsTheSameWhereverTheSolidStands()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(fixture("checker.png"), folder.filePath("checker.png")));
    const QByteArray textured = "appearance Appearance { texture ImageTexture { url \"checker.png\" } }";
    for (const QByteArray &solid : {QByteArray("Cone { }"), QByteArray("Cylinder { }"),
                                    QByteArray("Sphere { }"), QByteArray("Box { }")}) {
        const QByteArray shape = "Shape { " + textured + " geometry " + solid + " }\n";
        QString failure;
        // The same textured solid is read alone and again after a box and a sphere, which come
        // first in the node and element lists.
        const auto alone = readText(Header + shape, &failure, folder.path());
        const auto third = readText(Header + "Shape { geometry Box { } }\nShape { geometry Sphere { } }\n"
                                        + shape, &failure, folder.path());
        QVERIFY(alone && third);
        QCOMPARE(alone->textures().size(), 1);
        QCOMPARE(third->textures().size(), 1);
        const TextureRecord *a = alone->textures().first();
        const TextureRecord *b = third->textures().first();
        QVERIFY(!a->image().isNull());
        // Every element of the solid read alone is in the texture.
        QCOMPARE(a->triangleCount(), int(alone->elementCount()));
        // The offsets are the box and sphere's 12 + 1520 elements and 8 + 762 nodes.
        const int offset = int(third->elementCount() - alone->elementCount());
        const int nodeOffset = int(third->nodeCount() - alone->nodeCount());
        for (int e = 0; e < a->triangleCount(); ++e) {
            const int *ta = a->triangle(e);
            const int *tb = b->triangle(e + offset);
            QVERIFY(ta && tb);
            for (int k = 0; k < 3; ++k) {
                double sa, va, sb, vb;
                QVERIFY(a->texCoord(ta[k], &sa, &va));
                QVERIFY(b->texCoord(tb[k], &sb, &vb));
                // The texture coordinates match exactly, so they do not depend on where the
                // solid's nodes and elements fall in the model.
                QCOMPARE(sa, sb);
                QCOMPARE(va, vb);
            }
            // The same corners of the same element.
            QCOMPARE(third->elementNodes()[8 * (e + offset)] - nodeOffset, alone->elementNodes()[8 * e]);
        }
    }
}

void TestVrmlInterface::faceSetTextures_data()
{
    QTest::addColumn<QByteArray>("texture");
    QTest::addColumn<QVector<double>>("firstCorners");
    const QByteArray coords = "texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1, 0 1 ] }";
    // Without texCoordIndex the texture coordinates follow coordIndex, so the first face 0 1 2
    // takes (0,0), (1,0), (1,1).
    QTest::newRow("per point") << coords << QVector<double>{0, 0, 1, 0, 1, 1};
    // The first face's own texture indices 3 2 1 pick (0,1), (1,1), (1,0).
    QTest::newRow("own indices")
        << coords + " texCoordIndex [ 3 2 1 -1 0 1 2 -1 ]" << QVector<double>{0, 1, 1, 1, 1, 0};
    // Index 7 is beyond the four texture coordinates, so no texture is made, though the geometry
    // is still read.
    QTest::newRow("index out of range") << coords + " texCoordIndex [ 0 1 7 -1 0 1 2 -1 ]"
                                        << QVector<double>{};
    // One face of four texture indices cannot match the two faces of three corners, so no texture
    // is made.
    QTest::newRow("faces do not match") << coords + " texCoordIndex [ 0 1 2 3 -1 ]"
                                        << QVector<double>{};
    // Without texture coordinates the image gives no texture record.
    QTest::newRow("no coordinates") << QByteArray() << QVector<double>{};
}

void TestVrmlInterface::faceSetTextures()
{
    QFETCH(QByteArray, texture);
    QFETCH(QVector<double>, firstCorners);
    QTemporaryDir folder;
    QVERIFY(QFile::copy(fixture("checker.png"), folder.filePath("checker.png")));
    const QByteArray scene = "Shape { geometry Sphere { } }\n"
        "Shape { appearance Appearance { texture ImageTexture { url \"checker.png\" } }\n"
        "  geometry IndexedFaceSet { coord Coordinate { point [ " + FourPoints + " ] }\n"
        "  coordIndex [ 0 1 2 -1 2 3 0 -1 ] " + texture + " } }\n";
    QString failure;
    const auto model = readText(Header + scene, &failure, folder.path());
    QVERIFY(model);
    // 1520 sphere triangles plus the face set's 2.
    QCOMPARE(model->elementCount(), 1522u);
    if (firstCorners.isEmpty()) {
        QVERIFY(model->textures().isEmpty());
        return;
    }
    QCOMPARE(model->textures().size(), 1);
    const TextureRecord *record = model->textures().first();
    // The sphere's 1520 triangles take indices 0 to 1519, so 1520 is the face set's first
    // triangle.
    const int *corners = record->triangle(1520);
    QVERIFY(corners);
    QVector<double> found;
    for (int k = 0; k < 3; ++k) {
        double s, t;
        QVERIFY(record->texCoord(corners[k], &s, &t));
        found << s << t;
    }
    QCOMPARE(found, firstCorners);
}

// A face of four corners closed by -1 in both index lists under a named transform,
// drawn with the texture the view makes of the image: every quarter of the picture
// where it belongs, also in the half of the face drawn as its second triangle.
void TestVrmlInterface::texturedQuadrilateralAsExportersWriteIt()
{
    QTemporaryDir folder;
    QImage image(16, 16, QImage::Format_RGB32);
    const QColor quarters[2][2] = {{Qt::blue, Qt::yellow}, {Qt::red, Qt::green}};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            image.setPixelColor(x, y, quarters[y / 8][x / 8]);
    }
    QVERIFY(image.save(folder.filePath(QStringLiteral("checker.png"))));
    const QByteArray scene =
        "DEF Plane Transform {\n"
        "  children [\n"
        "    Shape {\n"
        "      appearance Appearance {\n"
        "        material Material { diffuseColor 1 1 1 }\n"
        "        texture ImageTexture { url \"checker.png\" }\n"
        "      }\n"
        "      geometry IndexedFaceSet {\n"
        "        coord Coordinate { point [ -0.9 -0.9 0, 0.9 -0.9 0, 0.9 0.9 0, -0.9 0.9 0 ] }\n"
        "        texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1, 0 1 ] }\n"
        "        coordIndex [ 0, 1, 2, 3, -1 ]\n"
        "        texCoordIndex [ 0, 1, 2, 3, -1 ]\n"
        "      }\n"
        "    }\n"
        "  ]\n"
        "}\n";
    QString failure;
    auto model = readText(Header + scene, &failure, folder.path());
    QVERIFY2(model, qPrintable(failure));
    // The model is finalized before it is drawn.
    quietly([&] { model->finalizeModel(); });

    GlTestWidget widget(SurfaceScene::Size, SurfaceScene::Size);
    GLWidget uploader(nullptr, nullptr);
    TextureRecord *texture = model->textures().value(0);
    QVERIFY(texture);
    // The image is uploaded with a GL context current and the texture name stored in the record
    // the model draws with.
    widget.withContext([&] { texture->setTextureName(uploader.bindTexture(texture->image())); });
    widget.render([&] {
        SurfaceScene::setUp(false);
        model->draw(nullptr);
    });
    QVERIFY(colorNear(SurfaceScene::pixelAt(widget, -0.6, -0.3), Qt::red));
    QVERIFY(colorNear(SurfaceScene::pixelAt(widget, 0.5, -0.5), Qt::green));
    QVERIFY(colorNear(SurfaceScene::pixelAt(widget, -0.5, 0.5), Qt::blue));
    QVERIFY(colorNear(SurfaceScene::pixelAt(widget, 0.3, 0.6), Qt::yellow));
    const GLuint name = texture->textureName();
    // The model is released and the texture deleted while the context is current.
    widget.withContext([&] {
        model.reset();
        glDeleteTextures(1, &name);
    });
}

void TestVrmlInterface::oversizedImageIsRefused()
{
    QTemporaryDir folder;
    // A PNG signature and header claiming 20000 x 20000 pixels, and nothing more.
    const QByteArray chunk = QByteArray::fromHex("4948445200004e2000004e200802000000");
    // zlib's crc32 is computed over the chunk and appended most significant byte first, as PNG
    // requires, so the header is well formed and only the size it claims can make the image be
    // refused.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(chunk.constData()),
                                      uInt(chunk.size())));
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d") + chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        png += char((crc >> shift) & 0xff);
    QVERIFY(writeFileBytes(folder.filePath("huge.png"), png));
    QString failure;
    const auto model = readText(Header + "Shape { appearance Appearance { texture ImageTexture { "
                                         "url \"huge.png\" } } geometry Box { } }\n",
                                &failure, folder.path());
    // The model is still read and keeps a texture record, but the record's image is null.
    QVERIFY(model);
    QCOMPARE(model->textures().size(), 1);
    QVERIFY(model->textures().first()->image().isNull());
}

void TestVrmlInterface::exporterStyleFile()
{
    QString failure;
    const QuietLog quiet;
    VrmlInterface importer(nullptr, false);
    QCOMPARE(::failure([&] { importer.readFile(fixture("exporter_style.wrl")); }), QString());
    const AnalysisModel *model = importer.model();
    QVERIFY(model);
    // The ground quad, the line set (named by its number) and the cone of the
    // Transform after the route.
    QCOMPARE(layerNames(*model), (QStringList{"1 IndexedFaceSet_1", "2 ", "3 Cone_3"}));
    QCOMPARE(elements(*model).mid(0, 2), (QStringList{"204:1,2,3,4", "102:5,6"}));
    QVERIFY(near(node(*model, 2), {1, 1, -1}));
    // The quad's colour is a mid grey, 0.5 in each component.
    QCOMPARE(model->elementLayer(1)->color(), QColor::fromRgbF(0.5, 0.5, 0.5));
    // The quad's 4 nodes, the line's 2 and the cone's 1722.
    QCOMPARE(model->nodeCount(), 4u + 2u + 1722u);
}

void TestVrmlInterface::damagedFilesNeverCrash_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<unsigned int>("nodes");
    const QString noShapes = QStringLiteral("The vrml file has no shapes that can be shown.");
    const QString illegal = QStringLiteral("Illegal vrml file format.");
    const QByteArray box = "Shape { geometry Box { } }\n";
    // An empty file has no header, so it is reported as an illegal format.
    QTest::newRow("empty file") << QByteArray() << illegal << 0u;
    // A header alone is accepted as a format but has nothing to show.
    QTest::newRow("header only") << Header << noShapes << 0u;
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe", 5) << illegal << 0u;
    // The bytes after the header are skipped and the box after them is still read.
    QTest::newRow("garbage after the header")
        << Header + QByteArray("\x00\xff{{]]}}\x01 [[ ]]", 15) + "\n" + box << QString() << 8u;
    // A sphere whose braces never close is still generated: 8 + 762 nodes, with no failure.
    QTest::newRow("cut inside a node") << Header + box + "Shape { geometry Sphere {" << QString()
                                       << 8u + 762u;
    // The one whole point in the cut list is kept, giving 9 nodes.
    QTest::newRow("cut inside a list")
        << Header + box + "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0"
        << QString() << 8u + 1u;
    QTest::newRow("cut inside a field") << Header + box + "Transform { translation 1" << QString()
                                        << 8u;
    // The text with an unclosed quote still makes its one node.
    QTest::newRow("cut inside a quote")
        << Header + box + "Shape { geometry Text { string [ \"unclosed" << QString() << 9u;
    // A stray closing brace ends the read, so the second box is not read.
    QTest::newRow("stray closing brace ends the read") << Header + box + "}\n" + box << QString()
                                                       << 8u;
    // Words without braces make nothing and the file is refused as having no shapes.
    QTest::newRow("words without braces") << Header + "Transform Shape geometry Box" << noShapes
                                          << 0u;
    // Unconvertible and out-of-range numbers do not stop the box; the loop below checks that every
    // coordinate is finite.
    QTest::newRow("numbers that do not convert")
        << Header + "Shape { geometry Box { size x 1e999 nan } }" << QString() << 8u;
}

void TestVrmlInterface::damagedFilesNeverCrash()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, failure);
    QFETCH(unsigned int, nodes);
    QString message;
    const auto model = readText(text, &message);
    QCOMPARE(message, failure);
    QCOMPARE(model ? model->nodeCount() : 0u, nodes);
    if (model) {
        for (unsigned int i = 0; i < 3 * model->nodeCount(); ++i)
            QVERIFY(std::isfinite(model->nodeCoordinates()[i]));
    }
}

void TestVrmlInterface::cutFileIsOpenedAndTheUserTold_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");

    // The ground quad's coordIndex on line 25, the line set's Shape on lines 32 to 38.
    const QByteArray whole = readFileBytes(fixture("exporter_style.wrl"));
    const QList<QByteArray> lines = whole.split('\n');
    // The first count lines of the fixture, joined again and ended with a newline.
    const auto firstLines = [&lines](int count) { return lines.mid(0, count).join('\n') + '\n'; };
    const QString cut =
        QStringLiteral("The VRML file scene.wrl ends early: it stops at line %1, inside a node.");
    const QString noShapes = QStringLiteral("The vrml file has no shapes that can be shown.");
    const QByteArray quad = faceSet(FourPoints, "0 1 2 3");

    // The quad, the line and the cone's triangles.
    QTest::newRow("whole") << whole << QStringList{"204:1,2,3,4", "102:5,6"} << 2 + 3120
                           << QString();
    // The file stops inside the quad's coordIndex, where the face read so far, 0 1 2, becomes one
    // triangle.
    QTest::newRow("inside a list")
        << whole.left(whole.indexOf("3, -1 ]")) << QStringList{"203:1,2,3"} << 1 << cut.arg(25);
    // The file stops inside the line set's Shape, which is dropped while the quad before it is
    // kept.
    QTest::newRow("inside a shape, at a line end")
        << firstLines(34) << QStringList{"204:1,2,3,4"} << 1 << cut.arg(34);
    QTest::newRow("inside the only shape's points")
        << Header + quad.left(quad.indexOf("1 1 0")) << QStringList() << 0 << noShapes;
    // Neither face set has a face of three corners, one because both its faces are too short and
    // the other because its index list is empty.
    QTest::newRow("face sets without a whole face")
        << Header + faceSet(FourPoints, "0 1 -1 2 3 -1") + faceSet(FourPoints, "")
        << QStringList() << 0 << noShapes;
    // The first face set's four points still take nodes 1 to 4, so the quad is on 5 to 8, and no
    // message is logged.
    QTest::newRow("a face set without faces beside one with a face")
        << Header + faceSet(FourPoints, "0 1 -1") + quad << QStringList{"204:5,6,7,8"} << 1
        << QString();
}

// What a cut file holds is opened and the user told; a scene with nothing to draw is refused.
void TestVrmlInterface::cutFileIsOpenedAndTheUserTold()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, elements);
    QFETCH(int, count);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scene.wrl"));
    QVERIFY(writeFileBytes(path, text));
    const MessageLog log;
    VrmlInterface importer(nullptr, false);
    const QString refusal = ::failure([&] { importer.readFile(path); });
    const std::unique_ptr<AnalysisModel> model(importer.takeModel());
    if (elements.isEmpty()) {
        QCOMPARE(refusal, message);
        QVERIFY(!model);
        return;
    }
    QCOMPARE(refusal, QString());
    QVERIFY(model);
    QCOMPARE(::elements(*model).mid(0, elements.size()), elements);
    QCOMPARE(int(model->elementCount()), count);
    // Exactly one "ends early" entry with the expected message, or none for a whole file.
    QCOMPARE(log.matching(QStringLiteral("ends early")),
             message.isEmpty() ? QStringList() : QStringList{message});
}

void TestVrmlInterface::settingsBesideTheFile()
{
    QTemporaryDir folder;
    // SITE.INI in upper case is matched to site.wrl.
    QVERIFY(writeFileBytes(folder.filePath("SITE.INI"), "0,ProjectionMode,1\n"));
    QString failure;
    const auto model = readText(Header + "Shape { geometry Box { } }\n", &failure, folder.path(),
                                QStringLiteral("site.wrl"));
    QVERIFY(model);
    QVERIFY(model->modelInfoFile());
    // The key written as "ProjectionMode" is looked up in lower case.
    QCOMPARE(model->modelInfoFile()->value(QStringLiteral("projectionmode"), 0).toInt(), 1);
    QCOMPARE(model->modelType(), 2);
    QVERIFY(model->isSectionExportEnabled());

    // A settings file that fails to load is reported; the model stays.
    QVERIFY(writeFileBytes(folder.filePath("bad.ini"), "1,Bad,0,1,1,1,1,Bad\n"));
    const auto kept = readText(Header + "Shape { geometry Box { } }\n", &failure, folder.path(),
                               QStringLiteral("bad.wrl"));
    QVERIFY(kept);
    QCOMPARE(failure, QString());

    VrmlInterface importer(nullptr, false);
    // A missing file and a folder path give the same message.
    QCOMPARE(::failure([&] { importer.readFile(folder.filePath("missing.wrl")); }),
             QStringLiteral("Cannot open the vrml file."));
    QCOMPARE(::failure([&] { importer.readFile(folder.path()); }),
             QStringLiteral("Cannot open the vrml file."));
}

void TestVrmlInterface::progressIsBounded()
{
    QByteArray text = Header;
    for (int i = 0; i < 20000; ++i)
        text += "Shape { geometry PointSet { coord Coordinate { point [ 1 2 3 ] } } }\n";
    QTemporaryDir folder;
    QVERIFY(writeFileBytes(folder.filePath("many.wrl"), text));
    const QuietLog quiet;
    VrmlInterface importer(nullptr, false);
    QSignalSpy started(&importer, &CommandInterface::commandStarted);
    QSignalSpy processed(&importer, &CommandInterface::commandProcessed);
    QSignalSpy finished(&importer, &CommandInterface::commandFinished);
    importer.readFile(folder.filePath("many.wrl"));
    // 20000 one-point shapes give 20000 nodes.
    QCOMPARE(importer.model()->nodeCount(), 20000u);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().at(0).toString(), QStringLiteral("Reading the vrml data..."));
    // The range is 1000 steps whatever the file's size.
    QCOMPARE(started.first().at(1).toInt(), 1000);
    // Between 11 and 1000 progress steps, each larger than the one before and none above 1000.
    QVERIFY(processed.size() > 10 && processed.size() <= 1000);
    int last = 0;
    for (const QList<QVariant> &step : qAsConst(processed)) {
        QVERIFY(step.at(0).toInt() > last && step.at(0).toInt() <= 1000);
        last = step.at(0).toInt();
    }
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toString(),
             QStringLiteral("Reading of the VRML file has been completed."));
}

void TestVrmlInterface::sourceFilesListTextures()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(fixture("checker.png"), folder.filePath("checker.png")));
    QVERIFY(writeFileBytes(folder.filePath("secret.png"), "x"));
    QVERIFY(QDir(folder.path()).mkdir("scene"));
    const QByteArray texture = "appearance Appearance { texture ImageTexture { url \"%1\" } }";
    QByteArray text = Header;
    // "../checker.png" leads out of the scene's folder, "CHECKER.PNG" appears twice and matches
    // scene/checker.png only if case is ignored, and the last two name files outside the folder.
    for (const char *url : {"../checker.png", "CHECKER.PNG", "CHECKER.PNG", "/etc/passwd",
                            "../secret.png"})
        text += "Shape { " + QByteArray(texture).replace("%1", url) + " geometry Box { } }\n";
    const QString path = folder.filePath("scene/scene.wrl");
    QVERIFY(writeFileBytes(path, text));
    QVERIFY(QFile::copy(fixture("checker.png"), folder.filePath("scene/checker.png")));

    VrmlInterface importer(nullptr, false);
    const QuietLog quiet;
    const QStringList files = importer.sourceFiles(path);
    const QString texturePath = folder.filePath("scene/checker.png");
    QCOMPARE(files.first(), path);
    // Both upper-case urls are listed as scene/checker.png, so duplicates are kept.
    QCOMPARE(files.count(texturePath), 2);
    QVERIFY(!files.contains(folder.filePath("checker.png")));
    QVERIFY(!files.contains(folder.filePath("secret.png")));
    QVERIFY(!files.contains("/etc/passwd"));
    // Listing source files reads the scene but leaves no model behind.
    QVERIFY(!importer.model());

    // Nothing outside the model's folder is loaded either.
    QString failure;
    const auto model = readText(text, &failure, folder.filePath("scene"));
    QVERIFY(model);
    // Each of the five urls gets a texture record, loaded or not.
    QCOMPARE(model->textures().size(), 5);
    QVERIFY(model->textures().at(0)->image().isNull());
    QVERIFY(!model->textures().at(1)->image().isNull());
    QVERIFY(model->textures().at(4)->image().isNull());
}

void TestVrmlInterface::archiveEntry()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("project.kelv");
    const QByteArray scene = Header + "Shape { appearance Appearance { texture ImageTexture { url "
                                      "\"textures/checker.png\" } } geometry Box { } }\n";
    const QByteArray png = readFileBytes(fixture("checker.png"));
    // The fourth argument sets a password on the archive, and the same one is given to
    // readFromArchive.
    QVERIFY(writeZip(path, {{"models/site.wrl", scene},
                            {"models/site.ini", "0,ProjectionMode,1\n"},
                            {"models/textures/checker.png", "not an image"},
                            {"textures/checker.png", png}},
                     "secret"));
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    QVERIFY(zip.setCurrentFile("models/site.wrl"));

    const QuietLog quiet;
    VrmlInterface importer(nullptr, false);
    importer.readFromArchive(&zip, "models/site.wrl", path, "secret", true);
    const AnalysisModel *model = importer.model();
    QVERIFY(model);
    QCOMPARE(model->nodeCount(), 8u);
    // Inside a project the model's path is the entry path, not a path on disk.
    QCOMPARE(model->filePath(), QStringLiteral("models/site.wrl"));
    QCOMPARE(model->projectPath(), path);
    QVERIFY(model->isFromEmbeddedProject());
    QCOMPARE(model->modelInfoFile()->value(QStringLiteral("projectionmode"), 0).toInt(), 1);
    QCOMPARE(model->textures().size(), 1);
    // models/textures/checker.png, beside the scene, is not an image, yet an 8 by 8 image is
    // loaded, so inside a project the url is looked up from the archive root.
    QCOMPARE(model->textures().first()->image().size(), QSize(8, 8));
}

void TestVrmlInterface::archiveEntryFailures()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("project.kelv");
    QVERIFY(writeZip(path, {{"site.wrl", Header + "Shape { geometry Box { } }\n"},
                            {"empty.wrl", Header + "WorldInfo { }\n"}},
                     "secret"));
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdUnzip));
    const QuietLog quiet;

    QVERIFY(zip.setCurrentFile("site.wrl"));
    VrmlInterface wrongPassword(nullptr, false);
    // A wrong password fails with the same message as a file that cannot be opened, and no model
    // is kept.
    QCOMPARE(failure([&] { wrongPassword.readFromArchive(&zip, "site.wrl", path, "wrong", false); }),
             QStringLiteral("Cannot open the vrml file."));
    QVERIFY(!wrongPassword.model());

    // In a project, a scene with nothing to show is passed over without a message.
    QVERIFY(zip.setCurrentFile("empty.wrl"));
    VrmlInterface empty(nullptr, false);
    // A file holding only a header gives "no shapes" when read from disk, but inside a project it
    // gives no message and no model.
    QCOMPARE(failure([&] { empty.readFromArchive(&zip, "empty.wrl", path, "secret", false); }),
             QString());
    QVERIFY(!empty.model());
}

KELVA_TEST(TestVrmlInterface)
#include "tst_vrmlinterface.moc"
