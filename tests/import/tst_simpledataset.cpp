/*
 * Tests the simple point, depth and section data sets: how header lines become components, how
 * steps and per-object tables store record lines, and how a finished step numbers its rows across
 * objects. Record lines go into the object tables of a step. Finishing the step, directly or
 * through finishSummaries, sorts the objects, gives each table its first global row and builds
 * per-component summaries; before that, the step's row accessors report nothing. A small searcher
 * stub counts its match calls so the tests can see which conditions the all and any search modes
 * skip. Data sets are built without a model except where bounding boxes need element layers.
 */
#include "analysismodel.h"
#include "datasearcher.h"
#include "dataselection.h"
#include "datasummary.h"
#include "elementlayer.h"
#include "modelbuilder.h"
#include "simpledepthdataset.h"
#include "simpledepthobjdata.h"
#include "simplepointdataset.h"
#include "simplepointobjdata.h"
#include "simplesectiondataset.h"
#include "simplescene.h"
#include "simplesectionobjdata.h"
#include "simplepointlayer.h"
#include "simplestepdata.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

// Matches the value texts it is given.
class TableSearcher : public DataSearcher
{
public:
    // Searcher stub for tests: it accepts a value when its text is one of the given strings, and
    // it counts how often it was asked.
    TableSearcher(DataSet *owner, int component, const QStringList &matching)
        : DataSearcher(owner)
        , m_matching(matching)
    {
        // Only the component index matters here; the condition's other arguments are left neutral
        // because match ignores them.
        setCondition(component, 0, QString());
    }

    // The value-text accessors are empty stubs; search reaches the searcher only through match.
    void setValueText(const QString &) override {}
    QString valueText() const override { return QString(); }
    void setValue(const QString &) override {}
    QString value() const override { return QString(); }
    // Compares the value's string form, so a missing field, which reaches here as an empty text,
    // matches when the list holds "".
    bool match(const QVariant &value) const override
    {
        ++calls;
        return m_matching.contains(value.toString());
    }

    // Mutable because match is const; searchStopsAtKnownAnswer reads and resets it to see which
    // rows each condition was asked about.
    mutable int calls = 0;

private:
    QStringList m_matching;
};

// Maps the kind codes the tests use to a concrete set: 3 is point and 4 is depth, while any other
// code, in practice 5, gives a section set.
std::unique_ptr<SimpleDataSet> dataSetOfKind(int kind, AnalysisModel *model)
{
    switch (kind) {
    case 3:
        return std::make_unique<SimplePointDataSet>(model);
    case 4:
        return std::make_unique<SimpleDepthDataSet>(model);
    default:
        return std::make_unique<SimpleSectionDataSet>(model);
    }
}

// One step of a point data set with components A and B; objects named as
// given, each with the lines given.
void fillStep(SimpleDataSet &data, const QList<QPair<QString, QStringList>> &objects)
{
    // Asking for the index equal to stepCount appends a new step and makes it current, so each
    // call fills a fresh step after the earlier ones.
    SimpleStepData *step = data.getStepData(data.stepCount());
    for (const auto &object : objects) {
        SimpleObjData *table = step->createObjData(object.first);
        for (const QString &line : object.second)
            table->addRecord(line);
    }
}

// Builds count lines of the form "n,<prefix>n,x", with keys from 1. For example, rowLines(2, "p")
// gives "1,p1,x" and "2,p2,x", so the first component holds prefix plus number and the second
// holds "x".
QStringList rowLines(int count, const QString &prefix)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("%1,%2,x").arg(i + 1).arg(prefix + QString::number(i + 1)));
    return lines;
}

} // namespace

class TestSimpleDataSet : public QObject
{
    Q_OBJECT

private slots:
    void componentsFromHeader_data();
    void componentsFromHeader();
    void firstTableFixesComponents();
    void keyOnlyHeaderLeavesEarlierStepsEmpty();
    void newStep();
    void keyColumns_data();
    void keyColumns();
    void rowsGrowByDoubling();
    void recordFields();
    void keys_data();
    void keys();
    void depthModes();
    void finishOrdersObjectsAndNumbersRows();
    void finishRunsOnce();
    void rowsOfDataSet();
    void accessorsWithoutCurrentStep();
    void search_data();
    void search();
    void searchStopsAtKnownAnswer();
    void boxOfRows();
    void boxOfSelectedRecords();
};

