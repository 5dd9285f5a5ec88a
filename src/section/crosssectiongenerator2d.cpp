/*
 * Cuts a surface group's triangles by one cutting plane and turns the cut into section faces.
 * generate first empties all per-plane state and takes two node lists: the end nodes left by the
 * previous plane's generator and the start nodes of the first plane's generator. cutTriangles then
 * splits each triangle the plane crosses into pieces and adds section segments between the nodes
 * it makes; this generator owns those segments. connectSections merges near nodes, drops duplicate
 * segments, and follows the segments into chains: closed loops are triangulated into section
 * faces, and open chains become section lines. When the group has a texture, each new node and
 * piece also gets texture coordinates.
 */
#include "crosssectiongenerator2d.h"

#include "cuttingplane.h"
#include "elementgroup2d.h"
#include "graphedge.h"
#include "graphnode.h"
#include "sectionpolygon.h"
#include "shortestpathfinder.h"
#include "texturerecord.h"
#include "trianglegeometry.h"

#include <QDebug>
#include <QPolygonF>
#include <QRectF>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// The vertex two edges of a triangle share (edge k joins vertices k and k + 1).
int sharedVertex(int edgeA, int edgeB)
{
    // Two edges of a triangle always share one vertex. If edgeB follows edgeA, the shared vertex
    // is where edgeB starts: edges 1 and 2 give vertex 2. Otherwise edgeA follows edgeB and the
    // vertex is where edgeA starts: edges 2 and 1 give vertex 2, and edges 0 and 2 give vertex 0.
    return (edgeA + 1) % 3 == edgeB ? edgeB : edgeA;
}

double orientation(const QPointF &a, const QPointF &b, const QPointF &p)
{
    // The cross product of a→b and a→p: it is positive when p lies to the left of a→b and zero
    // when p is on its line. For example, a=(0,0), b=(1,0) and p=(0,1) give 1.
    return (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
}

double planDistance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

void appendOnce(QList<GraphNode *> *list, GraphNode *node)
{
    // A linear search keeps each node in the list at most once.
    if (!list->contains(node))
        list->append(node);
}

} // namespace

CrossSectionGenerator2D::CrossSectionGenerator2D(ElementGroup2D *group)
    : CrossSectionGenerator(group), m_surface(group)
{
}

CrossSectionGenerator2D::~CrossSectionGenerator2D()
{
    // Frees the segments this generator owns.
    clear();
}

void CrossSectionGenerator2D::clear()
{
    // The maps and chain lists only point at segments, so all of them are emptied when the
    // segments are deleted.
    m_segmentSources.clear();
    m_inPlaneSides.clear();
    m_chains.clear();
    m_openChains.clear();
    qDeleteAll(m_segments);
    m_segments.clear();
}

void CrossSectionGenerator2D::generate(CuttingPlane *plane, CrossSectionGenerator *previous,
                                       CrossSectionGenerator *first)
{
    // A later plane's generator reads this one's start and end lists. They are reset here, at the
    // start of each run, so nothing from an earlier cut carries over.
    clear();
    clearNodeLists();
    m_connectedStartNodes.clear();
    m_connectedEndNodes.clear();
    m_startPointNodes.clear();
    m_endPointNodes.clear();
    m_plane = plane;
    // Without a plane nothing is cut, and the next plane receives empty lists from this generator.
    if (!plane)
        return;
    // A neighbour of another kind, such as a line generator, casts to null and hands over no
    // nodes.
    const auto *previous2D = dynamic_cast<CrossSectionGenerator2D *>(previous);
    const auto *first2D = dynamic_cast<CrossSectionGenerator2D *>(first);
    // The previous plane's end nodes lie at this plane's start. The first plane's start nodes,
    // handed only to the last plane, lie at this plane's end.
    const QList<GraphNode *> previousNodes = previous2D ? previous2D->m_endPointNodes : QList<GraphNode *>();
    const QList<GraphNode *> firstNodes = first2D ? first2D->m_startPointNodes : QList<GraphNode *>();
    // This flag decides, for the whole run, whether newNode, cutEdgeNode and addTriangle write
    // texture coordinates.
    m_textured = m_surface->texture() != nullptr;
    // The segments made while cutting are all that connectSections works on, so the cutting must
    // come first.
    cutTriangles(previousNodes, firstNodes);
    connectSections();
}

// ---------------------------------------------------------------------------
// Cutting

// The point of the edge p-q at the plan point at, its height along the edge.
Point3D CrossSectionGenerator2D::pointOnEdge(const Point3D &at, const Point3D &p, const Point3D &q)
{
    // Both the fraction and the new height are measured in plan. For example, p=(0,0,0), q=(4,0,8)
    // and at=(1,0) give f=0.25 and z=2. An edge with no plan length, a vertical one, gives f=0 and
    // p's height.
    const double whole = std::hypot(q.x - p.x, q.y - p.y);
    const double f = whole > 0.0 ? std::hypot(at.x - p.x, at.y - p.y) / whole : 0.0;
    return Point3D(at.x, at.y, p.z + (q.z - p.z) * f);
}

// A node at a point of the plane. At the segment's start or end it is the node
// the neighbouring plane left there, when there is one, and unless listed is
// false it is listed among this plane's end nodes; elsewhere it is the one
// make gives.
template<typename Make>
GraphNode *CrossSectionGenerator2D::nodeAt(const Point3D &p, Make make, bool listed)
{
    // A point that is both at the start and at the end counts as at the start only.
    const bool atStart = m_plane->isAtStart(p);
    const bool atEnd = !atStart && m_plane->isAtEnd(p);
    const QList<GraphNode *> &received = atStart ? m_previousNodes : m_firstNodes;
    GraphNode *node = nullptr;
    if (atStart || atEnd) {
        // The first received node lying near p is reused, so the two planes share one node at the
        // bend.
        const auto near = std::find_if(received.begin(), received.end(),
                                       [&p](const GraphNode *n) { return n->position().isNear(p); });
        if (near != received.end())
            node = *near;
    }
    // make runs only when no received node matches, so no second node is made at a place the
    // neighbouring plane already holds.
    if (!node)
        node = make();
    // An unlisted node stays out of the end lists, so closeEnd never pairs it.
    if (!listed)
        return node;
    // A node reused from the neighbour goes to the connected list, and a new one goes to this
    // plane's own start or end list. closeEnd pairs the connected list when it is not empty.
    if (atStart)
        appendOnce(received.contains(node) ? &m_connectedStartNodes : &m_startPointNodes, node);
    else if (atEnd)
        appendOnce(received.contains(node) ? &m_connectedEndNodes : &m_endPointNodes, node);
    return node;
}

