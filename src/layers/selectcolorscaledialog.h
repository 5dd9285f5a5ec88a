#ifndef SELECTCOLORSCALEDIALOG_H
#define SELECTCOLORSCALEDIALOG_H

#include <QDialog>

#include <memory>

namespace Ui {
class SelectColorScaleDialogClass;
}

// Lists the registry's scales with a preview; picks, renames or deletes one.
class SelectColorScaleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectColorScaleDialog(QWidget *parent = nullptr);
    ~SelectColorScaleDialog() override;

    // The registry's number of the chosen scale, -1 when none is selected.
    int selectedRow() const { return m_selectedRow; }

private slots:
    void on_closeButton_clicked();
    void on_deleteButton_clicked();
    void on_renameButton_clicked();
    void on_loadButton_clicked();
    void on_scaleList_itemSelectionChanged();

private:
    std::unique_ptr<Ui::SelectColorScaleDialogClass> m_ui;
    int m_selectedRow = -1;
};

#endif // SELECTCOLORSCALEDIALOG_H
