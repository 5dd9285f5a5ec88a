#include "heightmagnificationwidget.h"

#include "glwidget.h"
#include "mainwindow.h"

HeightMagnificationWidget::HeightMagnificationWidget(GLWidget *view, MainWindow *parent)
    : QDialog(parent)
    , m_view(view)
{
    resize(65, 749);
    setMinimumWidth(65);
    setMaximumWidth(65);
}

// Interim: the strip has no controls of its own yet.
void HeightMagnificationWidget::setControlsEnabled(bool enabled)
{
    setEnabled(enabled);
}