GraphNode *CrossSectionGenerator2D::crossingNode(unsigned int t, int i, int j,
                                                 const Point3D &crossing, bool listed)
{
    // The node is made through cutEdgeNode, so each triangle at the same mesh edge gets the one
    // node already on that edge.
    return nodeAt(crossing, [&] { return cutEdgeNode(t, i, j, crossing); }, listed);
}

// The node of a corner lying in the plane: the section node it is, or the
// group's node at that place, so every triangle at the corner meets there.
GraphNode *CrossSectionGenerator2D::cornerNode(unsigned int t, int k, bool listed)
{
    // A negative corner index is already a section node, made by an earlier cut, and is reused.
    // Otherwise addNode finds or makes a node at the corner's place.
    const int index = m_surface->cornerNodes()[3 * size_t(t) + size_t(k)];
    const Point3D p = m_surface->vertexPosition(index);
    if (index < 0) {
        GraphNode *node = m_surface->sectionNode(index);
        return nodeAt(p, [node] { return node; }, listed);
    }
    GraphNode *node = nodeAt(p, [this, &p] { return addNode(p); }, listed);
    // A corner lying in the plane is recorded as a section node on the vertex itself, with the
    // vertex passed as both ends of the edge.
    m_surface->recordSectionNodeEdge(node, index, index);
    return node;
}

// A vertical face the plane crosses right at the segment's start or end meets
// it only in the vertical there. The pairing of the nodes at that end draws
// that vertical where the section reaches it, so the face's chord is no
// segment and its nodes are not paired: its inner nodes would upset the
// pairing, and where the section only touches the face there, the chord
// would stay an open chain.
bool CrossSectionGenerator2D::isVerticalAtEnd(const Point3D &a, const Point3D &b) const
{
    // Both points must lie at the same end of the segment; one at the start and one at the end do
    // not count.
    return (m_plane->isAtStart(a) && m_plane->isAtStart(b))
        || (m_plane->isAtEnd(a) && m_plane->isAtEnd(b));
}

void CrossSectionGenerator2D::cutTriangles(const QList<GraphNode *> &previousNodes,
                                           const QList<GraphNode *> &firstNodes)
{
    // Without a plane there is nothing to cut, and the end lists stay empty.
    if (!m_plane)
        return;
    // Stored so that nodeAt, which every node maker goes through, can reuse them during the
    // passes.
    m_previousNodes = previousNodes;
    m_firstNodes = firstNodes;
    // Only a divided group has states: an undivided one is not cut.
    const unsigned int triangles =
        std::min(m_surface->triangleCount(), unsigned(m_surface->triangleStates().size()));
    // The bend passes run first, because the triangles they split are marked Removed and the
    // classifying loop below then skips them. Only the pass at the start may also make an end
    // point node.
    if (!previousNodes.isEmpty())
        bendPass(previousNodes, &m_connectedStartNodes, true, triangles);
    if (!firstNodes.isEmpty())
        bendPass(firstNodes, &m_connectedEndNodes, false, triangles);

    // A triangle at a bend node that the bend pass left whole may still hold
    // the section, along an edge from that node: it is classified like any other.
    int counters[10] = {};
    for (unsigned int t = 0; t < triangles; ++t) {
        if (m_surface->triangleStates()[t] != ElementGroup2D::Removed)
            cutTriangle(t, counters);
    }
    for (int code = 0; code < 10; ++code)
        qDebug("ElementLocation count %d = %d", code, counters[code]);
    // Whether an in-plane edge is kept is known only after every triangle at it has been counted,
    // so the check runs after the loop.
    dropTouchingEdges();

    // Each end is closed with the nodes shared with the neighbouring plane when there are any, and
    // otherwise with this plane's own nodes at that end.
    closeEnd(m_connectedStartNodes.isEmpty() ? &m_startPointNodes : &m_connectedStartNodes,
             m_connectedStartNodes.isEmpty() ? "Illegal startPointNode count = %d"
                                             : "Illegal connectedStartNodes count = %d");
    closeEnd(m_connectedEndNodes.isEmpty() ? &m_endPointNodes : &m_connectedEndNodes,
             m_connectedEndNodes.isEmpty() ? "Illegal endPointNodes count = %d"
                                           : "Illegal connectedEndNodes count = %d");
}

