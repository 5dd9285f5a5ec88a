/*
 * Tests ColorScaleDialog by driving its widgets as a user would. Each test builds a numerical
 * scale with makeScale, or a ListColorScale, and opens the dialog over a small two-step data set.
 * It then clicks buttons, edits table cells or answers nested modal dialogs through ModalAnswerer,
 * and checks the scale's entries and options, the table's texts and the signals emitted. init
 * creates a fresh LoadedRegistry before each test and cleanup destroys it afterwards. Handlers for
 * nested dialogs post their closing call with a queued invocation, so it runs from the event loop
 * after the handler returns. Widgets are found by object name, so renaming one in the dialog
 * breaks these lookups.
 */
#include "colorscaledialog.h"
#include "colorscaletestutil.h"
#include "colorswatch.h"
#include "dataset.h"
#include "datasummary.h"
#include "listcolorscale.h"
#include "modalanswerer.h"
#include "stepdata.h"
#include "testregistry.h"
#include "waituntil.h"
#include "widgetlookup.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

// Two components over two labelled steps.
class Boreholes : public DataSet
{
public:
    Boreholes()
        : DataSet(nullptr, QStringLiteral("Boreholes"), QString(), 2, 0, 3)
    {
        // The header test expects these component names after "Component: ": index 0 is Depth and
        // index 1 is N value.
        setComponent(0, QStringLiteral("Depth"), 1, false, QString());
        setComponent(1, QStringLiteral("N value"), 0, false, QString());
        // Day 1 holds three objects and Day 2 two; numbering from 0, step 1 is Day 2, which the
        // header test expects as "Step: Day 2".
        addStep(QStringLiteral("Day 1"), {{1.5, 4}, {2.5, 8}, {3.5, 12}});
        addStep(QStringLiteral("Day 2"), {{2.0, 5}, {4.0, 30}});
    }

    int kind() const override { return 3; }

private:
    // Builds one StepData from value pairs, fills it one object per pair, finishes it, labels it
    // and hands it to the data set.
    void addStep(const QString &label, const QList<QPair<double, double>> &rows)
    {
        auto *step = new StepData(2, {1, 0}, {QString(), QString()}, 3);
        for (int i = 0; i < rows.size(); ++i) {
            // The first value of each pair goes to component 0 and the second to component 1; the
            // row index i is passed as the object's first argument.
            const double values[2] = {rows.at(i).first, rows.at(i).second};
            step->addObject(i, values);
        }
        step->finish();
        // setStepInfo runs before addStepData, so stepCount() here still counts only the steps
        // added before this one.
        step->setStepInfo(stepCount(), label, label);
        addStepData(step);
    }
};

QPushButton *button(QWidget &dialog, const char *name)
{
    return child<QPushButton>(dialog, name);
}

// The dialog's entry table: column 0 shows each entry's colour as an icon, column 1 its value as
// text, matching the "Color" and "Value" headers checked below.
QTableWidget *table(QWidget &dialog)
{
    return child<QTableWidget>(dialog, "elevationTable");
}

// Reads the value column top to bottom; table() is looked up again on each row.
QStringList valueTexts(QWidget &dialog)
{
    QStringList texts;
    for (int row = 0; row < table(dialog)->rowCount(); ++row)
        texts << table(dialog)->item(row, 1)->text();
    return texts;
}

// Renders the colour cell's icon at 70 by 16, so pixel checks can use fixed points such as the
// centre (35, 8).
QImage swatchOfRow(QWidget &dialog, int row)
{
    return table(dialog)->item(row, 0)->icon().pixmap(70, 16).toImage();
}

// Types a value into a cell's editor and commits it, as a user would.
void editValue(QWidget &dialog, int row, const QString &text)
{
    QTableWidget *t = table(dialog);
    // The cell is made current before the editor opens, so the dialog's later currentRow and
    // currentColumn can be checked against the edited row.
    t->setCurrentCell(row, 1);
    t->editItem(t->item(row, 1));
    // Expects exactly one line edit under the viewport, the one editItem just opened.
    auto *editor = t->viewport()->findChild<QLineEdit *>();
    // On failure QVERIFY returns only from this helper; the calling test carries on and fails at
    // its own checks.
    QVERIFY(editor);
    // Selecting all first makes the typed text replace the old value instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view commits the editor's data queued
}

