/*
 * Checks each drawing path of a two-dimensional element group: shaded, textured, shadowed,
 * selected, coloured by value, feature edges, polygon offset and the empty case. Each test builds
 * a small model, through SurfaceFixture or an AnalysisModel filled by hand, and renders it inside
 * widget.render after SurfaceScene::setUp. It then samples pixels with pixelAt in scene
 * coordinates and compares them with colorNear. Several tests also read GL state back after the
 * draw: polygon offset units and enabled capabilities. Textures are created and deleted inside
 * widget.withContext, so their names belong to that widget's context.
 */
#include "glfeedback.h"
#include "glhelper.h"
#include "modelinfofile.h"
#include "numericalcolorscale.h"
#include "quietlog.h"
#include "surfacefixture.h"
#include "surfacescene.h"
#include "testregistry.h"
#include "texturerecord.h"
#include "ucdmesh.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

using SurfaceScene::pixelAt;
using SurfaceScene::Size;

// Tilted by 45 degrees about the x axis: normal (0, -1, 1) / sqrt 2.
const Points TiltedSquare = {{-0.8, -0.8, -0.8}, {0.8, -0.8, -0.8}, {0.8, 0.8, 0.8},
                             {-0.8, 0.8, 0.8}};

// A texture of the image, sampled nearest; rows go up first, so row 0 is t < 0.5.
GLuint uploadNearest(GlTestWidget &widget, const QImage &image)
{
    // Filled inside the lambda, which runs with the widget's context current.
    GLuint name = 0;
    widget.withContext([&] {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // The image must be Format_RGBA8888: its bytes are read as RGBA unsigned bytes, and its
        // first scan line becomes texture row 0.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.constBits());
        // Unbinding means the draw code under test must bind the texture itself, from the name
        // stored on the record.
        glBindTexture(GL_TEXTURE_2D, 0);
    });
    return name;
}

// Red and green in row 0, blue and yellow in row 1.
QImage checker()
{
    // Two texels a side with nearest sampling give four sharp quadrants, split at s = 0.5 and t =
    // 0.5.
    QImage image(2, 2, QImage::Format_RGBA8888);
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    image.setPixelColor(1, 0, QColor(0, 255, 0));
    image.setPixelColor(0, 1, QColor(0, 0, 255));
    image.setPixelColor(1, 1, QColor(255, 255, 0));
    return image;
}

} // namespace

using KeyValues = QVector<QPair<int, double>>;
// Registering the alias lets QTest data columns carry key/value lists for QFETCH.
Q_DECLARE_METATYPE(KeyValues)

class TestSurfaceGroupDraw : public QObject
{
    Q_OBJECT

private slots:
    void smoothAndFlatShadingDiffer();
    void texturedTriangleShowsItsTexture();
    void texturedQuadrilateralShowsItsTexture_data();
    void texturedQuadrilateralShowsItsTexture();
    void lightAngleShadowsDarkenFacesTurnedAway();
    void selectedElementsOnly();
    void colouredByValue_data();
    void colouredByValue();
    void featureEdgesOfACube();
    void polygonOffsetFollowsTheSetting_data();
    void polygonOffsetFollowsTheSetting();
    void hugeMaterialNumberDrawsWholeAndCut();
    void groupWithoutTrianglesDrawsNothing();
};

