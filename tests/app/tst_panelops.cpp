/*
 * Exercises the commands of the VisibilityWidget layer panel: popup menus, show and hide all,
 * adding and deleting folders, saving layer settings, drop and drag rules, point export, deleting
 * styled layers and double-click dialogs. Most tests build CountingModel instances through
 * newModel, which also creates the panel on first use and records each model in m_models. cleanup
 * deletes those models after resetting the panel. Trees are compared as text through
 * PanelFixture::shape, rowStates and layerStates. A ModalAnswerer gives the answers and records
 * each box's title, text and icon, so each test can check which dialogs appeared and in what
 * order.
 */
#include "contourlinelayer.h"
#include "dataset.h"
#include "filebytes.h"
#include "glwidget.h"
#include "modalanswerer.h"
#include "modeltreewidget.h"
#include "panelfixture.h"
#include "rowdrag.h"
#include "savefailure.h"
#include "testregistry.h"
#include "visibilitywidget.h"
#include "visibilitywidgetgroupitem.h"
#include "visibilitywidgetlayeritem.h"
#include "visibilitywidgetmodelitem.h"
#include "waituntil.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace PanelFixture;

namespace {

// These column indices name the visibility toggle and the name text of each row.
const int Visible = VisibilityWidgetItem::VisibleColumn;
const int Name = VisibilityWidgetItem::NameColumn;

// A data set of no kind: enough to offer new visualization layers.
class BareData : public DataSet
{
public:
    // Adding one to a model gives the popup menu its "Add New Visualization Layer" entry, as the
    // data-set rows of popupMenu expect.
    explicit BareData(AnalysisModel *model) : DataSet(model) {}
    int kind() const override { return 3; }
};

// Layers of one point each, so that the model has no surface.
void addPointLayers(AnalysisModel *model, const QStringList &names)
{
    // Trace for {"a"}: node 100 at (0,0,0), element layer 1 named a, and element 1 built on that
    // single node. Each later name shifts every number by one.
    for (int i = 0; i < names.size(); ++i) {
        const int node = 100 + i;
        model->addNode(node, i, 0, 0);
        model->createElementLayer(i + 1, names.at(i), nullptr);
        model->addElement(i + 1, 101, i + 1, &node);
    }
}

// The entries of a menu, separators as "-".
QString entries(const QMenu *menu)
{
    // A null menu gives an empty string, matching the rows that expect no menu.
    if (!menu)
        return QString();
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts.join(QLatin1Char('|'));
}

// Every row below the item as "name:cut fill visible:enabled".
QStringList rowStates(QTreeWidgetItem *item)
{
    // The walk is depth-first: each child comes before its own descendants, so the order follows
    // the tree as drawn. The trailing digit is 1 for an enabled row and 0 for a greyed one.
    QStringList states;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        states << child->text(Name) + QLatin1Char(':') + toggles(child) + QLatin1Char(':')
                      + QString::number(int(bool(child->flags() & Qt::ItemIsEnabled)));
        states << rowStates(child);
    }
    return states;
}

// Gives one "name:flags" pair per element layer, in the model's own order, joined by spaces, such
// as "a:110 b:110 c:111".
QString layerStates(const AnalysisModel *model)
{
    QStringList states;
    for (int number : model->elementLayers())
        states << model->elementLayer(number)->name() + QLatin1Char(':') + layerFlags(model->elementLayer(number));
    return states.join(QLatin1Char(' '));
}

// Counts the frames the view paints while its updates are on.
class FrameCounter : public QObject
{
public:
    // The filter is installed at construction and stays for the counter's lifetime.
    explicit FrameCounter(GLWidget *view) : m_view(view) { view->installEventFilter(this); }
    int frames = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Paints that arrive while updates are off are not counted, so only frames that are really
        // drawn count.
        if (event->type() == QEvent::Paint && m_view->isUpdateEnabled())
            ++frames;
        // Returning false lets every paint go through; the filter only counts.
        return false;
    }

private:
    GLWidget *m_view;
};

} // namespace

class TestPanelOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void popupMenu_data();
    void popupMenu();
    void hideAllEqualsRowByRow_data();
    void hideAllEqualsRowByRow();
    void hideAllPaintsTwice();
    void addFolder_data();
    void addFolder();
    void deleteFolder_data();
    void deleteFolder();
    void deleteFolderNeedsAFolder();
    void saveRoundTrip();
    void saveRefusedForProjectModel();
    void saveFailureNamesThePath();
    void voxelModelKeepsNoSettingsFile();
    void dropRules_data();
    void dropRules();
    void mouseDragFollowsDropRules_data();
    void mouseDragFollowsDropRules();
    void dragFromElsewhereRefused();
    void exportThroughFileDialog();
    void deleteStyledLayers_data();
    void deleteStyledLayers();
    void doubleClickOpensLayerSettings();
    void doubleClickOpensPointCloudSettings();

private:
    CountingModel *newModel(const QString &path, const QStringList &layers, const QStringList &folders = {});
    QTreeWidgetItem *row(const QString &name) const;
    // m.dxf with folders F(a), G(b) inside F and an empty K, beside n.dxf(x).
    ModelTreeWidget *addDropModels();
    void select(const QString &name);

    std::unique_ptr<VisibilityWidget> m_panel;
    QList<AnalysisModel *> m_models;
};

// The types are registered so that signals carrying these pointers can be recorded by QSignalSpy
// and sent through queued connections.
void TestPanelOperations::initTestCase()
{
    qRegisterMetaType<AnalysisModel *>();
    qRegisterMetaType<ElementLayer *>();
}

// The panel is released before the models it shows are deleted, and the list is cleared so the
// next test starts empty.
void TestPanelOperations::cleanup()
{
    m_panel.reset();
    qDeleteAll(m_models);
    m_models.clear();
}

ModelTreeWidget *TestPanelOperations::addDropModels()
{
    // Layers c and d are in no folder, and K is an empty folder.
    CountingModel *model = newModel(QStringLiteral("m.dxf"), {"a", "b", "c", "d"}, {"F:a", "G<F:b", "K:"});
    m_panel->addModelItem(model);
    m_panel->addModelItem(newModel(QStringLiteral("n.dxf"), {"x"}));
    return m_panel->modelTree();
}

// Folders as "Name<Parent:member member", listed in the panel.
CountingModel *TestPanelOperations::newModel(const QString &path, const QStringList &layers,
                                            const QStringList &folders)
{
    if (!m_panel)
        m_panel = std::make_unique<VisibilityWidget>(nullptr);
    auto *model = new CountingModel(path);
    m_models << model;
    addLayers(model, layers);
    QHash<QString, LayerGroupRecord *> byName;
    for (const QString &folder : folders) {
        const QString head = folder.section(QLatin1Char(':'), 0, 0);
        const QString name = head.section(QLatin1Char('<'), 0, 0);
        const QString parent = head.section(QLatin1Char('<'), 1);
        const QStringList members = folder.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &member : members) {
            // A record is added only when missing, so a layer named in two folders keeps one
            // record.
            if (!model->modelInfoFile()->layerRecord(member))
                model->modelInfoFile()->addLayerRecord(member);
        }
        byName.insert(name, PanelFixture::addFolder(model, name, members,
                                                    parent.isEmpty() ? 0 : byName.value(parent)->id));
    }
    // The model is finalised only after every folder exists, so the panel builds its rows from the
    // complete folder records.
    model->finalizeModel();
    return model;
}

// A top-level row matches on its own name before its subtree is searched; the first match in tree
// order wins.
QTreeWidgetItem *TestPanelOperations::row(const QString &name) const
{
    ModelTreeWidget *tree = m_panel->modelTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->text(Name) == name)
            return top;
        if (QTreeWidgetItem *found = findRow(top, name))
            return found;
    }
    return nullptr;
}

void TestPanelOperations::select(const QString &name)
{
    m_panel->modelTree()->setCurrentItem(row(name), Name);
}

// Each row names a model setup, the row whose menu is built, and the expected entries, where an
// empty string means no menu at all.
void TestPanelOperations::popupMenu_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("menu");
    QTest::newRow("plain layer, nothing to offer") << "points" << "a" << "";
    QTest::newRow("model row") << "points" << "m.dxf" << "Show all|Hide all|-";
    QTest::newRow("surface layer") << "surfaces" << "a" << "Add Contour Line";
    QTest::newRow("folder of surfaces") << "surfaces" << "F" << "Show all|Hide all|-|Add Contour Line";
    QTest::newRow("point cloud") << "cloud" << "a" << "Export";
    QTest::newRow("data set") << "data" << "a" << "Add New Visualization Layer";
    QTest::newRow("styled layer") << "styled" << "s" << "Delete Visualization Layer";
    QTest::newRow("styled layer with data") << "styled data" << "s"
                                            << "Add New Visualization Layer|-|Delete Visualization Layer";
    QTest::newRow("contour layer") << "contour" << "c" << "Add Contour Line|-|Delete Contour Line";
}

