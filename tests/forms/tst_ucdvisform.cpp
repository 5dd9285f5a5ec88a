/*
 * Tests the UCD visualisation form against a layer made from a small UCD text with three node
 * components. Mesh reads and finalizes the model and asks it for a layer of kind 9 on its first
 * data set; the form is bound with setLayer, keeps a working colour scale, and writes the chosen
 * component and that scale to the layer in applyConfig. Drawing through an off-screen GL widget
 * counts texture uploads, showing that a rebuild follows an apply and not a combo change.
 */
#include "analysismodel.h"
#include "colorscale.h"
#include "glhelper.h"
#include "glwidget.h"
#include "modalanswerer.h"
#include "testregistry.h"
#include "ucdlayer.h"
#include "ucdmesh.h"
#include "ucdvisform.h"
#include "widgetlookup.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Two triangles with three node components: A 0..2, B 10..30, C 100..300.
QByteArray threeComponentText()
{
    return "3 1 3 0 0\n1 0 0 0\n2 64 0 0\n3 64 64 0\n1 1 tri 1 2 3\n"
           "3 1 1 1\nA, m\nB, m\nC, m\n"
           "1 0 10 100\n2 1 20 200\n3 2 30 300\n";
}

struct Mesh
{
    // The default text gives the three components; layerWithoutComponents passes another UCD text.
    explicit Mesh(const QByteArray &text = threeComponentText())
        : model(readUcdText(text))
    {
        model->finalizeModel();
        layer = static_cast<UcdLayer *>(model->createVisualizationLayer(
            model->dataSetOfKind(1), 9, QStringLiteral("ucd"), {}, false));
    }

    std::unique_ptr<AnalysisModel> model;
    UcdLayer *layer;
};

QComboBox *componentCombo(UcdVisForm &form)
{
    return child<QComboBox>(form, "comp1ComboBox");
}

// Last entry of the scale, used as its upper end; the scale must not be empty, since count() - 1
// would then be -1.
double lastValue(const ColorScale *scale)
{
    return scale->value(scale->count() - 1).toDouble();
}

} // namespace

class TestUcdVisForm : public QObject
{
    Q_OBJECT

private slots:
    void fixedControls();
    void bindingShowsTheLayersComponentAndScale();
    void anotherComponentGetsAFreshScale();
    void applyRebuildsTheTextureOnce();
    void editorAppliesTheForm();
    void layerWithoutComponents();
};

// An unbound form shows the first radio selected, the second disabled, both extra combos empty and
// disabled, and refuses to apply.
void TestUcdVisForm::fixedControls()
{
    UcdVisForm form(nullptr);
    QVERIFY(child<QRadioButton>(form, "radioButton")->isChecked());
    QVERIFY(!child<QRadioButton>(form, "radioButton_2")->isEnabled());
    for (const char *name : {"comboBox_2", "comboBox_3"}) {
        QVERIFY(!child<QComboBox>(form, name)->isEnabled());
        QCOMPARE(child<QComboBox>(form, name)->count(), 0);
    }
    // applyConfig returns false with no layer bound, unlike a bound layer without components.
    QVERIFY(!form.applyConfig());
}

void TestUcdVisForm::bindingShowsTheLayersComponentAndScale()
{
    Mesh mesh;
    mesh.layer->setComponent(2);
    // Owned here and outlives the form; its first entry -7 differs from any fresh scale for C,
    // which would start at 100.
    auto own = std::unique_ptr<ColorScale>(ColorScale::create(ColorScale::Numerical));
    own->addEntry(-7.0, Qt::green);
    own->addEntry(7.0, Qt::red);
    mesh.layer->setColorScale(own.get());
    UcdVisForm form(nullptr);
    form.setLayer(mesh.layer);
    QCOMPARE(componentCombo(form)->count(), 3);
    QCOMPARE(componentCombo(form)->currentIndex(), 2);
    QCOMPARE(componentCombo(form)->currentText(), QStringLiteral("C"));
    // The slot did not run: the working scale is the layer's, not a fresh one.
    QCOMPARE(form.workingScale()->count(), 2);
    QCOMPARE(form.workingScale()->value(0).toDouble(), -7.0);

    // Unapplied edits are dropped by binding again.
    form.workingScale()->addEntry(0.0, Qt::blue);
    form.setLayer(mesh.layer);
    QCOMPARE(form.workingScale()->count(), 2);
}

