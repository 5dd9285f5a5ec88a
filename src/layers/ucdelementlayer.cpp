/*
 * Constructs the UCD layer for kind code 8 on the given data set.
 */
#include "ucdelementlayer.h"

UcdElementLayer::UcdElementLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber)
    : UcdLayer(model, dataSet, KindCode, propertyNumber)
{
}
