/*
 * Tests the graph records and the free functions that work on edge chains. Nodes list their edges
 * and edges have two ordered ends. The chain functions find a chain's ends, join chains, check
 * whether two chains touch, test whether a chain is closed, and take the cosine between two
 * vectors. The fixture helpers create nodes and edges on demand from letters and keep them in two
 * maps until cleanup runs after each slot, so every slot starts from an empty graph. Results are
 * turned back into letter strings, with "-" for a missing node, so expected rows read as edge
 * names.
 */
#include "edgechain.h"
#include "graphedge.h"
#include "graphnode.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <map>
#include <memory>

// Nodes are letters; an edge "PQ" has end 0 at P and end 1 at Q.
class TestGraphRecords : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void setNodesListsTheEdgeOnce();
    void replaceNodeMovesTheEdge();
    void endQueries();
    void nodeEdgeList();
    void chainEnds_data();
    void chainEnds();
    void joinEdgeChain_data();
    void joinEdgeChain();
    void chainsTouchAndClose_data();
    void chainsTouchAndClose();
    void cosAngle_data();
    void cosAngle();

private:
    GraphNode *node(QChar name);
    GraphEdge *edge(const QString &name);
    EdgeChain chain(const QStringList &names);
    QString nodeName(const GraphNode *n) const;
    QStringList names(const EdgeChain &chain) const;

    // Owns every node made by node(); the pointers handed out stay valid until cleanup.
    std::map<QChar, std::unique_ptr<GraphNode>> m_nodes;
    // Owns every edge made by edge(), keyed by its two-letter name, so a repeated name reuses the
    // same edge.
    std::map<QString, std::unique_ptr<GraphEdge>> m_edges;
};

GraphNode *TestGraphRecords::node(QChar name)
{
    // The same letter always yields the same node, which is what lets PQ and QR share Q. The id is
    // the letter's code, read back by nodeName; x is that code too, with y and z zero.
    auto &slot = m_nodes[name];
    if (!slot)
        slot = std::make_unique<GraphNode>(name.unicode(), name.unicode(), 0.0, 0.0);
    return slot.get();
}

GraphEdge *TestGraphRecords::edge(const QString &name)
{
    auto &slot = m_edges[name];
    if (!slot) {
        // operator[] has already inserted the slot, so the size is at least 1: the first edge made
        // gets id 1, the second id 2.
        slot = std::make_unique<GraphEdge>(qint64(m_edges.size()));
        slot->setNodes(node(name.at(0)), node(name.at(1)));
    }
    return slot.get();
}

EdgeChain TestGraphRecords::chain(const QStringList &names)
{
    EdgeChain result;
    for (const QString &name : names)
        result << edge(name);
    return result;
}

QString TestGraphRecords::nodeName(const GraphNode *n) const
{
    return n ? QString(QChar(int(n->id()))) : QStringLiteral("-");
}

QStringList TestGraphRecords::names(const EdgeChain &chain) const
{
    QStringList result;
    // Reads each edge's current ends, so after replaceNode the same edge prints under its new
    // name.
    for (const GraphEdge *e : chain)
        result << nodeName(e->node(0)) + nodeName(e->node(1));
    return result;
}

void TestGraphRecords::cleanup()
{
    // Edges go first so no edge outlives the nodes its ends point to.
    m_edges.clear();
    m_nodes.clear();
}

void TestGraphRecords::setNodesListsTheEdgeOnce()
{
    GraphNode p(1, 1.0, 2.0, 3.0);
    GraphNode q(2);
    GraphEdge e(7);
    // Setting the same ends again must not list the edge a second time on either node.
    e.setNodes(&p, &q);
    e.setNodes(&p, &q);
    QCOMPARE(p.edgeCount(), 1);
    QCOMPARE(q.edgeCount(), 1);
    QCOMPARE(p.edge(0), &e);
    QCOMPARE(e.node(0), &p);
    QCOMPARE(e.node(1), &q);
    QCOMPARE(e.id(), qint64(7));
    QCOMPARE(p.position().z, 3.0);
    // A node made from an id alone sits at the origin with tag 0, and a default edge has id 0.
    QCOMPARE(q.position().x, 0.0);
    QCOMPARE(p.tag(), 0);
    QCOMPARE(GraphEdge().id(), qint64(0));
}

