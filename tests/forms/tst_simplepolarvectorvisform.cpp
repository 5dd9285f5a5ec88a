/*
 * Tests the polar vector form against a two-point scene with three real components H, Z and L and
 * one text list S. PolarFormScene builds the data, creates the layer through the model and binds
 * the form in its constructor, so each test starts from a form that already shows the layer's
 * defaults. Tests set controls by object name and call applyConfig. They then check either that
 * every page reached the layer with a single updated signal, or, when a required edit is
 * unreadable, that one message appeared and nothing changed. Data-driven tests cover
 * slider-to-alpha rounding and the clamping of the sphere division count.
 */
#include "colorscale.h"
#include "modalanswerer.h"
#include "simplepolarvectorlayer.h"
#include "simplepolarvectorvisform.h"
#include "simplescene.h"
#include "testregistry.h"
#include "widgetlookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

// Components H, Z, L (reals) and S (a text list) over one point object.
struct PolarFormScene
{
    // Each record is "key,H,Z,L,S"; for example "1,10,20,1.5,x" gives H = 10, Z = 20, L = 1.5 and
    // S = x.
    PolarFormScene()
        : scene(3, QStringLiteral("H,Z,L,S"), QStringLiteral("Double,Double,Double,StringList"))
    {
        scene.addObject(QStringLiteral("P"), {{0, 0, 0}, {1, 0, 0}});
        scene.addRecords(QStringLiteral("P"), {"1,10,20,1.5,x", "2,30,40,4.5,y"});
        scene.finish();
        layer = static_cast<SimplePolarVectorLayer *>(scene.model.createVisualizationLayer(
            scene.data, SimplePolarVectorLayer::KindCode, QStringLiteral("v"), {}, false));
        // Binding here means every test sees the form already filled from the fresh layer.
        form.setLayer(layer);
    }

    // Looks up a control in the bound form by its object name.
    template <typename T>
    T *control(const char *name)
    {
        return child<T>(form, name);
    }

    SimpleScene scene;
    SimplePolarVectorLayer *layer = nullptr;
    // Constructed with no parent, before the constructor body runs; it is bound to the layer only
    // at the end of that body.
    SimplePolarVectorVisForm form{nullptr};
};

} // namespace

class TestSimplePolarVectorVisForm : public QObject
{
    Q_OBJECT

private slots:
    void showsTheLayer();
    void sliderAndAlpha_data();
    void sliderAndAlpha();
    void untouchedApplyKeepsSphereAlpha_data();
    void untouchedApplyKeepsSphereAlpha();
    void divisions_data();
    void divisions();
    void refusals_data();
    void refusals();
    void appliesEveryPage();
    void switchedOffPartsKeepTheirStyle();
    void colourButtonsFollowTheirBoxes();
};

// Angle items list numbers only, colour items text lists too; no arrow controls.
void TestSimplePolarVectorVisForm::showsTheLayer()
{
    PolarFormScene f;
    QCOMPARE(f.control<QComboBox>("hangleFieldCombo")->count(), 3);
    QCOMPARE(f.control<QComboBox>("vectorColorFieldCombo")->count(), 4);
    QCOMPARE(f.control<QLineEdit>("fixedLengthEdit")->text(), QStringLiteral("1"));
    QCOMPARE(f.control<QLineEdit>("numSphereDivideEdit")->text(), QStringLiteral("40"));
    QCOMPARE(f.control<QSlider>("sphereTransparencySlider")->value(), 50);
    QVERIFY(f.control<QRadioButton>("fixedLengthRadio")->isChecked());
    QVERIFY(!f.control<QLineEdit>("lengthScaleEdit")->isEnabled());
    QVERIFY(!f.control<QGroupBox>("sphereGroupBox")->isChecked());
    QVERIFY(f.control<QGroupBox>("groupBox_7")->isHidden());
    QVERIFY(f.control<QGroupBox>("groupBox_9")->isHidden());
    QCOMPARE(f.control<QLabel>("label_15")->text(), QStringLiteral("Opaque"));
}

// Slider percent to alpha: 50 * 255 / 100 = 127.5, rounded to 128; 0 gives 0 and 100 gives 255.
void TestSimplePolarVectorVisForm::sliderAndAlpha_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("alpha");
    QTest::newRow("half") << 50 << 128;
    QTest::newRow("transparent") << 0 << 0;
    QTest::newRow("opaque") << 100 << 255;
}

// Both ways round to the nearest: binding and applying again changes nothing.
void TestSimplePolarVectorVisForm::sliderAndAlpha()
{
    QFETCH(int, slider);
    QFETCH(int, alpha);
    PolarFormScene f;
    // The sphere box is checked because the alpha is written only while the sphere is on.
    f.control<QGroupBox>("sphereGroupBox")->setChecked(true);
    f.control<QSlider>("sphereTransparencySlider")->setValue(slider);
    QVERIFY(f.form.applyConfig());
    QCOMPARE(f.layer->sphereAlpha(), alpha);
    // Rebinding maps 128 back to 128 * 100 / 255 = 50.2, rounded to 50, so the second Apply again
    // gives 128.
    f.form.setLayer(f.layer);
    QCOMPARE(f.control<QSlider>("sphereTransparencySlider")->value(), slider);
    QVERIFY(f.form.applyConfig());
    QCOMPARE(f.layer->sphereAlpha(), alpha);
}

