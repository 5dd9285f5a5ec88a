#ifndef MODELTREEWIDGET_H
#define MODELTREEWIDGET_H

#include <QTreeWidget>

class AnalysisModel;

// The layer tree of the layer panel: models, their folders and their layers.
class ModelTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ModelTreeWidget(QWidget *parent = nullptr);

signals:
    void modelTreePosChanged(AnalysisModel *model);

protected:
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

#endif // MODELTREEWIDGET_H
