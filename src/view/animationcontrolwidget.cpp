/*
 * Lets the user step a layer through its time steps with a slider and play, first and last
 * buttons. The slider holds the current step. Dragging it, the play timer and the first/last
 * buttons all move it, and its valueChanged slot names the step in the label, sets it on the layer
 * and redraws. setLayer attaches only a VisualizationLayer that has time steps, and it watches
 * that layer's destruction so forgetLayer can drop it. The play timer exists only while playing,
 * so its pointer doubles as the playing flag that isPlaying reports.
 */
#include "animationcontrolwidget.h"
#include "ui_animationcontrolwidget.h"

#include "uifont.h"
#include "visualizationlayer.h"

#include <QSignalBlocker>
#include <QTimer>

namespace {

// Milliseconds between two steps while playing, which gives 20 steps per second.
const int playInterval = 50;

QIcon resourceIcon(const char *name)
{
    // Icons come from the resource tree compiled into the program, under the Resources prefix.
    return QIcon(QStringLiteral(":/Resources/") + QLatin1String(name));
}

} // namespace

AnimationControlWidget::AnimationControlWidget(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::AnimationControlWidget>())
{
    UiFont::installSubstitutions();
    m_ui->setupUi(this);
    // The step label's text is forced to black, whatever colour the style would give it.
    QPalette palette = m_ui->stepLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_ui->stepLabel->setPalette(palette);
    // The config button starts disabled, and nothing in this file enables it.
    m_ui->configButton->setEnabled(false);
}

AnimationControlWidget::~AnimationControlWidget() = default;

VisualizationLayer *AnimationControlWidget::layer() const
{
    return m_layer.data();
}

void AnimationControlWidget::stopPlaying()
{
    // setLayer and forgetLayer both call this whether or not playing, so having no timer is a
    // normal case here.
    if (!m_timer)
        return;
    m_timer->stop();
    // The timer is deleted rather than only stopped: isPlaying and on_playButton_clicked test the
    // pointer, not the timer's state.
    delete m_timer;
    m_timer = nullptr;
    m_ui->playButton->setIcon(resourceIcon("play.png"));
}

void AnimationControlWidget::setLayer(ElementLayer *layer)
{
    stopPlaying();
    // The old layer's destroyed connection is cut first, so that its later deletion cannot call
    // forgetLayer and clear the new layer.
    if (m_layer)
        disconnect(m_layer, nullptr, this, nullptr);
    // A null layer, a layer without time steps and a layer that is not a VisualizationLayer are
    // all treated alike: the bar is left empty and disabled.
    auto *timeSeries = layer && layer->hasTimeSeries() ? qobject_cast<VisualizationLayer *>(layer) : nullptr;
    if (!timeSeries) {
        m_layer = nullptr;
        setEnabled(false);
        return;
    }
    setEnabled(true);
    m_layer = timeSeries;
    // When the layer is destroyed, forgetLayer runs before the QPointer is read again.
    connect(timeSeries, &QObject::destroyed, this, &AnimationControlWidget::forgetLayer);
    // A value beyond the new last step is pulled back, and the slider's slot
    // sets that step on the new layer before it is read.
    m_ui->horizontalSlider->setRange(0, timeSeries->timeStepCount() - 1);
    const int step = timeSeries->getTimeStep();
    // The label is set here as well, because setValue emits nothing when the slider already shows
    // this step.
    m_ui->stepLabel->setText(timeSeries->timeStepName(step));
    m_ui->horizontalSlider->setValue(step);
    // Redraws once with the step that was just read, so the view matches the bar even when the
    // slider did not move.
    timeSeries->update();
}

// The layer is going: nothing may be asked of it any more.
void AnimationControlWidget::forgetLayer()
{
    stopPlaying();
    m_layer = nullptr;
    {
        // Blocked so that shrinking the range, which can change the value, does not run the slider
        // slot. m_layer is null already, and the label is set to dashes by hand below.
        const QSignalBlocker blocker(m_ui->horizontalSlider);
        m_ui->horizontalSlider->setRange(0, 0);
    }
    m_ui->stepLabel->setText(QStringLiteral("-----"));
    setEnabled(false);
}

void AnimationControlWidget::on_horizontalSlider_valueChanged(int value)
{
    if (!m_layer)
        return;
    // Label first, then the step on the layer, then the redraw; stepTo repeats the first two for
    // the case where the slider emits nothing.
    m_ui->stepLabel->setText(m_layer->timeStepName(value));
    m_layer->setTimeStep(value);
    m_layer->update();
}

// A real change of the slider has named, set and updated the step already;
// setting it again costs no second update.
void AnimationControlWidget::stepTo(int step)
{
    // If the value changes, the slider slot has already named, set and drawn the step. If it
    // equals the current value, for example stepping to 0 while at 0, no signal fires, so the two
    // lines below cover that case.
    m_ui->horizontalSlider->setValue(step);
    if (!m_layer)
        return;
    m_ui->stepLabel->setText(m_layer->timeStepName(step));
    m_layer->setTimeStep(step);
}

void AnimationControlWidget::on_playButton_clicked()
{
    if (m_timer) {
        stopPlaying();
        return;
    }
    // Parented to the widget, so the timer is also freed with the widget if it is still running.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &AnimationControlWidget::proceedToNext);
    m_timer->start(playInterval);
    m_ui->playButton->setIcon(resourceIcon("pause.png"));
}

void AnimationControlWidget::proceedToNext()
{
    // Wraps round: with 10 steps the maximum is 9, so the step after 9 is 0. With one step the
    // maximum is 0 and every tick steps to 0 again.
    const int next = m_ui->horizontalSlider->value() + 1;
    stepTo(next > m_ui->horizontalSlider->maximum() ? 0 : next);
}

void AnimationControlWidget::on_toFirstButton_clicked()
{
    stepTo(0);
}

void AnimationControlWidget::on_toLastButton_clicked()
{
    // The maximum is the last step of the layer, as set by setLayer; with no layer it is 0.
    stepTo(m_ui->horizontalSlider->maximum());
}
