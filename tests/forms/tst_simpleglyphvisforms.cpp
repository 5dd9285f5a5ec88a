/*
 * Runs the same checks over the sphere, cylinder and hexahedron forms through data-driven rows.
 * Each row carries a factory for the form, the layer kind it styles and the message an empty size
 * edit brings. formRows supplies the rows, allForms turns them into test data, and divisions runs
 * on sphere and cylinder only. Each test makes a layer of the row's kind from a GlyphScene, binds
 * a fresh form, changes widgets and reads the layer after applyConfig.
 */
#include "colorscale.h"
#include "listcolorscale.h"
#include "modalanswerer.h"
#include "numericalcolorscale.h"
#include "simplecylinderlayer.h"
#include "simplecylindervisform.h"
#include "simplehexahedronlayer.h"
#include "simplehexahedronvisform.h"
#include "simplescene.h"
#include "simplespherelayer.h"
#include "simplespherevisform.h"
#include "testregistry.h"
#include "widgetlookup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using FormFactory = std::function<VisWidgetBase *()>;
Q_DECLARE_METATYPE(FormFactory)

namespace {

// Item data are the component indices a combo offers, in list order.
QList<int> itemData(QComboBox *combo)
{
    QList<int> data;
    for (int i = 0; i < combo->count(); ++i)
        data << combo->itemData(i).toInt();
    return data;
}

// Components Int, String, StringList, Double; one line object with two depth records.
struct GlyphScene
{
    // The component order differs from the circle tests: here StringList is index 2 and Double is
    // index 3.
    GlyphScene()
        : scene(4, QStringLiteral("I,S,L,D"), QStringLiteral("Int,String,StringList,Double"))
    {
        scene.addObject(QStringLiteral("W"), {{0, 0, 0}, {0, 0, -10}}, true);
        scene.addRecords(QStringLiteral("W"), {"0,1,a,x,0.5", "5,3,b,y,2.5"});
        scene.finish();
    }

    SimpleGlyphLayer *newLayer(int kind)
    {
        // The counter gives names g1, g2, … so two layers in one scene have distinct names; all
        // three kinds are used through SimpleGlyphLayer.
        return static_cast<SimpleGlyphLayer *>(scene.model.createVisualizationLayer(
            scene.data, kind, QStringLiteral("g%1").arg(++made), {}, false));
    }

    SimpleScene scene;
    int made = 0;
};

template <typename Form>
FormFactory factory()
{
    return [] { return new Form(nullptr); };
}

// Rows for each of the three forms: its layer kind and what an empty size edit says.
void addFormColumns()
{
    // These three columns come first; tests that add more columns must stream values in this order
    // before their own.
    QTest::addColumn<FormFactory>("make");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sizeMessage");
}

struct FormRow
{
    const char *name;
    FormFactory make;
    int kind;
    const char *sizeMessage;
};

QList<FormRow> formRows(bool withDivisionsOnly = false)
{
    QList<FormRow> rows{
        {"sphere", factory<SimpleSphereVisForm>(), SimpleSphereLayer::KindCode,
         "Please input the size of the sphere."},
        {"cylinder", factory<SimpleCylinderVisForm>(), SimpleCylinderLayer::KindCode,
         "Please input the size of the cylinder."}};
    if (!withDivisionsOnly)
        rows.append({"hexahedron", factory<SimpleHexaHedronVisForm>(),
                     SimpleHexaHedronLayer::KindCode, "Please input the size of the hexahedron."});
    return rows;
}

} // namespace

class TestSimpleGlyphVisForms : public QObject
{
    Q_OBJECT

private slots:
    void combosByType();
    void divisions_data();
    void divisions();
    void refusesEmptyEdits_data();
    void refusesEmptyEdits();
    // The three data functions share one row set through allForms.
    void appliesTheStyle_data() { allForms(); }
    void appliesTheStyle();
    void keepsTheLayersScale_data() { allForms(); }
    void keepsTheLayersScale();
    void layerWithoutScaleTakesNoOldScale_data() { allForms(); }
    void layerWithoutScaleTakesNoOldScale();

private:
    static void allForms();
};

