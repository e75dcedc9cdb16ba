/*
 * Turns an NfeModel into the XML text of one Brazilian electronic invoice, NF-e or the consumer
 * NFC-e (model 65), and computes its access key. build_nfe_xml makes the key first, because
 * Builder puts it in the Id attribute and repeats its last digit in the ide group. Builder then
 * walks the model once, its members appending their groups to one shared XmlText in layout order.
 * Amounts travel as decimal text and are rounded and padded by decimal_text, digit by digit, so no
 * binary floating point touches them.
 */
#include "fiscal/nfe/xml/nfe_document_xml.h"

#include <algorithm>

#include "fiscal/nfe/xml/nfe_xml_text.h"
#include "platform/vb/strings.h"

namespace fiscal::nfe::xml {
namespace {

// Keeps only the digits, then forces the exact width: with width 3, "7" gives "007" and "1234"
// gives "234", since the surplus is dropped on the left. The access key depends on these fixed
// widths.
std::string left_zeros(std::string_view s, std::size_t width) {
  std::string d = digits(s);
  if (d.size() >= width) return d.substr(d.size() - width);
  return std::string(width - d.size(), '0') + d;
}

// Looks only for a digit 1 to 9, so "", "0,00" and "-0.00" count as zero, and so does text with no
// digits. Callers use it to leave out groups and fields without an amount.
bool is_zero(std::string_view value) {
  for (char c : value)
    if (c >= '1' && c <= '9') return false;
  return true;
}

std::string money(std::string_view v) { return decimal_text(v, 2); }
// Two to four decimals: "18" becomes "18.00" and "1.23456" becomes "1.2346".
std::string rate(std::string_view v) { return decimal_text(v, 2, 4); }

// The builder of one document; each member writes one group of the layout.
class Builder {
 public:
  // Keeps a reference to the model, not a copy, so the model has to outlive the builder.
  explicit Builder(const NfeModel& m) : m_(m), x_(8192 + m.items.size() * 1400) {}

  // The call order is the element order in the output, and the NF-e schema defines these groups as
  // a sequence, so moving a call changes whether the document validates. Nothing resets x_ between
  // calls, so each Builder serves one build.
  std::string build(const std::string& key) {
    x_.open("NFe", "xmlns", kNfeNamespace);
    x_.raw("<infNFe Id=\"NFe" + key + "\" versao=\"4.00\">");
    ide(key);
    issuer();
    recipient();
    for (const std::string& d : m_.authorised_downloaders) {
      x_.open("autXML");
      // Fourteen digits mean a company number; a text of any other length is written as CPF.
      x_.leaf(digits(d).size() == 14 ? "CNPJ" : "CPF", digits(d));
      x_.close("autXML");
    }
    // nItem counts from 1, hence i + 1.
    for (std::size_t i = 0; i < m_.items.size(); ++i) item(m_.items[i], i + 1);
    totals();
    transport();
    billing();
    payment();
    additional();
    technical();
    x_.close("infNFe");
    x_.close("NFe");
    return std::move(x_.str());
  }

 private:
  bool nfce() const { return m_.ide.model == "65"; }

  void ide(const std::string& key) {
    const Ide& i = m_.ide;
    x_.open("ide");
    x_.leaf("cUF", i.state_code);
    // The same eight digits go into the access key through the same left_zeros call, which keeps
    // cNF and the key in agreement.
    x_.leaf("cNF", left_zeros(i.random_code, 8));
    x_.leaf("natOp", i.nature);
    x_.leaf("mod", i.model);
    // The trip through a number drops leading zeros, so "001" is written as "1". The empty test
    // comes first because std::stol throws on a text without digits.
    x_.leaf("serie", digits(i.series).empty() ? "0" : std::to_string(std::stol(digits(i.series))));
    x_.leaf("nNF", digits(i.number).empty() ? "" : std::to_string(std::stol(digits(i.number))));
    x_.leaf("dhEmi", i.issued_at);
    if (!nfce()) x_.optional("dhSaiEnt", i.left_at);
    x_.leaf("tpNF", std::to_string(i.operation));
    x_.leaf("idDest", std::to_string(i.destination));
    x_.leaf("cMunFG", i.city_code);
    x_.leaf("tpImp", std::to_string(i.print_format));
    x_.leaf("tpEmis", std::to_string(i.emission_type));
    // The check digit is the last character of the key, so it is taken from there rather than
    // computed again.
    x_.leaf("cDV", key.empty() ? "0" : key.substr(key.size() - 1));
    x_.leaf("tpAmb", std::to_string(i.environment));
    x_.leaf("finNFe", std::to_string(i.purpose));
    x_.leaf("indFinal", std::to_string(i.final_consumer));
    x_.leaf("indPres", std::to_string(i.presence));
    x_.leaf("procEmi", "0");
    x_.leaf("verProc", i.process_version);
    // Emission type 1 is normal issue; the other types carry the time and the reason of the
    // contingency.
    if (i.emission_type != 1) {
      x_.leaf("dhCont", i.contingency_at);
      x_.leaf("xJust", i.contingency_reason);
    }
    for (const Reference& r : i.references) {
      x_.open("NFref");
      // A reference with an access key needs nothing else. Without one, the older paper-style note
      // is identified by state, month, issuer, model, series and number.
      if (!r.access_key.empty()) {
        x_.leaf("refNFe", digits(r.access_key));
      } else {
        x_.open("refNF");
        x_.leaf("cUF", r.state_code);
        x_.leaf("AAMM", r.year_month);
        x_.leaf("CNPJ", digits(r.cnpj));
        x_.leaf("mod", r.model);
        // The leading "0" gives std::stol something to parse when the series has no digits, so the
        // result is "0" instead of an exception.
        x_.leaf("serie", std::to_string(std::stol("0" + digits(r.series))));
        x_.leaf("nNF", std::to_string(std::stol("0" + digits(r.number))));
        x_.close("refNF");
      }
      x_.close("NFref");
    }
    x_.close("ide");
  }

