#include "shortestpathfinder.h"

#include "graphedge.h"
#include "graphnode.h"

#include <QDebug>

#include <algorithm>
#include <queue>
#include <unordered_map>
#include <vector>

namespace {

// One partial path: where it ends, its last segment and the candidate it
// grew from, so the path is read back through the parents.
struct PathCandidate
{
    GraphNode *node;
    GraphEdge *segment;
    int parent;
    double length;
    double estimate;
};

// Smallest estimate first; among equal ones the earlier arrival.
struct LaterInOpenList
{
    const std::vector<PathCandidate> *candidates;
    bool operator()(int a, int b) const
    {
        const double ea = (*candidates)[size_t(a)].estimate;
        const double eb = (*candidates)[size_t(b)].estimate;
        return ea != eb ? ea > eb : a > b;
    }
};

void logNotFound()
{
    qDebug("Shortest path not found");
}

} // namespace

ShortestPathFinder::ShortestPathFinder(const QList<GraphEdge *> &segments)
    : m_allowed(segments.begin(), segments.end())
{
    findBridges(segments);
}

EdgeChain ShortestPathFinder::findPath(GraphEdge *start, const QList<GraphEdge *> &segments)
{
    return ShortestPathFinder(segments).findPath(start);
}

EdgeChain ShortestPathFinder::findPath(GraphEdge *start) const
{
    if (!start || !start->node(0) || !start->node(1)) {
        logNotFound();
        return {};
    }
    if (m_bridges.contains(start)) {
        logNotFound();
        return {};
    }
    GraphNode *goal = start->node(1);
    const Point3D &goalPosition = goal->position();

    // A candidate whose node is already closed would be dropped unexpanded
    // when it came up, so none is made: the order of the others is the same.
    std::vector<PathCandidate> candidates;
    LaterInOpenList later{&candidates};
    std::priority_queue<int, std::vector<int>, LaterInOpenList> open(later);
    QSet<GraphNode *> closed;

    GraphNode *first = start->node(0);
    candidates.push_back({first, nullptr, -1, 0.0, first->position().distance(goalPosition)});
    open.push(0);
    while (!open.empty()) {
        const int current = open.top();
        open.pop();
        GraphNode *node = candidates[size_t(current)].node;
        if (closed.contains(node))
            continue;
        closed.insert(node);
        if (node == goal) {
            EdgeChain path;
            for (int c = current; candidates[size_t(c)].segment; c = candidates[size_t(c)].parent)
                path.prepend(candidates[size_t(c)].segment);
            path.prepend(start);
            return path;
        }
        const double length = candidates[size_t(current)].length;
        for (GraphEdge *edge : node->edges()) {
            if (edge == start || !m_allowed.contains(edge))
                continue;
            GraphNode *other = edge->otherNode(node);
            if (!other || closed.contains(other))
                continue;
            const double grown = length + edge->node(0)->position().distance(edge->node(1)->position());
            candidates.push_back(
                {other, edge, current, grown, grown + other->position().distance(goalPosition)});
            open.push(int(candidates.size()) - 1);
        }
    }
    logNotFound();
    return {};
}

// Bridges of the graph of the allowed segments, by depth-first search with
// discovery times and low points, kept on an explicit stack so that long
// open lines cannot overflow the call stack. Parallel segments are never
// bridges: the search steps back only over the very segment it came by.
void ShortestPathFinder::findBridges(const QList<GraphEdge *> &segments)
{
    std::unordered_map<GraphNode *, int> discovery;
    std::unordered_map<GraphNode *, int> low;
    struct Frame
    {
        GraphNode *node;
        GraphEdge *via;
        int next;
    };
    int time = 0;
    for (GraphEdge *root : segments) {
        GraphNode *rootNode = root ? root->node(0) : nullptr;
        if (!rootNode || discovery.count(rootNode))
            continue;
        std::vector<Frame> stack{{rootNode, nullptr, 0}};
        discovery[rootNode] = low[rootNode] = time++;
        while (!stack.empty()) {
            Frame &frame = stack.back();
            const QList<GraphEdge *> &edges = frame.node->edges();
            if (frame.next < edges.size()) {
                GraphEdge *edge = edges.at(frame.next++);
                if (edge == frame.via || !m_allowed.contains(edge))
                    continue;
                GraphNode *other = edge->otherNode(frame.node);
                if (!other)
                    continue;
                const auto seen = discovery.find(other);
                if (seen == discovery.end()) {
                    discovery[other] = low[other] = time++;
                    stack.push_back({other, edge, 0});
                } else {
                    low[frame.node] = std::min(low[frame.node], seen->second);
                }
                continue;
            }
            const Frame done = frame;
            stack.pop_back();
            if (stack.empty())
                continue;
            GraphNode *parent = stack.back().node;
            low[parent] = std::min(low[parent], low[done.node]);
            if (low[done.node] > discovery[parent])
                m_bridges.insert(done.via);
        }
    }
}
