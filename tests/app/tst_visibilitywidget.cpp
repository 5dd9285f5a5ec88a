/*
 * Exercises the visibility panel against models built in memory. Each test makes a CountingModel
 * through newModel, which adds layers, then folder records parsed by addFolders, and then
 * finalizes it. The model goes to a panel that init creates fresh, and the test reads back the
 * tree through row and the PanelFixture helpers, which render rows, toggles and layer flags as
 * short strings. Toggle and flag strings list cut, fill and visible in that order, with '1'
 * meaning on. The redraw counter and the QSignalSpy counts show how many redraws and announcements
 * each change costs.
 */
#include "modelordertreewidget.h"
#include "modeltreewidget.h"
#include "panelfixture.h"
#include "testregistry.h"
#include "visibilityorderwidgetitem.h"
#include "visibilitywidget.h"
#include "visibilitywidgetgroupitem.h"
#include "visibilitywidgetitemdelegate.h"
#include "visibilitywidgetlayeritem.h"
#include "visibilitywidgetmodelitem.h"
#include "visualizationwidget.h"
#include "waituntil.h"

#include <QAction>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace PanelFixture;

namespace {

// Column numbers of the panel's tree under short names, so data rows and setCheckState calls read
// as the column they touch.
const int Cut = VisibilityWidgetItem::CutColumn;
const int Fill = VisibilityWidgetItem::FillColumn;
const int Visible = VisibilityWidgetItem::VisibleColumn;
const int Name = VisibilityWidgetItem::NameColumn;

// Folders written as "Name<Parent:member member"; the parent "?" names no folder.
void addFolders(AnalysisModel *model, const QStringList &folders)
{
    // Parsing runs in two passes. The first creates every folder and remembers its parent's name;
    // the second resolves parents by name, so a folder may be listed before its parent, as in
    // {"C<B:c", "A:a", "B<A:b"}. A parent text must be another folder of the same list, "?" or
    // nothing.
    ModelInfoFile *settings = model->modelInfoFile();
    QHash<QString, LayerGroupRecord *> byName;
    QHash<QString, QString> parents;
    for (const QString &folder : folders) {
        // For "B<A:b c", head is "B<A", the members are b and c, the name is B and the parent text
        // is A. For "A:" the member list is empty and so is the parent text, so the second pass
        // leaves A's parentId as addFolder set it.
        const QString head = folder.section(QLatin1Char(':'), 0, 0);
        const QStringList members = folder.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString name = head.section(QLatin1Char('<'), 0, 0);
        for (const QString &member : members) {
            // A member with no layer record gets one, so a name such as "ghost" is in the file
            // even though no layer bears it.
            if (!settings->layerRecord(member))
                settings->addLayerRecord(member);
        }
        // A repeated folder name replaces the earlier entry in both hashes, so only the last
        // folder of that name has its parent resolved.
        byName.insert(name, addFolder(model, name, members));
        parents.insert(name, head.section(QLatin1Char('<'), 1));
    }
    // Iteration order does not matter here because every folder already exists when the parents
    // are resolved.
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        const QString parent = parents.value(it.key());
        // 9999 is given to no folder built here, so a folder marked "?" has no parent among the
        // folders of this list.
        if (parent == QLatin1String("?"))
            it.value()->parentId = 9999;
        else if (!parent.isEmpty())
            it.value()->parentId = byName.value(parent)->id;
    }
}

QString flagText(const LayerGroupRecord *group)
{
    return QString::number(int(group->cut)) + QString::number(int(group->fill)) + QString::number(int(group->visible));
}

// Reads a three-character string in cut, fill, visible order, and only '1' turns a flag on: "011"
// gives cut off, fill on and visible on. The string must hold at least three characters.
void setFlags(LayerGroupRecord *group, const QString &cfv)
{
    group->cut = cfv.at(0) == QLatin1Char('1');
    group->fill = cfv.at(1) == QLatin1Char('1');
    group->visible = cfv.at(2) == QLatin1Char('1');
}

// Same decoding as the folder overload, applied to a layer record.
void setFlags(LayerRecord *record, const QString &cfv)
{
    record->cut = cfv.at(0) == QLatin1Char('1');
    record->fill = cfv.at(1) == QLatin1Char('1');
    record->visible = cfv.at(2) == QLatin1Char('1');
}

// Builds one character per tool action in ToolAction order, '1' for enabled. The strings expected
// in toolActions_data and removeModelItemLeavesNoRow have one character for each action.
QString enabledActions(const VisibilityWidget &panel)
{
    QString text;
    for (int i = 0; i < VisibilityWidget::ToolActionCount; ++i)
        text += panel.toolAction(VisibilityWidget::ToolAction(i))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

} // namespace

