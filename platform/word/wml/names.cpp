#include "platform/word/wml/names.h"

#include <algorithm>
#include <cstring>

#include "platform/word/wml/walk.h"

namespace word::wml {
namespace {

// "xmlns" -> "", "xmlns:w" -> "w"; false for any other attribute.
bool DeclaredPrefix(const char* attribute_name, std::string_view& prefix) {
  if (attribute_name[0] != 'x' || std::strncmp(attribute_name, "xmlns", 5) != 0) return false;
  if (attribute_name[5] == '\0') {
    prefix = {};
    return true;
  }
  if (attribute_name[5] != ':') return false;
  prefix = attribute_name + 6;
  // "xmlns:" alone or "xmlns:a:b" declares nothing a qualified name could use.
  return !prefix.empty() && prefix.find(':') == std::string_view::npos;
}

// The prefix of a qualified name ("" when it has none) and where its local name starts.
std::string_view PrefixOfName(const char* name, const char*& local) {
  const char* colon = std::strchr(name, ':');
  if (!colon) {
    local = name;
    return {};
  }
  local = colon + 1;
  return {name, static_cast<size_t>(colon - name)};
}

// A declaration of a namespace that is no declaration at all in the sense of this table:
// xmlns:xml (always the XML namespace).
bool Reserved(std::string_view prefix) { return prefix == "xml" || prefix == "xmlns"; }

// Prefixes and their meaning, one key: a prefix never holds a line break.
std::string InnerKey(std::string_view prefix, Ns ns) {
  std::string key(prefix);
  key += '\n';
  key += static_cast<char>(ns);
  return key;
}

// How many times "xmlns" occurs in UTF-8 bytes.
size_t CountDeclarations(std::string_view bytes) {
  size_t count = 0;
  for (size_t at = bytes.find("xmlns"); at != std::string_view::npos; at = bytes.find("xmlns", at + 5)) ++count;
  return count;
}

bool IsUtf8Text(std::string_view bytes) {
  if (bytes.size() < 2) return true;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  return b0 != 0 && b1 != 0 && !(b0 == 0xFF && b1 == 0xFE) && !(b0 == 0xFE && b1 == 0xFF);
}

}  // namespace

// The element a table is for: the document element, or the top of a tree not in a document.
static pugi::xml_node TopOf(const pugi::xml_node& node) {
  pugi::xml_node root = node.root().first_child();
  while (root && root.type() != pugi::node_element) root = root.next_sibling();
  if (!root || node.root().type() != pugi::node_document) {
    root = node;
    while (root.parent() && root.parent().type() == pugi::node_element) root = root.parent();
  }
  return root.type() == pugi::node_element ? root : pugi::xml_node();
}

Names Names::Of(const pugi::xml_node& node, std::string_view source_bytes) {
  Names names;
  names.root_ = TopOf(node);
  if (names.root_) names.Read(names.root_, source_bytes);
  return names;
}

Names Names::ForCopy(const pugi::xml_node& copy) const {
  if (scoped_) return Of(copy);
  Names names;
  names.root_ = TopOf(copy);
  if (!names.root_) return names;
  names.ReadRoot();
  // The copy's elements are this part's, so their inner declarations are among this part's.
  Names result = *this;
  result.root_ = names.root_;
  result.root_bindings_ = names.root_bindings_;
  result.strict_ = names.strict_;
  for (const auto& [prefix, ns] : names.global_) {
    auto [it, added] = result.global_.try_emplace(prefix, ns);
    if (!added && it->second != ns) return Of(copy);
  }
  result.Finish();
  return result;
}

void Names::Note(std::string_view prefix, std::string_view uri, const pugi::xml_node& element) {
  if (Reserved(prefix)) return;
  const Ns ns = wml::NamespaceOf(uri);
  if (element == root_) {
    root_bindings_.push_back(Binding{std::string(prefix), ns});
    if (ns == Ns::kMain && IsStrictUri(uri)) strict_ = true;
  } else if (inner_keys_.insert(InnerKey(prefix, ns)).second) {
    inner_.push_back(Binding{std::string(prefix), ns});
  }
  auto [it, added] = global_.try_emplace(std::string(prefix), ns);
  if (!added && it->second != ns) scoped_ = true;
}

void Names::Declarations::Add(Binding b) {
  // A short list is scanned; past a few, a map answers (the first meaning of a prefix wins,
  // as in the scan).
  constexpr size_t kScanned = 8;
  if (!index.empty() || list.size() >= kScanned) {
    if (index.empty()) {
      for (const Binding& d : list) index.try_emplace(d.prefix, d.ns);
    }
    index.try_emplace(b.prefix, b.ns);
  }
  list.push_back(std::move(b));
}

const Ns* Names::Declarations::Find(std::string_view prefix) const {
  if (!index.empty()) {
    auto it = index.find(std::string(prefix));
    return it == index.end() ? nullptr : &it->second;
  }
  for (const Binding& b : list) {
    if (b.prefix == prefix) return &b.ns;
  }
  return nullptr;
}

void Names::IndexElement(const pugi::xml_node& element, const void* outer) {
  Declarations* own = nullptr;
  // The root always has its entry, so that every element's chain ends there and a prefix
  // declared on the root later is found from anywhere.
  if (element == root_) own = &declarations_[element.internal_object()];
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    std::string_view prefix;
    if (!DeclaredPrefix(a.name(), prefix) || Reserved(prefix)) continue;
    if (own == nullptr) {
      own = &declarations_[element.internal_object()];
      own->outer = outer;
    }
    own->Add(Binding{std::string(prefix), wml::NamespaceOf(a.value())});
  }
  scope_[element.internal_object()] =
      Scope{element.parent().internal_object(), own ? element.internal_object() : outer};
}

