/*
 * Edits a GLWidget's display settings in a dialog. The constructor takes a snapshot of the view
 * into m_opening and copies it into m_working. The controls show m_opening, the colour buttons
 * edit m_working, and applySettings writes the controls plus m_working into the view.
 * restoreSettings writes m_opening back, and reject calls it, so Cancel or Escape also undo
 * earlier Apply presses. Combo-box entries are turned into stored values and back through fixed
 * value tables whose order must match the entry lists built in fillComboBoxes.
 */
#include "configform.h"

#include "dialogbuttons.h"
#include "glwidget.h"
#include "ui_configform.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QPixmap>

namespace {

// The order of each table is the order of the combo entries: entry 1 of a button combo stands for
// the middle button, and entry 3 of a modifier combo for Alt.
const int MouseButtons[] = {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton};
const int Modifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
// Entry 0, "Back to front", stores 1, and entry 1 stores -1.
const int WheelDirections[] = {1, -1};

// The entry showing a stored value; a value not in the list shows the first entry.
template <std::size_t N>
int entryOf(const int (&values)[N], int value)
{
    // Example: looking up Qt::ControlModifier in Modifiers gives entry 2. A combination such as
    // Shift+Ctrl matches no entry, so the combo shows entry 0, None.
    for (std::size_t i = 0; i < N; ++i) {
        if (values[i] == value)
            return int(i);
    }
    return 0;
}

template <std::size_t N>
int valueOf(const int (&values)[N], int entry)
{
    // The entry is clamped, so the -1 of an empty combo maps to the first value and an index past
    // the end maps to the last.
    return values[qBound(0, entry, int(N) - 1)];
}

void setSwatch(QPushButton *button, const QColor &colour)
{
    // A 32 by 16 pixmap filled with one colour turns the button's icon into a colour swatch.
    QPixmap swatch(32, 16);
    swatch.fill(colour);
    button->setIcon(QIcon(swatch));
}

// Light colours are fractions; a value out of 0..1 from a settings file must
// not make the swatch an invalid colour.
QColor opaqueLightColour(const QVector4D &rgba)
{
    // Alpha is fixed at 1, so the swatch shows the hue whatever the stored fourth component holds.
    return QColor::fromRgbF(qBound(0.0f, rgba.x(), 1.0f), qBound(0.0f, rgba.y(), 1.0f),
                            qBound(0.0f, rgba.z(), 1.0f), 1.0);
}

} // namespace

ConfigForm::ConfigForm(GLWidget *view, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ConfigForm>())
    , m_view(view)
    , m_opening(readSettings(view))
    , m_working(m_opening)
{
    m_ui->setupUi(this);

    // The dialog's background is filled in a fixed mid grey rather than the style's window colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(palette);
    setAutoFillBackground(true);

    // The button ids are the light direction codes the view uses: 0 to 7 are the compass points
    // clockwise from north, and 8 is the top.
    m_lightGroup = new QButtonGroup(this);
    const QList<QPushButton *> lightButtons = {m_ui->nButton, m_ui->neButton, m_ui->eButton,
                                               m_ui->seButton, m_ui->sButton, m_ui->swButton,
                                               m_ui->wButton, m_ui->nwButton, m_ui->topButton};
    for (int code = 0; code < lightButtons.size(); ++code)
        m_lightGroup->addButton(lightButtons.at(code), code);
    // drawSwatches reads m_opening, which the initializer list has already filled.
    drawSwatches();

    // Grouping the radio buttons makes them mutually exclusive, since they sit in different
    // layouts.
    m_projectionGroup = new QButtonGroup(this);
    m_projectionGroup->addButton(m_ui->orthoButton);
    m_projectionGroup->addButton(m_ui->perspectiveButton);
    m_renderingGroup = new QButtonGroup(this);
    m_renderingGroup->addButton(m_ui->smoothButton);
    m_renderingGroup->addButton(m_ui->flatButton);
    m_renderingGroup->addButton(m_ui->wireframeButton);
    m_renderingGroup->addButton(m_ui->featureButton);

    // The combos are filled before showOpeningValues sets their current indexes; setting an index
    // on an empty combo would have no effect.
    fillComboBoxes();
    // Runs after the button groups exist, because it looks up the light button through
    // m_lightGroup.
    showOpeningValues();
    setWindowLook();
    DialogButtons::setDefaultButton(this, m_ui->okButton);
}

ConfigForm::~ConfigForm() = default;

