#ifndef COORDINATESYSTEMFACTORY_H
#define COORDINATESYSTEMFACTORY_H

#include "coordinatesystem.h"

#include <memory>

// Builds coordinate systems from the codes of a model's settings file.
class CoordinateSystemFactory
{
public:
    enum Datum { Itrf94 = 0, Tokyo = 1, Itrf94Alias = 2 };
    enum Kind { LongitudeLatitude = 0, Utm = 1, PlaneRectangular = 2 };

    // Throws SwException naming the datum, the zone number or the kind,
    // checked in that order.
    std::unique_ptr<CoordinateSystem> createCoordinateSystem(int datum, int kind, int zone) const;
};

#endif // COORDINATESYSTEMFACTORY_H
