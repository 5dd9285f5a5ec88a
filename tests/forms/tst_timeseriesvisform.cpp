/*
 * Drives the time-series visualisation form through a test panel against layers built from small
 * in-memory tables, checking what the form shows on binding and what it writes back on apply. Each
 * test builds a ZelvoTable from an ini header and the shared Rows, adds one or more layers, and
 * binds them with panel.show, which is also called again to rebind the same form to another layer;
 * panel.apply then writes the form into the bound layer. Widgets are found by object name through
 * child, and click presses radio buttons on their indicator. Surface and voxel headers with
 * numeric attributes give layers that have a colour scale; the other headers give layers without
 * one.
 */
#include "colorscale.h"
#include "colorscaledialog.h"
#include "modalanswerer.h"
#include "testregistry.h"
#include "timeseriesvisform.h"
#include "widgetlookup.h"
#include "zelvopanel.h"
#include "zelvotimeserieslayer.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

namespace {

// Two columns of numbers over two surface cells: the layer starts with a scale.
const QByteArray SurfaceIni = "[Zelvo]\ntype=surface\n[Attributes]\nfirst\nsecond\n";
// Same attributes as SurfaceIni but a voxel layer, the type that shows the plane sign row in
// planeRowFollowsTheLayer.
const QByteArray VoxelIni = "[Zelvo]\ntype=voxel\n[Attributes]\nfirst\nsecond\n";
// Shared by every table; the trailing numbers of the two rows span 1 to 40, the range the colour
// label and the scale dialog are expected to mention.
const QList<QByteArray> Rows{"0,0,0,a,,,,,0,0,1,2", "10,0,0,b,,,,,0,0,3,40"};
// Text alone: the layer has no scale.
const QByteArray TextIni = "[Zelvo]\ntype=voxel\n[Attributes]\nname,3\n";

// On the indicator: a button laid out wide takes no click beside its text.
void click(QWidget &form, const char *name)
{
    auto *button = child<QAbstractButton>(form, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Plus label first, then minus, so a test compares both sign texts as one list.
QStringList signTexts(QWidget &form)
{
    return {child<QRadioButton>(form, "planePlusButton")->text(),
            child<QRadioButton>(form, "planeMinusButton")->text()};
}

} // namespace

// Each private slot is one test case; a slot ending in _data supplies rows to the slot of the same
// name without that suffix.
class TestTimeSeriesVisForm : public QObject
{
    Q_OBJECT

private slots:
    void controls();
    void alphaShownAsPercent_data();
    void alphaShownAsPercent();
    void fixedTransparencyRoundTrips();
    void fixedModeShowsTheColoursAlpha();
    void byValueAppliesScaleAndTransparency();
    void withoutScaleOnlyFixedColour();
    void sliderAndSpinBoxFollowEachOther();
    void signTextsFollowTheAxis();
    void deformScaleKeptAsShown();
    void uncheckedGroupSwitchesDeformationOff();
    void planeRowFollowsTheLayer();
    void applyMarksTheTextureAndUpdatesOnce();
    void scaleDialogCoversEveryColumn();
    void japanese();
};

// An unbound form's defaults: the Color tab first, deformation off, a 0 to 100 slider ticked every
// 10, and the spin box at 100 percent.
void TestTimeSeriesVisForm::controls()
{
    TimeSeriesVisForm form(nullptr);
    auto *tabs = child<QTabWidget>(form, "tabWidget");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Color"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Transform"));
    QCOMPARE(tabs->currentIndex(), 0);
    auto *group = child<QGroupBox>(form, "deformGroupBox");
    QCOMPARE(group->title(), QStringLiteral("Deform according to value"));
    QVERIFY(group->isCheckable());
    QVERIFY(!group->isChecked());
    auto *slider = child<QSlider>(form, "transparencySlider");
    QCOMPARE(slider->maximum(), 100);
    QCOMPARE(slider->tickInterval(), 10);
    QCOMPARE(child<QSpinBox>(form, "transparencySpinBox")->value(), 100);
    // Axis and sign are chosen apart.
    group->setChecked(true);
    click(form, "coordXButton");
    click(form, "planeMinusButton");
    QVERIFY(child<QRadioButton>(form, "coordXButton")->isChecked());
    QVERIFY(child<QRadioButton>(form, "planeMinusButton")->isChecked());
}

