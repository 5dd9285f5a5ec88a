/*
 * Collects a name, a data set and a layer kind, then asks the model to create a visualization
 * layer. The constructor fills the data-set combo with signals blocked and proposes a free name.
 * It then runs the index handler for entry 0 itself, which fills the kind combo and sets
 * m_dataSet. OK checks the name and creates the layer, and the dialog stays open on any failure.
 */
#include "newvislayerdialog.h"

#include "analysismodel.h"
#include "dataset.h"
#include "messageboxes.h"
#include "ui_newvislayerdialog.h"
#include "viswidgetbase.h"
#include "visualizationlayer.h"

#include <QSignalBlocker>

namespace {

const int LastProposalNumber = 99999;

} // namespace

NewVisLayerDialog::NewVisLayerDialog(AnalysisModel *model, QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::NewVisLayerDialog)
    , m_model(model)
{
    m_ui->setupUi(this);
    {
        // Signals are blocked so adding items does not run the handler once per item; it runs once
        // below instead.
        const QSignalBlocker blocker(m_ui->dataSetCombo);
        for (int i = 0; i < m_model->dataSetCount(); ++i)
            m_ui->dataSetCombo->addItem(m_model->dataSet(i)->name());
    }
    m_ui->layerNameEdit->setText(proposedName());
    // Run by hand because the blocked combo emitted no index change.
    on_dataSetCombo_currentIndexChanged(0);
}

NewVisLayerDialog::~NewVisLayerDialog() = default;

// The first free name of "Visualization Layer", " 2", " 3" ...; the last trial
// stays even when it is taken.
QString NewVisLayerDialog::proposedName() const
{
    const QString base = tr("Visualization Layer");
    QString name = base;
    // Example: with "Visualization Layer" and " 2" taken, the loop tries " 2", then " 3", and
    // returns " 3". After the 99999 trial the loop stops, and a taken name is then caught by the
    // OK check.
    for (int i = 2; m_model->findLayer(name) && i <= LastProposalNumber; ++i)
        name = base + QLatin1Char(' ') + QString::number(i);
    return name;
}

void NewVisLayerDialog::on_dataSetCombo_currentIndexChanged(int index)
{
    m_ui->layerKindCombo->clear();
    // An index of -1 (an emptied combo) leaves no data set chosen.
    m_dataSet = index >= 0 ? m_model->dataSet(index) : nullptr;
    if (m_dataSet) {
        const QList<int> kinds = m_dataSet->layerKinds();
        for (int kind : kinds)
            m_ui->layerKindCombo->addItem(VisualizationLayer::kindName(kind), kind);
    }
    // OK can only be pressed while a data set is chosen.
    m_ui->okButton->setEnabled(m_dataSet != nullptr);
}

// Any text but the empty one is a name: the settings files escape separators.
void NewVisLayerDialog::on_okButton_clicked()
{
    const QString name = m_ui->layerNameEdit->text();
    if (name.isEmpty()) {
        showWarning(this, tr("Please specify layer name."));
        return;
    }
    if (m_model->findLayer(name)) {
        showWarning(this, tr("This layer name is already used. Please specify another layer name."));
        return;
    }
    // The kind is the value stored with the combo entry, as added in the data-set handler.
    const int kind = VisWidgetBase::comboCurrentData(m_ui->layerKindCombo);
    // On failure the dialog stays open so another kind or data set can be picked.
    if (!m_model->createVisualizationLayer(m_dataSet, kind, name, QStringList(), true)) {
        showWarning(this, tr("This visualization type cannot be made on this data."));
        return;
    }
    close();
}

void NewVisLayerDialog::on_cancelButton_clicked()
{
    close();
}
