/*
 * Tests LayerConfigDialog against a one-layer model built by LayerFixture. The dialog keeps a
 * draft: name edits, colour choices and the 0–100 opacity slider reach the layer only on Apply or
 * OK. Cancel, Escape and the close button put back the name and colour the layer had when the
 * dialog opened, even after several Applies. ModalAnswerer answers the colour chooser so no user
 * is needed. Apply compares the draft with the layer as it is now, so it emits colorUpdated only
 * on a real change and keeps an alpha the slider cannot show exactly.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "layerconfigdialog.h"
#include "modalanswerer.h"
#include "modelbuilder.h"
#include "testregistry.h"
#include "widgetlookup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <memory>

namespace {

// The alpha of 128 shows on the slider as 50, since 128/255 is about 50.2 percent.
const QColor Opening(200, 100, 50, 128);

QSlider *slider(QWidget &dialog)
{
    return child<QSlider>(dialog, "transparencylSlider");
}

QLineEdit *nameEdit(QWidget &dialog)
{
    return child<QLineEdit>(dialog, "layerNameEdit");
}

void click(QWidget &dialog, const char *name)
{
    child<QAbstractButton>(dialog, name)->click();
}

void retype(QLineEdit *edit, const QString &text)
{
    // Selecting everything and deleting it first leaves only the new text, as a user retyping the
    // name would.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A model with one point layer, property 7, named "Wells".
struct LayerFixture
{
    LayerFixture()
        : model(QStringLiteral("m.dxf"), 0, QString())
    {
        addNodes(model, 1);
        const int node = 10;
        model.addElement(1, 1, 7, &node);
        layer = model.elementLayer(7);
        layer->setName(QStringLiteral("Wells"));
        layer->setDisplayName(QStringLiteral("Wells"));
        // The colour is set last, so every test starts from Opening.
        layer->setColor(Opening);
    }

    AnalysisModel model;
    ElementLayer *layer = nullptr;
};

} // namespace

class TestLayerConfigDialog : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheLayer_data();
    void opensOnTheLayer();
    void sliderOnlyChangesAlpha();
    void chosenColourSurvivesCancelledSecondChoice();
    void applyComparesWithTheLayerNow();
    void cancelRestoresOpening();
    void cancelUnchangedSendsNothing();
    void escapeRestoresOpening_data();
    void escapeRestoresOpening();
    void untouchedApplyKeepsTheAlpha_data();
    void untouchedApplyKeepsTheAlpha();
    void okApplies();
    void japanese();
};

// The slider shows alpha as a rounded percent. For example, 128 gives 50.2, so 50; 127 gives 49.8,
// so 50; 1 gives 0.4, so 0; 255 gives 100.
void TestLayerConfigDialog::opensOnTheLayer_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("slider");
    QTest::newRow("half") << 128 << 50;
    QTest::newRow("just above half") << 127 << 50;
    QTest::newRow("alpha 1 of 255") << 1 << 0;
    QTest::newRow("opaque") << 255 << 100;
    QTest::newRow("invisible") << 0 << 0;
}

void TestLayerConfigDialog::opensOnTheLayer()
{
    QFETCH(int, alpha);
    QFETCH(int, slider);

    LayerFixture f;
    QColor color = Opening;
    color.setAlpha(alpha);
    f.layer->setColor(color);
    LayerConfigDialog dialog(f.layer, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Layer Setting"));
    QCOMPARE(nameEdit(dialog)->text(), QStringLiteral("Wells"));
    QCOMPARE(::slider(dialog)->value(), slider);
    QCOMPARE(::slider(dialog)->minimum(), 0);
    QCOMPARE(::slider(dialog)->maximum(), 100);

    auto *button = child<QToolButton>(dialog, "colorButton");
    const QImage icon = button->icon().pixmap(button->iconSize()).toImage();
    QCOMPARE(icon.size(), button->iconSize());
    // The icon has a clear border about three pixels wide. Inside it, the layer colour is drawn
    // with the alpha dropped.
    QCOMPARE(icon.pixelColor(3, 3).alpha(), 0);
    QCOMPARE(icon.pixelColor(icon.width() / 2, icon.height() / 2), QColor(200, 100, 50));
    QCOMPARE(icon.pixelColor(icon.width() - 4, icon.height() - 4), QColor(200, 100, 50));
    QCOMPARE(icon.pixelColor(icon.width() - 3, icon.height() - 3).alpha(), 0);
}

void TestLayerConfigDialog::sliderOnlyChangesAlpha()
{
    LayerFixture f;
    QSignalSpy colours(f.layer, &ElementLayer::colorUpdated);
    LayerConfigDialog dialog(f.layer, nullptr);
    // 20 percent of 255 is 51. The RGB part stays the same and one colorUpdated is emitted.
    slider(dialog)->setValue(20);
    click(dialog, "applyButton");

    QCOMPARE(colours.count(), 1);
    QCOMPARE(f.layer->color().rgb(), Opening.rgb());
    QCOMPARE(f.layer->color().alpha(), 51);
}

void TestLayerConfigDialog::chosenColourSurvivesCancelledSecondChoice()
{
    LayerFixture f;
    LayerConfigDialog dialog(f.layer, nullptr);
    ModalAnswerer answerer;
    answerer.setColor(Qt::green);
    click(dialog, "colorButton");
    // An invalid colour stands for a cancelled chooser, so the green from the first choice stays
    // in the draft.
    answerer.setColor(QColor());
    click(dialog, "colorButton");
    QCOMPARE(answerer.boxes().size(), 2);
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("Select color"));
    QCOMPARE(f.layer->color(), Opening); // nothing reaches the layer before Apply

    click(dialog, "applyButton");
    // The chosen green keeps the opening alpha of 128.
    QCOMPARE(f.layer->color(), QColor(0, 255, 0, 128));
}

void TestLayerConfigDialog::applyComparesWithTheLayerNow()
{
    LayerFixture f;
    LayerConfigDialog dialog(f.layer, nullptr);
    dialog.show();
    retype(nameEdit(dialog), QStringLiteral("Shallow, wells"));
    click(dialog, "applyButton");
    QCOMPARE(f.layer->displayName(), QStringLiteral("Shallow, wells"));

    // Typing the opening name back and applying renames the layer back.
    retype(nameEdit(dialog), QStringLiteral("Wells"));
    click(dialog, "applyButton");
    QCOMPARE(f.layer->displayName(), QStringLiteral("Wells"));

    slider(dialog)->setValue(100);
    click(dialog, "applyButton");
    // Going from 100 back to 50 percent gives 127.5, which rounds to 128, the opening alpha.
    slider(dialog)->setValue(50);
    click(dialog, "applyButton");
    QCOMPARE(f.layer->color(), Opening);
}

void TestLayerConfigDialog::cancelRestoresOpening()
{
    LayerFixture f;
    LayerConfigDialog dialog(f.layer, nullptr);
    dialog.show();
    ModalAnswerer answerer;
    answerer.setColor(Qt::blue);
    click(dialog, "colorButton");
    retype(nameEdit(dialog), QStringLiteral("Deep"));
    click(dialog, "applyButton");
    QCOMPARE(f.layer->displayName(), QStringLiteral("Deep"));

    // Cancel after an Apply still restores the opening name and colour.
    click(dialog, "cancelButton");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.layer->displayName(), QStringLiteral("Wells"));
    QCOMPARE(f.layer->color(), Opening);
}

void TestLayerConfigDialog::cancelUnchangedSendsNothing()
{
    LayerFixture f;
    QSignalSpy updates(f.layer, &ElementLayer::updated);
    QSignalSpy names(f.layer, &ElementLayer::displayNameUpdated);
    LayerConfigDialog dialog(f.layer, nullptr);
    // Cancelling with nothing changed emits neither signal.
    click(dialog, "cancelButton");
    QCOMPARE(updates.count(), 0);
    QCOMPARE(names.count(), 0);
}

void TestLayerConfigDialog::escapeRestoresOpening_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("close button") << false;
}

// Escape and the close button are the dialog's cancel.
void TestLayerConfigDialog::escapeRestoresOpening()
{
    QFETCH(bool, escape);

    LayerFixture f;
    LayerConfigDialog dialog(f.layer, nullptr);
    dialog.show();
    retype(nameEdit(dialog), QStringLiteral("Deep"));
    click(dialog, "applyButton");
    retype(nameEdit(dialog), QStringLiteral("Deeper"));
    slider(dialog)->setValue(10);
    click(dialog, "applyButton");
    if (escape)
        QTest::keyClick(nameEdit(dialog), Qt::Key_Escape);
    else
        dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.layer->displayName(), QStringLiteral("Wells"));
    QCOMPARE(f.layer->color(), Opening);
}

void TestLayerConfigDialog::untouchedApplyKeepsTheAlpha_data()
{
    QTest::addColumn<int>("alpha");
    QTest::newRow("1") << 1;
    QTest::newRow("77") << 77;
    QTest::newRow("127") << 127;
    QTest::newRow("254") << 254;
}

// The slider shows whole percents; an Apply that did not move it keeps the alpha exactly.
void TestLayerConfigDialog::untouchedApplyKeepsTheAlpha()
{
    // Each alpha here falls between whole percents. For example, 1 shows as 0 percent, and
    // converting that back would make the layer invisible, so an untouched Apply must keep the
    // alpha as it was.
    QFETCH(int, alpha);
    LayerFixture f;
    QColor colour = Opening;
    colour.setAlpha(alpha);
    f.layer->setColor(colour);
    QSignalSpy colours(f.layer, &ElementLayer::colorUpdated);
    LayerConfigDialog dialog(f.layer, nullptr);
    click(dialog, "applyButton");
    QCOMPARE(f.layer->color().alpha(), alpha);
    QCOMPARE(colours.count(), 0);
}

void TestLayerConfigDialog::okApplies()
{
    LayerFixture f;
    LayerConfigDialog dialog(f.layer, nullptr);
    dialog.show();
    retype(nameEdit(dialog), QStringLiteral("Deep"));
    slider(dialog)->setValue(100);
    click(dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.layer->displayName(), QStringLiteral("Deep"));
    // A slider at 100 makes the colour fully opaque, which equals QColor(200, 100, 50).
    QCOMPARE(f.layer->color(), QColor(200, 100, 50));
}

void TestLayerConfigDialog::japanese()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    QCoreApplication::installTranslator(&translator);
    LayerFixture f;
    LayerConfigDialog dialog(f.layer, nullptr);
    // The translator is removed right after construction. The checks still pass because the dialog
    // takes its texts while it is being built.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("レイヤー設定"));
    QCOMPARE(child<QLabel>(dialog, "label_5")->text(), QStringLiteral("不透明"));
    QCOMPARE(child<QPushButton>(dialog, "applyButton")->text(), QStringLiteral("適用"));
}

KELVA_TEST(TestLayerConfigDialog)
#include "tst_layerconfigdialog.moc"