  // Shared by issuer and recipient, which differ only in the tag; both ask for the country fields.
  void address(const char* tag, const Address& a, bool with_country) {
    x_.open(tag);
    x_.leaf("xLgr", a.street);
    x_.leaf("nro", a.number);
    x_.optional("xCpl", a.complement);
    x_.leaf("xBairro", a.district);
    x_.leaf("cMun", a.city_code);
    x_.leaf("xMun", a.city);
    x_.leaf("UF", a.state);
    x_.optional("CEP", digits(a.zip));
    if (with_country) {
      x_.optional("cPais", a.country_code);
      x_.optional("xPais", a.country);
    }
    x_.optional("fone", digits(a.phone));
    x_.close(tag);
  }

  void issuer() {
    const Issuer& e = m_.issuer;
    x_.open("emit");
    // CNPJ wins and CPF is the fallback. build_nfe_xml makes the same choice for the access key,
    // so change both together or the key will name a different issuer than this group.
    if (!digits(e.cnpj).empty())
      x_.leaf("CNPJ", digits(e.cnpj));
    else
      x_.leaf("CPF", digits(e.cpf));
    x_.leaf("xNome", e.name);
    x_.optional("xFant", e.trade_name);
    address("enderEmit", e.address, true);
    x_.leaf("IE", digits(e.ie));
    x_.optional("IEST", digits(e.ie_st));
    // CNAE is written only alongside IM, so an issuer without a municipal registration loses its
    // CNAE here.
    if (!e.im.empty()) {
      x_.leaf("IM", e.im);
      x_.optional("CNAE", digits(e.cnae));
    }
    x_.leaf("CRT", std::to_string(e.crt));
    x_.close("emit");
  }

  void recipient() {
    const Recipient& d = m_.recipient;
    // A document may have no identified buyer, in which case the whole dest group is left out.
    if (!d.present) return;
    x_.open("dest");
    // Exactly one identifier is written, tried in the order CNPJ, CPF, foreign id. The last is the
    // fallback even when foreign_id is empty.
    if (!digits(d.cnpj).empty())
      x_.leaf("CNPJ", digits(d.cnpj));
    else if (!digits(d.cpf).empty())
      x_.leaf("CPF", digits(d.cpf));
    else
      x_.leaf("idEstrangeiro", d.foreign_id);
    // Homologation asks for this fixed name on every NF-e (the authority's rule for tests).
    x_.optional("xNome", m_.ide.environment == 2 && !nfce()
                             ? "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"
                             : d.name);
    if (d.address) address("enderDest", *d.address, true);
    x_.leaf("indIEDest", std::to_string(d.ie_indicator));
    // Only indicator 1, a registered ICMS taxpayer, carries the IE here.
    if (d.ie_indicator == 1) x_.leaf("IE", digits(d.ie));
    x_.optional("ISUF", digits(d.suframa));
    x_.optional("email", d.email);
    x_.close("dest");
  }

