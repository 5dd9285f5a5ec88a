#ifndef ROWDRAG_H
#define ROWDRAG_H

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

// A mouse event as the window system would deliver it to the widget; with the
// left button held unless it is the release.
inline void sendLeftButtonEvent(QWidget *widget, QEvent::Type type, const QPoint &position)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton, held, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(widget, &event);
}

// Drags with the left button from one point of the view's viewport to another
// through the platform's own drag loop, as a user does: press, move until the
// view starts its drag, then, from inside the loop, move over the target and
// release. True when the view ran a drag loop.
inline bool dragInView(QAbstractItemView *view, const QPoint &from, const QPoint &to)
{
    QWidget *viewport = view->viewport();
    bool loopRan = false;
    QTimer inLoop;
    inLoop.setSingleShot(true);
    QObject::connect(&inLoop, &QTimer::timeout, [&] {
        loopRan = view->findChild<QDrag *>() != nullptr;
        // Two moves over the target: the first enters it, the second settles the answer.
        sendLeftButtonEvent(viewport, QEvent::MouseMove, to);
        sendLeftButtonEvent(viewport, QEvent::MouseMove, to + QPoint(1, 0));
        sendLeftButtonEvent(viewport, QEvent::MouseButtonRelease, to + QPoint(1, 0));
    });

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    inLoop.start(20);
    const QPoint step(QApplication::startDragDistance() + 2, 0);
    // The first move arms the drag, the next one beyond the distance starts it
    // and returns when the loop ends.
    sendLeftButtonEvent(viewport, QEvent::MouseMove, from + step);
    sendLeftButtonEvent(viewport, QEvent::MouseMove, from + 2 * step);
    if (inLoop.isActive()) {
        inLoop.stop();
        sendLeftButtonEvent(viewport, QEvent::MouseButtonRelease, from + 2 * step);
    }
    // The loop hands the release back to the view afterwards.
    QCoreApplication::processEvents();
    return loopRan;
}

#endif // ROWDRAG_H