void TestSimpleGlyphVisForms::allForms()
{
    addFormColumns();
    // Every row from formRows becomes a test row named after the form.
    for (const FormRow &row : formRows())
        QTest::newRow(row.name) << row.make << row.kind << QString::fromLatin1(row.sizeMessage);
}

void TestSimpleGlyphVisForms::combosByType()
{
    GlyphScene s;
    SimpleSphereVisForm form(nullptr);
    form.setLayer(s.newLayer(SimpleSphereLayer::KindCode));
    auto *sizes = child<QComboBox>(form, "sizeFieldComboBox");
    // Sizes offer the numeric items Int (0) and Double (3); colours offer 0, 2 and 3, skipping
    // String.
    QCOMPARE(itemData(sizes), (QList<int>{0, 3}));
    QCOMPARE(itemData(child<QComboBox>(form, "colorFieldCombo")), (QList<int>{0, 2, 3}));
    sizes->setCurrentIndex(1);
    // Choosing Double updates the range label to include 2.5 from the records.
    QVERIFY(child<QLabel>(form, "sizeFieldRangeLabel")->text().contains(QLatin1String("2.5")));
}

void TestSimpleGlyphVisForms::divisions_data()
{
    addFormColumns();
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("applied");
    for (const FormRow &row : formRows(true)) {
        // Typed text paired with the count the layer ends up with: 3 is raised to 4, 55 is lowered
        // to 40, 12 is kept, and unparsable "abc" ends as 4. The sizeMessage column is left empty
        // here because nothing is refused.
        const QList<QPair<QString, int>> cases{{"3", 4}, {"55", 40}, {"abc", 4}, {"12", 12}};
        for (const auto &c : cases)
            QTest::addRow("%s %s", row.name, qPrintable(c.first))
                << row.make << row.kind << QString() << c.first << c.second;
    }
}

// The layer clamps; the edit keeps what was typed until the form is bound again.
void TestSimpleGlyphVisForms::divisions()
{
    QFETCH(FormFactory, make);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, applied);
    GlyphScene s;
    SimpleGlyphLayer *layer = s.newLayer(kind);
    std::unique_ptr<VisWidgetBase> form(make());
    form->setLayer(layer);
    auto *edit = child<QLineEdit>(*form, "numDivideEdit");
    // A freshly bound layer shows 20 divisions.
    QCOMPARE(edit->text(), QStringLiteral("20"));
    edit->setText(text);
    QVERIFY(form->applyConfig());
    QCOMPARE(layer->divisionCount(), applied);
    // The edit still shows what was typed, even where the layer holds a clamped value.
    QCOMPARE(edit->text(), text);
}

void TestSimpleGlyphVisForms::refusesEmptyEdits_data()
{
    addFormColumns();
    QTest::addColumn<bool>("variable");
    for (const FormRow &row : formRows()) {
        QTest::addRow("%s fixed size", row.name)
            << row.make << row.kind << QString::fromLatin1(row.sizeMessage) << false;
        QTest::addRow("%s by value", row.name)
            << row.make << row.kind << QStringLiteral("Please input the scaling factor.") << true;
    }
}

// Nothing of the form reaches the layer: neither its colour nor its size.
void TestSimpleGlyphVisForms::refusesEmptyEdits()
{
    QFETCH(FormFactory, make);
    QFETCH(int, kind);
    QFETCH(QString, sizeMessage);
    QFETCH(bool, variable);
    GlyphScene s;
    SimpleGlyphLayer *layer = s.newLayer(kind);
    std::unique_ptr<VisWidgetBase> form(make());
    form->setLayer(layer);
    if (variable)
        child<QRadioButton>(*form, "variableSizeRadioButton")->click();
    child<QLineEdit>(*form, variable ? "scaleFactorEdit" : "sizeEdit")->clear();
    // Variable colour is chosen as well, to show that a refused apply writes no colour either.
    child<QRadioButton>(*form, "variableColorRadioButton")->click();
    QSignalSpy updated(layer, &ElementLayer::updated);
    ModalAnswerer answerer;
    QVERIFY(!form->applyConfig());
    QCOMPARE(answerer.texts(), QStringList{sizeMessage});
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    QCOMPARE(layer->colorField(), -1);
    QVERIFY(!layer->colorScale());
    QCOMPARE(layer->sizeField(), -1);
    QCOMPARE(updated.count(), 0);
}