void TestGraphRecords::replaceNodeMovesTheEdge()
{
    GraphEdge *pq = edge("PQ");
    // R is not an end of PQ, so nothing changes and S gains no edge.
    pq->replaceNode(node('R'), node('S'));
    QCOMPARE(names({pq}), QStringList{"PQ"});
    QCOMPARE(node('S')->edgeCount(), 0);
    QCOMPARE(node('Q')->edgeCount(), 1);

    // Now Q is replaced: the edge leaves Q's list, joins S's, and keeps P as end 0.
    pq->replaceNode(node('Q'), node('S'));
    QCOMPARE(names({pq}), QStringList{"PS"});
    QCOMPARE(node('Q')->edgeCount(), 0);
    QCOMPARE(node('S')->edge(0), pq);
    QCOMPARE(node('P')->edge(0), pq);
}

void TestGraphRecords::endQueries()
{
    GraphEdge *pq = edge("PQ");
    GraphEdge *rq = edge("RQ");
    GraphEdge *qp = edge("QP");
    GraphEdge *rs = edge("RS");

    QCOMPARE(pq->otherNode(node('P')), node('Q'));
    QCOMPARE(pq->otherNode(node('Q')), node('P'));
    QCOMPARE(pq->otherNode(node('R')), nullptr);
    QCOMPARE(pq->sharedNode(rs), nullptr);
    QVERIFY(!pq->isAdjacent(rs));

    // Equality ignores direction: PQ equals QP but not RQ, which shares only Q.
    QVERIFY(!(*pq == *rq));
    QVERIFY(pq->isAdjacent(rq));
    QCOMPARE(pq->sharedNode(rq), node('Q'));
    QVERIFY(*pq == *qp);
    // End 0 is looked at before end 1.
    QCOMPARE(pq->sharedNode(qp), node('P'));
    // Each edge returns the shared node at its own end 0, so the answer depends on which edge is
    // asked.
    QCOMPARE(qp->sharedNode(pq), node('Q'));

    // Unset ends never make edges adjacent.
    GraphEdge unsetA;
    GraphEdge unsetB;
    QVERIFY(!unsetA.isAdjacent(&unsetB));
}

void TestGraphRecords::nodeEdgeList()
{
    GraphNode *p = node('P');
    GraphEdge *pq = edge("PQ");
    GraphEdge *pr = edge("PR");
    QCOMPARE(p->edgeCount(), 2);
    QCOMPARE(p->edge(1), pr);
    QCOMPARE(p->edge(2), nullptr);
    QCOMPARE(p->edge(-1), nullptr);

    GraphEdge stranger;
    // Removing an edge the node never listed leaves the list as it was; removing PQ keeps PR in
    // place.
    p->removeEdge(&stranger);
    QCOMPARE(p->edgeCount(), 2);
    p->removeEdge(pq);
    QCOMPARE(p->edges(), QList<GraphEdge *>{pr});
}

void TestGraphRecords::chainEnds_data()
{
    QTest::addColumn<QStringList>("edges");
    QTest::addColumn<QString>("ends");

    // Start and end are the outer nodes of the walked chain, not simply end 0 of the first edge
    // and end 1 of the last: for QR then PQ the walk goes R, Q, P. An empty or broken chain gives
    // null for both.
    QTest::newRow("empty") << QStringList() << "--";
    QTest::newRow("one edge") << QStringList{"QP"} << "QP";
    QTest::newRow("forward") << QStringList{"PQ", "QR"} << "PR";
    QTest::newRow("backward") << QStringList{"QR", "PQ"} << "RP";
    // QP, RQ, RS walks P, Q, R, S even though the edges point different ways.
    QTest::newRow("mixed directions") << QStringList{"QP", "RQ", "RS"} << "PS";
    QTest::newRow("not connected") << QStringList{"PQ", "RS"} << "--";
}

void TestGraphRecords::chainEnds()
{
    QFETCH(QStringList, edges);
    QFETCH(QString, ends);

    const EdgeChain c = chain(edges);
    QCOMPARE(nodeName(edgeChainStart(c)) + nodeName(edgeChainEnd(c)), ends);
}