// Triangles with a corner on a node the neighbouring plane left at the bend
// are split from that corner across the opposite edge.
void CrossSectionGenerator2D::bendPass(const QList<GraphNode *> &received,
                                       QList<GraphNode *> *connected, bool endPointAllowed,
                                       unsigned int triangles)
{
    // A set, so that testing a corner's node takes constant time.
    const QSet<GraphNode *> nodes(received.begin(), received.end());
    for (unsigned int t = 0; t < triangles; ++t) {
        if (m_surface->triangleStates()[t] == ElementGroup2D::Removed)
            continue;
        const int *corners = m_surface->cornerNodes() + 3 * size_t(t);
        // v ends as the last corner that sits on a received node; a triangle with none is left to
        // the main pass.
        int v = -1;
        for (int k = 0; k < 3; ++k) {
            if (corners[k] < 0 && nodes.contains(m_surface->sectionNode(corners[k])))
                v = k;
        }
        if (v < 0)
            continue;
        // c and w are the other two corners, in the triangle's own order after v.
        const int c = (v + 1) % 3;
        const int w = (v + 2) % 3;
        const int cv = corners[v], cc = corners[c], cw = corners[w];
        GraphNode *bend = m_surface->sectionNode(cv);
        const Point3D pv = m_surface->vertexPosition(cv);
        const Point3D pc = m_surface->vertexPosition(cc);
        const Point3D pw = m_surface->vertexPosition(cw);
        // Sides are -1, 0 or 1, so a product of -1 means c and w lie strictly on opposite sides of
        // the plane, for example 1 and -1. A corner lying in the plane gives 0, and the triangle
        // is skipped.
        const int side = m_plane->sideOf(pc);
        if (side * m_plane->sideOf(pw) != -1)
            continue;
        const Point3D crossing = m_plane->edgeCrossing(pc, pw);
        // The crossing lies within the plane's extent: the triangle is split from the bend across
        // edge c-w into two pieces, with a segment from the bend to the crossing.
        if (m_plane->liesWithin(crossing)) {
            GraphNode *node = crossingNode(t, c, w, crossing);
            addSegment(bend, node, int(t));
            appendOnce(connected, bend);
            // Section nodes appear in the corner lists as their negated ids, the same way the id
            // lambda in cutTriangle writes them.
            const int x = -int(node->id());
            addTriangle(t, side, cc, x, cv);
            addTriangle(t, -side, x, cw, cv);
            m_surface->setTriangleState(t, ElementGroup2D::Removed);
            continue;
        }
        // The bend lies before the plane's end and the crossing lies beyond it, neither of them
        // exactly at the end, so the end point lies inside the triangle.
        const double length = m_plane->length();
        const bool endInside = m_plane->along(pv) < length && m_plane->along(crossing) > length
            && !m_plane->isAtEnd(pv) && !m_plane->isAtEnd(crossing);
        if (endPointAllowed && endInside) {
            const Point3D p[3] = {m_surface->vertexPosition(corners[0]),
                                  m_surface->vertexPosition(corners[1]),
                                  m_surface->vertexPosition(corners[2])};
            // The end point is lifted onto the triangle's surface and becomes a new node, listed
            // among this plane's end nodes.
            GraphNode *node = newNode(t, lifted(m_plane->end(), p[0], p[1], p[2]));
            m_endPointNodes.append(node);
            addSegment(bend, node, int(t));
            appendOnce(connected, bend);
            const int e = -int(node->id());
            addTriangle(t, side, cc, e, cv);
            addTriangle(t, -side, e, cw, cv);
            // The piece opposite the bend does not touch the section, so no side is set for it
            // here.
            addTriangle(t, ElementGroup2D::Undecided, cc, cw, e);
            m_surface->setTriangleState(t, ElementGroup2D::Removed);
        }
    }
}

