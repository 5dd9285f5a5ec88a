#ifndef CROSSSECTIONFORM_H
#define CROSSSECTIONFORM_H

#include "boundingbox.h"

#include <QDialog>

#include <memory>

class GLWidget;
class MainWindow;
class QCloseEvent;

namespace Ui {
class CrossSectionForm;
}

// The "Cut" dialog: enters, edits, reads and saves the section line of the
// main view, cuts every open model along it and chooses how the cut is shown.
class CrossSectionForm : public QDialog
{
    Q_OBJECT

public:
    CrossSectionForm(GLWidget *view, MainWindow *window);
    ~CrossSectionForm() override;

    // Pushes the display choice to every model, then repaints the view once.
    void updateDisplay();

    // The z offset the dialog starts with for a scene of height dz.
    static double initialZOffset(double dz);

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
    void on_startCSButton_clicked();
    void on_modifyButton_clicked();
    void on_resetButton_clicked();
    void on_closeButton_clicked();
    void on_showCoordButton_clicked();
    void on_setCSFromFileButton_clicked();
    void on_saveFileButton_clicked();
    void on_showOneSideButton_clicked();
    void on_showWithOffsetButton_clicked();
    void on_visibleOneButton_clicked();
    void on_visibleTwoButton_clicked();
    void on_visibleCSButton_clicked();
    void on_xOffsetSpin_valueChanged(double value);
    void on_yOffsetSpin_valueChanged(double value);
    void on_zOffsetSpin_valueChanged(double value);

private:
    // One row of the button table; Keep leaves a button as it is.
    enum State { Off = 0, On = 1, Keep = 2 };
    void setButtons(State start, State modify, State reset, State read, State save, State display,
                    State finish);
    void showStartState();
    void showCutState();
    void showResetState();
    void displayModeToggled();
    QString pointFileFolder() const;

    std::unique_ptr<Ui::CrossSectionForm> m_ui;
    GLWidget *m_view;
    MainWindow *m_window;
    BoundingBox m_box;
};

#endif // CROSSSECTIONFORM_H
