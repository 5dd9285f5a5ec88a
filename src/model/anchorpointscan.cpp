/*
 * Tracks the westmost, southmost, eastmost and northmost points passed to take(); the first point
 * seeds all four.
 */
#include "anchorpointscan.h"

void AnchorPointScan::take(const Point3D &p)
{
    if (!m_any) {
        m_westmost = m_southmost = m_eastmost = m_northmost = p;
        m_any = true;
        return;
    }
    // Ties go: west to the smaller y, south to the larger x, east to the larger y and north to the
    // smaller x. Of (0,0) and (0,5), west keeps (0,0).
    if (p.x < m_westmost.x || (p.x == m_westmost.x && p.y < m_westmost.y))
        m_westmost = p;
    if (p.y < m_southmost.y || (p.y == m_southmost.y && p.x > m_southmost.x))
        m_southmost = p;
    if (p.x > m_eastmost.x || (p.x == m_eastmost.x && p.y > m_eastmost.y))
        m_eastmost = p;
    if (p.y > m_northmost.y || (p.y == m_northmost.y && p.x < m_northmost.x))
        m_northmost = p;
}

QList<Point3D> AnchorPointScan::points() const
{
    if (!m_any)
        return {};
    return {m_westmost, m_southmost, m_eastmost, m_northmost};
}
