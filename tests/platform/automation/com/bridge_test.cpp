// The COM bridge against the tests' own server, in the same process and as a
// local server that COM starts: every rule of reaching an IDispatch as an
// automation Object, one row per rule, then the ids' cache, the reference
// counts, a busy server and the choice between a COM class and the fallback.
#include <gtest/gtest.h>

#include <windows.h>
// windows.h names its window-class functions so; here they are the class registry's.
#undef RegisterClass
#undef UnregisterClass

#include <functional>
#include <optional>

#include "platform/automation/com/com_object.h"
#include "platform/automation/com/create.h"
#include "platform/automation/registry.h"
#include "platform/automation/system_servers.h"
#include "platform/runtime/utf16.h"
#include "tests/platform/automation/com/com_test_main.h"
#include "tests/platform/automation/com/registration.h"
#include "tests/platform/automation/com/test_object.h"
#include "tests/platform/automation/fake_object.h"

namespace automation::com::testing {
namespace {

enum class Where { kInProcess, kLocalServer };

ObjectPtr NewTestObject(Where where) {
  if (where == Where::kLocalServer) return CreateComObject(rt::FromUtf8("Dolmet.ComTestServer"));
  auto* object = new TestObject();
  ObjectPtr wrapped = WrapUnknown(object);
  object->Release();
  return wrapped;
}

struct Outcome {
  std::optional<Variant> value;  // an object result is compared by being one (and not Nothing)
  int32_t error = 0;
  std::u16string description;  // checked when set: the error's description starts with it
};

Outcome RunCase(const std::function<Variant(Object&)>& call, Object& object) {
  try {
    return Outcome{call(object), 0, {}};
  } catch (const rt::RuntimeError& e) {
    return Outcome{std::nullopt, e.Number(), e.Description()};
  }
}

struct Case {
  const char* rule;
  std::function<Variant(Object&)> call;
  Outcome expected;
  bool same_process_only = false;
};

Variant S(const char16_t* text) { return Variant::String(text); }
Variant L(int32_t value) { return Variant::Long(value); }
Variant Value(Object& o, const char16_t* kind) { return o.Call(u"Value", {S(kind)}, {}); }
Variant Raise(Object& o, HRESULT result, NamedArguments details = {}) { return o.Call(u"Raise", {L(result)}, details); }
Outcome Error(int32_t number, std::u16string description = {}) { return Outcome{std::nullopt, number, description}; }
Outcome Is(Variant v) { return Outcome{std::move(v), 0, {}}; }
Outcome AnObject() { return Outcome{Variant::Object(std::make_shared<FakeObject>()), 0, {}}; }

const Case kCases[] = {
    // Arguments as COM asks for them: last to first, named ones first beside their DISPIDs.
    {"positional arguments, last first",
     [](Object& o) {
       return o.Call(u"Describe", {L(1), S(u"b")}, {});
     },
     Is(S(u"flags 3 | args BSTR b, I4 1 | named"))},
    {"named arguments first, in reverse, with their DISPIDs",
     [](Object& o) {
       return o.Call(u"Describe", {L(1)}, {{u"Third", Variant::Boolean(true)}, {u"second", S(u"s")}});
     },
     Is(S(u"flags 3 | args BSTR s, BOOL -1, I4 1 | named 1 2"))},
    {"an omitted argument is DISP_E_PARAMNOTFOUND",
     [](Object& o) {
       return o.Call(u"Describe", {L(1), Variant::Missing(), L(3)}, {});
     },
     Is(S(u"flags 3 | args I4 3, MISSING, I4 1 | named"))},
    {"a read without arguments may be a method", [](Object& o) { return o.Get(u"DESCRIBE"); },
     Is(S(u"flags 3 | args  | named"))},
    // Values to COM and back.
    {"Integer goes as VT_I2", [](Object& o) { return o.Call(u"TypeOf", {Variant::Integer(5)}, {}); }, Is(L(VT_I2))},
    {"Long goes as VT_I4", [](Object& o) { return o.Call(u"TypeOf", {L(5)}, {}); }, Is(L(VT_I4))},
    {"Boolean goes as VT_BOOL", [](Object& o) { return o.Call(u"TypeOf", {Variant::Boolean(false)}, {}); },
     Is(L(VT_BOOL))},
    {"String goes as VT_BSTR", [](Object& o) { return o.Call(u"TypeOf", {S(u"")}, {}); }, Is(L(VT_BSTR))},
    {"Double goes as VT_R8", [](Object& o) { return o.Call(u"TypeOf", {Variant::Double(0.5)}, {}); }, Is(L(VT_R8))},
    {"Empty goes as VT_EMPTY", [](Object& o) { return o.Call(u"TypeOf", {Variant()}, {}); }, Is(L(VT_EMPTY))},
    {"Null goes as VT_NULL", [](Object& o) { return o.Call(u"TypeOf", {Variant::Null()}, {}); }, Is(L(VT_NULL))},
    {"Nothing goes as a null VT_DISPATCH", [](Object& o) { return o.Call(u"TypeOf", {Variant::Object(nullptr)}, {}); },
     Is(L(VT_DISPATCH))},
    {"a COM object goes as its IDispatch", [](Object& o) { return o.Call(u"TypeOf", {o.Get(u"Child")}, {}); },
     Is(L(VT_DISPATCH))},
    {"an object of our own cannot go to COM",
     [](Object& o) { return o.Call(u"Echo", {Variant::Object(std::make_shared<FakeObject>())}, {}); }, Error(13)},
    {"a string with any character comes back as it went",
     [](Object& o) { return o.Call(u"Echo", {S(u"Учёт \"^p\"\r\t\0x")}, {}); }, Is(S(u"Учёт \"^p\"\r\t\0x"))},
    {"True comes back as True", [](Object& o) { return o.Call(u"Echo", {Variant::Boolean(true)}, {}); },
     Is(Variant::Boolean(true))},
    {"Integer comes back as Integer", [](Object& o) { return o.Call(u"Echo", {Variant::Integer(-3)}, {}); },
     Is(Variant::Integer(-3))},
    {"VT_R4 is a Double", [](Object& o) { return Value(o, u"R4"); }, Is(Variant::Double(1.5))},
    {"VT_R8 is a Double", [](Object& o) { return Value(o, u"R8"); }, Is(Variant::Double(2.25))},
    {"VT_DATE is its day number", [](Object& o) { return Value(o, u"DATE"); }, Is(Variant::Double(36526.5))},
    {"VT_CY is its value", [](Object& o) { return Value(o, u"CY"); }, Is(Variant::Double(1234.5678))},
    {"VT_DECIMAL is a Double", [](Object& o) { return Value(o, u"DECIMAL"); }, Is(Variant::Double(0.125))},
    {"VT_NULL is Null", [](Object& o) { return Value(o, u"NULL"); }, Is(Variant::Null())},
    {"VT_EMPTY is Empty", [](Object& o) { return Value(o, u"EMPTY"); }, Is(Variant())},
    {"VT_I1 is an Integer", [](Object& o) { return Value(o, u"I1"); }, Is(Variant::Integer(-5))},
    {"VT_UI4 beyond Long is a Double", [](Object& o) { return Value(o, u"UI4"); }, Is(Variant::Double(4e9))},
    {"VT_I8 within Long is a Long", [](Object& o) { return Value(o, u"I8"); }, Is(L(77))},
    {"a null BSTR is the empty string", [](Object& o) { return Value(o, u"NULLBSTR"); }, Is(S(u""))},
    {"VT_UNKNOWN is an object", [](Object& o) { return Value(o, u"UNKNOWN"); }, AnObject()},
    {"a null VT_DISPATCH is Nothing", [](Object& o) { return Value(o, u"NOTHING"); }, Is(Variant::Object(nullptr))},
    {"an array is refused", [](Object& o) { return Value(o, u"ARRAY"); },
     Error(458, u"Variable uses an Automation type not supported")},
    // Properties: get, let (PROPERTYPUT with DISPID_PROPERTYPUT), set (PROPERTYPUTREF).
    {"let then get",
     [](Object& o) {
       o.Let(u"Number", L(7));
       return o.Get(u"number");
     },
     Is(L(7))},
    {"the server coerces what is let",
     [](Object& o) {
       o.Let(u"Text", L(12));
       return o.Get(u"Text");
     },
     Is(S(u"12"))},
    {"a let the server cannot coerce",
     [](Object& o) {
       o.Let(u"Number", S(u"x"));
       return Variant();
     },
     Error(13)},
    {"an object property", [](Object& o) { return o.Get(u"Child").AsObject()->Get(u""); }, Is(S(u"default"))},
    {"set puts the object itself",
     [](Object& o) {
       const ObjectPtr other = o.Get(u"Child").AsObject();
       other->Let(u"Number", L(99));
       o.Set(u"Items", Variant::Object(other));
       return o.Get(u"Items").AsObject()->Get(u"Number");
     },
     Is(L(99))},
    {"an object is not let",
     [](Object& o) {
       o.Let(u"Child", o.Get(u"Child"));
       return Variant();
     },
     Error(438)},
    // Default members.
    {"the empty name is DISPID_VALUE", [](Object& o) { return o.Get(u""); }, Is(S(u"default"))},
    {"the default member with arguments", [](Object& o) { return o.Call(u"", {L(3)}, {}); }, Is(S(u"item 3"))},
    {"arguments to a property go to its object's default member",
     [](Object& o) { return o.Call(u"Items", {L(2)}, {}); }, Is(S(u"item 2"))},
    {"arguments to a property that holds no object", [](Object& o) { return o.Call(u"Number", {L(2)}, {}); },
     Error(450)},
    {"a method that refuses its arguments keeps its error", [](Object& o) { return Raise(o, DISP_E_BADPARAMCOUNT); },
     Error(450)},
    // Errors as Visual Basic numbers them.
    {"an unknown member", [](Object& o) { return o.Get(u"NoSuchMember"); },
     Error(438, u"Object doesn't support this property or method")},
    {"an unknown member with a named argument",
     [](Object& o) {
       return o.Call(u"NoSuchMember", {}, {{u"First", L(1)}});
     },
     Error(438)},
    {"an unknown named argument",
     [](Object& o) {
       return o.Call(u"Describe", {}, {{u"Fourth", L(1)}});
     },
     Error(448, u"Named argument not found")},
    {"a required argument left out", [](Object& o) { return o.Call(u"Echo", {Variant::Missing()}, {}); },
     Error(449, u"Argument not optional")},
    {"DISP_E_TYPEMISMATCH", [](Object& o) { return Raise(o, DISP_E_TYPEMISMATCH); }, Error(13, u"Type mismatch")},
    {"DISP_E_OVERFLOW", [](Object& o) { return Raise(o, DISP_E_OVERFLOW); }, Error(6, u"Overflow")},
    {"DISP_E_BADINDEX", [](Object& o) { return Raise(o, DISP_E_BADINDEX); }, Error(9, u"Subscript out of range")},
    {"E_INVALIDARG", [](Object& o) { return Raise(o, E_INVALIDARG); }, Error(5, u"Invalid procedure call or argument")},
    {"E_NOTIMPL", [](Object& o) { return Raise(o, E_NOTIMPL); }, Error(445)},
    {"the server has gone", [](Object& o) { return Raise(o, HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)); },
     Error(462, u"The remote server machine does not exist or is unavailable")},
    {"a number the server raised (FACILITY_CONTROL)", [](Object& o) { return Raise(o, 0x800A1466); },
     Error(5222, u"Application-defined or object-defined error")},
    {"any other HRESULT is itself", [](Object& o) { return Raise(o, RPC_E_DISCONNECTED); },
     Error(static_cast<int32_t>(RPC_E_DISCONNECTED), u"Automation error")},
    {"an exception with wCode and its description",
     [](Object& o) {
       return Raise(o, DISP_E_EXCEPTION, {{u"WCode", L(5174)}, {u"Description", S(u"Word's own text")}});
     },
     Error(5174, u"Word's own text")},
    {"an exception filled in only when asked",
     [](Object& o) {
       return Raise(o, DISP_E_EXCEPTION, {{u"SCode", L(static_cast<int32_t>(0x800A1466))}, {u"Deferred", L(1)}});
     },
     Error(5222, u"Filled in when asked"), true},
    {"an exception with a mapped scode and no description",
     [](Object& o) {
       return Raise(o, DISP_E_EXCEPTION, {{u"SCode", L(E_INVALIDARG)}});
     },
     Error(5, u"Invalid procedure call or argument")},
    {"an exception with an unmapped scode",
     [](Object& o) {
       return Raise(o, DISP_E_EXCEPTION, {{u"SCode", L(E_FAIL)}});
     },
     Error(static_cast<int32_t>(E_FAIL), u"Automation error")},
};

class Bridge : public ::testing::TestWithParam<Where> {
 protected:
  // The live objects of the server's process, the keeper left out.
  static long LiveInServer(Where where) {
    if (where == Where::kInProcess) return CountedDispatch::Live();
    return server_keeper->Get(u"Live").AsLong() - 1;
  }
};

TEST_P(Bridge, EveryRule) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rule);
    if (c.same_process_only && GetParam() == Where::kLocalServer) continue;
    const long live_before = LiveInServer(GetParam());
    {
      ObjectPtr object = NewTestObject(GetParam());
      const Outcome got = RunCase(c.call, *object);
      EXPECT_EQ(got.error, c.expected.error);
      if (!c.expected.description.empty()) {
        EXPECT_EQ(rt::ToUtf8(got.description.substr(0, c.expected.description.size())),
                  rt::ToUtf8(c.expected.description));
      }
      if (c.expected.value && got.value) {
        if (c.expected.value->GetType() == Variant::Type::kObject && c.expected.value->AsObject()) {
          ASSERT_EQ(got.value->GetType(), Variant::Type::kObject);
          EXPECT_NE(got.value->AsObject(), nullptr);
        } else {
          EXPECT_EQ(*got.value, *c.expected.value);
        }
      }
      EXPECT_EQ(got.value.has_value(), c.expected.value.has_value());
    }
    // Every interface the case was handed has been released, and none once too often.
    EXPECT_EQ(LiveInServer(GetParam()), live_before);
  }
  EXPECT_EQ(CountedDispatch::OverReleased(), 0);
}

