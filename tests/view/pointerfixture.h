#ifndef POINTERFIXTURE_H
#define POINTERFIXTURE_H

#include "analysismodel.h"
#include "glwidget.h"
#include "modalanswerer.h"
#include "viewtestsupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <memory>

namespace PointerFixture {

// A grey 20 x 20 plan square of two triangles centred on offset, which the model
// takes as its offset; settings lines as the settings file holds them.
inline std::unique_ptr<AnalysisModel> squareModel(const QPointF &offset = QPointF(),
                                                  const QByteArray &settings = QByteArray())
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("square.stl"), 0, QString());
    model->modelInfoFile()->load(settings);
    model->setOffsetEnabled(true);
    model->setOffset(offset.x(), offset.y());
    const double corners[4][2] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    for (int i = 0; i < 4; ++i)
        model->addNode(i + 1, offset.x() + corners[i][0], offset.y() + corners[i][1], 0.0);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    model->createElementLayer(1, QStringLiteral("Plan"), grey);
    const int first[] = {1, 2, 3};
    const int second[] = {1, 3, 4};
    model->addElement(1, 203, 1, first);
    model->addElement(2, 203, 1, second);
    model->finalizeModel();
    return model;
}

// The widget pixel of a model point.
inline QPoint pixelOf(const GLWidget &view, double x, double y, double z = 0.0)
{
    Point3D p;
    view.modelToScreen(x, y, z, p);
    return QPoint(view.width() / 2 + int(std::lround(p.x)), view.height() / 2 - int(std::lround(p.y)));
}

inline void send(QWidget *view, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
                 Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, pos, view->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(view, &event);
}

inline void press(QWidget *view, Qt::MouseButton button, const QPoint &pos,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send(view, QEvent::MouseButtonPress, pos, button, button, modifiers);
}

inline void release(QWidget *view, Qt::MouseButton button, const QPoint &pos,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send(view, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
}

// A move with buttons held (none for a hover).
inline void move(QWidget *view, const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send(view, QEvent::MouseMove, pos, Qt::NoButton, buttons, modifiers);
}

inline void click(QWidget *view, Qt::MouseButton button, const QPoint &pos)
{
    press(view, button, pos);
    release(view, button, pos);
}

// What the toolkit delivers for a double-click: a click, then the double-click and its release.
inline void doubleClick(QWidget *view, const QPoint &pos)
{
    click(view, Qt::LeftButton, pos);
    send(view, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    release(view, Qt::LeftButton, pos);
}

inline void drag(QWidget *view, Qt::MouseButton button, const QPoint &from, const QPoint &to,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    press(view, button, from, modifiers);
    move(view, to, button, modifiers);
    release(view, button, to, modifiers);
}

// Enters section-line points with left clicks in the section-line mode.
inline void clickSectionPoints(GLWidget &view, const QList<QPointF> &points)
{
    view.setMouseMode(GLWidget::SectionLineMode);
    for (const QPointF &p : points)
        click(&view, Qt::LeftButton, pixelOf(view, p.x(), p.y()));
}

// A shown view of one square model; the model outlives the view.
struct SquareScene
{
    explicit SquareScene(const QPointF &offset = QPointF(), const QByteArray &settings = QByteArray())
        : model(squareModel(offset, settings))
    {
        view.addModel(model.get());
    }

    std::unique_ptr<AnalysisModel> model;
    RecordingView view;
};

} // namespace PointerFixture

#endif // POINTERFIXTURE_H
