/*
 * Checks the panel a view shows while it waits for a mouse action: which texts and buttons appear,
 * where and how the panel is drawn, what its buttons do to the view's mouse mode and signals, and
 * how a second request replaces the first panel. Every test reaches the panel only through
 * view.setMouseModeWithMessage and view.messageForm, then finds the child widgets by object name.
 * Removed panels go away through deferred deletion, so tests flush posted DeferredDelete events
 * before checking that a QPointer to an old panel has become null.
 */
#include "mousemodemessageform.h"
#include "pointerfixture.h"
#include "testregistry.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace PointerFixture;

namespace {

// findChild searches the whole child tree by object name and returns null when no child of type T
// has that name.
template<typename T>
T *child(QWidget *form, const char *name)
{
    return form->findChild<T *>(QLatin1String(name));
}

// Objects queued for deferred deletion are normally deleted by the event loop; sending the posted
// DeferredDelete events for every receiver deletes them at once, so QPointers to them go null
// without running a loop.
void processDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestMouseModeMessageForm : public QObject
{
    Q_OBJECT

private slots:
    void emptyTextsHideTheirWidgets_data();
    void emptyTextsHideTheirWidgets();
    void formOverTheViewCorner();
    void buttonsEndOrKeepTheMode();
    void secondFormReplacesTheFirst();
};

// Rows with an empty middle label use the five-argument call, and the others use the six-argument
// one; the message, OK and middle texts are each empty in at least one row.
void TestMouseModeMessageForm::emptyTextsHideTheirWidgets_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("okLabel");
    QTest::addColumn<QString>("cancelLabel");
    QTest::addColumn<QString>("midLabel");

    QTest::newRow("no middle button") << "Click a point." << "Done" << "Stop" << "";
    QTest::newRow("no OK button") << "Click a point." << "" << "Stop" << "";
    QTest::newRow("no message") << "" << "Done" << "Stop" << "Undo";
    QTest::newRow("everything") << "Click a point." << "Done" << "Stop" << "Undo";
}

void TestMouseModeMessageForm::emptyTextsHideTheirWidgets()
{
    QFETCH(QString, message);
    QFETCH(QString, okLabel);
    QFETCH(QString, cancelLabel);
    QFETCH(QString, midLabel);
    RecordingView view;
    const QString second = QStringLiteral("Second message");
    // The overload without a middle label is used when the label is empty, so both signatures get
    // exercised.
    if (midLabel.isEmpty())
        view.setMouseModeWithMessage(GLWidget::SetPositionMode, message, second, okLabel, cancelLabel);
    else
        view.setMouseModeWithMessage(GLWidget::SetPositionMode, message, second, okLabel, cancelLabel, midLabel);
    MouseModeMessageForm *form = view.messageForm();
    QVERIFY(form && form->isVisible());

    // builtText is the text each widget has before the view sets anything. A hidden widget keeps
    // that text: in the "no OK button" row the OK button is hidden and still reads "OK".
    const struct
    {
        QWidget *widget;
        QString text;
        QString builtText;
    } rows[] = {
        {child<QLabel>(form, "label1"), message, "TextLabel"},
        {child<QPushButton>(form, "okButton"), okLabel, "OK"},
        {child<QPushButton>(form, "cancelButton"), cancelLabel, "Cancel"},
        {child<QPushButton>(form, "midButton"), midLabel, "PushButton"},
    };
    for (const auto &row : rows) {
        QVERIFY(row.widget);
        QCOMPARE(row.widget->isVisible(), !row.text.isEmpty());
        const QString shown = row.widget->property("text").toString();
        QCOMPARE(shown, row.text.isEmpty() ? row.builtText : row.text);
    }
    // The second message is passed to the view but must not appear in any label of the panel.
    for (const QLabel *label : form->findChildren<QLabel *>())
        QVERIFY(label->text() != second);
}

// The panel is an embedded child at the view's top-left corner, 560 x 83. It uses the same fill
// colour in the active, inactive and disabled palette groups, so its colour does not change with
// focus or enabled state.
void TestMouseModeMessageForm::formOverTheViewCorner()
{
    RecordingView view;
    view.setMouseModeWithMessage(GLWidget::SetPositionMode, "Click.", "", "OK", "Cancel");
    MouseModeMessageForm *form = view.messageForm();
    QVERIFY(form);
    QCOMPARE(form->parentWidget(), &view);
    QVERIFY(!form->isWindow());
    QCOMPARE(form->pos(), QPoint(0, 0));
    QCOMPARE(form->size(), QSize(560, 83));
    QVERIFY(form->autoFillBackground());
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(form->palette().color(group, QPalette::Window), QColor(255, 248, 160));
    QCOMPARE(child<QLabel>(form, "label1")->font().pointSize(), 11);
    QCOMPARE(child<QLabel>(form, "label1")->alignment(), Qt::AlignCenter);
    for (const char *name : {"okButton", "midButton", "cancelButton"})
        QVERIFY(child<QPushButton>(form, name)->height() >= 30);
    // The shown panel is drawn in its colour.
    const QImage image = form->grab().toImage();
    // The grabbed pixel only shows the palette colour because autoFillBackground is on; without it
    // the corner would show whatever lies beneath.
    QCOMPARE(image.pixelColor(2, 2), QColor(255, 248, 160));
}

