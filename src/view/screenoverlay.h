#ifndef SCREENOVERLAY_H
#define SCREENOVERLAY_H

class QImage;

// What the pixel overlays share: a projection in pixels centred on the view
// (x to the right, y upwards) and textured rectangles drawn in it.
class ScreenOverlay
{
public:
    // Projection from (-W/2, -H/2) to (W/2, H/2), depth -400 to 400, the
    // halves taken in integer arithmetic; the model-view becomes the identity.
    static void setPixelProjection(int width, int height);

    // An RGBA texture with premultiplied alpha, linear filtering and no
    // mipmaps, oriented so that texture coordinate (0, 0) is the picture's
    // bottom-left corner; 0 for a null image. An image whose rows already
    // run bottom-up is uploaded as it is.
    static unsigned int bindTexture(const QImage &image, bool rowsBottomUp = false);

    // The texture in replace mode with its bottom-left corner at (left, bottom).
    static void drawTexture(unsigned int texture, double left, double bottom, double width,
                            double height);
};

#endif // SCREENOVERLAY_H
