/*
 * Checks that drawing a layer leaves fixed-function lighting as the view expects. Afterwards
 * GL_LIGHTING and GL_LIGHT0 must be on and GL_COLOR_MATERIAL off, and a grey triangle drawn next
 * must get the same pixel colour as when drawn alone. Each data row holds a SceneMaker that builds
 * a model and the layer under test. The sources are simple point and line objects, UCD meshes, a
 * Zelvo import, or a plain element model that is contoured or cut. The test first compiles the
 * model's display list with light 0 off, then draws once through the model and once through the
 * layer directly.
 */
#include "analysismodel.h"
#include "colorscaletestutil.h"
#include "contourlinelayer.h"
#include "glhelper.h"
#include "glwidget.h"
#include "litmaterial.h"
#include "quietlog.h"
#include "simplepolarvectorlayer.h"
#include "simplepolylinelayer.h"
#include "simplescene.h"
#include "testregistry.h"
#include "ucdlayer.h"
#include "ucdmesh.h"
#include "zelvodataset.h"
#include "zelvointerface.h"
#include "zelvotimeserieslayer.h"

#include <QTest>
#include <QtGui/qopengl.h>

#include <functional>
#include <memory>

namespace {

// A model holding the layer a row draws.
struct LayerScene
{
    // Holds the SimpleScene when a row builds one; owned holds the model otherwise, and model
    // points to whichever exists.
    std::unique_ptr<SimpleScene> simple;
    std::unique_ptr<AnalysisModel> owned;
    AnalysisModel *model = nullptr;
    // A plain pointer into the built scene; nothing here deletes it.
    ElementLayer *layer = nullptr;
};

using SceneMaker = std::function<void(LayerScene &)>;

// Point object P and a downward line object L with depth records, value V.
void simpleScene(LayerScene &scene, int kind, bool selected)
{
    scene.simple = std::make_unique<SimpleScene>(4, QStringLiteral("V"), QStringLiteral("Double"));
    SimpleScene &s = *scene.simple;
    s.addObject(QStringLiteral("P"), {{10, 40, 0}, {20, 40, 0}, {30, 40, 0}});
    s.addObject(QStringLiteral("L"), {{40, 40, 0}, {40, 40, -20}}, true);
    s.addRecords(QStringLiteral("P"), {"0,1", "1,2", "2,3"});
    s.addRecords(QStringLiteral("L"), {"0,1", "5,2", "10,3"});
    s.finish();
    scene.model = &s.model;
    const QuietLog quiet;
    scene.layer = s.model.createVisualizationLayer(s.data, kind, QStringLiteral("v"), {}, false);
    // Only these two kinds take field choices here; the casts return null for other kinds, which
    // draw with their defaults.
    if (auto *polyline = qobject_cast<SimplePolylineLayer *>(scene.layer))
        polyline->setValueField(1);
    if (auto *vectors = qobject_cast<SimplePolarVectorLayer *>(scene.layer)) {
        vectors->setHangleField(1);
        vectors->setZangleField(1);
    }
    // Only the first row passes false, so every other simple layer is drawn with records 0 to 5
    // selected.
    if (selected)
        s.data->select(0, {0, 1, 2, 3, 4, 5}, false, false);
}

SceneMaker simpleLayer(int kind, bool selected = true)
{
    // Captures by value so the maker stays usable after this call returns, while it sits in a test
    // row.
    return [kind, selected](LayerScene &scene) { simpleScene(scene, kind, selected); };
}

SceneMaker ucdLayer(int kind, int dataSetKind)
{
    return [kind, dataSetKind](LayerScene &scene) {
        scene.owned = readUcdText(twoTrianglesText());
        scene.model = scene.owned.get();
        scene.model->finalizeModel();
        scene.layer = scene.model->createVisualizationLayer(
            scene.model->dataSetOfKind(dataSetKind), kind, QStringLiteral("ucd"), {}, false);
        // The rows' kinds are taken to yield a UcdLayer; the scale runs from blue at 0 to red at
        // 10.
        static_cast<UcdLayer *>(scene.layer)
            ->setColorScale(makeScale({{0.0, Qt::blue}, {10.0, Qt::red}}).get());
    };
}

// Records of values 1 and 2 as glyphs standing on a surface of 20 by 20 cells.
SceneMaker zelvoLayer(int kind)
{
    return [kind](LayerScene &scene) {
        ZelvoInterface importer;
        importer.readIni("[Zelvo]\ntype=surface\ndx=20\ndy=20\n[Attributes]\nv\n");
        // Two records at (15, 15) and (45, 45) with values 1 and 2, each in its own cell of the 20
        // by 20 grid.
        const QByteArray table = "15,15,0,a,,,,,0,0,1\n45,45,0,b,,,,,0,0,2\n";
        importer.readTable(QStringLiteral("/data/zelvo.csv"), table.constData(), table.size(),
                           QString());
        scene.owned.reset(importer.takeModel());
        scene.model = scene.owned.get();
        scene.model->finalizeModel();
        auto *data = static_cast<ZelvoDataSet *>(scene.model->dataSet(0));
        // Summaries are finished before both records are selected and the layer is built on them.
        data->finishSummaries();
        data->select(0, {0, 1}, false, false);
        scene.layer = scene.model->createVisualizationLayer(data, kind, QStringLiteral("z"), {},
                                                            false);
        if (auto *series = qobject_cast<ZelvoTimeSeriesLayer *>(scene.layer))
            series->setDeformEnabled(false);
    };
}

// Layer 1: a square of two triangles rising along x, with points on its corners and
// a line along its edge; the contour layer traces it.
void plainScene(LayerScene &scene)
{
    scene.owned = std::make_unique<AnalysisModel>(QStringLiteral("plain.dxf"), 0, QString());
    AnalysisModel &model = *scene.owned;
    scene.model = &model;
    model.addNode(1, 10, 10, 0);
    model.addNode(2, 40, 10, 10);
    model.addNode(3, 40, 40, 10);
    model.addNode(4, 10, 40, 0);
    model.createElementLayer(1, QStringLiteral("ground"), nullptr);
    const int first[3] = {1, 2, 3};
    const int second[3] = {1, 3, 4};
    const int edge[2] = {1, 2};
    const int corner[1] = {3};
    model.addElement(1, 203, 1, first);
    model.addElement(2, 203, 1, second);
    model.addElement(3, 102, 1, edge);
    model.addElement(4, 101, 1, corner);
    // The layer under test is the element layer itself, not a visualization layer.
    scene.layer = model.elementLayer(1);
}

SceneMaker plainLayer(int shadowMode = 0)
{
    return [shadowMode](LayerScene &scene) {
        plainScene(scene);
        scene.model->finalizeModel();
        // Mode 0 leaves shadows untouched; only the shadowed surface row passes 2.
        if (shadowMode != 0)
            scene.model->setShadowMode(shadowMode, 50);
    };
}

SceneMaker contourLayer()
{
    return [](LayerScene &scene) {
        plainScene(scene);
        // Unlike the other makers, the layer is created before finalizeModel and with no data set.
        scene.layer = scene.model->createVisualizationLayer(nullptr, ContourLineLayer::KindCode,
                                                            QStringLiteral("c"), {}, false);
        static_cast<ContourLineLayer *>(scene.layer)->setParameters(2, 3, Qt::red, 200);
        scene.model->finalizeModel();
    };
}

// Cut across the square, showing one side or the section alone.
SceneMaker cutLayer(int side)
{
    return [side](LayerScene &scene) {
        plainScene(scene);
        scene.model->finalizeModel();
        const QuietLog quiet;
        // The cut runs along x = 25 from y −50 to 150, across the square's full height between y
        // 10 and 40.
        scene.model->divide({{25, -50}, {25, 150}}, false, 0.0);
        scene.model->setDivideStep(side);
    };
}

// Lit from the viewer in the pixel projection, as the view draws models.
void litScene()
{
    pixelProjection();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    // w = 0 makes the light directional, shining from +z onto surfaces whose normals face +z.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

// A grey surface facing the light over the lower right corner, in front of all else.
void drawGreyTriangle()
{
    LitMaterial::apply(QColor(200, 200, 200));
    glBegin(GL_TRIANGLES);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glVertex3f(44.0f, 0.0f, 50.0f);
    glVertex3f(64.0f, 0.0f, 50.0f);
    glVertex3f(64.0f, 20.0f, 50.0f);
    glEnd();
}

const QPoint GreyPixel(60, 60);

struct LightState
{
    // The defaults are the opposite of what the test expects, so a state never read fails all
    // three checks.
    bool lighting = false;
    bool light0 = false;
    bool colorMaterial = true;
};

LightState lightState()
{
    return {bool(glIsEnabled(GL_LIGHTING)), bool(glIsEnabled(GL_LIGHT0)),
            bool(glIsEnabled(GL_COLOR_MATERIAL))};
}

} // namespace

Q_DECLARE_METATYPE(SceneMaker)

class TestLayerLightState : public QObject
{
    Q_OBJECT

private slots:
    void lightComesBackAfterTheLayer_data();
    void lightComesBackAfterTheLayer();
};

void TestLayerLightState::lightComesBackAfterTheLayer_data()
{
    QTest::addColumn<SceneMaker>("make");
    QTest::newRow("point") << simpleLayer(1, false);
    QTest::newRow("point, selected record") << simpleLayer(1);
    QTest::newRow("polyline value graph") << simpleLayer(2);
    QTest::newRow("quad") << simpleLayer(3);
    QTest::newRow("circle") << simpleLayer(4);
    QTest::newRow("sphere") << simpleLayer(5);
    QTest::newRow("cylinder") << simpleLayer(6);
    QTest::newRow("hexahedron") << simpleLayer(7);
    QTest::newRow("polar vector") << simpleLayer(32);
    QTest::newRow("UCD elemental") << ucdLayer(8, 2);
    QTest::newRow("UCD nodal") << ucdLayer(9, 1);
    QTest::newRow("Zelvo time series") << zelvoLayer(11);
    QTest::newRow("Zelvo cylinder") << zelvoLayer(26);
    QTest::newRow("Zelvo hexahedron") << zelvoLayer(27);
    QTest::newRow("contour line") << contourLayer();
    QTest::newRow("plain surface, line and point") << plainLayer();
    QTest::newRow("shadowed surface") << plainLayer(2);
    QTest::newRow("cut, first side") << cutLayer(1);
    QTest::newRow("cut, section alone") << cutLayer(0);
}

// Drawn through the model's list, compiled while light 0 was still off as before
// the view's first paint, and drawn alone as it is: afterwards the light is on again
// and lights a grey surface as it does when nothing was drawn before it.
void TestLayerLightState::lightComesBackAfterTheLayer()
{
    QFETCH(SceneMaker, make);
    LayerScene scene;
    make(scene);
    QVERIFY(scene.layer);
    GlTestWidget widget;
    GLWidget view(nullptr, nullptr);
    const QColor alone = widget.render([] {
        litScene();
        drawGreyTriangle();
    }).pixelColor(GreyPixel);
    // The reference colour: red above 200 shows that light 0 really lights the grey 200 surface.
    QVERIFY(alone.red() > 200);

    widget.withContext([&] {
        glEnable(GL_LIGHTING);
        // The context must be current to compile. Light 0 is turned off first, so the compiled
        // list starts from a state other than the one it is later drawn in.
        glDisable(GL_LIGHT0);
        scene.model->createDisplayList(&view);
    });
    const std::function<void()> drawings[2] = {
        [&] { scene.model->draw(&view); },
        [&] {
            scene.layer->prepareDraw(&view);
            scene.layer->draw(&view);
        }};
    for (const auto &drawing : drawings) {
        LightState after;
        const QImage frame = widget.render([&] {
            litScene();
            drawing();
            // Read between the layer and the grey triangle, so it reflects the layer's own
            // restoring of state.
            after = lightState();
            drawGreyTriangle();
        });
        QVERIFY(after.lighting);
        QVERIFY(after.light0);
        QVERIFY(!after.colorMaterial);
        // Matching the lone draw shows that material and light state both came back, not just the
        // enable flags.
        QCOMPARE(frame.pixelColor(GreyPixel), alone);
    }
    widget.withContext([&] {
        // Released with the context current, so the GL objects are freed in the context that made
        // them.
        scene.layer->releaseTextures();
        scene.simple.reset();
        scene.owned.reset();
    });
}

KELVA_TEST(TestLayerLightState)
#include "tst_layerlightstate.moc"
