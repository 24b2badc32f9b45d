// What fitting the starting levels, or weighing the values, costs beside the plain fit: the
// worst case's 49 values on the continuous model, each fit found with its interval.
#pragma once

namespace tavrel::bench {

// Registers "Levels/WorstCase/plain", ".../levels" (both levels fitted) and ".../weighted"
// (one stated uncertainty for all): load, set up, search and assess; and
// "Levels/WorstCase/details", the assessment of the levels' intervals, covariance and
// balance after a fit with levels.
void RegisterLevelBenchmarks();

// Registers "Series/100/separate" (a hundred specimens each fitted alone, with its interval)
// and "Series/100/shared" (the same hundred fitted with one factor, its interval and the test
// of separate factors, which fits each alone again): exact profiles of one factor after
// times from 24 h to 240 h at temperatures from 10 °C to 30 °C.
void RegisterSeriesBenchmarks();

} // namespace tavrel::bench