// These alphas do not convert back exactly from whole percents; 127, for instance, shows as 50,
// which would apply as 128.
void TestSimplePolarVectorVisForm::untouchedApplyKeepsSphereAlpha_data()
{
    QTest::addColumn<int>("alpha");
    QTest::newRow("1") << 1;
    QTest::newRow("127") << 127;
    QTest::newRow("254") << 254;
}

// The slider shows whole percents; an Apply that did not move it keeps the alpha exactly.
void TestSimplePolarVectorVisForm::untouchedApplyKeepsSphereAlpha()
{
    QFETCH(int, alpha);
    PolarFormScene f;
    // The layer draws its sphere, so the bound form shows the sphere box checked and the Apply
    // writes the alpha.
    f.layer->setDrawSphere(true);
    f.layer->setSphereAlpha(alpha);
    f.form.setLayer(f.layer);
    QVERIFY(f.form.applyConfig());
    QCOMPARE(f.layer->sphereAlpha(), alpha);
}

// Counts are clamped to 4 to 80: 100 gives 80, 2 gives 4, text that is not a number gives 4 as
// well, and 12 passes unchanged.
void TestSimplePolarVectorVisForm::divisions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("applied");
    QTest::newRow("100") << "100" << 80;
    QTest::newRow("2") << "2" << 4;
    QTest::newRow("not a number") << "abc" << 4;
    QTest::newRow("12") << "12" << 12;
}

void TestSimplePolarVectorVisForm::divisions()
{
    QFETCH(QString, text);
    QFETCH(int, applied);
    PolarFormScene f;
    f.control<QGroupBox>("sphereGroupBox")->setChecked(true);
    f.control<QLineEdit>("numSphereDivideEdit")->setText(text);
    QVERIFY(f.form.applyConfig());
    QCOMPARE(f.layer->sphereDivisionCount(), applied);
}

// An empty radio means the edit belongs to the mode already checked by default; "-" counts as
// unreadable just like an empty string or a word.
void TestSimplePolarVectorVisForm::refusals_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("length scale") << "variableLengthRadio" << "lengthScaleEdit" << ""
                                  << "Please input the scaling factor.";
    QTest::newRow("length") << "" << "fixedLengthEdit" << "x"
                            << "Please input the length of the vector.";
    QTest::newRow("vector width") << "" << "fixedVectorWidthEdit" << "wide"
                                  << "Please input the width of the vector.";
    QTest::newRow("vector width scale") << "variableVectorWidthRadio" << "vectorWidthScaleEdit"
                                        << "" << "Please input the width of the vector.";
    QTest::newRow("line width") << "" << "fixedLineWidthEdit" << ""
                                << "Please input the width of the line.";
    QTest::newRow("line width scale") << "variableLineWidthRadio" << "lineWidthScaleEdit"
                                      << "-" << "Please input the width of the line.";
}

// One unreadable edit of a chosen mode: a message, and nothing of any page reaches
// the layer, nor is it redrawn.
void TestSimplePolarVectorVisForm::refusals()
{
    QFETCH(QString, radio);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, message);
    PolarFormScene f;
    // Edits on other pages (an angle field, history, offset X) come first, to show that a refusal
    // writes none of them.
    f.control<QComboBox>("hangleFieldCombo")->setCurrentIndex(2);
    f.control<QCheckBox>("showHistoryCheckBox")->setChecked(true);
    f.control<QLineEdit>("offsetXEdit")->setText(QStringLiteral("5"));
    if (!radio.isEmpty())
        child<QRadioButton>(f.form, qPrintable(radio))->click();
    child<QLineEdit>(f.form, qPrintable(edit))->setText(text);
    QSignalSpy updated(f.layer, &ElementLayer::updated);
    ModalAnswerer answerer;
    QVERIFY(!f.form.applyConfig());
    QCOMPARE(answerer.texts(), QStringList{message});
    // These are the layer's defaults: H at index 0, no history and a zero offset.
    QCOMPARE(f.layer->hangleField(), 0);
    QVERIFY(!f.layer->showHistory());
    QCOMPARE(f.layer->offset().x, 0.0);
    QCOMPARE(updated.count(), 0);
}

