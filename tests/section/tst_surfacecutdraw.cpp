#include "dividingline.h"
#include "glhelper.h"
#include "graphnode.h"
#include "numericalcolorscale.h"
#include "quietlog.h"
#include "surfacefixture.h"
#include "surfacescene.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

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

constexpr int RingSides = 48;

// A ring 1 long round an axis through the origin, along x or along z: outer
// radius 0.8, inner 0.4, its walls and ends of triangles.
SurfaceFixture ring(bool alongZ)
{
    Points points;
    for (double end : {-0.5, 0.5}) {
        for (double radius : {0.8, 0.4}) {
            for (int i = 0; i < RingSides; ++i) {
                const double u = radius * std::cos(2 * M_PI * i / RingSides);
                const double v = radius * std::sin(2 * M_PI * i / RingSides);
                points << (alongZ ? Point3D(u, v, end) : Point3D(end, u, v));
            }
        }
    }
    // Node of end e (0, 1), wall w (0 outer, 1 inner), step i.
    const auto n = [](int e, int w, int i) { return (2 * e + w) * RingSides + i % RingSides + 1; };
    QVector<Element> triangles;
    const auto quad = [&triangles](int a, int b, int c, int d) {
        triangles << Element{203, a, b, c} << Element{203, a, c, d};
    };
    for (int i = 0; i < RingSides; ++i) {
        quad(n(0, 0, i), n(0, 0, i + 1), n(1, 0, i + 1), n(1, 0, i));
        quad(n(0, 1, i), n(1, 1, i), n(1, 1, i + 1), n(0, 1, i + 1));
        quad(n(0, 0, i), n(0, 1, i), n(0, 1, i + 1), n(0, 0, i + 1));
        quad(n(1, 0, i), n(1, 0, i + 1), n(1, 1, i + 1), n(1, 1, i));
    }
    return SurfaceFixture(points, triangles);
}

// A cube over -0.8 .. 0.8 with a cube-shaped void over -0.4 .. 0.4.
SurfaceFixture boxWithVoid()
{
    Points points;
    for (double half : {0.8, 0.4}) {
        points << Point3D(-half, -half, -half) << Point3D(half, -half, -half) << Point3D(half, half, -half)
               << Point3D(-half, half, -half) << Point3D(-half, -half, half) << Point3D(half, -half, half)
               << Point3D(half, half, half) << Point3D(-half, half, half);
    }
    return SurfaceFixture(points, {{308, 1, 2, 3, 4, 5, 6, 7, 8}, {308, 9, 10, 11, 12, 13, 14, 15, 16}});
}

double sectionArea(const ElementGroup2D &g)
{
    double total = 0.0;
    for (unsigned int c = 0; c + 2 < g.sectionCornerCount(); c += 3) {
        const Point3D a = g.sectionNode(-g.sectionCornerIds()[c])->position();
        const Point3D b = g.sectionNode(-g.sectionCornerIds()[c + 1])->position();
        const Point3D d = g.sectionNode(-g.sectionCornerIds()[c + 2])->position();
        const double nx = (b.y - a.y) * (d.z - a.z) - (b.z - a.z) * (d.y - a.y);
        const double ny = (b.z - a.z) * (d.x - a.x) - (b.x - a.x) * (d.z - a.z);
        const double nz = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
        total += std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
    }
    return total;
}

} // namespace

class TestSurfaceCutDraw : public QObject
{
    Q_OBJECT

private slots:
    void hollowSectionsShowTheirHole_data();
    void hollowSectionsShowTheirHole();
    void oneSideShowsItsHalf_data();
    void oneSideShowsItsHalf();
    void sectionFaceFillsTheCut();
    void offsetDisplayMovesTheHalvesApart();
    void sliceAloneInTheGroupColour();
    void sectionFacesColouredByValue();
    void modelShowsOneSideOrBothApart();
};

void TestSurfaceCutDraw::hollowSectionsShowTheirHole_data()
{
    QTest::addColumn<bool>("isRing");
    QTest::addColumn<bool>("turned");
    QTest::newRow("ring, straight cut") << true << false;
    QTest::newRow("ring, Z sliding section") << true << true;
    QTest::newRow("box with a void, straight cut") << false << false;
    QTest::newRow("box with a void, Z sliding section") << false << true;
}

// A ring cut across its opening and a box cut through its void: the section
// is filled round the hole, and through the hole the background shows. The
// Z sliding section turns the model so that its level cut is the plane
// x = 0.1 seen here.
void TestSurfaceCutDraw::hollowSectionsShowTheirHole()
{
    QFETCH(bool, isRing);
    QFETCH(bool, turned);
    SurfaceFixture f = isRing ? ring(turned) : boxWithVoid();
    f.group->setColor(QColor(255, 128, 0));
    AnalysisModel *model = f.model.get();
    quietly([&] {
        model->finalizeModel();
        model->divide({{0.1, -5}, {0.1, 5}}, turned, 0.0);
    });

    model->setDivideStep(0);
    GlTestWidget widget(Size, Size);
    widget.render([&] {
        lookEast();
        model->draw(nullptr);
    });
    QVERIFY2(isDark(pixelAt(widget, 0.0, 0.0)), qPrintable(pixelAt(widget, 0.0, 0.0).name()));
    for (const QPointF &p : {QPointF(0.6, 0.05), QPointF(-0.05, -0.6)})
        QVERIFY2(colorNear(pixelAt(widget, p.x(), p.y()), QColor(255, 128, 0), 4),
                 qPrintable(pixelAt(widget, p.x(), p.y()).name()));
    QVERIFY(isDark(pixelAt(widget, 0.95, 0.0)));

    const double area = sectionArea(*f.group);
    const double polygon = isRing ? RingSides / 2.0 * std::sin(2 * M_PI / RingSides) * (0.64 - 0.16)
                                  : 1.6 * 1.6 - 0.8 * 0.8;
    QVERIFY2(std::fabs(area - polygon) < 1e-9, qPrintable(QString::number(area)));
    if (isRing)
        QVERIFY(std::fabs(area - M_PI * (0.64 - 0.16)) < 0.01 * M_PI * (0.64 - 0.16));
    widget.withContext([&] { f.model.reset(); });
}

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
