#include "tools/wordscript/err_object.h"

namespace wordscript {

using automation::BoundArguments;
using automation::ValueType;
using automation::Variant;

ErrObject::ErrObject() : DispatchObject(u"ErrObject", automation::Liveness()) {
  DefineGetter(u"Number", [this] { return Variant::Long(number_); });
  DefineGetter(u"Description", [this] { return Variant::String(description_); });
  DefineMethod(u"Clear", {}, [this](const BoundArguments&) {
    Clear();
    return Variant();
  });
}

void ErrObject::Raise(int32_t number, std::u16string description) {
  number_ = number;
  description_ = std::move(description);
}

void ErrObject::Clear() { Raise(0, u""); }

}  // namespace wordscript
