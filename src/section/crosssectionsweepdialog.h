#ifndef CROSSSECTIONSWEEPDIALOG_H
#define CROSSSECTIONSWEEPDIALOG_H

#include "boundingbox.h"

#include <QDialog>
#include <QList>
#include <QPointF>

#include <memory>

class GLWidget;
class MainWindow;
class QCloseEvent;
class QSlider;
class QLabel;

namespace Ui {
class CrossSectionSweepDialog;
}

// The "Sliding section" dialog: cuts every open model with one section, across
// an axis or along two clicked points, and slides that section through them.
// Positions are shown in real coordinates: model coordinate plus the axis offset.
class CrossSectionSweepDialog : public QDialog
{
    Q_OBJECT

public:
    CrossSectionSweepDialog(GLWidget *view, MainWindow *window);
    ~CrossSectionSweepDialog() override;

    // Pushes the chosen side to every model, then repaints the view once.
    void updateDisplaySide();
    // Moves every model's section to the shown position x and cuts again.
    void setSweepPosition(double x);
    void setVerticalPosition(double x);

    double initialPosition() const { return m_initialPosition; }
    double currentPosition() const { return m_currentPosition; }

public slots:
    void mouseModeChanged();
    void reject() override;

signals:
    void startCrossSection();
    void cancelCrossSection();
    void dialogClosed();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_startCsButton_clicked();
    void on_resetButton_clicked();
    void on_closeButton_clicked();
    void on_xDirButton_clicked();
    void on_yDirButton_clicked();
    void on_zDirButton_clicked();
    void on_arbPlaneButton_clicked();
    void on_plusRadioButton_toggled(bool checked);
    void on_minusRadioButton_toggled(bool checked);
    void on_crossSectionRadioButton_toggled(bool checked);
    void on_sweepMinusButton_clicked();
    void on_sweepPlusButton_clicked();
    void on_posResetButton_clicked();
    void on_horizontalSlider_valueChanged(int value);
    void on_sweepUpButton_clicked();
    void on_sweepDownButton_clicked();
    void on_vertPosResetButton_clicked();
    void on_verticalSlider_valueChanged(int value);

private:
    enum Direction { AlongX, AlongY, AlongZ, Optional };
    Direction direction() const;
    void directionChosen();
    void startAxisCut();
    void startOptionalSection();
    bool divideModels(const QList<QPointF> &points, bool rotate);
    void setPosition(double x, QSlider *slider, QLabel *label);
    void setSliderValue(QSlider *slider, int value);
    void setSlidingControlsEnabled(bool enabled);
    void setDirectionControlsEnabled(bool enabled);
    void axisRange(double *min, double *max) const;
    QString startText() const;
    void fitHeight();

    std::unique_ptr<Ui::CrossSectionSweepDialog> m_ui;
    GLWidget *m_view;
    MainWindow *m_window;
    BoundingBox m_box;
    QPointF m_modelOffset;
    double m_axisOffset = 0.0;
    double m_initialPosition = 0.0;
    double m_currentPosition = 0.0;
};

#endif // CROSSSECTIONSWEEPDIALOG_H
