/*
 * Edits a colour scale the caller owns, writing every change straight into it, while a copy taken
 * at construction lets reject() put it back. refreshTable() rebuilds the table and the
 * numerical-only controls from the scale. The slots change the scale one entry at a time and
 * rebuild the table only when the scale has placed the edited entry at another index. The caller
 * sees edits only through applyColorScale(), which Apply and OK send, and which reject() sends
 * after any Apply. Scales can be loaded from and saved to the shared registry.
 */
#include "colorscaledialog.h"

#include "autocolorscaledialog.h"
#include "colorscale.h"
#include "colorscaleregistry.h"
#include "dataset.h"
#include "datasummary.h"
#include "dialogbuttons.h"
#include "inputnamedialog.h"
#include "messageboxes.h"
#include "numericalcolorscale.h"
#include "swexception.h"
#include "ui_colorscaledialog.h"

#include <QColorDialog>
#include <QPainter>
#include <QSignalBlocker>

namespace {

constexpr int SwatchWidth = 70;
constexpr int SwatchHeight = 16;

} // namespace

ColorScaleDialog::ColorScaleDialog(ColorScale *scale, DataSet *dataSet, int step, int component,
                                   QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::ColorScaleDialog)
    , m_scale(scale)
    , m_backup(ColorScale::create(scale->scaleType()))
{
    // Taken before any edit, so reject() restores exactly the scale passed in. The backup was
    // created with the same scale type, so copyTo() has a matching target.
    m_scale->copyTo(m_backup.get());
    m_ui->setupUi(this);
    DialogButtons::setDefaultButton(this, m_ui->okButton);

    QTableWidget *table = m_ui->elevationTable;
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("Color"), tr("Value")});
    table->setColumnWidth(0, 80);
    table->setColumnWidth(1, 80);
    table->setIconSize(QSize(SwatchWidth, SwatchHeight));
    // The registry keeps numerical scales only.
    m_ui->saveButton->setEnabled(!isList());

    setDataSpecification(dataSet, step, component);
    refreshTable();
}

ColorScaleDialog::~ColorScaleDialog() = default;

bool ColorScaleDialog::isList() const
{
    return m_scale->scaleType() == ColorScale::List;
}

void ColorScaleDialog::setDataSpecification(DataSet *dataSet, int step, int component)
{
    const QString all = QStringLiteral("All");
    m_ui->titleLabel->setText(tr("Title: %1").arg(dataSet ? dataSet->name() : QString()));
    m_ui->stepLabel->setText(step == -1 || !dataSet ? all
                                                    : tr("Step: %1").arg(dataSet->stepLabel(step)));
    m_ui->compLabel->setText(component == -1 || !dataSet
                                 ? all
                                 : tr("Component: %1").arg(dataSet->componentName(component)));

    QString summaryText = QStringLiteral("-----");
    if (dataSet) {
        // Only the merged summary of every step and component is the caller's to delete.
        std::unique_ptr<DataSummary> merged;
        // The unique_ptr deletes the merged summary when this block ends, after its text has been
        // read; a summary of one step or component is left alone.
        DataSummary *summary = dataSet->summary(step, component);
        if (step == -1 && component == -1)
            merged.reset(summary);
        if (summary)
            summaryText = summary->text();
    }
    m_ui->dataSummaryLabel->setText(summaryText);
}

