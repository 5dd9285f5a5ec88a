#ifndef CROSSSECTIONGENERATOR_H
#define CROSSSECTIONGENERATOR_H

#include "sectionnodeindex.h"

#include <QHash>
#include <QList>

class CuttingPlane;
class ElementGroup;
class GraphNode;
class Point3D;

// Cuts one element group by one cutting plane; the plane owns it. The section
// nodes it makes belong to the group's section-node list.
class CrossSectionGenerator
{
public:
    explicit CrossSectionGenerator(ElementGroup *group) : m_group(group) {}
    virtual ~CrossSectionGenerator();
    CrossSectionGenerator(const CrossSectionGenerator &) = delete;
    CrossSectionGenerator &operator=(const CrossSectionGenerator &) = delete;

    // previous: this group's generator of the preceding plane; first: that of
    // the line's first plane, handed only to the last plane.
    virtual void generate(CuttingPlane *plane, CrossSectionGenerator *previous,
                          CrossSectionGenerator *first) = 0;
    // The bend nodes taken over from the previous plane and connected; only
    // surface generators have them.
    virtual QList<GraphNode *> connectedStartNodes() const { return {}; }

    ElementGroup *group() const { return m_group; }
    const QList<GraphNode *> &createdNodes() const { return m_createdNodes; }

    // The group's first section node within 1e-4 of p, or a new one there.
    GraphNode *addNode(const Point3D &p);
    // The one section node on the mesh edge i-j, whichever way round it is asked for.
    GraphNode *edgeNode(int i, int j, const Point3D &p);

protected:
    // Empties the edge-node map and the created-node list; the nodes stay in the group.
    void clearNodeLists();

private:
    GraphNode *newNode(const Point3D &p);

    ElementGroup *m_group;
    QHash<quint64, GraphNode *> m_edgeNodes;
    QList<GraphNode *> m_createdNodes;
    // The group's section nodes by place, caught up with the list on each addNode.
    SectionNodeIndex m_nodeIndex;
};

#endif // CROSSSECTIONGENERATOR_H
