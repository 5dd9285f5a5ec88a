/*
 * Tests the point visualization form against a small scene of three points. Each test builds a
 * PointScene, which fills the data, finishes the scene and creates a point layer through the
 * model; the form is then bound with setLayer before any control is touched. Controls are found by
 * object name with child<>, and the tests read back either widget state or the layer's fields
 * after applyConfig or the panel's Apply button. A ModalAnswerer captures the message boxes a
 * refused Apply raises, QSignalSpy counts the layer's updated signal, and GlTestWidget renders the
 * layer so colour changes can be checked on screen pixels.
 */
#include "colorscale.h"
#include "datasummary.h"
#include "glhelper.h"
#include "modalanswerer.h"
#include "simplepointlayer.h"
#include "simplepointvisform.h"
#include "simplescene.h"
#include "testregistry.h"
#include "visualizationwidget.h"
#include "waituntil.h"
#include "widgetlookup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Points at model (10.5, 10.5), (30.5, 10.5) and (50.5, 10.5), pixel centres of
// the 64 x 64 test widget; object "P" with a key, V (real), S (integer),
// T (text) and L (text list); with two steps, step 1 repeats step 0.
struct PointScene
{
    // Each record is "key,V,S,T,L", so by default V takes 0, 5 and 10, S takes 4, 2 and 4, T takes
    // a, b and c, and L takes x, y and x; the other tests rely on these ranges, such as S spanning
    // 2 to 4.
    explicit PointScene(const QString &names = QStringLiteral("V,S,T,L"),
                        const QString &types = QStringLiteral("Double,Int,String,StringList"),
                        const QStringList &records = {"1,0,4,a,x", "2,5,2,b,y", "3,10,4,c,x"},
                        bool twoSteps = false)
        : scene(3, names, types)
    {
        scene.addObject(QStringLiteral("P"), {{10.5f, 10.5f, 0}, {30.5f, 10.5f, 0}, {50.5f, 10.5f, 0}});
        scene.addRecords(QStringLiteral("P"), records);
        // With twoSteps, step 1 gets its own table for "P" filled with the same records, so the
        // step combo lists two steps while the drawn values stay the same.
        if (twoSteps) {
            SimpleObjData *table = scene.data->getStepData(1)->createObjData(QStringLiteral("P"));
            for (const QString &record : records)
                table->addRecord(record);
        }
        scene.finish();
        // The layer is created only after finish(), over the completed data.
        layer = addLayer(QStringLiteral("pts"));
    }

    // The static_cast relies on the model returning a SimplePointLayer for
    // SimplePointLayer::KindCode; extra layers on the same data, like the plain layer in
    // layerWithoutScaleGetsNone, come from here too.
    SimplePointLayer *addLayer(const QString &name)
    {
        return static_cast<SimplePointLayer *>(scene.model.createVisualizationLayer(
            scene.data, SimplePointLayer::KindCode, name, {}, false));
    }

    // Linear search over the data's component names; returns -1 when the name is absent. The index
    // it returns is the value the form's combos store as item data.
    int component(const QString &name) const
    {
        for (int i = 0; i < scene.data->componentCount(); ++i) {
            if (scene.data->componentName(i) == name)
                return i;
        }
        return -1;
    }

    // Draws only this layer, under the pixel projection set inside the widget's render callback,
    // and returns the captured frame.
    QImage render(GlTestWidget &widget)
    {
        return widget.render([this] {
            pixelProjection();
            layer->draw(nullptr);
        });
    }

    SimpleScene scene;
    SimplePointLayer *layer;
};

// Collects each entry's item data as an int, in display order, i.e. the component indices the
// combo offers.
QList<int> itemData(QComboBox *combo)
{
    QList<int> data;
    for (int i = 0; i < combo->count(); ++i)
        data << combo->itemData(i).toInt();
    return data;
}

QComboBox *combo(QWidget &form, const char *name)
{
    return child<QComboBox>(form, name);
}

void click(QWidget &form, const char *name)
{
    child<QAbstractButton>(form, name)->click();
}

// The scale's entries as "value=#rrggbb".
QString entries(const ColorScale *scale)
{
    // A null scale yields "none", so comparing the entries of a layer without a scale still works.
    if (!scale)
        return QStringLiteral("none");
    QStringList texts;
    for (int i = 0; i < scale->count(); ++i)
        texts << scale->value(i).toString() + QLatin1Char('=') + scale->colorAt(i).name();
    return texts.join(QLatin1Char(' '));
}

// Row 63 - 10 = 53: the points sit at y 10.5, and image rows count down from the top of the
// 64-pixel frame.
QColor pixelAtX(const QImage &frame, int x)
{
    return frame.pixelColor(x, 63 - 10);
}

} // namespace

