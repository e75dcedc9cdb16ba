#include "fiscal/screens/printing/nota_fiscal_printing.h"

#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/reports/voqmarn_specific.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "forms/reports/fiscal_print_state.h"
#include "forms/reports/fiscal_print_store.h"
#include "forms/screens/reports/frm_Print.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "stock/posting/stock_store.h"

namespace fiscal {
namespace {

constexpr int kOkButton = 1;
constexpr int kWarningIcon = 1;
constexpr int kInformationIcon = 3;

struct SeriesPrinting {
  bool ecf = false;
  std::string ecf_model;
  std::string model;
  bool sat_cloud = false;
  bool show_print = false;
  bool print_order_number = false;
};

SeriesPrinting series_printing(db::Connection& conn, const std::string& series) {
  SeriesPrinting s;
  db::Recordset rs = conn.open(
      "SELECT seri_ecf, seri_modelo_ecf, seri_modelo, seri_sat_cloud, seri_show_print, "
      "seri_print_vivi_number FROM Fiscal_Series WHERE seri_pkey = $1",
      {db::Value(series)});
  if (rs.EOF_()) return s;
  s.ecf = core::flag(rs, "seri_ecf");
  s.ecf_model = vb::UCase(core::trimmed(rs, "seri_modelo_ecf"));
  s.model = core::trimmed(rs, "seri_modelo");
  s.sat_cloud = core::flag(rs, "seri_sat_cloud");
  s.show_print = core::flag(rs, "seri_show_print");
  s.print_order_number = core::flag(rs, "seri_print_vivi_number");
  return s;
}

std::string document_series(db::Connection& conn, const std::string& document) {
  db::Recordset rs =
      conn.open("SELECT fiou_seri FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {document});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

// The highest number of the sales orders the document was invoiced from; "" for none.
std::string order_number(db::Connection& conn, const std::string& document) {
  db::Recordset rs = conn.open(
      "SELECT max(v.vivi_docu_numb) FROM Fiscal_Document_Out_Sell_Order s "
      "JOIN Sell_Order v ON v.vivi_pkey = s.fise_vivi_fkey WHERE s.fise_fiou_fkey = $1",
      {document});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string printed_form(const std::string& number) { return Voq_Proc::ZeroFill(number, 10); }

std::string counter_plus_one(const std::string& counter) {
  const double n = vb::Val(counter);
  return printed_form(std::to_string(static_cast<long long>(n) + 1));
}

// The number carried to the document's stock movements, receivables and their fee payables.
// Receivables born from a renegotiation keep theirs.
void carry_number(db::Connection& conn, const std::string& document, const std::string& number) {
  conn.execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2 WHERE fiou_pkey = $1",
               {document, number});
  stock::number_document_movements(conn, document, number);
  const bool with_count = Marn_Generic::GetSetting("TORE_DOC_TOTAL_PARCELAS") == "1";
  conn.execute(
      "WITH own AS (SELECT tore_pkey, row_number() OVER (ORDER BY tore_due__date, tore_pkey) AS n,"
      " count(*) OVER () AS total FROM Account_ToReceive WHERE tore_fiou_fkey = $1 AND tore_pkey"
      " NOT IN (SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation"
      " WHERE rere_new__tore_fkey IS NOT NULL)) "
      "UPDATE Account_ToReceive t SET tore_docu_numb = $2 || '/' || own.n || "
      "CASE WHEN $3::int = 1 THEN '-' || own.total ELSE '' END FROM own "
      "WHERE t.tore_pkey = own.tore_pkey",
      {document, number, db::Value(with_count ? 1 : 0)});
  conn.execute(
      "UPDATE Account_ToPay SET topa_docu_numb = left(replace(topa_docu_numb, '@DOCUMENTO', $2),"
      " 20), topa_desc = left(replace(topa_desc, '@DOCUMENTO', $2), 120), topa_memo ="
      " replace(topa_memo, '@DOCUMENTO', $2) WHERE topa_taxa_tore_fkey IN (SELECT tore_pkey"
      " FROM Account_ToReceive WHERE tore_fiou_fkey = $1)",
      {document, number});
}

bool numbering_without_output(const std::string& document, std::string& series) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_NotaFiscal.Print_TMP()");
  const std::string order = order_number(conn, document);
  std::string number;
  if (series_printing(conn, series).print_order_number && !order.empty()) {
    number = printed_form(order);
  } else {
    series = document_series(conn, document);
    number = take_printed_number(conn, series);
  }
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2, fiou_stat = '4', "
      "fiou_prin_date = GETDATE(), fiou_date = GETDATE() WHERE fiou_pkey = $1",
      {document, number});
  carry_number(conn, document, number);
  tx.commit();
  return true;
}

bool print_form(const std::string& document, const std::string& series, bool to_file,
                const SeriesPrinting& s) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs =
      conn.open("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {document});
  const std::string own = rs.EOF_() ? std::string() : core::trimmed(rs, 0);
  std::string number;
  bool reprint = true;
  if (!own.empty()) {
    number = printed_form(own);
  } else if (const std::string order = order_number(conn, document);
             s.print_order_number && !order.empty()) {
    number = printed_form(order);
  } else {
    number = next_printed_number(conn, series);
    reprint = false;
  }
  auto form = std::make_unique<frm_Print>();
  form->Load();
  if (to_file) form->chkPrintToFile.SetValue(1);
  form->FiouPkey(document);
  form->sSerie = series;
  form->sNumberSeq = number;
  form->Reimpressao(reprint);
  form->ShowModal();
  vb::DoEvents();
  if (form->loaded()) form->Unload();
  return forms::fiscal_print_state().bNF_Printed;
}

bool cfe_sat(const std::string& document, const SeriesPrinting& s) {
  forms::FiscalPrintState& state = forms::fiscal_print_state();
  if (vb::MsgBox("Confirma geração e transmissão da CF-e SAT?", vb::vbYesNo + vb::vbQuestion,
                 Voq_Proc::kMessageTitle) != vb::vbYes) {
    state.bNF_Printed = false;
    return false;
  }
  const bool issued = Cls_NotaFiscal::Print_CFE_SAT(document, true, s.sat_cloud);
  state.bNF_Printed = issued;
  if (s.sat_cloud || !issued) return issued;
  while (vb::MsgBox("O SAT foi IMPRESSO corretamente?\r\n\r\nNÃO: O SAT será reimpresso.\r\n"
                    "SIM: Operação concluída com sucesso.",
                    vb::vbYesNo + vb::vbQuestion, Voq_Proc::kMessageTitle) == vb::vbNo) {
    Cls_NotaFiscal::RePrint_CFE_SAT(document);
  }
  return true;
}

}  // namespace

FiscalPrinterDevice& fiscal_printer_device() { return Session().State<FiscalPrinterDevice>(); }

std::string next_printed_number(db::Connection& conn, const std::string& series) {
  return counter_plus_one(Marn_Generic::GetSetting(forms::print_counter_key(series), &conn));
}

std::string take_printed_number(db::Connection& conn, const std::string& series) {
  if (conn.transaction_depth() == 0) {
    throw std::logic_error(
        "fiscal::take_printed_number: a printed number is taken inside the transaction that "
        "writes it, and no transaction is open");
  }
  const std::string key = forms::print_counter_key(series);
  // Every row of the key, in one order, so two takers queue on the first one; a series without
  // its row gets one, so its numbers never repeat.
  forms::lock_print_counter(conn, series);
  const std::string number = next_printed_number(conn, series);
  conn.execute("UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1", {key, number});
  return number;
}

bool Cls_NotaFiscal::PrintDocument(const std::string& sFiou_Pkey, bool bPrintToFile) {
  db::Connection& conn = Session().Connection();
  forms::FiscalPrintState& state = forms::fiscal_print_state();
  std::string series = document_series(conn, sFiou_Pkey);
  const SeriesPrinting s = series_printing(conn, series);
  if (s.ecf) {
    if (bPrintToFile) {
      Voq_Proc::ShowTaskDialog(nullptr, "Função Indisponível",
                               "A opção de visualização não está disponível para cupom fiscal.", "",
                               Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter, kOkButton,
                               kWarningIcon, kInformationIcon);
      return false;
    }
    state.bNF_Printed = (s.ecf_model == "ELGIN" || s.ecf_model == "SWEDA")
                            ? VoqMarn_Specific::PrintECFOther(sFiou_Pkey)
                            : Print_ECF_Bematech(sFiou_Pkey);
    return state.bNF_Printed;
  }
  if (s.model == "59") return cfe_sat(sFiou_Pkey, s);
  if (s.show_print) return print_form(sFiou_Pkey, series, bPrintToFile, s);
  state.bNF_Printed = Print_TMP(sFiou_Pkey, series);
  return state.bNF_Printed;
}

bool Cls_NotaFiscal::Print_TMP(const std::string& sFiou_Pkey, std::string& sSerie) {
  std::string series = sSerie;
  try {
    if (!numbering_without_output(sFiou_Pkey, series)) return false;
  } catch (const std::exception&) {
    return false;  // the transaction undid every write of the numbering
  }
  sSerie = series;
  return true;
}

void Cls_NotaFiscal::PrintConfirm(const std::string& sFiou_Pkey, const std::string& sSerie,
                                  const std::string& sNumberSeq) {
  db::Connection& conn = Session().Connection();
  const std::string number = printed_form(sNumberSeq);
  const vb::DateTime now = vb::Now();
  Marn_Generic::TransactionScope tx("Cls_NotaFiscal.PrintConfirm()");
  const std::string key = forms::print_counter_key(sSerie);
  forms::lock_print_counter(conn, sSerie);
  conn.execute("UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1", {key, number});
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2, fiou_stat = '4', fiou_prin_date = $3, "
      "fiou_out__date = $3, fiou_date = $3 WHERE fiou_pkey = $1",
      {db::Value(sFiou_Pkey), db::Value(number), db::Value(now)});
  stock::number_document_movements(conn, sFiou_Pkey, number);
  tx.commit();
}

