/*
 * Tests the coordinate systems that CoordinateSystemFactory builds from a datum, a kind and a zone
 * number, and how AnalysisModel applies them to its nodes. Per these tests, kind 0 is
 * longitude/latitude, kind 1 is UTM and kind 2 is the numbered plane zones, both projected kinds
 * being GaussKrueger projections; datum 1 is the Tokyo datum on the Bessel ellipsoid, and datum 0
 * uses GRS80. toProjected takes longitude and latitude in degrees and returns easting x and
 * northing y in metres, and toGeographic goes back; a Tokyo system's geographic side matches an
 * ITRF system's, so chaining the two moves a point between datums. The model tests load a settings
 * text, then check that nodes and the bounding box were converted, or left untouched when the
 * settings or a node fail.
 */
#include "analysismodel.h"
#include "coordinatesystemfactory.h"
#include "elementlayer.h"
#include "gausskrueger.h"
#include "itrf94.h"
#include "modelinfofile.h"
#include "swexception.h"
#include "testregistry.h"
#include "tokyodatum.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

constexpr double kToRadians = M_PI / 180.0;
// In degrees, 1e-9 is about a tenth of a millimetre on the ground.
constexpr double kAngleTolerance = 1e-9;
// Heights are dropped on each side of a datum shift, and the two ellipsoid
// normals differ: a round trip through the Tokyo datum drifts by millimetres.
constexpr double kDatumRoundTripDegrees = 1e-7;
constexpr double kDatumRoundTripMetres = 0.01;

// Turns degrees, minutes and seconds into decimal degrees: dms(139, 50) is 139.8333...
double dms(double degrees, double minutes, double seconds = 0.0)
{
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

// Builds through a fresh factory; invalid arguments throw SwException.
std::unique_ptr<CoordinateSystem> create(int datum, int kind, int zone)
{
    return CoordinateSystemFactory().createCoordinateSystem(datum, kind, zone);
}

// Three nodes in plane zone 9: its origin, Tokyo Station and a point on the
// central meridian.
std::unique_ptr<AnalysisModel> zone9Model()
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("site.dxf"), 0, QString());
    model->addNode(1, 0.0, 0.0, 5.0);
    model->addNode(2, -5995.185, -35367.230, -2.0);
    model->addNode(3, 0.0, 20000.0, 40.0);
    return model;
}

// Hands the model a settings file with the given text; returns the error, if any.
QString applySettings(AnalysisModel &model, const char *text)
{
    // The text is parsed before the model sees it, and setModelInfoFile is the call that may
    // throw.
    auto *settings = new ModelInfoFile;
    settings->load(QByteArray(text));
    try {
        model.setModelInfoFile(settings);
    } catch (const SwException &e) {
        return e.message();
    }
    return QString();
}