// Each test runs with a new panel, and each _data method feeds rows to the test of the same name
// through QFETCH.
class TestVisibilityWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsFollowSettingsFile_data();
    void rowsFollowSettingsFile();
    void initialStates_data();
    void initialStates();
    void delegateIcons_data();
    void delegateIcons();
    void rowFlagsAndIcons();
    void addModelItemAnnouncesOnce();
    void currentRowReportsModelThenLayer_data();
    void currentRowReportsModelThenLayer();
    void deletedStyledLayerLeavesThePanel();
    void toolActions_data();
    void toolActions();
    void reloadedModelIsRebuilt();
    void addedLayerRow_data();
    void addedLayerRow();
    void deletedLayerLosesEveryRow();
    void removeModelItemLeavesNoRow();
    void selectLayer_data();
    void selectLayer();

    void cutOrFillOnFolderPushesDown_data();
    void cutOrFillOnFolderPushesDown();
    void visibleOnFolderGreysAndHides();
    void visibleOnModelRow();
    void cutOrFillOnModelRow_data();
    void cutOrFillOnModelRow();
    void layerRowToggleRedraws_data();
    void layerRowToggleRedraws();
    void hiddenFolderInsideShownFolder();
    void clickOnToggleCell();
    void rename_data();
    void rename();
    void groupedModelsFollowTheirFolder();
    void japaneseTexts_data();
    void japaneseTexts();

private:
    // Records the model in m_models so cleanup deletes it, and finalizes it only after its layers
    // and folder records exist.
    CountingModel *newModel(const QString &name, const QStringList &layers, const QStringList &folders = {});
    // Finds a row by its text anywhere under the model tree, starting from the invisible root.
    QTreeWidgetItem *row(const QString &name) const;

    // Rebuilt by init and destroyed by cleanup, so no rows or current item carry from one test to
    // the next.
    std::unique_ptr<VisibilityWidget> m_panel;
    // Models made by newModel or by hand; cleanup deletes each one after the panel is gone.
    QList<AnalysisModel *> m_models;
};

void TestVisibilityWidget::initTestCase()
{
    // QSignalSpy and QVariant::value need these pointer types registered to store and read back
    // the arguments of currentModelChanged and currentLayerChanged.
    qRegisterMetaType<AnalysisModel *>();
    qRegisterMetaType<ElementLayer *>();
}

void TestVisibilityWidget::init()
{
    m_panel = std::make_unique<VisibilityWidget>(nullptr);
}

void TestVisibilityWidget::cleanup()
{
    // The panel goes first because its rows hold pointers into the models' settings records, as
    // rowsFollowSettingsFile checks, so the models must outlive it.
    m_panel.reset();
    qDeleteAll(m_models);
    m_models.clear();
}

CountingModel *TestVisibilityWidget::newModel(const QString &name, const QStringList &layers,
                                              const QStringList &folders)
{
    auto *model = new CountingModel(name);
    m_models << model;
    addLayers(model, layers);
    addFolders(model, folders);
    model->finalizeModel();
    return model;
}

QTreeWidgetItem *TestVisibilityWidget::row(const QString &name) const
{
    return findRow(m_panel->modelTree()->invisibleRootItem(), name);
}

// Expected shapes name the model row, then its children in brackets. X's parent is 9999, so X and
// its sub-folder Y are both missing and a and b sit at model level. The member "ghost" has a
// record but no layer, so F holds only c. A layer listed in two folders gets a row in each and
// none at model level.
void TestVisibilityWidget::rowsFollowSettingsFile_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no folders") << QStringList() << "m.dxf(a,b,c,d)";
    QTest::newRow("members in a folder") << QStringList{"F:d b"} << "m.dxf(F(d,b),a,c)";
    QTest::newRow("sub-folder listed before its parent")
        << QStringList{"C<B:c", "A:a", "B<A:b"} << "m.dxf(A(B(C(c),b),a),d)";
    // C is listed before E, yet the expected shape puts E first under B, so sibling order is not
    // the order of the list.
    QTest::newRow("placed pass by pass") << QStringList{"A:", "C<B:", "B<A:", "E<B:"} << "m.dxf(A(B(E,C)),a,b,c,d)";
    QTest::newRow("folder without a parent row") << QStringList{"X<?:a", "Y<X:b"} << "m.dxf(a,b,c,d)";
    QTest::newRow("member without a layer") << QStringList{"F:ghost c"} << "m.dxf(F(c),a,b,d)";
    QTest::newRow("layer in two folders") << QStringList{"F:a", "G:a"} << "m.dxf(F(a),G(a),b,c,d)";
}

void TestVisibilityWidget::rowsFollowSettingsFile()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    CountingModel *model = newModel("m.dxf", {"a", "b", "c", "d"}, folders);
    m_panel->addModelItem(model);

    QCOMPARE(m_panel->modelTree()->topLevelItemCount(), 1);
    QCOMPARE(shape(m_panel->modelTree()->topLevelItem(0)), expected);
    // The layer row for c refers to the very record in the settings file, since the pointers
    // themselves are compared.
    auto *layerRow = static_cast<VisibilityWidgetLayerItem *>(row("c"));
    QCOMPARE(layerRow->record(), model->modelInfoFile()->layerRecord("c"));
    // F exists only in some data rows; where it does, its row points at the folder record named F.
    QVERIFY(!row("F") || static_cast<VisibilityWidgetGroupItem *>(row("F"))->record()->name == "F");
}

// Record and folder flags are written into the settings file before the panel sees the model. In
// "folder hidden", record 110 under folder 110 gives a greyed row whose toggles read 111, while
// layer a ends with 110. In "folder not cut", record 000 under folder 011 gives toggles and layer
// flags of 100.
void TestVisibilityWidget::initialStates_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("rowToggles");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("layer");
    QTest::newRow("all on") << "111" << "111" << "111" << true << "111";
    QTest::newRow("record off") << "000" << "111" << "000" << true << "000";
    QTest::newRow("folder not cut") << "000" << "011" << "100" << true << "100";
    QTest::newRow("folder not filled") << "000" << "101" << "010" << true << "010";
    QTest::newRow("folder hidden") << "110" << "110" << "111" << false << "110";
}