  // Writes exactly one tax group inside ICMS. A filled CSOSN decides the group and the CST is then
  // ignored; the CST counts only when CSOSN is empty. The lambdas are the blocks that the groups
  // share, and each branch calls them in the order its group needs.
  void icms(const IcmsGroup& g) {
    x_.open("ICMS");
    // Writes nothing for a zero FCP value, so callers can invoke it without testing first.
    const auto fcp = [&] {
      if (is_zero(g.fcp_value)) return;
      x_.leaf("vBCFCP", money(g.fcp_base));
      x_.leaf("pFCP", rate(g.fcp_rate));
      x_.leaf("vFCP", money(g.fcp_value));
    };
    const auto fcp_plain = [&] {  // ICMS00: pFCP and vFCP without a base
      if (is_zero(g.fcp_value)) return;
      x_.leaf("pFCP", rate(g.fcp_rate));
      x_.leaf("vFCP", money(g.fcp_value));
    };
    // With reduction set, pRedBC is written even when it is zero, as groups 20 and 70 ask for it
    // unconditionally.
    const auto own = [&](bool reduction) {
      x_.leaf("modBC", g.base_mode);
      if (reduction) x_.leaf("pRedBC", rate(g.base_reduction));
      x_.leaf("vBC", money(g.base));
      x_.leaf("pICMS", rate(g.rate));
      x_.leaf("vICMS", money(g.value));
    };
    // Margin, base reduction and the FCP part appear only when they are not zero, while the base,
    // rate and value of the substitution tax are written in every case.
    const auto st = [&] {
      x_.leaf("modBCST", g.st_base_mode);
      if (!is_zero(g.st_mva)) x_.leaf("pMVAST", rate(g.st_mva));
      if (!is_zero(g.st_base_reduction)) x_.leaf("pRedBCST", rate(g.st_base_reduction));
      x_.leaf("vBCST", money(g.st_base));
      x_.leaf("pICMSST", rate(g.st_rate));
      x_.leaf("vICMSST", money(g.st_value));
      if (!is_zero(g.fcp_st_value)) {
        x_.leaf("vBCFCPST", money(g.fcp_st_base));
        x_.leaf("pFCPST", rate(g.fcp_st_rate));
        x_.leaf("vFCPST", money(g.fcp_st_value));
      }
    };
    const auto relief = [&] {
      if (is_zero(g.relief_value)) return;
      x_.leaf("vICMSDeson", money(g.relief_value));
      // A relief value needs a reason beside it, so "9" stands in when the model has none.
      x_.leaf("motDesICMS", g.relief_reason.empty() ? "9" : g.relief_reason);
    };
    const auto sn_credit = [&] {
      x_.leaf("pCredSN", rate(g.sn_credit_rate));
      x_.leaf("vCredICMSSN", money(g.sn_credit_value));
    };
    // Hands back the group name so that the single close after the branches matches whichever
    // group was opened.
    const auto open = [&](const std::string& group, const char* code_tag, const std::string& code) {
      x_.open(group);
      x_.leaf("orig", g.origin.empty() ? "0" : g.origin);
      x_.leaf(code_tag, code);
      return group;
    };
    std::string group;
    if (!g.csosn.empty()) {
      const std::string& c = g.csosn;
      if (c == "101") {
        group = open("ICMSSN101", "CSOSN", c);
        sn_credit();
      } else if (c == "102" || c == "103" || c == "300" || c == "400") {
        group = open("ICMSSN102", "CSOSN", c);
      } else if (c == "201") {
        group = open("ICMSSN201", "CSOSN", c);
        st();
        sn_credit();
      } else if (c == "202" || c == "203") {
        group = open("ICMSSN202", "CSOSN", c);
        st();
      } else if (c == "500") {
        group = open("ICMSSN500", "CSOSN", c);
      } else {
        // Takes "900" and any code not matched above. Each block depends on its own amount, so a
        // note without values gets only origin and code.
        group = open("ICMSSN900", "CSOSN", c);
        if (!is_zero(g.value)) own(false);
        if (!is_zero(g.st_value)) st();
        if (!is_zero(g.sn_credit_value)) sn_credit();
      }
    } else {
      const std::string& c = g.cst;
      if (c == "00") {
        group = open("ICMS00", "CST", c);
        own(false);
        fcp_plain();
      } else if (c == "10") {
        group = open("ICMS10", "CST", c);
        own(false);
        fcp();
        st();
      } else if (c == "20") {
        group = open("ICMS20", "CST", c);
        own(true);
        fcp();
        relief();
      } else if (c == "30") {
        group = open("ICMS30", "CST", c);
        st();
        relief();
      } else if (c == "40" || c == "41" || c == "50") {
        group = open("ICMS40", "CST", c);
        relief();
      } else if (c == "51") {
        group = open("ICMS51", "CST", c);
        // A deferred operation may state no calculation at all, so the five fields stand or fall
        // with the base.
        if (!is_zero(g.base)) {
          x_.leaf("modBC", g.base_mode);
          if (!is_zero(g.base_reduction)) x_.leaf("pRedBC", rate(g.base_reduction));
          x_.leaf("vBC", money(g.base));
          x_.leaf("pICMS", rate(g.rate));
          x_.leaf("vICMS", money(g.value));
        }
      } else if (c == "60") {
        group = open("ICMS60", "CST", c);
      } else if (c == "70") {
        group = open("ICMS70", "CST", c);
        own(true);
        fcp();
        st();
        relief();
      } else {
        // Catches "90", an empty CST (written as "90") and codes not matched above, which keep
        // their own text.
        group = open("ICMS90", "CST", c.empty() ? "90" : c);
        // Written out instead of calling own() because in this group pRedBC follows vBC, whereas
        // own() puts it before. FCP sits inside the condition, so it needs a base or a value too.
        if (!is_zero(g.base) || !is_zero(g.value)) {
          x_.leaf("modBC", g.base_mode);
          x_.leaf("vBC", money(g.base));
          if (!is_zero(g.base_reduction)) x_.leaf("pRedBC", rate(g.base_reduction));
          x_.leaf("pICMS", rate(g.rate));
          x_.leaf("vICMS", money(g.value));
          fcp();
        }
        if (!is_zero(g.st_value)) st();
        relief();
      }
    }
    x_.close(group);
    x_.close("ICMS");
  }

