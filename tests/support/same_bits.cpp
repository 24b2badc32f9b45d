#include "same_bits.h"

#include <bit>
#include <cstdint>
#include <sstream>
#include <utility>

namespace tavrel::testing {

namespace {

std::string Difference(const std::string& field, double reference, double fast)
{
    std::ostringstream text;
    text.precision(17);
    text << field << ": reference " << reference << ", fast " << fast;
    return text.str();
}

} // namespace

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string FirstDifference(const TFitRun& reference, const TFitRun& fast)
{
    for (std::size_t i = 0; i < reference.C.size(); ++i) {
        if (!SameBits(reference.C[i], fast.C[i])) {
            return Difference("C[" + std::to_string(i) + "]", reference.C[i], fast.C[i]);
        }
    }
    const std::pair<const char*, double TFitRun::*> scalars[] = {
        {"DT", &TFitRun::DT}, {"T", &TFitRun::T},   {"X0", &TFitRun::X0}, {"X1", &TFitRun::X1},
        {"X2", &TFitRun::X2}, {"X3", &TFitRun::X3}, {"Y1", &TFitRun::Y1}, {"Y2", &TFitRun::Y2}};
    for (const auto& [name, field] : scalars) {
        if (!SameBits(reference.*field, fast.*field)) {
            return Difference(name, reference.*field, fast.*field);
        }
    }
    return {};
}

} // namespace tavrel::testing
