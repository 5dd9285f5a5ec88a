#ifndef VISIBILITYORDERWIDGETITEMDELEGATE_H
#define VISIBILITYORDERWIDGETITEMDELEGATE_H

#include <QStyledItemDelegate>

// Paints the display-order tree: the name column the default way, any other
// column only its background.
class VisibilityOrderWidgetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit VisibilityOrderWidgetItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};

#endif // VISIBILITYORDERWIDGETITEMDELEGATE_H