void TestPanelOperations::popupMenu()
{
    QFETCH(QString, setUp);
    QFETCH(QString, row);
    QFETCH(QString, menu);

    m_panel = std::make_unique<VisibilityWidget>(nullptr);
    auto *model = new CountingModel(QStringLiteral("m.dxf"), setUp == QLatin1String("cloud") ? 1 : 0);
    m_models << model;
    // The surface setups put layer a inside folder F; every other setup uses a single-point layer,
    // so it has no surface to contour.
    if (setUp.startsWith(QLatin1String("surfaces")) || setUp == QLatin1String("contour")) {
        addLayers(model, {"a"});
        PanelFixture::addFolder(model, QStringLiteral("F"), {"a"});
    } else {
        addPointLayers(model, {"a"});
    }
    if (setUp.contains(QLatin1String("data")))
        model->addDataSet(new BareData(model));
    if (setUp.startsWith(QLatin1String("styled"))) {
        auto *layer = new StyledLayer(model, 5);
        layer->setInitialName(QStringLiteral("s"));
        layer->setDisplayCategory(ElementLayer::SimpleCategory);
        model->takeLayer(layer);
    }
    if (setUp == QLatin1String("contour"))
        model->createVisualizationLayer(nullptr, ContourLineLayer::KindCode, QStringLiteral("c"), {}, false);
    model->finalizeModel();
    m_panel->addModelItem(model);

    // createPopupMenu gives null when there is nothing to offer, and this is checked rather than
    // an empty menu.
    std::unique_ptr<QMenu> popup = m_panel->createPopupMenu(this->row(row));
    QCOMPARE(entries(popup.get()), menu);
    QCOMPARE(popup == nullptr, menu.isEmpty());
}

void TestPanelOperations::hideAllEqualsRowByRow_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("show");
    QTest::newRow("hide a folder") << "F" << false;
    QTest::newRow("show a hidden folder") << "F" << true;
    QTest::newRow("hide the model") << "m.dxf" << false;
}

// The rows below the current one set at once end as one click per row would leave them.
void TestPanelOperations::hideAllEqualsRowByRow()
{
    QFETCH(QString, current);
    QFETCH(bool, show);

    // Pass 0 uses showAll or hideAll, and pass 1 toggles each row by hand; the two row listings
    // and layer states must match.
    QStringList states[2];
    QString layers[2];
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass starts from a fresh panel and model, so the first pass cannot affect the
        // second.
        cleanup();
        CountingModel *model = newModel(QStringLiteral("m.dxf"), {"a", "b", "c", "d"}, {"F:a", "G<F:b", "H:c"});
        m_panel->addModelItem(model);
        if (show) {
            // Rows are hidden from the innermost out, so that showAll has hidden rows at every
            // depth to bring back.
            row(QStringLiteral("b"))->setCheckState(Visible, Qt::Unchecked);
            row(QStringLiteral("G"))->setCheckState(Visible, Qt::Unchecked);
            row(QStringLiteral("F"))->setCheckState(Visible, Qt::Unchecked);
        }
        select(current);
        QTreeWidgetItem *top = row(current);
        if (pass == 0) {
            if (show)
                m_panel->showAll();
            else
                m_panel->hideAll();
        } else {
            // The current row is set first, then each descendant in breadth-first order, parents
            // before children.
            top->setCheckState(Visible, show ? Qt::Checked : Qt::Unchecked);
            QList<QTreeWidgetItem *> below;
            QList<QTreeWidgetItem *> pending{top};
            while (!pending.isEmpty()) {
                QTreeWidgetItem *item = pending.takeFirst();
                for (int i = 0; i < item->childCount(); ++i) {
                    below << item->child(i);
                    pending << item->child(i);
                }
            }
            for (QTreeWidgetItem *item : qAsConst(below))
                item->setCheckState(Visible, show ? Qt::Checked : Qt::Unchecked);
        }
        states[pass] = rowStates(m_panel->modelTree()->topLevelItem(0));
        layers[pass] = layerStates(model);
    }
    QCOMPARE(states[0], states[1]);
    QCOMPARE(layers[0], layers[1]);
}

