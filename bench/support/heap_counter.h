#pragma once
// Benchmarks report how many heap allocations a steady frame makes: linking this
// replaces the global operator new with one that counts.
namespace bench {

long heapAllocations();

}  // namespace bench
