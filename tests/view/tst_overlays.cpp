/*
 * Checks the overlay arithmetic and info box images. It covers how ScaleOverlay::divide picks a
 * round bar length and how SceneText maps a point size to a built font size. It also covers how
 * InfoBoxPlacer puts boxes in corners or at random free places and where their leader lines
 * attach, and how InfoBoxRenderer sizes an image from a layout read from model settings. Expected
 * image sizes are recomputed with QFontMetrics on the same font, so they follow the installed
 * font. Placement uses a seeded RandomGenerator, and tests replay a second generator with the same
 * seed to check which numbers were drawn and how many.
 */
#include "infoboxplacer.h"
#include "infoboxrenderer.h"
#include "layerinfoconfig.h"
#include "modelinfofile.h"
#include "randomgenerator.h"
#include "scaleoverlay.h"
#include "scenetext.h"
#include "testregistry.h"

#include <QFontMetrics>
#include <QTest>

#include <cmath>

// QMargins must be a registered metatype before QFETCH can carry it.
Q_DECLARE_METATYPE(QMargins)

namespace {

// Placement uses only the size of imageRect; its position stays at the origin.
LayerInfoConfig boxItem(int width, int height, int placement = LayerInfoConfig::Automatic)
{
    LayerInfoConfig item;
    item.imageRect = QRect(0, 0, width, height);
    item.placement = placement;
    return item;
}

// A fixed family and size let textRect reproduce the renderer's measurements. A box alpha of 1
// makes the background opaque.
LayerInfoConfig titledItem(const QString &title)
{
    LayerInfoConfig item;
    item.title = title;
    item.fontFamily = QStringLiteral("DejaVu Sans");
    item.fontSize = 12;
    item.boxColor[3] = 1.0f;
    return item;
}

// Measures word-wrapped text within the given width. The 1 x 1 image gives QFontMetrics an image
// device's resolution, and the height of 2000 only serves as an open bound.
QRect textRect(const LayerInfoConfig &item, int width, bool bold, const QString &text)
{
    QFont font(item.fontFamily);
    font.setPointSize(item.fontSize);
    font.setBold(bold);
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return QFontMetrics(font, &device)
        .boundingRect(QRect(0, 0, width, 2000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
}

// The lines are joined with newlines and loaded as Latin-1 bytes, as a settings file would be.
std::unique_ptr<ModelInfoFile> settingsOf(const QStringList &lines)
{
    auto settings = std::make_unique<ModelInfoFile>();
    settings->load(lines.join(QLatin1Char('\n')).toLatin1());
    return settings;
}

} // namespace

class TestOverlays : public QObject
{
    Q_OBJECT

private slots:
    void scaleDivision_data();
    void scaleDivision();
    void fontSizeChoice_data();
    void fontSizeChoice();
    void cornerPlacement_data();
    void cornerPlacement();
    void automaticPlacementFollowsTheSeed();
    void crowdedPlacementKeepsTheLastTry();
    void attachPoint_data();
    void attachPoint();
    void oneLineTitleImageSize_data();
    void oneLineTitleImageSize();
    void layoutFromSettingsIsBounded_data();
    void layoutFromSettingsIsBounded();
    void iconWidensTheBox_data();
    void iconWidensTheBox();
    void linkLabelNeedsALinkFile();
    void labelWithoutTitleStaysInTheBox();
    void itemWithNothingToShowHasNoImage();
};

// The length keeps only the first significant digit d of the target, d times a power of ten, with
// d intervals, or 10 when d is 1. For example, 0.35 gives 0.3 in 3 intervals and 1234567 gives 1e6
// in 10. Targets that are zero, negative, infinite or NaN give no valid division.
void TestOverlays::scaleDivision_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("intervals");

    QTest::newRow("0.35") << 0.35 << 0.3 << 3;
    QTest::newRow("1.7") << 1.7 << 1.0 << 10;
    QTest::newRow("250") << 250.0 << 200.0 << 2;
    QTest::newRow("exact 1") << 1.0 << 1.0 << 10;
    QTest::newRow("exact 0.1") << 0.1 << 0.1 << 10;
    QTest::newRow("0.05") << 0.05 << 0.05 << 5;
    QTest::newRow("9.99") << 9.99 << 9.0 << 9;
    QTest::newRow("1234567") << 1234567.0 << 1000000.0 << 10;
    QTest::newRow("zero") << 0.0 << 0.0 << 0;
    QTest::newRow("negative") << -3.0 << 0.0 << 0;
    QTest::newRow("infinite") << qInf() << 0.0 << 0;
    QTest::newRow("not a number") << qQNaN() << 0.0 << 0;
}

void TestOverlays::scaleDivision()
{
    QFETCH(double, target);
    QFETCH(double, length);
    QFETCH(int, intervals);
    const ScaleOverlay::Division division = ScaleOverlay::divide(target);
    QCOMPARE(division.intervals, intervals);
    QCOMPARE(division.isValid(), intervals > 0);
    if (division.isValid()) {
        // A relative tolerance is used because decimal lengths such as 0.3 are not exact in
        // binary.
        QVERIFY(std::abs(division.length - length) < length * 1e-12);
        // The bar is never longer than the target, apart from rounding error.
        QVERIFY(division.length <= target * (1 + 1e-12));
    }
}

// The size rounds up to the next built even size and is clamped to 8..24: 9 gives 10, 25 gives 24,
// and 0 or a huge negative value gives 8.
void TestOverlays::fontSizeChoice_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("chosen");

