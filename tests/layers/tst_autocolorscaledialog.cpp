/*
 * Exercises the automatic colour scale dialog by driving its widgets through their object names,
 * as a user would, and checking the preview, the button swatches, any message boxes and the values
 * the dialog reports once accepted. Each test opens the dialog with 0, 100 and 10, which appear as
 * the min, max and step texts, against a registry rebuilt in init and cleared in cleanup. Message
 * and colour dialogs raised during a test are caught by a ModalAnswerer, whose recorded boxes the
 * tests read back. Preset mode is the default, and clicking the continuous radio button switches
 * to the two-colour ramp, enabling its colour buttons and transparency spin boxes.
 */
#include "autocolorscaledialog.h"
#include "colorscaletestutil.h"
#include "colorswatch.h"
#include "enterkey.h"
#include "modalanswerer.h"
#include "testregistry.h"
#include "widgetlookup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

// The fill of the placeholder preview shown for unusable input, as sampled by previewIsGrey.
const QColor Grey(0xc0, 0xc0, 0xc0);

QLineEdit *edit(QDialog &dialog, const char *name)
{
    return child<QLineEdit>(dialog, name);
}

// The legend preview is the pixmap of the label named label_6; it is converted to an image so
// single pixels can be sampled.
QImage preview(QDialog &dialog)
{
    return child<QLabel>(dialog, "label_6")->pixmap(Qt::ReturnByValue).toImage();
}

// A valid preview is also 100 by 250, so the size alone proves nothing; the grey centre pixel and
// the black top-left pixel are what mark the placeholder.
bool previewIsGrey(QDialog &dialog)
{
    const QImage image = preview(dialog);
    return image.size() == QSize(100, 250) && image.pixelColor(50, 125) == Grey
           && image.pixelColor(0, 0) == QColor(Qt::black);
}

// Select-all followed by Delete empties the field first, so the typed text replaces the old value
// rather than being added to it; the keys go through real key events, so the dialog reacts to each
// change as it would to typing.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Renders the icon at 32 by 32; the tests sample pixel 16,16, the middle of the swatch.
QImage iconImage(QPushButton *button)
{
    return button->icon().pixmap(32, 32).toImage();
}

} // namespace

// One test class for the dialog; several tests are data-driven through their matching _data slots.
class TestAutoColorScaleDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithProposal();
    void previewGreysInvalidInput_data();
    void previewGreysInvalidInput();
    void okRefusesBadInput_data();
    void okRefusesBadInput();
    void okAcceptsPreset();
    void continuousOpacities_data();
    void continuousOpacities();
    void colourButtons();
    void emptyRegistryOffersOnlyTheRamp();
    void enterInAFieldPressesOk_data();
    void enterInAFieldPressesOk();

private:
    // Rebuilt for every test, so a test that empties the registry does not affect the next one.
    std::unique_ptr<LoadedRegistry> m_registry;
};

// Reloads the built-in scales and the temporary user file before each test, so the combo box
// always starts from the same list.
void TestAutoColorScaleDialog::init()
{
    m_registry = std::make_unique<LoadedRegistry>();
}

// Destroying the LoadedRegistry clears the singleton registry again.
void TestAutoColorScaleDialog::cleanup()
{
    m_registry.reset();
}

