#ifndef LITLAYERSCENE_H
#define LITLAYERSCENE_H

#include "elementlayer.h"
#include "glhelper.h"

#include <QtGui/qopengl.h>

// Draws the layer in the pixel projection under a light from the viewer, as glyph
// materials need, prepared first as the model prepares it before its list.
inline QImage renderLitLayer(GlTestWidget &widget, ElementLayer *layer)
{
    return widget.render([layer] {
        pixelProjection();
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        layer->prepareDraw(nullptr);
        layer->draw(nullptr);
        glDisable(GL_LIGHTING);
    });
}

#endif // LITLAYERSCENE_H
