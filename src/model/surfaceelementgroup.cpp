/*
 * The constructor and destructor only pass through to the base group.
 */
#include "surfaceelementgroup.h"

SurfaceElementGroup::SurfaceElementGroup(AnalysisModel *model, int propertyNumber)
    : ElementGroup(model, propertyNumber)
{
}

SurfaceElementGroup::~SurfaceElementGroup() = default;
