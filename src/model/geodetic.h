#ifndef GEODETIC_H
#define GEODETIC_H

#include <QString>

// A geodetic datum: an ellipsoid and the similarity transform that carries
// earth-centred coordinates from ITRF94 onto it.
class Geodetic
{
public:
    Geodetic() = default;
    virtual ~Geodetic();

    Geodetic(const Geodetic &) = delete;
    Geodetic &operator=(const Geodetic &) = delete;

    // Latitude and longitude in degrees, latitude first.
    virtual void fromItrf(double lat, double lon, double *outLat, double *outLon) const = 0;
    virtual void toItrf(double lat, double lon, double *outLat, double *outLon) const = 0;

    QString name() const { return m_name; }
    double semiMajorAxis() const { return m_a; }
    double flattening() const { return m_f; }
    double eccentricitySquared() const { return (2.0 - m_f) * m_f; }

    // Angles in radians, lengths in metres, on this datum's ellipsoid.
    void toEcef(double phi, double lambda, double h, double *x, double *y, double *z) const;
    void fromEcef(double x, double y, double z, double *phi, double *lambda, double *h) const;

    void shiftFromItrf(double x, double y, double z, double *outX, double *outY, double *outZ) const;
    void shiftToItrf(double x, double y, double z, double *outX, double *outY, double *outZ) const;

protected:
    QString m_name;
    double m_a = 0.0;
    double m_f = 0.0;
    double m_tx = 0.0;
    double m_ty = 0.0;
    double m_tz = 0.0;
    double m_d = 0.0;
    double m_rx = 0.0;
    double m_ry = 0.0;
    double m_rz = 0.0;
};

#endif // GEODETIC_H