// A single quad's smooth normal leans towards +z, so it catches more of the
// light from above than its flat normal does; both are uniform over the quad.
void TestSurfaceGroupDraw::smoothAndFlatShadingDiffer()
{
    // Element entries begin with a type code, here 204 followed by four node numbers.
    SurfaceFixture f(TiltedSquare, {{204, 1, 2, 3, 4}});
    f.group->setColor(QColor(255, 255, 255));
    GlTestWidget widget(Size, Size);
    QColor shade[2];
    // Mode 0 is the smooth case and mode 1 the flat one, matching the expected shades below.
    for (int mode = 0; mode < 2; ++mode) {
        f.group->setRenderingMode(mode);
        widget.render([&] {
            SurfaceScene::setUp(true);
            f.group->draw();
        });
        // The centre pixel is the reference, and the two corner samples check that shading is
        // uniform over the quad.
        shade[mode] = pixelAt(widget, 0.0, 0.0);
        QVERIFY(colorNear(pixelAt(widget, -0.5, -0.5), shade[mode], 2));
        QVERIFY(colorNear(pixelAt(widget, 0.5, 0.5), shade[mode], 2));
    }
    // cos 22.5 and cos 45 degrees of the white diffuse colour.
    QVERIFY(colorNear(shade[0], QColor(236, 236, 236), 4));
    // Worked numbers: 255 × cos 22.5° ≈ 235.6 → 236 and 255 × cos 45° ≈ 180.3 → 180, each within a
    // tolerance of 4.
    QVERIFY(colorNear(shade[1], QColor(180, 180, 180), 4));
}

void TestSurfaceGroupDraw::texturedTriangleShowsItsTexture()
{
    const Points corners = {{-0.9, -0.9, 0}, {0.9, -0.9, 0}, {-0.9, 0.9, 0}};
    SurfaceFixture f(corners, {{203, 1, 2, 3}});
    // Three (s, t) pairs, one per corner: node 1 at (0, 0), node 2 at (1, 0) and node 3 at (0, 1).
    const double coordinates[6] = {0, 0, 1, 0, 0, 1};
    const int triangles[4] = {0, 1, 2, -1};
    TextureRecord *texture = f.model->addTexture(3, coordinates, 1, triangles, checker());
    const int textureTriangle = 0;
    f.group->setSurfaceTexture(texture, &textureTriangle);

    GlTestWidget widget(Size, Size);
    const GLuint name = uploadNearest(widget, texture->image());
    texture->setTextureName(name);

    widget.render([&] {
        SurfaceScene::setUp(false);
        f.group->draw();
    });
    QVERIFY(colorNear(pixelAt(widget, -0.8, -0.8), QColor(255, 0, 0)));
    // s = (0.6 + 0.9) / 1.8 ≈ 0.83 and t = (−0.8 + 0.9) / 1.8 ≈ 0.06, which selects texel (1, 0),
    // green.
    QVERIFY(colorNear(pixelAt(widget, 0.6, -0.8), QColor(0, 255, 0)));
    QVERIFY(colorNear(pixelAt(widget, -0.8, 0.6), QColor(0, 0, 255)));
    // This point lies beyond the hypotenuse x + y = 0, outside the triangle, so the background
    // stays black.
    QVERIFY(colorNear(pixelAt(widget, 0.6, 0.6), QColor(0, 0, 0)));
    widget.withContext([&] {
        // The draw must switch texturing off again after it finishes.
        QVERIFY(!glIsEnabled(GL_TEXTURE_2D));
        glDeleteTextures(1, &name);
    });
}

// Facing down, away from the light direction: every channel drops by 77.
// Both halves of the quadrilateral take their own corners' coordinates, whole and
// cut, wherever the texture is set; the second half, (2, 3, 0), holds the upper left.
void TestSurfaceGroupDraw::texturedQuadrilateralShowsItsTexture_data()
{
    QTest::addColumn<bool>("textureFirst");
    QTest::newRow("texture set before the geometry, as importers do") << true;
    QTest::newRow("texture set on built geometry") << false;
}

