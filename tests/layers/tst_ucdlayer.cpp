/*
 * Qt Test cases for UCD layers over the two-triangle mesh from twoTrianglesText. Each case makes a
 * layer through addLayer and checks which data set it shows, its colour field and colour scale,
 * how settings fields 5 to 9 are read and written, and what it draws. The row names pair kind 8
 * with elemental display and kind 9 with nodal display, and data set kind 1 with node values and 2
 * with element values. Drawing cases finalize the model, render in a GlTestWidget and sample
 * pixels, and free GL objects inside the widget's withContext.
 */
#include "analysismodel.h"
#include "colorscaletestutil.h"
#include "datasummary.h"
#include "elementlayer.h"
#include "glhelper.h"
#include "glwidget.h"
#include "testregistry.h"
#include "ucddataset.h"
#include "ucdelementlayer.h"
#include "ucdmesh.h"
#include "ucdnodelayer.h"

#include <QTest>

namespace {

// Creates a layer of the given kind over the model's data set of dataSetKind, named "ucd" with no
// extra fields. The static_cast assumes the model returns a UcdLayer; a null result stays null, so
// callers can still check it with QVERIFY.
UcdLayer *addLayer(AnalysisModel &model, int kind, int dataSetKind)
{
    return static_cast<UcdLayer *>(model.createVisualizationLayer(
        model.dataSetOfKind(dataSetKind), kind, QStringLiteral("ucd"), {}, false));
}

// Takes a default settingsLine and replaces only field 5, which the layer reads as its component
// number plus one: "2" selects component index 1.
QStringList fieldsWithComponent(const QString &field5)
{
    QStringList fields = settingsLine({});
    fields[5] = field5;
    return fields;
}

const QColor PureBlue(0, 0, 255);
const QColor PureRed(255, 0, 0);

} // namespace

class TestUcdLayer : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void layerWithoutComponents();
    void readSettingsComponent_data();
    void readSettingsComponent();
    void elementalKeepsItsScaleNodalRescales();
    void writeSettings();
    void coloursTheMeshByValue_data();
    void coloursTheMeshByValue();
    void textureMadeOncePerScale();
};

void TestUcdLayer::construction_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("shown");
    // Columns are the layer kind, the kind of data set given, and the kind of data set the layer
    // ends up showing. Where given and shown differ, the layer shows data->derivedDataSet() in
    // place of the set it was given.
    QTest::newRow("elemental on elemental") << 8 << 2 << 2;
    QTest::newRow("elemental on nodal shows derived") << 8 << 1 << 2;
    QTest::newRow("nodal on nodal") << 9 << 1 << 1;
    QTest::newRow("nodal on elemental shows derived") << 9 << 2 << 1;
}

void TestUcdLayer::construction()
{
    QFETCH(int, kind);
    QFETCH(int, given);
    QFETCH(int, shown);
    auto model = readUcdText(twoTrianglesText());
    auto *data = static_cast<UcdDataSet *>(model->dataSetOfKind(given));
    UcdLayer *layer = addLayer(*model, kind, given);
    QVERIFY(layer);
    QCOMPARE(layer->displayCategory(), int(ElementLayer::UcdCategory));
    QCOMPARE(layer->ucdDataSet(), data);
    QCOMPARE(layer->dataSet(), given == shown ? data : data->derivedDataSet());
    QCOMPARE(layer->colorField(), 0);
    QVERIFY(layer->colorScale());
    // Ten partitions over the shown component's range.
    QCOMPARE(layer->colorScale()->count(), 11);
    // The ends of the scale match summary(0, 0) of the data set actually shown, so a layer over a
    // derived set takes that set's range, not the range of the set it was given.
    DataSummary *summary = layer->dataSet()->summary(0, 0);
    QCOMPARE(layer->colorScale()->value(0).toDouble(), summary->minimum().toDouble());
    QCOMPARE(layer->colorScale()->value(10).toDouble(), summary->maximum().toDouble());
    QVERIFY(model->hasVisibleUcdLayer());

    // A data set of another model kind makes no UCD layer.
    QVERIFY(!model->createVisualizationLayer(nullptr, kind, QStringLiteral("x"), {}, false));
}

