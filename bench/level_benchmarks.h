// What fitting the starting levels, or weighing the values, costs beside the plain fit: the
// worst case's 49 values on the continuous model, each fit found with its interval.
#pragma once

namespace tavrel::bench {

// Registers "Levels/WorstCase/plain", ".../levels" (both levels fitted) and ".../weighted"
// (one stated uncertainty for all): load, set up, search and assess; and
// "Levels/WorstCase/details", the assessment of the levels' intervals, covariance and
// balance after a fit with levels.
void RegisterLevelBenchmarks();

} // namespace tavrel::bench
