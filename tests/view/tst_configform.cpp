/*
 * Drives the settings dialog against a RecordingView and checks what reaches the view, and when.
 * Each test opens ConfigForm on a view and works its controls by object name through child<>. It
 * then clicks Apply or Cancel, or presses Escape, and compares the view's state, mostly as the
 * one-line-per-value list from snapshot. ModalAnswerer answers the colour dialogs that the swatch
 * buttons open, and MessageLog captures the lines that the light-colour buttons log. The tests
 * expect control changes to reach the view on Apply and not before; Cancel puts back the opening
 * values, while Escape rejects without restoring them.
 */
#include "configform.h"
#include "glhelper.h"
#include "messagelog.h"
#include "modalanswerer.h"
#include "testregistry.h"
#include "viewtestsupport.h"
#include "waituntil.h"
#include "widgetlookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {

// Every view value the dialog reads or writes, one line each, so that a
// difference names the value.
QStringList snapshot(const GLWidget &view)
{
    // Formats a four-component light colour as numbers separated by spaces, so a change in any
    // component, alpha included, changes the line.
    const auto rgba = [](const QVector4D &v) {
        return QStringLiteral("%1 %2 %3 %4").arg(v.x()).arg(v.y()).arg(v.z()).arg(v.w());
    };
    // The order is fixed: applyThenCancelRestoresOpening compares lines by index, and
    // openAndCancelEqualsScaleColours rewrites the two scale lines by pattern. Colours print
    // through name(), so only their RGB is compared. Button and modifier enums print as integers;
    // for example, Qt::AltModifier prints as 134217728.
    return {
        QStringLiteral("projection %1").arg(view.projectionMode()),
        QStringLiteral("rendering %1").arg(view.renderingMode()),
        QStringLiteral("light %1 at %2").arg(view.lightDirection()).arg(view.lightElevation()),
        QStringLiteral("specular ") + rgba(view.lightSpecular()),
        QStringLiteral("ambient ") + rgba(view.lightAmbient()),
        QStringLiteral("background ") + view.backgroundColor().name(),
        QStringLiteral("background2 %1 %2").arg(view.backgroundColor2().name()).arg(view.isGradientEnabled()),
        QStringLiteral("scale %1 %2").arg(view.horizontalScaleColor().name(), view.verticalScaleColor().name()),
        QStringLiteral("scale label %1 %2")
            .arg(view.horizontalScaleLabelColor().name(), view.verticalScaleLabelColor().name()),
        QStringLiteral("axes %1 %2 %3").arg(view.xAxisColor().name(), view.yAxisColor().name(), view.zAxisColor().name()),
        QStringLiteral("axis labels %1 %2 %3")
            .arg(view.xAxisLabelColor().name(), view.yAxisLabelColor().name(), view.zAxisLabelColor().name()),
        QStringLiteral("rotate %1 %2").arg(int(view.rotateButton())).arg(int(view.rotateModifier())),
        QStringLiteral("move %1 %2").arg(int(view.moveButton())).arg(int(view.moveModifier())),
        QStringLiteral("wheel %1").arg(view.wheelDirection()),
        QStringLiteral("shadow %1 %2 %3").arg(view.shadowMode()).arg(view.shadowDarkness(1)).arg(view.shadowDarkness(2)),
    };
}