// Returns an empty string when the factory accepts the arguments, and the exception message
// otherwise.
QString failureOf(int datum, int kind, int zone)
{
    try {
        create(datum, kind, zone);
    } catch (const SwException &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestCoordinateSystem : public QObject
{
    Q_OBJECT

private slots:
    void factoryChecks_data();
    void factoryChecks();
    void planeZoneOrigins_data();
    void planeZoneOrigins();
    void utmCentralMeridians_data();
    void utmCentralMeridians();
    void tokyoStationInZone9();
    void centralMeridianNorthOfOrigin();
    void utmSouthernHemisphere();
    void quarterMeridian_data();
    void quarterMeridian();
    void roundTrips_data();
    void roundTrips();
    void ellipsoids();
    void earthCentredRoundTrip();
    void tokyoShiftIsTranslation();
    void tokyoDatumOrigin();
    void tokyoPointToItrfAndBack();
    void nonFiniteInputThrows_data();
    void nonFiniteInputThrows();
    void absurdNorthingStopsIterating();
    void modelShownConverted();
    void modelWithoutConversion_data();
    void modelWithoutConversion();
    void modelRefusesIllegalSettings_data();
    void modelRefusesIllegalSettings();
    void modelKeepsNodesWhenANodeFails();
};

void TestCoordinateSystem::factoryChecks_data()
{
    QTest::addColumn<int>("datum");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("message");

    // The expected messages are held under the names of what was refused (datum, zone and kind)
    // and compared as exact strings.
    const QString datum = QStringLiteral("測地系");
    const QString zone = QStringLiteral("座標系番号");
    const QString kind = QStringLiteral("座標系");
    // UTM accepts zones 1 to 60 and the plane kind accepts zones 1 to 19, so 0, 61 and 20 fail.
    QTest::newRow("UTM zone 0") << 0 << 1 << 0 << zone;
    QTest::newRow("UTM zone 61") << 0 << 1 << 61 << zone;
    QTest::newRow("plane zone 0") << 1 << 2 << 0 << zone;
    QTest::newRow("plane zone 20") << 0 << 2 << 20 << zone;
    QTest::newRow("kind 3") << 0 << 3 << 1 << kind;
    QTest::newRow("kind -1") << 2 << -1 << 1 << kind;
    // A bad datum is reported even when the zone or kind is also bad.
    QTest::newRow("datum 3 before zone") << 3 << 1 << 0 << datum;
    QTest::newRow("datum 3 before kind") << 3 << 3 << 1 << datum;
    QTest::newRow("datum -1") << -1 << 0 << 0 << datum;
    // Kind 0 does not look at the zone, so 999 is accepted.
    QTest::newRow("lon/lat ignores zone") << 1 << 0 << 999 << QString();
    QTest::newRow("UTM zone 1") << 0 << 1 << 1 << QString();
    QTest::newRow("UTM zone 60, datum 2") << 2 << 1 << 60 << QString();
    QTest::newRow("plane zone 19, Tokyo") << 1 << 2 << 19 << QString();
}

void TestCoordinateSystem::factoryChecks()
{
    QFETCH(int, datum);
    QFETCH(int, kind);
    QFETCH(int, zone);
    QFETCH(QString, message);
    QCOMPARE(failureOf(datum, kind, zone), message);
}

void TestCoordinateSystem::planeZoneOrigins_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    // The published origins in degrees and minutes.
    const double origins[19][3] = {
        {33, 129, 30}, {33, 131, 0}, {36, 132, 10}, {33, 133, 30}, {36, 134, 20},
        {36, 136, 0}, {36, 137, 10}, {36, 138, 30}, {36, 139, 50}, {40, 140, 50},
        {44, 140, 15}, {44, 142, 15}, {44, 144, 15}, {26, 142, 0}, {26, 127, 30},
        {26, 124, 0}, {26, 131, 0}, {20, 136, 0}, {26, 154, 0},
    };
    // Latitudes are whole degrees, while longitudes combine degrees and minutes through dms.
    for (int i = 0; i < 19; ++i) {
        QTest::addRow("zone %d", i + 1)
            << i + 1 << origins[i][0] << dms(origins[i][1], origins[i][2]);
    }
}

void TestCoordinateSystem::planeZoneOrigins()
{
    QFETCH(int, zone);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const auto system = create(0, 2, zone);
    double x, y;
    // Each zone's origin must project to (0, 0) within a micrometre.
    system->toProjected(longitude, latitude, &x, &y);
    QVERIFY2(std::fabs(x) < 1e-6 && std::fabs(y) < 1e-6, qPrintable(QString::number(x) + ", "
                                                                     + QString::number(y)));

    // Moving 0.1 degree north and east must give positive x and y, showing that x grows east and y
    // north; 0.1 degree of latitude is about 11 km, and of longitude at least 8 km at these
    // latitudes.
    system->toProjected(longitude + 0.1, latitude + 0.1, &x, &y);
    QVERIFY(x > 8000.0);
    QVERIFY(y > 11000.0);
}

void TestCoordinateSystem::utmCentralMeridians_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<double>("centralMeridian");
    // UTM zone z has central meridian 6z - 183 degrees: zone 1 gives -177 and zone 54 gives 141.
    QTest::newRow("zone 1") << 1 << -177.0;
    QTest::newRow("zone 31") << 31 << 3.0;
    QTest::newRow("zone 54") << 54 << 141.0;
    QTest::newRow("zone 60") << 60 << 177.0;
}

