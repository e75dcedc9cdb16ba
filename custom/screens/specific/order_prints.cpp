/*
 * Prints sales orders and their trade bills, as previews or as PDF files in a folder per order,
 * and sends exported orders out for signature. Imprimir_Pedido reads the order head and branches
 * on the database: quenda_order prints the order with its vouchers and bills, while elsewhere
 * standard_template picks the layout of a single report. Both bill prints pass through
 * write_words, which stores the amounts in words and returns the selection formula.
 * install_order_prints hooks the print functions into the sales module.
 */
#include "custom/screens/specific/order_prints.h"

#include <filesystem>
#include <system_error>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/interop/mod_api.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "custom/specific/matrix_order_print.h"
#include "custom/specific/order_prints_store.h"
#include "finance/dialogs/portfolio_store.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "platform/reports/report.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/order_print_services.h"

namespace custom::Mod_Specific_Customer {
namespace {

namespace store = order_prints_store;
namespace fs = std::filesystem;

constexpr const char* kBusy = "Imprimindo o Relatório ...";
constexpr const char* kOrderTitle = "Pedido de Venda - PREVIEW";
constexpr const char* kBillsTitle = "Duplicatas - PREVIEW";
constexpr const char* kNotFound = "Pedido não encontrado.";
// The Quenda firm's technical reserve leaves out the payables of this cash-flow account; its
// trade bills are those of these payment types, and of "001" when due after the issue day.
constexpr const char* kNotReserveCashFlow = "010010019";
const std::vector<std::string> kTradeBillTypes = {"006", "010", "025", "027",
                                                  "028", "029", "030", "031"};
constexpr const char* kLateTradeBillType = "001";
// The export models of the Soldran group, in the order the choice lists them.
constexpr const char* kSoldranDatabases[] = {"SOLDRAN", "VARDELO", "TIRMONA", "FABRICA_LORSETA",
                                             "BRENQUIM"};

db::Connection& conn() { return Session().Connection(); }

// Removes every brace, so {1A2B} becomes 1A2B; key_selection compares vivi_pkey in that form.
std::string without_braces(const std::string& key) {
  return vb::Replace(vb::Replace(key, "{", ""), "}", "");
}

std::string key_selection(const std::string& key) {
  return "{Sell_Order.vivi_pkey} = " + fiscal::formula_text(without_braces(key));
}

// Sets a first template; standard_template may replace the file name afterwards, so this must run
// before it.
void report_basics(Cls_Crystal& report, const std::string& title, const std::string& file) {
  report.WindowTitle(title);
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(file);
}

// The prepared report written as a PDF file; false when the template could not be opened
// (the runner told the user) or the file could not be written.
bool export_pdf(Cls_Crystal& report, const fs::path& file) {
  const std::shared_ptr<reports::Report> prepared = report.ShowReport(false, true, false);
  if (!prepared) return false;
  prepared->Export(reports::kExportPdf, file);
  return true;
}

// The names are compared exactly, so callers must pass the database name in upper case.
bool soldran_database(const std::string& database) {
  for (const char* name : kSoldranDatabases)
    if (database == name) return true;
  return false;
}

// The export folder of the order number, created and emptied; only a folder named after an
// order number is ever emptied.
std::string export_folder(const std::string& number) {
  const std::string name = number_file_form(number);
  // An empty name would make the path the temporary folder itself, and the loop below would delete
  // its files.
  if (name.empty()) return {};
  const fs::path folder = fs::path(mod_API::GetPrivateTempFolder()) / name;
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code ignored;
    // Subfolders are left alone, and a file that cannot be removed is skipped. Clearing matters
    // because Enviar_Assinatura_Digital takes the presence of the PDF as the sign that the export
    // worked.
    if (entry.is_regular_file(ignored)) fs::remove(entry.path(), ignored);
  }
  return folder.string() + "/";
}

// The order's template in every installation but the Quenda firm's: by currency (the Soldran
// group choosing its export model) and by the branch's country. False when the choice was
// given up.
bool standard_template(Marn_Generic::BusyWork& busy, const store::OrderHead& order,
                       Cls_Crystal& report) {
  const std::string database = Session().DatabaseUpper();
  if (!order.currency.empty()) {
    if (soldran_database(database)) {
      // The busy message is taken down while the user chooses and put back before printing.
      busy.end();
      // A leftover instance could still hold its entries and would then list the four models
      // twice, with indexes the tests below do not know.
      Forms().unload<frmGeneric_Combo>();
      frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
      dialog.SetCaption("Impressão de Pedido - Exportação");
      dialog.Permitir_Vazio(false);
      dialog.panMessage.SetCaption("Selecione o modelo para impressão");
      for (const char* entry :
           {"ESPANHOL - COM NCM", "ESPANHOL - SEM NCM", "INGLÊS - COM NCM", "INGLÊS - SEM NCM"})
        dialog.cboGeneric.AddItem(entry);
      dialog.ShowModal();
      // The answers are read before the unload, after which the dialog reference must not be used.
      const bool chosen = dialog.Sucess();
      const int index = dialog.cboGeneric.ListIndex();
      Forms().unload<frmGeneric_Combo>();
      if (!chosen) return false;
      busy.message(kBusy);
      // The index follows the list above: 0 and 1 are Spanish, 2 and 3 English, and the odd ones
      // go without NCM. Index 3 therefore gives the English template with f_ncm set to "0".
      const bool english = index == 2 || index == 3;
      report.Report_Filename(english ? "Seller_Sell_Order_Externo_En.rpt"
                                     : "Seller_Sell_Order_Externo_Es.rpt");
      report.AddFormula("f_ncm", index == 1 || index == 3 ? "\"0\"" : "\"1\"");
      return true;
    }
    report.Report_Filename("Seller_Sell_Order_Externo.rpt");
    // Matches the word anywhere in the description whatever its case, so "Euro" sets f_moeda to
    // "1" and a description without it to "0".
    const bool euro = vb::UCase(store::currency_description(conn(), order.currency)).find("EURO") !=
                      std::string::npos;
    report.AddFormula("f_moeda", euro ? "\"1\"" : "\"0\"");
    return true;
  }
  // Reached only for orders without a currency; the country is that of the session's branch, and
  // one not named here gets the general template.
  const std::string country = vb::UCase(store::branch_country(conn(), Session().BranchCode));
  report.Report_Filename(country == "PERU"    ? "Seller_Sell_Order_Peru.rpt"
                         : country == "CHILE" ? "Seller_Sell_Order_Chile.rpt"
                                              : "Seller_Sell_Order.rpt");
  return true;
}

// The Quenda firm's order: every order bearing the number in one print unless one of them has
// a returned (negative) item; then its technical reserve, one voucher per payable (previews
// only), and its trade bills.
void quenda_order(const std::string& key, const store::OrderHead& order, bool export_mode,
                  const std::string& folder) {
  Cls_Crystal report;
  report_basics(report, kOrderTitle, "Seller_Sell_Order.rpt");
  report.Mail_FileName("PV_" + order.number);
  report.SelectionFormula(store::negative_items(conn(), order.number) > 0
                              ? key_selection(key)
                              : "{Sell_Order.vivi_docu_numb} = " +
                                    fiscal::formula_text(order.number));
  if (!export_mode) {
    report.ShowReport(false, false, false);
    for (const std::string& payable :
         store::reserve_payables(conn(), order.number, kNotReserveCashFlow)) {
      Cls_Crystal voucher;
      report_basics(voucher, "Reserva Técnica - PREVIEW", "Quenda_Reserva_Tecnica.rpt");
      voucher.SelectionFormula("{account_topay.topa_pkey} = " + fiscal::formula_text(payable));
      voucher.ShowReport(false, false, false);
    }
  } else if (!export_pdf(report,
                         fs::path(folder) / ("PV_" + number_file_form(order.number) + ".PDF"))) {
    // Without the order's PDF the run stops here, so no bills are exported and no amounts in words
    // are written.
    return;
  }
  const std::vector<std::string> bills =
      store::trade_bill_receivables(conn(), order.number, kTradeBillTypes, kLateTradeBillType);
  if (!bills.empty()) Imprimir_Duplicata(bills, export_mode, folder, order.number);
}

// Writes the amounts in words of the receivables, all or none; the selection of their rows.
std::string write_words(const std::vector<store::Receivable>& receivables) {
  std::string selection;
  Marn_Generic::TransactionScope tx("Mod_Specific_Customer.Imprimir_Duplicata");
  for (const store::Receivable& r : receivables) {
    const double amount = Marn_Generic::SqlNumberValue(db::Value(r.value), 2);
    finance::dialogs::write_value_in_words(
        r.key, Marn_Generic::NumberToWords(amount, 1, "Real", "Reais", "Centavo", "Centavos"));
    selection += (selection.empty() ? "" : " OR ") + std::string("{Account_ToReceive.tore_pkey}=") +
                 fiscal::formula_text(r.key);
  }
  // Committed here so the words are stored before either caller runs its report.
  tx.commit();
  return "(" + selection + ")";
}

}  // namespace

