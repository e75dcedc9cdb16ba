/*
 * Supplies the payables side of a report form whose shared filters come from TitleReportForm. A
 * kind record and a template table are the data it hands to the base, and the overrides add the
 * supplier lookup, a branch condition and the preparation some reports need. Most conditions go
 * through a SelectionBuilder, but the technical reserve report gets a formula of its own over work
 * rows that must be built first.
 */
#include "finance/screens/reports/frmAccount_Report_Topay.h"

#include "core/data/marn_generic_data.h"
#include "core/reports/marn_generic_reports.h"
#include "core/screens/forms/branch_combo.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "finance/reports/technical_reserve_store.h"
#include "forms/screens/reports/report_selection.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/vb/strings.h"

namespace finance::reports {

namespace rs = analytics::report_selection;

namespace {

const TitleReportKind kKind{
    "frmAccount_Report_Topay", "Relatório de Contas à Pagar", "topa",          "account_topay", "D",
    "fraFornecedor",           "Fornecedor (Cedente)",        "perFornecedor", "dd/mm/yy"};

// Groups: position, settlement, situation (the receivables' own groups stay off).
constexpr FilterGroups kBasic{true, false, true, false, false, false};
constexpr FilterGroups kBank{true, true, false, false, false, false};

}  // namespace

// lay_out runs here because this class's frame and combo exist only once its own members are
// built, and a virtual call made from the base constructor would not reach lay_out_own.
frmAccount_Report_Topay::frmAccount_Report_Topay() : TitleReportForm(kKind) { lay_out(); }

void frmAccount_Report_Topay::lay_out_own(ui::Placement& form) {
  form.wide(GroupBox1);
  ui::Placement(GroupBox1).field(cboFilial);
}

void frmAccount_Report_Topay::Form_Load() {
  mod_Shared::FillBranchCombo(cboFilial, true);
  TitleReportForm::Form_Load();
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A row's optional third part pairs captions with report fields.
const std::vector<TemplateRow>& frmAccount_Report_Topay::templates() const {
  static const std::vector<TemplateRow> rows = {
      {"Finance_Account_Topay_DateA.rpt", kBasic},
      {"Finance_Account_Topay_DateS.rpt", kBasic},
      {"Finance_Account_Topay_DateS_Model2.rpt", kBasic},
      {"Finance_Account_ToPay_DateS_Model3.rpt",
       kBasic,
       {{"DOCUMENTO", "{Account_ToPay.topa_docu_numb}"},
        {"FORNECEDOR", "{Distributor.dist_desc}"},
        {"VALOR EMISSAO", "{Account_ToPay.topa_valu}"},
        {"VALOR LÍQUIDO", "{Account_ToPay.topa_valu_liqu}"}}},
      {"Finance_Account_Topay_Dist_S.rpt", kBasic},
      {"Finance_Account_Topay_MonthA.rpt", kBasic},
      {"Finance_Account_Topay_MonthS.rpt", kBasic},
      {"Finance_Account_Topay_Due_MonthS.rpt", kBasic},
      {"Finance_Account_Topay_Synt.rpt", kBasic},
      {"Finance_Account_Retroative.rpt", kBasic},
      {"Finance_Account_ToPay_CashFlowS.rpt", kBasic},
      {"Finance_Account_ToPay_PaymentTypeS.rpt", kBasic},
      {"Finance_Bank_Account_Moviment_Topa.rpt", kBank},
      {"Finance_Bank_Account_Topa_Sint.rpt",
       kBank,
       {{"CEDENTE (FORNECEDOR)", "{Distributor.dist_alia}"},
        {"FLUXO DE CAIXA", "{Cash_Flow.cafl_desc}"},
        {"DOCUMENTO", "{Account_ToPay.topa_docu_numb}"},
        {"DATA PAGAMENTO", "{Bank_Account_Moviment.bamo_data_refe}"},
        {"VALOR PAGO", "{Bank_Account_Moviment.bamo_valu}"}}},
      {"Finance_Simple_Topa_Sint.rpt",
       kBasic,
       {{"CEDENTE (FORNECEDOR)", "{Distributor.dist_alia}"},
        {"FLUXO DE CAIXA", "{Cash_Flow.cafl_desc}"},
        {"DOCUMENTO", "{Account_ToPay.topa_docu_numb}"},
        {"VENCIMENTO", "{Account_ToPay.topa_due__date}"},
        {"VALOR LÍQUIDO", "{Account_ToPay.topa_valu_liqu}"}}},
      {"Finance_Account_ToPay_CashFlowS_Group.rpt", kBasic},
      {"Finance_Account_ToPay_Simp.rpt", kBasic},
      {"Finance_Account_ToPay_Paym_CashFlowS_Group.rpt", kBasic}};
  return rows;
}

// Search mode takes the key from the dialog and shows it from its third character on; the other
// mode puts the company code before the typed code. With company code "01", key "0100123" shows as
// "00123", and typing that rebuilds the same key. The two directions agree only while the company
// code has two characters.
void frmAccount_Report_Topay::party_search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Distributor search;
    // A cancelled dialog leaves key and found as the caller passed them.
    if (!search.ShowSearch() || search.DistributorKey().empty()) return;
    key = search.DistributorKey();
    perParty.SetCode(vb::Mid(key, 3));
  } else {
    key = Session().CompanyCode + vb::Trim(perParty.Code());
  }
  perParty.SetDescription(
      Marn_Generic::LookupValue("dist_desc", "distributor", "dist_pkey", key).text_or_empty());
  // Existence is judged by the description, so an unknown key and a supplier with an empty
  // description both count as not found.
  found = !perParty.Description().empty();
}

void frmAccount_Report_Topay::add_first(rs::SelectionBuilder& b) {
  // Index 0, or -1 when nothing is selected, adds no branch condition; branches start at index 1.
  if (cboFilial.ListIndex() > 0)
    b.equals("{account_topay.topa_site}", "topa_site", mod_Shared::BranchCodeOf(cboFilial));
}

// The technical reserve reads its work rows, this workstation's only, through the supplier
// list and the period that built them.
std::optional<std::string> frmAccount_Report_Topay::before_print(const std::string& file) {
  // Upper-casing makes the match independent of the case of the file name.
  if (vb::UCase(file) != "QUENDA_RESERVA_TECNICA_RELAT.RPT") return std::nullopt;
  Gerar_Reserva_Tecnica(rs::keys_of(perParty), dtpBegin.Value(), dtpEnd.Date());
  return "{report_rt_quenda.rrtqu_comp_name} = " + rs::quoted(Session().Computer);
}

void frmAccount_Report_Topay::build_retroactive(const vb::DateTime& from, const vb::DateTime& to,
                                                const vb::DateTime& position) {
  Marn_Generic::Build_Retroative_ToPay(from, to, position);
}

}  // namespace finance::reports
