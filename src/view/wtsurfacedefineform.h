#ifndef WTSURFACEDEFINEFORM_H
#define WTSURFACEDEFINEFORM_H

#include <QDialog>
#include <QHash>
#include <QList>

#include <memory>

class AnalysisModel;
class ElementLayer;
class MainWindow;
class QTreeWidgetItem;

namespace Ui {
class WTSurfaceDefineForm;
}

// The check-box tree of models, folders and layers in which the user picks
// the surfaces the walk-through eye stands on.
class WTSurfaceDefineForm : public QDialog
{
    Q_OBJECT

public:
    explicit WTSurfaceDefineForm(MainWindow *parent);
    ~WTSurfaceDefineForm() override;

    void setModels(const QList<AnalysisModel *> &models);
    // The rows leave again with the model and with each of its layers.
    void addModelItem(AnalysisModel *model);
    const QHash<ElementLayer *, QTreeWidgetItem *> &layerItems() const { return m_layerItems; }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_checkAllButton_clicked();
    void on_clearAllButton_clicked();
    void on_closeButton_clicked();
    void itemChanged(QTreeWidgetItem *item, int column);

private:
    QTreeWidgetItem *newRow(QTreeWidgetItem *parent, const QString &text, const QIcon &icon);
    void addLayerItem(QTreeWidgetItem *parent, ElementLayer *layer, const QString &text);
    QIcon layerIcon(const ElementLayer *layer) const;
    void removeLayerItem(ElementLayer *layer);
    void removeModelItem(QTreeWidgetItem *modelRow);
    void setAllChecked(Qt::CheckState state);

    std::unique_ptr<Ui::WTSurfaceDefineForm> m_ui;
    QHash<ElementLayer *, QTreeWidgetItem *> m_layerItems;
};

#endif // WTSURFACEDEFINEFORM_H
