/*
 * The layer panel. A toolbar sits over a stack of two trees, the model/folder/layer tree and the
 * display-order tree, with a style panel below that shows only while a visualization layer is
 * current. m_modelItems maps each model to its top row and is how most methods find a model's
 * rows. Rows are built from the model's settings file, then the ticked states are pushed into the
 * layers. A click in a check column reaches modelItemChanged, whose handler cascades the state
 * down the branch and reapplies it to the layers. Saving walks the rows back into records and
 * writes them out. Bulk row work runs inside QuietRows so the handlers do not fire again on their
 * own changes.
 */
#include "visibilitywidget.h"

#include "analysismodel.h"
#include "contourlinedialog.h"
#include "elementlayer.h"
#include "glwidget.h"
#include "layerconfigdialog.h"
#include "layergrouprecord.h"
#include "layerrecord.h"
#include "mainwindow.h"
#include "messageboxes.h"
#include "modelinfofile.h"
#include "modelordertreewidget.h"
#include "modeltreewidget.h"
#include "newvislayerdialog.h"
#include "pointcloudconfigdialog.h"
#include "visibilityorderwidgetitemdelegate.h"
#include "visibilitywidgetgroupitem.h"
#include "visibilitywidgetitemdelegate.h"
#include "treerows.h"
#include "visibilitywidgetlayeritem.h"
#include "visibilitywidgetmodelitem.h"
#include "visualizationlayer.h"
#include "visualizationwidget.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const int TreeColumnCount = 4;
// Compared with modelType(): point-cloud rows offer Export and open the point-cloud dialog.
const int PointCloudModelType = 1;
const QString BoxTitle = QStringLiteral("KELVA");
const int RowHeight = 28;
const QSize TreeIconSize(24, 24);

QString rowStyleSheet()
{
    return QStringLiteral("QTreeView::item { height: %1px;}").arg(RowHeight);
}

// A negative kind marks a row that is not a panel row, which then gives null, so callers need only
// one test.
VisibilityWidgetItem *panelItem(QTreeWidgetItem *item)
{
    return VisibilityWidgetItem::kindOf(item) < 0 ? nullptr : static_cast<VisibilityWidgetItem *>(item);
}

QIcon headerIcon(const QString &name)
{
    // Scaled to 20 pixels wide with its aspect kept.
    const QPixmap pixmap(QStringLiteral(":/Resources/") + name);
    return QIcon(pixmap.scaledToWidth(20, Qt::SmoothTransformation));
}

// A question whose default answer is No; true only for Yes.
bool confirmed(QWidget *parent, const QString &text)
{
    return askYesNo(parent, text, BoxTitle, true) == 0;
}

// The rows of each layer below the model row, in row order.
QHash<ElementLayer *, QList<QTreeWidgetItem *>> layerRows(QTreeWidgetItem *modelRow)
{
    QHash<ElementLayer *, QList<QTreeWidgetItem *>> rows;
    forEachRowBelow(modelRow, [&rows](QTreeWidgetItem *item) {
        if (VisibilityWidgetItem::kindOf(item) == VisibilityLayerItemType)
            rows[static_cast<VisibilityWidgetItem *>(item)->layer()] << item;
    });
    return rows;
}

// A layer whose switch is off only because every folder holding it is off is
// saved on; a layer off by its own switch, or in no folder, is saved off.
bool offOnlyByFolders(const QList<QTreeWidgetItem *> &rows, int column)
{
    // With no rows the layer's own state alone decides what is saved.
    if (rows.isEmpty())
        return false;
    for (const QTreeWidgetItem *row : rows) {
        const QTreeWidgetItem *parent = row->parent();
        // A row directly under the model row has a non-folder parent, so it gives false. Example:
        // a layer sitting in two folders whose cut switches are both unchecked gives true; if
        // either folder is checked or partly checked it gives false.
        if (VisibilityWidgetItem::kindOf(parent) != VisibilityGroupItemType
            || parent->checkState(column) != Qt::Unchecked)
            return false;
    }
    return true;
}

LayerRecord *recordOf(ModelInfoFile *settings, const ElementLayer *layer)
{
    // Creates the record when none has the layer's name, so callers always get one.
    LayerRecord *record = settings->layerRecord(layer->getName());
    return record ? record : settings->addLayerRecord(layer->getName());
}

} // namespace

// createActions must run first, because the toolbar reads m_actions by index. The final
// updateToolButtonStatus sees an empty tree and disables every action but Display Order.
VisibilityWidget::VisibilityWidget(MainWindow *window)
    : QWidget(window)
    , m_window(window)
{
    // The trees later set black text over this grey, white-text palette.
    QPalette panelPalette = palette();
    panelPalette.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    panelPalette.setColor(QPalette::Base, QColor(0xc0, 0xc0, 0xc0));
    panelPalette.setColor(QPalette::Text, Qt::white);
    setPalette(panelPalette);
    setAutoFillBackground(true);

    createActions();
    auto *toolBar = new QToolBar(tr("Layer Tools"), this);
    toolBar->setIconSize(QSize(28, 28));
    toolBar->addAction(m_actions.at(MakeVisLayerAction));
    toolBar->addSeparator();
    toolBar->addAction(m_actions.at(AddFolderAction));
    toolBar->addAction(m_actions.at(DeleteFolderAction));
    toolBar->addAction(m_actions.at(CloseDataAction));
    toolBar->addSeparator();
    toolBar->addAction(m_actions.at(SaveAction));
    toolBar->addSeparator();
    toolBar->addAction(m_actions.at(AutoScaleAction));
    toolBar->addAction(m_actions.at(ShowMarkerAction));
    toolBar->addSeparator();
    toolBar->addAction(m_actions.at(DisplayOrderAction));

    createModelTree();
    createOrderTree();
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_modelTree);
    m_stack->addWidget(m_orderTree);
    m_stack->setCurrentIndex(0);

    m_visualizationWidget = new VisualizationWidget(this);
    connect(m_visualizationWidget, &VisualizationWidget::currentLayerConfigUpdated, this,
            &VisibilityWidget::currentLayerConfigUpdated);
    layOut(toolBar);
    updateToolButtonStatus();
}

