/*
 * Tests the form that styles a SimpleCircleLayer: the angle-reverse button, which record items
 * each combo lists by type, and the refusal of an empty size or scale edit. It also checks how
 * applyConfig writes size, plane, angle and colour to the layer, and which colour scale it keeps.
 * Each test makes a layer from a CircleScene, binds it with setLayer, changes widgets, calls
 * applyConfig and then reads the layer. A ModalAnswerer made before applyConfig captures any
 * message box.
 */
#include "colorscale.h"
#include "listcolorscale.h"
#include "modalanswerer.h"
#include "numericalcolorscale.h"
#include "simplecirclelayer.h"
#include "simplecirclevisform.h"
#include "simplescene.h"
#include "testregistry.h"
#include "widgetlookup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// Item data are the component indices a combo offers, in list order.
QList<int> itemData(QComboBox *combo)
{
    QList<int> data;
    for (int i = 0; i < combo->count(); ++i)
        data << combo->itemData(i).toInt();
    return data;
}

// Components Int, String, Double, StringList; one point object with two records.
struct CircleScene
{
    // Components sit at indices 0 to 3 as Int, String, Double and StringList; the combos below are
    // checked against these indices.
    CircleScene()
        : scene(3, QStringLiteral("I,S,D,L"), QStringLiteral("Int,String,Double,StringList"))
    {
        scene.addObject(QStringLiteral("P"), {{0, 0, 0}, {1, 0, 0}});
        scene.addRecords(QStringLiteral("P"), {"1,1,a,0.5,x", "2,3,b,2.5,y"});
        scene.finish();
    }

    SimpleCircleLayer *newLayer()
    {
        // Each call makes a new circle layer named "c" on the scene's data; the static cast relies
        // on the kind code choosing the class.
        return static_cast<SimpleCircleLayer *>(scene.model.createVisualizationLayer(
            scene.data, SimpleCircleLayer::KindCode, QStringLiteral("c"), {}, false));
    }

    SimpleScene scene;
};

} // namespace

class TestSimpleCircleVisForm : public QObject
{
    Q_OBJECT

private slots:
    void reverse_data();
    void reverse();
    void combosByType();
    void refusesEmptyEdits_data();
    void refusesEmptyEdits();
    void appliesTheStyle();
    void keepsTheLayersScale();
    void layerWithoutScaleTakesNoOldScale();
    void noItemToColourBy();
};

void TestSimpleCircleVisForm::reverse_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("reversed");
    // Reversal adds 180 modulo 360: 179 gives 359, 180 gives 0 and 270 gives 90.
    QTest::newRow("0") << 0 << 180;
    QTest::newRow("90") << 90 << 270;
    QTest::newRow("179") << 179 << 359;
    QTest::newRow("180") << 180 << 0;
    QTest::newRow("270") << 270 << 90;
    QTest::newRow("359") << 359 << 179;
}

void TestSimpleCircleVisForm::reverse()
{
    QFETCH(int, angle);
    QFETCH(int, reversed);
    SimpleCircleVisForm form(nullptr);
    auto *spin = child<QSpinBox>(form, "angleSpinBox");
    spin->setValue(angle);
    QTest::mouseClick(child<QPushButton>(form, "againstDirectionButton"), Qt::LeftButton);
    QCOMPARE(spin->value(), reversed);
}

void TestSimpleCircleVisForm::combosByType()
{
    CircleScene s;
    SimpleCircleVisForm form(nullptr);
    form.setLayer(s.newLayer());
    auto *values = child<QComboBox>(form, "valueFieldComboBox");
    // The value combo offers only the numeric items Int (0) and Double (2). The colour combo also
    // offers StringList (3) but not String (1).
    QCOMPARE(itemData(values), (QList<int>{0, 2}));
    QCOMPARE(itemData(child<QComboBox>(form, "colorFieldCombo")), (QList<int>{0, 2, 3}));
    // Plane items carry the plane value that is written to the layer: index 1 holds 2, as
    // appliesTheStyle shows.
    QCOMPARE(itemData(child<QComboBox>(form, "planeComboBox")), (QList<int>{1, 2, 3}));
    values->setCurrentIndex(1);
    // Choosing the Double item updates the range label, which then includes 2.5 from the records.
    QVERIFY(child<QLabel>(form, "valueFieldRangeLabel")->text().contains(QLatin1String("2.5")));
}

void TestSimpleCircleVisForm::refusesEmptyEdits_data()
{
    QTest::addColumn<bool>("variable");
    QTest::addColumn<QString>("message");
    QTest::newRow("fixed size") << false << "Please input the size of the circle.";
    QTest::newRow("by value") << true << "Please input the scaling factor.";
}

void TestSimpleCircleVisForm::refusesEmptyEdits()
{
    QFETCH(bool, variable);
    QFETCH(QString, message);
    CircleScene s;
    SimpleCircleLayer *layer = s.newLayer();
    SimpleCircleVisForm form(nullptr);
    form.setLayer(layer);
    if (variable)
        QTest::mouseClick(child<QRadioButton>(form, "variableSizeRadioButton"), Qt::LeftButton);
    // The edit emptied depends on the mode: the size edit for a fixed size, the scale factor edit
    // when sized by value.
    child<QLineEdit>(form, variable ? "scaleFactorEdit" : "sizeEdit")->clear();
    // The plane is changed to the item holding 3 so that a refused apply can be seen writing
    // nothing: the plane stays 1 and the size field stays -1.
    child<QComboBox>(form, "planeComboBox")->setCurrentIndex(2);
    ModalAnswerer answerer;
    QVERIFY(!form.applyConfig());
    QCOMPARE(answerer.texts(), QStringList{message});
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    QCOMPARE(layer->drawingPlane(), 1);
    QCOMPARE(layer->sizeField(), -1);
}

