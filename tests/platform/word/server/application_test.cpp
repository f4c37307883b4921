// The application object: its properties, the visibility hook, Quit and the
// class registry.
#include <gtest/gtest.h>

#include "platform/automation/registry.h"
#include "platform/runtime/utf16.h"
#include "platform/word/server/application.h"
#include "platform/word/server/document.h"
#include "platform/word/server/register.h"
#include "platform/word/server/show_document.h"
#include "tests/platform/word/server/test_support.h"

namespace word::server {
namespace {

using namespace testing;
using automation::ObjectPtr;

TEST(Application, RegistersAsWordApplicationAndStartsHiddenWithoutDocuments) {
  RegisterWordApplication();
  const ObjectPtr word = automation::CreateObject(u"word.application");
  EXPECT_EQ(word->ClassName(), u"Application");
  EXPECT_EQ(word->Get(u"Name").AsString(), u"Microsoft Word");
  EXPECT_FALSE(word->Get(u"Visible").AsBoolean());
  EXPECT_EQ(word->Get(u"DisplayAlerts").AsLong(), -1);
  EXPECT_EQ(Obj(word, u"Documents")->Get(u"Count").AsLong(), 0);
  // Each CreateObject is an instance of its own.
  EXPECT_NE(automation::CreateObject(u"Word.Application"), word);
}

TEST(Application, DisplayAlertsTakesTheThreeAlertLevelsOnly) {
  const ObjectPtr word = Application::Create();
  for (int32_t level : {0, -2, -1}) {
    word->Let(u"DisplayAlerts", L(level));
    EXPECT_EQ(word->Get(u"DisplayAlerts").AsLong(), level);
  }
  for (int32_t level : {1, -3, 100}) EXPECT_EQ(ErrorNumber([&] { word->Let(u"DisplayAlerts", L(level)); }), 4608);
  EXPECT_EQ(word->Get(u"DisplayAlerts").AsLong(), -1);
  EXPECT_EQ(ErrorNumber([&] { word->Let(u"DisplayAlerts", S(u"много")); }), 13);
}

TEST(Application, BecomingVisibleShowsTheActiveDocumentOnce) {
  std::vector<std::shared_ptr<Document>> shown;
  SetShowDocumentHandler([&](std::shared_ptr<Document> d) { shown.push_back(std::move(d)); });
  const ObjectPtr word = Application::Create();
  word->Let(u"Visible", B(true));  // nothing to show yet
  word->Let(u"Visible", B(false));
  const ObjectPtr document = Call(Obj(word, u"Documents"), u"Add").AsObject();
  word->Let(u"Visible", L(-1));
  word->Let(u"Visible", B(true));  // already visible: nothing new
  SetShowDocumentHandler({});
  word->Let(u"Visible", B(false));
  word->Let(u"Visible", B(true));  // no handler: nothing happens
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], document);
  EXPECT_TRUE(word->Get(u"Visible").AsBoolean());

  // A visible Word shows each document it creates from then on.
  SetShowDocumentHandler([&](std::shared_ptr<Document> d) { shown.push_back(std::move(d)); });
  const ObjectPtr second = Call(Obj(word, u"Documents"), u"Add").AsObject();
  SetShowDocumentHandler({});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], second);
}

TEST(Application, QuitClosesEveryDocumentAndEveryObjectThenRaises462) {
  const ObjectPtr word = Application::Create();
  const ObjectPtr documents = Obj(word, u"Documents");
  const ObjectPtr document = Call(documents, u"Add").AsObject();
  Obj(word, u"Selection")->Let(u"Text", S(u"несохранённый текст"));
  const ObjectPtr selection = Obj(word, u"Selection");
  const ObjectPtr find = Obj(selection, u"Find");
  const ObjectPtr replacement = Obj(find, u"Replacement");
  EXPECT_FALSE(document->Get(u"Saved").AsBoolean());
  Call(word, u"Quit");
  EXPECT_FALSE(std::static_pointer_cast<Document>(document)->IsOpen());
  for (const ObjectPtr& object : {word, documents, document, selection, find, replacement}) {
    EXPECT_EQ(ErrorNumber([&] { object->Get(u"Text"); }), 462) << rt::ToUtf8(object->ClassName());
    EXPECT_EQ(ErrorNumber([&] { object->Let(u"Text", S(u"x")); }), 462);
    EXPECT_EQ(ErrorNumber([&] { Call(object, u"Quit"); }), 462);
  }
}

TEST(Application, QuitValidatesSaveChanges) {
  const ObjectPtr word = Application::Create();
  EXPECT_EQ(ErrorNumber([&] { Call(word, u"Quit", {}, {{u"SaveChanges", L(7)}}); }), 4608);
  Call(word, u"Quit", {}, {{u"SaveChanges", L(0)}});
  EXPECT_EQ(ErrorNumber([&] { word->Get(u"Name"); }), 462);
}

}  // namespace
}  // namespace word::server
