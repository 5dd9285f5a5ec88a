/*
 * Helpers shared by the style forms. They build and copy colour scales, show a component's range,
 * run the colour-scale and colour dialogs, read combos and line edits, convert between alpha and
 * percent, and refill component combos. Default scales and ranges read the data set's summary at
 * m_summaryStep.
 */
#include "viswidgetbase.h"

#include "colorscale.h"
#include "colorscaledialog.h"
#include "colorswatch.h"
#include "dataset.h"
#include "datasummary.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The number of partitions that autoScale gets for every default scale.
constexpr int DefaultPartitions = 10;

bool isNumber(int typeCode)
{
    return typeCode == 0 || typeCode == 1;
}

bool isTextList(int typeCode)
{
    return typeCode == 3;
}

} // namespace

VisWidgetBase::VisWidgetBase(QWidget *parent)
    : QWidget(parent)
{
}

std::unique_ptr<ColorScale> VisWidgetBase::createDefaultColorScale(DataSet *dataSet,
                                                                   int component) const
{
    // Gives null for a missing data set or an out-of-range component.
    if (!dataSet || component < 0 || component >= dataSet->componentCount())
        return nullptr;
    std::unique_ptr<ColorScale> scale(ColorScale::createForFieldType(dataSet->componentType(component)));
    // createForFieldType can give null, which is returned as is. Without a summary, the scale is
    // returned without being auto-scaled.
    if (scale) {
        if (DataSummary *summary = dataSet->summary(m_summaryStep, component))
            scale->autoScale(summary, DefaultPartitions);
    }
    return scale;
}

void VisWidgetBase::showRange(QLabel *label, DataSet *dataSet, int component) const
{
    // A negative component shows the empty range without looking up a summary.
    const DataSummary *summary =
        dataSet && component >= 0 ? dataSet->summary(m_summaryStep, component) : nullptr;
    label->setText(summary ? summary->shortText()
                           : QCoreApplication::translate("VisWidgetBase", "(min : -----, max : -----)"));
}

void VisWidgetBase::editColorScale(ColorScale *scale, DataSet *dataSet, int step, int component)
{
    ColorScaleDialog dialog(scale, dataSet, step, component, this);
    // The form's applyConfig is virtual, so the dialog's Apply writes the style into the layer
    // while the dialog is still open.
    connect(&dialog, &ColorScaleDialog::applyColorScale, this, [this] { applyConfig(); });
    dialog.exec();
}

std::unique_ptr<ColorScale> VisWidgetBase::copyColorScale(const ColorScale *scale)
{
    if (!scale)
        return nullptr;
    // The copy is created from the scale's type name and then filled by copyTo. If create gives
    // null, the result is null.
    std::unique_ptr<ColorScale> copy(ColorScale::create(scale->scaleType()));
    if (copy)
        scale->copyTo(copy.get());
    return copy;
}

void VisWidgetBase::chooseColor(QPushButton *button, QColor *color)
{
    const QColor chosen = QColorDialog::getColor(
        *color, this, QCoreApplication::translate("VisWidgetBase", "Select Color"));
    // An invalid colour means the dialog was cancelled.
    if (!chosen.isValid())
        return;
    *color = chosen;
    button->setIcon(QIcon(colorSwatchIcon(chosen)));
}

int VisWidgetBase::comboCurrentData(QComboBox *combo)
{
    // Gives 0 for an empty combo, so callers that need another "none" value must check the count
    // themselves.
    return combo->count() == 0 ? 0 : combo->currentData(Qt::UserRole).toInt();
}

void VisWidgetBase::selectNumberItem(QComboBox *combo, int value)
{
    const QString text = QString::number(value);
    int index = combo->findText(text);
    if (index < 0) {
        // The new item carries the number as its data as well as its text.
        combo->addItem(text, value);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

int VisWidgetBase::currentNumber(QComboBox *combo)
{
    // Text that is not a number gives 0.
    return combo->currentText().toInt();
}

void VisWidgetBase::setComboCurrentData(QComboBox *combo, int value)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::UserRole).toInt() == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

int VisWidgetBase::alphaPercent(int alpha)
{
    // For example, alpha 128 gives 128 * 100 / 255 = 50.2, which rounds to 50.
    return qRound(alpha * 100 / 255.0);
}

int VisWidgetBase::percentAlpha(int percent, int shownAlpha)
{
    // Without this check, alpha 127 would show as 50% and be written back as qRound(127.5) = 128.
    if (percent == alphaPercent(shownAlpha))
        return shownAlpha;
    return qBound(0, qRound(percent * 255 / 100.0), 255);
}

bool VisWidgetBase::readDoubleEdit(QLineEdit *edit, double *out)
{
    const QString text = edit->text();
    if (text.isEmpty())
        return false;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return false;
    *out = value;
    return true;
}

void VisWidgetBase::fillComponentCombos(DataSet *dataSet, const QList<QComboBox *> &colorCombos,
                                        const QList<QComboBox *> &numberCombos)
{
    QList<QComboBox *> all = colorCombos + numberCombos;
    // The blockers live until the function returns, so every combo stays blocked through the whole
    // refill.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QComboBox *combo : all) {
        blockers.push_back(std::make_unique<QSignalBlocker>(combo));
        combo->clear();
    }
    // A null data set leaves every combo empty.
    const int count = dataSet ? dataSet->componentCount() : 0;
    for (int i = 0; i < count; ++i) {
        const int type = dataSet->componentType(i);
        const QString name = dataSet->componentName(i);
        if (isNumber(type) || isTextList(type)) {
            for (QComboBox *combo : colorCombos)
                combo->addItem(name, i);
        }
        if (isNumber(type)) {
            for (QComboBox *combo : numberCombos)
                combo->addItem(name, i);
        }
    }
}