void CrossSectionGenerator2D::cutTriangle(unsigned int t, int counters[10])
{
    const int corners[3] = {m_surface->cornerNodes()[3 * t], m_surface->cornerNodes()[3 * t + 1],
                            m_surface->cornerNodes()[3 * t + 2]};
    const Point3D p[3] = {m_surface->vertexPosition(corners[0]),
                          m_surface->vertexPosition(corners[1]),
                          m_surface->vertexPosition(corners[2])};
    int edgeA = CuttingPlane::NoEdge, edgeB = CuttingPlane::NoEdge, side = 0, corner = -1;
    Point3D x1, x2;
    // classifyTriangle reports the edges it cuts and the points found on them, the side, and a
    // corner lying in the plane, as far as each case uses them.
    const int code = m_plane->classifyTriangle(p[0], p[1], p[2], &edgeA, &x1, &edgeB, &x2, &side, &corner);
    ++counters[std::min(std::abs(code), 9)];
    // Section nodes stand in the corner lists as their negated ids.
    const auto id = [](GraphNode *node) { return -int(node->id()); };

    switch (code) {
    case CuttingPlane::Crossing: {
        // The lone corner is the one both cut edges share. For example, edgeA=0 and edgeB=2 give
        // lone 0, after 1 and last 2, with x1 on edge 0-1 and x2 on edge 2-0.
        const int lone = sharedVertex(edgeA, edgeB);
        const int after = (lone + 1) % 3;
        const int last = (lone + 2) % 3;
        // Each crossing is matched to its edge by index, whichever of the two classifyTriangle
        // reported first.
        const Point3D &onLoneEdge = edgeA == lone ? x1 : x2;
        const Point3D &onLastEdge = edgeA == last ? x1 : x2;
        // A chord that is the vertical at the segment's end neither becomes a segment nor lists
        // its nodes for pairing.
        const bool chord = !isVerticalAtEnd(onLoneEdge, onLastEdge);
        GraphNode *xa = crossingNode(t, lone, after, onLoneEdge, chord);
        GraphNode *xb = crossingNode(t, last, lone, onLastEdge, chord);
        if (chord)
            addSegment(xa, xb, int(t));
        // The corner piece at lone gets side. The quadrilateral on the other side is split along
        // the diagonal from corner after to xb, and both of its halves get -side.
        addTriangle(t, side, corners[lone], id(xa), id(xb));
        addTriangle(t, -side, corners[after], corners[last], id(xb));
        addTriangle(t, -side, corners[after], id(xb), id(xa));
        break;
    }
    case CuttingPlane::CornerCrossing: {
        // From the corner in the plane across the opposite edge: two pieces.
        const int after = (corner + 1) % 3;
        const int last = (corner + 2) % 3;
        const bool chord = !isVerticalAtEnd(p[corner], x1);
        GraphNode *v = cornerNode(t, corner, chord);
        GraphNode *x = crossingNode(t, after, last, x1, chord);
        if (chord)
            addSegment(v, x, int(t));
        addTriangle(t, side, corners[corner], corners[after], id(x));
        addTriangle(t, -side, corners[corner], id(x), corners[last]);
        break;
    }
    case CuttingPlane::StartInside:
    case CuttingPlane::EndInside: {
        // Which list the new node joins depends on whether the point inside is the plane's start
        // or its end.
        QList<GraphNode *> &ends = code == CuttingPlane::StartInside ? m_startPointNodes : m_endPointNodes;
        // With no cut edge, the section enters the triangle through the corner lying in the plane.
        if (edgeA == CuttingPlane::NoEdge) {
            // From the corner in the plane to the point inside: a fan of three.
            const int after = (corner + 1) % 3;
            const int last = (corner + 2) % 3;
            GraphNode *v = cornerNode(t, corner);
            // x2 is the point inside the triangle, where the section stops.
            GraphNode *end = newNode(t, x2);
            ends.append(end);
            addSegment(v, end, int(t));
            const int e = id(end);
            addTriangle(t, side, e, corners[corner], corners[after]);
            // The piece opposite the corner does not touch the section, so no side is set for it.
            addTriangle(t, ElementGroup2D::Undecided, e, corners[after], corners[last]);
            addTriangle(t, -side, e, corners[last], corners[corner]);
            break;
        }
        // The section enters through edge k and stops at the point inside, so four pieces surround
        // the end node. The two pieces on edge k get opposite sides; the other two get none.
        const int k = edgeA;
        GraphNode *x = crossingNode(t, k, (k + 1) % 3, x1);
        GraphNode *end = newNode(t, x2);
        ends.append(end);
        const int e = id(end);
        addSegment(x, end, int(t));
        addTriangle(t, side, e, corners[k], id(x));
        addTriangle(t, -side, e, id(x), corners[(k + 1) % 3]);
        addTriangle(t, ElementGroup2D::Undecided, e, corners[(k + 1) % 3], corners[(k + 2) % 3]);
        addTriangle(t, ElementGroup2D::Undecided, e, corners[(k + 2) % 3], corners[k]);
        break;
    }
    case CuttingPlane::SegmentInside: {
        // A reported corner means the segment lies on the line from that corner to the opposite
        // edge, which gets its own five-piece split.
        if (corner >= 0) {
            cutAroundInnerSegment(t, corner, side);
            break;
        }
        // Both of the plane's ends lie inside the triangle. The section runs from n1 on edge a to
        // the start, then to the end, then to n2 on edge b.
        const int a = edgeA, b = edgeB;
        // farA and farB are the ends of edges a and b away from the shared vertex. For example,
        // a=0 and b=1 share vertex 1, so farA is 0 and farB is 2.
        const int shared = sharedVertex(a, b);
        const int farA = shared == a ? (a + 1) % 3 : a;
        const int farB = shared == b ? (b + 1) % 3 : b;
        GraphNode *n1 = crossingNode(t, a, (a + 1) % 3, x1);
        GraphNode *start = newNode(t, lifted(m_plane->start(), p[0], p[1], p[2]));
        m_startPointNodes.append(start);
        GraphNode *n2 = crossingNode(t, b, (b + 1) % 3, x2);
        GraphNode *end = newNode(t, lifted(m_plane->end(), p[0], p[1], p[2]));
        m_endPointNodes.append(end);
        addSegment(n1, start, int(t));
        addSegment(end, n2, int(t));
        addSegment(start, end, int(t));
        // Seven pieces are made. Only the two that share the start-end segment get opposite sides;
        // the rest are left undecided.
        const int s = id(start), e = id(end);
        addTriangle(t, ElementGroup2D::Undecided, corners[a], id(n1), s);
        addTriangle(t, ElementGroup2D::Undecided, id(n1), corners[(a + 1) % 3], s);
        addTriangle(t, ElementGroup2D::Undecided, corners[b], id(n2), e);
        addTriangle(t, ElementGroup2D::Undecided, id(n2), corners[(b + 1) % 3], e);
        addTriangle(t, side, corners[shared], s, e);
        addTriangle(t, -side, corners[farA], s, e);
        addTriangle(t, ElementGroup2D::Undecided, corners[farB], corners[farA], e);
        break;
    }
    case CuttingPlane::OnPlanePositive:
    case CuttingPlane::OnPlaneNegative: {
        qDebug("ON_PLANE");
        // The part of the edge within the segment: from each end, or from
        // the segment's end point where the edge goes beyond it.
        GraphNode *ends[2];
        for (int j = 0; j < 2; ++j) {
            // j=0 takes the edge's first corner and j=1 its second, with q always the edge's other
            // corner.
            const int k = (edgeA + j) % 3;
            if (m_plane->liesWithin(p[k])) {
                ends[j] = cornerNode(t, k);
                continue;
            }
            const Point3D &q = p[(edgeA + 1 - j) % 3];
            const bool beforeStart = m_plane->along(p[k]) < 0.0;
            // The part of an edge that goes past the plane is clipped at the nearer end of the
            // segment: at the start when the corner lies before it (along < 0), otherwise at the
            // end.
            const Point3D at = pointOnEdge(beforeStart ? m_plane->start() : m_plane->end(), p[k], q);
            // The clipped point is not on any mesh edge end, so its node is found or made by
            // place.
            ends[j] = nodeAt(at, [this, &at] { return addNode(at); });
        }
        // Both ends on one node means the edge's part within the segment has no length. The
        // triangle stays whole, as it does when a segment is added.
        if (ends[0] == ends[1])
            return;
        // The second triangle at the same edge reuses the first one's segment, so the sides of all
        // triangles at that edge are counted together.
        GraphEdge *segment = segmentBetween(ends[0], ends[1]);
        if (!segment)
            segment = addSegment(ends[0], ends[1], int(t));
        InPlaneSides &sides = m_inPlaneSides[segment];
        ++(side > 0 ? sides.positive : sides.negative);
        return;
    }
    // A triangle the plane misses stays whole.
    default:
        return;
    }
    // Only the cases that break out of the switch reach here. Their pieces now replace the
    // triangle.
    m_surface->setTriangleState(t, ElementGroup2D::Removed);
}

