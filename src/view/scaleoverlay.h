#ifndef SCALEOVERLAY_H
#define SCALEOVERLAY_H

#include <QColor>
#include <QFont>

class SceneText;

// The horizontal and vertical scale bars over the scene.
class ScaleOverlay
{
public:
    // A bar of round length for a target length: the leading digit of the
    // target in its decade, split into that many intervals (ten for a 1).
    struct Division
    {
        double unit = 0.0;
        int digit = 0;
        int intervals = 0;
        double length = 0.0;
        bool isValid() const { return intervals > 0; }
    };
    // An invalid division for a target that is not a positive finite number.
    static Division divide(double target);

    int width = 0;
    int height = 0;
    double viewHalfHeight = 1.0;
    double zScale = 1.0;
    QColor horizontalColor = Qt::black;
    QColor horizontalLabelColor = Qt::black;
    QColor verticalColor = Qt::black;
    QColor verticalLabelColor = Qt::black;
    QFont textFont;

    // Sets its own projection and leaves it; lighting, depth test and
    // blending are off while it draws and restored afterwards.
    void draw(const SceneText &text) const;

private:
    void drawHorizontal(const SceneText &text, double pixel) const;
    void drawVertical(const SceneText &text, double pixel) const;
};

#endif // SCALEOVERLAY_H
