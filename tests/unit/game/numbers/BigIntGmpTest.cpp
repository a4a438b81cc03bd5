// Checks BigInt against GMP on many random operands: every operation, both signs, 0 to 120
// digits, from a fixed seed. GMP's truncating division (tdiv) has the same rounding as ours.
#ifdef ME_HAVE_GMP
#include <gmp.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/numbers/BigInt.h"

namespace {

// Owns one mpz_t for the length of a scope, so a failed ASSERT that returns early still releases
// it. Copying is deleted because a memberwise copy would share the limb pointer and the two
// destructors would clear it twice.
class Mpz {
 public:
  Mpz() { mpz_init(v_); }
  // GMP initializes the number even when the text does not parse, so the destructor has something
  // valid to clear on that path too.
  explicit Mpz(const std::string& s) { mpz_init_set_str(v_, s.c_str(), 10); }
  ~Mpz() { mpz_clear(v_); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  mpz_ptr get() { return v_; }
  std::string Str() const {
    // The size from GMP counts neither the minus sign nor the terminator, hence the 2 extra bytes.
    // For base 10 it may also be one digit too large, so the string is cut at the terminator
    // afterwards.
    std::string s(mpz_sizeinbase(v_, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, v_);
    s.resize(std::char_traits<char>::length(s.c_str()));
    return s;
  }

 private:
  mpz_t v_;
};

// Random decimal text of 0 to maxDigits digits, sometimes negative, with runs of 9s and 0s
// that stress carries and borrows.
std::string RandomNumber(std::mt19937_64& rng, int maxDigits) {
  int n = static_cast<int>(rng() % (maxDigits + 1));
  if (n == 0) return "0";
  std::string s;
  if (rng() % 2) s.push_back('-');
  int style = static_cast<int>(rng() % 4);
  for (int i = 0; i < n; ++i) {
    char c;
    if (style == 1)
      c = '9';
    else if (style == 2)
      c = (i == 0) ? '1' : '0';
    else
      c = static_cast<char>('0' + rng() % 10);
    // Replaces a leading zero so that the text keeps its n digits; style 3 below leaves the first
    // digit alone for the same reason.
    if (i == 0 && c == '0') c = '1';
    if (style == 3 && i > 0 && rng() % 3 == 0) c = (rng() % 2) ? '0' : '9';
    s.push_back(c);
  }
  return s;
}

// Random value made of 1 to maxLimbs 64-bit limbs that are often 0, 1, all ones or around 2^63:
// the limb patterns that reach the rare branches of long division and carry propagation.
std::string RandomLimbNumber(std::mt19937_64& rng, int maxLimbs) {
  int n = 1 + static_cast<int>(rng() % maxLimbs);
  // Bounds maxLimbs at 16; the callers pass 7 and 4.
  uint64_t limbs[16];
  for (int i = 0; i < n; ++i) {
    switch (rng() % 6) {
      case 0:
        limbs[i] = 0;
        break;
      case 1:
        limbs[i] = 1;
        break;
      case 2:
        limbs[i] = ~uint64_t{0};
        break;
      case 3:
        limbs[i] = uint64_t{1} << 63;
        break;
      case 4:
        limbs[i] = (uint64_t{1} << 63) - 1;
        break;
      default:
        limbs[i] = rng();
        break;
    }
  }
  Mpz v;
  // The -1 puts the least significant limb first. High limbs that came out as 0 shorten the value,
  // and if they are all 0 the result is plain zero, which the negation leaves unsigned.
  mpz_import(v.get(), static_cast<size_t>(n), -1, sizeof(uint64_t), 0, 0, limbs);
  if (rng() % 2) mpz_neg(v.get(), v.get());
  return v.Str();
}

// A failed ASSERT returns from this function alone, so the calling loops test HasFatalFailure to
// stop. It draws from the caller's rng as well, so adding or removing a draw here changes the
// operands of later iterations.
void CheckAll(const std::string& as, const std::string& bs, std::mt19937_64& rng, int iter) {
  {
    BigInt a = BigInt::Parse(as), b = BigInt::Parse(bs);
    Mpz ga(as), gb(bs), r;
    ASSERT_EQ(a.ToString(), ga.Str()) << as;
    const std::string text = ga.Str();
    // Zero prints as one character but counts as no digits. For -123 the text has 4 characters and
    // the sign is taken off, giving 3.
    ASSERT_EQ(a.DigitCount(), a.IsZero() ? 0 : static_cast<int>(text.size()) - (text[0] == '-'))
        << as;
    // The lambda turns the overflow exception into false, to be compared with GMP's range test.
    // That test is about long, so it matches ToInt64 where long has 64 bits.
    ASSERT_EQ(mpz_fits_slong_p(ga.get()) != 0, [&] {
      try {
        return a.ToInt64() == mpz_get_si(ga.get());
      } catch (const BigInt::OverflowError&) {
        return false;
      }
    }()) << as;

    mpz_add(r.get(), ga.get(), gb.get());
    ASSERT_EQ((a + b).ToString(), r.Str()) << as << " + " << bs;
    mpz_sub(r.get(), ga.get(), gb.get());
    ASSERT_EQ((a - b).ToString(), r.Str()) << as << " - " << bs;
    mpz_mul(r.get(), ga.get(), gb.get());
    ASSERT_EQ((a * b).ToString(), r.Str()) << as << " * " << bs;
    int cmp = mpz_cmp(ga.get(), gb.get());
    // GMP promises just the sign of the comparison, while CompareTo is checked for exactly -1, 0
    // or 1.
    cmp = (cmp > 0) - (cmp < 0);
    ASSERT_EQ(a.CompareTo(b), cmp) << as << " <=> " << bs;
    ASSERT_EQ(a == b, cmp == 0);
    ASSERT_EQ(a < b, cmp < 0);
    if (!b.IsZero()) {
      Mpz q, m;
      mpz_tdiv_qr(q.get(), m.get(), ga.get(), gb.get());
      ASSERT_EQ((a / b).ToString(), q.Str()) << as << " / " << bs;
      ASSERT_EQ((a % b).ToString(), m.Str()) << as << " % " << bs;
      BigInt rem;
      ASSERT_EQ(BigInt::Divide(a, b, rem).ToString(), q.Str());
      ASSERT_EQ(rem.ToString(), m.Str());
    }
    if (iter % 50 == 0) {
      // Exponents run from 0 to 11, so a 120-digit base can grow to 1320 digits.
      unsigned n = static_cast<unsigned>(rng() % 12);
      mpz_pow_ui(r.get(), ga.get(), n);
      ASSERT_EQ(BigInt::Pow(a, n).ToString(), r.Str()) << as << " ^ " << n;
    }
  }
}

TEST(BigIntGmpTest, EveryOperationMatchesGmpOnRandomOperands) {
  std::mt19937_64 rng(20240611);
  for (int iter = 0; iter < 15000; ++iter) {
    std::string as = RandomNumber(rng, 120), bs = RandomNumber(rng, 120);
    // Replaces the operand drawn above, which has already advanced the generator.
    if (iter % 4 == 0) bs = RandomNumber(rng, 25);  // small divisors
    CheckAll(as, bs, rng, iter);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(BigIntGmpTest, EveryOperationMatchesGmpOnLimbPatterns) {
  std::mt19937_64 rng(77);
  for (int iter = 0; iter < 15000; ++iter) {
    std::string as = RandomLimbNumber(rng, 7), bs = RandomLimbNumber(rng, 4);
    CheckAll(as, bs, rng, iter);
    if (testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
#endif
