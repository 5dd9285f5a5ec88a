/*
 * Drives the contour-line dialog and the contour visual form through their widgets and checks what
 * each leaves in an analysis model. Each test builds a fresh model with slopeModel, finds child
 * widgets by object name and sets text or group checks. It then presses OK or calls applyConfig
 * while a ModalAnswerer answers any message box or colour dialog and collects their texts. Results
 * are read back as a pipe-joined summary of the model's contour layers, together with layerAdded
 * and updated signal counts, node counts and traced segment counts, so a refusal can be shown to
 * change nothing.
 */
#include "contourfixture.h"
#include "contourlinedialog.h"
#include "contourlinevisform.h"
#include "enterkey.h"
#include "modalanswerer.h"
#include "testregistry.h"
#include "widgetlookup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Snapshot of one contour layer's name, span, line width and colour, compared as text through
// describe.
struct Made
{
    QString name;
    // The expected rows show this as the typed interval times 100: 2.5 becomes 250, and the form
    // shows a stored 1000 as 10.
    int span;
    int width;
    QColor color;
};

// The contour layers of the model in the order they were made.
QList<Made> contourLayers(const AnalysisModel &model)
{
    QList<Made> made;
    for (int number : model.elementLayers()) {
        // Layers that are not contour layers fail the cast and are skipped, so other element
        // layers never appear in the summary.
        if (auto *layer = qobject_cast<ContourLineLayer *>(model.elementLayer(number)))
            made.append({layer->name(), layer->span(), layer->lineWidth(), layer->color()});
    }
    return made;
}

// Joins layers as name:span:width:colour with '|', colour as #rrggbb, for example "Index
// contour:250:3:#000000"; an empty list gives an empty string, which the "neither" row expects.
QString describe(const QList<Made> &made)
{
    QStringList parts;
    for (const Made &m : made)
        parts << QStringLiteral("%1:%2:%3:%4").arg(m.name).arg(m.span).arg(m.width).arg(m.color.name());
    return parts.join(QLatin1Char('|'));
}

void setText(QWidget &parent, const char *edit, const QString &text)
{
    child<QLineEdit>(parent, edit)->setText(text);
}

// Presses OK on the dialog, answering boxes with OK; the texts of the boxes.
QStringList pressOk(ContourLineDialog &dialog)
{
    // The answerer must exist before the click, because a refusal shows a box from inside click();
    // it answers each box with OK and records its text.
    ModalAnswerer answerer(QStringLiteral("OK"));
    child<QPushButton>(dialog, "okButton")->click();
    return answerer.texts();
}

// Applies the form, answering boxes with OK; the texts of the boxes.
QStringList apply(ContourLineVisForm &form, bool *applied = nullptr)
{
    // applied is optional; when given it receives applyConfig's return, so a test can tell a
    // refusal (false) from success.
    ModalAnswerer answerer(QStringLiteral("OK"));
    const bool done = form.applyConfig();
    if (applied)
        *applied = done;
    return answerer.texts();
}

} // namespace

class TestContourForms : public QObject
{
    Q_OBJECT

private slots:
    void dialogDefaults();
    void dialogRows_data();
    void dialogRows();
    void dialogRefuses_data();
    void dialogRefuses();
    void negativeIntervalTracesLikePositive();
    void dialogEnterPressesOk_data();
    void dialogEnterPressesOk();
    void formShowsLayer();
    void formRetracesOnlyForNewSpan();
    void formNamesUnnamedLayer();
    void formKeepsFirstColourPick();
    void formRefusalChangesNothing_data();
    void formRefusalChangesNothing();
    void formKeepsWidthWithoutEntry();
};

