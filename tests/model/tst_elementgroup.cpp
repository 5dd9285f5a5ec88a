/*
 * Tests element groups through PlainGroup. PlainGroup is a NullElementGroup subclass that fixes
 * property number 7 and counts calls to buildGeometry. Before each test, init builds a fresh
 * AnalysisModel with ten nodes, and cleanup drops it after the test. Every group here points at
 * that model, so node indices in element lists resolve against it. The tests cover four areas.
 * They follow the element index list as it grows, is trimmed and is cleared. They check the
 * bounding box taken from the nodes that elements actually use. They also cover the display offset
 * and side, and section nodes reached through negative vertex indices.
 */
#include "analysismodel.h"
#include "elementgroup.h"
#include "nullelementgroup.h"
#include "graphnode.h"
#include "testregistry.h"

#include <QTest>

#include <climits>
#include <memory>
#include <vector>

namespace {

// The smallest group: a dimension chosen by the test, and a count of geometry builds.
class PlainGroup : public NullElementGroup
{
public:
    // The property number 7 passed here is what defaults() reads back from propertyNumber().
    PlainGroup(AnalysisModel *model, int dimension) : NullElementGroup(model, 7, dimension) {}

    // Counting builds lets finalizeTrimsToCount check that finalize calls buildGeometry once, even
    // on an empty group.
    void buildGeometry() override { ++builds; }

    int builds = 0;
};

} // namespace

// QTest::addColumn and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(BoundingBox)
Q_DECLARE_METATYPE(std::vector<int>)

class TestElementGroup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults();
    void capacityDoublesFromTenThousand();
    void finalizeTrimsToCount();
    void addAfterSetElementsGrows();
    void clearElementsStartsOver();
    void boxTakesOnlyTheElementsNodes_data();
    void boxTakesOnlyTheElementsNodes();
    void setElementsBox_data();
    void setElementsBox();
    void shiftBoundingBox();
    void displayOffsetAndSide();
    void sectionNodesByNegativeIndex();

private:
    std::unique_ptr<AnalysisModel> m_model;
};

// Qt calls init before each test function and cleanup after it. Each test therefore starts from
// the same ten nodes. Node ids run 1 to 10, and the group code addresses them by index 0 to 9.
void TestElementGroup::init()
{
    // Node i at (i, 10 i, 100 i) for i = 0 .. 9.
    m_model = std::make_unique<AnalysisModel>(QStringLiteral("g.inp"), 5, QString());
    for (int i = 0; i < 10; ++i)
        m_model->addNode(i + 1, i, 10.0 * i, 100.0 * i);
}

void TestElementGroup::cleanup()
{
    m_model.reset();
}

void TestElementGroup::defaults()
{
    PlainGroup group(m_model.get(), 2);
    QCOMPARE(group.model(), m_model.get());
    QCOMPARE(group.propertyNumber(), 7);
    QCOMPARE(group.width(), 1.0f);
    group.setWidth(3.5f);
    QCOMPARE(group.width(), 3.5f);
    QCOMPARE(group.renderingMode(), 0);
    QCOMPARE(group.displayMode(), 0u);
    QCOMPARE(group.displaySide(), 1);
    QCOMPARE(group.displayOffset().z, 100.0);
    QVERIFY(!group.boundingBox().isValid());
    QCOMPARE(group.elementCount(), 0u);
    QCOMPARE(group.elementCapacity(), 0u);

    bool found = true;
    // A group with no surface answers -999999.0 and clears the found flag.
    QCOMPARE(group.heightAt(1, 10, &found), -999999.0);
    QVERIFY(!found);
    QCOMPARE(group.createCrossSectionGenerator(), nullptr);
    QVERIFY(group.anchorPoints().isEmpty());
}

// The first add allocates room for 10000 indices. Element 10001 doubles that to 20000, and the
// check after the loop shows that no index moved during the reallocation.
void TestElementGroup::capacityDoublesFromTenThousand()
{
    PlainGroup group(m_model.get(), 1);
    const int line[2] = {1, 2};
    group.addElement(0, 102, line);
    QCOMPARE(group.elementCapacity(), 10000u);
    for (int i = 1; i < 10001; ++i)
        group.addElement(i, 102, line);
    QCOMPARE(group.elementCount(), 10001u);
    QCOMPARE(group.elementCapacity(), 20000u);
    for (unsigned int i = 0; i < group.elementCount(); ++i)
        QCOMPARE(group.elementIndices()[i], int(i));
}