void doubleClickCell(QWidget &dialog, int row, int column)
{
    QTableWidget *t = table(dialog);
    // visualItemRect is in viewport coordinates, which is why both clicks are sent to the viewport
    // and not to the table.
    const QPoint centre = t->visualItemRect(t->item(row, column)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

void showAndWait(QWidget &dialog)
{
    // isVisible checks and screen grabs in the tests need the dialog shown and exposed first.
    dialog.show();
    waitForExposed(&dialog);
}

// Saves a picture of the dialog where KELVA_SCREENSHOTS names a folder.
QImage screenshot(QWidget &dialog, const QString &name)
{
    // The grab is always taken and returned for pixel checks; the file is written only when the
    // variable is set and not empty.
    const QImage image = dialog.grab().toImage();
    const QString folder = qEnvironmentVariable("KELVA_SCREENSHOTS");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    return image;
}

// Answers the name dialog with a name.
ModalAnswerer::Handler typeName(const QString &name)
{
    // Fills the first QLineEdit found in the dialog, then queues okClicked by name, so that name
    // must stay invokable on the name dialog.
    return [name](QWidget *dialog) {
        dialog->findChild<QLineEdit *>()->setText(name);
        QMetaObject::invokeMethod(dialog, "okClicked", Qt::QueuedConnection);
    };
}

} // namespace

// QTest runs each private slot in turn, with init before each and cleanup after it; a slot ending
// in _data supplies the rows for the slot of the same name.
class TestColorScaleDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void swatches();
    void header_data();
    void header();
    void addToEmptyNumericalScale();
    void listScale();
    void valueEdits_data();
    void valueEdits();
    void deleteAndColour();
    void optionsReachTheScale();
    void rejectRestores_data();
    void rejectRestores();
    void loadKeepsName();
    void save_data();
    void save();
    void saveFailureKeepsDialogOpen();
    void autoGeneratePreset();
    void autoGenerateRamp();

private:
    // Replaced for every test by init, and released by cleanup.
    std::unique_ptr<LoadedRegistry> m_registry;
    // One data set shared by all tests; the dialogs here only read from it.
    Boreholes m_data;
};

void TestColorScaleDialog::init()
{
    m_registry = std::make_unique<LoadedRegistry>();
}

void TestColorScaleDialog::cleanup()
{
    m_registry.reset();
}

void TestColorScaleDialog::swatches()
{
    // The swatch is 32 by 32 with a transparent four-pixel margin: (3, 3) and (29, 29) stay clear,
    // while points from (4, 4) to (28, 28) are filled.
    const QImage icon = colorSwatchIcon(QColor(10, 200, 30, 100)).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.pixelColor(3, 3).alpha(), 0);
    QCOMPARE(icon.pixelColor(29, 29).alpha(), 0);
    for (const QPoint &p : {QPoint(4, 4), QPoint(16, 16), QPoint(28, 28), QPoint(28, 4)})
        QCOMPARE(icon.pixelColor(p), QColor(10, 200, 30));

    auto scale = makeScale({{1.0, Red}});
    // Half-transparent red: alpha 128 of 255.
    scale->setEntry(0, 1.0, QColor(255, 0, 0, 128));
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    const QImage swatch = swatchOfRow(dialog, 0);
    QCOMPARE(swatch.size(), QSize(70, 16));
    // Both corners are black, so the table swatch has a black frame around the colour.
    QCOMPARE(swatch.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(swatch.pixelColor(69, 15), QColor(Qt::black));
    // The centre matches half-transparent red over white: red stays 255, while green and blue come
    // to about 255 times (1 - 128/255), or 127, within 3.
    QVERIFY(nearColor(swatch.pixelColor(35, 8), QColor(255, 127, 127), 3));
}