// Alpha 0 to 255 is shown as a rounded percent: 128 gives 50.2 and 127 gives 49.8, both shown as
// 50, so truncating (49 for 127) or rounding up (51 for 128) would each fail a row.
void TestTimeSeriesVisForm::alphaShownAsPercent_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("percent");
    QTest::newRow("255") << 255 << 100;
    QTest::newRow("128") << 128 << 50;
    QTest::newRow("127") << 127 << 50;
    QTest::newRow("0") << 0 << 0;
}

// TextIni gives a layer without a scale, so the form shows fixed colour and both the spin box and
// the slider must show the colour's alpha as a percent.
void TestTimeSeriesVisForm::alphaShownAsPercent()
{
    QFETCH(int, alpha);
    QFETCH(int, percent);
    ZelvoTable table(TextIni, Rows);
    auto *layer = table.add<ZelvoTimeSeriesLayer>();
    QColor color(Qt::red);
    color.setAlpha(alpha);
    layer->setColor(color);
    ZelvoPanel panel;
    auto &form = panel.show<TimeSeriesVisForm>(layer);
    QCOMPARE(child<QSpinBox>(form, "transparencySpinBox")->value(), percent);
    QCOMPARE(child<QSlider>(form, "transparencySlider")->value(), percent);
}

// Applying and binding again keep the alpha, however often.
void TestTimeSeriesVisForm::fixedTransparencyRoundTrips()
{
    ZelvoTable table(TextIni, Rows);
    auto *layer = table.add<ZelvoTimeSeriesLayer>();
    auto *other = table.add<ZelvoTimeSeriesLayer>();
    ZelvoPanel panel;
    auto &form = panel.show<TimeSeriesVisForm>(layer);
    // 50 percent is 127.5 of 255, which rounds to the alpha 128 checked below.
    child<QSlider>(form, "transparencySlider")->setValue(50);
    panel.apply();
    QCOMPARE(layer->fixedColor().alpha(), 128);
    // Only the alpha changes; the colour keeps the layer's default blue.
    QCOMPARE(layer->fixedColor().rgb(), QColor(Qt::blue).rgb());
    // Each pass shows 128 as 50 percent and writes 50 back as 128; a conversion that truncated
    // would lose a step on every pass (128, 127, 126...).
    for (int i = 0; i < 3; ++i) {
        panel.show<TimeSeriesVisForm>(other);
        panel.show<TimeSeriesVisForm>(layer);
        QCOMPARE(child<QSpinBox>(form, "transparencySpinBox")->value(), 50);
        panel.apply();
        QCOMPARE(layer->fixedColor().alpha(), 128);
    }
}

// A time-series layer always has a scale; in fixed-colour mode the form shows
// and writes the colour's alpha, and colouring by value the scale's transparency.
void TestTimeSeriesVisForm::fixedModeShowsTheColoursAlpha()
{
    ZelvoTable table(SurfaceIni, Rows);
    auto *layer = table.add<ZelvoTimeSeriesLayer>();
    auto *other = table.add<ZelvoTimeSeriesLayer>();
    QVERIFY(layer->colorScale());
    // 33 and 77 differ so each check shows which source the spin box read: alpha 77 of 255 is
    // shown as 30 percent, while the scale's 33 is shown as is.
    layer->colorScale()->setTransparency(33);
    QColor colour(Qt::red);
    colour.setAlpha(77);
    layer->setColor(colour);
    layer->setVariableColor(false);
    ZelvoPanel panel;
    // Found once on the panel and read after every rebind, so the test relies on the same spin box
    // serving each show.
    auto *spinBox = child<QSpinBox>(panel.panel, "transparencySpinBox");
    for (int i = 0; i < 2; ++i) {
        auto &form = panel.show<TimeSeriesVisForm>(layer);
        QVERIFY(child<QRadioButton>(form, "fixedColorRadioButton")->isChecked());
        QVERIFY(child<QRadioButton>(form, "variableColorRadioButton")->isEnabled());
        // With fixed colour chosen the scale button is disabled, yet variable colour stays
        // selectable because this layer has a scale.
        QVERIFY(!child<QPushButton>(form, "colorScaleButton")->isEnabled());
        QCOMPARE(spinBox->value(), 30);
        // Applying without edits must leave both values as they were, 77 and 33, in both passes.
        panel.apply();
        QCOMPARE(layer->fixedColor().alpha(), 77);
        QCOMPARE(layer->colorScale()->transparency(), 33);
        panel.show<TimeSeriesVisForm>(other);
    }

    // Each mode shows its own value, also after an edit in the other.
    auto &form = panel.show<TimeSeriesVisForm>(layer);
    // An edit made in fixed mode is held by the form while variable mode shows its own value, and
    // comes back on switching to fixed again.
    spinBox->setValue(50);
    click(form, "variableColorRadioButton");
    QCOMPARE(spinBox->value(), 33);
    click(form, "fixedColorRadioButton");
    QCOMPARE(spinBox->value(), 50);
    click(form, "variableColorRadioButton");
    // Applying in variable mode writes only the scale's transparency; the 50 entered in fixed mode
    // does not reach the colour, whose alpha stays 77.
    panel.apply();
    QVERIFY(layer->variableColor());
    QCOMPARE(layer->colorScale()->transparency(), 33);
    QCOMPARE(layer->fixedColor().alpha(), 77);
}

