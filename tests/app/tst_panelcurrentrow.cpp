/*
 * Checks that a VisibilityWidget's style form shows the layer of the tree's current row, and is
 * hidden when that row has no VisualizationLayer. Each test builds models, adds them to a fresh
 * panel or to a MainWindow and makes a row current. It then applies one change, such as a real
 * mouse drag, a model added, rebuilt or cleared, a folder deleted or a model opened. Afterwards
 * checkFormFollowsCurrentRow compares the current row, the selection and the form. The panel and
 * the models live in members so that cleanup can release them after each test, the panel before
 * the models.
 */
#include "mainwindow.h"
#include "modalanswerer.h"
#include "modeltreewidget.h"
#include "panelfixture.h"
#include "rowdrag.h"
#include "simplepointlayer.h"
#include "simplescene.h"
#include "testregistry.h"
#include "visibilitywidget.h"
#include "visibilitywidgetmodelitem.h"
#include "visualizationwidget.h"
#include "viswidgetbase.h"
#include "waituntil.h"
#include "widgetlookup.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace PanelFixture;

namespace {

// This column index is used to read row names and to set the current item.
const int Name = VisibilityWidgetItem::NameColumn;

// Point layers p1 and p2 of one object, beside an empty folder F.
struct PointLayers
{
    // The scene must be finished before any visualization layer is created on its data.
    PointLayers()
        : scene(3, QStringLiteral("V"), QStringLiteral("Double"))
    {
        // Object P has two points, and each of its two records gives a value for it.
        scene.addObject(QStringLiteral("P"), {{0, 0, 0}, {1, 0, 0}});
        scene.addRecords(QStringLiteral("P"), {"1,0", "2,5"});
        scene.finish();
        for (const QString &name : {QStringLiteral("p1"), QStringLiteral("p2")}) {
            // The cast assumes that the factory returns a SimplePointLayer for this kind code; the
            // layers are named p1 and p2.
            layers << static_cast<SimplePointLayer *>(
                scene.model.createVisualizationLayer(scene.data, SimplePointLayer::KindCode, name, {}, false));
        }
        // Parent id 0 puts the empty folder F at the top of the model; the tree lists it first, as
        // in "simple.csv(F,P,p1,p2)".
        scene.model.modelInfoFile()->createLayerGroup(QStringLiteral("F"), 0);
    }

    SimpleScene scene;
    QList<SimplePointLayer *> layers;
};

// Checks each top-level row's own name first, then searches its subtree with findRow. The first
// match in tree order wins, so with a repeated name the earlier model's row is returned; an absent
// name gives null.
QTreeWidgetItem *findIn(QTreeWidget *tree, const QString &name)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->text(Name) == name)
            return top;
        if (QTreeWidgetItem *found = findRow(top, name))
            return found;
    }
    return nullptr;
}

// The style panel shows the layer of the highlighted row, and only then.
void checkFormFollowsCurrentRow(VisibilityWidget &panel)
{
    QTreeWidget *tree = panel.modelTree();
    QTreeWidgetItem *current = tree->currentItem();
    // When a row is current, it must be the only selected row; a stale selection left beside it
    // fails here.
    if (current)
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>{current});
    // qobject_cast gives null for a plain element layer or for no current layer, and the form must
    // then be hidden.
    auto *styled = qobject_cast<VisualizationLayer *>(panel.currentLayer());
    VisualizationWidget *form = panel.visualizationWidget();
    // isHidden is used rather than isVisible, because a panel that was never shown reports all its
    // children as not visible.
    QCOMPARE(!form->isHidden(), styled != nullptr);
    if (styled)
        QCOMPARE(form->currentVisLayer(), styled);
}

} // namespace

class TestPanelCurrentRow : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls cleanup after every test function and every data row.
    void cleanup();

    void dropKeepsTheStyledRowCurrent();
    void quietRowChanges_data();
    void quietRowChanges();
    void openedModelTakesTheForm();

