#ifndef ZELVOGLYPHVISFORM_H
#define ZELVOGLYPHVISFORM_H

#include "viswidgetbase.h"

#include <QColor>
#include <QPointer>

#include <memory>

class QCheckBox;
class QPushButton;
class QRadioButton;
class ZelvoCylinderLayer;

// The style controls that the Zelvo cylinder and hexahedron forms share, with their
// slots: time series, colour by value, by the records' colour column or fixed, and the
// glyph's position, length and cross-section size, each by value or fixed. Each form
// hands over its generated controls once built.
class ZelvoGlyphVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    ~ZelvoGlyphVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override;
    void resetForm() override {}
    void refreshLayer() override {}
    // The scale Apply hands the layer; null without one.
    ColorScale *workingScale() const { return m_workingScale.get(); }

public slots:
    bool applyConfig() override;

protected:
    // One "by value or fixed" group of the shape tab.
    struct ShapeControls
    {
        QRadioButton *variable;
        QComboBox *field;
        QLabel *range;
        QLineEdit *scaleFactor;
        QRadioButton *fixed;
        QLineEdit *fixedValue;
    };

    struct Controls
    {
        QCheckBox *timeSeries;
        QComboBox *timeField;
        QCheckBox *showHistory;
        QRadioButton *variableColor;
        QComboBox *colorField;
        QLabel *colorFieldRange;
        QPushButton *colorScale;
        QRadioButton *objectColor;
        QComboBox *objectColorField;
        QRadioButton *fixedColor;
        QPushButton *color;
        ShapeControls position;
        ShapeControls length;
        ShapeControls size;
        QLineEdit *divisions; // null where the cross-section is fixed
    };

    // What an empty edit of the kind's length and size groups is told.
    struct Messages
    {
        QString length;
        QString sizeScale;
        QString size;
    };

    // Binds layers of the kind code only.
    ZelvoGlyphVisForm(QWidget *parent, int kindCode, const Messages &messages);
    void setControls(const Controls &controls);
    // The size group's slots, named after each form's own controls.
    void showSizeRange();
    void enableSizeGroup();

private slots:
    void on_variableColorRadioButton_clicked();
    void on_fixedColorRadioButton_clicked();
    void on_objectColorRadioButton_clicked();
    void on_colorFieldCombo_currentIndexChanged(int index);
    void on_colorScaleButton_clicked();
    void on_colorButton_clicked();
    void on_variablePosRadioButton_clicked();
    void on_fixedPosRadioButton_clicked();
    void on_posFieldCombo_currentIndexChanged(int index);
    void on_variableLengthRadioButton_clicked();
    void on_fixedLengthRadioButton_clicked();
    void on_lengthFieldCombo_currentIndexChanged(int index);
    void on_timeSeriesCheckBox_clicked();

private:
    // The layer's settings as the form shows them until Apply.
    struct Style
    {
        int timeField = -1;
        bool showHistory = false;
        int colorField = -1;
        int objectColorField = -1;
        QColor color = Qt::blue;
        int positionField = -1;
        int lengthField = -1;
        int sizeField = -1;
        double positionScale = 1.0;
        double sizeScale = 1.0;
        double lengthScale = 1.0;
        double basePosition = 0.0;
        double length = 1.0;
        double size = 1.0;
        int divisionCount = 20;
    };

    using ColumnSetter = void (ZelvoCylinderLayer::*)(int);
    using NumberSetter = void (ZelvoCylinderLayer::*)(double);

    DataSet *dataSet() const;
    void fillCombos();
    void copyLayerStyle();
    void showTimeSeries();
    void showColorMode();
    void enableColorWidgets();
    void showShape(const ShapeControls &group, int field, double scale, double fixedValue);
    void showRangeOf(const ShapeControls &group);
    static void enableShapeGroup(const ShapeControls &group);
    bool checkInputs();
    bool checkShapeGroup(const ShapeControls &group, const QString &scaleMessage,
                         const QString &fixedMessage);
    void applyColor();
    void applyShape(const ShapeControls &group, ColumnSetter setField, NumberSetter setScale,
                    NumberSetter setFixed);

    int m_kindCode;
    Messages m_messages;
    Controls m_controls{};
    QPointer<ZelvoCylinderLayer> m_layer;
    QColor m_chosenColor = Qt::blue;
    std::unique_ptr<ColorScale> m_workingScale;
    Style m_style;
    std::unique_ptr<ColorScale> m_referenceScale;
};

#endif // ZELVOGLYPHVISFORM_H
