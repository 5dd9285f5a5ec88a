/*
 * Exercises DataSet through two small subclasses. TableDataSet fills in the abstract interface
 * with a table whose rows follow the object capacity and whose search replays a preset list of
 * matches. SelectableDataSet hands selection back to the base class so that its change signals can
 * be observed. Each test builds a data set with either the counted constructor or the model-only
 * one. It then checks step bookkeeping, clamping of the current index, summaries, searcher
 * creation by component type, selection lists and the lookup of files beside a model on disk. Each
 * data-driven slot runs once per row that its _data twin adds.
 */
#include "analysismodel.h"
#include "datasearcherdate.h"
#include "datasearcherint.h"
#include "datasearcherreal.h"
#include "datasearcherstring.h"
#include "datasearcherstringlist.h"
#include "dataselection.h"
#include "dataset.h"
#include "datasummary.h"
#include "stepdata.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A table whose object i is keyed i and whose search reports preset matches.
class TableDataSet : public DataSet
{
public:
    using DataSet::DataSet;

    // One preset search hit: the selection key, the step it belongs to and the row selected in
    // that step.
    struct Match
    {
        QString key;
        int step;
        int row;
    };
    // A test fills this before calling search(). Duplicate keys and rows are kept as given.
    QList<Match> matches;

    int kind() const override { return 99; }
    // Rows follow objectCapacity() rather than the number of objects added, and each row is keyed
    // by its own number, so row 3 has key "3".
    int objectCount() const override { return objectCapacity(); }
    QString objectKey(int index) const override { return QString::number(index); }
    int rowCount() const override { return objectCount(); }
    QString rowLabel(int row) const override { return objectKey(row); }
    // Reads through the current step, so once setCurrent(-1, ...) leaves no current step, every
    // cell gives an invalid QVariant instead of dereferencing null.
    QVariant value(int row, int component) const override
    {
        return currentStep() ? currentStep()->value(row, component) : QVariant();
    }
    // The plain table has no layers, ignores selection requests and reports an empty bounding box.
    QList<int> layerKinds() const override { return {}; }
    QStringList layerTypeNames() const override { return {}; }
    void clearSelection(bool) override {}
    void select(int, const QList<int> &, bool, bool) override {}
    BoundingBox boundingBox(int, const QList<int> &) const override { return BoundingBox(); }
    // Rebuilds the selection list on each call. Clearing first stops matches from an earlier
    // search from piling up. Each preset match is then appended in list order and the whole list
    // is returned.
    QList<DataSelection *> search() override
    {
        clearSelections();
        for (const Match &match : matches)
            appendSelection(match.key, match.step, match.row);
        return selections();
    }
};

// The table with the selection of the base class.
class SelectableDataSet : public TableDataSet
{
public:
    using TableDataSet::TableDataSet;
    // Forwards to DataSet's own selection handling, which TableDataSet stubs out, so the redraw
    // test sees the base class emit through the model.
    void clearSelection(bool update) override { DataSet::clearSelection(update); }
    void select(int step, const QList<int> &rows, bool keep, bool update) override
    {
        DataSet::select(step, rows, keep, update);
    }
};

// Adds one object per value, with an object id equal to its position, and passes a pointer into
// the list, which suits steps with a single component.
void addRows(StepData *step, const QList<double> &values)
{
    for (int i = 0; i < values.size(); ++i)
        step->addObject(i, &values.at(i));
}

// Creates or truncates an empty file at path. QFile closes it when it leaves scope.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// Each private slot runs as one test case. A slot with a _data twin runs once per row.
class TestDataSet : public QObject
{
    Q_OBJECT

private slots:
    void countedConstructorBuildsSteps();
    void modelOnlyConstructor();
    void setCurrent_data();
    void setCurrent();
    void noCurrentStepGivesNoValue();
    void setComponentKeepsEmptyTexts();
    void mergedSummaryOfAllSteps();
    void addStepDataBecomesCurrent();
    void addSearcherByType_data();
    void addSearcherByType();
    void searcherList();
    void selectedObjects();
    void selectionRedrawsWhenItChanges_data();
    void selectionRedrawsWhenItChanges();
    void findRelatedFiles_data();
    void findRelatedFiles();
};

