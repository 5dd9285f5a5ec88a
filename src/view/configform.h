/*
 * Declares the settings dialog of the scene view. It holds two copies of its Settings type: one as
 * the view was when the dialog opened, and one as a working copy that the colour buttons edit. The
 * slots follow Qt's on_<object>_<signal> naming, which connects them to the form's widgets by name
 * when setupUi runs.
 */
#ifndef CONFIGFORM_H
#define CONFIGFORM_H

#include <QColor>
#include <QDialog>
#include <QVector4D>

#include <memory>

class GLWidget;
class QAbstractButton;
class QButtonGroup;
class QPushButton;

namespace Ui {
class ConfigForm;
}

// The modal "Settings" dialog of the scene view: Apply writes the controls
// into the view; Cancel and Escape write back what the view had when the
// dialog opened; Enter in a field is OK.
class ConfigForm : public QDialog
{
    Q_OBJECT

public:
    // The view is read in the constructor and written on every Apply, OK and Cancel, so it must
    // outlive the dialog.
    ConfigForm(GLWidget *view, QWidget *parent);
    ~ConfigForm() override;

    // Public, so the view's owner can apply or restore without the dialog's buttons.
    void applySettings();
    void restoreSettings();

public slots:
    // Overridden, so Escape and closing through the window system also restore the opening
    // settings.
    void reject() override;

private slots:
    void on_applyButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_pushButton_10_clicked();
    void on_pushButton_11_clicked();
    void on_darknessSlider_2_valueChanged(int value);
    void on_darknessSpin_2_valueChanged(int value);
    void on_darknessSlider_valueChanged(int value);
    void on_darknessSpin_valueChanged(int value);
    void on_bgColorButton_clicked();
    void on_gradationBgColorButton_clicked();
    void on_gradientCheckBox_stateChanged(int state);
    void on_scaleColorButton_clicked();
    void on_scaleLabelColorButton_clicked();
    void on_xAxisColorButton_clicked();
    void on_yAxisColorButton_clicked();
    void on_zAxisColorButton_clicked();
    void on_xAxisLabelColorButton_clicked();
    void on_yAxisLabelColorButton_clicked();
    void on_zAxisLabelColorButton_clicked();

private:
    // The defaults only matter for the partial Settings that applySettings builds for the
    // bindings; readSettings fills in every field.
    struct Settings
    {
        int projection = 1;
        int rendering = 0;
        int lightDirection = 8;
        int lightElevation = 45;
        // Light colours as fractions from 0 to 1 per channel; the fourth component is carried
        // through unchanged.
        QVector4D lightSpecular;
        QVector4D lightAmbient;
        QColor background;
        // Invalid when the view has no gradient background.
        QColor background2;
        QColor scale;
        QColor scaleLabel;
        QColor xAxis;
        QColor yAxis;
        QColor zAxis;
        QColor xAxisLabel;
        QColor yAxisLabel;
        QColor zAxisLabel;
        // Qt mouse-button and modifier flag values, kept as int.
        int rotateButton = 1;
        int rotateModifier = 0;
        int moveButton = 2;
        int moveModifier = 0;
        // 1 or -1, the value in WheelDirections.
        int wheelDirection = 1;
        int shadowMode = 0;
        // The darkness of shadow modes 1 and 2.
        int shadowDarkness1 = 0;
        int shadowDarkness2 = 0;
    };

    static Settings readSettings(const GLWidget *view);
    void writeColours(const Settings &settings);
    void writeBindings(const Settings &settings);
    void showOpeningValues();
    void drawSwatches();
    void fillComboBoxes();
    void setWindowLook();
    int checkedLightDirection() const;
    void chooseColour(QColor &colour, QPushButton *button);
    void chooseLightColour(QVector4D &colour, QPushButton *button, const char *format);

    std::unique_ptr<Ui::ConfigForm> m_ui;
    GLWidget *m_view;
    // Set once, in the constructor, and written back by restoreSettings.
    Settings m_opening;
    // Holds the colours picked in this dialog; the other fields are only copies of the opening
    // values.
    Settings m_working;
    // Ids of the buttons in this group are the light direction codes.
    QButtonGroup *m_lightGroup;
    QButtonGroup *m_projectionGroup;
    QButtonGroup *m_renderingGroup;
};

#endif // CONFIGFORM_H
