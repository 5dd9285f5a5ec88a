/*
 * Draws the axis triad: three short lines of fixed length from one origin along the scene's x, y
 * and z axes, each turned by the scene rotation, coloured per axis and labelled X, Y and Z. It
 * sets its own orthographic projection sized to the viewport's aspect and pins the origin near the
 * lower-left corner.
 */
#include "axisoverlay.h"

#include "overlaydrawing.h"
#include "scenetext.h"

namespace {

constexpr double AxisLength = 0.1;
constexpr int LabelSize = 16;

} // namespace

void AxisOverlay::draw(const SceneText &text) const
{
    // A viewport with no width or height has no aspect ratio, so nothing is drawn.
    if (width <= 0 || height <= 0)
        return;
    const double aspect = double(width) / height;
    const OverlayDrawing drawing;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The box spans plus or minus the aspect ratio across and plus or minus 1 up and down, so the
    // triad keeps its shape in any window.
    glOrtho(-aspect, aspect, -1.0, 1.0, -40.0, 40.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(0.0, 0.0, -12.0);
    // The origin sits 90 % of the way towards the left and bottom edges. Example: aspect 1.5 puts
    // it at x -1.35, y -0.9.
    glTranslated(-0.9 * aspect, -0.9, 0.0);
    // Only the rotation is applied, with no scale or translation, so the triad turns with the
    // scene but stays the same size.
    glMultMatrixf(rotation.constData());

    const double ends[3][3] = {{AxisLength, 0.0, 0.0}, {0.0, AxisLength, 0.0}, {0.0, 0.0, AxisLength}};
    glBegin(GL_LINES);
    for (int axis = 0; axis < 3; ++axis) {
        OverlayDrawing::setColor(axisColors[axis]);
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3dv(ends[axis]);
    }
    glEnd();
    const char *letters[3] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        OverlayDrawing::setColor(labelColors[axis]);
        text.draw(ends[axis][0], ends[axis][1], ends[axis][2], letters[axis], LabelSize);
    }
    glPopMatrix();
}