TEST_P(Bridge, ByReferenceResultsAreTheValuesTheyPointTo) {
  ObjectPtr object = NewTestObject(GetParam());
  // Across processes COM sends the value itself; in the process the pointer arrives.
  EXPECT_EQ(object->Call(u"Value", {S(u"BYREF")}, {}), L(42));
  EXPECT_EQ(object->Call(u"Value", {S(u"BYREFVARIANT")}, {}), S(u"by reference"));
}

INSTANTIATE_TEST_SUITE_P(InProcessAndLocalServer, Bridge, ::testing::Values(Where::kInProcess, Where::kLocalServer),
                         [](const auto& info) {
                           return info.param == Where::kInProcess ? std::string("InProcess")
                                                                  : std::string("LocalServer");
                         });

TEST(DeferredFillIn, OfAServerInAnotherProcessIsLeftToComsStub) {
  // Windows' stub fills the exception in on the server's side; Wine's (8) passes the
  // server's pointer on, which this process must not call. The number arrives either way.
  ObjectPtr object = NewTestObject(Where::kLocalServer);
  int32_t number = 0;
  try {
    Raise(*object, DISP_E_EXCEPTION, {{u"SCode", L(static_cast<int32_t>(0x800A1466))}, {u"Deferred", L(1)}});
  } catch (const rt::RuntimeError& e) {
    number = e.Number();
  }
  EXPECT_EQ(number, 5222);
}