void TestCoordinateSystem::utmCentralMeridians()
{
    QFETCH(int, zone);
    QFETCH(double, centralMeridian);
    const auto system = create(0, 1, zone);
    double x, y;
    system->toProjected(centralMeridian, 0.0, &x, &y);
    // On the central meridian at the equator, UTM gives the false easting of 500,000 and a
    // northing of 0.
    QCOMPARE(x, 500000.0);
    QCOMPARE(y, 0.0);
    system->toProjected(centralMeridian - 1.0, 0.0, &x, &y);
    // One degree at the equator is about 111 km, so x must fall by more than 100 km.
    QVERIFY(x < 500000.0 - 100000.0);
}

void TestCoordinateSystem::tokyoStationInZone9()
{
    const auto system = create(0, 2, 9);
    double x, y;
    // These are the coordinates that zone9Model gives node 2.
    system->toProjected(139.7671, 35.6812, &x, &y);
    QVERIFY2(std::fabs(x - -5995.185) < 1e-3, qPrintable(QString::number(x, 'f', 6)));
    QVERIFY2(std::fabs(y - -35367.230) < 1e-3, qPrintable(QString::number(y, 'f', 6)));

    double lon, lat;
    // The inverse must recover the input within kAngleTolerance.
    system->toGeographic(x, y, &lon, &lat);
    QVERIFY(std::fabs(lon - 139.7671) < kAngleTolerance);
    QVERIFY(std::fabs(lat - 35.6812) < kAngleTolerance);
}

void TestCoordinateSystem::centralMeridianNorthOfOrigin()
{
    // Built directly from an ellipsoid, origin latitude, origin longitude, false easting, false
    // northing and scale; these are plane zone 9's values from the origin table.
    GaussKrueger zone9(std::make_unique<ITRF94>(), 36.0, dms(139, 50), 0.0, 0.0, 0.9999);
    double x, y;
    zone9.toProjected(dms(139, 50), 37.5, &x, &y);
    QVERIFY(std::fabs(x) < 1e-9);
    // On the central meridian, the northing is the scale times the meridian arc from 36 to 37.5
    // degrees.
    const double arc = zone9.meridianArc(37.5 * kToRadians) - zone9.meridianArc(36.0 * kToRadians);
    QCOMPARE(y, 0.9999 * arc);
    QVERIFY(std::fabs(y - 0.9999 * 166497.0) < 100.0); // 1.5 degrees of arc, roughly
    // footpointLatitude must turn that northing back into 37.5 degrees, expressed in radians.
    QVERIFY(std::fabs(zone9.footpointLatitude(y) - 37.5 * kToRadians) < 1e-12);
}

void TestCoordinateSystem::utmSouthernHemisphere()
{
    const auto utm54 = create(0, 1, 54);
    // Uses the same parameters as UTM zone 54 and is built only to read meridianArc.
    GaussKrueger reference(std::make_unique<ITRF94>(), 0.0, 141.0, 500000.0, 0.0, 0.9996);
    double x, y;
    utm54->toProjected(141.0, -10.0, &x, &y);
    QCOMPARE(x, 500000.0);
    // South of the equator the northing is negative, because no false northing is added.
    QCOMPARE(y, -0.9996 * reference.meridianArc(10.0 * kToRadians));

    // A point 2.5 degrees east of the central meridian and far south of the equator, projected and
    // then taken back.
    utm54->toProjected(143.5, -33.25, &x, &y);
    QVERIFY(x > 700000.0);
    QVERIFY(y < -3600000.0);
    double lon, lat;
    utm54->toGeographic(x, y, &lon, &lat);
    QVERIFY(std::fabs(lon - 143.5) < kAngleTolerance);
    QVERIFY(std::fabs(lat - -33.25) < kAngleTolerance);
}

void TestCoordinateSystem::quarterMeridian_data()
{
    QTest::addColumn<int>("datum");
    QTest::addColumn<double>("length");
    // The meridian arc from the equator to the pole on each ellipsoid, checked to within a
    // millimetre.
    QTest::newRow("GRS80") << 0 << 10001965.7293;
    QTest::newRow("Bessel 1841") << 1 << 10000855.7646;
}

