#ifndef LONLATSYSTEM_H
#define LONLATSYSTEM_H

#include "coordinatesystem.h"

// Plain longitude (x) and latitude (y) in degrees on its datum.
class LonLatSystem : public CoordinateSystem
{
public:
    explicit LonLatSystem(std::unique_ptr<Geodetic> datum);

    void toProjected(double lon, double lat, double *x, double *y) const override;
    void toGeographic(double x, double y, double *lon, double *lat) const override;
};

#endif // LONLATSYSTEM_H