// Columns are cut, fill, visible; the layer's flags are those the rows apply.
void TestVisibilityWidget::initialStates()
{
    QFETCH(QString, record);
    QFETCH(QString, folder);
    QFETCH(QString, rowToggles);
    QFETCH(bool, enabled);
    QFETCH(QString, layer);
    // Only a is in F, so b is a layer that the folder's flags must not touch, and it keeps 111.
    CountingModel *model = newModel("m.dxf", {"a", "b"}, {"F:a"});
    setFlags(model->modelInfoFile()->layerRecord("a"), record);
    // layerGroupAt(0) is F, the only folder. The flags must be set before addModelItem builds the
    // rows from them.
    setFlags(model->modelInfoFile()->layerGroupAt(0), folder);
    m_panel->addModelItem(model);

    QCOMPARE(toggles(row("a")), rowToggles);
    QCOMPARE(bool(row("a")->flags() & Qt::ItemIsEnabled), enabled);
    QCOMPARE(layerFlags(model->findLayer("a")), layer);
    QCOMPARE(toggles(row("F")), folder);
    QCOMPARE(layerFlags(model->findLayer("b")), QString("111"));
}

// An empty icon name stands for no picture. Cut and fill show nothing when unchecked, whereas an
// unchecked visible cell shows light_off, the same picture as a greyed checked visible cell.
void TestVisibilityWidget::delegateIcons_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("icon");
    QTest::newRow("cut on") << Cut << int(Qt::Checked) << true << "cut.png";
    QTest::newRow("cut grey") << Cut << int(Qt::Checked) << false << "cut_off.png";
    QTest::newRow("cut off") << Cut << int(Qt::Unchecked) << true << "";
    QTest::newRow("fill on") << Fill << int(Qt::Checked) << true << "paintcan_on.png";
    QTest::newRow("fill grey") << Fill << int(Qt::Checked) << false << "paintcan_off.png";
    QTest::newRow("fill off grey") << Fill << int(Qt::Unchecked) << false << "";
    QTest::newRow("visible on") << Visible << int(Qt::Checked) << true << "light_on.png";
    QTest::newRow("visible grey") << Visible << int(Qt::Checked) << false << "light_off.png";
    QTest::newRow("visible off") << Visible << int(Qt::Unchecked) << true << "light_off.png";
}

void TestVisibilityWidget::delegateIcons()
{
    QFETCH(int, column);
    QFETCH(int, state);
    QFETCH(bool, enabled);
    QFETCH(QString, icon);
    // The delegate is used alone, without a view, since toggleIcon takes the column, state and
    // enabled flag directly.
    VisibilityWidgetItemDelegate delegate;
    const QImage shown = delegate.toggleIcon(column, Qt::CheckState(state), enabled).toImage();
    if (icon.isEmpty()) {
        QVERIFY(shown.isNull());
        return;
    }
    // The expected picture is the resource file scaled to 24 by 24, keeping its aspect ratio with
    // smooth filtering, and the two images must match pixel for pixel.
    const QPixmap file(":/Resources/" + icon);
    QVERIFY(!file.isNull());
    QCOMPARE(shown.size(), QSize(24, 24));
    QCOMPARE(shown, file.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage());
}

void TestVisibilityWidget::rowFlagsAndIcons()
{
    CountingModel *model = newModel("m.dxf", {"a"}, {"F:a"});
    m_panel->addModelItem(model);
    QTreeWidgetItem *modelRow = m_panel->modelTree()->topLevelItem(0);

    // Only folder and layer rows can be renamed. Layer rows also refuse drops, and every row
    // starts collapsed.
    QVERIFY(!(modelRow->flags() & Qt::ItemIsEditable));
    QVERIFY(row("F")->flags() & Qt::ItemIsEditable);
    QVERIFY(row("a")->flags() & Qt::ItemIsEditable);
    QVERIFY(!(row("a")->flags() & Qt::ItemIsDropEnabled));
    QVERIFY(!modelRow->isExpanded());
    QVERIFY(!row("F")->isExpanded());
    // The colour square fills (4, 4) to (19, 19) of the 24 by 24 icon.
    const QImage icon = row("a")->icon(Name).pixmap(24, 24).toImage();
    // The square's corners carry the layer colour exactly, while the pixels one step outside it,
    // on the left and on the right, are fully transparent.
    const QRgb colour = model->findLayer("a")->color().rgba();
    QCOMPARE(icon.pixel(4, 4), colour);
    QCOMPARE(icon.pixel(19, 19), colour);
    QCOMPARE(icon.pixelColor(3, 10).alpha(), 0);
    QCOMPARE(icon.pixelColor(20, 10).alpha(), 0);

    // The icon and text follow the layer. A new colour shows in the middle pixel, and after a
    // display name change the row is found by its new name.
    model->findLayer("a")->setColor(QColor(10, 200, 30));
    QCOMPARE(row("a")->icon(Name).pixmap(24, 24).toImage().pixel(12, 12), qRgb(10, 200, 30));
    model->findLayer("a")->setDisplayName("shown a");
    QCOMPARE(row("shown a")->text(Name), QString("shown a"));
}

