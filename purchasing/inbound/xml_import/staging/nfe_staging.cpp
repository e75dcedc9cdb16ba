/*
 * Turns the text of an NF-e into rows of the NFE_ staging tables, or into a message saying why it
 * was refused. The text passes a fixed series of gates: size, declarations, parsing, the presence
 * of infNFe, the checks on key, parties and counts, and the supplier check. Only then does a
 * single transaction write the header, parties, totals, instalments and items. Values are
 * validated as they are read into columns, so a bad number can still surface halfway through the
 * writing; it is thrown as a Refusal, which skips the commit and becomes the result's error.
 */
#include "purchasing/inbound/xml_import/staging/nfe_staging.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <regex>
#include <string_view>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/strict_reader.h"
#include "fiscal/nfe/inbound_trust.h"
#include "fiscal/nfe_transmission/supplier_trust.h"
#include "platform/db/connection.h"

namespace purchasing::xml_import {
namespace {

// The most items an NF-e may carry.
constexpr std::size_t kMaxItems = 990;
// The most instalments (cobr/dup) an NF-e may bill.
constexpr std::size_t kMaxInstalments = 120;
// No value of the layout comes near it; a longer one is not an NF-e's.
constexpr std::size_t kMaxValueLength = 2000;

// A value refused: the message says which and why.
struct Refusal {
  std::string text;
};

// libxml2 keeps a declared namespace prefix apart from the name, so <emit> and <x:emit> compare
// equal here. The view points into the document and must not outlive it.
std::string_view local_name(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

// Looks at direct children only and returns the first match. A null parent gives null, which lets
// lookups be nested without testing each level.
const xmlNode* child(const xmlNode* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (const xmlNode* c = parent->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && local_name(c) == name) return c;
  return nullptr;
}

// The first element child, whatever its name (the variant groups ICMS00, IPITrib, PISAliq …).
const xmlNode* first_element(const xmlNode* parent) {
  // Indentation between tags is a text node in the tree, so the first child is often not an
  // element.
  if (!parent) return nullptr;
  for (const xmlNode* c = parent->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

// Keeps document order, which the instalment numbering relies on. A missing parent gives an empty
// list, so an absent optional group simply means no repetitions.
std::vector<const xmlNode*> children(const xmlNode* parent, std::string_view name) {
  std::vector<const xmlNode*> out;
  if (!parent) return out;
  for (const xmlNode* c = parent->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && local_name(c) == name) out.push_back(c);
  return out;
}

// Depth-first search that also covers the siblings after the starting node. It reaches the element
// at whatever depth a wrapper puts it, and stops at the first one in document order.
const xmlNode* find_element(const xmlNode* node, std::string_view name) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (local_name(node) == name) return node;
    if (const xmlNode* found = find_element(node->children, name)) return found;
  }
  return nullptr;
}

std::string trim(std::string s) {
  // The cast to unsigned char matters: std::isspace is undefined for negative values, which the
  // bytes of accented UTF-8 letters are where char is signed.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blank(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

// The trimmed text of the child element `name` (a path "a/b" walks down); "" when missing.
std::string text(const xmlNode* parent, std::string_view path) {
  const xmlNode* n = parent;
  // "gIBSCBS/gCBS/vCBS" takes three turns, each going down one level and cutting the path after
  // the slash. On the last turn there is no slash, so substr takes the whole rest and the path
  // becomes empty. A missing level leaves n null and ends the walk.
  while (n && !path.empty()) {
    const std::size_t slash = path.find('/');
    n = child(n, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  if (!n) return {};
  // xmlNodeGetContent returns a copy the caller owns, hence xmlFree as the deleter.
  std::unique_ptr<xmlChar, void (*)(void*)> content(xmlNodeGetContent(n), xmlFree);
  std::string value = content ? trim(reinterpret_cast<const char*>(content.get())) : "";
  // Measured after trimming and in bytes, so an accented letter counts as two in UTF-8.
  if (value.size() > kMaxValueLength)
    throw Refusal{"O valor da tag <" + std::string(local_name(n)) + "> é longo demais (" +
                  std::to_string(value.size()) + " caracteres) para uma NF-e."};
  return value;
}

// One column of a staged row: its name and its value as text, cast by the statement.
struct Column {
  // The name and the cast are pasted into the SQL text, while the value is bound as a parameter.
  // Keep both as literals from the code, not text from the XML.
  const char* name;
  std::string value;
  const char* cast;  // "" for text
};

const std::regex& decimal_pattern() {
  // Accepts "1234.56" and "-3"; refuses "1,5", ".5", "5." and "1e3". The sign is optional, and a
  // point needs one to ten digits after it. Being static, the expression is built once.
  static const std::regex pattern(R"(-?[0-9]{1,15}(\.[0-9]{1,10})?)");
  return pattern;
}
const std::regex& date_pattern() {
  // The time is optional, and so are its seconds. The separator may be T or a space.
  static const std::regex pattern(
      R"([0-9]{4}-[0-9]{2}-[0-9]{2}([T ][0-9]{2}:[0-9]{2}(:[0-9]{2})?)?)");
  return pattern;
}

// A decimal of the layout ("1234.56"), or NULL when missing.
Column decimal(const char* name, const xmlNode* parent, std::string_view path,
               const std::string& where) {
  // An empty value skips the pattern and stays empty, which insert() writes as NULL. `where` only
  // completes the message, as in " do item 3".
  std::string v = text(parent, path);
  if (!v.empty() && !std::regex_match(v, decimal_pattern()))
    throw Refusal{"O valor \"" + v + "\" da tag <" + std::string(path) + ">" + where +
                  " não é um número válido."};
  return {name, std::move(v), "::numeric"};
}

// A date or date and time ("2026-03-05", "2026-03-05T10:00:00-03:00"), the offset dropped.
Column date(const char* name, const xmlNode* parent, std::string_view path) {
  std::string v = text(parent, path);
  // 19 is the length of "2026-03-05T10:00:00", so "2026-03-05T10:00:00-03:00" is stored as
  // "2026-03-05 10:00:00": the clock time as written, not converted. A plain date has 10
  // characters and is kept whole.
  std::string head = v.substr(0, std::min<std::size_t>(v.size(), 19));
  if (!v.empty() && !std::regex_match(head, date_pattern()))
    throw Refusal{"A data \"" + v + "\" da tag <" + std::string(path) + "> não é válida."};
  std::replace(head.begin(), head.end(), 'T', ' ');
  return {name, std::move(head), "::timestamp"};
}

Column plain(const char* name, const xmlNode* parent, std::string_view path) {
  return {name, text(parent, path), ""};
}

// Builds one INSERT for a row that hangs from a parent. Pass key_column and key when other rows
// will refer to this one; otherwise the row gets no key from here.
void insert(db::Connection& conn, const char* table, const char* parent_column, std::int64_t parent,
            const std::vector<Column>& columns, const char* key_column = nullptr,
            std::int64_t key = 0) {
  std::string names, values;
  std::vector<db::Value> params;
  const auto add = [&](const std::string& name, db::Value value, const std::string& cast) {
    // The push comes first because the placeholder number is the new size of params. With a key,
    // the key is $1, the parent $2 and the columns start at $3; without one, the parent is $1.
    params.push_back(std::move(value));
    names += (names.empty() ? "" : ", ") + name;
    values += (values.empty() ? "$" : ", $") + std::to_string(params.size()) + cast;
  };
  if (key_column) add(key_column, db::Value(static_cast<long long>(key)), "::bigint");
  add(parent_column, db::Value(static_cast<long long>(parent)), "::bigint");
  // Empty text becomes NULL, so a missing tag and an empty tag are stored the same. An empty
  // string would also fail the numeric and timestamp casts.
  for (const Column& c : columns)
    add(c.name, c.value.empty() ? db::Value::null() : db::Value(c.value), c.cast);
  conn.execute("INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + values + ")",
               params);
}

// The CNPJ wins when both are present; with neither, the result is empty and the caller decides
// whether that is acceptable.
std::string document_of(const xmlNode* party) {
  const std::string cnpj = text(party, "CNPJ");
  return cnpj.empty() ? text(party, "CPF") : cnpj;
}

// Why the CNPJ or CPF of `who` is not acceptable; empty when it is.
std::string document_problem(const std::string& document, const std::string& who) {
  if (document.empty()) return "A NF-e não informa o CNPJ ou CPF do " + who + ".";
  // The length picks the validator: 14 characters go to the CNPJ check, 11 to the CPF check, and
  // other lengths are refused outright.
  const bool valid = document.size() == 14   ? Marn_Generic::IsValidCNPJ(document)
                     : document.size() == 11 ? Marn_Generic::IsValidCPF(document)
                                             : false;
  if (!valid) return "O CNPJ/CPF " + document + " do " + who + " da NF-e é inválido.";
  return {};
}

// The input that check() and stage() share. inf points into the document stage_nfe_text owns, so
// it must not be kept beyond that call.
struct Parsed {
  const xmlNode* inf = nullptr;
  std::string key;
};

// Checks the document before anything is written; the message of the first problem.
std::string check(const Parsed& p) {
  // The key comes first because the comparison with the issuer below cuts it at fixed positions
  // and needs its full length.
  if (!fiscal::nfe::access_key_valid(p.key))
    return "A chave de acesso da NF-e (" + p.key +
           ") é inválida: ela deve ter 44 dígitos e o dígito verificador não confere.";
  const xmlNode* emit = child(p.inf, "emit");
  if (!emit) return "A NF-e não possui o grupo do emitente (emit).";
  const std::string issuer = document_of(emit);
  if (std::string problem = document_problem(issuer, "emitente"); !problem.empty()) return problem;
  // The key carries the issuer's CNPJ (or the CPF zero-filled) in its digits 7 to 20.
  const std::string in_key = p.key.substr(6, 14);
  // document_problem has already limited the issuer to 11 or 14 characters, so the subtraction
  // cannot go below zero. A CNPJ gets no padding, a CPF three leading zeros.
  if (in_key != std::string(14 - issuer.size(), '0') + issuer)
    return "O CNPJ/CPF do emitente (" + issuer +
           ") não é o que a chave de acesso da NF-e informa (" + in_key + ").";
  const xmlNode* dest = child(p.inf, "dest");
  if (!dest) return "A NF-e não possui o grupo do destinatário (dest).";
  const std::string recipient = document_of(dest);
  // A foreign recipient has no CNPJ or CPF and is accepted on idEstrangeiro instead. Its document
  // is then empty, which is why the validation below is conditional.
  if (recipient.empty() && text(dest, "idEstrangeiro").empty())
    return "A NF-e não informa o CNPJ ou CPF do destinatário.";
  if (!recipient.empty())
    if (std::string problem = document_problem(recipient, "destinatário"); !problem.empty())
      return problem;
  if (child(p.inf, "det") == nullptr) return "A NF-e não possui itens (det).";
  if (children(p.inf, "det").size() > kMaxItems)
    return "A NF-e possui mais de " + std::to_string(kMaxItems) + " itens.";
  // Without a cobr group the list is empty and the check passes: an NF-e need not bill
  // instalments.
  if (children(child(p.inf, "cobr"), "dup").size() > kMaxInstalments)
    return "A NF-e possui mais de " + std::to_string(kMaxInstalments) + " duplicatas.";
  return {};
}

// Writes one det element: the product row first, then the tax and import rows that refer to its
// prod_id. It expects the transaction stage() has open and does not commit.
void stage_item(db::Connection& conn, std::int64_t ide_id, const xmlNode* det) {
  const xmlNode* prod = child(det, "prod");
  const xmlNode* tax = child(det, "imposto");
  std::unique_ptr<xmlChar, void (*)(void*)> n(xmlGetProp(det, BAD_CAST "nItem"), xmlFree);
  const std::string item = n ? trim(reinterpret_cast<const char*>(n.get())) : "";
  // The item number is checked before it is used, since it goes both into a numeric column and
  // into the messages about this item's other values.
  if (!std::regex_match(item, std::regex("[0-9]{1,3}")))
    throw Refusal{"Um item da NF-e não possui o número (nItem) válido."};
  const std::string where = " do item " + item;
  // The id is taken up front because the rows below need it as their parent.
  const std::int64_t prod_id = core::next_number(conn, {.table = "NFE_Prod", .column = "prod_id"});
  // vIPIDevol is read from det, not prod: impostoDevol is a sibling of prod and imposto.
  insert(conn, "NFE_Prod", "prod_ide_id", ide_id,
         {{"prod_nItem", item, "::numeric"},
          plain("prod_cProd", prod, "cProd"),
          plain("prod_cEAN", prod, "cEAN"),
          plain("prod_xProd", prod, "xProd"),
          plain("prod_NCM", prod, "NCM"),
          plain("prod_CFOP", prod, "CFOP"),
          plain("prod_uCom", prod, "uCom"),
          decimal("prod_qCom", prod, "qCom", where),
          decimal("prod_vUnCom", prod, "vUnCom", where),
          plain("prod_uTrib", prod, "uTrib"),
          decimal("prod_qTrib", prod, "qTrib", where),
          decimal("prod_vUnTrib", prod, "vUnTrib", where),
          decimal("prod_vProd", prod, "vProd", where),
          decimal("prod_vFrete", prod, "vFrete", where),
          decimal("prod_vSeg", prod, "vSeg", where),
          decimal("prod_vDesc", prod, "vDesc", where),
          decimal("prod_vOutro", prod, "vOutro", where),
          plain("prod_nFCI", prod, "nFCI"),
          decimal("prod_vIPIDevol", det, "impostoDevol/IPI/vIPIDevol", where)},
         "prod_id", prod_id);
  // The interstate sharing group sits beside ICMS in the XML, but its values share the NFE_ICMS
  // row. When it is absent those columns are NULL; when ICMS itself is absent no row is written.
  const xmlNode* shared = child(tax, "ICMSUFDest");
  // The row has columns for all the variants together, and a tag the variant lacks becomes NULL. A
  // group with CST, for instance, leaves ICMS_CSOSN empty, and one with CSOSN leaves icms_cst
  // empty.
  if (const xmlNode* icms = first_element(child(tax, "ICMS"))) {
    insert(conn, "NFE_ICMS", "icms_prod_id", prod_id,
           {decimal("icms_vFCP", icms, "vFCP", where),
            decimal("icms_vFCPST", icms, "vFCPST", where),
            decimal("icms_vFCPSTRet", icms, "vFCPSTRet", where),
            decimal("icms_vFCPUFDest", shared, "vFCPUFDest", where),
            decimal("icms_vICMSUFDest", shared, "vICMSUFDest", where),
            decimal("icms_vICMSUFRemet", shared, "vICMSUFRemet", where),
            plain("icms_orig", icms, "orig"),
            plain("icms_cst", icms, "CST"),
            plain("ICMS_CSOSN", icms, "CSOSN"),
            decimal("icms_vBc", icms, "vBC", where),
            decimal("icms_pIcms", icms, "pICMS", where),
            decimal("icms_vIcms", icms, "vICMS", where),
            decimal("icms_vRedBc", icms, "pRedBC", where),
            decimal("icms_vBCST", icms, "vBCST", where),
            decimal("icms_pMvast", icms, "pMVAST", where),
            decimal("icms_vIcmsSt", icms, "vICMSST", where),
            decimal("icms_vBCSTRet", icms, "vBCSTRet", where),
            decimal("icms_vICMSSTRet", icms, "vICMSSTRet", where),
            decimal("icms_vICMSDeson", icms, "vICMSDeson", where),
            decimal("icms_pCredSN", icms, "pCredSN", where),
            decimal("icms_vCredIcmsSN", icms, "vCredICMSSN", where)});
  }
  // Looked up by name, not with first_element, because IPI has other elements ahead of its variant
  // group. IPINT, the non-taxed form, carries just a CST, so base, rate and value become NULL.
  if (const xmlNode* ipi_group = child(tax, "IPI")) {
    const xmlNode* ipi = child(ipi_group, "IPITrib");
    if (!ipi) ipi = child(ipi_group, "IPINT");
    insert(conn, "NFE_IPI", "ipi_prod_id", prod_id,
           {plain("IPI_CST", ipi, "CST"), decimal("ipi_vBc", ipi, "vBC", where),
            decimal("ipi_pIpi", ipi, "pIPI", where), decimal("ipi_vIpi", ipi, "vIPI", where)});
  }
  // PIS, like COFINS below, holds a single variant group, so whichever comes first is the one to
  // read.
  if (const xmlNode* pis = first_element(child(tax, "PIS")))
    insert(conn, "NFE_PIS", "pis_prod_id", prod_id,
           {plain("PIS_CST", pis, "CST"), decimal("pis_vBc", pis, "vBC", where),
            decimal("pis_pPis", pis, "pPIS", where), decimal("pis_vPis", pis, "vPIS", where)});
  if (const xmlNode* cofins = first_element(child(tax, "COFINS")))
    insert(conn, "NFE_COFINS", "cofins_prod_id", prod_id,
           {plain("COFINS_CST", cofins, "CST"), decimal("cofins_vBc", cofins, "vBC", where),
            decimal("cofins_pCofins", cofins, "pCOFINS", where),
            decimal("cofins_vCofins", cofins, "vCOFINS", where)});
  // II has no variant level: its values are direct children.
  if (const xmlNode* ii = child(tax, "II"))
    insert(conn, "NFE_II", "ii_prod_id", prod_id,
           {decimal("ii_vBc", ii, "vBC", where), decimal("ii_vDespAdu", ii, "vDespAdu", where),
            decimal("ii_vII", ii, "vII", where), decimal("ii_vIOF", ii, "vIOF", where)});
  if (const xmlNode* ibs = child(tax, "IBSCBS"))
    insert(conn, "NFE_IBSCBS", "ibscbs_prod_id", prod_id,
           {plain("IBSCBS_CST", ibs, "CST"), plain("IBSCBS_cClassTrib", ibs, "cClassTrib"),
            decimal("ibscbs_gIBSCBS_vBC", ibs, "gIBSCBS/vBC", where),
            decimal("ibscbs_gIBSCBS_gIBSUF_pIBSUF", ibs, "gIBSCBS/gIBSUF/pIBSUF", where),
            decimal("ibscbs_gIBSCBS_gIBSUF_vIBSUF", ibs, "gIBSCBS/gIBSUF/vIBSUF", where),
            decimal("ibscbs_gIBSCBS_gIBSMun_pIBSMun", ibs, "gIBSCBS/gIBSMun/pIBSMun", where),
            decimal("ibscbs_gIBSCBS_gIBSMun_vIBSMun", ibs, "gIBSCBS/gIBSMun/vIBSMun", where),
            decimal("ibscbs_gIBSCBS_gCBS_pCBS", ibs, "gIBSCBS/gCBS/pCBS", where),
            decimal("ibscbs_gIBSCBS_gCBS_vCBS", ibs, "gIBSCBS/gCBS/vCBS", where)});
  // An item may carry several import declarations. Each takes its own number because its adi rows
  // refer to it by di_id.
  for (const xmlNode* di : children(prod, "DI")) {
    const std::int64_t di_id = core::next_number(conn, {.table = "NFE_DI", .column = "di_id"});
    insert(conn, "NFE_DI", "di_prod_id", prod_id,
           {plain("di_nDI", di, "nDI"), date("di_dDI", di, "dDI"),
            plain("di_xLocDesemb", di, "xLocDesemb"), plain("di_UFDesemb", di, "UFDesemb"),
            date("di_dDesemb", di, "dDesemb"), plain("di_tpViaTransp", di, "tpViaTransp"),
            decimal("di_vAFRMM", di, "vAFRMM", where), plain("di_tpIntermedio", di, "tpIntermedio"),
            plain("di_CNPJ", di, "CNPJ"), plain("di_UFTerceiro", di, "UFTerceiro"),
            plain("di_cExportador", di, "cExportador")},
           "di_id", di_id);
    for (const xmlNode* adi : children(di, "adi"))
      insert(conn, "NFE_ADI", "adi_di_id", di_id,
             {plain("adi_nAdicao", adi, "nAdicao"), plain("adi_cFabricante", adi, "cFabricante"),
              decimal("adi_vDescDI", adi, "vDescDI", where)});
  }
}

// Writes the whole document and returns the id of its NFE_IDE row. Parents go in before the rows
// that refer to them. Call it after check() has passed, since it relies on the groups and limits
// verified there.
std::int64_t stage(db::Connection& conn, const Parsed& p) {
  const xmlNode* ide = child(p.inf, "ide");
  const xmlNode* emit = child(p.inf, "emit");
  const xmlNode* dest = child(p.inf, "dest");
  const xmlNode* address = child(emit, "enderEmit");
  const xmlNode* dest_address = child(dest, "enderDest");
  const xmlNode* totals = child(child(p.inf, "total"), "ICMSTot");
  const std::string none;
  // Opened before the first number is taken, so numbering and rows belong to the same transaction.
  // A Refusal thrown below leaves the scope without reaching the commit.
  Marn_Generic::TransactionScope tx(conn, "xml_import.stage");
  const std::int64_t ide_id = core::next_number(conn, {.table = "NFE_IDE", .column = "ide_id"});
  // The issue date comes from dhEmi when it has text and otherwise from dEmi, the date-only tag of
  // older layouts. The access key is the one check() verified, not read again.
  std::vector<Column> header = {
      plain("ide_nNf", ide, "nNF"),
      plain("ide_serie", ide, "serie"),
      {"ide_chave_acesso", p.key, ""},
      date("ide_dEmi", ide, text(ide, "dhEmi").empty() ? "dEmi" : "dhEmi"),
      plain("ide_natOp", ide, "natOp"),
      plain("ide_tpNf", ide, "tpNF"),
      plain("ide_mod", ide, "mod")};
  // Built by hand because insert() wants a parent column and this is the top row. The id is $1,
  // GETDATE() takes no parameter, and the columns start at $2.
  std::string names = "ide_id, ide_regi_date", values = "$1::bigint, GETDATE()";
  std::vector<db::Value> params{db::Value(static_cast<long long>(ide_id))};
  for (const Column& c : header) {
    params.push_back(c.value.empty() ? db::Value::null() : db::Value(c.value));
    names += std::string(", ") + c.name;
    values += ", $" + std::to_string(params.size()) + c.cast;
  }
  conn.execute("INSERT INTO NFE_IDE (" + names + ") VALUES (" + values + ")", params);
  insert(conn, "NFE_Emit", "emit_ide_id", ide_id,
         {{"emit_CNPJ_CPF", document_of(emit), ""},
          plain("emit_xNome", emit, "xNome"),
          plain("emit_xFant", emit, "xFant"),
          plain("emit_IE", emit, "IE"),
          plain("emit_IM", emit, "IM"),
          plain("emit_Lgr", address, "xLgr"),
          plain("emit_Nro", address, "nro"),
          plain("emit_Cpl", address, "xCpl"),
          plain("emit_xBairro", address, "xBairro"),
          plain("emit_cMun", address, "cMun"),
          plain("emit_xMun", address, "xMun"),
          plain("emit_Uf", address, "UF"),
          plain("emit_Cep", address, "CEP"),
          plain("emit_xFone", address, "fone")});
  insert(conn, "NFE_Dest", "dest_ide_id", ide_id,
         {{"dest_CNPJ_CPF", document_of(dest), ""},
          plain("dest_xNome", dest, "xNome"),
          plain("dest_Lgr", dest_address, "xLgr"),
          plain("dest_Nro", dest_address, "nro"),
          plain("dest_xBairro", dest_address, "xBairro"),
          plain("dest_xMun", dest_address, "xMun"),
          plain("dest_Uf", dest_address, "UF"),
          plain("dest_Cep", dest_address, "CEP")});
  // Without ICMSTot no totals row exists, so a reader of NFE_Total must allow for its absence.
  if (totals) {
    const std::string where = " dos totais";
    insert(conn, "NFE_Total", "total_ide_id", ide_id,
           {decimal("total_vBC", totals, "vBC", where),
            decimal("total_vIcms", totals, "vICMS", where),
            decimal("total_vBcST", totals, "vBCST", where),
            decimal("total_vST", totals, "vST", where),
            decimal("total_vProd", totals, "vProd", where),
            decimal("total_vFrete", totals, "vFrete", where),
            decimal("total_vSeg", totals, "vSeg", where),
            decimal("total_vDesc", totals, "vDesc", where),
            decimal("total_vII", totals, "vII", where),
            decimal("total_vIPI", totals, "vIPI", where),
            decimal("total_vPIS", totals, "vPIS", where),
            decimal("total_vCOFINS", totals, "vCOFINS", where),
            decimal("total_vOutro", totals, "vOutro", where),
            decimal("total_vNF", totals, "vNF", where),
            decimal("total_vICMSDeson", totals, "vICMSDeson", where),
            decimal("total_vFCP", totals, "vFCP", where),
            decimal("total_vFCPST", totals, "vFCPST", where),
            decimal("total_vFCPSTRet", totals, "vFCPSTRet", where),
            decimal("total_vFCPUFDest", totals, "vFCPUFDest", where),
            decimal("total_vICMSUFDest", totals, "vICMSUFDest", where),
            decimal("total_vICMSUFRemet", totals, "vICMSUFRemet", where),
            decimal("total_vIPIDevol", totals, "vIPIDevol", where),
            decimal("total_vTotTrib", totals, "vTotTrib", where)});
  }
  // The instalments the supplier billed, in the XML's order.
  int sequence = 0;
  // The position, starting at 1, is stored as dup_sequ so the order can be rebuilt without relying
  // on nDup, which may be missing. It also tells the user which instalment has a bad value.
  for (const xmlNode* dup : children(child(p.inf, "cobr"), "dup")) {
    ++sequence;
    insert(conn, "NFE_Dup", "dup_ide_id", ide_id,
           {{"dup_sequ", std::to_string(sequence), "::integer"},
            plain("dup_nDup", dup, "nDup"),
            date("dup_dVenc", dup, "dVenc"),
            decimal("dup_vDup", dup, "vDup", " da duplicata " + std::to_string(sequence))});
  }
  for (const xmlNode* det : children(p.inf, "det")) stage_item(conn, ide_id, det);
  // Comes after the last item, so a refusal in any item also discards the header and the items
  // before it.
  tx.commit();
  return ide_id;
}

bool has_declarations(std::string_view xml) {
  // An NF-e never carries a document type; one is refused before parsing, so no entity of
  // any kind (external, or expanding into more text) is ever read.
  std::string head(xml);
  // Works on an uppercase copy so "<!doctype" is caught too. The search covers the whole text, not
  // just the start, so the same words inside a comment or a CDATA section also cause a refusal.
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return head.find("<!DOCTYPE") != std::string::npos || head.find("<!ENTITY") != std::string::npos;
}

}  // namespace

// Each early return leaves ide_id unset and error filled; success is the reverse. The gates run
// from cheap to costly, and each depends on the ones before it.
StagingResult stage_nfe_text(db::Connection& conn, const std::string& xml, const std::string& name,
                             const StagingOptions& options) {
  StagingResult r;
  // Comes first because the next steps copy the text and build a tree from it.
  if (xml.size() > core::import_file_limit(&conn)) {
    r.error = "O arquivo " + name + " é grande demais para uma NF-e.";
    return r;
  }
  if (has_declarations(xml)) {
    r.error = "O arquivo " + name +
              " contém declarações de tipo de documento ou de entidades (<!DOCTYPE>, "
              "<!ENTITY>), que uma NF-e não possui; por segurança ele não foi lido.";
    return r;
  }
  // NONET keeps the parser off the network, and the other two flags stop libxml2 from printing its
  // own messages. Malformed XML gives a null document. The owner frees the tree on every return,
  // after the last use of p.inf.
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR),
      xmlFreeDoc);
  if (!doc || !xmlDocGetRootElement(doc.get())) {
    r.error = "O arquivo " + name + " não é um XML que possa ser lido.";
    return r;
  }
  Parsed p;
  // Accepts both a bare NFe and one wrapped with its protocol, since the search goes down from the
  // root.
  p.inf = find_element(xmlDocGetRootElement(doc.get()), "infNFe");
  if (!p.inf) {
    r.error = "O arquivo " + name + " não é o XML de uma NF-e (não possui o grupo infNFe).";
    return r;
  }
  std::unique_ptr<xmlChar, void (*)(void*)> id(xmlGetProp(p.inf, BAD_CAST "Id"), xmlFree);
  const std::string id_text = id ? reinterpret_cast<const char*>(id.get()) : "";
  // rfind with position 0 tests for a prefix. "NFe" followed by 44 digits yields the 44 digits; an
  // Id without the prefix is passed on whole for check() to judge.
  p.key = id_text.rfind("NFe", 0) == 0 ? id_text.substr(3) : id_text;
  // check() is inside the try as well, because it reads values through text(), which can throw a
  // Refusal for an overlong one.
  try {
    if (r.error = check(p); !r.error.empty()) return r;
    // Authentic before anything is written: the authority may be asked, so no transaction is
    // open yet.
    fiscal::nfe_transmission::SupplierCheckOptions trust;
    trust.accept_unchecked_chain = options.accept_unchecked_chain;
    trust.site = options.site;
    const fiscal::nfe_transmission::SupplierCheck proof =
        fiscal::nfe_transmission::check_supplier_document(conn, xml, trust);
    // Copied before the problem is tested, so the caller learns of an unchecked chain even when
    // the document is refused, and can ask the user whether to go on.
    r.chain_unchecked = proof.chain_unchecked;
    if (!proof.problem.empty()) {
      r.error = proof.problem;
      return r;
    }
    // Assigned only once stage() has returned, hence after its commit. Exceptions other than
    // Refusal, such as database errors, are not caught here and reach the caller.
    r.ide_id = stage(conn, p);
  } catch (const Refusal& refusal) {
    r.error = refusal.text;
  }
  return r;
}

// Adds only the reading to stage_nfe_text. A file that cannot be read returns the reader's own
// message, and the messages after that show the file name without its folder.
StagingResult stage_nfe_file(db::Connection& conn, const std::filesystem::path& file,
                             const StagingOptions& options) {
  std::string problem;
  const std::optional<std::string> xml = fiscal::nfe::read_outside_xml(file, conn, problem);
  if (!xml) return {std::nullopt, problem};
  return stage_nfe_text(conn, *xml, file.filename().string(), options);
}

}  // namespace purchasing::xml_import
