/*
 * Runs the data view form against a temporary model that holds one record data set of three steps.
 * The tests check how the form fills its step combo, table and condition list, and how its buttons
 * act on the data set: searching with and/or, selecting, clearing, highlighting, adding, editing
 * and deleting conditions, jumping, and opening the files a link cell names. init gives each test
 * a fresh folder, model, data set and shown form, and cleanup drops them. Modal boxes are answered
 * through a ModalAnswerer and opened URLs are read from a UrlRecorder. Tests that need other
 * fields or links build their own model and hand it to the same form.
 */
#include "dataviewform.h"
#include "modalanswerer.h"
#include "recorddataset.h"
#include "testregistry.h"
#include "urlrecorder.h"
#include "widgetlookup.h"
#include "zipwriter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <unistd.h>

namespace {

// Components: 0 real, 1 text, 2 file link.
const QList<QStringList> firstStep{{"A", "1.5", "sand", "photo"},
                                   {"B", "12", "clay", ""},
                                   {"C", "20", "clay", "two"}};
// Every row is an object key followed by one value per component. The table shows the key in
// column 0 and the components after it.
const QList<QStringList> secondStep{{"P", "1", "x", ""}, {"Q", "2", "y", ""}};
// Four records, so a step change shows in the row count as well as in the keys.
const QList<QStringList> thirdStep{
    {"W", "5", "a", ""}, {"X", "15", "b", ""}, {"Y", "25", "c", ""}, {"Z", "30", "d", ""}};

} // namespace

class TestDataViewForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void withoutDataSetEverythingIsEmpty();
    void showingKeepsCurrentStepAndComboChoosesStep();
    void conditionsShownWithUnselectedResults();
    void cellsOfOneRowSelectTheObjectOnce();
    void selectAllAfterSearchSelectsTheMatches();
    void orWithoutConditionsDoesNothing();
    void addEditAndDeleteConditions();
    void editAndDeleteNeedACurrentCondition();
    void editedOntoAnotherFieldTakesItsType_data();
    void editedOntoAnotherFieldTakesItsType();
    void jumpNeedsASelection();
    void highlightSetsFlagAndRedrawsOnce();
    void linkCellOpensTheRelatedFile();
    void wildcardLinkListsEachFileOnce();
    void projectLinksOpenTheirOwnEntries();
    void closedModelLeavesAnEmptyTable();

private:
    // Sets the data set's current step before handing the model to the form, since the form shows
    // whichever step is current.
    void show(int step = 0);
    QTableView *table() { return child<QTableView>(*m_form, "dataTableWidget"); }
    QStringList shownKeys();
    QList<int> shownObjects();
    void click(const char *button);

    // Created fresh for each test in init, and the model's file path lies inside this folder.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<AnalysisModel> m_model;
    // Raw pointer kept after the data set is added to m_model; cleanup does not delete it itself.
    RecordDataSet *m_data = nullptr;
    std::unique_ptr<DataViewForm> m_form;
};

void TestDataViewForm::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_model = std::make_unique<AnalysisModel>(m_folder->filePath("model.csv"), 4, QString());
    // Component types in the order of the comment on the step data: real, text, file link.
    m_data = new RecordDataSet(m_model.get(), {1, 2, 7});
    m_data->addStep(firstStep);
    m_data->addStep(secondStep);
    m_data->addStep(thirdStep);
    m_model->addDataSet(m_data);
    m_form = std::make_unique<DataViewForm>(nullptr);
    m_form->show();
}

void TestDataViewForm::cleanup()
{
    // Torn down in reverse order of creation: form, then model, then folder.
    m_form.reset();
    m_model.reset();
    m_folder.reset();
}

void TestDataViewForm::show(int step)
{
    m_data->setCurrent(step, 0);
    m_form->setCurrentModel(m_model.get());
}

QStringList TestDataViewForm::shownKeys()
{
    QStringList keys;
    for (int row = 0; row < table()->model()->rowCount(); ++row)
        keys << table()->model()->index(row, 0).data().toString();
    return keys;
}

// Column 0 carries the object's index within its step under Qt::UserRole. After a search the rows
// are only the matches, so these indexes skip the misses.
QList<int> TestDataViewForm::shownObjects()
{
    QList<int> objects;
    for (int row = 0; row < table()->model()->rowCount(); ++row)
        objects << table()->model()->index(row, 0).data(Qt::UserRole).toInt();
    return objects;
}