void TestCoordinateSystem::quarterMeridian()
{
    QFETCH(int, datum);
    QFETCH(double, length);
    const auto system = create(datum, 1, 54);
    // The factory's UTM systems are GaussKrueger objects, which gives access to meridianArc.
    const auto *projection = dynamic_cast<const GaussKrueger *>(system.get());
    QVERIFY(projection);
    QVERIFY2(std::fabs(projection->meridianArc(M_PI / 2.0) - length) < 1e-3,
             qPrintable(QString::number(projection->meridianArc(M_PI / 2.0), 'f', 6)));
    QCOMPARE(projection->meridianArc(0.0), 0.0);
    // The arc is zero at the equator and odd in latitude.
    QCOMPARE(projection->meridianArc(-0.3), -projection->meridianArc(0.3));
}

void TestCoordinateSystem::roundTrips_data()
{
    QTest::addColumn<int>("datum");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("zone");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");

    // The rows reach zone edges, the southern hemisphere, zone 1 next to 180 degrees, datum 2 and
    // the lon/lat kind on the Tokyo datum.
    QTest::newRow("zone 1, Nagasaki") << 0 << 2 << 1 << 129.87 << 32.75;
    QTest::newRow("zone 11, Sapporo, Tokyo datum") << 1 << 2 << 11 << 141.35 << 43.06;
    QTest::newRow("zone 16, Ishigaki") << 2 << 2 << 16 << 124.16 << 24.34;
    QTest::newRow("zone 19, Minamitorishima") << 0 << 2 << 19 << 153.98 << 24.28;
    QTest::newRow("zone 9, 1.5 degrees off") << 0 << 2 << 9 << 141.3 << 37.2;
    QTest::newRow("UTM 54 zone edge") << 0 << 1 << 54 << 143.99 << 42.0;
    QTest::newRow("UTM 54 Tokyo datum") << 1 << 1 << 54 << 140.1 << 36.2;
    QTest::newRow("UTM 1 south") << 0 << 1 << 1 << -179.5 << -17.0;
    QTest::newRow("lon/lat Tokyo datum") << 1 << 0 << 0 << 135.5 << 34.7;
}

void TestCoordinateSystem::roundTrips()
{
    QFETCH(int, datum);
    QFETCH(int, kind);
    QFETCH(int, zone);
    QFETCH(double, lon);
    QFETCH(double, lat);
    const auto system = create(datum, kind, zone);
    // Only datum 1 rows take the looser bound, since their round trip passes through the datum
    // shift in both directions.
    const double tolerance = datum == 1 ? kDatumRoundTripDegrees : kAngleTolerance;
    double x, y, backLon, backLat;
    system->toProjected(lon, lat, &x, &y);
    system->toGeographic(x, y, &backLon, &backLat);
    QVERIFY2(std::fabs(backLon - lon) < tolerance, qPrintable(QString::number(backLon - lon)));
    QVERIFY2(std::fabs(backLat - lat) < tolerance, qPrintable(QString::number(backLat - lat)));
}

void TestCoordinateSystem::ellipsoids()
{
    // The names and defining constants of the two ellipsoids are compared exactly.
    const ITRF94 grs80;
    QCOMPARE(grs80.name(), QStringLiteral("GRS80"));
    QCOMPARE(grs80.semiMajorAxis(), 6378137.0);
    QCOMPARE(grs80.flattening(), 0.003352810681182319);

    const TokyoDatum bessel;
    QCOMPARE(bessel.name(), QStringLiteral("Bessel 1841"));
    QCOMPARE(bessel.semiMajorAxis(), 6377397.155);
    QCOMPARE(bessel.flattening(), 0.003342773182174806);
}

void TestCoordinateSystem::earthCentredRoundTrip()
{
    const TokyoDatum bessel;
    // Latitude and longitude in degrees with height in metres, including a south-western point,
    // one near the pole and a negative height.
    const double points[][3] = {{35.0, 139.0, 0.0}, {-45.0, -60.0, 1200.0}, {89.9, 10.0, -50.0}};
    for (const auto &p : points) {
        double x, y, z, phi, lambda, h;
        // toEcef takes radians and a height, and fromEcef returns latitude, longitude and height
        // in that same order.
        bessel.toEcef(p[0] * kToRadians, p[1] * kToRadians, p[2], &x, &y, &z);
        bessel.fromEcef(x, y, z, &phi, &lambda, &h);
        QVERIFY(std::fabs(phi - p[0] * kToRadians) < 1e-12);
        QVERIFY(std::fabs(lambda - p[1] * kToRadians) < 1e-12);
        // Height is checked to 0.1 mm and angles to 1e-12 radian.
        QVERIFY(std::fabs(h - p[2]) < 1e-4);
    }
}

