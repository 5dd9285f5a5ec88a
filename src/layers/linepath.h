#ifndef LINEPATH_H
#define LINEPATH_H

#include "point3d.h"

#include <QVector3D>

#include <vector>

class ElementLayer;

// The polyline of a line layer with its lengths summed once, so that every record
// placed at a distance along it is found by a binary search, never by a walk from
// the line's start. Segments of length 0 are left out: they hold no position.
class LinePath
{
public:
    // Empty unless the layer is a line layer (dimension 1); its line elements in the
    // layer's order.
    explicit LinePath(const ElementLayer *lineLayer);

    bool isEmpty() const { return m_ends.empty(); }
    double totalLength() const { return m_ends.empty() ? 0.0 : m_ends.back(); }
    // The point at the distance; false past the end. A distance below 0 lies on the
    // first segment, before its start.
    bool pointAtDistance(double distance, Point3D &point) const;
    // Also the found segment's direction, not normalised; up to 1e-6 past the end
    // counts as the end.
    bool pointAndDirectionAtDistance(double distance, Point3D &point,
                                     QVector3D &direction) const;

private:
    // The first segment whose end lies at or beyond the distance; -1 for none.
    int segmentAt(double distance) const;
    void place(int segment, double distance, Point3D &point) const;

    std::vector<Point3D> m_starts;
    std::vector<Point3D> m_vectors;
    std::vector<double> m_ends;
};

#endif // LINEPATH_H
