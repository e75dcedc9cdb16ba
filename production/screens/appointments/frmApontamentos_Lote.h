// frmApontamentos_Lote, "Apontamentos de Ficha Circulante em Lote": a shop-floor clerk points
// at an order, programming, component, activity, equipment and operator (each choice reloads
// the ones below it), adds appointment lines to a pending list and records them all at once,
// in one transaction. In free mode the activities are every operation, unrelated to the
// programming's routing sheet.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "production/appointments/appointment_store.h"

namespace production {

// The operator field of the appointment forms: its code completed to its width and looked up
// under the session's company and branch, or chosen in the search.
void look_up_operator(ui::CodeDescription& field, std::string& key, bool& found, int mode);

class frmApontamentos_Lote : public ui::Form {
 public:
  // The columns of the pending list, from 1; the last seven are hidden.
  enum : int {
    kColOP = 1,
    kColData,
    kColOperador,
    kColAtividade,
    kColEquipamento,
    kColProducao,
    kColSetup,
    kColQuantidade,
    kColConcluido,
    kColTempoPadrao,
    kColProd,
    kColTcpr,
    kColOuqu,
    kColOper,
    kColProm,
    kColId,
    kCols = kColId
  };

  frmApontamentos_Lote();

  // The selection cascade.
  void Carregar_Programacoes(const std::string& pror_pkey);
  void Carregar_Atividades(const std::string& prom_pkey, const std::string& prod_pkey);
  void Carregar_Equipamentos();
  void perOrdemProducao_Search(std::string& key, bool& found, int mode);
  void perOrdemProducao_Reset();
  void cboProgramacao_Click();
  void cboComponente_Click();
  void cboAtividade_Click();
  void chkLivre_Click();
  void perTecnico_Search(std::string& key, bool& found, int mode);

  void cmdHistorico_Adicionar_Click();
  void cmdHistorico_Remover_Click();
  void cmdSalvar_Click();
  void cmdDetalhes_OP_Click();

  ui::Frame fraSelecao{this, "fraSelecao", "Seleção"};
  ui::CheckBox chkLivre{
      this, "chkLivre",
      "Realizar apontamentos livres (sem relação com ficha circulante definida na OP)"};
  ui::CodeDescription perOrdemProducao{this, "perOrdemProducao"};
  ui::CommandButton cmdDetalhes_OP{this, "cmdDetalhes_OP", "Detalhes da OP"};
  ui::ComboBox cboProgramacao{this, "cboProgramacao"};
  ui::ComboBox cboComponente{this, "cboComponente"};
  ui::ComboBox cboAtividade{this, "cboAtividade"};
  ui::TextBox txtAtividade{this, "txtAtividade"};
  ui::ComboBox cboEquipamento{this, "cboEquipamento"};
  ui::CodeDescription perTecnico{this, "perTecnico"};
  ui::Panel panTempo_Producao_padrao{this, "panTempo_Producao_padrao"};
  ui::Frame fraApontamento{this, "fraApontamento", "Apontamento"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::NumericEdit txtTempo_Producao{this, "txtTempo_Producao"};
  ui::NumericEdit txtTempo_Setup{this, "txtTempo_Setup"};
  ui::NumericEdit txtQuantidade{this, "txtQuantidade"};
  ui::OptionButton optApontamento_Concluido_SIM{this, "optApontamento_Concluido_SIM",
                                                "Apontamento Concluído"};
  ui::OptionButton optApontamento_Concluido_NAO{this, "optApontamento_Concluido_NAO",
                                                "Apontamento NÃO Concluído"};
  ui::CheckBox chkLimparCampos{this, "chkLimparCampos", "Limpar campos ao adicionar"};
  ui::CommandButton cmdHistorico_Adicionar{this, "cmdHistorico_Adicionar", "&Adicionar"};
  ui::CommandButton cmdHistorico_Remover{this, "cmdHistorico_Remover", "&Remover"};
  ui::ListView lvwApt{this, "lvwApt"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Registrar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool free_mode() const;
  const appointments::Activity* chosen_activity() const;
  void clear_entry();
  std::string order_key_;
  std::vector<appointments::Activity> activities_;
};

}  // namespace production
