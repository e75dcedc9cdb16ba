// The end of the receivables, inside the run's transaction. An ordinary run makes the document's
// agronomic prescriptions (when the installation asks for them) and the payables of its card
// fees. A down-payment run shows the non-fiscal receipt of the payments taken (on the branch's
// receipt printers) and turns the first order back into an open order: no closing type, no
// installment plan and nothing released, with the down payment kept as its titles.
#include <fmt/format.h>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/prescriptions/prescription_store.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

std::string device_model(db::Connection& conn, const std::string& sql,
                         std::vector<db::Value> params) {
  db::Recordset rs = conn.open(sql, std::span<const db::Value>(params));
  return rs.EOF_() ? std::string() : vb::UCase(core::trimmed(rs, 0));
}

struct ReceiptLine {
  std::string name;
  vb::Currency amount;
};

std::vector<ReceiptLine> receipt_lines(const RunState& s, db::Connection& conn) {
  std::vector<ReceiptLine> lines;
  vb::Currency total;
  if (!s.down_payment_titles.empty()) {
    db::Recordset sum = open_with_keys(
        conn, s.down_payment_titles,
        "SELECT SUM(tore_valu) FROM Account_ToReceive INNER JOIN Account_Payment_Type ON"
        " tore_acpa_fkey = acpa_pkey WHERE tore_pkey IN (",
        ")");
    // Titles none of whose payment types is registered sum to nothing: no receipt can say
    // what was paid.
    if (sum.Fields(0).Value().is_null()) {
      throw std::runtime_error("Os títulos do sinal não têm forma de pagamento cadastrada.");
    }
    total = sum.Fields(0).Value().to_currency();
  }
  db::Recordset rs =
      total > vb::Currency()
          ? open_with_keys(conn, s.down_payment_titles,
                           "SELECT MAX(acpa_nome_ecf), SUM(tore_valu) FROM Account_ToReceive"
                           " INNER JOIN Account_Payment_Type ON tore_acpa_fkey = acpa_pkey"
                           " WHERE tore_pkey IN (",
                           ") GROUP BY tore_acpa_fkey ORDER BY tore_acpa_fkey")
          : conn.open(
                "SELECT 'ORDEM', fiou_valu FROM Fiscal_Document_Out INNER JOIN"
                " Fiscal_Document_Out_Ex ON fiex_fiou_fkey = fiou_pkey WHERE"
                " fiex_troca_vivi_fkey = $1 ORDER BY fiou_pkey",
                {db::Value(s.orders.front())});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value amount = rs.Fields(1).Value();
    lines.push_back({core::trimmed(rs, 0),
                     amount.is_null() ? vb::Currency() : cut_cents(amount.to_currency())});
  }
  return lines;
}

// Imprimir_Sinal: true when the receipt was shown or is not needed on this branch's devices.
bool print_down_payment_receipt(const RunState& s, db::Connection& conn) {
  const std::string sat = device_model(
      conn,
      "SELECT seri_modelo_ecf FROM Fiscal_Series WHERE seri_modelo = '59' AND seri_filial = $1"
      " ORDER BY seri_pkey LIMIT 1",
      {db::Value(Session().BranchCode)});
  const std::string printer =
      device_model(conn,
                   "SELECT seri_modelo_ecf FROM Fiscal_Series WHERE seri_ecf = 1 ORDER BY seri_pkey"
                   " LIMIT 1",
                   {});
  if (sat != "ELGIN" && printer != "SWEDA") return true;
  try {
    const std::vector<ReceiptLine> lines = receipt_lines(s, conn);
    if (lines.empty() || lines.front().amount <= vb::Currency() || sat != "ELGIN" ||
        !s.screen->show_receipt) {
      return true;
    }
    Marn_Generic::BeginWork("Imprimindo o Relatório ...");
    Cls_Crystal report;
    report.WindowTitle(s.screen->caption + " - PREVIEW");
    report.WindowState(2);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    report.Report_Filename("Sinal.rpt");
    report.SelectionFormula("{Site.site_site}='" + vb::Replace(Session().BranchCode, "'", "''") +
                            "'");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string n = fmt::format("{:02d}", i + 1);
      report.AddFormula("f_historico_" + n, "'" + vb::Replace(lines[i].name, "'", "''") + "'");
      report.AddFormula("f_valor_" + n, lines[i].amount.to_fixed(2));
    }
    report.ShowReport(false, false, false);
    Marn_Generic::EndWork();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The first order becomes an open order again; its down payment stays as its titles.
void reset_order(const RunState& s, db::Connection& conn) {
  const db::Value order(vb::Trim(s.orders.front()));
  conn.execute("UPDATE Sell_Order SET vivi_tipo_fechamento = 0 WHERE vivi_pkey = $1", {order});
  conn.execute(
      "DELETE FROM Sell_Order_ToReceive_Detail WHERE sotd_seto_fkey IN (SELECT seto_pkey FROM"
      " Sell_Order_ToReceive WHERE seto_vivi_fkey = $1)",
      {order});
  conn.execute("DELETE FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1", {order});
  conn.execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = 0 WHERE seli_vivi_fkey = $1",
               {order});
}

}  // namespace

void finish_receivables(RunState& s) {
  db::Connection& conn = Session().Connection();
  if (!s.down_payment) {
    if (Marn_Generic::GetSetting("SELLER_GERA_RECEITA") == "1") {
      Marn_Generic::ShowWorkForm("Gerando receitas...");
      prescriptions::create_for_invoice(conn, s.document_key);
    }
    // The card administration's fee on each card receivable, owed to the administrator.
    fiscal::Cls_NotaFiscal::Gera_Taxa_Adm_Pagar(s.document_key);
    return;
  }
  if (!print_down_payment_receipt(s, conn)) throw RunStop(kReceiptFailedMessage);
  reset_order(s, conn);
}

}  // namespace invoicing