// Hiding a folder of three layers must repaint the view at most twice, not once per layer, and
// must leave updates switched on.
void TestPanelOperations::hideAllPaintsTwice()
{
    MainWindow window;
    window.show();
    waitForExposed(&window);
    auto *model = new CountingModel(QStringLiteral("m.dxf"));
    addLayers(model, {"a", "b", "c"});
    PanelFixture::addFolder(model, QStringLiteral("F"), {"a", "b", "c"});
    window.registerModel(model, nullptr, QIcon());
    VisibilityWidget *panel = window.visibilityWidget();
    // F is made current so that hideAll applies to its three layers.
    panel->modelTree()->setCurrentItem(findRow(panel->modelItem(model), QStringLiteral("F")));
    FrameCounter counter(window.glWidget());

    panel->hideAll();
    QVERIFY(counter.frames <= 2);
    QVERIFY(window.glWidget()->isUpdateEnabled());
    // All three layers end with the same hidden flags.
    QCOMPARE(layerStates(model), QStringLiteral("a:110 b:110 c:110"));
}

void TestPanelOperations::addFolder_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("parent");
    // For a layer or a folder inside F, the new folder goes into F after G; from the model row, it
    // goes to the top level after F.
    QTest::newRow("layer in a folder") << "b" << "m.dxf(F(G,New Layer Group,b,c),a)" << "F";
    QTest::newRow("folder") << "G" << "m.dxf(F(G,New Layer Group,b,c),a)" << "F";
    QTest::newRow("model row") << "m.dxf" << "m.dxf(F(G,b,c),New Layer Group,a)" << "";
}

void TestPanelOperations::addFolder()
{
    QFETCH(QString, current);
    QFETCH(QString, shape);
    QFETCH(QString, parent);

    CountingModel *model = newModel(QStringLiteral("m.dxf"), {"a", "b", "c"}, {"F:b c", "G<F:"});
    m_panel->addModelItem(model);
    select(current);
    m_panel->addFolder();

    QCOMPARE(PanelFixture::shape(m_panel->modelTree()->topLevelItem(0)), shape);
    auto *folder = static_cast<VisibilityWidgetGroupItem *>(m_panel->modelTree()->currentItem());
    QCOMPARE(folder->text(Name), QStringLiteral("New Layer Group"));
    // A new folder starts with all three toggles on.
    QCOMPARE(toggles(folder), QStringLiteral("111"));
    const LayerGroupRecord *parentRecord =
        parent.isEmpty() ? nullptr : static_cast<VisibilityWidgetGroupItem *>(row(parent))->record();
    QCOMPARE(folder->record()->parentId, parentRecord ? parentRecord->id : 0);
    // The new folder's record is registered in the model's settings under its own id.
    QCOMPARE(model->modelInfoFile()->layerGroup(folder->record()->id), folder->record());
}

void TestPanelOperations::deleteFolder_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shape");
    // With No, the tree stays as it was with F hidden; its rows are marked "-". With Yes, F is
    // removed and G and a move up beside c, still hidden.
    QTest::newRow("No") << "No" << "m.dxf(F(G-(b-),a-),c)";
    QTest::newRow("Yes on a hidden folder") << "Yes" << "m.dxf(c,G-(b-),a-)";
}

// The grey rows move as they are; their layers stay hidden.
void TestPanelOperations::deleteFolder()
{
    QFETCH(QString, answer);
    QFETCH(QString, shape);

    CountingModel *model = newModel(QStringLiteral("m.dxf"), {"a", "b", "c"}, {"F:a", "G<F:b"});
    m_panel->addModelItem(model);
    const int folderId = static_cast<VisibilityWidgetGroupItem *>(row(QStringLiteral("F")))->record()->id;
    // F is hidden first so the test can show that its rows keep their hidden state when they move.
    row(QStringLiteral("F"))->setCheckState(Visible, Qt::Unchecked);
    select(QStringLiteral("F"));
    ModalAnswerer answerer(answer);
    m_panel->deleteFolder();

    QCOMPARE(answerer.texts(), QStringList{"Is it OK if the folder \"F\" is deleted?"});
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    QCOMPARE(PanelFixture::shape(m_panel->modelTree()->topLevelItem(0)), shape);
    // Layers a and b stay hidden and c stays visible, whatever the answer.
    QCOMPARE(layerStates(model), QStringLiteral("a:110 b:110 c:111"));
    // The folder record survives only when the answer is No.
    QCOMPARE(model->modelInfoFile()->layerGroup(folderId) != nullptr, answer == QLatin1String("No"));
}

