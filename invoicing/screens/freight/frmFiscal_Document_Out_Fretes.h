// frmFiscal_Document_Out_Fretes, "Apuração e Composição de Frete": the freight of a set of
// invoices one carrier takes together, calculated from the region the user picks (lines the
// user may complete or remove) or agreed with the carrier as one figure; saved as one
// composition whose total goes into every invoice. A caller hands the invoices (Fill_Carrier),
// may show a saved composition (VoqLoad) and shows the form.
#pragma once

#include <string>
#include <vector>

#include "invoicing/freight/freight_calculation.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace invoicing {

inline constexpr const char* kFreightMixedCarriers =
    "ATENÇÃO! Todas as notas precisam possuir a mesma transportadora definida. Processo de cálculo "
    "será cancelado.";
inline constexpr const char* kFreightNoDescription = "Defina uma descrição para a taxa primeiro.";
inline constexpr const char* kFreightNoValue = "Defina corretamente o valor da taxa primeiro.";
inline constexpr const char* kFreightNoRegion = "A região não foi selecionada.";
inline constexpr const char* kFreightConfirmSave = "Confirma lançamento dos dados abaixo?";
inline constexpr const char* kFreightConfirmRestart =
    "A redefinição descarta todos os dados lançados. Confirma?";
inline constexpr const char* kAgreedFreight = "FRETE COMBINADO";

class frmFiscal_Document_Out_Fretes : public ui::Form {
 public:
  frmFiscal_Document_Out_Fretes();

  bool Fill_Carrier(const std::vector<std::string>& invoices);
  bool VoqLoad(const std::string& fiou_pkey);
  void LoadBand(const std::string& carr_pkey, const std::string& care_pkey);
  void Calculate_Freight();
  void Add_Line(const std::string& description, vb::Currency value);
  void Sum_Total();
  const std::vector<freight::Line>& lines() const { return lines_; }

  ui::ListView lvwNotaFiscal{this, "lvwNotaFiscal"};
  ui::Panel panTransportadora{this, "panTransportadora"};
  ui::Panel panTotalNota{this, "panTotalNota"};
  ui::Panel panTotalPeso{this, "panTotalPeso"};
  ui::ComboBox cboRegiao{this, "cboRegiao"};
  ui::Panel panValor_Excedente{this, "panValor_Excedente"};
  ui::Panel panValor_Minimo{this, "panValor_Minimo"};
  ui::Panel panPerc_ADV{this, "panPerc_ADV"};
  ui::ListView lvwBand{this, "lvwBand"};
  ui::ListView lvwTax{this, "lvwTax"};
  ui::OptionButton optCalculado{this, "optCalculado", "Frete Calculado"};
  ui::OptionButton optCombinado{this, "optCombinado", "Frete Combinado"};
  ui::ListView lvwApuracao{this, "lvwApuracao"};
  ui::TextBox txtEvento{this, "txtEvento"};
  ui::NumericEdit txtValor{this, "txtValor", 2};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::Panel panFreteTotal{this, "panFreteTotal"};
  ui::NumericEdit txtFreteTotal{this, "txtFreteTotal", 3};
  ui::CommandButton cmdRestart{this, "cmdRestart", "Redefinir"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  void cboRegiao_Click();
  void optCalculado_Click();
  void optCombinado_Click();
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdSalvar_Click();
  void cmdRestart_Click();

 protected:
  void Form_Load() override;

 private:
  void show_lines();
  std::vector<std::string> invoices_;
  std::string carrier_;
  vb::Currency weight_, value_;
  freight::Region region_;
  std::vector<freight::Band> bands_;
  std::vector<freight::Tax> taxes_;
  std::vector<freight::Line> lines_;
};

}  // namespace invoicing
