#ifndef INFOBOXRENDERER_H
#define INFOBOXRENDERER_H

#include <QImage>
#include <QString>

class ModelInfoFile;
struct LayerInfoConfig;

// Renders an information-box item into the image its texture is made of:
// a rounded box with an optional icon, the title and the bold link label.
class InfoBoxRenderer
{
public:
    // Largest image side; the layout values from settings files are bounded too.
    static constexpr int MaxImageSide = 4096;

    struct Layout
    {
        int width = 200;
        int iconWidth = 48;
        int marginTop = 10;
        int marginLeft = 10;
        int marginRight = 10;
        int marginBottom = 10;
        int iconTextMargin = 10;
    };

    // The layout a model's settings ask for, each value clamped to a sane
    // range; the defaults without settings.
    static Layout layout(const ModelInfoFile *settings);

    // The item's image; sets its image and label rectangles. A null image
    // (and empty rectangles) when the item has nothing to show.
    static QImage render(const Layout &layout, LayerInfoConfig *item);

    static QString iconPath(int icon);
};

#endif // INFOBOXRENDERER_H
