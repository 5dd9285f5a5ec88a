#include "crosssectiongenerator1d.h"

#include "cuttingplane.h"
#include "elementgroup1d.h"
#include "graphnode.h"

CrossSectionGenerator1D::CrossSectionGenerator1D(ElementGroup1D *group)
    : CrossSectionGenerator(group), m_lineGroup(group)
{
}

void CrossSectionGenerator1D::generate(CuttingPlane *plane, CrossSectionGenerator *previous,
                                       CrossSectionGenerator *first)
{
    Q_UNUSED(previous);
    Q_UNUSED(first);
    clearNodeLists();
    m_plane = plane;
    cutSegments();
}

void CrossSectionGenerator1D::cutSegments()
{
    if (!m_plane || !m_lineGroup->segmentClasses())
        return;
    // Halves appended during this pass are not visited again by it.
    const unsigned int count = m_lineGroup->referenceCount() / 2;
    for (unsigned int slot = 0; slot < count; ++slot) {
        // Appending may move the arrays: read them afresh for every slot.
        if (m_lineGroup->segmentClasses()[slot] == ElementGroup1D::Replaced)
            continue;
        const int a = m_lineGroup->segments()[2 * slot];
        const int b = m_lineGroup->segments()[2 * slot + 1];
        Point3D crossing;
        int side = 0;
        const int code = m_plane->intersectSegment(m_lineGroup->vertexPosition(a),
                                                   m_lineGroup->vertexPosition(b), &crossing,
                                                   &side);
        if (code != CuttingPlane::SegmentCrosses)
            continue;
        const int node = -int(edgeNode(a, b, crossing)->id());
        addSegment(side, a, node);
        addSegment(-side, node, b);
        m_lineGroup->setSegmentClass(slot, ElementGroup1D::Replaced);
    }
}

void CrossSectionGenerator1D::addSegment(int segmentClass, int first, int second)
{
    m_lineGroup->appendSegment(segmentClass, first, second);
}
