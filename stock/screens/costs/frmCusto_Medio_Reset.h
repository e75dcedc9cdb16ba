// frmCusto_Medio_Reset ("Reset de Custo Médio baseado no Custo de reposição da Última Nota de
// Entrada"): restarts the average cost of one or all products, or of an inventory's, in one
// warehouse from a date, at the last purchase invoice's cost, the replacement cost or the
// inventory's cost. Opened modally from the menu.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace shell {
// A declaration is enough here, as the registry is just passed by reference.
class CommandRegistry;
}

namespace stock::costs {

// The controls are members built with this form as their owner, so they live exactly as long as it
// does. The constructor places them and connects their handlers; their values are gathered into a
// request when processing starts.
class frmCusto_Medio_Reset : public ui::Form {
 public:
  frmCusto_Medio_Reset();

  ui::Frame fraOrigem{this, "fraOrigem", "Origem do Custo"};
  // The default source, and the one used when neither replacement cost nor inventory is selected.
  ui::OptionButton optCusto_Nota_Entrada{
      this, "optCusto_Nota_Entrada",
      "Custo de Reposição da Última Nota de Entrada anterior à Data do Registro informada abaixo"};
  // Groups the settings of the invoice source: the stored or the recomputed cost, and the ICMS
  // deduction.
  ui::Frame fraNota{this, "fraNota"};
  ui::OptionButton optCusto_Ultima_Entrada_Salvo{this, "optCusto_Ultima_Entrada_Salvo",
                                                 "Utilizar Custo já Calculado na Nota"};
  ui::OptionButton optCusto_Ultima_Entrada_Recalculado{this, "optCusto_Ultima_Entrada_Recalculado",
                                                       "Recalcular Custo do Item"};
  ui::CheckBox chkDescontar_ICMS{this, "chkDescontar_ICMS", "Descontar Crédito de ICMS"};
  ui::OptionButton optCusto_Reposicao{
      this, "optCusto_Reposicao", "Custo de Reposição existente atualmente no Cadastro do Produto"};
  ui::OptionButton optCusto_Inventario{this, "optCusto_Inventario", "Inventário:"};
  // Trimmed before use; a blank one is refused when the inventory is the source.
  ui::TextBox txtInve_Pkey{this, "txtInve_Pkey"};

  ui::Frame fraProdutos{this, "fraProdutos", "Produtos Recalculados"};
  ui::OptionButton optProdutos_Todos{this, "optProdutos_Todos", "Todos"};
  ui::OptionButton optProdutos_Especifico{this, "optProdutos_Especifico", "Específico"};
  ui::CodeDescription perProduct{this, "perProduct"};
  ui::CheckBox chkIgnorar_Compostos{this, "chkIgnorar_Compostos", "Ignorar Produtos Compostos"};
  ui::CheckBox chkAtualizar_Reposicao{
      this, "chkAtualizar_Reposicao",
      "Atualizar o custo de reposição com base no custo médio calculado"};

  ui::Frame fraAlmoxarifado{this, "fraAlmoxarifado", "Almoxarifado Processado"};
  ui::ComboBox cboAlmoxarifados{this, "cboAlmoxarifados"};
  // Starts at the server's date; processing is refused while it has no value.
  ui::DatePicker dtpDataKardex{this, "dtpDataKardex"};
  ui::Frame fraMovimento{this, "fraMovimento", "Configuração de Movimento"};
  // Holds the movement types of kind "E", keyed by type; cboSaida holds those of kind "S". Both
  // need a selection.
  ui::ComboBox cboEntrada{this, "cboEntrada"};
  ui::ComboBox cboSaida{this, "cboSaida"};
  ui::Frame fraKardex{this, "fraKardex", "Registro na Ficha Kardex"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Frame fraStatus{this, "fraStatus", "Status do Processo"};
  // This panel, panAtual and pgbStatus are updated by the run's callback; panTotal is set once
  // before it.
  ui::Panel panProduto{this, "panProduto"};
  ui::Panel panAtual{this, "panAtual"};
  ui::Panel panTotal{this, "panTotal"};
  ui::ProgressBar pgbStatus{this, "pgbStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  // Validates, asks for the right and the confirmation, runs the reset and closes the form on
  // success.
  void cmdProcessar_Click();

 protected:
  void Form_Load() override;

 private:
  // Enables or empties perProduct to suit the selected option.
  void products_choice();
  // mode tells a search window from a typed code; key and found carry the answer back to the
  // field.
  void perProduct_Search(std::string& key, bool& found, int mode);
};

// "CALL_Custos_Reset_CM" opens the reset modally, "CALL_Estoque_Reprocesso_Custo" the cost
// reprocess.
void add_cost_commands(shell::CommandRegistry& registry);

}  // namespace stock::costs