  void ipi(const SimpleTax& t) {
    x_.open("IPI");
    x_.leaf("cEnq", t.enquadramento.empty() ? "999" : t.enquadramento);
    // An empty CST becomes "99", which is in the taxed list, so such an item gets IPITrib with its
    // amounts rather than IPINT.
    const std::string cst = t.cst.empty() ? "99" : t.cst;
    static const std::string taxed[] = {"00", "49", "50", "99"};
    // Only the listed codes carry base, rate and value; for the others IPINT holds just the CST,
    // and amounts in the model are not written.
    if (std::find(std::begin(taxed), std::end(taxed), cst) != std::end(taxed)) {
      x_.open("IPITrib");
      x_.leaf("CST", cst);
      x_.leaf("vBC", money(t.base));
      x_.leaf("pIPI", rate(t.rate));
      x_.leaf("vIPI", money(t.value));
      x_.close("IPITrib");
    } else {
      x_.open("IPINT");
      x_.leaf("CST", cst);
      x_.close("IPINT");
    }
    x_.close("IPI");
  }

  // PIS and COFINS share their groups' shape: Aliq (01, 02), NT (04 to 09), Outr (the rest).
  void contribution(const char* tax, const SimpleTax& t) {
    const std::string name(tax);
    // An empty CST becomes "07" and so lands in the NT group, without amounts.
    const std::string cst = t.cst.empty() ? "07" : t.cst;
    x_.open(name);
    // Comparing as text works because the codes have two digits: "06" falls inside the range,
    // while "49" sorts after "09" and goes to Outr.
    if (cst >= "04" && cst <= "09") {
      x_.open(name + "NT");
      x_.leaf("CST", cst);
      x_.close(name + "NT");
    } else {
      const std::string group = name + (cst == "01" || cst == "02" ? "Aliq" : "Outr");
      x_.open(group);
      x_.leaf("CST", cst);
      x_.leaf("vBC", money(t.base));
      // Tag names come from the tax name: "PIS" gives pPIS and vPIS, "COFINS" gives pCOFINS and
      // vCOFINS.
      x_.leaf("p" + name, rate(t.rate));
      x_.leaf("v" + name, money(t.value));
      x_.close(group);
    }
    x_.close(name);
  }

  void difal(const DifalGroup& d) {
    x_.open("ICMSUFDest");
    x_.leaf("vBCUFDest", money(d.base));
    // An empty FCP base falls back to the ICMS base. A text such as "0.00" is not empty and is
    // kept.
    x_.leaf("vBCFCPUFDest", money(d.fcp_base.empty() ? d.base : d.fcp_base));
    x_.leaf("pFCPUFDest", rate(d.fcp_rate));
    x_.leaf("pICMSUFDest", rate(d.dest_rate));
    x_.leaf("pICMSInter", decimal_text(d.inter_rate, 2));
    x_.leaf("pICMSInterPart", rate(d.share_rate));
    x_.leaf("vFCPUFDest", money(d.fcp_value));
    x_.leaf("vICMSUFDest", money(d.dest_value));
    x_.leaf("vICMSUFRemet", money(d.origin_value));
    x_.close("ICMSUFDest");
  }

