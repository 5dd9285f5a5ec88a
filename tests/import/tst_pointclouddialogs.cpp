/*
 * Drives the two point cloud dialogs through their named child widgets, clicking and setting
 * values as a user would, then reads the dialog's result and accessors or the values stored in the
 * model's ModelInfoFile. child finds a widget by object name, and click sends it a left mouse
 * click. SelectPointCloudFormatDialog is checked for the XY switch and thinning it returns and for
 * its look. PointCloudConfigDialog is checked for how it reads, stores, applies and restores the
 * point size and the always-on-top flag.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "modelinfofile.h"
#include "pointcloudconfigdialog.h"
#include "selectpointcloudformatdialog.h"
#include "testregistry.h"
#include "waituntil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

template<typename T>
T *child(QWidget *dialog, const char *name)
{
    // Returns null when no child has that object name.
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

void click(QWidget *dialog, const char *name)
{
    QTest::mouseClick(child<QAbstractButton>(dialog, name), Qt::LeftButton);
}

} // namespace

class TestPointCloudDialogs : public QObject
{
    Q_OBJECT

private slots:
    void formatChoices_data();
    void formatChoices();
    void formatDialogLooks();
    void displaySettings();
    void leavingAfterApplyRestores_data();
    void leavingAfterApplyRestores();
};

void TestPointCloudDialogs::formatChoices_data()
{
    // step is a combo index, with -1 leaving the combo alone; the combo lists 2 to 10, so index 3
    // picks 5. Unchecked thinning gives 1, and checked thinning with the combo untouched gives its
    // first item, 2.
    QTest::addColumn<bool>("survey");
    QTest::addColumn<bool>("thinned");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("uncheckAgain");
    QTest::addColumn<bool>("switchXY");
    QTest::addColumn<int>("thinning");
    QTest::newRow("untouched") << false << false << -1 << false << false << 1;
    QTest::newRow("survey coordinates") << true << false << -1 << false << true << 1;
    QTest::newRow("thinning checked") << false << true << -1 << false << false << 2;
    QTest::newRow("every fifth") << true << true << 3 << false << true << 5;
    // Unchecking after picking 5 disables the combo, and thinning falls back to 1.
    QTest::newRow("five, then unchecked") << false << true << 3 << true << false << 1;
}

void TestPointCloudDialogs::formatChoices()
{
    QFETCH(bool, survey);
    QFETCH(bool, thinned);
    QFETCH(int, step);
    QFETCH(bool, uncheckAgain);
    QFETCH(bool, switchXY);
    QFETCH(int, thinning);
    SelectPointCloudFormatDialog dialog(QStringLiteral("/data/cloud.txt"), nullptr);
    dialog.show();
    auto *combo = child<QComboBox>(&dialog, "stepComboBox");
    // The step combo starts disabled and is enabled by the thinning check box.
    QVERIFY(!combo->isEnabled());
    if (survey)
        click(&dialog, "radioYXButton");
    if (thinned) {
        click(&dialog, "thinnedCheckBox");
        QVERIFY(combo->isEnabled());
    }
    if (step >= 0)
        combo->setCurrentIndex(step);
    if (uncheckAgain) {
        click(&dialog, "thinnedCheckBox");
        QVERIFY(!combo->isEnabled());
    }
    click(&dialog, "okButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.switchXY(), switchXY);
    QCOMPARE(dialog.thinning(), thinning);
}

void TestPointCloudDialogs::formatDialogLooks()
{
    SelectPointCloudFormatDialog dialog(QStringLiteral("/data/cloud.txt"), nullptr);
    // The dialog is frameless yet still carries a window title.
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Specify format of point cloud"));
    QCOMPARE(child<QLabel>(&dialog, "pathLabel")->text(), QStringLiteral("/data/cloud.txt"));
    auto *combo = child<QComboBox>(&dialog, "stepComboBox");
    // Nine items, running from 2 to 10 as the first and last texts show.
    QCOMPARE(combo->count(), 9);
    QCOMPARE(combo->itemText(0), QStringLiteral("2"));
    QCOMPARE(combo->itemText(8), QStringLiteral("10"));
    QVERIFY(child<QPushButton>(&dialog, "okButton")->isDefault());
    const QColor shade = dialog.palette().color(dialog.backgroundRole());
    // Either of two grays passes, so the check holds whichever one the dialog uses.
    QVERIFY(shade == QColor(Qt::darkGray) || shade == QColor(Qt::lightGray));

    dialog.show();
    click(&dialog, "cancelButton");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestPointCloudDialogs::displaySettings()
{
    // A model with one point cloud layer; each dialog reads and writes the model's ModelInfoFile
    // through that layer.
    AnalysisModel model(QStringLiteral("/data/cloud.txt"), 1, QString());
    ElementLayer *layer = model.createElementLayer(1, QStringLiteral("PointCloud"), nullptr);
    ModelInfoFile *settings = model.modelInfoFile();
    {
        // Missing keys open as size 1.5, not in front.
        PointCloudConfigDialog dialog(layer, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Display setting of point cloud"));
        QCOMPARE(child<QDoubleSpinBox>(&dialog, "pointSizeSpinBox")->value(), 1.5);
        QVERIFY(!child<QCheckBox>(&dialog, "showAlwaysTopCheckBox")->isChecked());
        dialog.show();
        child<QDoubleSpinBox>(&dialog, "pointSizeSpinBox")->setValue(4.2);
        click(&dialog, "showAlwaysTopCheckBox");
        click(&dialog, "okButton");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    // The stored values outlive the dialog and are read after its block has ended.
    QCOMPARE(settings->pointCloudValue("PointCloudPointSize", 0).toDouble(), 4.2);
    QCOMPARE(settings->pointCloudValue("PointCloudAlwaysTop", 0).toInt(), 1);
    {
        // Apply 3.0, then Cancel: the opening values come back.
        PointCloudConfigDialog dialog(layer, nullptr);
        // The second dialog opens with what OK stored, not with the defaults.
        QCOMPARE(child<QDoubleSpinBox>(&dialog, "pointSizeSpinBox")->value(), 4.2);
        QVERIFY(child<QCheckBox>(&dialog, "showAlwaysTopCheckBox")->isChecked());
        dialog.show();
        child<QDoubleSpinBox>(&dialog, "pointSizeSpinBox")->setValue(3.0);
        click(&dialog, "showAlwaysTopCheckBox");
        // Apply writes at once and leaves the dialog open.
        click(&dialog, "applyButton");
        QCOMPARE(settings->pointCloudValue("PointCloudPointSize", 0).toDouble(), 3.0);
        QCOMPARE(settings->pointCloudValue("PointCloudAlwaysTop", 0).toInt(), 0);
        QVERIFY(dialog.isVisible());
        click(&dialog, "cancelButton");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    // Cancel restores what the dialog opened with, 4.2 and on top, not the defaults.
    QCOMPARE(settings->pointCloudValue("PointCloudPointSize", 0).toDouble(), 4.2);
    QCOMPARE(settings->pointCloudValue("PointCloudAlwaysTop", 0).toInt(), 1);
}

void TestPointCloudDialogs::leavingAfterApplyRestores_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

// Escape is the dialog's cancel: both undo what Apply stored.
void TestPointCloudDialogs::leavingAfterApplyRestores()
{
    QFETCH(bool, escape);
    AnalysisModel model(QStringLiteral("/data/cloud.txt"), 1, QString());
    ElementLayer *layer = model.createElementLayer(1, QStringLiteral("PointCloud"), nullptr);
    ModelInfoFile *settings = model.modelInfoFile();
    // Values stored before the dialog opens, 2.5 and 1, are what both ways out must bring back.
    settings->setPointCloudValue(QStringLiteral("PointCloudPointSize"), 2.5);
    settings->setPointCloudValue(QStringLiteral("PointCloudAlwaysTop"), 1);
    PointCloudConfigDialog dialog(layer, nullptr);
    dialog.show();
    // Waits until the window is exposed before any input is sent.
    waitForExposed(&dialog);
    auto *size = child<QDoubleSpinBox>(&dialog, "pointSizeSpinBox");
    size->setValue(6.0);
    click(&dialog, "showAlwaysTopCheckBox");
    click(&dialog, "applyButton");
    QCOMPARE(settings->pointCloudValue("PointCloudPointSize", 0).toDouble(), 6.0);
    QCOMPARE(settings->pointCloudValue("PointCloudAlwaysTop", 0).toInt(), 0);

    if (escape) {
        // The key goes to the focused spin box, so Escape has to get from that child to the
        // dialog.
        size->setFocus();
        QTest::keyClick(size, Qt::Key_Escape);
    } else {
        click(&dialog, "cancelButton");
    }

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(settings->pointCloudValue("PointCloudPointSize", 0).toDouble(), 2.5);
    QCOMPARE(settings->pointCloudValue("PointCloudAlwaysTop", 0).toInt(), 1);
}

// Including the generated .moc is needed because the Q_OBJECT class is declared in this .cpp.
KELVA_TEST(TestPointCloudDialogs)
#include "tst_pointclouddialogs.moc"