// The counted constructor takes name, unit, components, steps and capacity. Every step gets the
// same capacity and component count, and unnamed components are numbered from 1. Defaults are type
// 1, an empty format and a set flag, and each step's summary for a component reports type code 1.
// The data set starts at step 0, component 0, with search mode 0 and no highlight.
void TestDataSet::countedConstructorBuildsSteps()
{
    TableDataSet data(nullptr, QStringLiteral("Depth"), QStringLiteral("m"), 2, 3, 100);
    QCOMPARE(data.name(), QStringLiteral("Depth"));
    QCOMPARE(data.unit(), QStringLiteral("m"));
    QCOMPARE(data.componentCount(), 2);
    QCOMPARE(data.stepCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(data.stepData(i)->capacity(), 100);
        QCOMPARE(data.stepData(i)->componentCount(), 2);
        QCOMPARE(data.summary(i, 1)->typeCode(), 1);
    }
    QCOMPARE(data.componentName(0), QStringLiteral("Component 1"));
    QCOMPARE(data.componentName(1), QStringLiteral("Component 2"));
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(data.componentType(c), 1);
        QVERIFY(data.componentFormat(c).isEmpty());
        QVERIFY(data.componentFlag(c));
    }
    // Seeded with -2 so the check proves that currentIndex writes both outputs.
    int step = -2;
    int component = -2;
    data.currentIndex(step, component);
    QCOMPARE(step, 0);
    QCOMPARE(component, 0);
    QCOMPARE(data.currentStep(), data.stepData(0));
    QCOMPARE(data.searchMode(), 0);
    QVERIFY(!data.highlight());
}

// Without counts there are no steps, no current step and no merged summary. setComponentCount
// later names components as the counted constructor does. setComponentName with an empty name does
// store it empty, unlike setComponent.
void TestDataSet::modelOnlyConstructor()
{
    TableDataSet data(nullptr);
    QCOMPARE(data.componentCount(), 0);
    QCOMPARE(data.stepCount(), 0);
    QVERIFY(!data.currentStep());
    QVERIFY(!data.summary(-1, -1));

    data.setComponentCount(2);
    QCOMPARE(data.componentCount(), 2);
    QCOMPARE(data.componentName(1), QStringLiteral("Component 2"));
    QCOMPARE(data.componentType(1), 1);
    data.setComponentName(1, QString());
    QVERIFY(data.componentName(1).isEmpty());
    data.setComponent(1, QStringLiteral("When"), 6, true, QStringLiteral("yyyy hh"));

    // Steps added later take the kinds they are built with.
    auto *step = new StepData(2, {1, 6}, {QString(), data.componentFormat(1)}, 0);
    // addStepData returns the index of the new step, which is 0 for the first one.
    QCOMPARE(data.addStepData(step), 0);
    QCOMPARE(data.stepCount(), 1);
    // The summary for component 1 carries the format the step was built with, here copied from
    // componentFormat(1).
    QCOMPARE(data.summary(0, 1)->format(), QStringLiteral("yyyy hh"));
}

void TestDataSet::setCurrent_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("component");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("currentComponent");
    QTest::newRow("negative step") << -1 << 1 << -1 << 0;
    QTest::newRow("step = count") << 3 << 1 << -1 << 0;
    QTest::newRow("valid") << 1 << 1 << 1 << 1;
    QTest::newRow("component too large") << 1 << 7 << 1 << 0;
    QTest::newRow("negative component") << 2 << -1 << 2 << 0;
}

