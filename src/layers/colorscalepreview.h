#ifndef COLORSCALEPREVIEW_H
#define COLORSCALEPREVIEW_H

#include <QLabel>
#include <QPointer>

class ColorScale;

// A label showing the legend of one colour scale, kept up to date.
class ColorScalePreview : public QLabel
{
    Q_OBJECT

public:
    explicit ColorScalePreview(QWidget *parent = nullptr);

    void setColorScale(ColorScale *scale);
    ColorScale *colorScale() const { return m_scale; }

public slots:
    void updatePreview();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<ColorScale> m_scale; // not owned; may be deleted by its owner first
};

#endif // COLORSCALEPREVIEW_H