VisibilityWidget::~VisibilityWidget() = default;

void VisibilityWidget::createActions()
{
    // m_actions is filled in this table's order and read by ToolAction value, so rows here must
    // follow the enum's order.
    const struct
    {
        const char *icon;
        const char *text;
    } entries[ToolActionCount] = {
        {"layer_add.png", QT_TR_NOOP("Make a visualization layer")},
        {"folder_add.png", QT_TR_NOOP("Add a folder")},
        {"folder_delete.png", QT_TR_NOOP("Delete the folder")},
        {"file_close.png", QT_TR_NOOP("Close the data")},
        {"save.png", QT_TR_NOOP("Save the layer setting")},
        {"autoscale.png", QT_TR_NOOP("Auto scale")},
        {"marker.png", QT_TR_NOOP("Show marker")},
        {"order.png", QT_TR_NOOP("Display order")},
    };
    for (const auto &entry : entries) {
        m_actions << new QAction(QIcon(QStringLiteral(":/Resources/") + QLatin1String(entry.icon)),
                                 tr(entry.text), this);
    }
    connect(m_actions.at(MakeVisLayerAction), &QAction::triggered, this, &VisibilityWidget::addNewVisLayer);
    connect(m_actions.at(AddFolderAction), &QAction::triggered, this, &VisibilityWidget::addFolder);
    connect(m_actions.at(DeleteFolderAction), &QAction::triggered, this, &VisibilityWidget::deleteFolder);
    connect(m_actions.at(SaveAction), &QAction::triggered, this, &VisibilityWidget::save);
    connect(m_actions.at(CloseDataAction), &QAction::triggered, this, &VisibilityWidget::closeData);
    connect(m_actions.at(AutoScaleAction), &QAction::triggered, this, &VisibilityWidget::autoScale);
    // Checkable, so triggered passes the checked state on to showMarker and showDisplayOrder.
    m_actions.at(ShowMarkerAction)->setCheckable(true);
    connect(m_actions.at(ShowMarkerAction), &QAction::triggered, this, &VisibilityWidget::showMarker);
    m_actions.at(DisplayOrderAction)->setCheckable(true);
    connect(m_actions.at(DisplayOrderAction), &QAction::triggered, this, &VisibilityWidget::showDisplayOrder);
}

void VisibilityWidget::createModelTree()
{
    m_modelTree = new ModelTreeWidget(this);
    m_modelTree->setColumnCount(TreeColumnCount);
    m_modelTree->setMinimumSize(270, 400);
    // The expand arrows sit in the name column although it is the last of the four.
    m_modelTree->setTreePosition(VisibilityWidgetItem::NameColumn);
    QTreeWidgetItem *header = m_modelTree->headerItem();
    for (int column = VisibilityWidgetItem::CutColumn; column <= VisibilityWidgetItem::VisibleColumn; ++column)
        header->setText(column, QString());
    header->setIcon(VisibilityWidgetItem::CutColumn, headerIcon(QStringLiteral("cut.png")));
    header->setIcon(VisibilityWidgetItem::FillColumn, headerIcon(QStringLiteral("paintcan_on.png")));
    header->setIcon(VisibilityWidgetItem::VisibleColumn, headerIcon(QStringLiteral("light_on.png")));
    header->setText(VisibilityWidgetItem::NameColumn, tr("Layer"));
    // Renaming starts with a click on a row already selected. The edited text arrives through
    // itemChanged in nameItemChanged.
    m_modelTree->setEditTriggers(QAbstractItemView::SelectedClicked);
    const int widths[TreeColumnCount] = {24, 24, 24, 210};
    for (int column = 0; column < TreeColumnCount; ++column)
        m_modelTree->setColumnWidth(column, widths[column]);
    m_modelTree->setItemDelegate(new VisibilityWidgetItemDelegate(m_modelTree));
    m_modelTree->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette treePalette = palette();
    treePalette.setColor(QPalette::Text, Qt::black);
    m_modelTree->setPalette(treePalette);
    m_modelTree->setStyleSheet(rowStyleSheet());
    m_modelTree->setIconSize(TreeIconSize);
    m_modelTree->setUniformRowHeights(true);

    // A normal current change runs currentModelUpdated, which also emits the panel's signals. A
    // quiet one runs only followCurrentRow, and the callers of QuietRows emit themselves when
    // needed.
    connect(m_modelTree, &QTreeWidget::currentItemChanged, this, &VisibilityWidget::currentModelUpdated);
    connect(m_modelTree, &ModelTreeWidget::currentItemChangedQuietly, this, &VisibilityWidget::followCurrentRow);
    connect(m_modelTree, &QTreeWidget::itemChanged, this, &VisibilityWidget::modelItemChanged);
    connect(m_modelTree, &ModelTreeWidget::modelTreePosChanged, this, &VisibilityWidget::modelTreePosChanged);
    connect(m_modelTree, &QWidget::customContextMenuRequested, this, &VisibilityWidget::showPopupMenu);
    connect(m_modelTree, &QTreeWidget::itemDoubleClicked, this, &VisibilityWidget::modelItemDoubleClicked);
}

void VisibilityWidget::createOrderTree()
{
    m_orderTree = new ModelOrderTreeWidget(this);
    m_orderTree->setColumnCount(1);
    m_orderTree->setMinimumSize(270, 400);
    m_orderTree->headerItem()->setText(0, tr("Model(Display order : display from bottom to top)"));
    m_orderTree->setColumnWidth(0, 210);
    m_orderTree->setItemDelegate(new VisibilityOrderWidgetItemDelegate(m_orderTree));
    m_orderTree->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette treePalette = palette();
    treePalette.setColor(QPalette::Text, Qt::black);
    m_orderTree->setPalette(treePalette);
    m_orderTree->setStyleSheet(rowStyleSheet());
    m_orderTree->setIconSize(TreeIconSize);
    m_orderTree->setUniformRowHeights(true);
    connect(m_orderTree, &ModelOrderTreeWidget::displayOrderUpdated, this, &VisibilityWidget::displayOrderUpdated);
}

