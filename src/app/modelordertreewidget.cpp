/*
 * Keeps one top-level row per open model in a tree whose row order sets the drawing order, read
 * back bottom row first. The user can reorder rows only by dragging a row within this tree. Adding
 * and dropping rows run with signals blocked, so the tree's own item signals stay quiet
 * mid-change; a drop then emits displayOrderUpdated once.
 */
#include "modelordertreewidget.h"

#include "visibilityorderwidgetmodelitem.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QSignalBlocker>

ModelOrderTreeWidget::ModelOrderTreeWidget(QWidget *parent)
    : RowMoveTreeWidget(parent)
{
}

QList<AnalysisModel *> ModelOrderTreeWidget::displayOrder() const
{
    QList<AnalysisModel *> order;
    order.reserve(topLevelItemCount());
    // Walks from the last row up, so with rows A, B, C from top to bottom the list is C, B, A.
    for (int i = topLevelItemCount() - 1; i >= 0; --i)
        order.append(static_cast<VisibilityOrderWidgetItem *>(topLevelItem(i))->model());
    return order;
}

void ModelOrderTreeWidget::addModel(AnalysisModel *model)
{
    const QSignalBlocker blocker(this);
    insertTopLevelItem(0, new VisibilityOrderWidgetModelItem(model));
}

void ModelOrderTreeWidget::removeModel(AnalysisModel *model)
{
    // Counting down keeps the remaining indices valid after each take, and every row of that model
    // is removed, not only the first.
    for (int i = topLevelItemCount() - 1; i >= 0; --i) {
        if (static_cast<VisibilityOrderWidgetItem *>(topLevelItem(i))->model() == model)
            delete takeTopLevelItem(i);
    }
}

void ModelOrderTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void ModelOrderTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeWidget::dragMoveEvent(event);
    if (event->source() == this && currentItem())
        event->accept();
    else
        event->ignore();
}

void ModelOrderTreeWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    QTreeWidget::dragLeaveEvent(event);
    event->accept();
}

// The row moves to the target's index: below the target when dragged down,
// above it when dragged up.
void ModelOrderTreeWidget::dropEvent(QDropEvent *event)
{
    QTreeWidgetItem *dragged = currentItem();
    QTreeWidgetItem *target = itemAt(event->pos());
    if (!dragged || !target) {
        event->ignore();
        return;
    }
    const int sourceIndex = indexOfTopLevelItem(dragged);
    const int targetIndex = indexOfTopLevelItem(target);
    {
        const QSignalBlocker blocker(this);
        QTreeWidgetItem *row = takeTopLevelItem(sourceIndex);
        insertTopLevelItem(targetIndex, row);
        setCurrentItem(row);
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit displayOrderUpdated();
}
