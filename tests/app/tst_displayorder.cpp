/*
 * Exercises the display-order page of the visibility panel, where the tree lists the most recently
 * added model at the top while the panel's displayOrder() returns models bottom-up. Each test
 * starts from init(), which adds models A to D and shows the order page, and cleanup() tears them
 * down again. Drops are fed straight into the tree's handlers through DragAccess, and the dragged
 * row is named by making it current. The last test checks that a reorder in the tree reaches the
 * GL widget of a full main window.
 */
#include "glwidget.h"
#include "mainwindow.h"
#include "modelordertreewidget.h"
#include "panelfixture.h"
#include "testregistry.h"
#include "visibilityorderwidgetitem.h"
#include "visibilitywidget.h"
#include "waituntil.h"

#include <QAction>
#include <QDockWidget>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

// Opens the tree's drag handlers to the test: outside a real drag the
// application delivers no drag events.
class DragAccess : public ModelOrderTreeWidget
{
public:
    using ModelOrderTreeWidget::dragMoveEvent;
    using ModelOrderTreeWidget::dropEvent;
};

// Joins the first-column texts of the top-level rows from the top down, for example
// "D.dxf,C.dxf,B.dxf,A.dxf" right after init().
QString topToBottom(const ModelOrderTreeWidget *tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0);
    return names.join(QLatin1Char(','));
}

// Joins file names in the list's own order, so displayOrder() reads bottom-up compared with
// topToBottom().
QString names(const QList<AnalysisModel *> &models)
{
    QStringList list;
    for (const AnalysisModel *model : models)
        list << model->fileName();
    return list.join(QLatin1Char(','));
}

} // namespace

class TestDisplayOrder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newModelsEnterAtTheTop();
    void drop_data();
    void drop();
    void dragFromElsewhereIsRefused();
    void displayOrderActionSwitchesPage();
    void dropReachesTheView();

private:
    ModelOrderTreeWidget *tree() const { return m_panel->orderTree(); }
    QPoint rowCentre(int row) const;
    Qt::DropAction dropAt(const QPoint &position, int dragged);

    std::unique_ptr<VisibilityWidget> m_panel;
    QList<AnalysisModel *> m_models;
};

void TestDisplayOrder::init()
{
    m_panel = std::make_unique<VisibilityWidget>(nullptr);
    // A is added first, so it ends up as the bottom row and D as the top one; each model gets a
    // single layer and is finalized before the panel sees it.
    for (const QString name : {"A", "B", "C", "D"}) {
        auto *model = new CountingModel(name + ".dxf");
        PanelFixture::addLayers(model, {"layer"});
        model->finalizeModel();
        m_models << model;
        m_panel->addModelItem(model);
    }
    m_panel->resize(400, 600);
    m_panel->show();
    m_panel->showDisplayOrder(true);
    // Waits until the panel is on screen so visualItemRect() gives real row geometry for the
    // drops.
    waitForExposed(m_panel.get());
}

void TestDisplayOrder::cleanup()
{
    // The panel goes first so its rows never outlive the models they were given; the models are
    // deleted separately through m_models.
    m_panel.reset();
    qDeleteAll(m_models);
    m_models.clear();
}

QPoint TestDisplayOrder::rowCentre(int row) const
{
    return tree()->visualItemRect(tree()->topLevelItem(row)).center();
}

