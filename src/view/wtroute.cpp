#include "wtroute.h"

#include "pointfilenumber.h"
#include "swexception.h"
#include "textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>
#include <cmath>

namespace {

const double degreesPerRadian = 57.29577951308232;

// Reads one line without its line end into a buffer kept between calls; false
// for a line longer than limit bytes, which is consumed whole without being kept.
bool readBoundedLine(QFile &file, int limit, QByteArray *line)
{
    // Room for the longest line with CR LF, whichever way the device counts.
    const qint64 chunk = qint64(limit) + 4;
    line->resize(int(chunk));
    const qint64 length = file.readLine(line->data(), chunk);
    line->resize(int(qMax<qint64>(length, 0)));
    bool complete = line->endsWith('\n') || file.atEnd() || length <= 0;
    const bool tooLong = !complete;
    if (tooLong) {
        QByteArray rest(int(chunk), Qt::Uninitialized);
        while (!complete) {
            const qint64 more = file.readLine(rest.data(), chunk);
            complete = more <= 0 || rest.at(int(more) - 1) == '\n' || file.atEnd();
        }
    }
    while (line->endsWith('\n') || line->endsWith('\r'))
        line->chop(1);
    return !tooLong && line->size() <= limit;
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

double WTRoutePoint::heading() const
{
    // fmod, not repeated steps of 360: a huge angle from a file must not stall.
    double s = direction + turnAngle;
    if (s > 360.0) {
        s = std::fmod(s, 360.0);
        if (s == 0.0)
            s = 360.0;
    } else if (s < -360.0) {
        s = std::fmod(s, 360.0);
        if (s == 0.0)
            s = -360.0;
    }
    return s;
}

WTRoute::~WTRoute()
{
    clear();
}

void WTRoute::clear()
{
    m_points.clear();
    m_currentIndex = 0;
}

bool WTRoute::readFile(const QString &path, double offsetX, double offsetY)
{
    clear();
    const QString fileName = QFileInfo(path).fileName();
    m_name = fileName.left(fileName.indexOf(QLatin1Char('.')));
    if (!readPoints(path, offsetX, offsetY) || m_points.empty())
        return false;
    computeDirections();
    return true;
}

// A field that is no number counts as 0.
template<typename Text>
double WTRoute::number(const Text &field, int lineNumber)
{
    double value = 0.0;
    if (!PointFileNumber::read(field, &value))
        throw SwException(tr("Line %1 holds a number that is not finite.").arg(lineNumber));
    return value;
}

// False for a line of fewer than three fields.
template<typename Fields>
bool WTRoute::fillPoint(const Fields &fields, double offsetX, double offsetY, int lineNumber,
                        WTRoutePoint *point)
{
    if (fields.size() < 3)
        return false;
    point->position.set(number(fields.at(0), lineNumber) - offsetX, number(fields.at(1), lineNumber) - offsetY,
                        number(fields.at(2), lineNumber));
    if (fields.size() > 3)
        point->turnAngle = number(fields.at(3), lineNumber);
    return true;
}

// False when the file holds more points than a route may have.
bool WTRoute::readPoints(const QString &path, double offsetX, double offsetY)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QTextCodec *codec = TextCodec::cp932();
    // Filled aside, so that a refused file leaves the route empty.
    std::vector<std::unique_ptr<WTRoutePoint>> points;
    QByteArray bytes;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        if (!readBoundedLine(file, maxLineLength, &bytes) || bytes.isEmpty())
            continue;
        if (bytes.startsWith('#') || bytes.startsWith(';'))
            continue;
        // ASCII lines, the usual ones, need no decoding.
        auto point = std::make_unique<WTRoutePoint>();
        bool taken = false;
        if (isAscii(bytes)) {
            taken = fillPoint(bytes.split(','), offsetX, offsetY, lineNumber, point.get());
        } else {
            taken = fillPoint(codec->toUnicode(bytes).split(QLatin1Char(',')), offsetX, offsetY, lineNumber,
                              point.get());
        }
        if (!taken)
            continue;
        if (int(points.size()) == maxPoints)
            return false;
        points.push_back(std::move(point));
    }
    m_points = std::move(points);
    return true;
}

void WTRoute::computeDirections()
{
    const size_t n = m_points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        WTRoutePoint &p = *m_points[i];
        const Point3D &q = m_points[i + 1]->position;
        const double dx = q.x - p.position.x;
        const double dy = q.y - p.position.y;
        if (p.position.isNear2D(q.x, q.y))
            p.direction = i > 0 ? m_points[i - 1]->direction : 0.0;
        else if (std::abs(dx) <= 1e-12)
            p.direction = dy < 0.0 ? 270.0 : 90.0;
        else if (std::abs(dy) <= 1e-12)
            p.direction = dx < 0.0 ? 0.0 : 180.0;
        else
            p.direction = -(std::atan2(dy, dx) * degreesPerRadian - 180.0);
    }
    if (n > 1)
        m_points[n - 1]->direction = m_points[n - 2]->direction;
}

WTRoutePoint *WTRoute::next()
{
    const int count = pointCount();
    if (m_travelMode != Forward)
        m_currentIndex = m_currentIndex - 1 < 0 ? count - 1 : m_currentIndex - 1;
    else
        m_currentIndex = m_currentIndex + 1 == count ? 0 : m_currentIndex + 1;
    return currentPoint();
}