void Names::IndexDeclarations() {
  declarations_.clear();
  scope_.clear();
  // An element's nearest declaring element is its own or its parent's.
  ForEachElementOf(root_, [&](const pugi::xml_node& n) {
    const pugi::xml_node parent = n.parent();
    auto above = n == root_ ? scope_.end() : scope_.find(parent.internal_object());
    IndexElement(n, above == scope_.end() ? nullptr : above->second.nearest);
  });
}

void Names::ReadRoot() {
  for (pugi::xml_attribute a = root_.first_attribute(); a; a = a.next_attribute()) {
    std::string_view prefix;
    if (DeclaredPrefix(a.name(), prefix)) Note(prefix, a.value(), root_);
  }
}

void Names::Read(const pugi::xml_node& root, std::string_view source_bytes) {
  ReadRoot();
  // Every "xmlns" in the text is one of the root's declarations: no inner element declares
  // anything, and the elements need not be visited.
  const bool root_only =
      !source_bytes.empty() && IsUtf8Text(source_bytes) && CountDeclarations(source_bytes) == root_bindings_.size();
  if (!root_only) {
    // Iterative: a hostile part may nest far deeper than the stack allows.
    for (pugi::xml_node n = root.first_child(); n && n != root;) {
      if (n.type() == pugi::node_element) {
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
          std::string_view prefix;
          if (DeclaredPrefix(a.name(), prefix)) Note(prefix, a.value(), n);
        }
        if (n.first_child()) {
          n = n.first_child();
          continue;
        }
      }
      while (n != root && !n.next_sibling()) n = n.parent();
      if (n != root) n = n.next_sibling();
    }
  }
  if (scoped_) IndexDeclarations();
  Finish();
}

