// frmAccount_Report_Topay, "Relatório de Contas à Pagar": the payables reports, with the
// shared filters and the branch of the titles.
#pragma once

#include "finance/screens/reports/title_report_form.h"

namespace finance::reports {

class frmAccount_Report_Topay : public TitleReportForm {
 public:
  frmAccount_Report_Topay();

  ui::Frame GroupBox1{this, "GroupBox1", "Filial"};
  ui::ComboBox cboFilial{this, "cboFilial"};

 protected:
  void Form_Load() override;
  const std::vector<TemplateRow>& templates() const override;
  void party_search(std::string& key, bool& found, int mode) override;
  void add_first(analytics::report_selection::SelectionBuilder& b) override;
  void build_retroactive(const vb::DateTime& from, const vb::DateTime& to,
                         const vb::DateTime& position) override;
  std::optional<std::string> before_print(const std::string& file) override;
  void lay_out_own(ui::Placement& form) override;
};

}  // namespace finance::reports
