#include "rowmovetreewidget.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>

RowMoveTreeWidget::RowMoveTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
}

// The dragged row is the current one, as the drop handlers take it.
void RowMoveTreeWidget::startDrag(Qt::DropActions)
{
    QTreeWidgetItem *row = currentItem();
    if (!row)
        return;
    QMimeData *data = mimeData({row});
    if (!data)
        return;
    const QRect rowRect = visualItemRect(row);
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(viewport()->grab(rowRect));
    drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rowRect.topLeft());
    // The drop has moved the row already; what the platform reports is not used.
    drag->exec(Qt::MoveAction);
}
