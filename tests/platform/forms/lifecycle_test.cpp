// Loading and unloading of forms: implicit load, Cancel, re-entrant unload,
// and the window object's lifetime while its own handler runs.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/headless/headless_view.h"
#include "tests/platform/forms/test_forms.h"

namespace forms {
namespace {

using headless::HeadlessView;
using testing::TestForm;
using Events = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  HeadlessView view;
  std::shared_ptr<TestForm> form = New<TestForm>();
};

TEST_F(Lifecycle, CreatingAFormDoesNotLoadIt) {
  EXPECT_FALSE(form->IsLoaded());
  EXPECT_TRUE(form->events.empty());
  EXPECT_FALSE(view.HasNative(*form));
}

// Any property access, of the form or of any of its controls, loads it once.
TEST_F(Lifecycle, FirstPropertyAccessLoadsTheForm) {
  const std::vector<std::pair<const char*, std::function<void(TestForm&)>>> accesses = {
      {"form height", [](TestForm& f) { (void)f.Height(); }},
      {"form caption write", [](TestForm& f) { f.SetCaption(u"x"); }},
      {"label caption", [](TestForm& f) { (void)f.lblTitle.Caption(); }},
      {"button left write", [](TestForm& f) { f.cmdGo.SetLeft(10); }},
      {"array element", [](TestForm& f) { (void)f.optChoice(0); }},
      {"array load", [](TestForm& f) { f.optChoice.Load(1); }},
      {"show", [](TestForm& f) { f.Show(); }},
      {"load statement", [](TestForm& f) { Load(f); }},
  };
  for (const auto& [name, access] : accesses) {
    SCOPED_TRACE(name);
    auto f = New<TestForm>();
    access(*f);
    EXPECT_TRUE(f->IsLoaded());
    EXPECT_EQ(f->events, Events{"Form_Load"});
    (void)f->Width();
    (void)f->lblTitle.Width();
    EXPECT_EQ(f->events, Events{"Form_Load"}) << "Load is raised once";
    EXPECT_TRUE(view.HasNative(*f));
    Unload(*f);
  }
}

TEST_F(Lifecycle, LoadRunsAfterDesignAndBeforeTheAccessReturns) {
  std::u16string seen;
  form->on_load = [&] { seen = form->lblTitle.Caption(); };
  EXPECT_EQ(form->ScaleWidth(), 6000);
  EXPECT_EQ(seen, u"Title");
  EXPECT_FALSE(form->Visible()) << "an implicitly loaded form stays hidden";
}

TEST_F(Lifecycle, UnloadCancelTable) {
  struct Case {
    int16_t cancel;
    bool stays_loaded;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{-1, true}, Case{7, true}}) {
    SCOPED_TRACE(c.cancel);
    auto f = New<TestForm>();
    f->Show();
    f->cancel_unload = c.cancel;
    Unload(*f);
    EXPECT_EQ(f->IsLoaded(), c.stays_loaded);
    EXPECT_EQ(view.HasNative(*f), c.stays_loaded);
    EXPECT_EQ(f->events, (Events{"Form_Load", "Form_QueryUnload 1", "Form_Unload"}));
    f->cancel_unload = 0;
    Unload(*f);
  }
}

TEST_F(Lifecycle, QueryUnloadCancelSkipsUnload) {
  form->Show();
  form->cancel_query_unload = 1;
  view.RequestClose(*form);
  EXPECT_TRUE(form->IsLoaded());
  EXPECT_EQ(form->events, (Events{"Form_Load", "Form_QueryUnload 0"}));
}

TEST_F(Lifecycle, CloseRequestGoesThroughUnloadAndCancelKeepsTheWindow) {
  form->Show();
  form->cancel_unload = 1;
  view.RequestClose(*form);
  EXPECT_TRUE(form->IsLoaded());
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->events, (Events{"Form_Load", "Form_QueryUnload 0", "Form_Unload"}));
  form->cancel_unload = 0;
  view.RequestClose(*form);
  EXPECT_FALSE(form->IsLoaded());
}

TEST_F(Lifecycle, UnloadingAnUnloadedFormDoesNothing) {
  Unload(*form);
  EXPECT_FALSE(form->IsLoaded());
  EXPECT_TRUE(form->events.empty()) << "no Load, no Unload";
  form->Show();
  Unload(*form);
  Unload(*form);
  EXPECT_EQ(form->events, (Events{"Form_Load", "Form_QueryUnload 1", "Form_Unload"}));
}

