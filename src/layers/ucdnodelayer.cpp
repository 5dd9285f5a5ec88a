/*
 * Constructs the UCD layer for kind code 9 on the given data set.
 */
#include "ucdnodelayer.h"

UcdNodeLayer::UcdNodeLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber)
    : UcdLayer(model, dataSet, KindCode, propertyNumber)
{
}