void TestCoordinateSystem::tokyoShiftIsTranslation()
{
    const TokyoDatum tokyo;
    double x, y, z;
    // The shift to ITRF adds a constant vector to the earth-centred coordinates.
    tokyo.shiftToItrf(-3959000.0, 3352000.0, 3697000.0, &x, &y, &z);
    QCOMPARE(x, -3959000.0 - 146.414);
    QCOMPARE(y, 3352000.0 + 507.337);
    QCOMPARE(z, 3697000.0 + 680.507);
    // The same variables serve as inputs and outputs here, and the reverse shift must still return
    // the starting point.
    tokyo.shiftFromItrf(x, y, z, &x, &y, &z);
    QVERIFY(std::fabs(x - -3959000.0) < 1e-9);
    QVERIFY(std::fabs(y - 3352000.0) < 1e-9);
    QVERIFY(std::fabs(z - 3697000.0) < 1e-9);

    const ITRF94 itrf;
    double lat, lon;
    // For ITRF94, fromItrf hands latitude and longitude back unchanged.
    itrf.fromItrf(35.5, 139.5, &lat, &lon);
    QCOMPARE(lat, 35.5);
    QCOMPARE(lon, 139.5);
}

// The origin of the old Japanese survey: its Tokyo-datum and JGD2000 positions
// are published; the three-parameter shift is good to a few metres there.
void TestCoordinateSystem::tokyoDatumOrigin()
{
    const auto tokyo = create(1, 0, 0);
    double lon, lat;
    // The Tokyo-datum longitude and latitude of the origin go in, and the result is compared with
    // its published JGD2000 position.
    tokyo->toGeographic(dms(139, 44, 40.5020), dms(35, 39, 17.5148), &lon, &lat);
    // This is roughly the metres in one arc second of latitude; applied to longitude, where a
    // second is near 25 m here, the 5 m bound allows about 4 m.
    const double metresPerSecond = 30.8;
    QVERIFY2(std::fabs(lat - dms(35, 39, 29.1572)) * 3600.0 * metresPerSecond < 5.0,
             qPrintable(QString::number((lat - dms(35, 39, 29.1572)) * 3600.0)));
    QVERIFY2(std::fabs(lon - dms(139, 44, 28.8759)) * 3600.0 * metresPerSecond < 5.0,
             qPrintable(QString::number((lon - dms(139, 44, 28.8759)) * 3600.0)));
}

void TestCoordinateSystem::tokyoPointToItrfAndBack()
{
    const auto tokyo = create(1, 2, 6);
    const auto itrf = create(0, 2, 6);
    double lon, lat;
    // A plane zone 6 point read on the Tokyo datum becomes geographic coordinates, which the ITRF
    // system then projects.
    tokyo->toGeographic(-21000.0, -123000.0, &lon, &lat);
    double x, y;
    itrf->toProjected(lon, lat, &x, &y);
    // Osaka moves some 260 m west and 350 m north between the datums.
    QVERIFY2(x < -21000.0 - 240.0 && x > -21000.0 - 290.0, qPrintable(QString::number(x)));
    QVERIFY2(y > -123000.0 + 320.0 && y < -123000.0 + 380.0, qPrintable(QString::number(y)));

    // Back again; the drift must stay under a centimetre.
    itrf->toGeographic(x, y, &lon, &lat);
    tokyo->toProjected(lon, lat, &x, &y);
    QVERIFY2(std::fabs(x - -21000.0) < kDatumRoundTripMetres,
             qPrintable(QString::number(x + 21000.0)));
    QVERIFY2(std::fabs(y - -123000.0) < kDatumRoundTripMetres,
             qPrintable(QString::number(y + 123000.0)));
}