void TestDataViewForm::click(const char *button)
{
    QTest::mouseClick(child<QAbstractButton>(*m_form, button), Qt::LeftButton);
}

void TestDataViewForm::withoutDataSetEverythingIsEmpty()
{
    // A model with no data set: both combos, the table and the condition list stay empty, and
    // clicking each action button must do nothing.
    AnalysisModel bare(m_folder->filePath("bare.dxf"), 0, QString());
    show();
    m_form->setCurrentModel(&bare);
    QCOMPARE(m_form->currentModel(), &bare);
    QCOMPARE(child<QComboBox>(*m_form, "datasetComboBox")->count(), 0);
    QCOMPARE(child<QComboBox>(*m_form, "stepComboBox")->count(), 0);
    QCOMPARE(table()->model()->rowCount(), 0);
    QCOMPARE(child<QListWidget>(*m_form, "listWidget")->count(), 0);
    QVERIFY(!child<QToolButton>(*m_form, "highlightButton")->isChecked());
    for (const char *button : {"selectAllButton", "jumpButton", "highlightButton", "orButton",
                               "addMonitoringButton"})
        click(button);
    m_form->setCurrentModel(nullptr);
    QCOMPARE(table()->model()->rowCount(), 0);
}

// Showing a model leaves its data set's step alone; a step chosen in the
// combo becomes the one shown, selected and jumped in.
void TestDataViewForm::showingKeepsCurrentStepAndComboChoosesStep()
{
    // Step 1 is made current before showing, and the form must show it rather than step 0.
    show(1);
    auto *steps = child<QComboBox>(*m_form, "stepComboBox");
    QCOMPARE(steps->count(), 3);
    QCOMPARE(steps->currentIndex(), 1);
    int step = -1;
    int component = -1;
    m_data->currentIndex(step, component);
    QCOMPARE(step, 1);
    QCOMPARE(shownKeys(), (QStringList{"P", "Q"}));

    steps->setCurrentIndex(2);
    m_data->currentIndex(step, component);
    QCOMPARE(step, 2);
    QCOMPARE(shownKeys(), (QStringList{"W", "X", "Y", "Z"}));
    QCOMPARE(table()->model()->index(1, 1).data().toString(), QStringLiteral("15"));
    QCOMPARE(table()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("<Object ID>"));
    QCOMPARE(table()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("c1"));
    // Column 0 is the key, so component c0 is column 1. Reals align right, text aligns left, and
    // link cells are underlined.
    QCOMPARE(table()->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(table()->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignLeft | Qt::AlignVCenter));
    QVERIFY(table()->model()->index(0, 3).data(Qt::FontRole).value<QFont>().underline());
    QCOMPARE(table()->rowHeight(0), 24);

    // Selecting a table row records the shown step and the object's index in the data set.
    table()->selectRow(3);
    QCOMPARE(m_data->selectedStep, 2);
    QCOMPARE(m_data->selected, QList<int>{3});
}

void TestDataViewForm::conditionsShownWithUnselectedResults()
{
    // Field 0 is the real component, and > 10 leaves B (12) and C (20). Search mode 1 shows up as
    // the or button being checked.
    m_data->addSearcher(0, 1, QStringLiteral("10"));
    m_data->setSearchMode(1);
    m_data->setHighlight(true);
    m_data->setCurrent(0, 0);
    m_data->search();
    QSignalSpy redraws(m_model.get(), &AnalysisItem::itemChanged);
    // The search ran before the form saw the model, so the form must show its results as they
    // stand.
    show(0);
    // Nothing is selected: the model keeps its display list.
    QCOMPARE(redraws.count(), 0);
    QCOMPARE(child<QListWidget>(*m_form, "listWidget")->item(0)->text(), QStringLiteral("[c0] > 10"));
    QVERIFY(child<QRadioButton>(*m_form, "orButton")->isChecked());
    QVERIFY(child<QToolButton>(*m_form, "highlightButton")->isChecked());
    QCOMPARE(shownKeys(), (QStringList{"B", "C"}));
    QCOMPARE(shownObjects(), (QList<int>{1, 2}));
    QVERIFY(!table()->selectionModel()->hasSelection());
    QVERIFY(m_data->selected.isEmpty());
}

