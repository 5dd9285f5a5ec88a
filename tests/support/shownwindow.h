#ifndef SHOWNWINDOW_H
#define SHOWNWINDOW_H

#include "dataviewform.h"
#include "mainwindow.h"
#include "waituntil.h"

#include <QTest>

// The attribute table's dock takes much of a small window's width; pictures
// checked by pixel want the view beside the layer panel alone.
inline void hideDataView(MainWindow *window)
{
    if (QWidget *dock = window->dataViewForm()->parentWidget())
        dock->hide();
}

// A shown window whose view has a known size.
class ShownWindow : public MainWindow
{
public:
    ShownWindow()
    {
        closeSplash();
        hideDataView(this);
        showNormal();
        resize(900, 700);
        waitForExposed(this);
    }
};

#endif // SHOWNWINDOW_H
