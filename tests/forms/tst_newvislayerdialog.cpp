/*
 * Tests the dialog that makes a visualization layer on a model: the name it proposes, the kinds it
 * offers for the chosen data set, how it refuses a name or kind with a message box while staying
 * open, and what follows a good OK. After a good OK the layer is added, survives a save and
 * reload, and gets a row in the visibility widget. Each test builds its model's layers and data
 * sets before making the dialog, because the proposal and combos are read straight after
 * construction. pressOk types a name and clicks OK while a ModalAnswerer records any message box.
 */
#include "contourlinelayer.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "newvislayerdialog.h"
#include "simpledepthdataset.h"
#include "simplepointdataset.h"
#include "testregistry.h"
#include "txtsurfaceinterface.h"
#include "visfixture.h"
#include "visibilitywidget.h"
#include "visibilitywidgetitem.h"
#include "modeltreewidget.h"
#include "widgetlookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Texts are taken in index order, so comparing with a QStringList checks order as well as content;
// an empty combo gives an empty list.
QStringList comboTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QLineEdit *nameEdit(QWidget &dialog)
{
    return child<QLineEdit>(dialog, "layerNameEdit");
}

// Types the name and presses OK on a shown dialog; returns the boxes that came.
QStringList pressOk(NewVisLayerDialog &dialog, const QString &name)
{
    // The text is set before the click, so the dialog checks this name rather than its own
    // proposal.
    nameEdit(dialog)->setText(name);
    // The answerer is made before the click, so it is in place for any box shown during click().
    // An empty result means no box appeared, which the tests take as success.
    ModalAnswerer answerer(QStringLiteral("OK"));
    child<QPushButton>(dialog, "okButton")->click();
    return answerer.texts();
}

// A model with a plain layer "ground" and a data set offering the contour kind.
struct ContourHost
{
    // Builds node 10 at the origin and plain layer 1 "ground" with one element on that node. It
    // also adds data set "Levels", whose only offered kind is the contour kind, so OK makes a
    // ContourLineLayer.
    explicit ContourHost(const QString &path = QStringLiteral("host.dxf"))
        : model(new HostModel(path))
    {
        const int node = 10;
        model->addNode(10, 0, 0, 0);
        model->createElementLayer(1, QStringLiteral("ground"), nullptr);
        // addElement takes the node ids by pointer, so the id is held in a named constant rather
        // than passed as a literal.
        model->addElement(1, 1, 1, &node);
        model->addDataSet(new SteppedData(model.get(), QStringLiteral("Levels"), 1,
                                          {ContourLineLayer::KindCode}));
    }

    // Owned here so each test frees its model; newLayerGetsARow releases it to the window instead.
    std::unique_ptr<HostModel> model;
};

} // namespace

class TestNewVisLayerDialog : public QObject
{
    Q_OBJECT

private slots:
    void proposedName_data();
    void proposedName();
    void kindsOfChosenDataSet();
    void withoutDataSetNothingToMake();
    void refusedNames_data();
    void refusedNames();
    void kindNotMadeKeepsDialogOpen();
    void anyOtherNameMakesTheLayer_data();
    void anyOtherNameMakesTheLayer();
    void nameWithSeparatorsSurvivesSave();
    void newLayerGetsARow();
    void japanese();
};

// The proposal is the first free name: the base name if unused, or else the lowest suffix from 2
// up. "two taken" gives 3, and "gap" gives 2 although 3 is taken. A plain layer called "ground"
// does not block the base name.
void TestNewVisLayerDialog::proposedName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("proposal");
    QTest::newRow("free") << QStringList{"ground"} << "Visualization Layer";
    QTest::newRow("two taken") << QStringList{"Visualization Layer", "Visualization Layer 2"}
                               << "Visualization Layer 3";
    QTest::newRow("gap") << QStringList{"Visualization Layer", "Visualization Layer 3"}
                         << "Visualization Layer 2";
}

