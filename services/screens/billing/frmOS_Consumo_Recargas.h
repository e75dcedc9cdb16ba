// frmOS_Consumo_Recargas, "Consumo de Matéria-Prima de Recarga": the recharge products that
// follow from the extinguishers withdrawn for a service order, each planned once per
// identified unit; the user types the real quantity of one of them, which the consumption
// form turns into the raw material its agent takes.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace services::billing {

class frmOS_Consumo_Recargas : public ui::Form {
 public:
  enum : int { kColCodigo = 0, kColRecarga, kColPrevista, kColReal, kColPkey, kCols };

  frmOS_Consumo_Recargas();

  void VoqLoad(const std::string& oser_pkey);
  bool Sucess() const { return sucess_; }
  const std::string& Prod_Recarga_Pkey() const { return prod_recarga_pkey_; }
  double Qtde() const { return qtde_; }
  void cmdSave_Click();
  void cmdFechar_Click();
  // The check of a real quantity typed in the row.
  void rptRecargas_ValueChanging(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);

  ui::ReportControl rptRecargas{this, "rptRecargas"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Lançar Recarga"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void Configurar_Grid();
  bool sucess_ = false;
  std::string prod_recarga_pkey_;
  double qtde_ = 0;
};

}  // namespace services::billing
