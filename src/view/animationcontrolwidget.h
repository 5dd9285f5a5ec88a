#ifndef ANIMATIONCONTROLWIDGET_H
#define ANIMATIONCONTROLWIDGET_H

#include <QPointer>
#include <QWidget>

#include <memory>

class ElementLayer;
class QTimer;
class VisualizationLayer;

namespace Ui {
class AnimationControlWidget;
}

// The time-series bar below the scene view: steps the current layer through
// its time steps by hand or every 50 ms, wrapping from the last to the first.
class AnimationControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AnimationControlWidget(QWidget *parent);
    ~AnimationControlWidget() override;

    // A layer without time steps leaves the bar disabled and without a layer.
    void setLayer(ElementLayer *layer);
    VisualizationLayer *layer() const;
    bool isPlaying() const { return m_timer != nullptr; }

private slots:
    void on_horizontalSlider_valueChanged(int value);
    void on_playButton_clicked();
    void proceedToNext();
    void on_toFirstButton_clicked();
    void on_toLastButton_clicked();

private:
    void stopPlaying();
    void stepTo(int step);
    void forgetLayer();

    std::unique_ptr<Ui::AnimationControlWidget> m_ui;
    // Not owned; a layer deleted with its model or by the panel stops the bar.
    QPointer<VisualizationLayer> m_layer;
    QTimer *m_timer = nullptr;
};

#endif // ANIMATIONCONTROLWIDGET_H
