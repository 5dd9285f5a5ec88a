/*
 * Checks the UCD data sets built over an AnalysisModel: nodal sets keyed by node, elemental sets
 * keyed by element, and the companion each derives in the other kind through createDerivedDataSet.
 * The nodalData helper fills one step of rows from node keys and finishes the summaries before a
 * test reads them. Derived values are averages over an element's nodes or a node's elements, and
 * the tests pin how missing values, rows beyond the mesh and a missing current step change those
 * averages. Selections across steps, bounding boxes of rows and an empty search are checked on the
 * same sets.
 */
#include "analysismodel.h"
#include "datasummary.h"
#include "modelbuilder.h"
#include "stepdata.h"
#include "testregistry.h"
#include "ucdelementaldataset.h"
#include "ucdnodaldataset.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<UcdNodalDataSet> nodalData(AnalysisModel &model, const QVector<QVector<double>> &rows,
                                           const QList<int> &keys)
{
    // The component count comes from the width of the first row; an empty table still gets one
    // component.
    const int components = rows.isEmpty() ? 1 : rows.first().size();
    // One step with one row per given row; keys.at(r) names the object row r fills, so rows and
    // keys must be the same length.
    auto data = std::make_unique<UcdNodalDataSet>(&model, components, 1, rows.size());
    data->setName(QStringLiteral("Nodal Data"));
    for (int i = 0; i < components; ++i)
        data->setComponent(i, QStringLiteral("c%1").arg(i), 1, true, QString());
    for (int r = 0; r < rows.size(); ++r)
        data->setValue(keys.at(r), rows.at(r).constData());
    // Finishing here lets the tests read summaries such as the current average.
    data->finishSummaries();
    return data;
}

} // namespace

class TestUcdDataSet : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreModelIndexes();
    void nodalToElemental_data();
    void nodalToElemental();
    void derivedDataSetColumns();
    void elementalToNodal();
    void elementalRowsBeyondMesh();
    void boundingBoxOfRows();
    void selectionRedraws();
    void searchFindsNothing();
    void withoutCurrentStep();
};

void TestUcdDataSet::rowsAreModelIndexes()
{
    AnalysisModel model(QStringLiteral("mesh.inp"), 5, QString());
    addNodes(model, 4);
    const auto data = nodalData(model, {{1.0}, {2.0}, {3.5}, {4.0}}, {10, 20, 30, 40});
    QCOMPARE(data->kind(), 1);
    QCOMPARE(data->objectCount(), 4);
    QCOMPARE(data->rowCount(), 4);
    // Object keys and row labels count from 1, while row indexes count from 0.
    QCOMPARE(data->objectKey(0), QStringLiteral("1"));
    QCOMPARE(data->rowLabel(3), QStringLiteral("4"));
    QCOMPARE(data->value(2, 0), QVariant(3.5));
    // Row 4 is one past the last of four rows, so there is no value.
    QVERIFY(!data->value(4, 0).isValid());
    // A component past the one that exists still yields 0.0 rather than an invalid value.
    QCOMPARE(data->value(1, 5), QVariant(0.0));
    // currentValue looks up by node key rather than row: key 30 is row 2.
    QCOMPARE(data->currentValue(30), QVariant(3.5));
    // (1 + 2 + 3.5 + 4) / 4 = 2.625.
    QCOMPARE(data->currentSummary()->average().toDouble(), 2.625);
}

void TestUcdDataSet::nodalToElemental_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QVector<int>>("nodes");
    QTest::addColumn<double>("average");
    // The nodes carry 1, 2 and 6 here, so (1 + 2 + 6) / 3 = 3.
    QTest::newRow("triangle 1, 2, 6") << 203 << QVector<int>{10, 20, 60} << 3.0;
    // Nodes 30, 40 and 50 carry 4 and node 70 has none, which counts as 0 over four nodes: 12 / 4
    // = 3.
    QTest::newRow("quad with a node without value") << 204 << QVector<int>{30, 40, 50, 70} << 3.0;
    QTest::newRow("point") << 101 << QVector<int>{60} << 6.0;
    // Nodes 10 and 20 repeat and count twice: (1 + 2 + 4 + 4 + 4 + 6 + 1 + 2) / 8 = 3.
    QTest::newRow("hexahedron") << 308 << QVector<int>{10, 20, 30, 40, 50, 60, 10, 20} << 3.0;
}

