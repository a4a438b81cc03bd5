// BigInt against GMP's mpz, side by side in one run: BM_<Op>/BigInt/<digits> next to
// BM_<Op>/Gmp/<digits> for values of 1, 20, 40 and 70 decimal digits (and 66 for FormatMoney,
// the longest amount it shortens rather than showing "Inf."). GMP works into result
// variables allocated once outside the loop (its fastest use); BigInt returns fresh values the
// way game code uses it. The "allocs" counter is heap allocations per iteration, counted for both
// (GMP through its memory functions, BigInt through operator new). bench/bigint_ratios.py turns
// a JSON run into the table of ratios.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "game/numbers/BigInt.h"
#include "game/numbers/NUtils.h"

#ifdef __has_include
#if __has_include(<gmp.h>)
#include <gmp.h>
#define ME_BENCH_GMP 1
#endif
#endif

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Counts every allocation of the process; the benchmarks read the count around their loops.
// (The pair below is matched: memory from this operator new goes back through this delete.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
// The no-throw form too (the standard library's temporary buffers use it), so that every
// allocation of the process comes from malloc and goes back through free.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

std::string Digits(int n, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::string s(1, static_cast<char>('1' + rng() % 9));
  for (int i = 1; i < n; ++i) s.push_back(static_cast<char>('0' + rng() % 10));
  return s;
}

// Two operands of n digits (a > b) and a divisor of about n / 2 digits.
struct Operands {
  std::string a, b, d;
  explicit Operands(int n)
      : a(Digits(n, 1000 + n)), b(Digits(n, 2000 + n)), d(Digits(n > 1 ? n / 2 : 1, 3000 + n)) {
    if (a < b) std::swap(a, b);
  }
};

class AllocCounter {
 public:
  explicit AllocCounter(benchmark::State& state) : state_(state), start_(gAllocations.load()) {}
  ~AllocCounter() {
    const double per = state_.iterations() == 0
                           ? 0.0
                           : static_cast<double>(gAllocations.load() - start_) /
                                 static_cast<double>(state_.iterations());
    state_.counters["allocs"] = per;
  }

 private:
  benchmark::State& state_;
  long start_;
};

#ifdef ME_BENCH_GMP
void* GmpAlloc(size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n);
}
void* GmpRealloc(void* p, size_t, size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::realloc(p, n);
}
void GmpFree(void* p, size_t) {
  std::free(p);
}

struct GmpSetup {
  GmpSetup() { mp_set_memory_functions(GmpAlloc, GmpRealloc, GmpFree); }
} gGmpSetup;

