/*
 * Keeps the kind and model; the tree-item type is UserType plus the kind.
 */
#include "visibilityorderwidgetitem.h"

VisibilityOrderWidgetItem::VisibilityOrderWidgetItem(VisibilityItemType kind, AnalysisModel *model)
    : QTreeWidgetItem(QTreeWidgetItem::UserType + kind)
    , m_kind(kind)
    , m_model(model)
{
}

VisibilityOrderWidgetItem::~VisibilityOrderWidgetItem() = default;
