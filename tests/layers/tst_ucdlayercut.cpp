#include "analysismodel.h"
#include "colorscaletestutil.h"
#include "glhelper.h"
#include "glwidget.h"
#include "quietlog.h"
#include "testregistry.h"
#include "ucdlayer.h"
#include "ucdmesh.h"

#include <QPoint>
#include <QPointF>
#include <QTest>
#include <QtGui/qopengl.h>

namespace {

// Two hexahedra side by side over 0 .. 64 on every axis, split at x = 32; each node's
// value is its x. Nodes and elements are both numbered from 1.
QByteArray blockText()
{
    QByteArray text = "12 2 1 0 0\n";
    const auto number = [](int ix, int iy, int iz) { return 1 + ix + 3 * iy + 6 * iz; };
    for (int iz = 0; iz < 2; ++iz)
        for (int iy = 0; iy < 2; ++iy)
            for (int ix = 0; ix < 3; ++ix)
                text += QByteArray::number(number(ix, iy, iz)) + ' '
                    + QByteArray::number(32 * ix) + ' ' + QByteArray::number(64 * iy) + ' '
                    + QByteArray::number(64 * iz) + '\n';
    for (int e = 0; e < 2; ++e) {
        text += QByteArray::number(e + 1) + " 1 hex";
        for (int iz = 0; iz < 2; ++iz) {
            for (const QPoint &corner : {QPoint(0, 0), QPoint(1, 0), QPoint(1, 1), QPoint(0, 1)})
                text += ' ' + QByteArray::number(number(e + corner.x(), corner.y(), iz));
        }
        text += '\n';
    }
    text += "1 1\nX, m\n";
    for (int n = 1; n <= 12; ++n)
        text += QByteArray::number(n) + ' ' + QByteArray::number(32 * ((n - 1) % 3)) + '\n';
    return text;
}

using Cut = QList<QPointF>;

// Looking down z, or along the x or y axis at the plane of the other two (x or y to the
// right, z up); one pixel per unit, as pixelProjection.
enum class View { Top, AlongX, AlongY };

void project(View view)
{
    pixelProjection();
    const double alongX[16] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    const double alongY[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    if (view == View::AlongX)
        glLoadMatrixd(alongX);
    else if (view == View::AlongY)
        glLoadMatrixd(alongY);
}

bool isBlack(const QColor &c)
{
    return c.red() == 0 && c.green() == 0 && c.blue() == 0;
}

const QColor LowColour(0, 0, 255);
const QColor HighColour(255, 0, 0);

} // namespace

class TestUcdLayerCut : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nodeValuesKeepTheirColoursWhenCut_data();
    void nodeValuesKeepTheirColoursWhenCut();
    void sectionEndTakesItsElementValue();

private:
    QImage frame(View view);

    std::unique_ptr<AnalysisModel> m_model;
    std::unique_ptr<GLWidget> m_uploader;
    std::unique_ptr<GlTestWidget> m_widget;
    UcdLayer *m_layer = nullptr;
};

void TestUcdLayerCut::init()
{
    m_model = readUcdText(blockText());
    QVERIFY(m_model);
    m_model->finalizeModel();
    m_layer = static_cast<UcdLayer *>(m_model->createVisualizationLayer(
        m_model->dataSetOfKind(1), 9, QStringLiteral("x"), {}, false));
    QVERIFY(m_layer);
    m_layer->setColorScale(makeScale({{0.0, LowColour}, {64.0, HighColour}}).get());
    m_uploader = std::make_unique<GLWidget>(nullptr, nullptr);
    m_widget = std::make_unique<GlTestWidget>();
}

void TestUcdLayerCut::cleanup()
{
    if (m_widget)
        m_widget->withContext([this] { m_model.reset(); });
    m_model.reset();
    m_widget.reset();
    m_uploader.reset();
}

QImage TestUcdLayerCut::frame(View view)
{
    m_model->updateGL();
    return m_widget->render([&] {
        project(view);
        m_model->draw(m_uploader.get());
    });
}

