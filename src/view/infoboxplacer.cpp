/*
 * Computes where information boxes sit, in centre-origin pixels with y upwards. place puts a box
 * in a corner from its own offsets, and otherwise falls back to a random search, marking the item
 * placed either way. The search pads each shown box by Clearance and tries up to MaxTries random
 * spots in a column at one side. It keeps the first spot that overlaps none, or else the last one
 * tried. attachPoint then gives the edge point for a leader line.
 */
#include "infoboxplacer.h"

#include "layerinfoconfig.h"
#include "randomgenerator.h"

#include <QRect>
#include <QVector>

#include <algorithm>

#include <cmath>

namespace {

// The box with its clearance, y upwards: left, bottom, right, top.
struct Area
{
    int left, bottom, right, top;
    bool overlaps(const Area &o) const
    {
        // The comparisons are inclusive, so boxes whose padded edges only touch still count as
        // overlapping.
        return left <= o.right && right >= o.left && bottom <= o.top && top >= o.bottom;
    }
};

Area areaOf(int left, int top, int width, int height)
{
    const int c = InfoBoxPlacer::Clearance;
    // For left 10, top 100, width 200, height 80 and clearance 50: {-40, -30, 260, 150}.
    return {left - c, top - height - c, left + width + c, top + c};
}

int randomOffset(RandomGenerator &random, int range)
{
    // Scales the draw linearly onto 0..range and rounds it: a draw of 0 gives 0, and a draw of Max
    // gives range.
    return int(std::lround(double(random.next()) * range / RandomGenerator::Max));
}

} // namespace

void InfoBoxPlacer::place(int side, LayerInfoConfig *item, const QSize &view,
                          const QList<LayerInfoConfig *> &shown, RandomGenerator &random)
{
    const int w = item->imageRect.width();
    const int h = item->imageRect.height();
    const int halfWidth = view.width() / 2;
    const int halfHeight = view.height() / 2;
    switch (item->placement) {
    case LayerInfoConfig::TopLeft:
        item->screenX = item->offsetX - halfWidth;
        item->screenY = halfHeight - item->offsetY;
        break;
    case LayerInfoConfig::BottomLeft:
        item->screenX = item->offsetX - halfWidth;
        // The top edge lies h above the bottom edge, so this puts the box's bottom offsetY above
        // the view's bottom border.
        item->screenY = item->offsetY + h - halfHeight;
        break;
    case LayerInfoConfig::TopRight:
        // The right edge ends offsetX short of the right border.
        item->screenX = halfWidth - w - item->offsetX;
        item->screenY = halfHeight - item->offsetY;
        break;
    case LayerInfoConfig::BottomRight:
        item->screenX = halfWidth - w - item->offsetX;
        item->screenY = item->offsetY + h - halfHeight;
        break;
    default:
        placeAutomatically(side, item, view, shown, random);
        break;
    }
    item->placed = true;
}

void InfoBoxPlacer::placeAutomatically(int side, LayerInfoConfig *item, const QSize &view,
                                       const QList<LayerInfoConfig *> &shown,
                                       RandomGenerator &random)
{
    const int w = item->imageRect.width();
    const int h = item->imageRect.height();
    const int halfWidth = view.width() / 2;
    const int halfHeight = view.height() / 2;
    // Side 1 starts the column 50 px in from the left border. Otherwise the left edge starts w +
    // 250 px in from the right border, and the random x shift of up to 100 still leaves 150 px.
    const int baseX = side == 1 ? 50 - halfWidth : halfWidth - w - 250;
    const int lowestTop = h - halfHeight + 100;
    // With view height 800 and h 100: halfHeight 400, lowestTop -200 and range 300. The top edge
    // then falls in -200..100, keeping 100 px from both borders.
    const int range = halfHeight - lowestTop - 100;

    QVector<Area> occupied;
    occupied.reserve(shown.size());
    for (const LayerInfoConfig *other : shown)
        occupied << areaOf(other->screenX, other->screenY, other->imageRect.width(),
                           other->imageRect.height());

    for (int attempt = 0; attempt < MaxTries; ++attempt) {
        item->screenX = baseX + randomOffset(random, 100);
        item->screenY = lowestTop + randomOffset(random, range);
        const Area candidate = areaOf(item->screenX, item->screenY, w, h);
        const bool free = std::none_of(occupied.cbegin(), occupied.cend(),
                                       [&](const Area &a) { return candidate.overlaps(a); });
        if (free)
            return;
    }
    // Out of tries: the last candidate stays, overlapping.
}

QPoint InfoBoxPlacer::attachPoint(const LayerInfoConfig &item)
{
    const int w = item.imageRect.width();
    const int h = item.imageRect.height();
    // A box left of the centre joins at its right edge: screenX -300 and width 200 give x -100.
    const int x = item.screenX < 0 ? item.screenX + w : item.screenX;
    return QPoint(x, item.screenY - h / 2);
}