// A surface layer starts colouring by value, so the fixed colour button is disabled and apply
// sends the spin box value to the scale while leaving the fixed colour untouched.
void TestTimeSeriesVisForm::byValueAppliesScaleAndTransparency()
{
    ZelvoTable table(SurfaceIni, Rows);
    auto *layer = table.add<ZelvoTimeSeriesLayer>();
    const QColor fixed = layer->fixedColor();
    ZelvoPanel panel;
    auto &form = panel.show<TimeSeriesVisForm>(layer);
    QVERIFY(child<QRadioButton>(form, "variableColorRadioButton")->isChecked());
    QVERIFY(!child<QPushButton>(form, "colorButton")->isEnabled());
    // The range of every column together.
    const QString range = child<QLabel>(form, "colorFieldRangeLabel")->text();
    // 1 and 40 are the smallest and largest trailing numbers in Rows; only containment is checked,
    // so the label's wording is left open.
    QVERIFY2(range.contains(QLatin1String("40")) && range.contains(QLatin1String("1")),
             qPrintable(range));
    child<QSpinBox>(form, "transparencySpinBox")->setValue(40);
    panel.apply();
    QVERIFY(layer->variableColor());
    QCOMPARE(layer->colorScale()->transparency(), 40);
    QCOMPARE(layer->fixedColor(), fixed);
}

// A layer without a scale offers the fixed colour alone, whatever the form showed before;
// without columns there is no range to show.
void TestTimeSeriesVisForm::withoutScaleOnlyFixedColour()
{
    ZelvoTable scaled(SurfaceIni, Rows);
    // This header has no attribute section, so its layer gets no scale; binding it after a scaled
    // layer checks that the form drops the variable mode it showed before.
    ZelvoTable text("[Zelvo]\ntype=voxel\n", Rows);
    auto *withScale = scaled.add<ZelvoTimeSeriesLayer>();
    auto *without = text.add<ZelvoTimeSeriesLayer>();
    QVERIFY(!without->colorScale());
    // The layer itself still reports variable colour; the form shows fixed colour anyway, and the
    // apply below writes that back.
    QVERIFY(without->variableColor());
    ZelvoPanel panel;
    panel.show<TimeSeriesVisForm>(withScale);
    auto &form = panel.show<TimeSeriesVisForm>(without);
    QVERIFY(!child<QRadioButton>(form, "variableColorRadioButton")->isEnabled());
    QVERIFY(child<QRadioButton>(form, "fixedColorRadioButton")->isChecked());
    QVERIFY(!child<QPushButton>(form, "colorScaleButton")->isEnabled());
    // With no columns the label shows dashes for both ends.
    QCOMPARE(child<QLabel>(form, "colorFieldRangeLabel")->text(),
             QStringLiteral("(min : -----, max : -----)"));
    // Apply must switch the layer to fixed colour without creating a scale for it.
    panel.apply();
    QVERIFY(!without->variableColor());
    QVERIFY(!without->colorScale());
}