// A snapshot of every view value the dialog can change; restoreSettings writes the same fields
// back.
ConfigForm::Settings ConfigForm::readSettings(const GLWidget *view)
{
    Settings s;
    s.projection = view->projectionMode();
    s.rendering = view->renderingMode();
    s.lightDirection = view->lightDirection();
    s.lightElevation = view->lightElevation();
    s.lightSpecular = view->lightSpecular();
    s.lightAmbient = view->lightAmbient();
    s.background = view->backgroundColor();
    s.background2 = view->backgroundColor2();
    s.scale = view->horizontalScaleColor();
    s.scaleLabel = view->horizontalScaleLabelColor();
    s.xAxis = view->xAxisColor();
    s.yAxis = view->yAxisColor();
    s.zAxis = view->zAxisColor();
    s.xAxisLabel = view->xAxisLabelColor();
    s.yAxisLabel = view->yAxisLabelColor();
    s.zAxisLabel = view->zAxisLabelColor();
    // Qt's mouse-button and modifier flags are kept as plain ints, so entryOf can look them up in
    // the value tables.
    s.rotateButton = int(view->rotateButton());
    s.rotateModifier = int(view->rotateModifier());
    s.moveButton = int(view->moveButton());
    s.moveModifier = int(view->moveModifier());
    s.wheelDirection = view->wheelDirection();
    s.shadowMode = view->shadowMode();
    // Each shadow mode's darkness is read on its own, so each slider can show its own value even
    // for the mode that is not active.
    s.shadowDarkness1 = view->shadowDarkness(1);
    s.shadowDarkness2 = view->shadowDarkness(2);
    return s;
}

void ConfigForm::drawSwatches()
{
    setSwatch(m_ui->pushButton_10, opaqueLightColour(m_opening.lightSpecular));
    setSwatch(m_ui->pushButton_11, opaqueLightColour(m_opening.lightAmbient));
    setSwatch(m_ui->bgColorButton, m_opening.background);

    // An invalid second colour means no gradient. The swatch then shows a neutral grey, and its
    // button is disabled.
    const bool gradient = m_opening.background2.isValid();
    setSwatch(m_ui->gradationBgColorButton, gradient ? m_opening.background2 : QColor(160, 160, 164));
    m_ui->gradientCheckBox->setChecked(gradient);
    // Set after the check box, whose stateChanged slot sets the same enabled state when the check
    // actually changes.
    m_ui->gradationBgColorButton->setEnabled(m_ui->gradientCheckBox->isChecked());

    setSwatch(m_ui->scaleColorButton, m_opening.scale);
    setSwatch(m_ui->scaleLabelColorButton, m_opening.scaleLabel);
    setSwatch(m_ui->xAxisColorButton, m_opening.xAxis);
    setSwatch(m_ui->yAxisColorButton, m_opening.yAxis);
    setSwatch(m_ui->zAxisColorButton, m_opening.zAxis);
    setSwatch(m_ui->xAxisLabelColorButton, m_opening.xAxisLabel);
    setSwatch(m_ui->yAxisLabelColorButton, m_opening.yAxisLabel);
    setSwatch(m_ui->zAxisLabelColorButton, m_opening.zAxisLabel);
}

void ConfigForm::fillComboBoxes()
{
    // Three mouse buttons and four modifiers, in the same order as the MouseButtons and Modifiers
    // tables.
    const QStringList buttons = {tr("Left"), tr("Center"), tr("Right")};
    const QStringList modifiers = {tr("None"), tr("Shift"), tr("Ctrl"), tr("Alt")};
    m_ui->rotateButtonComboBox->addItems(buttons);
    m_ui->rotateModifierComboBox->addItems(modifiers);
    m_ui->moveButtonComboBox->addItems(buttons);
    m_ui->moveModifierComboBox->addItems(modifiers);
    // Same order as WheelDirections: the first entry stores 1.
    m_ui->wheelDirComboBox->addItems({tr("Back to front"), tr("Front to back")});
}