void TestUcdLayer::layerWithoutComponents()
{
    // The node block ends before its values: no derived set for the element layer.
    auto model = readUcdText("2 0 1 0 0\n1 0 0 0\n2 1 0 0\n1 1\nT\n1 5\n");
    // Kind 8 over node data set 1 needs a derived set; this mesh yields none, so the layer has no
    // data set, colour field -1 and no scale.
    UcdLayer *layer = addLayer(*model, 8, 1);
    QVERIFY(layer);
    QCOMPARE(layer->dataSet(), nullptr);
    QCOMPARE(layer->colorField(), -1);
    QVERIFY(!layer->colorScale());
    // With no components to choose from, a requested component is ignored and colorField stays -1.
    layer->readSettings(fieldsWithComponent(QStringLiteral("2")));
    QCOMPARE(layer->colorField(), -1);
    QStringList fields = settingsLine({});
    // With colorField -1 the component+1 encoding writes "0" to field 5, and with no scale nothing
    // is written to field 6.
    layer->writeSettings(fields);
    QCOMPARE(fields.at(5), QStringLiteral("0"));
    QCOMPARE(fields.at(6), QString());

    // Preparing and drawing a layer with nothing to colour must not upload any texture.
    GLWidget uploader(nullptr, nullptr);
    GlTestWidget widget;
    widget.withContext([&] {
        layer->prepareDraw(&uploader);
        layer->draw(&uploader);
    });
    QCOMPARE(layer->textureUploadCount(), 0);
}

void TestUcdLayer::readSettingsComponent_data()
{
    QTest::addColumn<QString>("field5");
    QTest::addColumn<int>("nodal");
    QTest::addColumn<int>("elemental");
    // The node block has two components, the element block one.
    QTest::newRow("0") << "0" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("not a number") << "x" << 0 << 0;
    QTest::newRow("2") << "2" << 1 << 0;
    QTest::newRow("3 beyond both") << "3" << 0 << 0;
    QTest::newRow("negative") << "-4" << 0 << 0;
}

void TestUcdLayer::readSettingsComponent()
{
    QFETCH(QString, field5);
    QFETCH(int, nodal);
    QFETCH(int, elemental);
    auto model = readUcdText(twoTrianglesText());
    UcdLayer *onNodes = addLayer(*model, 9, 1);
    UcdLayer *onElements = addLayer(*model, 8, 2);
    onNodes->readSettings(fieldsWithComponent(field5));
    onElements->readSettings(fieldsWithComponent(field5));
    QCOMPARE(onNodes->colorField(), nodal);
    QCOMPARE(onElements->colorField(), elemental);
}

void TestUcdLayer::elementalKeepsItsScaleNodalRescales()
{
    auto model = readUcdText(twoTrianglesText());
    const Entries own{{-5.0, PureBlue}, {50.0, PureRed}};
    UcdLayer *elemental = addLayer(*model, 8, 1);
    UcdLayer *nodal = addLayer(*model, 9, 1);
    elemental->setColorScale(makeScale(own).get());
    nodal->setColorScale(makeScale(own).get());

    // Reading component "1" leaves the elemental layer's own scale untouched. Reading "2" rebuilds
    // the nodal scale into 11 entries over node component 1, which runs from 100 to 400.
    elemental->readSettings(fieldsWithComponent(QStringLiteral("1")));
    nodal->readSettings(fieldsWithComponent(QStringLiteral("2")));
    QCOMPARE(entriesOf(*elemental->colorScale()), own);
    QCOMPARE(nodal->colorScale()->count(), 11);
    QCOMPARE(nodal->colorScale()->value(0).toDouble(), 100.0);
    QCOMPARE(nodal->colorScale()->value(10).toDouble(), 400.0);

    // Fields 7 to 9 rebuild the scale after that.
    QStringList fields = settingsLine({QStringLiteral("s"), QStringLiteral("0"),
                                       QStringLiteral("4"), QStringLiteral("2")});
    fields[5] = QStringLiteral("1");
    // With field 5 set to "1" and fields 7 to 9 set to 0, 4 and 2, the scale is rebuilt as 3
    // entries whose last value is 4, replacing the scale set earlier.
    elemental->readSettings(fields);
    QCOMPARE(elemental->colorScale()->count(), 3);
    QCOMPARE(elemental->colorScale()->value(2).toDouble(), 4.0);
}

void TestUcdLayer::writeSettings()
{
    auto model = readUcdText(twoTrianglesText());
    UcdLayer *layer = addLayer(*model, 9, 1);
    layer->setName(QStringLiteral("Stress"));
    layer->setComponent(1);
    QStringList fields = settingsLine({});
    // Component 1 is written as "2" in field 5, the scale name in field 6 is the layer name plus
    // "_CS", and field 9 holds "10".
    layer->writeSettings(fields);
    QCOMPARE(fields.at(5), QStringLiteral("2"));
    QCOMPARE(fields.at(6), QStringLiteral("Stress_CS"));
    QCOMPARE(fields.at(9), QStringLiteral("10"));
}