void Names::Finish() {
  for (auto& list : prefixes_) list.clear();
  prefixes_[static_cast<int>(Ns::kXml)].push_back("xml");
  for (const auto& [prefix, ns] : global_) {
    if (ns != Ns::kNone && ns != Ns::kOther) prefixes_[static_cast<int>(ns)].push_back(prefix);
  }
  // New elements take the root's default namespace where it is theirs (a part written
  // without prefixes stays so), else its first prefix; attributes always take a prefix.
  element_binding_.fill(-1);
  attribute_binding_.fill(-1);
  for (int i = static_cast<int>(root_bindings_.size()) - 1; i >= 0; --i) {
    const Binding& b = root_bindings_[static_cast<size_t>(i)];
    const int ns = static_cast<int>(b.ns);
    if (b.prefix.empty()) continue;
    element_binding_[ns] = attribute_binding_[ns] = i;
  }
  std::array<bool, kNamespaceCount> default_taken{};
  for (int i = 0; i < static_cast<int>(root_bindings_.size()); ++i) {
    const Binding& b = root_bindings_[static_cast<size_t>(i)];
    const int ns = static_cast<int>(b.ns);
    if (b.prefix.empty() && !default_taken[ns]) {
      element_binding_[ns] = i;
      default_taken[ns] = true;
    }
  }
  if (!scoped_) {
    declarations_.clear();
    scope_.clear();
  }
}

void Names::Absorb(const Names& pasted) {
  if (!root_) return;
  const bool was_scoped = scoped_;
  root_bindings_.clear();
  ReadRoot();
  for (const Binding& b : pasted.inner_) {
    auto [it, added] = global_.try_emplace(b.prefix, b.ns);
    if (!added && it->second != b.ns) scoped_ = true;
  }
  if (scoped_ && !(was_scoped && pasted.inner_.empty())) {
    // Some prefix now means two things: the declarations of every element are needed.
    *this = Of(root_);
    return;
  }
  if (scoped_) {
    // The root's declarations were read again; the elements below keep theirs.
    auto own = declarations_.find(root_.internal_object());
    if (own != declarations_.end()) {
      own->second.list.clear();
      own->second.index.clear();
    }
    for (const Binding& b : root_bindings_) declarations_[root_.internal_object()].Add(b);
  }
  Finish();
}

Ns Names::Resolve(const pugi::xml_node& element, std::string_view prefix) const {
  if (prefix == "xml") return Ns::kXml;
  // Up to the first element the index knows (an element added since the part was read is
  // not in it: it declares nothing, as what is pasted with declarations has the part read
  // again), then from declaring element to declaring element.
  const void* at = nullptr;
  for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent()) {
    // An entry for an element that stood elsewhere when the part was read (removed, and
    // its memory taken by a new one) is not this element's: the walk goes on above it.
    if (auto known = scope_.find(n.internal_object());
        known != scope_.end() && known->second.parent == n.parent().internal_object()) {
      at = known->second.nearest;
      break;
    }
  }
  while (at != nullptr) {
    auto own = declarations_.find(at);
    if (own == declarations_.end()) break;
    if (const Ns* ns = own->second.Find(prefix)) return *ns;
    at = own->second.outer;
  }
  return Ns::kNone;
}

Ns Names::Meaning(std::string_view prefix) const {
  if (prefix == "xml") return Ns::kXml;
  auto it = global_.find(prefix);
  if (it != global_.end() && it->second != Ns::kNone && it->second != Ns::kOther) return it->second;
  return prefix.empty() ? Ns::kNone : Ns::kOther;
}

Ns Names::NamespaceOf(const pugi::xml_node& element) const {
  if (element.type() != pugi::node_element) return Ns::kNone;
  const char* local = nullptr;
  const std::string_view prefix = PrefixOfName(element.name(), local);
  return scoped_ ? Resolve(element, prefix) : Meaning(prefix);
}

Ns Names::NamespaceOf(const pugi::xml_attribute& attribute, const pugi::xml_node& owner) const {
  const char* local = nullptr;
  const std::string_view prefix = PrefixOfName(attribute.name(), local);
  if (prefix.empty() || prefix == "xmlns") return Ns::kNone;
  return scoped_ ? Resolve(owner, prefix) : Meaning(prefix);
}

