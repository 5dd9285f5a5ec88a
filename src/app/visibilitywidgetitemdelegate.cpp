/*
 * Draws the toggle columns of the layer tree as pixmaps instead of check boxes. The six pixmaps
 * are loaded and scaled once, in the constructor. paint lets the LayerTreeItemDelegate base draw
 * the cell panel first. It then asks toggleIcon for a pixmap from the column, check state and
 * enabled flag, and draws it over the check indicator's rectangle.
 */
#include "visibilitywidgetitemdelegate.h"

#include "visibilitywidgetitem.h"

#include <QPainter>

namespace {

QPixmap toggleIconFile(const QString &name)
{
    const QPixmap pixmap(QStringLiteral(":/Resources/") + name);
    // Fits within 24 by 24 while keeping the aspect ratio; for example, a 48x32 image becomes
    // 24x16.
    return pixmap.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

VisibilityWidgetItemDelegate::VisibilityWidgetItemDelegate(QObject *parent)
    : LayerTreeItemDelegate(VisibilityWidgetItem::NameColumn, parent)
    , m_lightOn(toggleIconFile(QStringLiteral("light_on.png")))
    , m_lightOff(toggleIconFile(QStringLiteral("light_off.png")))
    , m_cut(toggleIconFile(QStringLiteral("cut.png")))
    , m_cutOff(toggleIconFile(QStringLiteral("cut_off.png")))
    , m_paintcanOn(toggleIconFile(QStringLiteral("paintcan_on.png")))
    , m_paintcanOff(toggleIconFile(QStringLiteral("paintcan_off.png")))
{
}

QPixmap VisibilityWidgetItemDelegate::toggleIcon(int column, Qt::CheckState state, bool enabled) const
{
    // An unticked visible toggle shows the off lamp; unticked cut and fill cells stay empty.
    if (state == Qt::Unchecked)
        return column == VisibilityWidgetItem::VisibleColumn ? m_lightOff : QPixmap();
    switch (column) {
    case VisibilityWidgetItem::CutColumn:
        // A ticked toggle on a disabled row (one under a hidden parent) shows the off variant. So
        // a ticked visible cell on a greyed row looks the same as an unticked one.
        return enabled ? m_cut : m_cutOff;
    case VisibilityWidgetItem::FillColumn:
        return enabled ? m_paintcanOn : m_paintcanOff;
    case VisibilityWidgetItem::VisibleColumn:
        return enabled ? m_lightOn : m_lightOff;
    default:
        return QPixmap();
    }
}

void VisibilityWidgetItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QStyleOptionViewItem cell;
    // When the base panel step returns false, nothing more is drawn for the cell.
    if (!paintPanel(painter, option, index, &cell))
        return;

    const QVariant checkData = index.data(Qt::CheckStateRole);
    if (!checkData.isValid())
        return;
    const auto state = Qt::CheckState(checkData.toInt());
    // No pixmap exists for a partial state, so the standard check box is drawn instead.
    if (state == Qt::PartiallyChecked) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QPixmap icon = toggleIcon(index.column(), state, index.flags() & Qt::ItemIsEnabled);
    if (icon.isNull())
        return;
    const QRect box = style(option)->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell,
                                                    option.widget);
    // The indicator box is grown by one pixel up and to the left before the pixmap is drawn into
    // it.
    painter->drawPixmap(box.adjusted(-1, -1, 0, 0), icon);
}