// The plane's segment lies inside the triangle on the line from the corner
// in the plane to the opposite edge: five pieces, the section between the
// segment's start and end nodes alone.
void CrossSectionGenerator2D::cutAroundInnerSegment(unsigned int t, int corner, int side)
{
    const int *c = m_surface->cornerNodes() + 3 * size_t(t);
    const int v = c[corner], a = c[(corner + 1) % 3], b = c[(corner + 2) % 3];
    const Point3D p[3] = {m_surface->vertexPosition(c[0]), m_surface->vertexPosition(c[1]),
                          m_surface->vertexPosition(c[2])};
    // Both plane ends lie inside the triangle, so each is lifted onto its surface as a new node.
    GraphNode *start = newNode(t, lifted(m_plane->start(), p[0], p[1], p[2]));
    m_startPointNodes.append(start);
    GraphNode *end = newNode(t, lifted(m_plane->end(), p[0], p[1], p[2]));
    m_endPointNodes.append(end);
    addSegment(start, end, int(t));
    // Nearer and farther of the two from the corner.
    const Point3D &pv = p[corner];
    // Which end lies nearer in plan to the corner decides which node bounds the pieces that touch
    // the corner.
    const bool startNearer = m_plane->start().distance2D(pv.x, pv.y) <= m_plane->end().distance2D(pv.x, pv.y);
    const int near = -int((startNearer ? start : end)->id());
    const int far = -int((startNearer ? end : start)->id());
    // Only the two pieces on the segment, near-a-far and near-far-b, get opposite sides; the three
    // others are left undecided.
    addTriangle(t, ElementGroup2D::Undecided, v, a, near);
    addTriangle(t, side, near, a, far);
    addTriangle(t, ElementGroup2D::Undecided, far, a, b);
    addTriangle(t, ElementGroup2D::Undecided, v, near, b);
    addTriangle(t, -side, near, far, b);
}

// Pairs the nodes at one end of the segment from the bottom up with
// segments; an odd one out stays unpaired, and the section open there.
void CrossSectionGenerator2D::closeEnd(QList<GraphNode *> *nodes, const char *logText)
{
    // Nodes are sorted from the lowest up, with ties kept in list order, and joined in
    // neighbouring pairs. For example, heights 0, 2, 5 and 7 give the pairs 0-2 and 5-7.
    std::stable_sort(nodes->begin(), nodes->end(), [](const GraphNode *a, const GraphNode *b) {
        return a->position().z < b->position().z;
    });
    if (nodes->size() % 2 != 0)
        qDebug(logText, int(nodes->size()));
    for (int i = 0; i + 1 < nodes->size(); i += 2)
        addSegment(nodes->at(i), nodes->at(i + 1), -1);
}

const int *CrossSectionGenerator2D::sourceTextureTriangle(unsigned int t) const
{
    const std::vector<int> &list = m_surface->textureTriangles();
    // An index beyond the group's list gives null, and callers then fall back to zero coordinates.
    return t < list.size() ? m_surface->texture()->triangle(list[t]) : nullptr;
}

GraphNode *CrossSectionGenerator2D::cutEdgeNode(unsigned int t, int i, int j, const Point3D &crossing)
{
    const int *corners = m_surface->cornerNodes() + 3 * size_t(t);
    // The node is shared through the edge map, so both triangles at an edge record the same node.
    GraphNode *node = edgeNode(corners[i], corners[j], crossing);
    m_surface->recordSectionNodeEdge(node, corners[i], corners[j]);
    if (!m_textured) {
        const int faceCode = m_surface->triangleFaceCodes()[t];
        // Only the tens digit of the face code is kept, times ten. For example, 347 gives 47, then
        // 4, then 40.
        m_surface->recordSectionNode(node, m_surface->triangleElements()[t], faceCode % 100 / 10 * 10);
        return node;
    }
    TextureRecord *texture = m_surface->texture();
    // The texture coordinates are interpolated by the crossing's 3D distance along the edge. For
    // example, on an edge of length 10 with the crossing 4 from corner i, f=0.4 and s = si +
    // 0.4·(sj − si).
    double si = 0, ti = 0, sj = 0, tj = 0;
    if (const int *coordinates = sourceTextureTriangle(t)) {
        texture->texCoord(coordinates[i], &si, &ti);
        texture->texCoord(coordinates[j], &sj, &tj);
    }
    const Point3D pi = m_surface->vertexPosition(corners[i]);
    const double edge = pi.distance(m_surface->vertexPosition(corners[j]));
    const double f = edge > 0.0 ? pi.distance(crossing) / edge : 0.0;
    texture->setSectionNodeTexCoord(int(node->id()),
                                    texture->addTexCoord(si + (sj - si) * f, ti + (tj - ti) * f));
    return node;
}

GraphNode *CrossSectionGenerator2D::newNode(unsigned int t, const Point3D &p)
{
    GraphNode *node = m_surface->addSectionNode(p);
    if (!m_textured)
        return node;
    // A node inside a triangle takes the mean of the triangle's three texture coordinates, or (0,
    // 0) when the triangle has none.
    TextureRecord *texture = m_surface->texture();
    double s = 0.0, u = 0.0;
    if (const int *coordinates = sourceTextureTriangle(t)) {
        for (int j = 0; j < 3; ++j) {
            double sj = 0.0, uj = 0.0;
            texture->texCoord(coordinates[j], &sj, &uj);
            s += sj / 3.0;
            u += uj / 3.0;
        }
    }
    texture->setSectionNodeTexCoord(int(node->id()), texture->addTexCoord(s, u));
    return node;
}

