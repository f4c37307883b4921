// The vector kernels of the literal scan give the plain loop's answer on every input.
#include "platform/word/story/internal/literal_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/seeded_random.h"

namespace word::story::detail {
namespace {

ScanAnchor Anchor(size_t offset, std::u16string_view units) {
  ScanAnchor a;
  a.offset = offset;
  a.count = units.size();
  for (size_t k = 0; k < units.size(); ++k) a.units[k] = units[k];
  return a;
}

// Every candidate in [from, last] as the kernel reports them one after another.
std::vector<size_t> AllCandidates(ScanKernel kernel, const std::u16string& t, size_t from, size_t last,
                                  const ScanAnchor& a, const ScanAnchor& b) {
  std::vector<size_t> found;
  for (size_t p = from;;) {
    const size_t at = NextCandidate(kernel, t.data(), p, last, a, b);
    if (at == kNoCandidate) return found;
    found.push_back(at);
    p = at + 1;
  }
}

TEST(LiteralScan, EveryKernelFindsWhatThePlainLoopFinds) {
  const std::vector<ScanKernel> kernels = AvailableScanKernels();
  ASSERT_EQ(kernels.front(), ScanKernel::kPlain);
  struct Case {
    const char* name;
    std::u16string alphabet;
    ScanAnchor a, b;
  } cases[] = {
      {"one unit each", u"ab", Anchor(0, u"a"), Anchor(3, u"b")},
      {"the same position", u"ab_", Anchor(2, u"_"), Anchor(2, u"_")},
      // Folded units: к/К, k/K/Kelvin sign, three units padded to four.
      {"two forms", u"кКxy", Anchor(0, u"кК"), Anchor(1, u"y")},
      {"three forms", u"kK\u212Az ", Anchor(5, u"kK\u212A"), Anchor(0, u" ")},
      {"four forms", u"\u0432\u0412\u1C80v", Anchor(1, u"\u0432\u0412\u1C80"), Anchor(40, u"v\u0432")},
      // Surrogate halves and units with the top bit set, which compare as negative shorts.
      {"surrogates", u"a\U00010400\U0001F600", Anchor(0, u"\xD801"), Anchor(1, u"\xDC00")},
      {"high units", u"\uFFFF\u8000\u7FFFa", Anchor(0, u"\uFFFF"), Anchor(2, u"\u8000")},
  };
  dolmet_test::SeededRandom next(7);
  for (const Case& c : cases) {
    const size_t reach = std::max(c.a.offset, c.b.offset);
    for (int round = 0; round < 40; ++round) {
      // Lengths around the vector widths (8, 16 and the 32 of a double step) and beyond.
      const size_t places = 1 + (round < 20 ? static_cast<size_t>(round) * 3 : next(200));
      std::u16string t;
      for (size_t i = 0; i < places + reach; ++i)
        t.push_back(c.alphabet[next(static_cast<uint32_t>(c.alphabet.size()))]);
      // The very first and very last places hold a candidate in every other round.
      if (round % 2 == 0) {
        for (size_t p : {size_t{0}, places - 1}) {
          t[p + c.a.offset] = c.a.units[0];
          t[p + c.b.offset] = c.b.units[c.b.count - 1];
        }
      }
      const size_t from = round % 3 == 0 ? 0 : next(static_cast<uint32_t>(places));
      const size_t last = places - 1 - (round % 5 == 0 ? 0 : next(static_cast<uint32_t>(places - from)));
      const std::vector<size_t> plain = AllCandidates(ScanKernel::kPlain, t, from, last, c.a, c.b);
      std::vector<size_t> wanted;
      for (size_t p = from; p <= last; ++p) {
        auto holds = [&](const ScanAnchor& a) {
          return std::u16string_view(a.units, a.count).find(t[p + a.offset]) != std::u16string_view::npos;
        };
        if (holds(c.a) && holds(c.b)) wanted.push_back(p);
      }
      ASSERT_EQ(plain, wanted) << c.name << " round " << round;
      for (ScanKernel kernel : kernels) {
        EXPECT_EQ(AllCandidates(kernel, t, from, last, c.a, c.b), plain)
            << c.name << " round " << round << " kernel " << static_cast<int>(kernel);
      }
    }
  }
}

// Where the whole needle stands, found through the scan with the anchors `choice` takes.
std::vector<size_t> Matches(AnchorChoice choice, const std::u16string& t, const std::u16string& needle) {
  std::vector<ScanAnchor> usable;
  for (size_t k = 0; k < needle.size(); ++k) usable.push_back(Anchor(k, needle.substr(k, 1)));
  const auto [i, j] = ChooseAnchors(choice, usable, t);
  std::vector<size_t> found;
  if (t.size() < needle.size()) return found;
  const size_t last = t.size() - needle.size();
  for (size_t p = 0;;) {
    const size_t at = NextCandidate(FastestScanKernel(), t.data(), p, last, usable[i], usable[j]);
    if (at == kNoCandidate) return found;
    if (t.compare(at, needle.size(), needle) == 0) found.push_back(at);
    p = at + 1;
  }
}

TEST(LiteralScan, EitherAnchorChoiceFindsEveryMatch) {
  dolmet_test::SeededRandom next(11);
  const std::u16string words = u"аааа оооо ____ ab";
  for (const std::u16string needle : {u"а", u"__а__", u"о_о", u"ab", u"оооо оооо", u"b___"}) {
    for (int round = 0; round < 30; ++round) {
      std::u16string t;
      for (size_t i = 0, n = next(300); i < n; ++i) t.push_back(words[next(static_cast<uint32_t>(words.size()))]);
      if (round % 3 == 0) t = needle + t + needle;
      std::vector<size_t> wanted;
      for (size_t at = t.find(needle); at != std::u16string::npos; at = t.find(needle, at + 1)) wanted.push_back(at);
      EXPECT_EQ(Matches(AnchorChoice::kFirstAndLast, t, needle), wanted) << round;
      EXPECT_EQ(Matches(AnchorChoice::kRarestInSample, t, needle), wanted) << round;
    }
  }
}

TEST(LiteralScan, TheSampledChoiceTakesTheRarestUnits) {
  const std::u16string text = std::u16string(600, u'а') + u"_" + std::u16string(600, u'а');
  std::vector<ScanAnchor> usable;
  const std::u16string needle = u"а_аbа";
  for (size_t k = 0; k < needle.size(); ++k) usable.push_back(Anchor(k, needle.substr(k, 1)));
  const auto [first, second] = ChooseAnchors(AnchorChoice::kRarestInSample, usable, text);
  EXPECT_EQ(std::minmax(first, second), std::minmax(size_t{1}, size_t{3}));
  EXPECT_EQ(ChooseAnchors(AnchorChoice::kFirstAndLast, usable, text), std::make_pair(size_t{0}, size_t{4}));
  EXPECT_EQ(ChooseAnchors(AnchorChoice::kRarestInSample, {usable[2]}, text), std::make_pair(size_t{0}, size_t{0}));
}

TEST(LiteralScan, AnEmptyRangeHasNoCandidate) {
  const std::u16string t = u"aaaa";
  for (ScanKernel kernel : AvailableScanKernels()) {
    EXPECT_EQ(NextCandidate(kernel, t.data(), 3, 2, Anchor(0, u"a"), Anchor(1, u"a")), kNoCandidate);
  }
}

}  // namespace
}  // namespace word::story::detail
