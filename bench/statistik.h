#pragma once
// The figures the benchmarks report: medians and quantiles of their samples.

#include <algorithm>
#include <vector>

namespace statistik {

// The sample at fraction q (0 smallest, 1 largest) of the sorted samples.
inline double quantil(std::vector<double> werte, double q)
{
    if (werte.empty())
        return 0;
    std::sort(werte.begin(), werte.end());
    return werte[size_t(q * double(werte.size() - 1) + 0.5)];
}

inline double median(const std::vector<double> &werte)
{
    return quantil(werte, 0.5);
}

} // namespace statistik
