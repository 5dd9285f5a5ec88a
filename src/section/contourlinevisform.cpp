/*
 * A form that shows a ContourLineLayer's name, span, colour and line width and writes the edits
 * back on apply. setLayer copies the layer's values into members that updateWidgets shows. The
 * colour button changes only a working colour, which reaches the layer in applyConfig once every
 * check passes. A changed span makes the model trace the lines again.
 */
#include "contourlinevisform.h"

#include "analysismodel.h"
#include "colorswatch.h"
#include "contourlinelayer.h"
#include "messageboxes.h"
#include "swexception.h"
#include "ui_contourlinevisform.h"

#include <QColorDialog>

#include <climits>
#include <cmath>

ContourLineVisForm::ContourLineVisForm(QWidget *parent)
    : VisWidgetBase(parent)
    , m_ui(new Ui::ContourLineVisForm)
{
    m_ui->setupUi(this);
}

ContourLineVisForm::~ContourLineVisForm() = default;

void ContourLineVisForm::setLayer(VisualizationLayer *layer)
{
    // A layer of another kind leaves m_layer null, and applyConfig then returns false; the
    // QPointer also becomes null when the layer is deleted.
    m_layer = qobject_cast<ContourLineLayer *>(layer);
    if (!m_layer)
        return;
    m_span = m_layer->span();
    m_name = m_layer->getName();
    m_color = m_layer->color();
    m_lineWidth = m_layer->lineWidth();
    m_workingColor = m_color;
    updateWidgets();
}

// A width no entry shows (from a settings file) selects none.
void ContourLineVisForm::updateWidgets()
{
    m_ui->nameEdit->setText(m_name);
    // The span is shown in model units: 1250 hundredths shows as "12.5".
    m_ui->spanEdit->setText(QString::number(m_span * 0.01, 'g', 6));
    m_ui->lineColorButton->setIcon(colorSwatchIcon(m_color));
    m_ui->lineWidthComboBox->setCurrentIndex(
        m_lineWidth >= 1 && m_lineWidth <= m_ui->lineWidthComboBox->count() ? m_lineWidth - 1 : -1);
}

void ContourLineVisForm::resetForm()
{
    // Only the layer is dropped; the shown values stay.
    m_layer = nullptr;
}

void ContourLineVisForm::on_lineColorButton_clicked()
{
    // A cancelled colour dialog returns an invalid colour, which leaves the working colour
    // unchanged.
    const QColor chosen = QColorDialog::getColor(m_workingColor, this, tr("Select Color"));
    if (!chosen.isValid())
        return;
    m_workingColor = chosen;
    m_ui->lineColorButton->setIcon(colorSwatchIcon(m_workingColor));
}

int ContourLineVisForm::readSpan() const
{
    bool ok = false;
    // Rounds to the nearest hundredth, halves away from zero: "0.125" gives 12.5 and then 13.
    const double hundredths = std::round(m_ui->spanEdit->text().toDouble(&ok) * 100.0);
    // Unparsable text, or a value beyond int range, gives 0, which applyConfig treats as invalid
    // input.
    if (!ok || !std::isfinite(hundredths) || std::abs(hundredths) > INT_MAX)
        return 0;
    return int(hundredths);
}

// Everything is checked, the level count included, before the layer changes.
bool ContourLineVisForm::applyConfig()
{
    if (!m_layer)
        return false;
    if (m_ui->nameEdit->text().isEmpty()) {
        showWarning(this, tr("Please input the layer name."));
        return false;
    }
    if (m_ui->spanEdit->text().isEmpty()) {
        showWarning(this, tr("Please input the contour span."));
        return false;
    }
    const int span = readSpan();
    if (span == 0) {
        showWarning(this, tr("Please input the contour span correctly."));
        return false;
    }
    AnalysisModel *model = m_layer->model();
    const QString refusal = model->contourRefusal(span);
    if (!refusal.isEmpty()) {
        showWarning(this, refusal);
        return false;
    }

    // Compared before setParameters overwrites the span.
    const bool retrace = span != m_layer->span();
    const int widthIndex = m_ui->lineWidthComboBox->currentIndex();
    // With no width selected, the layer's current width is kept.
    const int width = widthIndex >= 0 ? widthIndex + 1 : m_layer->lineWidth();
    m_layer->setDisplayName(m_ui->nameEdit->text());
    m_layer->setParameters(m_layer->parameter(), width, m_workingColor, span);
    if (retrace) {
        try {
            // If tracing throws, the new style stays on the layer, the message is shown, and apply
            // still returns true.
            model->buildContourLines(m_layer, true);
        } catch (const SwException &e) {
            showWarning(this, e.message());
        }
    }
    m_layer->update();
    return true;
}