// The first header column is a key, so it gives no component; for a section set the first two are
// keys. The type line is matched column for column with the names, and a format in parentheses
// after a date or time word becomes the component's format.
void TestSimpleDataSet::componentsFromHeader_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QStringList>("componentNames");
    QTest::addColumn<QList<int>>("typeCodes");
    QTest::addColumn<QStringList>("formats");

    QTest::newRow("type words ignore case")
        << 3 << "No,a,b,c" << "Int,int,DATE(yyyy-MM-dd),Double" << QStringList{"a", "b", "c"}
        << QList<int>{0, 4, 1} << QStringList{"", "yyyy-MM-dd", ""};
    QTest::newRow("date-time format")
        << 4 << "Depth,when" << "Double,DateTime(yyyy/MM/dd hh:mm:ss)" << QStringList{"when"}
        << QList<int>{6} << QStringList{"yyyy/MM/dd hh:mm:ss"};
    QTest::newRow("exact words")
        << 3 << "No,a,b,c,d,e,f" << "Int,Integer,String,StringList,Time,FileLink,TIME (hh:mm) "
        << QStringList{"a", "b", "c", "d", "e", "f"} << QList<int>{0, 2, 3, 5, 7, 5}
        << QStringList{"", "", "", "", "", "hh:mm"};
    // The type line is shorter than the names, so b has no type word; it gets code 1, the same
    // code a missing type line gives each section component below.
    QTest::newRow("short type line")
        << 3 << "No,a,b" << "Int,String" << QStringList{"a", "b"} << QList<int>{2, 1}
        << QStringList{"", ""};
    QTest::newRow("section key names do not matter")
        << 5 << "from,to,A,B" << "" << QStringList{"A", "B"} << QList<int>{1, 1}
        << QStringList{"", ""};
    // An empty column name keeps the numbered default name, while its type word still applies.
    QTest::newRow("empty name keeps the default")
        << 3 << "No,,x" << "Int,Int,Int" << QStringList{"Component 1", "x"} << QList<int>{0, 0}
        << QStringList{"", ""};
}

void TestSimpleDataSet::componentsFromHeader()
{
    QFETCH(int, kind);
    QFETCH(QString, names);
    QFETCH(QString, types);
    QFETCH(QStringList, componentNames);
    QFETCH(QList<int>, typeCodes);
    QFETCH(QStringList, formats);

    const auto data = dataSetOfKind(kind, nullptr);
    data->setComponents(names, types);
    QCOMPARE(data->componentCount(), componentNames.size());
    for (int i = 0; i < componentNames.size(); ++i) {
        QCOMPARE(data->componentName(i), componentNames.at(i));
        QCOMPARE(data->componentType(i), typeCodes.at(i));
        QCOMPARE(data->componentFormat(i), formats.at(i));
        QVERIFY(data->componentFlag(i));
    }
}

// Only the first header sets the components. The second call, with more columns and other types,
// changes nothing, so b stays a String column with code 2.
void TestSimpleDataSet::firstTableFixesComponents()
{
    SimplePointDataSet data(nullptr);
    data.setComponents(QStringLiteral("No,a,b"), QStringLiteral("Int,Int,String"));
    data.setComponents(QStringLiteral("No,x,y,z"), QStringLiteral("Int,Date,Date,Date"));
    QCOMPARE(data.componentCount(), 2);
    QCOMPARE(data.componentName(1), QStringLiteral("b"));
    QCOMPARE(data.componentType(1), 2);
}