// A view whose values all differ from the dialog's build defaults.
void giveOpeningValues(GLWidget &view)
{
    // Each setter moves a value away from what changeEverything makes the dialog write, so
    // applyThenCancelRestoresOpening can require every snapshot line to change on Apply.
    view.setViewMode(0);
    view.setRenderingMode(1);
    view.setLightPosition(3, 60);
    view.setLightSpecular(0.5f, 0.25f, 0.75f);
    view.setLightAmbient(0.25f, 0.5f, 0.75f, 0.5f);
    view.setBackgroundColor(QColor(10, 20, 30));
    view.setBackgroundColor2(QColor(40, 50, 60));
    view.setHorizontalScaleColor(QColor(1, 2, 3));
    // The vertical scale colours differ from the horizontal ones so that
    // openAndCancelEqualsScaleColours can see the dialog overwrite them with the horizontal ones.
    view.setVerticalScaleColor(QColor(200, 0, 0));
    view.setHorizontalScaleLabelColor(QColor(4, 5, 6));
    view.setVerticalScaleLabelColor(QColor(0, 200, 0));
    view.setXAxisColor(QColor(7, 8, 9));
    view.setYAxisLabelColor(QColor(9, 8, 7));
    view.setRotateButton(Qt::MiddleButton);
    view.setRotateModifier(Qt::ShiftModifier);
    view.setMoveButton(Qt::LeftButton);
    view.setMoveModifier(Qt::ControlModifier);
    view.setWheelDirection(-1);
    // Shadow mode 2 with darkness 40; changeEverything selects no shadow, so the shadow line
    // changes on Apply.
    view.setShadowMode(2, 40);
}

// Changes every control and working colour of the dialog.
void changeEverything(ConfigForm &form, ModalAnswerer &answerer)
{
    child<QRadioButton>(form, "perspectiveButton")->setChecked(true);
    child<QRadioButton>(form, "wireframeButton")->setChecked(true);
    child<QPushButton>(form, "nwButton")->click();
    child<QSpinBox>(form, "angleSpinBox")->setValue(80);
    // Every colour dialog opened below is answered with yellow, so all twelve swatch buttons in
    // the list receive the same new colour.
    answerer.setColor(QColor(255, 255, 0));
    for (const char *name : {"pushButton_10", "pushButton_11", "bgColorButton", "gradationBgColorButton",
                             "scaleColorButton", "scaleLabelColorButton", "xAxisColorButton",
                             "yAxisColorButton", "zAxisColorButton", "xAxisLabelColorButton",
                             "yAxisLabelColorButton", "zAxisLabelColorButton"})
        child<QPushButton>(form, name)->click();
    // Entry 2 of the rotate-button combo is the right button (2), and entry 3 of a modifier combo
    // is Alt (0x08000000). Together they give the "rotate 2 134217728" line that is checked after
    // Apply.
    child<QComboBox>(form, "rotateButtonComboBox")->setCurrentIndex(2);
    child<QComboBox>(form, "rotateModifierComboBox")->setCurrentIndex(3);
    child<QComboBox>(form, "moveButtonComboBox")->setCurrentIndex(1);
    child<QComboBox>(form, "moveModifierComboBox")->setCurrentIndex(0);
    child<QComboBox>(form, "wheelDirComboBox")->setCurrentIndex(0);
    child<QRadioButton>(form, "noShadowButton")->setChecked(true);
}

// Counts the rendering-mode changes that reach a model.
class CountingModel : public BoxModel
{
public:
    // A unit box at the origin is enough, because only the rendering-mode calls matter here.
    CountingModel()
        : BoxModel(QStringLiteral("counting.dat"), BoundingBox(0, 0, 0, 1, 1, 1))
    {
    }
    // Counts the call, then forwards it to the base so that the model still changes mode.
    void setRenderingMode(int mode) override
    {
        ++renderingChanges;
        BoxModel::setRenderingMode(mode);
    }
    // Tests reset this to 0 after setting up the view, so only the calls made by the dialog are
    // counted.
    int renderingChanges = 0;
};

} // namespace

class TestConfigForm : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void openingValuesInControls_data();
    void openingValuesInControls();
    void controlsReachTheView_data();
    void controlsReachTheView();
    void applyThenCancelRestoresOpening();
    void openAndCancelEqualsScaleColours();
    void escapeKeepsApplied();
    void gradientCheckBox();
    void lightColoursChangeRgbOnly();
    void cancelledColourDialogChangesNothing();
    void shadowsCancelKeepsDarknessPerMode();
    void darknessPairsWithoutEcho();
    void lightDirectionOutsideTheButtons();
    void applyUnchangedRecomputesNothing();
    void appliedBackgroundIsDrawn();
};

