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
// (a std::chrono::duration of double), and `ratio`, first over second. The
// median rather than the mean, so that the calls a busy machine preempts do
// not decide them.
template <class Unit, class First, class Second>
void time_alternating_pair(benchmark::State& state, const std::string& first_name, First first,
                           const std::string& second_name, Second second) {
  using Clock = std::chrono::steady_clock;
  std::vector<Clock::duration> first_times;
  std::vector<Clock::duration> second_times;
  bool first_goes_first = true;
  for (auto _ : state) {
    if (first_goes_first) first_times.push_back(first());
    second_times.push_back(second());
    if (!first_goes_first) first_times.push_back(first());
    first_goes_first = !first_goes_first;
  }
  if (first_times.empty()) return;
  const auto median = [](std::vector<Clock::duration>& times) {
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return std::chrono::duration_cast<Unit>(*middle).count();
  };
  const double first_median = median(first_times);
  const double second_median = median(second_times);
  state.counters[first_name] = first_median;
  state.counters[second_name] = second_median;
  state.counters["ratio"] = first_median / second_median;
}

}  // namespace bench
