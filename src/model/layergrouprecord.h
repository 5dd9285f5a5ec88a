#ifndef LAYERGROUPRECORD_H
#define LAYERGROUPRECORD_H

#include <QList>
#include <QString>

// One folder of the layer panel: its layers by record id and its parent folder
// (0 for a folder directly under the model).
struct LayerGroupRecord
{
    QString name;
    int id = 0;
    int parentId = 0;
    QList<int> members;
    bool visible = true;
    bool cut = true;
    bool fill = true;
};

#endif // LAYERGROUPRECORD_H
