/*
 * A dialog that turns each checked row, index and intermediate, into a ContourLineLayer of the
 * model, with its own name and interval. OK reads every checked row first, then lets the model
 * refuse each span, and creates and traces layers only after all rows pass. A layer whose tracing
 * throws is deleted again and its message shown.
 */
#include "contourlinedialog.h"

#include "analysismodel.h"
#include "contourlinelayer.h"
#include "dialogbuttons.h"
#include "messageboxes.h"
#include "swexception.h"
#include "ui_contourlinedialog.h"

namespace {

// Index lines are three wide and intermediate lines one wide; ContourParameter becomes every new
// layer's parameter.
const int ContourParameter = 2;
const int IntermediateWidth = 1;
const int IndexWidth = 3;

} // namespace

ContourLineDialog::ContourLineDialog(AnalysisModel *model, QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::ContourLineDialog)
    , m_model(model)
{
    m_ui->setupUi(this);
    DialogButtons::setDefaultButton(this, m_ui->okButton);
    m_ui->majorNameEdit->setText(tr("Index contour"));
    m_ui->minorNameEdit->setText(tr("Intermediate contour"));
}

ContourLineDialog::~ContourLineDialog() = default;

bool ContourLineDialog::readRows(QList<Row> *rows) const
{
    const Row index{m_ui->majorContourGroup, m_ui->majorNameEdit, m_ui->majorSpanEdit, IndexWidth};
    const Row intermediate{m_ui->minorContourGroup, m_ui->minorNameEdit, m_ui->minorSpanEdit,
                           IntermediateWidth};
    // Rows are copies, so their span can be filled in; prepending yields [intermediate, index]
    // when both are checked.
    for (Row row : {index, intermediate}) {
        if (!row.group->isChecked())
            continue;
        row.span = ContourLineLayer::spanOfInterval(row.spanEdit->text());
        // A row with an empty name or a span of 0 fails the whole read, even if the other row is
        // fine.
        if (row.nameEdit->text().isEmpty() || row.span == 0)
            return false;
        rows->prepend(row);
    }
    return true;
}

// Every row is checked against the model's heights before any layer is made,
// so a refusal leaves no layer behind.
void ContourLineDialog::on_okButton_clicked()
{
    QList<Row> rows;
    if (!readRows(&rows)) {
        showWarning(this, tr("Please specify the parameter."));
        return;
    }
    for (const Row &row : qAsConst(rows)) {
        const QString refusal = m_model->contourRefusal(row.span);
        if (!refusal.isEmpty()) {
            showWarning(this, refusal);
            return;
        }
    }
    for (const Row &row : qAsConst(rows))
        addLayer(row);
    accept();
}

void ContourLineDialog::addLayer(const Row &row)
{
    // A null result from the cast skips this row without a warning.
    auto *layer = qobject_cast<ContourLineLayer *>(m_model->createVisualizationLayer(
        nullptr, ContourLineLayer::KindCode, row.nameEdit->text(), QStringList(), false));
    if (!layer)
        return;
    layer->setParameters(ContourParameter, row.width, Qt::black, row.span);
    try {
        // Tracing runs after the parameters are set, because it uses the layer's span.
        m_model->buildContourLines(layer, false);
    } catch (const SwException &e) {
        m_model->deleteLayer(layer);
        showWarning(this, e.message());
    }
}

void ContourLineDialog::on_cancelButton_clicked()
{
    reject();
}