void ConfigForm::showOpeningValues()
{
    // Any nonzero projection code is shown as perspective.
    if (m_opening.projection != 0)
        m_ui->perspectiveButton->setChecked(true);
    else
        m_ui->orthoButton->setChecked(true);
    // Rendering codes: 0 smooth, 1 flat, 2 wireframe. Any other value shows as the fourth button.
    switch (m_opening.rendering) {
    case 0:
        m_ui->smoothButton->setChecked(true);
        break;
    case 1:
        m_ui->flatButton->setChecked(true);
        break;
    case 2:
        m_ui->wireframeButton->setChecked(true);
        break;
    default:
        m_ui->featureButton->setChecked(true);
        break;
    }

    // A code that has no button, anything outside 0 to 8, leaves every light button unchecked;
    // checkedLightDirection then falls back to the opening code.
    if (QAbstractButton *light = m_lightGroup->button(m_opening.lightDirection))
        light->setChecked(true);
    m_ui->angleSpinBox->setValue(m_opening.lightElevation);

    m_ui->rotateButtonComboBox->setCurrentIndex(entryOf(MouseButtons, m_opening.rotateButton));
    m_ui->rotateModifierComboBox->setCurrentIndex(entryOf(Modifiers, m_opening.rotateModifier));
    m_ui->moveButtonComboBox->setCurrentIndex(entryOf(MouseButtons, m_opening.moveButton));
    m_ui->moveModifierComboBox->setCurrentIndex(entryOf(Modifiers, m_opening.moveModifier));
    m_ui->wheelDirComboBox->setCurrentIndex(entryOf(WheelDirections, m_opening.wheelDirection));

    // A shadow mode other than 0, 1 or 2 leaves all three shadow buttons unchecked, and
    // applySettings then applies mode 0.
    if (m_opening.shadowMode == 0)
        m_ui->noShadowButton->setChecked(true);
    else if (m_opening.shadowMode == 1)
        m_ui->shadowMethod1Button->setChecked(true);
    else if (m_opening.shadowMode == 2)
        m_ui->shadowMethod2Button->setChecked(true);
    // The slider with the _2 suffix belongs to shadow mode 1, and the other to mode 2.
    m_ui->darknessSlider_2->setValue(m_opening.shadowDarkness1);
    m_ui->darknessSlider->setValue(m_opening.shadowDarkness2);
}

void ConfigForm::setWindowLook()
{
    Qt::WindowFlags flags = windowFlags();
    // The close button, help button and system menu are removed, so the dialog is closed through
    // its own buttons or Escape.
    flags &= ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowSystemMenuHint);
    flags |= Qt::CustomizeWindowHint;
    setWindowFlags(flags);
    // Typical-line shadows are not offered.
    m_ui->shadowMethod1Button->hide();
    m_ui->darknessRow_2->hide();
    // The dialog always opens on the viewport tab, whatever tab the form has open by default.
    m_ui->tabWidget->setCurrentWidget(m_ui->viewportTab);
}

int ConfigForm::checkedLightDirection() const
{
    const int code = m_lightGroup->checkedId();
    // checkedId returns -1 when no button of the group is checked.
    return code >= 0 ? code : m_opening.lightDirection;
}

void ConfigForm::applySettings()
{
    // Every value is written whether or not it changed. Several of the view's setters return early
    // on an unchanged value, and others repaint each time.
    m_view->setViewMode(m_ui->orthoButton->isChecked() ? 0 : 1);
    // Starts at 3, so a state with none of the first three buttons checked applies the fourth
    // mode.
    int rendering = 3;
    if (m_ui->smoothButton->isChecked())
        rendering = 0;
    else if (m_ui->flatButton->isChecked())
        rendering = 1;
    else if (m_ui->wireframeButton->isChecked())
        rendering = 2;
    m_view->setRenderingMode(rendering);
    // Direction and elevation go in one call, so the view repaints once for both.
    m_view->setLightPosition(checkedLightDirection(), m_ui->angleSpinBox->value());
    // Light colours come from m_working, which only the swatch buttons edit; Apply with no colour
    // picked writes the opening values again.
    m_view->setLightSpecular(m_working.lightSpecular.x(), m_working.lightSpecular.y(),
                             m_working.lightSpecular.z());
    m_view->setLightAmbient(m_working.lightAmbient.x(), m_working.lightAmbient.y(), m_working.lightAmbient.z(),
                            m_working.lightAmbient.w());
    m_view->setBackgroundColor(m_working.background);
    // With the gradient unchecked an invalid colour is written, which the view reads as no
    // gradient. m_working.background2 is kept, so checking the box again brings the picked colour
    // back.
    m_view->setBackgroundColor2(m_ui->gradientCheckBox->isChecked() ? m_working.background2 : QColor());
    writeColours(m_working);

    // Only the binding fields of this Settings are filled; writeBindings reads no others.
    Settings bindings;
    bindings.rotateButton = valueOf(MouseButtons, m_ui->rotateButtonComboBox->currentIndex());
    bindings.rotateModifier = valueOf(Modifiers, m_ui->rotateModifierComboBox->currentIndex());
    bindings.moveButton = valueOf(MouseButtons, m_ui->moveButtonComboBox->currentIndex());
    bindings.moveModifier = valueOf(Modifiers, m_ui->moveModifierComboBox->currentIndex());
    bindings.wheelDirection = valueOf(WheelDirections, m_ui->wheelDirComboBox->currentIndex());
    writeBindings(bindings);

    // Each shadow mode takes its darkness from its own slider. With no shadow button checked, mode
    // 0 is applied with darkness 0.
    if (m_ui->shadowMethod1Button->isChecked())
        m_view->setShadowMode(1, m_ui->darknessSlider_2->value());
    else if (m_ui->shadowMethod2Button->isChecked())
        m_view->setShadowMode(2, m_ui->darknessSlider->value());
    else
        m_view->setShadowMode(0, 0);
    // Draws the final state once more, after the setters that repainted along the way.
    m_view->updateGL();
}