// A header with only key columns gives zero components but still counts as unset, so the next
// header is taken. Steps made before then keep zero components and drop their value fields, while
// later steps use the new component.
void TestSimpleDataSet::keyOnlyHeaderLeavesEarlierStepsEmpty()
{
    SimpleSectionDataSet data(nullptr);
    data.setComponents(QStringLiteral("from,to"), QStringLiteral("Double,Double"));
    QCOMPARE(data.componentCount(), 0);
    SimpleStepData *early = data.getStepData(0);
    early->createObjData(QStringLiteral("w"))->addRecord(QStringLiteral("0,1,dropped"));

    data.setComponents(QStringLiteral("from,to,N"), QStringLiteral("Double,Double,Int"));
    QCOMPARE(data.componentCount(), 1);
    QCOMPARE(data.componentType(0), 0);
    SimpleStepData *late = data.getStepData(1);
    late->createObjData(QStringLiteral("w"))->addRecord(QStringLiteral("0,1,7"));
    data.finishSummaries();

    QCOMPARE(early->componentCount(), 0);
    QCOMPARE(early->getObjData(QStringLiteral("w"))->getValue(0, 0), QString());
    QCOMPARE(late->componentCount(), 1);
    QCOMPARE(late->getObjData(QStringLiteral("w"))->getValue(0, 0), QStringLiteral("7"));
    // The data set's value reads the current step, which is late after getStepData(1) created it.
    QCOMPARE(data.value(0, 0), QVariant(QStringLiteral("7")));
}

// Steps are numbered from 1 and labelled from that number, so index 1 is "Step 2". An index past
// the end, other than stepCount itself, or a negative one gives nullptr and leaves both the step
// count and the current step unchanged.
void TestSimpleDataSet::newStep()
{
    SimpleDepthDataSet data(nullptr);
    data.setComponents(QStringLiteral("Depth,a"), QStringLiteral("Double,Int"));
    SimpleStepData *first = data.getStepData(0);
    QVERIFY(first);
    QCOMPARE(first->componentCount(), 1);
    SimpleStepData *second = data.getStepData(1);
    QVERIFY(second);
    QCOMPARE(data.stepCount(), 2);
    QCOMPARE(second->stepNumber(), 2);
    QCOMPARE(second->label(), QStringLiteral("Step 2"));
    QCOMPARE(data.currentStep(), second);
    QCOMPARE(data.getStepData(0), first);

    QCOMPARE(data.getStepData(3), nullptr);
    QCOMPARE(data.getStepData(-1), nullptr);
    QCOMPARE(data.stepCount(), 2);
    QCOMPARE(data.currentStep(), second);
}

// Each key name list ends with an empty entry for the index equal to keyColumnCount. keyColumns
// checks that this out-of-range name is empty, and that its type still equals the key type.
void TestSimpleDataSet::keyColumns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("keyNames");
    QTest::addColumn<int>("keyType");
    QTest::addColumn<QList<int>>("layerKinds");
    QTest::addColumn<QStringList>("layerNames");

    const QStringList sharedNames = {"Simple(pline)", "Simple(quad)", "Simple(cc)",
                                     "Simple(sp)", "Simple(cyl)", "Simple(hex)"};
    QTest::newRow("point") << 3 << "Simple Point" << QStringList{"Point_No.", ""} << 0
                           << QList<int>{1, 2, 3, 4, 5, 6, 7, 32}
                           << (QStringList{"Simple(pt)"} + sharedNames
                               + QStringList{"Simple(polar vector)"});
    QTest::newRow("depth") << 4 << "Simple Depth" << QStringList{"Depth(m)", ""} << 1
                           << QList<int>{2, 3, 4, 5, 6, 7} << sharedNames;
    QTest::newRow("section") << 5 << "Simple Section"
                             << QStringList{"Section_from(m)", "Section_to(m)", ""} << 1
                             << QList<int>{2, 3, 4, 5, 6, 7} << sharedNames;
}

// Point and depth sets have one key column and section sets have two, from and to, so
// keyColumnCount is the list size less the trailing empty entry.
void TestSimpleDataSet::keyColumns()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QStringList, keyNames);
    QFETCH(int, keyType);
    QFETCH(QList<int>, layerKinds);
    QFETCH(QStringList, layerNames);

    const auto data = dataSetOfKind(kind, nullptr);
    QCOMPARE(data->kind(), kind);
    QCOMPARE(data->name(), name);
    QCOMPARE(data->keyColumnCount(), keyNames.size() - 1);
    for (int i = 0; i < keyNames.size(); ++i) {
        QCOMPARE(data->keyColumnName(i), keyNames.at(i));
        QCOMPARE(data->keyColumnType(i), keyType);
    }
    QCOMPARE(data->keyColumnName(-1), QString());
    QCOMPARE(data->layerKinds(), layerKinds);
    QCOMPARE(data->layerTypeNames(), layerNames);
}

