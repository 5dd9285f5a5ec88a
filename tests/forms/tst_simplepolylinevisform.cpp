/*
 * Tests the polyline graph form on a two-point, depth-keyed line whose components are I (integer),
 * S (text) and D (real). Each test binds the form with setLayer, changes controls (several by real
 * mouse clicks), calls applyConfig and checks the layer's values or, for refusals, the single
 * message captured by ModalAnswerer. It also checks that the reverse button turns the graph angle
 * by 180 degrees modulo 360, and that values the combos do not list survive an Apply.
 */
#include "modalanswerer.h"
#include "simplepolylinelayer.h"
#include "simplepolylinevisform.h"
#include "simplescene.h"
#include "testregistry.h"
#include "widgetlookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Components Int, String, Double on one depth-keyed line.
struct GraphScene
{
    // Each record is "key,I,S,D"; "5,3,b,47" gives I = 3, S = b and D = 47. The types can be
    // overridden to build data with no numbers at all.
    explicit GraphScene(const QString &types = QStringLiteral("Int,String,Double"))
        : scene(4, QStringLiteral("I,S,D"), types)
    {
        scene.addObject(QStringLiteral("L"), {{0, 0, 0}, {10, 0, 0}}, true);
        scene.addRecords(QStringLiteral("L"), {"0,1,a,3.2", "5,3,b,47"});
        scene.finish();
        layer = static_cast<SimplePolylineLayer *>(scene.model.createVisualizationLayer(
            scene.data, SimplePolylineLayer::KindCode, QStringLiteral("g"), {}, false));
    }

    SimpleScene scene;
    SimplePolylineLayer *layer;
};

} // namespace

class TestSimplePolylineVisForm : public QObject
{
    Q_OBJECT

private slots:
    void reverse_data();
    void reverse();
    void fieldsAndRange();
    void autoScaleDisablesTheEdits();
    void appliesEverything();
    void hiddenPartsKeepTheirStyle();
    void refusals_data();
    void refusals();
    void valuesOutsideTheListsSurvive();
    void noNumericalItemGraphsNothing();
};

// The reversed angle is (angle + 180) mod 360, so 179 gives 359, 180 gives 0 and 359 gives 179.
void TestSimplePolylineVisForm::reverse_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("reversed");
    QTest::newRow("0") << 0 << 180;
    QTest::newRow("90") << 90 << 270;
    QTest::newRow("179") << 179 << 359;
    QTest::newRow("180") << 180 << 0;
    QTest::newRow("270") << 270 << 90;
    QTest::newRow("359") << 359 << 179;
}

void TestSimplePolylineVisForm::reverse()
{
    QFETCH(int, angle);
    QFETCH(int, reversed);
    SimplePolylineVisForm form(nullptr);
    auto *spin = child<QSpinBox>(form, "graphAngleSpinBox");
    spin->setValue(angle);
    QTest::mouseClick(child<QPushButton>(form, "againstDirectionButton"), Qt::LeftButton);
    QCOMPARE(spin->value(), reversed);
}

void TestSimplePolylineVisForm::fieldsAndRange()
{
    GraphScene g;
    SimplePolylineVisForm form(nullptr);
    form.setLayer(g.layer);
    auto *fields = child<QComboBox>(form, "valueFieldComboBox");
    QCOMPARE(fields->count(), 2);
    QCOMPARE(fields->itemData(1).toInt(), 2);
    fields->setCurrentIndex(1);
    QVERIFY(child<QLabel>(form, "valueFieldRangeLabel")->text().contains(QLatin1String("47")));
}

void TestSimplePolylineVisForm::autoScaleDisablesTheEdits()
{
    GraphScene g;
    SimplePolylineVisForm form(nullptr);
    // The form is shown so that the mouse clicks reach its check boxes.
    form.show();
    form.setLayer(g.layer);
    auto *minimum = child<QLineEdit>(form, "minScaleLineEdit");
    auto *automatic = child<QCheckBox>(form, "autoScaleCheckBox");
    QVERIFY(automatic->isChecked());
    QVERIFY(!minimum->isEnabled());
    QTest::mouseClick(automatic, Qt::LeftButton);
    QVERIFY(minimum->isEnabled());
    QTest::mouseClick(child<QCheckBox>(form, "showScaleCheckBox"), Qt::LeftButton);
    // Turning off the scale display disables both the minimum edit and the automatic box.
    QVERIFY(!minimum->isEnabled() && !automatic->isEnabled());
}