void TestSimpleCircleVisForm::appliesTheStyle()
{
    CircleScene s;
    SimpleCircleLayer *layer = s.newLayer();
    // 0.4 shows as 0 in the integer spin box, and applying writes 0.0. So the spin's value is
    // applied, not the layer's old angle.
    layer->setPlaneAngle(0.4);
    SimpleCircleVisForm form(nullptr);
    form.setLayer(layer);
    QCOMPARE(child<QSpinBox>(form, "angleSpinBox")->value(), 0);
    QTest::mouseClick(child<QRadioButton>(form, "variableSizeRadioButton"), Qt::LeftButton);
    // Index 1 selects component 2 (Double) for size; colour index 2 selects component 3
    // (StringList), which yields a List scale.
    child<QComboBox>(form, "valueFieldComboBox")->setCurrentIndex(1);
    child<QLineEdit>(form, "scaleFactorEdit")->setText(QStringLiteral("4"));
    child<QComboBox>(form, "planeComboBox")->setCurrentIndex(1);
    QTest::mouseClick(child<QRadioButton>(form, "variableColorRadioButton"), Qt::LeftButton);
    child<QComboBox>(form, "colorFieldCombo")->setCurrentIndex(2);
    // The spy shows that one apply emits updated exactly once.
    QSignalSpy updated(layer, &ElementLayer::updated);
    QVERIFY(form.applyConfig());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(layer->sizeField(), 2);
    QCOMPARE(layer->scaleFactor(), 4.0);
    QCOMPARE(layer->drawingPlane(), 2);
    QCOMPARE(layer->planeAngle(), 0.0);
    QCOMPARE(layer->colorField(), 3);
    QCOMPARE(layer->colorScale()->scaleType(), int(ColorScale::List));
}

// Selecting the layer's item in the colour combo makes a default scale on the way;
// the layer's own scale is what the form keeps and applies.
void TestSimpleCircleVisForm::keepsTheLayersScale()
{
    CircleScene s;
    SimpleCircleLayer *layer = s.newLayer();
    // The layer already colours by the Double item with its own two-entry scale.
    layer->setColorField(2);
    NumericalColorScale own;
    own.addEntry(-5.0, Qt::green);
    own.addEntry(5.0, Qt::red);
    layer->setColorScale(&own);
    SimpleCircleVisForm form(nullptr);
    form.setLayer(layer);
    QVERIFY(form.applyConfig());
    // The two entries of the layer's own scale survive; the default scale made while the combo was
    // filled is not applied.
    QCOMPARE(layer->colorScale()->count(), 2);
    QCOMPARE(layer->colorScale()->value(0).toDouble(), -5.0);
}

void TestSimpleCircleVisForm::layerWithoutScaleTakesNoOldScale()
{
    CircleScene s;
    SimpleCircleLayer *listed = s.newLayer();
    listed->setColorField(3);
    ListColorScale list;
    list.addEntry(QStringLiteral("x"), Qt::green);
    listed->setColorScale(&list);
    SimpleCircleLayer *plain = s.newLayer();
    SimpleCircleVisForm form(nullptr);
    form.setLayer(listed);
    // Bound first to a layer with a list scale and then to one with none.
    form.setLayer(plain);
    QTest::mouseClick(child<QRadioButton>(form, "variableColorRadioButton"), Qt::LeftButton);
    child<QComboBox>(form, "colorFieldCombo")->setCurrentIndex(0);
    QVERIFY(form.applyConfig());
    // Colouring the plain layer by Int (0) gives it a Numerical scale, not the list scale kept
    // from the first layer.
    QCOMPARE(plain->colorField(), 0);
    QCOMPARE(plain->colorScale()->scaleType(), int(ColorScale::Numerical));
}

void TestSimpleCircleVisForm::noItemToColourBy()
{
    // A scene whose only component is a String, so no item can be coloured by.
    SimpleScene scene(3, QStringLiteral("S"), QStringLiteral("String"));
    scene.finish();
    auto *layer = static_cast<SimpleCircleLayer *>(scene.model.createVisualizationLayer(
        scene.data, SimpleCircleLayer::KindCode, QStringLiteral("c"), {}, false));
    SimpleCircleVisForm form(nullptr);
    form.setLayer(layer);
    // Variable colour is disabled and fixed colour is checked; applying then leaves the colour
    // field at -1 with no scale.
    QVERIFY(!child<QRadioButton>(form, "variableColorRadioButton")->isEnabled());
    QVERIFY(child<QRadioButton>(form, "fixedColorRadioButton")->isChecked());
    QVERIFY(form.applyConfig());
    QCOMPARE(layer->colorField(), -1);
    QVERIFY(!layer->colorScale());
}

KELVA_TEST(TestSimpleCircleVisForm)
#include "tst_simplecirclevisform.moc"