class TestSimplePointVisForm : public QObject
{
    Q_OBJECT

private slots:
    void bindingFillsAndShows();
    void applyRefusesEmptyNumbers_data();
    void applyRefusesEmptyNumbers();
    void colourByItemReachesTheView();
    void otherItemTakesDefaultScale();
    void bindingAgainDropsUnappliedScale();
    void layerWithoutScaleGetsNone();
    void textOnlyDataOffersNoItems();
    void colourScaleDialogApplies();
    void chosenStepDrawsAfterApply();
    void japanese();
};

// Sets the scale factor to "7" and the range label to "stale" before binding, to show that
// setLayer keeps the former and replaces the latter.
void TestSimplePointVisForm::bindingFillsAndShows()
{
    PointScene f;
    SimplePointVisForm form(nullptr);
    child<QLineEdit>(form, "scaleFactorEdit")->setText(QStringLiteral("7"));
    child<QLabel>(form, "colorFieldRangeLabel")->setText(QStringLiteral("stale"));
    form.setLayer(f.layer);

    // The colour combo lists V, S and L but not the text T; the size combo lists only the numbers
    // V and S.
    const int first = f.component(QStringLiteral("V"));
    QCOMPARE(itemData(combo(form, "colorFieldCombo")),
             (QList<int>{first, f.component(QStringLiteral("S")), f.component(QStringLiteral("L"))}));
    QCOMPARE(itemData(combo(form, "sizeFieldComboBox")), (QList<int>{first, f.component(QStringLiteral("S"))}));
    QVERIFY(child<QRadioButton>(form, "fixedColorRadioButton")->isChecked());
    QVERIFY(!combo(form, "colorFieldCombo")->isEnabled());
    // The colour button's icon is sampled at its centre; the default fixed colour is blue.
    const QImage swatch = child<QPushButton>(form, "colorButton")->icon().pixmap(32, 32).toImage();
    QCOMPARE(swatch.pixelColor(16, 16), QColor(Qt::blue));
    QVERIFY(child<QRadioButton>(form, "fixedSizeRadioButton")->isChecked());
    QCOMPARE(child<QLineEdit>(form, "sizeEdit")->text(), QStringLiteral("1.5"));
    QCOMPARE(child<QLineEdit>(form, "scaleFactorEdit")->text(), QStringLiteral("7"));
    // the range follows the bound layer's data, not the last layer's
    QCOMPARE(child<QLabel>(form, "colorFieldRangeLabel")->text(),
             f.scene.data->summary(0, first)->shortText());
}

// Each row chooses a size mode, leaves the edit that mode needs empty, and gives the single
// message expected.
void TestSimplePointVisForm::applyRefusesEmptyNumbers_data()
{
    QTest::addColumn<bool>("bySize");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("message");
    QTest::newRow("by value without factor") << true << "" << "3" << "Please input the scaling factor.";
    QTest::newRow("fixed without size") << false << "2" << "" << "Please input the size of the point.";
}

void TestSimplePointVisForm::applyRefusesEmptyNumbers()
{
    QFETCH(bool, bySize);
    QFETCH(QString, factor);
    QFETCH(QString, size);
    QFETCH(QString, message);

    PointScene f;
    SimplePointVisForm form(nullptr);
    form.setLayer(f.layer);
    click(form, bySize ? "variableSizeRadioButton" : "fixedSizeRadioButton");
    child<QLineEdit>(form, "scaleFactorEdit")->setText(factor);
    child<QLineEdit>(form, "sizeEdit")->setText(size);
    // The spy starts after binding and the edits, so it counts only what applyConfig would emit.
    QSignalSpy updates(f.layer, &ElementLayer::updated);
    // The answerer presses "OK" on each box that appears and records its text and title.
    ModalAnswerer answerer(QStringLiteral("OK"));
    QVERIFY(!form.applyConfig());
    QCOMPARE(answerer.texts(), QStringList{message});
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    // The layer keeps its defaults, no size field and a fixed size of 1.5, and is never updated.
    QCOMPARE(f.layer->sizeField(), -1);
    QCOMPARE(f.layer->fixedSize(), 1.5);
    QCOMPARE(updates.count(), 0);
}

