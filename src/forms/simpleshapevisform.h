#ifndef SIMPLESHAPEVISFORM_H
#define SIMPLESHAPEVISFORM_H

#include "viswidgetbase.h"

#include <QColor>

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class SimpleShapeLayer;

// The size, plane and colour controls that the rectangle and circle forms share,
// with their slots; each form's generated controls are handed over once built.
class SimpleShapeVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    ~SimpleShapeVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override;
    void resetForm() override {}
    void refreshLayer() override {}

public slots:
    bool applyConfig() override;

protected:
    struct Controls
    {
        QRadioButton *variableSize;
        QRadioButton *fixedSize;
        QComboBox *valueField;
        QLabel *valueFieldRange;
        QLineEdit *scaleFactor;
        QLineEdit *size;
        QComboBox *plane;
        QSpinBox *angle;
        QRadioButton *variableColor;
        QRadioButton *fixedColor;
        QComboBox *colorField;
        QLabel *colorFieldRange;
        QPushButton *colorScale;
        QPushButton *color;
    };

    // sizeMessage: what an empty size edit is told.
    SimpleShapeVisForm(QWidget *parent, const QString &sizeMessage);
    void setControls(const Controls &controls);
    SimpleShapeLayer *shapeLayer() const { return m_layer; }
    // The kind's own style, after the shared part was written.
    virtual void applyOwnStyle() {}

private slots:
    void on_variableColorRadioButton_clicked();
    void on_fixedColorRadioButton_clicked();
    void on_colorFieldCombo_currentIndexChanged(int index);
    void on_colorScaleButton_clicked();
    void on_colorButton_clicked();
    void on_valueFieldComboBox_currentIndexChanged(int index);
    void on_againstDirectionButton_clicked();
    void on_variableSizeRadioButton_clicked();
    void on_fixedSizeRadioButton_clicked();

private:
    DataSet *dataSet() const;
    void makeDefaultScale();

    Controls m_controls{};
    QString m_sizeMessage;
    SimpleShapeLayer *m_layer = nullptr;
    QColor m_workingColor = Qt::blue;
    std::unique_ptr<ColorScale> m_workingScale;
    int m_colorField = -1;
    QColor m_layerColor = Qt::blue;
    int m_sizeField = -1;
    double m_scaleFactor = 1.0;
    double m_fixedSize = 1.0;
    std::unique_ptr<ColorScale> m_referenceScale;
    int m_drawingPlane = 2;
    double m_planeAngle = 0.0;
};

#endif // SIMPLESHAPEVISFORM_H