void VisibilityWidget::layOut(QWidget *toolBar)
{
    auto *inner = new QWidget(this);
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->addWidget(toolBar);
    innerLayout->addWidget(m_stack);

    // Trees on top and the style panel below; neither part can collapse. The style panel stays
    // hidden until a visualization layer is current.
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(inner);
    splitter->addWidget(m_visualizationWidget);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    m_visualizationWidget->hide();

    auto *panelLayout = new QVBoxLayout(this);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(splitter);
    setMinimumWidth(320);
}

void VisibilityWidget::setActionEnabled(ToolAction which, bool enabled)
{
    m_actions.at(which)->setEnabled(enabled);
}

// With no rows every action except Display Order is disabled. With a panel row current, Make Layer
// needs a model row whose model has data sets, and Delete Folder needs a folder row. With no panel
// row current, only Auto Scale and Show Marker stay on. Display Order is never changed here.
void VisibilityWidget::updateToolButtonStatus()
{
    const auto *current = panelItem(m_modelTree->currentItem());
    AnalysisModel *model = current ? current->model() : nullptr;
    if (m_modelTree->topLevelItemCount() == 0) {
        for (ToolAction which : {MakeVisLayerAction, AddFolderAction, DeleteFolderAction, CloseDataAction,
                                 SaveAction, AutoScaleAction, ShowMarkerAction})
            setActionEnabled(which, false);
    } else if (model) {
        for (ToolAction which : {AddFolderAction, CloseDataAction, SaveAction, AutoScaleAction, ShowMarkerAction})
            setActionEnabled(which, true);
        setActionEnabled(MakeVisLayerAction,
                         current->itemType() == VisibilityModelItemType && model->dataSetCount() > 0);
        setActionEnabled(DeleteFolderAction, current->itemType() == VisibilityGroupItemType);
    } else {
        for (ToolAction which : {MakeVisLayerAction, AddFolderAction, DeleteFolderAction, CloseDataAction, SaveAction})
            setActionEnabled(which, false);
        setActionEnabled(AutoScaleAction, true);
        setActionEnabled(ShowMarkerAction, true);
    }
}

ElementLayer *VisibilityWidget::currentLayer(bool fromAncestors) const
{
    // Returns whatever layer() gives for the current row; fromAncestors has no effect.
    Q_UNUSED(fromAncestors);
    const auto *current = panelItem(m_modelTree->currentItem());
    return current ? current->layer() : nullptr;
}

AnalysisModel *VisibilityWidget::currentModel(bool fromAncestors) const
{
    const auto *current = panelItem(m_modelTree->currentItem());
    if (!current)
        return nullptr;
    // A model row always gives its model; other rows give it only when fromAncestors is set.
    if (current->itemType() == VisibilityModelItemType || fromAncestors)
        return current->model();
    return nullptr;
}

void VisibilityWidget::emitCurrentModel()
{
    const auto *current = panelItem(m_modelTree->currentItem());
    emit currentModelChanged(current ? current->model() : nullptr);
}

void VisibilityWidget::selectLayer(AnalysisModel *model, ElementLayer *layer)
{
    // With a null layer this selects the model row; for an unknown model the value is null, which
    // clears the current row.
    VisibilityWidgetModelItem *row = m_modelItems.value(model);
    if (!layer) {
        m_modelTree->setCurrentItem(row, VisibilityWidgetItem::NameColumn);
        return;
    }
    if (!row)
        return;
    QTreeWidgetItem *found = nullptr;
    // The first matching row that forEachRowBelow reports wins, even when the layer sits in
    // several folders.
    forEachRowBelow(row, [&](QTreeWidgetItem *item) {
        const auto *panelRow = panelItem(item);
        if (!found && panelRow && panelRow->layer() == layer)
            found = item;
    });
    if (found)
        m_modelTree->setCurrentItem(found, VisibilityWidgetItem::NameColumn);
}

QList<AnalysisModel *> VisibilityWidget::displayOrder() const
{
    return m_orderTree->displayOrder();
}

void VisibilityWidget::showDisplayOrder(bool visible)
{
    // Index 1 is the order tree, as added in the constructor.
    m_stack->setCurrentIndex(visible ? 1 : 0);
}

void VisibilityWidget::closeData()
{
    const auto *current = panelItem(m_modelTree->currentItem());
    // Emits null when no panel row is current.
    emit dataCloseRequest(current ? current->model() : nullptr);
}

void VisibilityWidget::addModelItem(AnalysisModel *model, VisibilityWidgetGroupItem *parent, const QIcon &icon)
{
    VisibilityWidgetModelItem *row = nullptr;
    {
        // Rows are built with signals blocked, so fillModelItem's check states do not reach the
        // toggle handlers. The quiet current change ends with currentItemChangedQuietly when the
        // block closes.
        const ModelTreeWidget::QuietRows quiet(m_modelTree);
        if (parent) {
            row = new VisibilityWidgetModelItem(parent, model);
            // A custom icon is applied only to a model row placed inside a folder.
            if (!icon.isNull())
                row->setIcon(VisibilityWidgetItem::NameColumn, icon);
        } else {
            row = new VisibilityWidgetModelItem(m_modelTree, model);
        }
        m_modelItems.insert(model, row);
        fillModelItem(row);
        m_modelTree->setCurrentItem(row, VisibilityWidgetItem::NameColumn);
    }
    m_orderTree->addModel(model);
    updateToolButtonStatus();
    // Announced here because the tree's own currentItemChanged was blocked while the row became
    // current.
    emit currentModelChanged(model);
    // UniqueConnection keeps a model added again from getting a second reload handler.
    connect(model, &AnalysisModel::reloaded, this, &VisibilityWidget::modelReloaded, Qt::UniqueConnection);
}

