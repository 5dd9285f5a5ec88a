/*
 * Builds a tree of check boxes with one top row per model, folder rows made from the model's
 * layer-group records, and layer rows placed under their folders or directly under the model.
 * m_layerItems maps each layer to its row. That entry and its row are removed when the layer or
 * the model is destroyed. Checking a row enables or disables the rows below it and recomputes the
 * tri-state of every ancestor. Batch changes block the tree's signals, so itemChanged does not
 * re-enter while rows are being built or set.
 */
#include "wtsurfacedefineform.h"

#include "analysismodel.h"
#include "dialogbuttons.h"
#include "elementlayer.h"
#include "layergrouprecord.h"
#include "mainwindow.h"
#include "modelinfofile.h"
#include "treerows.h"
#include "ui_wtsurfacedefineform.h"

#include <QPainter>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>

namespace {

const int RowHeight = 40;
const int IconSide = 32;
const int ColumnWidth = 400;
// The fill's alpha out of 255, so the panel's background is partly translucent.
const int BackgroundAlpha = 192;

// Every row below the item, at any depth.
Qt::CheckState stateOfChildren(const QTreeWidgetItem *item)
{
    // A PartiallyChecked child counts as both checked and unchecked. Children Checked and
    // Unchecked give Partially, all Checked gives Checked, and no children give Unchecked.
    bool anyChecked = false;
    bool anyUnchecked = false;
    for (int i = 0; i < item->childCount(); ++i) {
        const Qt::CheckState state = item->child(i)->checkState(0);
        anyChecked = anyChecked || state != Qt::Unchecked;
        anyUnchecked = anyUnchecked || state != Qt::Checked;
    }
    if (anyChecked && anyUnchecked)
        return Qt::PartiallyChecked;
    return anyChecked ? Qt::Checked : Qt::Unchecked;
}

// True for the ancestor itself or any row under it; a null item gives false.
bool isWithin(const QTreeWidgetItem *item, const QTreeWidgetItem *ancestor)
{
    for (; item; item = item->parent()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

} // namespace

WTSurfaceDefineForm::WTSurfaceDefineForm(MainWindow *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::WTSurfaceDefineForm>())
{
    m_ui->setupUi(this);
    // The row height is set through the style sheet, and the indicator images come from the
    // resources.
    m_ui->treeWidget->setStyleSheet(
        QStringLiteral("QTreeView::item { height: %1px;}").arg(RowHeight)
        + QStringLiteral("QTreeView::indicator { width: 28px; height: 28px; }"
                         "QTreeView::indicator:checked { image: url(:/Resources/checked.png); }"
                         "QTreeView::indicator:unchecked { image: url(:/Resources/unchecked.png); }"));
    m_ui->treeWidget->setIconSize(QSize(IconSide, IconSide));
    m_ui->treeWidget->setColumnWidth(0, ColumnWidth);
    m_ui->closeButton->setStyleSheet(
        QStringLiteral("QToolButton{border-radius:14px; background-color: rgba(128, 128, 128, 255);}"));
    // Connected by hand, because the slot's name does not follow the on_<object>_<signal> pattern.
    connect(m_ui->treeWidget, &QTreeWidget::itemChanged, this, &WTSurfaceDefineForm::itemChanged);
    // The form has no OK: Enter in the tree presses nothing.
    DialogButtons::setDefaultButton(this, nullptr);
}

WTSurfaceDefineForm::~WTSurfaceDefineForm() = default;

void WTSurfaceDefineForm::setModels(const QList<AnalysisModel *> &models)
{
    for (AnalysisModel *model : models)
        addModelItem(model);
}

// A null parent makes a top-level row. Every row starts checked and user-checkable.
QTreeWidgetItem *WTSurfaceDefineForm::newRow(QTreeWidgetItem *parent, const QString &text, const QIcon &icon)
{
    auto *row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_ui->treeWidget);
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    row->setText(0, text);
    row->setIcon(0, icon);
    row->setCheckState(0, Qt::Checked);
    return row;
}

QIcon WTSurfaceDefineForm::layerIcon(const ElementLayer *layer) const
{
    const QSize size = m_ui->treeWidget->iconSize();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(layer->color());
    painter.setBrush(layer->color());
    // The square is inset 4 px on each side; with 32 px icons its corners are (4,4) and (27,27).
    painter.drawRect(QRect(QPoint(4, 4), QPoint(size.width() - 5, size.height() - 5)));
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

void WTSurfaceDefineForm::addLayerItem(QTreeWidgetItem *parent, ElementLayer *layer, const QString &text)
{
    m_layerItems.insert(layer, newRow(parent, text, layerIcon(layer)));
    // Because the connection has this form as its context, it is dropped if the form goes first.
    connect(layer, &QObject::destroyed, this, [this, layer] { removeLayerItem(layer); });
}

void WTSurfaceDefineForm::addModelItem(AnalysisModel *model)
{
    // setCheckState in newRow would otherwise fire itemChanged for every row being built.
    const QSignalBlocker blocker(m_ui->treeWidget);
    QTreeWidgetItem *modelRow = newRow(nullptr, model->fileName(), QIcon(QStringLiteral(":/Resources/model.png")));
    QSet<ElementLayer *> placed;
    if (ModelInfoFile *settings = model->modelInfoFile()) {
        const QIcon folderIcon(QStringLiteral(":/Resources/folder.png"));
        QHash<int, QTreeWidgetItem *> folderRows;
        const int groupCount = settings->layerGroupCount();
        for (int i = 0; i < groupCount; ++i) {
            const LayerGroupRecord *group = settings->layerGroupAt(i);
            // The first pass places top-level groups (parentId 0) under the model row; for a
            // repeated id the first record wins.
            if (group->parentId == 0 && !folderRows.contains(group->id))
                folderRows.insert(group->id, newRow(modelRow, group->name, folderIcon));
        }
        // Passes until one places nothing: a folder whose parent never gets a row gets none.
        for (bool placedOne = true; placedOne;) {
            placedOne = false;
            for (int i = 0; i < groupCount; ++i) {
                const LayerGroupRecord *group = settings->layerGroupAt(i);
                // value() gives null for a parent without a row yet. For example, with A (top), B
                // (parent C) and C (parent A) listed as B, C: pass one places C, pass two places
                // B, and pass three places nothing and ends the loop.
                QTreeWidgetItem *parentRow = folderRows.value(group->parentId);
                if (folderRows.contains(group->id) || !parentRow)
                    continue;
                folderRows.insert(group->id, newRow(parentRow, group->name, folderIcon));
                placedOne = true;
            }
        }
        // A layer named by several groups lands only in the first. Member ids with an empty name,
        // or with no matching layer, are skipped.
        for (int i = 0; i < groupCount; ++i) {
            const LayerGroupRecord *group = settings->layerGroupAt(i);
            QTreeWidgetItem *folderRow = folderRows.value(group->id);
            if (!folderRow)
                continue;
            for (int memberId : group->members) {
                const QString name = settings->layerName(memberId);
                ElementLayer *layer = name.isEmpty() ? nullptr : model->findLayer(name);
                if (!layer || placed.contains(layer))
                    continue;
                addLayerItem(folderRow, layer, layer->getName());
                placed.insert(layer);
            }
        }
    }
    // Layers that no folder took go straight under the model row.
    const QStringList names = model->layerNames();
    for (const QString &name : names) {
        ElementLayer *layer = model->findLayer(name);
        if (layer && !placed.contains(layer)) {
            addLayerItem(modelRow, layer, name);
            placed.insert(layer);
        }
    }
    connect(model, &QObject::destroyed, this, [this, modelRow] { removeModelItem(modelRow); });
    modelRow->setExpanded(true);
    m_ui->treeWidget->setCurrentItem(modelRow);
}

void WTSurfaceDefineForm::removeLayerItem(ElementLayer *layer)
{
    // take() removes the entry and gives null if it is absent, and deleting null does nothing.
    // Deleting a row also deletes its child rows.
    delete m_layerItems.take(layer);
}

void WTSurfaceDefineForm::removeModelItem(QTreeWidgetItem *modelRow)
{
    // Entries under the model row are dropped before the row is deleted, since deleting it deletes
    // their rows too. A layer destroyed later then finds no entry.
    for (auto it = m_layerItems.begin(); it != m_layerItems.end();) {
        if (isWithin(it.value(), modelRow))
            it = m_layerItems.erase(it);
        else
            ++it;
    }
    delete modelRow;
}

void WTSurfaceDefineForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QColor background = palette().color(QPalette::Light);
    background.setAlpha(BackgroundAlpha);
    QPainter painter(this);
    painter.fillRect(rect(), background);
}

// Only a fully Checked row enables what lies below it; PartiallyChecked disables like Unchecked.
void WTSurfaceDefineForm::itemChanged(QTreeWidgetItem *item, int column)
{
    if (column != 0)
        return;
    const QSignalBlocker blocker(m_ui->treeWidget);
    const bool enable = item->checkState(0) == Qt::Checked;
    forEachRowBelow(item, [enable](QTreeWidgetItem *row) { row->setDisabled(!enable); });
    // Parents are updated nearest first, so each one reads its child's new state.
    for (QTreeWidgetItem *row = item->parent(); row; row = row->parent())
        row->setCheckState(0, stateOfChildren(row));
}

void WTSurfaceDefineForm::setAllChecked(Qt::CheckState state)
{
    // Every row at every depth gets the same state, so no parent needs recomputing.
    const QSignalBlocker blocker(m_ui->treeWidget);
    for (QTreeWidgetItemIterator it(m_ui->treeWidget); *it; ++it)
        (*it)->setCheckState(0, state);
}

void WTSurfaceDefineForm::on_checkAllButton_clicked()
{
    setAllChecked(Qt::Checked);
}

void WTSurfaceDefineForm::on_clearAllButton_clicked()
{
    setAllChecked(Qt::Unchecked);
}

void WTSurfaceDefineForm::on_closeButton_clicked()
{
    close();
}