    QTest::newRow("7") << 7 << 8;
    QTest::newRow("8") << 8 << 8;
    QTest::newRow("9") << 9 << 10;
    QTest::newRow("16") << 16 << 16;
    QTest::newRow("23") << 23 << 24;
    QTest::newRow("24") << 24 << 24;
    QTest::newRow("25") << 25 << 24;
    QTest::newRow("100") << 100 << 24;
    QTest::newRow("0") << 0 << 8;
    QTest::newRow("negative") << -2147483647 << 8;
}

void TestOverlays::fontSizeChoice()
{
    QFETCH(int, pointSize);
    QFETCH(int, chosen);
    SceneText text;
    for (int size = 8; size <= 24; size += 2)
        text.setListBase(size, 2000 + (size - 8) / 2 * 256);
    QCOMPARE(SceneText::chooseSize(pointSize, text.listBases()), chosen);
    // listBase looks up the block of the chosen size, which is (chosen - 8) / 2 blocks of 256
    // after 2000.
    QCOMPARE(text.listBase(pointSize), 2000 + (chosen - 8) / 2 * 256);
    // Before the fonts exist nothing is drawn.
    QCOMPARE(SceneText().listBase(pointSize), 0);
}

// Positions are the box's top-left in coordinates centred on the view with y up. Placements 1 to 4
// are top left, bottom left, top right and bottom right. For example, top right in 800 x 600 gives
// x = 400 - 120 - 15 = 265 and y = 300 - 25 = 275.
void TestOverlays::cornerPlacement_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QPoint>("position");

    // Box 120 x 40, 15 pixels from the vertical edge and 25 from the horizontal one.
    QTest::newRow("top left") << 1 << QSize(800, 600) << QPoint(15 - 400, 300 - 25);
    QTest::newRow("bottom left") << 2 << QSize(800, 600) << QPoint(15 - 400, 25 + 40 - 300);
    QTest::newRow("top right") << 3 << QSize(800, 600) << QPoint(400 - 120 - 15, 300 - 25);
    QTest::newRow("bottom right") << 4 << QSize(800, 600) << QPoint(400 - 120 - 15, 25 + 40 - 300);
    // An 801 x 601 view gives the same positions as 800 x 600, so the half-sizes are expected to
    // round down.
    QTest::newRow("odd view, top right") << 3 << QSize(801, 601) << QPoint(400 - 120 - 15, 300 - 25);
    QTest::newRow("odd view, bottom left") << 2 << QSize(801, 601) << QPoint(15 - 400, 25 + 40 - 300);
}