void ColorScaleDialog::refreshTable()
{
    // Blocks this dialog's own signals while rebuilding. The check boxes are blocked too, so
    // setting them from the scale does not run their stateChanged slots and write the same flags
    // back into it.
    const QSignalBlocker dialogBlocker(this);
    const bool list = isList();
    QCheckBox *checks[] = {m_ui->blendColorCheck, m_ui->noDataUnderMinCheck,
                           m_ui->noDataOverMaxCheck};
    for (QCheckBox *check : checks) {
        check->setVisible(!list);
        check->blockSignals(true);
    }
    m_ui->scalePreview->setVisible(!list);

    QTableWidget *table = m_ui->elevationTable;
    {
        // Without this, every setItem() would raise itemChanged, and on_elevationTable_itemChanged
        // would call setValue() on the scale while the table is half built.
        const QSignalBlocker tableBlocker(table);
        table->clearContents();
        table->setRowCount(m_scale->count());
        for (int i = 0; i < m_scale->count(); ++i) {
            QVariant value;
            QColor color;
            m_scale->entry(i, value, color);
            auto *swatch = new QTableWidgetItem;
            swatch->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            swatch->setIcon(elevationSwatch(color));
            table->setItem(i, 0, swatch);
            auto *valueItem = new QTableWidgetItem(value.toString());
            valueItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
            valueItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(i, 1, valueItem);
        }
        // Selects the first value so that Delete has a row to act on right after a rebuild.
        if (table->rowCount() > 0)
            table->setCurrentCell(0, 1);

        if (list) {
            table->setColumnWidth(1, 200);
        } else {
            m_ui->blendColorCheck->setChecked(m_scale->blendColor());
            m_ui->noDataUnderMinCheck->setChecked(m_scale->noColorUnderMinimum());
            m_ui->noDataOverMaxCheck->setChecked(m_scale->noColorOverMaximum());
            // setColorScale() returns early when the preview already shows this scale, so the
            // picture is redrawn explicitly here.
            m_ui->scalePreview->setColorScale(m_scale);
            m_ui->scalePreview->updatePreview();
            table->setColumnWidth(1, 100);
        }
    }
    for (QCheckBox *check : checks)
        check->blockSignals(false);
}

// The frame is drawn first with a white brush and then with the entry's colour, so a translucent
// entry shows blended over white inside the black border.
QPixmap ColorScaleDialog::elevationSwatch(const QColor &color)
{
    QPixmap pixmap(SwatchWidth, SwatchHeight);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    const QRect frame(0, 0, SwatchWidth - 1, SwatchHeight - 1);
    painter.setBrush(Qt::white);
    painter.drawRect(frame);
    painter.setBrush(color);
    painter.drawRect(frame);
    return pixmap;
}

void ColorScaleDialog::on_noDataOverMaxCheck_stateChanged(int state)
{
    // Only Qt::Checked turns the flag on; a partially checked state counts as off.
    m_scale->setNoColorOverMaximum(state == Qt::Checked);
}

void ColorScaleDialog::on_noDataUnderMinCheck_stateChanged(int state)
{
    m_scale->setNoColorUnderMinimum(state == Qt::Checked);
}

void ColorScaleDialog::on_blendColorCheck_stateChanged(int state)
{
    m_scale->setBlendColor(state == Qt::Checked);
}

void ColorScaleDialog::on_deleteElevationButton_clicked()
{
    const int row = m_ui->elevationTable->currentRow();
    if (row < 0)
        return;
    // Removing an entry keeps the others in order, so the matching row is dropped without
    // rebuilding the table.
    m_scale->removeEntry(row);
    m_ui->elevationTable->removeRow(row);
}

void ColorScaleDialog::on_addElevationButton_clicked()
{
    const int n = m_scale->count();
    QColor color(Qt::white);
    int index = 0;
    // A new list entry takes the last entry's colour and its text plus _2, so red becomes red_2.
    // With no entries it is item in white.
    if (isList()) {
        QString text = QStringLiteral("item");
        if (n > 0) {
            color = m_scale->colorAt(n - 1);
            text = m_scale->value(n - 1).toString() + QStringLiteral("_2");
        }
        index = m_scale->addEntry(text, color);
    } else {
        // A new numerical entry takes the last entry's colour and its value plus 1, so 50 gives
        // 51. On an empty scale it is 1 in white.
        double previous = 0.0;
        if (n > 0) {
            color = m_scale->colorAt(n - 1);
            previous = m_scale->value(n - 1).toDouble();
        }
        index = m_scale->addEntry(previous + 1.0, color);
    }
    // addEntry() returns where the scale put the entry, which need not be the end, so the table is
    // rebuilt and that row is selected.
    refreshTable();
    m_ui->elevationTable->setCurrentCell(index, 1);
}

