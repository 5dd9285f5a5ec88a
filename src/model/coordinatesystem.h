#ifndef COORDINATESYSTEM_H
#define COORDINATESYSTEM_H

#include "geodetic.h"

#include <QCoreApplication>
#include <memory>

// A coordinate system on a datum. Conversions pivot on ITRF94 longitude and
// latitude in degrees; x is the easting, y the northing.
class CoordinateSystem
{
    Q_DECLARE_TR_FUNCTIONS(CoordinateSystem)

public:
    explicit CoordinateSystem(std::unique_ptr<Geodetic> datum);
    virtual ~CoordinateSystem();

    CoordinateSystem(const CoordinateSystem &) = delete;
    CoordinateSystem &operator=(const CoordinateSystem &) = delete;

    virtual void toProjected(double lon, double lat, double *x, double *y) const = 0;
    virtual void toGeographic(double x, double y, double *lon, double *lat) const = 0;

    const Geodetic &datum() const { return *m_datum; }

protected:
    // A NaN or infinite coordinate would poison the model box or hang an
    // iteration: refuse it.
    static void checkFinite(double value);
    static void checkFinite(double first, double second)
    {
        checkFinite(first);
        checkFinite(second);
    }

    std::unique_ptr<Geodetic> m_datum;
};

#endif // COORDINATESYSTEM_H
