/*
 * Times three things on a million records: matching number texts against three searcher
 * conditions, matching date texts against one, and showing and then selecting every row of a
 * generated data set in the data view form. The two text tables are built once on first use and
 * shared by every iteration, so only the matching is timed. The form benchmark times the model
 * switch and the select-all click separately. It flushes events after each, so queued work falls
 * inside the measured span, and reports both as per-iteration averages along with the largest
 * memory growth seen while showing.
 */
#include "benchsupport.h"
#include "datasearcherdate.h"
#include "datasearcherint.h"
#include "datasearcherreal.h"
#include "dataset.h"
#include "dataviewform.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QToolButton>

#include <vector>

namespace {

constexpr int Records = 1000000;
constexpr int Components = 10;

// Values made on demand, so the table's own cost is what is measured.
class GeneratedDataSet : public DataSet
{
public:
    explicit GeneratedDataSet(AnalysisModel *model)
        : DataSet(model, QStringLiteral("generated"), QString(), Components, 1, 0)
    {
    }
    int kind() const override { return 99; }
    int rowCount() const override { return Records; }
    QString rowLabel(int row) const override { return QString::number(row); }
    QVariant value(int row, int component) const override
    {
        // The text is the row times ten plus the component, so row 3, component 2 gives "32"; the
        // largest value, 9999999, still fits in an int.
        return QString::number(row * Components + component);
    }
};

const std::vector<QVariant> &numberTexts()
{
    static const std::vector<QVariant> texts = [] {
        std::vector<QVariant> result;
        result.reserve(Records);
        for (int i = 0; i < Records; ++i)
            result.emplace_back(QString::number(double((qint64(i) * 7919) % 100000) / 10.0));
        return result;
    }();
    return texts;
}

const std::vector<QVariant> &dateTexts()
{
    static const std::vector<QVariant> texts = [] {
        std::vector<QVariant> result;
        result.reserve(Records);
        const QDateTime start(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
        for (int i = 0; i < Records; ++i)
            result.emplace_back(start.addSecs(qint64(i) * 997).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
        return result;
    }();
    return texts;
}

void matchNumbers(benchmark::State &state)
{
    const std::vector<QVariant> &texts = numberTexts();
    DataSearcherReal above(nullptr);
    above.setCondition(0, 1, QStringLiteral("2500"));
    DataSearcherReal below(nullptr);
    below.setCondition(0, 4, QStringLiteral("7500"));
    DataSearcherInt unequal(nullptr);
    unequal.setCondition(0, 6, QStringLiteral("5000"));
    for (auto _ : state) {
        int found = 0;
        for (const QVariant &text : texts)
            found += above.match(text) && below.match(text) && unequal.match(text);
        // Feeding the count to DoNotOptimize keeps the matching loop from being removed.
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(matchNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);

void matchDates(benchmark::State &state)
{
    const std::vector<QVariant> &texts = dateTexts();
    DataSearcherDate later(nullptr, QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    // The condition text carries its own double quotes, unlike the bare numbers above.
    later.setCondition(0, 1, QStringLiteral("\"2010/06/15 12:00:00\""));
    for (auto _ : state) {
        int found = 0;
        for (const QVariant &text : texts)
            found += later.match(text);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(matchDates)->Unit(benchmark::kMillisecond)->Iterations(3);

// Showing the data set fills the table; "Select all" passes every record to
// the data set's selection and redraws the model.
void showAndSelectAll(benchmark::State &state)
{
    PeakMemory memory;
    double shownMs = 0.0;
    double selectMs = 0.0;
    double addedMiB = 0.0;
    for (auto _ : state) {
        AnalysisModel model(QStringLiteral("generated.csv"), 4, QString());
        model.addDataSet(new GeneratedDataSet(&model));
        DataViewForm form(nullptr);
        form.show();
        // Events from showing the empty form are flushed before timing starts, so they are not
        // counted as showing cost.
        QApplication::processEvents();
        memory.start();
        QElapsedTimer timer;
        timer.start();
        form.setCurrentModel(&model);
        QApplication::processEvents();
        shownMs += timer.nsecsElapsed() / 1e6;
        // Only the growth during the model switch is kept, as the largest over the iterations.
        addedMiB = std::max(addedMiB, memory.addedMiB());
        auto *table = form.findChild<QTableView *>(QStringLiteral("dataTableWidget"));
        // Any row count other than one million marks the run as failed, since the timings would
        // not cover every record.
        if (table->model()->rowCount() != Records)
            state.SkipWithError("the table does not show every record");
        timer.restart();
        form.findChild<QToolButton *>(QStringLiteral("selectAllButton"))->click();
        QApplication::processEvents();
        selectMs += timer.nsecsElapsed() / 1e6;
    }
    // The sums are divided by the iteration count, three here, to give per-iteration averages.
    state.counters["show_ms"] = shownMs / state.iterations();
    state.counters["select_all_ms"] = selectMs / state.iterations();
    state.counters["show_added_MiB"] = addedMiB;
}
BENCHMARK(showAndSelectAll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The application is created first so the widgets can be built; Initialize then takes the
    // benchmark flags from the command line.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
