/*
 * Forwards construction to ElementGroup; the group's other behaviour is inline.
 */
#include "lineelementgroup.h"

LineElementGroup::LineElementGroup(AnalysisModel *model, int propertyNumber)
    : ElementGroup(model, propertyNumber)
{
}

LineElementGroup::~LineElementGroup() = default;
