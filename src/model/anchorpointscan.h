#ifndef ANCHORPOINTSCAN_H
#define ANCHORPOINTSCAN_H

#include "point3d.h"

#include <QList>

// Finds the four outermost points of a scan in plan: smallest x, smallest y,
// largest x and largest y. A later point replaces an earlier one only when it
// is strictly better, ties going by the other coordinate.
class AnchorPointScan
{
public:
    void take(const Point3D &p);
    // The four points in the order above; empty when nothing was taken.
    QList<Point3D> points() const;

private:
    bool m_any = false;
    Point3D m_westmost;
    Point3D m_southmost;
    Point3D m_eastmost;
    Point3D m_northmost;
};

#endif // ANCHORPOINTSCAN_H
