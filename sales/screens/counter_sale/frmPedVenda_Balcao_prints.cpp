// The counter's prints from its maintenance list: the list of the period's orders, the
// synthetic sales reports net of rebates of one installation, the print of an order or of a
// budget, and an order's labels. Each fills a report request and opens its preview, from which
// the user prints, exports or mails; keys are bound into the selection without their braces.
#include <fmt/format.h>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/reports/marn_generic_reports.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/counter_sale/service_order_tab.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace sales::counter_sale {
namespace {

constexpr const char* kPrinting = "Imprimindo o Relatório ...";
constexpr const char* kSovrena = "QIX_SOVRENA";

// A key as a text of the formula language: no braces, its quotes doubled.
std::string formula_key(const std::string& key) {
  // Braces go first and quotes are doubled last, before the outer pair is added: {AB'1} becomes
  // 'AB''1'. An empty key gives '', which is still a valid text in the formula.
  return "'" + vb::Replace(vb::Replace(vb::Replace(key, "{", ""), "}", ""), "'", "''") + "'";
}

// The date is written as a call with year, month and day, so the selection does not depend on
// regional date settings: 5 March 2024 becomes date(2024,03,05).
std::string formula_date(const vb::DateTime& d) {
  return "date(" + vb::Format(d, "yyyy,mm,dd") + ")";
}

// The day after the last of a period: the whole last day counts, whatever the hour of its
// documents.
vb::DateTime day_after(const vb::DateTime& d) { return vb::DateAdd("d", 1, d.date_part()); }

// The request every print of the counter fills: maximised, from the report folder.
void prepare(Cls_Crystal& report, const std::string& title, const std::string& file) {
  report.WindowTitle(title);
  report.WindowState(2);
  report.Report_Filename(file);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
}

// The model chosen in the one-combo dialog: its title and template; none when not confirmed.
std::optional<std::pair<std::string, std::string>> choose_model(
    const std::string& caption, std::initializer_list<std::pair<const char*, const char*>> models) {
  frmGeneric_Combo& pick = Forms().renew<frmGeneric_Combo>();
  // The models passed in are offered only under this one database, whatever the letter case of its
  // name. Under any other, this function adds nothing to the combo.
  if (vb::UCase(Session().Database) == kSovrena)
    for (const auto& [title, file] : models)
      pick.cboGeneric.AddItem(std::string(title) + std::string(200, ' ') + file);
  pick.SetCaption(caption);
  pick.panMessage.SetCaption("Selecione o modelo previamente configurado.");
  pick.ShowModal();
  std::optional<std::pair<std::string, std::string>> chosen;
  if (pick.Sucess()) {
    // Each line added above holds the title, 200 spaces and the template name, so the list shows
    // the title and the padding keeps the two apart. Fifty characters are read from each end and
    // trimmed, so a longer title comes back cut and a template name must fit in fifty. The text is
    // read before the dialog is unloaded.
    const std::string text = pick.cboGeneric.Text();
    chosen.emplace(vb::Trim(vb::Left(text, 50)), vb::Trim(vb::Right(text, 50)));
  }
  pick.Unload();
  return chosen;
}

}  // namespace

// Builds the period as a half-open range: 1 to 31 March 2024 gives >= date(2024,03,01) and <
// date(2024,04,01). The result ends in " AND " in every case, so a caller can append another
// condition or must cut those five characters before using it.
std::string frmPedVenda_Balcao::Filtro_Periodo_Vendedor(const std::string& date_field) const {
  std::string f = date_field + " >= " + formula_date(dtpMAN_Inicio.Date()) + " AND " + date_field +
                  " < " + formula_date(day_after(dtpMAN_Fim.Date())) + " AND ";
  // Only an index above 0 names a seller. The first entry, or no selection, leaves the seller out
  // of the filter.
  if (cboMAN_Vendedor.ListIndex() > 0)
    f += "{Sell_Order.vivi_sell_fkey}=" + formula_key(combo_key(cboMAN_Vendedor)) + " AND ";
  return f;
}