void TestUcdLayer::coloursTheMeshByValue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QColor>("lowerRight");
    QTest::addColumn<QColor>("upperLeft");
    QTest::addColumn<QColor>("leftEdge");
    QTest::addColumn<QColor>("rightEdge");
    // Node values run from 0 on the left to 10 on the right; element values are 10
    // (lower right triangle) and 0 (upper left).
    QTest::newRow("nodal") << 9 << QColor() << QColor() << PureBlue << PureRed;
    QTest::newRow("elemental") << 8 << PureRed << PureBlue << QColor() << QColor();
}

// The plain layer is hidden: the UCD layer draws it all the same.
void TestUcdLayer::coloursTheMeshByValue()
{
    QFETCH(int, kind);
    QFETCH(QColor, lowerRight);
    QFETCH(QColor, upperLeft);
    QFETCH(QColor, leftEdge);
    QFETCH(QColor, rightEdge);
    auto model = readUcdText(twoTrianglesText());
    model->finalizeModel();
    // Nodal kind 9 goes on node data set 1 and elemental kind 8 on element data set 2, so neither
    // layer goes through a derived set.
    UcdLayer *layer = addLayer(*model, kind, kind == 9 ? 1 : 2);
    // On this scale value 0 maps to PureBlue and value 10 to PureRed, the two ends of the values
    // in the mesh.
    layer->setColorScale(makeScale({{0.0, PureBlue}, {10.0, PureRed}}).get());
    model->elementLayer(1)->setVisible(false);

    GLWidget uploader(nullptr, nullptr);
    GlTestWidget widget;
    const QImage frame = widget.render([&] {
        // One unit is one pixel, so (50, 50) lies in the lower right triangle and (12, 12) in the
        // upper left triangle of the 64 by 64 frame.
        pixelProjection();
        model->draw(&uploader);
    });
    if (lowerRight.isValid()) {
        QVERIFY(nearColor(frame.pixelColor(50, 50), lowerRight));
        QVERIFY(nearColor(frame.pixelColor(12, 12), upperLeft));
    } else {
        QVERIFY(nearColor(frame.pixelColor(1, 32), leftEdge));
        QVERIFY(nearColor(frame.pixelColor(62, 32), rightEdge));
    }

    // Once the UCD layer is hidden as well, every one of the 64 × 64 pixels must be black.
    layer->setVisible(false);
    model->updateGL();
    const QImage hidden = widget.render([&] {
        pixelProjection();
        model->draw(&uploader);
    });
    QCOMPARE(countNear(hidden, hidden.rect(), Qt::black, 0), 64 * 64);
    // The model is destroyed inside the widget's context, where its GL objects are released.
    widget.withContext([&] { model.reset(); });
}

void TestUcdLayer::textureMadeOncePerScale()
{
    auto model = readUcdText(twoTrianglesText());
    model->finalizeModel();
    UcdLayer *layer = addLayer(*model, 9, 1);
    GLWidget uploader(nullptr, nullptr);
    GlTestWidget widget;
    // Each frame calls updateGL before it renders, so two frames in a row show whether the layer
    // rebuilds its texture.
    const auto frame = [&] {
        model->updateGL();
        return widget.render([&] {
            pixelProjection();
            model->draw(&uploader);
        });
    };
    frame();
    // A nonzero id shows that the first frame created a texture.
    const unsigned int first = layer->texture();
    QVERIFY(first != 0);
    frame();
    // The second frame with the same scale reuses the texture: still one upload and the same id.
    QCOMPARE(layer->textureUploadCount(), 1);
    QCOMPARE(layer->texture(), first);

    // A new scale reaches the picture only through a new texture.
    layer->setColorScale(makeScale({{0.0, PureRed}, {10.0, PureRed}}).get());
    // Setting a new all-red scale alone leaves the old texture in use: the left edge is not red
    // and no upload happens until invalidateTexture.
    QVERIFY(!nearColor(frame().pixelColor(1, 32), PureRed));
    QCOMPARE(layer->textureUploadCount(), 1);
    layer->invalidateTexture();
    QVERIFY(nearColor(frame().pixelColor(1, 32), PureRed));
    QCOMPARE(layer->textureUploadCount(), 2);

    // releaseTextures needs the context and leaves the texture id at 0.
    widget.withContext([&] { layer->releaseTextures(); });
    QCOMPARE(layer->texture(), 0u);
}

KELVA_TEST(TestUcdLayer)
#include "tst_ucdlayer.moc"
