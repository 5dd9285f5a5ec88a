#include "crosssectiongenerator1d.h"

#include "cuttingplane.h"
#include "elementgroup1d.h"
#include "graphnode.h"

#include <QHash>

#include <vector>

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
    // Model nodes in the plane within the segment, with the sides their
    // segments reach (1 positive, 2 negative), in the order first met.
    std::vector<int> nodesInPlane;
    QHash<int, int> reached;
    const auto noteInPlane = [&](int index, const Point3D &p, int otherSide) {
        if (index < 0 || otherSide == 0 || !m_plane->liesWithin(p))
            return;
        int &sides = reached[index];
        if (sides == 0)
            nodesInPlane.push_back(index);
        sides |= otherSide > 0 ? 1 : 2;
    };
    // Halves appended during this pass are not visited again by it.
    const unsigned int count = m_lineGroup->referenceCount() / 2;
    for (unsigned int slot = 0; slot < count; ++slot) {
        // Appending may move the arrays: read them afresh for every slot.
        if (m_lineGroup->segmentClasses()[slot] == ElementGroup1D::Replaced)
            continue;
        const int a = m_lineGroup->segments()[2 * slot];
        const int b = m_lineGroup->segments()[2 * slot + 1];
        const Point3D pa = m_lineGroup->vertexPosition(a);
        const Point3D pb = m_lineGroup->vertexPosition(b);
        const int sideA = m_plane->sideOf(pa);
        const int sideB = m_plane->sideOf(pb);
        if (sideA == 0)
            noteInPlane(a, pa, sideB);
        if (sideB == 0)
            noteInPlane(b, pb, sideA);
        if (sideA * sideB != -1)
            continue;
        // A crossing at the segment's start or end, at a bend, splits too.
        const Point3D crossing = m_plane->edgeCrossing(pa, pb);
        if (!m_plane->liesWithin(crossing))
            continue;
        const int node = -int(edgeNode(a, b, crossing)->id());
        addSegment(sideA, a, node);
        addSegment(-sideA, node, b);
        m_lineGroup->setSegmentClass(slot, ElementGroup1D::Replaced);
    }
    // A line passing through the plane at one of its nodes is cut there: the
    // segments already end at the node, which becomes a section node.
    for (int index : nodesInPlane) {
        if (reached.value(index) == 3)
            addNode(m_lineGroup->vertexPosition(index));
    }
}

void CrossSectionGenerator1D::addSegment(int segmentClass, int first, int second)
{
    m_lineGroup->appendSegment(segmentClass, first, second);
}
