/*
 * Treats a list of graph edges as a chain and finds its open ends from the nodes that neighbouring
 * edges share. It joins chains at matching ends and tells whether chains touch or whether one
 * closes on itself. cosAngle compares the directions of two segments.
 */
#include "edgechain.h"

#include "graphnode.h"

#include <algorithm>
#include <cmath>

namespace {

// The end of edge that it does not share with its neighbour in the chain.
GraphNode *outerEnd(const GraphEdge *edge, const GraphEdge *neighbour)
{
    // Null when the two edges share no node.
    GraphNode *shared = edge->sharedNode(neighbour);
    return shared ? edge->otherNode(shared) : nullptr;
}

} // namespace

GraphNode *edgeChainStart(const EdgeChain &chain)
{
    // A single edge has no neighbour to compare with, so its own node order decides: node 0 starts
    // it and node 1 ends it.
    if (chain.isEmpty())
        return nullptr;
    if (chain.size() == 1)
        return chain.first()->node(0);
    return outerEnd(chain.at(0), chain.at(1));
}

GraphNode *edgeChainEnd(const EdgeChain &chain)
{
    if (chain.isEmpty())
        return nullptr;
    if (chain.size() == 1)
        return chain.first()->node(1);
    return outerEnd(chain.at(chain.size() - 1), chain.at(chain.size() - 2));
}

void joinEdgeChain(EdgeChain &a, const EdgeChain &b)
{
    // A copy, so that a chain can be joined with itself.
    const EdgeChain other = b;
    const GraphNode *startA = edgeChainStart(a);
    const GraphNode *endA = edgeChainEnd(a);
    const GraphNode *startB = edgeChainStart(other);
    const GraphNode *endB = edgeChainEnd(other);

    // The cases are tried in order and the first match wins. b is reversed when needed so that the
    // shared node meets. If a runs P to Q and b runs R to Q, endA equals endB, so b's edges are
    // appended from last to first.
    if (endA == startB) {
        a.append(other);
    } else if (other.isEmpty()) {
        return;
    } else if (endA == endB) {
        std::for_each(other.crbegin(), other.crend(), [&a](GraphEdge *edge) { a.append(edge); });
    } else if (startA == startB) {
        // Prepending in forward order leaves b reversed in front of a.
        for (GraphEdge *edge : other)
            a.prepend(edge);
    } else if (startA == endB) {
        std::for_each(other.crbegin(), other.crend(), [&a](GraphEdge *edge) { a.prepend(edge); });
    }
}

bool edgeChainsTouch(const EdgeChain &a, const EdgeChain &b)
{
    const GraphNode *startA = edgeChainStart(a);
    const GraphNode *endA = edgeChainEnd(a);
    const GraphNode *startB = edgeChainStart(b);
    const GraphNode *endB = edgeChainEnd(b);
    return startA == startB || startA == endB || endA == startB || endA == endB;
}

bool isClosedEdgeChain(const EdgeChain &chain)
{
    // Fewer than three edges never count as closed. The start must also be non-null.
    if (chain.size() < 3)
        return false;
    const GraphNode *start = edgeChainStart(chain);
    return start && start == edgeChainEnd(chain);
}

double cosAngle(const Point3D &a, const Point3D &b, const Point3D &c, const Point3D &d)
{
    const double ux = b.x - a.x;
    const double uy = b.y - a.y;
    const double uz = b.z - a.z;
    const double vx = d.x - c.x;
    const double vy = d.y - c.y;
    const double vz = d.z - c.z;
    const double lengths =
        std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(vx * vx + vy * vy + vz * vz);
    if (lengths == 0.0)
        return 0.0;
    // a=(0,0,0), b=(1,0,0), c=(0,0,0), d=(2,0,0) gives 2 / (1 × 2) = 1, and d=(0,2,0) gives 0.
    return (ux * vx + uy * vy + uz * vz) / lengths;
}
