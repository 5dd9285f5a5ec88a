#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QIcon>
#include <QMainWindow>

class AnalysisModel;
class QTreeWidgetItem;

// The main window.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void registerModel(AnalysisModel *model, QTreeWidgetItem *folder, const QIcon &icon);
    void showErrorMessage(const QString &text);

public slots:
    void openOperation(const QString &message, int maxValue);
    void processOperation(int processed);
    void closeOperation(const QString &message, bool showMessageBox = false, bool abort = false);
};

#endif // MAINWINDOW_H