// An Unload of a form already inside its own Unload event is ignored: no
// second event, no error, and the first unload completes.
TEST_F(Lifecycle, ReentrantUnloadIsIgnored) {
  form->Show();
  int nested = 0;
  form->on_unload = [&](int16_t&) {
    ++nested;
    Unload(*form);
    EXPECT_TRUE(form->IsLoaded()) << "still unloading";
    EXPECT_EQ(form->lblTitle.Caption(), u"Title") << "controls are still there";
  };
  view.RequestClose(*form);
  EXPECT_EQ(nested, 1);
  EXPECT_FALSE(form->IsLoaded());
}

// "Unload Me" from a button's Click, then the program drops its last
// reference: the object stays valid until the Click handler has returned.
TEST_F(Lifecycle, WindowOutlivesTheHandlerThatUnloadedIt) {
  std::weak_ptr<TestForm> watch = form;
  form->Show();
  form->cmdGo.Click = [this, &watch] {
    TestForm* self = form.get();
    Unload(*self);
    form.reset();
    EXPECT_FALSE(watch.expired());
    self->events.push_back("after unload");  // still a live object
    EXPECT_EQ(self->lblTitle.Caption(), u"Title") << "touching it reloads it";
    Unload(*self);
  };
  TestForm& f = *form;
  view.Click(f.cmdGo);
  EXPECT_TRUE(watch.expired()) << "gone once the event has returned";
}

TEST_F(Lifecycle, ALoadedFormLivesWithoutReferencesUntilUnloaded) {
  std::weak_ptr<TestForm> watch = form;
  TestForm* raw = form.get();
  form->Show();
  form.reset();
  ASSERT_FALSE(watch.expired());
  Unload(*raw);
  EXPECT_TRUE(watch.expired());
}

TEST_F(Lifecycle, ReloadRestoresDesignValuesAndDropsRuntimeElements) {
  form->SetCaption(u"Changed");
  form->SetHeight(9999);
  form->lblTitle.SetCaption(u"Changed");
  form->lblTitle.SetLeft(5);
  form->optChoice.Load(1);
  form->optChoice.Load(2);
  form->optFrameA.SetValue(true);
  OptionButton* element = &form->optChoice(1);
  Unload(*form);
  EXPECT_FALSE(view.HasNative(*element));
  EXPECT_EQ(form->Caption(), u"Test");
  EXPECT_EQ(form->ScaleHeight(), 4000);
  EXPECT_EQ(form->lblTitle.Caption(), u"Title");
  EXPECT_EQ(form->lblTitle.Left(), 120);
  EXPECT_FALSE(form->optFrameA.Value());
  EXPECT_EQ(form->optChoice.Count(), 1);
  EXPECT_FALSE(form->optChoice.Exists(1));
  EXPECT_EQ(form->events, (Events{"Form_Load", "Form_QueryUnload 1", "Form_Unload", "Form_Load"}));
}

TEST_F(Lifecycle, ShowAndHide) {
  form->Show();
  EXPECT_TRUE(form->Visible());
  form->Hide();
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(form->IsLoaded()) << "a hidden form stays loaded";
}

TEST_F(Lifecycle, UnloadInsideLoadFailsTheAccessThatLoaded) {
  form->on_load = [&] { Unload(*form); };
  try {
    (void)form->Caption();
    FAIL() << "no error";
  } catch (const rt::RuntimeError& e) {
    EXPECT_EQ(e.Number(), 364);
    EXPECT_EQ(e.Description(), u"Object was unloaded");
  }
  EXPECT_FALSE(form->IsLoaded());
}

TEST_F(Lifecycle, AnErrorInUnloadKeepsTheFormLoaded) {
  form->Show();
  form->on_unload = [](int16_t&) { throw rt::err::Overflow(); };
  EXPECT_THROW(Unload(*form), rt::RuntimeError);
  EXPECT_TRUE(form->IsLoaded());
  form->on_unload = nullptr;
  Unload(*form);
  EXPECT_FALSE(form->IsLoaded());
}

TEST_F(Lifecycle, DestroyingALoadedFormTakesItsWindowDown) {
  {
    TestForm local;
    local.Show();
    local.optChoice.Load(1);
    EXPECT_TRUE(view.HasNative(local));
  }
  EXPECT_EQ(DoEvents(), 0);
}

}  // namespace
}  // namespace forms
