/*
 * Turns register facts and the values typed on the audit screen into lists of warning texts. The
 * facts are gathered first, in one of two ways: read_validation_facts does it alone, or the caller
 * sends the statement of validation_tables_rows with others of its own and then calls
 * add_loaded_facts. After that validate_row works purely from memory, and expects the answer of
 * all_services over the whole document as its last argument. validate_header uses no such facts,
 * but queries the server for the country and city when the place it was handed no longer matches
 * the header.
 */
#include "purchasing/inbound/audit/audit_validation.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace purchasing::audit {

namespace {

db::Connection& conn() { return Session().Connection(); }

// B × A / 100 as the screens show it: 15 significant digits, halves away from zero.
double expected_credit(double base, double rate) {
  // Base 333.33 at rate 18 gives 59.9994, so 60.00 is expected and a credit of 59.99 is reported
  // as inconsistent. The caller compares with exact inequality, so a change in the rounding or in
  // the order of these operations can change which rows are reported.
  return vb::round_half_away(base * (rate / 100), 2);
}

// The number goes through text: SqlNumber writes it and Val reads it back. The comparison in
// tax_rules is an exact one, so it needs the total as it reads after that formatting, not the raw
// double.
double cut_to_cents_of(double v) { return vb::Val(Marn_Generic::SqlNumber(db::Value(v), 2)); }

enum class Tax { Icms, Ipi, Pis, Cofins };

// Runs two independent chains, the first on the situation code and the second on base, rate and
// credit, so one tax adds at most two messages. Within a chain the first failed rule hides the
// later ones, which makes the order of the branches part of the result. An unknown code stops only
// the first chain; the figures are still checked.
void tax_rules(std::vector<std::string>& out, Tax tax, const TaxCredit& t,
               const std::map<std::string, SituationFlags>& table, bool service, double total) {
  const std::string cst = vb::Trim(t.cst);
  const auto found = table.find(cst);
  const SituationFlags flags = found == table.end() ? SituationFlags{} : found->second;
  if (cst.empty() || found == table.end()) {
    out.push_back("A CST informada é inexistente.");
  } else if (service && flags.credit) {
    out.push_back(
        "O produto está cadastrado como um SERVIÇO, porém possui CST que indica aproveitamento "
        "de crédito.");
  } else if (flags.credit && t.credit == 0) {
    out.push_back(
        "A CST informada sugere aproveitamento de crédito, porém o Valor de Crédito está "
        "zerado.");
  } else if (!flags.credit && t.credit > 0) {
    out.push_back(
        "A CST informada sugere o NÃO aproveitamento de crédito, porém o Valor de Crédito está "
        "maior que zero.");
  } else if (tax != Tax::Icms && !flags.inbound) {
    // ICMS is exempt because its table has no inbound column to judge by: kTables sends a constant
    // 1 in that place.
    out.push_back(
        "A CST informada aparenta ser de SAÍDA, não devendo ser utilizada em uma nota de "
        "ENTRADA.");
  }

  const double b = t.base, a = t.rate, v = t.credit;
  if (service && (b != 0 || a != 0 || v != 0)) {
    out.push_back(
        "O produto está cadastrado como um SERVIÇO, portanto não pode possuir Base de Cálculo, "
        "Alíquota ou Valor de Imposto Creditado.");
  } else if (b == 0 && (a != 0 || v != 0)) {
    out.push_back(
        "Se não existe Base de Cálculo ( = ZERO) não pode haver Alíquota ou Valor de Imposto.");
  } else if (b > 0) {
    // For ICMS codes 20 and 70 a base equal to the item's total contradicts the reduction they
    // declare. With a total of 1000, a base of 1000 is reported and a base of 700 goes on to the
    // rate and credit rules.
    if (tax == Tax::Icms && (cst == "20" || cst == "70") && b == cut_to_cents_of(total)) {
      out.push_back("A CST é igual a " + cst +
                    " (Redução na Base de Cálculo), mas o valor da base de cálculo está igual ao "
                    "total de produtos, indicando que não houve redução. Verifique se a CST ou a "
                    "Base de Cálculo estão corretas.");
    } else if (a == 0) {
      out.push_back("Se existe Base de Cálculo ( > ZERO), a Alíquota não pode ser igual a zero.");
    } else if (v != expected_credit(b, a)) {
      out.push_back("A relação (Base de Cálculo x Alíquota = Valor Imposto) não está consistente.");
    }
  }
}

// Compares the origin on the note (o) with the one in the product register (p). The two need not
// be equal: a note with 1 requires a product with 2, and a note with 6 requires a product with 7.
// Any other registered origin must match exactly, so 0 against 5 is a divergence. An empty p
// therefore fails against every registered origin.
void origin_rules(std::vector<std::string>& out, const std::string& o, const std::string& p,
                  const std::set<std::string>& origins) {
  if (o.empty() || origins.count(o) == 0) {
    out.push_back("A ORIGEM na CST do ICMS informada é inexistente.");
  } else if (o == "1" && p != "2") {
    out.push_back(
        "Se a ORIGEM do produto na nota fiscal é igual a \"1 - (Estrangeira - Importação "
        "direta, exceto a indicada no código 6)\", o produto precisa estar cadastrado como "
        "ORIGEM = \"2 - (Estrangeira - Adquirida no mercado interno, exceto a indicada no "
        "código 7).");
  } else if (o == "2" && p != "2") {
    out.push_back(
        "Se a ORIGEM do produto na nota fiscal é igual a \"2 - (Estrangeira - Adquirida no "
        "mercado interno, exceto a indicada no código 7)\", o produto precisa estar cadastrado "
        "como ORIGEM = 2 também.");
  } else if (o == "6" && p != "7") {
    out.push_back(
        "Se a ORIGEM do produto na nota fiscal é igual a \"6 - (Estrangeira - Importação "
        "direta, sem similar nacional, constante em lista da CAMEX)\", o produto precisa estar "
        "cadastrado como ORIGEM = \"7 - (Estrangeira - Adquirida no mercado interno, sem "
        "similar nacional, constante em lista da CAMEX).");
  } else if (p != o && !(o == "1" && p == "2") && !(o == "6" && p == "7")) {
    // The two exclusions let the accepted pairs 1 with 2 and 6 with 7 pass, since they reach this
    // branch with differing values and no earlier message.
    out.push_back(
        "A ORIGEM na CST do ICMS informada está divergindo do informado no cadastro do "
        "produto.");
  }
}

// True for 11111111, false for 11111112 and for eight equal letters. The size test has to stay
// first, because it guarantees that the first character exists before it is read.
bool repeated_digit(const std::string& ncm) {
  return ncm.size() == 8 && ncm.find_first_not_of(ncm[0]) == std::string::npos && ncm[0] >= '0' &&
         ncm[0] <= '9';
}

}  // namespace