void TestDataViewForm::cellsOfOneRowSelectTheObjectOnce()
{
    show(0);
    QItemSelectionModel *selection = table()->selectionModel();
    // Two cells of the same row still give one object in the selection, not one per cell.
    selection->select(table()->model()->index(1, 0), QItemSelectionModel::Select);
    selection->select(table()->model()->index(1, 2), QItemSelectionModel::Select);
    QCOMPARE(m_data->selectedStep, 0);
    QCOMPARE(m_data->selected, QList<int>{1});
}

void TestDataViewForm::selectAllAfterSearchSelectsTheMatches()
{
    show(0);
    m_data->addSearcher(1, 5, QStringLiteral("\"clay\""));
    // The and button runs the search (searches counts the runs) and selects every match.
    click("andButton");
    QCOMPARE(m_data->searches, 1);
    QCOMPARE(shownObjects(), (QList<int>{1, 2}));
    QCOMPARE(m_data->selected, (QList<int>{1, 2}));

    QSignalSpy redraws(m_model.get(), &AnalysisItem::itemChanged);
    click("clearSelectionButton");
    QVERIFY(m_data->selected.isEmpty());
    QVERIFY(!table()->selectionModel()->hasSelection());
    // Clearing a real selection redraws once; clearing an empty one does not redraw.
    QCOMPARE(redraws.count(), 1);
    // Nothing left to clear: the picture stays.
    click("clearSelectionButton");
    QCOMPARE(redraws.count(), 1);
    click("selectAllButton");
    QCOMPARE(redraws.count(), 2);
    QCOMPARE(m_data->selected, (QList<int>{1, 2}));

    // Unchecking the group lists every record; checking it again the matches.
    auto *group = child<QGroupBox>(*m_form, "groupBox");
    // Space toggles the checkable group box.
    QTest::keyClick(group, Qt::Key_Space);
    QVERIFY(!group->isChecked());
    QCOMPARE(shownKeys(), (QStringList{"A", "B", "C"}));
    QVERIFY(m_data->selected.isEmpty());
    QTest::keyClick(group, Qt::Key_Space);
    QCOMPARE(shownKeys(), (QStringList{"B", "C"}));
}

void TestDataViewForm::orWithoutConditionsDoesNothing()
{
    show(0);
    click("orButton");
    // With no condition, the or button runs no search and the table keeps every record.
    QCOMPARE(m_data->searches, 0);
    QCOMPARE(shownKeys(), (QStringList{"A", "B", "C"}));
}

