#ifndef WALKTHROUGHPANEL_H
#define WALKTHROUGHPANEL_H

#include <QDialog>

class GLWidget;
class MainWindow;

// The column of walk-through controls at the right of the scene view.
class WalkThroughPanel : public QDialog
{
    Q_OBJECT

public:
    WalkThroughPanel(GLWidget *view, MainWindow *parent);

private:
    MainWindow *m_mainWindow;
    GLWidget *m_view;
};

#endif // WALKTHROUGHPANEL_H
