/*
 * Passes column 0, the order tree's only column, to the base.
 */
#include "visibilityorderwidgetitemdelegate.h"

VisibilityOrderWidgetItemDelegate::VisibilityOrderWidgetItemDelegate(QObject *parent)
    : LayerTreeItemDelegate(0, parent)
{
}
