#include "fiscal/nfe/nfe_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "fiscal/nfe/inbound_trust.h"
#include "platform/vb/dates.h"

namespace fiscal::nfe {
namespace {

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string qualified_name(const xmlNode* n) {
  std::string name = reinterpret_cast<const char*>(n->name);
  if (n->ns && n->ns->prefix) name = reinterpret_cast<const char*>(n->ns->prefix) + (":" + name);
  return name;
}

std::string dump(xmlDoc* doc, xmlNode* node) {
  xmlBuffer* buf = xmlBufferCreate();
  xmlNodeDump(buf, doc, node, 0, 0);
  std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                  static_cast<std::size_t>(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  return out;
}

bool only_text(const xmlNode* n) {
  for (const xmlNode* c = n->children; c; c = c->next)
    if (c->type != XML_TEXT_NODE && c->type != XML_CDATA_SECTION_NODE) return false;
  return true;
}

std::string content_of(xmlDoc* doc, xmlNode* n) {
  if (only_text(n)) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string out = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return out;
  }
  std::string out;
  for (xmlNode* c = n->children; c; c = c->next) out += dump(doc, c);
  return out;
}

}  // namespace

XmlDocument XmlDocument::from_parsed(void* parsed) {
  std::shared_ptr<xmlDoc> doc(static_cast<xmlDoc*>(parsed), [](xmlDoc* d) {
    if (d) xmlFreeDoc(d);
  });
  XmlDocument out;
  if (!doc || !xmlDocGetRootElement(doc.get())) return out;
  out.text_ = dump(doc.get(), xmlDocGetRootElement(doc.get()));
  out.loaded_ = true;

  // Elements in document order: a depth-first walk.
  std::vector<xmlNode*> stack{xmlDocGetRootElement(doc.get())};
  while (!stack.empty()) {
    xmlNode* n = stack.back();
    stack.pop_back();
    if (n->type != XML_ELEMENT_NODE) continue;
    out.elements_.push_back({lower(qualified_name(n)), !n->properties && !n->nsDef, n});
    std::vector<xmlNode*> children;
    for (xmlNode* c = n->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) children.push_back(c);
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  out.doc_ = std::move(doc);
  return out;
}

XmlDocument XmlDocument::load_file(const std::filesystem::path& path) {
  // A file past the limit is never read into memory: it loads as a broken file.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxXmlFileBytes) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse(bytes);
}

XmlDocument XmlDocument::parse(std::string_view text) {
  if (text.empty()) return {};
  return from_parsed(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, kParseOptions));
}

std::optional<std::size_t> XmlDocument::find(std::string_view tag, std::size_t from) const {
  const std::string name = lower(tag);
  for (std::size_t i = from; i < elements_.size(); ++i)
    if (elements_[i].bare && elements_[i].name == name) return i;
  return std::nullopt;
}

std::optional<std::size_t> XmlDocument::find_any(std::string_view tag, std::size_t from) const {
  const std::string name = lower(tag);
  for (std::size_t i = from; i < elements_.size(); ++i)
    if (elements_[i].name == name) return i;
  return std::nullopt;
}

std::optional<std::string> XmlDocument::value(std::string_view tag, std::size_t from) const {
  const std::optional<std::size_t> at = find(tag, from);
  if (!at) return std::nullopt;
  return content_of(static_cast<xmlDoc*>(doc_.get()), static_cast<xmlNode*>(elements_[*at].node));
}

std::string XmlDocument::value_or_empty(std::string_view tag, std::size_t from) const {
  return value(tag, from).value_or(std::string());
}

std::string XmlDocument::attribute(std::size_t position, std::string_view name) const {
  if (position >= elements_.size()) return {};
  const xmlNode* n = static_cast<const xmlNode*>(elements_[position].node);
  const std::string wanted = lower(name);
  for (xmlAttr* a = n->properties; a; a = a->next) {
    if (lower(reinterpret_cast<const char*>(a->name)) != wanted) continue;
    xmlChar* v = xmlNodeListGetString(static_cast<xmlDoc*>(doc_.get()), a->children, 1);
    std::string out = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return out;
  }
  return {};
}

std::string XmlDocument::outer_xml(std::size_t position) const {
  if (position >= elements_.size()) return {};
  return dump(static_cast<xmlDoc*>(doc_.get()), static_cast<xmlNode*>(elements_[position].node));
}

std::optional<std::string> receipt_time(std::string_view dhRecbto) {
  std::string s(dhRecbto);
  std::replace(s.begin(), s.end(), 'T', ' ');
  if (s.size() >= 6 && s[s.size() - 6] == '-') s.resize(s.size() - 6);
  // Only a full date with an optional time: the date reader also takes bare times, which a
  // receipt time never is.
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  const std::optional<vb::DateTime> d = vb::parse_date(s);
  if (!d) return std::nullopt;
  return d->to_sql_text();
}

}  // namespace fiscal::nfe