void TestPanelOperations::deleteFolderNeedsAFolder()
{
    // The current row is a layer, not a folder, so deleting gives an error box and leaves the tree
    // unchanged.
    CountingModel *model = newModel(QStringLiteral("m.dxf"), {"a"}, {"F:a"});
    m_panel->addModelItem(model);
    select(QStringLiteral("a"));
    ModalAnswerer answerer(QStringLiteral("OK"));
    m_panel->deleteFolder();
    QCOMPARE(answerer.texts(), QStringList{"Please specify the folder you want to delete."});
    QCOMPARE(answerer.boxes().first().icon, QMessageBox::Critical);
    QCOMPARE(PanelFixture::shape(m_panel->modelTree()->topLevelItem(0)), QStringLiteral("m.dxf(F(a))"));
}

// Folders, a sub-folder, a renamed layer, a layer hidden only by its folder
// and a row added while the program runs come back the same from the file.
void TestPanelOperations::saveRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.dxf"));
    // Both models are built with the same layers and contour layer z, so the reloaded file can
    // match every row to a layer.
    const auto build = [&](CountingModel *model) {
        m_models << model;
        addLayers(model, {"a", "b", "c", "d"});
        for (const QString &name : {"a", "b", "c", "d"}) {
            if (!model->modelInfoFile()->layerRecord(name))
                model->modelInfoFile()->addLayerRecord(name);
        }
        model->createVisualizationLayer(nullptr, ContourLineLayer::KindCode, QStringLiteral("z"), {}, false);
    };
    auto *model = new CountingModel(path);
    build(model);
    PanelFixture::addFolder(model, QStringLiteral("F"), {"a"});
    const int folderF = model->modelInfoFile()->layerGroupAt(0)->id;
    PanelFixture::addFolder(model, QStringLiteral("G"), {"b"}, folderF);
    PanelFixture::addFolder(model, QStringLiteral("H"), {"d"});
    model->finalizeModel();
    m_panel = std::make_unique<VisibilityWidget>(nullptr);
    m_panel->addModelItem(model);
    // The contour layer z is dropped into G, so the saved tree also records a row added while the
    // program runs.
    m_panel->modelTree()->dropRow(row(QStringLiteral("z")), row(QStringLiteral("G")));
    row(QStringLiteral("c"))->setText(Name, QStringLiteral("c renamed"));
    row(QStringLiteral("H"))->setCheckState(Visible, Qt::Unchecked);
    row(QStringLiteral("a"))->setCheckState(Visible, Qt::Unchecked);
    // Layer d is hidden only because its folder H is hidden.
    QVERIFY(!model->findLayer(QStringLiteral("d"))->isVisible());

    {
        ModalAnswerer silent;
        // Saving with false shows no box at all.
        m_panel->saveModel(model, false);
        QVERIFY(silent.boxes().isEmpty());
    }
    const QString before = PanelFixture::shape(m_panel->modelTree()->topLevelItem(0));
    const QStringList statesBefore = rowStates(m_panel->modelTree()->topLevelItem(0));
    QCOMPARE(before, QStringLiteral("m.dxf(F(G(b,z),a),H(d-),c renamed)"));

    auto *reread = new CountingModel(path);
    build(reread);
    // The settings are loaded before finalizeModel, so the rows are built from the saved records.
    reread->modelInfoFile()->load(model->iniFilePath());
    // Layer d's record keeps its own switch on while its folder is off, but a's record is off
    // because a itself was hidden.
    QVERIFY(reread->modelInfoFile()->layerRecord(QStringLiteral("d"))->visible);
    QVERIFY(!reread->modelInfoFile()->layerRecord(QStringLiteral("a"))->visible);
    reread->finalizeModel();
    VisibilityWidget fresh(nullptr);
    fresh.addModelItem(reread);
    QCOMPARE(PanelFixture::shape(fresh.modelTree()->topLevelItem(0)), before);
    QCOMPARE(rowStates(fresh.modelTree()->topLevelItem(0)), statesBefore);
}

