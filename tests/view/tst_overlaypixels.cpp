/*
 * Renders scene overlays with OpenGL in a small test widget and checks the pixels: font display
 * lists and text, the axis triad, the scale bars and their labels, the logo, and textured quads.
 * Fonts are built as display lists by SceneText inside the widget's context, and each test deletes
 * the lists it built. Drawing happens inside widget.render callbacks, and the returned image is
 * probed with countNear and colorNear within colour tolerances. Expected rectangles are derived
 * from the projection each test sets up or from the overlay's fields.
 */
#include "axisoverlay.h"
#include "glhelper.h"
#include "logooverlay.h"
#include "scaleoverlay.h"
#include "scenefont.h"
#include "scenetext.h"
#include "screenoverlay.h"
#include "testregistry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <QtGui/qopengl.h>

namespace {

// Clears colour and depth with alpha fixed at 1, so probes never see a partly transparent
// background.
void clearTo(const QColor &colour)
{
    glClearColor(GLclampf(colour.redF()), GLclampf(colour.greenF()), GLclampf(colour.blueF()), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// List generation needs a current GL context, so it runs inside withContext.
void buildFonts(GlTestWidget &widget, SceneText &text)
{
    widget.withContext([&] { text.generateStandardSizes(SceneText::fixedPitchFamily()); });
}

// The standard sizes occupy one consecutive range from FirstListBase up to nextListBase, so a
// single glDeleteLists call frees every size.
void deleteFonts(GlTestWidget &widget, const SceneText &text)
{
    widget.withContext([&] { glDeleteLists(SceneText::FirstListBase, text.nextListBase() - SceneText::FirstListBase); });
}

} // namespace

class TestOverlayPixels : public QObject
{
    Q_OBJECT

private slots:
    void standardSizesTakeConsecutiveBases();
    void textAtAModelPoint();
    void axisTriadInItsColours();
    void scaleBarsWithTheirLabels();
    void logoAtTheTopLeftCorner();
    void logoWidth_data();
    void logoWidth();
    void overlayTextureStandsUpright();
};

void TestOverlayPixels::standardSizesTakeConsecutiveBases()
{
    GlTestWidget widget(16, 16);
    SceneText text;
    buildFonts(widget, text);
    // There are nine sizes, 8 to 24 in steps of 2, each given a block of 256 lists starting at
    // 2000. For example, size 14 gets 2000 + 3 * 256 = 2768.
    QCOMPARE(text.listBases().size(), 9);
    for (int size = 8; size <= 24; size += 2)
        QCOMPARE(text.listBases().value(size), 2000 + (size - 8) / 2 * 256);
    QCOMPARE(text.nextListBase(), 2000 + 9 * 256);
    // A given base leaves the next free one alone.
    widget.withContext([&] { QCOMPARE(text.generate(SceneText::fixedPitchFamily(), 30, true, true, 6000), 6000); });
    QCOMPARE(text.nextListBase(), 2000 + 9 * 256);
    // A new context starts again at the first base.
    buildFonts(widget, text);
    QCOMPARE(text.listBases().value(8), 2000);
    // The block at 6000 is outside the standard range, so it is freed on its own.
    widget.withContext([] { glDeleteLists(6000, 256); });
    deleteFonts(widget, text);
}

void TestOverlayPixels::textAtAModelPoint()
{
    GlTestWidget widget(100, 100);
    SceneText text;
    // The orthographic box of -10..10 on a 100-pixel view gives 5 pixels per unit, with y pointing
    // up.
    const auto draw = [&](const SceneText &fonts) {
        return widget.render([&] {
            clearTo(Qt::white);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-10, 10, -10, 10, -10, 10);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glColor3f(0.0f, 0.0f, 0.0f);
            fonts.draw(2.0, 3.0, 0.0, "MM", 15);
        });
    };
    // Before the fonts exist nothing is drawn.
    QCOMPARE(countNear(draw(text), QRect(0, 0, 100, 100), Qt::black, 100), 0);

    buildFonts(widget, text);
    const QImage frame = draw(text);
    // (2, 3) is pixel (60, 35) from the top left; size 15 draws with the 16 font.
    const int advance = QFontMetrics(SceneFont::font(SceneText::fixedPitchFamily(), 16, false, false))
                            .horizontalAdvance(QLatin1Char('M'));
    // The box reaches 16 rows above the baseline row 35 and is two glyph advances wide. It is 17
    // rows tall so that the baseline row itself is included.
    const QRect ink(60, 35 - 16, 2 * advance, 17);
    QVERIFY(countNear(frame, ink, Qt::black, 100) > 20);
    const int all = countNear(frame, frame.rect(), Qt::black, 100);
    // Every black pixel in the frame lies within the ink box grown by one pixel, so nothing is
    // drawn elsewhere.
    QCOMPARE(countNear(frame, ink.adjusted(-1, -1, 1, 1), Qt::black, 100), all);
    deleteFonts(widget, text);
}

void TestOverlayPixels::axisTriadInItsColours()
{
    GlTestWidget widget(200, 200);
    SceneText text;
    buildFonts(widget, text);
    AxisOverlay axis;
    axis.width = 200;
    axis.height = 200;
    // White labels keep the letters apart from the red, green and blue axes.
    for (QColor &c : axis.labelColors)
        c = Qt::white;
    GLboolean lightingAfter = GL_FALSE;
    const auto draw = [&] {
        return widget.render([&] {
            glEnable(GL_LIGHTING);
            axis.draw(text);
            // Lighting is read back straight after the draw to show that the triad leaves
            // GL_LIGHTING enabled as it found it.
            lightingAfter = glIsEnabled(GL_LIGHTING);
            glDisable(GL_LIGHTING);
        });
    };

    // The origin sits at 10 % of the view from the left and bottom edges: pixel (10, 190);
    // each axis is 10 pixels long.
    const QImage plan = draw();
    // In plan view, blue shows to the right of the origin and green above it. The third axis
    // points at the viewer, so no red shows.
    QVERIFY(countNear(plan, QRect(12, 188, 6, 4), Qt::blue) >= 4);
    QVERIFY(countNear(plan, QRect(8, 182, 4, 6), Qt::green) >= 4);
    QCOMPARE(countNear(plan, plan.rect(), Qt::red), 0);
    // The letters stand at the axis ends.
    QVERIFY(countNear(plan, QRect(20, 170, 20, 22), Qt::white) > 5);
    QVERIFY(lightingAfter);

    // Turned so that z points up, the z axis shows in red where y was.
    axis.rotation.rotate(-90.0f, 1.0f, 0.0f, 0.0f);
    const QImage turned = draw();
    QVERIFY(countNear(turned, QRect(8, 182, 4, 6), Qt::red) >= 4);
    QVERIFY(countNear(turned, QRect(12, 188, 6, 4), Qt::blue) >= 4);
    deleteFonts(widget, text);
}

// With viewHalfHeight 1 on a 300-pixel-high view, one model unit is 150 pixels.
void TestOverlayPixels::scaleBarsWithTheirLabels()
{
    GlTestWidget widget(400, 300);
    SceneText text;
    buildFonts(widget, text);
    ScaleOverlay scale;
    scale.width = 400;
    scale.height = 300;
    scale.viewHalfHeight = 1.0;
    scale.horizontalColor = Qt::red;
    scale.horizontalLabelColor = Qt::green;
    scale.verticalColor = Qt::blue;
    scale.verticalLabelColor = Qt::yellow;
    scale.textFont.setPointSize(14);
    const auto draw = [&](double zScale) {
        scale.zScale = zScale;
        return widget.render([&] { scale.draw(text); });
    };

    // 0.7 h a = 0.933: a bar 0.9 long, 135 pixels, centred 40 pixels above the bottom.
    const QImage flat = draw(1.0);
    QVERIFY(countNear(flat, QRect(140, 258, 120, 4), Qt::red) > 100);
    // The rectangles either side of the bar lie outside 132..267, so they must hold no red.
    QCOMPARE(countNear(flat, QRect(0, 258, 128, 4), Qt::red), 0);
    QCOMPARE(countNear(flat, QRect(272, 258, 128, 4), Qt::red), 0);
    // Ticks rise 10 pixels at both ends.
    QVERIFY(countNear(flat, QRect(128, 250, 10, 8), Qt::red) > 4);
    // "0" under the left end and "0.9" under the right end.
    QVERIFY(countNear(flat, QRect(120, 262, 25, 38), Qt::green) > 5);
    QVERIFY(countNear(flat, QRect(245, 262, 45, 38), Qt::green) > 5);
    // The gap between the two end labels holds no label ink.
    QCOMPARE(countNear(flat, QRect(150, 262, 90, 38), Qt::green), 0);
    // The vertical bar, 72 pixels from the left, is 0.9 long too: 135 pixels.
    QVERIFY(countNear(flat, QRect(70, 84, 4, 4), Qt::blue) > 0);
    QVERIFY(countNear(flat, QRect(30, 60, 40, 40), Qt::yellow) > 5);

    // Exaggerated twice, the label comes from half the target (0.4) and the bar
    // is drawn 0.8 long: 120 pixels.
    const QImage steep = draw(2.0);
    // Centred on row 150, the 120-pixel bar covers rows 90..210: rows 84..87 are now empty,
    // 92..207 are filled, and 212 onwards is empty.
    QCOMPARE(countNear(steep, QRect(70, 84, 4, 4), Qt::blue), 0);
    QVERIFY(countNear(steep, QRect(70, 92, 4, 116), Qt::blue) > 100);
    QCOMPARE(countNear(steep, QRect(70, 212, 4, 10), Qt::blue), 0);
    deleteFonts(widget, text);
}

// The 40 x 20 logo is expected at a 10-pixel inset, covering pixels 10..49 across and 10..29 down.
void TestOverlayPixels::logoAtTheTopLeftCorner()
{
    GlTestWidget widget(200, 150);
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    // The right column is half transparent: it blends with the background.
    for (int y = 0; y < 20; ++y)
        image.setPixelColor(39, y, QColor(255, 0, 0, 128));
    LogoOverlay logo;
    logo.setImage(image);
    widget.render([&] { logo.draw(200, 150); });

    QVERIFY(colorNear(widget.pixel(10, 10), QColor(255, 0, 255)));
    QVERIFY(colorNear(widget.pixel(48, 29), QColor(255, 0, 255)));
    // The half-transparent red column blends over the black background to about (128, 0, 0).
    QVERIFY(colorNear(widget.pixel(49, 15), QColor(128, 0, 0), 6));
    // The four points lie one pixel outside each edge of the logo and must stay black.
    for (const QPoint &outside : {QPoint(9, 10), QPoint(10, 9), QPoint(50, 10), QPoint(10, 30)})
        QVERIFY2(colorNear(widget.pixel(outside.x(), outside.y()), Qt::black),
                 qPrintable(QStringLiteral("(%1, %2)").arg(outside.x()).arg(outside.y())));
}

// A logo wider than 300 is scaled to width 300 keeping its aspect (600 x 100 becomes 300 x 50).
// Narrower logos keep their size, and a null image has size 0 x 0.
void TestOverlayPixels::logoWidth_data()
{
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("shown");

    QTest::newRow("wide") << QSize(600, 100) << QSize(300, 50);
    QTest::newRow("300") << QSize(300, 80) << QSize(300, 80);
    QTest::newRow("narrow") << QSize(200, 60) << QSize(200, 60);
    QTest::newRow("none") << QSize() << QSize(0, 0);
}

void TestOverlayPixels::logoWidth()
{
    QFETCH(QSize, original);
    QFETCH(QSize, shown);
    QImage image;
    if (original.isValid()) {
        image = QImage(original, QImage::Format_ARGB32);
        image.fill(Qt::white);
    }
    LogoOverlay logo;
    logo.setImage(image);
    QCOMPARE(logo.size(), shown);
}

// The image's top half is red. The red must appear in the upper rows on screen, which shows the
// texture is not drawn upside down.
void TestOverlayPixels::overlayTextureStandsUpright()
{
    GlTestWidget widget(100, 100);
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, 40, 10, Qt::red);
    unsigned int texture = 0;
    widget.withContext([&] { texture = ScreenOverlay::bindTexture(image); });
    QVERIFY(texture != 0);
    widget.render([&] {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // setPixelProjection puts the origin at the view centre with y up, in pixel units.
        ScreenOverlay::setPixelProjection(100, 100);
        // Bottom-left corner at (-20, -10): pixels 30..69 across, 40..59 down.
        ScreenOverlay::drawTexture(texture, -20, -10, 40, 20);
        glDisable(GL_BLEND);
    });
    QVERIFY(colorNear(widget.pixel(35, 42), Qt::red, 8));
    QVERIFY(colorNear(widget.pixel(64, 57), Qt::blue, 8));
    QVERIFY(colorNear(widget.pixel(28, 50), Qt::black));
    QVERIFY(colorNear(widget.pixel(50, 61), Qt::black));
    widget.withContext([&] { glDeleteTextures(1, &texture); });
    // A null image yields texture name 0.
    QCOMPARE(ScreenOverlay::bindTexture(QImage()), 0u);
}

KELVA_TEST(TestOverlayPixels)
#include "tst_overlaypixels.moc"
