/*
 * Declares a dialog of walk-through controls, built with the scene view and the main window. Its
 * button slots and the route, direction and start slots are reached through Qt's signal and slot
 * system. The private step helpers each take a signed step, so one helper serves both the up
 * button and the down button of a pair.
 */
#ifndef WALKTHROUGHPANEL_H
#define WALKTHROUGHPANEL_H

#include <QDialog>

#include <memory>

class GLWidget;
class MainWindow;

namespace Ui {
class WalkThroughPanel;
}

// The column of walk-through controls at the right of the scene view.
class WalkThroughPanel : public QDialog
{
    Q_OBJECT

public:
    WalkThroughPanel(GLWidget *view, MainWindow *parent);
    ~WalkThroughPanel() override;

public slots:
    // Overriding reject means that Escape and closing the window run the panel's own handling
    // instead of QDialog's default of hiding with a rejected result.
    void reject() override;

private slots:
    void on_wtQuitButton_clicked();
    void on_wtLayerButton_clicked();
    void on_routeButton_clicked();
    void on_angleUpButton_clicked();
    void on_angleDownButton_clicked();
    void on_keepZButton_clicked();
    void on_wtUpButton_clicked();
    void on_wtDownButton_clicked();
    void on_accelUpButton_clicked();
    void on_accelDownButton_clicked();
    void on_configButton_clicked();
    void openRouteFile();
    void setAutoRoute(int index);
    void startForward();
    void startBackward();

private:
    void stepEyeAngle(int step);
    void stepEyeHeight(double step);
    void stepAccelFactor(double step);
    void showRouteMenu();

    std::unique_ptr<Ui::WalkThroughPanel> m_ui;
    MainWindow *m_mainWindow;
    GLWidget *m_view;
};

#endif // WALKTHROUGHPANEL_H