void TestVisibilityWidget::addModelItemAnnouncesOnce()
{
    CountingModel *first = newModel("first.dxf", {"a"});
    CountingModel *second = newModel("second.dxf", {"b"});
    // The spies attach before either add, so they count only the announcements made by
    // addModelItem.
    QSignalSpy models(m_panel.get(), &VisibilityWidget::currentModelChanged);
    QSignalSpy layers(m_panel.get(), &VisibilityWidget::currentLayerChanged);

    m_panel->addModelItem(first);
    m_panel->addModelItem(second);

    // Each add announces its model once and no layer, leaving the later model current with the
    // name column focused.
    QCOMPARE(models.count(), 2);
    QCOMPARE(models.at(1).at(0).value<AnalysisModel *>(), second);
    QCOMPARE(layers.count(), 0);
    QCOMPARE(m_panel->currentModel(), second);
    QCOMPARE(m_panel->modelTree()->currentColumn(), Name);
    // The order tree puts the newest model first, so second is at index 0.
    QCOMPARE(m_panel->orderTree()->topLevelItemCount(), 2);
    QCOMPARE(static_cast<VisibilityOrderWidgetItem *>(m_panel->orderTree()->topLevelItem(0))->model(), second);
}

void TestVisibilityWidget::currentRowReportsModelThenLayer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("styleShown");
    QTest::newRow("model row") << "m.dxf" << "model m.dxf|layer none" << false;
    QTest::newRow("folder row") << "F" << "model m.dxf|layer none" << false;
    QTest::newRow("layer row") << "a" << "model m.dxf|layer a" << false;
    QTest::newRow("visualization layer row") << "styled" << "model m.dxf|layer styled" << true;
}

void TestVisibilityWidget::currentRowReportsModelThenLayer()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(bool, styleShown);
    // Built by hand so that a StyledLayer with id 9 joins the model next to the ordinary layer a,
    // before the folders are parsed and the model is finalized.
    auto *model = new CountingModel("m.dxf");
    m_models << model;
    addLayers(model, {"a"});
    auto *styled = new StyledLayer(model, 9);
    styled->setName("styled");
    model->takeLayer(styled);
    addFolders(model, {"F:a"});
    model->finalizeModel();
    m_panel->addModelItem(model);
    // Clearing the current row before connecting makes the log hold only what the next
    // setCurrentItem reports.
    m_panel->modelTree()->setCurrentItem(nullptr);

    QStringList log;
    // The lambdas log each announcement in the order it arrives, writing "none" for a null
    // pointer, so the joined log shows the model signal before the layer signal.
    connect(m_panel.get(), &VisibilityWidget::currentModelChanged, this,
            [&](AnalysisModel *m) { log << "model " + (m ? m->fileName() : "none"); });
    connect(m_panel.get(), &VisibilityWidget::currentLayerChanged, this,
            [&](ElementLayer *l) { log << "layer " + (l ? l->getName() : "none"); });
    m_panel->modelTree()->setCurrentItem(row(name));

    QCOMPARE(log.join('|'), expected);
    // Only the styled layer's row shows the visualization widget, and it then holds that layer as
    // current.
    QCOMPARE(!m_panel->visualizationWidget()->isHidden(), styleShown);
    if (styleShown)
        QCOMPARE(m_panel->visualizationWidget()->currentVisLayer(), styled);
}

void TestVisibilityWidget::deletedStyledLayerLeavesThePanel()
{
    // The model lives on the stack and is never added to the panel, so only the visualization
    // widget knows the layer. Deleting the layer through the model must clear that widget's
    // current layer.
    CountingModel model(QStringLiteral("m.dxf"));
    auto *styled = new StyledLayer(&model, 9);
    model.takeLayer(styled);
    VisualizationWidget *panel = m_panel->visualizationWidget();
    panel->setCurrentVisLayer(styled);
    QCOMPARE(panel->currentVisLayer(), styled);
    model.deleteLayer(styled);
    QVERIFY(!panel->currentVisLayer());
}

// An empty current adds no model. "none" adds a model but matches no row, so setCurrentItem gets
// null. The first character is 0 in every row. Deleting a folder is enabled only on a folder row:
// "folder row" reads 01111111, while the model and layer rows read 01011111.
void TestVisibilityWidget::toolActions_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("enabled");
    // make layer, add folder, delete folder, close, save, auto scale, marker, display order;
    // making a layer needs a data set.
    QTest::newRow("no model") << "" << "00000001";
    QTest::newRow("no current row") << "none" << "00000111";
    QTest::newRow("model row") << "m.dxf" << "01011111";
    QTest::newRow("folder row") << "F" << "01111111";
    QTest::newRow("layer row") << "a" << "01011111";
}

void TestVisibilityWidget::toolActions()
{
    QFETCH(QString, current);
    QFETCH(QString, enabled);
    if (!current.isEmpty()) {
        CountingModel *model = newModel("m.dxf", {"a"}, {"F:a"});
        m_panel->addModelItem(model);
        m_panel->modelTree()->setCurrentItem(row(current));
    }
    QCOMPARE(enabledActions(*m_panel), enabled);
}