const char* Names::Local(const pugi::xml_node& element, Ns ns) const {
  if (element.type() != pugi::node_element) return nullptr;
  const char* local = nullptr;
  const std::string_view prefix = PrefixOfName(element.name(), local);
  if (scoped_) return Resolve(element, prefix) == ns ? local : nullptr;
  // No prefix names the namespaces this engine does not read, nor "no namespace".
  if (ns == Ns::kNone || ns == Ns::kOther) return nullptr;
  if (const auto& few = prefixes_[static_cast<int>(ns)]; few.size() <= kComparedPrefixes) {
    return std::find(few.begin(), few.end(), prefix) != few.end() ? local : nullptr;
  }
  return Meaning(prefix) == ns ? local : nullptr;
}

const char* Names::Local(const pugi::xml_attribute& attribute, const pugi::xml_node& owner, Ns ns) const {
  const char* local = nullptr;
  const std::string_view prefix = PrefixOfName(attribute.name(), local);
  // An unprefixed attribute is in no namespace.
  if (prefix.empty() || prefix == "xmlns") return nullptr;
  if (scoped_) return Resolve(owner, prefix) == ns ? local : nullptr;
  if (ns == Ns::kNone || ns == Ns::kOther) return nullptr;
  if (const auto& few = prefixes_[static_cast<int>(ns)]; few.size() <= kComparedPrefixes) {
    return std::find(few.begin(), few.end(), prefix) != few.end() ? local : nullptr;
  }
  return Meaning(prefix) == ns ? local : nullptr;
}

bool Names::Is(const pugi::xml_node& node, std::string_view local, Ns ns) const {
  const char* l = Local(node, ns);
  return l && local == l;
}

pugi::xml_node Names::Child(const pugi::xml_node& node, std::string_view local, Ns ns) const {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (Is(c, local, ns)) return c;
  }
  return {};
}

pugi::xml_attribute Names::Attribute(const pugi::xml_node& node, std::string_view local, Ns ns) const {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    const char* l = Local(a, node, ns);
    if (l && local == l) return a;
  }
  return {};
}

const char* Names::Value(const pugi::xml_node& node, std::string_view local, Ns ns) const {
  return Attribute(node, local, ns).value();
}

std::vector<std::pair<std::string, std::string>> Names::InScope(const pugi::xml_node& node) const {
  std::vector<std::pair<std::string, std::string>> out;
  std::unordered_set<std::string_view> seen;  // views of attribute names, alive with the tree
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      std::string_view prefix;
      if (!DeclaredPrefix(a.name(), prefix)) continue;
      if (seen.insert(prefix).second) out.emplace_back(std::string(prefix), a.value());
    }
  }
  return out;
}

const std::string* Names::WritablePrefix(Ns ns, bool for_attribute, const pugi::xml_node& where) const {
  if (!scoped_ || !where) {
    const int i = (for_attribute ? attribute_binding_ : element_binding_)[static_cast<int>(ns)];
    return i < 0 ? nullptr : &root_bindings_[static_cast<size_t>(i)].prefix;
  }
  const std::string* found = nullptr;
  for (const Binding& b : root_bindings_) {
    if (b.ns != ns || (for_attribute && b.prefix.empty())) continue;
    // An inner element may give the prefix another meaning where the name goes.
    if (scoped_ && where && Resolve(where, b.prefix) != ns) continue;
    // The default namespace first for elements: a part written without prefixes stays so.
    if (b.prefix.empty()) return &b.prefix;
    if (!found) found = &b.prefix;
  }
  return found;
}

