/*
 * Owns the datum given at construction and provides the finiteness check, which throws SwException
 * for a NaN or infinite value.
 */
#include "coordinatesystem.h"

#include "swexception.h"

#include <cmath>

CoordinateSystem::CoordinateSystem(std::unique_ptr<Geodetic> datum)
    : m_datum(std::move(datum))
{
}

CoordinateSystem::~CoordinateSystem() = default;

void CoordinateSystem::checkFinite(double value)
{
    if (!std::isfinite(value))
        throw SwException(tr("Coordinates that are not finite numbers cannot be converted."));
}
