/*
 * Turns the line elements of a one-dimensional layer into a chain of segments with cumulative end
 * distances, then answers distance queries by binary search over those sums. The constructor does
 * all the work; each query finds its segment with segmentAt and interpolates within it with place.
 */
#include "linepath.h"

#include "analysismodel.h"
#include "elementlayer.h"

#include <algorithm>
#include <cmath>

LinePath::LinePath(const ElementLayer *lineLayer)
{
    if (!lineLayer || lineLayer->dimension() != 1)
        return;
    const AnalysisModel *model = lineLayer->model();
    const double *nodes = model->nodeCoordinates();
    const int *elementNodes = model->elementNodes();
    const size_t count = size_t(lineLayer->usedElementCount());
    m_starts.reserve(count);
    m_vectors.reserve(count);
    m_ends.reserve(count);
    double length = 0.0;
    for (int i = 0; i < lineLayer->usedElementCount(); ++i) {
        // Element node lists are stored MaxElementNodes apart, and only the first two nodes are
        // used, as the segment's start and end.
        const int *ends = elementNodes
            + AnalysisModel::MaxElementNodes * size_t(lineLayer->usedElements()[i]);
        const double *p = nodes + 3 * size_t(ends[0]);
        const double *q = nodes + 3 * size_t(ends[1]);
        const Point3D vector(q[0] - p[0], q[1] - p[1], q[2] - p[2]);
        const double segment =
            std::sqrt(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z);
        // Zero-length or NaN segments are skipped, so m_ends rises strictly and place never
        // divides by zero.
        if (!(segment > 0.0))
            continue;
        length += segment;
        m_starts.emplace_back(p[0], p[1], p[2]);
        m_vectors.push_back(vector);
        // A running sum: segments of lengths 3 and 4 give ends 3 and 7.
        m_ends.push_back(length);
    }
}

int LinePath::segmentAt(double distance) const
{
    // A distance exactly at a segment's end belongs to that segment: with ends 3 and 7, distance 3
    // gives 0, 5 gives 1 and 8 gives -1.
    const auto found = std::lower_bound(m_ends.begin(), m_ends.end(), distance);
    return found == m_ends.end() ? -1 : int(found - m_ends.begin());
}

void LinePath::place(int segment, double distance, Point3D &point) const
{
    const double before = segment > 0 ? m_ends[size_t(segment) - 1] : 0.0;
    // The fraction along the segment: distance 5 in segment 1 of ends 3 and 7 gives (5 - 3) / 4 =
    // 0.5. A negative distance gives t below 0 on segment 0.
    const double t = (distance - before) / (m_ends[size_t(segment)] - before);
    const Point3D &p = m_starts[size_t(segment)];
    const Point3D &v = m_vectors[size_t(segment)];
    point = Point3D(p.x + t * v.x, p.y + t * v.y, p.z + t * v.z);
}

bool LinePath::pointAtDistance(double distance, Point3D &point) const
{
    const int segment = segmentAt(distance);
    if (segment < 0)
        return false;
    place(segment, distance, point);
    return true;
}

bool LinePath::pointAndDirectionAtDistance(double distance, Point3D &point,
                                           QVector3D &direction) const
{
    if (m_ends.empty())
        return false;
    int segment = segmentAt(distance);
    if (segment < 0) {
        // A small overshoot from summed rounding snaps to the last segment's end point.
        if (std::abs(totalLength() - distance) >= 1e-6)
            return false;
        segment = int(m_ends.size()) - 1;
        distance = totalLength();
    }
    place(segment, distance, point);
    const Point3D &v = m_vectors[size_t(segment)];
    direction = QVector3D(float(v.x), float(v.y), float(v.z));
    return true;
}
