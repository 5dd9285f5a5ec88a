#ifndef RANDOMGENERATOR_H
#define RANDOMGENERATOR_H

#include <cstdint>

// A pseudo-random generator with the 0..32767 range the placement formulas
// assume, the same sequence on every platform, and a seed tests can set.
class RandomGenerator
{
public:
    static constexpr int Max = 32767;

    explicit RandomGenerator(std::uint32_t seed = 1) : m_state(seed) {}

    void seed(std::uint32_t seed) { m_state = seed; }
    // Seeds from the local time of day as hour * 10000 + minute * 100 + second.
    void seedFromTimeOfDay();
    int next();

private:
    std::uint32_t m_state;
};

#endif // RANDOMGENERATOR_H