// Bind, colour by an item, Apply: the layer takes the field and a copy of
// the scale, updates once, and its points change colour on screen.
void TestSimplePointVisForm::colourByItemReachesTheView()
{
    // Before any Apply, the point at x 50 (V = 10) is drawn in the default blue, within a
    // tolerance of 8.
    PointScene f;
    GlTestWidget widget;
    QVERIFY(colorNear(pixelAtX(f.render(widget), 50), Qt::blue, 8));

    VisualizationWidget panel(nullptr);
    panel.setCurrentVisLayer(f.layer);
    // The panel creates the form that fits the current layer; the cast fails if it is not a point
    // form.
    auto *form = qobject_cast<SimplePointVisForm *>(panel.currentForm());
    QVERIFY(form);
    click(*form, "variableColorRadioButton");
    // Index 0 is V, whose values 0, 5 and 10 give the three points different colours.
    combo(*form, "colorFieldCombo")->setCurrentIndex(0);
    QSignalSpy updates(f.layer, &ElementLayer::updated);
    QSignalSpy applied(&panel, &VisualizationWidget::currentLayerConfigUpdated);
    click(panel, "applyButton");

    QCOMPARE(f.layer->colorField(), f.component(QStringLiteral("V")));
    QVERIFY(f.layer->colorScale());
    // The layer's scale is a different object from the form's working scale but has the same
    // entries, so the layer holds its own copy.
    QVERIFY(f.layer->colorScale() != form->workingScale());
    QCOMPARE(entries(f.layer->colorScale()), entries(form->workingScale()));
    QCOMPARE(updates.count(), 1);
    QCOMPARE(applied.count(), 1);
    const QImage frame = f.render(widget);
    // The point at x 50 (V = 10) is no longer blue and differs from the point at x 10 (V = 0).
    QVERIFY(!colorNear(pixelAtX(frame, 50), Qt::blue, 8));
    QVERIFY(!colorNear(pixelAtX(frame, 50), pixelAtX(frame, 10), 8));

    // Later edits stay in the form until the next Apply.
    const QString applied0 = entries(f.layer->colorScale());
    // Switching to S changes only the form's working scale; the layer keeps the scale from the
    // last Apply.
    combo(*form, "colorFieldCombo")->setCurrentIndex(1);
    QCOMPARE(entries(f.layer->colorScale()), applied0);
}

// A green colour set on V's scale does not carry over: choosing S builds a fresh scale over S's
// range, 2 to 4, and the range label switches to S's summary.
void TestSimplePointVisForm::otherItemTakesDefaultScale()
{
    PointScene f;
    SimplePointVisForm form(nullptr);
    form.setLayer(f.layer);
    click(form, "variableColorRadioButton");
    combo(form, "colorFieldCombo")->setCurrentIndex(0);
    form.workingScale()->setColor(0, Qt::green);
    combo(form, "colorFieldCombo")->setCurrentIndex(1);
    const ColorScale *scale = form.workingScale();
    QCOMPARE(scale->value(0).toDouble(), 2.0);
    QCOMPARE(scale->value(scale->count() - 1).toDouble(), 4.0);
    QVERIFY(scale->colorAt(0) != QColor(Qt::green));
    QCOMPARE(child<QLabel>(form, "colorFieldRangeLabel")->text(),
             f.scene.data->summary(0, f.component(QStringLiteral("S")))->shortText());
}

// After an Apply, an unapplied edit to the working scale is discarded when the same layer is bound
// again, which reloads the layer's applied scale.
void TestSimplePointVisForm::bindingAgainDropsUnappliedScale()
{
    PointScene f;
    SimplePointVisForm form(nullptr);
    form.setLayer(f.layer);
    click(form, "variableColorRadioButton");
    combo(form, "colorFieldCombo")->setCurrentIndex(1);
    QVERIFY(form.applyConfig());
    const QString applied = entries(f.layer->colorScale());
    form.workingScale()->setColor(0, Qt::green);
    QVERIFY(entries(form.workingScale()) != applied);
    form.setLayer(f.layer);
    QCOMPARE(entries(form.workingScale()), applied);
}

// The scale of the layer bound before never reaches a layer that has none.
void TestSimplePointVisForm::layerWithoutScaleGetsNone()
{
    PointScene f;
    SimplePointLayer *plain = f.addLayer(QStringLiteral("plain"));
    SimplePointVisForm form(nullptr);
    form.setLayer(f.layer);
    click(form, "variableColorRadioButton");
    // Colouring by the text list L yields a scale of type List.
    combo(form, "colorFieldCombo")->setCurrentIndex(2); // L, a text list
    QVERIFY(form.applyConfig());
    QCOMPARE(f.layer->colorScale()->scaleType(), int(ColorScale::List));

    // Binding a layer that has no colour setting clears the working scale, so the List scale never
    // reaches the plain layer.
    form.setLayer(plain);
    QCOMPARE(form.workingScale(), nullptr);
    QVERIFY(form.applyConfig());
    QCOMPARE(plain->colorScale(), nullptr);
    QCOMPARE(plain->colorField(), -1);
}

