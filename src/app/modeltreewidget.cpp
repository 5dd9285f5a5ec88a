#include "modeltreewidget.h"

#include "visibilitywidgetitem.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QSignalBlocker>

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
bool ModelTreeWidget::dropRow(QTreeWidgetItem *dragged, QTreeWidgetItem *target)
{
    if (!target || target == dragged->parent() || !acceptsDrop(dragged, target))
        return false;
    const bool folder = VisibilityWidgetItem::kindOf(dragged) == VisibilityGroupItemType;
    QTreeWidgetItem *newParent =
        VisibilityWidgetItem::kindOf(target) == VisibilityLayerItemType ? target->parent() : target;
    const QSignalBlocker blocker(this);
    const bool expanded = dragged->isExpanded();
    takeRow(dragged);
    if (folder)
        newParent->insertChild(folderInsertIndex(newParent), dragged);
    else
        newParent->addChild(dragged);
    dragged->setExpanded(expanded);
    return true;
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
