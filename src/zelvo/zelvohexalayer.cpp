/*
 * Hexahedron layers are cylinder layers with their own kind code and square corners.
 */
#include "zelvohexalayer.h"

#include <cmath>

ZelvoHexaLayer::ZelvoHexaLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber)
    : ZelvoCylinderLayer(model, dataSet, KindCode, propertyNumber)
{
}

ZelvoHexaLayer::~ZelvoHexaLayer() = default;

double ZelvoHexaLayer::glyphRadius(double width) const
{
    // A width of 2 gives a radius of about 1.414, the distance from centre to corner.
    return std::sqrt(2.0) * width / 2;
}
