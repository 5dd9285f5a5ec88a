#ifndef WIDGETLOOKUP_H
#define WIDGETLOOKUP_H

#include <QWidget>

// A control of a form by object name; a missing one ends the run.
template <typename T>
T *child(QWidget &parent, const char *name)
{
    T *widget = parent.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

#endif // WIDGETLOOKUP_H