  void ibs_cbs(const IbsCbsGroup& g) {
    x_.open("IBSCBS");
    x_.leaf("CST", g.cst);
    x_.leaf("cClassTrib", g.class_code);
    // The test is for an empty text, not for zero, so a base of "0.00" still writes the amounts.
    // totals() uses the same test to decide on IBSCBSTot; keep the two in step.
    if (!g.base.empty()) {
      x_.open("gIBSCBS");
      x_.leaf("vBC", money(g.base));
      x_.open("gIBSUF");
      x_.leaf("pIBSUF", rate(g.ibs_uf_rate));
      x_.leaf("vIBSUF", money(g.ibs_uf_value));
      x_.close("gIBSUF");
      x_.open("gIBSMun");
      x_.leaf("pIBSMun", rate(g.ibs_mun_rate));
      x_.leaf("vIBSMun", money(g.ibs_mun_value));
      x_.close("gIBSMun");
      x_.leaf("vIBS", sum2(g.ibs_uf_value, g.ibs_mun_value));
      x_.open("gCBS");
      x_.leaf("pCBS", rate(g.cbs_rate));
      x_.leaf("vCBS", money(g.cbs_value));
      x_.close("gCBS");
      x_.close("gIBSCBS");
    }
    x_.close("IBSCBS");
  }

  // The sum of two amounts of two decimals, exact on their texts.
  static std::string sum2(std::string_view a, std::string_view b) {
    // Turns an amount into whole cents: "12.3" becomes "12.30", its digits "1230", then 1230. This
    // relies on money() giving two decimals. The sign is read apart because only the digits are
    // parsed.
    const auto cents = [](std::string_view v) {
      const std::string t = money(v);
      const bool negative = !t.empty() && t[0] == '-';
      std::string d = digits(t);
      const long long n = d.empty() ? 0 : std::stoll(d);
      return negative ? -n : n;
    };
    const long long total = cents(a) + cents(b);
    const long long whole = (total < 0 ? -total : total);
    // Cents below ten need a leading zero: a total of 1205 leaves 5, then "05", and the result is
    // "12.05".
    std::string frac = std::to_string(whole % 100);
    if (frac.size() < 2) frac = "0" + frac;
    // The sign is added by hand because whole / 100 loses it for small amounts: -5 cents give 0
    // and "05", written "-0.05".
    return (total < 0 ? "-" : "") + std::to_string(whole / 100) + "." + frac;
  }

  void item(const Item& it, std::size_t n) {
    x_.open("det", "nItem", std::to_string(n));
    x_.open("prod");
    x_.leaf("cProd", it.code);
    x_.leaf("cEAN", it.gtin.empty() ? "SEM GTIN" : it.gtin);
    // For a consumer note in the test environment the fixed text replaces the first item's
    // description. On an NF-e the recipient's name carries the notice instead.
    x_.leaf("xProd", m_.ide.environment == 2 && nfce() && n == 1
                         ? "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"
                         : it.description);
    x_.leaf("NCM", it.ncm);
    x_.optional("CEST", digits(it.cest));
    x_.optional("cBenef", it.benefit_code);
    x_.leaf("CFOP", digits(it.cfop));
    x_.leaf("uCom", it.unit);
    x_.leaf("qCom", decimal_text(it.quantity, 4));
    x_.leaf("vUnCom", decimal_text(it.unit_price, 2, 10));
    x_.leaf("vProd", money(it.total));
    x_.leaf("cEANTrib", it.gtin.empty() ? "SEM GTIN" : it.gtin);
    // The taxable unit, quantity and price repeat the commercial ones, since the item holds a
    // single set.
    x_.leaf("uTrib", it.unit);
    x_.leaf("qTrib", decimal_text(it.quantity, 4));
    x_.leaf("vUnTrib", decimal_text(it.unit_price, 2, 10));
    if (!is_zero(it.freight)) x_.leaf("vFrete", money(it.freight));
    if (!is_zero(it.insurance)) x_.leaf("vSeg", money(it.insurance));
    if (!is_zero(it.discount)) x_.leaf("vDesc", money(it.discount));
    if (!is_zero(it.other)) x_.leaf("vOutro", money(it.other));
    x_.leaf("indTot", "1");
    x_.optional("xPed", it.order_number);
    x_.optional("nItemPed", digits(it.order_item));
    x_.optional("nFCI", it.fci);
    x_.close("prod");
    x_.open("imposto");
    if (!is_zero(it.approximate_taxes)) x_.leaf("vTotTrib", money(it.approximate_taxes));
    icms(it.icms);
    // IPI is left out of consumer notes even if the item has it.
    if (it.ipi && !nfce()) ipi(*it.ipi);
    contribution("PIS", it.pis);
    contribution("COFINS", it.cofins);
    if (it.difal) difal(*it.difal);
    if (it.ibs_cbs) ibs_cbs(*it.ibs_cbs);
    x_.close("imposto");
    if (!it.returned_percent.empty() && !is_zero(it.returned_percent)) {
      x_.open("impostoDevol");
      x_.leaf("pDevol", decimal_text(it.returned_percent, 2));
      // This IPI element belongs to impostoDevol and holds only the returned amount; it is
      // separate from the one ipi() writes inside imposto.
      x_.open("IPI");
      x_.leaf("vIPIDevol", money(it.returned_ipi));
      x_.close("IPI");
      x_.close("impostoDevol");
    }
    x_.optional("infAdProd", it.additional);
    x_.close("det");
  }

