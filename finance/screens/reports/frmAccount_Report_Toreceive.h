// frmAccount_Report_Toreceive, "Relatório de Contas à Receber": the receivables reports, with
// the shared filters and the receivables' own: sellers, the invoice date, the sales order
// number and the fiscal series.
#pragma once

#include "finance/screens/reports/title_report_form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text_box.h"

namespace finance::reports {

class frmAccount_Report_Toreceive : public TitleReportForm {
 public:
  frmAccount_Report_Toreceive();

  ui::Frame fraSeller{this, "fraSeller", "Vendedor"};
  ui::PersistCombo perSeller{this, "perSeller"};
  ui::Frame fraEmissao_NF{this, "fraEmissao_NF", "Emissão da Nota Fiscal"};
  ui::DatePicker dtpNF_Emissao_Inicio{this, "dtpNF_Emissao_Inicio"};
  ui::DatePicker dtpNF_Emissao_Fim{this, "dtpNF_Emissao_Fim"};
  ui::Frame fraSerie{this, "fraSerie", "Série Nota Fiscal"};
  ui::ListView lvwFiscalSeries{this, "lvwFiscalSeries"};
  ui::Frame GroupBox1{this, "GroupBox1", "Pedido de Venda"};
  ui::TextBox txtNossoPedido{this, "txtNossoPedido"};

 protected:
  void Form_Load() override;
  const std::vector<TemplateRow>& templates() const override;
  void unknown_template() override;
  void party_search(std::string& key, bool& found, int mode) override;
  void switch_own_groups(const FilterGroups& g) override;
  void add_before_period(analytics::report_selection::SelectionBuilder& b) override;
  void add_after_situation(analytics::report_selection::SelectionBuilder& b) override;
  void clear_own() override;
  void build_retroactive(const vb::DateTime& from, const vb::DateTime& to,
                         const vb::DateTime& position) override;
  void lay_out_own(ui::Placement& form) override;
};

}  // namespace finance::reports