TEST(BridgeNames, AreLookedUpOncePerInterfaceAndName) {
  ObjectPtr object = NewTestObject(Where::kInProcess);
  const long before = CountedDispatch::NameLookups();
  object->Get(u"Number");
  object->Get(u"NUMBER");
  object->Let(u"Number", L(1));
  EXPECT_EQ(CountedDispatch::NameLookups() - before, 1);
  object->Call(u"Describe", {}, {{u"Second", L(1)}});
  object->Call(u"Describe", {}, {{u"second", L(2)}});
  object->Call(u"Describe", {L(0)}, {});
  EXPECT_EQ(CountedDispatch::NameLookups() - before, 2);
  // A new argument name beside a known member is looked up with it.
  object->Call(u"Describe", {}, {{u"Third", L(1)}, {u"Second", L(1)}});
  EXPECT_EQ(CountedDispatch::NameLookups() - before, 3);
  // The default member needs no look-up.
  object->Get(u"");
  EXPECT_EQ(CountedDispatch::NameLookups() - before, 3);
}

TEST(BusyServer, TheProgramsFilterRetriesOnlyWhileTheServerAsksToAndPatienceLasts) {
  auto* filter = new BusyFilter(2000, 100);
  EXPECT_EQ(filter->RetryRejectedCall(nullptr, 0, SERVERCALL_RETRYLATER), 100u);
  EXPECT_EQ(filter->RetryRejectedCall(nullptr, 1999, SERVERCALL_RETRYLATER), 100u);
  EXPECT_EQ(filter->RetryRejectedCall(nullptr, 2000, SERVERCALL_RETRYLATER), static_cast<DWORD>(-1));
  EXPECT_EQ(filter->RetryRejectedCall(nullptr, 0, SERVERCALL_REJECTED), static_cast<DWORD>(-1));
  EXPECT_EQ(filter->Retries(), 2);
  EXPECT_EQ(filter->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr),
            static_cast<DWORD>(SERVERCALL_ISHANDLED));
  filter->Release();
}