const std::string& Names::Declare(Ns ns, const std::vector<std::string>& avoid) {
  const std::string base(ConventionalPrefix(ns).empty() ? "ns" : ConventionalPrefix(ns));
  std::string prefix = base;
  const std::unordered_set<std::string_view> avoided(avoid.begin(), avoid.end());
  // A scoped part may give a prefix another meaning below the root.
  std::unordered_set<std::string_view> other_inside;
  for (const auto& [element, declared] : declarations_) {
    for (const Binding& b : declared.list) {
      if (b.ns != ns) other_inside.insert(b.prefix);
    }
  }
  // A prefix the part already gives this namespace somewhere may be declared on the root too.
  const auto taken = [&](const std::string& p) {
    auto it = global_.find(p);
    return (it != global_.end() && it->second != ns) || other_inside.count(p) > 0 || avoided.count(p) > 0;
  };
  for (int i = 1; taken(prefix); ++i) prefix = base + std::to_string(i);
  const std::string_view uri = strict_ ? StrictUri(ns) : TransitionalUri(ns);
  if (root_) root_.append_attribute(("xmlns:" + prefix).c_str()).set_value(std::string(uri).c_str());
  Binding b{prefix, ns};
  if (global_.try_emplace(prefix, ns).second) prefixes_[static_cast<int>(ns)].push_back(prefix);
  root_bindings_.push_back(b);
  const int index = static_cast<int>(root_bindings_.size()) - 1;
  if (element_binding_[static_cast<int>(ns)] < 0) element_binding_[static_cast<int>(ns)] = index;
  if (attribute_binding_[static_cast<int>(ns)] < 0) attribute_binding_[static_cast<int>(ns)] = index;
  if (scoped_) declarations_[root_.internal_object()].Add(b);
  return root_bindings_.back().prefix;
}

std::string Names::Prefix(Ns ns) {
  if (ns == Ns::kXml) return "xml";
  if (!root_) return std::string(ConventionalPrefix(ns));
  const std::string* p = WritablePrefix(ns, true, {});
  return p ? *p : Declare(ns);
}

std::string Names::ElementName(std::string_view local, Ns ns, const pugi::xml_node& parent) {
  if (!root_) return std::string(ConventionalPrefix(ns)) + ":" + std::string(local);
  const std::string* p = WritablePrefix(ns, false, parent);
  const std::string& prefix = p ? *p : Declare(ns);
  return prefix.empty() ? std::string(local) : prefix + ":" + std::string(local);
}

std::string Names::AttributeName(std::string_view local, Ns ns, const pugi::xml_node& element) {
  if (ns == Ns::kXml) return "xml:" + std::string(local);
  if (!root_) return std::string(ConventionalPrefix(ns)) + ":" + std::string(local);
  const std::string* p = WritablePrefix(ns, true, element);
  const std::string& prefix = p ? *p : Declare(ns);
  return prefix + ":" + std::string(local);
}

pugi::xml_node Names::AppendChild(pugi::xml_node parent, std::string_view local, Ns ns) {
  return parent.append_child(ElementName(local, ns, parent).c_str());
}

pugi::xml_node Names::PrependChild(pugi::xml_node parent, std::string_view local, Ns ns) {
  return parent.prepend_child(ElementName(local, ns, parent).c_str());
}

pugi::xml_node Names::InsertChildBefore(pugi::xml_node parent, std::string_view local, const pugi::xml_node& before,
                                        Ns ns) {
  return parent.insert_child_before(ElementName(local, ns, parent).c_str(), before);
}

pugi::xml_node Names::InsertChildAfter(pugi::xml_node parent, std::string_view local, const pugi::xml_node& after,
                                       Ns ns) {
  return parent.insert_child_after(ElementName(local, ns, parent).c_str(), after);
}

pugi::xml_attribute Names::SetAttribute(pugi::xml_node element, std::string_view local, std::string_view value, Ns ns) {
  pugi::xml_attribute a = Attribute(element, local, ns);
  if (!a) a = element.append_attribute(AttributeName(local, ns, element).c_str());
  a.set_value(std::string(value).c_str());
  return a;
}

