#ifndef VISIBILITYWIDGETITEMDELEGATE_H
#define VISIBILITYWIDGETITEMDELEGATE_H

#include "layertreeitemdelegate.h"

#include <QPixmap>

// Paints the cut, fill and visible columns of the layer tree as icons and
// edits only the name column.
class VisibilityWidgetItemDelegate : public LayerTreeItemDelegate
{
    Q_OBJECT

public:
    explicit VisibilityWidgetItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The icon a toggle cell shows; null for none.
    QPixmap toggleIcon(int column, Qt::CheckState state, bool enabled) const;

private:
    QPixmap m_lightOn;
    QPixmap m_lightOff;
    QPixmap m_cut;
    QPixmap m_cutOff;
    QPixmap m_paintcanOn;
    QPixmap m_paintcanOff;
};

#endif // VISIBILITYWIDGETITEMDELEGATE_H
