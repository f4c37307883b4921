// The recording Word as a local server (recording_word.h). Each instance is served by a
// process of its own (REGCLS_SINGLEUSE), which ends when its last object is released.
#include <windows.h>

#include <objbase.h>

#include <memory>

#include "platform/runtime/utf16.h"
#include "tests/document/word_calls.h"
#include "tests/platform/automation/com/local_server.h"
#include "tests/platform/automation/com/object_dispatch.h"
#include "tests/wizard/recording_word.h"

namespace {

using automation::com::testing::MemberTable;
using automation::com::testing::ObjectDispatch;

// The recorded application, with RecordedCalls read past the recorder.
class WithRecordedCalls final : public automation::Object {
 public:
  WithRecordedCalls() : recorded_(word_.Recorded()) {}
  automation::Variant Get(std::u16string_view member) override {
    if (rt::EqualsIgnoreAsciiCase(member, u"RecordedCalls")) {
      std::u16string text;
      for (const std::string& line : word_.log.Lines()) text += rt::FromUtf8(line) + u"\n";
      return automation::Variant::String(text);
    }
    return recorded_->Get(member);
  }
  void Let(std::u16string_view member, const automation::Variant& value) override { recorded_->Let(member, value); }
  automation::Variant Call(std::u16string_view member, const automation::Arguments& positional,
                           const automation::NamedArguments& named) override {
    return recorded_->Call(member, positional, named);
  }
  std::u16string ClassName() const override { return recorded_->ClassName(); }

 private:
  dolmet::testing::FakeWord word_;
  automation::ObjectPtr recorded_;
};

const MemberTable& Members() {
  static const MemberTable members = [] {
    MemberTable table = automation::com::testing::WordMembers();
    table.names.push_back({L"RecordedCalls", automation::com::testing::kFirstTestMemberId, {}});
    return table;
  }();
  return members;
}

}  // namespace

// Ends when the instance it served is gone, or after a minute without a client.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return automation::com::testing::ServeLocally(
      dolmet::testing::kRecordingWordClassId, REGCLS_SINGLEUSE, [](REFIID iid, void** out) {
        auto* application = new ObjectDispatch(std::make_shared<WithRecordedCalls>(), Members());
        const HRESULT result = application->QueryInterface(iid, out);
        application->Release();
        return result;
      });
}
