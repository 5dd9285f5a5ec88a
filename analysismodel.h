#ifndef ANALYSISMODEL_H
#define ANALYSISMODEL_H
#include "analysisitem.h"
#include "modelinfofile.h"
#include <QPointF>
#include <memory>
class AnalysisModel : public AnalysisItem
{
    Q_OBJECT
public:
    AnalysisModel(const QString &path, int type, const QString &) : m_name(path), m_type(type), m_file(new ModelInfoFile(this)) {}
    /* Emitting cleared(this) from the destructor lets listeners drop their pointer to this model
       before it becomes invalid. */
    ~AnalysisModel() override { emit cleared(this); }
    QString fileName() const override { return m_name; }
    void createDisplayList(GLWidget *) override {}
    void draw(GLWidget *) override {}
    BoundingBox boundingBox() const override { return BoundingBox(); }
    void setRenderingMode(int) override { emit itemChanged(); }
    int modelType() const { return m_type; }
    ModelInfoFile *modelInfoFile() const { return m_file.get(); }
    void setOffsetEnabled(bool on) { m_offsetOn = on; }
    /* While the offset is off the call is ignored, so setOffset(1, 2) before
       setOffsetEnabled(true) leaves modelOffset() at (0, 0). */
    void setOffset(double x, double y) { if (m_offsetOn) m_offset = QPointF(x, y); }
    QPointF modelOffset() const { return m_offset; }
    void setShadowMode(int, int) { emit itemChanged(); }
    void drawLayerOutlines() {}
signals:
    void cleared(AnalysisModel *);
    void reloaded(AnalysisModel *);
public slots:
    void updateGL() override { emit itemChanged(); }
private:
    QString m_name; int m_type; std::unique_ptr<ModelInfoFile> m_file; bool m_offsetOn = false; QPointF m_offset;
};
#endif