void TestDataSet::setCurrent()
{
    QFETCH(int, step);
    QFETCH(int, component);
    QFETCH(int, result);
    QFETCH(int, currentComponent);
    // Two components, three steps, capacity 4 per step.
    TableDataSet data(nullptr, 2, 3, 4);
    data.setCurrent(2, 1);
    QCOMPARE(data.setCurrent(step, component), result);
    int currentStep = -2;
    int current = -2;
    data.currentIndex(currentStep, current);
    QCOMPARE(currentStep, result);
    QCOMPARE(current, currentComponent);
    QCOMPARE(data.currentStep(), data.stepData(result));
}

// While a step is current, values come from it: object 1 holds 2.0, and object 5, never added,
// reads 0.0. After setCurrent(-1, 0) every value and summary lookup comes back empty. summary(0,
// 5) fails on the component index and summary(1, 0) on the step index.
void TestDataSet::noCurrentStepGivesNoValue()
{
    TableDataSet data(nullptr, 1, 1, 4);
    data.setComponent(0, QString(), 4, true, QStringLiteral("dd.MM.yyyy"));
    const double value = 2.0;
    data.currentStep()->addObject(1, &value);
    QVERIFY(data.hasCurrentValue(1));
    QCOMPARE(data.currentValue(1), QVariant(2.0));
    QCOMPARE(data.currentValue(5), QVariant(0.0));

    QCOMPARE(data.setCurrent(-1, 0), -1);
    QVERIFY(!data.hasCurrentValue(1));
    QVERIFY(!data.currentValue(1).isValid());
    QVERIFY(!data.currentSummary());
    QVERIFY(!data.summary(0, 5));
    QVERIFY(!data.summary(1, 0));
    // Even with no current step, addSearcher builds a date searcher that copies the component's
    // dd.MM.yyyy format. The quoted value parses as 1 February 2021.
    const auto *searcher = dynamic_cast<DataSearcherDate *>(data.addSearcher(0, 2, "\"01.02.2021\""));
    QVERIFY(searcher);
    QCOMPARE(searcher->format(), QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(searcher->dateValue().date(), QDate(2021, 2, 1));
}

// setComponent replaces the type and flag but keeps the old name and format when handed empty
// ones. The existing step summary keeps type code 1 from construction. An index past the last
// component is ignored and does not grow the count.
void TestDataSet::setComponentKeepsEmptyTexts()
{
    TableDataSet data(nullptr, 2, 1, 0);
    data.setComponent(0, QStringLiteral("Depth"), 1, true, QStringLiteral("fmt"));
    data.setComponent(0, QString(), 4, false, QString());
    QCOMPARE(data.componentName(0), QStringLiteral("Depth"));
    QCOMPARE(data.componentFormat(0), QStringLiteral("fmt"));
    QCOMPARE(data.componentType(0), 4);
    QVERIFY(!data.componentFlag(0));
    QCOMPARE(data.summary(0, 0)->typeCode(), 1);
    data.setComponent(5, QStringLiteral("x"), 0, true, QString());
    QCOMPARE(data.componentCount(), 2);
}

// summary(-1, -1) returns a fresh merged summary owned by the caller, hence the unique_ptr, and
// distinct from any per-step summary. It pools steps 0 and 2, so values 1, 2 and 6 give count 3
// and average 9 / 3 = 3.
void TestDataSet::mergedSummaryOfAllSteps()
{
    TableDataSet data(nullptr, 1, 3, 0);
    addRows(data.stepData(0), {1.0, 2.0});
    addRows(data.stepData(2), {6.0});
    data.finishSummaries();

    const std::unique_ptr<DataSummary> merged(data.summary(-1, -1));
    QVERIFY(merged);
    QCOMPARE(merged->count(), 3);
    QCOMPARE(merged->average().toDouble(), 3.0);
    // The empty middle step does not pull the minimum to 0.
    QCOMPARE(merged->minimum().toDouble(), 1.0);
    QCOMPARE(merged->maximum().toDouble(), 6.0);
    QCOMPARE(data.summary(0, 0)->count(), 2);
    QCOMPARE(data.summary(2, 0)->count(), 1);
    QVERIFY(merged.get() != data.summary(0, 0));

    // Components of other kinds, or without a summary, stay out.
    TableDataSet mixed(nullptr, 0, 0, 0);
    mixed.setComponentCount(3);
    // Component types are 12, 1 and 2. The merged summary reports type 1 and counts the one object
    // added, whose middle value is 7.0.
    mixed.addStepData(new StepData(3, {12, 1, 2}, {}, 0));
    const double values[3] = {5.0, 7.0, 9.0};
    mixed.currentStep()->addObject(1, values);
    const std::unique_ptr<DataSummary> first(mixed.summary(-1, -1));
    QCOMPARE(first->typeCode(), 1);
    QCOMPARE(first->count(), 1);
}

// Adding a step makes it current at index stepCount() - 1 while keeping the current component,
// here 1. stepLabel uses the number given to setStepInfo, so 4 gives "Step 4", and an index past
// the end gives an empty label.
void TestDataSet::addStepDataBecomesCurrent()
{
    TableDataSet data(nullptr, 2, 2, 0);
    data.setCurrent(0, 1);
    auto *step = new StepData(2, {1, 1}, {}, 0);
    QCOMPARE(data.addStepData(step), 2);
    QCOMPARE(data.stepCount(), 3);
    QCOMPARE(data.currentStep(), step);
    int current = -1;
    int component = -1;
    data.currentIndex(current, component);
    QCOMPARE(current, 2);
    QCOMPARE(component, 1);
    step->setStepInfo(4, QString(), QString());
    QCOMPARE(data.stepLabel(2), QStringLiteral("Step 4"));
    QVERIFY(data.stepLabel(3).isEmpty());
}

// Maps each component type to the searcher class that addSearcher should build. Types 4 to 6 give
// a date searcher whose format comes from the sample fed to the step summary. Types 7 to 9 and the
// unknown 12 fall back to the string searcher.
void TestDataSet::addSearcherByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("format");
    QTest::newRow("int") << 0 << "" << "int" << "";
    QTest::newRow("double") << 1 << "" << "real" << "";
    QTest::newRow("string") << 2 << "" << "string" << "";
    QTest::newRow("string list") << 3 << "" << "list" << "";
    QTest::newRow("date") << 4 << "2020.01.31" << "date" << "yyyy.MM.dd";
    QTest::newRow("time") << 5 << "12:34:56" << "date" << "hh:mm:ss";
    QTest::newRow("date-time") << 6 << "2020/01/31 12-00-00" << "date" << "yyyy/MM/dd hh-mm-ss";
    QTest::newRow("file link") << 7 << "" << "string" << "";
    QTest::newRow("colour name") << 8 << "" << "string" << "";
    QTest::newRow("other text") << 9 << "" << "string" << "";
    QTest::newRow("unknown") << 12 << "" << "string" << "";
}

