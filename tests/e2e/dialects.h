#pragma once
// A .docx rewritten in another spelling of WordprocessingML, the ways producers write it: every
// Word part with another prefix, with a default namespace, with a prefix declared again
// inside the body, or in the Strict namespaces. The text and structure stay as they were.
#include <string>

namespace e2e {

std::string OtherPrefix(const std::string& docx);
std::string DefaultNamespace(const std::string& docx);
std::string RedeclaredInBody(const std::string& docx);
std::string Strict(const std::string& docx);

}  // namespace e2e
