/*
 * A dialog listing linked files by their paths relative to a folder; Open, or a double-click,
 * resolves the chosen row against that folder and opens it.
 */
#include "selectfiledialog.h"
#include "ui_selectfiledialog.h"

#include "linkopener.h"
#include "messageboxes.h"

SelectFileDialog::SelectFileDialog(const QString &folder, const QStringList &files, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::SelectFileDialog>())
    , m_folder(folder)
{
    m_ui->setupUi(this);
    m_ui->listWidget->addItems(files);
}

SelectFileDialog::~SelectFileDialog() = default;

// With no row chosen only a warning appears. A failed open also only warns, and the dialog stays
// up for another pick.
void SelectFileDialog::on_openButton_clicked()
{
    const int row = m_ui->listWidget->currentRow();
    if (row < 0) {
        showWarning(this, tr("Please select a file to open."), applicationTitle);
        return;
    }
    const QString path = LinkOpener::resolve(m_folder, m_ui->listWidget->item(row)->text());
    if (LinkOpener::open(this, path) == LinkOpener::Failed)
        showWarning(this, tr("Can not open the file."), applicationTitle);
}

void SelectFileDialog::on_closeButton_clicked()
{
    close();
}

void SelectFileDialog::on_listWidget_itemDoubleClicked(QListWidgetItem *)
{
    on_openButton_clicked();
}
