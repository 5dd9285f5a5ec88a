/*
 * Projects geographic coordinates onto a transverse Mercator plane and back. The constructor
 * caches the ellipsoid constants from the datum and the coefficients of the meridian arc series,
 * so each conversion only reads members. toProjected carries ITRF degrees onto the datum and then
 * sums the arc series and the longitude series. toGeographic first solves for the footpoint
 * latitude by iterating meridianArc, then evaluates the inverse series and carries the result back
 * to ITRF. Both directions measure northings from the arc at the origin latitude, m_originArc, and
 * apply the scale factor and false offsets last.
 */
#include "gausskrueger.h"

#include "swexception.h"

#include <cmath>

namespace {

constexpr double kToRadians = M_PI / 180.0;
constexpr double kToDegrees = 180.0 / M_PI;
// 0.00002 arc seconds.
constexpr double kFootpointTolerance = 9.696273622190721e-11;
// Halley's step converges cubically; from any latitude on the earth a handful
// of steps suffice. Only absurd northings come near the cap.
constexpr int kFootpointMaxIterations = 100;

} // namespace

GaussKrueger::GaussKrueger(std::unique_ptr<Geodetic> datum, double originLatitude,
                           double centralMeridian, double falseEasting, double falseNorthing,
                           double scaleFactor)
    : CoordinateSystem(std::move(datum))
    , m_originLatitude(originLatitude)
    , m_centralMeridian(centralMeridian)
    , m_falseEasting(falseEasting)
    , m_falseNorthing(falseNorthing)
    , m_scaleFactor(scaleFactor)
    , m_a(m_datum->semiMajorAxis())
    , m_e2(m_datum->eccentricitySquared())
    , m_ep2(m_e2 / (1.0 - m_e2))
    , m_phi0(originLatitude * kToRadians)
    , m_lambda0(centralMeridian * kToRadians)
{
    // prepareArcSeries must run first because meridianArc reads m_arcLinear and m_arcSine, which
    // hold zeros until then; called earlier, the origin arc would come out as zero.
    prepareArcSeries();
    m_originArc = meridianArc(m_phi0);
}

// Series in e^2 up to e^16; the sine terms are kept as coefficients of
// sin(2k phi), k = 1..8, with their signs and divisors folded in.
void GaussKrueger::prepareArcSeries()
{
    const double s = m_e2;
    const double s2 = s * s;
    const double s3 = s2 * s;
    const double s4 = s3 * s;
    const double s5 = s4 * s;
    const double s6 = s5 * s;
    const double s7 = s6 * s;
    const double s8 = s7 * s;

    const double a = 1.0 + 3.0 / 4.0 * s + 45.0 / 64.0 * s2 + 175.0 / 256.0 * s3
        + 11025.0 / 16384.0 * s4 + 43659.0 / 65536.0 * s5 + 693693.0 / 1048576.0 * s6
        + 19324305.0 / 29360128.0 * s7 + 4927697775.0 / 7516192768.0 * s8;
    const double b = 3.0 / 4.0 * s + 15.0 / 16.0 * s2 + 525.0 / 512.0 * s3
        + 2205.0 / 2048.0 * s4 + 72765.0 / 65536.0 * s5 + 297297.0 / 262144.0 * s6
        + 135270135.0 / 117440512.0 * s7 + 547521975.0 / 469762048.0 * s8;
    const double c = 15.0 / 64.0 * s2 + 105.0 / 256.0 * s3 + 2205.0 / 4096.0 * s4
        + 10395.0 / 16384.0 * s5 + 1486485.0 / 2097152.0 * s6
        + 45090045.0 / 58720256.0 * s7 + 766530765.0 / 939524096.0 * s8;
    const double d = 35.0 / 512.0 * s3 + 315.0 / 2048.0 * s4 + 31185.0 / 131072.0 * s5
        + 165165.0 / 524288.0 * s6 + 45090045.0 / 117440512.0 * s7
        + 209053845.0 / 469762048.0 * s8;
    const double e = 315.0 / 16384.0 * s4 + 3465.0 / 65536.0 * s5 + 99099.0 / 1048576.0 * s6
        + 4099095.0 / 29360128.0 * s7 + 348423075.0 / 1879048192.0 * s8;
    const double f = 693.0 / 131072.0 * s5 + 9009.0 / 524288.0 * s6
        + 4099095.0 / 117440512.0 * s7 + 26801775.0 / 469762048.0 * s8;
    const double g = 3003.0 / 2097152.0 * s6 + 315315.0 / 58720256.0 * s7
        + 11486475.0 / 939524096.0 * s8;
    const double h = 45045.0 / 117440512.0 * s7 + 765765.0 / 469762048.0 * s8;
    const double i = 765765.0 / 7516192768.0 * s8;

    // Every term carries the factor a(1 - e^2). With e^2 = 0, the sums b to i vanish and a is 1,
    // so the arc reduces to m_a * phi, the arc of a sphere.
    const double scale = m_a * (1.0 - m_e2);
    m_arcLinear = scale * a;
    m_arcSine = {-scale * b / 2.0, scale * c / 4.0, -scale * d / 6.0, scale * e / 8.0,
                 -scale * f / 10.0, scale * g / 12.0, -scale * h / 14.0, scale * i / 16.0};
}

