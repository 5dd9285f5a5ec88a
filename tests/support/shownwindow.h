#ifndef SHOWNWINDOW_H
#define SHOWNWINDOW_H

#include "mainwindow.h"

#include <QTest>

// A shown window whose view has a known size.
class ShownWindow : public MainWindow
{
public:
    ShownWindow()
    {
        closeSplash();
        showNormal();
        resize(900, 700);
        if (!QTest::qWaitForWindowExposed(this))
            qWarning("The window was not exposed.");
    }
};

#endif // SHOWNWINDOW_H