void CrossSectionGenerator2D::addTriangle(unsigned int source, int state, int a, int b, int c)
{
    const int corners[3] = {a, b, c};
    int textureTriangle = -1;
    // Each corner of the piece gets a texture index. A section node takes the index stored for its
    // id. A mesh corner takes the index of the matching corner in the source triangle, and keeps
    // -1 when none matches.
    if (m_textured) {
        const int *sourceCorners = m_surface->cornerNodes() + 3 * size_t(source);
        const int *coordinates = sourceTextureTriangle(source);
        int indices[3] = {-1, -1, -1};
        for (int j = 0; j < 3; ++j) {
            if (corners[j] < 0) {
                indices[j] = m_surface->texture()->sectionNodeTexCoord(-corners[j]);
                continue;
            }
            for (int k = 0; k < 3 && coordinates; ++k) {
                if (sourceCorners[k] == corners[j])
                    indices[j] = coordinates[k];
            }
        }
        textureTriangle = m_surface->texture()->addTriangle(indices[0], indices[1], indices[2], -1);
    }
    m_surface->addCutTriangle(corners, state, source, textureTriangle);
}

GraphEdge *CrossSectionGenerator2D::addSegment(GraphNode *a, GraphNode *b, int sourceTriangle)
{
    // Segment ids count from 1 in the order made. The segment belongs to this generator until
    // clear or a drop deletes it.
    auto *segment = new GraphEdge(m_segments.size() + 1);
    segment->setNodes(a, b);
    m_segments.append(segment);
    // A negative source, as closeEnd passes, records no triangle, so connectSections skips such
    // segments when it looks for a loop's source.
    if (sourceTriangle >= 0)
        m_segmentSources.insert(segment, sourceTriangle);
    return segment;
}

GraphEdge *CrossSectionGenerator2D::segmentBetween(GraphNode *a, GraphNode *b) const
{
    // Only edges attached to a are searched, so it finds segments that already hang on both nodes.
    for (GraphEdge *edge : a->edges()) {
        if (edge->otherNode(a) == b)
            return edge;
    }
    return nullptr;
}

// An edge in the plane whose triangles all lie on one side only touches the
// plane: at a corner of a closed solid the plane grazes, the section has no
// width there. Its segment would stay an open chain and be drawn as a stray
// line. An edge of a single triangle, the border of an open surface, is kept.
void CrossSectionGenerator2D::dropTouchingEdges()
{
    QSet<GraphEdge *> dropped;
    for (auto it = m_inPlaneSides.constBegin(); it != m_inPlaneSides.constEnd(); ++it) {
        const InPlaneSides &sides = it.value();
        // An edge counted only once is the border of a single triangle, and an edge with triangles
        // on both sides is a real cut; both are kept. For example, 2 positive and 0 negative is
        // dropped, while 1 and 1 is kept.
        if (sides.positive + sides.negative < 2 || (sides.positive > 0 && sides.negative > 0))
            continue;
        GraphEdge *segment = it.key();
        // The segment is detached from both nodes and its source entry removed before it is
        // deleted, so nothing keeps a pointer to it.
        segment->node(0)->removeEdge(segment);
        segment->node(1)->removeEdge(segment);
        m_segmentSources.remove(segment);
        dropped.insert(segment);
    }
    // The counts are used only in this one pass, and are emptied so the next cut starts fresh.
    m_inPlaneSides.clear();
    if (dropped.isEmpty())
        return;
    // One pass over the segments: a plane grazing a large face drops many of them.
    m_segments.erase(std::remove_if(m_segments.begin(), m_segments.end(),
                                    [&dropped](GraphEdge *segment) {
                                        return dropped.contains(segment);
                                    }),
                     m_segments.end());
    qDeleteAll(dropped);
}

void CrossSectionGenerator2D::addSectionLine(int id1, int id2)
{
    m_surface->addSectionLine(id1, id2);
}

void CrossSectionGenerator2D::addSectionTriangle(int id1, int id2, int id3, const Point3D &normal,
                                                 int sourceTriangle)
{
    const int ids[3] = {id1, id2, id3};
    const unsigned int source = unsigned(sourceTriangle);
    // A negative source turns into a huge unsigned value, so -1 fails the bound and gives element
    // -1.
    const int element = source < m_surface->triangleCount() ? m_surface->triangleElements()[source] : -1;
    m_surface->addSectionTriangle(ids, normal, element);
}

// ---------------------------------------------------------------------------
// Loops and faces

void CrossSectionGenerator2D::connectSections()
{
    // Merging first turns segments that had near ends into duplicates or zero-length ones, which
    // the next step then removes before any paths are traced.
    mergeSectionNodes();
    removeDuplicateSegments();

    // The path finder is built only after the list is final, so every segment it holds still
    // exists.
    const ShortestPathFinder finder(m_segments);
    QSet<GraphEdge *> processed;
    QList<QPair<EdgeChain, int>> loops;
    for (GraphEdge *segment : qAsConst(m_segments)) {
        if (processed.contains(segment))
            continue;
        const EdgeChain loop = finder.findPath(segment);
        // A segment that lies on no path is a chain by itself, shown only as a section line.
        if (loop.isEmpty()) {
            processed.insert(segment);
            m_chains.append({segment});
            m_openChains.append({segment});
            addSectionLine(int(segment->node(0)->id()), int(segment->node(1)->id()));
            continue;
        }
        // The loop takes its source triangle from the first of its segments that has one; segments
        // from closeEnd have none.
        int source = -1;
        for (GraphEdge *edge : loop) {
            source = m_segmentSources.value(edge, -1);
            if (source >= 0)
                break;
        }
        if (source < 0) {
            qDebug("uuuuuu......");
            source = 0;
        }
        m_chains.append(loop);
        for (GraphEdge *edge : loop)
            processed.insert(edge);
        // Only a chain of at least three segments whose last meets its first encloses an area. Any
        // other chain is drawn as section lines.
        if (loop.size() > 2 && loop.first()->isAdjacent(loop.last())) {
            loops.append(qMakePair(loop, source));
        } else {
            m_openChains.append(loop);
            for (GraphEdge *edge : loop)
                addSectionLine(int(edge->node(0)->id()), int(edge->node(1)->id()));
        }
    }
    // Loops are filled only after all of them are known, because holes and islands are found by
    // comparing loops with one another.
    fillLoops(loops);
}