// Checks the defaults: the constructor values in the fields, the first preset selected in preset
// mode, and the ramp controls disabled, with transparency 0 on a 0 to 100 range.
void TestAutoColorScaleDialog::opensWithProposal()
{
    AutoColorScaleDialog dialog(0, 100, 10, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Auto color scale"));
    QCOMPARE(edit(dialog, "minEdit")->text(), QStringLiteral("0"));
    QCOMPARE(edit(dialog, "maxEdit")->text(), QStringLiteral("100"));
    QCOMPARE(edit(dialog, "stepEdit")->text(), QStringLiteral("10"));

    auto *combo = child<QComboBox>(dialog, "presetScaleComboBox");
    // The combo box holds one item per registered scale.
    QCOMPARE(combo->count(), ColorScaleRegistry::instance()->count());
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), FirstPresetName);
    QVERIFY(child<QRadioButton>(dialog, "usePresetRadioButton")->isChecked());
    for (const char *name : {"lowColorButton", "highColorButton"})
        QVERIFY(!child<QPushButton>(dialog, name)->isEnabled());
    for (const char *name : {"lowTransparencySpinBox", "highTransparencySpinBox"}) {
        auto *spin = child<QSpinBox>(dialog, name);
        QVERIFY(!spin->isEnabled());
        QCOMPARE(spin->value(), 0);
        QCOMPARE(spin->maximum(), 100);
    }
    // The first preset runs blue to red.
    const QImage image = preview(dialog);
    QCOMPARE(image.size(), QSize(100, 250));
    // The high end of the scale sits at the top of the legend bar, so red is expected at the top
    // and blue at the bottom.
    QVERIFY(nearColor(legendBarColor(image, true), Red));
    QVERIFY(nearColor(legendBarColor(image, false), Blue));
    // The ramp buttons already show red for the low colour and white for the high colour while
    // they are still disabled.
    QCOMPARE(iconImage(child<QPushButton>(dialog, "lowColorButton")).pixelColor(16, 16), Red);
    QCOMPARE(iconImage(child<QPushButton>(dialog, "highColorButton")).pixelColor(16, 16),
             QColor(Qt::white));
}

// Each row types one text into one field and states whether the preview should turn grey; for
// example, "min above max" puts 200 into min while max stays 100, whereas "valid max" keeps 0
// below 50.
void TestAutoColorScaleDialog::previewGreysInvalidInput_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<bool>("grey");
    QTest::newRow("min equals max") << QByteArray("minEdit") << "100" << false << true;
    QTest::newRow("min above max") << QByteArray("minEdit") << "200" << false << true;
    QTest::newRow("no partition") << QByteArray("stepEdit") << "0" << false << true;
    QTest::newRow("letters in min") << QByteArray("minEdit") << "abc" << false << true;
    QTest::newRow("letters in max") << QByteArray("maxEdit") << "x" << true << true;
    QTest::newRow("letters in step") << QByteArray("stepEdit") << "2a" << false << true;
    QTest::newRow("valid max") << QByteArray("maxEdit") << "50" << false << false;
    QTest::newRow("valid ramp") << QByteArray("stepEdit") << "3" << true << false;
}

// The preview must be valid before the typing, so any grey afterwards comes from the typed text
// alone.
void TestAutoColorScaleDialog::previewGreysInvalidInput()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(bool, continuous);
    QFETCH(bool, grey);

    AutoColorScaleDialog dialog(0, 100, 10, nullptr);
    dialog.show();
    if (continuous)
        QTest::mouseClick(child<QRadioButton>(dialog, "setContinuousRadioButton"), Qt::LeftButton);
    QVERIFY(!previewIsGrey(dialog));
    typeInto(edit(dialog, field.constData()), text);
    QCOMPARE(previewIsGrey(dialog), grey);
}

// Each row fills all three fields and names the single error message OK should raise; "min first"
// shows that when every field is bad, only the min message appears.
void TestAutoColorScaleDialog::okRefusesBadInput_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("partitions");
    QTest::addColumn<QString>("message");
    QTest::newRow("min") << "a" << "100" << "10" << "Please input the min value.";
    QTest::newRow("max") << "0" << "" << "10" << "Please input the max value.";
    // A fractional step is refused, so the number of partitions must be a whole number.
    QTest::newRow("step") << "0" << "100" << "1.5" << "Please input the step value.";
    QTest::newRow("min first") << "a" << "b" << "c" << "Please input the min value.";
    QTest::newRow("equal")
        << "5" << "5" << "10" << "Please input a max value greater than the min value.";
    QTest::newRow("reversed")
        << "10" << "0" << "10" << "Please input a max value greater than the min value.";
    QTest::newRow("zero") << "0" << "1" << "0"
                          << "Please input a number of partitions from 1 to 1000.";
    QTest::newRow("negative") << "0" << "1" << "-3"
                              << "Please input a number of partitions from 1 to 1000.";
    // 1001 is refused while okAcceptsPreset accepts 1000, which puts the upper limit at exactly
    // 1000.
    QTest::newRow("too many") << "0" << "1" << "1001"
                              << "Please input a number of partitions from 1 to 1000.";
}

