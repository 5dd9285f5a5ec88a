#ifndef VIEWTESTSUPPORT_H
#define VIEWTESTSUPPORT_H

#include "analysismodel.h"
#include "glwidget.h"
#include "modelinfofile.h"
#include "quaternion.h"
#include "waituntil.h"

#include <QOpenGLContext>
#include <QStringList>
#include <QTest>
#include <QtGui/qopengl.h>

#include <cmath>

// A model of a given box that logs its draws and, when it has a colour,
// draws its plan rectangle unlit at the top of its box.
class BoxModel : public AnalysisModel
{
public:
    BoxModel(const QString &name, const BoundingBox &box, int type = 0, QStringList *drawLog = nullptr)
        : AnalysisModel(name, type, QString()), m_box(box), m_drawLog(drawLog)
    {
    }

    BoundingBox boundingBox() const override { return m_box; }

    void createDisplayList(GLWidget *view) override
    {
        builtWithContext << (QOpenGLContext::currentContext() == view->context());
    }
    void setBox(const BoundingBox &box) { m_box = box; }

    void draw(GLWidget *view) override
    {
        Q_UNUSED(view);
        if (m_drawLog)
            m_drawLog->append(fileName());
        if (!colour.isValid())
            return;
        glDisable(GL_LIGHTING);
        glColor3d(colour.redF(), colour.greenF(), colour.blueF());
        glBegin(GL_QUADS);
        glVertex3d(m_box.xmin, m_box.ymin, m_box.zmax);
        glVertex3d(m_box.xmax, m_box.ymin, m_box.zmax);
        glVertex3d(m_box.xmax, m_box.ymax, m_box.zmax);
        glVertex3d(m_box.xmin, m_box.ymax, m_box.zmax);
        glEnd();
        glEnable(GL_LIGHTING);
    }

    // Settings lines as the model's settings file holds them, e.g. "0,ProjectionMode,0".
    void setSettings(const QStringList &lines)
    {
        modelInfoFile()->load(lines.join(QLatin1Char('\n')).toLatin1());
    }

    QColor colour;
    // One entry per display-list build: whether the view's context was current.
    QList<bool> builtWithContext;

private:
    BoundingBox m_box;
    QStringList *m_drawLog;
};

// A shown view that records the camera of every frame it paints. Its frames take
// frameTime milliseconds of the view's clock: none unless a test says so, so that
// animations keep their frames however fast the machine draws.
class RecordingView : public GLWidget
{
public:
    explicit RecordingView(int width = 400, int height = 300, GLWidget *follower = nullptr)
        : GLWidget(nullptr, follower)
    {
        // Read at the start and the end of each frame.
        setFrameClock([this] { return m_clock += frameTime; });
        resize(width, height);
        show();
        waitForExposed(this);
        frames = 0;
    }

    void clearFrames()
    {
        frames = 0;
        halfHeights.clear();
        translations.clear();
        rotations.clear();
    }

    int frames = 0;
    QList<double> halfHeights;
    QList<Point3D> translations;
    QList<Quaternion> rotations;
    qint64 frameTime = 0;

protected:
    void paintGL() override
    {
        ++frames;
        halfHeights << viewHalfHeight();
        translations << translation();
        rotations << rotation();
        GLWidget::paintGL();
    }

private:
    qint64 m_clock = 0;
};

inline bool closeTo(double a, double b, double eps = 1e-9)
{
    return std::abs(a - b) <= eps * qMax(1.0, qMax(std::abs(a), std::abs(b)));
}

inline bool closeTo(const Point3D &a, const Point3D &b, double eps = 1e-9)
{
    return closeTo(a.x, b.x, eps) && closeTo(a.y, b.y, eps) && closeTo(a.z, b.z, eps);
}

inline bool closeTo(const Quaternion &a, const Quaternion &b, double eps = 1e-12)
{
    return std::abs(a.w - b.w) <= eps && std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps
        && std::abs(a.z - b.z) <= eps;
}

inline Quaternion axisAngle(double angle, double x, double y, double z)
{
    Quaternion q;
    q.fromAxisAndAngle(angle, x, y, z);
    return q;
}

inline QByteArray text(const Point3D &p)
{
    return "(" + QByteArray::number(p.x, 'g', 12) + ", " + QByteArray::number(p.y, 'g', 12) + ", "
        + QByteArray::number(p.z, 'g', 12) + ")";
}

#endif // VIEWTESTSUPPORT_H
