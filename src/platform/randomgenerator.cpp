/*
 * A linear congruential generator: each call advances the 32-bit state and returns its bits 16 to
 * 30.
 */
#include "randomgenerator.h"

#include <QTime>

void RandomGenerator::seedFromTimeOfDay()
{
    const QTime now = QTime::currentTime();
    seed(std::uint32_t(now.hour() * 10000 + now.minute() * 100 + now.second()));
}

int RandomGenerator::next()
{
    m_state = m_state * 214013u + 2531011u;
    return int((m_state >> 16) & 0x7FFFu);
}