void TestPanelOperations::saveRefusedForProjectModel()
{
    QTemporaryDir dir;
    m_panel = std::make_unique<VisibilityWidget>(nullptr);
    // The third argument gives the model a project file, and saving layer settings is refused for
    // it.
    auto *model = new AnalysisModel(dir.filePath(QStringLiteral("m.dxf")), 0, dir.filePath(QStringLiteral("p.kelv")));
    m_models << model;
    addLayers(model, {"a"});
    model->finalizeModel();
    m_panel->addModelItem(model);
    select(QStringLiteral("a"));
    ModalAnswerer answerer(QStringLiteral("Yes"));
    m_panel->save();
    QCOMPARE(answerer.texts(), QStringList{"Cannot be saved the layer settings in the kelv file."});
    QCOMPARE(answerer.boxes().first().icon, QMessageBox::Critical);
    // No settings file is created after the refusal.
    QVERIFY(!QFile::exists(model->iniFilePath()));
}

void TestPanelOperations::saveFailureNamesThePath()
{
    QTemporaryDir dir;
    // The helper's ".ini" name loses its four-character suffix and gains ".dxf", so the model's
    // settings path becomes exactly the name that the helper gave.
    const QString path = dir.filePath(nameWithoutRoomForSave(QStringLiteral(".ini")).chopped(4) + ".dxf");
    CountingModel *model = newModel(path, {"a"});
    m_panel->addModelItem(model);
    QFile old(model->iniFilePath());
    // An earlier settings file is written first, so the test can show that a failed save leaves it
    // intact.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old settings\n");
    old.close();
    select(QStringLiteral("a"));
    ModalAnswerer answerer(QStringLiteral("Yes"));
    m_panel->save();
    // The confirmation comes first; the failure message then names the settings path.
    QCOMPARE(answerer.texts(), (QStringList{"Is it OK if the current layer setting is saved?",
                                            "Failed to save the layer settings.\n" + model->iniFilePath()}));
    QCOMPARE(readFileBytes(model->iniFilePath()), QByteArray("old settings\n"));
}

void TestPanelOperations::voxelModelKeepsNoSettingsFile()
{
    QTemporaryDir dir;
    CountingModel *model = newModel(dir.filePath(QStringLiteral("v.dxf")), {"a"});
    // A voxel model reports the save as done with a note, yet writes no settings file.
    model->modelInfoFile()->setVoxelModel(true);
    m_panel->addModelItem(model);
    select(QStringLiteral("a"));
    ModalAnswerer answerer(QStringLiteral("Yes"));
    m_panel->save();
    QVERIFY(!QFile::exists(model->iniFilePath()));
    QCOMPARE(answerer.texts().last(), QStringLiteral("Layer settings has been saved.\n"
                                                     "Folders and layer switches of voxel data are not saved."));
}

void TestPanelOperations::dropRules_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shape");
    // This shape is the starting tree, and rows that keep it are refused drops.
    const QString unchanged = QStringLiteral("m.dxf(F(G(b),a),K,c,d)");
    // A layer dropped on a sibling layer moves after it; a folder cannot go into itself or below
    // itself; a layer dropped on its own parent, a row of another model or the model row itself
    // changes nothing.
    QTest::newRow("layer on a layer of the same parent") << "c" << "d" << "m.dxf(F(G(b),a),K,d,c)";
    QTest::newRow("layer into a folder") << "c" << "G" << "m.dxf(F(G(b,c),a),K,d)";
    QTest::newRow("folder on its own sub-row") << "F" << "b" << unchanged;
    QTest::newRow("folder on itself") << "F" << "F" << unchanged;
    QTest::newRow("folder into a folder") << "K" << "F" << "m.dxf(F(G(b),K,a),c,d)";
    QTest::newRow("open folder stays open") << "G" << "K" << "m.dxf(F(a),K(G(b)),c,d)";
    QTest::newRow("layer onto its own parent") << "a" << "F" << unchanged;
    QTest::newRow("layer over another model") << "c" << "x" << unchanged;
    QTest::newRow("model row") << "m.dxf" << "F" << unchanged;
}

void TestPanelOperations::dropRules()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QString, shape);

    ModelTreeWidget *tree = addDropModels();
    // G is expanded before the drop so the test can show that moving it keeps it open.
    row(QStringLiteral("G"))->setExpanded(true);
    // A drop must not emit itemChanged, since that signal is also what a toggle change sends.
    QSignalSpy changes(tree, &QTreeWidget::itemChanged);
    const bool moved = tree->dropRow(row(dragged), row(target));

    QCOMPARE(PanelFixture::shape(tree->topLevelItem(0)), shape);
    // dropRow reports true exactly when the tree changed.
    QCOMPARE(moved, shape != QStringLiteral("m.dxf(F(G(b),a),K,c,d)"));
    QVERIFY(row(QStringLiteral("G"))->isExpanded());
    QCOMPARE(changes.count(), 0);
    // The second model is never touched by any drop.
    QCOMPARE(PanelFixture::shape(tree->topLevelItem(1)), QStringLiteral("n.dxf(x)"));
}

