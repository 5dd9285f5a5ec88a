#include "visibilitywidget.h"

#include "mainwindow.h"

VisibilityWidget::VisibilityWidget(MainWindow *window)
    : QWidget(window)
    , m_window(window)
{
    QPalette panelPalette = palette();
    panelPalette.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    panelPalette.setColor(QPalette::Base, QColor(0xc0, 0xc0, 0xc0));
    panelPalette.setColor(QPalette::Text, Qt::white);
    setPalette(panelPalette);
    setAutoFillBackground(true);
}