namespace {

// The registered CFOPs ('X') of the movement types, looked up one by one by key (a join would
// hash the whole classification table), and the code tables, small and read whole. Without
// parameters, so the server plans it once for the session.
constexpr const char* kTables =
    "SELECT 'X', code::text, 0, 0 FROM (SELECT (SELECT clas_pkey FROM Fiscal_Classification"
    " WHERE clas_pkey = v.code) AS code FROM Moviment_Type CROSS JOIN LATERAL (VALUES"
    " (moty_cfop_code), (moty_cfop_oust), (moty_cfop_ouco)) AS v (code)) AS types"
    " WHERE code IS NOT NULL"
    " UNION ALL SELECT 'A', stra_pkey::text, 0, 0 FROM Situacao_Tributaria_A"
    " UNION ALL SELECT 'C', sitr_pkey::text, sitr_credito, 1 FROM Situacao_Tributaria"
    " UNION ALL SELECT 'I', csti_pkey::text, csti_credito, csti_entrada"
    " FROM Situacao_Tributaria_IPI"
    " UNION ALL SELECT 'P', cstp_pkey::text, cstp_credito, cstp_entrada"
    " FROM Situacao_Tributaria_PIS"
    " UNION ALL SELECT 'F', cstc_pkey::text, cstc_credito, cstc_entrada"
    " FROM Situacao_Tributaria_COFINS";
// The registered CFOPs among a list of the items' ones, as text, each looked up by key: a
// statement binding a list is planned anew on every call, and a generic plan of "= ANY" reads
// the whole classification table.
constexpr const char* kListedCfops =
    "SELECT 'X', code::text, 0, 0 FROM (SELECT (SELECT clas_pkey FROM Fiscal_Classification"
    " WHERE clas_pkey = u.code) AS code FROM unnest($1::text::citext[]) AS u (code)) AS items"
    " WHERE code IS NOT NULL";
// The registered CFOPs of a document's items.
constexpr const char* kDocumentCfops =
    "SELECT 'X', clas_pkey::text, 0, 0 FROM Fiscal_Classification WHERE clas_pkey IN (SELECT"
    " fiit_clas_fkey FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = $1)";

std::string trimmed_text(const db::Recordset& rs, int c) { return vb::Trim(rs.text(c)); }
// A null column counts as false, and any number other than zero as true.
bool flag_of(const db::Recordset& rs, int c) {
  const db::Value v = rs.value(c);
  return !v.is_null() && v.to_double() != 0;
}

// One row of the statements above into the facts.
void add_fact(ValidationFacts& f, const db::Recordset& rs) {
  // The letter in the first column selects the container, which is why rows of different
  // statements can arrive mixed and in any order. A statement that feeds this function must send
  // four columns: letter, code, credit flag and inbound flag.
  const std::string_view table = rs.text(0);
  if (table == "X") {
    // CFOPs carry no flags, and the same one may come from several movement types or from two
    // statements; the set keeps it once.
    f.cfops.insert(std::string(rs.text(1)));
    return;
  }
  const std::string code = trimmed_text(rs, 1);
  const SituationFlags flags{flag_of(rs, 2), flag_of(rs, 3)};
  if (table == "A") f.origins.insert(code);
  if (table == "C") f.icms[code] = flags;
  if (table == "I") f.ipi[code] = flags;
  if (table == "P") f.pis[code] = flags;
  if (table == "F") f.cofins[code] = flags;
}

}  // namespace

