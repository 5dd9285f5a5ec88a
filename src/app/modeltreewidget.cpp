#include "modeltreewidget.h"

#include "visibilitywidgetitem.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

namespace {

const VisibilityWidgetItem *panelRow(const QTreeWidgetItem *item)
{
    return VisibilityWidgetItem::kindOf(item) < 0 ? nullptr : static_cast<const VisibilityWidgetItem *>(item);
}

bool isBelow(const QTreeWidgetItem *row, const QTreeWidgetItem *ancestor)
{
    for (const QTreeWidgetItem *p = row; p; p = p->parent()) {
        if (p == ancestor)
            return true;
    }
    return false;
}

} // namespace

ModelTreeWidget::QuietRows::QuietRows(ModelTreeWidget *tree)
    : m_tree(tree)
    , m_wasBlocked(tree->blockSignals(true))
{
}

ModelTreeWidget::QuietRows::~QuietRows()
{
    m_tree->blockSignals(m_wasBlocked);
    if (m_wasBlocked || !m_tree->m_currentChangedQuietly)
        return;
    m_tree->m_currentChangedQuietly = false;
    emit m_tree->currentItemChangedQuietly();
}

ModelTreeWidget::ModelTreeWidget(QWidget *parent)
    : RowMoveTreeWidget(parent)
{
    setSortingEnabled(false);
}

// Model rows stay where they are: no folder here holds model rows. Folder and
// layer rows stay inside their model, and a folder never goes into itself.
bool ModelTreeWidget::acceptsDrop(QTreeWidgetItem *dragged, QTreeWidgetItem *target) const
{
    const VisibilityWidgetItem *row = panelRow(dragged);
    if (!row || row->itemType() == VisibilityModelItemType)
        return false;
    if (!target)
        return true;
    const VisibilityWidgetItem *over = panelRow(target);
    if (!over || over->model() != row->model())
        return false;
    return row->itemType() != VisibilityGroupItemType || !isBelow(target, dragged);
}

int ModelTreeWidget::folderInsertIndex(const QTreeWidgetItem *parent)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        if (VisibilityWidgetItem::kindOf(parent->child(i)) == VisibilityLayerItemType)
            return i;
    }
    return parent->childCount();
}

QTreeWidgetItem *ModelTreeWidget::takeRow(QTreeWidgetItem *row)
{
    if (QTreeWidgetItem *parent = row->parent())
        return parent->takeChild(parent->indexOfChild(row));
    return takeTopLevelItem(indexOfTopLevelItem(row));
}

// Nothing is applied: the new places reach the settings file when it is saved.
// Taking the row out makes its neighbour current for a moment; the dragged row
// is current again before the tree speaks.
bool ModelTreeWidget::dropRow(QTreeWidgetItem *dragged, QTreeWidgetItem *target)
{
    if (!target || target == dragged->parent() || !acceptsDrop(dragged, target))
        return false;
    const bool folder = VisibilityWidgetItem::kindOf(dragged) == VisibilityGroupItemType;
    QTreeWidgetItem *newParent =
        VisibilityWidgetItem::kindOf(target) == VisibilityLayerItemType ? target->parent() : target;
    const QuietRows quiet(this);
    const bool expanded = dragged->isExpanded();
    takeRow(dragged);
    if (folder)
        newParent->insertChild(folderInsertIndex(newParent), dragged);
    else
        newParent->addChild(dragged);
    dragged->setExpanded(expanded);
    setCurrentItem(dragged, VisibilityWidgetItem::NameColumn);
    return true;
}

// The toolkit announces a new current row only while the signals are live.
void ModelTreeWidget::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    RowMoveTreeWidget::currentChanged(current, previous);
    if (signalsBlocked())
        m_currentChangedQuietly = true;
}

void ModelTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void ModelTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this && acceptsDrop(currentItem(), itemAt(event->pos())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ModelTreeWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void ModelTreeWidget::dropEvent(QDropEvent *event)
{
    if (event->source() == this && dropRow(currentItem(), itemAt(event->pos()))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}
