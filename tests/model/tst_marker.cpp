/*
 * Tests Marker, a labelled point whose position, label image and visibility come from its data
 * point, displacement, model offset, font, colours and layer. Label images are checked against
 * sizes measured with QPainter and against pixel patterns. A font loaded from the test data in
 * initTestCase keeps measurements independent of installed fonts. Markers without a model serve
 * the position and image tests; visibility needs a model with a named layer.
 */
#include "analysismodel.h"
#include "elementlayer.h"
#include "marker.h"
#include "testregistry.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

const int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Compares each coordinate separately so a failure names the axis that differs.
void comparePoint(const Point3D &actual, const Point3D &expected)
{
    QCOMPARE(actual.x, expected.x);
    QCOMPARE(actual.y, expected.y);
    QCOMPARE(actual.z, expected.z);
}

// The size the label's text takes when a painter lays it out on a full-size
// scratch image; labels measure more cheaply and must come out the same.
QSize textBoxSize(const QString &family, int pointSize, const QString &text)
{
    // 290 is the wrap width the label image must agree with; the 2000 height leaves room for
    // several lines.
    QImage device(290, 2000, QImage::Format_ARGB32);
    QFont font(family, pointSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    QPainter painter(&device);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(font);
    return painter.boundingRect(device.rect(), TextFlags, text).size();
}

bool isTextPixel(QRgb pixel)
{
    // Strong red, little blue, nearly opaque: matches red text on the blue background, but not the
    // background or the transparent corners.
    return qRed(pixel) > 160 && qBlue(pixel) < 96 && qAlpha(pixel) > 200;
}

int textPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += isTextPixel(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

} // namespace

class TestMarker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void positions();
    void labelImageSize_data();
    void labelImageSize();
    void labelImageIsFramedAndMirrored();
    void labelImageLifecycle();
    void hugeLabelsStayBounded_data();
    void hugeLabelsStayBounded();
    void visibilityFollowsModelAndLayer();

private:
    QString m_family;
};

void TestMarker::initTestCase()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(KELVA_TEST_DATA "/model/NotoMono-Regular.ttf"));
    QVERIFY(id >= 0);
    // The family name comes from the loaded file, so tests use whatever name the font declares.
    m_family = QFontDatabase::applicationFontFamilies(id).value(0);
    QVERIFY(!m_family.isEmpty());
}

void TestMarker::defaults()
{
    Marker marker(nullptr, 3, 1, 2, 3, QStringLiteral("label"));
    QCOMPARE(marker.id(), 3);
    // By default: the family shown at size 8, opaque black text on opaque white, no image or
    // texture until update, and visible with no layer.
    QCOMPARE(marker.fontFamily(), QStringLiteral("メイリオ"));
    QCOMPARE(marker.fontSize(), 8);
    QCOMPARE(QVector<float>(marker.textColor(), marker.textColor() + 4), (QVector<float>{0, 0, 0, 1}));
    QCOMPARE(QVector<float>(marker.backgroundColor(), marker.backgroundColor() + 4), (QVector<float>{1, 1, 1, 1}));
    QVERIFY(marker.image().isNull());
    QVERIFY(!marker.isImageChanged());
    QCOMPARE(marker.textureId(), 0u);
    QVERIFY(marker.isVisible());
    QVERIFY(!marker.layer());
    // The Windows UI font is mapped to an installed face that covers Japanese.
    QVERIFY(QFont::substitutes(QStringLiteral("メイリオ")).contains(QStringLiteral("Noto Sans CJK JP"), Qt::CaseInsensitive));
    QCOMPARE(QFontInfo(QFont(marker.fontFamily(), 8)).family(), QStringLiteral("Noto Sans CJK JP"));
}

