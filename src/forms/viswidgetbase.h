#ifndef VISWIDGETBASE_H
#define VISWIDGETBASE_H

#include <QColor>
#include <QList>
#include <QWidget>

#include <memory>

class ColorScale;
class DataSet;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VisualizationLayer;

// The base of every style form: the visualization panel binds a form to the
// current layer, applies it and resets it through these five operations.
class VisWidgetBase : public QWidget
{
public:
    explicit VisWidgetBase(QWidget *parent);

    // Binds the form to the layer and copies the layer's style into it.
    virtual void setLayer(VisualizationLayer *layer) = 0;
    // Checks the controls and writes the style into the layer; false when
    // nothing was applied (a control refused, or no layer).
    virtual bool applyConfig() = 0;
    virtual void updateWidgets() = 0;
    virtual void resetForm() = 0;
    virtual void refreshLayer() = 0;

    // The step whose summaries the forms show and build their default scales over.
    int summaryStep() const { return m_summaryStep; }

    // A scale of the component's kind over its summary at the summary step, null
    // for a component without a scale kind; empty when there is no summary.
    std::unique_ptr<ColorScale> createDefaultColorScale(DataSet *dataSet, int component) const;
    // Shows the component's range at the summary step, or the empty range.
    void showRange(QLabel *label, DataSet *dataSet, int component) const;

    // The colour-scale dialog on the scale, over the component's summary at the step;
    // its Apply applies the form.
    void editColorScale(ColorScale *scale, DataSet *dataSet, int step, int component);
    // A copy of the scale, of its own type; null for null.
    static std::unique_ptr<ColorScale> copyColorScale(const ColorScale *scale);
    // The colour dialog, starting from *color; a choice becomes *color and the
    // button's swatch, cancelling changes nothing.
    void chooseColor(QPushButton *button, QColor *color);

    static int comboCurrentData(QComboBox *combo);
    // Makes current the first item carrying the value; none keeps the current item.
    static void setComboCurrentData(QComboBox *combo, int value);
    // Makes current the item showing the number; a number no item shows (from a
    // settings file) becomes an item of its own, so that Apply keeps it.
    static void selectNumberItem(QComboBox *combo, int value);
    // The number the current item shows.
    static int currentNumber(QComboBox *combo);
    // False, and out untouched, when the text is empty or not a number.
    static bool readDoubleEdit(QLineEdit *edit, double *out);
    // An alpha (0 to 255) as the percent a transparency control shows.
    static int alphaPercent(int alpha);
    // The alpha of the percent a transparency control shows; the shown alpha
    // itself while the control still shows its percent, so an untouched Apply keeps it.
    static int percentAlpha(int percent, int shownAlpha);
    // Refills component combos, firing none of their slots: numbers go into
    // every combo, text lists into the colour combos only; item data is the
    // component's index in the data set.
    static void fillComponentCombos(DataSet *dataSet, const QList<QComboBox *> &colorCombos,
                                    const QList<QComboBox *> &numberCombos);

private:
    int m_summaryStep = 0; // nothing changes it
};

#endif // VISWIDGETBASE_H
