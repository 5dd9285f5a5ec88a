#ifndef LAYERTREEITEMDELEGATE_H
#define LAYERTREEITEMDELEGATE_H

#include <QStyledItemDelegate>

// What the delegates of the layer trees share: the name column is painted and
// edited the default way, any other column gets only its item panel here.
class LayerTreeItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LayerTreeItemDelegate(int nameColumn, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    // Paints the name column whole, or the panel of any other column with the
    // option completed for it into cell; true for the latter.
    bool paintPanel(QPainter *painter, const QStyleOptionViewItem &option,
                    const QModelIndex &index, QStyleOptionViewItem *cell) const;
    static QStyle *style(const QStyleOptionViewItem &option);

private:
    int m_nameColumn;
};

#endif // LAYERTREEITEMDELEGATE_H
