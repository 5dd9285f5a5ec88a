#ifndef EDGECHAIN_H
#define EDGECHAIN_H

#include "graphedge.h"
#include "point3d.h"

#include <QList>

class GraphNode;

// Edges in order, each sharing a node with the next. Its start and end are
// derived from the edges; an empty chain has null ends.
using EdgeChain = QList<GraphEdge *>;

GraphNode *edgeChainStart(const EdgeChain &chain);
GraphNode *edgeChainEnd(const EdgeChain &chain);
// Adds b to a where their ends meet; nothing when they do not.
void joinEdgeChain(EdgeChain &a, const EdgeChain &b);
bool edgeChainsTouch(const EdgeChain &a, const EdgeChain &b);
bool isClosedEdgeChain(const EdgeChain &chain);

// Cosine of the angle between b - a and d - c; 0 when either has no length.
double cosAngle(const Point3D &a, const Point3D &b, const Point3D &c, const Point3D &d);

#endif // EDGECHAIN_H
