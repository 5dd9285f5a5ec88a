#ifndef DATAVIEWFORM_H
#define DATAVIEWFORM_H

#include "boundingbox.h"

#include <QWidget>

class AnalysisModel;
class MainWindow;

// The attribute table in the "Data View" dock.
class DataViewForm : public QWidget
{
    Q_OBJECT

public:
    explicit DataViewForm(MainWindow *parent);

    AnalysisModel *currentModel() const;

public slots:
    void setCurrentModel(AnalysisModel *model);

signals:
    void jump(BoundingBox box);
    void jump(double x, double y, double z);

private:
    AnalysisModel *m_currentModel = nullptr;
};

#endif // DATAVIEWFORM_H