void TestSurfaceGroupDraw::texturedQuadrilateralShowsItsTexture()
{
    QFETCH(bool, textureFirst);
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("q.wrl"), 2, QString());
    const double corners[4][2] = {{-0.9, -0.9}, {0.9, -0.9}, {0.9, 0.9}, {-0.9, 0.9}};
    for (int i = 0; i < 4; ++i)
        model->addNode(i + 1, corners[i][0], corners[i][1], 0.0);
    const int quad[4] = {1, 2, 3, 4};
    model->addElement(1, 204, 1, quad);
    const double coordinates[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const int entry[4] = {0, 1, 2, 3};
    TextureRecord *texture = model->addTexture(4, coordinates, 1, entry, checker());
    const int element = 0;
    // One row attaches the texture before finalizeModel and the other after it; both must give the
    // same picture.
    if (textureFirst)
        model->elementLayer(1)->setSurfaceTexture(texture, &element);
    model->finalizeModel();
    if (!textureFirst)
        model->elementLayer(1)->setSurfaceTexture(texture, &element);

    GlTestWidget widget(Size, Size);
    texture->setTextureName(uploadNearest(widget, texture->image()));
    struct Quadrant
    {
        double x, y;
        QColor color;
    };
    // All four samples sit clear of the texel borders at x = 0 and y = 0 and of the cut at x =
    // 0.2.
    const Quadrant lowerLeft{-0.6, -0.3, QColor(255, 0, 0)};
    const Quadrant lowerRight{0.5, -0.5, QColor(0, 255, 0)};
    const Quadrant upperLeft{-0.5, 0.5, QColor(0, 0, 255)};
    const Quadrant upperRight{0.3, 0.6, QColor(255, 255, 0)};
    // Calls updateGL before every render so divide changes are picked up. It returns false at the
    // first wrong sample, so QVERIFY fails on the whole set.
    const auto shows = [&](const QList<Quadrant> &quadrants) {
        model->updateGL();
        widget.render([&] {
            SurfaceScene::setUp(false);
            model->draw(nullptr);
        });
        for (const Quadrant &q : quadrants) {
            if (!colorNear(pixelAt(widget, q.x, q.y), q.color))
                return false;
        }
        return true;
    };
    QVERIFY(shows({lowerLeft, lowerRight, upperLeft, upperRight}));

    // Cut along x = 0.2: each side's pieces keep the colours where they lie.
    quietly([&] { model->divide({{0.2, -5}, {0.2, 5}}, false, 0.0); });
    // lowerRight (x = 0.5) and upperRight (x = 0.3) lie right of the cut at x = 0.2, so step 1
    // shows the right-hand pieces and step −1 the left-hand ones.
    model->setDivideStep(1);
    QVERIFY(shows({lowerRight, upperRight}));
    model->setDivideStep(-1);
    QVERIFY(shows({lowerLeft, upperLeft}));
    // After the reset, all four quadrants must show again.
    model->resetDivide();
    QVERIFY(shows({lowerLeft, lowerRight, upperLeft, upperRight}));
    // The texture record comes from the model, so its name is read before the model is destroyed.
    // The model is destroyed inside the context, together with the texture.
    const GLuint name = texture->textureName();
    widget.withContext([&] {
        model.reset();
        glDeleteTextures(1, &name);
    });
}

void TestSurfaceGroupDraw::lightAngleShadowsDarkenFacesTurnedAway()
{
    // The corners are wound clockwise seen from +z, so the cross product of the edges is (0, 0,
    // −3.24) and the face points down.
    SurfaceFixture f({{-0.9, -0.9, 0}, {-0.9, 0.9, 0}, {0.9, -0.9, 0}}, {{203, 1, 2, 3}});
    f.group->setColor(QColor(200, 150, 100));
    f.group->setShadowMode(ElementGroup2D::LightShadow, 30);
    GlTestWidget widget(Size, Size);
    widget.render([&] {
        SurfaceScene::setUp(true);
        f.group->draw();
    });
    // Each channel drops by 77: 200 → 123, 150 → 73 and 100 → 23, within a tolerance of 1.
    QVERIFY(colorNear(pixelAt(widget, -0.5, -0.5), QColor(123, 73, 23), 1));
}

void TestSurfaceGroupDraw::selectedElementsOnly()
{
    const Points square = {{-0.9, -0.9, 0}, {0.9, -0.9, 0}, {0.9, 0.9, 0}, {-0.9, 0.9, 0}};
    // Element 1 is the lower-right half of the square and element 2 the upper-left half.
    SurfaceFixture f(square, {{203, 1, 2, 3}, {203, 3, 4, 1}});
    KeyedValues values(f.model.get(), 2);
    // Only element 2 gets a value, so only the upper-left half is drawn green and the lower-right
    // sample stays black.
    values.setValue(2, 1.0);
    GlTestWidget widget(Size, Size);
    widget.render([&] {
        SurfaceScene::setUp(true);
        f.group->drawSelected(&values, QColor(0, 255, 0));
    });
    QVERIFY(colorNear(pixelAt(widget, -0.5, 0.5), QColor(0, 255, 0)));
    QVERIFY(colorNear(pixelAt(widget, 0.5, -0.5), QColor(0, 0, 0)));
}