void VisibilityWidget::fillModelItem(VisibilityWidgetModelItem *item)
{
    AnalysisModel *model = item->analysisModel();
    const QList<int> numbers = model->elementLayers();
    ModelInfoFile *settings = model->modelInfoFile();
    QSet<ElementLayer *> placed;
    if (settings) {
        // Layers by name, the lowest property number first, as findLayer answers.
        QHash<QString, ElementLayer *> layersByName;
        for (int number : numbers) {
            ElementLayer *layer = model->elementLayer(number);
            if (!layersByName.contains(layer->getName()))
                layersByName.insert(layer->getName(), layer);
        }

        QHash<int, VisibilityWidgetGroupItem *> folderRows;
        const int groupCount = settings->layerGroupCount();
        for (int i = 0; i < groupCount; ++i) {
            LayerGroupRecord *group = settings->layerGroupAt(i);
            // Top-level folders come first. A repeated id keeps the first record that uses it.
            if (group->parentId == 0 && !folderRows.contains(group->id))
                folderRows.insert(group->id, new VisibilityWidgetGroupItem(item, group));
        }
        // Sub-folders go in by passes over the list until one places nothing,
        // so a folder whose parent never gets a row gets none.
        for (bool placedOne = true; placedOne;) {
            placedOne = false;
            for (int i = 0; i < groupCount; ++i) {
                LayerGroupRecord *group = settings->layerGroupAt(i);
                // An unknown parent id gives null, so the folder waits for a later pass. Example:
                // list [id 5 with parent 3, id 3 with parent 0] places 3 above, places 5 in the
                // first pass, and stops after a second pass that places nothing.
                VisibilityWidgetGroupItem *parentRow = folderRows.value(group->parentId);
                if (folderRows.contains(group->id) || !parentRow)
                    continue;
                folderRows.insert(group->id, new VisibilityWidgetGroupItem(parentRow, group));
                placedOne = true;
            }
        }
        for (int i = 0; i < groupCount; ++i) {
            LayerGroupRecord *group = settings->layerGroupAt(i);
            VisibilityWidgetGroupItem *folderRow = folderRows.value(group->id);
            // A later record whose id was already taken has no row of its own, so its members are
            // skipped.
            if (!folderRow || folderRow->record() != group)
                continue;
            for (int memberId : qAsConst(group->members)) {
                // A member id becomes a name, then a record, then a layer, and a miss at any step
                // drops it. A layer listed in two folders gets a row in each.
                LayerRecord *record = settings->layerRecord(settings->layerName(memberId));
                ElementLayer *layer = record ? layersByName.value(record->name) : nullptr;
                if (!layer)
                    continue;
                new VisibilityWidgetLayerItem(folderRow, layer, record);
                placed.insert(layer);
            }
        }
    }
    // Layers in no folder go straight under the model row, after the folder rows created above.
    // Without a settings file they get a null record.
    for (int number : numbers) {
        ElementLayer *layer = model->elementLayer(number);
        if (placed.contains(layer))
            continue;
        new VisibilityWidgetLayerItem(item, layer, settings ? settings->layerRecord(layer->getName()) : nullptr);
    }
    // Runs after every row exists, because each apply reads the check states of the whole branch.
    applyVisible(model);
    applyCut(model);
    applyFill(model);
}

void VisibilityWidget::addLayerItem(ElementLayer *layer)
{
    VisibilityWidgetModelItem *modelRow = m_modelItems.value(layer->model());
    if (!modelRow)
        return;
    // The tree's signals stay live: the new row's states and name reach the
    // toggle handlers, which apply them to the model.
    auto *row = new VisibilityWidgetLayerItem(modelRow, layer, nullptr);
    row->setText(VisibilityWidgetItem::NameColumn, layer->getName());
    // The signals are live here, so currentItemChanged fires and the panel follows the new row.
    m_modelTree->setCurrentItem(row, VisibilityWidgetItem::NameColumn);
    m_modelTree->scrollToItem(row);
}

void VisibilityWidget::deleteLayerItem(ElementLayer *layer)
{
    VisibilityWidgetModelItem *modelRow = m_modelItems.value(layer->model());
    if (!modelRow)
        return;
    QList<QTreeWidgetItem *> rows;
    // Rows are collected first and deleted afterwards, so the walk never meets a row already
    // deleted.
    forEachRowBelow(modelRow, [&](QTreeWidgetItem *item) {
        const auto *panelRow = panelItem(item);
        if (panelRow && panelRow->layer() == layer)
            rows << item;
    });
    qDeleteAll(rows);
}

void VisibilityWidget::removeModelItem(AnalysisModel *model)
{
    {
        const ModelTreeWidget::QuietRows quiet(m_modelTree);
        // An unknown model takes out null, and deleting null does nothing. The deletion can move
        // the current row quietly; currentModelUpdated below announces the result.
        delete m_modelItems.take(model);
    }
    m_orderTree->removeModel(model);
    currentModelUpdated();
}

void VisibilityWidget::clearModelItems()
{
    {
        const ModelTreeWidget::QuietRows quiet(m_modelTree);
        // Both go together, so m_modelItems never points at a deleted row.
        m_modelTree->clear();
        m_modelItems.clear();
    }
    updateToolButtonStatus();
}

void VisibilityWidget::clearAllItems()
{
    // Blocks only the panel's own outgoing signals; the tree's signals stay live, and the tool
    // buttons are not updated here.
    const QSignalBlocker blocker(this);
    m_modelTree->clear();
    m_modelItems.clear();
}

void VisibilityWidget::modelReloaded(AnalysisModel *model)
{
    VisibilityWidgetModelItem *row = m_modelItems.value(model);
    if (!row)
        return;
    {
        const ModelTreeWidget::QuietRows quiet(m_modelTree);
        // The old rows are deleted and rebuilt from the settings file, so states changed since the
        // last save give way to the stored ones.
        qDeleteAll(row->takeChildren());
        fillModelItem(row);
        m_modelTree->setCurrentItem(row, VisibilityWidgetItem::NameColumn);
    }
    updateToolButtonStatus();
    emit currentModelChanged(model);
}

void VisibilityWidget::currentModelUpdated()
{
    // Called directly as well as by the tree, which is why it reads the current row itself.
    followCurrentRow();
    const auto *current = panelItem(m_modelTree->currentItem());
    emit currentModelChanged(current ? current->model() : nullptr);
    emit currentLayerChanged(current ? current->layer() : nullptr);
}

