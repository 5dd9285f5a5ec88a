/*
 * Builds a point data set of 1,000 objects that share one 1,000-line table, giving one million
 * records of ten string values. It times filling the set, finishing its summaries, searching it
 * with two digit conditions and reading the object name of every row. filledDataSet gives each
 * benchmark a fresh data set, while the text lines are built once and shared. Each benchmark that
 * searches or reads rows calls finishSummaries first.
 */
#include "benchsupport.h"
#include "datasearcher.h"
#include "simpleobjdata.h"
#include "simplepointdataset.h"
#include "simplestepdata.h"

#include <QStringList>

#include <memory>

namespace {

constexpr int Objects = 1000;
constexpr int Rows = 1000;
constexpr int Components = 10;

// Point number, then ten values of eight characters.
const QStringList &tableLines()
{
    static const QStringList lines = [] {
        QStringList result;
        for (int r = 0; r < Rows; ++r) {
            QString line = QString::number(r + 1);
            for (int c = 0; c < Components; ++c)
                line += QLatin1Char(',') + QStringLiteral("%1").arg(r * Components + c, 8, 10, QLatin1Char('0'));
            result.append(line);
        }
        return result;
    }();
    return lines;
}

std::unique_ptr<SimplePointDataSet> filledDataSet()
{
    auto data = std::make_unique<SimplePointDataSet>(nullptr);
    QString names = QStringLiteral("No");
    QString types = QStringLiteral("Int");
    for (int c = 0; c < Components; ++c) {
        names += QStringLiteral(",c%1").arg(c);
        types += QStringLiteral(",String");
    }
    data->setComponents(names, types);
    SimpleStepData *step = data->getStepData(0);
    const QStringList &lines = tableLines();
    for (int o = 0; o < Objects; ++o) {
        // Names are zero-padded to four digits, object0000 to object0999, so each is ten
        // characters long.
        SimpleObjData *table = step->createObjData(QStringLiteral("object%1").arg(o, 4, 10, QLatin1Char('0')));
        for (const QString &line : lines)
            table->addRecord(line);
    }
    return data;
}

// Matches the value texts with the digit at the position.
class DigitSearcher : public DataSearcher
{
public:
    DigitSearcher(DataSet *owner, int component, int position, QChar digit)
        : DataSearcher(owner)
        , m_position(position)
        , m_digit(digit)
    {
        // Only the component goes through the base class; the digit and position live in this
        // class, which is why the value-text setters below do nothing.
        setCondition(component, 0, QString());
    }
    void setValueText(const QString &) override {}
    QString valueText() const override { return QString(); }
    void setValue(const QString &) override {}
    QString value() const override { return QString(); }
    bool match(const QVariant &value) const override
    {
        const QString text = value.toString();
        // A text shorter than the position fails instead of reading past its end; with eight-digit
        // padding, position 7 is the last digit.
        return m_position < text.size() && text.at(m_position) == m_digit;
    }

private:
    int m_position;
    QChar m_digit;
};

} // namespace

static void fillTables(benchmark::State &state)
{
    // The shared lines are built before memory tracking starts, so they are not charged to the
    // data set.
    tableLines();
    PeakMemory memory;
    std::unique_ptr<SimplePointDataSet> data;
    for (auto _ : state) {
        memory.start();
        data = filledDataSet();
    }
    // Summaries are finished after the loop, outside the timing but before memory is read, so they
    // count toward retained memory.
    data->finishSummaries();
    // Retained bytes are divided by ten million values: 200 MiB, for example, gives 209,715,200 /
    // 10,000,000 ≈ 21 bytes per value.
    state.counters["bytes per value"] =
        memory.retainedMiB() * 1024.0 * 1024.0 / (double(Objects) * Rows * Components);
}
BENCHMARK(fillTables)->Unit(benchmark::kMillisecond)->Iterations(1);

static void finishStep(benchmark::State &state)
{
    std::unique_ptr<SimplePointDataSet> data;
    for (auto _ : state) {
        state.PauseTiming();
        // Filling is paused out of the timing, so only finishSummaries is measured.
        data = filledDataSet();
        state.ResumeTiming();
        data->finishSummaries();
    }
    benchmark::DoNotOptimize(data->rowCount());
}
BENCHMARK(finishStep)->Unit(benchmark::kMillisecond)->Iterations(1);

static void searchTwoConditions(benchmark::State &state)
{
    const auto data = filledDataSet();
    data->finishSummaries();
    // Rows whose number ends in 1, rows whose tens digit is 1.
    data->addSearcher(std::make_unique<DigitSearcher>(data.get(), 0, 6, QLatin1Char('1')));
    data->addSearcher(std::make_unique<DigitSearcher>(data.get(), 5, 5, QLatin1Char('1')));
    // Runs once with mode 0 and once with mode 1, taken from the benchmark's argument.
    data->setSearchMode(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(data->search().size());
    // Reports the number of selections left by the last search.
    state.counters["found"] = double(data->selections().size());
}
BENCHMARK(searchTwoConditions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

static void objectNamesOfRows(benchmark::State &state)
{
    const auto data = filledDataSet();
    data->finishSummaries();
    const SimpleStepData *step = data->currentSimpleStep();
    for (auto _ : state) {
        qint64 length = 0;
        for (int r = 0; r < step->rowCount(); ++r)
            length += step->getObjNameOfRow(r).size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(objectNamesOfRows)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