// The middle button reports an option and keeps the mode and the panel. OK ends the mode with
// mouseModeFinished, and Cancel ends it with mouseModeCanceled. Both return the view to NormalMode
// and remove the panel.
void TestMouseModeMessageForm::buttonsEndOrKeepTheMode()
{
    SquareScene scene;
    // The structured binding gives references to the scene's own model and view, so the spies
    // watch the view that the scene keeps.
    auto &[model, view] = scene;
    QSignalSpy finished(&view, &GLWidget::mouseModeFinished);
    QSignalSpy canceled(&view, &GLWidget::mouseModeCanceled);
    QSignalSpy option(&view, &GLWidget::mouseModeOptionCalled);
    QSignalSpy changed(&view, &GLWidget::mouseModeChanged);

    view.setMouseModeWithMessage(GLWidget::SetPositionMode, "Click.", "", "OK", "Cancel", "Option");
    QCOMPARE(view.mouseMode(), GLWidget::SetPositionMode);
    QPointer<MouseModeMessageForm> form = view.messageForm();
    QTest::mouseClick(child<QPushButton>(form, "midButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form, "midButton"), Qt::LeftButton);
    QCOMPARE(option.count(), 2);
    // The signals carry the mode as an int. The value is compared with the one the test expects
    // for the mode that was set.
    QCOMPARE(option.first().first().toInt(), 6);
    QVERIFY(form && form->isVisible());
    QCOMPARE(view.mouseMode(), GLWidget::SetPositionMode);

    QTest::mouseClick(child<QPushButton>(form, "okButton"), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), 6);
    QCOMPARE(view.mouseMode(), GLWidget::NormalMode);
    // Finishing a mode must not leave the view flagged as saved.
    QVERIFY(!view.isViewSaved());
    QVERIFY(!view.messageForm());
    processDeletions();
    QVERIFY(!form);

    view.setMouseModeWithMessage(GLWidget::AssignRegionMode, "Drag.", "", "OK", "Cancel");
    form = view.messageForm();
    QTest::mouseClick(child<QPushButton>(form, "cancelButton"), Qt::LeftButton);
    QCOMPARE(canceled.count(), 1);
    QCOMPARE(canceled.first().first().toInt(), 7);
    QCOMPARE(view.mouseMode(), GLWidget::NormalMode);
    processDeletions();
    QVERIFY(!form);
    QCOMPARE(finished.count(), 1);
    // No transition in the whole test, including the two setMouseModeWithMessage calls, may emit
    // mouseModeChanged.
    QVERIFY(changed.isEmpty());
}

// A second request must hide the old panel at once and cut it off from the view. A late okClicked
// from the old panel then does not finish the new ZoomRectMode, and after deletion only one panel
// child is left.
void TestMouseModeMessageForm::secondFormReplacesTheFirst()
{
    RecordingView view;
    QSignalSpy finished(&view, &GLWidget::mouseModeFinished);
    view.setMouseModeWithMessage(GLWidget::SetPositionMode, "First.", "", "OK", "Cancel");
    QPointer<MouseModeMessageForm> first = view.messageForm();
    view.setMouseModeWithMessage(GLWidget::ZoomRectMode, "Second.", "", "OK", "Cancel");
    MouseModeMessageForm *second = view.messageForm();
    QVERIFY(second && second != first);
    QCOMPARE(second->pos(), QPoint(0, 0));
    QCOMPARE(view.mouseMode(), GLWidget::ZoomRectMode);

    // The old panel no longer reaches the view, even before it is gone.
    if (first) {
        QVERIFY(!first->isVisible());
        emit first->okClicked();
    }
    QVERIFY(finished.isEmpty());
    processDeletions();
    QVERIFY(!first);
    QCOMPARE(view.findChildren<MouseModeMessageForm *>().size(), 1);
}

KELVA_TEST(TestMouseModeMessageForm)
#include "tst_mousemodemessageform.moc"
