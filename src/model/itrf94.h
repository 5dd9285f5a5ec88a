#ifndef ITRF94_H
#define ITRF94_H

#include "geodetic.h"

// ITRF94 on the GRS80 ellipsoid: the pivot datum of every conversion.
class ITRF94 : public Geodetic
{
public:
    ITRF94();

    void fromItrf(double lat, double lon, double *outLat, double *outLon) const override;
    void toItrf(double lat, double lon, double *outLat, double *outLon) const override;
};

#endif // ITRF94_H
