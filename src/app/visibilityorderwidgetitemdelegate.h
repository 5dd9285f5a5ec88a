#ifndef VISIBILITYORDERWIDGETITEMDELEGATE_H
#define VISIBILITYORDERWIDGETITEMDELEGATE_H

#include "layertreeitemdelegate.h"

// Paints the display-order tree: the name column (0) the default way, any other
// column only its background.
class VisibilityOrderWidgetItemDelegate : public LayerTreeItemDelegate
{
    Q_OBJECT

public:
    explicit VisibilityOrderWidgetItemDelegate(QObject *parent = nullptr);
};

#endif // VISIBILITYORDERWIDGETITEMDELEGATE_H