void TestDataSet::addSearcherByType()
{
    QFETCH(int, type);
    QFETCH(QString, sample);
    QFETCH(QString, kind);
    QFETCH(QString, format);
    TableDataSet data(nullptr, 0, 0, 0);
    data.setComponentCount(2);
    data.setComponent(1, QString(), type, true, QString());
    data.addStepData(new StepData(2, {1, type}, {}, 0));
    // The summary can be null, as for type 12, so the sample is added only when one exists. For
    // the date types this first text fixes the format that the searcher then copies.
    if (DataSummary *summary = data.summary(0, 1))
        summary->addValue(sample);

    // Field 1, operator 5 and the quoted value are the same for every row, so only the class and
    // format vary.
    DataSearcher *searcher = data.addSearcher(1, 5, QStringLiteral("\"x\""));
    QCOMPARE(data.searcherCount(), 1);
    QCOMPARE(data.searcher(0), searcher);
    QCOMPARE(searcher->dataSet(), &data);
    QCOMPARE(searcher->fieldIndex(), 1);
    QCOMPARE(searcher->operatorCode(), 5);
    // Records which of the five searcher classes the result casts to. The loop below requires that
    // only the class named in the row matches.
    const QHash<QString, bool> isKind{
        {"int", dynamic_cast<DataSearcherInt *>(searcher) != nullptr},
        {"real", dynamic_cast<DataSearcherReal *>(searcher) != nullptr},
        {"string", dynamic_cast<DataSearcherString *>(searcher) != nullptr},
        {"list", dynamic_cast<DataSearcherStringList *>(searcher) != nullptr},
        {"date", dynamic_cast<DataSearcherDate *>(searcher) != nullptr}};
    for (auto it = isKind.begin(); it != isKind.end(); ++it)
        QCOMPARE(it.value(), it.key() == kind);
    if (auto *date = dynamic_cast<DataSearcherDate *>(searcher))
        QCOMPARE(date->format(), format);
}

