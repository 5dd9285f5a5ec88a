#ifndef LAYERCONFIGDIALOG_H
#define LAYERCONFIGDIALOG_H

#include <QColor>
#include <QDialog>

#include <memory>

class ElementLayer;

namespace Ui {
class LayerConfigDialog;
}

// Sets a layer's display name, colour and opacity. Apply and OK write into the
// layer at once; Cancel and Escape put back what the layer had at opening.
class LayerConfigDialog : public QDialog
{
    Q_OBJECT

public:
    LayerConfigDialog(ElementLayer *layer, QWidget *parent);
    ~LayerConfigDialog() override;

public slots:
    void reject() override;

private slots:
    void on_colorButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_applyButton_clicked();

private:
    QPixmap colorButtonIcon(const QColor &color) const;

    std::unique_ptr<Ui::LayerConfigDialog> m_ui;
    ElementLayer *m_layer;
    QString m_openingName;
    QColor m_openingColor;
    QColor m_workingColor;
};

#endif // LAYERCONFIGDIALOG_H
