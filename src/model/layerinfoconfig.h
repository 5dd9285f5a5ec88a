#ifndef LAYERINFOCONFIG_H
#define LAYERINFOCONFIG_H

#include "point3d.h"

#include <QRect>
#include <QString>

class AnalysisModel;

// One entry of an information box: a text label with an optional icon and a
// link to a related file, shown beside a layer or a layer group.
struct LayerInfoConfig
{
    enum Placement { Automatic = 0, TopLeft, BottomLeft, TopRight, BottomRight };

    AnalysisModel *model = nullptr;
    QString name; // of the layer or layer group the entry belongs to
    int level = 0; // information box 1 to 4
    QString title;
    QString fontFamily;
    int fontSize = 0;
    float textColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float boxColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int icon = 0; // ":/Resources/icon_<n>.png", 0 for none
    QString linkFile; // relative to the settings file's folder unless absolute
    QString linkLabel;
    int placement = Automatic;
    int offsetX = 0; // from the corner's edges, for corner placements
    int offsetY = 0;
    bool leader = true;

    // Set by the scene view while it shows the entry; never stored.
    QRect imageRect;
    QRect labelRect;
    unsigned int texture = 0;
    bool placed = false;
    int screenX = 0;
    int screenY = 0;
    Point3D anchor;
};

#endif // LAYERINFOCONFIG_H