// The returned callback holds a reference to `facts`, so that object must stay alive and in place
// until the statement has run.
db::Connection::Rows validation_tables_rows(ValidationFacts& facts) {
  return {kTables, {}, [&facts](const db::Recordset& rs) { add_fact(facts, rs); }};
}

// Replaces the products outright but adds the CFOPs to those already present, so it can run after
// the code tables have filled the same facts.
void add_loaded_facts(ValidationFacts& facts, const AuditDocument& loaded,
                      const std::function<void()>& meanwhile) {
  facts.products = loaded.products;
  if (loaded.cfops.empty()) {
    // With no CFOP to look up there is no statement to wait for, yet the caller's work must still
    // be done, so it runs here instead.
    if (meanwhile) meanwhile();
    return;
  }
  // The whole list travels as a single text parameter that the server turns into an array. It
  // needs a name of its own because the statement below only points to it.
  const db::Value list(core::text_array({loaded.cfops.begin(), loaded.cfops.end()}));
  const db::Connection::Rows cfops[] = {
      {kListedCfops, {&list, 1}, [&facts](const db::Recordset& rs) { add_fact(facts, rs); }}};
  conn().each_row_together(cfops, meanwhile);
}

// With `loaded` the document's key is not used: the tables are read first, then the listed CFOPs
// in a second statement. Without it, three statements go out together.
ValidationFacts read_validation_facts(const std::string& fiin_pkey, const AuditDocument* loaded) {
  ValidationFacts f;
  if (loaded != nullptr) {
    conn().each_row(kTables, {}, [&f](const db::Recordset& rs) { add_fact(f, rs); });
    add_loaded_facts(f, *loaded);
    return f;
  }
  // In one round trip: the items' products and registered CFOPs, and the tables.
  const db::Value key(fiin_pkey);
  const db::Connection::Rows statements[] = {
      {"SELECT fiit_pkey, COALESCE(prod_service, 0), prod_spti_fkey, prod_cc_bloco_h,"
       " prod_trib_situ_a FROM Fiscal_Document_In_Item"
       " INNER JOIN Product ON fiit_prod_fkey = prod_pkey WHERE fiit_fiin_fkey = $1",
       {&key, 1},
       [&f](const db::Recordset& rs) {
         // The inner join leaves out items whose product is missing, so they get no entry here.
         // Both all_services and validate_row rely on that absence.
         f.products[trimmed_text(rs, 0)] = {flag_of(rs, 1), trimmed_text(rs, 2),
                                            trimmed_text(rs, 3), trimmed_text(rs, 4)};
       }},
      {kDocumentCfops, {&key, 1}, [&f](const db::Recordset& rs) { add_fact(f, rs); }},
      validation_tables_rows(f)};
  conn().each_row_together(statements);
  return f;
}

