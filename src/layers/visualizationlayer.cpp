#include "visualizationlayer.h"

VisualizationLayer::VisualizationLayer(AnalysisModel *model, DataSet *dataSet, int kindCode,
                                       int propertyNumber)
    : ElementLayer(model, propertyNumber), m_kindCode(kindCode), m_dataSet(dataSet)
{
}

VisualizationLayer::~VisualizationLayer() = default;
