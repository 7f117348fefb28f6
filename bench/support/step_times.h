// The figures a bench prints of its steps' wall times: mean, 99th percentile and the longest.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench_support {

struct StepTimes {
    double meanUs = 0, p99Us = 0, maxUs = 0;
};

inline StepTimes summarise(const std::vector<double>& stepsUs) {
    StepTimes t;
    if (stepsUs.empty()) return t;
    std::vector<double> sorted = stepsUs;
    std::sort(sorted.begin(), sorted.end());
    for (double s : stepsUs)
        t.meanUs += s;
    t.meanUs /= double(stepsUs.size());
    t.p99Us = sorted[size_t(double(sorted.size()) * 0.99)];
    t.maxUs = sorted.back();
    return t;
}

} // namespace bench_support
