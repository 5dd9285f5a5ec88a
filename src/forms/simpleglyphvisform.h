/*
 * Declares the base that the sphere, cylinder and hexahedron style forms share. Each derived form
 * builds its generated widgets, then hands pointers to them over in one Controls bundle for the
 * base's slots and overrides to use. Besides the bound layer, the base keeps the layer's field
 * ids, colour, sizes and division count. It also holds a working colour, two separately owned
 * colour scales, and the message shown when the size edit is left empty.
 */
#ifndef SIMPLEGLYPHVISFORM_H
#define SIMPLEGLYPHVISFORM_H

#include "viswidgetbase.h"

#include <QColor>

#include <memory>

class QPushButton;
class QRadioButton;
class SimpleGlyphLayer;

// The colour, size and mesh controls that the sphere, cylinder and hexahedron forms
// share, with their slots; each form's generated controls are handed over once built.
class SimpleGlyphVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    ~SimpleGlyphVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override;
    void resetForm() override {}
    void refreshLayer() override {}

public slots:
    bool applyConfig() override;

protected:
    // Filled positionally by aggregate initialisation, so each form's setControls call must list
    // its widgets in exactly this field order.
    struct Controls
    {
        QRadioButton *variableColor;
        QRadioButton *fixedColor;
        QComboBox *colorField;
        QLabel *colorFieldRange;
        QPushButton *colorScale;
        QPushButton *color;
        QRadioButton *variableSize;
        QRadioButton *fixedSize;
        QComboBox *sizeField;
        QLabel *sizeFieldRange;
        QLineEdit *scaleFactor;
        QLineEdit *size;
        QLineEdit *divisions; // null for a kind without divisions
    };

    // sizeMessage: what an empty size edit is told.
    SimpleGlyphVisForm(QWidget *parent, const QString &sizeMessage);
    void setControls(const Controls &controls);

private slots:
    void on_variableColorRadioButton_clicked();
    void on_fixedColorRadioButton_clicked();
    void on_colorFieldCombo_currentIndexChanged(int index);
    void on_colorScaleButton_clicked();
    void on_colorButton_clicked();
    void on_variableSizeRadioButton_clicked();
    void on_fixedSizeRadioButton_clicked();
    void on_sizeFieldComboBox_currentIndexChanged(int index);

private:
    DataSet *dataSet() const;
    void makeDefaultScale();
    void enableColorControls(bool byValue);
    void enableSizeControls(bool byValue);

    // Value-initialised, so every pointer is null until setControls is called.
    Controls m_controls{};
    QString m_sizeMessage;
    SimpleGlyphLayer *m_layer = nullptr;
    QColor m_workingColor = Qt::blue;
    std::unique_ptr<ColorScale> m_workingScale;
    int m_colorField = -1;
    QColor m_layerColor = Qt::blue;
    int m_sizeField = -1;
    double m_scaleFactor = 1.0;
    double m_fixedSize = 1.0;
    std::unique_ptr<ColorScale> m_referenceScale;
    int m_divisionCount = 20;
};

#endif // SIMPLEGLYPHVISFORM_H
