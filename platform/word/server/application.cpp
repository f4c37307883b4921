#include "platform/word/server/application.h"

#include "platform/word/server/document.h"
#include "platform/word/server/internal/documents.h"
#include "platform/word/server/internal/save_options.h"
#include "platform/word/server/internal/selection.h"
#include "platform/word/server/internal/word_errors.h"
#include "platform/word/server/show_document.h"

namespace word::server {

using automation::Optional;
using automation::ValueType;
using automation::Variant;

std::shared_ptr<Application> Application::Create() { return std::make_shared<Application>(std::make_shared<Engine>()); }

Application::Application(std::shared_ptr<Engine> engine)
    : DispatchObject(u"Application", engine->liveness), engine_(std::move(engine)) {
  DefineGetter(u"Name", [] { return Variant::String(u"Microsoft Word"); });
  DefineGetter(u"DisplayAlerts", [this] { return Variant::Long(engine_->display_alerts); });
  DefineSetter(u"DisplayAlerts", ValueType::kLong, [this](const Variant& value) {
    const int32_t level = value.AsLong();
    if (level != kAlertsNone && level != kAlertsAll && level != kAlertsMessageBox) throw errors::ValueOutOfRange();
    engine_->display_alerts = level;
  });
  DefineGetter(u"Visible", [this] { return Variant::Boolean(engine_->visible); });
  DefineSetter(u"Visible", ValueType::kBoolean, [this](const Variant& value) { SetVisible(value.AsBoolean()); });
  DefineGetter(u"Documents", [this] { return Variant::Object(std::make_shared<Documents>(engine_)); });
  DefineGetter(u"ActiveDocument", [this] { return Variant::Object(engine_->RequireActive()); });
  DefineGetter(u"Selection", [this] { return Variant::Object(engine_->RequireActive()->GetSelection()); });
  DefineMethod(u"Quit",
               {Optional(u"SaveChanges", ValueType::kLong), Optional(u"OriginalFormat"), Optional(u"RouteDocument")},
               [this](const automation::BoundArguments& args) {
                 if (args.Passed(u"SaveChanges")) CheckSaveOption(args[u"SaveChanges"].AsLong());
                 Quit();
                 return Variant();
               });
}

void Application::SetVisible(bool visible) {
  const bool was_visible = engine_->visible;
  engine_->visible = visible;
  // Only the change to visible shows a window; setting True again changes nothing.
  if (visible && !was_visible && engine_->active) ShowDocument(engine_->active);
}

void Application::Quit() {
  // Every document goes without saving and without a question: a hidden
  // instance has nobody to ask, and the client discards on purpose.
  const std::vector<std::shared_ptr<Document>> documents = engine_->documents;
  for (const std::shared_ptr<Document>& document : documents) document->Close();
  engine_->documents.clear();
  engine_->active.reset();
  engine_->liveness.End();
}

}  // namespace word::server
