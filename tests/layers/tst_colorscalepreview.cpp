/*
 * Tests ColorScalePreview, which draws the scale it is given into a pixmap. It follows changes to
 * that scale, stops following it once another scale replaces it, and keeps its last picture when
 * given null or when its scale is deleted. It also draws again at a new size after a resize.
 * topBand samples at five-sixths of the width and 20 pixels down, where the top entry's colour is
 * expected.
 */
#include "colorscalepreview.h"
#include "colorscaletestutil.h"
#include "testregistry.h"
#include "waituntil.h"

#include <QTest>

class TestColorScalePreview : public QObject
{
    Q_OBJECT

private slots:
    void followsItsScale();
    void resizeRepaints();
    void survivesDeletedScale();
};

namespace {

QColor topBand(const ColorScalePreview &preview)
{
    const QPixmap *pixmap = preview.pixmap();
    // Gives an invalid colour when there is no pixmap yet, so a comparison fails instead of
    // crashing.
    return pixmap ? pixmap->toImage().pixelColor(pixmap->width() * 5 / 6, 20) : QColor();
}

} // namespace

void TestColorScalePreview::followsItsScale()
{
    ColorScalePreview preview;
    preview.resize(100, 250);
    auto first = makeScale({{0, Blue}, {10, Red}}, false);
    auto second = makeScale({{0, Blue}, {10, Green}}, false);

    preview.setColorScale(first.get());
    QCOMPARE(topBand(preview), Red);
    first->setColor(1, Green);
    QCOMPARE(topBand(preview), Green);

    preview.setColorScale(second.get());
    second->setColor(1, Blue);
    QCOMPARE(topBand(preview), Blue);
    first->setColor(1, Red); // no longer followed
    QCOMPARE(topBand(preview), Blue);

    preview.setColorScale(nullptr); // keeps the last picture
    QCOMPARE(topBand(preview), Blue);
}

void TestColorScalePreview::resizeRepaints()
{
    ColorScalePreview preview;
    auto scale = makeScale({{0, Blue}, {10, Red}}, false);
    preview.setColorScale(scale.get());
    preview.show();
    waitForExposed(&preview);
    preview.resize(120, 300);
    // The repaint after a resize happens later, from the event loop, so the test waits for the
    // pixmap to reach the new size.
    waitUntil([&] { return preview.pixmap()->size() == QSize(120, 300); });
    QCOMPARE(topBand(preview), Red);
}

void TestColorScalePreview::survivesDeletedScale()
{
    ColorScalePreview preview;
    preview.resize(100, 250);
    auto scale = makeScale({{0, Blue}, {10, Red}}, false);
    preview.setColorScale(scale.get());
    scale.reset();
    // Deleting the scale clears the preview's pointer to it; updatePreview afterwards keeps the
    // last picture.
    QVERIFY(!preview.colorScale());
    preview.updatePreview();
    QCOMPARE(topBand(preview), Red);
}

KELVA_TEST(TestColorScalePreview)
#include "tst_colorscalepreview.moc"
