#include "dividingline.h"
#include "glhelper.h"
#include "numericalcolorscale.h"
#include "quietlog.h"
#include "surfacefixture.h"
#include "surfacescene.h"
#include "testregistry.h"

#include <QTest>

namespace {

using SurfaceScene::pixelAt;
using SurfaceScene::Size;

// A box of one hexahedron over -0.5 .. 0.5 on every axis, cut along x = 0
// from south to north: the east half is the first side.
struct CutBox
{
    CutBox()
        : fixture({{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5},
                   {-0.5, -0.5, 0.5}, {0.5, -0.5, 0.5}, {0.5, 0.5, 0.5}, {-0.5, 0.5, 0.5}},
                  {{308, 1, 2, 3, 4, 5, 6, 7, 8}}),
          line(fixture.model->boundingBox())
    {
        quietly([this] {
            line.setPoints({{0, -5}, {0, 5}});
            fixture.group->divide(&line);
        });
        fixture.group->setColor(QColor(255, 128, 0));
    }

    SurfaceFixture fixture;
    DividingLine line;
};

// Looking east along +x with z up, the light behind the eye.
void lookEast()
{
    SurfaceScene::setUp(true);
    const double view[16] = {0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    glLoadMatrixd(view);
    const float fromWest[4] = {-1.0f, 0.0f, 0.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, fromWest);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
}

bool isDark(const QColor &c)
{
    return c.red() < 10 && c.green() < 10 && c.blue() < 10;
}

} // namespace

class TestSurfaceCutDraw : public QObject
{
    Q_OBJECT

private slots:
    void oneSideShowsItsHalf_data();
    void oneSideShowsItsHalf();
    void sectionFaceFillsTheCut();
    void offsetDisplayMovesTheHalvesApart();
    void sliceAloneInTheGroupColour();
    void sectionFacesColouredByValue();
    void modelShowsOneSideOrBothApart();
};

void TestSurfaceCutDraw::oneSideShowsItsHalf_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("east");
    QTest::addColumn<bool>("west");

    QTest::newRow("first side") << 1 << true << true << false;
    QTest::newRow("second side") << -1 << true << false << true;
    QTest::newRow("cut off: both sides") << -1 << false << true << true;
}

// Seen from above: the top face of each half that is shown.
void TestSurfaceCutDraw::oneSideShowsItsHalf()
{
    QFETCH(int, side);
    QFETCH(bool, cut);
    QFETCH(bool, east);
    QFETCH(bool, west);
    CutBox box;
    box.fixture.group->setDisplaySide(side);
    GlTestWidget widget(Size, Size);
    widget.render([&] {
        SurfaceScene::setUp(true);
        box.fixture.group->drawDivided(cut, true);
    });
    QCOMPARE(!isDark(pixelAt(widget, 0.25, 0.1)), east);
    QCOMPARE(!isDark(pixelAt(widget, -0.25, 0.1)), west);
    QVERIFY(isDark(pixelAt(widget, 0.75, 0.1)));
}

// Seen from the west, with the west half gone: the filled cut faces the eye
// and the light; unfilled, the eye looks into the box at the back of its
// east wall, which turns away from the light.
void TestSurfaceCutDraw::sectionFaceFillsTheCut()
{
    CutBox box;
    box.fixture.group->setDisplaySide(1);
    QVERIFY(box.fixture.group->sectionCornerCount() >= 6);
    GlTestWidget widget(Size, Size);
    for (bool fill : {true, false}) {
        widget.render([&] {
            lookEast();
            box.fixture.group->drawDivided(true, fill);
        });
        const QColor centre = pixelAt(widget, 0.1, 0.1);
        if (fill)
            QVERIFY2(colorNear(centre, QColor(255, 128, 0), 4), qPrintable(centre.name()));
        else
            QVERIFY2(isDark(centre), qPrintable(centre.name()));
        QVERIFY(isDark(pixelAt(widget, 0.75, 0.75)));
    }
}