void frmPedVenda_Balcao::Imprimir_Listagem_Pedidos() {
  Marn_Generic::BusyWork busy(kPrinting);
  Cls_Crystal report;
  prepare(report, Caption() + " - PREVIEW", "Sell_Order_List_Balcao.rpt");
  std::string formula = Filtro_Periodo_Vendedor("{sell_order.vivi_regi_date}");
  // The cut cannot run below zero, because the two date conditions are there even when no seller
  // is chosen.
  formula.resize(formula.size() - 5);  // the last " AND "
  report.SelectionFormula(formula);
  report.SubRpt_SelectionFormula(formula);
  // The inner single quotes make the value a text literal of the formula language. It shows the
  // last day as the user picked it, not the day after that the selection compares with.
  report.AddFormula("f_Periodo", "'Período de " + vb::Format(dtpMAN_Inicio.Date(), "dd/mm/yyyy") +
                                     " a " + vb::Format(dtpMAN_Fim.Date(), "dd/mm/yyyy") + "'");
  report.ShowReport(false, false, false);
}

void frmPedVenda_Balcao::Imprimir_Relatorio_Vendas() {
  const auto model =
      choose_model("Relatório de Vendas",
                   {{"Relatório de Vendas Sintético - Pedido", "Vendas_Rebate_Sint_01.rpt"},
                    {"Relatório de Vendas Sintético - Vendedor", "Vendas_Rebate_Sint_02.rpt"},
                    {"Relatório de Vendas Sintético - Vendedor (Produto/Serviço)",
                     "Vendas_Rebate_Sint_03.rpt"}});
  // Leaving here comes before the report's data is built, so a cancelled dialog costs no work.
  if (!model) return;
  // An empty site stands for all installations: it is passed on as such to the build, and no site
  // condition is added to the selection below.
  const std::string site =
      cboMAN_Filial.ListIndex() <= 0 ? std::string() : mod_Shared::BranchCodeOf(cboMAN_Filial);
  Marn_Generic::BusyWork busy(kPrinting);
  // The tag starts empty and is tested after the build. When the build leaves one there, the
  // selection below is limited to the rows that carry it.
  std::string tag;
  Marn_Generic::Build_Report_Vendas_Rebate(dtpMAN_Inicio.Date(), dtpMAN_Fim.Date(), site, tag,
                                           false);
  Cls_Crystal report;
  prepare(report, Caption() + " - PREVIEW", model->second);
  std::string formula;
  if (!site.empty()) formula += "{sell_order.vivi_site} = " + formula_key(site) + " AND ";
  if (cboMAN_Vendedor.ListIndex() > 0)
    formula += "{Sell_Order.vivi_sell_fkey}=" + formula_key(combo_key(cboMAN_Vendedor)) + " AND ";
  // The period here is compared with the date of the outgoing fiscal document, while the list of
  // orders compares the order's own registration date. The same period can therefore select
  // different orders in the two reports.
  formula += "{Fiscal_Document_Out.fiou_date} >= " + formula_date(dtpMAN_Inicio.Date()) +
             " AND {Fiscal_Document_Out.fiou_date} < " +
             formula_date(day_after(dtpMAN_Fim.Date())) + " AND ";
  if (!tag.empty()) formula += "{Report_Vendas_Rebate.rptvr_tag} = " + formula_key(tag) + " AND ";
  // Each condition was added with its own trailing " AND ", so one cut of five characters closes
  // the formula whichever optional ones are present.
  formula.resize(formula.size() - 5);
  report.SelectionFormula(formula);
  report.AddFormula("f_Periodo", "'Período de " + vb::Format(dtpMAN_Inicio.Date(), "dd/mm/yyyy") +
                                     " a " + vb::Format(dtpMAN_Fim.Date(), "dd/mm/yyyy") + "'");
  report.ShowReport(false, false, false);
}