void ConfigForm::restoreSettings()
{
    // Writes every captured value, not just the changed ones, so it also undoes changes made to
    // the view outside the dialog since it opened.
    m_view->setViewMode(m_opening.projection);
    m_view->setRenderingMode(m_opening.rendering);
    m_view->setLightDirection(m_opening.lightDirection);
    m_view->setLightElevation(m_opening.lightElevation);
    m_view->setLightSpecular(m_opening.lightSpecular.x(), m_opening.lightSpecular.y(),
                             m_opening.lightSpecular.z());
    m_view->setLightAmbient(m_opening.lightAmbient.x(), m_opening.lightAmbient.y(), m_opening.lightAmbient.z(),
                            m_opening.lightAmbient.w());
    m_view->setBackgroundColor(m_opening.background);
    m_view->setBackgroundColor2(m_opening.background2);
    writeColours(m_opening);
    writeBindings(m_opening);
    // Mode 0, or a mode the view does not know, is restored with darkness 0.
    int darkness = 0;
    if (m_opening.shadowMode == 1)
        darkness = m_opening.shadowDarkness1;
    else if (m_opening.shadowMode == 2)
        darkness = m_opening.shadowDarkness2;
    m_view->setShadowMode(m_opening.shadowMode, darkness);
}

// The vertical scale takes the horizontal scale's colours.
void ConfigForm::writeColours(const Settings &settings)
{
    m_view->setHorizontalScaleColor(settings.scale);
    m_view->setVerticalScaleColor(settings.scale);
    // The vertical label colour also takes the horizontal one.
    m_view->setHorizontalScaleLabelColor(settings.scaleLabel);
    m_view->setVerticalScaleLabelColor(settings.scaleLabel);
    m_view->setXAxisColor(settings.xAxis);
    m_view->setYAxisColor(settings.yAxis);
    m_view->setZAxisColor(settings.zAxis);
    m_view->setXAxisLabelColor(settings.xAxisLabel);
    m_view->setYAxisLabelColor(settings.yAxisLabel);
    m_view->setZAxisLabelColor(settings.zAxisLabel);
}

void ConfigForm::writeBindings(const Settings &settings)
{
    // The stored ints are cast back to Qt enums. They come from Qt values, through readSettings or
    // the value tables.
    m_view->setRotateButton(Qt::MouseButton(settings.rotateButton));
    m_view->setRotateModifier(Qt::KeyboardModifiers(settings.rotateModifier));
    m_view->setMoveButton(Qt::MouseButton(settings.moveButton));
    m_view->setMoveModifier(Qt::KeyboardModifiers(settings.moveModifier));
    m_view->setWheelDirection(settings.wheelDirection);
}

void ConfigForm::on_applyButton_clicked()
{
    applySettings();
}

void ConfigForm::on_okButton_clicked()
{
    // Applied before accept, so the dialog closes with the view already showing the new settings.
    applySettings();
    accept();
}

void ConfigForm::on_cancelButton_clicked()
{
    // Goes through reject, so Cancel restores the opening settings just as Escape does.
    reject();
}

void ConfigForm::reject()
{
    // Escape and the window system also end in reject, so every way of closing except OK writes
    // the opening settings back.
    restoreSettings();
    QDialog::reject();
}

