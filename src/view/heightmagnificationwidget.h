#ifndef HEIGHTMAGNIFICATIONWIDGET_H
#define HEIGHTMAGNIFICATIONWIDGET_H

#include <QDialog>

class GLWidget;
class MainWindow;

// The vertical-exaggeration strip at the left of the scene view.
class HeightMagnificationWidget : public QDialog
{
    Q_OBJECT

public:
    HeightMagnificationWidget(GLWidget *view, MainWindow *parent);

    void setControlsEnabled(bool enabled);

private:
    GLWidget *m_view;
};

#endif // HEIGHTMAGNIFICATIONWIDGET_H
