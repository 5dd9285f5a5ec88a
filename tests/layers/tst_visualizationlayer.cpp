/*
 * Qt Test cases for the VisualizationLayer base and its static helpers: kind names, colour-scale
 * records and copies, which layers a DXF export takes, DXF entity text, rotation matrices, and
 * lookup by distance along a LinePath. PlainStyledLayer makes the abstract base concrete, with no
 * colour field and settings that do nothing, so each result comes from the base alone. Rotation
 * checks go through applied, which turns a vector by a matrix about the origin, and near, which
 * allows an error of 1e-5. DXF checks read the handle values that follow each "  5" group code
 * line.
 */
#include "analysismodel.h"
#include "colorscaletestutil.h"
#include "contourlinelayer.h"
#include "linepath.h"
#include "listcolorscale.h"
#include "quietlog.h"
#include "swexception.h"
#include "testregistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cmath>

namespace {

// A styled layer of its own kind, for what the base does.
class PlainStyledLayer : public VisualizationLayer
{
public:
    PlainStyledLayer(AnalysisModel *model, int propertyNumber)
        : VisualizationLayer(model, nullptr, 1, propertyNumber)
    {
    }
    // A colour field of -1 means there is no component to colour by.
    int colorField() const override { return -1; }
    void readSettings(const QStringList &) override {}
    void writeSettings(QStringList &) override {}
};

// Rotating about (0, 0, 0) applies m alone. The doubles are local copies because rotateAboutCenter
// writes its results back through pointers.
QVector3D applied(const double *m, const QVector3D &v)
{
    double x = v.x(), y = v.y(), z = v.z();
    VisualizationLayer::rotateAboutCenter(0, 0, 0, &x, &y, &z, m);
    return QVector3D(float(x), float(y), float(z));
}

// Uses a tolerance of 1e-5 so that float round-off after a rotation still counts as equal.
bool near(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-5f;
}

// The values written after each "  5" handle code, in order.
QStringList handlesIn(const QString &dxf)
{
    const QStringList lines = dxf.split(QLatin1Char('\n'));
    QStringList handles;
    // The bound i + 1 < size skips a trailing "  5" that has no value line after it, instead of
    // reading past the end.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (lines.at(i) == QLatin1String("  5"))
            handles << lines.at(i + 1);
    }
    return handles;
}

} // namespace

class TestVisualizationLayer : public QObject
{
    Q_OBJECT

private slots:
    void kindNames_data();
    void kindNames();
    void colorScaleRecord();
    void setColorScale();
    void createdLayerHasNoGroupsAndItsName();
    void dxfExportTakesVisiblePlainLayersAndItself();
    void vectorRotation_data();
    void vectorRotation();
    void planeRotation_data();
    void planeRotation();
    void rotateAboutCenterAddsTranslation();
    void dxfPolylineAndText();
    void linePath_data();
    void linePath();
    void linePathOfNoLine();
};

void TestVisualizationLayer::kindNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("point") << 1 << "Simple(pt)";
    QTest::newRow("hexahedron") << 7 << "Simple(hex)";
    QTest::newRow("UCD nodal") << 9 << "Ucd(nodal)";
    QTest::newRow("row series without a class") << 12 << "ZelvoTimeSeries_Row";
    QTest::newRow("polar vector") << 32 << "Simple(polar vector)";
    QTest::newRow("contour") << 41 << "ContourLine";
    // Kinds that have no name, here 0, 10 and 42, give an empty string.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("10") << 10 << "";
    QTest::newRow("42") << 42 << "";
}

void TestVisualizationLayer::kindNames()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QCOMPARE(VisualizationLayer::kindName(kind), name);
}

