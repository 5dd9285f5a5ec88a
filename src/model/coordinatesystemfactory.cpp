/*
 * Turns a datum code, a kind code and a zone number into a coordinate system. The datum is built
 * first, and then the kind picks a lon-lat system or a Gauss-Krüger projection set up from the
 * zone.
 */
#include "coordinatesystemfactory.h"

#include "gausskrueger.h"
#include "itrf94.h"
#include "lonlatsystem.h"
#include "swexception.h"
#include "tokyodatum.h"

namespace {

constexpr int kUtmZones = 60;
constexpr int kPlaneZones = 19;

struct ZoneOrigin
{
    double latitude;
    double centralMeridian;
};

// Origins of the Japanese plane rectangular zones 1 to 19, in degrees.
constexpr ZoneOrigin kPlaneOrigins[kPlaneZones] = {
    {33.0, 129.5},
    {33.0, 131.0},
    {36.0, 132.0 + 1.0 / 6.0},
    {33.0, 133.5},
    {36.0, 134.0 + 1.0 / 3.0},
    {36.0, 136.0},
    {36.0, 137.0 + 1.0 / 6.0},
    {36.0, 138.5},
    {36.0, 139.0 + 5.0 / 6.0},
    {40.0, 140.0 + 5.0 / 6.0},
    {44.0, 140.25},
    {44.0, 142.25},
    {44.0, 144.25},
    {26.0, 142.0},
    {26.0, 127.5},
    {26.0, 124.0},
    {26.0, 131.0},
    {20.0, 136.0},
    {26.0, 154.0},
};

std::unique_ptr<Geodetic> createDatum(int code)
{
    switch (code) {
    case CoordinateSystemFactory::Itrf94:
    // Codes 0 and 2 both give ITRF94. Any other code throws before the kind is looked at.
    case CoordinateSystemFactory::Itrf94Alias:
        return std::make_unique<ITRF94>();
    case CoordinateSystemFactory::Tokyo:
        return std::make_unique<TokyoDatum>();
    default:
        throw SwException(QStringLiteral("測地系"));
    }
}

void checkZone(int zone, int lastZone)
{
    if (zone < 1 || zone > lastZone)
        throw SwException(QStringLiteral("座標系番号"));
}

} // namespace

std::unique_ptr<CoordinateSystem>
CoordinateSystemFactory::createCoordinateSystem(int datum, int kind, int zone) const
{
    std::unique_ptr<Geodetic> geodetic = createDatum(datum);
    switch (kind) {
    case LongitudeLatitude:
        return std::make_unique<LonLatSystem>(std::move(geodetic));
    case Utm:
        checkZone(zone, kUtmZones);
        // UTM uses origin latitude 0, central meridian 6·zone − 183 degrees (zone 54 gives 141),
        // false easting 500000 and scale 0.9996.
        return std::make_unique<GaussKrueger>(std::move(geodetic), 0.0, 6.0 * zone - 183.0,
                                              500000.0, 0.0, 0.9996);
    case PlaneRectangular: {
        checkZone(zone, kPlaneZones);
        // Zones are numbered from 1, so zone 9 reads kPlaneOrigins[8]: origin latitude 36, central
        // meridian 139 5/6 degrees. The zone was range-checked just above.
        const ZoneOrigin &origin = kPlaneOrigins[zone - 1];
        return std::make_unique<GaussKrueger>(std::move(geodetic), origin.latitude,
                                              origin.centralMeridian, 0.0, 0.0, 0.9999);
    }
    default:
        throw SwException(QStringLiteral("座標系"));
    }
}
