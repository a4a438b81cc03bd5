#include "game/numbers/BigInt.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

#if !defined(__SIZEOF_INT128__)
#error "BigInt needs a compiler with unsigned __int128 (GCC or Clang on a 64-bit target)"
#endif

// How: the magnitude is a little-endian array of 64-bit limbs. Values of up to four limbs
// (77 digits: every amount the money labels can show) take fixed-length, unrolled paths; longer
// ones take the textbook loops. Division is Knuth's long division with quotient limbs estimated
// by the 3-by-2 division with a precomputed reciprocal (Moller and Granlund, "Improved division
// by invariant integers"), so the hot loop has no hardware divide. Text is converted 19 decimal
// digits (one limb) at a time.

namespace {

using Limb = BigInt::Limb;
__extension__ typedef unsigned __int128 U128;

constexpr uint32_t kInline = BigInt::kInlineLimbs;
// Values up to this many limbs take the unrolled paths.
constexpr uint32_t kFast = 4;
// Largest power of ten that fits a limb: text is converted 19 digits at a time.
constexpr Limb kChunkBase = 10'000'000'000'000'000'000ULL;
constexpr int kChunkDigits = 19;
// Scratch limbs kept on the stack by division and text conversion before they use the heap.
constexpr uint32_t kStackLimbs = 2 * kInline + 2;

inline Limb AddCarry(Limb a, Limb b, unsigned char& carry) {
#if defined(__x86_64__)
  unsigned long long r;
  carry = _addcarry_u64(carry, a, b, &r);
  return r;
#else
  U128 s = static_cast<U128>(a) + b + carry;
  carry = static_cast<unsigned char>(s >> 64);
  return static_cast<Limb>(s);
#endif
}

inline Limb SubBorrow(Limb a, Limb b, unsigned char& borrow) {
#if defined(__x86_64__)
  unsigned long long r;
  borrow = _subborrow_u64(borrow, a, b, &r);
  return r;
#else
  Limb d = a - b;
  unsigned char b1 = a < b;
  Limb r = d - borrow;
  borrow = b1 | (d < borrow);
  return r;
#endif
}

constexpr U128 Join(Limb hi, Limb lo) {
  return (static_cast<U128>(hi) << 64) | lo;
}
constexpr Limb Hi(U128 v) {
  return static_cast<Limb>(v >> 64);
}
constexpr Limb Lo(U128 v) {
  return static_cast<Limb>(v);
}

// (hi:lo) / d for hi < d, so that the quotient fits a limb.
inline Limb DivWide(Limb hi, Limb lo, Limb d, Limb& rem) {
#if defined(__x86_64__)
  Limb q, r;
  __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d));
  rem = r;
  return q;
#else
  U128 n = Join(hi, lo);
  rem = static_cast<Limb>(n % d);
  return static_cast<Limb>(n / d);
#endif
}

// floor((B^2 - 1) / d) - B for a normalized d (top bit set), B = 2^64. ReciprocalConst is for
// constants; at run time the hardware division is much faster than the generic 128-bit one.
constexpr Limb ReciprocalConst(Limb d) {
  return Lo((Join(~d, ~Limb{0})) / d);
}
inline Limb Reciprocal(Limb d) {
  Limb rem;
  return DivWide(~d, ~Limb{0}, d, rem);
}

// (u1:u0) / d with the reciprocal v of the normalized d; u1 < d.
inline Limb Div2By1(Limb u1, Limb u0, Limb d, Limb v, Limb& rem) {
  U128 q = static_cast<U128>(v) * u1 + Join(u1, u0);
  Limb q1 = Hi(q) + 1;
  const Limb q0 = Lo(q);
  Limb r = u0 - q1 * d;
  if (r > q0) {
    --q1;
    r += d;
  }
  if (r >= d) [[unlikely]] {
    ++q1;
    r -= d;
  }
  rem = r;
  return q1;
}

// Reciprocal of the normalized two-limb divisor (d1:d0) for Div3By2.
Limb Reciprocal3By2(Limb d1, Limb d0) {
  Limb v = Reciprocal(d1);
  Limb p = d1 * v + d0;
  if (p < d0) {
    --v;
    if (p >= d1) {
      --v;
      p -= d1;
    }
    p -= d1;
  }
  const U128 t = static_cast<U128>(v) * d0;
  p += Hi(t);
  if (p < Hi(t)) {
    --v;
    if (Join(p, Lo(t)) >= Join(d1, d0)) --v;
  }
  return v;
}

// (u2:u1:u0) / (d1:d0) with (u2:u1) < (d1:d0), d1 normalized; the remainder goes to r.
inline Limb Div3By2(Limb u2, Limb u1, Limb u0, Limb d1, Limb d0, Limb v, U128& r) {
  const U128 d = Join(d1, d0);
  U128 q = static_cast<U128>(v) * u2 + Join(u2, u1);
  Limb q1 = Hi(q);
  const Limb q0 = Lo(q);
  const Limb r1 = u1 - q1 * d1;
  U128 rr = Join(r1, u0) - static_cast<U128>(d0) * q1 - d;
  ++q1;
  if (Hi(rr) >= q0) {
    --q1;
    rr += d;
  }
  if (rr >= d) [[unlikely]] {
    ++q1;
    rr -= d;
  }
  r = rr;
  return q1;
}