void TestColorScaleDialog::header_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("component");
    QTest::addColumn<QString>("stepText");
    QTest::addColumn<QString>("componentText");
    QTest::addColumn<bool>("summary");
    // A step and component in range give their labels and a summary.
    QTest::newRow("one step and component") << 1 << 1 << "Step: Day 2" << "Component: N value" << true;
    // -1 for both step and component shows "All" in each label.
    QTest::newRow("all") << -1 << -1 << "All" << "All" << true;
    QTest::newRow("all steps of one component") << -1 << 0 << "All" << "Component: Depth" << false;
    // Step 7 is out of range, so the label keeps its prefix with nothing after it, and no summary
    // is shown.
    QTest::newRow("step out of range") << 7 << 0 << "Step: " << "Component: Depth" << false;
}

void TestColorScaleDialog::header()
{
    QFETCH(int, step);
    QFETCH(int, component);
    QFETCH(QString, stepText);
    QFETCH(QString, componentText);
    QFETCH(bool, summary);

    auto scale = makeScale({{0, Blue}});
    ColorScaleDialog dialog(scale.get(), &m_data, step, component, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Color scale"));
    QCOMPARE(child<QLabel>(dialog, "titleLabel")->text(), QStringLiteral("Title: Boreholes"));
    QCOMPARE(child<QLabel>(dialog, "stepLabel")->text(), stepText);
    QCOMPARE(child<QLabel>(dialog, "compLabel")->text(), componentText);

    // The summary label shows this placeholder when a row expects no summary.
    QString expected = QStringLiteral("-----");
    if (summary) {
        std::unique_ptr<DataSummary> merged;
        const DataSummary *s = m_data.summary(step, component);
        // When step is -1 the test takes ownership of the returned summary and deletes it at the
        // end of the block; for a single step the summary is left with the data set.
        if (step == -1)
            merged.reset(const_cast<DataSummary *>(s));
        QVERIFY(s);
        expected = s->text();
    }
    QCOMPARE(child<QLabel>(dialog, "dataSummaryLabel")->text(), expected);
}

void TestColorScaleDialog::addToEmptyNumericalScale()
{
    auto scale = makeScale({});
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    showAndWait(dialog);
    QTableWidget *t = table(dialog);
    QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Color"));
    QCOMPARE(t->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    // Numerical scales use widths 80 and 100; listScale expects 200 for the value column.
    QCOMPARE(t->columnWidth(0), 80);
    QCOMPARE(t->columnWidth(1), 100);
    QVERIFY(child<QCheckBox>(dialog, "blendColorCheck")->isVisible());
    QVERIFY(button(dialog, "saveButton")->isEnabled());

    // On an empty scale the first added entry gets value 1 and the next one 2, each one more than
    // the last, both white.
    button(dialog, "addElevationButton")->click();
    button(dialog, "addElevationButton")->click();
    QCOMPARE(entriesOf(*scale), (Entries{{1, Qt::white}, {2, Qt::white}}));
    QCOMPARE(valueTexts(dialog), (QStringList{"1", "2"}));
    // The newest row becomes current, in the value column, ready to be edited.
    QCOMPARE(t->currentRow(), 1);
    QCOMPARE(t->currentColumn(), 1);
    // Only the value column is editable; colours change through the colour dialog opened by a
    // double click.
    QVERIFY(!(t->item(0, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(t->item(0, 1)->flags() & Qt::ItemIsEditable);

    // The last entry's colour carries on.
    scale->setColor(1, Green);
    button(dialog, "addElevationButton")->click();
    // The new value 3 is the previous last value 2 plus 1, and the colour Green is copied from
    // that last entry.
    QCOMPARE(entriesOf(*scale).last(), qMakePair(3.0, Green));

    // Auto generate proposes the entries' range; an empty scale 0 to 100 in 10.
    QStringList proposals;
    // Records the min, max and step proposals, then queues reject so the scale is left unchanged.
    const auto readProposal = [&proposals](QWidget *auto_) {
        for (const char *name : {"minEdit", "maxEdit", "stepEdit"})
            proposals << child<QLineEdit>(*auto_, name)->text();
        QMetaObject::invokeMethod(auto_, "reject", Qt::QueuedConnection);
    };
    ModalAnswerer answerer;
    answerer.setHandler(readProposal);
    button(dialog, "autoScaleButton")->click();
    // With entries 1, 2 and 3, min is 1 and max is 3.
    QCOMPARE(proposals, (QStringList{"1", "3", "2"}));
    // Removing from the last index down keeps the remaining indices valid while the loop runs.
    for (int i = scale->count() - 1; i >= 0; --i)
        scale->removeEntry(i);
    proposals.clear();
    button(dialog, "autoScaleButton")->click();
    QCOMPARE(proposals, (QStringList{"0", "100", "10"}));
    // Rejecting the auto dialog on an empty scale adds nothing.
    QCOMPARE(scale->count(), 0);
}

void TestColorScaleDialog::listScale()
{
    ListColorScale scale;
    ColorScaleDialog dialog(&scale, &m_data, 0, 0, nullptr);
    showAndWait(dialog);
    // A list scale hides the blending and no-data options and the preview, widens the value column
    // to 200 and disables saving.
    for (const char *name : {"blendColorCheck", "noDataUnderMinCheck", "noDataOverMaxCheck"})
        QVERIFY(!child<QCheckBox>(dialog, name)->isVisible());
    QVERIFY(!child<QWidget>(dialog, "scalePreview")->isVisible());
    QCOMPARE(table(dialog)->columnWidth(1), 200);
    QVERIFY(!button(dialog, "saveButton")->isEnabled());

    button(dialog, "addElevationButton")->click();
    button(dialog, "addElevationButton")->click();
    // A second default name gets a "_2" suffix, so new list entries stay distinct.
    QCOMPARE(valueTexts(dialog), (QStringList{"item", "item_2"}));
    QCOMPARE(scale.colorAt(1), QColor(Qt::white));
    QCOMPARE(table(dialog)->columnWidth(1), 200);

    ModalAnswerer answerer;
    button(dialog, "autoScaleButton")->click();
    // No recorded box means the auto-generate button opened no dialog for a list scale.
    QVERIFY(answerer.boxes().isEmpty());
    QCOMPARE(scale.count(), 2);

    editValue(dialog, 0, QStringLiteral("sand"));
    // A list scale stores the typed text itself as the value.
    QCOMPARE(scale.value(0).toString(), QStringLiteral("sand"));
}

void TestColorScaleDialog::valueEdits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<bool>("rebuilt");
    // Starting from 0, 10 and 20, editing row 0 to 15 re-sorts the entries to 10, 15, 20; the
    // current row follows the edited entry to row 1 and the table is rebuilt.
    QTest::newRow("moves down") << 0 << "15" << QList<double>{10, 15, 20} << 1 << true;
    // Row 2 set to -1 sorts to the front, so the current row becomes 0.
    QTest::newRow("moves up") << 2 << "-1" << QList<double>{-1, 0, 10} << 0 << true;
    // 12 still lies between 0 and 20, so the order holds and the cell is updated where it is.
    QTest::newRow("in place") << 1 << "12" << QList<double>{0, 12, 20} << 1 << false;
    // Text that is not a number is stored as 0, which leaves two entries of 0 in place; the cell
    // keeps showing "abc".
    QTest::newRow("not a number") << 1 << "abc" << QList<double>{0, 0, 20} << 1 << false;
}

void TestColorScaleDialog::valueEdits()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QList<double>, values);
    QFETCH(int, currentRow);
    QFETCH(bool, rebuilt);

    auto scale = makeScale({{0, Blue}, {10, Green}, {20, Red}});
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    showAndWait(dialog);
    // Holds an item from a row that is not edited; a different pointer at that cell afterwards
    // means the table was rebuilt.
    const QTableWidgetItem *untouched = table(dialog)->item(row == 0 ? 2 : 0, 1);
    editValue(dialog, row, text);

    QList<double> actual;
    for (int i = 0; i < scale->count(); ++i)
        actual << scale->value(i).toDouble();
    QCOMPARE(actual, values);
    QCOMPARE(table(dialog)->currentRow(), currentRow);
    QCOMPARE(table(dialog)->currentColumn(), 1);
    // A rebuilt table holds new items; an edit in place leaves the cell as typed.
    QCOMPARE(table(dialog)->item(row == 0 ? 2 : 0, 1) != untouched, rebuilt);
    // After an edit in place the edited cell still shows exactly what was typed.
    if (!rebuilt)
        QCOMPARE(table(dialog)->item(row, 1)->text(), text);
}

void TestColorScaleDialog::deleteAndColour()
{
    auto scale = makeScale({{0, Blue}, {10, Green}, {20, Red}});
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    showAndWait(dialog);

    table(dialog)->setCurrentCell(1, 1);
    // Delete removes the current row's entry from both the scale and the table.
    button(dialog, "deleteElevationButton")->click();
    QCOMPARE(entriesOf(*scale), (Entries{{0, Blue}, {20, Red}}));
    QCOMPARE(valueTexts(dialog), (QStringList{"0", "20"}));
    // With no current item, delete does nothing and both entries remain.
    table(dialog)->setCurrentItem(nullptr);
    button(dialog, "deleteElevationButton")->click();
    QCOMPARE(scale->count(), 2);

    ModalAnswerer answerer;
    doubleClickCell(dialog, 1, 0); // cancelled
    QCOMPARE(scale->colorAt(1), Red);
    // The cancelled colour dialog counts as one recorded box and leaves the colour unchanged.
    QCOMPARE(answerer.boxes().size(), 1);
    doubleClickCell(dialog, 1, 1); // the value column opens no colour dialog
    QCOMPARE(answerer.boxes().size(), 1);

    // The answerer now picks Green in the colour dialog instead of cancelling it.
    answerer.setColor(Green);
    doubleClickCell(dialog, 1, 0);
    QCOMPARE(scale->colorAt(1), Green);
    // Green is opaque, so the swatch centre shows it exactly, with no blending.
    QCOMPARE(swatchOfRow(dialog, 1).pixelColor(35, 8), Green);
}

void TestColorScaleDialog::optionsReachTheScale()
{
    auto scale = makeScale({{0, Blue}, {10, Red}});
    scale->setNoColorOverMaximum(true);
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    showAndWait(dialog);
    auto *blend = child<QCheckBox>(dialog, "blendColorCheck");
    auto *under = child<QCheckBox>(dialog, "noDataUnderMinCheck");
    auto *over = child<QCheckBox>(dialog, "noDataOverMaxCheck");
    // The check boxes start from the scale's own settings; makeScale's default gives a blending
    // scale here.
    QVERIFY(blend->isChecked() && !under->isChecked() && over->isChecked());

    // Each click is written to the scale at once, before the dialog is closed.
    blend->click();
    under->click();
    over->click();
    QVERIFY(!scale->blendColor());
    QVERIFY(scale->noColorUnderMinimum());
    QVERIFY(!scale->noColorOverMaximum());
}

void TestColorScaleDialog::rejectRestores_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("emitted");
    // Each way to reject the dialog is run twice, once after Apply and once without it.
    for (const QString road : {"Cancel", "Escape", "close"}) {
        // After Apply the run expects two applyColorScale signals in total; without Apply it
        // expects none.
        QTest::newRow(qPrintable(road + " after Apply")) << road << true << 2;
        QTest::newRow(qPrintable(road + " alone")) << road << false << 0;
    }
}

void TestColorScaleDialog::rejectRestores()
{
    QFETCH(QString, road);
    QFETCH(bool, applied);
    QFETCH(int, emitted);

    const Entries opening{{0, Blue}, {10, Red}};
    auto scale = makeScale(opening);
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    QSignalSpy applies(&dialog, &ColorScaleDialog::applyColorScale);
    showAndWait(dialog);

    // Changes are made both before and after the optional Apply, so the restore below must undo
    // both.
    button(dialog, "addElevationButton")->click();
    if (applied)
        button(dialog, "applyButton")->click();
    // Apply leaves the dialog open.
    QVERIFY(dialog.isVisible());
    editValue(dialog, 0, QStringLiteral("5"));
    child<QCheckBox>(dialog, "blendColorCheck")->click();

    if (road == QLatin1String("Cancel"))
        button(dialog, "cancelButton")->click();
    else if (road == QLatin1String("Escape"))
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();

    // Cancel, Escape and closing the window all reject the dialog.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Even after Apply, rejecting brings back the entries and blend setting the dialog opened
    // with.
    QCOMPARE(entriesOf(*scale), opening);
    QVERIFY(scale->blendColor());
    QCOMPARE(applies.count(), emitted);
}

void TestColorScaleDialog::loadKeepsName()
{
    // A non-blending scale named Mine, so the test can see that loading changes blending but keeps
    // the name.
    auto scale = makeScale({{0, Green}}, false);
    scale->setName(QStringLiteral("Mine"));
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    QSignalSpy applies(&dialog, &ColorScaleDialog::applyColorScale);
    showAndWait(dialog);

    ModalAnswerer answerer;
    // Picks row 1 in the selection dialog's list and queues a click on its load button.
    answerer.setHandler([](QWidget *select) {
        child<QListWidget>(*select, "scaleList")->setCurrentRow(1);
        QMetaObject::invokeMethod(button(*select, "loadButton"), "click", Qt::QueuedConnection);
    });
    button(dialog, "loadButton")->click();

    // The scale that the selection dialog offered at row 1.
    const ColorScale *chosen = ColorScaleRegistry::instance()->at(1);
    QCOMPARE(entriesOf(*scale), entriesOf(*chosen));
    QVERIFY(scale->blendColor());
    // Loading copies the chosen scale's entries and blend setting but not its name.
    QCOMPARE(scale->name(), QStringLiteral("Mine"));
    QCOMPARE(table(dialog)->currentRow(), 0);
    QCOMPARE(table(dialog)->currentColumn(), 1);
    QCOMPARE(valueTexts(dialog).size(), chosen->count());

    // Cancel undoes the load as well and never emits applyColorScale.
    button(dialog, "cancelButton")->click();
    QCOMPARE(entriesOf(*scale), (Entries{{0, Green}}));
    QVERIFY(!scale->blendColor());
    QCOMPARE(applies.count(), 0);
}

void TestColorScaleDialog::save_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("registered");
    // A new name is saved without messages and registers one scale; a built-in name or an empty
    // name shows a message and registers nothing.
    QTest::newRow("new name") << "Mine" << QStringList() << 1;
    QTest::newRow("built-in name") << FirstPresetName << QStringList{"This Name can not be used."}
                                   << 0;
    QTest::newRow("empty") << QString() << QStringList{"Please type the Name."} << 0;
}