void TestVisibilityWidget::reloadedModelIsRebuilt()
{
    CountingModel *model = newModel("m.dxf", {"a", "b"});
    m_panel->addModelItem(model);
    m_panel->modelTree()->setCurrentItem(row("b"));
    // The folder is added to the file after the tree is built, so only the rebuild that follows
    // reloaded can show it.
    addFolders(model, {"F:b"});
    // The spy starts after the first build, so its single count comes from the rebuild, which also
    // makes the model row current.
    QSignalSpy models(m_panel.get(), &VisibilityWidget::currentModelChanged);

    emit model->reloaded(model);

    QCOMPARE(shape(m_panel->modelTree()->topLevelItem(0)), QString("m.dxf(F(b),a)"));
    QCOMPARE(m_panel->modelTree()->currentItem(), m_panel->modelTree()->topLevelItem(0));
    QCOMPARE(models.count(), 1);
}

void TestVisibilityWidget::addedLayerRow_data()
{
    QTest::addColumn<bool>("modelShown");
    QTest::newRow("shown model") << true;
    QTest::newRow("hidden model") << false;
}

// The new row's states reach the toggles, which apply them to the model.
void TestVisibilityWidget::addedLayerRow()
{
    QFETCH(bool, modelShown);
    CountingModel *model = newModel("m.dxf", {"a"});
    m_panel->addModelItem(model);
    // Unticking the model row greys its children, which decides whether the new row is enabled and
    // can become current.
    m_panel->modelTree()->topLevelItem(0)->setCheckState(Visible, modelShown ? Qt::Checked : Qt::Unchecked);
    ElementLayer *added = model->createElementLayer(7, "new", nullptr);
    // The layer starts hidden to show that adding its row applies the row's ticked toggles back to
    // the layer, making it visible again and giving it a display name.
    added->setVisible(false);

    m_panel->addLayerItem(added);

    // child(1) because the new row follows a, the model's first layer.
    QTreeWidgetItem *newRow = m_panel->modelTree()->topLevelItem(0)->child(1);
    QCOMPARE(newRow->text(Name), QString("new"));
    QCOMPARE(toggles(newRow), QString("111"));
    QCOMPARE(bool(newRow->flags() & Qt::ItemIsEnabled), modelShown);
    // The toolkit makes no grey row current.
    QCOMPARE(m_panel->currentLayer(), modelShown ? added : nullptr);
    QCOMPARE(added->displayName(), QString("new"));
    QVERIFY(added->isVisible());
}

void TestVisibilityWidget::deletedLayerLosesEveryRow()
{
    // Layer a has a row in each of F and G, so deleting it must remove two rows while the folders
    // stay.
    CountingModel *model = newModel("m.dxf", {"a", "b"}, {"F:a", "G:a"});
    m_panel->addModelItem(model);
    // The test itself links the model's deletion signal to the panel; the panel is not assumed to
    // listen on its own.
    connect(model, &AnalysisModel::layerDeleted, m_panel.get(), &VisibilityWidget::deleteLayerItem);
    m_panel->modelTree()->setCurrentItem(row("a"));
    QSignalSpy layers(m_panel.get(), &VisibilityWidget::currentLayerChanged);

    model->deleteLayer(model->findLayer("a"));

    QCOMPARE(shape(m_panel->modelTree()->topLevelItem(0)), QString("m.dxf(F,G,b)"));
    QVERIFY(!layers.isEmpty());
    // Whichever layer the panel settles on after losing a, the last announcement names it.
    QCOMPARE(m_panel->currentLayer(), layers.last().at(0).value<ElementLayer *>());
}

void TestVisibilityWidget::removeModelItemLeavesNoRow()
{
    CountingModel *first = newModel("first.dxf", {"a"}, {"F:a"});
    CountingModel *second = newModel("second.dxf", {"b"});
    m_panel->addModelItem(first);
    m_panel->addModelItem(second);
    // The spy starts after both adds, so it counts only what removal announces.
    QSignalSpy models(m_panel.get(), &VisibilityWidget::currentModelChanged);

    m_panel->removeModelItem(second);

    QCOMPARE(m_panel->modelTree()->topLevelItemCount(), 1);
    QCOMPARE(m_panel->modelTree()->topLevelItem(0)->text(Name), QString("first.dxf"));
    QCOMPARE(m_panel->displayOrder(), QList<AnalysisModel *>{first});
    QCOMPARE(m_panel->modelItem(second), nullptr);
    QCOMPARE(models.count(), 1);
    // The one announcement carries the model that currentModel(true) returns after the removal.
    QCOMPARE(models.at(0).at(0).value<AnalysisModel *>(), m_panel->currentModel(true));

    m_panel->removeModelItem(first);
    QCOMPARE(m_panel->modelTree()->topLevelItemCount(), 0);
    QCOMPARE(m_panel->orderTree()->topLevelItemCount(), 0);
    QCOMPARE(models.last().at(0).value<AnalysisModel *>(), nullptr);
    // With no model left, the actions match the "no model" case of toolActions.
    QCOMPARE(enabledActions(*m_panel), QString("00000001"));
}

void TestVisibilityWidget::selectLayer_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QString>("current");
    // The current row is c before each call. A null layer selects the model row, or clears the
    // current row for other.dxf, which has no rows; a layer of that model, x, leaves c current.
    // For a, which has rows in both F and G, the row under F is chosen.
    QTest::newRow("model row") << "m.dxf" << "" << "m.dxf";
    QTest::newRow("layer row") << "m.dxf" << "b" << "b";
    QTest::newRow("first of two rows") << "m.dxf" << "a" << "a in F";
    QTest::newRow("model without rows") << "other" << "" << "none";
    QTest::newRow("layer without a row") << "other" << "x" << "c";
}

