#ifndef COLORSCALEDIALOG_H
#define COLORSCALEDIALOG_H

#include <QDialog>

#include <memory>

class ColorScale;
class DataSet;
class QTableWidgetItem;

namespace Ui {
class ColorScaleDialog;
}

// Edits the caller's colour scale in place. The caller applies it on
// applyColorScale(); rejecting puts back the scale the dialog opened with.
class ColorScaleDialog : public QDialog
{
    Q_OBJECT

public:
    // step and component -1 stand for all steps / all components.
    ColorScaleDialog(ColorScale *scale, DataSet *dataSet, int step, int component,
                     QWidget *parent);
    ~ColorScaleDialog() override;

public slots:
    // Escape, the close button and Cancel all undo the edits.
    void reject() override;

signals:
    void applyColorScale();

private slots:
    void on_noDataOverMaxCheck_stateChanged(int state);
    void on_noDataUnderMinCheck_stateChanged(int state);
    void on_blendColorCheck_stateChanged(int state);
    void on_deleteElevationButton_clicked();
    void on_addElevationButton_clicked();
    void on_elevationTable_cellDoubleClicked(int row, int column);
    void on_elevationTable_itemChanged(QTableWidgetItem *item);
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_applyButton_clicked();
    void on_autoScaleButton_clicked();
    void on_loadButton_clicked();
    void on_saveButton_clicked();

private:
    void refreshTable();
    void setDataSpecification(DataSet *dataSet, int step, int component);
    bool isList() const;
    // An entry's colour framed in black, over white so that translucency shows.
    static QPixmap elevationSwatch(const QColor &color);

    std::unique_ptr<Ui::ColorScaleDialog> m_ui;
    ColorScale *m_scale;
    std::unique_ptr<ColorScale> m_backup;
    int m_applyCount = 0;
};

#endif // COLORSCALEDIALOG_H
