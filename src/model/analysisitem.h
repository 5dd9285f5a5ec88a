/*
 * Abstract scene item that the view compiles into a display list, draws and asks for its boxes; it
 * emits itemChanged when it needs a redraw.
 */
#ifndef ANALYSISITEM_H
#define ANALYSISITEM_H

#include "boundingbox.h"

#include <QObject>
#include <QString>

class AnalysisModel;
class GLWidget;

// Everything the scene view draws as one item.
class AnalysisItem : public QObject
{
    Q_OBJECT

public:
    AnalysisItem();
    ~AnalysisItem() override;

    virtual QString fileName() const = 0;
    virtual void createDisplayList(GLWidget *view) = 0;
    virtual void draw(GLWidget *view) = 0;
    virtual BoundingBox boundingBox() const = 0;
    virtual BoundingBox computeBoundingBox() const = 0;
    virtual AnalysisModel *model() = 0;
    virtual void setRenderingMode(int mode) = 0;

    unsigned int displayList() const { return m_displayList; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

signals:
    // AnalysisModel emits it from updateGL after retiring its list, so the next draw compiles a
    // new one.
    void itemChanged();

public slots:
    virtual void updateGL() = 0;

protected:
    // 0 while no list has been made.
    unsigned int m_displayList = 0;
    bool m_visible = true;
};

#endif // ANALYSISITEM_H