// The two controls mirror each other without echo: moving one updates the other without that one
// emitting, so one change gives exactly one valueChanged and cannot loop.
void TestTimeSeriesVisForm::sliderAndSpinBoxFollowEachOther()
{
    TimeSeriesVisForm form(nullptr);
    auto *slider = child<QSlider>(form, "transparencySlider");
    auto *spin = child<QSpinBox>(form, "transparencySpinBox");
    QSignalSpy sliderChanges(slider, &QSlider::valueChanged);
    QSignalSpy spinChanges(spin, QOverload<int>::of(&QSpinBox::valueChanged));
    slider->setValue(40);
    QCOMPARE(spin->value(), 40);
    QCOMPARE(sliderChanges.count(), 1);
    QCOMPARE(spinChanges.count(), 0);
    spin->setValue(70);
    QCOMPARE(slider->value(), 70);
    QCOMPARE(sliderChanges.count(), 1);
    QCOMPARE(spinChanges.count(), 1);
}

// onZ keeps the default axis Z; onX is set to axis 0 and direction -1, which the form must show as
// X with the minus button selected.
void TestTimeSeriesVisForm::signTextsFollowTheAxis()
{
    ZelvoTable table(VoxelIni, Rows);
    auto *onZ = table.add<ZelvoTimeSeriesLayer>();
    auto *onX = table.add<ZelvoTimeSeriesLayer>();
    onX->setDeformAxis(0);
    onX->setDeformDirection(-1);
    ZelvoPanel panel;
    auto &form = panel.show<TimeSeriesVisForm>(onZ);
    QCOMPARE(signTexts(form), (QStringList{"+Z", "-Z"}));
    // Clicking an axis relabels the sign buttons at once, before any apply.
    click(form, "coordYButton");
    QCOMPARE(signTexts(form), (QStringList{"+Y", "-Y"}));
    // Rebinding the same form to onX takes labels and selection from that layer rather than
    // keeping the Y click.
    panel.show<TimeSeriesVisForm>(onX);
    QCOMPARE(signTexts(form), (QStringList{"+X", "-X"}));
    QVERIFY(child<QRadioButton>(form, "coordXButton")->isChecked());
    QVERIFY(child<QRadioButton>(form, "planeMinusButton")->isChecked());
}

// 0.125 is exact in binary, so the text and the double compare exactly after the round trip; the
// group shows checked for this layer.
void TestTimeSeriesVisForm::deformScaleKeptAsShown()
{
    ZelvoTable table(VoxelIni, Rows);
    auto *layer = table.add<ZelvoTimeSeriesLayer>();
    layer->setDeformScale(0.125);
    ZelvoPanel panel;
    auto &form = panel.show<TimeSeriesVisForm>(layer);
    auto *edit = child<QLineEdit>(form, "scaleFactorEdit");
    QCOMPARE(edit->text(), QStringLiteral("0.125"));
    QVERIFY(child<QGroupBox>(form, "deformGroupBox")->isChecked());
    panel.apply();
    QCOMPARE(layer->deformScale(), 0.125);
    // An empty scale field applies as 1.0.
    edit->clear();
    panel.apply();
    QCOMPARE(layer->deformScale(), 1.0);
}

// Deformation edits made inside the group are kept by the form but not written while the group is
// unchecked.
void TestTimeSeriesVisForm::uncheckedGroupSwitchesDeformationOff()
{
    ZelvoTable table(VoxelIni, Rows);
    auto *layer = table.add<ZelvoTimeSeriesLayer>();
    layer->setDeformAxis(0);
    layer->setDeformDirection(-1);
    layer->setDeformScale(3);
    ZelvoPanel panel;
    auto &form = panel.show<TimeSeriesVisForm>(layer);
    click(form, "coordYButton");
    click(form, "planePlusButton");
    child<QLineEdit>(form, "scaleFactorEdit")->setText(QStringLiteral("9"));
    // Unchecking after the edits makes this apply only switch deformation off; axis 0, direction
    // -1 and scale 3 remain on the layer.
    child<QGroupBox>(form, "deformGroupBox")->setChecked(false);
    panel.apply();
    QVERIFY(!layer->deformEnabled());
    QCOMPARE(layer->deformAxis(), 0);
    QCOMPARE(layer->deformDirection(), -1);
    QCOMPARE(layer->deformScale(), 3.0);

    // Checking again applies the edits the form held: Y is axis 1, plus is direction 1, and the
    // text 9 becomes 9.0.
    child<QGroupBox>(form, "deformGroupBox")->setChecked(true);
    panel.apply();
    QVERIFY(layer->deformEnabled());
    QCOMPARE(layer->deformAxis(), 1);
    QCOMPARE(layer->deformDirection(), 1);
    QCOMPARE(layer->deformScale(), 9.0);
}

