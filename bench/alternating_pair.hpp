#pragma once

// Two ways of doing the same work timed side by side, one call of each per
// benchmark iteration, alternating which goes first so that neither always
// meets a warmer or a colder machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// Each of `first` and `second` returns the time its call took. Sets the
// counters `first_name` and `second_name`, the median call of each in Unit
// (a std::chrono::duration of double), `ratio`, first over second, and
// `pair_ratio`, the median over the iterations of first over second in
// each: the two calls of an iteration run back to back, so a spell of other
// work on the machine that slows both, for longer than one call, leaves it
// alone. Medians rather than means, so that the calls a busy machine
// preempts do not decide them.
template <class Unit, class First, class Second>
void time_alternating_pair(benchmark::State& state, const std::string& first_name, First first,
                           const std::string& second_name, Second second) {
  using Clock = std::chrono::steady_clock;
  std::vector<Clock::duration> first_times;
  std::vector<Clock::duration> second_times;
  std::vector<double> pair_ratios;
  bool first_goes_first = true;
  for (auto _ : state) {
    if (first_goes_first) first_times.push_back(first());
    second_times.push_back(second());
    if (!first_goes_first) first_times.push_back(first());
    first_goes_first = !first_goes_first;
    pair_ratios.push_back(std::chrono::duration<double>(first_times.back()).count() /
                          std::chrono::duration<double>(second_times.back()).count());
  }
  if (first_times.empty()) return;
  const auto median = [](auto& values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
  };
  const double first_median = std::chrono::duration_cast<Unit>(median(first_times)).count();
  const double second_median = std::chrono::duration_cast<Unit>(median(second_times)).count();
  state.counters[first_name] = first_median;
  state.counters[second_name] = second_median;
  state.counters["ratio"] = first_median / second_median;
  state.counters["pair_ratio"] = median(pair_ratios);
}

}  // namespace bench
