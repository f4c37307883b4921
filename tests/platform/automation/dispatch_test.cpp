#include "platform/automation/dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/platform/automation/test_support.h"

namespace automation {
namespace {

// A small server with each kind of member the binder handles.
class Server : public DispatchObject {
 public:
  explicit Server(Liveness live) : DispatchObject(u"Server", std::move(live)) {
    DefineGetter(u"Text", [this] { return Variant::String(text); });
    DefineSetter(u"Text", ValueType::kString, [this](const Variant& v) { text = v.AsString(); });
    DefineGetter(u"Count", [] { return Variant::Long(3); });
    DefineSetter(u"Forward", ValueType::kBoolean, [this](const Variant& v) { last_set = v; });
    DefineMethod(u"Open", {Required(u"FileName", ValueType::kString)}, [this](const BoundArguments& args) {
      text = args[0].AsString();
      return Variant();
    });
    DefineMethod(
        u"Add",
        {Optional(u"Template", ValueType::kString), Optional(u"DocumentType", ValueType::kLong, Variant::Integer(0))},
        [this](const BoundArguments& args) {
          last_bound = args;
          return Variant::Long(args[u"documenttype"].AsLong());
        });
    DefineMethod(u"Quit", {}, [this](const BoundArguments&) {
      End();
      return Variant();
    });
  }
  void End() {
    Liveness live = liveness();
    live.End();
  }