void TestConfigForm::window()
{
    RecordingView view;
    ConfigForm form(&view, nullptr);
    QCOMPARE(form.windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(form.size(), QSize(508, 442));
    const Qt::WindowFlags flags = form.windowFlags();
    // The frame keeps a title but offers no close, context-help or system-menu button.
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowSystemMenuHint)));
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QCOMPARE(form.palette().color(QPalette::Inactive, QPalette::Window), QColor(128, 128, 128));
    QVERIFY(form.autoFillBackground());

    auto *tabs = child<QTabWidget>(form, "tabWidget");
    QCOMPARE(tabs->count(), 3);
    // The tab texts are joined without separators, so one comparison checks all three texts and
    // their order.
    QCOMPARE(tabs->tabText(0) + tabs->tabText(1) + tabs->tabText(2), QStringLiteral("ViewportConfigurationShadows"));
    QCOMPARE(tabs->currentIndex(), 0);

    // Only "No shadow" and the light-angle shadows are offered.
    auto *shadows = child<QWidget>(form, "shadowsTab");
    // isVisibleTo the tab checks each widget's own visibility without showing the dialog.
    QVERIFY(!child<QRadioButton>(form, "shadowMethod1Button")->isVisibleTo(shadows));
    QVERIFY(!child<QSlider>(form, "darknessSlider_2")->isVisibleTo(shadows));
    QVERIFY(!child<QSpinBox>(form, "darknessSpin_2")->isVisibleTo(shadows));
    QVERIFY(child<QRadioButton>(form, "shadowMethod2Button")->isVisibleTo(shadows));
    QVERIFY(child<QSlider>(form, "darknessSlider")->isVisibleTo(shadows));

    auto *swatch = child<QPushButton>(form, "xAxisColorButton");
    QCOMPARE(swatch->iconSize(), QSize(32, 16));
    // The swatch icon shows the view's current axis colour, sampled here at the icon's centre
    // pixel (16, 8).
    QCOMPARE(swatch->icon().pixmap(32, 16).toImage().pixelColor(16, 8), view.xAxisColor());
    QCOMPARE(child<QPushButton>(form, "bgColorButton")->minimumWidth(), 80);

    auto *modifiers = child<QComboBox>(form, "moveModifierComboBox");
    QStringList entries;
    for (int i = 0; i < modifiers->count(); ++i)
        entries << modifiers->itemText(i);
    // The entry order (None, Shift, Ctrl, Alt at indices 0 to 3) is the order that the modifier
    // index columns below rely on.
    QCOMPARE(entries, QStringList({"None", "Shift", "Ctrl", "Alt"}));
}

// The columns hold raw Qt values: 1 is Qt::LeftButton, 2 RightButton and 4 MiddleButton;
// 0x02000000 is Shift, 0x04000000 Ctrl and 0x08000000 Alt. The rows fix the combo mapping: in the
// button combo, left is 0, middle 1 and right 2; in the wheel combo, 1 is entry 0 and -1 is entry
// 1.
void TestConfigForm::openingValuesInControls_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifier");
    QTest::addColumn<int>("wheel");
    QTest::addColumn<int>("buttonEntry");
    QTest::addColumn<int>("modifierEntry");
    QTest::addColumn<int>("wheelEntry");
    QTest::newRow("right, shift, front to back") << 2 << 0x02000000 << -1 << 2 << 1 << 1;
    QTest::newRow("middle, ctrl") << 4 << 0x04000000 << 1 << 1 << 2 << 0;
    QTest::newRow("alt") << 1 << 0x08000000 << 1 << 0 << 3 << 0;
    // 3 is left and right together, 0x06000000 is Shift and Ctrl together, and 5 is not a wheel
    // direction. None of them has an entry, so each combo opens at index 0.
    QTest::newRow("unknown values open as the first entries") << 3 << 0x06000000 << 5 << 0 << 0 << 0;
}

