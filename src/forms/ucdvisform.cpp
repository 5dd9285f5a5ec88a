/*
 * Edits which component colours a UCD layer and that component's colour scale. The form keeps two
 * scales. The reference scale is taken from the layer, or is a default when the layer colours by
 * no component. The working scale is what the user edits and what Apply hands over. setLayer fills
 * the combo and builds the reference, then calls updateWidgets, which resets the working scale
 * from the reference. Choosing another component replaces the working scale with a default scale
 * over that component.
 */
#include "ucdvisform.h"

#include "colorscale.h"
#include "ucdlayer.h"
#include "ui_ucdvisform.h"

#include <QSignalBlocker>

UcdVisForm::UcdVisForm(QWidget *parent)
    : VisWidgetBase(parent)
    , m_ui(new Ui::UcdVisForm)
{
    m_ui->setupUi(this);
}

UcdVisForm::~UcdVisForm() = default;

DataSet *UcdVisForm::dataSet() const
{
    return m_layer ? m_layer->dataSet() : nullptr;
}

// The combo lists only the components a scale can colour; its item data is the
// component's index in the data set. -1 when it lists none.
int UcdVisForm::chosenComponent() const
{
    // The check is needed because comboCurrentData gives 0, not -1, for an empty combo.
    return m_ui->comp1ComboBox->count() == 0 ? -1 : comboCurrentData(m_ui->comp1ComboBox);
}

void UcdVisForm::setLayer(VisualizationLayer *layer)
{
    m_layer = qobject_cast<UcdLayer *>(layer);
    // The refill blocks the combo's signals, so the combo slot does not discard the working scale
    // here.
    fillComponentCombos(dataSet(), {m_ui->comp1ComboBox}, {});
    m_currentComponent = m_layer ? m_layer->colorField() : -1;
    const ColorScale *own = m_layer ? m_layer->colorScale() : nullptr;
    // The layer's own scale is copied only when it colours by a component. Otherwise the default
    // is built over the first listed component.
    if (m_currentComponent != -1 && own)
        m_referenceScale = copyColorScale(own);
    else
        m_referenceScale = createDefaultColorScale(dataSet(), chosenComponent());
    updateWidgets();
}

void UcdVisForm::updateWidgets()
{
    if (m_currentComponent != -1) {
        // The blocker stops the combo slot from replacing the scale that the next line sets.
        const QSignalBlocker blocker(m_ui->comp1ComboBox);
        setComboCurrentData(m_ui->comp1ComboBox, m_currentComponent);
    }
    m_workingScale = copyColorScale(m_referenceScale.get());
    m_ui->colorScaleButton->setEnabled(m_ui->comp1ComboBox->count() > 0);
}

// A new component starts from a fresh scale over its own values.
void UcdVisForm::on_comp1ComboBox_currentIndexChanged(int)
{
    m_workingScale = createDefaultColorScale(dataSet(), chosenComponent());
}

void UcdVisForm::on_colorScaleButton_clicked()
{
    if (!m_workingScale)
        return;
    // The dialog edits the working scale in place. Its Apply button calls applyConfig while the
    // dialog is still open.
    editColorScale(m_workingScale.get(), dataSet(), summaryStep(), chosenComponent());
}

bool UcdVisForm::applyConfig()
{
    if (!m_layer)
        return false;
    m_layer->setComponent(chosenComponent());
    m_layer->setColorScale(m_workingScale.get());
    m_layer->invalidateTexture();
    m_layer->update();
    return true;
}
