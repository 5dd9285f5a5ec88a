/*
 * Passes coordinates to the datum and back, latitude first: toProjected uses fromItrf and
 * toGeographic uses toItrf, each after checkFinite on its inputs.
 */
#include "lonlatsystem.h"

LonLatSystem::LonLatSystem(std::unique_ptr<Geodetic> datum)
    : CoordinateSystem(std::move(datum))
{
}

void LonLatSystem::toProjected(double lon, double lat, double *x, double *y) const
{
    checkFinite(lon, lat);
    m_datum->fromItrf(lat, lon, y, x);
}

void LonLatSystem::toGeographic(double x, double y, double *lon, double *lat) const
{
    checkFinite(x, y);
    m_datum->toItrf(y, x, lat, lon);
}
