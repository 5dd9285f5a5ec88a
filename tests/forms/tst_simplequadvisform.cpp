/*
 * Tests the rectangle form on a depth-keyed line with components I (integer), S (text), L (text
 * list) and D (real). Each test binds the form with setLayer, changes controls and calls
 * applyConfig, then checks the combos offered per type, the reverse button, a refused empty size
 * and what Apply writes to the layer.
 */
#include "modalanswerer.h"
#include "simplequadlayer.h"
#include "simplequadvisform.h"
#include "simplescene.h"
#include "testregistry.h"
#include "widgetlookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Collects each entry's item data, the component index it stands for, in display order.
QList<int> itemData(QComboBox *combo)
{
    QList<int> data;
    for (int i = 0; i < combo->count(); ++i)
        data << combo->itemData(i).toInt();
    return data;
}

// Components Int, String, StringList, Double on a depth-keyed line.
struct QuadScene
{
    QuadScene()
        : scene(4, QStringLiteral("I,S,L,D"), QStringLiteral("Int,String,StringList,Double"))
    {
        scene.addObject(QStringLiteral("L"), {{0, 0, 10}, {0, 0, 0}}, true);
        // Each record is "key,I,S,L,D"; D takes 0.3 and 7.2.
        scene.addRecords(QStringLiteral("L"), {"0,1,a,x,0.3", "5,3,b,y,7.2"});
        scene.finish();
        layer = static_cast<SimpleQuadLayer *>(scene.model.createVisualizationLayer(
            scene.data, SimpleQuadLayer::KindCode, QStringLiteral("q"), {}, false));
    }

    SimpleScene scene;
    SimpleQuadLayer *layer;
};

} // namespace

class TestSimpleQuadVisForm : public QObject
{
    Q_OBJECT

private slots:
    void combosByType();
    void reverse();
    void refusesAnEmptySize();
    void appliesSizeAxisAndLabels();
    void hiddenAxisKeepsItsStyle();
    void valuesOutsideTheListsSurvive();
};

void TestSimpleQuadVisForm::combosByType()
{
    QuadScene q;
    SimpleQuadVisForm form(nullptr);
    form.setLayer(q.layer);
    QCOMPARE(itemData(child<QComboBox>(form, "valueFieldComboBox")), (QList<int>{0, 3}));
    QCOMPARE(itemData(child<QComboBox>(form, "colorFieldCombo")), (QList<int>{0, 2, 3}));
    QCOMPARE(child<QComboBox>(form, "labelSizeComboBox")->currentText(), QStringLiteral("12"));
}

void TestSimpleQuadVisForm::reverse()
{
    SimpleQuadVisForm form(nullptr);
    auto *spin = child<QSpinBox>(form, "angleSpinBox");
    spin->setValue(270);
    // 270 reversed is (270 + 180) mod 360 = 90.
    QTest::mouseClick(child<QPushButton>(form, "againstDirectionButton"), Qt::LeftButton);
    QCOMPARE(spin->value(), 90);
}

void TestSimpleQuadVisForm::refusesAnEmptySize()
{
    QuadScene q;
    SimpleQuadVisForm form(nullptr);
    form.setLayer(q.layer);
    child<QLineEdit>(form, "sizeEdit")->clear();
    QTest::mouseClick(child<QCheckBox>(form, "showAxisCheckBox"), Qt::LeftButton);
    ModalAnswerer answerer;
    QVERIFY(!form.applyConfig());
    QCOMPARE(answerer.texts(), QStringList{"Please input the size of the rectangle."});
    // The refused Apply leaves the axis shown although its box was unchecked.
    QVERIFY(q.layer->showAxis());
}

void TestSimpleQuadVisForm::appliesSizeAxisAndLabels()
{
    QuadScene q;
    SimpleQuadVisForm form(nullptr);
    form.setLayer(q.layer);
    QTest::mouseClick(child<QRadioButton>(form, "variableSizeRadioButton"), Qt::LeftButton);
    // Index 1 is D (component 3).
    child<QComboBox>(form, "valueFieldComboBox")->setCurrentIndex(1);
    child<QComboBox>(form, "axisWidthComboBox")->setCurrentIndex(2);
    child<QComboBox>(form, "labelSizeComboBox")->setCurrentIndex(4);
    child<QLineEdit>(form, "labelDigitEdit")->setText(QStringLiteral("2"));
    QVERIFY(form.applyConfig());
    QCOMPARE(q.layer->sizeField(), 3);
    // The new size field's values 0.3 to 7.2 set the axis.
    QCOMPARE(q.layer->axisMaximum(), 8.0);
    QCOMPARE(q.layer->axisWidth(), 3);
    QCOMPARE(q.layer->labelSize(), 16);
    QCOMPARE(q.layer->labelDigits(), 2);
}

void TestSimpleQuadVisForm::hiddenAxisKeepsItsStyle()
{
    QuadScene q;
    q.layer->setAxisWidth(2);
    SimpleQuadVisForm form(nullptr);
    form.setLayer(q.layer);
    // With the axis hidden, the combo's new width is not written and the layer keeps 2.
    child<QComboBox>(form, "axisWidthComboBox")->setCurrentIndex(4);
    QTest::mouseClick(child<QCheckBox>(form, "showAxisCheckBox"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(form, "showLabelCheckBox"), Qt::LeftButton);
    QVERIFY(form.applyConfig());
    QVERIFY(!q.layer->showAxis() && !q.layer->showLabel());
    QCOMPARE(q.layer->axisWidth(), 2);
}

void TestSimpleQuadVisForm::valuesOutsideTheListsSurvive()
{
    QuadScene q;
    // 30 and 7 are not combo items, yet binding and applying keep them unchanged.
    q.layer->setLabelSize(30);
    q.layer->setAxisWidth(7);
    SimpleQuadVisForm form(nullptr);
    form.setLayer(q.layer);
    QVERIFY(form.applyConfig());
    QCOMPARE(q.layer->labelSize(), 30);
    QCOMPARE(q.layer->axisWidth(), 7);
}

KELVA_TEST(TestSimpleQuadVisForm)
#include "tst_simplequadvisform.moc"
