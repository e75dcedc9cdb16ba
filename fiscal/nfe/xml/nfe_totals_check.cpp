#include "fiscal/nfe/xml/nfe_totals_check.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <memory>

#include "platform/vb/currency.h"

namespace fiscal::nfe::xml {
namespace {

using Money = vb::Currency;

std::string name_of(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

const xmlNode* child(const xmlNode* n, std::string_view name) {
  for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && name_of(c) == name) return c;
  return nullptr;
}

Money amount(const xmlNode* n) {
  if (!n) return {};
  xmlChar* text = xmlNodeGetContent(n);
  const std::string s = text ? reinterpret_cast<const char*>(text) : "";
  xmlFree(text);
  return Money::parse(s).value_or(Money());
}

// `field` of each element under `group` (ICMS00, ICMSSN900, IPITrib...), added into `sums`.
void add_fields(const xmlNode* group, std::initializer_list<const char*> fields,
                std::map<std::string, Money>& sums) {
  for (const xmlNode* g = group ? group->children : nullptr; g; g = g->next) {
    if (g->type != XML_ELEMENT_NODE) continue;
    for (const char* f : fields) sums[f] += amount(child(g, f));
  }
}

// The ICMSTot fields with their names in Portuguese, and where an item carries each (under its
// ICMS group, its partition group, its goods...).
struct Field {
  const char* total;
  const char* item;  // the item's field summed into it
  const char* name;
};
constexpr Field kFields[] = {
    {"vBC", "vBC", "base de cálculo do ICMS"},
    {"vICMS", "vICMS", "valor do ICMS"},
    {"vICMSDeson", "vICMSDeson", "ICMS desonerado"},
    {"vFCPUFDest", "vFCPUFDest", "FCP da UF de destino"},
    {"vICMSUFDest", "vICMSUFDest", "ICMS da UF de destino"},
    {"vICMSUFRemet", "vICMSUFRemet", "ICMS da UF do remetente"},
    {"vFCP", "vFCP", "valor do FCP"},
    {"vBCST", "vBCST", "base de cálculo do ICMS ST"},
    {"vST", "vICMSST", "valor do ICMS ST"},
    {"vFCPST", "vFCPST", "FCP retido por ST"},
    {"vFCPSTRet", "vFCPSTRet", "FCP retido anteriormente por ST"},
    {"vProd", "vProd", "valor total dos produtos"},
    {"vFrete", "vFrete", "valor do frete"},
    {"vSeg", "vSeg", "valor do seguro"},
    {"vDesc", "vDesc", "valor do desconto"},
    {"vII", "vII", "imposto de importação"},
    {"vIPI", "vIPI", "valor do IPI"},
    {"vIPIDevol", "vIPIDevol", "IPI devolvido"},
    {"vPIS", "vPIS", "valor do PIS"},
    {"vCOFINS", "vCOFINS", "valor da COFINS"},
    {"vOutro", "vOutro", "outras despesas acessórias"},
};

std::string shown(Money v) {
  std::string s = v.to_fixed(2);
  s[s.size() - 3] = ',';
  return s;
}

std::map<std::string, Money> item_sums(const xmlNode* inf) {
  std::map<std::string, Money> sums;
  for (const xmlNode* det = inf->children; det; det = det->next) {
    if (det->type != XML_ELEMENT_NODE || name_of(det) != "det") continue;
    const xmlNode* prod = child(det, "prod");
    const xmlNode* counts = child(prod, "indTot");
    if (!counts || amount(counts) == Money::from_units(1))
      for (const char* f : {"vProd", "vFrete", "vSeg", "vDesc", "vOutro"})
        sums[f] += amount(child(prod, f));
    const xmlNode* tax = child(det, "imposto");
    add_fields(child(tax, "ICMS"),
               {"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vICMSST", "vFCPST", "vFCPSTRet"},
               sums);
    const xmlNode* partition = child(tax, "ICMSUFDest");
    for (const char* f : {"vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"})
      sums[f] += amount(child(partition, f));
    sums["vII"] += amount(child(child(tax, "II"), "vII"));
    sums["vIPI"] += amount(child(child(child(tax, "IPI"), "IPITrib"), "vIPI"));
    sums["vIPIDevol"] += amount(child(child(child(det, "impostoDevol"), "IPI"), "vIPIDevol"));
    add_fields(child(tax, "PIS"), {"vPIS"}, sums);
    add_fields(child(tax, "COFINS"), {"vCOFINS"}, sums);
  }
  return sums;
}

}  // namespace

std::vector<std::string> totals_against_items(std::string_view xml) {
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "nfe.xml", "UTF-8",
                    XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR),
      xmlFreeDoc);
  std::vector<std::string> out;
  const xmlNode* inf = child(doc ? xmlDocGetRootElement(doc.get()) : nullptr, "infNFe");
  const xmlNode* tot = child(child(inf, "total"), "ICMSTot");
  if (!tot) return out;
  const std::map<std::string, Money> sums = item_sums(inf);
  const auto sum = [&](const char* f) {
    const auto it = sums.find(f);
    return it == sums.end() ? Money() : it->second;
  };
  const auto differs = [&](const char* field, const char* name, Money header, Money items) {
    out.push_back(std::string("O total ") + field + " (" + name + ") da nota, " + shown(header) +
                  ", difere da soma dos itens, " + shown(items) + ".");
  };
  for (const Field& f : kFields) {
    const xmlNode* written = child(tot, f.total);
    if (!written) continue;  // a group the document has no use for (partition, ...)
    if (amount(written) != sum(f.item)) differs(f.total, f.name, amount(written), sum(f.item));
  }
  // vNF from the item sums, so that a header total off its items is named once, on its field,
  // and vNF on its own only when the header's vNF is off its formula.
  const auto t = [&](const char* f) { return amount(child(tot, f)); };
  const Money formula = t("vProd") - t("vDesc") + t("vST") + t("vFCPST") + t("vFrete") + t("vSeg") +
                        t("vOutro") + t("vII") + t("vIPI") + t("vIPIDevol");
  if (t("vNF") != formula)
    out.push_back("O total vNF (valor total da NF-e) da nota, " + shown(t("vNF")) +
                  ", difere de produtos - desconto + ICMS ST + FCP ST + frete + seguro + outras"
                  " despesas + II + IPI + IPI devolvido, " +
                  shown(formula) + ".");
  return out;
}

}  // namespace fiscal::nfe::xml
