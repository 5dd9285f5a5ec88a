/*
 * Measures color-scale lookups and the scale editor. The lookup benchmarks call color or
 * textureCoordinate 10,000,000 times on a 256-entry NumericalColorScale. They vary blended against
 * banded colors and an ascending list against one read from a record with its last two entries
 * swapped. The editor benchmarks open a ColorScaleDialog on a 1,000-entry scale and time three
 * operations. Adding a row is timed with the delete that restores the table left untimed. An edit
 * that moves the first entry to the end is timed, and so is a legend redraw for 11 and 1,000
 * entries.
 */
#include "benchsupport.h"
#include "colorscaledialog.h"
#include "colorscalepreview.h"
#include "numericalcolorscale.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int LookUps = 10000000;

// 256 entries from 0 to 255, either ascending or in the order a record keeps
// them (here the last two swapped, so look-ups walk the list).
std::unique_ptr<NumericalColorScale> makeScale(bool ascending)
{
    auto scale = std::make_unique<NumericalColorScale>();
    if (ascending) {
        scale->generate(0, 255, 255, -1);
        return scale;
    }
    QStringList record{"90", "R_CS", "256"};
    for (int i = 0; i < 256; ++i)
        record << QString::number(i < 254 ? i : 509 - i) << "1" << "0" << "0";
    record << "100";
    scale->readElevations(record);
    return scale;
}

template <typename LookUp>
void run(benchmark::State &state, bool ascending, bool blend, LookUp lookUp)
{
    auto scale = makeScale(ascending);
    scale->setBlendColor(blend);
    for (auto _ : state) {
        // The sweep starts at -3 and ends at -3 + 10,000,000 × 0.0000261 = 258, past both 0 and
        // 255.
        double x = -3.0;
        for (int i = 0; i < LookUps; ++i) {
            // DoNotOptimize keeps the result alive, so the lookup cannot be discarded as unused
            // work.
            benchmark::DoNotOptimize(lookUp(*scale, x));
            x += 0.0000261; // sweeps a little beyond both ends
        }
    }
    // Reported per lookup, so the rate does not depend on the iteration count.
    state.SetItemsProcessed(state.iterations() * LookUps);
}

void colorBlended(benchmark::State &state)
{
    run(state, true, true, [](const ColorScale &s, double x) { return s.color(x); });
}

void colorBands(benchmark::State &state)
{
    run(state, true, false, [](const ColorScale &s, double x) { return s.color(x); });
}

void textureCoordinateBlended(benchmark::State &state)
{
    run(state, true, true, [](const ColorScale &s, double x) { return s.textureCoordinate(x); });
}

void textureCoordinateBands(benchmark::State &state)
{
    run(state, true, false, [](const ColorScale &s, double x) { return s.textureCoordinate(x); });
}

void colorRecordOrder(benchmark::State &state)
{
    run(state, false, true, [](const ColorScale &s, double x) { return s.color(x); });
}

constexpr int EditorEntries = 1000;

// An editor open on a scale of 1,000 entries, 0 to 999.
struct OpenEditor
{
    explicit OpenEditor(int entries = EditorEntries)
    {
        scale.generate(0, entries - 1, entries - 1, -1);
        dialog = std::make_unique<ColorScaleDialog>(&scale, nullptr, -1, -1, nullptr);
        dialog->show();
        table = dialog->findChild<QTableWidget *>(QStringLiteral("elevationTable"));
        // Events are processed once so the shown dialog has laid out its table before anything is
        // timed.
        QApplication::processEvents();
    }

    template <typename T>
    T *child(const char *name) const
    {
        return dialog->findChild<T *>(QLatin1String(name));
    }

    NumericalColorScale scale;
    std::unique_ptr<ColorScaleDialog> dialog;
    QTableWidget *table = nullptr;
};

// Add rebuilds the whole table; Delete drops one row without a rebuild.
void editorRebuildTable(benchmark::State &state)
{
    // Opened one entry short, so each timed Add brings the table to 1,000 rows, the number
    // reported as rows. The untimed Delete then takes it back to 999.
    OpenEditor editor(EditorEntries - 1);
    auto *add = editor.child<QPushButton>("addElevationButton");
    auto *remove = editor.child<QPushButton>("deleteElevationButton");
    for (auto _ : state) {
        add->click();
        state.PauseTiming();
        remove->click();
        state.ResumeTiming();
    }
    state.counters["rows"] = EditorEntries;
}

// A typed value that moves the first entry to the end re-sorts and rebuilds.
void editorMovingEdit(benchmark::State &state)
{
    OpenEditor editor;
    double value = EditorEntries;
    for (auto _ : state) {
        // Values 1000, 1001 and so on are each above every other entry. The edited first row (0,
        // then 1, ...) therefore moves to the end on every pass.
        editor.table->item(0, 1)->setText(QString::number(value));
        value += 1.0;
    }
}

// The editor's legend of a scale of range(0) entries, each one labelled.
void editorPreviewRedraw(benchmark::State &state)
{
    // Either 11 or 1,000, from the Arg values given at registration.
    const int entries = int(state.range(0));
    NumericalColorScale scale;
    scale.generate(0, entries - 1, entries - 1, -1);
    ColorScalePreview preview;
    preview.resize(150, 300);
    preview.setColorScale(&scale);
    for (auto _ : state)
        preview.updatePreview();
}

} // namespace

BENCHMARK(editorRebuildTable)->Unit(benchmark::kMillisecond);
BENCHMARK(editorMovingEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(editorPreviewRedraw)->Arg(11)->Arg(EditorEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(colorBlended)->Unit(benchmark::kMillisecond);
BENCHMARK(colorBands)->Unit(benchmark::kMillisecond);
BENCHMARK(textureCoordinateBlended)->Unit(benchmark::kMillisecond);
BENCHMARK(textureCoordinateBands)->Unit(benchmark::kMillisecond);
// A single iteration is enough for the record-order sweep.
BENCHMARK(colorRecordOrder)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
