#include "platform/word/server/internal/find.h"

#include "platform/word/server/document.h"
#include "platform/word/server/internal/replacement_writer.h"
#include "platform/word/server/internal/word_errors.h"
#include "platform/word/story/find.h"
#include "platform/word/story/replacement.h"
#include "platform/word/story/story.h"

namespace word::server {

using automation::BoundArguments;
using automation::Optional;
using automation::ValueType;
using automation::Variant;

namespace {

void CheckWrap(int32_t wrap) {
  if (wrap != kFindStop && wrap != kFindContinue && wrap != kFindAsk) throw errors::ValueOutOfRange();
}

story::FindOptions OptionsOf(const FindSettings& settings) {
  story::FindOptions options;
  options.match_case = settings.match_case;
  options.match_whole_word = settings.match_whole_word;
  options.forward = settings.forward;
  options.wrap = static_cast<story::FindWrap>(settings.wrap);
  return options;
}

// Searching differently from what was asked would put answers in the wrong
// places without a word, so these options refuse to search at all.
void CheckSupported(const FindSettings& settings) {
  if (settings.match_wildcards) throw errors::NotSupported(u"MatchWildcards");
  if (settings.match_sounds_like) throw errors::NotSupported(u"MatchSoundsLike");
  if (settings.match_all_word_forms) throw errors::NotSupported(u"MatchAllWordForms");
}

}  // namespace

void CheckFindTextLength(const std::u16string& text) {
  if (text.size() > errors::kMaxFindTextLength) throw errors::StringTooLong();
}

Replacement::Replacement(automation::Liveness liveness, std::shared_ptr<FindSettings> settings)
    : DispatchObject(u"Replacement", std::move(liveness)), settings_(std::move(settings)) {
  // No formatting criteria are ever set, so there is nothing to clear.
  DefineMethod(u"ClearFormatting", {}, [](const BoundArguments&) { return Variant(); });
  DefineGetter(u"Text", [this] { return Variant::String(settings_->replacement_text); });
  DefineSetter(u"Text", ValueType::kString, [this](const Variant& value) {
    std::u16string text = value.AsString();
    CheckFindTextLength(text);
    settings_->replacement_text = std::move(text);
  });
}

Find::Find(std::weak_ptr<Document> document, automation::Liveness liveness, std::shared_ptr<FindSettings> settings)
    : DispatchObject(u"Find", std::move(liveness)), document_(std::move(document)), settings_(std::move(settings)) {
  // ClearFormatting removes formatting criteria only; Text and the options stay. Word's
  // documentation speaks of formatting alone, and a client that means to search sets Text and
  // the options after the call anyway, so keeping them can surprise no one.
  DefineMethod(u"ClearFormatting", {}, [](const BoundArguments&) { return Variant(); });
  DefineGetter(u"Replacement", [this] {
    if (!replacement_) replacement_ = std::make_shared<Replacement>(this->liveness(), settings_);
    return Variant::Object(replacement_);
  });
  DefineGetter(u"Text", [this] { return Variant::String(settings_->text); });
  DefineSetter(u"Text", ValueType::kString, [this](const Variant& value) {
    std::u16string text = value.AsString();
    CheckFindTextLength(text);
    settings_->text = std::move(text);
  });
  DefineGetter(u"Wrap", [this] { return Variant::Long(settings_->wrap); });
  DefineSetter(u"Wrap", ValueType::kLong, [this](const Variant& value) {
    CheckWrap(value.AsLong());
    settings_->wrap = value.AsLong();
  });
  struct Flag {
    const char16_t* name;
    bool FindSettings::*field;
  };
  for (const Flag flag :
       {Flag{u"Forward", &FindSettings::forward}, Flag{u"Format", &FindSettings::format},
        Flag{u"MatchCase", &FindSettings::match_case}, Flag{u"MatchWholeWord", &FindSettings::match_whole_word},
        Flag{u"MatchWildcards", &FindSettings::match_wildcards},
        Flag{u"MatchSoundsLike", &FindSettings::match_sounds_like},
        Flag{u"MatchAllWordForms", &FindSettings::match_all_word_forms}}) {
    bool FindSettings::*field = flag.field;
    DefineGetter(flag.name, [this, field] { return Variant::Boolean((*settings_).*field); });
    DefineSetter(flag.name, ValueType::kBoolean,
                 [this, field](const Variant& v) { (*settings_).*field = v.AsBoolean(); });
  }
  DefineGetter(u"Found", [this] { return Variant::Boolean(settings_->found); });

  // Every argument is optional; one that is passed sets the property for this
  // call and the calls after it, as in Word.
  DefineMethod(u"Execute",
               {Optional(u"FindText", ValueType::kString), Optional(u"MatchCase", ValueType::kBoolean),
                Optional(u"MatchWholeWord", ValueType::kBoolean), Optional(u"MatchWildcards", ValueType::kBoolean),
                Optional(u"MatchSoundsLike", ValueType::kBoolean), Optional(u"MatchAllWordForms", ValueType::kBoolean),
                Optional(u"Forward", ValueType::kBoolean), Optional(u"Wrap", ValueType::kLong),
                Optional(u"Format", ValueType::kBoolean), Optional(u"ReplaceWith", ValueType::kString),
                Optional(u"Replace", ValueType::kLong), Optional(u"MatchKashida", ValueType::kBoolean),
                Optional(u"MatchDiacritics", ValueType::kBoolean), Optional(u"MatchAlefHamza", ValueType::kBoolean),
                Optional(u"MatchControl", ValueType::kBoolean)},
               [this](const BoundArguments& args) {
                 // Validate everything before changing anything, so a refused call leaves the settings alone.
                 if (args.Passed(u"FindText")) CheckFindTextLength(args[u"FindText"].AsString());
                 if (args.Passed(u"Wrap")) CheckWrap(args[u"Wrap"].AsLong());
                 if (args.Passed(u"ReplaceWith")) CheckFindTextLength(args[u"ReplaceWith"].AsString());
                 int32_t replace = kReplaceNone;
                 if (args.Passed(u"Replace")) {
                   replace = args[u"Replace"].AsLong();
                   if (replace != kReplaceNone && replace != kReplaceOne && replace != kReplaceAll) {
                     throw errors::ValueOutOfRange();
                   }
                 }
                 FindSettings& s = *settings_;
                 if (args.Passed(u"FindText")) s.text = args[u"FindText"].AsString();
                 if (args.Passed(u"MatchCase")) s.match_case = args[u"MatchCase"].AsBoolean();
                 if (args.Passed(u"MatchWholeWord")) s.match_whole_word = args[u"MatchWholeWord"].AsBoolean();
                 if (args.Passed(u"MatchWildcards")) s.match_wildcards = args[u"MatchWildcards"].AsBoolean();
                 if (args.Passed(u"MatchSoundsLike")) s.match_sounds_like = args[u"MatchSoundsLike"].AsBoolean();
                 if (args.Passed(u"MatchAllWordForms")) s.match_all_word_forms = args[u"MatchAllWordForms"].AsBoolean();
                 if (args.Passed(u"Forward")) s.forward = args[u"Forward"].AsBoolean();
                 if (args.Passed(u"Wrap")) s.wrap = args[u"Wrap"].AsLong();
                 if (args.Passed(u"Format")) s.format = args[u"Format"].AsBoolean();
                 if (args.Passed(u"ReplaceWith")) s.replacement_text = args[u"ReplaceWith"].AsString();
                 return Variant::Boolean(Execute(replace));
               });
}

std::shared_ptr<Document> Find::RequireDocument() const {
  std::shared_ptr<Document> document = document_.lock();
  if (!document) throw errors::NoDocumentOpen();
  document->RequireOpen();
  return document;
}

bool Find::Execute(int32_t replace) {
  std::shared_ptr<Document> document = RequireDocument();
  CheckSupported(*settings_);
  settings_->found = false;
  const story::FindPattern pattern = story::FindPattern::Parse(settings_->text);
  // Without formatting criteria an empty Find.Text has nothing to look for.
  if (pattern.Empty()) return false;
  story::Story& story = document->story();
  const story::FindOptions options = OptionsOf(*settings_);

  bool found = false;
  if (replace == kReplaceNone) {
    if (const std::optional<story::Range> match = story::Find(story, document->selection(), pattern, options)) {
      document->SetSelection(*match);
      found = true;
    }
  } else if (replace == kReplaceOne) {
    const story::ReplacementTemplate replacement = story::ReplacementTemplate::Parse(settings_->replacement_text);
    const ReplacementWriter writer(replacement, options.match_case);
    // The replacement text ends up selected (what Word's own emulators do), so
    // a Collapse to the end puts the insertion point after it. A selection that
    // equals a match is searched past, as by a plain Execute.
    if (const std::optional<story::Range> match = story::Find(story, document->selection(), pattern, options)) {
      const story::Range replaced = writer.Write(*document, *match);
      document->MarkChanged();
      document->SetSelection(replaced);
      found = true;
    }
  } else {
    found = ReplaceAll(*document);
  }
  settings_->found = found;
  return found;
}

bool Find::ReplaceAll(Document& document) {
  story::Story& story = document.story();
  const story::FindPattern pattern = story::FindPattern::Parse(settings_->text);
  const story::ReplacementTemplate replacement = story::ReplacementTemplate::Parse(settings_->replacement_text);
  const ReplacementWriter writer(replacement, settings_->match_case);
  story::FindOptions options = OptionsOf(*settings_);
  options.forward = true;
  options.wrap = story::FindWrap::kStop;

  story::Range selection = document.selection();
  // The stretches to work through, in order: the selection (or from the
  // insertion point to the end), then, when wrapping, the rest of the story.
  struct Pass {
    story::Position begin;
    bool to_selection_start;  // ends where the selection starts, else at the selection end or the story end
  };
  std::vector<Pass> passes;
  const bool wrap = settings_->wrap == kFindContinue;
  passes.push_back({selection.start, false});
  if (wrap) passes.push_back({0, true});

  bool any = false;
  for (size_t pass_index = 0; pass_index < passes.size(); ++pass_index) {
    const bool inside_selection_only = !wrap && !selection.Collapsed();
    story::Position at = passes[pass_index].begin;
    for (;;) {
      story::Position limit = story.End();
      if (passes[pass_index].to_selection_start)
        limit = selection.start;
      else if (inside_selection_only)
        limit = selection.end;
      const std::optional<story::Range> match = story::Find(story, {at, at}, pattern, options);
      if (!match) break;
      // Inside a selection a match must lie wholly in it; on the wrapped pass
      // one that starts before the insertion point is still a match of the story.
      if (passes[pass_index].to_selection_start ? match->start >= limit : match->end > limit) break;
      // The story's final paragraph mark cannot go: a match that takes it in is left alone.
      if (match->end >= story.End()) break;
      const story::Range written = writer.Write(document, *match);
      any = true;
      const story::Position delta = written.Length() - match->Length();
      // Keep the selection on the same text while the story changes around it.
      if (match->end <= selection.start) {
        selection.start += delta;
        selection.end += delta;
      } else if (match->start >= selection.start && match->end <= selection.end) {
        selection.end += delta;
      }
      at = written.end;
    }
  }
  if (any) {
    document.MarkChanged();
    document.SetSelection(selection);
  }
  return any;
}

}  // namespace word::server