void TestElementGroup::finalizeTrimsToCount()
{
    PlainGroup group(m_model.get(), 1);
    const int line[2] = {1, 2};
    for (int i = 0; i < 3; ++i)
        group.addElement(40 + i, 102, line);
    // finalize shrinks capacity to the count (3) and builds geometry once. The next add then finds
    // the list full and doubles 3 to 6.
    group.finalize();
    QCOMPARE(group.elementCapacity(), 3u);
    QCOMPARE(group.builds, 1);
    QCOMPARE(group.elementIndices()[2], 42);

    // A full list doubles again.
    group.addElement(43, 102, line);
    QCOMPARE(group.elementCapacity(), 6u);
    QCOMPARE(group.elementIndices()[3], 43);

    PlainGroup empty(m_model.get(), 1);
    empty.finalize();
    QCOMPARE(empty.builds, 1);
    QCOMPARE(empty.elementCapacity(), 0u);
}

// setElements sizes the list to exactly two entries, so the following adds must grow it. Only
// capacity >= 4 is checked, which leaves the growth step open. Entries 0 and 1 come from the list,
// and entry 3 is the second add.
void TestElementGroup::addAfterSetElementsGrows()
{
    m_model->addElement(1, 102, 1, std::vector<int>{1, 2}.data());
    m_model->addElement(2, 102, 1, std::vector<int>{3, 4}.data());
    PlainGroup group(m_model.get(), 1);
    const int list[2] = {0, 1};
    group.setElements(list, 2);
    QCOMPARE(group.elementCapacity(), 2u);

    const int line[2] = {5, 6};
    group.addElement(1, 102, line);
    group.addElement(0, 102, line);
    QCOMPARE(group.elementCount(), 4u);
    QVERIFY(group.elementCapacity() >= 4u);
    QCOMPARE(group.elementIndices()[0], 0);
    QCOMPARE(group.elementIndices()[1], 1);
    QCOMPARE(group.elementIndices()[3], 0);
}

// clearElements releases the list: the count and capacity are 0 and the pointer is null. The next
// add starts again at 10000.
void TestElementGroup::clearElementsStartsOver()
{
    PlainGroup group(m_model.get(), 1);
    const int line[2] = {1, 2};
    group.addElement(0, 102, line);
    group.clearElements();
    QCOMPARE(group.elementCount(), 0u);
    QCOMPARE(group.elementCapacity(), 0u);
    QCOMPARE(group.elementIndices(), nullptr);
    group.addElement(5, 102, line);
    QCOMPARE(group.elementCapacity(), 10000u);
    QCOMPARE(group.elementIndices()[0], 5);
}

// Each type code reads only as many entries of the node array as its element has. 101 takes node
// 2, 102 takes 2 and 5, and 203 adds 9. 204 adds node 0, and 308's extra 9s leave the box
// unchanged.
void TestElementGroup::boxTakesOnlyTheElementsNodes_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<BoundingBox>("box");

    // Node indices handed over: 2, 5, 9, 0, then 9s.
    QTest::newRow("point of line class") << 101 << BoundingBox(2, 20, 200, 2, 20, 200);
    QTest::newRow("line") << 102 << BoundingBox(2, 20, 200, 5, 50, 500);
    QTest::newRow("triangle") << 203 << BoundingBox(2, 20, 200, 9, 90, 900);
    QTest::newRow("quadrilateral") << 204 << BoundingBox(0, 0, 0, 9, 90, 900);
    QTest::newRow("hexahedron") << 308 << BoundingBox(0, 0, 0, 9, 90, 900);
}

void TestElementGroup::boxTakesOnlyTheElementsNodes()
{
    QFETCH(int, typeCode);
    QFETCH(BoundingBox, box);

    PlainGroup group(m_model.get(), ElementGroup::elementClass(typeCode));
    // The array holds eight entries, so the hexahedron's read stays inside it.
    const int nodes[8] = {2, 5, 9, 0, 9, 9, 9, 9};
    group.addElement(0, typeCode, nodes);
    QCOMPARE(group.boundingBox(), box);
    QCOMPARE(group.elementCount(), 1u);
}

