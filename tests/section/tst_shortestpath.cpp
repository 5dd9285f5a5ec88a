#include "graphedge.h"
#include "graphnode.h"
#include "quietlog.h"
#include "shortestpathfinder.h"
#include "testregistry.h"

#include <QTest>

#include <list>
#include <memory>
#include <random>
#include <vector>

namespace {

using Pairs = QVector<QPair<int, int>>;

// Nodes at the given places and segments between them by node position;
// segment i gets id i.
struct Graph
{
    Graph(const QVector<Point3D> &points, const Pairs &pairs)
    {
        for (int i = 0; i < points.size(); ++i)
            nodes.push_back(std::make_unique<GraphNode>(i + 1, points[i].x, points[i].y, points[i].z));
        for (int i = 0; i < pairs.size(); ++i) {
            edges.push_back(std::make_unique<GraphEdge>(i));
            edges.back()->setNodes(nodes[size_t(pairs[i].first)].get(), nodes[size_t(pairs[i].second)].get());
            list.append(edges.back().get());
        }
    }
    QVector<int> ids(const EdgeChain &chain) const
    {
        QVector<int> result;
        for (const GraphEdge *e : chain)
            result << int(e->id());
        return result;
    }

    std::vector<std::unique_ptr<GraphNode>> nodes;
    std::vector<std::unique_ptr<GraphEdge>> edges;
    QList<GraphEdge *> list;
};

// The search as a sorted list of candidates, each with its own copies of its
// path and visited nodes: the plain form the finder must agree with.
EdgeChain referenceSearch(GraphEdge *start, const QList<GraphEdge *> &segments)
{
    struct Candidate
    {
        GraphNode *node;
        double length;
        double estimate;
        QList<GraphNode *> visited;
        EdgeChain path;
    };
    GraphNode *goal = start->node(1);
    std::list<Candidate> open;
    open.push_back({start->node(0), 0.0, start->node(0)->position().distance(goal->position()), {}, {}});
    QSet<GraphNode *> closed;
    while (!open.empty()) {
        Candidate c = open.front();
        open.pop_front();
        if (closed.contains(c.node))
            continue;
        closed.insert(c.node);
        c.visited.append(c.node);
        if (c.node == goal) {
            c.path.prepend(start);
            return c.path;
        }
        for (GraphEdge *e : c.node->edges()) {
            if (!segments.contains(e) || c.path.contains(e) || e == start)
                continue;
            GraphNode *o = e->otherNode(c.node);
            if (!o || c.visited.contains(o))
                continue;
            Candidate next{o, c.length + e->node(0)->position().distance(e->node(1)->position()), 0.0,
                           c.visited, c.path};
            next.estimate = next.length + o->position().distance(goal->position());
            next.path.append(e);
            auto at = std::find_if(open.begin(), open.end(),
                                   [&](const Candidate &x) { return x.estimate > next.estimate; });
            open.insert(at, next);
        }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Pairs)
Q_DECLARE_METATYPE(QVector<Point3D>)

class TestShortestPath : public QObject
{
    Q_OBJECT

private slots:
    void findPath_data();
    void findPath();
    void noPathIsLogged();
    void onlyTheGivenSegmentsAreUsed();
    void agreesWithThePlainSearch();
};

void TestShortestPath::findPath_data()
{
    QTest::addColumn<QVector<Point3D>>("points");
    QTest::addColumn<Pairs>("segments");
    QTest::addColumn<QVector<int>>("loop");

    // A, B, C.
    const QVector<Point3D> triangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    QTest::newRow("triangle A-B, B-C, C-A: A over C to B")
        << triangle << Pairs{{0, 1}, {1, 2}, {2, 0}} << QVector<int>{0, 2, 1};

    // S, G, X, Y, W: S-X-G is 5 + 5, S-Y-W-G is 3 + 6 + 3.
    const QVector<Point3D> twoWays = {{0, 0, 0}, {6, 0, 0}, {3, 4, 0}, {0, -3, 0}, {6, -3, 0}};
    QTest::newRow("length 10 before 12, though its first step is longer")
        << twoWays << Pairs{{0, 1}, {0, 3}, {3, 4}, {4, 1}, {0, 2}, {2, 1}}
        << QVector<int>{0, 4, 5};

    // S, G, X, Y: two ways of the same length; the one whose first segment
    // the start node lists first wins.
    const QVector<Point3D> even = {{0, 0, 0}, {6, 0, 0}, {3, 4, 0}, {3, -4, 0}};
    QTest::newRow("equal lengths: arrival order, X first")
        << even << Pairs{{0, 1}, {0, 2}, {2, 1}, {0, 3}, {3, 1}} << QVector<int>{0, 1, 2};
    QTest::newRow("equal lengths: arrival order, Y first")
        << even << Pairs{{0, 1}, {0, 3}, {3, 1}, {0, 2}, {2, 1}} << QVector<int>{0, 1, 2};

    QTest::newRow("a twin joining the same nodes is a path of one")
        << triangle << Pairs{{0, 1}, {1, 0}} << QVector<int>{0, 1};
    QTest::newRow("the start segment's twin, reversed")
        << triangle << Pairs{{0, 1}, {1, 2}, {2, 0}, {1, 0}} << QVector<int>{0, 3};
}

void TestShortestPath::findPath()
{
    QFETCH(QVector<Point3D>, points);
    QFETCH(Pairs, segments);
    QFETCH(QVector<int>, loop);
    Graph g(points, segments);
    QCOMPARE(g.ids(ShortestPathFinder::findPath(g.list.first(), g.list)), loop);
}

void TestShortestPath::noPathIsLogged()
{
    // An open line A-B-C: nothing leads back round either segment.
    Graph g({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1}, {1, 2}});
    const ShortestPathFinder finder(g.list);
    for (GraphEdge *start : qAsConst(g.list)) {
        QTest::ignoreMessage(QtDebugMsg, "Shortest path not found");
        QVERIFY(finder.findPath(start).isEmpty());
    }
}

void TestShortestPath::onlyTheGivenSegmentsAreUsed()
{
    Graph g({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1}, {1, 2}, {2, 0}});
    QTest::ignoreMessage(QtDebugMsg, "Shortest path not found");
    QVERIFY(ShortestPathFinder::findPath(g.list[0], {g.list[0], g.list[1]}).isEmpty());
    // A start segment outside the list is still the loop's first.
    QCOMPARE(g.ids(ShortestPathFinder::findPath(g.list[0], {g.list[1], g.list[2]})),
             (QVector<int>{0, 2, 1}));
}

