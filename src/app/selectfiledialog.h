#ifndef SELECTFILEDIALOG_H
#define SELECTFILEDIALOG_H

#include <QDialog>
#include <QStringList>

#include <memory>

class QListWidgetItem;

namespace Ui {
class SelectFileDialog;
}

// Lists the files a table cell links to and opens the one the user picks;
// it stays open for another choice.
class SelectFileDialog : public QDialog
{
    Q_OBJECT

public:
    // files are relative to folder.
    SelectFileDialog(const QString &folder, const QStringList &files, QWidget *parent);
    ~SelectFileDialog() override;

private slots:
    void on_openButton_clicked();
    void on_closeButton_clicked();
    void on_listWidget_itemDoubleClicked(QListWidgetItem *item);

private:
    std::unique_ptr<Ui::SelectFileDialog> m_ui;
    QString m_folder;
};

#endif // SELECTFILEDIALOG_H
