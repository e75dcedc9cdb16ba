#include "fiscal/nfe/danfe/danfe_nfce.h"

#include <exception>

#include "core/data/recordset_fields.h"
#include "core/interop/mod_api.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe/xml/nfe_document_xml.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "platform/db/connection.h"
#include "platform/reports/page.h"
#include "platform/reports/page_output.h"
#include "platform/reports/report.h"
#include "platform/vb/currency.h"

namespace fiscal::nfe::danfe {
namespace {

namespace fs = std::filesystem;

const char* means_name(const std::string& code) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"01", "Dinheiro"},          {"02", "Cheque"},
      {"03", "Cartão de Crédito"}, {"04", "Cartão de Débito"},
      {"05", "Crédito Loja"},      {"10", "Vale Alimentação"},
      {"11", "Vale Refeição"},     {"12", "Vale Presente"},
      {"13", "Vale Combustível"},  {"15", "Boleto Bancário"},
      {"16", "Depósito Bancário"}, {"17", "PIX"},
      {"18", "Transferência"},     {"19", "Programa de Fidelidade"},
      {"90", "Sem pagamento"}};
  for (const auto& [c, name] : kNames)
    if (code == c) return name;
  return "Outros";
}

// "1.234,50": the amount with two decimals in the regional marks.
std::string money(const std::string& value) {
  const vb::Currency v = vb::Currency::parse(value.empty() ? "0" : value).value_or(vb::Currency());
  std::string fixed = v.to_fixed(2);  // "-1234.50"
  const bool negative = !fixed.empty() && fixed[0] == '-';
  if (negative) fixed.erase(0, 1);
  std::string whole = fixed.substr(0, fixed.size() - 3);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ".");
  return (negative ? "-" : "") + whole + "," + fixed.substr(fixed.size() - 2);
}

// "3519 0511 2223 ..." : the key in groups of four.
std::string grouped(const std::string& key) {
  std::string out;
  for (std::size_t i = 0; i < key.size(); i += 4) {
    if (!out.empty()) out += ' ';
    out += key.substr(i, 4);
  }
  return out;
}

fs::path folder_of(const fs::path& given) {
  if (!given.empty()) return given;
  const std::string set = Marn_Generic::GetSetting("Report_Directory");
  std::error_code ec;
  if (!set.empty() && fs::is_regular_file(fs::path(set) / kDanfeNfceTemplate, ec)) return set;
  return mod_API::program_report_folder();
}

constexpr reports::PaperSize kRoll{"Bobina 80 mm", 226.77, 841.89};

}  // namespace

PreparedDanfe prepare_danfe_nfce(db::Connection& conn, const std::string& key,
                                 const fs::path& report_folder) {
  PreparedDanfe out;
  db::Recordset rs = conn.open(
      "SELECT d.fiou_nfe_chave_acesso, d.fiou_nfe_xml, x.fiex_nfe_qrCode FROM"
      " Fiscal_Document_Out d LEFT JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey ="
      " d.fiou_pkey WHERE d.fiou_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) {
    out.error = "A NFC-e " + key + " não foi encontrada.";
    return out;
  }
  const nfe::xml::DocumentModel read = nfe::xml::read_document_model(conn, key);
  const XmlDocument authorised = XmlDocument::parse(core::text_of(rs, "fiou_nfe_xml"));
  std::string access_key = core::trimmed(rs, "fiou_nfe_chave_acesso");
  if (access_key.empty()) access_key = nfe::xml::build_nfe_xml(read.model).access_key;
  std::string qr = authorised.value_or_empty("qrCode");
  if (qr.empty()) qr = core::trimmed(rs, "fiex_nfe_qrCode");

  const fs::path file = folder_of(report_folder) / kDanfeNfceTemplate;
  try {
    out.report = reports::Report::open(file);
  } catch (const std::exception&) {
    out.report.reset();
  }
  if (!out.report) {
    out.error = "O modelo do DANFE NFC-e não foi encontrado: " + file.string();
    return out;
  }
  reports::Report& r = *out.report;
  r.LogOn(&conn);
  r.SetPaper(kRoll, false);
  r.SetRecordSelectionFormula("{Fiscal_Document_Out.fiou_pkey} = " + formula_text(key));
  r.SetFormula("f_chave", formula_text(grouped(access_key)));
  r.SetFormula("f_qrcode", formula_text(qr));
  r.SetFormula("f_url_chave", formula_text(authorised.value_or_empty("urlChave")));
  r.SetFormula("f_homologacao", read.model.ide.environment == 2 ? "'1'" : "'0'");
  r.SetFormula("f_itens", formula_text(std::to_string(read.model.items.size())));
  const nfe::xml::Recipient& who = read.model.recipient;
  // The document and the name on lines of their own: together they do not fit the roll.
  if (who.present && !(who.cpf.empty() && who.cnpj.empty())) {
    r.SetFormula("f_consumidor",
                 formula_text("CONSUMIDOR " + std::string(who.cnpj.empty() ? "CPF: " : "CNPJ: ") +
                              (who.cnpj.empty() ? who.cpf : who.cnpj)));
    r.SetFormula("f_consumidor_nome", formula_text(who.name));
  }
  int n = 0;
  for (const nfe::xml::Payment& p : read.model.payments) {
    if (++n > 3) break;
    r.SetFormula("f_pag_" + std::to_string(n), formula_text(means_name(p.means)));
    r.SetFormula("f_val_" + std::to_string(n), formula_text(money(p.value)));
  }
  const std::string taxes = read.model.totals.approximate_taxes;
  if (taxes.find_first_of("123456789") != std::string::npos)
    r.SetFormula(
        "f_tributos",
        formula_text("Tributos Totais Incidentes (Lei Federal 12.741/2012): R$ " + money(taxes)));
  return out;
}

std::string print_danfe_nfce(db::Connection& conn, const std::string& key,
                             const DanfeNfceOutput& output) {
  PreparedDanfe prepared = prepare_danfe_nfce(conn, key, output.report_folder);
  if (!prepared.report) return prepared.error;
  try {
    if (!output.pdf.empty())
      prepared.report->Export(reports::kExportPdf, output.pdf);
    else
      prepared.report->PrintOut();
  } catch (const std::exception& e) {
    return std::string("O DANFE NFC-e não pôde ser impresso: ") + e.what();
  }
  return {};
}

}  // namespace fiscal::nfe::danfe
