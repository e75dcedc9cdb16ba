// After the run's commit, on the finished document: the installation's follow-ups (the order's
// service orders closed, card data of the card receivables, participants' payables, the
// duplication and masking procedures, the delivery place), then services billed as accessory
// expense or freight on an ungrouped run, the receivables' branch in one installation and their
// account position from the fiscal model. Each step commits on its own; the document stays invoiced
// whatever they do.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/saved_document/unit_map.h"
#include "invoicing/run/run_services.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace invoicing {

namespace {

// The screen's dialog for an installation step, or a notice that it is not installed here.
void unavailable(const char* what) {
  vb::MsgBox(fmt::format("{} não está disponível nesta estação.", what),
             vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
}

void identify_card_titles(const RunState& s) {
  if (!s.screen->cash_desk_control ||
      Marn_Generic::GetSetting("ERP_FAT_CAIXA_IDENTIF_CARTAO") != "1") {
    return;
  }
  Marn_Generic::EndWork();
  if (s.screen->identify_card_titles) {
    s.screen->identify_card_titles(s.document_key);
  } else {
    unavailable("A identificação dos cartões das duplicatas");
  }
}

void participants_payables(const RunState& s) {
  const std::string db = Session().DatabaseUpper();
  for (const char* name : {"CORVESA", "FORNAVIUM", "QUIRNA", "DROSVANI", "FENWA", "JQV"}) {
    if (db == name) {
      Cls_Sell_Order().Gerar_Financeiro_Participantes(s.orders.front(), "FRETE OC: ", "FRETE OC: ");
      return;
    }
  }
}

void installation_procedures(const RunState& s) {
  if (Session().DatabaseUpper() != "ZPT") return;
  if (Marn_Generic::GetSetting("ZPT_DUPLICAR_NF_FATURAMENTO") == "1") {
    mod_Fiscal::Duplicar_Nota(s.document_key);
  }
  if (Marn_Generic::GetSetting("ZPT_MASCARA_AUTOMATICA") == "1") {
    mod_Fiscal::Mascarar_Nota(s.document_key);
  }
}

// The delivery place is offered when the customer has other places, or the document's delivery
// address is not the customer's own.
void offer_delivery_place(const RunState& s) {
  if (Marn_Generic::GetSetting("ERP_FAT_NFE_ENTREGA_AUTO") != "1") return;
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT (SELECT count(*) FROM QIX_Cliente_Enderecos WHERE clend_cust_fkey = $1),"
      " upper(btrim(COALESCE((SELECT fiou_deli_adrr FROM Fiscal_Document_Out WHERE fiou_pkey ="
      " $2), ''))) = upper(btrim(COALESCE((SELECT cust_deli_adrr FROM Customer WHERE cust_pkey"
      " = $1), '')))",
      {db::Value(s.customer), db::Value(s.document_key)});
  const bool other_places = rs.Fields(0).Value().to_long() > 0;
  const bool same_address = rs.Fields(1).Value().to_bool();
  if (!other_places && same_address) return;
  Marn_Generic::EndWork();
  if (s.screen->choose_delivery_place) {
    s.screen->choose_delivery_place(s.document_key);
  } else {
    unavailable("A escolha do local de entrega");
  }
}

// Converter_Servicos_Despesas: the flagged services leave the document and their value joins
// its accessory expenses or freight, and the document is recalculated; in a transaction of its
// own, undone whole on a failure.
void services_as_expenses(const RunState& s) {
  db::Connection& conn = Session().Connection();
  try {
    Marn_Generic::TransactionScope tx("");
    vb::Currency sums[2];
    const char* flags[2] = {"seli_invoice_servico_desp_acc", "seli_invoice_servico_frete"};
    bool any = false;
    for (int i = 0; i < 2; ++i) {
      db::Recordset rs = conn.open(
          std::string("DELETE FROM Fiscal_Document_Out_Sell_Order l USING Sell_Order_Iten o,"
                      " Fiscal_Document_Out_Item i WHERE l.fise_seli_fkey = o.seli_pkey AND"
                      " l.fise_fiot_fkey = i.fiot_pkey AND l.fise_fiou_fkey = $1 AND o.") +
              flags[i] +
              " = 1 RETURNING i.fiot_pkey, trunc(COALESCE(i.fiot_qty * i.fiot_unit_pric, 0), 2)",
          {db::Value(s.document_key)});
      std::vector<std::string> items;
      for (; !rs.EOF_(); rs.MoveNext()) {
        any = true;
        items.push_back(rs.Fields(0).Value().text_or_empty());
        sums[i] += rs.Fields(1).Value().to_currency();
      }
      for (const std::string& item : items) {
        conn.execute("DELETE FROM Fiscal_Document_Out_Item WHERE fiot_pkey = $1",
                     {db::Value(item)});
      }
    }
    if (any) {
      conn.execute(
          "UPDATE Fiscal_Document_Out SET fiou_desp_acce = COALESCE(fiou_desp_acce, 0) + $1,"
          " fiou_tran_valu = COALESCE(fiou_tran_valu, 0) + $2 WHERE fiou_pkey = $3",
          {db::Value(sums[0]), db::Value(sums[1]), db::Value(s.document_key)});
      fiscal::Cls_NotaFiscal().Recalcular(s.document_key, true, false, nullptr, true, false);
    }
    tx.commit();
  } catch (const std::exception&) {
    // The document stays as the run made it.
  }
}

void adjust_titles_branch(const RunState& s) {
  const std::string db = Session().DatabaseUpper();
  if (db == "KVD") {
    if (s.screen->take_lots) {
      s.screen->take_lots(s.document_key);
    } else {
      unavailable("A baixa automática dos lotes");
    }
  }
  if (db != "KRT") return;
  Session().Connection().execute(
      "UPDATE Account_ToReceive SET tore_site = '006' FROM Fiscal_Document_Out WHERE"
      " tore_fiou_fkey = fiou_pkey AND fiou_pkey = $1 AND btrim(fiou_site) = '002' AND"
      " tore_acpa_fkey = '002'",
      {db::Value(s.document_key)});
}

void titles_position(const RunState& s) {
  Session().Connection().execute(
      "UPDATE Account_ToReceive SET tore_acpo_fkey = fimo_acpo_fkey FROM Fiscal_Document_Out"
      " INNER JOIN Fiscal_Series ON fiou_seri = seri_pkey INNER JOIN Fiscal_Models ON"
      " seri_modelo = fimo_pkey WHERE tore_fiou_fkey = fiou_pkey AND fiou_pkey = $1 AND NOT"
      " fimo_acpo_fkey IS NULL",
      {db::Value(s.document_key)});
}

// The installation that closes the order's service orders once it is invoiced.
void close_service_orders(const RunState& s) {
  if (Session().DatabaseUpper() != "QIX_SOVRENA") return;
  if (run_services().close_order_service_orders) {
    run_services().close_order_service_orders(vb::Trim(s.orders.front()));
  } else {
    unavailable("O encerramento das ordens de serviço do pedido");
  }
}

}  // namespace

