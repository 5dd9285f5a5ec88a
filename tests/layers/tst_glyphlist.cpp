/*
 * Tests GlyphList, which takes a drawing callback, compiles it into a display list per GL context
 * on prepare(), and replays it under a placement matrix on call(). A Triangle callback counts how
 * often geometry is really sent. Feedback mode reads back the window positions of what was drawn.
 * The cases cover reuse of one compiled list, prepare() while another list is compiling, and
 * separate lists for separate contexts.
 */
#include "glfeedback.h"
#include "glhelper.h"
#include "glyphlist.h"
#include "testregistry.h"

#include <QMatrix4x4>
#include <QTest>

namespace {

// A unit triangle; counts how often its geometry is sent.
struct Triangle
{
    // Raised on every run of the callback, so replaying a compiled list leaves it unchanged.
    int sent = 0;
    void draw()
    {
        ++sent;
        glBegin(GL_TRIANGLES);
        glVertex3f(0, 0, 0);
        glVertex3f(1, 0, 0);
        glVertex3f(0, 1, 0);
        glEnd();
    }
};

// Translation then scale: the corner (1,0,0) goes to 10 + 4·1 = 14, 20, which gives the expected
// positions in placedTriangle.
QMatrix4x4 placement()
{
    QMatrix4x4 m;
    m.translate(10, 20, 0);
    m.scale(4);
    return m;
}

// The placed triangle in window positions under the pixel projection.
bool placedTriangle(const Feedback &feedback)
{
    const QVector<QVector3D> expected{{10, 20, 0.5f}, {14, 20, 0.5f}, {10, 24, 0.5f}};
    if (feedback.polygons() != 1)
        return false;
    // value() yields a zero vector past the end, so a polygon with fewer than three corners fails
    // the distance check instead of reading out of range.
    const QVector<QVector3D> &got = feedback.of(FeedbackPrimitive::Polygon).first()->positions;
    for (int k = 0; k < 3; ++k) {
        if ((got.value(k) - expected[k]).length() > 1e-3f)
            return false;
    }
    return true;
}

} // namespace

class TestGlyphList : public QObject
{
    Q_OBJECT

private slots:
    void compiledOnceAndPlaced();
    void preparedWhileCompilingDrawsDirectly();
    void eachContextHasItsOwnList();
};

void TestGlyphList::compiledOnceAndPlaced()
{
    Triangle triangle;
    GlyphList glyph([&] { triangle.draw(); });
    GlTestWidget widget;
    widget.render([&] {
        pixelProjection();
        glyph.prepare();
        // The second prepare() must reuse the list; the final sent count of 1 shows it did.
        glyph.prepare();
        QVERIFY(glIsList(glyph.currentList()));
        const GLuint outer = glGenLists(1);
        glNewList(outer, GL_COMPILE);
        glyph.call(placement());
        glyph.call(placement());
        glEndList();
        Feedback twice = feedbackOf([&] { glCallList(outer); });
        QCOMPARE(twice.polygons(), 2);
        // Both copies sit at the same placement, so dropping one leaves the single polygon that
        // placedTriangle requires.
        twice.primitives.removeLast();
        QVERIFY(placedTriangle(twice));
        QVERIFY(placedTriangle(feedbackOf([&] { glyph.call(placement()); })));
        GLfloat modelView[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
        // call() must leave the model-view matrix as it found it, or later drawing would inherit
        // the placement.
        QCOMPARE(QMatrix4x4(modelView), QMatrix4x4());
        glDeleteLists(outer, 1);
    });
    QCOMPARE(triangle.sent, 1);
}

// Lists cannot nest while compiling: the glyph goes into the outer list as geometry.
void TestGlyphList::preparedWhileCompilingDrawsDirectly()
{
    Triangle triangle;
    GlyphList glyph([&] { triangle.draw(); });
    GlTestWidget widget;
    widget.render([&] {
        pixelProjection();
        const GLuint outer = glGenLists(1);
        glNewList(outer, GL_COMPILE);
        glyph.prepare();
        glyph.call(placement());
        glEndList();
        QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
        QCOMPARE(glyph.currentList(), 0u);
        QVERIFY(placedTriangle(feedbackOf([&] { glCallList(outer); })));
        glDeleteLists(outer, 1);
    });
    QCOMPARE(triangle.sent, 1);
}

void TestGlyphList::eachContextHasItsOwnList()
{
    Triangle triangle;
    GlyphList glyph([&] { triangle.draw(); });
    GlTestWidget first;
    first.withContext([&] { glyph.prepare(); });
    {
        GlTestWidget second;
        second.render([&] {
            pixelProjection();
            // The list compiled in the first context is not visible here, so call() draws the
            // geometry directly.
            QCOMPARE(glyph.currentList(), 0u);
            QVERIFY(placedTriangle(feedbackOf([&] { glyph.call(placement()); })));
            glyph.prepare();
            QVERIFY(glIsList(glyph.currentList()));
        });
    }
    // The second context is gone with its list; the first keeps its own.
    first.render([&] {
        pixelProjection();
        QVERIFY(glIsList(glyph.currentList()));
        QVERIFY(placedTriangle(feedbackOf([&] { glyph.call(placement()); })));
    });
    // Three sends: the compile in the first context, then the direct draw and the compile in the
    // second; the last render replays the first list.
    QCOMPARE(triangle.sent, 3);
}

KELVA_TEST(TestGlyphList)
#include "tst_glyphlist.moc"