void TestConfigForm::openingValuesInControls()
{
    QFETCH(int, button);
    QFETCH(int, modifier);
    QFETCH(int, wheel);
    RecordingView view;
    view.setRotateButton(Qt::MouseButton(button));
    // Only the rotate button, the move modifier and the wheel direction are set, matching the
    // three combos checked below.
    view.setMoveModifier(Qt::KeyboardModifiers(modifier));
    view.setWheelDirection(wheel);
    ConfigForm form(&view, nullptr);
    // QTEST compares against the column of the same name in the current data row.
    QTEST(child<QComboBox>(form, "rotateButtonComboBox")->currentIndex(), "buttonEntry");
    QTEST(child<QComboBox>(form, "moveModifierComboBox")->currentIndex(), "modifierEntry");
    QTEST(child<QComboBox>(form, "wheelDirComboBox")->currentIndex(), "wheelEntry");
}

void TestConfigForm::controlsReachTheView_data()
{
    QTest::addColumn<QByteArray>("combo");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("expected");
    // Expected strings use snapshot's format. "move 2 134217728" is the view's move button 2
    // (right), left as it was, now paired with Alt; "rotate 4 0" is the middle button with no
    // modifier.
    QTest::newRow("front to back") << QByteArray("wheelDirComboBox") << 1 << "wheel -1";
    QTest::newRow("center rotates") << QByteArray("rotateButtonComboBox") << 1 << "rotate 4 0";
    QTest::newRow("right rotates") << QByteArray("rotateButtonComboBox") << 2 << "rotate 2 0";
    QTest::newRow("alt moves") << QByteArray("moveModifierComboBox") << 3 << "move 2 134217728";
    QTest::newRow("left moves") << QByteArray("moveButtonComboBox") << 0 << "move 1 0";
}

void TestConfigForm::controlsReachTheView()
{
    QFETCH(QByteArray, combo);
    QFETCH(int, entry);
    QFETCH(QString, expected);
    RecordingView view;
    ConfigForm form(&view, nullptr);
    child<QComboBox>(form, combo.constData())->setCurrentIndex(entry);
    // Checked before Apply as well, so a combo that wrote to the view straight away would fail
    // here.
    QVERIFY(!snapshot(view).contains(expected));
    child<QPushButton>(form, "applyButton")->click();
    // On failure the whole snapshot is printed, showing which line differs.
    QVERIFY2(snapshot(view).contains(expected), qPrintable(snapshot(view).join('\n')));
}

void TestConfigForm::applyThenCancelRestoresOpening()
{
    RecordingView view;
    giveOpeningValues(view);
    // The dialog opens with the scale colours equal, as it leaves them.
    view.setVerticalScaleColor(view.horizontalScaleColor());
    view.setVerticalScaleLabelColor(view.horizontalScaleLabelColor());
    const QStringList opening = snapshot(view);

    ModalAnswerer answerer;
    ConfigForm form(&view, nullptr);
    changeEverything(form, answerer);
    child<QPushButton>(form, "applyButton")->click();
    const QStringList applied = snapshot(view);
    // Each line must differ after Apply, so every value that snapshot covers is shown to reach the
    // view.
    for (int i = 0; i < opening.size(); ++i)
        QVERIFY2(applied.at(i) != opening.at(i), qPrintable(applied.at(i)));
    // nwButton selects light direction 7, and the spin box set the elevation to 80.
    QVERIFY(applied.contains("light 7 at 80"));
    QVERIFY(applied.contains("rotate 2 134217728"));

    // Shown first, so that isVisible being false afterwards proves that Cancel closed the dialog.
    form.show();
    child<QPushButton>(form, "cancelButton")->click();
    QVERIFY(!form.isVisible());
    // Cancel restores every value, including the already-equal scale colours, to what the view
    // held when the dialog opened.
    QCOMPARE(snapshot(view), opening);
}

