#ifndef AUTOCOLORSCALEDIALOG_H
#define AUTOCOLORSCALEDIALOG_H

#include <QColor>
#include <QDialog>

#include <memory>

namespace Ui {
class AutoColorScaleDialog;
}

// Asks for a value range, a number of partitions and either a registered
// scale to stretch over them or a two-colour ramp. Changes no scale itself.
class AutoColorScaleDialog : public QDialog
{
    Q_OBJECT

public:
    struct ContinuousSettings
    {
        QColor lowColor;
        QColor highColor;
        double lowOpacity;
        double highOpacity;
    };

    AutoColorScaleDialog(double minimum, double maximum, int partitions, QWidget *parent);
    ~AutoColorScaleDialog() override;

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    int partitions() const { return m_partitions; }
    // The registry's number of the chosen scale; -1 for the two-colour ramp.
    int presetIndex() const { return m_presetIndex; }
    ContinuousSettings continuousSettings() const;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_presetScaleComboBox_activated(int index);
    void on_lowColorButton_clicked();
    void on_highColorButton_clicked();
    void on_usePresetRadioButton_clicked();
    void on_setContinuousRadioButton_clicked();
    void on_minEdit_textEdited(const QString &text);
    void on_maxEdit_textEdited(const QString &text);
    void on_stepEdit_textEdited(const QString &text);

private:
    void updateMode();
    void updatePreview(bool valid);
    bool drawPreset(QPixmap *pixmap) const;
    bool chooseColor(QColor &color);
    bool readInput();

    std::unique_ptr<Ui::AutoColorScaleDialog> m_ui;
    double m_minimum;
    double m_maximum;
    int m_partitions;
    int m_presetIndex = 0;
    QColor m_lowColor = QColor(255, 0, 0);
    QColor m_highColor = QColor(255, 255, 255);
    int m_lowTransparency = 0;
    int m_highTransparency = 0;
};

#endif // AUTOCOLORSCALEDIALOG_H