// The tool actions and the style panel go with the current row, however it became current.
void VisibilityWidget::followCurrentRow()
{
    updateToolButtonStatus();
    // Only layers that are VisualizationLayer objects show the style panel; any other row hides
    // it.
    if (auto *styled = qobject_cast<VisualizationLayer *>(currentLayer())) {
        m_visualizationWidget->setCurrentVisLayer(styled);
        m_visualizationWidget->show();
    } else {
        m_visualizationWidget->hide();
    }
}

void VisibilityWidget::modelItemChanged(QTreeWidgetItem *item, int column)
{
    VisibilityWidgetItem *row = panelItem(item);
    if (!row)
        return;
    // itemChanged reports each changed column. Every handler opens QuietRows, so the states it
    // cascades below do not come back here.
    switch (column) {
    case VisibilityWidgetItem::CutColumn:
        cutItemChanged(row);
        break;
    case VisibilityWidgetItem::FillColumn:
        fillItemChanged(row);
        break;
    case VisibilityWidgetItem::VisibleColumn:
        visibleItemChanged(row);
        break;
    case VisibilityWidgetItem::NameColumn:
        nameItemChanged(row);
        break;
    default:
        break;
    }
}

void VisibilityWidget::cutItemChanged(VisibilityWidgetItem *item)
{
    const bool on = item->isOn(VisibilityWidgetItem::CutColumn);
    const ModelTreeWidget::QuietRows quiet(m_modelTree);
    AnalysisModel *model = item->model();
    if (item->itemType() != VisibilityLayerItemType)
        setChildrenCheckState(item, VisibilityWidgetItem::CutColumn, on);
    if (!model)
        return;
    // A model row switches the model-wide flag. A folder or layer row recomputes every layer of
    // the model from the rows. A row without a model stops after the cascade.
    if (item->itemType() == VisibilityModelItemType)
        model->setCutEnabled(on);
    else
        applyCut(model);
}

void VisibilityWidget::fillItemChanged(VisibilityWidgetItem *item)
{
    const bool on = item->isOn(VisibilityWidgetItem::FillColumn);
    const ModelTreeWidget::QuietRows quiet(m_modelTree);
    AnalysisModel *model = item->model();
    if (item->itemType() != VisibilityLayerItemType)
        setChildrenCheckState(item, VisibilityWidgetItem::FillColumn, on);
    if (!model)
        return;
    if (item->itemType() == VisibilityModelItemType)
        model->setFillEnabled(on);
    else
        applyFill(model);
}

void VisibilityWidget::visibleItemChanged(VisibilityWidgetItem *item)
{
    const bool on = item->isOn(VisibilityWidgetItem::VisibleColumn);
    const ModelTreeWidget::QuietRows quiet(m_modelTree);
    AnalysisModel *model = item->model();
    if (item->itemType() != VisibilityLayerItemType)
        setChildrenEnabled(item, VisibilityWidgetItem::VisibleColumn, on);
    // A model row switches the whole model. A folder or layer row of a model reapplies its layers.
    // A folder holding model rows has no model and passes to applyGroupedModelsVisible.
    if (item->itemType() == VisibilityModelItemType) {
        model->setVisible(on);
        emit model->itemChanged();
    } else if (model) {
        applyVisible(model);
    } else {
        applyGroupedModelsVisible(item);
    }
}

void VisibilityWidget::nameItemChanged(VisibilityWidgetItem *item)
{
    const QString text = item->text(VisibilityWidgetItem::NameColumn);
    const ModelTreeWidget::QuietRows quiet(m_modelTree);
    // Folder names change only the record in memory; they reach the file when the model is saved.
    // A name identical to the stored one writes nothing.
    if (item->itemType() == VisibilityGroupItemType) {
        LayerGroupRecord *record = static_cast<VisibilityWidgetGroupItem *>(item)->record();
        if (record && record->name != text)
            record->name = text;
    } else if (ElementLayer *layer = item->layer()) {
        if (layer->displayName() != text)
            layer->setDisplayName(text);
    }
}

// A folder holding model rows shows each model that is enabled and ticked.
void VisibilityWidget::applyGroupedModelsVisible(QTreeWidgetItem *folder)
{
    for (int i = 0; i < folder->childCount(); ++i) {
        VisibilityWidgetItem *child = panelItem(folder->child(i));
        if (!child)
            continue;
        if (child->itemType() == VisibilityModelItemType) {
            AnalysisModel *model = child->model();
            model->setVisible(child->isEnabled() && child->isOn(VisibilityWidgetItem::VisibleColumn));
            emit model->itemChanged();
        } else if (child->itemType() == VisibilityGroupItemType) {
            // Nested folders recurse. A folder's own tick matters only through the enabled state
            // that setChildrenEnabled gave the model rows below it.
            applyGroupedModelsVisible(child);
        }
    }
}

void VisibilityWidget::setChildrenCheckState(QTreeWidgetItem *item, int column, bool on)
{
    const Qt::CheckState state = on ? Qt::Checked : Qt::Unchecked;
    // Sets every row at every depth below, not only the direct children.
    forEachRowBelow(item, [column, state](QTreeWidgetItem *row) { row->setCheckState(column, state); });
}

// Each row's children look only at that row's own state.
void VisibilityWidget::setChildrenEnabled(QTreeWidgetItem *item, int column, bool on)
{
    // The recursion passes on unchanged and lets each child's tick decide its own children.
    // Example: model on, folder A unchecked, folder B checked inside A: A's children, B among
    // them, are disabled, while B's children are enabled because B is checked.
    const bool enable = on && item->checkState(column) == Qt::Checked;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (VisibilityWidgetItem *row = panelItem(child))
            row->setRowEnabled(enable);
        if (child->childCount() > 0)
            setChildrenEnabled(child, column, on);
    }
}