void TestConfigForm::openAndCancelEqualsScaleColours()
{
    // Runs once per button: with no control touched, both Cancel and Apply leave the vertical
    // scale colours equal to the horizontal ones.
    for (const char *button : {"cancelButton", "applyButton"}) {
        RecordingView view;
        giveOpeningValues(view);
        QStringList expected = snapshot(view);
        const QString horizontal = view.horizontalScaleColor().name();
        const QString horizontalLabel = view.horizontalScaleLabelColor().name();
        ConfigForm form(&view, nullptr);
        child<QPushButton>(form, button)->click();
        // Turns the expected line "scale #h #v" into "scale #h #h". The pattern cannot match the
        // "scale label" line, because "label" is not a '#' colour name, so that line gets its own
        // pattern next.
        expected.replaceInStrings(QRegularExpression("^scale (#\\w+) #\\w+$"), "scale \\1 \\1");
        expected.replaceInStrings(QRegularExpression("^scale label (#\\w+) #\\w+$"), "scale label \\1 \\1");
        QCOMPARE(snapshot(view), expected);
        QCOMPARE(view.verticalScaleColor().name(), horizontal);
        QCOMPARE(view.verticalScaleLabelColor().name(), horizontalLabel);
    }
}

void TestConfigForm::escapeKeepsApplied()
{
    RecordingView view;
    ModalAnswerer answerer;
    ConfigForm form(&view, nullptr);
    changeEverything(form, answerer);
    child<QPushButton>(form, "applyButton")->click();
    const QStringList applied = snapshot(view);
    form.show();
    waitForExposed(&form);
    // Escape rejects the dialog, as result() shows, but unlike the Cancel button it leaves the
    // applied values in the view.
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(snapshot(view), applied);
}

void TestConfigForm::gradientCheckBox()
{
    RecordingView view;
    ModalAnswerer answerer;
    answerer.setColor(QColor(0, 0, 255));
    ConfigForm form(&view, nullptr);
    auto *gradient = child<QCheckBox>(form, "gradientCheckBox");
    auto *second = child<QPushButton>(form, "gradationBgColorButton");
    auto *apply = child<QPushButton>(form, "applyButton");

    // Checked while the second colour is still invalid: no gradient.
    QVERIFY(!gradient->isChecked() && !second->isEnabled());
    // Checking the box enables the second-colour button.
    gradient->setChecked(true);
    QVERIFY(second->isEnabled());
    // The second colour is still invalid, so Apply leaves the gradient off even though the box is
    // checked.
    apply->click();
    QVERIFY(!view.backgroundColor2().isValid());
    QVERIFY(!view.isGradientEnabled());

    // The answerer supplies blue. Unchecking the box then disables the button again, and Apply
    // keeps the gradient off.
    second->click();
    gradient->setChecked(false);
    QVERIFY(!second->isEnabled());
    apply->click();
    QVERIFY(!view.isGradientEnabled());

    // The chosen colour was kept for a later Apply.
    gradient->setChecked(true);
    // Checking the box again and applying now turns the gradient on with the blue chosen earlier,
    // without a new colour dialog.
    apply->click();
    QVERIFY(view.isGradientEnabled());
    QCOMPARE(view.backgroundColor2(), QColor(0, 0, 255));
}

void TestConfigForm::lightColoursChangeRgbOnly()
{
    RecordingView view;
    view.setLightSpecular(0.5f, 0.5f, 0.5f);
    view.setLightAmbient(0.25f, 0.5f, 0.75f, 0.5f);
    ModalAnswerer answerer;
    // 51 / 255 = 0.2, so this colour becomes (1.0, 0.0, 0.2) in the view's float components.
    answerer.setColor(QColor(255, 0, 51));
    ConfigForm form(&view, nullptr);
    MessageLog log;
    // pushButton_11 sets the ambient light and pushButton_10 the specular, as the log lines show.
    // Each click logs the old RGB and then the new one, with six decimals.
    child<QPushButton>(form, "pushButton_11")->click();
    child<QPushButton>(form, "pushButton_10")->click();
    QCOMPARE(log.matching("Light Ambient  : "),
             QStringList({"Light Ambient  : (0.250000, 0.500000, 0.750000)",
                          "Light Ambient  : (1.000000, 0.000000, 0.200000)"}));
    QCOMPARE(log.matching("Light Specular : "),
             QStringList({"Light Specular : (0.500000, 0.500000, 0.500000)",
                          "Light Specular : (1.000000, 0.000000, 0.200000)"}));
    // Not before Apply.
    QCOMPARE(view.lightAmbient(), QVector4D(0.25f, 0.5f, 0.75f, 0.5f));
    // The swatch shows the new colour at once, while the view waits for Apply.
    QCOMPARE(child<QPushButton>(form, "pushButton_11")->icon().pixmap(32, 16).toImage().pixelColor(0, 0),
             QColor(255, 0, 51));

    child<QPushButton>(form, "applyButton")->click();
    // Only RGB is replaced: ambient keeps its alpha of 0.5, and specular's alpha reads 1.0.
    QCOMPARE(view.lightAmbient(), QVector4D(1.0f, 0.0f, 0.2f, 0.5f));
    QCOMPARE(view.lightSpecular(), QVector4D(1.0f, 0.0f, 0.2f, 1.0f));
}

