#include "platform/automation/com/hresult_errors.h"

#include <string>

#include "platform/automation/errors.h"

namespace automation::com {
namespace {

struct Mapped {
  HRESULT result;
  int32_t number;
  const char16_t* description;
};

// Visual Basic's own numbers and texts for the HRESULTs a dispatch call returns.
constexpr Mapped kMapped[] = {
    {DISP_E_MEMBERNOTFOUND, errors::kMemberNotFound, u"Object doesn't support this property or method"},
    {DISP_E_UNKNOWNNAME, errors::kMemberNotFound, u"Object doesn't support this property or method"},
    {DISP_E_PARAMNOTFOUND, errors::kNamedArgumentNotFound, u"Named argument not found"},
    {DISP_E_PARAMNOTOPTIONAL, errors::kArgumentNotOptional, u"Argument not optional"},
    {DISP_E_BADPARAMCOUNT, errors::kWrongNumberOfArguments,
     u"Wrong number of arguments or invalid property assignment"},
    {DISP_E_TYPEMISMATCH, errors::kTypeMismatch, u"Type mismatch"},
    {DISP_E_OVERFLOW, 6, u"Overflow"},
    {DISP_E_BADINDEX, 9, u"Subscript out of range"},
    {DISP_E_DIVBYZERO, 11, u"Division by zero"},
    {DISP_E_NONAMEDARGS, 446, u"Object doesn't support named arguments"},
    {DISP_E_BADVARTYPE, 458, u"Variable uses an Automation type not supported in Visual Basic"},
    {E_INVALIDARG, 5, u"Invalid procedure call or argument"},
    {E_OUTOFMEMORY, 7, u"Out of memory"},
    {E_NOINTERFACE, 430, u"Class does not support Automation or does not support expected interface"},
    {E_NOTIMPL, 445, u"Object doesn't support this action"},
    {HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), errors::kServerUnavailable,
     u"The remote server machine does not exist or is unavailable"},
    {REGDB_E_CLASSNOTREG, errors::kCannotCreateObject, u"ActiveX component can't create object"},
    {CO_E_CLASSSTRING, errors::kCannotCreateObject, u"ActiveX component can't create object"},
    {CO_E_SERVER_EXEC_FAILURE, errors::kCannotCreateObject, u"ActiveX component can't create object"},
};

const Mapped* Find(HRESULT result) {
  for (const Mapped& mapped : kMapped) {
    if (mapped.result == result) return &mapped;
  }
  return nullptr;
}

bool IsRaisedNumber(HRESULT result) { return HRESULT_FACILITY(result) == FACILITY_CONTROL && FAILED(result); }

std::u16string SystemText(HRESULT result) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::u16string out;
  if (length != 0 && text != nullptr) out.assign(reinterpret_cast<const char16_t*>(text), length);
  if (text != nullptr) LocalFree(text);
  while (!out.empty() && (out.back() == u'\r' || out.back() == u'\n' || out.back() == u' ')) out.pop_back();
  return out;
}

// The description a client sees when the server gave none.
std::u16string StandardDescription(HRESULT result) {
  if (const Mapped* mapped = Find(result)) return mapped->description;
  if (IsRaisedNumber(result)) return u"Application-defined or object-defined error";
  std::u16string text = u"Automation error";
  const std::u16string system = SystemText(result);
  if (!system.empty()) text += u"\r\n" + system;
  return text;
}

std::u16string Take(BSTR& text) {
  std::u16string out;
  if (text != nullptr) out.assign(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
  SysFreeString(text);
  text = nullptr;
  return out;
}

}  // namespace

int32_t ErrorNumberOf(HRESULT result) {
  if (const Mapped* mapped = Find(result)) return mapped->number;
  if (IsRaisedNumber(result)) return HRESULT_CODE(result);
  return static_cast<int32_t>(result);
}

rt::RuntimeError ErrorFromHresult(HRESULT result, EXCEPINFO* exception, bool fill_in_here) {
  if (result != DISP_E_EXCEPTION || exception == nullptr) {
    return rt::RuntimeError(ErrorNumberOf(result), StandardDescription(result));
  }
  // The server may leave the texts to be filled in only when asked.
  if (exception->pfnDeferredFillIn != nullptr && fill_in_here) exception->pfnDeferredFillIn(exception);
  exception->pfnDeferredFillIn = nullptr;
  std::u16string description = Take(exception->bstrDescription);
  Take(exception->bstrSource);
  Take(exception->bstrHelpFile);
  int32_t number = 0;
  if (exception->wCode != 0) {
    number = exception->wCode;
    if (description.empty()) description = u"Application-defined or object-defined error";
  } else {
    // An exception without a code of either kind still failed: E_FAIL stands for it.
    const HRESULT code = exception->scode != 0 ? exception->scode : E_FAIL;
    number = ErrorNumberOf(code);
    if (description.empty()) description = StandardDescription(code);
  }
  return rt::RuntimeError(number, std::move(description));
}

}  // namespace automation::com
