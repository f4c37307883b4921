#pragma once
// Element and attribute names of one XML part matched by namespace and local name, whatever
// prefixes the part chose, and new names written with the prefixes the part already declares.
//
// pugixml keeps qualified names as written, so the table is built once per part: every
// namespace declaration is read in one pass. When no prefix means two different namespaces
// anywhere in the part (what every producer writes, declarations on inner elements
// included), a prefix means the same everywhere and a name's prefix is looked up in one map.
// Otherwise each name is resolved through the declarations in scope, from declaring element
// to declaring element (an index made in a second pass says which is nearest to each).
// Either way reading a part and resolving a name cost no more with more declarations.
//
// New names use a prefix the root element declares, so they are valid anywhere in the part;
// when the root declares none for a namespace, one is declared on the root (Strict URIs in a
// Strict part), under the usual prefix unless the part already uses it for something else.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/word/wml/namespaces.h"

namespace word::wml {

class Names;
void AdoptNames(const Names& from, Names& to, pugi::xml_node subtree);

class Names {
 public:
  // A table for no part: nothing matches, and names are written with the usual prefixes.
  Names() = default;
  // The table of the part holding `node` (a document or any node in it). `source_bytes`, the
  // UTF-8 text the part was parsed from, lets a part declaring namespaces on its root only
  // skip the pass over its elements.
  static Names Of(const pugi::xml_node& node, std::string_view source_bytes = {});

  // The table of a copy of (parts of) this part under `copy`'s root, which carries at least
  // the declarations in scope where the copied elements stood: no pass over the copy unless
  // this part is resolved element by element.
  Names ForCopy(const pugi::xml_node& copy) const;

  // True when the part's main namespace is the Strict one.
  bool Strict() const { return strict_; }
  // True when names are resolved element by element (some prefix means two namespaces).
  bool Scoped() const { return scoped_; }

  // Reading.
  // The namespace of an element, or of an attribute of `owner` (unprefixed: kNone).
  Ns NamespaceOf(const pugi::xml_node& element) const;
  Ns NamespaceOf(const pugi::xml_attribute& attribute, const pugi::xml_node& owner) const;
  // The element's local name when it is in `ns`, else nullptr.
  const char* Local(const pugi::xml_node& element, Ns ns = Ns::kMain) const;
  // The attribute's local name when it is in `ns`, else nullptr.
  const char* Local(const pugi::xml_attribute& attribute, const pugi::xml_node& owner, Ns ns = Ns::kMain) const;
  // True when `node` is the element {ns}local.
  bool Is(const pugi::xml_node& node, std::string_view local, Ns ns = Ns::kMain) const;
  // The first child element {ns}local, or an empty node.
  pugi::xml_node Child(const pugi::xml_node& node, std::string_view local, Ns ns = Ns::kMain) const;
  // The attribute {ns}local of `node`, or an empty attribute.
  pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view local, Ns ns = Ns::kMain) const;
  // Shorthand for Attribute(...).value(): "" when absent.
  const char* Value(const pugi::xml_node& node, std::string_view local, Ns ns = Ns::kMain) const;
  // Every namespace declaration in scope at `node`, innermost first, as (prefix, URI) with ""
  // for the default namespace: what a copy of `node` taken out of the part needs declared.
  std::vector<std::pair<std::string, std::string>> InScope(const pugi::xml_node& node) const;

  // Writing (may declare a prefix on the root element).
  // The qualified name for a new element {ns}local placed under `parent`.
  std::string ElementName(std::string_view local, Ns ns = Ns::kMain, const pugi::xml_node& parent = {});
  // The qualified name for a new attribute {ns}local of `element` (always prefixed: an
  // unprefixed attribute is in no namespace).
  std::string AttributeName(std::string_view local, Ns ns = Ns::kMain, const pugi::xml_node& element = {});
  pugi::xml_node AppendChild(pugi::xml_node parent, std::string_view local, Ns ns = Ns::kMain);
  pugi::xml_node PrependChild(pugi::xml_node parent, std::string_view local, Ns ns = Ns::kMain);
  pugi::xml_node InsertChildBefore(pugi::xml_node parent, std::string_view local, const pugi::xml_node& before,
                                   Ns ns = Ns::kMain);
  pugi::xml_node InsertChildAfter(pugi::xml_node parent, std::string_view local, const pugi::xml_node& after,
                                  Ns ns = Ns::kMain);
  // Sets {ns}local on `element`, adding the attribute when it has none.
  pugi::xml_attribute SetAttribute(pugi::xml_node element, std::string_view local, std::string_view value,
                                   Ns ns = Ns::kMain);
  // The prefix (without colon) the root declares for `ns`, declaring one if none: for
  // attribute values that name a prefix, such as mc:Ignorable.
  std::string Prefix(Ns ns);
  // Takes in the declarations of content pasted into this part: the root's own (re-read) and
  // those of the pasted elements (`pasted` is the table of the part they came from). The
  // table stays right without another pass over the whole part.
  void Absorb(const Names& pasted);