void TestConfigForm::cancelledColourDialogChangesNothing()
{
    RecordingView view;
    ModalAnswerer answerer; // no colour: every colour dialog is cancelled
    ConfigForm form(&view, nullptr);
    const QStringList before = snapshot(view);
    MessageLog log;
    for (const char *name : {"bgColorButton", "xAxisColorButton", "pushButton_10"})
        child<QPushButton>(form, name)->click();
    // One colour dialog opens per click, and the answerer cancels each one.
    QCOMPARE(answerer.boxes().size(), 3);
    // The specular button logs only the old colour when its dialog is cancelled.
    QCOMPARE(log.matching("Light Specular").size(), 1);
    // The background swatch still shows the view's colour.
    QCOMPARE(child<QPushButton>(form, "bgColorButton")->icon().pixmap(32, 16).toImage().pixelColor(0, 0),
             view.backgroundColor());
    child<QPushButton>(form, "applyButton")->click();
    // Apply after three cancelled choices leaves every snapshot line as it was.
    QCOMPARE(snapshot(view), before);
}

void TestConfigForm::shadowsCancelKeepsDarknessPerMode()
{
    RecordingView view;
    // The view starts with no shadow.
    QCOMPARE(view.shadowMode(), 0);
    {
        ConfigForm form(&view, nullptr);
        child<QRadioButton>(form, "shadowMethod2Button")->setChecked(true);
        child<QSlider>(form, "darknessSlider")->setValue(55);
        child<QPushButton>(form, "applyButton")->click();
        QCOMPARE(view.shadowMode(), 2);
        QCOMPARE(view.shadowDarkness(2), 55);
        // Cancel restores mode 0. The form is destroyed at the end of the block, before the second
        // dialog opens on the same view.
        child<QPushButton>(form, "cancelButton")->click();
    }
    QCOMPARE(view.shadowMode(), 0);
    QCOMPARE(view.shadowDarkness(0), 0);
    // Darkness is held per mode, and the 55 applied for mode 2 is not reverted by Cancel.
    QCOMPARE(view.shadowDarkness(2), 55);

    ConfigForm again(&view, nullptr);
    // The new dialog loads mode 2's darkness of 55 into the slider and spin box, even though "No
    // shadow" is checked.
    QCOMPARE(child<QSlider>(again, "darknessSlider")->value(), 55);
    QCOMPARE(child<QSpinBox>(again, "darknessSpin")->value(), 55);
    QVERIFY(child<QRadioButton>(again, "noShadowButton")->isChecked());
}