TEST(BusyServer, TheApartmentsFilterIsTheOneComAsks) {
  IMessageFilter* registered = nullptr;
  ASSERT_EQ(CoRegisterMessageFilter(nullptr, &registered), S_OK);
  EXPECT_EQ(registered, static_cast<const IMessageFilter*>(&test_apartment->Filter()));
  IMessageFilter* none = nullptr;
  CoRegisterMessageFilter(registered, &none);
  if (registered != nullptr) registered->Release();
}

TEST(BusyServer, ACallTurnedAwayWhileBusyIsTakenInTheEnd) {
  // Windows sends a call that the server turns away (SERVERCALL_RETRYLATER) again as the
  // filter says; Wine (8) takes such a call at once. Either way it is done, once.
  ObjectPtr object = NewTestObject(Where::kLocalServer);
  const int32_t rejected_before = object->Get(u"Rejected").AsLong();
  const long retries_before = test_apartment->Filter().Retries();
  object->Let(u"BusyCalls", L(3));
  object->Let(u"Number", L(5));
  object->Call(u"Describe", {}, {});
  object->Get(u"Text");
  EXPECT_EQ(object->Get(u"Number"), L(5));
  EXPECT_EQ(object->Get(u"Rejected").AsLong() - rejected_before, 3);
  // Windows asks the program's filter once for every call turned away.
  const long retries = test_apartment->Filter().Retries() - retries_before;
  EXPECT_TRUE(retries == 0 || retries == 3) << retries;
}