void TestUcdDataSet::nodalToElemental()
{
    QFETCH(int, typeCode);
    QFETCH(QVector<int>, nodes);
    QFETCH(double, average);
    AnalysisModel model(QStringLiteral("mesh.inp"), 5, QString());
    addNodes(model, 7);
    // Element 5 sits on nodes carrying 1, 2 and 4, so its average is 7/3 in every row.
    model.addElement(5, 203, 1, QVector<int>{10, 20, 30}.constData());
    model.addElement(9, typeCode, 1, nodes.constData());
    // Node 70 has no row.
    const auto data = nodalData(model, {{1}, {2}, {4}, {4}, {4}, {6}}, {10, 20, 30, 40, 50, 60});
    data->createDerivedDataSet();

    UcdDataSet *elemental = data->derivedDataSet();
    QVERIFY(elemental);
    QCOMPARE(elemental->kind(), 2);
    QCOMPARE(elemental->name(), QStringLiteral("Elemental Data"));
    QCOMPARE(elemental->objectCount(), 2);
    QCOMPARE(elemental->stepCount(), 1);
    QCOMPARE(elemental->currentValue(5), QVariant(7.0 / 3.0));
    QCOMPARE(elemental->currentValue(9), QVariant(average));
    // Row 1 of the companion is element 9, the second element added.
    QCOMPARE(elemental->value(1, 0), QVariant(average));
    // The companion is finished.
    QCOMPARE(elemental->summary(0, 0)->count(), 2);
    QCOMPARE(elemental->summary(0, 0)->average().toDouble(), (7.0 / 3.0 + average) / 2);
}

void TestUcdDataSet::derivedDataSetColumns()
{
    AnalysisModel model(QStringLiteral("mesh.inp"), 5, QString());
    addNodes(model, 3);
    model.addElement(1, 203, 1, QVector<int>{10, 20, 30}.constData());
    const auto data = nodalData(model, {{1, 10, 100}, {2, 20, 200}, {3, 30, 300}}, {10, 20, 30});
    // Component 2 is renamed; the companion must carry that name.
    data->setComponent(2, QStringLiteral("Stress"), 1, false, QString());
    QCOMPARE(data->layerKinds(), QList<int>{9});
    QCOMPARE(data->layerTypeNames(), QStringList{"UCD(Nodal)"});

    data->createDerivedDataSet();
    // The companion's kind is appended after the source's own.
    QCOMPARE(data->layerKinds(), (QList<int>{9, 8}));
    QCOMPARE(data->layerTypeNames(), (QStringList{"UCD(Nodal)", "UCD(Elemental)"}));
    int step = -1;
    int component = -1;
    // currentIndex fills both out parameters; the test expects step 0 and the renamed component 2.
    data->currentIndex(step, component);
    QCOMPARE(step, 0);
    QCOMPARE(component, 2);

    UcdDataSet *elemental = data->derivedDataSet();
    QCOMPARE(elemental->componentCount(), 3);
    QCOMPARE(elemental->componentName(2), QStringLiteral("Stress"));
    QVERIFY(elemental->componentFlag(2));
    // Each component is averaged separately over the one triangle: (1 + 2 + 3) / 3 = 2, then 20
    // and 200.
    QCOMPARE(elemental->value(0, 0), QVariant(2.0));
    QCOMPARE(elemental->value(0, 1), QVariant(20.0));
    QCOMPARE(elemental->value(0, 2), QVariant(200.0));
    QCOMPARE(elemental->layerKinds(), QList<int>{8});
    QCOMPARE(elemental->layerTypeNames(), QStringList{"UCD(Elemental)"});
}