void TestMarker::positions()
{
    Marker marker(nullptr, 7, 1, 2, 3, QString());
    QSignalSpy moved(&marker, &Marker::markerMoved);
    comparePoint(marker.position(), Point3D(1, 2, 3));
    comparePoint(marker.anchor(), Point3D(1, 2, 3));

    marker.setDisplacement(0.5, 0.5, -1);
    // The displacement moves position and anchor by (0.5, 0.5, -1) but leaves the data position at
    // (1, 2, 3).
    comparePoint(marker.position(), Point3D(1.5, 2.5, 2));
    comparePoint(marker.anchor(), Point3D(1.5, 2.5, 2));
    comparePoint(marker.dataPosition(), Point3D(1, 2, 3));
    comparePoint(marker.displacement(), Point3D(0.5, 0.5, -1));

    marker.shiftBy(-100, -200, 0);
    // A shift moves both: position 1.5 - 100 = -98.5 and data position 1 - 100 = -99. It is kept
    // as the model offset, and shifts emit no markerMoved.
    comparePoint(marker.position(), Point3D(-98.5, -197.5, 2));
    comparePoint(marker.dataPosition(), Point3D(-99, -198, 3));
    comparePoint(marker.modelOffset(), Point3D(-100, -200, 0));
    QCOMPARE(moved.count(), 0);

    // A point the user moved follows a later shift of the model.
    marker.setPosition(Point3D(10, 20, 30));
    QCOMPARE(moved.count(), 1);
    // setPosition emits markerMoved once, carrying the marker id 7, and leaves the data position
    // alone.
    QCOMPARE(moved.first().first().toInt(), 7);
    comparePoint(marker.dataPosition(), Point3D(-99, -198, 3));
    marker.shiftBy(5, 5, 0);
    // The set point (10, 20, 30) plus the shift (5, 5, 0) gives (15, 25, 30).
    comparePoint(marker.position(), Point3D(15, 25, 30));
    comparePoint(marker.anchor(), Point3D(15, 25, 30));
}

void TestMarker::labelImageSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("short") << "AB" << 1;
    QTest::newRow("line break") << "AB\nCD" << 2;
    // This text cannot fit on one line within 290 pixels and is expected to wrap to three.
    QTest::newRow("wrapping") << "borehole B-12 shows weathered granite below the fill layer" << 3;
}

void TestMarker::labelImageSize()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    Marker marker(nullptr, 1, 0, 0, 0, text);
    marker.setFont(m_family, 12);
    marker.update();

    const QSize box = textBoxSize(m_family, 12, text);
    // The image is the text box plus 10 pixels in each dimension, in ARGB32.
    QCOMPARE(marker.image().size(), box + QSize(10, 10));
    QCOMPARE(marker.image().format(), QImage::Format_ARGB32);

    QImage device(1, 1, QImage::Format_ARGB32);
    QFont font(m_family, 12);
    const QFontMetrics metrics(font, &device);
    // For n lines the box height is n line heights plus n - 1 leadings; two lines take 2 heights
    // and 1 leading.
    QCOMPARE(box.height(), lines * metrics.height() + (lines - 1) * metrics.leading());
    QVERIFY(box.width() <= 290);
    // A single unwrapped line is as wide as its advance, within a pixel of rounding.
    if (lines == 1)
        QVERIFY(qAbs(box.width() - metrics.horizontalAdvance(text)) <= 1);
}

void TestMarker::labelImageIsFramedAndMirrored()
{
    // The first line is one W and the second ten, so only the second reaches the right half of the
    // image.
    Marker marker(nullptr, 1, 0, 0, 0, QStringLiteral("W\nWWWWWWWWWW"));
    marker.setFont(m_family, 14);
    const float red[4] = {1, 0, 0, 0.2f}; // the text ignores its alpha
    const float blue[4] = {0, 0, 1, 1};
    marker.setTextColor(red);
    marker.setBackgroundColor(blue);
    marker.update();
    const QImage image = marker.image();
    const int w = image.width();
    const int h = image.height();

    // Rounded corners are left transparent; the edges are filled.
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    QCOMPARE(image.pixel(w / 2, 1), qRgba(0, 0, 255, 255));
    QCOMPARE(image.pixel(1, h / 2), qRgba(0, 0, 255, 255));

    // Stored upside down: the long second line lies in the upper half.
    const QRect rightUpper(w / 2, 0, w / 2, h / 2);
    const QRect rightLower(w / 2, h / 2, w / 2, h - h / 2);
    QVERIFY(textPixels(image, rightUpper) > 0);
    // The flip puts the long line in the upper half; without it the lower right would hold text.
    QCOMPARE(textPixels(image, rightLower), 0);
}

