#ifndef MODELORDERTREEWIDGET_H
#define MODELORDERTREEWIDGET_H

#include "rowmovetreewidget.h"

#include <QList>

class AnalysisModel;

// The display-order tree: one row per open model, drawn from the bottom row
// to the top row; rows change place by dragging.
class ModelOrderTreeWidget : public RowMoveTreeWidget
{
    Q_OBJECT

public:
    explicit ModelOrderTreeWidget(QWidget *parent = nullptr);

    // The models from the bottom row to the top row.
    QList<AnalysisModel *> displayOrder() const;
    // A new model's row goes to the top.
    void addModel(AnalysisModel *model);
    void removeModel(AnalysisModel *model);

signals:
    void displayOrderUpdated();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

#endif // MODELORDERTREEWIDGET_H