void TestOverlays::cornerPlacement()
{
    QFETCH(int, placement);
    QFETCH(QSize, view);
    QFETCH(QPoint, position);
    LayerInfoConfig item = boxItem(120, 40, placement);
    item.offsetX = 15;
    item.offsetY = 25;
    RandomGenerator random(7);
    InfoBoxPlacer::place(1, &item, view, {}, random);
    QCOMPARE(QPoint(item.screenX, item.screenY), position);
    QVERIFY(item.placed);
    // Corners draw nothing from the generator.
    QCOMPARE(random.next(), RandomGenerator(7).next());
}

void TestOverlays::automaticPlacementFollowsTheSeed()
{
    // Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962,
    // 24464, 5705, 28145, 23281, 16827, 9961, 491, ...
    // In 800 x 600 a 100 x 50 box tries left = base + round(r * 100 / 32767),
    // top = -150 + round(r' * 350 / 32767), base -350 on side 1 and 50 on side 2.
    RandomGenerator random(1);
    LayerInfoConfig first = boxItem(100, 50);
    LayerInfoConfig second = boxItem(100, 50);
    LayerInfoConfig third = boxItem(100, 50);
    QList<LayerInfoConfig *> shown;

    InfoBoxPlacer::place(1, &first, QSize(800, 600), shown, random);
    // The first try gives left = -350 + round(41 * 100 / 32767) = -350 and top = -150 +
    // round(18467 * 350 / 32767) = -150 + 197 = 47.
    QCOMPARE(QPoint(first.screenX, first.screenY), QPoint(-350, 47));
    shown << &first;

    InfoBoxPlacer::place(2, &second, QSize(800, 600), shown, random);
    // The first pair on side 2 gives 50 + round(6334 * 100 / 32767) = 69 and -150 + round(26500 *
    // 350 / 32767) = 133.
    QCOMPARE(QPoint(second.screenX, second.screenY), QPoint(69, 133));
    shown << &second;

    // The first five tries come within 50 pixels of the first box; the sixth does not.
    InfoBoxPlacer::place(1, &third, QSize(800, 600), shown, random);
    // The sixth pair (9961, 491) gives -350 + round(30.4) = -320 and -150 + round(5.2) = -145.
    QCOMPARE(QPoint(third.screenX, third.screenY), QPoint(-320, -145));
    QVERIFY(first.placed && second.placed && third.placed);
}

// When no try finds a free place, the box keeps the position of the last try and is still marked
// placed.
void TestOverlays::crowdedPlacementKeepsTheLastTry()
{
    // A shown box over the whole view leaves no free place.
    LayerInfoConfig wall = boxItem(3000, 3000);
    wall.screenX = -1500;
    wall.screenY = 1500;
    LayerInfoConfig item = boxItem(100, 50);

    RandomGenerator random(12345);
    InfoBoxPlacer::place(2, &item, QSize(800, 600), {&wall}, random);

    RandomGenerator replay(12345);
    int left = 0;
    int top = 0;
    // Replaying MaxTries pairs from the same seed reproduces the last try's numbers.
    for (int i = 0; i < InfoBoxPlacer::MaxTries; ++i) {
        left = replay.next();
        top = replay.next();
    }
    QCOMPARE(item.screenX, 50 + int(std::lround(left * 100.0 / 32767)));
    QCOMPARE(item.screenY, -150 + int(std::lround(top * 350.0 / 32767)));
    QVERIFY(item.placed);
    // Exactly 200 tries were drawn.
    QCOMPARE(random.next(), replay.next());
}

// The attach y is screenY - height / 2 with integer division, so 51 gives 25. A box whose left
// edge is at or right of the centre attaches at its left edge; one to the left attaches at its
// right edge, so -350 + 100 = -250.
void TestOverlays::attachPoint_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QPoint>("attach");

    // Box 100 x 51: the middle of its height is 25 pixels below the top.
    QTest::newRow("right of centre") << QPoint(30, 100) << QPoint(30, 75);
    QTest::newRow("on the centre") << QPoint(0, 0) << QPoint(0, -25);
    QTest::newRow("left of centre") << QPoint(-350, 47) << QPoint(-250, 22);
}