void TestUcdVisForm::anotherComponentGetsAFreshScale()
{
    Mesh mesh;
    UcdVisForm form(nullptr);
    form.setLayer(mesh.layer);
    QCOMPARE(componentCombo(form)->currentIndex(), 0);
    componentCombo(form)->setCurrentIndex(1);
    // Switching to B builds a fresh scale of 11 entries from B's minimum 10 to its maximum 30.
    QCOMPARE(form.workingScale()->count(), 11);
    QCOMPARE(form.workingScale()->value(0).toDouble(), 10.0);
    QCOMPARE(lastValue(form.workingScale()), 30.0);
    // Not applied yet.
    QCOMPARE(mesh.layer->colorField(), 0);
    // The layer still colours by component 0, with its scale ending at A's maximum 2.
    QCOMPARE(lastValue(mesh.layer->colorScale()), 2.0);
}

void TestUcdVisForm::applyRebuildsTheTextureOnce()
{
    Mesh mesh;
    GLWidget uploader(nullptr, nullptr);
    GlTestWidget widget;
    // Draws the model into the test widget's GL context; the first frame uploads the texture once.
    const auto frame = [&] {
        widget.render([&] {
            pixelProjection();
            mesh.model->draw(&uploader);
        });
    };
    frame();
    QCOMPARE(mesh.layer->textureUploadCount(), 1);

    UcdVisForm form(nullptr);
    form.setLayer(mesh.layer);
    // A combo change alone leaves the upload count at 1 on the next frame.
    componentCombo(form)->setCurrentIndex(2);
    frame();
    QCOMPARE(mesh.layer->textureUploadCount(), 1);

    QSignalSpy updates(mesh.layer, &ElementLayer::updated);
    QVERIFY(form.applyConfig());
    QCOMPARE(updates.count(), 1);
    QCOMPARE(mesh.layer->colorField(), 2);
    QCOMPARE(lastValue(mesh.layer->colorScale()), 300.0);
    // Two frames after apply add only one upload, so the rebuild happens once.
    frame();
    frame();
    QCOMPARE(mesh.layer->textureUploadCount(), 2);
    // The model is destroyed while the context is current, so any GL resources it holds are
    // released in that context.
    widget.withContext([&] { mesh.model.reset(); });
}

void TestUcdVisForm::editorAppliesTheForm()
{
    Mesh mesh;
    UcdVisForm form(nullptr);
    form.setLayer(mesh.layer);
    componentCombo(form)->setCurrentIndex(1);
    ModalAnswerer answerer;
    // The click is queued so it runs from the dialog's own event loop once the dialog is running.
    answerer.setHandler([](QWidget *dialog) {
        QMetaObject::invokeMethod(child<QPushButton>(*dialog, "applyButton"), "click",
                                  Qt::QueuedConnection);
    });
    child<QPushButton>(form, "colorScaleButton")->click();
    QCOMPARE(answerer.boxes().size(), 1);
    // Apply in the editor also applied the form: component 1 and B's scale ending at 30 reach the
    // layer.
    QCOMPARE(mesh.layer->colorField(), 1);
    QCOMPARE(lastValue(mesh.layer->colorScale()), 30.0);
}

void TestUcdVisForm::layerWithoutComponents()
{
    // A mesh without node components; its layer is made with kind 8 and has no data set.
    Mesh mesh("2 0 1 0 0\n1 0 0 0\n2 1 0 0\n1 1\nT\n1 5\n");
    auto *layer = static_cast<UcdLayer *>(mesh.model->createVisualizationLayer(
        mesh.model->dataSetOfKind(1), 8, QStringLiteral("none"), {}, false));
    QVERIFY(!layer->dataSet());
    UcdVisForm form(nullptr);
    form.setLayer(layer);
    QCOMPARE(componentCombo(form)->count(), 0);
    QVERIFY(!child<QPushButton>(form, "colorScaleButton")->isEnabled());
    // A bound layer without components still applies, leaving no colour field (-1) and no scale.
    QVERIFY(form.applyConfig());
    QCOMPARE(layer->colorField(), -1);
    QVERIFY(!layer->colorScale());
}

KELVA_TEST(TestUcdVisForm)
#include "tst_ucdvisform.moc"