void TestContourForms::dialogDefaults()
{
    auto model = slopeModel(100);
    QSignalSpy added(model.get(), &AnalysisModel::layerAdded);
    ContourLineDialog dialog(model.get(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Contour Line"));
    QCOMPARE(dialog.size(), QSize(201, 284));
    // With no edits, OK makes two layers, intermediate before index, each announced once through
    // layerAdded; the index layer gets parameter 2 and is traced at once.
    QVERIFY(pressOk(dialog).isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(describe(contourLayers(*model)),
             QStringLiteral("Intermediate contour:1000:1:#000000|Index contour:5000:3:#000000"));
    QCOMPARE(added.count(), 2);
    const auto *index = qobject_cast<ContourLineLayer *>(model->findLayer(QStringLiteral("Index contour")));
    QCOMPARE(index->parameter(), 2);
    QVERIFY(segmentCount(index) > 0);
}

void TestContourForms::dialogRows_data()
{
    QTest::addColumn<bool>("index");
    QTest::addColumn<bool>("intermediate");
    QTest::addColumn<QString>("indexInterval");
    QTest::addColumn<QString>("intermediateName");
    QTest::addColumn<QString>("made");
    QTest::newRow("index only") << true << false << "50" << "Intermediate contour"
                                << "Index contour:5000:3:#000000";
    // The intermediate group is unchecked, so its empty name is not refused; 0.125 times 100 is
    // 12.5, which the expected span records as 13.
    QTest::newRow("unchecked group unread") << true << false << "0.125" << ""
                                            << "Index contour:13:3:#000000";
    QTest::newRow("interval 2.5") << true << false << "2.5" << "" << "Index contour:250:3:#000000";
    // A negative interval is accepted and stored negative, as -1000.
    QTest::newRow("negative interval") << true << false << "-10" << "" << "Index contour:-1000:3:#000000";
    // With both groups unchecked, OK still accepts and no layer is made, so the summary is empty.
    QTest::newRow("neither") << false << false << "50" << "" << "";
}

void TestContourForms::dialogRows()
{
    QFETCH(bool, index);
    QFETCH(bool, intermediate);
    QFETCH(QString, indexInterval);
    QFETCH(QString, intermediateName);
    QFETCH(QString, made);

    auto model = slopeModel(100);
    ContourLineDialog dialog(model.get(), nullptr);
    child<QGroupBox>(dialog, "majorContourGroup")->setChecked(index);
    child<QGroupBox>(dialog, "minorContourGroup")->setChecked(intermediate);
    setText(dialog, "majorSpanEdit", indexInterval);
    setText(dialog, "minorNameEdit", intermediateName);
    QVERIFY(pressOk(dialog).isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(describe(contourLayers(*model)), made);
}

void TestContourForms::dialogRefuses_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString parameter = QStringLiteral("Please specify the parameter.");
    // The same message covers an empty name, an empty interval, a non-number and an interval that
    // scales to span 0 (0.001 times 100 is 0.1).
    QTest::newRow("no index name") << 100.0 << "majorNameEdit" << "" << parameter;
    QTest::newRow("no intermediate interval") << 100.0 << "minorSpanEdit" << "" << parameter;
    QTest::newRow("interval 0") << 100.0 << "minorSpanEdit" << "0.001" << parameter;
    QTest::newRow("no number") << 100.0 << "majorSpanEdit" << "abc" << parameter;
    // With top 1000, an interval of 0.01 is span 1, too many levels; the expected text comes from
    // the layer's own helper given 0, 1000 and 1.
    QTest::newRow("too many levels") << 1000.0 << "majorSpanEdit" << "0.01"
                                     << ContourLineLayer::tooManyLevelsMessage(0, 1000, 1);
}

// A refusal leaves the dialog open and the model without a new layer.
void TestContourForms::dialogRefuses()
{
    QFETCH(double, top);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, message);

    auto model = slopeModel(top);
    QSignalSpy added(model.get(), &AnalysisModel::layerAdded);
    ContourLineDialog dialog(model.get(), nullptr);
    // Shown so that isVisible after the refusal proves the dialog stayed open.
    dialog.show();
    setText(dialog, edit.toLatin1().constData(), text);
    // Captured before OK: tracing adds nodes, so an unchanged count shows nothing was traced.
    const unsigned int nodes = model->nodeCount();
    QCOMPARE(pressOk(dialog), QStringList{message});
    QVERIFY(dialog.isVisible());
    QVERIFY(contourLayers(*model).isEmpty());
    QCOMPARE(added.count(), 0);
    QCOMPARE(model->nodeCount(), nodes);
}

void TestContourForms::negativeIntervalTracesLikePositive()
{
    QList<int> segments;
    // Each interval gets its own model and dialog, so the two traces share nothing; only the index
    // group is used.
    for (const QString interval : {QStringLiteral("10"), QStringLiteral("-10")}) {
        auto model = slopeModel(100);
        ContourLineDialog dialog(model.get(), nullptr);
        child<QGroupBox>(dialog, "minorContourGroup")->setChecked(false);
        setText(dialog, "majorSpanEdit", interval);
        QVERIFY(pressOk(dialog).isEmpty());
        segments << segmentCount(qobject_cast<ContourLineLayer *>(model->findLayer(QStringLiteral("Index contour"))));
    }
    QVERIFY(segments.first() > 0);
    // The negative interval must trace as many segments as its positive value, and more than zero.
    QCOMPARE(segments.last(), segments.first());
}

void TestContourForms::dialogEnterPressesOk_data()
{
    QTest::addColumn<QString>("field");
    // One row per text field, named by the field's object name.
    for (const char *field : {"majorNameEdit", "majorSpanEdit", "minorNameEdit", "minorSpanEdit"})
        QTest::newRow(field) << field;
}

// Enter in a field is OK, never a line-colour button.
void TestContourForms::dialogEnterPressesOk()
{
    QFETCH(QString, field);
    auto model = slopeModel(100);
    ContourLineDialog dialog(model.get(), nullptr);
    dialog.show();
    // Its record of boxes must stay empty, proving Enter in a field opened no message box and no
    // colour dialog.
    ModalAnswerer answerer;
    QCOMPARE(buttonsEnterClicks(child<QWidget>(dialog, field.toLatin1().constData())), QStringList{"okButton"});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(answerer.boxes().isEmpty());
}

void TestContourForms::formShowsLayer()
{
    auto model = slopeModel(100);
    ContourLineLayer *layer = addContourLayer(*model, QStringLiteral("lines"), 1000, Qt::red, 3);
    ContourLineVisForm form(nullptr);
    form.setLayer(layer);
    QCOMPARE(child<QLineEdit>(form, "nameEdit")->text(), QStringLiteral("lines"));
    // The stored span 1000 is shown divided by 100.
    QCOMPARE(child<QLineEdit>(form, "spanEdit")->text(), QStringLiteral("10"));
    QCOMPARE(child<QComboBox>(form, "lineWidthComboBox")->currentText(), QStringLiteral("3"));
    // The colour button's icon is the swatch; its centre pixel at 16,16 of a 32 by 32 pixmap must
    // be the layer's red.
    const QImage swatch = child<QPushButton>(form, "lineColorButton")->icon().pixmap(32, 32).toImage();
    QCOMPARE(swatch.pixelColor(16, 16), QColor(Qt::red));
}

void TestContourForms::formRetracesOnlyForNewSpan()
{
    auto model = slopeModel(100);
    ContourLineLayer *layer = addContourLayer(*model, QStringLiteral("lines"), 1000);
    // Traced first, so before counts real segments and the first apply can be checked to leave
    // them alone.
    model->buildContourLines(layer, true);
    const int before = segmentCount(layer);
    ContourLineVisForm form(nullptr);
    form.setLayer(layer);
    // The spy starts after setLayer, so it counts only updates from the two applies below.
    QSignalSpy updates(layer, &ElementLayer::updated);

    unsigned int nodes = model->nodeCount();
    bool applied = false;
    // Applying with nothing changed must succeed without retracing: node and segment counts stay
    // the same.
    QVERIFY(apply(form, &applied).isEmpty());
    QVERIFY(applied);
    QCOMPARE(model->nodeCount(), nodes);
    QCOMPARE(segmentCount(layer), before);

    // 2.5 becomes span 250, a quarter of 1000, so more levels are traced, adding nodes and
    // segments.
    setText(form, "spanEdit", QStringLiteral("2.5"));
    QVERIFY(apply(form, &applied).isEmpty());
    QVERIFY(applied);
    QCOMPARE(layer->span(), 250);
    QVERIFY(model->nodeCount() > nodes);
    QVERIFY(segmentCount(layer) > before);
    QVERIFY(updates.count() >= 2);
}

void TestContourForms::formNamesUnnamedLayer()
{
    auto model = slopeModel(100);
    // An empty name makes the form fill the name edit with the layer's property number, and
    // applying saves that number as the name.
    ContourLineLayer *layer = addContourLayer(*model, QString(), 1000);
    ContourLineVisForm form(nullptr);
    form.setLayer(layer);
    const QString number = QString::number(layer->propertyNumber());
    QCOMPARE(child<QLineEdit>(form, "nameEdit")->text(), number);
    QVERIFY(apply(form).isEmpty());
    QCOMPARE(layer->name(), number);
}

void TestContourForms::formKeepsFirstColourPick()
{
    auto model = slopeModel(100);
    ContourLineLayer *layer = addContourLayer(*model, QStringLiteral("lines"), 1000);
    ContourLineVisForm form(nullptr);
    form.setLayer(layer);
    {
        ModalAnswerer answerer;
        answerer.setColor(QColor(0, 128, 255));
        child<QPushButton>(form, "lineColorButton")->click();
        QCOMPARE(answerer.boxes().first().title, QStringLiteral("Select Color"));
    }
    {
        // No colour is set on this answerer; the apply below checks that this second pick does not
        // overwrite the first.
        ModalAnswerer cancelling;
        child<QPushButton>(form, "lineColorButton")->click();
    }
    QVERIFY(apply(form).isEmpty());
    QCOMPARE(layer->color(), QColor(0, 128, 255));
}

void TestContourForms::formRefusalChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "" << "5" << "Please input the layer name.";
    QTest::newRow("no span") << "other" << "" << "Please input the contour span.";
    QTest::newRow("no number") << "other" << "five" << "Please input the contour span correctly.";
    // 0.004 times 100 rounds to span 0, which is refused with the same message as a non-number.
    QTest::newRow("span 0") << "other" << "0.004" << "Please input the contour span correctly.";
    QTest::newRow("too many levels") << "other" << "0.01" << ContourLineLayer::tooManyLevelsMessage(0, 1000, 1);
}

void TestContourForms::formRefusalChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, span);
    QFETCH(QString, message);

    auto model = slopeModel(1000);
    // Traced beforehand with blue and width 2, so the summary and the segment count can show the
    // refused apply kept both.
    ContourLineLayer *layer = addContourLayer(*model, QStringLiteral("lines"), 10000, Qt::blue, 2);
    model->buildContourLines(layer, true);
    const int segments = segmentCount(layer);
    ContourLineVisForm form(nullptr);
    form.setLayer(layer);
    setText(form, "nameEdit", name);
    setText(form, "spanEdit", span);
    // A width change is staged too, so the summary check proves a refused apply drops the width as
    // well as the name and span.
    child<QComboBox>(form, "lineWidthComboBox")->setCurrentIndex(4);

    // Starts true, so the false check below proves apply wrote the result.
    bool applied = true;
    QCOMPARE(apply(form, &applied), QStringList{message});
    QVERIFY(!applied);
    QCOMPARE(describe(contourLayers(*model)), QStringLiteral("lines:10000:2:#0000ff"));
    QCOMPARE(segmentCount(layer), segments);
}

void TestContourForms::formKeepsWidthWithoutEntry()
{
    auto model = slopeModel(100);
    ContourLineLayer *layer = addContourLayer(*model, QStringLiteral("lines"), 1000, Qt::black, 7);
    ContourLineVisForm form(nullptr);
    form.setLayer(layer);
    // Width 7 matches no combo entry, so nothing is selected (-1); applying without a pick must
    // keep 7 rather than read the empty combo.
    QCOMPARE(child<QComboBox>(form, "lineWidthComboBox")->currentIndex(), -1);
    QVERIFY(apply(form).isEmpty());
    QCOMPARE(layer->lineWidth(), 7);
}

// The moc include that follows is needed because TestContourForms declares Q_OBJECT in this source
// file, so its meta-object code must be compiled here.
KELVA_TEST(TestContourForms)
#include "tst_contourforms.moc"
