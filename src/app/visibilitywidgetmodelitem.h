#ifndef VISIBILITYWIDGETMODELITEM_H
#define VISIBILITYWIDGETMODELITEM_H

#include "visibilitywidgetitem.h"

#include <QIcon>

class AnalysisModel;

// The row of a model; its toggles are the model's cut and fill switches and
// its visible flag.
class VisibilityWidgetModelItem : public VisibilityWidgetItem
{
    Q_OBJECT

public:
    VisibilityWidgetModelItem(QTreeWidget *tree, AnalysisModel *model);
    // A model row placed in a folder shows the folder's icon.
    VisibilityWidgetModelItem(QTreeWidgetItem *folder, AnalysisModel *model);

    AnalysisModel *analysisModel() const { return m_model; }

public slots:
    void updateName();

private:
    void setUp(const QIcon &icon);

    AnalysisModel *m_model;
};

#endif // VISIBILITYWIDGETMODELITEM_H
