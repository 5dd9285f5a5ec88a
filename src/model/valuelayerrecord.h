#ifndef VALUELAYERRECORD_H
#define VALUELAYERRECORD_H

#include <limits>

// Assigns the values of one value column that fall in a range to a layer
// (voxel data from CSV).
struct ValueLayerRecord
{
    int valueNumber = 0;
    int layerNumber = 0;
    double lowerBound = std::numeric_limits<double>::lowest();
    double upperBound = std::numeric_limits<double>::max();
    int lowerBoundRounded = -2147483647;
    int upperBoundRounded = 2147483647;
    bool hasLowerBound = false;
    bool hasUpperBound = false;
};

#endif // VALUELAYERRECORD_H
