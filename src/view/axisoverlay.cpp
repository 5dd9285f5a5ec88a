#include "axisoverlay.h"

#include "scenetext.h"

#include <QtGui/qopengl.h>

namespace {

constexpr double AxisLength = 0.1;
constexpr int LabelSize = 16;

void setColor(const QColor &c)
{
    glColor4d(c.redF(), c.greenF(), c.blueF(), c.alphaF());
}

} // namespace

void AxisOverlay::draw(const SceneText &text) const
{
    if (width <= 0 || height <= 0)
        return;
    const double aspect = double(width) / height;
    const GLboolean lighting = glIsEnabled(GL_LIGHTING);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-aspect, aspect, -1.0, 1.0, -40.0, 40.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(0.0, 0.0, -12.0);
    glTranslated(-0.9 * aspect, -0.9, 0.0);
    glMultMatrixf(rotation.constData());

    const double ends[3][3] = {{AxisLength, 0.0, 0.0}, {0.0, AxisLength, 0.0}, {0.0, 0.0, AxisLength}};
    glBegin(GL_LINES);
    for (int axis = 0; axis < 3; ++axis) {
        setColor(axisColors[axis]);
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3dv(ends[axis]);
    }
    glEnd();
    const char *letters[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        setColor(labelColors[axis]);
        text.draw(ends[axis][0], ends[axis][1], ends[axis][2], letters[axis], LabelSize);
    }
    glPopMatrix();

    if (lighting)
        glEnable(GL_LIGHTING);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    if (blending)
        glEnable(GL_BLEND);
}