// Surface layers hide the plane label and both sign buttons, voxel layers show them; isHidden is
// used because the form is never shown, and isVisible would then be false for every widget.
void TestTimeSeriesVisForm::planeRowFollowsTheLayer()
{
    ZelvoTable surface(SurfaceIni, Rows);
    ZelvoTable voxel(VoxelIni, Rows);
    auto *surfaceLayer = surface.add<ZelvoTimeSeriesLayer>();
    auto *voxelLayer = voxel.add<ZelvoTimeSeriesLayer>();
    ZelvoPanel panel;
    auto &form = panel.show<TimeSeriesVisForm>(surfaceLayer);
    for (const char *name : {"planeLabel", "planePlusButton", "planeMinusButton"})
        QVERIFY2(child<QWidget>(form, name)->isHidden(), name);
    panel.show<TimeSeriesVisForm>(voxelLayer);
    for (const char *name : {"planeLabel", "planePlusButton", "planeMinusButton"})
        QVERIFY2(!child<QWidget>(form, name)->isHidden(), name);
}

// Clearing the dirty flag first proves apply sets it; the spies are created after show so binding
// is not counted, and apply must emit the layer's update and the panel's signal once each.
void TestTimeSeriesVisForm::applyMarksTheTextureAndUpdatesOnce()
{
    ZelvoTable table(VoxelIni, Rows);
    auto *layer = table.add<ZelvoTimeSeriesLayer>();
    layer->setTextureDirty(false);
    ZelvoPanel panel;
    panel.show<TimeSeriesVisForm>(layer);
    QSignalSpy updated(layer, &ElementLayer::updated);
    QSignalSpy applied(&panel.panel, &VisualizationWidget::currentLayerConfigUpdated);
    panel.apply();
    QVERIFY(layer->textureDirty());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(applied.count(), 1);
}

// The dialog edits the working scale over every column and applies the whole form.
void TestTimeSeriesVisForm::scaleDialogCoversEveryColumn()
{
    ZelvoTable table(VoxelIni, Rows);
    auto *layer = table.add<ZelvoTimeSeriesLayer>();
    ZelvoPanel panel;
    auto &form = panel.show<TimeSeriesVisForm>(layer);
    // Edited before the dialog opens; OK applying the whole form is what carries this 20 to the
    // layer's scale.
    child<QSpinBox>(form, "transparencySpinBox")->setValue(20);
    QString summary;
    ModalAnswerer answerer;
    // ModalAnswerer hands the modal dialog to this handler, which reads the summary before
    // pressing OK so the text is taken while the dialog exists.
    answerer.setHandler([&](QWidget *dialog) {
        summary = child<QLabel>(*dialog, "dataSummaryLabel")->text();
        child<QPushButton>(*dialog, "okButton")->click();
    });
    click(form, "colorScaleButton");
    // The summary must include 40, the largest number in Rows.
    QVERIFY2(summary.contains(QLatin1String("40")), qPrintable(summary));
    QCOMPARE(layer->colorScale()->transparency(), 20);
}

// The translator is installed only around construction, so the checks see the texts the form set
// up when it was built.
void TestTimeSeriesVisForm::japanese()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    QCoreApplication::installTranslator(&translator);
    TimeSeriesVisForm form(nullptr);
    QCoreApplication::removeTranslator(&translator);

    // Any character outside ASCII counts as translated; a label reading just % is exempt since it
    // has no words.
    const QRegularExpression japanese(QStringLiteral("[^\\x00-\\x7f]"));
    for (QLabel *label : form.findChildren<QLabel *>()) {
        if (label->text() != QLatin1String("%"))
            QVERIFY2(label->text().contains(japanese), qPrintable(label->text()));
    }
    QCOMPARE(child<QTabWidget>(form, "tabWidget")->tabText(1), QStringLiteral("変形"));
    QVERIFY(child<QGroupBox>(form, "deformGroupBox")->title().contains(japanese));
    // The sign label stays +Z, untranslated.
    QCOMPARE(child<QRadioButton>(form, "planePlusButton")->text(), QStringLiteral("+Z"));
}

KELVA_TEST(TestTimeSeriesVisForm)
#include "tst_timeseriesvisform.moc"