void TestConfigForm::darknessPairsWithoutEcho()
{
    RecordingView view;
    ConfigForm form(&view, nullptr);
    auto *slider = child<QSlider>(form, "darknessSlider");
    auto *spin = child<QSpinBox>(form, "darknessSpin");
    QSignalSpy sliderChanges(slider, &QSlider::valueChanged);
    QSignalSpy spinChanges(spin, QOverload<int>::of(&QSpinBox::valueChanged));

    // Setting the slider moves the spin box without the spin box emitting valueChanged.
    slider->setValue(75);
    QCOMPARE(spin->value(), 75);
    QCOMPARE(spinChanges.count(), 0);
    // The slider follows the spin box too. The single slider signal counted comes from
    // setValue(75), so updating the slider from the spin box is also silent.
    spin->setValue(20);
    QCOMPARE(slider->value(), 20);
    QCOMPARE(sliderChanges.count(), 1);

    // The pair on the hidden shadow row is kept in step as well.
    auto *hiddenSpin = child<QSpinBox>(form, "darknessSpin_2");
    hiddenSpin->setValue(64);
    QCOMPARE(child<QSlider>(form, "darknessSlider_2")->value(), 64);
    // Nothing reaches the view without Apply: mode 2's darkness stays at 30 and no frame is drawn.
    QCOMPARE(view.shadowDarkness(2), 30);
    QCOMPARE(view.frames, 0);
}

void TestConfigForm::lightDirectionOutsideTheButtons()
{
    RecordingView view;
    // No direction button stands for direction 9, as the loop below confirms.
    view.setLightPosition(9, 30);
    ConfigForm form(&view, nullptr);
    // Therefore no checkable button opens checked.
    for (QPushButton *button : form.findChildren<QPushButton *>()) {
        if (button->isCheckable())
            QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    }
    child<QSpinBox>(form, "angleSpinBox")->setValue(70);
    child<QPushButton>(form, "applyButton")->click();
    // Apply keeps direction 9 even though no button matches it, while still taking the new
    // elevation of 70.
    QCOMPARE(view.lightDirection(), 9);
    QCOMPARE(view.lightElevation(), 70);

    // eButton selects direction 2.
    child<QPushButton>(form, "eButton")->click();
    child<QPushButton>(form, "applyButton")->click();
    QCOMPARE(view.lightDirection(), 2);
}

void TestConfigForm::applyUnchangedRecomputesNothing()
{
    CountingModel model;
    RecordingView view;
    view.addModel(&model);
    // The view already has shadow mode 2 and rendering mode 1, so the unchanged Apply writes
    // values equal to the current ones.
    view.setShadowMode(2, 40);
    view.setRenderingMode(1);
    // Calls made during setup are not counted.
    model.renderingChanges = 0;
    ConfigForm form(&view, nullptr);
    // Frames drawn during setup and while opening the dialog are dropped.
    view.clearFrames();
    child<QPushButton>(form, "applyButton")->click();
    // Apply with an unchanged rendering mode does not pass that mode on to the model.
    QCOMPARE(model.renderingChanges, 0);
    // The two light colours and the final repaint; a shadow recompute would add one.
    QCOMPARE(view.frames, 3);
    // Detaches the counting model from the view before both go out of scope.
    view.removeAllModels();
}

void TestConfigForm::appliedBackgroundIsDrawn()
{
    RecordingView view;
    // Axes, scale and logo are hidden, so the frame corners show only the background.
    view.showAxis(false);
    view.showScale(false);
    view.showLogo(false);
    ModalAnswerer answerer;
    answerer.setColor(QColor(0, 0, 255));
    ConfigForm form(&view, nullptr);
    child<QPushButton>(form, "bgColorButton")->click();
    // Choosing the colour alone does not repaint the background in blue.
    QVERIFY(!colorNear(view.grabFramebuffer().pixelColor(0, 0), Qt::blue));
    child<QPushButton>(form, "applyButton")->click();
    const QImage frame = view.grabFramebuffer();
    // All four corners are checked, so a gradient or a partial fill would fail.
    for (const QPoint &corner : {QPoint(0, 0), QPoint(frame.width() - 1, 0), QPoint(0, frame.height() - 1),
                                 QPoint(frame.width() - 1, frame.height() - 1)})
        QVERIFY2(colorNear(frame.pixelColor(corner), Qt::blue), qPrintable(frame.pixelColor(corner).name()));
}

KELVA_TEST(TestConfigForm)
#include "tst_configform.moc"