void TestVisibilityWidget::selectLayer()
{
    QFETCH(QString, model);
    QFETCH(QString, layer);
    QFETCH(QString, current);
    CountingModel *shown = newModel("m.dxf", {"a", "b", "c"}, {"F:a", "G:a"});
    CountingModel *other = newModel("other.dxf", {"x"});
    m_panel->addModelItem(shown);
    m_panel->modelTree()->setCurrentItem(row("c"));
    // Only "other" picks the model that was never added; any other text picks the shown one.
    AnalysisModel *target = model == "other" ? other : shown;

    m_panel->selectLayer(target, layer.isEmpty() ? nullptr : target->findLayer(layer));

    QTreeWidgetItem *currentRow = m_panel->modelTree()->currentItem();
    if (current == "none")
        QCOMPARE(currentRow, nullptr);
    else if (current == "a in F")
        QCOMPARE(currentRow, row("F")->child(0));
    else
        QCOMPARE(currentRow, row(current));
}

void TestVisibilityWidget::cutOrFillOnFolderPushesDown_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("cut") << Cut;
    QTest::newRow("fill") << Fill;
}

void TestVisibilityWidget::cutOrFillOnFolderPushesDown()
{
    QFETCH(int, column);
    // F holds a and b and the sub-folder G with c. d lies outside every folder and must keep its
    // flag.
    CountingModel *model = newModel("m.dxf", {"a", "b", "c", "d"}, {"F:a b", "G<F:c"});
    m_panel->addModelItem(model);
    // The counter is reset after the panel is built, so only the toggles below are counted.
    model->redraws = 0;
    // Reads the layer's cut or fill flag, whichever column the data row chose.
    auto flag = [&](const QString &name) {
        ElementLayer *layer = model->findLayer(name);
        return column == Cut ? layer->isCut() : layer->isFill();
    };

    // Unchecking F pushes the state down through G to c, both in the rows and in the layers.
    row("F")->setCheckState(column, Qt::Unchecked);
    for (const QString &name : {"a", "b", "G", "c"})
        QCOMPARE(row(name)->checkState(column), Qt::Unchecked);
    QVERIFY(!flag("a") && !flag("b") && !flag("c"));
    QVERIFY(flag("d"));

    row("F")->setCheckState(column, Qt::Checked);
    for (const QString &name : {"a", "b", "G", "c"})
        QCOMPARE(row(name)->checkState(column), Qt::Checked);
    QVERIFY(flag("a") && flag("b") && flag("c") && flag("d"));
    // Neither direction asks for a redraw.
    QCOMPARE(model->redraws, 0);
}

void TestVisibilityWidget::visibleOnFolderGreysAndHides()
{
    CountingModel *model = newModel("m.dxf", {"a", "b", "c", "d"}, {"F:a b", "G<F:c"});
    m_panel->addModelItem(model);
    // b is hidden by its own toggle first, so the restore below can show that each layer returns
    // to its own setting.
    row("b")->setCheckState(Visible, Qt::Unchecked);
    QVERIFY(!model->findLayer("b")->isVisible());
    model->redraws = 0;
    QSignalSpy changed(model, &AnalysisItem::itemChanged);

    row("F")->setCheckState(Visible, Qt::Unchecked);
    // Unticking F greys every row below it, yet their own toggles keep their states: the four
    // strings read a 111, b 110, G 111 and c 111.
    QCOMPARE(shape(m_panel->modelTree()->topLevelItem(0)), QString("m.dxf(F(G-(c-),a-,b-),d)"));
    QCOMPARE(toggles(row("a")) + toggles(row("b")) + toggles(row("G")) + toggles(row("c")),
             QString("111110111111"));
    for (const QString &name : {"a", "b", "c"})
        QVERIFY(!model->findLayer(name)->isVisible());
    QVERIFY(model->findLayer("d")->isVisible());
    // The whole change costs one redraw and one itemChanged.
    QCOMPARE(model->redraws, 1);
    QCOMPARE(changed.count(), 1);

    row("F")->setCheckState(Visible, Qt::Checked);
    QCOMPARE(shape(m_panel->modelTree()->topLevelItem(0)), QString("m.dxf(F(G(c),a,b),d)"));
    QVERIFY(model->findLayer("a")->isVisible());
    // b stays hidden when F is ticked again because its own toggle is still off; the second redraw
    // brings the count to 2.
    QVERIFY(!model->findLayer("b")->isVisible());
    QVERIFY(model->findLayer("c")->isVisible());
    QCOMPARE(model->redraws, 2);
}