void TestSimpleGlyphVisForms::appliesTheStyle()
{
    QFETCH(FormFactory, make);
    QFETCH(int, kind);
    GlyphScene s;
    SimpleGlyphLayer *layer = s.newLayer(kind);
    std::unique_ptr<VisWidgetBase> form(make());
    form->setLayer(layer);
    child<QRadioButton>(*form, "variableSizeRadioButton")->click();
    // Size index 1 selects Double (3); colour index 1 selects StringList (2), which yields a List
    // scale.
    child<QComboBox>(*form, "sizeFieldComboBox")->setCurrentIndex(1);
    child<QLineEdit>(*form, "scaleFactorEdit")->setText(QStringLiteral("4"));
    child<QRadioButton>(*form, "variableColorRadioButton")->click();
    child<QComboBox>(*form, "colorFieldCombo")->setCurrentIndex(1);
    QSignalSpy updated(layer, &ElementLayer::updated);
    QVERIFY(form->applyConfig());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(layer->sizeField(), 3);
    QCOMPARE(layer->scaleFactor(), 4.0);
    QCOMPARE(layer->colorField(), 2);
    QCOMPARE(layer->colorScale()->scaleType(), int(ColorScale::List));

    // Bound again, the form shows what the layer now holds.
    form->setLayer(layer);
    QVERIFY(child<QRadioButton>(*form, "variableSizeRadioButton")->isChecked());
    QCOMPARE(child<QLineEdit>(*form, "scaleFactorEdit")->text(), QStringLiteral("4"));
    // In variable-size mode the fixed size edit is disabled.
    QVERIFY(!child<QLineEdit>(*form, "sizeEdit")->isEnabled());
}

// Selecting the layer's item in the colour combo makes a default scale on the way;
// the layer's own scale is what the form keeps and applies.
void TestSimpleGlyphVisForms::keepsTheLayersScale()
{
    QFETCH(FormFactory, make);
    QFETCH(int, kind);
    GlyphScene s;
    SimpleGlyphLayer *layer = s.newLayer(kind);
    // The layer already colours by Double (3) with its own two-entry numerical scale.
    layer->setColorField(3);
    NumericalColorScale own;
    own.addEntry(-5.0, Qt::green);
    own.addEntry(5.0, Qt::red);
    layer->setColorScale(&own);
    std::unique_ptr<VisWidgetBase> form(make());
    form->setLayer(layer);
    QVERIFY(form->applyConfig());
    // The layer's own entries survive rather than the default made while the combo was filled.
    QCOMPARE(layer->colorScale()->count(), 2);
    QCOMPARE(layer->colorScale()->value(0).toDouble(), -5.0);
}

// A form bound to a layer without a scale after one with a list scale keeps none:
// colouring by value then spreads a new scale over the chosen item.
void TestSimpleGlyphVisForms::layerWithoutScaleTakesNoOldScale()
{
    QFETCH(FormFactory, make);
    QFETCH(int, kind);
    GlyphScene s;
    SimpleGlyphLayer *listed = s.newLayer(kind);
    listed->setColorField(2);
    ListColorScale list;
    list.addEntry(QStringLiteral("x"), Qt::green);
    listed->setColorScale(&list);
    SimpleGlyphLayer *plain = s.newLayer(kind);
    std::unique_ptr<VisWidgetBase> form(make());
    form->setLayer(listed);
    form->setLayer(plain);
    // With fixed colour, the first apply leaves the plain layer without a scale.
    QVERIFY(form->applyConfig());
    QVERIFY(!plain->colorScale());
    child<QRadioButton>(*form, "variableColorRadioButton")->click();
    QVERIFY(form->applyConfig());
    QCOMPARE(plain->colorField(), 0);
    QCOMPARE(plain->colorScale()->scaleType(), int(ColorScale::Numerical));
    // Colouring by the default item Int (0) gives a fresh Numerical scale of 11 entries, not the
    // single-entry list from the earlier layer.
    QCOMPARE(plain->colorScale()->count(), 11);
}

KELVA_TEST(TestSimpleGlyphVisForms)
#include "tst_simpleglyphvisforms.moc"