void TestOverlays::attachPoint()
{
    QFETCH(QPoint, position);
    QFETCH(QPoint, attach);
    LayerInfoConfig item = boxItem(100, 51);
    item.screenX = position.x();
    item.screenY = position.y();
    QCOMPARE(InfoBoxPlacer::attachPoint(item), attach);
}

void TestOverlays::oneLineTitleImageSize_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QMargins>("margins");

    // Without settings every margin is 10; each InfoBoxMargin key overrides one side.
    QTest::newRow("defaults") << QStringList() << QMargins(10, 10, 10, 10);
    QTest::newRow("from settings")
        << QStringList{QStringLiteral("0,InfoBoxMarginLeft,3"), QStringLiteral("0,InfoBoxMarginTop,5"),
                       QStringLiteral("0,InfoBoxMarginRight,7"), QStringLiteral("0,InfoBoxMarginBottom,11")}
        << QMargins(3, 5, 7, 11);
}

void TestOverlays::oneLineTitleImageSize()
{
    QFETCH(QStringList, settings);
    QFETCH(QMargins, margins);
    const auto file = settingsOf(settings);
    LayerInfoConfig item = titledItem(QStringLiteral("Borehole B-12"));
    const QImage image = InfoBoxRenderer::render(InfoBoxRenderer::layout(file.get()), &item);

    // The text is wrapped in the layout width of 200 less the left and right margins.
    const QRect text = textRect(item, 200 - margins.left() - margins.right(), false, item.title);
    QCOMPARE(image.size(), QSize(margins.left() + text.width() + margins.right(),
                                 margins.top() + text.height() + margins.bottom()));
    // render writes the image size back into imageRect. Without a link the label rect stays empty.
    QCOMPARE(item.imageRect, QRect(QPoint(0, 0), image.size()));
    QVERIFY(item.labelRect.isEmpty());
}

void TestOverlays::layoutFromSettingsIsBounded_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("marginLeft");

    // The width is expected within 16..4096 and the left margin within 0..256.
    QTest::newRow("negative width") << "InfoBoxWidth" << "-5" << 16 << 10;
    QTest::newRow("huge width") << "InfoBoxWidth" << "100000000" << 4096 << 10;
    QTest::newRow("narrow width") << "InfoBoxWidth" << "120" << 120 << 10;
    QTest::newRow("negative margin") << "InfoBoxMarginLeft" << "-3" << 200 << 0;
    QTest::newRow("huge margin") << "InfoBoxMarginLeft" << "99999" << 200 << 256;
}

void TestOverlays::layoutFromSettingsIsBounded()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(int, marginLeft);
    const auto file = settingsOf({QStringLiteral("0,%1,%2").arg(key, value)});
    const InfoBoxRenderer::Layout layout = InfoBoxRenderer::layout(file.get());
    QCOMPARE(layout.width, width);
    QCOMPARE(layout.marginLeft, marginLeft);

    // Whatever the settings say, the image is a sane size.
    LayerInfoConfig item = titledItem(QStringLiteral("Fault zone F-3 with a long title"));
    // Even with a negative font size, render must return a non-null image no larger than
    // MaxImageSide on either side.
    item.fontSize = -40;
    const QImage image = InfoBoxRenderer::render(layout, &item);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() <= InfoBoxRenderer::MaxImageSide);
    QVERIFY(image.height() <= InfoBoxRenderer::MaxImageSide);
}

// Icons 3 and 104 are expected to load at height 48. Icon 99 yields no icon, yet its column is
// still reserved in the width.
void TestOverlays::iconWidensTheBox_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("iconHeight");

    QTest::newRow("icon 3") << 3 << 48;
    QTest::newRow("icon 104") << 104 << 48;
    QTest::newRow("no such icon") << 99 << 0;
}

