#ifndef PARTIALZOOMWIDGET_H
#define PARTIALZOOMWIDGET_H

#include <QMainWindow>

class GLWidget;
class QAction;

// Host of a sub view with its "Sub View Tool" bar; the view may be null.
class PartialZoomWidget : public QMainWindow
{
    Q_OBJECT

public:
    PartialZoomWidget(GLWidget *view, QWidget *parent);

private slots:
    // Each acts on the sub view and does nothing without one.
    void topView();
    void rightView();
    void frontView();
    void autoScale();
    void showMarker();
    void interlock();

private:
    GLWidget *m_view;
    QAction *m_showMarkerAction;
    QAction *m_interlockAction;
};

#endif // PARTIALZOOMWIDGET_H