private:
    QTreeWidgetItem *row(const QString &name) const { return findIn(m_panel->modelTree(), name); }

    // cleanup resets the panel before deleting the models, so the rows never outlive the models
    // they show.
    std::unique_ptr<VisibilityWidget> m_panel;
    QList<AnalysisModel *> m_models;
};

void TestPanelCurrentRow::cleanup()
{
    m_panel.reset();
    qDeleteAll(m_models);
    m_models.clear();
}

// Dragging the styled row into a folder, editing its form and pressing Apply
// styles the row the user sees highlighted, which is the dragged one.
void TestPanelCurrentRow::dropKeepsTheStyledRowCurrent()
{
    // The scene yields one model with folder F, object P and point layers p1 and p2, all at one
    // level.
    PointLayers points;
    m_panel = std::make_unique<VisibilityWidget>(nullptr);
    m_panel->addModelItem(&points.scene.model);
    ModelTreeWidget *tree = m_panel->modelTree();
    QCOMPARE(shape(tree->topLevelItem(0)), QStringLiteral("simple.csv(F,P,p1,p2)"));
    tree->expandAll();
    m_panel->resize(500, 800);
    m_panel->show();
    waitForExposed(m_panel.get());
    // The x position is a third of the way into the Name column, clear of the toggle columns, so
    // clicks and drags land on the row's name.
    const int nameX = tree->header()->sectionViewportPosition(Name) + tree->header()->sectionSize(Name) / 3;
    const auto onName = [tree, nameX](QTreeWidgetItem *item) {
        return QPoint(nameX, tree->visualItemRect(item).center().y());
    };
    QTreeWidgetItem *dragged = row(QStringLiteral("p1"));
    // A click on p1 makes it current and loads its layer into the form.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, onName(dragged));
    QCOMPARE(m_panel->visualizationWidget()->currentVisLayer(), points.layers.at(0));

    // The drag puts p1 into folder F; the shape then shows F(p1).
    QVERIFY(dragInView(tree, onName(dragged), onName(row(QStringLiteral("F")))));
    QCOMPARE(shape(tree->topLevelItem(0)), QStringLiteral("simple.csv(F(p1),P,p2)"));

    VisWidgetBase *form = m_panel->visualizationWidget()->currentForm();
    QVERIFY(form);
    auto *size = child<QLineEdit>(*form, "sizeEdit");
    // The tab holding sizeEdit is made current so that the typed keys reach a shown page.
    child<QTabWidget>(*form, "tabWidget")->setCurrentWidget(size->parentWidget());
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("4"));
    QTest::mouseClick(child<QPushButton>(*m_panel->visualizationWidget(), "applyButton"), Qt::LeftButton);

    auto *highlighted = qobject_cast<SimplePointLayer *>(m_panel->currentLayer());
    QVERIFY(highlighted);
    // Only the highlighted layer gets the new size 4; every other layer keeps 1.5.
    QCOMPARE(highlighted->fixedSize(), 4.0);
    for (SimplePointLayer *layer : qAsConst(points.layers)) {
        if (layer != highlighted)
            QCOMPARE(layer->fixedSize(), 1.5);
    }
    // The same QTreeWidgetItem is still current, so the drop moved the row rather than making a
    // new one.
    QCOMPARE(tree->currentItem(), dragged);
    checkFormFollowsCurrentRow(*m_panel);
}

// Each row gives the row made current first, the change applied, and the name expected current
// afterwards, where an empty string means no current row.
void TestPanelCurrentRow::quietRowChanges_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("current");
    QTest::newRow("another model added") << "s1" << "add model" << "n.dxf";
    QTest::newRow("model rebuilt") << "s1" << "reload" << "m.dxf";
    QTest::newRow("current folder deleted") << "F" << "delete folder" << "s1";
    QTest::newRow("rows cleared") << "s1" << "clear" << "";
    QTest::newRow("styled row dropped") << "s1" << "drop on F" << "s1";
}

