#ifndef VISIBILITYWIDGETLAYERITEM_H
#define VISIBILITYWIDGETLAYERITEM_H

#include "visibilitywidgetitem.h"

#include <QIcon>

class ElementLayer;
struct LayerRecord;

// The row of an element layer, with the layer's settings record when the
// row was built from the settings file.
class VisibilityWidgetLayerItem : public VisibilityWidgetItem
{
    Q_OBJECT

public:
    VisibilityWidgetLayerItem(QTreeWidgetItem *parent, ElementLayer *layer, LayerRecord *record);

    ElementLayer *layer() const override { return m_layer; }
    LayerRecord *record() const { return m_record; }

    // A square of the colour on a transparent image of the size.
    static QIcon colorIcon(const QColor &color, const QSize &size);

public slots:
    void updateName();
    void updateIcon();

private:
    void setInitialStates(const QTreeWidgetItem *parent);

    ElementLayer *m_layer;
    LayerRecord *m_record;
};

#endif // VISIBILITYWIDGETLAYERITEM_H