void TestVisibilityWidget::visibleOnModelRow()
{
    CountingModel *model = newModel("m.dxf", {"a", "b"}, {"F:a"});
    m_panel->addModelItem(model);
    // F is hidden first, so a is already hidden when the model row changes.
    row("F")->setCheckState(Visible, Qt::Unchecked);
    model->redraws = 0;
    QSignalSpy changed(model, &AnalysisItem::itemChanged);
    QTreeWidgetItem *modelRow = m_panel->modelTree()->topLevelItem(0);

    modelRow->setCheckState(Visible, Qt::Unchecked);
    QVERIFY(!model->isVisible());
    QCOMPARE(shape(modelRow), QString("m.dxf(F-(a-),b-)"));
    // Layer flags do not change with the model row: a reads 110 because F is hidden, and b still
    // reads 111.
    QCOMPARE(layerFlags(model->findLayer("a")) + layerFlags(model->findLayer("b")), QString("110111"));
    QCOMPARE(changed.count(), 1);
    // The model row's toggle emits itemChanged but costs no redraw.
    QCOMPARE(model->redraws, 0);

    modelRow->setCheckState(Visible, Qt::Checked);
    QVERIFY(model->isVisible());
    // Ticking the model row again ungreys F and b, while a stays grey because F is still unticked.
    QCOMPARE(shape(modelRow), QString("m.dxf(F(a-),b)"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model->redraws, 0);
}

void TestVisibilityWidget::cutOrFillOnModelRow_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("cut") << Cut;
    QTest::newRow("fill") << Fill;
}

// The model's switch changes; the layers keep their own flags.
void TestVisibilityWidget::cutOrFillOnModelRow()
{
    QFETCH(int, column);
    CountingModel *model = newModel("m.dxf", {"a", "b"}, {"F:a"});
    m_panel->addModelItem(model);
    model->redraws = 0;

    m_panel->modelTree()->topLevelItem(0)->setCheckState(column, Qt::Unchecked);

    for (const QString &name : {"F", "a", "b"})
        QCOMPARE(row(name)->checkState(column), Qt::Unchecked);
    // Only the chosen column's switch goes off on the model, the other switch stays on, and the
    // layers' own flags all remain 111.
    QCOMPARE(column == Cut ? model->isCutEnabled() : model->isFillEnabled(), false);
    QCOMPARE(column == Cut ? model->isFillEnabled() : model->isCutEnabled(), true);
    QCOMPARE(layerFlags(model->findLayer("a")) + layerFlags(model->findLayer("b")), QString("111111"));
    QCOMPARE(model->redraws, 0);
}

void TestVisibilityWidget::layerRowToggleRedraws_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("redraws");
    // flags is layer a after unchecking the given column, in cut, fill, visible order; only the
    // visible column redraws.
    QTest::newRow("cut") << Cut << "011" << 0;
    QTest::newRow("fill") << Fill << "101" << 0;
    QTest::newRow("visible") << Visible << "110" << 1;
}

// An undivided model is not redrawn for a cut or fill change; a visible change redraws once.
void TestVisibilityWidget::layerRowToggleRedraws()
{
    QFETCH(int, column);
    QFETCH(QString, flags);
    QFETCH(int, redraws);
    CountingModel *model = newModel("m.dxf", {"a", "b"});
    m_panel->addModelItem(model);
    model->redraws = 0;

    row("a")->setCheckState(column, Qt::Unchecked);

    QCOMPARE(layerFlags(model->findLayer("a")), flags);
    // b shares no state with a and keeps 111.
    QCOMPARE(layerFlags(model->findLayer("b")), QString("111"));
    QCOMPARE(model->redraws, redraws);
    // The settings record of a receives the same three flags as the layer.
    const LayerRecord *record = model->modelInfoFile()->layerRecord("a");
    QCOMPARE(QString::number(int(record->cut)) + QString::number(int(record->fill)) + QString::number(int(record->visible)),
             flags);
}

// M holds F1 (hidden), F1 holds F2 (shown) and y, F2 holds x. The toolkit
// greys every row below a grey row, so x stays grey with F2 although its own
// parent is ticked.
void TestVisibilityWidget::hiddenFolderInsideShownFolder()
{
    CountingModel *model = newModel("m.dxf", {"x", "y"}, {"F1:y", "F2<F1:x"});
    // Group 0 is F1, the first folder parsed. Hiding it in the file makes F2, x and y start grey.
    model->modelInfoFile()->layerGroupAt(0)->visible = false;
    m_panel->addModelItem(model);
    QTreeWidgetItem *modelRow = m_panel->modelTree()->topLevelItem(0);
    QCOMPARE(shape(modelRow), QString("m.dxf(F1(F2-(x-),y-))"));

    // A round trip on the model row must not ungrey anything below the still hidden F1.
    modelRow->setCheckState(Visible, Qt::Unchecked);
    modelRow->setCheckState(Visible, Qt::Checked);

    QCOMPARE(shape(modelRow), QString("m.dxf(F1(F2-(x-),y-))"));
    // F1 reads 110, while F2 and x keep 111 although they are grey.
    QCOMPARE(toggles(row("F1")) + toggles(row("F2")) + toggles(row("x")), QString("110111111"));
    QVERIFY(!model->findLayer("x")->isVisible());
    QVERIFY(!model->findLayer("y")->isVisible());

    // Only ticking F1 itself ungreys F2, x and y and shows both layers.
    row("F1")->setCheckState(Visible, Qt::Checked);
    QCOMPARE(shape(modelRow), QString("m.dxf(F1(F2(x),y))"));
    QVERIFY(model->findLayer("x")->isVisible());
    QVERIFY(model->findLayer("y")->isVisible());
}