void frmPedVenda_Balcao::Imprimir_Pedido_Venda(const std::string& sPkey) {
  Marn_Generic::BusyWork busy(kPrinting);
  Cls_Crystal report;
  prepare(report, "Pedido de Venda - PREVIEW", "Seller_Sell_Order.rpt");
  report.SelectionFormula("{Sell_Order.vivi_pkey} = " + formula_key(sPkey));
  // The mail attachment is named by the document number, with PV_ in front for an order; a
  // budget's attachment takes its number without a prefix.
  report.Mail_FileName("PV_" + document_number(1, sPkey));
  report.ShowReport(false, false, false);
}

void frmPedVenda_Balcao::Imprimir_Orcamento(const std::string& sPkey) {
  Marn_Generic::BusyWork busy(kPrinting);
  Cls_Crystal report;
  prepare(report, "Orçamento - PREVIEW", "Seller_Sell_Order_Budget.rpt");
  report.SelectionFormula("{Sell_Order_Budget.sebu_pkey} = " + formula_key(sPkey));
  report.Mail_FileName(document_number(0, sPkey));
  report.ShowReport(false, false, false);
}

void frmPedVenda_Balcao::Imprimir_Etiquetas_Pedido(const std::string& sPkey) {
  const auto model =
      choose_model("Emissão de Etiqueta", {{"Etiqueta Garantia", "Etiqueta_Garantia.rpt"},
                                           {"Etiqueta Encomenda", "Etiqueta_Encomenda.rpt"}});
  if (!model) return;
  // The template name is lowered once so that the comparisons below do not depend on how the list
  // spells it. The report itself still gets the name as chosen.
  const std::string file = vb::LCase(model->second);
  Cls_Crystal report;
  if (vb::UCase(Session().Database) == kSovrena) {
    if (file == "etiqueta_garantia.rpt") {
      // The goods and the services of the order each get their warranty labels.
      Marn_Generic::BusyWork busy("Imprimindo...");
      for (const bool service : {false, true}) {
        // A kind with no items in the order is skipped, so an order of goods alone opens one
        // preview and a mixed order opens two, goods first.
        if (order_items_of_kind(sPkey, service) <= 0) continue;
        // Each kind gets a request of its own, so the title, template and selection of the goods
        // do not carry over to the services.
        Cls_Crystal labels;
        prepare(labels,
                service ? "Etiqueta Garantia de Serviços - PREVIEW"
                        : "Etiqueta Garantia de Produtos - PREVIEW",
                service ? "Etiqueta_Garantia_Servico.rpt" : "Etiqueta_Garantia.rpt");
        labels.SelectionFormula("{Sell_Order.vivi_pkey}=" + formula_key(sPkey) +
                                " AND {Product.prod_service} = " + (service ? "true" : "false"));
        labels.ShowReport(false, false, false);
      }
      // The warranty labels are complete at this point; the common print below would open one more
      // preview for the whole order.
      return;
    }
    // Under this database a template other than the two known ones prints nothing.
    if (file != "etiqueta_encomenda.rpt") return;
    Cls_Sell_Order order;
    // The two amounts are added before formatting, so 150 and 25.5 reach the label as one figure
    // of 175.5 with two decimals. The formula is set on the same request that is prepared and
    // shown below.
    report.AddFormula("f_sinal", Marn_Generic::SqlNumber(db::Value(order.Pegar_Valor_Sinal(sPkey) +
                                                                   order.Pegar_Valor_Troca(sPkey)),
                                                         2));
  }
  Marn_Generic::BusyWork busy("Imprimindo...");
  prepare(report, model->first + " - PREVIEW", model->second);
  report.SelectionFormula("{Sell_Order.vivi_pkey}=" + formula_key(sPkey));
  report.ShowReport(false, false, false);
}

bool frmPedVenda_Balcao::PrintPedido40Colunas_VRENO(int iTipo, const std::string& sPkey) {
  // The text receipt is a service that may not be set. Without one the result is false, the same
  // answer as when the receipt itself reports failure, so a caller cannot tell the two apart.
  const auto& receipt = counter_receipt_services().text_receipt;
  return receipt && receipt(iTipo, sPkey);
}

}  // namespace sales::counter_sale
