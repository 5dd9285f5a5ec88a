/*
 * Drives the cylinder and hexahedron glyph forms through a real VisualizationWidget, as a user
 * would. ZelvoTable imports a small Zelvo table into a model, and ZelvoPanel binds a layer and
 * shows its form. click, setText and setCurrentIndex then change the widgets before Apply. Each
 * slot reads back the layer's fields, the form's widgets, modal boxes caught by ModalAnswerer, or
 * rendered pixels. The panel reuses one form across layers, so several slots show another layer
 * and then the first again to check that the widgets are rebuilt from the layer.
 */
#include "colorscale.h"
#include "colorscaledialog.h"
#include "glhelper.h"
#include "litlayerscene.h"
#include "modalanswerer.h"
#include "numericalcolorscale.h"
#include "testregistry.h"
#include "widgetlookup.h"
#include "zelvocylinderlayer.h"
#include "zelvocylindervisform.h"
#include "zelvohexalayer.h"
#include "zelvohexavisform.h"
#include "zelvopanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

namespace {

// Columns: v and w real, n integer, colour names; three records.
const QByteArray ColouredIni = "[Zelvo]\n[Attributes]\nv\nw\nn,2\ncolour,5\n";
// The fields follow the ZelvoTable layout: x, y, z, name, time, blanks, angle, dip, then v, w, n
// and colour. Components are therefore 0 v (1, 2, 3), 1 w (10, 20, 30), 2 n (7, 8, 9) and 3
// colour. The range checks looking for "30" pick component 1, and the scale starting at 7 picks
// component 2.
const QList<QByteArray> ColouredRows{"10,10,0,a,,,,,0,0,1,10,7,red", "30,40,0,b,,,,,0,0,2,20,8,green",
                                     "50,20,0,c,,,,,0,0,3,30,9,blue"};

QStringList tabTexts(QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// On the indicator: a button laid out wide takes no click beside its text.
void click(QWidget &form, const char *name)
{
    auto *button = child<QAbstractButton>(form, name);
    // Clicks 6 pixels from the left edge, halfway down, which lands on the check or radio
    // indicator; the button is found by object name.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

bool isGreen(const QColor &c)
{
    // The loose thresholds accept shaded green, not only pure green: green above 120 with red and
    // blue under 60.
    return c.green() > 120 && c.red() < 60 && c.blue() < 60;
}

} // namespace

class TestZelvoGlyphVisForms : public QObject
{
    Q_OBJECT

private slots:
    void tabsOfEachForm();
    void objectColourFollowsTheColumns();
    void appliesAndShowsTheStyle();
    void refusesEmptyInputs_data();
    void refusesEmptyInputs();
    void noItemToChoose();
    void divisionCountIsClamped_data();
    void divisionCountIsClamped();
    void newColourColumnMakesAutomaticScale();
    void scaleDialogAppliesTheWholeForm();
    void fixedGreenDrawsGreen();
    void japanese();
};

void TestZelvoGlyphVisForms::tabsOfEachForm()
{
    ZelvoCylinderVisForm cylinder(nullptr);
    auto *cylinderTabs = child<QTabWidget>(cylinder, "tabWidget");
    QCOMPARE(tabTexts(cylinderTabs), (QStringList{"Time series", "Color", "Shape", "Mesh"}));
    // The cylinder form opens on its last tab, Mesh, while the hexahedron form opens on its first
    // tab and has no division-count edit at all.
    QCOMPARE(cylinderTabs->tabText(cylinderTabs->currentIndex()), QStringLiteral("Mesh"));
    QCOMPARE(child<QGroupBox>(cylinder, "groupBox_3")->title(), QStringLiteral("Size(Radius)"));

    ZelvoHexaVisForm hexa(nullptr);
    auto *hexaTabs = child<QTabWidget>(hexa, "tabWidget");
    QCOMPARE(tabTexts(hexaTabs), (QStringList{"Time series", "Color", "Shape"}));
    QCOMPARE(hexaTabs->currentIndex(), 0);
    QCOMPARE(child<QGroupBox>(hexa, "groupBox_3")->title(), QStringLiteral("Size(Width)"));
    QVERIFY(!hexa.findChild<QLineEdit *>(QStringLiteral("numDivideEdit")));
    // A fresh hexahedron form shows these defaults before any layer is bound.
    QCOMPARE(child<QLineEdit>(hexa, "widthScaleFactorEdit")->text(), QStringLiteral("1.0"));
    QCOMPARE(child<QLineEdit>(hexa, "fixedPosEdit")->text(), QStringLiteral("0.0"));
}

// A layer coloured by its records' colour names shows that column; a later data set
// without such a column offers no object colour.
void TestZelvoGlyphVisForms::objectColourFollowsTheColumns()
{
    ZelvoTable coloured(ColouredIni, ColouredRows);
    // plain has one component, v, and no colour-name column.
    ZelvoTable plain("[Zelvo]\n[Attributes]\nv\n", {"0,0,0,a,,,,,0,0,1"});
    auto *colouredLayer = coloured.add<ZelvoHexaLayer>();
    colouredLayer->setObjectColorField(3);
    auto *plainLayer = plain.add<ZelvoHexaLayer>();
    ZelvoPanel panel;

    auto &form = panel.show<ZelvoHexaVisForm>(plainLayer);
    auto *objectRadio = child<QRadioButton>(form, "objectColorRadioButton");
    // With no colour-name column the object-colour choice is disabled and fixed colour is selected
    // instead.
    QVERIFY(!objectRadio->isEnabled());
    QVERIFY(child<QRadioButton>(form, "fixedColorRadioButton")->isChecked());

    // Rebinding to the coloured layer reuses the same form object, so the widget pointers taken
    // above still refer to live widgets.
    panel.show<ZelvoHexaVisForm>(colouredLayer);
    auto *objectCombo = child<QComboBox>(form, "objectColorCombo");
    QVERIFY(objectRadio->isEnabled());
    QVERIFY(objectRadio->isChecked());
    QVERIFY(objectCombo->isEnabled());
    // Only the colour-name component, 3, is offered. The fixed-colour button is disabled while
    // object colour is chosen, and the position combo lists the three numeric components v, w and
    // n.
    QCOMPARE(objectCombo->count(), 1);
    QCOMPARE(objectCombo->currentData().toInt(), 3);
    QVERIFY(!child<QPushButton>(form, "colorButton")->isEnabled());
    QCOMPARE(child<QComboBox>(form, "timeFieldCombo")->itemData(0).toInt(), -6);
    QCOMPARE(child<QComboBox>(form, "posFieldCombo")->count(), 3);

    // Going back clears the object-colour combo rather than keeping the coloured table's item.
    panel.show<ZelvoHexaVisForm>(plainLayer);
    QVERIFY(!objectRadio->isEnabled());
    QCOMPARE(objectCombo->count(), 0);
}

void TestZelvoGlyphVisForms::appliesAndShowsTheStyle()
{
    ZelvoTable table(ColouredIni, ColouredRows);
    auto *layer = table.add<ZelvoCylinderLayer>();
    auto *other = table.add<ZelvoCylinderLayer>();
    ZelvoPanel panel;
    auto &form = panel.show<ZelvoCylinderVisForm>(layer);
    // The time-field combo is enabled only once the time-series box is checked.
    QVERIFY(!child<QComboBox>(form, "timeFieldCombo")->isEnabled());

    click(form, "timeSeriesCheckBox");
    QVERIFY(child<QComboBox>(form, "timeFieldCombo")->isEnabled());
    click(form, "showHistoryCheckBox");
    click(form, "objectColorRadioButton");
    click(form, "variablePosRadioButton");
    child<QComboBox>(form, "posFieldCombo")->setCurrentIndex(1);
    // Index 1 picks w, whose range reaches 30, and the range label updates at once.
    QVERIFY(child<QLabel>(form, "posFieldRangeLabel")->text().contains(QLatin1String("30")));
    child<QLineEdit>(form, "posScaleFactorEdit")->setText(QStringLiteral("0.125"));
    child<QLineEdit>(form, "fixedLengthEdit")->setText(QStringLiteral("2.5"));
    click(form, "variableRadiusRadioButton");
    child<QComboBox>(form, "radiusFieldCombo")->setCurrentIndex(2);
    // Letters in a scale edit do not block Apply: the layer's radius scale becomes 0.0 below,
    // while every other field is still stored.
    child<QLineEdit>(form, "radiusScaleFactorEdit")->setText(QStringLiteral("abc"));
    QSignalSpy updated(layer, &ElementLayer::updated);
    panel.apply();

    // One Apply emits updated once. Choosing object colour leaves colorField at -1 and sets
    // objectColorField to 3. Fixed length leaves lengthField at -1 with length 2.5.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(layer->timeField(), -6);
    QVERIFY(layer->showHistory());
    QCOMPARE(layer->colorField(), -1);
    QCOMPARE(layer->objectColorField(), 3);
    QCOMPARE(layer->positionField(), 1);
    QCOMPARE(layer->positionScale(), 0.125);
    QCOMPARE(layer->lengthField(), -1);
    QCOMPARE(layer->length(), 2.5);
    QCOMPARE(layer->radiusField(), 2);
    QCOMPARE(layer->radiusScale(), 0.0);
    QCOMPARE(layer->basePosition(), 0.0);

    // Shown again from the layer after another layer was bound.
    panel.show<ZelvoCylinderVisForm>(other);
    // Binding the second, untouched layer resets the widgets. The checks after rebinding the first
    // layer therefore prove the values come from the layer and not from leftover widget state.
    QVERIFY(!child<QCheckBox>(form, "timeSeriesCheckBox")->isChecked());
    QVERIFY(child<QRadioButton>(form, "fixedPosRadioButton")->isChecked());
    panel.show<ZelvoCylinderVisForm>(layer);
    QVERIFY(child<QCheckBox>(form, "timeSeriesCheckBox")->isChecked());
    QVERIFY(child<QCheckBox>(form, "showHistoryCheckBox")->isChecked());
    QVERIFY(child<QRadioButton>(form, "objectColorRadioButton")->isChecked());
    QVERIFY(child<QRadioButton>(form, "variablePosRadioButton")->isChecked());
    QCOMPARE(child<QComboBox>(form, "posFieldCombo")->currentData().toInt(), 1);
    QCOMPARE(child<QLineEdit>(form, "posScaleFactorEdit")->text(), QStringLiteral("0.125"));
    // Variable position disables the fixed-position edit.
    QVERIFY(!child<QLineEdit>(form, "fixedPosEdit")->isEnabled());
    QCOMPARE(child<QLineEdit>(form, "fixedLengthEdit")->text(), QStringLiteral("2.5"));
    QCOMPARE(child<QComboBox>(form, "radiusFieldCombo")->currentData().toInt(), 2);
    // The division edit shows the layer's own count, 20 here, since this slot never typed one.
    QCOMPARE(child<QLineEdit>(form, "numDivideEdit")->text(), QStringLiteral("20"));
}

void TestZelvoGlyphVisForms::refusesEmptyInputs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("message");
    const int cylinder = ZelvoCylinderLayer::KindCode;
    const int hexa = ZelvoHexaLayer::KindCode;
    // Each row names the layer kind, the radio that makes an edit required, that edit, and the
    // message Apply must show when the edit is empty. The same fixed-length radio gives a
    // different message on each kind.
    QTest::newRow("position scale") << cylinder << "variablePosRadioButton" << "posScaleFactorEdit"
                                    << "Please input the position scaling factor.";
    QTest::newRow("base position") << hexa << "fixedPosRadioButton" << "fixedPosEdit"
                                   << "Please input the position from base point.";
    QTest::newRow("length scale") << cylinder << "variableLengthRadioButton"
                                  << "lengthScaleFactorEdit" << "Please input the length scaling factor.";
    QTest::newRow("cylinder length") << cylinder << "fixedLengthRadioButton" << "fixedLengthEdit"
                                     << "Please input the length of the cylinder.";
    QTest::newRow("hexahedron length") << hexa << "fixedLengthRadioButton" << "fixedLengthEdit"
                                       << "Please input the length of the hexahedron.";
    QTest::newRow("radius scale") << cylinder << "variableRadiusRadioButton"
                                  << "radiusScaleFactorEdit" << "Please input the radius scaling factor.";
    QTest::newRow("radius") << cylinder << "fixedRadiusRadioButton" << "fixedRadiusEdit"
                            << "Please input the radius of the cylinder.";
    QTest::newRow("width scale") << hexa << "variableWidthRadioButton" << "widthScaleFactorEdit"
                                 << "Please input the width scaling factor.";
    QTest::newRow("width") << hexa << "fixedWidthRadioButton" << "fixedWidthEdit"
                           << "Please input the width of the hexahedron.";
}

// The first empty edit the chosen modes need refuses Apply, and nothing reaches the layer.
void TestZelvoGlyphVisForms::refusesEmptyInputs()
{
    QFETCH(int, kind);
    QFETCH(QString, radio);
    QFETCH(QString, edit);
    QFETCH(QString, message);
    ZelvoTable table(ColouredIni, ColouredRows);
    // Layers are created through the model by kind code so that one slot covers both kinds; the
    // form is looked up by the same code.
    auto *layer = qobject_cast<ZelvoCylinderLayer *>(
        table.model->createVisualizationLayer(table.data, kind, QStringLiteral("g"), {}, false));
    ZelvoPanel panel;
    panel.panel.setCurrentVisLayer(layer);
    QWidget &form = *panel.panel.formOfKind(kind);
    click(form, "timeSeriesCheckBox");
    // Time series and variable colour are switched on as well, so any field they stored would show
    // up in the -1 checks below.
    click(form, "variableColorRadioButton");
    click(form, qPrintable(radio));
    child<QLineEdit>(form, qPrintable(edit))->clear();
    // A later group's empty edit is not reached.
    child<QLineEdit>(form, kind == ZelvoHexaLayer::KindCode ? "fixedWidthEdit" : "fixedRadiusEdit")
        ->clear();
    QSignalSpy updated(layer, &ElementLayer::updated);
    ModalAnswerer answerer;
    panel.apply();

    // The box is a critical one titled KELVA, updated is never emitted, and no field of the layer
    // changes.
    QCOMPARE(answerer.texts().value(0), message);
    QCOMPARE(answerer.boxes().value(0).title, QStringLiteral("KELVA"));
    QCOMPARE(answerer.boxes().value(0).icon, QMessageBox::Critical);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(layer->timeField(), -1);
    QCOMPARE(layer->colorField(), -1);
    QCOMPARE(layer->positionField(), -1);
    QCOMPARE(layer->lengthField(), -1);
    QCOMPARE(layer->sizeField(), -1);
}

// Without a column of numbers, choosing by value is not offered; forced, Apply refuses.
void TestZelvoGlyphVisForms::noItemToChoose()
{
    // The single component, name, has type 3 and holds text, so there is no numeric column to
    // pick.
    ZelvoTable table("[Zelvo]\n[Attributes]\nname,3\n", {"0,0,0,a,,,,,0,0,x"});
    auto *layer = table.add<ZelvoCylinderLayer>();
    ZelvoPanel panel;
    auto &form = panel.show<ZelvoCylinderVisForm>(layer);
    // Every value-driven choice and the object-colour choice are disabled.
    for (const char *name : {"variableColorRadioButton", "variablePosRadioButton",
                             "variableLengthRadioButton", "variableRadiusRadioButton",
                             "objectColorRadioButton"})
        QVERIFY2(!child<QRadioButton>(form, name)->isEnabled(), name);

    // Each pass rebinds the layer to start from its stored state, forces one disabled radio on,
    // types a valid length, and calls applyConfig directly.
    for (const char *name : {"variableColorRadioButton", "variableLengthRadioButton"}) {
        ZelvoCylinderVisForm &again = panel.show<ZelvoCylinderVisForm>(layer);
        child<QRadioButton>(again, name)->setChecked(true);
        child<QLineEdit>(again, "fixedLengthEdit")->setText(QStringLiteral("7"));
        ModalAnswerer answerer;
        QVERIFY(!again.applyConfig());
        // Exactly one message appears, and the typed length 7 is not stored: the layer keeps 1.0,
        // so a refused Apply stores nothing.
        QCOMPARE(answerer.texts(), QStringList{"Please specify the item."});
        QCOMPARE(layer->length(), 1.0);
        QCOMPARE(layer->colorField(), -1);
        QCOMPARE(layer->lengthField(), -1);
    }
}

void TestZelvoGlyphVisForms::divisionCountIsClamped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("divisions");
    // Typed values below 4 or unreadable text become 4, values above 40 become 40, and values in
    // range pass through. The edit keeps the typed text, so the clamp applies only to the layer.
    QTest::newRow("2") << "2" << 4;
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("50") << "50" << 40;
    QTest::newRow("no number") << "x" << 4;
}