class Mpz {
 public:
  Mpz() { mpz_init2(v_, 1024); }
  explicit Mpz(const std::string& s) { mpz_init_set_str(v_, s.c_str(), 10); }
  ~Mpz() { mpz_clear(v_); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  mpz_ptr get() { return v_; }

 private:
  mpz_t v_;
};
#endif

// The best of seven repetitions of each, which `make bench` runs in random order with the peer's
// (--benchmark_enable_random_interleaving): a machine busy for a moment slows one repetition of
// either side, not one whole side, so the ratios hold from run to run.
double Best(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

#define ME_DIGITS \
  ->Arg(1)->Arg(20)->Arg(40)->Arg(70)->Repetitions(7)->ComputeStatistics("best", Best)

void BM_Add_BigInt(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  BigInt a = BigInt::Parse(o.a), b = BigInt::Parse(o.b);
  AllocCounter count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    BigInt r = a + b;
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Add_BigInt)->Name("BM_Add/BigInt") ME_DIGITS;

void BM_Subtract_BigInt(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  BigInt a = BigInt::Parse(o.a), b = BigInt::Parse(o.b);
  AllocCounter count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    BigInt r = a - b;
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Subtract_BigInt)->Name("BM_Subtract/BigInt") ME_DIGITS;

void BM_Compare_BigInt(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  // Equal but for the last digit: the comparison has to look at every limb.
  BigInt a = BigInt::Parse(o.a), b = a + 1;
  AllocCounter count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    int c = BigInt::Compare(a, b);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_Compare_BigInt)->Name("BM_Compare/BigInt") ME_DIGITS;

void BM_Multiply_BigInt(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  BigInt a = BigInt::Parse(o.a), b = BigInt::Parse(o.b);
  AllocCounter count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    BigInt r = a * b;
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Multiply_BigInt)->Name("BM_Multiply/BigInt") ME_DIGITS;

void BM_Divide_BigInt(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  BigInt a = BigInt::Parse(o.a), d = BigInt::Parse(o.d);
  AllocCounter count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    BigInt r = a / d;
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Divide_BigInt)->Name("BM_Divide/BigInt") ME_DIGITS;

void BM_Parse_BigInt(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  AllocCounter count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(o.a.data());
    BigInt r = BigInt::Parse(o.a);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Parse_BigInt)->Name("BM_Parse/BigInt") ME_DIGITS;

void BM_ToString_BigInt(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  BigInt a = BigInt::Parse(o.a);
  AllocCounter count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    std::string s = a.ToString();
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_ToString_BigInt)->Name("BM_ToString/BigInt") ME_DIGITS;

void BM_FormatMoney_BigInt(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  BigInt a = BigInt::Parse(o.a);
  AllocCounter count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    std::string s = NUtils::FormatMoney(a);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_FormatMoney_BigInt)->Name("BM_FormatMoney/BigInt") ME_DIGITS->Arg(66);

#ifdef ME_BENCH_GMP
void BM_Add_Gmp(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  Mpz a(o.a), b(o.b), r;
  AllocCounter count(state);
  for (auto _ : state) {
    mpz_add(r.get(), a.get(), b.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Add_Gmp)->Name("BM_Add/Gmp") ME_DIGITS;

void BM_Subtract_Gmp(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  Mpz a(o.a), b(o.b), r;
  AllocCounter count(state);
  for (auto _ : state) {
    mpz_sub(r.get(), a.get(), b.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Subtract_Gmp)->Name("BM_Subtract/Gmp") ME_DIGITS;

void BM_Compare_Gmp(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  Mpz a(o.a), b(o.a);
  mpz_add_ui(b.get(), b.get(), 1);
  AllocCounter count(state);
  for (auto _ : state) {
    benchmark::ClobberMemory();
    int c = mpz_cmp(a.get(), b.get());
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_Compare_Gmp)->Name("BM_Compare/Gmp") ME_DIGITS;

void BM_Multiply_Gmp(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  Mpz a(o.a), b(o.b), r;
  AllocCounter count(state);
  for (auto _ : state) {
    mpz_mul(r.get(), a.get(), b.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Multiply_Gmp)->Name("BM_Multiply/Gmp") ME_DIGITS;

void BM_Divide_Gmp(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  Mpz a(o.a), d(o.d), r;
  AllocCounter count(state);
  for (auto _ : state) {
    mpz_tdiv_q(r.get(), a.get(), d.get());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Divide_Gmp)->Name("BM_Divide/Gmp") ME_DIGITS;

void BM_Parse_Gmp(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  Mpz r;
  AllocCounter count(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(o.a.data());
    mpz_set_str(r.get(), o.a.c_str(), 10);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Parse_Gmp)->Name("BM_Parse/Gmp") ME_DIGITS;

void BM_ToString_Gmp(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  Mpz a(o.a);
  char buf[128];
  AllocCounter count(state);
  for (auto _ : state) {
    mpz_get_str(buf, 10, a.get());
    std::string s(buf);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_ToString_Gmp)->Name("BM_ToString/Gmp") ME_DIGITS;

// The peer of FormatMoney: GMP printing the whole value into a ready buffer.
void BM_FormatMoney_Gmp(benchmark::State& state) {
  Operands o(static_cast<int>(state.range(0)));
  Mpz a(o.a);
  char buf[128];
  AllocCounter count(state);
  for (auto _ : state) {
    mpz_get_str(buf, 10, a.get());
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_FormatMoney_Gmp)->Name("BM_FormatMoney/Gmp") ME_DIGITS->Arg(66);
#endif

}  // namespace