void VisibilityWidget::applyVisible(AnalysisModel *model)
{
    // Only visibility skips unchecked folders, leaving their layers off. Cut and fill descend
    // every folder and follow the layer rows' ticks.
    applyLayerFlag(model, VisibilityWidgetItem::VisibleColumn, true, &AnalysisModel::setVisibleAll,
                   &ElementLayer::setVisible);
    model->updateGL();
}

void VisibilityWidget::applyCut(AnalysisModel *model)
{
    applyLayerFlag(model, VisibilityWidgetItem::CutColumn, false, &AnalysisModel::setCutAll, &ElementLayer::setCut);
    // Cut and fill redraw only a divided model.
    if (model->isDivided())
        model->updateGL();
}

void VisibilityWidget::applyFill(AnalysisModel *model)
{
    applyLayerFlag(model, VisibilityWidgetItem::FillColumn, false, &AnalysisModel::setFillAll,
                   &ElementLayer::setFill);
    if (model->isDivided())
        model->updateGL();
}

// All layers off, then on for every ticked layer row below the model row; the
// model neither redraws nor signals meanwhile.
void VisibilityWidget::applyLayerFlag(AnalysisModel *model, int column, bool skipHiddenFolders,
                                      void (AnalysisModel::*setAll)(bool), void (ElementLayer::*set)(bool))
{
    VisibilityWidgetModelItem *modelRow = m_modelItems.value(model);
    const bool updatesWereEnabled = model->updatesEnabled();
    // The earlier updates setting is restored rather than forced on, so a call made while updates
    // were already off leaves them off.
    model->setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(model);
        (model->*setAll)(false);
        QList<QTreeWidgetItem *> pending;
        if (modelRow)
            pending << modelRow;
        while (!pending.isEmpty()) {
            QTreeWidgetItem *row = pending.takeLast();
            for (int i = row->childCount() - 1; i >= 0; --i) {
                QTreeWidgetItem *child = row->child(i);
                const int kind = VisibilityWidgetItem::kindOf(child);
                if (kind == VisibilityLayerItemType) {
                    // A layer with rows in several folders ends on when any reached row is ticked.
                    if (child->checkState(column) == Qt::Checked)
                        (static_cast<VisibilityWidgetItem *>(child)->layer()->*set)(true);
                } else if (!skipHiddenFolders || child->checkState(column) != Qt::Unchecked) {
                    pending << child;
                }
            }
        }
    }
    model->setUpdatesEnabled(updatesWereEnabled);
}

std::unique_ptr<QMenu> VisibilityWidget::createPopupMenu(QTreeWidgetItem *row)
{
    const VisibilityWidgetItem *item = panelItem(row);
    if (!item)
        return nullptr;
    // The unique_ptr owns the menu, so it is destroyed when showPopupMenu returns.
    auto menu = std::make_unique<QMenu>(this);
    // Show all and Hide all appear only on rows with children.
    if (row->childCount() > 0) {
        menu->addAction(tr("Show all"), this, &VisibilityWidget::showAll);
        menu->addAction(tr("Hide all"), this, &VisibilityWidget::hideAll);
        menu->addSeparator();
    }
    if (AnalysisModel *model = item->model()) {
        if (model->modelType() == PointCloudModelType)
            menu->addAction(tr("Export"), this, &VisibilityWidget::exportData);
        if (model->dataSetCount() > 0)
            menu->addAction(tr("Add New Visualization Layer"), this, &VisibilityWidget::addNewVisLayer);
        if (model->hasSurfaceLayer())
            menu->addAction(tr("Add Contour Line"), this, &VisibilityWidget::addContourLine);
        const ElementLayer *layer = item->layer();
        if (layer && layer->displayCategory() != ElementLayer::PlainCategory) {
            // The separator goes in only when some entry comes before it.
            if (!menu->actions().isEmpty())
                menu->addSeparator();
            if (layer->displayCategory() == ElementLayer::ContourCategory)
                menu->addAction(tr("Delete Contour Line"), this, &VisibilityWidget::deleteContourLine);
            else
                menu->addAction(tr("Delete Visualization Layer"), this, &VisibilityWidget::deleteVisLayer);
        }
    }
    // Null when the row offers nothing, and showPopupMenu then opens no menu.
    if (menu->actions().isEmpty())
        return nullptr;
    return menu;
}

void VisibilityWidget::showPopupMenu(const QPoint &p)
{
    std::unique_ptr<QMenu> menu = createPopupMenu(m_modelTree->itemAt(p));
    if (menu)
        menu->exec(m_modelTree->viewport()->mapToGlobal(p));
}

void VisibilityWidget::showAll()
{
    setBranchVisible(true);
}

void VisibilityWidget::hideAll()
{
    setBranchVisible(false);
}

// The current row's toggle runs and redraws as a click would; the rows below
// are set all at once and applied once, with the view painting only at the end.
void VisibilityWidget::setBranchVisible(bool visible)
{
    QTreeWidgetItem *current = m_modelTree->currentItem();
    VisibilityWidgetItem *row = panelItem(current);
    if (!row)
        return;
    // Signals are live here, so the current row's toggle runs visibleItemChanged and redraws just
    // as a click would.
    row->setOn(VisibilityWidgetItem::VisibleColumn, visible);
    GLWidget *view = m_window ? m_window->glWidget() : nullptr;
    if (view)
        view->setUpdateEnabled(false);
    // Holds the current row's model plus each model row found below, as under a folder holding
    // models; each is reapplied once after the quiet block.
    QList<AnalysisModel *> models;
    if (row->model())
        models << row->model();
    {
        const ModelTreeWidget::QuietRows quiet(m_modelTree);
        setChildrenCheckState(current, VisibilityWidgetItem::VisibleColumn, visible);
        setChildrenEnabled(current, VisibilityWidgetItem::VisibleColumn, visible);
        forEachRowBelow(current, [&models, visible](QTreeWidgetItem *item) {
            if (VisibilityWidgetItem::kindOf(item) != VisibilityModelItemType)
                return;
            AnalysisModel *model = static_cast<VisibilityWidgetItem *>(item)->model();
            model->setVisible(visible);
            emit model->itemChanged();
            models << model;
        });
    }
    for (AnalysisModel *model : qAsConst(models))
        applyVisible(model);
    // The view repaints once, after every model has been applied.
    if (view) {
        view->setUpdateEnabled(true);
        view->updateGL();
    }
}

