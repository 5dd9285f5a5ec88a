/*
 * Exercises the static and instance helpers of VisWidgetBase against small hand-built data sets
 * and plain Qt widgets. BareForm overrides every virtual with nothing so the base can be
 * instantiated. TypedData builds components of chosen types with an optional single step. comboOf
 * and itemData turn combos into and out of lists of item data. Each slot builds its own widgets
 * and data, so the slots share no state and can run in any order.
 */
#include "colorscale.h"
#include "dataset.h"
#include "datasummary.h"
#include "stepdata.h"
#include "testregistry.h"
#include "viswidgetbase.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// A form of no kind, to reach the base's helpers.
class BareForm : public VisWidgetBase
{
public:
    // Passes a null parent. The overrides do nothing and applyConfig always reports failure, so
    // only the base's own helpers have behaviour here.
    BareForm() : VisWidgetBase(nullptr) {}
    void setLayer(VisualizationLayer *) override {}
    bool applyConfig() override { return false; }
    void updateWidgets() override {}
    void resetForm() override {}
    void refreshLayer() override {}
};

// Components of the given types, named "c0", "c1", ...; with values, one
// step whose rows hold the values for every component.
class TypedData : public DataSet
{
public:
    // Every component of a row gets the same value. With types {1} and values {2, 7, 12}, the step
    // holds rows 0, 1 and 2 with values 2, 7 and 12, which gives the summary a minimum of 2 and a
    // maximum of 12 in the tests below.
    explicit TypedData(const QList<int> &types, const QList<double> &values = {})
        : DataSet(nullptr, QStringLiteral("Typed"), QString(), types.size(), 0, values.size())
    {
        for (int i = 0; i < types.size(); ++i)
            setComponent(i, QStringLiteral("c%1").arg(i), types.at(i), false, QString());
        // Without values no step is added, so the data set has components but no summary to read,
        // which the "without summary" and empty-range cases need.
        if (values.isEmpty())
            return;
        auto *step = new StepData(types.size(), types, {}, values.size());
        for (int row = 0; row < values.size(); ++row) {
            const std::vector<double> rowValues(size_t(types.size()), values.at(row));
            step->addObject(row, rowValues.data());
        }
        // finish is called after all rows are added and before the step is handed to the data set.
        step->finish();
        addStepData(step);
    }

    int kind() const override { return 3; }
};

// The combo is returned with no parent, so callers own it, as the unique_ptr in
// setComboCurrentData does.
QComboBox *comboOf(const QList<int> &data)
{
    auto *combo = new QComboBox;
    for (int value : data)
        combo->addItem(QStringLiteral("item %1").arg(value), value);
    return combo;
}

QList<int> itemData(QComboBox &combo)
{
    QList<int> data;
    for (int i = 0; i < combo.count(); ++i)
        data << combo.itemData(i).toInt();
    return data;
}

} // namespace

class TestVisWidgetBase : public QObject
{
    Q_OBJECT

private slots:
    void setComboCurrentData_data();
    void setComboCurrentData();
    void comboCurrentDataOfEmptyCombo();
    void readDoubleEdit_data();
    void readDoubleEdit();
    void fillComponentCombos();
    void defaultColorScale_data();
    void defaultColorScale();
    void rangeLabel();
};

void TestVisWidgetBase::setComboCurrentData_data()
{
    QTest::addColumn<QList<int>>("items");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("current");
    // With {4, 7, 9} and value 9 the index moves to 2. Value 5 matches nothing, so the index set
    // beforehand, 1, stays. With {3, 8, 8} and value 8 the first match, index 1, wins.
    QTest::newRow("match") << QList<int>{4, 7, 9} << 9 << 2;
    QTest::newRow("no match keeps current") << QList<int>{4, 7, 9} << 5 << 1;
    QTest::newRow("first of two") << QList<int>{3, 8, 8} << 8 << 1;
}

void TestVisWidgetBase::setComboCurrentData()
{
    QFETCH(QList<int>, items);
    QFETCH(int, value);
    QFETCH(int, current);

    std::unique_ptr<QComboBox> combo(comboOf(items));
    // Starting at index 1 lets the no-match row tell "left alone" apart from "reset to the first
    // item".
    combo->setCurrentIndex(1);
    VisWidgetBase::setComboCurrentData(combo.get(), value);
    QCOMPARE(combo->currentIndex(), current);
    QCOMPARE(VisWidgetBase::comboCurrentData(combo.get()), items.at(current));
}

void TestVisWidgetBase::comboCurrentDataOfEmptyCombo()
{
    QComboBox combo;
    // An empty combo has no current data, and the helper yields 0 rather than failing.
    QCOMPARE(VisWidgetBase::comboCurrentData(&combo), 0);
}

