#ifndef GLYPHLAYERTEST_H
#define GLYPHLAYERTEST_H

#include "glfeedback.h"
#include "glhelper.h"
#include "visualizationlayer.h"

#include <QMap>
#include <QStringList>
#include <QVector3D>

#include <cmath>

using FieldMap = QMap<int, QString>;

// A 40-field settings line holding the given fields.
inline QStringList settingsFields(const FieldMap &fields)
{
    QStringList list;
    for (int i = 0; i < 40; ++i)
        list << fields.value(i);
    return list;
}

// What the layer sends, in the pixel projection, with its glyph lists prepared as
// the model does or drawn without them; whether blending was on afterwards.
inline Feedback glyphFeedback(VisualizationLayer *layer, bool *blendAfter = nullptr,
                              bool prepared = true)
{
    GlTestWidget widget;
    Feedback feedback;
    widget.render([&] {
        pixelProjection();
        if (prepared)
            layer->prepareDraw(nullptr);
        feedback = feedbackOf([&] { layer->draw(nullptr); });
        if (blendAfter)
            *blendAfter = glIsEnabled(GL_BLEND);
    });
    return feedback;
}

// The model z of a window depth under the pixel projection.
inline float modelZ(float windowDepth)
{
    return (0.5f - windowDepth) * 200.0f;
}

// The smallest box around the positions of some primitives, in window x, y and model z.
struct Extent
{
    QVector3D low{1e9f, 1e9f, 1e9f};
    QVector3D high{-1e9f, -1e9f, -1e9f};

    explicit Extent(const QVector<const FeedbackPrimitive *> &primitives)
    {
        for (const FeedbackPrimitive *p : primitives) {
            for (const QVector3D &v : p->positions)
                add(QVector3D(v.x(), v.y(), modelZ(v.z())));
        }
    }
    void add(const QVector3D &v)
    {
        for (int i = 0; i < 3; ++i) {
            low[i] = qMin(low[i], v[i]);
            high[i] = qMax(high[i], v[i]);
        }
    }
    QVector3D size() const { return high - low; }
};

inline bool near(const QVector3D &a, const QVector3D &b, float tolerance = 1e-3f)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance
        && std::abs(a.z() - b.z()) <= tolerance;
}

#endif // GLYPHLAYERTEST_H