// The new folder goes beside the current folder or layer row, or into the
// current model row, before the first layer row there.
void VisibilityWidget::addFolder()
{
    VisibilityWidgetItem *current = panelItem(m_modelTree->currentItem());
    AnalysisModel *model = current ? current->model() : nullptr;
    // Folders need the model's settings file, because the record is created there first.
    if (!model || !model->modelInfoFile())
        return;
    const bool onModel = current->itemType() == VisibilityModelItemType;
    QTreeWidgetItem *parentRow = onModel ? current : current->QTreeWidgetItem::parent();
    if (!parentRow)
        return;
    // A folder made beside a row inside a folder takes that folder's id as its parent; one made at
    // model level takes 0.
    const int parentId = !onModel && VisibilityWidgetItem::kindOf(parentRow) == VisibilityGroupItemType
        ? static_cast<VisibilityWidgetGroupItem *>(parentRow)->record()->id
        : 0;
    LayerGroupRecord *record = model->modelInfoFile()->createLayerGroup(tr("New Layer Group"), parentId);
    VisibilityWidgetGroupItem *folder = nullptr;
    {
        const ModelTreeWidget::QuietRows quiet(m_modelTree);
        folder = new VisibilityWidgetGroupItem(parentRow, record);
        // The constructor appends the row, so it is moved to folderInsertIndex. Example: children
        // [F1, L1, L2] put the new folder at index 1, before L1.
        parentRow->takeChild(parentRow->indexOfChild(folder));
        parentRow->insertChild(ModelTreeWidget::folderInsertIndex(parentRow), folder);
    }
    // Done after the quiet block, so the current change is announced and the name editor opens on
    // the new folder.
    m_modelTree->setCurrentItem(folder, VisibilityWidgetItem::NameColumn);
    m_modelTree->editItem(folder, VisibilityWidgetItem::NameColumn);
}

void VisibilityWidget::deleteFolder()
{
    auto *folder = panelItem(m_modelTree->currentItem());
    if (!folder || folder->itemType() != VisibilityGroupItemType) {
        showWarning(this, tr("Please specify the folder you want to delete."), BoxTitle);
        return;
    }
    const QString question = tr("Is it OK if the folder \"%0\" is deleted?")
                                 .replace(QLatin1String("%0"), folder->text(VisibilityWidgetItem::NameColumn));
    if (!confirmed(this, question))
        return;
    QTreeWidgetItem *parentRow = folder->QTreeWidgetItem::parent();
    // Taken before the row is deleted below, because the record and model are needed after it is
    // gone.
    LayerGroupRecord *record = static_cast<VisibilityWidgetGroupItem *>(folder)->record();
    AnalysisModel *model = folder->model();
    {
        const ModelTreeWidget::QuietRows quiet(m_modelTree);
        const QList<QTreeWidgetItem *> rows = folder->takeChildren();
        if (parentRow)
            parentRow->addChildren(rows);
        delete m_modelTree->takeRow(folder);
        // A parent left with no children cannot stay partly checked, so such columns become
        // checked.
        if (parentRow && parentRow->childCount() == 0) {
            for (int column = VisibilityWidgetItem::CutColumn; column <= VisibilityWidgetItem::VisibleColumn; ++column) {
                if (parentRow->checkState(column) == Qt::PartiallyChecked)
                    parentRow->setCheckState(column, Qt::Checked);
            }
        }
    }
    if (model && model->modelInfoFile() && record)
        model->modelInfoFile()->removeLayerGroup(record->id);
    updateToolButtonStatus();
}

void VisibilityWidget::save()
{
    const auto *current = panelItem(m_modelTree->currentItem());
    if (AnalysisModel *model = current ? current->model() : nullptr)
        saveModel(model, true);
}

void VisibilityWidget::saveModel(AnalysisModel *model)
{
    saveModel(model, true);
}

void VisibilityWidget::saveModel(AnalysisModel *model, bool confirm)
{
    VisibilityWidgetModelItem *modelRow = m_modelItems.value(model);
    if (!modelRow || !model->modelInfoFile())
        return;
    // A model that has a project path is not saved here; a warning appears only when confirm is
    // set.
    if (!model->projectPath().isEmpty()) {
        if (confirm)
            showWarning(this, tr("Cannot be saved the layer settings in the kelv file."), BoxTitle);
        return;
    }
    if (confirm && !confirmed(this, tr("Is it OK if the current layer setting is saved?")))
        return;
    // Layer records come first, because recordOf creates any missing record whose id saveGroupItem
    // then stores as a member.
    saveLayerRecords(model);
    // Only folder rows directly under the model row start a walk, each with parent id 0.
    for (int i = 0; i < modelRow->childCount(); ++i)
        saveGroupItem(modelRow->child(i), 0);
    // Without confirm, success shows nothing.
    if (!writeSettings(model) || !confirm)
        return;
    QString done = tr("Layer settings has been saved.");
    if (model->modelInfoFile()->isVoxelModel())
        done += QLatin1Char('\n') + tr("Folders and layer switches of voxel data are not saved.");
    showInformation(this, done, BoxTitle);
}

void VisibilityWidget::saveLayerRecords(AnalysisModel *model)
{
    ModelInfoFile *settings = model->modelInfoFile();
    const QHash<ElementLayer *, QList<QTreeWidgetItem *>> rows = layerRows(m_modelItems.value(model));
    for (int number : model->elementLayers()) {
        ElementLayer *layer = model->elementLayer(number);
        const QList<QTreeWidgetItem *> ownRows = rows.value(layer);
        LayerRecord *record = recordOf(settings, layer);
        // A layer that is off is still saved visible when its first row is ticked, as when a
        // folder hides it.
        record->visible = layer->isVisible()
            || (!ownRows.isEmpty() && ownRows.first()->checkState(VisibilityWidgetItem::VisibleColumn) == Qt::Checked);
        record->cut = layer->isCut() || offOnlyByFolders(ownRows, VisibilityWidgetItem::CutColumn);
        record->fill = layer->isFill() || offOnlyByFolders(ownRows, VisibilityWidgetItem::FillColumn);
        record->text = layer->displayName();
        layer->defaultColor(record->color);
    }
}

