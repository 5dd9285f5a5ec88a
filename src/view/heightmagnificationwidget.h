#ifndef HEIGHTMAGNIFICATIONWIDGET_H
#define HEIGHTMAGNIFICATIONWIDGET_H

#include <QDialog>

#include <memory>

class GLWidget;
class MainWindow;

namespace Ui {
class HeightMagnificationWidget;
}

// The vertical-exaggeration strip at the left of the scene view: a slider and
// a spin box showing the view's z factor from 0.1 to 20.0, and a reset button.
class HeightMagnificationWidget : public QDialog
{
    Q_OBJECT

public:
    HeightMagnificationWidget(GLWidget *view, MainWindow *parent);
    ~HeightMagnificationWidget() override;

    void resetMagnification();
    void setControlsEnabled(bool enabled);

public slots:
    void reject() override;

private slots:
    void on_verticalSlider_valueChanged(int value);
    void on_doubleSpinBox_valueChanged(double arg1);
    void on_toolButton_clicked();

private:
    std::unique_ptr<Ui::HeightMagnificationWidget> m_ui;
    GLWidget *m_view;
};

#endif // HEIGHTMAGNIFICATIONWIDGET_H
