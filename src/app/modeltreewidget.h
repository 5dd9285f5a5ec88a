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
    // Blocks the tree's signals while rows are built, moved or removed. A row
    // moved or removed meanwhile can make another row current unannounced; the
    // outermost batch then ends with currentItemChangedQuietly().
    class QuietRows
    {
    public:
        explicit QuietRows(ModelTreeWidget *tree);
        ~QuietRows();
        QuietRows(const QuietRows &) = delete;
        QuietRows &operator=(const QuietRows &) = delete;

    private:
        ModelTreeWidget *m_tree;
        bool m_wasBlocked;
    };

    explicit ModelTreeWidget(QWidget *parent = nullptr);

    // Whether the dragged row may be dropped over the target (null: empty space).
    bool acceptsDrop(QTreeWidgetItem *dragged, QTreeWidgetItem *target) const;
    // Moves the dragged row to where a drop over the target puts it, with the
    // tree's signals blocked, and leaves it current; false when the drop moves nothing.
    bool dropRow(QTreeWidgetItem *dragged, QTreeWidgetItem *target);
    // Takes the row out of its parent, or out of the top level.
    QTreeWidgetItem *takeRow(QTreeWidgetItem *row);
    // The index before which a folder row goes: the parent's first layer row,
    // else its end.
    static int folderInsertIndex(const QTreeWidgetItem *parent);

signals:
    void modelTreePosChanged(AnalysisModel *model);
    // The current row changed while the tree's signals were blocked.
    void currentItemChangedQuietly();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool m_currentChangedQuietly = false;
};

#endif // MODELTREEWIDGET_H
