#ifndef LAYERRECORD_H
#define LAYERRECORD_H

#include <QString>

// The settings of one layer in a model's display-settings file; layers copy
// their flags and colour into it so that a save keeps them.
struct LayerRecord
{
    QString name;
    QString text;
    int id = 0;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool visible = true;
    bool cut = true;
    bool fill = true;
};

#endif // LAYERRECORD_H
