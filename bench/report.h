#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "bench/ring.h"

namespace bench {

double mean(const std::vector<double>& v);
// Nearest rank: the smallest value with at least P percent of the values at or below it.
double percentile(std::vector<double> v, double p);
inline double median(const std::vector<double>& v) { return percentile(v, 50); }

struct Row {
    std::string measure, figure, target;
    bool timing = false;  // a time, which only the full run fails on
    bool ok = true;
};

struct Figures {
    RingResults ring;
    std::vector<double> startupMs;
};

std::vector<Row> rows(const Figures& f);
// The table, one row per figure; the missed ones are marked, and timings are marked as
// unchecked in the short run. Returns whether every checked figure met its target.
bool printTable(const std::vector<Row>& rows, bool shortRun, std::ostream& out);

}  // namespace bench