// A new table holds 100 rows. The 101st record doubles the capacity to 200 and keeps the earlier
// rows intact. Odd keys leave the third field empty, so hasValue is false there.
void TestSimpleDataSet::rowsGrowByDoubling()
{
    SimplePointObjData table(2);
    QCOMPARE(table.rowCapacity(), 100);
    for (int i = 0; i < 101; ++i)
        table.addRecord(QStringLiteral("%1,v%1,%2").arg(i).arg(i % 2 ? QString() : QStringLiteral("w")));
    QCOMPARE(table.rowCount(), 101);
    QCOMPARE(table.rowCapacity(), 200);
    for (int i = 0; i < 101; ++i) {
        QCOMPARE(table.getKeyValue(i, 0), QVariant(i));
        QCOMPARE(table.getValue(i, 0), QStringLiteral("v%1").arg(i));
        QCOMPARE(table.hasValue(i, 1), i % 2 == 0);
    }
}

// Fields past the component count are dropped ("extra"), and missing trailing fields read as
// empty. A single space is kept and counts as a value. Rows or columns out of range give an empty
// text, and hasValue gives false.
void TestSimpleDataSet::recordFields()
{
    SimplePointObjData table(3);
    table.addRecord(QStringLiteral("1,a"));
    table.addRecord(QStringLiteral("2,b,, ,extra"));
    table.addRecord(QStringLiteral("3,c,d,e"));

    const QStringList expected = {"a", "", "", "b", "", " ", "c", "d", "e"};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QString text = expected.at(r * 3 + c);
            QCOMPARE(table.getValue(r, c), text);
            QCOMPARE(table.hasValue(r, c), !text.isEmpty());
        }
    }
    QCOMPARE(table.getValue(3, 0), QString());
    QCOMPARE(table.getValue(0, 3), QString());
    QCOMPARE(table.getValue(-1, 0), QString());
    QVERIFY(!table.hasValue(0, -1));
}

// A point key that is not an integer, or is missing, becomes 0. Depth and section keys are shown
// with four decimals, so 12.34567 reads "12.3457". A section line with only a from value gets a to
// key of 0.
void TestSimpleDataSet::keys_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QVariantList>("keyValues");
    QTest::addColumn<QStringList>("keyTexts");

    QTest::newRow("point") << 3 << "17,a" << QVariantList{17} << QStringList{"17"};
    QTest::newRow("point not a number") << 3 << "#x,a" << QVariantList{0} << QStringList{"0"};
    QTest::newRow("point empty line") << 3 << "" << QVariantList{0} << QStringList{"0"};
    QTest::newRow("depth 4 decimals") << 4 << "12.34567,a" << QVariantList{12.34567}
                                      << QStringList{"12.3457"};
    QTest::newRow("depth 1.5") << 4 << "1.5" << QVariantList{1.5} << QStringList{"1.5000"};
    QTest::newRow("section") << 5 << "2,5,a" << QVariantList{2.0, 5.0}
                             << QStringList{"2.0000", "5.0000"};
    QTest::newRow("section short line") << 5 << "2" << QVariantList{2.0, 0.0}
                                        << QStringList{"2.0000", "0.0000"};
}

// A row past the end still yields a valid key of 0, but a key index past the set's key count
// yields an invalid value and empty text.
void TestSimpleDataSet::keys()
{
    QFETCH(int, kind);
    QFETCH(QString, line);
    QFETCH(QVariantList, keyValues);
    QFETCH(QStringList, keyTexts);

    SimpleStepData step(kind, 1, {2}, {QString()});
    SimpleObjData *table = step.createObjData(QStringLiteral("o"));
    table->addRecord(line);
    QCOMPARE(table->rowCount(), 1);
    for (int k = 0; k < keyValues.size(); ++k) {
        QCOMPARE(table->getKeyValue(0, k), keyValues.at(k));
        QCOMPARE(table->getKeyText(0, k), keyTexts.at(k));
        // Outside the rows: the key of 0.
        QCOMPARE(table->getKeyValue(1, k).toDouble(), 0.0);
        QVERIFY(table->getKeyValue(1, k).isValid());
    }
    QVERIFY(!table->getKeyValue(0, keyValues.size()).isValid());
    QCOMPARE(table->getKeyText(0, keyValues.size()), QString());
}