// Loops inside loops are holes and islands: a loop inside an odd number of
// others is a hole of the innermost of them, and every other loop is filled
// less its holes. Each loop is filled where it was found.
void CrossSectionGenerator2D::fillLoops(const QList<QPair<EdgeChain, int>> &loops)
{
    const int count = loops.size();
    QVector<QList<GraphNode *>> vertices(count);
    QVector<QVector<QPointF>> points(count);
    QVector<QRectF> bounds(count);
    for (int i = 0; i < count; ++i) {
        // Each loop is unfolded into the plane's 2D coordinates. Its bounding box lets the
        // containment test below reject most pairs quickly.
        vertices[i] = loopVertices(loops[i].first);
        for (GraphNode *v : qAsConst(vertices[i]))
            points[i].append(m_plane->unfold(v->position().x, v->position().y, v->position().z));
        bounds[i] = QPolygonF(points[i]).boundingRect();
    }
    // A loop lies inside another when most of its vertices do; loops that
    // touch at a node still tell apart by the rest.
    const auto inside = [&](int inner, int outer) {
        // A loop whose nodes did not chain up has no vertices, so it is inside nothing. An outer
        // loop needs at least three points.
        if (inner == outer || vertices[inner].isEmpty() || points[outer].size() < 3
            || !bounds[outer].contains(bounds[inner]))
            return false;
        int in = 0;
        for (const QPointF &p : qAsConst(points[inner]))
            in += isInsideLoop(p, points[outer]) ? 1 : 0;
        // More than half is needed: of 5 vertices, 3 must lie inside.
        return 2 * in > points[inner].size();
    };
    QVector<QVector<int>> containers(count);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            if (inside(i, j))
                containers[i].append(j);
        }
    }
    // A hole's parent is the loop containing it that has one container fewer, which is its
    // innermost container. For example, if B lies in A and C lies in B, then B has 1 container and
    // is A's hole, while C has 2 and is filled as an island.
    QVector<int> parent(count, -1);
    for (int i = 0; i < count; ++i) {
        if (containers[i].size() % 2 == 0)
            continue;
        for (int j : qAsConst(containers[i])) {
            if (containers[j].size() == containers[i].size() - 1)
                parent[i] = j;
        }
    }
    // Loops with a parent are filled only as holes of it. A loop inside an odd number with no
    // parent found is filled on its own.
    for (int i = 0; i < count; ++i) {
        if (parent[i] >= 0)
            continue;
        QList<int> holes;
        for (int j = 0; j < count; ++j) {
            if (parent[j] == i)
                holes.append(j);
        }
        if (holes.isEmpty()) {
            // A loop without holes goes to ear clipping; one with holes is triangulated whole by
            // SectionPolygon.
            createCrossSectionElements(loops[i].first, loops[i].second);
            continue;
        }
        SectionPolygon face;
        const auto ids = [&](int k) {
            QVector<int> result;
            for (GraphNode *v : qAsConst(vertices[k]))
                result.append(int(v->id()));
            return result;
        };
        face.setOutline(points[i], ids(i));
        for (int j : qAsConst(holes))
            face.addHole(points[j], ids(j));
        const Point3D normal = m_plane->normal();
        for (const SectionPolygon::Triangle &t : face.triangulate())
            addSectionTriangle(t[0], t[1], t[2], normal, loops[i].second);
    }
}

// The nodes of a closed loop in order: the node each segment shares with the next.
QList<GraphNode *> CrossSectionGenerator2D::loopVertices(const EdgeChain &loop)
{
    QList<GraphNode *> vertices;
    for (int i = 0; i < loop.size(); ++i) {
        // For segments A-B, B-C and C-A the vertices are B, C and A. A pair that shares no node
        // makes the whole result empty.
        GraphNode *shared = loop.at(i)->sharedNode(loop.at((i + 1) % loop.size()));
        if (!shared)
            return {};
        vertices.append(shared);
    }
    return vertices;
}

// Nodes closer than 1e-4 become one: the first kept node near a later one
// takes over its segments. Kept nodes are found by place in constant time,
// and the first of several near ones is the one a scan in order would find.
void CrossSectionGenerator2D::mergeSectionNodes()
{
    // The segments' end nodes are gathered once each, in the order first met, so the merge keeps
    // the earliest node of each group.
    std::vector<GraphNode *> ends;
    QSet<GraphNode *> seen;
    for (GraphEdge *segment : qAsConst(m_segments)) {
        for (int end = 0; end < 2; ++end) {
            GraphNode *node = segment->node(end);
            if (node && !seen.contains(node)) {
                seen.insert(node);
                ends.push_back(node);
            }
        }
    }
    SectionNodeIndex kept;
    for (GraphNode *node : ends) {
        GraphNode *near = kept.findNear(node->position());
        if (!near) {
            kept.add(node);
            continue;
        }
        // The list is copied before the loop, so replacing nodes cannot change the list being
        // walked.
        const QList<GraphEdge *> edges = node->edges();
        for (GraphEdge *edge : edges)
            edge->replaceNode(node, near);
    }
}

void CrossSectionGenerator2D::removeDuplicateSegments()
{
    QSet<QPair<GraphNode *, GraphNode *>> kept;
    QList<GraphEdge *> remaining;
    remaining.reserve(m_segments.size());
    for (GraphEdge *segment : qAsConst(m_segments)) {
        GraphNode *a = segment->node(0);
        GraphNode *b = segment->node(1);
        // The pair is ordered by address, so A-B and B-A give one key.
        const auto key = a < b ? qMakePair(a, b) : qMakePair(b, a);
        // Ends merged into one node leave a segment of no length: dropped too.
        if (a != b && !kept.contains(key)) {
            kept.insert(key);
            remaining.append(segment);
            continue;
        }
        // A dropped segment is detached from its nodes and its source before it is deleted.
        if (a)
            a->removeEdge(segment);
        if (b)
            b->removeEdge(segment);
        m_segmentSources.remove(segment);
        delete segment;
    }
    m_segments = remaining;
}