void TestZelvoGlyphVisForms::divisionCountIsClamped()
{
    QFETCH(QString, typed);
    QFETCH(int, divisions);
    ZelvoTable table(ColouredIni, ColouredRows);
    auto *layer = table.add<ZelvoCylinderLayer>();
    ZelvoPanel panel;
    auto &form = panel.show<ZelvoCylinderVisForm>(layer);
    auto *edit = child<QLineEdit>(form, "numDivideEdit");
    edit->setText(typed);
    panel.apply();
    QCOMPARE(layer->divisionCount(), divisions);
    QCOMPARE(edit->text(), typed);
}

// Choosing another colour column drops the layer's scale for one of ten partitions
// over the new column, which Apply gives the layer.
void TestZelvoGlyphVisForms::newColourColumnMakesAutomaticScale()
{
    ZelvoTable table(ColouredIni, ColouredRows);
    auto *layer = table.add<ZelvoHexaLayer>();
    layer->setColorField(0);
    NumericalColorScale own;
    // The hand-made scale has two entries, so the working scale's count of 2 shows that the form
    // took it from the layer.
    own.addEntry(-5.0, Qt::green);
    own.addEntry(5.0, Qt::red);
    layer->setColorScale(&own);
    ZelvoPanel panel;
    auto &form = panel.show<ZelvoHexaVisForm>(layer);
    QVERIFY(child<QRadioButton>(form, "variableColorRadioButton")->isChecked());
    QCOMPARE(form.workingScale()->count(), 2);

    child<QComboBox>(form, "colorFieldCombo")->setCurrentIndex(1);
    QVERIFY(child<QLabel>(form, "colorFieldRangeLabel")->text().contains(QLatin1String("30")));
    NumericalColorScale expected;
    // The expected scale is an automatic scale of 10 over the summary of component 1. Only its
    // entry count and its values are compared with the form's and the layer's.
    expected.autoScale(table.data->summary(0, 1), 10);
    QCOMPARE(form.workingScale()->count(), expected.count());
    panel.apply();
    QCOMPARE(layer->colorField(), 1);
    // Variable colour leaves the object-colour field cleared.
    QCOMPARE(layer->objectColorField(), -1);
    QCOMPARE(layer->colorScale()->count(), expected.count());
    for (int i = 0; i < expected.count(); ++i)
        QCOMPARE(layer->colorScale()->value(i).toDouble(), expected.value(i).toDouble());

    // Shown again, the layer's scale is the working one, not a fresh automatic scale.
    layer->colorScale()->setColor(0, Qt::white);
    // The layer's own scale is changed and the form is rebound through a fresh layer. Seeing white
    // afterwards shows the form takes the layer's scale on display instead of building an
    // automatic one.
    panel.show<ZelvoHexaVisForm>(table.add<ZelvoHexaLayer>());
    panel.show<ZelvoHexaVisForm>(layer);
    QCOMPARE(form.workingScale()->colorAt(0), QColor(Qt::white));
}