void TestVisualizationLayer::colorScaleRecord()
{
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    PlainStyledLayer layer(&model, 1);
    layer.setName(QStringLiteral("A"));
    // A layer that has no scale yet produces no records.
    QVERIFY(layer.colorScaleRecords().isEmpty());
    const auto scale = makeScale({{0.0, Blue}, {10.0, Red}});
    layer.setColorScale(scale.get());

    // The whole record, starting with "90" and the name "A_CS" and followed by the scale's fields,
    // is compared as it stands, so any change in field order shows up here.
    const QStringList record{"90", "A_CS", "2", "0", "0", "0", "1", "10", "1", "0", "0", "100"};
    QCOMPARE(layer.colorScaleRecords(), QList<QStringList>{record});
    QCOMPARE(layer.colorScaleRecordNames(), QStringList{"A_CS"});
    // An empty layer name still gets the suffix, so the name field becomes "_CS".
    layer.setName(QString());
    QStringList unnamed;
    layer.writeColorScale(unnamed);
    QCOMPARE(unnamed.at(1), QStringLiteral("_CS"));

    PlainStyledLayer reader(&model, 2);
    reader.setColorScale(makeScale({{5.0, Green}}).get());
    // Reading the record replaces the reader's one-entry scale with the two entries 0 → Blue and
    // 10 → Red.
    reader.readColorScale(record);
    QCOMPARE(entriesOf(*reader.colorScale()), (Entries{{0.0, Blue}, {10.0, Red}}));
}

void TestVisualizationLayer::setColorScale()
{
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    PlainStyledLayer layer(&model, 1);
    // Passing nullptr to a layer that has no scale leaves it without one.
    layer.setColorScale(nullptr);
    QVERIFY(!layer.colorScale());

    const auto numerical = makeScale({{1.0, Red}});
    // The layer keeps its own copy, not the given pointer, so the makeScale temporary can be
    // destroyed after the call.
    layer.setColorScale(numerical.get());
    ColorScale *own = layer.colorScale();
    QVERIFY(own && own != numerical.get());
    QCOMPARE(entriesOf(*own), (Entries{{1.0, Red}}));
    // A later scale is copied into the same object, so a pointer taken earlier from colorScale()
    // stays valid and sees the new entries.
    layer.setColorScale(makeScale({{2.0, Blue}}).get());
    QCOMPARE(layer.colorScale(), own);
    QCOMPARE(entriesOf(*own), (Entries{{2.0, Blue}}));

    ListColorScale list;
    list.addEntry(QStringLiteral("sand"), Green);
    // A list scale changes the held scale's type to List, with the one entry "sand".
    layer.setColorScale(&list);
    QCOMPARE(layer.colorScale()->scaleType(), int(ColorScale::List));
    QCOMPARE(layer.colorScale()->count(), 1);
    // Passing nullptr once a scale is held leaves that scale as it is, still with 1 entry.
    layer.setColorScale(nullptr);
    QCOMPARE(layer.colorScale()->count(), 1);
}

void TestVisualizationLayer::createdLayerHasNoGroupsAndItsName()
{
    const QuietLog quiet;
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    PlainStyledLayer layer(&model, 1);
    // A new base layer reports dimension -1 and a black colour.
    QCOMPARE(layer.dimension(), -1);
    QCOMPARE(layer.color(), QColor(Qt::black));
    VisualizationLayer *created = model.createVisualizationLayer(
        nullptr, ContourLineLayer::KindCode, QStringLiteral("lines"), {}, false);
    QCOMPARE(created->displayName(), QStringLiteral("lines"));
}