// Rows built, moved or removed while the tree is quiet leave the style panel
// on the row that ends up current.
void TestPanelCurrentRow::quietRowChanges()
{
    QFETCH(QString, start);
    QFETCH(QString, change);
    QFETCH(QString, current);
    m_panel = std::make_unique<VisibilityWidget>(nullptr);
    auto *model = new CountingModel(QStringLiteral("m.dxf"));
    m_models << model;
    addLayers(model, {"a"});
    // Numbers 8 and 9 give names s1 and s2 through number - 7.
    for (int number : {8, 9}) {
        auto *styled = new StyledLayer(model, number);
        styled->setName(QStringLiteral("s%1").arg(number - 7));
        model->takeLayer(styled);
    }
    // The layer record for a is added before F is made with a as its member.
    model->modelInfoFile()->addLayerRecord(QStringLiteral("a"));
    PanelFixture::addFolder(model, QStringLiteral("F"), {"a"});
    model->finalizeModel();
    m_panel->addModelItem(model);
    // The folder is listed before the styled layers.
    QCOMPARE(shape(m_panel->modelTree()->topLevelItem(0)), QStringLiteral("m.dxf(F(a),s1,s2)"));
    m_panel->modelTree()->setCurrentItem(row(start), Name);
    checkFormFollowsCurrentRow(*m_panel);

    if (change == QLatin1String("add model")) {
        auto *other = new CountingModel(QStringLiteral("n.dxf"));
        m_models << other;
        addLayers(other, {"x"});
        other->finalizeModel();
        m_panel->addModelItem(other);
    } else if (change == QLatin1String("reload")) {
        // Emitting reloaded makes the panel rebuild the model's rows; the model row m.dxf is then
        // expected to be current.
        emit model->reloaded(model);
    } else if (change == QLatin1String("delete folder")) {
        // The answerer answers Yes to the confirmation that deleteFolder asks.
        ModalAnswerer yes(QStringLiteral("Yes"));
        m_panel->deleteFolder();
    } else if (change == QLatin1String("clear")) {
        // With every row cleared, no row is current and the form must be hidden.
        m_panel->clearModelItems();
    } else {
        // s1 dropped onto F stays current, so the form keeps showing it.
        QVERIFY(m_panel->modelTree()->dropRow(row(start), row(QStringLiteral("F"))));
    }

    QTreeWidgetItem *now = m_panel->modelTree()->currentItem();
    QCOMPARE(now ? now->text(Name) : QString(), current);
    checkFormFollowsCurrentRow(*m_panel);
}

// A model opened while a styled layer row is current takes the highlight and
// the style panel with it.
void TestPanelCurrentRow::openedModelTakesTheForm()
{
    MainWindow window;
    window.closeSplash();
    auto *first = new CountingModel(QStringLiteral("first.dxf"));
    addLayers(first, {"a"});
    auto *styled = new StyledLayer(first, 8);
    styled->setName(QStringLiteral("s"));
    first->takeLayer(styled);
    // The first model gets no parent and an empty icon.
    window.registerModel(first, nullptr, QIcon());
    VisibilityWidget &panel = *window.visibilityWidget();
    // Selecting the styled layer makes its row current and puts its layer in the form.
    panel.selectLayer(first, styled);
    QCOMPARE(panel.visualizationWidget()->currentVisLayer(), styled);
    checkFormFollowsCurrentRow(panel);

    AnalysisModel *second = openInWindow(window, QStringLiteral("second.dxf"));

    // The new model's own row becomes current, and the form must follow it.
    QCOMPARE(panel.modelTree()->currentItem(), panel.modelItem(second));
    checkFormFollowsCurrentRow(panel);
}

KELVA_TEST(TestPanelCurrentRow)
#include "tst_panelcurrentrow.moc"