// The folder's record from its row, then its sub-folders'.
void VisibilityWidget::saveGroupItem(QTreeWidgetItem *item, int parentId)
{
    if (VisibilityWidgetItem::kindOf(item) != VisibilityGroupItemType)
        return;
    auto *folder = static_cast<VisibilityWidgetGroupItem *>(item);
    LayerGroupRecord *record = folder->record();
    ModelInfoFile *settings = folder->model()->modelInfoFile();
    // A partly checked folder is saved as on.
    record->visible = folder->checkState(VisibilityWidgetItem::VisibleColumn) != Qt::Unchecked;
    record->cut = folder->checkState(VisibilityWidgetItem::CutColumn) != Qt::Unchecked;
    record->fill = folder->checkState(VisibilityWidgetItem::FillColumn) != Qt::Unchecked;
    record->name = folder->text(VisibilityWidgetItem::NameColumn);
    // The parent id comes from where the row sits now, so folders moved by dragging are saved in
    // their new place.
    record->parentId = parentId;
    // The member list is rebuilt in row order from the folder's layer rows.
    record->members.clear();
    for (int i = 0; i < folder->childCount(); ++i) {
        QTreeWidgetItem *child = folder->child(i);
        if (VisibilityWidgetItem::kindOf(child) == VisibilityLayerItemType)
            record->members << recordOf(settings, static_cast<VisibilityWidgetItem *>(child)->layer())->id;
        else
            saveGroupItem(child, record->id);
    }
}

// A voxel model keeps no settings file; its visualization settings are written all the same.
bool VisibilityWidget::writeSettings(AnalysisModel *model)
{
    // The settings file is written first. The first failure warns with its path and returns false,
    // and the visualization settings are then not written.
    const QString failed = tr("Failed to save the layer settings.") + QLatin1Char('\n');
    if (!model->modelInfoFile()->isVoxelModel()) {
        const QString path = model->iniFilePath();
        if (!model->modelInfoFile()->save(path)) {
            showWarning(this, failed + path, BoxTitle);
            return false;
        }
    }
    if (!model->saveVisualizationSettings()) {
        showWarning(this, failed + model->visualizationSettingsPath(), BoxTitle);
        return false;
    }
    return true;
}

void VisibilityWidget::exportData()
{
    const auto *current = panelItem(m_modelTree->currentItem());
    AnalysisModel *model = current ? current->model() : nullptr;
    if (!model || model->modelType() != PointCloudModelType)
        return;
    const QString fileName = model->fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Only the last extension is dropped: "a.b.txt" becomes "a.b"; a name without a dot stays
    // whole.
    const QString proposed = dot >= 0 ? fileName.left(dot) : fileName;
    const QString path = QFileDialog::getSaveFileName(this, tr("Export point cloud data"), proposed,
                                                      tr("Point cloud data (*.txt);;All files (*.*)"));
    // A cancelled dialog gives an empty path and exports nothing.
    if (!path.isEmpty())
        model->exportLayerData(path);
}

void VisibilityWidget::addNewVisLayer()
{
    const auto *current = panelItem(m_modelTree->currentItem());
    AnalysisModel *model = current ? current->model() : nullptr;
    if (!model || model->dataSetCount() == 0)
        return;
    NewVisLayerDialog dialog(model, this);
    dialog.exec();
}

void VisibilityWidget::addContourLine()
{
    const auto *current = panelItem(m_modelTree->currentItem());
    AnalysisModel *model = current ? current->model() : nullptr;
    if (!model)
        return;
    ContourLineDialog dialog(model, this);
    dialog.exec();
}

void VisibilityWidget::deleteVisLayer()
{
    deleteCurrentLayer(-1, tr("Is it OK to remove the visualization layer \"%0\"?"));
}

void VisibilityWidget::deleteContourLine()
{
    deleteCurrentLayer(ElementLayer::ContourCategory, tr("Is it OK to remove the contoue line layer \"%0\"?"));
}

// Category -1: any visualization layer but contour lines.
void VisibilityWidget::deleteCurrentLayer(int category, const QString &question)
{
    const auto *current = panelItem(m_modelTree->currentItem());
    ElementLayer *layer = current ? current->layer() : nullptr;
    if (!layer)
        return;
    const bool contour = layer->displayCategory() == ElementLayer::ContourCategory;
    // ContourCategory accepts only contour layers. Any other value accepts visualization layers
    // that are not contours.
    const bool wanted = category == ElementLayer::ContourCategory ? contour
                                                                  : layer->isVisualizationLayer() && !contour;
    if (!wanted)
        return;
    QString text = question;
    text.replace(QLatin1String("%0"), layer->displayName());
    // Only answer 0 deletes the layer.
    if (askYesNo(this, text, applicationTitle) == 0)
        current->model()->deleteLayer(layer);
}

// A point cloud's settings open from any of its rows; other models' from a layer row.
void VisibilityWidget::modelItemDoubleClicked(QTreeWidgetItem *item, int)
{
    // Clearing first makes the current change fire even when the row was already current, so the
    // panel follows it.
    m_modelTree->setCurrentItem(nullptr);
    m_modelTree->setCurrentItem(item);
    const auto *row = panelItem(item);
    AnalysisModel *model = row ? row->model() : nullptr;
    if (!model)
        return;
    if (model->modelType() == PointCloudModelType) {
        // A point-cloud row opens element layer 1, whichever row was double-clicked; without that
        // layer nothing opens.
        if (ElementLayer *cloud = model->elementLayer(1)) {
            PointCloudConfigDialog dialog(cloud, this);
            dialog.exec();
        }
        return;
    }
    if (ElementLayer *layer = row->layer()) {
        LayerConfigDialog dialog(layer, this);
        dialog.exec();
    }
}
