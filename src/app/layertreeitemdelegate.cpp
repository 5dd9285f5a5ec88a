/*
 * Splits layer-tree painting by column. QStyledItemDelegate paints and edits the name column,
 * while every other column gets only the item-view panel, its background and selection, through
 * paintPanel, which also hands back the completed option for further drawing.
 */
#include "layertreeitemdelegate.h"

#include <QApplication>

LayerTreeItemDelegate::LayerTreeItemDelegate(int nameColumn, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_nameColumn(nameColumn)
{
}

void LayerTreeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem cell;
    // The completed option is not used here, so other columns show only their panel.
    paintPanel(painter, option, index, &cell);
}

QWidget *LayerTreeItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    // Returning no editor keeps every column but the name column from being edited.
    if (index.column() != m_nameColumn)
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

bool LayerTreeItemDelegate::paintPanel(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index, QStyleOptionViewItem *cell) const
{
    if (index.column() == m_nameColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return false;
    }
    *cell = option;
    initStyleOption(cell, index);
    style(option)->drawPrimitive(QStyle::PE_PanelItemViewItem, cell, painter, option.widget);
    return true;
}

QStyle *LayerTreeItemDelegate::style(const QStyleOptionViewItem &option)
{
    // Falls back to the application style when the option carries no widget.
    return option.widget ? option.widget->style() : QApplication::style();
}
