#ifndef VISIBILITYWIDGET_H
#define VISIBILITYWIDGET_H

#include <QHash>
#include <QIcon>
#include <QList>
#include <QWidget>

#include <memory>

class AnalysisModel;
class ElementLayer;
class MainWindow;
class ModelOrderTreeWidget;
class ModelTreeWidget;
class QAction;
class QMenu;
class QStackedWidget;
class QTreeWidgetItem;
class VisibilityWidgetGroupItem;
class VisibilityWidgetItem;
class VisibilityWidgetModelItem;
class VisualizationWidget;

// The layer panel in the "Layer" dock: a tool bar, the tree of models, folders
// and layers with their cut, fill and visible toggles (or the display-order
// tree), and the visualization panel of the current layer.
class VisibilityWidget : public QWidget
{
    Q_OBJECT

public:
    enum ToolAction {
        MakeVisLayerAction,
        AddFolderAction,
        DeleteFolderAction,
        CloseDataAction,
        SaveAction,
        AutoScaleAction,
        ShowMarkerAction,
        DisplayOrderAction,
        ToolActionCount
    };

    explicit VisibilityWidget(MainWindow *window);
    ~VisibilityWidget() override;

    ModelTreeWidget *modelTree() const { return m_modelTree; }
    ModelOrderTreeWidget *orderTree() const { return m_orderTree; }
    QStackedWidget *stackedWidget() const { return m_stack; }
    VisualizationWidget *visualizationWidget() const { return m_visualizationWidget; }
    QAction *toolAction(ToolAction which) const { return m_actions.at(which); }
    VisibilityWidgetModelItem *modelItem(AnalysisModel *model) const { return m_modelItems.value(model); }

    // The layer of the current row when it is a layer row; the flag changes nothing.
    ElementLayer *currentLayer(bool fromAncestors = false) const;
    // The model of the current model row; with the flag also that of a row below it.
    AnalysisModel *currentModel(bool fromAncestors = false) const;
    void emitCurrentModel();
    void selectLayer(AnalysisModel *model, ElementLayer *layer);
    // The models from the bottom row of the display-order tree to the top row.
    QList<AnalysisModel *> displayOrder() const;

    // The layer flags from the rows' check states, with one redraw at most.
    void applyVisible(AnalysisModel *model);
    void applyCut(AnalysisModel *model);
    void applyFill(AnalysisModel *model);
    void setChildrenCheckState(QTreeWidgetItem *item, int column, bool on);
    // The popup menu of the row, null when it would be empty.
    std::unique_ptr<QMenu> createPopupMenu(QTreeWidgetItem *row);
    void setChildrenEnabled(QTreeWidgetItem *item, int column, bool on);
    void fillModelItem(VisibilityWidgetModelItem *item);

signals:
    void dataCloseRequest(AnalysisModel *model);
    void currentModelChanged(AnalysisModel *model);
    void currentLayerChanged(ElementLayer *layer);
    void autoScale();
    void showMarker(bool checked);
    void currentLayerConfigUpdated();
    void displayOrderUpdated();
    void modelTreePosChanged(AnalysisModel *model);
    void dataGroupAdded(VisibilityWidgetGroupItem *item);

public slots:
    void addModelItem(AnalysisModel *model, VisibilityWidgetGroupItem *parent = nullptr,
                      const QIcon &icon = QIcon());
    void removeModelItem(AnalysisModel *model);
    void clearModelItems();
    void addLayerItem(ElementLayer *layer);
    void deleteLayerItem(ElementLayer *layer);
    void clearAllItems();
    void showDisplayOrder(bool visible);
    void closeData();
    void showPopupMenu(const QPoint &p);
    void showAll();
    void hideAll();
    void addFolder();
    void deleteFolder();
    void save();
    void saveModel(AnalysisModel *model, bool confirm);
    void saveModel(AnalysisModel *model);
    void exportData();
    void addNewVisLayer();
    void deleteVisLayer();
    void addContourLine();
    void deleteContourLine();
    void modelItemDoubleClicked(QTreeWidgetItem *item, int column);

private slots:
    void currentModelUpdated();
    void followCurrentRow();
    void updateToolButtonStatus();
    void modelReloaded(AnalysisModel *model);
    void modelItemChanged(QTreeWidgetItem *item, int column);

private:
    void createActions();
    void createModelTree();
    void createOrderTree();
    void layOut(QWidget *toolBar);
    void setActionEnabled(ToolAction which, bool enabled);

    void cutItemChanged(VisibilityWidgetItem *item);
    void fillItemChanged(VisibilityWidgetItem *item);
    void visibleItemChanged(VisibilityWidgetItem *item);
    void nameItemChanged(VisibilityWidgetItem *item);
    void applyGroupedModelsVisible(QTreeWidgetItem *folder);
    void setBranchVisible(bool visible);
    void deleteCurrentLayer(int category, const QString &question);
    void saveLayerRecords(AnalysisModel *model);
    void saveGroupItem(QTreeWidgetItem *item, int parentId);
    bool writeSettings(AnalysisModel *model);
    void applyLayerFlag(AnalysisModel *model, int column, bool skipHiddenFolders,
                        void (AnalysisModel::*setAll)(bool), void (ElementLayer::*set)(bool));

    MainWindow *m_window;
    QList<QAction *> m_actions;
    ModelTreeWidget *m_modelTree = nullptr;
    ModelOrderTreeWidget *m_orderTree = nullptr;
    QStackedWidget *m_stack = nullptr;
    VisualizationWidget *m_visualizationWidget = nullptr;
    QHash<AnalysisModel *, VisibilityWidgetModelItem *> m_modelItems;
};

#endif // VISIBILITYWIDGET_H
