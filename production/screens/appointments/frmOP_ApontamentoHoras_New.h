// frmOP_ApontamentoHoras_New, "Apontamento de Horas": the hours worked on one programming,
// listed and added one at a time, on an operation of its routing sheet or on a component,
// activity and equipment chosen by hand, by an operator picked among those qualified for the
// operation or among all; and removed.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace production {

class frmOP_ApontamentoHoras_New : public ui::Form {
 public:
  frmOP_ApontamentoHoras_New();

  void Prom_Pkey(std::string key) { prom_pkey_ = std::move(key); }
  void VoqLoad();

  void cboFichaCirculante_Click();
  void optFluxo_Ficha_Click();
  void optFluxo_Manual_Click();
  void cmdBrowse_Click();
  void set_operation(const std::string& text, const std::string& key);
  void cboOperador_Click();
  void txtOperador_KeyPress(int& KeyAscii);
  void cmdAdd_Apt_Click();
  void cmdRemover_Click();

  ui::Frame fraFluxo{this, "fraFluxo", "Atividade"};
  ui::OptionButton optFluxo_Ficha{this, "optFluxo_Ficha",
                                  "Utilizar Fluxo existente em Ficha Circulante"};
  ui::OptionButton optFluxo_Manual{this, "optFluxo_Manual", "Definir Fluxo Manualmente"};
  ui::ComboBox cboFichaCirculante{this, "cboFichaCirculante"};
  ui::ComboBox cboComponente{this, "cboComponente"};
  ui::NumericEdit txtOP{this, "txtOP", 0};
  ui::Panel panOperacao{this, "panOperacao"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::ComboBox cboEquipamento{this, "cboEquipamento"};
  ui::NumericEdit txtTempo_Padrao{this, "txtTempo_Padrao"};
  ui::Frame fraOperador{this, "fraOperador", "Operador"};
  ui::TextBox txtOperador{this, "txtOperador"};
  ui::ComboBox cboOperador{this, "cboOperador"};
  ui::NumericEdit txtTempo_Producao{this, "txtTempo_Producao"};
  ui::NumericEdit txtTempo_Setup{this, "txtTempo_Setup"};
  ui::DatePicker dtpApt_Date{this, "dtpApt_Date"};
  ui::ListView lvwApt_Ficha{this, "lvwApt_Ficha"};
  ui::CommandButton cmdAdd_Apt{this, "cmdAdd_Apt", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void Carregar_Ficha_Circulante();
  void Carregar_Equipamentos();
  void Carregar_Operadores(bool clear, const std::string& equipment, const std::string& operation);
  void reset_entry();
  std::string prom_pkey_;
};

}  // namespace production