// Ear clipping: the corner that turns most sharply is cut off first, when
// the diagonal that replaces it stays inside the loop.
void CrossSectionGenerator2D::createCrossSectionElements(const EdgeChain &loop, int sourceTriangle)
{
    const Point3D normal = m_plane->normal();
    // loopVertices gives as many vertices as the loop has segments, so n counts both.
    const int n = loop.size();
    QList<GraphNode *> vertices = loopVertices(loop);
    if (vertices.isEmpty()) {
        qDebug("Illegal edge connnection : ElementGroup::createCrossSectionElements");
        return;
    }
    QVector<QPointF> points;
    points.reserve(n);
    for (GraphNode *v : qAsConst(vertices)) {
        const Point3D &p = v->position();
        points.append(m_plane->unfold(p.x, p.y, p.z));
    }
    // The cosine of the angle the two edges make at v; the smallest one marks the corner that
    // turns most sharply.
    const auto measure = [](GraphNode *p, GraphNode *v, GraphNode *s) {
        return cosAngle(p->position(), v->position(), v->position(), s->position());
    };
    QList<double> measures;
    for (int i = 0; i < n; ++i)
        measures.append(measure(vertices.at((i + n - 1) % n), vertices.at(i), vertices.at((i + 1) % n)));
    const auto emitFace = [&](GraphNode *a, GraphNode *b, GraphNode *c) {
        addSectionTriangle(int(a->id()), int(b->id()), int(c->id()), normal, sourceTriangle);
    };

    for (;;) {
        const int count = vertices.size();
        // A loop reduced to three vertices becomes the last face. Fewer than three, which a loop
        // that keeps at least three segments never reaches through clipping, gives none.
        if (count <= 3) {
            if (count == 3)
                emitFace(vertices.at(0), vertices.at(1), vertices.at(2));
            return;
        }
        int m = -1;
        // 10 lies above any cosine, so m stays -1 only when no measure compares smaller, for
        // example when all are NaN.
        double smallest = 10.0;
        for (int i = 0; i < count; ++i) {
            if (measures.at(i) < smallest) {
                smallest = measures.at(i);
                m = i;
            }
        }
        if (m < 0) {
            qDebug("Illegal edge connnection : ElementGroup::createCrossSectionElements");
            return;
        }
        // Every remaining corner was rejected, since each is set to 1.0, or turns not at all, so
        // clipping stops and the rest of the loop stays unfilled.
        if (smallest >= 1.0) {
            qDebug("Fueee..e...");
            return;
        }
        const int ti = (m + count - 1) % count;
        const int hi = (m + 1) % count;
        GraphNode *t = vertices.at(ti);
        GraphNode *h = vertices.at(hi);
        const Point3D &pt = t->position();
        const Point3D &ph = h->position();
        // The tests use the whole unfolded loop, which is not shrunk as ears are cut.
        const QPointF middle = m_plane->unfold((pt.x + ph.x) / 2.0, (pt.y + ph.y) / 2.0,
                                               (pt.z + ph.z) / 2.0);
        // An ear is cut only if its diagonal crosses no loop edge and its midpoint lies inside the
        // loop. For example, a square passes for any corner and ends as two triangles.
        const bool accepted =
            !diagonalCrossesLoop(m_plane->unfold(pt.x, pt.y, pt.z), m_plane->unfold(ph.x, ph.y, ph.z), points)
            && isInsideLoop(middle, points);
        if (!accepted) {
            // A rejected corner is set to 1.0 so it is not picked again until a neighbour's
            // removal recomputes its measure.
            measures[m] = 1.0;
            continue;
        }
        emitFace(t, vertices.at(m), h);
        // Removing corner m makes t and h neighbours, so only their two measures change.
        measures[ti] = measure(vertices.at((ti + count - 1) % count), t, h);
        measures[hi] = measure(t, h, vertices.at((hi + 1) % count));
        vertices.removeAt(m);
        measures.removeAt(m);
    }
}

bool CrossSectionGenerator2D::diagonalCrossesLoop(const QPointF &a, const QPointF &b,
                                                  const QVector<QPointF> &points)
{
    const int count = points.size();
    for (int i = 1; i <= count; ++i) {
        const QPointF &p = points.at(i - 1);
        const QPointF &q = points.at(i % count);
        // Loop edges that start or end at a, start at b, or have no length are skipped, so edges
        // that only touch the diagonal's ends are not counted as crossings.
        if (planDistance(p, a) < 1e-6 || planDistance(q, a) < 1e-6 || planDistance(p, b) < 1e-6
            || planDistance(q, p) < 1e-6)
            continue;
        // A proper crossing only: each segment's ends lie strictly on opposite sides of the other
        // segment's line. Touching or collinear segments do not count.
        if (orientation(a, b, p) * orientation(a, b, q) < 0.0
            && orientation(p, q, a) * orientation(p, q, b) < 0.0)
            return true;
    }
    return false;
}

bool CrossSectionGenerator2D::isInsideLoop(const QPointF &point, const QVector<QPointF> &points)
{
    const double x = point.x(), y = point.y();
    const int count = points.size();
    int winding = 0;
    for (int i = 1; i <= count; ++i) {
        const QPointF &p = points.at(i - 1);
        const QPointF &q = points.at(i % count);
        // Only edges whose ends lie on opposite sides of the point's height are counted, so
        // horizontal edges are skipped.
        if ((y <= p.y()) == (y <= q.y()))
            continue;
        bool counts;
        if ((x <= p.x()) != (x <= q.x()))
            counts = x <= p.x() + (y - p.y()) * (q.x() - p.x()) / (q.y() - p.y());
        else
            counts = x <= p.x();
        // An edge counts when the point lies left of where the edge crosses its height. It adds +1
        // going up and -1 going down. For the unit square and the point (0.5, 0.5), only the right
        // edge counts, giving 1, so the point is inside.
        if (counts)
            winding += y > p.y() ? 1 : -1;
    }
    return winding != 0;
}