  // Prints the totals held in the model and does not add up the items, so whoever fills the model
  // must keep both consistent. Only vIBS is summed here, from its state and municipal parts.
  void totals() {
    const Totals& t = m_.totals;
    x_.open("total");
    x_.open("ICMSTot");
    x_.leaf("vBC", money(t.icms_base));
    x_.leaf("vICMS", money(t.icms));
    x_.leaf("vICMSDeson", money(t.icms_relief));
    // Present as soon as one item has the interstate group, so that item groups and totals appear
    // together.
    if (std::any_of(m_.items.begin(), m_.items.end(), [](const Item& i) { return i.difal; })) {
      x_.leaf("vFCPUFDest", money(t.fcp_dest));
      x_.leaf("vICMSUFDest", money(t.icms_dest));
      x_.leaf("vICMSUFRemet", money(t.icms_origin));
    }
    x_.leaf("vFCP", money(t.fcp));
    x_.leaf("vBCST", money(t.st_base));
    x_.leaf("vST", money(t.st));
    x_.leaf("vFCPST", money(t.fcp_st));
    x_.leaf("vFCPSTRet", money(t.fcp_st_withheld));
    x_.leaf("vProd", money(t.products));
    x_.leaf("vFrete", money(t.freight));
    x_.leaf("vSeg", money(t.insurance));
    x_.leaf("vDesc", money(t.discount));
    x_.leaf("vII", money(t.import_tax));
    x_.leaf("vIPI", money(t.ipi));
    x_.leaf("vIPIDevol", money(t.ipi_returned));
    x_.leaf("vPIS", money(t.pis));
    x_.leaf("vCOFINS", money(t.cofins));
    x_.leaf("vOutro", money(t.other));
    x_.leaf("vNF", money(t.total));
    if (!is_zero(t.approximate_taxes)) x_.leaf("vTotTrib", money(t.approximate_taxes));
    x_.close("ICMSTot");
    if (std::any_of(m_.items.begin(), m_.items.end(),
                    [](const Item& i) { return i.ibs_cbs && !i.ibs_cbs->base.empty(); })) {
      x_.open("IBSCBSTot");
      x_.leaf("vBCIBSCBS", money(t.ibs_cbs_base));
      x_.open("gIBS");
      x_.open("gIBSUF");
      // Deferral, refund and presumed credit amounts in this block are fixed at zero rather than
      // read from the model.
      x_.leaf("vDif", "0.00");
      x_.leaf("vDevTrib", "0.00");
      x_.leaf("vIBSUF", money(t.ibs_uf));
      x_.close("gIBSUF");
      x_.open("gIBSMun");
      x_.leaf("vDif", "0.00");
      x_.leaf("vDevTrib", "0.00");
      x_.leaf("vIBSMun", money(t.ibs_mun));
      x_.close("gIBSMun");
      x_.leaf("vIBS", sum2(t.ibs_uf, t.ibs_mun));
      x_.leaf("vCredPres", "0.00");
      x_.leaf("vCredPresCondSus", "0.00");
      x_.close("gIBS");
      x_.open("gCBS");
      x_.leaf("vDif", "0.00");
      x_.leaf("vDevTrib", "0.00");
      x_.leaf("vCBS", money(t.cbs));
      x_.leaf("vCredPres", "0.00");
      x_.leaf("vCredPresCondSus", "0.00");
      x_.close("gCBS");
      x_.close("IBSCBSTot");
    }
    x_.close("total");
  }

  void transport() {
    const Transport& t = m_.transport;
    x_.open("transp");
    x_.leaf("modFrete", std::to_string(t.freight_mode));
    // A name or a document number is enough to open the group; an address, city or IE alone is
    // not.
    if (!t.carrier_name.empty() || !digits(t.carrier_cnpj).empty() ||
        !digits(t.carrier_cpf).empty()) {
      x_.open("transporta");
      if (!digits(t.carrier_cnpj).empty())
        x_.leaf("CNPJ", digits(t.carrier_cnpj));
      else if (!digits(t.carrier_cpf).empty())
        x_.leaf("CPF", digits(t.carrier_cpf));
      x_.optional("xNome", t.carrier_name);
      x_.optional("IE", t.carrier_ie);
      x_.optional("xEnder", t.carrier_address);
      x_.optional("xMun", t.carrier_city);
      x_.optional("UF", t.carrier_state);
      x_.close("transporta");
    }
    // The vehicle is written only for an NF-e whose destination is not 2, the interstate case;
    // otherwise the plate is dropped.
    if (!t.plate.empty() && !nfce() && m_.ide.destination != 2) {
      x_.open("veicTransp");
      x_.leaf("placa", t.plate);
      x_.optional("UF", t.plate_state);
      x_.close("veicTransp");
    }
    for (const Volume& v : t.volumes) {
      x_.open("vol");
      if (!is_zero(v.quantity)) x_.leaf("qVol", decimal_text(v.quantity, 0));
      x_.optional("esp", v.species);
      x_.optional("marca", v.brand);
      x_.optional("nVol", v.numbering);
      if (!is_zero(v.net_weight)) x_.leaf("pesoL", decimal_text(v.net_weight, 3));
      if (!is_zero(v.gross_weight)) x_.leaf("pesoB", decimal_text(v.gross_weight, 3));
      x_.close("vol");
    }
    x_.close("transp");
  }

