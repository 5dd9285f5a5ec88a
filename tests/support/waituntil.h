#ifndef WAITUNTIL_H
#define WAITUNTIL_H

#include <QTest>
#include <QWidget>
#include <QWindow>

// Waits for what the test needs however long a loaded machine takes: ctest's time
// limit is the guard, not a clock inside the test that a slow run can miss.

// Processes events until the condition holds.
template<typename Condition>
void waitUntil(const Condition &condition)
{
    while (!condition())
        QTest::qWait(10);
}

// Until the widget's window is shown on screen.
inline void waitForExposed(QWidget *widget)
{
    waitUntil([widget] {
        const QWindow *window = widget->window()->windowHandle();
        return window && window->isExposed();
    });
}

#endif // WAITUNTIL_H