// Clenshaw summation of the sine series: one sine and one cosine in place of eight sines.
double GaussKrueger::meridianArc(double phi) const
{
    const double twoPhi = 2.0 * phi;
    const double twoCos = 2.0 * std::cos(twoPhi);
    double next = 0.0;
    double current = 0.0;
    // Backward recurrence b_k = c_k + 2cos(2phi) b_(k+1) - b_(k+2), with m_arcSine[k] as c_(k+1),
    // next as b_(k+2) and current as b_(k+1); the series equals b_1 sin(2phi). With only c_1 and
    // c_2 set, b_1 = c_1 + 2cos(2phi) c_2, and that times sin(2phi) gives c_1 sin(2phi) + c_2
    // sin(4phi).
    for (int k = int(m_arcSine.size()) - 1; k >= 0; --k) {
        const double previous = m_arcSine[k] + twoCos * current - next;
        next = current;
        current = previous;
    }
    return m_arcLinear * phi + current * std::sin(twoPhi);
}

double GaussKrueger::footpointLatitude(double y) const
{
    checkFinite(y);
    // The arc the footpoint must reach is the northing stripped of its offset and scale, plus the
    // origin's arc, because toProjected subtracts m_originArc.
    const double target = (y - m_falseNorthing) / m_scaleFactor + m_originArc;
    const double denominatorConstant = 2.0 * m_a * (1.0 - m_e2);
    // Starting at the origin latitude, a northing equal to m_falseNorthing gives delta = 0 on the
    // first pass, so the origin latitude is returned at once.
    double phi = m_phi0;
    for (int iteration = 0; iteration < kFootpointMaxIterations; ++iteration) {
        const double sinPhi = std::sin(phi);
        const double h = 1.0 - m_e2 * sinPhi * sinPhi;
        const double rootH = std::sqrt(h);
        const double delta = meridianArc(phi) - target;
        // Halley's update for f = arc - target, with f' = a(1 - e^2) / h^1.5 and f'' = 3 e^2 a(1 -
        // e^2) sin cos / h^2.5. The step -2 f f' / (2 f'^2 - f f'') becomes this fraction after
        // multiplying through by h^3 / (a(1 - e^2)).
        const double next = phi + 2.0 * delta * h * rootH
            / (3.0 * m_e2 * delta * sinPhi * std::cos(phi) * rootH - denominatorConstant);
        if (std::fabs(next - phi) < kFootpointTolerance)
            return next;
        phi = next;
    }
    // Reached only when no step falls below the tolerance within the cap; the northing is shown to
    // three decimals.
    throw SwException(tr("The northing %1 cannot be converted to a latitude.").arg(y, 0, 'f', 3));
}

