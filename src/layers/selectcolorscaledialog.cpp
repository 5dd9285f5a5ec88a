/*
 * Shows the names held by the shared ColorScaleRegistry in a list and draws a preview of the
 * selected scale. Load accepts the dialog and Close rejects it, so the caller reads selectedRow()
 * after exec(). Rename and Delete change the registry first and then update the list row to match.
 * A SwException from the registry is held until the list is up to date, then shown as a warning.
 */
#include "selectcolorscaledialog.h"

#include "colorscaleregistry.h"
#include "inputnamedialog.h"
#include "messageboxes.h"
#include "swexception.h"
#include "ui_selectcolorscaledialog.h"

#include <QPixmap>

SelectColorScaleDialog::SelectColorScaleDialog(QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::SelectColorScaleDialogClass)
{
    // The list is filled before the buttons are set, so the selection made just below can enable
    // them through the selection handler.
    m_ui->setupUi(this);
    m_ui->scaleList->addItems(ColorScaleRegistry::instance()->registeredNames());
    m_ui->loadButton->setEnabled(false);
    m_ui->renameButton->setEnabled(false);
    m_ui->deleteButton->setEnabled(false);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // With an empty registry nothing is selected, and all three buttons stay disabled.
    if (m_ui->scaleList->count() > 0)
        m_ui->scaleList->setCurrentRow(0);
}

SelectColorScaleDialog::~SelectColorScaleDialog() = default;

void SelectColorScaleDialog::on_closeButton_clicked()
{
    reject();
}

void SelectColorScaleDialog::on_loadButton_clicked()
{
    accept();
}

void SelectColorScaleDialog::on_scaleList_itemSelectionChanged()
{
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    // A list row doubles as the registry number, so the list order must stay the same as the
    // registry's.
    m_selectedRow = m_ui->scaleList->currentRow();
    const bool selected = m_selectedRow >= 0;
    if (selected) {
        // The preview is drawn on a fresh 100 by 250 white pixmap each time, so nothing from the
        // last scale remains.
        QPixmap pixmap(100, 250);
        pixmap.fill(Qt::white);
        registry->drawScale(m_selectedRow, &pixmap);
        m_ui->scalePreview->setPixmap(pixmap);
    }
    m_ui->loadButton->setEnabled(selected);
    m_ui->renameButton->setEnabled(selected);
    // Built-in scales cannot be deleted; only the user's come first.
    m_ui->deleteButton->setEnabled(selected && m_selectedRow < registry->registeredCount());
}

void SelectColorScaleDialog::on_deleteButton_clicked()
{
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    const int row = m_selectedRow;
    if (row < 0 || row >= registry->registeredCount())
        return;
    const QString question = tr("Is it OK if the color scale [%1] is deleted?").arg(registry->nameAt(row));
    // Any answer other than 0 from askYesNo leaves the scale in place.
    if (askYesNo(this, question, applicationTitle) != 0)
        return;

    QString failure;
    try {
        registry->remove(row);
    } catch (const SwException &e) {
        failure = e.message();
    }
    // The list row is removed after the registry call, whether or not that call threw, and the
    // warning is held until the list is updated.
    delete m_ui->scaleList->takeItem(row);
    // The selection signal comes while the row is still there; the rows after
    // it have moved up since, so the scale numbers are read again.
    on_scaleList_itemSelectionChanged();
    if (!failure.isEmpty())
        showWarning(this, failure);
}

void SelectColorScaleDialog::on_renameButton_clicked()
{
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    const int row = m_selectedRow;
    if (row < 0)
        return;
    InputNameDialog dialog(tr("Type the name"), this);
    dialog.setName(registry->nameAt(row));
    dialog.setItemName(InputNameDialog::tr("Name"));
    // Names already in the registry are refused, so a new name cannot take the name of another
    // scale.
    dialog.setUnusableNames(registry->registeredNames());
    if (dialog.exec() != QDialog::Accepted)
        return;

    QString failure;
    try {
        registry->rename(row, dialog.name());
    } catch (const SwException &e) {
        failure = e.message();
    }
    // The text is read back from the registry, so the row shows the name the registry now holds,
    // whether the rename went through or threw.
    m_ui->scaleList->item(row)->setText(registry->nameAt(row));
    if (!failure.isEmpty())
        showWarning(this, failure);
}
