// The summaries whole-word searches skip blocks by: every kernel sets the plain loop's bits,
// no match is ever skipped, and summaries are made only when a search asks and again only
// where an edit changed the text.
#include "platform/word/story/internal/word_start_index.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <array>
#include <string>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/utf16.h"
#include "platform/word/story/case_fold.h"
#include "platform/word/story/find.h"
#include "platform/word/story/internal/stream_index.h"
#include "platform/word/story/story.h"
#include "tests/platform/word/story/story_fixture.h"
#include "tests/support/seeded_random.h"

namespace word::story::detail {
namespace {

using Bits = std::array<uint64_t, kSummaryWords>;

Bits Summary(ScanKernel kernel, std::u16string_view t, size_t begin, size_t end) {
  Bits bits{};
  SummariseWordStarts(kernel, t.data(), t.size(), begin, end, bits.data());
  return bits;
}

TEST(WordStartSummary, EveryKernelSetsThePlainLoopsBits) {
  const std::vector<ScanKernel> kernels = AvailableScanKernels();
  ASSERT_EQ(kernels.front(), ScanKernel::kPlain);
  // Each unit once as the unit before a place, as its first unit and as its last, between
  // letters: the edges of the letter ranges, surrogates and units with the top bit set.
  for (uint32_t c = 0; c < 0x10000; ++c) {
    const std::u16string t = u"ab" + std::u16string(1, static_cast<char16_t>(c)) + u"бв" +
                             std::u16string(1, static_cast<char16_t>(c)) + u"xyzабвгдежзийклмнопрстуф";
    for (ScanKernel kernel : kernels) {
      ASSERT_EQ(Summary(kernel, t, 0, t.size()), Summary(ScanKernel::kPlain, t, 0, t.size()))
          << "unit " << c << " kernel " << static_cast<int>(kernel);
    }
  }
  // Random stretches around the vector widths, the stream's start and end included.
  const std::u16string alphabet =
      u" .,_-0Aa@[`{zZ\u00C0\u00E0\u03FF\u0400\u0416\u0436\u045F\u0460\u212A\U00010400\uFFFF";
  dolmet_test::SeededRandom next(11);
  for (int round = 0; round < 300; ++round) {
    std::u16string t;
    const size_t n = 1 + next(120);
    for (size_t i = 0; i < n; ++i) t.push_back(alphabet[next(static_cast<uint32_t>(alphabet.size()))]);
    const size_t begin = round % 4 == 0 ? 0 : next(static_cast<uint32_t>(n));
    const size_t end = round % 3 == 0 ? n : begin + next(static_cast<uint32_t>(n - begin + 1));
    const Bits plain = Summary(ScanKernel::kPlain, t, begin, end);
    for (ScanKernel kernel : kernels) {
      EXPECT_EQ(Summary(kernel, t, begin, end), plain) << "round " << round << " kernel " << static_cast<int>(kernel);
    }
  }
}

// The summary records a word only after a unit StartsWordAfter accepts: that must be every
// unit a whole-word match may follow. A needle's folded unit asks the same of every unit that
// folds to it only if no unit it accepts folds to one it refuses.
TEST(WordStartSummary, EveryUnitThatIsNoWordCharacterStartsAWordAfterIt) {
  const char16_t* fold = BmpFoldTable();
  for (uint32_t c = 0; c < 0x10000; ++c) {
    const auto unit = static_cast<char16_t>(c);
    if (!IsWordCharacter(c)) {
      EXPECT_TRUE(StartsWordAfter(unit)) << "unit " << c;
    }
    if (!StartsWordAfter(unit)) {
      EXPECT_FALSE(StartsWordAfter(fold[c])) << "unit " << c;
    }
  }
}

// Capitals for the BMP letters (the Kelvin sign and the long s stay as they are).
std::u16string Upper(std::u16string text) {
  for (char16_t& c : text) {
    if (!U16_IS_SURROGATE(c)) c = static_cast<char16_t>(u_toupper(c));
  }
  return text;
}

std::string Escaped(std::u16string_view text) {
  std::string out;
  for (char c : rt::ToUtf8(text)) {
    if (c == '<')
      out += "&lt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// Words of a few units from an alphabet of both cases, case-folding oddities, a letter outside
// the summary's letter ranges and a supplementary letter, between spaces and punctuation.
std::u16string RandomText(dolmet_test::SeededRandom& next, size_t words) {
  static const std::u16string letters[] = {u"а",      u"б", u"Б", u"о", u"О",          u"д",
                                           u"ё",      u"Ё", u"k", u"K", u"\u212A",     u"s",
                                           u"\u017F", u"é", u"_", u"1", u"\U00010400", u"\U00010428"};
  static const std::u16string gaps[] = {u" ", u" ", u", ", u".", u"-", u"\u00A0", u"«"};
  std::u16string text;
  for (size_t w = 0; w < words; ++w) {
    if (w > 0) text += gaps[next(std::size(gaps))];
    for (size_t k = 1 + next(4); k > 0; --k) text += letters[next(std::size(letters))];
  }
  return text;
}

Story RandomStory(dolmet_test::SeededRandom& next) {
  std::string body;
  for (size_t p = 2 + next(12); p > 0; --p) {
    body += "<w:p><w:r><w:t xml:space=\"preserve\">" + Escaped(RandomText(next, 1 + next(30))) + "</w:t></w:r></w:p>";
  }
  return testing::MakeStory(body);
}

// Random texts in blocks of a few units, spliced again and again and read with a gap at a
// random place: every place where a needle begins a word is in a stretch the index gives, so
// no search can skip it.
TEST(WordStartSummary, AfterEverySpliceEachWordBeginningOfTheNeedleIsInAStretch) {
  dolmet_test::SeededRandom next(24);
  for (int round = 0; round < 200; ++round) {
    std::u16string text = RandomText(next, 10 + next(60));
    WordStartIndex index;
    index.SetBlockUnits(1 + next(10));
    size_t spliced = 0;
    for (int step = 0; step < 30; ++step) {
      const auto n = static_cast<uint32_t>(text.size());
      if (step % 2 == 1) {
        const size_t at = next(n + 1);
        size_t removed = std::min<size_t>(next(6), n - at);
        if (removed == n) --removed;  // the stream is never empty
        const std::u16string inserted = RandomText(next, next(3));
        text.replace(at, removed, inserted);
        index.Spliced(at, removed, inserted.size());
        spliced = next(2) == 0 ? at : at + inserted.size();
        continue;
      }
      const size_t near = spliced >= 4 ? spliced - next(4) : 0;
      const size_t start = next(2) == 0 && near < n ? near : next(n);
      const std::u16string needle = FoldCase(text.substr(start, 3 + next(6)));
      const size_t m = needle.size();
      if (m < 3) continue;
      const WordStartProbe probe = ProbeFor(needle, true);
      // The stream with a gap of letters (which would hide word beginnings, were they read).
      const size_t gap = next(n + 1);
      const size_t gap_length = next(5);
      const std::u16string buffer = text.substr(0, gap) + std::u16string(gap_length, u'ж') + text.substr(gap);
      const StreamPieces pieces{buffer.data(), buffer.data() + gap_length, gap, n};
      std::vector<std::pair<size_t, size_t>> stretches;
      for (size_t from = 0; from + m <= n;) {
        const auto stretch = index.NextPossible(pieces, from, n - m, probe);
        if (!stretch) break;
        stretches.push_back(*stretch);
        from = stretch->second + 1;
      }
      const std::u16string folded = FoldCase(text);
      for (size_t p = 0; p + m <= n; ++p) {
        if (folded.compare(p, m, needle) != 0 || (p > 0 && !StartsWordAfter(text[p - 1]))) continue;
        const bool covered = std::any_of(stretches.begin(), stretches.end(),
                                         [&](const auto& s) { return s.first <= p && p <= s.second; });
        ASSERT_TRUE(covered) << "round " << round << " step " << step << ": \"" << rt::ToUtf8(needle) << "\" at " << p
                             << " of \"" << rt::ToUtf8(text) << "\"";
      }
    }
  }
}

std::optional<Range> FindWith(BlockSkipping skipping, const Story& story, Range from, std::u16string_view needle,
                              const FindOptions& options) {
  SetBlockSkipping(skipping);
  std::optional<Range> found = Find(story, from, FindPattern::Parse(needle), options);
  SetBlockSkipping(BlockSkipping::kSkip);
  return found;
}

// Random stories in blocks of a few units, so that a short story has many, random needles
// (pieces of the story, changed in case, or words it may not hold) searched every way, and
// random edits between the searches: skipping blocks finds what sweeping finds, and both
// what a sweep finds in the same story read afresh.
TEST(WordStartSummary, SkippingBlocksFindsWhatSweepingFinds) {
  dolmet_test::SeededRandom next(2027);
  int summarised = 0;  // rounds whose searches went by the blocks at all
  int around_gap = 0;  // searches in a stream with a gap in it
  constexpr int kRounds = 300;
  for (int round = 0; round < kRounds; ++round) {
    Story story = RandomStory(next);
    const size_t block_units = 1 + next(12);
    story.Index().WordStarts().SetBlockUnits(block_units);
    Position edited = 0;  // where the last edit was: needles from around it try its blocks' edges
    for (int step = 0; step < 40; ++step) {
      // Read around the gap: StreamText would close it.
      const std::u16string text = story.Index().Substr(0, story.End());
      const auto n = static_cast<uint32_t>(text.size());
      if (step % 4 == 3) {
        // An edit: a few units replaced by a few words, the blocks around it made afresh.
        const auto at = static_cast<Position>(next(n));
        const auto length = static_cast<Position>(next(8));
        try {
          const Range written = story.SetText({at, at + length}, RandomText(next, next(3)));
          edited = next(2) == 0 ? written.start : written.end;
        } catch (const rt::RuntimeError&) {
        }
        continue;
      }
      std::u16string needle;
      if (step % 3 == 0) {
        needle = RandomText(next, 1 + next(2));
      } else {
        // Near the last edit, near the gap (needles across it), or anywhere.
        const size_t gap = story.Index().Pieces().gap;
        const size_t near = static_cast<size_t>(std::max<Position>(0, edited - static_cast<Position>(next(4))));
        const size_t across = gap > 6 ? gap - 1 - next(6) : 0;
        const uint32_t choice = next(3);
        const size_t start = choice == 0 && near < n ? near : choice == 1 && across < n ? across : next(n);
        needle = text.substr(start, 1 + next(std::min<uint32_t>(12, n - static_cast<uint32_t>(start))));
        if (step % 2 == 0) needle = Upper(needle);
      }
      FindOptions options;
      options.match_whole_word = next(4) != 0;
      options.match_case = next(3) == 0;
      options.forward = next(4) != 0;
      options.wrap = next(2) == 0 ? FindWrap::kContinue : FindWrap::kStop;
      const auto a = static_cast<Position>(next(n + 1));
      const Range from = next(2) == 0 ? Range{a, a} : Range{a, std::min<Position>(n, a + next(6))};
      std::optional<Range> swept;
      try {
        swept = FindWith(BlockSkipping::kSweep, story, from, needle, options);
      } catch (const rt::RuntimeError&) {
        continue;  // a caret code Find refuses
      }
      if (story.Index().Pieces().after != story.Index().Pieces().before) ++around_gap;
      // The edited story's stream lies around a gap; the same story read afresh, in one piece.
      const Story fresh = Story::FromXml(story.ToXml());
      ASSERT_EQ(fresh.StreamText(), story.Index().Substr(0, story.End()));
      ASSERT_EQ(FindWith(BlockSkipping::kSweep, fresh, from, needle, options), swept)
          << "round " << round << " step " << step << ", needle \"" << rt::ToUtf8(needle) << "\"";
      ASSERT_EQ(FindWith(BlockSkipping::kSkip, story, from, needle, options), swept)
          << "round " << round << " step " << step << " blocks of " << block_units << ", needle \""
          << rt::ToUtf8(needle) << "\" in \"" << rt::ToUtf8(text) << "\"";
    }
    if (story.Index().WordStarts().SummarisedBlocks() > 0) ++summarised;
  }
  EXPECT_GT(summarised, kRounds / 3);
  EXPECT_GT(around_gap, kRounds);
}

// A story of `paragraphs` paragraphs of running text with `word` in the middle one.
Story LongStory(size_t paragraphs, const char* word) {
  std::string body;
  for (size_t p = 0; p < paragraphs; ++p) {
    body += "<w:p><w:r><w:t xml:space=\"preserve\">Полученные результаты позволяют повысить эффективность ";
    if (p == paragraphs / 2) body += word;
    body += " процессов.</w:t></w:r></w:p>";
  }
  return testing::MakeStory(body);
}

TEST(WordStartSummary, MadeOnlyWhereASearchAsksAndAgainOnlyWhereTheTextChanged) {
  Story story = LongStory(400, "Город");
  WordStartIndex& blocks = story.Index().WordStarts();
  blocks.SetBlockUnits(256);
  FindOptions options;
  options.match_whole_word = true;
  options.wrap = FindWrap::kContinue;
  // Found within the first stretch: nothing summarised.
  ASSERT_TRUE(Find(story, {0, 0}, FindPattern::Parse(u"Полученные"), options));
  EXPECT_EQ(blocks.SummarisedBlocks(), 0u);
  // Nowhere in the story: every block past the first stretch summarised (some hundred of
  // them), the needle found by none.
  EXPECT_FALSE(Find(story, {0, 0}, FindPattern::Parse(u"год"), options));
  const size_t all = blocks.SummarisedBlocks();
  EXPECT_GT(all, 50u);
  const std::optional<Range> city = Find(story, {0, 0}, FindPattern::Parse(u"город"), options);
  ASSERT_TRUE(city);
  EXPECT_EQ(blocks.SummarisedBlocks(), all);
  // An edit leaves the blocks it did not touch summarised, and the new word is found.
  story.SetText(*city, u"год");
  EXPECT_GE(blocks.SummarisedBlocks(), all - 3);
  EXPECT_LT(blocks.SummarisedBlocks(), all);
  EXPECT_EQ(Find(story, {0, 0}, FindPattern::Parse(u"ГОД"), options), (Range{city->start, city->start + 3}));
  EXPECT_FALSE(Find(story, {0, 0}, FindPattern::Parse(u"город"), options));
}

}  // namespace
}  // namespace word::story::detail