// The dialog's Apply runs the whole form: an unapplied length goes with the scale.
void TestZelvoGlyphVisForms::scaleDialogAppliesTheWholeForm()
{
    ZelvoTable table(ColouredIni, ColouredRows);
    auto *layer = table.add<ZelvoCylinderLayer>();
    ZelvoPanel panel;
    auto &form = panel.show<ZelvoCylinderVisForm>(layer);
    // The scale button is enabled only with variable colour.
    QVERIFY(!child<QPushButton>(form, "colorScaleButton")->isEnabled());
    click(form, "variableColorRadioButton");
    QVERIFY(child<QPushButton>(form, "colorScaleButton")->isEnabled());
    child<QComboBox>(form, "colorFieldCombo")->setCurrentIndex(2);
    // This length is typed but never applied through the panel.
    child<QLineEdit>(form, "fixedLengthEdit")->setText(QStringLiteral("3"));

    ModalAnswerer answerer;
    bool sawDialog = false;
    // The handler runs when the dialog opens modally. It presses the dialog's own Apply, then
    // queues reject so the dialog closes only after control is back in its event loop, which lets
    // the click below return.
    answerer.setHandler([&](QWidget *dialog) {
        sawDialog = qobject_cast<ColorScaleDialog *>(dialog) != nullptr;
        child<QPushButton>(*dialog, "applyButton")->click();
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    });
    click(form, "colorScaleButton");
    QVERIFY(sawDialog);
    // The dialog's Apply stored the pending length 3 and the colour field 2, together with a scale
    // whose first entry is n's minimum, 7.
    QCOMPARE(layer->length(), 3.0);
    QCOMPARE(layer->colorField(), 2);
    QVERIFY(layer->colorScale());
    QCOMPARE(layer->colorScale()->value(0).toDouble(), 7.0);
}