// Changes something on every page and expects a single updated signal for the whole Apply.
void TestSimplePolarVectorVisForm::appliesEveryPage()
{
    PolarFormScene f;
    f.control<QComboBox>("hangleFieldCombo")->setCurrentIndex(1);
    f.control<QComboBox>("zangleFieldCombo")->setCurrentIndex(2);
    f.control<QRadioButton>("variableLengthRadio")->click();
    f.control<QComboBox>("lengthFieldCombo")->setCurrentIndex(2);
    f.control<QLineEdit>("lengthScaleEdit")->setText(QStringLiteral("2.5"));
    f.control<QRadioButton>("variableVectorColorRadio")->click();
    // Index 3 is the text list S, so the vector colour scale is of type List.
    f.control<QComboBox>("vectorColorFieldCombo")->setCurrentIndex(3);
    f.control<QLineEdit>("fixedVectorWidthEdit")->setText(QStringLiteral("3.7"));
    f.control<QLineEdit>("offsetZEdit")->setText(QStringLiteral("-4"));
    f.control<QCheckBox>("drawConnectingLineCheckBox")->click();
    f.control<QRadioButton>("variableLineColorRadio")->click();
    f.control<QRadioButton>("variableLineWidthRadio")->click();
    f.control<QComboBox>("lineWidthFieldCombo")->setCurrentIndex(2);
    f.control<QLineEdit>("lineWidthScaleEdit")->setText(QStringLiteral("2"));
    f.control<QCheckBox>("drawXYAxisCheckBox")->setChecked(true);
    QSignalSpy updated(f.layer, &ElementLayer::updated);
    QVERIFY(f.form.applyConfig());
    QCOMPARE(updated.count(), 1);
    SimplePolarVectorLayer &l = *f.layer;
    QCOMPARE(l.hangleField(), 1);
    QCOMPARE(l.zangleField(), 2);
    QCOMPARE(l.lengthField(), 2);
    QCOMPARE(l.lengthScale(), 2.5);
    QCOMPARE(l.vectorColorField(), 3);
    QCOMPARE(l.vectorColorScale()->scaleType(), int(ColorScale::List));
    QCOMPARE(l.vectorWidthField(), -1);
    // "3.7" is stored as 3; the fixed vector width keeps only the whole part.
    QCOMPARE(l.fixedVectorWidth(), 3);
    QCOMPARE(l.offset().z, -4.0);
    QVERIFY(l.drawConnectingLine());
    // Choosing a variable line colour without picking a field takes index 0, with a default scale
    // of 11 entries.
    QCOMPARE(l.lineColorField(), 0);
    QCOMPARE(l.lineColorScale()->count(), 11);
    QCOMPARE(l.lineWidthField(), 2);
    QCOMPARE(l.lineWidthScale(), 2.0);
    QVERIFY(l.drawXYAxis());
    // The sphere stays off because its box was never checked.
    QVERIFY(!l.drawSphere());
}

// With the connecting line and the sphere off, their colours, alpha and divisions in
// the layer stay as they were; the line width is written whatever the box says.
void TestSimplePolarVectorVisForm::switchedOffPartsKeepTheirStyle()
{
    // The sphere transparency and the division count are edited but, with the sphere off, the
    // layer keeps 128 and 40.
    PolarFormScene f;
    f.control<QRadioButton>("variableLineColorRadio")->click();
    f.control<QRadioButton>("variableSphereColorRadio")->click();
    f.control<QSlider>("sphereTransparencySlider")->setValue(10);
    f.control<QLineEdit>("numSphereDivideEdit")->setText(QStringLiteral("8"));
    f.control<QLineEdit>("fixedLineWidthEdit")->setText(QStringLiteral("6"));
    QVERIFY(f.form.applyConfig());
    QCOMPARE(f.layer->lineColorField(), -1);
    QVERIFY(!f.layer->lineColorScale());
    QCOMPARE(f.layer->sphereColorField(), -1);
    QCOMPARE(f.layer->sphereAlpha(), 128);
    QCOMPARE(f.layer->sphereDivisionCount(), 40);
    QCOMPARE(f.layer->fixedLineWidth(), 6);
}

// Each colour button is enabled only while its own box is checked, regardless of the other box.
void TestSimplePolarVectorVisForm::colourButtonsFollowTheirBoxes()
{
    PolarFormScene f;
    auto *cross = f.control<QCheckBox>("drawXYAxisCheckBox");
    auto *circle = f.control<QCheckBox>("drawHorizontalCircleCheckBox");
    QVERIFY(!f.control<QPushButton>("xyAxisColorButton")->isEnabled());
    cross->setChecked(true);
    QVERIFY(f.control<QPushButton>("xyAxisColorButton")->isEnabled());
    QVERIFY(!f.control<QPushButton>("horizontalCircleColorButton")->isEnabled());
    circle->setChecked(true);
    QVERIFY(f.control<QPushButton>("horizontalCircleColorButton")->isEnabled());
    cross->setChecked(false);
    QVERIFY(!f.control<QPushButton>("xyAxisColorButton")->isEnabled());
}

KELVA_TEST(TestSimplePolarVectorVisForm)
#include "tst_simplepolarvectorvisform.moc"
