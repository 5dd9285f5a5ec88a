/*
 * Puts a sub view in a main window under a tool bar whose actions forward to the view: three
 * viewpoints, auto scale, a checkable marker toggle and a checkable interlock toggle that starts
 * checked. Every slot tests the view pointer first, so with no view the bar shows but its buttons
 * do nothing.
 */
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

    toolBar->addAction(QIcon(QStringLiteral(":/Resources/XYviewpoint.png")), tr("XY Viewpoint"),
                       this, &PartialZoomWidget::topView);
    toolBar->addAction(QIcon(QStringLiteral(":/Resources/YZviewpoint.png")), tr("YZ Viewpoint"),
                       this, &PartialZoomWidget::rightView);
    toolBar->addAction(QIcon(QStringLiteral(":/Resources/XZviewpoint.png")), tr("XZ Viewpoint"),
                       this, &PartialZoomWidget::frontView);
    toolBar->addSeparator();
    toolBar->addAction(QIcon(QStringLiteral(":/Resources/autoscale.png")), tr("Auto Scale"),
                       this, &PartialZoomWidget::autoScale);
    // The action is kept so showMarker can read its check; the slot runs on triggered, which Qt
    // emits after flipping the check, so isChecked already gives the new state.
    m_showMarkerAction = toolBar->addAction(QIcon(QStringLiteral(":/Resources/marker.png")),
                                            tr("Show Marker"), this, &PartialZoomWidget::showMarker);
    m_showMarkerAction->setCheckable(true);
    toolBar->addSeparator();
    m_interlockAction = toolBar->addAction(QIcon(QStringLiteral(":/Resources/interlock.png")),
                                           tr("Interlock"), this, &PartialZoomWidget::interlock);
    m_interlockAction->setCheckable(true);
    // This only sets the button: setChecked does not emit triggered, so the view's interlock
    // setting is not changed until the first click.
    m_interlockAction->setChecked(true);

    toolBar->setIconSize(QSize(24, 24));
    toolBar->setFloatable(false);
    // As central widget the view becomes owned by this window.
    if (view)
        setCentralWidget(view);
    addToolBar(Qt::TopToolBarArea, toolBar);
}

void PartialZoomWidget::topView()
{
    if (m_view)
        m_view->topView();
}

void PartialZoomWidget::rightView()
{
    if (m_view)
        m_view->rightView();
}

void PartialZoomWidget::frontView()
{
    if (m_view)
        m_view->frontView();
}

void PartialZoomWidget::autoScale()
{
    if (m_view)
        m_view->autoScale();
}

void PartialZoomWidget::showMarker()
{
    if (!m_view)
        return;
    if (m_showMarkerAction->isChecked())
        m_view->showMarker();
    else
        m_view->hideMarker();
}

void PartialZoomWidget::interlock()
{
    if (m_view)
        m_view->setInterlockEnabled(m_interlockAction->isChecked());
}
