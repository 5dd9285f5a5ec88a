#ifndef ZELVOTIMESERIESLAYER_H
#define ZELVOTIMESERIESLAYER_H

#include "zelvovislayer.h"

#include <QColor>

// A Zelvo table's own geometry coloured by one column at a time, each column a time step,
// and moved along an axis to its value when deformation is on.
class ZelvoTimeSeriesLayer : public ZelvoVisLayer
{
    Q_OBJECT

public:
    static const int KindCode = 11;

    ZelvoTimeSeriesLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);
    ~ZelvoTimeSeriesLayer() override;

    bool hasTimeSeries() const override;
    void draw(GLWidget *view) override;
    int colorField() const override { return -1; }
    void readSettings(const QStringList &fields) override;
    void writeSettings(QStringList &fields) override;
    int timeStepCount() const override;
    QString timeStepName(int step) const override;
    void setTimeStep(int step) override;
    int getTimeStep() const override;

    bool variableColor() const { return m_variableColor; }
    void setVariableColor(bool on) { m_variableColor = on; }
    QColor fixedColor() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    bool deformEnabled() const { return m_deformEnabled; }
    void setDeformEnabled(bool on);
    int deformAxis() const { return m_deformAxis; }
    // 0 x, 1 y, 2 z; anything else is z.
    void setDeformAxis(int axis);
    int deformDirection() const { return m_deformDirection; }
    // -1 or +1; anything else is +1.
    void setDeformDirection(int direction);
    double deformScale() const { return m_deformScale; }
    // Values not above 0 are 1.
    void setDeformScale(double scale);

    // Restores the undeformed nodes, then sets each record's moved nodes to its value in the
    // current column times the scale. Nothing moves while the model is turned for a
    // sliding section: the kept nodes are the unturned ones.
    void deform();

private:
    void buildInitialScale();
    void restoreNodes();
    void restoreSectionPoints();
    // Face code 0: every point of a record with a value.
    void moveSectionPoints(int faceCode);

    bool m_variableColor = true;
    QColor m_color = Qt::blue;
    bool m_deformEnabled = true;
    int m_deformAxis = 2;
    int m_deformDirection = 1;
    double m_deformScale = 1.0;
};

#endif // ZELVOTIMESERIESLAYER_H
