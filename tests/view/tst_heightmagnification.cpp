/*
 * Tests the height-magnification strip, which sets the view's scale along axis 2 from a slider and
 * a spin box kept in step. Slider position p stands for the factor (p + 1) / 10, so positions 0 to
 * 199 cover 0.1 to 20.0, and position 9 is 1.0. Strip builds the view and the widget and fetches
 * the three controls by object name. Most tests change one control, then check the other control,
 * view.axisScale(2) and the number of frames the view drew. The last test draws WallModel and
 * measures how tall it appears on screen.
 */
#include "glhelper.h"
#include "heightmagnificationwidget.h"
#include "testregistry.h"
#include "viewtestsupport.h"
#include "waituntil.h"
#include "widgetlookup.h"

#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

// A red rectangle standing upright in the x-z plane across the model's box.
class WallModel : public BoxModel
{
public:
    explicit WallModel(const BoundingBox &box)
        : BoxModel(QStringLiteral("wall.dat"), box)
    {
    }
    // Draws a flat red quad at y = ymin spanning x and z, so the quad's height on screen in the
    // front view follows the magnified axis-2 extent.
    void draw(GLWidget *) override
    {
        const BoundingBox box = boundingBox();
        // Lighting is switched off so the quad stays pure red for redRows, then switched back on
        // for the rest of the scene.
        glDisable(GL_LIGHTING);
        glColor3d(1, 0, 0);
        glBegin(GL_QUADS);
        glVertex3d(box.xmin, box.ymin, box.zmin);
        glVertex3d(box.xmax, box.ymin, box.zmin);
        glVertex3d(box.xmax, box.ymin, box.zmax);
        glVertex3d(box.xmin, box.ymin, box.zmax);
        glEnd();
        glEnable(GL_LIGHTING);
    }
};

// Rows of the middle column drawn in red.
int redRows(const QImage &frame)
{
    // Only the middle column is sampled, with a tolerance of 40, so the count is the wall's height
    // in pixels.
    int rows = 0;
    for (int y = 0; y < frame.height(); ++y)
        rows += colorNear(frame.pixelColor(frame.width() / 2, y), Qt::red, 40) ? 1 : 0;
    return rows;
}

// The view is declared before the widget, so it is constructed before the widget that takes its
// address and destroyed after it.
struct Strip
{
    Strip()
        : widget(&view, nullptr)
        , spin(child<QDoubleSpinBox>(widget, "doubleSpinBox"))
        , slider(child<QSlider>(widget, "verticalSlider"))
        , reset(child<QToolButton>(widget, "toolButton"))
    {
        // Frames drawn while the widget is set up are dropped, so tests count only their own.
        view.clearFrames();
    }
    RecordingView view;
    HeightMagnificationWidget widget;
    QDoubleSpinBox *spin;
    QSlider *slider;
    QToolButton *reset;
};

} // namespace

class TestHeightMagnification : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void startsFromTheViewsFactor();
    void sliderSetsFactor_data();
    void sliderSetsFactor();
    void spinBoxSetsFactor_data();
    void spinBoxSetsFactor();
    void dragAppliesEachPositionOnce();
    void resetAppliesEvenAtOne();
    void disabledControlsChangeNothing();
    void doubledFactorDoublesHeightOnScreen();
};

void TestHeightMagnification::form()
{
    Strip strip;
    QCOMPARE(strip.widget.minimumWidth(), 65);
    QCOMPARE(strip.widget.maximumWidth(), 65);
    QCOMPARE(strip.spin->decimals(), 1);
    // The range 0.1 to 20.0 in steps of 0.1 gives 200 values, matching the slider's 200 positions.
    QCOMPARE(strip.spin->minimum(), 0.1);
    QCOMPARE(strip.spin->maximum(), 20.0);
    QCOMPARE(strip.spin->singleStep(), 0.1);
    QCOMPARE(strip.slider->minimum(), 0);
    QCOMPARE(strip.slider->maximum(), 199);
    QCOMPARE(strip.slider->orientation(), Qt::Vertical);
    QCOMPARE(strip.reset->size(), QSize(56, 56));
    QCOMPARE(strip.reset->iconSize(), QSize(40, 40));
    QVERIFY(!strip.reset->icon().isNull());
    QVERIFY(strip.reset->autoRaise());
}

void TestHeightMagnification::startsFromTheViewsFactor()
{
    RecordingView view;
    // A factor of 2.5 maps to slider position 24, because 2.5 × 10 − 1 = 24.
    view.setAxisScale(2, 2.5);
    view.clearFrames();
    HeightMagnificationWidget widget(&view, nullptr);
    QCOMPARE(child<QDoubleSpinBox>(widget, "doubleSpinBox")->value(), 2.5);
    QCOMPARE(child<QSlider>(widget, "verticalSlider")->value(), 24);
    // Loading the view's factor into the controls draws no frame and leaves the factor unchanged.
    QCOMPARE(view.frames, 0);
    QCOMPARE(view.axisScale(2), 2.5);
}

void TestHeightMagnification::sliderSetsFactor_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("factor");
    QTest::newRow("bottom") << 0 << 0.1;
    QTest::newRow("top") << 199 << 20.0;
    QTest::newRow("middle") << 24 << 2.5;
}

