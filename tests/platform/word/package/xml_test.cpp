// The XML helpers every layer parses parts with: no DTD ever, text kept exactly.
#include <gtest/gtest.h>

#include "platform/word/package/package_error.h"
#include "platform/word/package/xml.h"

namespace word::package {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

ErrorReason ReasonOf(std::string_view bytes) {
  try {
    CheckXmlSafe(bytes, "word/document.xml");
  } catch (const PackageError& error) {
    EXPECT_EQ(error.part(), "word/document.xml");
    return error.reason();
  }
  return ErrorReason::kPartMissing;  // stands for "accepted" in the table below
}

TEST(XmlSafety, DeclarationsAndDamageAreRefused) {
  constexpr ErrorReason kAccepted = ErrorReason::kPartMissing;
  struct Case {
    const char* name;
    std::string_view xml;
    ErrorReason reason;
  };
  const Case cases[] = {
      {"plain", "<a>x</a>", kAccepted},
      {"doctype text escaped", "<a>&lt;!DOCTYPE a&gt;&lt;!ENTITY</a>", kAccepted},
      {"doctype in a comment", "<!-- <!DOCTYPE a> --><a/>", kAccepted},
      {"doctype without subset", "<!DOCTYPE a><a/>", ErrorReason::kXmlDtd},
      {"internal entity", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", ErrorReason::kXmlDtd},
      {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"/etc/passwd\">]><a>&e;</a>", ErrorReason::kXmlDtd},
      {"parameter entity", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"http://x/\"> %p;]><a/>", ErrorReason::kXmlDtd},
      {"entity without doctype", "<!ENTITY e \"x\"><a/>", ErrorReason::kXmlDtd},
      {"unterminated doctype", "<!DOCTYPE a [<!ENTITY e \"x\"", ErrorReason::kXmlDtd},
      {"utf-16 doctype", std::string_view("\xFF\xFE<\0!\0D\0O\0C\0T\0Y\0P\0E\0 \0a\0>\0<\0a\0/\0>\0", 34),
       ErrorReason::kXmlDtd},
      {"utf-16 unterminated doctype", std::string_view("\xFF\xFE<\0!\0D\0O\0C\0T\0Y\0P\0E\0 \0a\0 \0[\0", 26),
       ErrorReason::kXmlDtd},
      {"mismatched tags", "<a><b></a>", ErrorReason::kInvalidXml},
      {"no root", "<?xml version=\"1.0\"?>", ErrorReason::kInvalidXml},
      {"empty", "", ErrorReason::kInvalidXml},
      {"binary", std::string_view("\x89PNG\r\n\x1a\n", 8), ErrorReason::kInvalidXml},
      // Text Word and LibreOffice would refuse must not be taken in and written back out.
      {"cyrillic utf-8", "<a>\xD0\x93\xD0\xBE\xD0\xB4 \xF0\x9F\x98\x80</a>", kAccepted},
      {"bytes not utf-8", "<a>\xC3\xEE\xE4</a>", ErrorReason::kInvalidXml},
      {"truncated sequence at the end", "<a/>\xD0", ErrorReason::kInvalidXml},
      {"overlong form", "<a>\xC0\xAF</a>", ErrorReason::kInvalidXml},
      {"encoded surrogate", "<a>\xED\xA0\x80</a>", ErrorReason::kInvalidXml},
      {"windows-1251 declared", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>\xC3</a>",
       ErrorReason::kInvalidXml},
      {"utf-8 declared in capitals", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", kAccepted},
      {"raw control character", "<a>x\x01y</a>", ErrorReason::kInvalidXml},
      {"tab, line feed and return", "<a>\t\n\r</a>", kAccepted},
      {"reference to a control character", "<a>&#1;</a>", ErrorReason::kInvalidXml},
      {"hex reference to U+FFFF", "<a>&#xFFFF;</a>", ErrorReason::kInvalidXml},
      {"reference beyond Unicode", "<a>&#x110000;</a>", ErrorReason::kInvalidXml},
      {"references XML can hold", "<a>&#9;&#x41;&#1043;&#x1F600;</a>", kAccepted},
      // UTF-16 parts are held to the same text rules.
      {"utf-16 little-endian", std::string_view("\xFF\xFE<\0a\0>\0\x13\x04<\0/\0a\0>\0", 18), kAccepted},
      {"utf-16 big-endian without a mark", std::string_view("\0<\0a\0/\0>", 8), kAccepted},
      {"utf-16 surrogate pair", std::string_view("\xFF\xFE<\0a\0>\0\x3D\xD8\x00\xDE<\0/\0a\0>\0", 20), kAccepted},
      {"utf-16 reference to a control character",
       std::string_view("\xFF\xFE<\0a\0>\0&\0#\0"
                        "1\0;\0<\0/\0a\0>\0",
                        24),
       ErrorReason::kInvalidXml},
      {"utf-16 raw control character", std::string_view("\xFF\xFE<\0a\0>\0\x01\0<\0/\0a\0>\0", 18),
       ErrorReason::kInvalidXml},
      {"utf-16 unpaired surrogate", std::string_view("\xFF\xFE<\0a\0>\0\x00\xDC<\0/\0a\0>\0", 18),
       ErrorReason::kInvalidXml},
      {"utf-16 odd length", std::string_view("\xFF\xFE<\0a\0/\0>\0\0", 11), ErrorReason::kInvalidXml},
  };
  for (const Case& c : cases) EXPECT_EQ(ReasonOf(c.xml), c.reason) << c.name;
}

// Long runs of plain text are passed over many bytes at a time: whatever stops the run is
// found where it stands, at every offset from the start of a run and near the end.
TEST(XmlSafety, WhatStopsALongPlainRunIsFoundWhereItStands) {
  struct Case {
    const char* name;
    std::string_view inserted;
    const char* detail;  // before " @offset"; nullptr: accepted
    size_t stop = 0;     // where the fault is reported, from the start of the inserted bytes
  };
  const Case cases[] = {
      {"control character", "\x01", "control character 1"},
      {"delete, which XML allows", "\x7F", nullptr},
      {"escape", "\x1B", "control character 27"},
      {"lone continuation byte", "\x80", "bytes that are not UTF-8"},
      {"byte 0xFF", "\xFF", "bytes that are not UTF-8"},
      {"reference to a control character", "&#1;", "character reference to 1"},
      {"entity reference", "&amp;", nullptr},
      {"two-byte letter", "\xD0\x96", nullptr},
      {"three-byte letter", "\xE2\x82\xAC", nullptr},
      {"overlong two-byte form", "\xC1\xBF", "bytes that are not UTF-8 text"},
      {"lead byte before ASCII", "\xD0z", "bytes that are not UTF-8"},
      {"continuation after a letter", "\xD0\x96\x96", "bytes that are not UTF-8", 2},
      {"three-byte letter cut short", "\xE2\x82z", "bytes that are not UTF-8"},
  };
  const std::string head = "<a>";
  for (const Case& c : cases) {
    for (const std::string_view filler : {"x", "\xD0\xB6"}) {  // ASCII, then Cyrillic
      // Every place in and across the 16- and 32-byte steps of the vector scans.
      for (size_t at = 0; at < 70; ++at) {
        for (const size_t tail : {0, 1, 15, 16, 17, 31, 32, 33, 40, 70}) {
          std::string xml = head;
          for (size_t k = 0; k < at; ++k) xml += filler;
          const size_t offset = xml.size();
          xml += c.inserted;
          for (size_t k = 0; k < tail; ++k) xml += filler;
          xml += "</a>";
          std::string detail;
          try {
            CheckXmlSafe(xml, "p");
          } catch (const PackageError& error) {
            detail = error.detail();
          }
          const std::string expected = c.detail ? std::string(c.detail) + " @" + std::to_string(offset + c.stop) : "";
          EXPECT_EQ(detail, expected) << c.name << ", " << at << " fillers before, " << tail << " after";
        }
      }
    }
  }
}

// The prolog scan alone finds the same declarations without parsing, and lets damage pass.
TEST(XmlSafety, PrologScanFindsDeclarationsInAnyEncoding) {
  struct Case {
    const char* name;
    std::string_view xml;
    bool refused;
  };
  const Case cases[] = {
      {"plain", "<a>x</a>", false},
      {"after declaration, pi and comments",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<?pi <!DOCTYPE ?><!-- <!DOCTYPE --> <!DOCTYPE a>", true},
      {"lower case", "<!doctype a><a/>", true},
      {"entity", "<!ENTITY e \"x\">", true},
      {"inside the root is not the prolog", "<a><!DOCTYPE a></a>", false},
      {"damaged", "<a><b>", false},
      {"unterminated comment", "<!-- <!DOCTYPE a>", false},
      {"utf-16be", std::string_view("\xFE\xFF\0<\0!\0D\0O\0C\0T\0Y\0P\0E", 20), true},
      {"utf-16le without bom", std::string_view("<\0!\0E\0N\0T\0I\0T\0Y\0", 16), true},
      {"utf-32le",
       std::string_view("\xFF\xFE\0\0<\0\0\0!\0\0\0D\0\0\0O\0\0\0C\0\0\0T\0\0\0"
                        "Y\0\0\0P\0\0\0E\0\0\0",
                        40),
       true},
      {"utf-16le letter whose low byte is '<'",  // U+043C, then "!DOCTYPE"
       std::string_view("\xFF\xFE\x3C\x04!\0D\0O\0C\0T\0Y\0P\0E\0", 20), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    bool refused = false;
    try {
      CheckXmlPrologSafe(c.xml, "p");
    } catch (const PackageError& error) {
      EXPECT_EQ(error.reason(), ErrorReason::kXmlDtd);
      refused = true;
    }
    EXPECT_EQ(refused, c.refused) << c.name;
  }
}

TEST(XmlSafety, PartsTooLargeForADomAreRefused) {
  const std::string xml = "<a>" + std::string(1000, 'x') + "</a>";
  try {
    ParseXml(xml, "word/document.xml", Limits{.max_xml_part_size = 1000});
    FAIL();
  } catch (const PackageError& error) {
    EXPECT_EQ(error.reason(), ErrorReason::kTooLarge);
  }
  EXPECT_NO_THROW(ParseXml(xml, "word/document.xml", Limits{.max_xml_part_size = 1007}));
}

// Short as text, huge as a tree: millions of empty elements or attributes. The bound is
// 64 bytes for each '<' (and one more) and 40 for each '='.
TEST(XmlSafety, PartsWhoseTreeWouldBeTooLargeAreRefused) {
  const auto repeat = [](std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  const auto utf16 = [](std::string_view ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
      out += c;
      out += '\0';
    }
    return out;
  };
  const std::string elements = "<a>" + repeat("<p/>", 100) + "</a>";    // 102 '<'
  const std::string attributes = "<a" + repeat(" b=\"\"", 100) + "/>";  // 1 '<', 100 '='
  const std::string text = "<a>" + repeat("x = y; ", 100) + "</a>";     // '=' in text counts too
  struct Case {
    const char* name;
    std::string xml;
    uint64_t bound;
  };
  const Case cases[] = {
      {"empty elements", elements, 103 * 64},
      {"attributes", attributes, 2 * 64 + 100 * 40},
      {"equals signs in text", text, 3 * 64 + 100 * 40},
      {"empty elements in UTF-16", utf16(elements), 103 * 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NO_THROW(ParseXml(c.xml, "word/document.xml", Limits{.max_xml_tree_size = c.bound}));
    try {
      ParseXml(c.xml, "word/document.xml", Limits{.max_xml_tree_size = c.bound - 1});
      ADD_FAILURE() << "accepted";
    } catch (const PackageError& error) {
      EXPECT_EQ(error.reason(), ErrorReason::kTooLarge);
      EXPECT_EQ(error.part(), "word/document.xml");
    }
  }
}

// The declarations a part may hold are counted in its text before it is parsed: on the root,
// on inner elements, the default namespace's too, in either encoding; a name that only holds
// "xmlns" is not one.
TEST(XmlSafety, APartDeclaringMoreNamespacesThanTheLimitIsRefused) {
  const auto repeat = [](const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  const auto utf16 = [](std::string_view ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
      out += c;
      out += '\0';
    }
    return out;
  };
  const std::string on_root = "<a" + repeat(" xmlns:p=\"urn:p\"", 39) + " xmlns = \"urn:a\"/>";
  const std::string inside = "<a xmlns=\"urn:a\">" + repeat("<p:b\txmlns:p=\"urn:p\"/>", 39) + "</a>";
  const std::string words = "<a xmlns:p=\"urn:p\" xmlnsx=\"1\">" + repeat("axmlns:b xmlnsc ", 40) + "</a>";
  struct Case {
    const char* name;
    std::string xml;
    uint64_t declarations;
  };
  const Case cases[] = {
      {"on the root, one with spaces around its '='", on_root, 40},
      {"inside, and the default one", inside, 40},
      {"in UTF-16", utf16(inside), 40},
      {"words that declare nothing", words, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NO_THROW(ParseXml(c.xml, "word/document.xml", Limits{.max_namespace_declarations = c.declarations}));
    if (c.declarations > 1) {
      try {
        ParseXml(c.xml, "word/document.xml", Limits{.max_namespace_declarations = c.declarations - 1});
        ADD_FAILURE() << "accepted";
      } catch (const PackageError& error) {
        EXPECT_EQ(error.reason(), ErrorReason::kTooManyNamespaces);
        EXPECT_EQ(error.part(), "word/document.xml");
      }
    }
  }
}

TEST(XmlSafety, ParseXmlRefusesWhatCheckXmlSafeRefuses) {
  EXPECT_THROW(ParseXml("<!DOCTYPE a><a/>"), PackageError);
  EXPECT_THROW(ParseXml("<a>"), PackageError);
  EXPECT_NO_THROW(ParseXml("<a/>"));
}

TEST(XmlRoundTrip, WordLikeXmlComesBackUnchanged) {
  const std::string xml = std::string(kDeclaration) +
                          "<w:document xmlns:w=\"urn:w\"><w:body>\n  <!-- note -->\n  <?mso-x y?>"
                          "<w:p><w:pPr><w:jc w:val=\"both\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr>"
                          "<w:t xml:space=\"preserve\"> </w:t></w:r>"
                          "<w:r><w:t xml:space=\"preserve\">  два  пробела\t и таб </w:t></w:r>"
                          "<w:r><w:t>&amp; &lt; &gt; \" '</w:t></w:r>"
                          "<w:r><w:t>😀 \u200F</w:t></w:r></w:p>\n</w:body></w:document>";
  EXPECT_EQ(SerializeXml(ParseXml(xml)), xml);
}

TEST(XmlRoundTrip, WhitespaceOnlyTextIsKept) {
  const pugi::xml_document doc = ParseXml("<w:t xml:space=\"preserve\"> </w:t>");
  EXPECT_STREQ(doc.document_element().text().get(), " ");
}

TEST(XmlRoundTrip, TheDeclarationIsAlwaysOurs) {
  const std::string out = SerializeXml(ParseXml("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a b=\"1\">т</a>"));
  // Whitespace outside the root element is not part of the document and is not kept.
  EXPECT_EQ(out, std::string(kDeclaration) + "<a b=\"1\">т</a>");
  // A UTF-16 part comes back as UTF-8.
  const std::string_view utf16("\xFF\xFE<\0a\0>\0\x42\x04<\0/\0a\0>\0", 18);
  EXPECT_EQ(SerializeXml(ParseXml(utf16)), std::string(kDeclaration) + "<a>т</a>");
}

// Character references are read into the text; what is written back reads as the same text.
TEST(XmlRoundTrip, CharacterReferencesKeepTheirText) {
  const char* xml = "<t>&#x41;&#1041;&#9;x</t>";
  const pugi::xml_document once = ParseXml(xml);
  const pugi::xml_document twice = ParseXml(SerializeXml(once));
  EXPECT_STREQ(once.document_element().text().get(), "A\xD0\x91\tx");
  EXPECT_STREQ(twice.document_element().text().get(), once.document_element().text().get());
}

}  // namespace
}  // namespace word::package