void TestPanelOperations::mouseDragFollowsDropRules_data()
{
    // The same rows are used, so a real mouse drag must end exactly as dropRow does.
    dropRules_data();
}

// A drag through the platform's drag loop moves the row as a drop does and loses none.
void TestPanelOperations::mouseDragFollowsDropRules()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QString, shape);
    ModelTreeWidget *tree = addDropModels();
    tree->expandAll();
    m_panel->resize(500, 800);
    m_panel->show();
    waitForExposed(m_panel.get());
    // On the row's name, clear of the toggle columns.
    const int nameX = tree->header()->sectionViewportPosition(Name) + tree->header()->sectionSize(Name) / 3;
    const auto onName = [tree, nameX](QTreeWidgetItem *item) {
        return QPoint(nameX, tree->visualItemRect(item).center().y());
    };

    // The drag goes from the dragged row's name to the target row's name through the platform's
    // drag loop.
    QVERIFY(dragInView(tree, onName(row(dragged)), onName(row(target))));

    QCOMPARE(PanelFixture::shape(tree->topLevelItem(0)), shape);
    QCOMPARE(PanelFixture::shape(tree->topLevelItem(1)), QStringLiteral("n.dxf(x)"));
}

void TestPanelOperations::dragFromElsewhereRefused()
{
    CountingModel *model = newModel(QStringLiteral("m.dxf"), {"a", "b"}, {"F:a"});
    m_panel->addModelItem(model);
    m_panel->show();
    waitForExposed(m_panel.get());
    select(QStringLiteral("b"));
    ModelTreeWidget *tree = m_panel->modelTree();
    // Empty mime data stands for a drag that did not start in this tree.
    QMimeData data;
    const QPoint over = tree->visualItemRect(row(QStringLiteral("F"))).center();
    QDragMoveEvent move(over, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &move);
    // The move is refused, and the drop that follows changes nothing.
    QVERIFY(!move.isAccepted());
    QDropEvent drop(over, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &drop);
    QCOMPARE(PanelFixture::shape(tree->topLevelItem(0)), QStringLiteral("m.dxf(F(a),b)"));
}

void TestPanelOperations::exportThroughFileDialog()
{
    QTemporaryDir dir;
    m_panel = std::make_unique<VisibilityWidget>(nullptr);
    auto *model = new CountingModel(dir.filePath(QStringLiteral("scan.las")), 1);
    m_models << model;
    // The point's coordinates have short binary fractions, so the three-decimal output is exact.
    model->addNode(1, 1.5, 2.25, 3.125);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    model->createElementLayer(1, QStringLiteral("points"), grey);
    const int node = 1;
    model->addElement(1, 101, 1, &node);
    model->setOffsetEnabled(true);
    // The offset is switched on to show that the exported values leave it out.
    model->setOffset(1000.0, 2000.0);
    model->finalizeModel();
    m_panel->addModelItem(model);
    select(QStringLiteral("scan.las"));

    const QString out = dir.filePath(QStringLiteral("out.txt"));
    {
        // This answerer has no file path, so the file dialog is cancelled and nothing is written.
        ModalAnswerer cancelling;
        m_panel->exportData();
        QCOMPARE(cancelling.boxes().first().title, QStringLiteral("Export point cloud data"));
    }
    // The cancelled export leaves no .txt file in the directory.
    QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.txt")}).isEmpty());
    ModalAnswerer answerer(QStringLiteral("OK"));
    answerer.setFilePath(out);
    m_panel->exportData();
    // The first three comma-separated fields of the written line are x, y and z.
    const QList<QByteArray> fields = readFileBytes(out).trimmed().split(',');
    // drawn shifted by the offset, written where the data put it
    QCOMPARE(fields.mid(0, 3), (QList<QByteArray>{"1.500", "2.250", "3.125"}));
}