void TestSurfaceGroupDraw::colouredByValue_data()
{
    QTest::addColumn<QVector<Element>>("elements");
    QTest::addColumn<int>("kind");
    QTest::addColumn<KeyValues>("values");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");

    const QColor red(255, 0, 0), blue(0, 0, 255), black(0, 0, 0);
    // Element 1 is the lower right half of the square, element 2 the upper left.
    const QVector<Element> halves = {{203, 1, 2, 3}, {203, 3, 4, 1}};
    // With a scale of red at 0 and blue at 10, element 2 (left sample) with value 0 gives red and
    // element 1 (right sample) with value 10 gives blue.
    QTest::newRow("kind 6: colour per element")
        << halves << 6 << KeyValues{{1, 10.0}, {2, 0.0}} << red << blue;
    // Kind 6 skips the element that has no value, leaving the left half black.
    QTest::newRow("kind 6: elements without values are left out")
        << halves << 6 << KeyValues{{1, 10.0}} << black << blue;
    QTest::newRow("kind 2: ramp position per element")
        << halves << 2 << KeyValues{{1, 10.0}, {2, 0.0}} << red << blue;
    // Kind 2 still draws the element that has no value, and it shows the ramp's first colour, red.
    QTest::newRow("kind 2: elements without values are drawn too")
        << halves << 2 << KeyValues{{1, 10.0}} << red << blue;
    // Nodes 1 and 4 on the left, 2 and 3 on the right.
    const KeyValues leftToRight{{1, 0.0}, {4, 0.0}, {2, 10.0}, {3, 10.0}};
    QTest::newRow("kind 1: ramp position per node")
        << halves << 1 << leftToRight << red << blue;
    // Sent as one quad, which must still cover the whole square.
    QTest::newRow("kind 1: quadrilateral")
        << QVector<Element>{{204, 1, 2, 3, 4}} << 1 << leftToRight << red << blue;
    QTest::newRow("kind 2: quadrilateral")
        << QVector<Element>{{204, 1, 2, 3, 4}} << 2 << KeyValues{{1, 10.0}} << blue << blue;
}

// Through a two-entry scale from red at 0 to blue at 10, both end colours
// show; kinds other than 6 read them from a ramp texture the caller binds.
void TestSurfaceGroupDraw::colouredByValue()
{
    QFETCH(QVector<Element>, elements);
    QFETCH(int, kind);
    QFETCH(KeyValues, values);
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    const Points square = {{-0.9, -0.9, 0}, {0.9, -0.9, 0}, {0.9, 0.9, 0}, {-0.9, 0.9, 0}};
    SurfaceFixture f(square, elements);
    KeyedValues data(f.model.get(), kind);
    for (const auto &v : values)
        data.setValue(v.first, v.second);
    NumericalColorScale scale;
    scale.addEntry(0.0, QColor(255, 0, 0));
    scale.addEntry(10.0, QColor(0, 0, 255));

    GlTestWidget widget(Size, Size);
    GLuint ramp = 0;
    widget.withContext([&] {
        // Two RGBA texels, red then blue, in a texture one wide and two high, so t runs from the
        // red end to the blue end.
        const unsigned char texels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
        glGenTextures(1, &ramp);
        glBindTexture(GL_TEXTURE_2D, ramp);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    });
    widget.render([&] {
        SurfaceScene::setUp(true);
        // Bound just before the call, because the value draw reads the ramp from whatever texture
        // is bound.
        glBindTexture(GL_TEXTURE_2D, ramp);
        f.group->drawByValue(&data, &scale);
    });
    QVERIFY(colorNear(pixelAt(widget, -0.7, 0.3), left));
    QVERIFY(colorNear(pixelAt(widget, 0.7, -0.3), right));
    widget.withContext([&] {
        // The draw must leave lighting on and leave texturing and blending off.
        QVERIFY(glIsEnabled(GL_LIGHTING));
        QVERIFY(!glIsEnabled(GL_TEXTURE_2D));
        QVERIFY(!glIsEnabled(GL_BLEND));
        glDeleteTextures(1, &ramp);
    });
}

