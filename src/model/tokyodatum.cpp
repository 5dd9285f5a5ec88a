/*
 * Converts latitude and longitude in degrees between ITRF94 and this datum. Each direction goes
 * through earth-centred coordinates at zero height and applies a shift between the two systems.
 */
#include "tokyodatum.h"

#include <cmath>

namespace {

constexpr double kToRadians = M_PI / 180.0;
constexpr double kToDegrees = 180.0 / M_PI;

} // namespace

TokyoDatum::TokyoDatum()
{
    m_name = QStringLiteral("Bessel 1841");
    m_a = 6377397.155;
    m_f = 1.0 / 299.1528128;
    m_tx = 146.414;
    m_ty = -507.337;
    m_tz = -680.507;
}

void TokyoDatum::fromItrf(double lat, double lon, double *outLat, double *outLon) const
{
    double x, y, z;
    // The height is fixed at zero on the way in and the computed height h is discarded, so only
    // the plan position is converted.
    m_itrf.toEcef(lat * kToRadians, lon * kToRadians, 0.0, &x, &y, &z);
    double sx, sy, sz;
    shiftFromItrf(x, y, z, &sx, &sy, &sz);
    double phi, lambda, h;
    fromEcef(sx, sy, sz, &phi, &lambda, &h);
    *outLat = phi * kToDegrees;
    *outLon = lambda * kToDegrees;
}

void TokyoDatum::toItrf(double lat, double lon, double *outLat, double *outLon) const
{
    double x, y, z;
    // The reverse path goes from this datum's ellipsoid to earth-centred coordinates, shifts back,
    // and then reads ITRF94.
    toEcef(lat * kToRadians, lon * kToRadians, 0.0, &x, &y, &z);
    double sx, sy, sz;
    shiftToItrf(x, y, z, &sx, &sy, &sz);
    double phi, lambda, h;
    m_itrf.fromEcef(sx, sy, sz, &phi, &lambda, &h);
    *outLat = phi * kToDegrees;
    *outLon = lambda * kToDegrees;
}