void TestGraphRecords::joinEdgeChain_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<QStringList>("joined");

    // The numbered rows follow the cases the join tells apart. When b must be reversed, its edges
    // are reordered but not flipped, so RQ keeps its name. When both ends of a meet b, end to
    // start wins and b is appended.
    QTest::newRow("1: end meets start") << QStringList{"PQ"} << QStringList{"QR", "RS"}
                                        << QStringList{"PQ", "QR", "RS"};
    QTest::newRow("2: b empty") << QStringList{"PQ"} << QStringList() << QStringList{"PQ"};
    QTest::newRow("3: end meets end") << QStringList{"PQ"} << QStringList{"RQ"}
                                      << QStringList{"PQ", "RQ"};
    QTest::newRow("3: end meets end, longer b") << QStringList{"PQ"} << QStringList{"SR", "RQ"}
                                                << QStringList{"PQ", "RQ", "SR"};
    // Both a and b start at Q, so b is reversed to TP, QT and put in front.
    QTest::newRow("4: start meets start") << QStringList{"QR", "RS"} << QStringList{"QT", "TP"}
                                          << QStringList{"TP", "QT", "QR", "RS"};
    QTest::newRow("5: start meets end") << QStringList{"QR"} << QStringList{"PQ"}
                                        << QStringList{"PQ", "QR"};
    QTest::newRow("5: start meets end, longer b") << QStringList{"QR", "RS"}
                                                  << QStringList{"TP", "PQ"}
                                                  << QStringList{"TP", "PQ", "QR", "RS"};
    QTest::newRow("6: apart") << QStringList{"PQ"} << QStringList{"RS"} << QStringList{"PQ"};
    QTest::newRow("meeting at both ends: end to start")
        << QStringList{"PQ", "QR"} << QStringList{"RS", "SP"}
        << QStringList{"PQ", "QR", "RS", "SP"};
    // An empty a has no end to meet, so nothing is taken from b.
    QTest::newRow("empty a takes nothing") << QStringList() << QStringList{"PQ"} << QStringList();
}

void TestGraphRecords::joinEdgeChain()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(QStringList, joined);

    EdgeChain target = chain(a);
    ::joinEdgeChain(target, chain(b));
    QCOMPARE(names(target), joined);
}

void TestGraphRecords::chainsTouchAndClose_data()
{
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("aClosed");

    // Touching is checked both ways round below, so each row must hold in either order.
    QTest::newRow("end to start") << QStringList{"PQ"} << QStringList{"QR"} << true << false;
    QTest::newRow("start to end") << QStringList{"PQ"} << QStringList{"SP"} << true << false;
    QTest::newRow("apart") << QStringList{"PQ"} << QStringList{"RS"} << false << false;
    // Two empty chains count as touching, though neither is closed.
    QTest::newRow("both empty") << QStringList() << QStringList() << true << false;
    QTest::newRow("triangle") << QStringList{"PQ", "QR", "RP"} << QStringList{"PS"} << true
                              << true;
    // PQ then QP returns to P without a third node and is not treated as closed.
    QTest::newRow("there and back") << QStringList{"PQ", "QP"} << QStringList{"RS"} << false
                                    << false;
    QTest::newRow("open path of three") << QStringList{"PQ", "QR", "RS"} << QStringList{"TS"}
                                        << true << false;
}

void TestGraphRecords::chainsTouchAndClose()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    QFETCH(bool, touch);
    QFETCH(bool, aClosed);

    QCOMPARE(edgeChainsTouch(chain(a), chain(b)), touch);
    QCOMPARE(edgeChainsTouch(chain(b), chain(a)), touch);
    QCOMPARE(isClosedEdgeChain(chain(a)), aClosed);
}

void TestGraphRecords::cosAngle_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("dz");
    QTest::addColumn<double>("cosine");

    // b - a is (1, 0, 0); c is the origin.
    QTest::newRow("perpendicular") << 0.0 << 2.0 << 0.0 << 0.0;
    QTest::newRow("opposite") << -3.0 << 0.0 << 0.0 << -1.0;
    QTest::newRow("same way") << 5.0 << 0.0 << 0.0 << 1.0;
    QTest::newRow("60 degrees") << 1.0 << 0.0 << std::sqrt(3.0) << 0.5;
    QTest::newRow("no length") << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestGraphRecords::cosAngle()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, dz);
    QFETCH(double, cosine);

    const Point3D origin;
    const double result = ::cosAngle(origin, Point3D(1, 0, 0), origin, Point3D(dx, dy, dz));
    // A zero-length vector must not yield NaN or infinity; the expected cosine is then 0.
    QVERIFY(std::isfinite(result));
    QVERIFY(std::fabs(result - cosine) < 1e-12);
    // Here the first vector b - a has zero length, so every row, including the parallel ones, must
    // give 0.
    QCOMPARE(::cosAngle(Point3D(2, 2, 2), Point3D(2, 2, 2), origin, Point3D(dx, dy, dz)), 0.0);
}

KELVA_TEST(TestGraphRecords)
#include "tst_graphrecords.moc"