// The middle depth is the mean of from and to, so rows "2,5" give (2 + 5) / 2 = 3.5. An unknown
// mode such as 7 gives that middle value too, and a row out of range gives 0.
void TestSimpleDataSet::depthModes()
{
    SimpleSectionObjData section(0);
    section.addRecord(QStringLiteral("2,5"));
    QCOMPARE(section.getDepth(0, SimpleSectionObjData::FromDepth), 2.0);
    QCOMPARE(section.getDepth(0, SimpleSectionObjData::MiddleDepth), 3.5);
    QCOMPARE(section.getDepth(0, SimpleSectionObjData::ToDepth), 5.0);
    QCOMPARE(section.getDepth(0, 7), 3.5);
    QCOMPARE(section.getDepth(1, SimpleSectionObjData::ToDepth), 0.0);

    SimpleDepthObjData depth(0);
    depth.addRecord(QStringLiteral("4.25"));
    QCOMPARE(depth.getDepth(0), 4.25);
    QCOMPARE(depth.getDepth(-1), 0.0);
}

// A step of an unknown kind (9) refuses to create tables and returns nullptr. Creating a name that
// already exists returns the same table.
void TestSimpleDataSet::finishOrdersObjectsAndNumbersRows()
{
    SimpleStepData step(3, 1, {2}, {QString()});
    QCOMPARE(step.createObjData(QStringLiteral("x")) != nullptr, true);
    SimpleStepData other(9, 1, {2}, {QString()});
    QCOMPARE(other.createObjData(QStringLiteral("x")), nullptr);

    SimpleObjData *b = step.createObjData(QStringLiteral("b"));
    SimpleObjData *upperA = step.createObjData(QStringLiteral("A"));
    SimpleObjData *a = step.createObjData(QStringLiteral("a"));
    QCOMPARE(step.createObjData(QStringLiteral("a")), a);
    upperA->addRecord(QStringLiteral("1,A1"));
    for (int i = 0; i < 2; ++i)
        a->addRecord(QStringLiteral("%1,a").arg(i));
    for (int i = 0; i < 3; ++i)
        b->addRecord(QStringLiteral("%1,b").arg(i));

    // Before finish the step reports no objects and no rows, and selecting row 0 has no effect.
    QCOMPARE(step.getObjCount(), 0);
    QCOMPARE(step.rowCount(), 0);
    step.select({0});
    QVERIFY(!upperA->isSelected(0));

    // finish sorts the object names so that upper case comes before lower case. It then gives each
    // table its first global row by adding up the row counts: A has row 0, a has rows 1 and 2, b
    // has rows 3 to 5, and the empty x has none, for 6 in all.
    step.finish();
    QCOMPARE(step.getObjNames(), (QStringList{"A", "a", "b", "x"}));
    QCOMPARE(step.getObjName(1), QStringLiteral("a"));
    QCOMPARE(step.getObjName(4), QString());
    QCOMPARE(upperA->firstRow(), 0);
    QCOMPARE(a->firstRow(), 1);
    QCOMPARE(b->firstRow(), 3);
    QCOMPARE(step.rowCount(), 6);
    QCOMPARE(step.getObjNameOfRow(0), QStringLiteral("A"));
    QCOMPARE(step.getObjNameOfRow(2), QStringLiteral("a"));
    QCOMPARE(step.getObjNameOfRow(5), QStringLiteral("b"));
    QCOMPARE(step.getObjNameOfRow(6), QString());
    QCOMPARE(step.getObjNameOfRow(-1), QString());

    for (int r = 0; r < 3; ++r)
        QVERIFY(!b->isSelected(r));
    // Global rows are mapped back to tables: 0 is A's row 0 and 5 is b's row 2, while 6 and -1 lie
    // outside and are ignored.
    step.select({0, 5, 6, -1});
    QVERIFY(upperA->isSelected(0));
    QVERIFY(!a->isSelected(0) && !a->isSelected(1));
    QVERIFY(!b->isSelected(0) && !b->isSelected(1));
    QVERIFY(b->isSelected(2));
    QVERIFY(!b->isSelected(3));
    QVERIFY(step.hasSelection());
    step.clearSelection();
    QVERIFY(!upperA->isSelected(0) && !b->isSelected(2));
    QVERIFY(!step.hasSelection());
}