void ColorScaleDialog::on_elevationTable_cellDoubleClicked(int row, int column)
{
    if (row < 0 || column != 0)
        return;
    const QColor current = m_scale->colorAt(row);
    const QColor chosen = QColorDialog::getColor(current, this);
    // An invalid colour means the colour dialog was cancelled; an unchanged one needs no update.
    if (!chosen.isValid() || chosen == current)
        return;
    m_scale->setColor(row, chosen);
    // The scale may alter the colour as it stores it, so the icon is drawn from colorAt() rather
    // than from the colour just chosen.
    if (QTableWidgetItem *item = m_ui->elevationTable->item(row, 0))
        item->setIcon(elevationSwatch(m_scale->colorAt(row)));
}

void ColorScaleDialog::on_elevationTable_itemChanged(QTableWidgetItem *item)
{
    // Only the value column is editable; items already taken out of a table are ignored.
    if (!item || !item->tableWidget() || item->column() != 1)
        return;
    const int row = item->row();
    QVariant value = item->text();
    if (!isList())
        value = item->text().toDouble(); // not a number: 0, as typed values always were
    // setValue() returns where the scale placed the entry. When that differs from the edited row,
    // the table no longer matches and is rebuilt with the moved row selected.
    const int index = m_scale->setValue(row, value);
    if (index != row) {
        refreshTable();
        m_ui->elevationTable->setCurrentCell(index, 1);
    }
}

void ColorScaleDialog::on_okButton_clicked()
{
    // The caller applies the edited scale before the dialog closes; accept() leaves the scale as
    // edited.
    emit applyColorScale();
    accept();
}

void ColorScaleDialog::on_cancelButton_clicked()
{
    reject();
}

void ColorScaleDialog::reject()
{
    // Restores the opening scale. If Apply was pressed, the caller has already shown the edited
    // scale, so applyColorScale() is sent again to show the restored one.
    m_backup->copyTo(m_scale);
    if (m_applyCount != 0)
        emit applyColorScale();
    QDialog::reject();
}

void ColorScaleDialog::on_applyButton_clicked()
{
    emit applyColorScale();
    ++m_applyCount;
}

void ColorScaleDialog::on_autoScaleButton_clicked()
{
    // Auto scaling is for numerical scales only; for a list scale the cast yields null and the
    // button does nothing.
    auto *numerical = qobject_cast<NumericalColorScale *>(m_scale);
    if (!numerical)
        return;
    const int n = numerical->count();
    double minimum = 0.0;
    double maximum = 100.0;
    int partitions = 10;
    // The auto dialog starts from the current first and last values with one partition per gap.
    // Five entries from 0 to 40 give 0, 40 and 4; an empty scale starts at 0 to 100 in 10.
    if (n > 0) {
        minimum = numerical->value(0).toDouble();
        maximum = numerical->value(n - 1).toDouble();
        partitions = n - 1;
    }
    AutoColorScaleDialog dialog(minimum, maximum, partitions, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A preset index of 0 or more picks a stored preset; otherwise a ramp is generated between the
    // chosen low and high colours and opacities.
    if (dialog.presetIndex() >= 0) {
        numerical->generate(dialog.minimum(), dialog.maximum(), dialog.partitions(),
                            dialog.presetIndex());
    } else {
        const AutoColorScaleDialog::ContinuousSettings ramp = dialog.continuousSettings();
        numerical->generateContinuous(dialog.minimum(), dialog.maximum(), dialog.partitions(),
                                      ramp.lowColor, ramp.highColor, ramp.lowOpacity,
                                      ramp.highOpacity);
    }
    refreshTable();
}

void ColorScaleDialog::on_loadButton_clicked()
{
    const ColorScale *chosen = ColorScaleRegistry::instance()->selectScale(this);
    if (!chosen)
        return;
    // The registry keeps its own scale; only its contents are copied into the edited one.
    chosen->copyTo(m_scale);
    refreshTable();
    m_ui->elevationTable->setCurrentCell(0, 1);
}

void ColorScaleDialog::on_saveButton_clicked()
{
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    InputNameDialog dialog(tr("Name Input"), this);
    dialog.setItemName(tr("Name"));
    // The names of every listed scale, built-in ones included, cannot be reused.
    dialog.setUnusableNames(registry->registeredNames());
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        // add() throws when it refuses the scale and when the definition file cannot be written;
        // either way the message is shown and the dialog stays open.
        registry->add(dialog.name(), m_scale);
    } catch (const SwException &e) {
        showWarning(this, e.message());
    }
}
