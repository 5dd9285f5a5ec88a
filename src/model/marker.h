#ifndef MARKER_H
#define MARKER_H

#include <QObject>
#include <QString>

class AnalysisModel;

// A labelled point in the scene.
class Marker : public QObject
{
    Q_OBJECT

public:
    Marker(AnalysisModel *owner, int number, double x, double y, double z, const QString &text);
    ~Marker() override;

signals:
    void markerMoved(Marker *marker);

private:
    AnalysisModel *m_model;
    int m_number;
    double m_x;
    double m_y;
    double m_z;
    QString m_text;
};

#endif // MARKER_H