void TestSimplePolylineVisForm::appliesEverything()
{
    GraphScene g;
    SimplePolylineVisForm form(nullptr);
    form.setLayer(g.layer);
    child<QComboBox>(form, "valueFieldComboBox")->setCurrentIndex(1);
    child<QLineEdit>(form, "scaleFactorEdit")->setText(QStringLiteral("abc"));
    // Plane index 0 is stored as plane 1, line width index 2 as 3, and label size index 3 as 14.
    child<QComboBox>(form, "planeComboBox")->setCurrentIndex(0);
    child<QSpinBox>(form, "graphAngleSpinBox")->setValue(90);
    child<QComboBox>(form, "lineWidthComboBox")->setCurrentIndex(2);
    child<QComboBox>(form, "labelSizeComboBox")->setCurrentIndex(3);
    child<QLineEdit>(form, "labelDigitEdit")->setText(QStringLiteral("2"));
    QVERIFY(form.applyConfig());
    const SimplePolylineLayer &l = *g.layer;
    QCOMPARE(l.valueField(), 2);
    // Only an empty factor is refused; text that is no number is 0.
    QCOMPARE(l.scaleFactor(), 0.0);
    QCOMPARE(l.plane(), 1);
    QCOMPARE(l.graphAngle(), 90.0);
    QCOMPARE(l.lineWidth(), 3);
    QCOMPARE(l.labelSize(), 14);
    QCOMPARE(l.labelDigits(), 2);
    // Automatic scaling recomputed for the new field.
    QCOMPARE(l.scaleMax(), 50.0);

    QTest::mouseClick(child<QCheckBox>(form, "autoScaleCheckBox"), Qt::LeftButton);
    child<QLineEdit>(form, "minScaleLineEdit")->setText(QStringLiteral("-5"));
    // The step edit sets the number of scale divisions, here 7.
    child<QLineEdit>(form, "scaleStepLineEdit")->setText(QStringLiteral("7"));
    QVERIFY(form.applyConfig());
    QVERIFY(!l.autoScale());
    QCOMPARE(l.scaleMin(), -5.0);
    QCOMPARE(l.scaleDivisions(), 7);
}

void TestSimplePolylineVisForm::hiddenPartsKeepTheirStyle()
{
    GraphScene g;
    // The axis width and scale minimum are set on the layer before binding; with the axis and
    // scale hidden, they survive even though the axis width combo was changed.
    g.layer->setAxisWidth(4);
    g.layer->setScaleMin(-3);
    SimplePolylineVisForm form(nullptr);
    form.setLayer(g.layer);
    QTest::mouseClick(child<QCheckBox>(form, "showAxisCheckBox"), Qt::LeftButton);
    child<QComboBox>(form, "axisWidthComboBox")->setCurrentIndex(0);
    QTest::mouseClick(child<QCheckBox>(form, "showScaleCheckBox"), Qt::LeftButton);
    QVERIFY(form.applyConfig());
    QVERIFY(!g.layer->showAxis() && !g.layer->showScale());
    QCOMPARE(g.layer->axisWidth(), 4);
    QVERIFY(!g.layer->autoScale());
    QCOMPARE(g.layer->scaleMin(), -3.0);
}

// Divisions must lie between 1 and 1000, so both 0 and 1001 are refused.
void TestSimplePolylineVisForm::refusals_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("divisions");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty factor") << "" << "5" << "Please input the scaling factor.";
    QTest::newRow("no divisions") << "1" << "0" << "Please input a number of divisions from 1 to 1000.";
    QTest::newRow("too many") << "1" << "1001" << "Please input a number of divisions from 1 to 1000.";
}

void TestSimplePolylineVisForm::refusals()
{
    QFETCH(QString, factor);
    QFETCH(QString, divisions);
    QFETCH(QString, message);
    GraphScene g;
    SimplePolylineVisForm form(nullptr);
    form.setLayer(g.layer);
    // Automatic scaling is turned off first so the divisions edit is read.
    QTest::mouseClick(child<QCheckBox>(form, "autoScaleCheckBox"), Qt::LeftButton);
    child<QLineEdit>(form, "scaleFactorEdit")->setText(factor);
    child<QLineEdit>(form, "scaleStepLineEdit")->setText(divisions);
    child<QComboBox>(form, "planeComboBox")->setCurrentIndex(0);
    ModalAnswerer answerer;
    QVERIFY(!form.applyConfig());
    QCOMPARE(answerer.texts(), QStringList{message});
    // On refusal nothing is written: the plane stays 2 although index 0 was chosen, and automatic
    // scaling stays on.
    QCOMPARE(g.layer->plane(), 2);
    QVERIFY(g.layer->autoScale());
}

// A label size of 30 and an axis width of 7 from a settings file become items.
void TestSimplePolylineVisForm::valuesOutsideTheListsSurvive()
{
    // 30 and 7 are not among the combos' own items; the form adds them so binding and applying
    // keep them.
    GraphScene g;
    g.layer->setLabelSize(30);
    g.layer->setAxisWidth(7);
    SimplePolylineVisForm form(nullptr);
    form.setLayer(g.layer);
    QCOMPARE(child<QComboBox>(form, "labelSizeComboBox")->currentText(), QStringLiteral("30"));
    QVERIFY(form.applyConfig());
    QCOMPARE(g.layer->labelSize(), 30);
    QCOMPARE(g.layer->axisWidth(), 7);
}

void TestSimplePolylineVisForm::noNumericalItemGraphsNothing()
{
    // With only text components the combo is empty, yet Apply succeeds and leaves no value field.
    GraphScene g(QStringLiteral("String,String,String"));
    SimplePolylineVisForm form(nullptr);
    form.setLayer(g.layer);
    QCOMPARE(child<QComboBox>(form, "valueFieldComboBox")->count(), 0);
    QVERIFY(form.applyConfig());
    QCOMPARE(g.layer->valueField(), -1);
}

KELVA_TEST(TestSimplePolylineVisForm)
#include "tst_simplepolylinevisform.moc"
