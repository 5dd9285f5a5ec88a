#ifndef TREEROWS_H
#define TREEROWS_H

#include <QTreeWidgetItem>

// Every row below the item, parents before their children.
template<typename Visit>
void forEachRowBelow(QTreeWidgetItem *item, Visit visit)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        visit(child);
        forEachRowBelow(child, visit);
    }
}

#endif // TREEROWS_H