// An item without a product entry counts as not being a service, so one such row makes the answer
// false. An empty list gives true.
bool all_services(const std::vector<RowInput>& rows, const ValidationFacts& facts) {
  for (const RowInput& r : rows) {
    const auto p = facts.products.find(r.fiit_pkey);
    if (p == facts.products.end() || !p->second.service) return false;
  }
  return true;
}

RowMessages validate_row(const RowInput& row, const HeaderInput& header,
                         const ValidationFacts& facts, bool every_item_a_service) {
  RowMessages m;
  const auto found = facts.products.find(row.fiit_pkey);
  static const ValidationFacts::Product kNoProduct;
  const ValidationFacts::Product& product =
      found == facts.products.end() ? kNoProduct : found->second;
  const bool service = product.service;
  if (service && product.sped_type != "09") {
    m.item.push_back(
        "O produto está cadastrado como um SERVIÇO, mas o seu Tipo SPED não está definido como "
        "[09-Serviços].");
  } else if (product.sped_type == "09" && !service) {
    m.item.push_back(
        "O produto está cadastrado com Tipo SPED igual a [09-Serviços], porém não está definido "
        "como SERVIÇO, e sim PRODUTO em seu cadastro.");
  } else if (product.sped_type == "99") {
    m.item.push_back(
        "O Tipo SPED do item está cadastrado como [99-Outras]. Verifique se o item realmente "
        "não se encaixa em uma das opções disponíveis ao invés de ser classificado como 99.");
  }
  // Services skip the NCM and account rules here, and the origin rules further down.
  if (!service) {
    const std::string ncm = vb::Trim(row.ncm);
    if (vb::Len(ncm) != 8) {
      m.item.push_back("O NCM do item parece inválido, pois não possui 8 caracteres.");
    } else if (repeated_digit(ncm)) {
      m.item.push_back("O NCM [" + ncm + "] parece inválido.");
    }
    if (product.account.empty()) {
      m.item.push_back(
          "O item não possui preenchido o campo [Código da Conta Analítica Contábil "
          "debitada/creditada] em seu cadastro, o que pode gerar rejeição no Bloco H "
          "(inventário) do SPED ICMS/IPI");
    }
  }
  if (facts.cfops.count(vb::Trim(row.cfop)) == 0)
    m.item.push_back("O CFOP utilizado parece inexistente.");
  // This rule and the model rule below depend on the header, so the same message appears on every
  // row checked with that header.
  if (header.serie == "21" || header.serie == "57" || header.serie == "55") {
    m.item.push_back(
        "A série parece incorreta, confirme se não confundiu o campo SÉRIE com o campo MODELO.");
  }
  // Padding first makes the last two characters available even for short codes: "8" becomes " 8",
  // which trims back to "8", and an empty model becomes two spaces.
  const std::string tail = vb::Right(vb::Space(2) + header.model, 2);
  const std::string model = vb::Trim(tail);
  if (every_item_a_service && tail != "SV" && model != "8" && model != "7" && model != "22") {
    m.item.push_back(
        "O MODELO selecionado parece incorreto, visto que todos os itens estão cadastrados como "
        "SERVIÇO.");
  }
  tax_rules(m.ipi, Tax::Ipi, row.ipi, facts.ipi, service, row.total);
  // Runs before the ICMS tax rules and writes to the same group, so an origin message comes first
  // in it.
  if (!service) origin_rules(m.icms, vb::Trim(row.origin), product.origin, facts.origins);
  tax_rules(m.icms, Tax::Icms, row.icms, facts.icms, service, row.total);
  tax_rules(m.pis, Tax::Pis, row.pis, facts.pis, service, row.total);
  tax_rules(m.cofins, Tax::Cofins, row.cofins, facts.cofins, service, row.total);
  return m;
}

