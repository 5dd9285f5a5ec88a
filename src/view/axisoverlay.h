#ifndef AXISOVERLAY_H
#define AXISOVERLAY_H

#include <QColor>
#include <QMatrix4x4>

class SceneText;

// The axis triad in the lower-left corner, turned with the scene.
class AxisOverlay
{
public:
    int width = 0;
    int height = 0;
    QMatrix4x4 rotation;
    QColor axisColors[3] = {Qt::blue, Qt::green, Qt::red};
    QColor labelColors[3] = {Qt::black, Qt::black, Qt::black};

    // Sets its own projection and leaves it; lighting, depth test and
    // blending are off while it draws and restored afterwards.
    void draw(const SceneText &text) const;
};

#endif // AXISOVERLAY_H