void TestColorScaleDialog::save()
{
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    QFETCH(int, registered);

    auto scale = makeScale({{0, Blue}, {5, Red}});
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    showAndWait(dialog);
    ModalAnswerer answerer;
    answerer.setHandler(typeName(name));
    button(dialog, "saveButton")->click();

    // The first box is always the name dialog; any message boxes are recorded after it.
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("Name Input"));
    QCOMPARE(answerer.texts(), messages);
    // The dialog stays open after saving, whether or not the save succeeded.
    QVERIFY(dialog.isVisible());
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    QCOMPARE(registry->registeredCount(), registered);
    // The user file exists only after a successful save.
    QCOMPARE(QFile::exists(m_registry->userFile()), registered != 0);
    if (registered) {
        // What was saved is read back from the user's file.
        registry->load(m_registry->userFile(), false);
        // Registered scales are numbered before built-in ones, so the saved scale is number 0.
        QCOMPARE(registry->nameAt(0), name);
        QCOMPARE(entriesOf(*registry->at(0)), entriesOf(*scale));
    }
}

void TestColorScaleDialog::saveFailureKeepsDialogOpen()
{
    // Points the user file into folders the test expects not to exist, so the save cannot write
    // it.
    ColorScaleRegistry::instance()->load(
        QDir(QDir::tempPath()).filePath(QStringLiteral("kelva-missing-folder/none/colorscale.xml")),
        false);
    auto scale = makeScale({{0, Blue}, {5, Red}});
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    showAndWait(dialog);
    ModalAnswerer answerer;
    answerer.setHandler(typeName(QStringLiteral("Mine")));
    button(dialog, "saveButton")->click();

    // The failure is reported in one critical message box, and the scale is left as it was.
    QCOMPARE(answerer.texts(), QStringList{"Failed to save color scale definition file."});
    QCOMPARE(answerer.boxes().last().icon, QMessageBox::Critical);
    QCOMPARE(answerer.boxes().last().title, QStringLiteral("KELVA"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(entriesOf(*scale), (Entries{{0, Blue}, {5, Red}}));
}

void TestColorScaleDialog::autoGeneratePreset()
{
    auto scale = makeScale({});
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    QSignalSpy applies(&dialog, &ColorScaleDialog::applyColorScale);
    showAndWait(dialog);
    ModalAnswerer answerer;
    // Replaces the proposed partition count with 4 and queues a click on OK.
    answerer.setHandler([](QWidget *auto_) {
        QLineEdit *partitions = child<QLineEdit>(*auto_, "stepEdit");
        partitions->selectAll();
        QTest::keyClicks(partitions, QStringLiteral("4"));
        QMetaObject::invokeMethod(button(*auto_, "okButton"), "click", Qt::QueuedConnection);
    });
    button(dialog, "autoScaleButton")->click();

    // An empty scale proposes 0 to 100; four partitions give five entries 25 apart, running blue,
    // cyan, green, yellow, red.
    QCOMPARE(entriesOf(*scale), (Entries{{0, QColor(0, 0, 255)},
                                         {25, QColor(0, 255, 255)},
                                         {50, QColor(0, 255, 0)},
                                         {75, QColor(255, 255, 0)},
                                         {100, QColor(255, 0, 0)}}));
    QCOMPARE(valueTexts(dialog), (QStringList{"0", "25", "50", "75", "100"}));
    // Auto generation changes the scale without emitting applyColorScale.
    QCOMPARE(applies.count(), 0);

    auto *preview = child<QWidget>(dialog, "scalePreview");
    const QImage shot = screenshot(dialog, QStringLiteral("colorscaledialog"));
    // Crops the preview's area out of the dialog grab, mapping its top-left corner into dialog
    // coordinates.
    const QImage bar = shot.copy(QRect(preview->mapTo(&dialog, QPoint(0, 0)), preview->size()));
    // The two ends of the preview bar show the red and blue end entries.
    QVERIFY(nearColor(legendBarColor(bar, true), Red));
    QVERIFY(nearColor(legendBarColor(bar, false), Blue));
}

void TestColorScaleDialog::autoGenerateRamp()
{
    auto scale = makeScale({{0, Blue}, {100, Blue}});
    ColorScaleDialog dialog(scale.get(), &m_data, 0, 0, nullptr);
    showAndWait(dialog);
    ModalAnswerer answerer;
    answerer.setHandler([](QWidget *auto_) {
        screenshot(*auto_, QStringLiteral("autocolorscaledialog"));
        // Selects continuous mode and sets the high transparency to 100 before queuing OK.
        QTest::mouseClick(child<QRadioButton>(*auto_, "setContinuousRadioButton"), Qt::LeftButton);
        child<QSpinBox>(*auto_, "highTransparencySpinBox")->setValue(100);
        QMetaObject::invokeMethod(button(*auto_, "okButton"), "click", Qt::QueuedConnection);
    });
    button(dialog, "autoScaleButton")->click();

    // The ramp keeps two entries: opaque red first, then white made fully transparent by the high
    // transparency of 100.
    QCOMPARE(scale->count(), 2);
    QCOMPARE(scale->colorAt(0), QColor(255, 0, 0, 255));
    QCOMPARE(scale->colorAt(1).alpha(), 0);
    QCOMPARE(scale->colorAt(1).rgb(), QColor(Qt::white).rgb());
}

KELVA_TEST(TestColorScaleDialog)
#include "tst_colorscaledialog.moc"
