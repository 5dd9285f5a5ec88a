#ifndef VISIBILITYWIDGETITEM_H
#define VISIBILITYWIDGETITEM_H

#include <QObject>
#include <QTreeWidgetItem>

class AnalysisModel;
class ElementLayer;

// The kind of a row of the layer tree.
enum VisibilityItemType { VisibilityModelItemType = 0, VisibilityGroupItemType = 1, VisibilityLayerItemType = 2 };

// A row of the layer tree: columns 0 to 2 hold the cut, fill and visible
// toggles as check states, column 3 the icon and name. Rows are objects so
// that they can follow their model or layer through slots.
class VisibilityWidgetItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT

public:
    enum Column { CutColumn = 0, FillColumn = 1, VisibleColumn = 2, NameColumn = 3 };

    VisibilityWidgetItem(QTreeWidget *tree, VisibilityItemType kind);
    VisibilityWidgetItem(QTreeWidgetItem *parent, VisibilityItemType kind);
    // Inserted into the parent at index.
    VisibilityWidgetItem(QTreeWidgetItem *parent, int index, VisibilityItemType kind);
    ~VisibilityWidgetItem() override;

    // The row kind of any row of the layer tree; -1 for a foreign row.
    static int kindOf(const QTreeWidgetItem *item);
    // True when the row has a toggle in the column and it is off.
    static bool isOff(const QTreeWidgetItem *item, int column);

    VisibilityItemType itemType() const { return m_kind; }
    // The model of this row or of the nearest model row above it.
    AnalysisModel *model() const;
    virtual ElementLayer *layer() const { return nullptr; }

    bool isOn(int column) const { return checkState(column) == Qt::Checked; }
    void setOn(int column, bool on) { setCheckState(column, on ? Qt::Checked : Qt::Unchecked); }
    bool isEnabled() const { return flags() & Qt::ItemIsEnabled; }
    void setRowEnabled(bool enabled);

private:
    VisibilityItemType m_kind;
};

#endif // VISIBILITYWIDGETITEM_H
