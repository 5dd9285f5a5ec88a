/*
 * Checks SceneFont. font() must pick the largest pixel size whose line height fits a cell. In a
 * current GL context, buildDisplayLists must fill 256 consecutive lists from the given base, one
 * per byte value. Their glyphs must move the raster position by the font's advance and light
 * pixels only where they have ink. Each GL test deletes its 256 lists when it finishes.
 */
#include "glhelper.h"
#include "scenefont.h"
#include "scenetext.h"
#include "testregistry.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>
#include <QtGui/qopengl.h>

class TestSceneFont : public QObject
{
    Q_OBJECT

private slots:
    void fontFitsTheCell_data();
    void fontFitsTheCell();
    void buildsOneListPerByte();
    void glyphsAdvanceTheRasterPosition();
    void glyphsSetPixelsOnlyWhereTheyInk();
    void noContextBuildsNothing();
};

void TestSceneFont::fontFitsTheCell_data()
{
    // The system's fixed font differs between machines; the shipped font
    // keeps one known face in the table whatever is installed.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(KELVA_TEST_DATA "/model/NotoMono-Regular.ttf"));
    // addApplicationFont returns -1 when the font cannot be loaded.
    QVERIFY(id >= 0);
    const QString shipped = QFontDatabase::applicationFontFamilies(id).value(0);
    QVERIFY(!shipped.isEmpty());

    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("cell");
    for (const QString &family : {SceneText::fixedPitchFamily(), shipped}) {
        for (int cell : {8, 12, 16, 17, 24, 40})
            QTest::addRow("%s %d", qPrintable(family), cell) << family << cell;
    }
}

void TestSceneFont::fontFitsTheCell()
{
    QFETCH(QString, family);
    QFETCH(int, cell);
    const QFont font = SceneFont::font(family, cell, false, false);
    const QFontMetrics metrics(font);
    QVERIFY(metrics.height() <= cell);
    // With integer division a 17-pixel cell needs a height of at least 11, so a much smaller font
    // fails.
    QVERIFY(metrics.height() >= cell * 2 / 3);
    // The largest size that fits, not just one that does.
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    // One pixel more must overflow the cell, so the chosen size is the largest that fits.
    QVERIFY(QFontMetrics(larger).height() > cell);
    // A fixed pitch keeps columns of numbers aligned.
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('M')));
}

void TestSceneFont::buildsOneListPerByte()
{
    GlTestWidget widget(32, 32);
    bool built = false;
    int lists = 0;
    GLboolean below = GL_TRUE;
    GLboolean above = GL_TRUE;
    widget.withContext([&] {
        built = SceneFont::buildDisplayLists(SceneText::fixedPitchFamily(), 16, true, false, 3000);
        // Names 3000 to 3255 are exactly one list for each byte value 0 to 255.
        for (GLuint i = 3000; i < 3256; ++i)
            lists += glIsList(i) ? 1 : 0;
        // The names just outside that range must stay unused, so the build neither starts early
        // nor runs past 256.
        below = glIsList(2999);
        above = glIsList(3256);
        glDeleteLists(3000, 256);
    });
    QVERIFY(built);
    QCOMPARE(lists, 256);
    QCOMPARE(below, GLboolean(GL_FALSE));
    QCOMPARE(above, GLboolean(GL_FALSE));
}

void TestSceneFont::glyphsAdvanceTheRasterPosition()
{
    GlTestWidget widget(200, 40);
    const QString family = SceneText::fixedPitchFamily();
    const int advance = QFontMetrics(SceneFont::font(family, 16, false, false)).horizontalAdvance(QLatin1Char('A'));
    QVERIFY(advance > 0);
    GLfloat start[4] = {};
    GLfloat afterText[4] = {};
    GLfloat afterControl[4] = {};
    widget.withContext([&] {
        SceneFont::buildDisplayLists(family, 16, false, false, 3000);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 200, 0, 40, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRasterPos2i(10, 10);
        glGetFloatv(GL_CURRENT_RASTER_POSITION, start);
        // glListBase adds 3000 to each byte given to glCallLists, so 'A' calls list 3000 + 'A'.
        glListBase(3000);
        const GLubyte text[3] = {'A', 'B', 0xC4};
        glCallLists(3, GL_UNSIGNED_BYTE, text);
        glGetFloatv(GL_CURRENT_RASTER_POSITION, afterText);
        const GLubyte control[2] = {0x07, 0x85};
        glCallLists(2, GL_UNSIGNED_BYTE, control);
        glGetFloatv(GL_CURRENT_RASTER_POSITION, afterControl);
        glDeleteLists(3000, 256);
    });
    // All three bytes, the one above 0x7F included, must move by the width of 'A', which a fixed
    // pitch makes the same for every glyph.
    QCOMPARE(afterText[0] - start[0], float(3 * advance));
    // Text moves only along x.
    QCOMPARE(afterText[1], start[1]);
    // Control characters have no glyph and take no room.
    QCOMPARE(afterControl[0], afterText[0]);
}

void TestSceneFont::glyphsSetPixelsOnlyWhereTheyInk()
{
    GlTestWidget widget(64, 32);
    widget.withContext([&] {
        SceneFont::buildDisplayLists(SceneText::fixedPitchFamily(), 24, false, false, 3000);
    });
    // Each call renders a single glyph at raster position (20, 8) and returns the frame it reads
    // back.
    const auto drawByte = [&](GLubyte byte) {
        return widget.render([&] {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(0, 64, 0, 32, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glColor3f(1.0f, 1.0f, 1.0f);
            glRasterPos2i(20, 8);
            glCallList(3000 + byte);
        });
    };
    const auto litPixels = [](const QImage &frame, const QRect &area) {
        int lit = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                lit += qGray(frame.pixel(x, y)) > 128 ? 1 : 0;
        return lit;
    };
    const QImage block = drawByte('#');
    // The glyph stands on the baseline 8 pixels above the bottom, right of x = 20.
    QVERIFY(litPixels(block, QRect(20, 0, 24, 24)) > 20);
    // Nothing may be lit left of x = 18, so the glyph does not reach back past its raster
    // position.
    QCOMPARE(litPixels(block, QRect(0, 0, 18, 32)), 0);
    // A space has no ink, so its whole frame stays dark.
    QCOMPARE(litPixels(drawByte(' '), block.rect()), 0);
    widget.withContext([] { glDeleteLists(3000, 256); });
}

void TestSceneFont::noContextBuildsNothing()
{
    // With no current context the call must return false.
    QVERIFY(!SceneFont::buildDisplayLists(SceneText::fixedPitchFamily(), 16, false, false, 3000));
}

KELVA_TEST(TestSceneFont)
#include "tst_scenefont.moc"
