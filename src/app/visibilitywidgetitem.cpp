/*
 * Base of every layer-tree row. The row kind is stored twice: in m_kind, and as an offset above
 * QTreeWidgetItem::UserType in the item type. Storing it in the item type lets kindOf classify any
 * QTreeWidgetItem, including plain ones. model() climbs the parent chain with kindOf and casts at
 * the first model row it meets.
 */
#include "visibilitywidgetitem.h"

#include "visibilitywidgetmodelitem.h"

VisibilityWidgetItem::VisibilityWidgetItem(QTreeWidget *tree, VisibilityItemType kind)
    : QTreeWidgetItem(tree, QTreeWidgetItem::UserType + kind)
    , m_kind(kind)
{
}

VisibilityWidgetItem::VisibilityWidgetItem(QTreeWidgetItem *parent, VisibilityItemType kind)
    : QTreeWidgetItem(parent, QTreeWidgetItem::UserType + kind)
    , m_kind(kind)
{
}

VisibilityWidgetItem::VisibilityWidgetItem(QTreeWidgetItem *parent, int index, VisibilityItemType kind)
    : QTreeWidgetItem(QTreeWidgetItem::UserType + kind)
    , m_kind(kind)
{
    // insertChild places the row at index; the parent-taking base constructor would append it at
    // the end.
    parent->insertChild(index, this);
}

VisibilityWidgetItem::~VisibilityWidgetItem() = default;

int VisibilityWidgetItem::kindOf(const QTreeWidgetItem *item)
{
    if (!item)
        return -1;
    const int kind = item->type() - QTreeWidgetItem::UserType;
    // A plain QTreeWidgetItem of type 0 gives a negative kind, and a type beyond 2 gives a larger
    // one; both yield -1.
    return kind >= VisibilityModelItemType && kind <= VisibilityLayerItemType ? kind : -1;
}

bool VisibilityWidgetItem::isOff(const QTreeWidgetItem *item, int column)
{
    const QVariant state = item->data(column, Qt::CheckStateRole);
    // A row never given a check state holds an invalid variant, so an unset toggle does not count
    // as off.
    return state.isValid() && state.toInt() == Qt::Unchecked;
}

AnalysisModel *VisibilityWidgetItem::model() const
{
    // The walk starts at this row, so a model row returns its own model; with no model row up the
    // chain the result is null.
    for (const QTreeWidgetItem *row = this; row; row = row->parent()) {
        if (kindOf(row) == VisibilityModelItemType)
            return static_cast<const VisibilityWidgetModelItem *>(row)->analysisModel();
    }
    return nullptr;
}

// Always set: the toolkit keeps an explicit state besides the one a row takes from its parent.
void VisibilityWidgetItem::setRowEnabled(bool enabled)
{
    setFlags(enabled ? flags() | Qt::ItemIsEnabled : flags() & ~Qt::ItemIsEnabled);
}