  void billing() {
    // Consumer notes have no billing group. For the rest, either an invoice number or one
    // instalment is enough, and fat and dup are written independently of each other.
    if (nfce() || (m_.invoice_number.empty() && m_.instalments.empty())) return;
    x_.open("cobr");
    if (!m_.invoice_number.empty()) {
      x_.open("fat");
      x_.leaf("nFat", m_.invoice_number);
      x_.leaf("vOrig", money(m_.invoice_original));
      x_.leaf("vDesc", money(m_.invoice_discount));
      x_.leaf("vLiq", money(m_.invoice_net));
      x_.close("fat");
    }
    for (const Instalment& d : m_.instalments) {
      x_.open("dup");
      x_.leaf("nDup", d.number);
      x_.leaf("dVenc", d.due);
      x_.leaf("vDup", money(d.value));
      x_.close("dup");
    }
    x_.close("cobr");
  }

  void payment() {
    x_.open("pag");
    // The pag group needs at least one entry, so an empty list becomes means "90", no payment,
    // with a zero value. The loop below then has nothing to add.
    if (m_.payments.empty()) {
      x_.open("detPag");
      x_.leaf("tPag", "90");
      x_.leaf("vPag", "0.00");
      x_.close("detPag");
    }
    for (const Payment& p : m_.payments) {
      x_.open("detPag");
      // A negative indicator means it was not given.
      if (p.indicator >= 0) x_.leaf("indPag", std::to_string(p.indicator));
      x_.leaf("tPag", p.means);
      // Means "99" is "other" and needs a description, so "Outros" fills an empty one.
      if (p.means == "99") x_.leaf("xPag", p.description.empty() ? "Outros" : p.description);
      x_.leaf("vPag", money(p.value));
      x_.close("detPag");
    }
    if (!is_zero(m_.change)) x_.leaf("vTroco", money(m_.change));
    x_.close("pag");
  }

  void additional() {
    // Cleaning comes before both the empty test and the cut, so the 2000 and 5000 limits apply to
    // the text as it will be written.
    const std::string fisco = XmlText::clean(m_.fisco_info);
    const std::string cpl = XmlText::clean(m_.additional_info);
    if (fisco.empty() && cpl.empty()) return;
    x_.open("infAdic");
    x_.optional("infAdFisco", vb::Left(fisco, 2000));
    x_.optional("infCpl", vb::Left(cpl, 5000));
    x_.close("infAdic");
  }

  void technical() {
    // The presence test has to come first, since the second half dereferences the optional value.
    if (!m_.technical || digits(m_.technical->cnpj).empty()) return;
    const TechnicalResponsible& r = *m_.technical;
    x_.open("infRespTec");
    x_.leaf("CNPJ", digits(r.cnpj));
    x_.leaf("xContato", r.contact);
    x_.leaf("email", r.email);
    x_.leaf("fone", digits(r.phone));
    x_.close("infRespTec");
  }

