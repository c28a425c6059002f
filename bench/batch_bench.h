#pragma once

#include <string>
#include <vector>

// tavrix-bench --batch: whole batches (judging plus writing) beside
// detection alone, over the same files, in one run.
int run_batch_bench(const std::vector<std::string>& files);