// The action the drag would be told; a move would make the drag delete the dragged rows.
Qt::DropAction TestDisplayOrder::dropAt(const QPoint &position, int dragged)
{
    // The mime data stays empty, so the dragged row is marked only by making it current; drop()
    // also checks it is still current afterwards.
    tree()->setCurrentItem(tree()->topLevelItem(dragged));
    QMimeData data;
    // The tree's own drags offer moving and copying.
    QDropEvent event(position, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A new event starts out accepted, so it is cleared here to let isAccepted() show whether the
    // handler itself took the drop.
    event.setAccepted(false);
    (tree()->*(&DragAccess::dropEvent))(&event);
    return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
}

void TestDisplayOrder::newModelsEnterAtTheTop()
{
    // With A to D added in that order, the tree shows D on top while the display order lists A
    // first.
    QCOMPARE(topToBottom(tree()), QString("D.dxf,C.dxf,B.dxf,A.dxf"));
    QCOMPARE(names(m_panel->displayOrder()), QString("A.dxf,B.dxf,C.dxf,D.dxf"));
    QCOMPARE(tree()->topLevelItem(0)->icon(0).isNull(), false);
    QVERIFY(!(tree()->topLevelItem(0)->flags() & Qt::ItemIsEditable));

    // Removing C drops it from the display order and leaves the rest in place.
    m_panel->removeModelItem(m_models.at(2));
    QCOMPARE(names(m_panel->displayOrder()), QString("A.dxf,B.dxf,D.dxf"));
}

void TestDisplayOrder::drop_data()
{
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("updates");
    // dragged and target are top-down row indices into D,C,B,A; updates is how many
    // displayOrderUpdated signals the drop must send.
    QTest::newRow("top onto bottom") << 0 << 3 << "C.dxf,B.dxf,A.dxf,D.dxf" << 1;
    QTest::newRow("bottom onto top") << 3 << 0 << "A.dxf,D.dxf,C.dxf,B.dxf" << 1;
    QTest::newRow("down onto the next row") << 1 << 2 << "D.dxf,B.dxf,C.dxf,A.dxf" << 1;
    QTest::newRow("up onto the row above") << 2 << 1 << "D.dxf,B.dxf,C.dxf,A.dxf" << 1;
    // Dropping a row onto itself leaves the order unchanged yet still sends one update.
    QTest::newRow("onto itself") << 1 << 1 << "D.dxf,C.dxf,B.dxf,A.dxf" << 1;
    // A target of -1 stands for a point near the viewport's bottom edge, below the last row; that
    // drop is refused with no update.
    QTest::newRow("below every row") << 1 << -1 << "D.dxf,C.dxf,B.dxf,A.dxf" << 0;
}

// A row dragged down lands below its target, dragged up above it.
void TestDisplayOrder::drop()
{
    QFETCH(int, dragged);
    QFETCH(int, target);
    QFETCH(QString, rows);
    QFETCH(int, updates);
    QSignalSpy updated(m_panel.get(), &VisibilityWidget::displayOrderUpdated);
    QTreeWidgetItem *draggedRow = tree()->topLevelItem(dragged);
    // Example: dragging row 0 (D) onto row 3 (A) moves down, so D lands below A, giving C,B,A,D.
    const QPoint position = target >= 0 ? rowCentre(target) : QPoint(20, tree()->viewport()->height() - 2);

    const Qt::DropAction action = dropAt(position, dragged);

    QCOMPARE(topToBottom(tree()), rows);
    QCOMPARE(updated.count(), updates);
    // An accepted drop must report copying, and a refused one no action at all.
    QCOMPARE(action, updates ? Qt::CopyAction : Qt::IgnoreAction);
    QCOMPARE(tree()->topLevelItemCount(), 4);
    QCOMPARE(tree()->currentItem(), draggedRow);
    // The display order is the tree read bottom-up, so the expected rows are reversed before
    // comparing.
    QStringList bottomUp = rows.split(',');
    std::reverse(bottomUp.begin(), bottomUp.end());
    QCOMPARE(names(m_panel->displayOrder()), bottomUp.join(','));
}

void TestDisplayOrder::dragFromElsewhereIsRefused()
{
    QMimeData data;
    QDragMoveEvent event(rowCentre(1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Accepted beforehand so the check proves the handler ignores it; unlike the tree's own drags,
    // this one offers moving only.
    event.accept();
    (tree()->*(&DragAccess::dragMoveEvent))(&event);
    QVERIFY(!event.isAccepted());
}

void TestDisplayOrder::displayOrderActionSwitchesPage()
{
    QAction *action = m_panel->toolAction(VisibilityWidget::DisplayOrderAction);
    m_panel->showDisplayOrder(false);
    QCOMPARE(m_panel->stackedWidget()->currentIndex(), 0);

    // Each trigger toggles the checked action and flips the stack between page 0 and the order
    // tree.
    action->trigger();
    QVERIFY(action->isChecked());
    QCOMPARE(m_panel->stackedWidget()->currentWidget(), static_cast<QWidget *>(tree()));
    action->trigger();
    QCOMPARE(m_panel->stackedWidget()->currentIndex(), 0);
    QVERIFY(action->isEnabled());
}

void TestDisplayOrder::dropReachesTheView()
{
    MainWindow window;
    window.closeSplash();
    for (const QString name : {"A.dxf", "B.dxf", "C.dxf"})
        PanelFixture::openInWindow(window, name);
    VisibilityWidget *panel = window.visibilityWidget();
    window.layerDock()->show();
    panel->showDisplayOrder(true);
    waitForExposed(panel);
    // The files are listed in the order they were opened, so the tree shows C,B,A from the top.
    QCOMPARE(names(window.glWidget()->displayOrder()), QString("A.dxf,B.dxf,C.dxf"));
    ModelOrderTreeWidget *order = panel->orderTree();
    order->setCurrentItem(order->topLevelItem(0));
    QMimeData data;
    // Row 0 (C) is dropped onto row 2 (A), moving down, so it lands below A: the tree becomes
    // B,A,C and the GL widget's order C,A,B.
    QDropEvent event(order->visualItemRect(order->topLevelItem(2)).center(), Qt::MoveAction | Qt::CopyAction, &data,
                     Qt::LeftButton, Qt::NoModifier);

    (order->*(&DragAccess::dropEvent))(&event);

    QCOMPARE(names(window.glWidget()->displayOrder()), QString("C.dxf,A.dxf,B.dxf"));
}

KELVA_TEST(TestDisplayOrder)
#include "tst_displayorder.moc"