// removeSearcher takes a position and shifts later searchers down, so after removing index 1 the
// third searcher (operator 6) sits at 1. An out-of-range removal changes nothing, and out-of-range
// lookups return null.
void TestDataSet::searcherList()
{
    TableDataSet data(nullptr, 1, 1, 0);
    DataSearcher *first = data.addSearcher(0, 1, QStringLiteral("1"));
    DataSearcher *second = data.addSearcher(0, 4, QStringLiteral("2"));
    data.addSearcher(0, 6, QStringLiteral("3"));
    QCOMPARE(data.searcherCount(), 3);
    data.removeSearcher(1);
    QCOMPARE(data.searcherCount(), 2);
    QCOMPARE(data.searcher(0), first);
    QVERIFY(data.searcher(1) != second);
    QCOMPARE(data.searcher(1)->operatorCode(), 6);
    data.removeSearcher(5);
    QCOMPARE(data.searcherCount(), 2);
    QVERIFY(!data.searcher(2));
    QVERIFY(!data.searcher(-1));
}

// search() yields one selection per preset match, five here. Lookup by key and step lists rows in
// match order and treats "a" and "A" as different keys. Lookup by step alone gathers rows of every
// key in order, so step 0 gives 3, 4, 6, 1.
void TestDataSet::selectedObjects()
{
    TableDataSet data(nullptr, 1, 2, 0);
    data.matches = {{"A", 0, 3}, {"a", 0, 4}, {"A", 1, 5}, {"B", 0, 6}, {"A", 0, 1}};
    QCOMPARE(data.search().size(), 5);
    QCOMPARE(data.selectedObjects(QStringLiteral("A"), 0), (QList<int>{3, 1}));
    QCOMPARE(data.selectedObjects(QStringLiteral("a"), 1), QList<int>());
    QCOMPARE(data.selectedObjects(0), (QList<int>{3, 4, 6, 1}));
    QCOMPARE(data.selectedObjects(1), QList<int>{5});
    data.clearSelections();
    QVERIFY(data.selections().isEmpty());
    QVERIFY(data.selectedObjects(0).isEmpty());
}

// Each row sets an initial selection, then either clears or selects with the keep and update
// flags, and gives the expected number of itemChanged signals. A signal comes only when update is
// set and the selection really changes. Clearing nothing, selecting nothing over nothing, and
// adding nothing to a kept selection all give 0.
void TestDataSet::selectionRedrawsWhenItChanges_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("update");
    QTest::addColumn<int>("redraws");
    const QList<int> none;
    QTest::newRow("clearing nothing") << none << true << none << false << true << 0;
    QTest::newRow("clearing a selection") << QList<int>{1} << true << none << false << true << 1;
    QTest::newRow("clearing without update") << QList<int>{1} << true << none << false << false << 0;
    QTest::newRow("selecting a row") << none << false << QList<int>{2} << false << true << 1;
    QTest::newRow("selecting nothing over nothing") << none << false << none << false << true << 0;
    QTest::newRow("selecting nothing over a selection") << QList<int>{1} << false << none << false << true << 1;
    QTest::newRow("adding nothing to a selection") << QList<int>{1} << false << none << true << true << 0;
}

