#include "platform/automation/errors.h"

namespace automation::errors {

rt::RuntimeError TypeMismatch() { return rt::RuntimeError(kTypeMismatch, u"Type mismatch"); }
rt::RuntimeError InvalidUseOfNull() { return rt::RuntimeError(kInvalidUseOfNull, u"Invalid use of Null"); }
rt::RuntimeError CannotCreateObject() {
  return rt::RuntimeError(kCannotCreateObject, u"ActiveX component can't create object");
}
rt::RuntimeError MemberNotFound() {
  return rt::RuntimeError(kMemberNotFound, u"Object doesn't support this property or method");
}
rt::RuntimeError NamedArgumentNotFound() {
  return rt::RuntimeError(kNamedArgumentNotFound, u"Named argument not found");
}
rt::RuntimeError ArgumentNotOptional() { return rt::RuntimeError(kArgumentNotOptional, u"Argument not optional"); }
rt::RuntimeError WrongNumberOfArguments() {
  return rt::RuntimeError(kWrongNumberOfArguments, u"Wrong number of arguments or invalid property assignment");
}
rt::RuntimeError ServerUnavailable() {
  return rt::RuntimeError(kServerUnavailable, u"The remote server machine does not exist or is unavailable");
}

}  // namespace automation::errors