void AdoptNames(const Names& from, Names& to, pugi::xml_node subtree) {
  // Which known namespaces the two parts write differently; nothing to do when they agree,
  // as a part pasted into its own kind nearly always does.
  std::array<bool, kNamespaceCount> differs{};
  bool any = false;
  for (int i = 0; i < kNamespaceCount; ++i) {
    const Ns ns = static_cast<Ns>(i);
    if (ns == Ns::kNone || ns == Ns::kOther || ns == Ns::kXml || from.prefixes_[i].empty()) continue;
    const std::string* mine = to.root_ ? to.WritablePrefix(ns, true, {}) : nullptr;
    const bool same =
        mine && from.prefixes_[i].size() == 1 && from.prefixes_[i][0] == *mine && !from.scoped_ && !to.scoped_;
    differs[i] = !same;
    any |= !same;
  }
  if (!any) return;
  // A prefix the copied markup declares inside for another namespace cannot be the new one:
  // that declaration would give the renamed names its own meaning.
  std::vector<std::pair<std::string, Ns>> inner;
  ForEachElementOf(subtree, [&](const pugi::xml_node& n) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      std::string_view prefix;
      if (DeclaredPrefix(a.name(), prefix)) inner.emplace_back(std::string(prefix), wml::NamespaceOf(a.value()));
    }
  });
  std::vector<std::string> avoid;
  avoid.reserve(inner.size());
  for (const auto& [prefix, ns] : inner) avoid.push_back(prefix);
  std::array<std::string, kNamespaceCount> target;          // for attributes
  std::array<std::string, kNamespaceCount> element_target;  // "" for the default namespace
  int current = 0;
  const auto clashes = [&](const std::string& p) {
    return std::any_of(inner.begin(), inner.end(),
                       [&](const auto& d) { return d.first == p && d.second != static_cast<Ns>(current); });
  };
  for (int i = 0; i < kNamespaceCount; ++i) {
    if (!differs[i]) continue;
    const Ns ns = static_cast<Ns>(i);
    current = i;
    target[i] = to.Prefix(ns);
    if (clashes(target[i])) target[i] = to.root_ ? to.Declare(ns, avoid) : "ns" + std::to_string(i);
    const std::string* element_prefix = to.root_ ? to.WritablePrefix(ns, false, {}) : nullptr;
    element_target[i] = element_prefix && !clashes(*element_prefix) ? *element_prefix : target[i];
  }
  const auto rename = [&](auto item, Ns ns, const char* local, bool element) {
    const int i = static_cast<int>(ns);
    // A name with a second colon is no qualified name: it is left as it is, meaning nothing.
    if (!differs[i] || !local || std::strchr(local, ':')) return;
    const std::string& prefix = element ? element_target[i] : target[i];
    std::string name = prefix.empty() ? std::string(local) : prefix + ":" + local;
    if (name != item.name()) item.set_name(name.c_str());
  };
  ForEachElementOf(subtree, [&](pugi::xml_node n) {
    const Ns ns = from.NamespaceOf(n);
    if (ns != Ns::kNone && ns != Ns::kOther) rename(n, ns, from.Local(n, ns), true);
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      const Ns ans = from.NamespaceOf(a, n);
      if (ans != Ns::kNone && ans != Ns::kOther && ans != Ns::kXml) rename(a, ans, from.Local(a, n, ans), false);
    }
  });
}

bool ConvertDialect(pugi::xml_node part_root, bool strict) {
  bool changed = false;
  ForEachElementOf(part_root, [&](pugi::xml_node n) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      std::string_view prefix;
      if (!DeclaredPrefix(a.name(), prefix)) continue;
      const std::string_view uri = a.value();
      const std::string_view converted = InDialect(uri, strict);
      if (converted != uri) {
        a.set_value(std::string(converted).c_str());
        changed = true;
      }
    }
  });
  if (!strict) {
    const Names names = Names::Of(part_root);
    if (pugi::xml_attribute conformance = names.Attribute(part_root, "conformance")) {
      part_root.remove_attribute(conformance);
      changed = true;
    }
  }
  return changed;
}

}  // namespace word::wml
