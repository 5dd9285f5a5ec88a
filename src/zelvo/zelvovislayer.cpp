#include "zelvovislayer.h"

#include "analysismodel.h"
#include "zelvodataset.h"

ZelvoVisLayer::ZelvoVisLayer(AnalysisModel *model, DataSet *dataSet, int kindCode,
                             int propertyNumber)
    : VisualizationLayer(model, dataSet, kindCode, propertyNumber)
    , m_zelvoDataSet(dynamic_cast<ZelvoDataSet *>(dataSet))
{
    setDisplayCategory(ZelvoCategory);
}

ZelvoVisLayer::~ZelvoVisLayer() = default;

BoundingBox ZelvoVisLayer::getSelectedBoundary() const
{
    return model()->boundingBox();
}
