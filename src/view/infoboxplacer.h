#ifndef INFOBOXPLACER_H
#define INFOBOXPLACER_H

#include <QList>
#include <QPoint>
#include <QSize>

class RandomGenerator;
struct LayerInfoConfig;

// Places information-box items on the view: in a corner, or at random in a
// column at the left (side 1) or right (side 2) away from the items shown.
// Positions are centre offsets in pixels, y upwards; an item's position is
// the left and top edge of its box.
class InfoBoxPlacer
{
public:
    static constexpr int MaxTries = 200;
    static constexpr int Clearance = 50;

    static void place(int side, LayerInfoConfig *item, const QSize &view,
                      const QList<LayerInfoConfig *> &shown, RandomGenerator &random);

    // Where a leader line meets the box: the middle of its left edge, or of
    // its right edge when the box lies left of the centre.
    static QPoint attachPoint(const LayerInfoConfig &item);

private:
    static void placeAutomatically(int side, LayerInfoConfig *item, const QSize &view,
                                   const QList<LayerInfoConfig *> &shown, RandomGenerator &random);
};

#endif // INFOBOXPLACER_H