TEST(SystemServers, AComClassOfTheNameIsPreferredToTheRegisteredServer) {
  const std::u16string name = u"Dolmet.ComTestServer";
  RegisterClass(name, [] { return std::make_shared<FakeObject>(u"Fallback"); });
  PreferSystemServer(name);
  const ObjectPtr object = CreateObject(name);
  EXPECT_NE(dynamic_cast<ComObject*>(object.get()), nullptr);
  UnregisterClass(name);
}

TEST(SystemServers, WithoutAComClassTheRegisteredServerAnswers) {
  const std::u16string name = u"Dolmet.NoSuchServer";
  UnregisterProgId(L"Dolmet.NoSuchServer");
  EXPECT_FALSE(HasProgId(name));
  RegisterClass(name, [] { return std::make_shared<FakeObject>(u"Fallback"); });
  PreferSystemServer(name);
  EXPECT_EQ(CreateObject(name)->ClassName(), u"Fallback");
  UnregisterClass(name);
  PreferSystemServer(name);  // nothing registered and no COM class: what CreateObject says then
  int32_t number = 0;
  try {
    CreateObject(name);
  } catch (const rt::RuntimeError& e) {
    number = e.Number();
  }
  EXPECT_EQ(number, 429);
  UnregisterClass(name);
}

}  // namespace
}  // namespace automation::com::testing