// For a line group the list holds model element indices. The model elements use node ids {2,3},
// {5,6} and {8,9}, which are indices 1–2, 4–5 and 7–8. For a point group the list holds node
// indices instead.
void TestElementGroup::setElementsBox_data()
{
    QTest::addColumn<int>("dimension");
    QTest::addColumn<std::vector<int>>("list");
    QTest::addColumn<BoundingBox>("box");

    // Line group: elements 0 (nodes 1, 2) and 2 (nodes 7, 8). Point group: nodes 0 and 2.
    QTest::newRow("elements") << 1 << std::vector<int>{0, 2} << BoundingBox(1, 10, 100, 8, 80, 800);
    QTest::newRow("point group lists nodes")
        << 0 << std::vector<int>{0, 2} << BoundingBox(0, 0, 0, 2, 20, 200);
    // Entries -1, 99999 and -5 name no node, so they add nothing to the box. They are still
    // counted and stored, so elementCount is 5 and entry 1 is still 2.
    QTest::newRow("point group passes over unknown nodes")
        << 0 << std::vector<int>{-1, 2, 99999, 0, -5} << BoundingBox(0, 0, 0, 2, 20, 200);
}

void TestElementGroup::setElementsBox()
{
    QFETCH(int, dimension);
    QFETCH(std::vector<int>, list);
    QFETCH(BoundingBox, box);

    m_model->addElement(1, 102, 1, std::vector<int>{2, 3}.data());
    m_model->addElement(2, 102, 1, std::vector<int>{5, 6}.data());
    m_model->addElement(3, 102, 1, std::vector<int>{8, 9}.data());
    PlainGroup group(m_model.get(), dimension);
    group.setElements(list.data(), unsigned(list.size()));
    QCOMPARE(group.boundingBox(), box);
    QCOMPARE(group.elementCount(), unsigned(list.size()));
    QCOMPARE(group.elementIndices()[1], 2);
}

void TestElementGroup::shiftBoundingBox()
{
    const double offset[2] = {1.5, -2.0};
    PlainGroup empty(m_model.get(), 1);
    empty.shiftBoundingBox(offset);
    QCOMPARE(empty.boundingBox(), BoundingBox());

    PlainGroup group(m_model.get(), 1);
    const int line[2] = {1, 3};
    group.addElement(0, 102, line);
    group.shiftBoundingBox(offset);
    QCOMPARE(group.boundingBox(), BoundingBox(-0.5, 12, 100, 1.5, 32, 300));
}

// A new group has side 1 and an offset z of 100. setDisplayOffset switches the display mode to 1.
// setDisplaySide(-1) moves it to 2 and keeps the offset already set.
void TestElementGroup::displayOffsetAndSide()
{
    PlainGroup group(m_model.get(), 2);
    group.setDisplayOffset(1, 2, 3);
    QCOMPARE(group.displayMode(), 1u);
    QCOMPARE(group.displayOffset().y, 2.0);
    group.setDisplaySide(-1);
    QCOMPARE(group.displayMode(), 2u);
    QCOMPARE(group.displaySide(), -1);
    QCOMPARE(group.displayOffset().z, 3.0);
}

// Section nodes get ids 1, 2, … in the order they are added, and they start with tag 0.
// sectionNode(-k) returns the k-th node. A zero index, an index past the end or INT_MIN returns
// null.
void TestElementGroup::sectionNodesByNegativeIndex()
{
    PlainGroup group(m_model.get(), 2);
    GraphNode *first = group.addSectionNode(Point3D(0.5, 0.5, 7));
    GraphNode *second = group.addSectionNode(Point3D(1.5, 0.5, 8));
    QCOMPARE(first->id(), qint64(1));
    QCOMPARE(second->id(), qint64(2));
    QCOMPARE(second->tag(), 0);

    QCOMPARE(group.sectionNode(-1), first);
    QCOMPARE(group.sectionNode(-2), second);
    QCOMPARE(group.sectionNode(-3), nullptr);
    QCOMPARE(group.sectionNode(0), nullptr);
    QCOMPARE(group.sectionNode(INT_MIN), nullptr);

    // vertexPosition resolves a negative index to a section node and a non-negative index to a
    // model node, so 3 gives y = 30. An index that matches neither (10, or -3 here) gives a point
    // with x = 0.
    QCOMPARE(group.vertexPosition(-2).z, 8.0);
    QCOMPARE(group.vertexPosition(3).y, 30.0);
    QCOMPARE(group.vertexPosition(10).x, 0.0);
    QCOMPARE(group.vertexPosition(-3).x, 0.0);

    // The test frees the two section nodes and empties the list itself before the group leaves
    // scope.
    qDeleteAll(group.sectionNodes());
    group.sectionNodes().clear();
}

KELVA_TEST(TestElementGroup)
#include "tst_elementgroup.moc"
