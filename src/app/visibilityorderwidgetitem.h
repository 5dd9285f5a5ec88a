/*
 * A row of the display-order tree is both a tree item and a QObject, which lets a subclass declare
 * slots such as updateName. It carries its kind and model, both fixed at construction.
 */
#ifndef VISIBILITYORDERWIDGETITEM_H
#define VISIBILITYORDERWIDGETITEM_H

#include "visibilitywidgetitem.h"

#include <QObject>
#include <QTreeWidgetItem>

class AnalysisModel;

// A row of the display-order tree.
class VisibilityOrderWidgetItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT

public:
    VisibilityOrderWidgetItem(VisibilityItemType kind, AnalysisModel *model);
    ~VisibilityOrderWidgetItem() override;

    VisibilityItemType itemType() const { return m_kind; }
    AnalysisModel *model() const { return m_model; }

private:
    VisibilityItemType m_kind;
    AnalysisModel *m_model;
};

#endif // VISIBILITYORDERWIDGETITEM_H