void ConfigForm::chooseColour(QColor &colour, QPushButton *button)
{
    // An invalid colour means the colour dialog was cancelled; the stored colour and the swatch
    // stay as they were.
    const QColor chosen = QColorDialog::getColor(colour, this);
    if (!chosen.isValid())
        return;
    colour = chosen;
    setSwatch(button, chosen);
}

void ConfigForm::chooseLightColour(QVector4D &colour, QPushButton *button, const char *format)
{
    // The format holds three %f conversions, so the floats are passed widened to double.
    qDebug(format, double(colour.x()), double(colour.y()), double(colour.z()));
    const QColor chosen = QColorDialog::getColor(opaqueLightColour(colour), this);
    if (!chosen.isValid())
        return;
    // Only red, green and blue are taken over. The fourth component, which applySettings passes to
    // the view as the ambient alpha, keeps its value.
    colour.setX(float(chosen.redF()));
    colour.setY(float(chosen.greenF()));
    colour.setZ(float(chosen.blueF()));
    qDebug(format, double(colour.x()), double(colour.y()), double(colour.z()));
    setSwatch(button, chosen);
}

void ConfigForm::on_pushButton_10_clicked()
{
    chooseLightColour(m_working.lightSpecular, m_ui->pushButton_10, "Light Specular : (%f, %f, %f)");
}

void ConfigForm::on_pushButton_11_clicked()
{
    chooseLightColour(m_working.lightAmbient, m_ui->pushButton_11, "Light Ambient  : (%f, %f, %f)");
}

void ConfigForm::on_darknessSlider_2_valueChanged(int value)
{
    // The slider and spin box of mode 1 mirror each other. Blocking the other widget's signals
    // stops the echo from coming back to this slot.
    const QSignalBlocker blocker(m_ui->darknessSpin_2);
    m_ui->darknessSpin_2->setValue(value);
}

void ConfigForm::on_darknessSpin_2_valueChanged(int value)
{
    const QSignalBlocker blocker(m_ui->darknessSlider_2);
    m_ui->darknessSlider_2->setValue(value);
}

void ConfigForm::on_darknessSlider_valueChanged(int value)
{
    // The same mirroring for the slider and spin box of mode 2.
    const QSignalBlocker blocker(m_ui->darknessSpin);
    m_ui->darknessSpin->setValue(value);
}

void ConfigForm::on_darknessSpin_valueChanged(int value)
{
    const QSignalBlocker blocker(m_ui->darknessSlider);
    m_ui->darknessSlider->setValue(value);
}

void ConfigForm::on_bgColorButton_clicked()
{
    chooseColour(m_working.background, m_ui->bgColorButton);
}

void ConfigForm::on_gradationBgColorButton_clicked()
{
    // Edits the second colour even while the gradient box is unchecked, but its button is disabled
    // then.
    chooseColour(m_working.background2, m_ui->gradationBgColorButton);
}

void ConfigForm::on_gradientCheckBox_stateChanged(int state)
{
    // The check box only enables the colour button. Whether a gradient is applied is read from the
    // box's state in applySettings.
    m_ui->gradationBgColorButton->setEnabled(state == Qt::Checked);
}

void ConfigForm::on_scaleColorButton_clicked()
{
    chooseColour(m_working.scale, m_ui->scaleColorButton);
}

void ConfigForm::on_scaleLabelColorButton_clicked()
{
    chooseColour(m_working.scaleLabel, m_ui->scaleLabelColorButton);
}

void ConfigForm::on_xAxisColorButton_clicked()
{
    chooseColour(m_working.xAxis, m_ui->xAxisColorButton);
}

void ConfigForm::on_yAxisColorButton_clicked()
{
    chooseColour(m_working.yAxis, m_ui->yAxisColorButton);
}

void ConfigForm::on_zAxisColorButton_clicked()
{
    chooseColour(m_working.zAxis, m_ui->zAxisColorButton);
}

void ConfigForm::on_xAxisLabelColorButton_clicked()
{
    chooseColour(m_working.xAxisLabel, m_ui->xAxisLabelColorButton);
}

void ConfigForm::on_yAxisLabelColorButton_clicked()
{
    chooseColour(m_working.yAxisLabel, m_ui->yAxisLabelColorButton);
}

void ConfigForm::on_zAxisLabelColorButton_clicked()
{
    chooseColour(m_working.zAxisLabel, m_ui->zAxisLabelColorButton);
}
