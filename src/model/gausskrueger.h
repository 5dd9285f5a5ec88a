#ifndef GAUSSKRUEGER_H
#define GAUSSKRUEGER_H

#include "coordinatesystem.h"

#include <array>

// Transverse Mercator in its Gauss-Krueger form, series to the eighth power
// of the longitude difference: the UTM zones and the Japanese plane
// rectangular zones. x is the easting, y the northing, in metres.
class GaussKrueger final : public CoordinateSystem
{
    Q_DECLARE_TR_FUNCTIONS(GaussKrueger)

public:
    // Origin latitude and central meridian in degrees.
    GaussKrueger(std::unique_ptr<Geodetic> datum, double originLatitude, double centralMeridian,
                 double falseEasting, double falseNorthing, double scaleFactor);

    void toProjected(double lon, double lat, double *x, double *y) const override;
    void toGeographic(double x, double y, double *lon, double *lat) const override;

    // Arc length in metres from the equator to latitude phi (radians).
    virtual double meridianArc(double phi) const;
    // Latitude in radians whose meridian arc matches the northing y.
    double footpointLatitude(double y) const;

    double originLatitude() const { return m_originLatitude; }
    double centralMeridian() const { return m_centralMeridian; }
    double falseEasting() const { return m_falseEasting; }
    double falseNorthing() const { return m_falseNorthing; }
    double scaleFactor() const { return m_scaleFactor; }

private:
    void prepareArcSeries();

    double m_originLatitude;
    double m_centralMeridian;
    double m_falseEasting;
    double m_falseNorthing;
    double m_scaleFactor;

    // Derived once from the datum's ellipsoid and the origin.
    double m_a;
    double m_e2;
    double m_ep2;
    double m_phi0;
    double m_lambda0;
    double m_arcLinear = 0.0;
    std::array<double, 8> m_arcSine{};
    double m_originArc = 0.0;
};

#endif // GAUSSKRUEGER_H