// A second finish must not add the rows to the summaries again. The real column has values 1.5 and
// 3.5 and one empty field, so count is 2, noValueCount is 1 and average is 2.5; the text column's
// third row lacks its field.
void TestSimpleDataSet::finishRunsOnce()
{
    SimpleStepData step(4, 2, {1, 2}, {QString(), QString()});
    SimpleObjData *table = step.createObjData(QStringLiteral("w"));
    table->addRecord(QStringLiteral("0,1.5,x"));
    table->addRecord(QStringLiteral("1,,y"));
    table->addRecord(QStringLiteral("2,3.5"));
    step.finish();
    step.finish();

    const DataSummary *real = step.summary(0);
    QCOMPARE(real->count(), 2);
    QCOMPARE(real->noValueCount(), 1);
    QCOMPARE(real->average().toDouble(), 2.5);
    QCOMPARE(step.summary(1)->count(), 2);
    QCOMPARE(step.summary(1)->noValueCount(), 1);
    QCOMPARE(step.rowCount(), 3);
}

// Sorted objects are p0, p2 and p5. The empty p0 takes no rows, so global rows 0 and 1 are p2 and
// rows 2 to 6 are p5. Row 3 is p5's line "2,q2,x": A is "q2", B is "x", and component 2 is past
// the header, so it reads as an empty text.
void TestSimpleDataSet::rowsOfDataSet()
{
    SimplePointDataSet data(nullptr);
    data.setComponents(QStringLiteral("No,A,B"), QStringLiteral("Int,String,String"));
    fillStep(data, {{"p2", rowLines(2, "p")}, {"p0", {}}, {"p5", rowLines(5, "q")}});
    data.finishSummaries();

    QCOMPARE(data.objectCount(), 3);
    QCOMPARE(data.objectKey(1), QStringLiteral("p2"));
    QCOMPARE(data.objectKey(3), QString());
    QCOMPARE(data.rowCount(), 7);
    QCOMPARE(data.rowLabel(0), QStringLiteral("p2"));
    QCOMPARE(data.rowLabel(1), QStringLiteral("p2"));
    QCOMPARE(data.rowLabel(2), QStringLiteral("p5"));
    QCOMPARE(data.rowLabel(7), QString());
    QCOMPARE(data.value(3, 0), QVariant(QStringLiteral("q2")));
    QCOMPARE(data.value(3, 1), QVariant(QStringLiteral("x")));
    QCOMPARE(data.value(3, 2), QVariant(QString()));
    QVERIFY(!data.value(7, 0).isValid());
    QVERIFY(!data.hasCurrentValue(1));
    QVERIFY(!data.currentValue(1).isValid());

    // Global rows 1 and 6 select p2's row 1 and p5's row 4. The next call with row 2 replaces that
    // selection rather than adding to it.
    data.select(0, {1, 6}, false, false);
    SimpleStepData *step = data.getStepData(0);
    QVERIFY(step->getObjData(QStringLiteral("p2"))->isSelected(1));
    QVERIFY(step->getObjData(QStringLiteral("p5"))->isSelected(4));
    data.select(0, {2}, false, false);
    QVERIFY(!step->getObjData(QStringLiteral("p2"))->isSelected(1));
    QVERIFY(step->getObjData(QStringLiteral("p5"))->isSelected(0));
}

