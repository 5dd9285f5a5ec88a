#include "elementgroup1d.h"

ElementGroup1D::ElementGroup1D(AnalysisModel *model, int propertyNumber)
    : ElementGroup(model, propertyNumber)
{
}

ElementGroup1D::~ElementGroup1D() = default;
