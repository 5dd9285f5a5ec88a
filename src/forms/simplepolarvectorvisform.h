#ifndef SIMPLEPOLARVECTORVISFORM_H
#define SIMPLEPOLARVECTORVISFORM_H

#include "point3d.h"
#include "viswidgetbase.h"

#include <QColor>

#include <memory>

namespace Ui {
class SimplePolarVectorVisForm;
}

class QPushButton;
class QRadioButton;
class SimplePolarVectorLayer;

// The style of a polar-vector layer on four pages: the angle and length items with
// the history switch, the vector's colour, width and offset, the line joining a
// record's tips, and the sphere, cross and circle around its point. Apply checks
// every edit the chosen modes need before it writes anything.
class SimplePolarVectorVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    explicit SimplePolarVectorVisForm(QWidget *parent);
    ~SimplePolarVectorVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override;
    void resetForm() override {}
    void refreshLayer() override {}

public slots:
    bool applyConfig() override;

private slots:
    void on_variableLengthRadio_clicked();
    void on_fixedLengthRadio_clicked();
    void on_variableSphereColorRadio_clicked();
    void on_fixedSphereColorRadio_clicked();
    void on_sphereColorScaleButton_clicked();
    void on_fixedSphereColorButton_clicked();
    void on_sphereColorFieldCombo_currentIndexChanged(int index);
    void on_variableVectorColorRadio_clicked();
    void on_fixedVectorColorRadio_clicked();
    void on_vectorColorScaleButton_clicked();
    void on_fixedVectorColorButton_clicked();
    void on_vectorColorFieldCombo_currentIndexChanged(int index);
    void on_drawConnectingLineCheckBox_clicked(bool checked);
    void on_variableLineColorRadio_clicked();
    void on_fixedLineColorRadio_clicked();
    void on_lineColorFieldCombo_currentIndexChanged(int index);
    void on_lineColorScaleButton_clicked();
    void on_fixedLineColorButton_clicked();
    void on_drawXYAxisCheckBox_stateChanged(int state);
    void on_xyAxisColorButton_clicked();
    void on_drawHorizontalCircleCheckBox_stateChanged(int state);
    void on_horizontalCircleColorButton_clicked();
    void on_variableVectorWidthRadio_clicked();
    void on_fixedVectorWidthRadio_clicked();
    void on_variableLineWidthRadio_clicked();
    void on_fixedLineWidthRadio_clicked();

private:
    // A colour by value through a scale, or fixed: vector, connecting line, sphere.
    struct ColorRole
    {
        QRadioButton *variable;
        QRadioButton *fixed;
        QComboBox *field;
        QPushButton *scaleButton;
        QPushButton *colorButton;
        int fieldValue = -1;
        QColor reference;
        QColor working;
        std::unique_ptr<ColorScale> referenceScale;
        std::unique_ptr<ColorScale> workingScale;
    };
    // A width by value times a factor, or fixed: vector and connecting line.
    struct WidthRole
    {
        QRadioButton *variable;
        QRadioButton *fixed;
        QComboBox *field;
        QLineEdit *scale;
        QLineEdit *width;
        int fieldValue = -1;
        double scaleValue = 1.0;
        int fixedValue = 1;
    };
    // A colour of its own beside a switch: cross and circle.
    struct SwitchedColor
    {
        QPushButton *button;
        QColor reference;
        QColor working;
    };

    DataSet *dataSet() const;
    void copyRole(ColorRole &role, int field, const QColor &color, const ColorScale *scale);
    void showRole(ColorRole &role);
    void enableRole(ColorRole &role, bool byValue);
    void makeDefaultScale(ColorRole &role);
    void openScaleDialog(ColorRole &role);
    // The role's field and scale when it colours by value and a scale can be had;
    // false for the fixed colour.
    bool byValue(ColorRole &role);
    void showWidth(WidthRole &role);
    void enableWidth(WidthRole &role, bool byValue);
    // Every edit the chosen modes read holds a number; else says which is missing.
    bool checkEdits();
    void applyColors();
    void applyWidths();

    std::unique_ptr<Ui::SimplePolarVectorVisForm> m_ui;
    SimplePolarVectorLayer *m_layer = nullptr;
    int m_hangleField = 0;
    int m_zangleField = 0;
    int m_lengthField = -1;
    double m_lengthScale = 1.0;
    double m_fixedLength = 1.0;
    bool m_showHistory = false;
    Point3D m_offset;
    bool m_drawConnectingLine = false;
    bool m_drawSphere = false;
    int m_sphereAlpha = 128;
    int m_sphereDivisionCount = 40;
    bool m_drawXYAxis = false;
    bool m_drawHorizontalCircle = false;
    ColorRole m_vector;
    ColorRole m_line;
    ColorRole m_sphere;
    WidthRole m_vectorWidth;
    WidthRole m_lineWidth;
    SwitchedColor m_xyAxis;
    SwitchedColor m_circle;
};

#endif // SIMPLEPOLARVECTORVISFORM_H
