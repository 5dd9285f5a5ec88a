#ifndef ROWMOVETREEWIDGET_H
#define ROWMOVETREEWIDGET_H

#include <QTreeWidget>

// A tree whose rows are dragged inside it and moved by its own drop handling.
// The drag never removes the dragged row afterwards: some platforms report the
// last answer of the target instead of the drop's, which made the toolkit's
// drag delete the row just moved.
class RowMoveTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit RowMoveTreeWidget(QWidget *parent = nullptr);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

#endif // ROWMOVETREEWIDGET_H
