// The XML of the transmitter's return files and of authorised documents, read with libxml2.
//
// A loaded document keeps its serialised text (what is stored in the document rows) and its
// elements in document order. Values are read the way every reader of these files relies on:
// the first element named so, the name compared without regard to letter case, only an element
// written bare (without attributes or namespace declarations) counts, and a search may start
// at a given element, as "from the first <chNFe> on". A file that does not parse (broken, or
// still being written), or a file larger than kMaxXmlFileBytes (never read), loads as an empty
// document in which every tag is missing.
// Nothing is fetched from outside: external entities and the network are off.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fiscal::nfe {

class XmlDocument {
 public:
  XmlDocument() = default;
  static XmlDocument load_file(const std::filesystem::path& path);
  static XmlDocument parse(std::string_view text);

  // False when the file or text did not parse.
  bool loaded() const { return loaded_; }
  // The document's root element serialised as UTF-8, without the XML declaration (writers of
  // files put their own before it); empty when not loaded.
  const std::string& text() const { return text_; }

  // The position (element index in document order) of the first bare element named `tag` at
  // or after `from`; nullopt when there is none.
  std::optional<std::size_t> find(std::string_view tag, std::size_t from = 0) const;
  // Its content: the text of an element holding only text (CDATA read as text), else its
  // children serialised. Nullopt when the tag is missing.
  std::optional<std::string> value(std::string_view tag, std::size_t from = 0) const;
  // The value, or an empty text when the tag is missing.
  std::string value_or_empty(std::string_view tag, std::size_t from = 0) const;
  // The first element named `tag` whatever it carries, case-blind: for the blocks that are
  // written with attributes ("<infNFe Id=...>", "<procEventoNFe versao=...>").
  std::optional<std::size_t> find_any(std::string_view tag, std::size_t from = 0) const;
  // The value of attribute `name` of the element at `position`; empty when it has none.
  std::string attribute(std::size_t position, std::string_view name) const;
  // The element at `position` serialised whole (with its own tags).
  std::string outer_xml(std::size_t position) const;

 private:
  struct Element {
    std::string name;  // lower case
    bool bare = false;
    void* node = nullptr;
  };
  static XmlDocument from_parsed(void* doc);

  bool loaded_ = false;
  std::string text_;
  std::shared_ptr<void> doc_;
  std::vector<Element> elements_;
};

// The receipt time of a dhRecbto value, as 'yyyy-MM-dd hh:mm:ss' local time: every "T"
// becomes a blank and a "-hh:mm" offset at the end is dropped without converting it; nullopt
// when the result is no valid date and time (a "+hh:mm" offset included).
std::optional<std::string> receipt_time(std::string_view dhRecbto);

}  // namespace fiscal::nfe