void TestHeightMagnification::sliderSetsFactor()
{
    QFETCH(int, position);
    QFETCH(double, factor);
    Strip strip;
    strip.slider->setValue(position);
    QCOMPARE(strip.spin->value(), factor);
    QVERIFY(closeTo(strip.view.axisScale(2), factor));
    // Each slider change draws exactly one frame.
    QCOMPARE(strip.view.frames, 1);
}

void TestHeightMagnification::spinBoxSetsFactor_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("factor");
    QTest::newRow("2.5") << 2.5 << 24 << 2.5;
    QTest::newRow("0.1") << 0.1 << 0 << 0.1;
    // The spin box's single decimal rounds 2.46 to 2.5, hence position 24.
    QTest::newRow("two decimals are rounded first") << 2.46 << 24 << 2.5;
    // 25.0 is clamped to the maximum of 20.0, which is position 199.
    QTest::newRow("above the range") << 25.0 << 199 << 20.0;
}

void TestHeightMagnification::spinBoxSetsFactor()
{
    QFETCH(double, typed);
    QFETCH(int, position);
    QFETCH(double, factor);
    Strip strip;
    QSignalSpy sliderChanges(strip.slider, &QSlider::valueChanged);
    strip.spin->setValue(typed);
    QCOMPARE(strip.slider->value(), position);
    QCOMPARE(strip.view.axisScale(2), factor);
    // The slider follows the spin box without emitting valueChanged, so the factor is applied and
    // drawn once, not twice.
    QCOMPARE(sliderChanges.count(), 0);
    QCOMPARE(strip.view.frames, 1);
}

void TestHeightMagnification::dragAppliesEachPositionOnce()
{
    Strip strip;
    QSignalSpy spinChanges(strip.spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    // Tracking is on, so each step is applied as the slider moves rather than on release.
    QVERIFY(strip.slider->hasTracking());
    for (int step = 0; step < 5; ++step)
        strip.slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // From position 9 (factor 1.0), five single steps reach position 14 (factor 1.5), with one
    // frame per step.
    QCOMPARE(strip.slider->value(), 14);
    QCOMPARE(strip.view.frames, 5);
    // The spin box follows silently.
    QCOMPARE(spinChanges.count(), 0);
    QCOMPARE(strip.spin->value(), 1.5);
    QVERIFY(closeTo(strip.view.axisScale(2), 1.5));
}

void TestHeightMagnification::resetAppliesEvenAtOne()
{
    Strip strip;
    // Reset draws a frame and sets 1.0 even when the factor is already 1.0.
    strip.reset->click();
    QCOMPARE(strip.view.frames, 1);
    QCOMPARE(strip.view.axisScale(2), 1.0);

    // Position 59 is factor 6.0.
    strip.slider->setValue(59);
    QCOMPARE(strip.view.axisScale(2), 6.0);
    strip.view.clearFrames();
    // Calling resetMagnification directly acts like the button and returns the slider to position
    // 9.
    strip.widget.resetMagnification();
    QCOMPARE(strip.view.frames, 1);
    QCOMPARE(strip.view.axisScale(2), 1.0);
    QCOMPARE(strip.spin->value(), 1.0);
    QCOMPARE(strip.slider->value(), 9);
}

void TestHeightMagnification::disabledControlsChangeNothing()
{
    Strip strip;
    strip.widget.show();
    waitForExposed(&strip.widget);
    strip.slider->setValue(19);
    strip.view.clearFrames();
    strip.widget.setControlsEnabled(false);
    // Only the controls are switched, not the strip.
    QVERIFY(strip.widget.isEnabled());
    QVERIFY(!strip.spin->isEnabled() && !strip.slider->isEnabled() && !strip.reset->isEnabled());

    // Clicks and keys on the disabled controls are ignored: the factor stays at 2.0 from position
    // 19, and no frame is drawn.
    QTest::mouseClick(strip.reset, Qt::LeftButton);
    QTest::keyClick(strip.slider, Qt::Key_Up);
    QTest::keyClick(strip.spin, Qt::Key_Up);
    QCOMPARE(strip.view.axisScale(2), 2.0);
    QCOMPARE(strip.slider->value(), 19);
    QCOMPARE(strip.view.frames, 0);

    strip.widget.setControlsEnabled(true);
    QTest::mouseClick(strip.reset, Qt::LeftButton);
    QCOMPARE(strip.view.axisScale(2), 1.0);
}

void TestHeightMagnification::doubledFactorDoublesHeightOnScreen()
{
    WallModel wall(BoundingBox(-4, 0, -1, 4, 1, 1));
    Strip strip;
    strip.view.showAxis(false);
    strip.view.showScale(false);
    strip.view.showLogo(false);
    strip.view.setViewMode(0);
    strip.view.addModel(&wall);
    strip.view.frontView();
    const int before = redRows(strip.view.grabFramebuffer());
    // The wall must cover more than 10 rows yet less than half the view, so that its doubled
    // height still fits.
    QVERIFY(before > 10 && 2 * before < strip.view.height());

    strip.spin->setValue(2.0);
    const int after = redRows(strip.view.grabFramebuffer());
    // A tolerance of two rows allows for rounding at the wall's edges.
    QVERIFY2(std::abs(after - 2 * before) <= 2, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    // Detaches the wall from the view before both go out of scope.
    strip.view.removeAllModels();
}

KELVA_TEST(TestHeightMagnification)
#include "tst_heightmagnification.moc"