void TestCoordinateSystem::nonFiniteInputThrows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("zone");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Every non-finite value must throw, in both directions and on both datums.
    QTest::newRow("plane, NaN northing") << 2 << 9 << 0.0 << nan;
    QTest::newRow("plane, NaN easting") << 2 << 9 << nan << 0.0;
    QTest::newRow("plane, infinite northing") << 2 << 9 << 0.0 << inf;
    QTest::newRow("UTM, -infinite easting") << 1 << 54 << -inf << 0.0;
    QTest::newRow("lon/lat, NaN") << 0 << 0 << nan << 35.0;
}

void TestCoordinateSystem::nonFiniteInputThrows()
{
    QFETCH(int, kind);
    QFETCH(int, zone);
    QFETCH(double, first);
    QFETCH(double, second);
    // Tokyo systems are checked too, since their path includes the datum shift.
    const auto itrf = create(0, kind, zone);
    const auto tokyo = create(1, kind, zone);
    double a, b;
    QVERIFY_EXCEPTION_THROWN(itrf->toGeographic(first, second, &a, &b), SwException);
    QVERIFY_EXCEPTION_THROWN(itrf->toProjected(first, second, &a, &b), SwException);
    QVERIFY_EXCEPTION_THROWN(tokyo->toGeographic(first, second, &a, &b), SwException);
    QVERIFY_EXCEPTION_THROWN(tokyo->toProjected(first, second, &a, &b), SwException);
}

void TestCoordinateSystem::absurdNorthingStopsIterating()
{
    const auto system = create(0, 2, 9);
    double lon, lat;
    // A northing of 1e20 m lies beyond any latitude, so the inverse must throw instead of
    // returning.
    QVERIFY_EXCEPTION_THROWN(system->toGeographic(0.0, 1e20, &lon, &lat), SwException);
}

void TestCoordinateSystem::modelShownConverted()
{
    const auto model = zone9Model();
    // Data in plane zone 9 on datum 0 are displayed as lon/lat on datum 2; zone 54 is not looked
    // at for kind 0.
    QCOMPARE(applySettings(*model, "4,OriginalCoordinate,2\n4,OriginalDatum,0\n"
                                   "4,OriginalCoordinateNo,9\n4,DisplayCoordinate,0\n"
                                   "4,DisplayDatum,2\n4,DisplayCoordinateNo,54\n"),
             QString());

    // Conversion rewrites nodeCoordinates in place: x becomes longitude, y becomes latitude and z
    // is kept.
    const double *nodes = model->nodeCoordinates();
    // Node 1 at the zone origin lands on 139 degrees 50 minutes, 36 degrees; node 2 lands on the
    // lon/lat that tokyoStationInZone9 projects; node 3 lands on the central meridian.
    const double expected[3][3] = {
        {dms(139, 50), 36.0, 5.0}, {139.7671, 35.6812, -2.0}, {dms(139, 50), 36.18, 40.0}};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(std::fabs(nodes[3 * i] - expected[i][0]) < 1e-7, qPrintable(QString::number(i)));
        QCOMPARE(nodes[3 * i + 2], expected[i][2]);
    }
    // Going from datum 0 to datum 2 gives the plane zone 9 inverse values, so no shift is expected
    // between those two datums.
    QVERIFY(std::fabs(nodes[1] - 36.0) < 1e-12);
    QVERIFY(std::fabs(nodes[4] - 35.6812) < 1e-7);
    // 20 km north of the origin is a little over 0.18 degrees of latitude.
    QVERIFY(nodes[7] > 36.18 && nodes[7] < 36.181);

    // The box is recomputed from the converted nodes: node 2 has the smallest longitude and
    // latitude, node 1 the largest longitude (shared with node 3), and node 3 the largest
    // latitude.
    const BoundingBox box = model->boundingBox();
    QCOMPARE(box.xmin, nodes[3]);
    QCOMPARE(box.xmax, nodes[0]);
    QCOMPARE(box.ymin, nodes[4]);
    QCOMPARE(box.ymax, nodes[7]);
    QCOMPARE(box.zmin, -2.0);
    QCOMPARE(box.zmax, 40.0);
}

