/*
 * Checks UnlitDrawing against the fixed-function OpenGL switches it changes: lighting, light 0 and
 * colour material. While a scope of it is open the first two must be off and colour material on,
 * and when the outermost of nested scopes ends the switches must come back as found and, if colour
 * material was off, so must the material set by LitMaterial::apply. The second test records scopes
 * into a display list while unlit and runs the list in lit state, checking the switches after it
 * and the colour it drew.
 */
#include "glhelper.h"
#include "litmaterial.h"
#include "testregistry.h"
#include "unlitdrawing.h"

#include <QTest>
#include <QtGui/qopengl.h>

#include <array>

namespace {

using Switches = std::array<bool, 3>;

Switches switches()
{
    // bool() turns each GLboolean into a plain bool so the array compares with Switches values.
    return {bool(glIsEnabled(GL_LIGHTING)), bool(glIsEnabled(GL_LIGHT0)),
            bool(glIsEnabled(GL_COLOR_MATERIAL))};
}

void setSwitches(const Switches &on)
{
    // The same order as switches(), so a Switches value round-trips through both helpers.
    const GLenum capabilities[3] = {GL_LIGHTING, GL_LIGHT0, GL_COLOR_MATERIAL};
    for (int i = 0; i < 3; ++i) {
        if (on[size_t(i)])
            glEnable(capabilities[i]);
        else
            glDisable(capabilities[i]);
    }
}

// Ambient and diffuse of both faces.
std::array<GLfloat, 16> material()
{
    // Four RGBA values per query: front ambient 0-3, front diffuse 4-7, back ambient 8-11, back
    // diffuse 12-15.
    std::array<GLfloat, 16> values{};
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, values.data());
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, values.data() + 4);
    glGetMaterialfv(GL_BACK, GL_AMBIENT, values.data() + 8);
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, values.data() + 12);
    return values;
}

void fillRed()
{
    // This red current colour is what the triangle shows when drawn unlit; when lit without colour
    // material, the material decides instead.
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_TRIANGLES);
    glNormal3f(0.0f, 0.0f, -1.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(64.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 64.0f, 0.0f);
    glEnd();
}

} // namespace

Q_DECLARE_METATYPE(Switches)

class TestUnlitDrawing : public QObject
{
    Q_OBJECT

private slots:
    void leavesWhatItFound_data();
    void leavesWhatItFound();
    void listLeavesTheLitStateItIsDrawnIn();
};

void TestUnlitDrawing::leavesWhatItFound_data()
{
    QTest::addColumn<Switches>("found");
    QTest::newRow("lit") << Switches{true, true, false};
    QTest::newRow("unlit") << Switches{false, false, false};
    QTest::newRow("light 0 alone") << Switches{false, true, false};
    QTest::newRow("colour material on") << Switches{true, true, true};
}

// Nested scopes draw unlit in their colours until the outermost one ends.
void TestUnlitDrawing::leavesWhatItFound()
{
    QFETCH(Switches, found);
    GlTestWidget widget;
    widget.withContext([&] {
        // All switches are off while the material is applied, and only then is the row's state
        // set.
        setSwitches({false, false, false});
        LitMaterial::apply(QColor(200, 100, 50));
        setSwitches(found);
        const auto before = material();
        {
            const UnlitDrawing outer;
            {
                const UnlitDrawing inner;
                // With colour material on inside the scope this yellow can reach the material; the
                // check below shows it does not survive when colour material was off before.
                glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
            }
            // Ending the inner scope must not restore anything while the outer one is still open.
            QCOMPARE(switches(), (Switches{false, false, true}));
        }
        QCOMPARE(switches(), found);
        // When colour material was already on the material is not compared, since the row began
        // with it tracking the current colour.
        if (!found[2])
            QCOMPARE(material(), before);
    });
}

// A list cannot ask the state it will run in: compiled where light 0 is off, as before
// the view's first paint, it still gives back the lit state; an inner scope ending
// inside it does not light what the outer one still draws.
void TestUnlitDrawing::listLeavesTheLitStateItIsDrawnIn()
{
    GlTestWidget widget;
    GLuint list = 0;
    widget.withContext([&] {
        setSwitches({false, false, false});
        // Compiled with every switch off, so the state the list finds when it runs differs from
        // the one it was recorded in.
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        {
            const UnlitDrawing outer;
            { const UnlitDrawing inner; }
            fillRed();
        }
        glEndList();
    });
    Switches after{};
    widget.render([&] {
        pixelProjection();
        // The list runs with lighting on and a blue material, the reverse of what it was compiled
        // in.
        setSwitches({true, true, false});
        LitMaterial::apply(QColor(0, 0, 255));
        glCallList(list);
        after = switches();
    });
    QCOMPARE(after, (Switches{true, true, false}));
    // Red rather than the blue material shows the triangle was drawn unlit in its own colour.
    QVERIFY(colorNear(widget.pixel(8, 56), QColor(255, 0, 0)));
    widget.withContext([&] { glDeleteLists(list, 1); });
}

KELVA_TEST(TestUnlitDrawing)
#include "tst_unlitdrawing.moc"
