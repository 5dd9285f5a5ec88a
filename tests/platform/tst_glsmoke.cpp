/*
 * Smoke test of the GL test widget: a display list compiled in one withContext call is replayed by
 * render, and the pixels read back must show the quad's colour in the centre and black in a
 * corner.
 */
#include "glhelper.h"
#include "testregistry.h"

#include <QtGui/qopengl.h>
#include <QTest>

class TestGlSmoke : public QObject
{
    Q_OBJECT

private slots:
    void displayListDrawsItsColour();
};

void TestGlSmoke::displayListDrawsItsColour()
{
    GlTestWidget widget(32, 32);
    GLuint list = 0;
    widget.withContext([&] {
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glColor3ub(255, 128, 0);
        glBegin(GL_QUADS);
        glVertex2d(-0.5, -0.5);
        glVertex2d(0.5, -0.5);
        glVertex2d(0.5, 0.5);
        glVertex2d(-0.5, 0.5);
        glEnd();
        glEndList();
    });
    // Zero is never a valid list name, so a failed glGenLists is caught here.
    QVERIFY(list != 0);
    widget.render([&] { glCallList(list); });
    QVERIFY(colorNear(widget.pixel(16, 16), QColor(255, 128, 0)));
    QVERIFY(colorNear(widget.pixel(1, 1), QColor(0, 0, 0)));
    widget.withContext([&] { glDeleteLists(list, 1); });
}

KELVA_TEST(TestGlSmoke)
#include "tst_glsmoke.moc"
