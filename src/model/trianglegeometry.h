#ifndef TRIANGLEGEOMETRY_H
#define TRIANGLEGEOMETRY_H

#include "point3d.h"

// Height at plan position (x, y) on the plane through p1, p2, p3. Callers
// test pointInTriangle first: a triangle vertical in plan gives inf or NaN.
double planeZ(double x, double y, const Point3D &p1, const Point3D &p2, const Point3D &p3);
// The plan point at on the plane through p0, p1, p2; at the mean height when the
// triangle has no area in plan.
Point3D lifted(const Point3D &at, const Point3D &p0, const Point3D &p1, const Point3D &p2);

// Plan test against a counter-clockwise triangle; points on an edge are
// inside. When outside, edge (if given) receives the first failing edge.
bool pointInTriangle(double px, double py, double x1, double y1, double x2, double y2,
                     double x3, double y3, int *edge);
bool pointInTriangle(const Point3D &p, const Point3D &p1, const Point3D &p2,
                     const Point3D &p3, int *edge);
// The same test for a triangle of either winding.
bool pointInPlanTriangle(double px, double py, double x1, double y1, double x2, double y2,
                         double x3, double y3);

#endif // TRIANGLEGEOMETRY_H