RunServices& run_services() { return Session().State<RunServices>(); }

void print_order_label(RunState& s) {
  const std::string order = vb::Trim(s.orders.front());
  Cls_Sell_Order sales;
  if (!sales.Eh_Encomenda(order)) return;
  Marn_Generic::EndWork();
  Marn_Generic::BeginWork("Imprimindo...");
  const double paid = sales.Pegar_Valor_Sinal(order) + sales.Pegar_Valor_Troca(order);
  Cls_Crystal report;
  report.AddFormula("f_sinal", vb::Currency::from_double(paid).to_fixed(2));
  report.WindowTitle("Etiqueta Encomenda - PREVIEW");
  report.WindowState(2);
  report.SelectionFormula(
      "{Sell_Order.vivi_pkey}='" +
      vb::Replace(vb::Replace(vb::Replace(order, "{", ""), "}", ""), "'", "''") + "'");
  report.Report_Filename("Etiqueta_Encomenda.rpt");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

void follow_up_after_commit(RunState& s) {
  close_service_orders(s);
  identify_card_titles(s);
  participants_payables(s);
}

void adjust_after_split(RunState& s) {
  installation_procedures(s);
  offer_delivery_place(s);
  if (!s.grouping) services_as_expenses(s);
  adjust_titles_branch(s);
  titles_position(s);
}

}  // namespace invoicing
