#ifndef TOKYODATUM_H
#define TOKYODATUM_H

#include "geodetic.h"
#include "itrf94.h"

// The Tokyo datum on the Bessel 1841 ellipsoid, reached from ITRF94 through
// earth-centred coordinates; heights are dropped on the way.
class TokyoDatum : public Geodetic
{
public:
    TokyoDatum();

    void fromItrf(double lat, double lon, double *outLat, double *outLon) const override;
    void toItrf(double lat, double lon, double *outLat, double *outLon) const override;

private:
    ITRF94 m_itrf;
};

#endif // TOKYODATUM_H
