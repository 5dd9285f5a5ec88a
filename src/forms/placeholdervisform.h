#ifndef PLACEHOLDERVISFORM_H
#define PLACEHOLDERVISFORM_H

#include "viswidgetbase.h"

#include <memory>

namespace Ui {
class PlaceholderVisForm;
}

// Interim: the form of a layer kind that cannot be styled yet. It says so and
// applies nothing.
class PlaceholderVisForm : public VisWidgetBase
{
    Q_OBJECT

public:
    explicit PlaceholderVisForm(QWidget *parent);
    ~PlaceholderVisForm() override;

    void setLayer(VisualizationLayer *layer) override;
    void updateWidgets() override {}
    void resetForm() override {}
    void refreshLayer() override {}

public slots:
    bool applyConfig() override { return false; }

private:
    std::unique_ptr<Ui::PlaceholderVisForm> m_ui;
};

#endif // PLACEHOLDERVISFORM_H