std::vector<std::string> validate_header(const HeaderInput& h) {
  std::vector<std::string> out;
  const std::string model_tail = vb::Right(vb::Space(2) + h.model, 2);
  // Only a model ending in 55 has its access key checked, and just the first failure is reported.
  // The length test comes before the two comparisons because they read fixed positions of the key.
  if (model_tail == "55") {
    const std::string& key = h.access_key;
    if (key.empty()) {
      out.push_back("Chave de Acesso Inválida (a chave não foi informada).");
    } else if (vb::Len(key) != 44) {
      // Positions count from 1: characters 26 to 34 hold the document number and 7 to 20 the
      // emitter's CNPJ. The number is compared as a value, so 000001234 in the key agrees with
      // 1234 on the header.
      out.push_back("Chave de Acesso Inválida (a chave não possui 44 caracteres).");
    } else if (vb::Val(vb::Mid(key, 26, 9)) != vb::Val(h.number)) {
      out.push_back("Chave de Acesso Inválida (o número da nota não bate com o número da chave).");
    } else if (vb::Mid(key, 7, 14) != Marn_Generic::OnlyDigits(db::Value(h.emitter_doc))) {
      out.push_back(
          "Chave de Acesso Inválida (o CNPJ do emitente não bate com o informado na chave).");
    }
  }
  if (vb::Trim(h.model) == "0") out.push_back("O Modelo de Documento informado é inválido.");
  const std::string country = vb::Trim(h.country);
  const std::string uf = vb::Left(h.state, 2);
  const bool abroad = uf == "EX";
  const std::string city = vb::Trim(h.city);
  // Without a state, or with state EX, the city is only required to be filled, not to be found in
  // the table.
  const bool city_checked = !city.empty() && !abroad && !h.state.empty();
  // The country's BACEN code and the city's count in the state, in one round trip.
  std::string bacen;
  double cities = 0;
  // The place already looked up serves only while country, city and state are all unchanged;
  // editing one of them leads to a new query.
  if (h.place != nullptr && h.place->country == country && h.place->city == city &&
      h.place->uf == uf) {
    bacen = h.place->bacen;
    cities = h.place->cities;
  } else if (!country.empty() || city_checked) {
    // Two scalar subqueries always yield exactly one row, so it is read without an end test. An
    // unknown country gives null, which becomes an empty code, and an unknown city gives a count
    // of 0. LIMIT 1 is needed because a country name found twice would otherwise make the query
    // fail.
    db::Recordset rs = conn().open(
        "SELECT (SELECT coun_codigo_bacen FROM country WHERE coun_desc = $1 ORDER BY coun_pkey"
        " LIMIT 1), (SELECT count(*) FROM Cities INNER JOIN State_Province ON city_uf_ibge_code ="
        " stap_ibge_code WHERE city_desc = $2 AND stap_alia = $3)",
        {db::Value(country), db::Value(city), db::Value(uf)});
    bacen = vb::Trim(rs.value(0).text_or_empty());
    cities = rs.value(1).to_double();
  }
  if (country.empty()) {
    out.push_back("A País do Emitente é inválido.");
  } else if (bacen.empty()) {
    out.push_back("O País do Emitente [" + country +
                  "] não consta na relação do Banco Central do Brasil (BACEN).");
  }
  if (city.empty()) {
    out.push_back("A Cidade do Emitente é inválida.");
  } else if (city_checked && cities == 0) {
    out.push_back("A Cidade do Emitente [" + h.city +
                  "] não foi encontrada na tabela de municípios do IBGE para a UF [" + uf + "]");
  }
  // Emitters abroad need no CNPJ or CPF. For the others the mask is stripped first, and when
  // neither person nor company is set, having some digit is enough.
  if (!abroad) {
    const std::string digits = Marn_Generic::OnlyDigits(db::Value(h.document));
    if (digits.empty()) {
      out.push_back("O CNPJ/CPF do Emitente é inválido.");
    } else if (h.person && !Marn_Generic::IsValidCPF(db::Value(digits))) {
      out.push_back("O CPF do Emitente é inválido.");
    } else if (h.company && !Marn_Generic::IsValidCNPJ(db::Value(digits))) {
      out.push_back("O CNPJ do Emitente é inválido.");
    }
  }
  return out;
}

// When both keys are given the customer wins and the supplier is not read. No key, no matching row
// and a null document all give an empty text.
std::string emitter_document(const std::string& cust_pkey, const std::string& dist_pkey) {
  if (cust_pkey.empty() && dist_pkey.empty()) return "";
  db::Recordset rs = !cust_pkey.empty()
                         ? conn().open("SELECT cust_docu_01 FROM Customer WHERE cust_pkey = $1",
                                       {db::Value(cust_pkey)})
                         : conn().open("SELECT dist_docu_01 FROM Distributor WHERE dist_pkey = $1",
                                       {db::Value(dist_pkey)});
  return rs.EOF_() ? "" : rs.Fields(0).Value().text_or_empty();
}

}  // namespace purchasing::audit