void TestNewVisLayerDialog::proposedName()
{
    QFETCH(QStringList, names);
    QFETCH(QString, proposal);

    HostModel model;
    // Each listed name becomes an element layer with ids 1, 2, …, and a data set is added so the
    // dialog has one to offer.
    for (int i = 0; i < names.size(); ++i)
        model.createElementLayer(i + 1, names.at(i), nullptr);
    model.addDataSet(new SteppedData(&model, QStringLiteral("d"), 1));
    NewVisLayerDialog dialog(&model, nullptr);
    QCOMPARE(nameEdit(dialog)->text(), proposal);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New visualization layer"));
}

void TestNewVisLayerDialog::kindsOfChosenDataSet()
{
    HostModel model;
    auto *points = new SimplePointDataSet(&model);
    points->setName(QStringLiteral("Points"));
    auto *depths = new SimpleDepthDataSet(&model);
    depths->setName(QStringLiteral("Depths"));
    model.addDataSet(points);
    model.addDataSet(depths);
    NewVisLayerDialog dialog(&model, nullptr);
    auto *dataSets = child<QComboBox>(dialog, "dataSetCombo");
    auto *kinds = child<QComboBox>(dialog, "layerKindCombo");
    QCOMPARE(comboTexts(dataSets), (QStringList{"Points", "Depths"}));
    // Item data hold kind codes: the point set offers 8 kinds, the first shown as "Simple(pt)" and
    // the last carrying 32.
    QCOMPARE(kinds->count(), 8);
    QCOMPARE(kinds->itemText(0), QStringLiteral("Simple(pt)"));
    QCOMPARE(kinds->itemData(7).toInt(), 32);

    // Changing the data set refills the kind combo; the depth set offers six kinds, the first
    // carrying code 2. OK stays enabled because the depth set still has kinds.
    dataSets->setCurrentIndex(1);
    QCOMPARE(comboTexts(kinds), (QStringList{"Simple(pline)", "Simple(quad)", "Simple(cc)", "Simple(sp)",
                                             "Simple(cyl)", "Simple(hex)"}));
    QCOMPARE(kinds->itemData(0).toInt(), 2);
    QVERIFY(child<QPushButton>(dialog, "okButton")->isEnabled());
}

void TestNewVisLayerDialog::withoutDataSetNothingToMake()
{
    HostModel model;
    NewVisLayerDialog dialog(&model, nullptr);
    // With no data set there is nothing to make, so the kind combo is empty and OK is disabled.
    QCOMPARE(child<QComboBox>(dialog, "layerKindCombo")->count(), 0);
    QVERIFY(!child<QPushButton>(dialog, "okButton")->isEnabled());
}

void TestNewVisLayerDialog::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Only an exactly empty string counts as empty: three blanks are accepted in
    // anyOtherNameMakesTheLayer.
    QTest::newRow("empty") << "" << "Please specify layer name.";
    QTest::newRow("a plain layer's") << "ground"
                                     << "This layer name is already used. Please specify another layer name.";
}

void TestNewVisLayerDialog::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);

    ContourHost host;
    NewVisLayerDialog dialog(host.model.get(), nullptr);
    dialog.show();
    // The spy is attached after construction, so it counts only layers added by pressing OK.
    QSignalSpy added(host.model.get(), &AnalysisModel::layerAdded);
    QCOMPARE(pressOk(dialog, name), QStringList{message});
    QVERIFY(dialog.isVisible());
    QCOMPARE(added.count(), 0);
    // Only "ground" remains, so nothing was added even without the signal.
    QCOMPARE(host.model->elementLayers().size(), 1);
}

void TestNewVisLayerDialog::kindNotMadeKeepsDialogOpen()
{
    HostModel model;
    // The data set advertises kind 12, yet making it fails. The dialog then shows a message and
    // stays open, with no layer made.
    model.addDataSet(new SteppedData(&model, QStringLiteral("d"), 1, {12}));
    NewVisLayerDialog dialog(&model, nullptr);
    dialog.show();
    QCOMPARE(pressOk(dialog, QStringLiteral("lines")),
             QStringList{"This visualization type cannot be made on this data."});
    QVERIFY(dialog.isVisible());
    QVERIFY(model.elementLayers().isEmpty());
}