void TestSimplePointVisForm::textOnlyDataOffersNoItems()
{
    // One text component T only, with records "key,T".
    PointScene f(QStringLiteral("T"), QStringLiteral("String"), {"1,a", "2,b", "3,c"});
    // as a layer read from a file that asks for colouring by the text
    f.layer->setColorField(f.component(QStringLiteral("T")));
    f.layer->setSizeField(f.component(QStringLiteral("T")));
    SimplePointVisForm form(nullptr);
    form.setLayer(f.layer);
    // With no numeric or list item, both combos are empty, the by-value radios are disabled and
    // the fixed modes are checked, even though the layer asked for T.
    QCOMPARE(combo(form, "colorFieldCombo")->count(), 0);
    QCOMPARE(combo(form, "sizeFieldComboBox")->count(), 0);
    QVERIFY(!child<QRadioButton>(form, "variableColorRadioButton")->isEnabled());
    QVERIFY(!child<QRadioButton>(form, "variableSizeRadioButton")->isEnabled());
    QVERIFY(child<QRadioButton>(form, "fixedColorRadioButton")->isChecked());
    QVERIFY(child<QRadioButton>(form, "fixedSizeRadioButton")->isChecked());
    // The range label shows dashes when there is no item to summarise.
    QCOMPARE(child<QLabel>(form, "colorFieldRangeLabel")->text(), QStringLiteral("(min : -----, max : -----)"));
    // Apply then clears the layer's fields to -1 and leaves it without a colour scale.
    QVERIFY(form.applyConfig());
    QCOMPARE(f.layer->colorField(), -1);
    QCOMPARE(f.layer->sizeField(), -1);
    QCOMPARE(f.layer->colorScale(), nullptr);
}

// Apply in the colour-scale dialog applies the whole form to the layer.
void TestSimplePointVisForm::colourScaleDialogApplies()
{
    // Colours by S, then opens the colour-scale dialog from the form.
    PointScene f;
    SimplePointVisForm form(nullptr);
    form.setLayer(f.layer);
    click(form, "variableColorRadioButton");
    combo(form, "colorFieldCombo")->setCurrentIndex(1);
    ModalAnswerer answerer;
    // The click is queued so it runs from the dialog's own event loop once the dialog is open, not
    // inside the handler.
    answerer.setHandler([](QWidget *dialog) {
        QMetaObject::invokeMethod(child<QPushButton>(*dialog, "applyButton"), "click", Qt::QueuedConnection);
    });
    QSignalSpy updates(f.layer, &ElementLayer::updated);
    click(form, "colorScaleButton");
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("Color scale"));
    // At least one update is required, since the dialog's Apply may update the layer more than
    // once.
    QVERIFY(updates.count() >= 1);
    QCOMPARE(f.layer->colorField(), f.component(QStringLiteral("S")));
    QVERIFY(f.layer->colorScale());
}

// Uses a scene with two identical steps, so only the step index changes.
void TestSimplePointVisForm::chosenStepDrawsAfterApply()
{
    PointScene f(QStringLiteral("V,S,T,L"), QStringLiteral("Double,Int,String,StringList"),
                 {"1,0,4,a,x", "2,5,2,b,y", "3,10,4,c,x"}, true);
    VisualizationWidget panel(nullptr);
    panel.setCurrentVisLayer(f.layer);
    // The panel is shown and exposed before the key press is sent to the step combo.
    panel.show();
    waitForExposed(&panel);
    int redraws = 0;
    // Counts the model's itemChanged signals as redraws.
    connect(&f.scene.model, &AnalysisItem::itemChanged, this, [&redraws] { ++redraws; });
    auto *steps = child<QComboBox>(panel, "stepComboBox");
    QCOMPARE(steps->count(), 2);
    steps->setFocus();
    // Key Down on the focused combo selects the next entry, step 1; the layer's step changes at
    // once, but nothing is redrawn until Apply.
    QTest::keyClick(steps, Qt::Key_Down);
    QCOMPARE(f.layer->currentStep(), 1);
    QCOMPARE(redraws, 0);
    click(panel, "applyButton");
    QVERIFY(redraws >= 1);
}

// The form is built while the translator is installed so its texts come out translated; the
// translator is removed before the comparisons so that a failed QCOMPARE, which returns early,
// cannot leave it installed for later tests.
void TestSimplePointVisForm::japanese()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    QCoreApplication::installTranslator(&translator);
    SimplePointVisForm form(nullptr);
    const QString byValue = child<QRadioButton>(form, "variableColorRadioButton")->text();
    const QString scaleButton = child<QPushButton>(form, "colorScaleButton")->text();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(byValue, QStringLiteral("項目の値に依存"));
    QCOMPARE(scaleButton, QStringLiteral("カラースケール"));
}

// The moc include below is needed because the Q_OBJECT test class is declared in this source file.
KELVA_TEST(TestSimplePointVisForm)
#include "tst_simplepointvisform.moc"
