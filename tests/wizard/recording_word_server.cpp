// The recording Word as a local server (recording_word.h). Each instance is served by a
// process of its own (REGCLS_SINGLEUSE), which ends when its last object is released.
#include <windows.h>

#include <objbase.h>

#include <memory>

#include "platform/runtime/utf16.h"
#include "tests/document/word_calls.h"
#include "tests/platform/automation/com/object_dispatch.h"
#include "tests/wizard/recording_word.h"

namespace {

using automation::com::testing::CountedDispatch;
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

class Factory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // one static instance
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto* application = new ObjectDispatch(std::make_shared<WithRecordedCalls>(), Members());
    const HRESULT result = application->QueryInterface(iid, out);
    application->Release();
    served = true;
    return result;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
  bool served = false;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  static Factory factory;
  DWORD cookie = 0;
  if (FAILED(CoRegisterClassObject(dolmet::testing::kRecordingWordClassId, &factory, CLSCTX_LOCAL_SERVER,
                                   REGCLS_SINGLEUSE, &cookie))) {
    return 2;
  }
  // Ends when the instance it served is gone, or after a minute without a client.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, nullptr);
  const DWORD started = GetTickCount();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER) {
      if (factory.served && CountedDispatch::Live() == 0) break;
      if (!factory.served && GetTickCount() - started > 60000) break;
    }
    DispatchMessageW(&message);
  }
  KillTimer(nullptr, timer);
  CoRevokeClassObject(cookie);
  CoUninitialize();
  return 0;
}
