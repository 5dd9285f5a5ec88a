/*
 * Records what a draw sends down GL by switching to feedback mode with GL_3D_COLOR and parsing the
 * filled buffer into primitives, which Feedback then counts or filters by kind. feedbackOf needs a
 * current compatibility context. When the buffer is too small, the result is marked overflowed and
 * holds no primitives.
 */
#ifndef GLFEEDBACK_H
#define GLFEEDBACK_H

#include <QVector4D>
#include <QVector3D>
#include <QVector>
#include <QtGui/qopengl.h>

#include <functional>
#include <vector>

// What a draw sent down the pipeline, read through GL feedback mode: every
// primitive with its window positions and colours, after clipping.
struct FeedbackPrimitive
{
    enum Kind { Point, Line, Polygon, Bitmap };
    Kind kind;
    QVector<QVector3D> positions;
    QVector<QVector4D> colors;
};

struct Feedback
{
    QVector<FeedbackPrimitive> primitives;
    // Set when glRenderMode reports a negative count, which happens when the buffer was too small;
    // primitives stay empty then.
    bool overflowed = false;

    int count(FeedbackPrimitive::Kind kind) const
    {
        int n = 0;
        for (const FeedbackPrimitive &p : primitives)
            n += p.kind == kind ? 1 : 0;
        return n;
    }
    int points() const { return count(FeedbackPrimitive::Point); }
    int lines() const { return count(FeedbackPrimitive::Line); }
    int polygons() const { return count(FeedbackPrimitive::Polygon); }
    // The pointers point into primitives and stay valid only while this Feedback is neither
    // changed nor destroyed.
    QVector<const FeedbackPrimitive *> of(FeedbackPrimitive::Kind kind) const
    {
        QVector<const FeedbackPrimitive *> found;
        for (const FeedbackPrimitive &p : primitives) {
            if (p.kind == kind)
                found.append(&p);
        }
        return found;
    }
};

// Runs draw in feedback mode with the context current; capacity is in floats.
inline Feedback feedbackOf(const std::function<void()> &draw, int capacity = 1 << 20)
{
    std::vector<GLfloat> buffer(static_cast<size_t>(capacity));
    // With GL_3D_COLOR, each vertex takes seven floats: window x, y, z, then the RGBA colour.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative value on overflow.
    const int used = glRenderMode(GL_RENDER);
    Feedback result;
    if (used < 0) {
        result.overflowed = true;
        return result;
    }
    // Reads n seven-float vertices from index at and returns the index just past them; a line
    // token at 0 reads vertices at 1 and 8 and returns 15.
    const auto readVertices = [&](int at, int n, FeedbackPrimitive &p) {
        for (int v = 0; v < n; ++v, at += 7) {
            const GLfloat *f = buffer.data() + at;
            p.positions.append(QVector3D(f[0], f[1], f[2]));
            p.colors.append(QVector4D(f[3], f[4], f[5], f[6]));
        }
        return at;
    };
    for (int i = 0; i < used;) {
        const int token = int(buffer[size_t(i)]);
        FeedbackPrimitive p;
        switch (token) {
        case GL_POINT_TOKEN:
            p.kind = FeedbackPrimitive::Point;
            i = readVertices(i + 1, 1, p);
            break;
        case GL_LINE_TOKEN:
        // The reset token begins a new stippled line but still carries one segment of two
        // vertices.
        case GL_LINE_RESET_TOKEN:
            p.kind = FeedbackPrimitive::Line;
            i = readVertices(i + 1, 2, p);
            break;
        case GL_POLYGON_TOKEN:
            p.kind = FeedbackPrimitive::Polygon;
            // The polygon token is followed by its vertex count, so a triangle at i takes 2 + 3 *
            // 7 floats and the next token sits at i + 23.
            i = readVertices(i + 2, int(buffer[size_t(i + 1)]), p);
            break;
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN:
            p.kind = FeedbackPrimitive::Bitmap;
            i = readVertices(i + 1, 1, p);
            break;
        default: // pass-through marker and its value
            i += 2;
            continue;
        }
        result.primitives.append(p);
    }
    return result;
}

#endif // GLFEEDBACK_H