// Turns 12.345 into 12_345 for folder and file names. The exports and the check in
// Enviar_Assinatura_Digital build their names through it, so they must keep sharing this one form.
std::string number_file_form(const std::string& number) {
  return vb::Trim(vb::Replace(number, ".", "_"));
}

// Sets folder only in export mode and for an order that was found; otherwise the caller's string
// stays as it was.
void Imprimir_Pedido(const std::string& order_key, bool export_pdf_files, std::string& folder) {
  Marn_Generic::BusyWork busy(kBusy);
  const store::OrderHead order = store::order_head(conn(), order_key);
  if (!order.found || order.number.empty()) {
    busy.end();
    ui::MsgBox(kNotFound, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  const bool quenda = Session().DatabaseUpper() == kQuendaMainDatabase;
  if (export_pdf_files) folder = export_folder(order.number);
  if (quenda) {
    quenda_order(order_key, order, export_pdf_files, folder);
    return;
  }
  Cls_Crystal report;
  report_basics(report, kOrderTitle, "Seller_Sell_Order.rpt");
  report.SelectionFormula(key_selection(order_key));
  report.Mail_FileName("PV_" + order.number);
  if (!standard_template(busy, order, report)) return;
  report.ShowReport(false, false, false);
}

void Imprimir_Pedido_Modelo_2(const std::string& order_key) {
  Marn_Generic::BusyWork busy(kBusy);
  Cls_Crystal report;
  report_basics(report, kOrderTitle, "Seller_Sell_Order_Modelo_2.rpt");
  report.SelectionFormula(key_selection(order_key));
  report.Mail_FileName("PV_" + store::order_head(conn(), order_key).number);
  report.ShowReport(false, false, false);
}

void Enviar_Assinatura_Digital(const std::string& order_key) {
  std::string folder;
  // Imprimir_Pedido returns nothing, so success is judged below by whether the PDF exists in the
  // folder it filled in.
  Imprimir_Pedido(order_key, true, folder);
  const store::OrderHead order = store::order_head(conn(), order_key);
  // Imprimir_Pedido has already told the user that the order was not found.
  if (!order.found) return;
  std::error_code ec;
  if (folder.empty() ||
      !fs::exists(fs::path(folder) / ("PV_" + number_file_form(order.number) + ".PDF"), ec)) {
    ui::MsgBox("O pedido não pôde ser exportado: nada foi enviado para a assinatura digital.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  std::string msg_id, error;
  Cls_Interop interop;
  // The body joins folder, order key and number with bars; the folder ends in a slash and the
  // number keeps its dots, unlike the PDF's name.
  if (!interop.Send_Message(2, interop_subjects::D4SIGN_SEND, msg_id, "",
                            folder + "|" + order_key + "|" + order.number, error, "", true)) {
    ui::MsgBox("Ocorreu um erro durante a chamada:\r\n\r\n" + error,
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
}

void Imprimir_Duplicata(const std::vector<std::string>& receivables, bool export_pdf_files,
                        const std::string& folder, const std::string& order_number) {
  const std::vector<store::Receivable> rows = store::receivables(conn(), receivables);
  // Checked before the busy message and before write_words, which needs at least one row.
  if (rows.empty()) return;
  Marn_Generic::BusyWork busy(kBusy);
  Cls_Crystal report;
  report_basics(report, kBillsTitle, "Finance_Account_ToReceive_Dupl.rpt");
  report.SelectionFormula(write_words(rows));
  if (!export_pdf_files) {
    report.ShowReport(false, false, false);
    return;
  }
  // The folder and the number make up the file's path; lacking either, the function ends without a
  // PDF and the words already written stay.
  if (folder.empty() || number_file_form(order_number).empty()) return;
  export_pdf(report, fs::path(folder) / ("DUP_" + number_file_form(order_number) + ".PDF"));
}

// Works like Imprimir_Duplicata on the receivables found by the order's key, with another template
// and as a preview only.
void Imprimir_Duplicatas_Terceiros(const std::string& order_key) {
  const std::vector<store::Receivable> rows = store::order_receivables(conn(), order_key);
  if (rows.empty()) return;
  Marn_Generic::BusyWork busy(kBusy);
  Cls_Crystal report;
  report_basics(report, kBillsTitle, "Finance_Account_ToReceive_Dupl_Terceiros.rpt");
  report.SelectionFormula(write_words(rows));
  report.ShowReport(false, false, false);
}

}  // namespace custom::Mod_Specific_Customer

namespace custom {

void install_order_prints() {
  namespace m = Mod_Specific_Customer;
  // The sales module reaches these functions through this table, so a changed signature here needs
  // the same change in OrderPrintServices.
  sales::OrderPrintServices& s = sales::order_print_services();
  s.print_order = m::Imprimir_Pedido;
  s.print_order_model_2 = m::Imprimir_Pedido_Modelo_2;
  s.send_for_signature = m::Enviar_Assinatura_Digital;
  s.print_trade_bills = m::Imprimir_Duplicata;
  s.print_third_party_bills = m::Imprimir_Duplicatas_Terceiros;
  s.matrix_print = m::Imprimir_Pedido_Matricial_Instalacao;
}

}  // namespace custom
