/*
 * Builds the row of an element layer and keeps it in step with the layer. The constructor sets the
 * name, the icon and the starting toggles, then connects the layer's colour and name signals to
 * updateIcon and updateName. At construction, layers of point-cloud models get a fixed icon. Other
 * layers get a colour square from colorIcon, sized by the tree's icon size. Starting toggles come
 * from the optional settings record, adjusted by the parent row's toggles.
 */
#include "visibilitywidgetlayeritem.h"

#include "analysismodel.h"
#include "elementlayer.h"
#include "layerrecord.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

const int PointCloudModelType = 1;
const QSize DefaultIconSize(24, 24);

} // namespace

VisibilityWidgetLayerItem::VisibilityWidgetLayerItem(QTreeWidgetItem *parent, ElementLayer *layer,
                                                     LayerRecord *record)
    : VisibilityWidgetItem(parent, VisibilityLayerItemType)
    , m_layer(layer)
    , m_record(record)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsUserCheckable
             | Qt::ItemIsEnabled);
    setText(NameColumn, layer->displayName());
    const AnalysisModel *owner = layer->model();
    // The owning model may be null; the colour square is then used.
    if (owner && owner->modelType() == PointCloudModelType)
        setIcon(NameColumn, QIcon(QStringLiteral(":/Resources/pointcloud.png")));
    else
        updateIcon();
    setInitialStates(parent);
    connect(layer, &ElementLayer::colorUpdated, this, &VisibilityWidgetLayerItem::updateIcon);
    connect(layer, &ElementLayer::displayNameUpdated, this, &VisibilityWidgetLayerItem::updateName);
}

// A row under a hidden parent starts grey and ticked; inside a folder that is
// not cut (not filled) the row starts cut (filled), whatever its record says.
void VisibilityWidgetLayerItem::setInitialStates(const QTreeWidgetItem *parent)
{
    const bool inFolder = kindOf(parent) == VisibilityGroupItemType;
    const bool parentHidden = isOff(parent, VisibleColumn);
    // Without a record, every toggle defaults to on.
    const bool recordVisible = m_record ? m_record->visible : true;
    const bool recordCut = m_record ? m_record->cut : true;
    const bool recordFill = m_record ? m_record->fill : true;
    // Example: a record with visible false under a hidden parent still gives a ticked visible
    // toggle, and the row is then disabled below.
    setOn(VisibleColumn, parentHidden || recordVisible);
    // Example: a record with cut false inside a folder whose cut is off gives a ticked cut. The
    // same record under a model row, or under a cut folder, stays unticked.
    setOn(CutColumn, recordCut || (inFolder && isOff(parent, CutColumn)));
    setOn(FillColumn, recordFill || (inFolder && isOff(parent, FillColumn)));
    if (parentHidden)
        setRowEnabled(false);
}

QIcon VisibilityWidgetLayerItem::colorIcon(const QColor &color, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(color);
    painter.setBrush(color);
    // The width and height are shrunk by 9 from a start of 4. For 24x24 this gives a 15x15 square
    // at 4,4, leaving 4 pixels at the top and left and 5 at the bottom and right.
    painter.drawRect(QRect(4, 4, size.width() - 9, size.height() - 9));
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

void VisibilityWidgetLayerItem::updateName()
{
    setText(NameColumn, m_layer->displayName());
}

void VisibilityWidgetLayerItem::updateIcon()
{
    const QTreeWidget *tree = treeWidget();
    // Before the row sits in a tree, or when the tree's icon size is invalid, 24x24 is used.
    const QSize size = tree && tree->iconSize().isValid() ? tree->iconSize() : DefaultIconSize;
    setIcon(NameColumn, colorIcon(m_layer->color(), size));
}
