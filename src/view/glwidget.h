#ifndef GLWIDGET_H
#define GLWIDGET_H

#include <QOpenGLWidget>

class MainWindow;

// The OpenGL scene view.
class GLWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    GLWidget(MainWindow *parent, GLWidget *follower);
    ~GLWidget() override;
};

#endif // GLWIDGET_H
