#ifndef SURFACESCENE_H
#define SURFACESCENE_H

#include "dataset.h"
#include "glhelper.h"

#include <QHash>
#include <QPoint>
#include <QtGui/qopengl.h>

// Drawing tests of surface groups look straight down the z axis at the
// square -1 .. 1 in x and y, with one white light shining down.
namespace SurfaceScene {

// The side of the square test widget.
constexpr int Size = 64;

inline void setUp(bool lighting)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.0, 1.0, -1.0, 1.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glPolygonOffset(0.0f, 0.0f);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float down[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_POSITION, down);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (lighting) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
    } else {
        glDisable(GL_LIGHTING);
    }
}

// The pixel (from the top-left corner) of the plan point (x, y).
inline QPoint pixel(double x, double y, int size)
{
    return QPoint(int((x + 1.0) / 2.0 * size), int((1.0 - y) / 2.0 * size));
}

// The colour of a Size x Size widget at the plan point (x, y).
inline QColor pixelAt(const GlTestWidget &widget, double x, double y)
{
    const QPoint p = pixel(x, y, Size);
    return widget.pixel(p.x(), p.y());
}

} // namespace SurfaceScene

// A data set of one value per object key, of a kind the test chooses.
class KeyedValues : public DataSet
{
public:
    KeyedValues(AnalysisModel *model, int kind) : DataSet(model), m_kind(kind) {}

    int kind() const override { return m_kind; }
    bool hasCurrentValue(int key) const override { return m_values.contains(key); }
    QVariant currentValue(int key) const override
    {
        return m_values.contains(key) ? QVariant(m_values.value(key)) : QVariant();
    }
    void setValue(int key, double value) { m_values.insert(key, value); }

private:
    int m_kind;
    QHash<int, double> m_values;
};

#endif // SURFACESCENE_H
