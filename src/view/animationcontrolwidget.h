#ifndef ANIMATIONCONTROLWIDGET_H
#define ANIMATIONCONTROLWIDGET_H

#include <QWidget>

// The time-series bar below the scene view.
class AnimationControlWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AnimationControlWidget(QWidget *parent);
};

#endif // ANIMATIONCONTROLWIDGET_H
