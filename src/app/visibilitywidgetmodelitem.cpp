/*
 * Builds the row of an analysis model, with toggles copied once from the model's cut, fill and
 * visible switches. The name is kept current through the model's itemChanged signal. A top-level
 * row gets an icon chosen by model type, while a row placed in a folder copies the folder row's
 * icon. Unlike folder and layer rows, model rows are not editable.
 */
#include "visibilitywidgetmodelitem.h"

#include "analysismodel.h"

namespace {

const int PointCloudModelType = 1;

QIcon modelIcon(const AnalysisModel *model)
{
    return QIcon(model->modelType() == PointCloudModelType ? QStringLiteral(":/Resources/pointcloud.png")
                                                           : QStringLiteral(":/Resources/model.png"));
}

} // namespace

VisibilityWidgetModelItem::VisibilityWidgetModelItem(QTreeWidget *tree, AnalysisModel *model)
    : VisibilityWidgetItem(tree, VisibilityModelItemType)
    , m_model(model)
{
    setUp(modelIcon(model));
}

VisibilityWidgetModelItem::VisibilityWidgetModelItem(QTreeWidgetItem *folder, AnalysisModel *model)
    : VisibilityWidgetItem(folder, VisibilityModelItemType)
    , m_model(model)
{
    // The folder's icon is taken once here; later changes to the folder's icon are not followed.
    setUp(folder->icon(NameColumn));
}

void VisibilityWidgetModelItem::setUp(const QIcon &icon)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled
             | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    setText(NameColumn, m_model->name());
    setIcon(NameColumn, icon);
    setOn(CutColumn, m_model->isCutEnabled());
    setOn(FillColumn, m_model->isFillEnabled());
    setOn(VisibleColumn, m_model->isVisible());
    // Only the name follows the model afterwards; the three toggles are not refreshed from it.
    connect(m_model, &AnalysisItem::itemChanged, this, &VisibilityWidgetModelItem::updateName);
}

// Runs on every redraw of the model, so an unchanged name is left alone.
void VisibilityWidgetModelItem::updateName()
{
    const QString name = m_model->name();
    if (text(NameColumn) != name)
        setText(NameColumn, name);
}