// r = a + b for an >= bn; returns the carry out of limb an - 1.
inline unsigned char AddMag(const Limb* a, uint32_t an, const Limb* b, uint32_t bn, Limb* r) {
  unsigned char c = 0;
  uint32_t i = 0;
  for (; i < bn; ++i) r[i] = AddCarry(a[i], b[i], c);
  for (; i < an; ++i) r[i] = AddCarry(a[i], 0, c);
  return c;
}

// r = a - b for |a| >= |b|.
inline void SubMag(const Limb* a, uint32_t an, const Limb* b, uint32_t bn, Limb* r) {
  unsigned char c = 0;
  uint32_t i = 0;
  for (; i < bn; ++i) r[i] = SubBorrow(a[i], b[i], c);
  for (; i < an; ++i) r[i] = SubBorrow(a[i], 0, c);
}

// r[0 .. an + bn) = a * b, schoolbook by rows; r aliases neither.
void MulMag(const Limb* a, uint32_t an, const Limb* b, uint32_t bn, Limb* r) {
  if (an < bn) {
    std::swap(a, b);
    std::swap(an, bn);
  }
  Limb carry = 0;
  const Limb b0 = b[0];
  for (uint32_t j = 0; j < an; ++j) {
    U128 p = static_cast<U128>(a[j]) * b0 + carry;
    r[j] = Lo(p);
    carry = Hi(p);
  }
  r[an] = carry;
  for (uint32_t i = 1; i < bn; ++i) {
    const Limb bi = b[i];
    carry = 0;
    Limb* ri = r + i;
    for (uint32_t j = 0; j < an; ++j) {
      U128 p = static_cast<U128>(a[j]) * bi + ri[j] + carry;
      ri[j] = Lo(p);
      carry = Hi(p);
    }
    ri[an] = carry;
  }
}

// r[0 .. AN + BN) = a * b for small fixed sizes, fully unrolled so that the partial sums stay in
// registers.
template <uint32_t AN, uint32_t BN>
void MulFixed(const Limb* __restrict a, const Limb* __restrict b, Limb* __restrict r) {
  Limb t[AN + BN];
  const Limb b0 = b[0];
  Limb carry = 0;
#pragma GCC unroll 8
  for (uint32_t j = 0; j < AN; ++j) {
    U128 p = static_cast<U128>(a[j]) * b0 + carry;
    t[j] = Lo(p);
    carry = Hi(p);
  }
  t[AN] = carry;
#pragma GCC unroll 8
  for (uint32_t i = 1; i < BN; ++i) {
    const Limb bi = b[i];
    carry = 0;
#pragma GCC unroll 8
    for (uint32_t j = 0; j < AN; ++j) {
      U128 p = static_cast<U128>(a[j]) * bi + t[i + j] + carry;
      t[i + j] = Lo(p);
      carry = Hi(p);
    }
    t[i + AN] = carry;
  }
#pragma GCC unroll 8
  for (uint32_t k = 0; k < AN + BN; ++k) r[k] = t[k];
}

template <uint32_t AN>
void MulFixedRow(const Limb* a, const Limb* b, uint32_t bn, Limb* r) {
  switch (bn) {
    case 1:
      return MulFixed<AN, 1>(a, b, r);
    case 2:
      return MulFixed<AN, 2>(a, b, r);
    case 3:
      return MulFixed<AN, 3>(a, b, r);
    default:
      return MulFixed<AN, 4>(a, b, r);
  }
}

// a * b for 1 <= an, bn <= kFast.
void MulSmall(const Limb* a, uint32_t an, const Limb* b, uint32_t bn, Limb* r) {
  switch (an) {
    case 1:
      return MulFixedRow<1>(a, b, bn, r);
    case 2:
      return MulFixedRow<2>(a, b, bn, r);
    case 3:
      return MulFixedRow<3>(a, b, bn, r);
    default:
      return MulFixedRow<4>(a, b, bn, r);
  }
}

// Divides a (an limbs) by the one-limb d; the quotient goes to q (an limbs) when q is not null,
// the remainder is returned.
Limb DivMagSmall(const Limb* a, uint32_t an, Limb d, Limb* q) {
  if (an <= 2) {
    // Too short to repay computing a reciprocal.
    Limb rem = 0;
    for (uint32_t i = an; i-- > 0;) {
      Limb qi = DivWide(rem, a[i], d, rem);
      if (q) q[i] = qi;
    }
    return rem;
  }
  const int s = std::countl_zero(d);
  const Limb dn = d << s;
  const Limb v = Reciprocal(dn);
  Limb rem = 0;
  if (s == 0) {
    for (uint32_t i = an; i-- > 0;) {
      Limb qi = Div2By1(rem, a[i], dn, v, rem);
      if (q) q[i] = qi;
    }
    return rem;
  }
  // Divide the dividend shifted by s by the shifted divisor: same quotient, shifted remainder.
  rem = a[an - 1] >> (64 - s);
  for (uint32_t i = an; i-- > 0;) {
    const Limb lo = (a[i] << s) | (i > 0 ? a[i - 1] >> (64 - s) : 0);
    Limb qi = Div2By1(rem, lo, dn, v, rem);
    if (q) q[i] = qi;
  }
  return rem >> s;
}

