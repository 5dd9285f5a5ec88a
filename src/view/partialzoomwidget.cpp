#include "partialzoomwidget.h"

#include "glwidget.h"

#include <QAction>
#include <QToolBar>

PartialZoomWidget::PartialZoomWidget(GLWidget *view, QWidget *parent)
    : QMainWindow(parent)
    , m_view(view)
{
    auto *toolBar = new QToolBar(tr("Sub View Tool"), this);
    QPalette barPalette = toolBar->palette();
    barPalette.setColor(QPalette::Window, QColor(217, 217, 217));
    barPalette.setColor(QPalette::Base, QColor(217, 217, 217));
    toolBar->setPalette(barPalette);

    toolBar->addAction(QIcon(QStringLiteral(":/Resources/XYviewpoint.png")), tr("XY Viewpoint"));
    toolBar->addAction(QIcon(QStringLiteral(":/Resources/YZviewpoint.png")), tr("YZ Viewpoint"));
    toolBar->addAction(QIcon(QStringLiteral(":/Resources/XZviewpoint.png")), tr("XZ Viewpoint"));
    toolBar->addSeparator();
    toolBar->addAction(QIcon(QStringLiteral(":/Resources/autoscale.png")), tr("Auto Scale"));
    m_showMarkerAction = toolBar->addAction(QIcon(QStringLiteral(":/Resources/marker.png")),
                                            tr("Show Marker"));
    m_showMarkerAction->setCheckable(true);
    toolBar->addSeparator();
    m_interlockAction = toolBar->addAction(QIcon(QStringLiteral(":/Resources/interlock.png")),
                                           tr("Interlock"));
    m_interlockAction->setCheckable(true);
    m_interlockAction->setChecked(true);

    toolBar->setIconSize(QSize(24, 24));
    toolBar->setFloatable(false);
    if (view)
        setCentralWidget(view);
    addToolBar(Qt::TopToolBarArea, toolBar);
}