void TestDataViewForm::addEditAndDeleteConditions()
{
    show(0);
    ModalAnswerer answerer(QStringLiteral("Yes"));
    QString typed = QStringLiteral("10");
    // The handler fills the condition dialog each time it opens: field 0, the first operator (> as
    // the list text shows) and the current typed text. OK is clicked through a queued call so that
    // it runs inside the dialog's own event loop once the dialog is open.
    answerer.setHandler([&typed](QWidget *dialog) {
        dialog->findChild<QComboBox *>("fieldComboBox")->setCurrentIndex(0);
        dialog->findChild<QComboBox *>("conditionComboBox")->setCurrentIndex(0);
        dialog->findChild<QLineEdit *>("valueEdit")->setText(typed);
        QMetaObject::invokeMethod(dialog->findChild<QPushButton *>("okButton"), "click",
                                  Qt::QueuedConnection);
    });
    auto *list = child<QListWidget>(*m_form, "listWidget");

    click("addMonitoringButton");
    QCOMPARE(m_data->searcherCount(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("[c0] > 10"));
    QCOMPARE(shownKeys(), (QStringList{"B", "C"}));

    // Editing the current condition replaces it in place: there is still one searcher, now > 15,
    // so only C (20) is left.
    typed = QStringLiteral("15");
    list->setCurrentRow(0);
    click("editMonitoringButton");
    QCOMPARE(m_data->searcherCount(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("[c0] > 15"));
    QCOMPARE(shownKeys(), QStringList{"C"});

    // Delete asks for confirmation; the answerer's Yes lets it through, and the table lists all
    // records again.
    click("deleteMonitoringButton");
    QCOMPARE(answerer.texts().last(), QStringLiteral("Delete selected search condition?"));
    QCOMPARE(m_data->searcherCount(), 0);
    QCOMPARE(list->count(), 0);
    QCOMPARE(shownKeys(), (QStringList{"A", "B", "C"}));
}

void TestDataViewForm::editAndDeleteNeedACurrentCondition()
{
    m_data->addSearcher(0, 1, QStringLiteral("1"));
    show(0);
    ModalAnswerer answerer(QStringLiteral("No"));
    // No condition is current yet, so edit and delete each show only a notice.
    click("editMonitoringButton");
    click("deleteMonitoringButton");
    child<QListWidget>(*m_form, "listWidget")->setCurrentRow(0);
    // Now a condition is current; the confirmation is answered No, so the condition stays.
    click("deleteMonitoringButton");
    QCOMPARE(answerer.boxes().size(), 3);
    QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Modify Search Condition"));
    QCOMPARE(answerer.boxes().at(0).text,
             QStringLiteral("Please select search condition you want to modify."));
    QCOMPARE(answerer.boxes().at(1).title, QStringLiteral("Delete Search Condition"));
    QCOMPARE(answerer.boxes().at(1).text,
             QStringLiteral("Please select search condition you want to delete."));
    QCOMPARE(answerer.boxes().at(2).buttons, (QStringList{"Yes", "No"}));
    QCOMPARE(m_data->searcherCount(), 1);
}

// A condition as the dialog states it: field, operator, and the value put in
// the editor the field shows (a null value leaves the editor as it is).
struct StatedCondition
{
    int field;
    int operatorCode;
    QString value;
};
// Lets the struct travel in QTest data columns.
Q_DECLARE_METATYPE(StatedCondition)

void TestDataViewForm::editedOntoAnotherFieldTakesItsType_data()
{
    QTest::addColumn<StatedCondition>("added");
    QTest::addColumn<StatedCondition>("edited");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    // Fields: c0 int, c1 text, c2 date, c3 time, c4 real.
    QTest::newRow("date to time") << StatedCondition{2, 1, "2021/01/01"} << StatedCondition{3, 1, "10:00:00"}
                                  << "[c3] > \"10:00:00\"" << QStringList{"B", "C"};
    // Record values the expected keys follow: ints 5, 15, 25; texts abc, 15, xyz; times 08:00,
    // 12:30, 18:00; reals 0.5, 1.5, 40.
    QTest::newRow("time to date") << StatedCondition{3, 4, "12:00:00"} << StatedCondition{2, 2, "2021/06/01"}
                                  << "[c2] >= \"2021/06/01\"" << QStringList{"B", "C"};
    QTest::newRow("int to text") << StatedCondition{0, 5, "15"} << StatedCondition{1, 5, "abc"}
                                 << "[c1] == \"abc\"" << QStringList{"A"};
    // A null value leaves the line edit as it is after the field change, still holding the 15
    // typed for the int field, so the text condition searches 15 and finds B.
    QTest::newRow("int to text, value kept") << StatedCondition{0, 5, "15"} << StatedCondition{1, 5, QString()}
                                             << "[c1] == \"15\"" << QStringList{"B"};
    QTest::newRow("text to int") << StatedCondition{1, 7, "b"} << StatedCondition{0, 1, "10"}
                                 << "[c0] > 10" << QStringList{"B", "C"};
    QTest::newRow("int to real") << StatedCondition{0, 1, "10"} << StatedCondition{4, 4, "2.5"}
                                 << "[c4] < 2.5" << QStringList{"A", "B"};
    QTest::newRow("real to date") << StatedCondition{4, 1, "1"} << StatedCondition{2, 4, "2022/01/01"}
                                  << "[c2] < \"2022/01/01\"" << QStringList{"A", "B"};
    QTest::newRow("text to time") << StatedCondition{1, 5, "xyz"} << StatedCondition{3, 6, "12:30:00"}
                                  << "[c3] != \"12:30:00\"" << QStringList{"A", "C"};
}

// A condition edited onto a field of another type searches by that field's rules.
void TestDataViewForm::editedOntoAnotherFieldTakesItsType()
{
    QFETCH(StatedCondition, added);
    QFETCH(StatedCondition, edited);
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    AnalysisModel model(m_folder->filePath("typed.csv"), 4, QString());
    // Five components with their own types and formats, in the order the rows' comment names them;
    // only the date and time components carry a format.
    auto *data = new RecordDataSet(&model, {0, 2, 4, 5, 1}, {"", "", "yyyy/MM/dd", "hh:mm:ss", ""});
    data->addStep({{"A", "5", "abc", "2020/01/01", "08:00:00", "0.5"},
                   {"B", "15", "15", "2021/06/01", "12:30:00", "1.5"},
                   {"C", "25", "xyz", "2022/12/31", "18:00:00", "40"}});
    model.addDataSet(data);
    m_form->setCurrentModel(&model);
    StatedCondition stated = added;
    ModalAnswerer answerer;
    answerer.setHandler([&stated](QWidget *dialog) {
        dialog->findChild<QComboBox *>("fieldComboBox")->setCurrentIndex(stated.field);
        auto *condition = dialog->findChild<QComboBox *>("conditionComboBox");
        condition->setCurrentIndex(condition->findData(stated.operatorCode));
        auto *valueEdit = dialog->findChild<QLineEdit *>("valueEdit");
        // The line edit is written only when a value is stated and the field shows that editor, so
        // a hidden editor keeps what it had.
        if (!stated.value.isNull() && valueEdit->isVisibleTo(dialog))
            valueEdit->setText(stated.value);
        // The date and time editors are always fed the value read in their format; only the editor
        // the field shows counts for the condition.
        dialog->findChild<QDateEdit *>("dateEdit")->setDate(QDate::fromString(stated.value, "yyyy/MM/dd"));
        dialog->findChild<QTimeEdit *>("timeEdit")->setTime(QTime::fromString(stated.value, "hh:mm:ss"));
        QMetaObject::invokeMethod(dialog->findChild<QPushButton *>("okButton"), "click", Qt::QueuedConnection);
    });
    auto *list = child<QListWidget>(*m_form, "listWidget");
    click("addMonitoringButton");
    QCOMPARE(data->searcherCount(), 1);

    stated = edited;
    list->setCurrentRow(0);
    click("editMonitoringButton");

    // No message box may appear, so the edited condition must pass the dialog's checks.
    QCOMPARE(answerer.texts(), QStringList());
    QCOMPARE(data->searcherCount(), 1);
    QCOMPARE(list->item(0)->text(), text);
    QCOMPARE(shownKeys(), keys);
    // The form lets go of this local model before it is destroyed at the end of the test.
    m_form->setCurrentModel(nullptr);
}

void TestDataViewForm::jumpNeedsASelection()
{
    show(0);
    QList<BoundingBox> boxes;
    connect(m_form.get(), QOverload<BoundingBox>::of(&DataViewForm::jump),
            [&boxes](BoundingBox box) { boxes << box; });
    // Without a selection no jump is emitted.
    click("jumpButton");
    QVERIFY(boxes.isEmpty());
    table()->selectRow(0);
    table()->selectionModel()->select(table()->model()->index(2, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    click("jumpButton");
    QCOMPARE(boxes.size(), 1);
    // With rows 0 and 2 selected, the test expects x bounds of 0 and 2.
    QCOMPARE(boxes.first().xmin, 0.0);
    QCOMPARE(boxes.first().xmax, 2.0);
}

void TestDataViewForm::highlightSetsFlagAndRedrawsOnce()
{
    show(0);
    int redraws = 0;
    connect(m_model.get(), &AnalysisItem::itemChanged, [&redraws] { ++redraws; });
    // The first click turns highlighting on and redraws once; the second click turns it off.
    click("highlightButton");
    QVERIFY(m_data->highlight());
    QCOMPARE(redraws, 1);
    click("highlightButton");
    QVERIFY(!m_data->highlight());
}

// Column 3 names a file beside the model: none, one or several.
void TestDataViewForm::linkCellOpensTheRelatedFile()
{
    // Empty files named after the link texts: photo has one match and two has two.
    for (const char *name : {"photo.jpg", "two.jpg", "two.png"}) {
        QFile file(m_folder->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    show(0);
    UrlRecorder recorder;
    ModalAnswerer answerer;
    const auto doubleClick = [this](int row, int column) {
        // The signal is emitted directly, so the handler runs without a real mouse event.
        emit table()->doubleClicked(table()->model()->index(row, column));
    };

    // Neither a number cell nor the key cell opens anything.
    doubleClick(1, 1);
    doubleClick(0, 0);
    QVERIFY(answerer.boxes().isEmpty());
    // An empty link names no file, so a notice is shown.
    doubleClick(1, 3);
    QCOMPARE(answerer.texts(), QStringList{"Can not find a related file."});
    doubleClick(0, 3);
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(m_folder->filePath("photo.jpg"))});
    // Two files match two, so a list of them is shown and nothing opens.
    doubleClick(2, 3);
    QCOMPARE(answerer.boxes().last().title, QStringLiteral("Related File List"));
    QCOMPARE(recorder.urls.size(), 1);
}

void TestDataViewForm::wildcardLinkListsEachFileOnce()
{
    for (const char *name : {"doc1.txt", "doc2.txt"}) {
        QFile file(m_folder->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    AnalysisModel model(m_folder->filePath("docs.csv"), 4, QString());
    auto *data = new RecordDataSet(&model, {7});
    // The link text holds a wildcard that both files match.
    data->addStep({{"A", "doc*"}});
    model.addDataSet(data);
    m_form->setCurrentModel(&model);
    QStringList listed;
    ModalAnswerer answerer;
    answerer.setHandler([&listed](QWidget *dialog) {
        const auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
        for (int row = 0; list && row < list->count(); ++row)
            listed << list->item(row)->text();
    });
    emit table()->doubleClicked(table()->model()->index(0, 1));
    // Each file must appear once in the list dialog.
    QCOMPARE(listed, (QStringList{"doc1.txt", "doc2.txt"}));
}

// Each link of a project's model opens the project's entry of that name; a name
// that is only the end of another entry's name is not that entry.
void TestDataViewForm::projectLinksOpenTheirOwnEntries()
{
    // The process id keeps this archive's name apart from archives of other test processes running
    // at the same time.
    const QString project = m_folder->filePath(QStringLiteral("view_links_%1.kelv").arg(::getpid()));
    QVERIFY(writeZip(project, {{"model.csv", "x"},
                               {"photo.png", "png"},
                               {"docs/data.txt", "data"},
                               {"a.txt", "a"}}));
    QFile beside(m_folder->filePath("beside.txt"));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    // The model's path is an entry name inside the project archive.
    AnalysisModel model(QStringLiteral("model.csv"), 4, project);
    auto *data = new RecordDataSet(&model, {7});
    data->addStep({{"A", "photo.png"}, {"B", "docs/data.txt"}, {"C", "a.txt"}, {"D", "data.txt"},
                   {"E", "beside.txt"}});
    model.addDataSet(data);
    m_form->setCurrentModel(&model);
    UrlRecorder recorder;
    ModalAnswerer answerer;
    for (int row = 0; row < 5; ++row)
        emit table()->doubleClicked(table()->model()->index(row, 1));
    QVERIFY2(answerer.texts().isEmpty(), qPrintable(answerer.texts().join('\n')));
    QStringList opened;
    for (const QUrl &url : qAsConst(recorder.urls)) {
        QFile file(url.toLocalFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        opened << QString::fromLatin1(file.readAll());
    }
    // Expected contents per row: data.txt resolves to the docs/data.txt entry, and a.txt to its
    // own entry rather than to the end of data.txt. beside.txt is not in the archive, so it opens
    // the empty file next to the archive.
    QCOMPARE(opened, (QStringList{"png", "data", "a", "data", ""}));
    QCOMPARE(recorder.urls.last(), QUrl::fromLocalFile(m_folder->filePath("beside.txt")));
}

void TestDataViewForm::closedModelLeavesAnEmptyTable()
{
    show(0);
    // Destroying the model while it is shown must clear the form's model and empty the table.
    m_model.reset();
    QVERIFY(!m_form->currentModel());
    QCOMPARE(table()->model()->rowCount(), 0);
    QCOMPARE(table()->model()->columnCount(), 0);
    // Runs pending events before the test ends, so anything queued while the model was destroyed
    // is handled inside this test.
    QApplication::processEvents();
}

KELVA_TEST(TestDataViewForm)
#include "tst_dataviewform.moc"
