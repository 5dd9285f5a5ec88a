/*
 * Builds the folder row of a layer group from its settings record: the name, a folder icon, and
 * cut, fill and visible toggles copied from the record. Unlike layer rows, folders accept drops.
 */
#include "visibilitywidgetgroupitem.h"

#include "layergrouprecord.h"

#include <QIcon>

VisibilityWidgetGroupItem::VisibilityWidgetGroupItem(QTreeWidgetItem *parent, LayerGroupRecord *record)
    : VisibilityWidgetItem(parent, VisibilityGroupItemType)
    , m_record(record)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled
             | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    setText(NameColumn, record->name);
    setIcon(NameColumn, QIcon(QStringLiteral(":/Resources/folder.png")));
    setOn(CutColumn, record->cut);
    setOn(FillColumn, record->fill);
    setOn(VisibleColumn, record->visible);
    // A folder under a hidden parent keeps its own visible tick but is greyed out.
    if (isOff(parent, VisibleColumn))
        setRowEnabled(false);
}
