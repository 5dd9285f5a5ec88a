#ifndef ZELVORECORD_H
#define ZELVORECORD_H

#include "point3d.h"

#include <QDateTime>
#include <QString>

// One row of a Zelvo table. Its geometry is the model's element whose number is the
// row number (record index + 1).
struct ZelvoRecord
{
    int rowNumber = 0;
    Point3D position;
    QString name;
    // Invalid when the table gives none or one of no known layout.
    QDateTime time;
    // Degrees: the glyph layers turn a record about the vertical by the angle and tilt it
    // away from the vertical by the dip.
    double angle = 0.0;
    double dip = 0.0;
};

#endif // ZELVORECORD_H
