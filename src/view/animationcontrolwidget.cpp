#include "animationcontrolwidget.h"

AnimationControlWidget::AnimationControlWidget(QWidget *parent)
    : QWidget(parent)
{
    resize(875, 50);
    setMinimumHeight(50);
    setMaximumHeight(52);
}