// A click on the painted icon toggles the cell as the check box would.
void TestVisibilityWidget::clickOnToggleCell()
{
    CountingModel *model = newModel("m.dxf", {"a"});
    m_panel->addModelItem(model);
    // The panel must be shown and exposed so that visualRect returns a real rectangle, and the
    // tree must be expanded so that row a is laid out.
    m_panel->resize(400, 600);
    m_panel->show();
    waitForExposed(m_panel.get());
    QTreeWidget *tree = m_panel->modelTree();
    tree->expandAll();
    const QModelIndex modelIndex = tree->model()->index(0, 0);
    // Column Visible of the first child of the model row, which is row a; the next line confirms
    // it is that row's cell.
    const QModelIndex index = tree->model()->index(0, Visible, modelIndex);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), row("a")->text(Visible));
    // The style computes the check indicator's rectangle as it would for a cell with a check box,
    // and the click goes to that rectangle's centre.
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());

    QCOMPARE(row("a")->checkState(Visible), Qt::Unchecked);
    QVERIFY(!model->findLayer("a")->isVisible());
}

void TestVisibilityWidget::rename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("renames");
    // renames counts displayNameUpdated on layer a. Renaming the folder writes the group record's
    // name and emits nothing, and renaming a layer to the text it already has emits nothing
    // either.
    QTest::newRow("folder") << "F" << "Rocks" << "Rocks" << 0;
    QTest::newRow("folder, same text") << "F" << "F" << "F" << 0;
    QTest::newRow("layer") << "a" << "Sandstone" << "Sandstone" << 1;
    QTest::newRow("layer, same text") << "a" << "a" << "a" << 0;
}

void TestVisibilityWidget::rename()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, renames);
    CountingModel *model = newModel("m.dxf", {"a"}, {"F:a"});
    m_panel->addModelItem(model);
    ElementLayer *layer = model->findLayer("a");
    QSignalSpy renamed(layer, &ElementLayer::displayNameUpdated);

    row(name)->setText(Name, text);

    if (name == "F")
        QCOMPARE(model->modelInfoFile()->layerGroupAt(0)->name, expected);
    else
        QCOMPARE(layer->displayName(), expected);
    QCOMPARE(renamed.count(), renames);
    // The layer's own name stays a; only the display name changes.
    QCOMPARE(layer->getName(), QString("a"));
}

// A folder above model rows shows each model that is enabled and ticked.
void TestVisibilityWidget::groupedModelsFollowTheirFolder()
{
    // The record lives on this stack frame and the folder row points at it, so the row is deleted
    // before the function returns.
    LayerGroupRecord record;
    record.name = "Site";
    auto *folder = new VisibilityWidgetGroupItem(m_panel->modelTree()->invisibleRootItem(), &record);
    CountingModel *first = newModel("first.dxf", {"a"});
    CountingModel *second = newModel("second.dxf", {"b"});
    // Models are added under the folder row. The first, given no icon, takes the folder's icon, as
    // the equal cache keys confirm.
    m_panel->addModelItem(first, folder);
    m_panel->addModelItem(second, folder, QIcon(":/Resources/model.png"));
    QCOMPARE(shape(folder), QString("Site(first.dxf(a),second.dxf(b))"));
    QCOMPARE(m_panel->modelItem(first)->icon(Name).cacheKey(), folder->icon(Name).cacheKey());
    // second is unticked beforehand, so ticking the folder again can show that second stays
    // hidden.
    m_panel->modelItem(second)->setCheckState(Visible, Qt::Unchecked);
    QSignalSpy changed(first, &AnalysisItem::itemChanged);

    folder->setCheckState(Visible, Qt::Unchecked);
    QVERIFY(!first->isVisible());
    QVERIFY(!second->isVisible());
    // Unticking the folder hides first with a single itemChanged.
    QCOMPARE(changed.count(), 1);

    folder->setCheckState(Visible, Qt::Checked);
    QVERIFY(first->isVisible());
    QVERIFY(!second->isVisible());
    // Both model rows are removed from the panel before the folder row that holds them is deleted.
    m_panel->removeModelItem(first);
    m_panel->removeModelItem(second);
    delete folder;
}

// Each row gives a translation context, the English source text and the expected result. The
// source must match exactly, including the %0 placeholder.
void TestVisibilityWidget::japaneseTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("japanese");
    QTest::newRow("close action") << "VisibilityWidget" << "Close the data" << "データを閉じる";
    QTest::newRow("tree header") << "VisibilityWidget" << "Layer" << "レイヤー";
    QTest::newRow("order header") << "VisibilityWidget" << "Model(Display order : display from bottom to top)"
                                  << "モデル（表示順：下から上へ表示）";
    QTest::newRow("close request") << "MainWindow" << "Please specify the data you want to close."
                                   << "閉じるデータを指定してください。";
    QTest::newRow("close question") << "MainWindow" << "Is it OK if the data \"%0\" is closed?"
                                    << "データ\"%0\"を閉じてもよろしいですか？";
}

void TestVisibilityWidget::japaneseTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, text);
    QFETCH(QString, japanese);
    QTranslator translator;
    // The compiled catalogue is read from the resource system, so no file on disk is needed.
    QVERIFY(translator.load(":/translations/kelva_jp.qm"));
    QCOMPARE(translator.translate(context.toLatin1(), text.toUtf8()), japanese);
}

KELVA_TEST(TestVisibilityWidget)
#include "tst_visibilitywidget.moc"