void TestCoordinateSystem::modelWithoutConversion_data()
{
    QTest::addColumn<QByteArray>("settings");
    // With no coordinate records at all, the nodes stay as loaded.
    QTest::newRow("no coordinate records") << QByteArray("0,BackgroundColor_r,1\n");
    QTest::newRow("same system on both sides")
        << QByteArray("4,OriginalCoordinate,2\n4,OriginalCoordinateNo,9\n"
                      "4,DisplayCoordinate,2\n4,DisplayCoordinateNo,9\n");
    // Without kind records both sides are lon/lat, so neither zone number is checked, even though
    // 99 would fail for either projected kind.
    QTest::newRow("lon/lat zone numbers are not looked at")
        << QByteArray("4,OriginalCoordinateNo,7\n4,DisplayCoordinateNo,99\n");
}

void TestCoordinateSystem::modelWithoutConversion()
{
    QFETCH(QByteArray, settings);
    const auto model = zone9Model();
    // The box is taken before the settings are applied, to show that they leave it as it was.
    const BoundingBox box = model->boundingBox();
    QCOMPARE(applySettings(*model, settings.constData()), QString());
    QCOMPARE(model->nodeCoordinates()[3], -5995.185);
    QCOMPARE(model->nodeCoordinates()[4], -35367.230);
    QCOMPARE(model->boundingBox(), box);
}

void TestCoordinateSystem::modelRefusesIllegalSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("reason");
    // Each expected message is the fixed first line plus the factory's reason, using the same
    // strings as factoryChecks.
    QTest::newRow("data zone 20")
        << QByteArray("4,OriginalCoordinate,2\n4,OriginalCoordinateNo,20\n")
        << QStringLiteral("座標系番号");
    QTest::newRow("display datum 3")
        << QByteArray("4,OriginalCoordinate,2\n4,OriginalCoordinateNo,9\n"
                      "4,DisplayCoordinate,1\n4,DisplayDatum,3\n4,DisplayCoordinateNo,0\n")
        << QStringLiteral("測地系");
    QTest::newRow("display kind 4")
        << QByteArray("4,OriginalCoordinate,2\n4,OriginalCoordinateNo,9\n"
                      "4,DisplayCoordinate,4\n")
        << QStringLiteral("座標系");
}

void TestCoordinateSystem::modelRefusesIllegalSettings()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, reason);
    const auto model = zone9Model();
    const BoundingBox box = model->boundingBox();
    QCOMPARE(applySettings(*model, settings.constData()),
             QStringLiteral("Illegal coordinate conversion settings.\n") + reason);
    // A refused setting leaves the nodes and the box as they were.
    QCOMPARE(model->nodeCoordinates()[3], -5995.185);
    QCOMPARE(model->boundingBox(), box);

    // The settings' layer records apply all the same.
    const auto layered = zone9Model();
    layered->createElementLayer(1, QStringLiteral("L"), nullptr);
    // The extra line is a layer record for L ending in "hide"; the conversion error is still
    // returned.
    QVERIFY(!applySettings(*layered, (settings + "1,L,1,0,0,0,255,L,hide\n").constData()).isEmpty());
    QVERIFY(!layered->elementLayer(1)->isVisible());
}

void TestCoordinateSystem::modelKeepsNodesWhenANodeFails()
{
    const auto model = zone9Model();
    // Node 4's NaN northing makes its conversion throw.
    model->addNode(4, 100.0, std::numeric_limits<double>::quiet_NaN(), 0.0);
    const BoundingBox box = model->boundingBox();
    QVERIFY(!applySettings(*model, "4,OriginalCoordinate,2\n4,OriginalCoordinateNo,9\n"
                                   "4,DisplayCoordinate,1\n4,DisplayCoordinateNo,54\n")
                 .isEmpty());
    // No node is changed, not even node 1, which comes before the failing one, and the box stays
    // the same.
    QCOMPARE(model->nodeCoordinates()[0], 0.0);
    QCOMPARE(model->nodeCoordinates()[3], -5995.185);
    QCOMPARE(model->boundingBox(), box);
}

KELVA_TEST(TestCoordinateSystem)
#include "tst_coordinatesystem.moc"
