#include "modelinfofile.h"

ModelInfoFile::ModelInfoFile(AnalysisModel *owner)
    : m_model(owner)
{
}

ModelInfoFile::~ModelInfoFile() = default;