// Offset (0.4, 0, 0): the east half moves east, the west half west.
void TestSurfaceCutDraw::offsetDisplayMovesTheHalvesApart()
{
    CutBox box;
    box.fixture.group->setDisplayOffset(0.4, 0.0, 0.0);
    GlTestWidget widget(Size, Size);
    widget.render([&] {
        SurfaceScene::setUp(true);
        box.fixture.group->drawDivided(true, true);
    });
    QVERIFY(!isDark(pixelAt(widget, 0.65, 0.1)));
    QVERIFY(!isDark(pixelAt(widget, -0.65, 0.1)));
    QVERIFY(isDark(pixelAt(widget, 0.2, 0.1)));
    QVERIFY(isDark(pixelAt(widget, -0.2, 0.1)));

    widget.render([&] {
        SurfaceScene::setUp(true);
        box.fixture.group->drawDivided(false, true);
    });
    QVERIFY(!isDark(pixelAt(widget, 0.2, 0.1)));
    QVERIFY(isDark(pixelAt(widget, 0.65, 0.1)));
}

void TestSurfaceCutDraw::sliceAloneInTheGroupColour()
{
    CutBox box;
    box.fixture.group->setDisplaySide(0);
    GlTestWidget widget(Size, Size);
    widget.render([&] {
        lookEast();
        box.fixture.group->drawDivided(true, true);
    });
    QVERIFY(colorNear(pixelAt(widget, 0.1, 0.1), QColor(255, 128, 0), 1));
    QVERIFY(isDark(pixelAt(widget, 0.75, 0.1)));
    // Seen from above, neither half is there.
    widget.render([&] {
        SurfaceScene::setUp(true);
        box.fixture.group->drawDivided(true, true);
    });
    QVERIFY(isDark(pixelAt(widget, 0.25, 0.1)));
    QVERIFY(isDark(pixelAt(widget, -0.25, 0.1)));
}

// The slice of a Zelvo-style data set: each face in its element's colour.
void TestSurfaceCutDraw::sectionFacesColouredByValue()
{
    CutBox box;
    box.fixture.group->setDisplaySide(0);
    KeyedValues values(box.fixture.model.get(), 6);
    values.setValue(1, 10.0);
    NumericalColorScale scale;
    scale.addEntry(0.0, QColor(255, 0, 0));
    scale.addEntry(10.0, QColor(0, 0, 255));
    GlTestWidget widget(Size, Size);
    widget.render([&] {
        lookEast();
        box.fixture.group->drawByValueDivided(&values, &scale, true, true);
    });
    QVERIFY(colorNear(pixelAt(widget, 0.1, 0.1), QColor(0, 0, 255), 1));
    widget.withContext([] {
        QVERIFY(glIsEnabled(GL_LIGHTING));
        QVERIFY(glIsEnabled(GL_LIGHT0));
        QVERIFY(!glIsEnabled(GL_BLEND));
    });
}

// The whole road: a model of one box, cut by the model along x = 0 and drawn
// through its display list.
void TestSurfaceCutDraw::modelShowsOneSideOrBothApart()
{
    CutBox box;
    AnalysisModel *model = box.fixture.model.get();
    box.fixture.group->resetDivide();
    box.fixture.group->setColor(QColor(255, 255, 255));
    model->finalizeModel();
    model->divide({{0, -5}, {0, 5}}, false, 0.0);
    QVERIFY(box.fixture.group->isDivided());
    GlTestWidget widget(Size, Size);

    model->setDivideStep(1);
    widget.render([&] {
        lookEast();
        model->draw(nullptr);
    });
    QVERIFY(colorNear(pixelAt(widget, 0.1, 0.1), QColor(255, 255, 255), 4));
    widget.render([&] {
        SurfaceScene::setUp(true);
        model->draw(nullptr);
    });
    QVERIFY(!isDark(pixelAt(widget, 0.25, 0.1)));
    QVERIFY(isDark(pixelAt(widget, -0.25, 0.1)));

    model->setCutMargins(0.4, 0.0, 0.0);
    widget.render([&] {
        SurfaceScene::setUp(true);
        model->draw(nullptr);
    });
    QVERIFY(!isDark(pixelAt(widget, 0.65, 0.1)));
    QVERIFY(!isDark(pixelAt(widget, -0.65, 0.1)));
    QVERIFY(isDark(pixelAt(widget, 0.0, 0.1)));

    model->resetDivide();
    widget.render([&] {
        SurfaceScene::setUp(true);
        model->draw(nullptr);
    });
    QVERIFY(!isDark(pixelAt(widget, 0.0, 0.1)));
    QVERIFY(isDark(pixelAt(widget, 0.65, 0.1)));
    widget.withContext([&] { box.fixture.model.reset(); });
}

KELVA_TEST(TestSurfaceCutDraw)
#include "tst_surfacecutdraw.moc"
