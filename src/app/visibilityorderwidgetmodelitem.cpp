/*
 * Model row of the order tree: a fixed model icon, and column 0 text refreshed from the model name
 * whenever updateName runs.
 */
#include "visibilityorderwidgetmodelitem.h"

#include "analysismodel.h"

#include <QIcon>

VisibilityOrderWidgetModelItem::VisibilityOrderWidgetModelItem(AnalysisModel *model)
    : VisibilityOrderWidgetItem(VisibilityModelItemType, model)
{
    setIcon(0, QIcon(QStringLiteral(":/Resources/model.png")));
    updateName();
}

void VisibilityOrderWidgetModelItem::updateName()
{
    setText(0, model()->name());
}