 private:
  friend void AdoptNames(const Names& from, Names& to, pugi::xml_node subtree);
  struct Binding {
    std::string prefix;  // "" for the default namespace
    Ns ns = Ns::kNone;
  };
  // The declarations of one element in a scoped part, looked up by prefix through a map once
  // there are more than a few (a hostile root may declare hundreds of thousands).
  struct Declarations {
    std::vector<Binding> list;
    std::unordered_map<std::string, Ns> index;  // the first meaning of each prefix, when list is long
    const void* outer = nullptr;                // the nearest declaring element above, if any
    void Add(Binding b);
    const Ns* Find(std::string_view prefix) const;
  };
  void Read(const pugi::xml_node& root, std::string_view source_bytes);
  void ReadRoot();
  void Note(std::string_view prefix, std::string_view uri, const pugi::xml_node& element);
  void Finish();
  // Scoped parts only: every element's declarations, and for every element the nearest one
  // at or above it that declares anything, so that resolving a name never walks the depth.
  void IndexDeclarations();
  void IndexElement(const pugi::xml_node& element, const void* outer);
  // The namespace `prefix` ("" default) means at `element`, through the declarations in scope.
  Ns Resolve(const pugi::xml_node& element, std::string_view prefix) const;
  // The one namespace `prefix` means anywhere in a part that is not scoped: kOther when the
  // part binds it to nothing this engine reads, kNone when it binds it nowhere.
  Ns Meaning(std::string_view prefix) const;
  const std::string* WritablePrefix(Ns ns, bool for_attribute, const pugi::xml_node& where) const;
  // Declares a fresh prefix for `ns` on the root, one this part never declared and not in `avoid`.
  const std::string& Declare(Ns ns, const std::vector<std::string>& avoid = {});

  pugi::xml_node root_;
  bool strict_ = false;
  bool scoped_ = false;
  // Every prefix bound to each namespace anywhere in the part, "" for the default one. A
  // namespace of a few prefixes (every real part) is matched by comparing them, cheaper
  // than the map.
  std::array<std::vector<std::string>, kNamespaceCount> prefixes_;
  static constexpr size_t kComparedPrefixes = 4;
  // The root's own declarations: the prefixes new names may use anywhere.
  std::vector<Binding> root_bindings_;
  // For each namespace, the root binding new elements (attributes) take, -1 for none.
  std::array<int, kNamespaceCount> element_binding_{};
  std::array<int, kNamespaceCount> attribute_binding_{};
  // Every prefix declared anywhere with its first meaning; a new prefix is never one of them.
  // Looked up by a view of the name being read, without making a string of it.
  struct PrefixHash {
    using is_transparent = void;
    size_t operator()(std::string_view prefix) const { return std::hash<std::string_view>{}(prefix); }
  };
  std::unordered_map<std::string, Ns, PrefixHash, std::equal_to<>> global_;
  // The distinct declarations of elements other than the root (what Absorb takes in).
  std::vector<Binding> inner_;
  std::unordered_set<std::string> inner_keys_;
  // Scoped parts only: the declarations of each element that has any, and for each element
  // the nearest declaring element at or above it (null for none).
  std::unordered_map<const void*, Declarations> declarations_;
  struct Scope {
    const void* parent;   // the element's parent when the part was read
    const void* nearest;  // the nearest declaring element at or above it, null for none
  };
  std::unordered_map<const void*, Scope> scope_;
};

// Renames the elements and attributes of `subtree`, read with `from` (the table of the part
// it was copied from), to the names `to` writes for the same namespaces: copied markup then
// speaks the destination's dialect (and a Strict part stays Strict in its prefixes).
void AdoptNames(const Names& from, Names& to, pugi::xml_node subtree);

// Rewrites every declaration in the part of a namespace the reader knows to the given
// dialect's URI (and drops a Strict root's conformance mark when going Transitional): a part
// copied from a document of the other dialect then matches the package it joins. Returns
// whether anything changed.
bool ConvertDialect(pugi::xml_node part_root, bool strict);

// XML's own attribute, bound to a prefix without a declaration.
inline constexpr const char* kXmlSpace = "xml:space";

}  // namespace word::wml