bool Cls_NotaFiscal::Print_ECF_Bematech(const std::string& sFiou_Pkey) {
  const std::shared_ptr<reports::FiscalPrinter> printer = fiscal_printer_device().printer;
  if (!printer || sFiou_Pkey.empty()) return false;
  reports::FiscalCoupon coupon;
  coupon.document = sFiou_Pkey;
  db::Recordset rs = Session().Connection().open(
      "SELECT fiot_prod_bar__code, fiot_prod_desc, fiot_prod_unit, fiot_qty, fiot_unit_pric, "
      "round(COALESCE(fiot_qty, 0) * COALESCE(fiot_unit_pric, 0), 2) AS total "
      "FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1 ORDER BY fiot_pkey",
      {sFiou_Pkey});
  for (; !rs.EOF_(); rs.MoveNext()) {
    reports::FiscalCouponItem item;
    item.code = core::trimmed(rs, 0);
    item.description = core::trimmed(rs, 1);
    item.unit = core::trimmed(rs, 2);
    item.quantity =
        rs.Fields(3).Value().is_null() ? vb::Currency() : rs.Fields(3).Value().to_currency();
    item.unit_price =
        rs.Fields(4).Value().is_null() ? vb::Currency() : rs.Fields(4).Value().to_currency();
    item.total = rs.Fields(5).Value().to_currency();
    coupon.total += item.total;
    coupon.items.push_back(std::move(item));
  }
  return printer->print_coupon(coupon);
}

}  // namespace fiscal
