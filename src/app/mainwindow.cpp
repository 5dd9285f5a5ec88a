#include "mainwindow.h"

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("KELVA"));
}

MainWindow::~MainWindow() = default;

void MainWindow::registerModel(AnalysisModel *model, QTreeWidgetItem *folder, const QIcon &icon)
{
    Q_UNUSED(model);
    Q_UNUSED(folder);
    Q_UNUSED(icon);
}

void MainWindow::showErrorMessage(const QString &text)
{
    Q_UNUSED(text);
}

void MainWindow::openOperation(const QString &message, int maxValue)
{
    Q_UNUSED(message);
    Q_UNUSED(maxValue);
}

void MainWindow::processOperation(int processed)
{
    Q_UNUSED(processed);
}

void MainWindow::closeOperation(const QString &message, bool showMessageBox, bool abort)
{
    Q_UNUSED(message);
    Q_UNUSED(showMessageBox);
    Q_UNUSED(abort);
}