void GaussKrueger::toProjected(double lon, double lat, double *x, double *y) const
{
    checkFinite(lon, lat);
    double datumLat, datumLon;
    // The series work on the datum's own ellipsoid, so the ITRF degrees are carried onto it first;
    // the datum interface takes latitude before longitude.
    m_datum->fromItrf(lat, lon, &datumLat, &datumLon);
    const double phi = datumLat * kToRadians;
    const double dl = datumLon * kToRadians - m_lambda0;

    const double sinPhi = std::sin(phi);
    const double c = std::cos(phi);
    const double t = std::tan(phi);
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double t6 = t4 * t2;
    const double eta2 = m_ep2 * c * c;
    const double n = m_a / std::sqrt(1.0 - m_e2 * sinPhi * sinPhi);

    const double c2 = c * c;
    const double c3 = c2 * c;
    const double c5 = c3 * c2;
    const double c7 = c5 * c2;
    const double dl2 = dl * dl;
    const double dl3 = dl2 * dl;
    const double dl5 = dl3 * dl2;
    const double dl7 = dl5 * dl2;

    const double easting = n * c * dl
        + n * c3 * (1.0 - t2 + eta2) * dl3 / 6.0
        + n * c5 * (5.0 - 18.0 * t2 + t4 + 14.0 * eta2 - 58.0 * t2 * eta2) * dl5 / 120.0
        + n * c7 * (61.0 - 479.0 * t2 + 179.0 * t4 - t6) * dl7 / 5040.0;

    const double c4 = c2 * c2;
    const double c6 = c4 * c2;
    const double c8 = c4 * c4;
    const double dl4 = dl2 * dl2;
    const double dl6 = dl4 * dl2;
    const double dl8 = dl4 * dl4;
    // At the origin, dl is zero and the two arcs cancel, so y is exactly m_falseNorthing; likewise
    // x is m_falseEasting anywhere on the central meridian.
    const double northing = meridianArc(phi) - m_originArc
        + n * t * c2 * dl2 / 2.0
        + n * t * c4 * (5.0 - t2 + 9.0 * eta2 + 4.0 * eta2 * eta2) * dl4 / 24.0
        + n * t * c6 * (61.0 - 58.0 * t2 + t4 + 270.0 * eta2 - 330.0 * t2 * eta2) * dl6 / 720.0
        + n * t * c8 * (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6) * dl8 / 40320.0;

    *x = m_scaleFactor * easting + m_falseEasting;
    *y = m_scaleFactor * northing + m_falseNorthing;
}

void GaussKrueger::toGeographic(double x, double y, double *lon, double *lat) const
{
    checkFinite(x, y);
    // Latitude on the central meridian with the same northing; the series below correct it for the
    // distance from that meridian.
    const double phi1 = footpointLatitude(y);
    const double sinPhi = std::sin(phi1);
    const double c = std::cos(phi1);
    const double t = std::tan(phi1);
    const double t2 = t * t;
    const double t4 = t2 * t2;
    const double t6 = t4 * t2;
    const double eta2 = m_ep2 * c * c;
    const double eta4 = eta2 * eta2;
    const double n = m_a / std::sqrt(1.0 - m_e2 * sinPhi * sinPhi);
    // u is the easting without its offset and scale; v divides it by the radius of curvature n at
    // the footpoint.
    const double u = (x - m_falseEasting) / m_scaleFactor;

    const double v = u / n;
    const double v2 = v * v;
    const double v3 = v2 * v;
    const double v4 = v2 * v2;
    const double v5 = v4 * v;
    const double v6 = v4 * v2;
    const double v7 = v6 * v;
    const double v8 = v4 * v4;

    const double phi = phi1
        - (1.0 + eta2) * t * v2 / 2.0
        + (5.0 + 3.0 * t2 + 6.0 * eta2 - 6.0 * t2 * eta2 - 3.0 * eta4 - 9.0 * t2 * eta4) * t * v4
            / 24.0
        - (61.0 + 90.0 * t2 + 45.0 * t4 + 107.0 * eta2 - 162.0 * t2 * eta2 - 45.0 * t4 * eta2)
            * t * v6 / 720.0
        + (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6) * t * v8 / 40320.0;

    // The bracket is the longitude difference times cos(phi1). For x equal to m_falseEasting, v is
    // zero, so phi stays phi1 and lambda is m_lambda0.
    const double lambda = m_lambda0
        + (v
           - (1.0 + 2.0 * t2 + eta2) * v3 / 6.0
           + (5.0 + 28.0 * t2 + 24.0 * t4 + 6.0 * eta2 + 8.0 * t2 * eta2) * v5 / 120.0
           - (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6) * v7 / 5040.0)
            / c;

    // The datum takes and returns latitude first, so lat is passed before lon.
    m_datum->toItrf(phi * kToDegrees, lambda * kToDegrees, lat, lon);
}
