/*
 * Converts between geodetic and earth-centred coordinates on the datum's ellipsoid, and applies
 * the seven-parameter shift between ITRF and the datum in earth-centred space. All of it reads
 * m_a, m_f and the shift parameters that subclasses set.
 */
#include "geodetic.h"

#include <cmath>

Geodetic::~Geodetic() = default;

void Geodetic::toEcef(double phi, double lambda, double h, double *x, double *y, double *z) const
{
    const double e2 = eccentricitySquared();
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    // n is the radius of curvature in the prime vertical. With phi = 0, lambda = 0 and h = 0, the
    // point lands at x = m_a and y = z = 0.
    const double n = m_a / std::sqrt(1.0 - e2 * sinPhi * sinPhi);
    *x = (n + h) * cosPhi * std::cos(lambda);
    *y = (n + h) * cosPhi * std::sin(lambda);
    *z = (n * (1.0 - e2) + h) * sinPhi;
}

// Closed form through the parametric latitude; no iteration.
void Geodetic::fromEcef(double x, double y, double z, double *phi, double *lambda, double *h) const
{
    const double e2 = eccentricitySquared();
    const double p = std::sqrt(x * x + y * y);
    const double r = std::sqrt(p * p + z * z);
    // mu is the parametric latitude estimate from which the next formula yields the geodetic
    // latitude in a single pass.
    const double mu = std::atan2((e2 * m_a / r + (1.0 - m_f)) * z, p);
    const double sinMu = std::sin(mu);
    const double cosMu = std::cos(mu);
    const double latitude = std::atan2(z * (1.0 - m_f) + e2 * m_a * sinMu * sinMu * sinMu,
                                       (1.0 - m_f) * (p - e2 * m_a * cosMu * cosMu * cosMu));
    const double sinPhi = std::sin(latitude);
    *lambda = std::atan2(y, x);
    *phi = latitude;
    *h = p * std::cos(latitude) + z * sinPhi - m_a * std::sqrt(1.0 - e2 * sinPhi * sinPhi);
}

// Small-angle form in which m_d scales, m_rx, m_ry and m_rz rotate, and m_tx to m_tz translate.
// shiftToItrf subtracts each of these terms from the coordinates it is given.
void Geodetic::shiftFromItrf(double x, double y, double z,
                             double *outX, double *outY, double *outZ) const
{
    *outX = m_tx + x + m_d * x - m_rz * y + m_ry * z;
    *outY = m_ty + y + m_rz * x + m_d * y - m_rx * z;
    *outZ = m_tz + z - m_ry * x + m_rx * y + m_d * z;
}

void Geodetic::shiftToItrf(double x, double y, double z,
                           double *outX, double *outY, double *outZ) const
{
    *outX = x - m_tx - m_d * x + m_rz * y - m_ry * z;
    *outY = y - m_ty - m_rz * x - m_d * y + m_rx * z;
    *outZ = z - m_tz + m_ry * x - m_rx * y - m_d * z;
}