void TestZelvoGlyphVisForms::fixedGreenDrawsGreen()
{
    ZelvoTable table(ColouredIni, ColouredRows);
    auto *layer = table.add<ZelvoHexaLayer>();
    ZelvoPanel panel;
    auto &form = panel.show<ZelvoHexaVisForm>(layer);
    child<QLineEdit>(form, "fixedWidthEdit")->setText(QStringLiteral("6"));
    {
        ModalAnswerer answerer;
        // The answerer picks green in the colour dialog, titled Select Color. Until Apply the
        // layer keeps its fixed colour, blue.
        answerer.setColor(Qt::green);
        click(form, "colorButton");
        QCOMPARE(answerer.boxes().value(0).title, QStringLiteral("Select Color"));
    }
    QCOMPARE(layer->fixedColor(), QColor(Qt::blue));
    panel.apply();
    QCOMPARE(layer->fixedColor(), QColor(Qt::green));

    GlTestWidget widget;
    // Each record's glyph is drawn at its x and y, so the pixel under each centre must be green;
    // the row is taken as 63 minus y, which flips the vertical axis. The pixel at (1, 1), away
    // from all three centres, must not be green.
    renderLitLayer(widget, layer);
    for (const QPoint &centre : {QPoint(10, 10), QPoint(30, 40), QPoint(50, 20)})
        QVERIFY(isGreen(widget.pixel(centre.x(), 63 - centre.y())));
    QVERIFY(!isGreen(widget.pixel(1, 1)));
}

