#ifndef MODELTREEWIDGET_H
#define MODELTREEWIDGET_H

#include "rowmovetreewidget.h"

class AnalysisModel;

// The layer tree of the layer panel: models, their folders and their layers.
// Folder and layer rows move by drag and drop inside their own model.
class ModelTreeWidget : public RowMoveTreeWidget
{
    Q_OBJECT

public:
    explicit ModelTreeWidget(QWidget *parent = nullptr);

    // Whether the dragged row may be dropped over the target (null: empty space).
    bool acceptsDrop(QTreeWidgetItem *dragged, QTreeWidgetItem *target) const;
    // Moves the dragged row to where a drop over the target puts it, with the
    // tree's signals blocked; false when the drop moves nothing.
    bool dropRow(QTreeWidgetItem *dragged, QTreeWidgetItem *target);
    // Takes the row out of its parent, or out of the top level.
    QTreeWidgetItem *takeRow(QTreeWidgetItem *row);
    // The index before which a folder row goes: the parent's first layer row,
    // else its end.
    static int folderInsertIndex(const QTreeWidgetItem *parent);

signals:
    void modelTreePosChanged(AnalysisModel *model);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

#endif // MODELTREEWIDGET_H
