#include "walkthroughpanel.h"

#include "glwidget.h"
#include "mainwindow.h"

WalkThroughPanel::WalkThroughPanel(GLWidget *view, MainWindow *parent)
    : QDialog(parent)
    , m_mainWindow(parent)
    , m_view(view)
{
    resize(60, 859);
    setMinimumWidth(60);
    setMaximumWidth(60);
    QPalette panelPalette = palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        panelPalette.setColor(role, Qt::darkGray);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        panelPalette.setColor(role, Qt::black);
    setPalette(panelPalette);
    setAutoFillBackground(true);
}
