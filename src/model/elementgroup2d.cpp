#include "elementgroup2d.h"

ElementGroup2D::ElementGroup2D(AnalysisModel *model, int propertyNumber)
    : ElementGroup(model, propertyNumber)
{
}

ElementGroup2D::~ElementGroup2D() = default;