// A refusal must raise exactly one critical box titled KELVA and leave the dialog open and
// unaccepted.
void TestAutoColorScaleDialog::okRefusesBadInput()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, partitions);
    QFETCH(QString, message);

    AutoColorScaleDialog dialog(0, 100, 10, nullptr);
    dialog.show();
    typeInto(edit(dialog, "minEdit"), minimum);
    typeInto(edit(dialog, "maxEdit"), maximum);
    typeInto(edit(dialog, "stepEdit"), partitions);
    ModalAnswerer answerer;
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);

    QCOMPARE(answerer.texts(), QStringList{message});
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    QCOMPARE(answerer.boxes().first().icon, QMessageBox::Critical);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The refused text stays in the field rather than being reset to the proposal.
    QCOMPARE(edit(dialog, "stepEdit")->text(), partitions);
}

// "2.5e1" is read as 25, so exponent notation is accepted, as are a negative min and the upper
// limit of 1000 partitions; the chosen combo index is then reported as the preset index.
void TestAutoColorScaleDialog::okAcceptsPreset()
{
    AutoColorScaleDialog dialog(0, 100, 10, nullptr);
    dialog.show();
    typeInto(edit(dialog, "minEdit"), QStringLiteral("-5"));
    typeInto(edit(dialog, "maxEdit"), QStringLiteral("2.5e1"));
    typeInto(edit(dialog, "stepEdit"), QStringLiteral("1000"));
    auto *combo = child<QComboBox>(dialog, "presetScaleComboBox");
    combo->setCurrentIndex(2);
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.minimum(), -5.0);
    QCOMPARE(dialog.maximum(), 25.0);
    QCOMPARE(dialog.partitions(), 1000);
    QCOMPARE(dialog.presetIndex(), 2);
}

// The spin boxes hold a transparency percentage that the dialog reports as an opacity of 1 minus
// the percentage over 100; for example, 50 gives 0.5 and 25 gives 0.75.
void TestAutoColorScaleDialog::continuousOpacities_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<double>("lowOpacity");
    QTest::addColumn<double>("highOpacity");
    QTest::newRow("opaque") << 0 << 0 << 1.0 << 1.0;
    QTest::newRow("top invisible") << 0 << 100 << 1.0 << 0.0;
    QTest::newRow("halves") << 50 << 25 << 0.5 << 0.75;
}

void TestAutoColorScaleDialog::continuousOpacities()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(double, lowOpacity);
    QFETCH(double, highOpacity);

    AutoColorScaleDialog dialog(0, 100, 10, nullptr);
    dialog.show();
    // Choosing the ramp disables the preset combo box and enables both transparency spin boxes.
    QTest::mouseClick(child<QRadioButton>(dialog, "setContinuousRadioButton"), Qt::LeftButton);
    QVERIFY(!child<QComboBox>(dialog, "presetScaleComboBox")->isEnabled());
    auto *lowSpin = child<QSpinBox>(dialog, "lowTransparencySpinBox");
    auto *highSpin = child<QSpinBox>(dialog, "highTransparencySpinBox");
    QVERIFY(lowSpin->isEnabled() && highSpin->isEnabled());
    lowSpin->setValue(low);
    highSpin->setValue(high);
    // A ramp preview shows its ends without transparency: red up from white.
    QVERIFY(nearColor(legendBarColor(preview(dialog), false), Red));
    QVERIFY(nearColor(legendBarColor(preview(dialog), true), QColor(Qt::white)));
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // In ramp mode the dialog reports -1 in place of a preset index.
    QCOMPARE(dialog.presetIndex(), -1);
    const AutoColorScaleDialog::ContinuousSettings ramp = dialog.continuousSettings();
    QCOMPARE(ramp.lowColor, Red);
    QCOMPARE(ramp.highColor, QColor(Qt::white));
    QCOMPARE(ramp.lowOpacity, lowOpacity);
    QCOMPARE(ramp.highOpacity, highOpacity);
}

