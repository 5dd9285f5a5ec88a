#ifndef VISIBILITYWIDGETGROUPITEM_H
#define VISIBILITYWIDGETGROUPITEM_H

#include "visibilitywidgetitem.h"

struct LayerGroupRecord;

// The row of a folder, standing for a layer group of the model's settings file.
class VisibilityWidgetGroupItem : public VisibilityWidgetItem
{
    Q_OBJECT

public:
    VisibilityWidgetGroupItem(QTreeWidgetItem *parent, LayerGroupRecord *record);

    LayerGroupRecord *record() const { return m_record; }

private:
    LayerGroupRecord *m_record;
};

#endif // VISIBILITYWIDGETGROUPITEM_H