void TestNewVisLayerDialog::anyOtherNameMakesTheLayer_data()
{
    QTest::addColumn<QString>("name");
    // No trimming and no rejection of separators: blanks, commas and a newline all make a layer
    // found under the exact text.
    QTest::newRow("blanks") << "   ";
    QTest::newRow("separators") << "a,b\nc";
}

void TestNewVisLayerDialog::anyOtherNameMakesTheLayer()
{
    QFETCH(QString, name);

    ContourHost host;
    NewVisLayerDialog dialog(host.model.get(), nullptr);
    dialog.show();
    QSignalSpy added(host.model.get(), &AnalysisModel::layerAdded);
    QVERIFY(pressOk(dialog, name).isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(added.count(), 1);
    // Found by the exact untrimmed name; the cast confirms the contour kind was made, since it is
    // the only kind the data set offers.
    auto *layer = qobject_cast<ContourLineLayer *>(host.model->findLayer(name));
    QVERIFY(layer);
    QCOMPARE(layer->propertyNumber(), 2);
}

void TestNewVisLayerDialog::nameWithSeparatorsSurvivesSave()
{
    // The model is made on a path in a throwaway directory, so saveVisualizationSettings writes
    // there and the reader loads from the same path.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.dxf"));
    // Percent, comma and CR/LF together check that the saved name comes back unchanged.
    const QString name = QStringLiteral("50%, north\r\nside");
    ContourHost host(path);
    {
        NewVisLayerDialog dialog(host.model.get(), nullptr);
        dialog.show();
        QVERIFY(pressOk(dialog, name).isEmpty());
    }
    QVERIFY(host.model->saveVisualizationSettings());

    // A fresh model on the same path receives only what the visualization file holds: one layer,
    // the one made by the dialog.
    AnalysisModel loaded(path, 0, QString());
    TxtSurfaceInterface reader(nullptr, false, false);
    reader.loadVisualizationFile(&loaded, path);
    QCOMPARE(loaded.elementLayers().size(), 1);
    QCOMPARE(loaded.elementLayer(loaded.elementLayers().first())->name(), name);
}

void TestNewVisLayerDialog::newLayerGetsARow()
{
    MainWindow window;
    ContourHost host;
    HostModel *model = host.model.get();
    // The window takes ownership of the model; the raw pointer is kept to look layers up
    // afterwards.
    window.registerModel(host.model.release(), nullptr, QIcon());
    {
        NewVisLayerDialog dialog(model, window.visibilityWidget());
        dialog.show();
        QVERIFY(pressOk(dialog, QStringLiteral("Levels 1")).isEmpty());
    }
    // After OK the new layer's row becomes current, and the widget's current layer is that same
    // layer.
    QTreeWidgetItem *row = window.visibilityWidget()->modelTree()->currentItem();
    QVERIFY(row);
    QCOMPARE(row->text(VisibilityWidgetItem::NameColumn), QStringLiteral("Levels 1"));
    QCOMPARE(window.visibilityWidget()->currentLayer(), model->findLayer(QStringLiteral("Levels 1")));
}

void TestNewVisLayerDialog::japanese()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/kelva_jp.qm")));
    // The translator is installed only while the dialog is made and read, and is removed before
    // the comparisons. An early return from a failed QCOMPARE therefore cannot leave it installed.
    QCoreApplication::installTranslator(&translator);
    HostModel model;
    model.addDataSet(new SteppedData(&model, QStringLiteral("d"), 1));
    NewVisLayerDialog dialog(&model, nullptr);
    const QString title = dialog.windowTitle();
    const QString proposal = nameEdit(dialog)->text();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(title, QStringLiteral("新しい可視化レイヤー"));
    // The proposed base name is translated too, not only the title.
    QCOMPARE(proposal, QStringLiteral("可視化レイヤー"));
}

KELVA_TEST(TestNewVisLayerDialog)
#include "tst_newvislayerdialog.moc"