// The model's display list is dropped only when the picture may change.
void TestDataSet::selectionRedrawsWhenItChanges()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, clear);
    QFETCH(QList<int>, rows);
    QFETCH(bool, keep);
    QFETCH(bool, update);
    QFETCH(int, redraws);
    // The data set reports changes through the model's itemChanged signal, so a model must be
    // attached.
    AnalysisModel model(QStringLiteral("m.dat"), 0, QString());
    SelectableDataSet data(&model, QStringLiteral("d"), QString(), 1, 1, 4);
    addRows(data.stepData(0), {1, 2, 3, 4});
    data.stepData(0)->finish();
    // The starting selection is made without update and before the spy exists, so it is never
    // counted.
    data.select(0, selected, false, false);
    QCOMPARE(data.hasSelection(), !selected.isEmpty());

    QSignalSpy changed(&model, &AnalysisItem::itemChanged);
    if (clear)
        data.clearSelection(update);
    else
        data.select(0, rows, keep, update);
    QCOMPARE(changed.count(), redraws);
    // A selection remains afterwards if rows were chosen, or if a non-empty old selection was
    // kept.
    QCOMPARE(data.hasSelection(), !rows.isEmpty() || (keep && !selected.isEmpty()));
}

// Expected paths are relative to the model's folder and cover it and one level of subfolders.
// sub1/deeper, .hidden, the hidden file .h.txt and the links log.lnk, c.txt and sub2 never appear.
// Names match case-insensitively but come back as stored. A name without a dot also matches any
// extension. Top-level files come first in case-insensitive order, then those in subfolders, and a
// file matched two ways is listed once.
void TestDataSet::findRelatedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("exact name") << "log.txt" << QStringList{"log.txt", "sub1/log.txt"};
    QTest::newRow("written in capitals") << "LOG.TXT" << QStringList{"log.txt", "sub1/log.txt"};
    QTest::newRow("base name") << "log"
                               << QStringList{"log.csv", "log.txt", "Sub0/log.pdf", "sub1/log.txt"};
    QTest::newRow("wildcard") << "*.txt"
                              << QStringList{"a.txt", "B.txt", "doc1.txt", "doc2.txt", "log.txt",
                                             "sub1/doc3.txt", "sub1/log.txt"};
    QTest::newRow("wildcard matching both patterns, each once")
        << "doc*" << QStringList{"doc1.txt", "doc2.txt", "sub1/doc3.txt"};
    QTest::newRow("missing") << "none" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
}

void TestDataSet::findRelatedFiles()
{
    QFETCH(QString, name);
    QFETCH(QStringList, files);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    for (const char *folder : {"sub1", "Sub0", "sub1/deeper", ".hidden"})
        QVERIFY(dir.mkpath(QString::fromLatin1(folder)));
    for (const char *file : {"model.inp", "log.txt", "log.csv", "a.txt", "B.txt", ".h.txt",
                             "doc1.txt", "doc2.txt", "sub1/doc3.txt",
                             "sub1/log.txt", "Sub0/log.pdf", "sub1/deeper/log.txt",
                             ".hidden/log.txt"}) {
        touch(dir.filePath(QString::fromLatin1(file)));
    }
    // Links to a file and to a folder, none of which appears in any expected list.
    QVERIFY(QFile::link(dir.filePath("log.txt"), dir.filePath("log.lnk")));
    QVERIFY(QFile::link(dir.filePath("log.txt"), dir.filePath("c.txt")));
    QVERIFY(QFile::link(dir.filePath("sub1"), dir.filePath("sub2")));

    // The search starts from the folder of the model file. model.inp itself matches none of the
    // row names.
    AnalysisModel model(dir.filePath("model.inp"), 5, QString());
    TableDataSet data(&model, 1, 1, 0);
    QCOMPARE(data.findRelatedFiles(name), files);
}

KELVA_TEST(TestDataSet)
#include "tst_dataset.moc"