// Scratch space: on the stack up to kStackLimbs, else on the heap.
class Scratch {
 public:
  explicit Scratch(size_t n) {
    if (n > kStackLimbs) {
      heap_ = std::make_unique<Limb[]>(n);
      p_ = heap_.get();
    }
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  Limb* get() { return p_; }

 private:
  Limb stack_[kStackLimbs];
  std::unique_ptr<Limb[]> heap_;
  Limb* p_ = stack_;
};

// Long division of a (an >= 2 limbs) by the two-limb d (top limb non-zero): quotient to q
// (an - 1 limbs) when q is not null, remainder to r (2 limbs) when r is not null. The common case
// of money over a price, kept in registers.
void DivMag2(const Limb* a, uint32_t an, const Limb* d, Limb* q, Limb* r) {
  const int s = std::countl_zero(d[1]);
  // x >> 1 >> (63 - s) is x >> (64 - s), and 0 for s == 0 where a shift by 64 would be undefined.
  auto low = [s](Limb x) { return (x >> 1) >> (63 - s); };
  const Limb d1 = (d[1] << s) | low(d[0]);
  const Limb d0 = d[0] << s;
  const Limb v = Reciprocal3By2(d1, d0);
  // The dividend shifted left by s has an + 1 limbs; its top two start the remainder.
  U128 rem = Join(low(a[an - 1]), (a[an - 1] << s) | low(a[an - 2]));
  for (uint32_t j = an - 1; j-- > 0;) {
    const Limb u0 = (a[j] << s) | (j > 0 ? low(a[j - 1]) : 0);
    const Limb qj = Div3By2(Hi(rem), Lo(rem), u0, d1, d0, v, rem);
    if (q) q[j] = qj;
  }
  if (r) {
    rem >>= s;
    r[0] = Lo(rem);
    r[1] = Hi(rem);
  }
}

// Long division of a (an limbs) by d (dn >= 2 limbs, an >= dn, top limbs non-zero): quotient to q
// (an - dn + 1 limbs) when q is not null, remainder to r (dn limbs) when r is not null.
void DivMagLong(const Limb* a, uint32_t an, const Limb* d, uint32_t dn, Limb* q, Limb* r) {
  // Normalize: shift both so that the divisor's top bit is set.
  const int s = std::countl_zero(d[dn - 1]);
  Scratch vbuf(dn), ubuf(an + 1);
  Limb* vn = vbuf.get();
  Limb* un = ubuf.get();
  if (s == 0) {
    std::memcpy(vn, d, dn * sizeof(Limb));
    std::memcpy(un, a, an * sizeof(Limb));
    un[an] = 0;
  } else {
    for (uint32_t i = dn - 1; i > 0; --i) vn[i] = (d[i] << s) | (d[i - 1] >> (64 - s));
    vn[0] = d[0] << s;
    un[an] = a[an - 1] >> (64 - s);
    for (uint32_t i = an - 1; i > 0; --i) un[i] = (a[i] << s) | (a[i - 1] >> (64 - s));
    un[0] = a[0] << s;
  }
  const Limb d1 = vn[dn - 1];
  const Limb d0 = vn[dn - 2];
  const Limb v = Reciprocal3By2(d1, d0);
  // Each step divides the window un[j .. j + dn] (less than B times the divisor) by the divisor,
  // leaving the remainder in un[j .. j + dn - 1].
  for (uint32_t j = an - dn + 1; j-- > 0;) {
    Limb* uj = un + j;
    const Limb u2 = uj[dn], u1 = uj[dn - 1], u0 = uj[dn - 2];
    Limb qhat;
    if (u2 == d1 && u1 == d0) [[unlikely]] {
      // The top limbs equal the divisor's: the quotient limb is B - 1 exactly.
      qhat = ~Limb{0};
      Limb mulCarry = 0;
      unsigned char borrow = 0;
      for (uint32_t i = 0; i < dn; ++i) {
        U128 p = static_cast<U128>(qhat) * vn[i] + mulCarry;
        mulCarry = Hi(p);
        uj[i] = SubBorrow(uj[i], Lo(p), borrow);
      }
      uj[dn] = SubBorrow(uj[dn], mulCarry, borrow);
    } else {
      U128 rem;
      qhat = Div3By2(u2, u1, u0, d1, d0, v, rem);
      // The top three limbs are done; subtract qhat times the divisor's lower limbs.
      Limb mulCarry = 0;
      unsigned char borrow = 0;
      for (uint32_t i = 0; i + 2 < dn; ++i) {
        U128 p = static_cast<U128>(qhat) * vn[i] + mulCarry;
        mulCarry = Hi(p);
        uj[i] = SubBorrow(uj[i], Lo(p), borrow);
      }
      const U128 sub = static_cast<U128>(mulCarry) + borrow;
      const bool negative = rem < sub;
      rem -= sub;
      uj[dn - 2] = Lo(rem);
      uj[dn - 1] = Hi(rem);
      uj[dn] = 0;
      if (negative) [[unlikely]] {
        // The estimate was one too large: add the divisor back.
        --qhat;
        unsigned char c = 0;
        for (uint32_t i = 0; i < dn; ++i) uj[i] = AddCarry(uj[i], vn[i], c);
      }
    }
    if (q) q[j] = qhat;
  }
  if (r) {
    if (s == 0) {
      std::memcpy(r, un, dn * sizeof(Limb));
    } else {
      for (uint32_t i = 0; i + 1 < dn; ++i) r[i] = (un[i] >> s) | (un[i + 1] << (64 - s));
      r[dn - 1] = un[dn - 1] >> s;
    }
  }
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int CountDigits(uint64_t v) {
  int n = 1;
  while (v >= 10000) {
    v /= 10000;
    n += 4;
  }
  if (v >= 1000) return n + 3;
  if (v >= 100) return n + 2;
  if (v >= 10) return n + 1;
  return n;
}

// Writes exactly `width` digits of v (zero-padded on the left) ending at end.
void WriteDigits(uint64_t v, int width, char* end) {
  char* p = end;
  while (width >= 2) {
    unsigned pair = static_cast<unsigned>(v % 100);
    v /= 100;
    p -= 2;
    std::memcpy(p, kDigitPairs + 2 * pair, 2);
    width -= 2;
  }
  if (width == 1) *--p = static_cast<char>('0' + v % 10);
}

// The magnitude in base 10^19 chunks, least significant first.
class Chunks {
 public:
  // 19 digits hold slightly less than 64 bits, so a few more chunks than limbs may be needed;
  // the scratch holds a working copy of the limbs followed by the chunks.
  Chunks(const Limb* limbs, uint32_t n) : scratch_(2 * static_cast<size_t>(n) + n / 32 + 2) {
    constexpr Limb kInv = ReciprocalConst(kChunkBase);
    static_assert(kChunkBase >> 63 == 1, "10^19 is a normalized divisor");
    Limb* tmp = scratch_.get();
    chunks_ = tmp + n;
    std::memcpy(tmp, limbs, n * sizeof(Limb));
    while (n > 0) {
      Limb rem = 0;
      for (uint32_t i = n; i-- > 0;) tmp[i] = Div2By1(rem, tmp[i], kChunkBase, kInv, rem);
      chunks_[count_++] = rem;
      if (tmp[n - 1] == 0) --n;
    }
  }

  // Decimal digits of the whole magnitude.
  size_t Digits() const {
    return count_ == 0 ? 0 : CountDigits(chunks_[count_ - 1]) + kChunkDigits * (count_ - 1);
  }
  // Writes the digits (Digits() of them) starting at out.
  void Write(char* out) const {
    if (count_ == 0) return;
    int top = CountDigits(chunks_[count_ - 1]);
    char* p = out + top;
    WriteDigits(chunks_[count_ - 1], top, p);
    for (size_t i = count_ - 1; i-- > 0;) {
      p += kChunkDigits;
      WriteDigits(chunks_[i], kChunkDigits, p);
    }
  }

 private:
  Scratch scratch_;
  Limb* chunks_ = nullptr;
  size_t count_ = 0;
};

// Gives f the decimal digits of the magnitude of v ("" for zero) as a string_view; on the stack
// for values held inline.
template <class F>
auto WithDigits(const BigInt& v, F&& f) {
  Chunks c(v.Limbs(), v.LimbCount());
  size_t n = c.Digits();
  char stackBuf[kStackLimbs * 20];
  std::unique_ptr<char[]> heapBuf;
  char* buf = stackBuf;
  if (n > sizeof stackBuf) {
    heapBuf = std::make_unique<char[]>(n);
    buf = heapBuf.get();
  }
  c.Write(buf);
  return f(std::string_view(buf, n));
}

// Besides ASCII white space, the Unicode space characters U+0085, U+00A0, U+1680,
// U+2000-U+200A, U+2028, U+2029, U+202F, U+205F and U+3000 are trimmed; returns the byte length
// of such a character (UTF-8) starting at p, or 0.
size_t UnicodeSpaceAt(const unsigned char* p, size_t avail) {
  if (avail >= 2 && p[0] == 0xC2 && (p[1] == 0x85 || p[1] == 0xA0)) return 2;
  if (avail < 3) return 0;
  const unsigned c1 = p[1], c2 = p[2];
  if (p[0] == 0xE1) return c1 == 0x9A && c2 == 0x80 ? 3 : 0;
  if (p[0] == 0xE3) return c1 == 0x80 && c2 == 0x80 ? 3 : 0;
  if (p[0] != 0xE2) return 0;
  if (c1 == 0x80) {
    return (c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF ? 3 : 0;
  }
  return c1 == 0x81 && c2 == 0x9F ? 3 : 0;
}

bool IsAsciiSpace(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// True for a byte that starts neither ASCII nor Unicode white space.
inline bool PlainByte(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u > ' ' && u < 0x80;
}

std::string_view TrimSpace(std::string_view s) {
  if (!s.empty() && PlainByte(s.front()) && PlainByte(s.back())) return s;
  for (;;) {
    if (s.empty()) return s;
    auto p = reinterpret_cast<const unsigned char*>(s.data());
    if (IsAsciiSpace(p[0])) {
      s.remove_prefix(1);
    } else if (size_t n = UnicodeSpaceAt(p, s.size())) {
      s.remove_prefix(n);
    } else {
      break;
    }
  }
  for (;;) {
    if (s.empty()) return s;
    auto p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size();
    if (IsAsciiSpace(p[n - 1])) {
      s.remove_suffix(1);
    } else if (n >= 2 && UnicodeSpaceAt(p + n - 2, 2) == 2) {
      s.remove_suffix(2);
    } else if (n >= 3 && UnicodeSpaceAt(p + n - 3, 3) == 3) {
      s.remove_suffix(3);
    } else {
      break;
    }
  }
  return s;
}

// True when all 8 bytes at p are ASCII digits.
inline bool EightDigits(uint64_t chunk) {
  // Adding 0x46 carries into the high bit of every byte above '9'; subtracting '0' borrows into
  // it for every byte below '0'.
  return (((chunk + 0x4646464646464646ULL) | (chunk - 0x3030303030303030ULL)) &
          0x8080808080808080ULL) == 0;
}

// The value of 8 ASCII digits loaded little-endian (first digit in the lowest byte).
inline uint64_t EightDigitsValue(uint64_t chunk) {
  chunk -= 0x3030303030303030ULL;
  chunk = (chunk * 10) + (chunk >> 8);
  chunk = (((chunk & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
           (((chunk >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
          32;
  return chunk;
}

inline uint64_t Load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

// The value of the n <= 19 digits at p, or false when one of them is not a digit.
inline bool ParseChunk(const char* p, size_t n, uint64_t& out) {
  uint64_t v = 0;
  for (; n >= 8; n -= 8, p += 8) {
    const uint64_t c = Load8(p);
    if (!EightDigits(c)) return false;
    v = v * 100000000ULL + EightDigitsValue(c);
  }
  for (; n > 0; --n, ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - '0';
    if (d > 9) return false;
    v = v * 10 + d;
  }
  out = v;
  return true;
}

}  // namespace

// Arithmetic that needs the private representation.
struct BigIntOps {
  static bool FastPair(const BigInt& x, const BigInt& y) {
    return !x.heap_ && !y.heap_ && x.size_ <= kFast && y.size_ <= kFast;
  }

  // Sum of the magnitudes with the given sign.
  static BigInt AddMagnitudes(const BigInt& x, const BigInt& y, bool neg) {
    BigInt r;
    if (FastPair(x, y)) {
      // Limbs past the sizes are zero, so a fixed four-limb sum is exact.
      const Limb* a = x.small_;
      const Limb* b = y.small_;
      unsigned char c = 0;
      r.small_[0] = AddCarry(a[0], b[0], c);
      r.small_[1] = AddCarry(a[1], b[1], c);
      r.small_[2] = AddCarry(a[2], b[2], c);
      r.small_[3] = AddCarry(a[3], b[3], c);
      r.small_[4] = c;
      uint32_t n = std::max(x.size_, y.size_);
      n += r.small_[n] != 0;
      r.size_ = n;
      r.neg_ = neg;
      return r;
    }
    const BigInt& a = x.size_ >= y.size_ ? x : y;
    const BigInt& b = x.size_ >= y.size_ ? y : x;
    Limb* rd = r.Prepare(a.size_);
    unsigned char carry = AddMag(a.Limbs(), a.size_, b.Limbs(), b.size_, rd);
    uint32_t n = a.size_;
    if (carry) {
      rd = r.Grow(n, n + 1);
      rd[n++] = 1;
    }
    r.size_ = n;
    r.neg_ = neg;
    return r;
  }

  // |a| - |b| for |a| > |b|, with the given sign.
  static BigInt SubMagnitudes(const BigInt& a, const BigInt& b, bool neg) {
    BigInt r;
    if (FastPair(a, b)) {
      const Limb* x = a.small_;
      const Limb* y = b.small_;
      unsigned char c = 0;
      r.small_[0] = SubBorrow(x[0], y[0], c);
      r.small_[1] = SubBorrow(x[1], y[1], c);
      r.small_[2] = SubBorrow(x[2], y[2], c);
      r.small_[3] = SubBorrow(x[3], y[3], c);
    } else {
      SubMag(a.Limbs(), a.size_, b.Limbs(), b.size_, r.Prepare(a.size_));
    }
    r.neg_ = neg;
    r.SetSize(a.size_);
    return r;
  }

  // x + y when yneg is y's sign, x - y when it is the opposite.
  static BigInt AddSigned(const BigInt& x, const BigInt& y, bool yneg) {
    if (y.size_ == 0) return x;
    if (x.size_ == 0) {
      BigInt r = y;
      r.neg_ = yneg;
      return r;
    }
    if (x.neg_ == yneg) return AddMagnitudes(x, y, yneg);
    int c = BigInt::CompareMagnitudes(x, y);
    if (c == 0) return BigInt();
    return c > 0 ? SubMagnitudes(x, y, x.neg_) : SubMagnitudes(y, x, yneg);
  }

  static BigInt Multiply(const BigInt& x, const BigInt& y) {
    // One named result on every path, so that it is built in place.
    BigInt r;
    if (x.size_ == 0 || y.size_ == 0) return r;
    const uint32_t n = x.size_ + y.size_;
    if (FastPair(x, y)) {
      MulSmall(x.small_, x.size_, y.small_, y.size_, r.small_);
    } else {
      MulMag(x.Limbs(), x.size_, y.Limbs(), y.size_, r.Prepare(n));
    }
    r.neg_ = x.neg_ != y.neg_;
    r.SetSize(n);
    return r;
  }

  // Truncating division into q and r, which must be fresh zero values (either may be null when
  // not wanted) and alias neither a nor d.
  static void DivMod(const BigInt& a, const BigInt& d, BigInt* q, BigInt* r) {
    if (d.size_ == 0) throw BigInt::DivideByZeroError();
    const Limb* al = a.Limbs();
    const Limb* dl = d.Limbs();
    if (a.size_ == 0 || BigInt::CompareMagnitudes(a, d) < 0) {
      if (r) *r = a;
      return;
    }
    if (a.size_ == 1) {
      // Both fit one limb.
      if (q) SetLimb(*q, al[0] / dl[0], a.neg_ != d.neg_);
      if (r) SetLimb(*r, al[0] % dl[0], a.neg_);
      return;
    }
    const uint32_t qn = a.size_ - d.size_ + 1;
    Limb* qd = q ? q->Prepare(qn) : nullptr;
    if (d.size_ == 1) {
      Limb rem = DivMagSmall(al, a.size_, dl[0], qd);
      if (r) SetLimb(*r, rem, a.neg_);
    } else {
      Limb* rd = r ? r->Prepare(d.size_) : nullptr;
      if (d.size_ == 2) {
        DivMag2(al, a.size_, dl, qd, rd);
      } else {
        DivMagLong(al, a.size_, dl, d.size_, qd, rd);
      }
      if (r) {
        r->neg_ = a.neg_;
        r->SetSize(d.size_);
      }
    }
    if (q) {
      q->neg_ = a.neg_ != d.neg_;
      q->SetSize(qn);
    }
  }

  // Sets a fresh zero value to the one-limb magnitude v.
  static void SetLimb(BigInt& out, Limb v, bool neg) {
    out.small_[0] = v;
    out.size_ = v != 0;
    out.neg_ = neg && v != 0;
  }

  // Parses s into out, which must be a fresh zero value; on failure out may hold anything.
  static bool Parse(std::string_view s, BigInt& out) {
    s = TrimSpace(s);
    if (s.empty()) return false;
    bool neg = false;
    if (s[0] == '-') {
      neg = true;
      s.remove_prefix(1);
      if (s.empty()) return false;
    }
    size_t zeros = 0;
    while (zeros < s.size() && s[zeros] == '0') ++zeros;
    s.remove_prefix(zeros);
    if (s.empty()) return true;
    const size_t digits = s.size();
    const size_t bound = (digits + kChunkDigits - 1) / kChunkDigits;
    if (bound > UINT32_MAX) return false;
    size_t first = digits % kChunkDigits;
    if (first == 0) first = kChunkDigits;
    const char* p = s.data();
    Limb v;
    if (!ParseChunk(p, first, v)) return false;
    if (bound == 1) {
      SetLimb(out, v, neg);
      return true;
    }
    // Check every digit before allocating for a long text.
    if (bound > kInline) {
      for (size_t i = first; i < digits; ++i) {
        if (static_cast<unsigned>(static_cast<unsigned char>(p[i]) - '0') > 9) return false;
      }
    }
    Limb* rd = out.Prepare(static_cast<uint32_t>(bound));
    uint32_t n = 0;
    p += first;
    rd[n++] = v;
    for (size_t left = digits - first; left > 0; left -= kChunkDigits, p += kChunkDigits) {
      Limb carry;
      if (!ParseChunk(p, kChunkDigits, carry)) return false;
      for (uint32_t i = 0; i < n; ++i) {
        U128 t = static_cast<U128>(rd[i]) * kChunkBase + carry;
        rd[i] = Lo(t);
        carry = Hi(t);
      }
      if (carry) rd[n++] = carry;
    }
    out.size_ = n;
    out.neg_ = neg;
    return true;
  }
};

constinit const BigInt BigInt::Zero{};
constinit const BigInt BigInt::One{1};
constinit const BigInt BigInt::NegativeOne{-1};
constinit const BigInt BigInt::Two{2};

BigInt::BigInt(const BigInt& other) : size_(other.size_), neg_(other.neg_) {
  if (!other.heap_) {
    std::memcpy(small_, other.small_, sizeof small_);
  } else if (other.size_ <= kInline) {
    std::memcpy(small_, other.big_.ptr, other.size_ * sizeof(Limb));
    std::memset(small_ + other.size_, 0, (kInline - other.size_) * sizeof(Limb));
  } else {
    big_.ptr = new Limb[other.size_];
    big_.capacity = other.size_;
    heap_ = true;
    std::memcpy(big_.ptr, other.big_.ptr, other.size_ * sizeof(Limb));
  }
}

BigInt::BigInt(BigInt&& other) noexcept : size_(other.size_), neg_(other.neg_), heap_(other.heap_) {
  if (heap_) {
    big_ = other.big_;
    std::memset(other.small_, 0, sizeof other.small_);
  } else {
    std::memcpy(small_, other.small_, sizeof small_);
    std::memset(other.small_, 0, other.size_ * sizeof(Limb));
  }
  other.size_ = 0;
  other.neg_ = false;
  other.heap_ = false;
}

BigInt& BigInt::operator=(const BigInt& other) {
  if (this == &other) return *this;
  if (other.size_ <= kInline) {
    if (heap_) {
      // Keep the buffer: it is large enough.
      if (other.size_ != 0) std::memcpy(big_.ptr, other.Limbs(), other.size_ * sizeof(Limb));
    } else if (!other.heap_) {
      std::memcpy(small_, other.small_, sizeof small_);
    } else {
      std::memcpy(small_, other.big_.ptr, other.size_ * sizeof(Limb));
      std::memset(small_ + other.size_, 0, (kInline - other.size_) * sizeof(Limb));
    }
  } else {
    if (!heap_ || big_.capacity < other.size_) {
      Limb* p = new Limb[other.size_];
      if (heap_) delete[] big_.ptr;
      big_.ptr = p;
      big_.capacity = other.size_;
      heap_ = true;
    }
    std::memcpy(big_.ptr, other.big_.ptr, other.size_ * sizeof(Limb));
  }
  size_ = other.size_;
  neg_ = other.neg_;
  return *this;
}

BigInt& BigInt::operator=(BigInt&& other) noexcept {
  if (this == &other) return *this;
  if (heap_) delete[] big_.ptr;
  heap_ = other.heap_;
  if (heap_) {
    big_ = other.big_;
    std::memset(other.small_, 0, sizeof other.small_);
  } else {
    std::memcpy(small_, other.small_, sizeof small_);
    std::memset(other.small_, 0, other.size_ * sizeof(Limb));
  }
  size_ = other.size_;
  neg_ = other.neg_;
  other.size_ = 0;
  other.neg_ = false;
  other.heap_ = false;
  return *this;
}

void BigInt::FreeHeap() noexcept {
  delete[] big_.ptr;
  heap_ = false;
}

BigInt::Limb* BigInt::Prepare(uint32_t n) {
  if (n <= kInline) return small_;
  big_.ptr = new Limb[n];
  big_.capacity = n;
  heap_ = true;
  return big_.ptr;
}

BigInt::Limb* BigInt::Grow(uint32_t have, uint32_t n) {
  const uint32_t cap = heap_ ? big_.capacity : kInline;
  if (n <= cap) return Data();
  Limb* p = new Limb[n];
  std::memcpy(p, Data(), have * sizeof(Limb));
  if (heap_) delete[] big_.ptr;
  big_.ptr = p;
  big_.capacity = n;
  heap_ = true;
  return p;
}

void BigInt::SetSize(uint32_t n) noexcept {
  const Limb* d = Limbs();
  while (n > 0 && d[n - 1] == 0) --n;
  size_ = n;
  if (n == 0) neg_ = false;
}

BigInt BigInt::Parse(std::string_view numstr) {
  BigInt r;
  if (!BigIntOps::Parse(numstr, r)) throw FormatError();
  return r;
}

BigInt BigInt::Parse(const char* numstr) {
  if (numstr == nullptr) throw ArgumentError("numstr");
  return Parse(std::string_view(numstr));
}

bool BigInt::TryParse(std::string_view numstr, BigInt& result) noexcept {
  try {
    BigInt r;
    if (BigIntOps::Parse(numstr, r)) {
      result = std::move(r);
      return true;
    }
  } catch (...) {
    // Only an allocation failure for an absurdly long text can get here.
  }
  result = BigInt();
  return false;
}

bool BigInt::TryParse(const char* numstr, BigInt& result) noexcept {
  if (numstr == nullptr) {
    result = BigInt();
    return false;
  }
  return TryParse(std::string_view(numstr), result);
}

std::to_chars_result BigInt::ToChars(char* first, char* last) const noexcept {
  const size_t room = static_cast<size_t>(last - first);
  if (size_ == 0) {
    if (room < 1) return {last, std::errc::value_too_large};
    *first = '0';
    return {first + 1, std::errc()};
  }
  if (size_ == 1) {
    const Limb v = Limbs()[0];
    const int digits = CountDigits(v);
    const size_t n = static_cast<size_t>(digits) + (neg_ ? 1 : 0);
    if (room < n) return {last, std::errc::value_too_large};
    if (neg_) *first = '-';
    WriteDigits(v, digits, first + n);
    return {first + n, std::errc()};
  }
  try {
    Chunks c(Limbs(), size_);
    const size_t n = c.Digits() + (neg_ ? 1 : 0);
    if (room < n) return {last, std::errc::value_too_large};
    if (neg_) *first = '-';
    c.Write(first + (neg_ ? 1 : 0));
    return {first + n, std::errc()};
  } catch (...) {
    // Scratch space for a value too long for the stack could not be had.
    return {last, std::errc::not_enough_memory};
  }
}

void BigInt::AppendTo(std::string& out) const {
  if (size_ <= 1) {
    char buf[24];
    auto res = ToChars(buf, buf + sizeof buf);
    out.append(buf, res.ptr);
    return;
  }
  Chunks c(Limbs(), size_);
  const size_t at = out.size();
  out.resize(at + c.Digits() + (neg_ ? 1 : 0));
  if (neg_) out[at] = '-';
  c.Write(out.data() + at + (neg_ ? 1 : 0));
}

std::string BigInt::ToString() const {
  std::string s;
  AppendTo(s);
  return s;
}

int BigInt::DigitCount() const {
  if (size_ == 0) return 0;
  if (size_ == 1) return CountDigits(Limbs()[0]);
  Chunks c(Limbs(), size_);
  return static_cast<int>(c.Digits());
}

int BigInt::ToInt() const {
  if (size_ == 0) return 0;
  const Limb m = Limbs()[0];
  if (size_ == 1) {
    if (!neg_ && m <= 0x7fffffffULL) return static_cast<int>(m);
    if (neg_ && m <= 0x80000000ULL) return static_cast<int>(-static_cast<int64_t>(m));
  }
  throw OverflowError("Value was either too large or too small for an int.");
}

int64_t BigInt::ToInt64() const {
  if (size_ == 0) return 0;
  const Limb m = Limbs()[0];
  if (size_ == 1) {
    if (!neg_ && m <= 0x7fffffffffffffffULL) return static_cast<int64_t>(m);
    if (neg_ && m <= 0x8000000000000000ULL) return static_cast<int64_t>(0 - m);
  }
  throw OverflowError("Value was either too large or too small for a 64-bit int.");
}

size_t BigInt::GetHashCode() const noexcept {
  uint64_t h = neg_ ? 0x9e3779b97f4a7c15ULL : 0;
  const Limb* d = Limbs();
  for (uint32_t i = 0; i < size_; ++i) {
    h ^= d[i] + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  }
  return static_cast<size_t>(h);
}

BigInt operator+(const BigInt& lhs, const BigInt& rhs) {
  return BigIntOps::AddSigned(lhs, rhs, rhs.neg_);
}

BigInt operator-(const BigInt& lhs, const BigInt& rhs) {
  return BigIntOps::AddSigned(lhs, rhs, !rhs.neg_);
}

BigInt operator*(const BigInt& lhs, const BigInt& rhs) {
  return BigIntOps::Multiply(lhs, rhs);
}

BigInt operator/(const BigInt& lhs, const BigInt& rhs) {
  BigInt q;
  BigIntOps::DivMod(lhs, rhs, &q, nullptr);
  return q;
}

BigInt operator%(const BigInt& lhs, const BigInt& rhs) {
  BigInt r;
  BigIntOps::DivMod(lhs, rhs, nullptr, &r);
  return r;
}

BigInt BigInt::operator-() const {
  BigInt r = *this;
  if (r.size_ != 0) r.neg_ = !r.neg_;
  return r;
}

BigInt BigInt::Divide(const BigInt& a, const BigInt& d, BigInt& remainder) {
  BigInt q, r;
  BigIntOps::DivMod(a, d, &q, &r);
  remainder = std::move(r);
  return q;
}

BigInt BigInt::Pow(const BigInt& x, uint32_t n) {
  BigInt result = One;
  BigInt base = x;
  while (n != 0) {
    if (n & 1) result = result * base;
    n >>= 1;
    if (n != 0) base = base * base;
  }
  return result;
}

BigInt BigInt::Abs(const BigInt& x) {
  BigInt r = x;
  r.neg_ = false;
  return r;
}

namespace {

float PowerOfTenF(int k) {
  return static_cast<float>(std::pow(10.0, k));
}

}  // namespace

float BigInt::GetPercentage(const BigInt& lhs, const BigInt& rhs, int precision) {
  if (lhs.IsZero()) return 0.0f;
  BigInt m;
  BigInt q = Divide(lhs, rhs, m);
  if (!q.IsZero()) return 1.0f;
  return WithDigits(rhs, [&](std::string_view rd) {
    float total = 0.0f;
    for (int k = 0; k <= precision && k < static_cast<int>(rd.size()); ++k) {
      total += static_cast<float>(rd[k] - '0') / PowerOfTenF(k);
    }
    return WithDigits(m, [&](std::string_view md) {
      const int s = static_cast<int>(rd.size()) - static_cast<int>(md.size());
      float part = 0.0f;
      for (int k = 0; k < static_cast<int>(md.size()); ++k) {
        part += static_cast<float>(md[k] - '0') / PowerOfTenF(s + k);
        if (s + k >= precision) break;
      }
      return part / total;
    });
  });
}

int BigInt::GetFirstNDigits(int n) const {
  if (size_ == 0) return 0;
  const size_t want = static_cast<size_t>(std::max(n, 1));
  uint32_t v = WithDigits(*this, [&](std::string_view d) {
    uint32_t acc = 0;
    for (size_t i = 0; i < d.size() && i < want; ++i) {
      acc = acc * 10u + static_cast<uint32_t>(d[i] - '0');
    }
    return acc;
  });
  // Unsigned arithmetic wraps like an int would for more than 9 digits.
  return static_cast<int>(neg_ ? 0u - v : v);
}

std::ostream& operator<<(std::ostream& out, const BigInt& value) {
  char buf[kStackLimbs * 20];
  auto res = value.ToChars(buf, buf + sizeof buf);
  if (res.ec == std::errc()) return out.write(buf, res.ptr - buf);
  return out << value.ToString();
}
