// frmCarrier_Region: the dialog "Região de Destino" that edits one destination region of a
// carrier with its gross-weight bands. Saving writes the region and replaces all its bands in
// one transaction; a failure is told to the user and the dialog stays open with what was typed.
// Amounts keep four decimals, as the freight calculation reads them.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"
#include "registers/carrier/carrier_store.h"

namespace registers {

class frmCarrier_Region : public ui::Form {
 public:
  frmCarrier_Region();

  ui::Frame fraRegion{this, "fraRegion"};
  ui::TextBox txtName{this, "txtName"};
  ui::NumericEdit txtValor_Excedente{this, "txtValor_Excedente", 4};
  ui::NumericEdit txtValor_Minimo{this, "txtValor_Minimo", 4};
  ui::NumericEdit txtPerc_ADV{this, "txtPerc_ADV", 4};
  ui::NumericEdit txtValorFixo{this, "txtValorFixo", 4};
  ui::Label lblBands{this, "lblBands", "Custos por Faixa de Peso Bruto"};
  ui::NumericEdit txtPeso_Inicial{this, "txtPeso_Inicial", 4};
  ui::NumericEdit txtPeso_Final{this, "txtPeso_Final", 4};
  ui::NumericEdit txtValor{this, "txtValor", 4};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ListView lvwBand{this, "lvwBand"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  // The carrier of a new region.
  void set_Carr_Pkey(const std::string& key) { carr_pkey_ = key; }
  // Keeps both keys and fills the dialog from the region (left empty when there is none).
  void VoqLoad(const std::string& carrier_key, const std::string& region_key);

  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdSalvar_Click();
  void cmdFechar_Click();

  const std::string& region_key() const { return region_key_; }

 protected:
  void Form_Load() override;

 private:
  void add_band(const CarrierBand& band);

  CarrierStore store_;
  std::string carr_pkey_;
  std::string region_key_;
  std::vector<CarrierBand> bands_;  // the band lines, in the list's order
};

}  // namespace registers