// Once setCurrent(-1, 0) has cleared the current step, every row accessor, search, selection list
// and bounding box comes back empty or invalid, even though the same search found one row just
// before.
void TestSimpleDataSet::accessorsWithoutCurrentStep()
{
    SimplePointDataSet data(nullptr);
    data.setComponents(QStringLiteral("No,A"), QStringLiteral("Int,String"));
    fillStep(data, {{"p", rowLines(2, "p")}});
    data.finishSummaries();
    data.addSearcher(std::make_unique<TableSearcher>(&data, 0, QStringList{"p1"}));
    QCOMPARE(data.search().size(), 1);

    QCOMPARE(data.setCurrent(-1, 0), -1);
    QCOMPARE(data.objectCount(), 0);
    QCOMPARE(data.objectKey(0), QString());
    QCOMPARE(data.rowCount(), 0);
    QCOMPARE(data.rowLabel(0), QString());
    QVERIFY(!data.value(0, 0).isValid());
    QVERIFY(data.search().isEmpty());
    QVERIFY(data.selections().isEmpty());
    QVERIFY(!data.boundingBox(0, {0}).isValid());
}

// Mode 0 wants every searcher to match and mode 1 wants any one. Each result row appears once, in
// global row order, keyed by its object's name.
void TestSimpleDataSet::search_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("firstComponent");
    QTest::addColumn<QStringList>("firstMatches");
    QTest::addColumn<QStringList>("bMatches");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("rows");

    // Global rows: 0 e (A 1, B x, C none), 1 e (A 2, B y, C 5), 2 m (A 1, B y, C empty).
    QTest::newRow("all, both match") << 0 << 0 << QStringList{"1"} << QStringList{"y"}
                                     << QStringList{"m"} << QList<int>{2};
    QTest::newRow("any, only B matches") << 1 << 0 << QStringList{"9"} << QStringList{"y"}
                                         << QStringList{"e", "m"} << QList<int>{1, 2};
    QTest::newRow("all, only B matches") << 0 << 0 << QStringList{"9"} << QStringList{"y"}
                                         << QStringList{} << QList<int>{};
    QTest::newRow("any, either") << 1 << 0 << QStringList{"1"} << QStringList{"y"}
                                 << QStringList{"e", "e", "m"} << QList<int>{0, 1, 2};
    // Component 2 is empty in row 2 and absent in row 0, and both match "", while row 1 holds 5.
    // B's list is empty, so in any mode only the first searcher decides.
    QTest::newRow("missing values are empty texts") << 1 << 2 << QStringList{""} << QStringList{}
                                                    << QStringList{"e", "m"} << QList<int>{0, 2};
}

void TestSimpleDataSet::search()
{
    QFETCH(int, mode);
    QFETCH(int, firstComponent);
    QFETCH(QStringList, firstMatches);
    QFETCH(QStringList, bMatches);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, rows);

    // Sorted, step 0's objects are e, empty and m. The second step also has an m, but
    // setCurrent(0, 0) makes search run over step 0 only.
    SimpleDepthDataSet data(nullptr);
    data.setComponents(QStringLiteral("Depth,A,B,C"), QStringLiteral("Double,Int,String,Int"));
    fillStep(data, {{"m", {"0.5,1,y,"}}, {"empty", {}}, {"e", {"0,1,x", "1,2,y,5"}}});
    fillStep(data, {{"m", {"0.5,3,y,"}}});
    data.finishSummaries();
    data.setCurrent(0, 0);
    data.addSearcher(std::make_unique<TableSearcher>(&data, firstComponent, firstMatches));
    data.addSearcher(std::make_unique<TableSearcher>(&data, 1, bMatches));
    data.setSearchMode(mode);

    const QList<DataSelection *> found = data.search();
    QCOMPARE(found.size(), keys.size());
    for (int i = 0; i < found.size(); ++i) {
        QCOMPARE(found.at(i)->key, keys.at(i));
        QCOMPARE(found.at(i)->step, 0);
        QCOMPARE(found.at(i)->row, rows.at(i));
    }
    // The found rows also become the data set's current selections.
    QCOMPARE(data.selections(), found);
}