// Random graphs of a few loops, bridges and twins on a coarse grid (many
// equal lengths): for every segment the finder gives what the plain search
// gives.
void TestShortestPath::agreesWithThePlainSearch()
{
    // The finder's log lines for open segments are expected here by the hundred.
    const QuietLog quiet;
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        const int nodeCount = 4 + int(random() % 12);
        QVector<Point3D> points;
        for (int i = 0; i < nodeCount; ++i)
            points << Point3D(random() % 4, random() % 4, random() % 2);
        Pairs pairs;
        const int segmentCount = nodeCount - 2 + int(random() % nodeCount);
        for (int i = 0; i < segmentCount; ++i) {
            const int a = int(random() % unsigned(nodeCount));
            int b = int(random() % unsigned(nodeCount));
            if (b == a)
                b = (a + 1) % nodeCount;
            pairs << qMakePair(a, b);
        }
        Graph g(points, pairs);
        const ShortestPathFinder finder(g.list);
        for (GraphEdge *start : qAsConst(g.list)) {
            const EdgeChain expected = referenceSearch(start, g.list);
            const EdgeChain found = finder.findPath(start);
            QCOMPARE(g.ids(found), g.ids(expected));
        }
    }
}

KELVA_TEST(TestShortestPath)
#include "tst_shortestpath.moc"
