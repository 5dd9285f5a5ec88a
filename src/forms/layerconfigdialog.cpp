/*
 * Edits an element layer's name, colour and opacity. The constructor captures the opening name and
 * colour. The colour button changes only m_workingColor. Apply writes the name, and the colour
 * with the slider's alpha, into the layer. reject writes the opening values back, undoing any
 * earlier applies.
 */
#include "layerconfigdialog.h"

#include "colorswatch.h"
#include "elementlayer.h"
#include "ui_layerconfigdialog.h"
#include "viswidgetbase.h"

#include <QColorDialog>

LayerConfigDialog::LayerConfigDialog(ElementLayer *layer, QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::LayerConfigDialog)
    , m_layer(layer)
    , m_openingName(layer->displayName())
    , m_openingColor(layer->color())
    , m_workingColor(m_openingColor)
{
    m_ui->setupUi(this);
    m_ui->layerNameEdit->setText(m_openingName);
    m_ui->colorButton->setIcon(colorButtonIcon(m_openingColor));
    // The slider holds the alpha as a percentage, converted by VisWidgetBase.
    m_ui->transparencylSlider->setValue(VisWidgetBase::alphaPercent(m_openingColor.alpha()));
}

LayerConfigDialog::~LayerConfigDialog() = default;

QPixmap LayerConfigDialog::colorButtonIcon(const QColor &color) const
{
    return colorSwatchIcon(color, m_ui->colorButton->iconSize());
}

void LayerConfigDialog::on_colorButton_clicked()
{
    // The picker always starts from the opening colour, not from the last choice. If the picker is
    // cancelled, it returns an invalid colour and the working colour is left unchanged.
    const QColor chosen = QColorDialog::getColor(m_openingColor, this, tr("Select color"));
    if (!chosen.isValid())
        return;
    m_workingColor = chosen;
    m_ui->colorButton->setIcon(colorButtonIcon(m_workingColor));
}

// Compared with what the layer has now, so typing back an applied change
// reaches the layer too.
void LayerConfigDialog::on_applyButton_clicked()
{
    // The alpha is recomputed from the slider on each apply, replacing whatever alpha the picked
    // colour carried.
    m_workingColor.setAlpha(
        VisWidgetBase::percentAlpha(m_ui->transparencylSlider->value(), m_openingColor.alpha()));
    // Colours are stored and compared at 8 bits a channel, as the layers keep them.
    m_workingColor = QColor::fromRgba(m_workingColor.rgba());
    const QString name = m_ui->layerNameEdit->text();
    if (name != m_layer->displayName())
        m_layer->setDisplayName(name);
    if (m_workingColor.rgba() != m_layer->color().rgba())
        m_layer->setColor(m_workingColor);
}

void LayerConfigDialog::on_okButton_clicked()
{
    // Applying first and then accepting means OK never passes through reject, so the applied
    // values stay.
    on_applyButton_clicked();
    accept();
}

void LayerConfigDialog::on_cancelButton_clicked()
{
    reject();
}

void LayerConfigDialog::reject()
{
    // Both values are written back even when nothing was applied.
    m_layer->setDisplayName(m_openingName);
    m_layer->setColor(m_openingColor);
    QDialog::reject();
}