  const NfeModel& m_;
  XmlText x_;
};

}  // namespace

// Works on the digits as text: trims spaces, sets the sign aside, splits at the first dot or
// comma, rounds at max_decimals and then drops trailing zeros down to decimals. With 2 decimals,
// "1234,5" gives "1234.50". Empty or blank text gives zero.
std::string decimal_text(std::string_view value, int decimals, int max_decimals) {
  // Guarantees that rounding never leaves fewer digits than the minimum asked for.
  if (max_decimals < decimals) max_decimals = decimals;
  std::string_view v = value;
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  bool negative = false;
  if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
    negative = v.front() == '-';
    v.remove_prefix(1);
  }
  const std::size_t dot = v.find_first_of(".,");
  std::string whole(v.substr(0, dot));
  std::string frac(dot == std::string_view::npos ? std::string_view() : v.substr(dot + 1));
  // Text that is not a plain number comes back unchanged. That includes thousands separators:
  // "1.234,56" splits at the dot, and the comma left in the fraction rejects it.
  if (whole.find_first_not_of("0123456789") != std::string::npos ||
      frac.find_first_not_of("0123456789") != std::string::npos)
    return value.empty() ? decimal_text("0", decimals, max_decimals) : std::string(value);
  if (whole.empty()) whole = "0";
  // Round half away from zero at max_decimals, on the digits themselves.
  std::string digits_all = whole + frac;
  // Number of digits that survive, counted over whole and fraction joined. For "1.23456" with 4
  // decimals it is 1 + 4 = 5, and the sixth digit, 6, rounds "12345" up to "12346".
  const std::size_t keep = whole.size() + static_cast<std::size_t>(max_decimals);
  if (digits_all.size() > keep) {
    const bool up = digits_all[keep] >= '5';
    digits_all.resize(keep);
    if (up) {
      std::size_t i = digits_all.size();
      while (i > 0) {
        --i;
        // A nine turns to zero and passes the carry to the left; the first other digit absorbs it
        // and ends the loop.
        if (digits_all[i] == '9') {
          digits_all[i] = '0';
        } else {
          ++digits_all[i];
          break;
        }
        // The carry ran past the first digit. For "9.999" with 2 decimals, "999" became "000" and
        // now "1000"; whole also grows by one, as only its length is used from here on, and the
        // split below gives "10" and "00".
        if (i == 0) {
          digits_all.insert(digits_all.begin(), '1');
          whole.insert(whole.begin(), '0');
        }
      }
    }
  } else {
    digits_all.append(keep - digits_all.size(), '0');
  }
  std::string w = digits_all.substr(0, whole.size());
  std::string f = digits_all.substr(whole.size());
  while (w.size() > 1 && w[0] == '0') w.erase(0, 1);
  while (static_cast<int>(f.size()) > decimals && f.back() == '0') f.pop_back();
  // A value that rounds to zero loses its sign, so "-0.001" with 2 decimals gives "0.00" and not
  // "-0.00".
  const bool zero = w == "0" && f.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !zero) ? "-" + w : w;
  if (!f.empty()) out += "." + f;
  return out;
}

// Modulo 11 with weights 2 to 9 repeating from the right. For "12" the sum is 2*2 + 1*3 = 7, so
// the digit is 11 - 7 = 4. Remainders 0 and 1 would give 11 and 10, which do not fit in one digit,
// and yield 0. The input must hold digits only.
int access_key_check_digit(std::string_view first43) {
  int weight = 2, sum = 0;
  for (auto it = first43.rbegin(); it != first43.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

std::string access_key(const std::string& state_code, const std::string& year_month,
                       const std::string& issuer_document, const std::string& model,
                       const std::string& series, const std::string& number, int emission_type,
                       const std::string& random_code) {
  // The widths 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 make 43 digits, and the check digit brings the key
  // to 44. An eleven-digit CPF is padded with zeros to 14.
  std::string key = left_zeros(state_code, 2) + left_zeros(year_month, 4) +
                    left_zeros(issuer_document, 14) + left_zeros(model, 2) + left_zeros(series, 3) +
                    left_zeros(number, 9) + std::to_string(emission_type % 10) +
                    left_zeros(random_code, 8);
  return key + std::to_string(access_key_check_digit(key));
}

std::string series_of_access_key(std::string_view access_key) {
  const std::string key = digits(access_key);
  // Punctuation and spaces are already gone at this point; any other length returns an empty
  // string.
  if (key.size() != 44) return {};
  // The series starts at 2 + 4 + 14 + 2 = 22. Parsing it drops leading zeros, so "001" gives "1",
  // the same form ide() writes.
  return std::to_string(std::stoi(key.substr(22, 3)));
}

NfeXmlResult build_nfe_xml(const NfeModel& model) {
  NfeXmlResult r;
  r.model = model.ide.model;
  r.environment = model.ide.environment;
  r.emission_type = model.ide.emission_type;
  const std::string& issued = model.ide.issued_at;  // "yyyy-MM-dd..."
  // Takes the two-digit year and the month by position: "2024-05-10" gives "24" and "05", hence
  // "2405". A text too short for that gives "0000".
  const std::string year_month =
      issued.size() >= 7 ? issued.substr(2, 2) + issued.substr(5, 2) : std::string("0000");
  r.access_key = access_key(
      model.ide.state_code, year_month,
      digits(model.issuer.cnpj).empty() ? model.issuer.cpf : model.issuer.cnpj, model.ide.model,
      model.ide.series, model.ide.number, model.ide.emission_type, model.ide.random_code);
  // A missing item list is reported but does not stop the build, so callers must look at problems
  // as well as at xml.
  if (model.items.empty()) r.problems.push_back("A nota fiscal não tem itens.");
  r.xml = Builder(model).build(r.access_key);
  return r;
}

}  // namespace fiscal::nfe::xml
