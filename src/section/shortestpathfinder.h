#ifndef SHORTESTPATHFINDER_H
#define SHORTESTPATHFINDER_H

#include "edgechain.h"

#include <QHash>
#include <QSet>

class GraphEdge;

// Best-first search for the shortest way from a segment's second node back to
// its first over other segments: with the segment, a closed loop.
//
// The open list is ordered by estimate (length so far + straight distance to
// the goal), equal estimates in order of arrival, and every node is expanded
// once. A finder made over a list answers any number of searches over it;
// segments whose two ends nothing else joins are known beforehand and need
// no search.
class ShortestPathFinder
{
public:
    explicit ShortestPathFinder(const QList<GraphEdge *> &segments);

    // The loop: the start segment, then the path from its first node to its
    // second. Empty when there is none ("Shortest path not found" is logged).
    EdgeChain findPath(GraphEdge *start) const;
    static EdgeChain findPath(GraphEdge *start, const QList<GraphEdge *> &segments);

private:
    void findBridges(const QList<GraphEdge *> &segments);

    QSet<GraphEdge *> m_allowed;
    // Segments whose removal parts their two ends.
    QSet<GraphEdge *> m_bridges;
};

#endif // SHORTESTPATHFINDER_H