void TestZelvoGlyphVisForms::japanese()
{
    QTranslator translator;
    // The translator is installed only while the forms are built, so their texts are fixed at
    // construction and removing it afterwards changes nothing.
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    QCoreApplication::installTranslator(&translator);
    ZelvoCylinderVisForm cylinder(nullptr);
    ZelvoHexaVisForm hexa(nullptr);
    QCoreApplication::removeTranslator(&translator);

    for (QWidget *form : {static_cast<QWidget *>(&cylinder), static_cast<QWidget *>(&hexa)}) {
        // Every non-empty label must contain a non-ASCII character, except "(m)" and "(4 - 40)",
        // which read the same in both languages.
        for (QLabel *label : form->findChildren<QLabel *>()) {
            const QString text = label->text();
            if (!text.isEmpty() && text != QLatin1String("(m)") && text != QLatin1String("(4 - 40)"))
                QVERIFY2(text.contains(QRegularExpression(QStringLiteral("[^\\x00-\\x7f]"))),
                         qPrintable(text));
        }
    }
    QCOMPARE(child<QRadioButton>(cylinder, "objectColorRadioButton")->text(),
             QStringLiteral("オブジェクトの色に依存"));
    QCOMPARE(child<QGroupBox>(hexa, "groupBox_3")->title(), QStringLiteral("サイズ(幅)"));
}

KELVA_TEST(TestZelvoGlyphVisForms)
#include "tst_zelvoglyphvisforms.moc"
