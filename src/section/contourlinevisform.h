#ifndef CONTOURLINEVISFORM_H
#define CONTOURLINEVISFORM_H

#include "viswidgetbase.h"

#include <QColor>
#include <QPointer>

#include <memory>

class ContourLineLayer;

namespace Ui {
class ContourLineVisForm;
}

// The style form of contour lines: name, span, line colour and width.
class ContourLineVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    explicit ContourLineVisForm(QWidget *parent);
    ~ContourLineVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override;
    void resetForm() override;
    void refreshLayer() override {}

public slots:
    bool applyConfig() override;

private slots:
    void on_lineColorButton_clicked();

private:
    // The span of the edit in hundredths; 0 when it is no usable span.
    int readSpan() const;

    std::unique_ptr<Ui::ContourLineVisForm> m_ui;
    QPointer<ContourLineLayer> m_layer;
    QString m_name;
    int m_span = 500;
    QColor m_color = Qt::black;
    int m_lineWidth = 1;
    QColor m_workingColor;
};

#endif // CONTOURLINEVISFORM_H
