#include "glwidget.h"

#include "mainwindow.h"

GLWidget::GLWidget(MainWindow *parent, GLWidget *follower)
    : QOpenGLWidget(parent)
{
    Q_UNUSED(follower);
    setMinimumSize(300, 200);
}

GLWidget::~GLWidget() = default;
