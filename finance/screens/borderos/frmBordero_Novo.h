// frmBordero_Novo, "Novo Borderô": the titles of a borderô just generated, each with the value
// to settle through it (at first the title's net value, never above it); "Gerar Borderô"
// writes the values in one transaction (a title at zero leaves the borderô), "&Fechar" gives
// the borderô up. `Success` tells which.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace finance::borderos {

class frmBordero_Novo : public ui::Form {
 public:
  static constexpr int kDocumento = 0, kVencimento = 1, kBeneficiario = 2, kLiquido = 3,
                       kLiquidar = 4, kId = 5;

  frmBordero_Novo();

  void bord_id(long id) { id_ = id; }
  void VoqLoad(long id);
  bool Success() const { return success_; }
  void cmdOk_Click();

  ui::ReportControl rptTitulos{this, "rptTitulos"};
  ui::CommandButton cmdOk{this, "cmdOk", "Gerar Borderô"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void value_changing(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);

  long id_ = 0;
  bool success_ = false;
};

}  // namespace finance::borderos
