/*
 * Sets the fixed-function OpenGL material of both faces from one colour, so a GL context must be
 * current. Red at alpha 0.5 gives diffuse 1,0,0,0.5, ambient 0.5,0,0,0.5, specular 0.1 grey and
 * black emission, each at alpha 0.5.
 */
#include "litmaterial.h"

#include <QColor>
#include <QtGui/qopengl.h>

namespace LitMaterial {

void apply(const QColor &color)
{
    const GLfloat alpha = GLfloat(color.alphaF());
    const GLfloat diffuse[4] = {GLfloat(color.redF()), GLfloat(color.greenF()),
                                GLfloat(color.blueF()), alpha};
    const GLfloat ambient[4] = {0.5f * diffuse[0], 0.5f * diffuse[1], 0.5f * diffuse[2], alpha};
    const GLfloat specular[4] = {0.1f, 0.1f, 0.1f, alpha};
    const GLfloat emission[4] = {0.0f, 0.0f, 0.0f, alpha};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
}

} // namespace LitMaterial
