/*
 * Shows the style form for the current visualization layer. Each form sits in a stack and is keyed
 * by the layer kind codes it serves. setCurrentVisLayer unbinds the previous layer, fills the step
 * combo from the new layer's data set, then binds and shows the form for its kind. Apply, step
 * selection, DXF export and the animation timer all act on the bound layer. Each animation tick
 * moves the combo to the next step and applies the form. A stored connection unbinds a layer when
 * that layer is destroyed.
 */
#include "visualizationwidget.h"

#include "contourlinevisform.h"
#include "dataset.h"
#include "dialogstart.h"
#include "messageboxes.h"
#include "simplecirclevisform.h"
#include "simplecylindervisform.h"
#include "simplehexahedronvisform.h"
#include "simplepointvisform.h"
#include "simplepolarvectorvisform.h"
#include "simplepolylinevisform.h"
#include "simplequadvisform.h"
#include "simplespherevisform.h"
#include "swexception.h"
#include "timeseriesvisform.h"
#include "ucdvisform.h"
#include "ui_visualizationwidget.h"
#include "visibilitywidget.h"
#include "visualizationlayer.h"
#include "waitcursor.h"
#include "zelvocylindervisform.h"
#include "zelvohexavisform.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>

#include <exception>

namespace {

// The animation timer's period in milliseconds.
const int AnimationInterval = 400;

// Takes the palette by value and returns the changed copy, so the caller's palette is untouched.
QPalette panelPalette(QPalette palette)
{
    palette.setColor(QPalette::Window, Qt::darkGray);
    palette.setColor(QPalette::Base, Qt::darkGray);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

} // namespace

VisualizationWidget::VisualizationWidget(VisibilityWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::VisualizationWidget)
    , m_animTimer(new QTimer(this))
{
    // Named before the form connects its slots by name, so the timer's finds it.
    m_animTimer->setObjectName(QStringLiteral("animTimer"));
    m_ui->setupUi(this);
    // The animation button is hidden, but its slots and the timer stay connected.
    m_ui->animationButton->hide();
    setPalette(panelPalette(palette()));

    // The numbers are the kind codes that layer->kindCode() returns. The UCD form serves two of
    // them.
    addForm(new SimplePointVisForm(this), {1});
    addForm(new SimplePolylineVisForm(this), {2});
    addForm(new SimpleQuadVisForm(this), {3});
    addForm(new SimpleCircleVisForm(this), {4});
    addForm(new SimpleCylinderVisForm(this), {6});
    addForm(new SimpleSphereVisForm(this), {5});
    addForm(new SimpleHexaHedronVisForm(this), {7});
    addForm(new SimplePolarVectorVisForm(this), {32});
    addForm(new UcdVisForm(this), {8, 9});
    addForm(new ContourLineVisForm(this), {41});
    addForm(new TimeSeriesVisForm(this), {11});
    addForm(new ZelvoCylinderVisForm(this), {26});
    addForm(new ZelvoHexaVisForm(this), {27});
    clearCurrentLayer();
}

VisualizationWidget::~VisualizationWidget() = default;

VisualizationLayer *VisualizationWidget::currentVisLayer() const
{
    return m_layer;
}

void VisualizationWidget::addForm(VisWidgetBase *form, std::initializer_list<int> kindCodes)
{
    // m_forms keeps every form once, so clearCurrentLayer resets each form once. The hash can map
    // several kinds to the same form.
    m_ui->stackedWidget->addWidget(form);
    m_forms << form;
    for (int kind : kindCodes)
        m_formsByKind.insert(kind, form);
}

void VisualizationWidget::clearCurrentLayer()
{
    m_ui->stepComboBox->clear();
    for (VisWidgetBase *form : qAsConst(m_forms))
        form->resetForm();
    // Without this disconnect, a later deletion of the old layer would unbind the new one.
    disconnect(m_layerDestroyed);
    m_layer = nullptr;
    m_form = nullptr;
    m_ui->animationButton->setEnabled(false);
    m_ui->exportButton->setEnabled(false);
}

void VisualizationWidget::setCurrentVisLayer(VisualizationLayer *layer)
{
    // Re-selecting the bound layer leaves the form and its unapplied edits as they are.
    if (layer == m_layer)
        return;
    clearCurrentLayer();
    m_layer = layer;
    if (!layer) {
        m_ui->groupBox->setEnabled(false);
        return;
    }
    // A layer closed with its model leaves nothing behind to apply to.
    m_layerDestroyed = connect(layer, &QObject::destroyed, this, [this] {
        clearCurrentLayer();
        m_ui->groupBox->setEnabled(false);
    });
    m_ui->groupBox->setEnabled(true);
    // fillSteps dereferences m_layer, so m_layer must be set first.
    fillSteps();
    // A kind without a form gives null. The stack and the title then keep what they showed before.
    m_form = m_formsByKind.value(layer->kindCode());
    if (m_form) {
        m_form->setLayer(layer);
        m_ui->stackedWidget->setCurrentWidget(m_form);
        m_ui->groupBox->setTitle(tr("Set up visualization") + QLatin1String(" -- ")
                                 + VisualizationLayer::kindName(layer->kindCode()));
    }
    m_ui->exportButton->setEnabled(layer->canExportDxf());
}

// The combo shows the step the layer draws.
void VisualizationWidget::fillSteps()
{
    // m_layer is non-null here, because setCurrentVisLayer returns earlier for a null layer.
    const DataSet *dataSet = m_layer->dataSet();
    if (!dataSet) {
        m_ui->dataTitleLabel->setText(QStringLiteral("-----"));
        return;
    }
    m_ui->dataTitleLabel->setText(dataSet->name());
    const QSignalBlocker blocker(m_ui->stepComboBox);
    for (int step = 0; step < dataSet->stepCount(); ++step)
        m_ui->stepComboBox->addItem(dataSet->stepLabel(step));
    const int current = m_layer->currentStep();
    // A step outside the combo's range leaves the first step current.
    if (current >= 0 && current < m_ui->stepComboBox->count())
        m_ui->stepComboBox->setCurrentIndex(current);
}

void VisualizationWidget::applyCurrentForm()
{
    // The signal fires only when the form reports that it applied the style.
    if (m_form && m_layer && m_form->applyConfig())
        emit currentLayerConfigUpdated();
}

void VisualizationWidget::on_applyButton_clicked()
{
    applyCurrentForm();
}

// The chosen step shows with the next Apply.
void VisualizationWidget::on_stepComboBox_activated(int index)
{
    if (m_layer)
        m_layer->setCurrentStep(index);
}

void VisualizationWidget::on_exportButton_clicked()
{
    if (!m_layer)
        return;
    // The last chosen path is stored under this key and seeds the next dialog's start location.
    const QString key = QStringLiteral("ExportDxfPath");
    QSettings settings;
    const QString start = DialogStart::fromStoredPath(settings.value(key).toString());
    const QString path = QFileDialog::getSaveFileName(this, tr("Please specify the DXF file destination."), start,
                                                      tr("DXF Files (*.dxf);;All Files (*.*)"));
    if (path.isEmpty())
        return;
    settings.setValue(key, path);
    QString failure;
    {
        // The braces end the wait cursor before a message box opens.
        const WaitCursor wait;
        try {
            m_layer->exportDxf(path);
        } catch (const SwException &e) {
            failure = e.message();
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    }
    if (failure.isEmpty())
        showInformation(this, tr("DXF file export has completed."), applicationTitle);
    else
        showWarning(this, failure);
}

void VisualizationWidget::on_animationButton_clicked(bool checked)
{
    if (!checked) {
        m_animTimer->stop();
        return;
    }
    // With fewer than two steps there is nothing to cycle through, so the button is unchecked
    // again.
    if (m_ui->stepComboBox->count() < 2) {
        showWarning(this, tr("Current data does not have time series data."));
        m_ui->animationButton->setChecked(false);
        return;
    }
    m_animTimer->start(AnimationInterval);
}

void VisualizationWidget::on_animTimer_timeout()
{
    QComboBox *steps = m_ui->stepComboBox;
    // The timer can still fire after the layer is cleared.
    if (steps->count() == 0 || !m_layer)
        return;
    {
        const QSignalBlocker blocker(steps);
        // The index wraps around. With 3 steps, (2 + 1) % 3 gives step 0.
        steps->setCurrentIndex((steps->currentIndex() + 1) % steps->count());
        m_layer->setCurrentStep(steps->currentIndex());
    }
    // The layer redraws at the new step only through the form's Apply.
    applyCurrentForm();
}
