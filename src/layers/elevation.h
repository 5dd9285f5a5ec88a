#ifndef ELEVATION_H
#define ELEVATION_H

#include <QColor>

// One entry of a numerical colour scale: values from this one up to the next
// entry's take this colour.
struct Elevation
{
    double value = 0.0;
    QColor color;
};

#endif // ELEVATION_H