void TestOverlays::iconWidensTheBox()
{
    QFETCH(int, icon);
    QFETCH(int, iconHeight);
    LayerInfoConfig item = titledItem(QStringLiteral("Aquifer"));
    item.icon = icon;
    const QImage image = InfoBoxRenderer::render(InfoBoxRenderer::Layout(), &item);

    // The text column loses the icon and its margin.
    const QRect text = textRect(item, 200 - 10 - 10 - 10 - 48, false, item.title);
    QCOMPARE(image.width(), 10 + text.width() + 10 + 10 + 48);
    // The height follows whichever is taller, the text or the icon, each with top and bottom
    // margins.
    QCOMPARE(image.height(), qMax(10 + text.height() + 10, 10 + iconHeight + 10));
    // The icon stands at the top-left margins; the drawn icons are opaque in their middle.
    const QColor middle = image.pixelColor(10 + 24, 10 + 24);
    QCOMPARE(middle.alpha(), 255);
    if (iconHeight > 0) {
        // The icon file is scaled to width 48 the same way, so its middle pixel matches the drawn
        // one.
        const QImage expected = QImage(InfoBoxRenderer::iconPath(icon)).scaledToWidth(48, Qt::SmoothTransformation);
        QCOMPARE(middle.rgb(), expected.pixelColor(24, 24).rgb());
    }
}

// The link label is only drawn when a link file is set. It is bold and sits under the title, 10
// below it, and the image grows by the label's height plus 20.
void TestOverlays::linkLabelNeedsALinkFile()
{
    LayerInfoConfig item = titledItem(QStringLiteral("Tunnel"));
    item.linkLabel = QStringLiteral("report.pdf");
    const QRect title = textRect(item, 180, false, item.title);

    const QImage withoutFile = InfoBoxRenderer::render(InfoBoxRenderer::Layout(), &item);
    QCOMPARE(withoutFile.height(), 10 + title.height() + 10);
    QVERIFY(item.labelRect.isEmpty());

    item.linkFile = QStringLiteral("docs/report.pdf");
    const QImage withFile = InfoBoxRenderer::render(InfoBoxRenderer::Layout(), &item);
    const QRect label = textRect(item, 180, true, item.linkLabel);
    QCOMPARE(withFile.height(), 10 + title.height() + 10 + label.height() + 10 + 10);
    QCOMPARE(withFile.width(), 10 + qMax(title.width(), label.width()) + 10);
    // The label rect lies in image coordinates: top margin, title, then a 10-pixel gap, plus a
    // further 10 that the renderer adds before the label.
    QCOMPARE(item.labelRect, QRect(10, 10 + 10 + title.height() + 10, label.width(), label.height()));
    QVERIFY(item.labelRect.bottom() < withFile.height());
}

// Without a title the label starts at the top margin. The text colour's red component set to 1
// makes the label ink red.
void TestOverlays::labelWithoutTitleStaysInTheBox()
{
    LayerInfoConfig item = titledItem(QString());
    item.linkFile = QStringLiteral("photo.jpg");
    item.linkLabel = QStringLiteral("photo.jpg");
    item.textColor[0] = 1.0f;
    const QImage image = InfoBoxRenderer::render(InfoBoxRenderer::Layout(), &item);
    const QRect label = textRect(item, 180, true, item.linkLabel);
    QCOMPARE(image.height(), label.height() + 10 + 10);
    QCOMPARE(item.labelRect, QRect(10, 10, label.width(), label.height()));
    // Red label pixels lie inside the image.
    bool red = false;
    // The scan stops at the first red pixel found inside the label rect.
    for (int y = item.labelRect.top(); y <= item.labelRect.bottom() && !red; ++y)
        for (int x = item.labelRect.left(); x <= item.labelRect.right() && !red; ++x)
            red = image.pixelColor(x, y).red() > 200;
    QVERIFY(red);
}

// With no title and no link label, render returns a null image and resets imageRect, even though
// it held 10 x 10.
void TestOverlays::itemWithNothingToShowHasNoImage()
{
    LayerInfoConfig item = titledItem(QString());
    item.imageRect = QRect(0, 0, 10, 10);
    QVERIFY(InfoBoxRenderer::render(InfoBoxRenderer::Layout(), &item).isNull());
    QVERIFY(item.imageRect.isEmpty());
}

KELVA_TEST(TestOverlays)
#include "tst_overlays.moc"