void TestMarker::labelImageLifecycle()
{
    Marker marker(nullptr, 1, 0, 0, 0, QStringLiteral("A"));
    marker.setFont(m_family, 10);
    marker.update();
    QVERIFY(!marker.image().isNull());
    QVERIFY(!marker.isImageChanged());
    marker.setTextureId(5);

    const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
    marker.setTextColor(grey);
    // Changing the text colour drops the image at once, and update builds it again; the background
    // colour and font behave the same below.
    QVERIFY(marker.image().isNull());
    marker.update();
    QVERIFY(!marker.image().isNull());
    marker.setBackgroundColor(grey);
    QVERIFY(marker.image().isNull());
    marker.setFont(m_family, 11);
    QVERIFY(marker.image().isNull());

    const QSize before = textBoxSize(m_family, 11, QStringLiteral("A"));
    // setText rebuilds the image straight away and marks it changed, one 11-point line high plus
    // 10.
    marker.setText(QStringLiteral("ABCD"));
    QVERIFY(marker.isImageChanged());
    QCOMPARE(marker.image().height(), before.height() + 10);
    QVERIFY(marker.image().width() > before.width() + 10);
    // Setting a texture id clears the changed flag.
    marker.setTextureId(9);
    QVERIFY(!marker.isImageChanged());
    QCOMPARE(marker.textureId(), 9u);
}

void TestMarker::hugeLabelsStayBounded_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QString>("text");
    // A point size of one million and a 16000-character text must both still give an image no
    // larger than 4096 on either side.
    QTest::newRow("huge font") << 1000000 << "AB";
    QTest::newRow("long text") << 10 << QString(QStringLiteral("stratum ")).repeated(2000);
}

void TestMarker::hugeLabelsStayBounded()
{
    QFETCH(int, pointSize);
    QFETCH(QString, text);
    Marker marker(nullptr, 1, 0, 0, 0, text);
    marker.setFont(m_family, pointSize);
    marker.update();
    QVERIFY(!marker.image().isNull());
    QVERIFY(marker.image().width() <= 4096);
    QVERIFY(marker.image().height() <= 4096);
}

void TestMarker::visibilityFollowsModelAndLayer()
{
    AnalysisModel model(QStringLiteral("site.dxf"), 0, QString());
    ElementLayer *road = model.createElementLayer(1, QStringLiteral("Road"), nullptr);
    Marker onRoad(&model, 1, 0, 0, 0, QStringLiteral("A"));
    onRoad.setLayerName(QStringLiteral("Road"));
    Marker elsewhere(&model, 2, 0, 0, 0, QStringLiteral("B"));
    elsewhere.setLayerName(QStringLiteral("No such layer"));
    // update looks the layer up by name; a name with no matching layer leaves the marker without
    // one.
    onRoad.update();
    elsewhere.update();
    QCOMPARE(onRoad.layer(), road);
    QVERIFY(!elsewhere.layer());
    QVERIFY(onRoad.isVisible() && elsewhere.isVisible());

    road->setVisible(false);
    // Hiding the layer hides only its own marker, while hiding the model hides markers with or
    // without a layer.
    QVERIFY(!onRoad.isVisible());
    QVERIFY(elsewhere.isVisible());

    model.setVisible(false);
    QVERIFY(!elsewhere.isVisible());
    // Restored so the deletion check below depends only on the layer.
    model.setVisible(true);

    // A deleted layer no longer hides the marker.
    model.deleteLayer(road);
    QVERIFY(!onRoad.layer());
    QVERIFY(onRoad.isVisible());
}

KELVA_TEST(TestMarker)
#include "tst_marker.moc"
