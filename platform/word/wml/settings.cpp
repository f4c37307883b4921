#include "platform/word/wml/settings.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/word/wml/internal/integers.h"
#include "platform/word/wml/run_properties.h"

namespace word::wml {
namespace {

// The children of w:settings that shape the pages and the text flow, in the
// order the schema gives them.
// The note separators (footnotePr, endnotePr) go with the notes themselves.
constexpr std::array<std::string_view, 13> kCarriedSettings = {
    "mirrorMargins",     "gutterAtTop",         "defaultTabStop",   "autoHyphenation",        "hyphenationZone",
    "evenAndOddHeaders", "bookFoldRevPrinting", "bookFoldPrinting", "bookFoldPrintingSheets", "footnotePr",
    "endnotePr",         "themeFontLang",       "clrSchemeMapping"};

// Every child of w:settings, in schema order, so an inserted one lands where Word expects it.
constexpr std::array<std::string_view, 99> kSettingsOrder = {"writeProtection",
                                                             "view",
                                                             "zoom",
                                                             "removePersonalInformation",
                                                             "removeDateAndTime",
                                                             "doNotDisplayPageBoundaries",
                                                             "displayBackgroundShape",
                                                             "printPostScriptOverText",
                                                             "printFractionalCharacterWidth",
                                                             "printFormsData",
                                                             "embedTrueTypeFonts",
                                                             "embedSystemFonts",
                                                             "saveSubsetFonts",
                                                             "saveFormsData",
                                                             "mirrorMargins",
                                                             "alignBordersAndEdges",
                                                             "bordersDoNotSurroundHeader",
                                                             "bordersDoNotSurroundFooter",
                                                             "gutterAtTop",
                                                             "hideSpellingErrors",
                                                             "hideGrammaticalErrors",
                                                             "activeWritingStyle",
                                                             "proofState",
                                                             "formsDesign",
                                                             "attachedTemplate",
                                                             "linkStyles",
                                                             "stylePaneFormatFilter",
                                                             "stylePaneSortMethod",
                                                             "documentType",
                                                             "mailMerge",
                                                             "revisionView",
                                                             "trackRevisions",
                                                             "doNotTrackMoves",
                                                             "doNotTrackFormatting",
                                                             "documentProtection",
                                                             "autoFormatOverride",
                                                             "styleLockTheme",
                                                             "styleLockQFSet",
                                                             "defaultTabStop",
                                                             "autoHyphenation",
                                                             "consecutiveHyphenLimit",
                                                             "hyphenationZone",
                                                             "doNotHyphenateCaps",
                                                             "showEnvelope",
                                                             "summaryLength",
                                                             "clickAndTypeStyle",
                                                             "defaultTableStyle",
                                                             "evenAndOddHeaders",
                                                             "bookFoldRevPrinting",
                                                             "bookFoldPrinting",
                                                             "bookFoldPrintingSheets",
                                                             "drawingGridHorizontalSpacing",
                                                             "drawingGridVerticalSpacing",
                                                             "displayHorizontalDrawingGridEvery",
                                                             "displayVerticalDrawingGridEvery",
                                                             "doNotUseMarginsForDrawingGridOrigin",
                                                             "drawingGridHorizontalOrigin",
                                                             "drawingGridVerticalOrigin",
                                                             "doNotShadeFormData",
                                                             "noPunctuationKerning",
                                                             "characterSpacingControl",
                                                             "printTwoOnOne",
                                                             "strictFirstAndLastChars",
                                                             "noLineBreaksAfter",
                                                             "noLineBreaksBefore",
                                                             "savePreviewPicture",
                                                             "doNotValidateAgainstSchema",
                                                             "saveInvalidXml",
                                                             "ignoreMixedContent",
                                                             "alwaysShowPlaceholderText",
                                                             "doNotDemarcateInvalidXml",
                                                             "saveXmlDataOnly",
                                                             "useXSLTWhenSaving",
                                                             "saveThroughXslt",
                                                             "showXMLTags",
                                                             "alwaysMergeEmptyNamespace",
                                                             "updateFields",
                                                             "hdrShapeDefaults",
                                                             "footnotePr",
                                                             "endnotePr",
                                                             "compat",
                                                             "docVars",
                                                             "rsids",
                                                             "mathPr",
                                                             "attachedSchema",
                                                             "themeFontLang",
                                                             "clrSchemeMapping",
                                                             "doNotIncludeSubdocsInStats",
                                                             "doNotAutoCompressPictures",
                                                             "forceUpgrade",
                                                             "captions",
                                                             "readModeInkLockDown",
                                                             "smartTagType",
                                                             "schemaLibrary",
                                                             "shapeDefaults",
                                                             "doNotEmbedSmartTags",
                                                             "decimalSymbol",
                                                             "listSeparator"};

}  // namespace

bool CarryLayoutSettings(const Names& from_names, const pugi::xml_node& from_root, Names& to_names,
                         pugi::xml_node to_root) {
  bool changed = false;
  for (std::string_view name : kCarriedSettings) {
    pugi::xml_node from;
    for (pugi::xml_node child : from_root.children()) {
      if (from_names.Is(child, name)) from = child;
    }
    if (!from) continue;
    for (pugi::xml_node child = to_root.first_child(); child;) {
      const pugi::xml_node next = child.next_sibling();
      if (to_names.Is(child, name)) to_root.remove_child(child);
      child = next;
    }
    const auto order = [](std::string_view n) {
      return std::find(kSettingsOrder.begin(), kSettingsOrder.end(), n) - kSettingsOrder.begin();
    };
    pugi::xml_node before;
    for (pugi::xml_node child : to_root.children()) {
      if (to_names.Local(child) && order(to_names.Local(child)) > order(name)) {
        before = child;
        break;
      }
    }
    pugi::xml_node copy = before ? to_root.insert_copy_before(from, before) : to_root.append_copy(from);
    AdoptNames(from_names, to_names, copy);
    changed = true;
  }
  return changed;
}

LayoutSettings ReadLayoutSettings(const pugi::xml_node& root) {
  LayoutSettings settings;
  if (!root) return settings;
  const Names names = Names::Of(root);
  if (pugi::xml_node tab = names.Child(root, "defaultTabStop")) {
    settings.default_tab_stop = std::max(ReadInteger(names.Value(tab, "val")).value_or(720), 1);
  }
  settings.even_and_odd_headers = ReadOnOff(names, names.Child(root, "evenAndOddHeaders")).value_or(false);
  settings.gutter_at_top = ReadOnOff(names, names.Child(root, "gutterAtTop")).value_or(false);
  pugi::xml_node compat = names.Child(root, "compat");
  settings.add_paragraph_spacing =
      ReadOnOff(names, names.Child(compat, "doNotUseHTMLParagraphAutoSpacing")).value_or(false);
  for (pugi::xml_node setting = compat.first_child(); setting; setting = setting.next_sibling()) {
    if (names.Is(setting, "compatSetting") && std::string_view(names.Value(setting, "name")) == "compatibilityMode") {
      settings.compatibility_mode = ReadInteger(names.Value(setting, "val"), {0, 1000});
    }
  }
  return settings;
}

}  // namespace word::wml
