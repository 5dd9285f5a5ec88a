/*
 * Sets the GRS80 ellipsoid, and both conversions copy latitude and longitude through unchanged.
 */
#include "itrf94.h"

ITRF94::ITRF94()
{
    m_name = QStringLiteral("GRS80");
    m_a = 6378137.0;
    m_f = 1.0 / 298.257222101;
}

void ITRF94::fromItrf(double lat, double lon, double *outLat, double *outLon) const
{
    *outLat = lat;
    *outLon = lon;
}

void ITRF94::toItrf(double lat, double lon, double *outLat, double *outLon) const
{
    *outLat = lat;
    *outLon = lon;
}