void TestUcdDataSet::elementalToNodal()
{
    AnalysisModel model(QStringLiteral("mesh.inp"), 5, QString());
    addNodes(model, 5);
    model.addElement(2, 203, 1, QVector<int>{10, 20, 30}.constData());
    model.addElement(4, 203, 1, QVector<int>{30, 40, 20}.constData());
    model.addElement(6, 101, 1, QVector<int>{40}.constData());
    // Three rows for three elements, but only elements 2 and 4 get values below.
    auto data = std::make_unique<UcdElementalDataSet>(&model, 1, 1, 3);
    const double two = 2.0;
    const double four = 4.0;
    data->setValue(2, &two);
    data->setValue(4, &four);
    data->finishSummaries();
    QCOMPARE(data->kind(), 2);
    QCOMPARE(data->objectCount(), 3);
    // Row 1 is element 4, the second element added.
    QCOMPARE(data->value(1, 0), QVariant(4.0));

    data->createDerivedDataSet();
    QCOMPARE(data->layerKinds(), (QList<int>{8, 9}));
    QCOMPARE(data->layerTypeNames(), (QStringList{"UCD(Elemental)", "UCD(Nodal)"}));
    UcdDataSet *nodal = data->derivedDataSet();
    QCOMPARE(nodal->kind(), 1);
    QCOMPARE(nodal->name(), QStringLiteral("Nodal Data"));
    QCOMPARE(nodal->currentValue(10), QVariant(2.0));
    // Node 20 lies on elements 2 and 4: (2 + 4) / 2 = 3; node 30 likewise.
    QCOMPARE(nodal->currentValue(20), QVariant(3.0));
    QCOMPARE(nodal->currentValue(30), QVariant(3.0));
    // Element 6 has no row: it adds 0 to node 40.
    QCOMPARE(nodal->currentValue(40), QVariant(2.0));
    // Node 50 belongs to no element.
    QVERIFY(!nodal->hasCurrentValue(50));
    QVERIFY(nodal->hasCurrentValue(40));
    // Only nodes on some element get a value, so four of the five nodes are counted.
    QCOMPARE(nodal->currentStep()->objectCount(), 4);
}

void TestUcdDataSet::elementalRowsBeyondMesh()
{
    AnalysisModel model(QStringLiteral("mesh.inp"), 5, QString());
    addNodes(model, 4);
    model.addElement(1, 203, 1, QVector<int>{10, 20, 30}.constData());
    model.addElement(2, 203, 1, QVector<int>{20, 30, 40}.constData());

    // The data block declares more rows than the mesh has elements.
    UcdElementalDataSet more(&model, 1, 1, 50);
    for (int key = 1; key <= 50; ++key) {
        const double value = key;
        more.setValue(key, &value);
    }
    more.createDerivedDataSet();
    // Only elements 1 and 2 exist, so rows 3 to 50 touch no node; node 10 lies on element 1 alone
    // and takes 1.
    QCOMPARE(more.derivedDataSet()->currentValue(10), QVariant(1.0));
    // Node 20 lies on both elements: (1 + 2) / 2 = 1.5.
    QCOMPARE(more.derivedDataSet()->currentValue(20), QVariant(1.5));
    QCOMPARE(more.derivedDataSet()->currentValue(40), QVariant(2.0));

    // Elements past the declared rows take no part.
    UcdElementalDataSet fewer(&model, 1, 1, 1);
    const double value = 8.0;
    fewer.setValue(1, &value);
    fewer.createDerivedDataSet();
    // Element 2 lies past the one declared row, so node 20 takes element 1's 8 unaveraged, unlike
    // a declared element without a value, which adds 0.
    QCOMPARE(fewer.derivedDataSet()->currentValue(20), QVariant(8.0));
    // Node 40 lies only on element 2, which takes no part.
    QVERIFY(!fewer.derivedDataSet()->hasCurrentValue(40));
}

void TestUcdDataSet::boundingBoxOfRows()
{
    AnalysisModel model(QStringLiteral("mesh.inp"), 5, QString());
    addNodes(model, 4);
    model.addElement(1, 203, 1, QVector<int>{10, 40, 20}.constData());
    UcdNodalDataSet nodal(&model, 1, 1, 4);
    UcdElementalDataSet elemental(&model, 1, 1, 1);

    // The expected boxes place the node of row i at (i, 2i, 3i); a single row gives a box of one
    // point.
    QCOMPARE(nodal.boundingBox(0, {2}), BoundingBox(2, 4, 6, 2, 4, 6));
    // Rows 9 and -1 are out of range and skipped, leaving the box of rows 1 and 3.
    QCOMPARE(nodal.boundingBox(0, {1, 3, 9, -1}), BoundingBox(1, 2, 3, 3, 6, 9));
    QCOMPARE(nodal.boundingBox(0, {}), BoundingBox());
    // Elemental row 0 is element 1, whose nodes are rows 0, 3 and 1, so the box runs from (0, 0,
    // 0) to (3, 6, 9).
    QCOMPARE(elemental.boundingBox(0, {0}), BoundingBox(0, 0, 0, 3, 6, 9));
    // Row 1 is past the one declared element row, giving an empty box.
    QCOMPARE(elemental.boundingBox(0, {1}), BoundingBox());
}