  std::u16string text;
  Variant last_set;
  BoundArguments last_bound;
};

class DispatchTest : public ::testing::Test {
 protected:
  Liveness live;
  std::shared_ptr<Server> server = std::make_shared<Server>(live);
};

TEST_F(DispatchTest, PropertiesAndMethodsMatchWithoutCase) {
  server->Let(u"TEXT", Variant::String(u"год"));
  EXPECT_EQ(server->Get(u"text"), Variant::String(u"год"));
  EXPECT_EQ(server->Call(u"tExT", {}, {}), Variant::String(u"год"));  // a Call without arguments reads
  EXPECT_EQ(server->Get(u"count"), Variant::Long(3));
  EXPECT_EQ(server->ClassName(), u"Server");
}

TEST_F(DispatchTest, AssignmentsAreCoercedToTheDeclaredType) {
  server->Let(u"Text", Variant::Long(42));
  EXPECT_EQ(server->text, u"42");
  server->Let(u"Forward", Variant::Long(5));  // any non-zero number is True
  EXPECT_EQ(server->last_set, Variant::Boolean(true));
  server->Let(u"Forward", Variant::Integer(0));
  EXPECT_EQ(server->last_set, Variant::Boolean(false));
}

TEST_F(DispatchTest, ArgumentsBindByPositionOrByNameWithDefaults) {
  EXPECT_EQ(server->Get(u"Add"), Variant::Long(0));  // a method read without parentheses is called
  EXPECT_FALSE(server->last_bound.Passed(u"DocumentType"));
  EXPECT_EQ(server->last_bound[u"DocumentType"], Variant::Long(0));  // the default, in the declared type
  EXPECT_EQ(server->last_bound[u"Template"], Variant());             // no default: Empty, not ""

  EXPECT_EQ(server->Call(u"Add", {}, {{u"documenttype", Variant::Integer(1)}}), Variant::Long(1));
  EXPECT_TRUE(server->last_bound.Passed(1));
  EXPECT_FALSE(server->last_bound.Passed(0));
  EXPECT_EQ(server->last_bound[1], Variant::Long(1));  // coerced from Integer

  server->Call(u"Add", {Variant::String(u"t.dotx"), Variant::Long(2)}, {});
  EXPECT_EQ(server->last_bound[0], Variant::String(u"t.dotx"));
  EXPECT_EQ(server->last_bound[1], Variant::Long(2));

  server->Call(u"Add", {Variant::String(u"t.dotx")}, {{u"DocumentType", Variant::Long(4)}});
  EXPECT_EQ(server->last_bound[1], Variant::Long(4));

  // A Missing argument (`Add , 3` through COM) takes the default like one left out.
  server->Call(u"Add", {Variant::Missing(), Variant::Long(3)}, {});
  EXPECT_FALSE(server->last_bound.Passed(0));
  EXPECT_EQ(server->last_bound[0], Variant());
  EXPECT_EQ(server->last_bound[1], Variant::Long(3));

  server->Call(u"Open", {Variant::String(u"a.docx")}, {});
  EXPECT_EQ(server->text, u"a.docx");
  server->Call(u"Open", {}, {{u"FILENAME", Variant::String(u"b.docx")}});
  EXPECT_EQ(server->text, u"b.docx");
}

TEST_F(DispatchTest, BindingErrors) {
  struct Case {
    const char* what;
    std::function<void()> call;
    int error;
  } cases[] = {
      {"unknown member read", [&] { server->Get(u"Nope"); }, 438},
      {"unknown member assigned", [&] { server->Let(u"Nope", Variant()); }, 438},
      {"unknown member called", [&] { server->Call(u"Nope", {}, {}); }, 438},
      {"Let of a read-only property", [&] { server->Let(u"Count", Variant::Long(1)); }, 438},
      {"Get of a write-only property", [&] { server->Get(u"Forward"); }, 438},
      {"Call of a write-only property", [&] { server->Call(u"Forward", {}, {}); }, 438},
      {"Let of a method", [&] { server->Let(u"Open", Variant::String(u"x")); }, 438},
      {"required argument left out", [&] { server->Call(u"Open", {}, {}); }, 449},
      {"required argument left out, read", [&] { server->Get(u"Open"); }, 449},
      {"required argument Missing", [&] { server->Call(u"Open", {Variant::Missing()}, {}); }, 449},
      {"unknown named argument",
       [&] {
         server->Call(u"Add", {}, {{u"Kind", Variant::Long(0)}});
       },
       448},
      {"named argument beside a required one",
       [&] {
         server->Call(u"Open", {Variant::String(u"a")}, {{u"Mode", Variant()}});
       },
       448},
      {"too many positional arguments",
       [&] {
         server->Call(u"Open", {Variant::String(u"a"), Variant::String(u"b")}, {});
       },
       450},
      {"argument to a method without parameters", [&] { server->Call(u"Quit", {Variant::Long(0)}, {}); }, 450},
      {"positional argument to a property", [&] { server->Call(u"Count", {Variant::Long(1)}, {}); }, 450},
      {"named argument to a property",
       [&] {
         server->Call(u"Count", {}, {{u"Index", Variant::Long(1)}});
       },
       448},
      // Decided: a parameter given both by position and by name is 450.
      {"parameter given twice",
       [&] {
         server->Call(u"Add", {Variant::String(u"a")}, {{u"Template", Variant::String(u"b")}});
       },
       450},
      {"parameter named twice",
       [&] {
         server->Call(u"Add", {}, {{u"DocumentType", Variant::Long(0)}, {u"documenttype", Variant::Long(1)}});
       },
       450},
      {"argument of the wrong type",
       [&] {
         server->Call(u"Add", {}, {{u"DocumentType", Variant::String(u"blank")}});
       },
       13},
      {"argument out of range",
       [&] {
         server->Call(u"Add", {}, {{u"DocumentType", Variant::String(u"9999999999")}});
       },
       6},
      {"assignment of the wrong type", [&] { server->Let(u"Forward", Variant::String(u"maybe")); }, 13},
      {"object where a string is wanted", [&] { server->Let(u"Text", Variant::Object(server)); }, 13},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;
}

TEST_F(DispatchTest, EveryObjectOfAnEndedInstanceRaises462) {
  auto sibling = std::make_shared<Server>(live);
  server->Call(u"Quit", {}, {});
  EXPECT_FALSE(live.IsAlive());
  for (Server* object : {server.get(), sibling.get()}) {
    EXPECT_EQ(ErrorOf([&] { object->Get(u"Text"); }), 462);
    EXPECT_EQ(ErrorOf([&] { object->Let(u"Text", Variant()); }), 462);
    EXPECT_EQ(ErrorOf([&] { object->Call(u"Quit", {}, {}); }), 462);
    EXPECT_EQ(ErrorOf([&] { object->Get(u"NoSuchMember"); }), 462);  // the server is gone before names are looked at
  }
  // Another instance is unaffected.
  Server other{Liveness()};
  EXPECT_EQ(other.Get(u"Count"), Variant::Long(3));
}

TEST(Dispatch, DeclaringANameTwiceIsAProgrammingError) {
  class Twice : public DispatchObject {
   public:
    explicit Twice(int which) : DispatchObject(u"Twice", Liveness()) {
      DefineGetter(u"A", [] { return Variant(); });
      if (which == 0) DefineGetter(u"a", [] { return Variant(); });
      if (which == 1) DefineMethod(u"A", {}, [](const BoundArguments&) { return Variant(); });
      DefineMethod(u"M", {}, [](const BoundArguments&) { return Variant(); });
      if (which == 2) DefineSetter(u"m", ValueType::kAny, [](const Variant&) {});
    }
  };
  for (int which : {0, 1, 2}) EXPECT_THROW(Twice{which}, std::logic_error) << which;
}

// A collection and its item: the empty name reaches the default member, and arguments given
// to a property holding an object go there.
class Collection : public DispatchObject {
 public:
  explicit Collection(const Liveness& live)
      : DispatchObject(u"Collection", live), item(std::make_shared<Server>(live)) {
    DefineMethod(u"Item", {Required(u"Index", ValueType::kLong)}, [this](const BoundArguments& args) {
      last_index = args[0].AsLong();
      return Variant::Object(item);
    });
    DefineDefaultMember(u"item");
  }
  std::shared_ptr<Server> item;
  int32_t last_index = 0;
};

class Holder : public DispatchObject {
 public:
  explicit Holder(const Liveness& live)
      : DispatchObject(u"Holder", live),
        collection(std::make_shared<Collection>(live)),
        plain(std::make_shared<Server>(live)) {
    DefineGetter(u"Items", [this] { return Variant::Object(collection); });
    DefineGetter(u"Plain", [this] { return Variant::Object(plain); });
    DefineGetter(u"Count", [] { return Variant::Long(2); });
  }
  std::shared_ptr<Collection> collection;
  std::shared_ptr<Server> plain;
};

TEST(Dispatch, ArgumentsToAPropertyHoldingAnObjectGoToItsDefaultMember) {
  Liveness live;
  const auto holder = std::make_shared<Holder>(live);
  EXPECT_EQ(holder->Call(u"Items", {Variant::Integer(2)}, {}).AsObject(), holder->collection->item);
  EXPECT_EQ(holder->collection->last_index, 2);
  EXPECT_EQ(holder->Call(u"items", {}, {{u"Index", Variant::String(u"3")}}).AsObject(), holder->collection->item);
  EXPECT_EQ(holder->collection->last_index, 3);
  EXPECT_EQ(holder->collection->Call(u"", {Variant::Long(1)}, {}).AsObject(), holder->collection->item);
  // The default member's own binding errors, and the objects that have none.
  EXPECT_EQ(ErrorOf([&] { holder->Call(u"Items", {Variant::Long(1), Variant::Long(2)}, {}); }), 450);
  EXPECT_EQ(ErrorOf([&] { holder->Call(u"Items", {}, {{u"Which", Variant::Long(1)}}); }), 448);
  EXPECT_EQ(ErrorOf([&] { holder->Call(u"Plain", {Variant::Long(1)}, {}); }), 438);
  EXPECT_EQ(ErrorOf([&] { holder->Call(u"Count", {Variant::Long(1)}, {}); }), 450);
  EXPECT_EQ(ErrorOf([&] { holder->Call(u"Count", {}, {{u"Index", Variant::Long(1)}}); }), 448);
  EXPECT_EQ(ErrorOf([&] { holder->Call(u"", {}, {}); }), 438);
}

TEST(Dispatch, ADefaultMemberMustBeDeclaredFirst) {
  class Undeclared : public DispatchObject {
   public:
    Undeclared() : DispatchObject(u"Undeclared", Liveness()) { DefineDefaultMember(u"Item"); }
  };
  EXPECT_THROW(Undeclared{}, std::logic_error);
}

}  // namespace
}  // namespace automation
