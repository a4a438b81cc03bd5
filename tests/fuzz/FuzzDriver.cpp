// A small stand-in for libFuzzer, so every fuzz target runs in `make test` with the project's
// normal compiler. It replays each file of the seed corpus, then feeds mutated copies of them
// (byte flips, inserts, deletes, splices, random bytes) from a fixed seed, until the run count or
// the time budget is spent. A crash or sanitizer report fails the test. Long, coverage-guided runs
// use the `fuzz` build preset with real libFuzzer.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<uint8_t> Mutate(std::vector<uint8_t> in, const std::vector<std::vector<uint8_t>>& pool,
                            std::mt19937_64& rng) {
  int steps = 1 + static_cast<int>(rng() % 4);
  for (int s = 0; s < steps; ++s) {
    switch (rng() % 6) {
      case 0:
        if (!in.empty()) in[rng() % in.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        in.insert(in.begin() + static_cast<long>(in.empty() ? 0 : rng() % (in.size() + 1)),
                  static_cast<uint8_t>(rng()));
        break;
      case 2:
        if (!in.empty()) in.erase(in.begin() + static_cast<long>(rng() % in.size()));
        break;
      case 3:
        if (!in.empty()) in[rng() % in.size()] = static_cast<uint8_t>("0123456789-{}[]\":,"[rng() % 18]);
        break;
      case 4:
        if (!pool.empty()) {
          const auto& other = pool[rng() % pool.size()];
          if (!other.empty()) {
            size_t from = rng() % other.size();
            size_t len = rng() % (other.size() - from + 1);
            size_t at = in.empty() ? 0 : rng() % (in.size() + 1);
            in.insert(in.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                      other.begin() + static_cast<long>(from + len));
          }
        }
        break;
      default:
        if (in.size() > 1) in.resize(rng() % in.size());
        break;
    }
  }
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  std::string corpus;
  long runs = 10000;
  double seconds = 10;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) runs = std::atol(argv[++i]);
    else if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
    else corpus = a;
  }
  std::vector<std::vector<uint8_t>> pool;
  if (!corpus.empty() && std::filesystem::is_directory(corpus)) {
    for (auto& e : std::filesystem::directory_iterator(corpus)) {
      std::ifstream f(e.path(), std::ios::binary);
      pool.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
  }
  pool.emplace_back();
  for (auto& p : pool) LLVMFuzzerTestOneInput(p.data(), p.size());

  std::mt19937_64 rng(12345);
  auto start = std::chrono::steady_clock::now();
  long done = 0;
  for (; done < runs; ++done) {
    auto input = Mutate(pool[rng() % pool.size()], pool, rng);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    if ((done & 255) == 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
      break;
  }
  std::printf("fuzz: %zu seeds, %ld mutated inputs, no crash\n", pool.size(), done);
  return 0;
}