void TestAutoColorScaleDialog::colourButtons()
{
    AutoColorScaleDialog dialog(0, 100, 10, nullptr);
    dialog.show();
    QTest::mouseClick(child<QRadioButton>(dialog, "setContinuousRadioButton"), Qt::LeftButton);
    auto *low = child<QPushButton>(dialog, "lowColorButton");
    auto *high = child<QPushButton>(dialog, "highColorButton");

    {
        // The inner scope ends this answerer, which has no colour set, before the next one is
        // created, so the colour dialog it answers leaves the low swatch red.
        ModalAnswerer cancelled;
        low->click();
        QCOMPARE(cancelled.boxes().size(), 1);
        QCOMPARE(cancelled.boxes().first().title, QStringLiteral("Select Color"));
    }
    QCOMPARE(iconImage(low).pixelColor(16, 16), Red);

    ModalAnswerer answerer;
    answerer.setColor(Green);
    low->click();
    QCOMPARE(iconImage(low).pixelColor(16, 16), Green);
    // The new low colour reaches both the button swatch and the bottom of the preview.
    QVERIFY(nearColor(legendBarColor(preview(dialog), false), Green));

    // An unchanged colour still gives the button a fresh swatch.
    answerer.setColor(Qt::white);
    // The icon's cache key changes whenever a new icon is set, so a different key shows the swatch
    // was replaced even though the colour is still white.
    const qint64 before = high->icon().cacheKey();
    high->click();
    QVERIFY(high->icon().cacheKey() != before);
    QCOMPARE(iconImage(high).pixelColor(16, 16), QColor(Qt::white));

    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(dialog.continuousSettings().lowColor, Green);
}

// Clearing after init leaves no presets, so the dialog must fall back to the ramp: the preset
// choice is disabled, the ramp is checked, the preview is valid, and the preset index stays -1
// through OK.
void TestAutoColorScaleDialog::emptyRegistryOffersOnlyTheRamp()
{
    ColorScaleRegistry::instance()->clear(true);
    AutoColorScaleDialog dialog(0, 100, 10, nullptr);
    dialog.show();
    QVERIFY(!child<QRadioButton>(dialog, "usePresetRadioButton")->isEnabled());
    QVERIFY(child<QRadioButton>(dialog, "setContinuousRadioButton")->isChecked());
    QVERIFY(child<QPushButton>(dialog, "lowColorButton")->isEnabled());
    QVERIFY(!previewIsGrey(dialog));
    QCOMPARE(dialog.presetIndex(), -1);
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.presetIndex(), -1);
}

// One row for each text field and spin box, named after the widget's object name.
void TestAutoColorScaleDialog::enterInAFieldPressesOk_data()
{
    QTest::addColumn<QString>("field");
    for (const char *field : {"minEdit", "maxEdit", "stepEdit", "lowTransparencySpinBox", "highTransparencySpinBox"})
        QTest::newRow(field) << field;
}

// Enter in a field is OK, never a colour button.
void TestAutoColorScaleDialog::enterInAFieldPressesOk()
{
    QFETCH(QString, field);
    AutoColorScaleDialog dialog(0, 100, 10, nullptr);
    dialog.show();
    // The ramp's colour buttons stand right after the fields.
    QTest::mouseClick(child<QRadioButton>(dialog, "setContinuousRadioButton"), Qt::LeftButton);
    ModalAnswerer answerer;
    // The proposed 0, 100 and 10 are valid, so pressing Enter must click okButton alone and accept
    // the dialog without raising any box.
    QCOMPARE(buttonsEnterClicks(child<QWidget>(dialog, field.toLatin1().constData())), QStringList{"okButton"});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(answerer.boxes().isEmpty());
}

KELVA_TEST(TestAutoColorScaleDialog)
#include "tst_autocolorscaledialog.moc"