void TestUcdLayerCut::nodeValuesKeepTheirColoursWhenCut_data()
{
    QTest::addColumn<Cut>("cut");
    QTest::addColumn<bool>("across");
    QTest::addColumn<double>("at");
    QTest::newRow("across x") << Cut{{40, -10}, {40, 80}} << true << 40.0;
    QTest::newRow("across x through nodes") << Cut{{32, -10}, {32, 80}} << true << 32.0;
    QTest::newRow("along x") << Cut{{-10, 20}, {80, 20}} << false << 20.0;
}

// The kept faces show the undivided picture; the slice shows the value where it lies.
void TestUcdLayerCut::nodeValuesKeepTheirColoursWhenCut()
{
    QFETCH(Cut, cut);
    QFETCH(bool, across);
    QFETCH(double, at);
    const QImage whole = frame(View::Top);
    QVERIFY(colorNear(whole.pixelColor(0, 32), LowColour, 8));
    QVERIFY(colorNear(whole.pixelColor(63, 32), HighColour, 8));

    quietly([&] { m_model->divide(cut, false, 0.0); });
    QVERIFY(m_model->isDivided());
    QImage covered(whole.size(), QImage::Format_RGB32);
    covered.fill(Qt::black);
    for (int side : {1, -1}) {
        m_model->setDivideStep(side);
        const QImage half = frame(View::Top);
        int shown = 0;
        for (int y = 0; y < half.height(); ++y) {
            for (int x = 0; x < half.width(); ++x) {
                const QColor c = half.pixelColor(x, y);
                if (isBlack(c))
                    continue;
                ++shown;
                covered.setPixelColor(x, y, c);
                const QColor undivided = whole.pixelColor(x, y);
                QVERIFY2(colorNear(c, undivided, 2),
                         qPrintable(QStringLiteral("side %1 (%2, %3): %4 against %5")
                                        .arg(side).arg(x).arg(y).arg(c.name(), undivided.name())));
            }
        }
        QVERIFY(shown > 64 * 8);
    }
    // Both sides together leave at most the seam along the cut.
    QVERIFY(countNear(covered, covered.rect(), Qt::black, 0) <= 64);

    // The slice alone, seen face on: a cut across x lies at one value, one along x at
    // the x of each point.
    m_model->setDivideStep(0);
    const QImage slice = frame(across ? View::AlongX : View::AlongY);
    const ColorScale *scale = m_layer->colorScale();
    for (int x : {10, 24, 40, 54}) {
        const double value = across ? at : x + 0.5;
        const QColor expected = scale->color(QVariant(value));
        const QColor seen = slice.pixelColor(x, 63 - x);
        QVERIFY2(colorNear(seen, expected, 10),
                 qPrintable(QStringLiteral("(%1): %2 against %3")
                                .arg(x)
                                .arg(seen.name(), expected.name())));
    }
}

// A cut that stops inside the block ends in points on no mesh edge: there the slice
// takes the mean of its element's node values, 48 for the element over 32 .. 64, and
// near the face of the block the value 40 of the mesh edges it crosses.
void TestUcdLayerCut::sectionEndTakesItsElementValue()
{
    quietly([&] { m_model->divide({{40, -10}, {40, 30}}, false, 0.0); });
    m_model->setDivideStep(0);
    const QImage slice = frame(View::AlongX);
    const ColorScale *scale = m_layer->colorScale();
    for (const QPointF &place : {QPointF(1, 40.0), QPointF(29, 48.0)}) {
        const QColor expected = scale->color(QVariant(place.y()));
        const QColor seen = slice.pixelColor(int(place.x()), 31);
        QVERIFY2(colorNear(seen, expected, 10),
                 qPrintable(QStringLiteral("(%1): %2 against %3")
                                .arg(place.x())
                                .arg(seen.name(), expected.name())));
    }
}

KELVA_TEST(TestUcdLayerCut)
#include "tst_ucdlayercut.moc"