void TestUcdDataSet::selectionRedraws()
{
    AnalysisModel model(QStringLiteral("mesh.inp"), 5, QString());
    addNodes(model, 3);
    // Two steps of three rows, filled by switching the current step before each pass.
    UcdNodalDataSet data(&model, 1, 2, 3);
    for (int step = 0; step < 2; ++step) {
        data.setCurrent(step, 0);
        for (int key : {10, 20, 30}) {
            const double value = key;
            data.setValue(key, &value);
        }
    }
    QSignalSpy redraws(&model, &AnalysisModel::itemChanged);

    // Steps that were never finished still take a selection.
    data.select(1, {0, 2, 7}, false, true);
    // Row 7 does not exist and is skipped; only calls whose last argument is true emit
    // itemChanged, once here.
    QCOMPARE(redraws.count(), 1);
    QVERIFY(data.stepData(1)->isSelected(0));
    QVERIFY(!data.stepData(1)->isSelected(1));
    QVERIFY(data.stepData(1)->isSelected(2));

    // With the third argument true the new row joins what is already selected, so step 1 keeps its
    // rows, and no redraw follows.
    data.select(0, {1}, true, false);
    QCOMPARE(redraws.count(), 1);
    QVERIFY(data.stepData(1)->isSelected(0));
    QVERIFY(data.stepData(0)->isSelected(1));

    // With the third argument false the earlier selection is dropped on every step before row 2 is
    // selected.
    data.select(0, {2}, false, false);
    QVERIFY(!data.stepData(1)->isSelected(0));
    QVERIFY(!data.stepData(0)->isSelected(1));
    QVERIFY(data.stepData(0)->isSelected(2));
    // Step 5 is past the two steps; the call must return without disturbing the checks that
    // follow.
    data.select(5, {0}, true, false);

    data.clearSelection(true);
    // clearSelection(true) is the second redrawing call and empties the selection.
    QCOMPARE(redraws.count(), 2);
    QVERIFY(!data.stepData(0)->isSelected(2));
}

void TestUcdDataSet::searchFindsNothing()
{
    AnalysisModel model(QStringLiteral("mesh.inp"), 5, QString());
    addNodes(model, 2);
    const auto data = nodalData(model, {{1.0}, {5.0}}, {10, 20});
    // No row matches this searcher, so neither the result nor the stored selections gain anything.
    data->addSearcher(0, 1, QStringLiteral("0"));
    QVERIFY(data->search().isEmpty());
    QVERIFY(data->selections().isEmpty());
}

void TestUcdDataSet::withoutCurrentStep()
{
    AnalysisModel model(QStringLiteral("mesh.inp"), 5, QString());
    addNodes(model, 2);
    model.addElement(1, 102, 1, QVector<int>{10, 20}.constData());
    const auto data = nodalData(model, {{1.0}, {5.0}}, {10, 20});
    // Step -1 leaves no current step, so the setValue below has nothing to write to and value
    // reads invalid.
    data->setCurrent(-1, 0);
    const double value = 3.0;
    data->setValue(10, &value);
    QVERIFY(!data->value(0, 0).isValid());
    data->createDerivedDataSet();
    // Without a current step no companion is made, though step 0 still holds its two objects.
    QVERIFY(!data->derivedDataSet());
    QCOMPARE(data->stepData(0)->objectCount(), 2);

    // With zero steps there is neither a companion nor a current summary.
    UcdNodalDataSet noSteps(&model, 1, 0, 2);
    noSteps.createDerivedDataSet();
    QVERIFY(!noSteps.derivedDataSet());
    QVERIFY(!noSteps.currentSummary());
}

KELVA_TEST(TestUcdDataSet)
#include "tst_ucddataset.moc"