void TestSurfaceGroupDraw::featureEdgesOfACube()
{
    // Half a side of 31/64 puts the outline on pixel centres.
    const double h = 31.0 / 64.0;
    Points cube;
    for (double z : {-h, h})
        cube << Point3D(-h, -h, z) << Point3D(h, -h, z) << Point3D(h, h, z) << Point3D(-h, h, z);
    // A single eight-node element whose nodes are the cube corners, bottom face first and then the
    // top.
    SurfaceFixture f(cube, {{308, 1, 2, 3, 4, 5, 6, 7, 8}});
    // The alpha is 40, yet the edges are expected fully opaque.
    f.group->setColor(QColor(0, 0, 255, 40));
    GlTestWidget widget(Size, Size);
    int lines = 0;
    widget.render([&] {
        SurfaceScene::setUp(true);
        // The first call runs in feedback mode only to count line primitives; the second call
        // draws the pixels. All 12 cube edges are expected, since neighbouring faces meet at right
        // angles.
        lines = feedbackOf([&] { f.group->drawFeatureEdges(); }).lines();
        f.group->drawFeatureEdges();
    });
    QCOMPARE(lines, 12);
    // Seen from above, the outline of the top face, opaque whatever the alpha.
    QVERIFY(colorNear(pixelAt(widget, 0.0, h), QColor(0, 0, 255), 8));
    QVERIFY(colorNear(pixelAt(widget, -h, 0.0), QColor(0, 0, 255), 8));
    // The centre of the top face stays black, so the faces themselves are not filled.
    QVERIFY(colorNear(pixelAt(widget, 0.0, 0.0), QColor(0, 0, 0)));
    widget.withContext([] {
        QVERIFY(glIsEnabled(GL_LIGHTING));
        QVERIFY(!glIsEnabled(GL_COLOR_MATERIAL));
    });
}

void TestSurfaceGroupDraw::polygonOffsetFollowsTheSetting_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("layer");
    QTest::addColumn<float>("units");

    const QByteArray enabled("0,ModelEnableLayerOffset,1\n");
    // When the setting is absent or reads as off, the sentinel 99 set before the draw survives.
    // When it is on, layer 3 gives 2 × 3 = 6 units.
    QTest::newRow("absent") << QByteArray() << 3 << 99.0f;
    QTest::newRow("0") << QByteArray("0,ModelEnableLayerOffset,0\n") << 3 << 99.0f;
    QTest::newRow("1, layer 3") << enabled << 3 << 6.0f;
    // "2" and "true" switch the offset on; "false" and "on" leave it off.
    QTest::newRow("2") << QByteArray("0,ModelEnableLayerOffset,2\n") << 3 << 6.0f;
    QTest::newRow("true") << QByteArray("0,ModelEnableLayerOffset,true\n") << 3 << 6.0f;
    QTest::newRow("false") << QByteArray("0,ModelEnableLayerOffset,false\n") << 3 << 99.0f;
    QTest::newRow("not a number") << QByteArray("0,ModelEnableLayerOffset,on\n") << 3 << 99.0f;
    // Material numbers of UCD cells reach the layer number unchanged.
    QTest::newRow("1, layer 2000000000") << enabled << 2000000000 << 4.0e9f;
    QTest::newRow("1, layer -2000000000") << enabled << -2000000000 << -4.0e9f;
}

