#include "dataset.h"

DataSet::DataSet(AnalysisModel *model)
    : m_model(model)
{
}

DataSet::~DataSet() = default;