// With no searchers, search finds nothing.
void TestSimpleDataSet::searchStopsAtKnownAnswer()
{
    SimplePointDataSet data(nullptr);
    data.setComponents(QStringLiteral("No,A"), QStringLiteral("Int,String"));
    fillStep(data, {{"p", rowLines(4, "p")}});
    data.finishSummaries();
    QVERIFY(data.search().isEmpty());

    auto *first = static_cast<TableSearcher *>(
        data.addSearcher(std::make_unique<TableSearcher>(&data, 0, QStringList{"p1", "p2"})));
    auto *second = static_cast<TableSearcher *>(
        data.addSearcher(std::make_unique<TableSearcher>(&data, 0, QStringList{"p2", "p3"})));
    QCOMPARE(data.searcherCount(), 2);
    QCOMPARE(data.searcher(1), second);

    // In all mode the second searcher is asked only about rows the first accepted: first sees 4
    // rows, second sees p1 and p2, and only p2 passes both. In any mode it is asked only where the
    // first failed, p3 and p4, giving p1, p2 and p3.
    QCOMPARE(data.search().size(), 1);
    QCOMPARE(first->calls, 4);
    QCOMPARE(second->calls, 2);

    data.setSearchMode(1);
    first->calls = second->calls = 0;
    QCOMPARE(data.search().size(), 3);
    QCOMPARE(first->calls, 4);
    QCOMPARE(second->calls, 2);
}

// Rows reach element layers through their object name: object A maps to layer A and object b to
// layer b. Row 0 is A, rows 1 and 2 are b, and row 3 is c, which has no layer. So rows 3 and 9
// (out of range) give no valid box.
void TestSimpleDataSet::boxOfRows()
{
    AnalysisModel model(QStringLiteral("simple_form.csv"), 0, QString());
    addNodes(model, 4);
    const int first[] = {10, 20};
    const int second[] = {30, 40};
    ElementLayer *layerA = model.createElementLayer(1, QStringLiteral("A"), nullptr);
    ElementLayer *layerB = model.createElementLayer(2, QStringLiteral("b"), nullptr);
    model.addElement(1, 102, 1, first);
    model.addElement(2, 102, 2, second);
    layerA->finalize(model.modelInfoFile());
    layerB->finalize(model.modelInfoFile());

    SimplePointDataSet data(&model);
    data.setComponents(QStringLiteral("No,v"), QStringLiteral("Int,Int"));
    fillStep(data, {{"A", {"1,1"}}, {"b", {"1,1", "2,2"}}, {"c", {"1,1"}}});
    data.finishSummaries();

    QCOMPARE(data.boundingBox(0, {0}), BoundingBox(0, 0, 0, 1, 2, 3));
    QCOMPARE(data.boundingBox(0, {0, 2, 3}), BoundingBox(0, 0, 0, 3, 6, 9));
    QVERIFY(!data.boundingBox(0, {3, 9}).isValid());
}

// The box to jump to is that of the records the simple layers show selected;
// the rows' object layers only when no layer shows one.
void TestSimpleDataSet::boxOfSelectedRecords()
{
    SimpleScene scene(3, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("P"), {{10.5f, 10.5f, 0}, {30.5f, 12.5f, 1}, {50.5f, 10.5f, 0}});
    scene.addRecords(QStringLiteral("P"), {"1,1", "2,2", "3,3"});
    scene.finish();
    scene.data->select(0, {1}, false, false);
    QCOMPARE(scene.data->boundingBox(0, {1}), BoundingBox(10.5, 10.5, 0, 50.5, 12.5, 1));

    // From here the scene has a simple point layer that shows the data. The box shrinks to the
    // selected record's point (30.5, 12.5, 1) instead of the whole object.
    scene.model.createVisualizationLayer(scene.data, SimplePointLayer::KindCode, QStringLiteral("pts"), {}, false);
    QCOMPARE(scene.data->boundingBox(0, {1}), BoundingBox(30.5, 12.5, 1, 30.5, 12.5, 1));
    scene.data->select(0, {0, 1}, false, false);
    QCOMPARE(scene.data->boundingBox(0, {0, 1}), BoundingBox(10.5, 10.5, 0, 30.5, 12.5, 1));
}

KELVA_TEST(TestSimpleDataSet)
#include "tst_simpledataset.moc"