void TestVisualizationLayer::dxfExportTakesVisiblePlainLayersAndItself()
{
    const QuietLog quiet;
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    ElementLayer *shown = model.createElementLayer(1, QStringLiteral("shown"), nullptr);
    model.createElementLayer(2, QStringLiteral("hidden"), nullptr)->setVisible(false);
    model.createVisualizationLayer(nullptr, ContourLineLayer::KindCode, QStringLiteral("c"), {},
                                   false);
    model.createElementLayer(4, QStringLiteral("ucd"), nullptr)
        ->setDisplayCategory(ElementLayer::UcdCategory);
    VisualizationLayer *layer = model.createVisualizationLayer(
        nullptr, ContourLineLayer::KindCode, QStringLiteral("this"), {}, false);
    // The export takes the visible plain element layer and then the exporting layer itself. The
    // hidden layer, the UCD-category layer and the other contour layer are left out.
    QCOMPARE(layer->dxfExportLayers(), (QList<ElementLayer *>{shown, layer}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.dxf"));
    layer->exportDxf(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The layer name is matched between CRLF line ends, so only a whole line "shown" counts.
    QVERIFY(written.contains("\r\nshown\r\n"));
    QVERIFY(!written.contains("hidden"));
    QVERIFY(written.trimmed().endsWith("EOF"));
}

void TestVisualizationLayer::vectorRotation_data()
{
    QTest::addColumn<QVector3D>("a");
    QTest::addColumn<QVector3D>("b");
    QTest::newRow("same") << QVector3D(0, 0, 1) << QVector3D(0, 0, 1);
    // Exactly and nearly opposite vectors give no unique rotation axis. These rows check that the
    // matrix still turns a onto b and that every entry stays finite.
    QTest::newRow("opposite turns a onto b") << QVector3D(0, 0, 1) << QVector3D(0, 0, -1);
    QTest::newRow("opposite, across z") << QVector3D(1, 0, 0) << QVector3D(-1, 0, 0);
    QTest::newRow("quarter turn") << QVector3D(1, 0, 0) << QVector3D(0, 1, 0);
    // Only directions count: (0, 0, 3) to (2, 0, 2) is a 45° turn.
    QTest::newRow("unnormalised") << QVector3D(0, 0, 3) << QVector3D(2, 0, 2);
    QTest::newRow("nearly parallel")
        << QVector3D(0.6f, 0.8f, 0.0f) << QVector3D(0.6f, 0.8f, 1e-4f);
    QTest::newRow("nearly opposite")
        << QVector3D(0.6f, 0.8f, 0.0f) << QVector3D(-0.6f, -0.8f, 1e-4f);
}

void TestVisualizationLayer::vectorRotation()
{
    QFETCH(QVector3D, a);
    QFETCH(QVector3D, b);
    double m[16];
    VisualizationLayer::vectorRotationMatrix(a, b, m);
    // Every entry must be finite, which catches a division by a zero-length cross product in the
    // parallel and opposite rows.
    for (double value : m)
        QVERIFY(std::isfinite(value));
    const QVector3D turned = applied(m, a.normalized());
    QVERIFY2((turned - b.normalized()).length() < 2e-4f,
             qPrintable(QStringLiteral("%1 %2 %3").arg(turned.x()).arg(turned.y()).arg(turned.z())));
    // m[15] must be 1, and the other six entries of the last row and column must add up to 0.
    QCOMPARE(m[15], 1.0);
    QCOMPARE(m[3] + m[7] + m[11] + m[12] + m[13] + m[14], 0.0);
}

void TestVisualizationLayer::planeRotation_data()
{
    QTest::addColumn<double>("angle1");
    QTest::addColumn<double>("angle2");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QVector3D>("from");
    QTest::addColumn<QVector3D>("to");
    // angle1 of 90 tilts y onto z, and reverse sends it to -z instead. angle2 of 90 turns x onto
    // -y. With both applied, y still ends on z.
    QTest::newRow("tilt") << 90.0 << 0.0 << false << QVector3D(0, 1, 0) << QVector3D(0, 0, 1);
    QTest::newRow("tilt reversed") << 90.0 << 0.0 << true << QVector3D(0, 1, 0)
                                   << QVector3D(0, 0, -1);
    QTest::newRow("turn") << 0.0 << 90.0 << false << QVector3D(1, 0, 0) << QVector3D(0, -1, 0);
    QTest::newRow("tilt, then turn") << 90.0 << 90.0 << false << QVector3D(0, 1, 0)
                                     << QVector3D(0, 0, 1);
}

void TestVisualizationLayer::planeRotation()
{
    QFETCH(double, angle1);
    QFETCH(double, angle2);
    QFETCH(bool, reverse);
    QFETCH(QVector3D, from);
    QFETCH(QVector3D, to);
    double m[16];
    VisualizationLayer::planeRotationMatrix(angle1, angle2, m, reverse);
    QVERIFY(near(applied(m, from), to));
}

void TestVisualizationLayer::rotateAboutCenterAddsTranslation()
{
    // Row-major layout: the translation (5, 6, 7) sits in m[3], m[7] and m[11] on top of an
    // identity rotation.
    double m[16] = {1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1};
    Point3D p(1, 2, 3);
    // The identity rotation about (10, 10, 10) leaves (1, 2, 3) where it is, then the translation
    // adds (5, 6, 7) to give (6, 8, 10).
    VisualizationLayer::rotatePointAboutCenter(Point3D(10, 10, 10), p, m);
    QCOMPARE(p.x, 6.0);
    QCOMPARE(p.y, 8.0);
    QCOMPARE(p.z, 10.0);

    // Equal points have no direction: the identity, never NaN.
    VisualizationLayer::directionRotationMatrix(Point3D(1, 1, 1), Point3D(1, 1, 1), m);
    QVERIFY(near(applied(m, QVector3D(0, 0, 1)), QVector3D(0, 0, 1)));
    // From the origin towards (0, 0, -5) the matrix turns +z onto -z.
    VisualizationLayer::directionRotationMatrix(Point3D(0, 0, 0), Point3D(0, 0, -5), m);
    QVERIFY(near(applied(m, QVector3D(0, 0, 1)), QVector3D(0, 0, -1)));
}

void TestVisualizationLayer::dxfPolylineAndText()
{
    QString text;
    QTextStream out(&text);
    // Handles are written in hex, starting one past handle. From 10, the polyline takes b, its
    // SEQEND c, and the three vertices d, e and f, so handle ends at 15.
    int handle = 10;
    VisualizationLayer::writeDxfPolyline(
        out, QStringLiteral("ValueGraph"), &handle, 2,
        {Point3D(4000000.123, 1, 2), Point3D(0, 0, 0), Point3D(-1.5, 0, 0)});
    out.flush();
    QCOMPARE(handle, 15);
    QCOMPARE(handlesIn(text), (QStringList{"b", "d", "e", "f", "c"}));
    // The 2 becomes the polyline's group 330 owner, and each vertex names the polyline handle b as
    // its owner. The x value 4000000.123 is printed at full double precision, rounding digits
    // included.
    QVERIFY(text.startsWith(QLatin1String(
        "  0\nPOLYLINE\n  5\nb\n330\n2\n100\nAcDbEntity\n  8\nValueGraph\n100\nAcDb3dPolyline\n"
        " 66\n  1\n  6\nContinuous\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n     0\n"
        "  0\nVERTEX\n  5\nd\n330\nb\n100\nAcDbEntity\n  8\nValueGraph\n100\nAcDbVertex\n"
        "100\nAcDb3dPolylineVertex\n  6\nContinuous\n 10\n4000000.12300000014\n")));
    QVERIFY(text.endsWith(QLatin1String("  0\nSEQEND\n  5\nc\n330\nb\n100\nAcDbEntity\n  8\n"
                                        "ValueGraph\n  6\nContinuous\n")));

    text.clear();
    handle = 10;
    // An empty point list still writes the polyline and its SEQEND, using handles b and c, so
    // handle ends at 12.
    VisualizationLayer::writeDxfPolyline(out, QStringLiteral("Axis"), &handle, 2, {});
    out.flush();
    QCOMPARE(handle, 12);
    QCOMPARE(handlesIn(text), (QStringList{"b", "c"}));

    text.clear();
    handle = 10;
    // MTEXT writes only handle b, yet handle still ends at 12.
    VisualizationLayer::writeDxfMText(out, QStringLiteral("Axis"), &handle, 2, 1, 2, 3,
                                      QStringLiteral("12.5"));
    out.flush();
    QCOMPARE(handle, 12);
    QCOMPARE(text, QStringLiteral("  0\nMTEXT\n  5\nb\n330\n2\n100\nAcDbEntity\n  8\nAxis\n"
                                  "100\nAcDbMText\n 10\n1.00000000000\n 20\n2.00000000000\n"
                                  " 30\n3.00000000000\n 40\n1.0\n  1\n12.5\n"));
}

void TestVisualizationLayer::linePath_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("foundWithDirection");
    QTest::addColumn<QVector3D>("point");
    QTest::addColumn<QVector3D>("direction");
    // (0,0,0) -> (3,0,0) -> (3,0,0) again -> (3,4,0): lengths 3, 0, 4.
    QTest::newRow("before the start") << -1.0 << true << true << QVector3D(-1, 0, 0)
                                      << QVector3D(3, 0, 0);
    QTest::newRow("inside the first") << 1.5 << true << true << QVector3D(1.5, 0, 0)
                                      << QVector3D(3, 0, 0);
    // At distance 3 the zero-length segment does not supply the direction; it stays the first
    // segment's (3, 0, 0).
    QTest::newRow("at the empty segment") << 3.0 << true << true << QVector3D(3, 0, 0)
                                          << QVector3D(3, 0, 0);
    QTest::newRow("inside the last") << 5.0 << true << true << QVector3D(3, 2, 0)
                                     << QVector3D(0, 4, 0);
    QTest::newRow("at the end") << 7.0 << true << true << QVector3D(3, 4, 0)
                                << QVector3D(0, 4, 0);
    // Within 1e-6 past the end, only pointAndDirectionAtDistance accepts the distance and returns
    // the end point; pointAtDistance already fails.
    QTest::newRow("within 1e-6 past the end") << 7.0 + 5e-7 << false << true
                                              << QVector3D(3, 4, 0) << QVector3D(0, 4, 0);
    QTest::newRow("past the end") << 7.0 + 1e-5 << false << false << QVector3D() << QVector3D();
}

void TestVisualizationLayer::linePath()
{
    QFETCH(double, distance);
    QFETCH(bool, found);
    QFETCH(bool, foundWithDirection);
    QFETCH(QVector3D, point);
    QFETCH(QVector3D, direction);
    const QuietLog quiet;
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    model.addNode(1, 0, 0, 0);
    model.addNode(2, 3, 0, 0);
    model.addNode(3, 3, 0, 0);
    model.addNode(4, 3, 4, 0);
    // Line elements of type 102 join nodes 1–2, 2–3 and 3–4. Nodes 2 and 3 coincide, which gives
    // the zero-length middle segment and a total length of 3 + 0 + 4 = 7.
    for (int i = 1; i <= 3; ++i) {
        const int ends[] = {i, i + 1};
        model.addElement(i, 102, 1, ends);
    }
    model.finalizeModel();
    const LinePath path(model.elementLayer(1));
    QCOMPARE(path.totalLength(), 7.0);

    // Filling at with -9 values shows whether a successful lookup really wrote the point.
    Point3D at(-9, -9, -9);
    QCOMPARE(path.pointAtDistance(distance, at), found);
    if (found)
        QVERIFY(near(QVector3D(float(at.x), float(at.y), float(at.z)), point));
    QVector3D along;
    at = Point3D(-9, -9, -9);
    QCOMPARE(path.pointAndDirectionAtDistance(distance, at, along), foundWithDirection);
    if (foundWithDirection) {
        QVERIFY(near(QVector3D(float(at.x), float(at.y), float(at.z)), point));
        QCOMPARE(along, direction);
    }
}

void TestVisualizationLayer::linePathOfNoLine()
{
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    PlainStyledLayer styled(&model, 1);
    // A path over a layer with no line elements is empty, and every lookup fails, even at distance
    // 0.
    const LinePath path(&styled);
    Point3D at;
    QVector3D along;
    QVERIFY(path.isEmpty());
    QVERIFY(!path.pointAtDistance(0.0, at));
    QVERIFY(!path.pointAndDirectionAtDistance(0.0, at, along));
}

KELVA_TEST(TestVisualizationLayer)
#include "tst_visualizationlayer.moc"
