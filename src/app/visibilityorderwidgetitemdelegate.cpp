#include "visibilityorderwidgetitemdelegate.h"

#include <QApplication>

VisibilityOrderWidgetItemDelegate::VisibilityOrderWidgetItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void VisibilityOrderWidgetItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    if (index.column() == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
}

QWidget *VisibilityOrderWidgetItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                         const QModelIndex &index) const
{
    if (index.column() != 0)
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}