void TestVisWidgetBase::readDoubleEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");
    // The output starts at 42. Rows that cannot be read expect false and 42 unchanged, so a failed
    // read never writes the output.
    QTest::newRow("empty") << "" << false << 42.0;
    QTest::newRow("letters") << "abc" << false << 42.0;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("negative") << "-2.5" << true << -2.5;
}

void TestVisWidgetBase::readDoubleEdit()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, value);

    QLineEdit edit(text);
    double out = 42.0;
    QCOMPARE(VisWidgetBase::readDoubleEdit(&edit, &out), read);
    QCOMPARE(out, value);
}

void TestVisWidgetBase::fillComponentCombos()
{
    // Component i has the type at position i. The row names in defaultColorScale_data call type 0
    // integer, 1 real, 2 text and 3 text list. The colour combo keeps components 0, 2 and 3 (types
    // 0, 3, 1) and the size combo keeps 0 and 3 (types 0, 1), so text is offered to neither. Items
    // carry the component index as data and its name as text.
    TypedData data({0, 2, 3, 1, 6});
    QComboBox color;
    QComboBox size;
    // The stale item checks that filling clears the combo before adding.
    color.addItem(QStringLiteral("old"), 99);
    QSignalSpy colorChanges(&color, QOverload<int>::of(&QComboBox::currentIndexChanged));
    QSignalSpy sizeChanges(&size, QOverload<int>::of(&QComboBox::currentIndexChanged));

    VisWidgetBase::fillComponentCombos(&data, {&color}, {&size});
    QCOMPARE(itemData(color), (QList<int>{0, 2, 3}));
    QCOMPARE(color.itemText(1), QStringLiteral("c2"));
    QCOMPARE(itemData(size), (QList<int>{0, 3}));
    // Filling emits no currentIndexChanged, so forms listening to these combos are not set off by
    // a refill.
    QCOMPARE(colorChanges.count(), 0);
    QCOMPARE(sizeChanges.count(), 0);

    // With only text components both combos end up empty.
    TypedData texts({2, 2});
    VisWidgetBase::fillComponentCombos(&texts, {&color}, {&size});
    QCOMPARE(color.count(), 0);
    QCOMPARE(size.count(), 0);
}

void TestVisWidgetBase::defaultColorScale_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withValues");
    QTest::addColumn<int>("scaleType");
    QTest::addColumn<int>("entries");
    // With values 2, 7 and 12 a numerical scale has 11 entries, running from the minimum 2 to the
    // maximum 12. Without values a numerical scale is still made but empty. A text list gives an
    // empty list scale, and text or date components give no scale (scaleType -1).
    QTest::newRow("real") << 1 << true << int(ColorScale::Numerical) << 11;
    QTest::newRow("integer") << 0 << true << int(ColorScale::Numerical) << 11;
    QTest::newRow("real without summary") << 1 << false << int(ColorScale::Numerical) << 0;
    QTest::newRow("text list") << 3 << false << int(ColorScale::List) << 0;
    QTest::newRow("text") << 2 << true << -1 << 0;
    QTest::newRow("date") << 4 << false << -1 << 0;
}

void TestVisWidgetBase::defaultColorScale()
{
    QFETCH(int, type);
    QFETCH(bool, withValues);
    QFETCH(int, scaleType);
    QFETCH(int, entries);

    TypedData data({type}, withValues ? QList<double>{2, 7, 12} : QList<double>{});
    BareForm form;
    const std::unique_ptr<ColorScale> scale = form.createDefaultColorScale(&data, 0);
    if (scaleType < 0) {
        QVERIFY(!scale);
        return;
    }
    QVERIFY(scale);
    QCOMPARE(scale->scaleType(), scaleType);
    QCOMPARE(scale->count(), entries);
    if (entries) {
        QCOMPARE(scale->value(0).toDouble(), 2.0);
        QCOMPARE(scale->value(entries - 1).toDouble(), 12.0);
    }
    // Component 1 does not exist in a one-component set, and a null data set is accepted; both
    // give no scale.
    QVERIFY(!form.createDefaultColorScale(&data, 1));
    QVERIFY(!form.createDefaultColorScale(nullptr, 0));
}

void TestVisWidgetBase::rangeLabel()
{
    TypedData data({1}, {2, 7, 12});
    TypedData empty({1});
    BareForm form;
    QLabel label;
    form.showRange(&label, &data, 0);
    // With a summary the label shows the summary's own short text. With no step or a negative
    // component it shows the dashes placeholder.
    QCOMPARE(label.text(), data.summary(0, 0)->shortText());
    form.showRange(&label, &empty, 0);
    QCOMPARE(label.text(), QStringLiteral("(min : -----, max : -----)"));
    form.showRange(&label, &data, -1);
    QCOMPARE(label.text(), QStringLiteral("(min : -----, max : -----)"));
}

KELVA_TEST(TestVisWidgetBase)
#include "tst_viswidgetbase.moc"
