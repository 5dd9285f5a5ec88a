#include "modeltreewidget.h"

#include <QDragMoveEvent>
#include <QDropEvent>

ModelTreeWidget::ModelTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setSortingEnabled(false);
}

// Rows are not moved by dropping until the rules for moving them exist; the
// toolkit's own move would carry rows into other models.
void ModelTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    event->ignore();
}

void ModelTreeWidget::dropEvent(QDropEvent *event)
{
    event->ignore();
}
