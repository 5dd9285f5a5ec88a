#ifndef VISIBILITYORDERWIDGETMODELITEM_H
#define VISIBILITYORDERWIDGETMODELITEM_H

#include "visibilityorderwidgetitem.h"

// The row of a model in the display-order tree.
class VisibilityOrderWidgetModelItem : public VisibilityOrderWidgetItem
{
    Q_OBJECT

public:
    explicit VisibilityOrderWidgetModelItem(AnalysisModel *model);

public slots:
    void updateName();
};

#endif // VISIBILITYORDERWIDGETMODELITEM_H