void TestSurfaceGroupDraw::polygonOffsetFollowsTheSetting()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, layer);
    QFETCH(float, units);
    AnalysisModel model(QStringLiteral("o.inp"), 5, QString());
    model.modelInfoFile()->load(settings);
    for (int i = 0; i < 3; ++i)
        model.addNode(i + 1, i == 1, i == 2, 0);
    const int nodes[3] = {1, 2, 3};
    model.addElement(1, 203, layer, nodes);
    // The static_cast presumes this group is an ElementGroup2D; the layer number equals the
    // element's material.
    auto *group = static_cast<ElementGroup2D *>(model.elementLayer(layer)->group(2));
    group->finalize();

    GlTestWidget widget(Size, Size);
    float drawn = 0.0f;
    widget.render([&] {
        SurfaceScene::setUp(true);
        // A sentinel: if the draw leaves the polygon offset untouched, the read-back stays 99.
        glPolygonOffset(0.0f, 99.0f);
        group->draw();
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &drawn);
    });
    QCOMPARE(drawn, units);
}

// A cell's material number becomes its layer number, and the layer number the depth
// offset of its faces; the largest numbers a file may hold must not overflow it.
void TestSurfaceGroupDraw::hugeMaterialNumberDrawsWholeAndCut()
{
    // The header gives 8 nodes and 1 cell; the single hex cell carries material 2147483647, the
    // largest int.
    const QByteArray cube = "8 1 0 0 0\n"
                            "1 -0.5 -0.5 -0.5\n2 0.5 -0.5 -0.5\n3 0.5 0.5 -0.5\n4 -0.5 0.5 -0.5\n"
                            "5 -0.5 -0.5 0.5\n6 0.5 -0.5 0.5\n7 0.5 0.5 0.5\n8 -0.5 0.5 0.5\n"
                            "1 2147483647 hex 1 2 3 4 5 6 7 8\n";
    auto model = readUcdText(cube);
    QVERIFY(model);
    model->modelInfoFile()->load(QByteArray("0,ModelEnableLayerOffset,1\n"));
    model->finalizeModel();
    auto *group = static_cast<ElementGroup2D *>(model->elementLayer(2147483647)->group(2));
    QVERIFY(group);

    GlTestWidget widget(Size, Size);
    float whole = 0.0f;
    widget.render([&] {
        SurfaceScene::setUp(false);
        group->draw();
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &whole);
    });
    // A whole draw uses twice the layer: 2 × 2147483647 ≈ 4.29e9 in float, beyond int range.
    QCOMPARE(whole, 2.0f * 2147483647.0f);
    QVERIFY(!colorNear(pixelAt(widget, 0.0, 0.0), QColor(0, 0, 0)));

    // The cut runs along y = 0.1 across the whole cube.
    model->divide({QPointF(-2.0, 0.1), QPointF(2.0, 0.1)}, false, 0.0);
    QVERIFY(model->isDivided());
    float faces = 0.0f;
    widget.render([&] {
        SurfaceScene::setUp(false);
        group->drawDivided(true, true);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &faces);
    });
    // Divided faces use six times the layer, ≈ 1.29e10 in float.
    QCOMPARE(faces, 6.0f * 2147483647.0f);
    // The sample at y = 0.3 lies on the side of the cut that must still be drawn.
    QVERIFY(!colorNear(pixelAt(widget, 0.0, 0.3), QColor(0, 0, 0)));
}

void TestSurfaceGroupDraw::groupWithoutTrianglesDrawsNothing()
{
    AnalysisModel model(QStringLiteral("n.inp"), 5, QString());
    // The group has no elements at all, so finalize and every draw run on empty data.
    ElementGroup2D group(&model, 1);
    group.finalize();
    KeyedValues values(&model, 2);
    GlTestWidget widget(Size, Size);
    widget.render([&] {
        SurfaceScene::setUp(true);
        group.draw();
        group.drawSelected(&values, Qt::white);
        group.drawFeatureEdges();
    });
    // None of the three draws may put anything on screen, so the centre stays black.
    QVERIFY(colorNear(pixelAt(widget, 0.0, 0.0), QColor(0, 0, 0)));
}

KELVA_TEST(TestSurfaceGroupDraw)
#include "tst_surfacegroupdraw.moc"