void TestPanelOperations::deleteStyledLayers_data()
{
    QTest::addColumn<bool>("contour");
    QTest::addColumn<QString>("answer");
    QTest::newRow("visualization layer, Yes") << false << "Yes";
    QTest::newRow("visualization layer, No") << false << "No";
    QTest::newRow("contour layer, Yes") << true << "Yes";
    QTest::newRow("contour layer, No") << true << "No";
}

void TestPanelOperations::deleteStyledLayers()
{
    QFETCH(bool, contour);
    QFETCH(QString, answer);

    CountingModel *model = newModel(QStringLiteral("m.dxf"), {"a"}, {"F:a"});
    ElementLayer *layer = nullptr;
    if (contour) {
        layer = model->createVisualizationLayer(nullptr, ContourLineLayer::KindCode, QStringLiteral("s"), {}, false);
    } else {
        layer = new StyledLayer(model, 5);
        layer->setInitialName(QStringLiteral("s"));
        layer->setDisplayCategory(ElementLayer::SimpleCategory);
        model->takeLayer(layer);
    }
    m_panel->addModelItem(model);
    // The layer's row is removed only through this connection, when the model reports the layer as
    // deleted.
    connect(model, &AnalysisModel::layerDeleted, m_panel.get(), &VisibilityWidget::deleteLayerItem);
    select(QStringLiteral("s"));

    // The command for the other kind of layer comes first and must leave this layer alone without
    // asking anything.
    ModalAnswerer answerer(answer);
    // the other command leaves the layer alone and asks nothing
    if (contour)
        m_panel->deleteVisLayer();
    else
        m_panel->deleteContourLine();
    QVERIFY(answerer.boxes().isEmpty());
    if (contour)
        m_panel->deleteContourLine();
    else
        m_panel->deleteVisLayer();

    // The question text is matched as the panel writes it, for each kind of layer.
    const QString question = contour ? QStringLiteral("Is it OK to remove the contoue line layer \"s\"?")
                                     : QStringLiteral("Is it OK to remove the visualization layer \"s\"?");
    QCOMPARE(answerer.texts(), QStringList{question});
    const bool removed = answer == QLatin1String("Yes");
    // Both the layer and its row disappear only after Yes.
    QCOMPARE(model->findLayer(QStringLiteral("s")) == nullptr, removed);
    QCOMPARE(row(QStringLiteral("s")) == nullptr, removed);
}

void TestPanelOperations::doubleClickOpensLayerSettings()
{
    CountingModel *model = newModel(QStringLiteral("m.dxf"), {"a"}, {"F:a"});
    m_panel->addModelItem(model);
    ModelTreeWidget *tree = m_panel->modelTree();
    // The spy counts currentLayerChanged around the double-click.
    QSignalSpy currents(m_panel.get(), &VisibilityWidget::currentLayerChanged);
    {
        ModalAnswerer answerer;
        emit tree->itemDoubleClicked(row(QStringLiteral("a")), Name);
        // A double-click on a layer row opens exactly one "Layer Setting" box.
        QCOMPARE(answerer.boxes().size(), 1);
        QCOMPARE(answerer.boxes().first().title, QStringLiteral("Layer Setting"));
    }
    // The double-click is expected to emit currentLayerChanged twice and to leave row a current.
    QCOMPARE(currents.count(), 2);
    QCOMPARE(tree->currentItem(), row(QStringLiteral("a")));
    // Double-clicking a model row or a folder row opens nothing.
    for (const QString &name : {QStringLiteral("m.dxf"), QStringLiteral("F")}) {
        ModalAnswerer answerer;
        emit tree->itemDoubleClicked(row(name), Name);
        QVERIFY(answerer.boxes().isEmpty());
    }
}

// A point cloud's own row opens its display setting, on its one layer.
void TestPanelOperations::doubleClickOpensPointCloudSettings()
{
    m_panel = std::make_unique<VisibilityWidget>(nullptr);
    auto *cloud = new CountingModel(QStringLiteral("cloud.txt"), 1);
    m_models << cloud;
    addLayers(cloud, {"PointCloud"});
    m_panel->addModelItem(cloud);
    ModalAnswerer answerer;
    // For a point cloud, the model row itself opens the display setting dialog for its single
    // layer.
    emit m_panel->modelTree()->itemDoubleClicked(row(QStringLiteral("cloud.txt")), Name);
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("Display setting of point cloud"));
}

KELVA_TEST(TestPanelOperations)
#include "tst_panelops.moc"
